# Reads an HTML fragment on stdin and checks that every element is closed in
# order; prints "ok", then one line per element id, or the first fault.
import sys
from html.parser import HTMLParser

VOID = {'br', 'img', 'hr', 'input', 'meta', 'link'}


class Checker(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.ids, self.fault = [], [], None

    def handle_starttag(self, tag, attrs):
        if tag not in VOID:
            self.stack.append(tag)
        for name, value in attrs:
            if name == 'id':
                self.ids.append(value)

    def handle_endtag(self, tag):
        if self.fault:
            return
        if not self.stack or self.stack[-1] != tag:
            self.fault = 'unexpected </%s> with open %s' % (tag, self.stack)
        else:
            self.stack.pop()


checker = Checker()
checker.feed(sys.stdin.read())
checker.close()
if checker.fault:
    print(checker.fault)
elif checker.stack:
    print('unclosed %s' % checker.stack)
else:
    print('ok')
    for i in checker.ids:
        print(i)
