# Reads the HTML of a form on stdin and prints, as JSON, what a browser would
# post from it: the form's id and action, then each control with its name,
# kind, value, maxlength and, for a list, its options (value, selected); a
# text area also with the name a screen reader gives it (aria-label).
# Elements must close in order; a fault is printed as {"fault": ...}.
import json
import sys
from html.parser import HTMLParser

VOID = {'br', 'img', 'hr', 'input', 'meta', 'link'}


class FormReader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.fault = [], None
        self.form, self.controls = None, []
        self.text_target = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag not in VOID:
            self.stack.append(tag)
        if tag == 'form':
            self.form = {'id': a.get('id'), 'action': a.get('action')}
        elif tag == 'input':
            self.controls.append({'kind': 'input', 'name': a.get('name'), 'value': a.get('value'),
                                  'maxlength': a.get('maxlength'), 'type': a.get('type')})
        elif tag == 'select':
            self.controls.append({'kind': 'select', 'name': a.get('name'), 'options': []})
        elif tag == 'option':
            self.controls[-1]['options'].append([a.get('value'), 'selected' in a])
            self.text_target = None
        elif tag == 'textarea':
            self.controls.append({'kind': 'textarea', 'name': a.get('name'), 'value': '',
                                  'caption': a.get('aria-label'), 'placeholder': a.get('placeholder')})
            self.text_target = self.controls[-1]

    def handle_data(self, data):
        if self.text_target is not None:
            self.text_target['value'] += data

    def handle_endtag(self, tag):
        if tag == 'textarea':
            self.text_target = None
        if self.fault:
            return
        if not self.stack or self.stack[-1] != tag:
            self.fault = 'unexpected </%s> with open %s' % (tag, self.stack)
        else:
            self.stack.pop()


reader = FormReader()
reader.feed(sys.stdin.read())
reader.close()
if reader.fault or reader.stack:
    print(json.dumps({'fault': reader.fault or 'unclosed %s' % reader.stack}))
else:
    print(json.dumps({'form': reader.form, 'controls': reader.controls}))
