"""A stand-in for the site's blog script on 127.0.0.1.

Usage: blog_stub.py <folder>. Writes the chosen port to <folder>/port; each
request is appended to <folder>/requests as "path?query<TAB>Authorization",
a POST as "POST path?query form<TAB>Authorization".
What it answers is read, per request, from <folder>/scenario.json:
  {"auth": "user:password" or null, "list": body, "delete": body}
A request without the right Basic credentials gets 401 when "auth" is set.
"""
import base64
import http.server
import json
import os
import sys

folder = sys.argv[1]


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        form = self.rfile.read(length).decode("utf-8", "replace")
        self.answer("POST " + self.path + " " + form)

    def do_GET(self):
        self.answer(self.path)

    def answer(self, request):
        with open(os.path.join(folder, "scenario.json"), encoding="utf-8") as f:
            scenario = json.load(f)
        authorization = self.headers.get("Authorization", "")
        with open(os.path.join(folder, "requests"), "a", encoding="utf-8") as f:
            f.write(request + "\t" + authorization + "\n")
        wanted = scenario.get("auth")
        if wanted:
            expected = "Basic " + base64.b64encode(wanted.encode()).decode()
            if authorization != expected:
                self.send_response(401)
                self.send_header("WWW-Authenticate", 'Basic realm="blog"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        body = scenario["delete" if "action=delete_comment" in self.path else "list"]
        data = body.encode("utf-8")
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(os.path.join(folder, "port.tmp"), "w") as f:
    f.write(str(server.server_address[1]))
os.replace(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
server.serve_forever()
