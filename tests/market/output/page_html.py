# Parses a page's HTML fragment and prints its elements with an id as JSON:
# id -> {"tag":..., "style":..., "href":..., "text":...}
import json
import sys
from html.parser import HTMLParser


class Elements(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.found = {}
        self.stack = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        self.stack.append(a.get('id'))
        if 'id' in a:
            self.found[a['id']] = {'tag': tag, 'style': a.get('style', ''), 'href': a.get('href', ''), 'text': ''}

    def handle_endtag(self, tag):
        if self.stack:
            self.stack.pop()

    def handle_data(self, data):
        for i in self.stack:
            if i in self.found:
                self.found[i]['text'] += data


p = Elements()
p.feed(sys.stdin.read())
p.close()
print(json.dumps(p.found))
