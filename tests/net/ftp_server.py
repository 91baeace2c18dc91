"""A pyftpdlib server on 127.0.0.1 for the upload tests and benchmark.

usage: ftp_server.py HOME USER PASSWORD [GREETING]

GREETING is "plain" (default), "multiline" (a greeting of several lines, one of
them starting with another code), "split" (the greeting arrives in pieces that
end mid-line) or "silent" (never greets). The server listens on a port of the
system's choosing and prints "READY <port>"; it prints "CONNECT" for every
control connection it accepts, and the PORT and PASV commands it receives.
It exits when its standard input closes, so a test that crashes leaves no
server behind.
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class Handler(FTPHandler):
    greeting = "plain"
    # Failed logins are answered at once, so a test need not wait for them.
    auth_failed_timeout = 0

    def handle(self):
        self.on_connect()
        if self.greeting == "multiline":
            self.push("220-Welcome to the test server\r\n"
                      "230-is not the end of this greeting\r\n"
                      "230 nor is a line with another code\r\n"
                      " 220 nor is this line\r\n"
                      "220-nor this one\r\n"
                      "220 ready\r\n")
        elif self.greeting == "split":
            self.push("22")
            self.ioloop.call_later(0.05, self.push, "0-Hel")
            self.ioloop.call_later(0.1, self.push, "lo\r\n220 rea")
            self.ioloop.call_later(0.15, self.push, "dy\r\n")
        elif self.greeting == "plain":
            self.respond("220 ready")

    def on_connect(self):
        print("CONNECT", flush=True)

    def ftp_PORT(self, line):
        print("PORT " + line, flush=True)
        return super().ftp_PORT(line)

    def ftp_PASV(self, line):
        print("PASV", flush=True)
        return super().ftp_PASV(line)


def exit_with_parent():
    sys.stdin.read()
    os._exit(0)


def main():
    home, user, password = sys.argv[1:4]
    Handler.greeting = sys.argv[4] if len(sys.argv) > 4 else "plain"
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, home, perm="elradfmwMT")
    Handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=exit_with_parent, daemon=True).start()
    print("READY %d" % server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
