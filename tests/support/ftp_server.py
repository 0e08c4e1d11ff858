"""Anonymous read-only FTP server on 127.0.0.1 for the tests.

Serves one folder on a port the system picks and prints "PORT <number>" once it listens;
with --report-transfers also "SENT <file>" or "CUT <file>" as each download ends, complete or
closed early by the client. Exits when its standard input closes, so a test that dies leaves
no server behind.
"""
import argparse
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def parse_arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--bytes-per-second", type=int, default=0,
                        help="sending limit per transfer, 0 for none")
    parser.add_argument("--size-offset", type=int, default=0,
                        help="added to every size the server announces")
    parser.add_argument("--report-transfers", action="store_true",
                        help="print how each download ended")
    return parser.parse_args()


def make_handler(arguments):
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(arguments.root)

    def report(word, file):
        if arguments.report_transfers:
            print(word, file, flush=True)

    class AnnouncingFS(AbstractedFS):
        def getsize(self, path):
            return super().getsize(path) + arguments.size_offset

    class DataHandler(ThrottledDTPHandler):
        write_limit = arguments.bytes_per_second

    class Handler(FTPHandler):
        abstracted_fs = AnnouncingFS
        dtp_handler = DataHandler
        # sendfile() bypasses the throttle.
        use_sendfile = False

        def on_file_sent(self, file):
            report("SENT", file)

        def on_incomplete_file_sent(self, file):
            report("CUT", file)

    Handler.authorizer = authorizer
    return Handler


def exit_when_stdin_closes():
    sys.stdin.read()
    os._exit(0)


def main():
    arguments = parse_arguments()
    logging.basicConfig(level=logging.CRITICAL)
    server = FTPServer(("127.0.0.1", 0), make_handler(arguments))
    print("PORT", server.socket.getsockname()[1], flush=True)
    threading.Thread(target=exit_when_stdin_closes, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
