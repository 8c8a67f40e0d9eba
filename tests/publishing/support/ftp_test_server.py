"""A small FTP server for the publishing tests, on 127.0.0.1 at a free port
(or the one given with --port: a server started again keeps its port).

Prints "PORT <n>" on its first line once it listens, then serves until it is
killed. One user over a root folder (and other accounts over folders of
their own, --extra-user), with switches for the cases the tests
need: a login folder below the root, slow transfers, refused uploads, crafted
listings, a refused login, a connection closed at login, a silent server
that greets and then never answers, uploads confirmed late or cut short after
their confirmation, refused deletions, and folder changes that always succeed
(with a crafted listing: a folder inside itself, without end); LIST, SIZE or
MLST refused as unknown commands, uploads of some names refused as with a
full disk, and a server that falls silent (no reply, no greeting) after a
number of uploads; a 421 reply or a reset in answer to uploads, or a reset
when the files sent are first checked; deletions refused for some names, SIZE answered with 550 for some names. A shape (--shape) makes it list and answer as one
kind of server met in the wild does (see SHAPES). With FTP_TEST_LOG set,
every command and answer goes to that file (to see what a client sends).
"""

import argparse
import os
import socket
import stat
import struct
import sys
import time

GERMAN_MONTHS = ["Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"]


def unix_line(name, st, date):
    return "%s %3d %-8s %-8s %8d %s %s" % (stat.filemode(st.st_mode), st.st_nlink, "owner", "group",
                                           st.st_size, date, name)


def recent(st):
    return time.time() - st.st_mtime < 180 * 24 * 3600


# How each shape writes one entry of a LIST answer.
LINES = {
    # "ls -l --time-style=long-iso"
    "unix-iso": lambda name, st: unix_line(name, st, time.strftime("%Y-%m-%d %H:%M", time.localtime(st.st_mtime))),
    # "ls -l" under a German locale: "Dez 15 11:21", "Mär  3  2020"
    "unix-german": lambda name, st: unix_line(
        name, st, "%s %2d %s" % (GERMAN_MONTHS[time.localtime(st.st_mtime).tm_mon - 1],
                                 time.localtime(st.st_mtime).tm_mday,
                                 time.strftime("%H:%M" if recent(st) else " %Y", time.localtime(st.st_mtime)))),
    # IIS in its DOS style
    "dos": lambda name, st: "%s %s %s" % (
        time.strftime("%m-%d-%y  %I:%M%p", time.localtime(st.st_mtime)),
        "      <DIR>         " if stat.S_ISDIR(st.st_mode) else "%20d" % st.st_size, name),
    # a shape no reader knows
    "unknown": lambda name, st: "%s %d %s" % (time.strftime("%Y/%m/%d %H:%M", time.localtime(st.st_mtime)),
                                              st.st_size, name),
}

# The servers the publication meets: how they list (None: pyftpdlib's own
# "ls -l" lines), what they refuse as unknown commands, and whether they
# hide names that begin with a dot from every listing (vsftpd's default).
SHAPES = {
    "plain": dict(lines=None, refuse=(), hide_dots=False),
    "iso": dict(lines="unix-iso", refuse=(), hide_dots=False),
    "german": dict(lines="unix-german", refuse=(), hide_dots=False),
    "dos": dict(lines="dos", refuse=(), hide_dots=False),
    "mlsd-only": dict(lines=None, refuse=("LIST",), hide_dots=False),
    "list-only": dict(lines=None, refuse=("MLST", "MLSD"), hide_dots=False),
    "vsftpd": dict(lines=None, refuse=("MLST", "MLSD"), hide_dots=True),
    "unreadable": dict(lines="unknown", refuse=("MLST", "MLSD"), hide_dots=False),
    "names-only": dict(lines="unknown", refuse=("SIZE", "MLST", "MLSD", "MDTM"), hide_dots=False),
    "mute": dict(lines="unknown", refuse=("SIZE", "MLST", "MLSD", "MDTM", "NLST"), hide_dots=False),
}


def serve_silent(port):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", port))
    listener.listen(8)
    print("PORT %d" % listener.getsockname()[1], flush=True)
    held = []
    while True:
        connection, _ = listener.accept()
        connection.sendall(b"220 hello, then silence\r\n")
        held.append(connection)  # read nothing, answer nothing


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port", type=int, default=0, help="the port to listen on (a free one by default)")
    parser.add_argument("--user", default="u")
    parser.add_argument("--extra-user", action="append", default=[],
                        help="another account, NAME:PASSWORD:FOLDER (its files in that folder on the disk)")
    parser.add_argument("--password", default="p")
    parser.add_argument("--login-folder", default="/", help="working folder after login, below the root")
    parser.add_argument("--throttle", type=int, default=0, help="bytes per second of each data transfer")
    parser.add_argument("--refuse-stor", action="store_true", help="answer 552 to every upload")
    parser.add_argument("--listing", default="", help="file whose bytes answer every LIST")
    parser.add_argument("--refuse-login", default="", help="530 with this text for the right password")
    parser.add_argument("--close-at-login", action="store_true", help="drop the connection after PASS")
    parser.add_argument("--idle-timeout", type=float, default=60, help="seconds before an idle login is closed")
    parser.add_argument("--silent", action="store_true")
    parser.add_argument("--confirm-late", type=float, default=0,
                        help="seconds between the end of an upload and its 226 reply")
    parser.add_argument("--cut-after", type=int, default=-1,
                        help="keep only this many bytes of every uploaded file whose name holds 'cut'")
    parser.add_argument("--refuse-dele", action="store_true", help="answer 550 to every DELE")
    parser.add_argument("--any-folder", action="store_true", help="every CWD succeeds and stays put")
    parser.add_argument("--refuse-list", action="store_true", help="answer 502 to LIST (MLSD stays)")
    parser.add_argument("--refuse-size", action="store_true", help="answer 502 to SIZE")
    parser.add_argument("--refuse-mlst", action="store_true", help="answer 502 to MLST and MLSD")
    parser.add_argument("--full-names", default="", help="answer 552 to uploads whose name holds this text")
    parser.add_argument("--shape", default="plain", choices=sorted(SHAPES))
    parser.add_argument("--refuse-dele-names", action="append", default=[],
                        help="answer 550 to a DELE whose name holds this text (may be given again)")
    parser.add_argument("--size-550-names", action="append", default=[],
                        help="answer 550 to a SIZE whose name holds this text, as vsftpd does for a file it "
                             "cannot read (may be given again)")
    parser.add_argument("--reply-421-on-stor", action="store_true",
                        help="answer every upload with 421 and close the connection")
    parser.add_argument("--reset-on-stor", action="store_true", help="reset the connection at every upload")
    parser.add_argument("--reset-at-check", action="store_true",
                        help="reset the connection at the first listing or size asked after an upload")
    parser.add_argument("--discard-dot-files", action="store_true",
                        help="confirm the upload of a file whose name begins with a dot, then throw it away")
    parser.add_argument("--silent-after-stores", type=int, default=-1,
                        help="after this many uploads, answer nothing more and greet no new connection; "
                             "each connection or command met then is written on stderr")
    args = parser.parse_args()

    if args.silent:
        serve_silent(args.port)
        return

    from pyftpdlib.authorizers import AuthenticationFailed, DummyAuthorizer
    from pyftpdlib.filesystems import AbstractedFS
    from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
    from pyftpdlib.servers import FTPServer

    shape = SHAPES[args.shape]
    refused = set(shape["refuse"])

    class ShapedFS(AbstractedFS):
        def listdir(self, path):
            names = AbstractedFS.listdir(self, path)
            return [n for n in names if not n.startswith(".")] if shape["hide_dots"] else names

        def format_list(self, basedir, listing, ignore_err=True):
            if shape["lines"] is None:
                yield from AbstractedFS.format_list(self, basedir, listing, ignore_err)
                return
            for name in listing:
                try:
                    st = self.lstat(os.path.join(basedir, name))
                except OSError:
                    continue
                yield (LINES[shape["lines"]](name, st) + "\r\n").encode("utf8")

    class Authorizer(DummyAuthorizer):
        def validate_authentication(self, username, password, handler):
            DummyAuthorizer.validate_authentication(self, username, password, handler)
            if args.refuse_login:
                raise AuthenticationFailed(args.refuse_login)

    authorizer = Authorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    for extra in args.extra_user:
        name, password, folder = extra.split(":", 2)
        authorizer.add_user(name, password, folder, perm="elradfmwMT")

    silence = {"stores": 0}

    def silent():
        return 0 <= args.silent_after_stores <= silence["stores"]

    class Handler(FTPHandler):
        def handle(self):
            if silent():
                sys.stderr.write("SILENT CONNECTION\n")
                sys.stderr.flush()
                return  # no greeting
            return FTPHandler.handle(self)

        def pre_process_command(self, line, cmd, arg):
            if silent():
                sys.stderr.write("SILENT %s\n" % cmd)
                sys.stderr.flush()
                return
            if args.reset_at_check and silence["stores"] > 0 and cmd in ("LIST", "NLST", "MLSD", "MLST", "SIZE"):
                self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.close()
                return
            if (cmd == "LIST" and args.refuse_list) or (cmd == "SIZE" and args.refuse_size) \
                    or (cmd in ("MLST", "MLSD") and args.refuse_mlst) or cmd in refused:
                self.respond("502 Command not implemented.")
                return
            return FTPHandler.pre_process_command(self, line, cmd, arg)

        def on_file_received(self, file):
            silence["stores"] += 1
            if args.discard_dot_files and os.path.basename(file).startswith("."):
                os.remove(file)
            if args.cut_after >= 0 and "cut" in os.path.basename(file):
                os.truncate(file, min(args.cut_after, os.path.getsize(file)))

        def ftp_PASS(self, line):
            if args.close_at_login:
                self.close()
                return
            return FTPHandler.ftp_PASS(self, line)

        def on_login(self, username):
            if args.login_folder != "/":
                self.fs.cwd = args.login_folder

        def ftp_STOR(self, file, mode="w"):
            if args.reply_421_on_stor:
                self.respond("421 Too many connections (8) from this IP")
                self.close_when_done()
                return
            if args.reset_on_stor:
                self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.close()
                return
            if args.refuse_stor or (args.full_names and args.full_names in os.path.basename(file)):
                self.respond("552 Quota exceeded, upload refused.")
                return
            self._storing = True
            return FTPHandler.ftp_STOR(self, file, mode)

        def respond(self, resp, logfun=None):
            if args.confirm_late and resp.startswith("226") and getattr(self, "_storing", False):
                self._storing = False
                self.ioloop.call_later(args.confirm_late, FTPHandler.respond, self, resp)
                return
            return FTPHandler.respond(self, resp) if logfun is None else FTPHandler.respond(self, resp, logfun)

        def ftp_STOU(self, line):
            self._storing = True
            return FTPHandler.ftp_STOU(self, line)

        def ftp_DELE(self, path):
            if args.refuse_dele or any(part in os.path.basename(path) for part in args.refuse_dele_names):
                self.respond("550 Deletion refused by the test server.")
                return
            return FTPHandler.ftp_DELE(self, path)

        def ftp_SIZE(self, path):
            if any(part in os.path.basename(path) for part in args.size_550_names):
                self.respond("550 Could not get file size.")
                return
            return FTPHandler.ftp_SIZE(self, path)

        def ftp_CWD(self, path):
            if args.any_folder:
                self.respond('250 "%s" is the current directory.' % self.fs.cwd)
                return
            return FTPHandler.ftp_CWD(self, path)

        def ftp_LIST(self, path):
            if args.listing:
                with open(args.listing, "rb") as crafted:
                    data = crafted.read()
                self.push_dtp_data(data, isproducer=False, cmd="LIST")
                return path
            return FTPHandler.ftp_LIST(self, path)

    Handler.authorizer = authorizer
    Handler.abstracted_fs = ShapedFS
    Handler.banner = "test server ready"
    Handler.passive_ports = None
    Handler.permit_foreign_addresses = False
    if args.throttle:
        class Slow(ThrottledDTPHandler):
            read_limit = args.throttle
            write_limit = args.throttle
        Handler.dtp_handler = Slow
    Handler.timeout = args.idle_timeout

    import logging
    if os.environ.get("FTP_TEST_LOG"):
        logging.basicConfig(level=logging.DEBUG, filename=os.environ["FTP_TEST_LOG"])
    else:
        logging.basicConfig(level=logging.WARNING, stream=sys.stderr)
    server = FTPServer(("127.0.0.1", args.port), Handler)
    server.max_cons = 16
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
