#!/usr/bin/python3
"""An FTP server on loopback for the FTP tests (pyftpdlib).

Arguments: root folder, user, password. The user may read, write, make
folders and delete below the root. Prints "READY <port>" once it listens,
then "CMD <command> <argument>" for every command it receives (the PASS
argument is left out). Commands on stdin, one per line, each confirmed by
"DONE <command>": "fail <COMMAND> <argument>" makes that command with that
argument answer 550 from now on, "clear" ends every such failure.
"""
import logging
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

FAILING = set()
LOCK = threading.Lock()


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class ReportingHandler(FTPHandler):
    def pre_process_command(self, line, cmd, arg):
        say("CMD %s %s" % (cmd, "" if cmd == "PASS" else (arg or "")))
        with LOCK:
            failing = (cmd, arg or "") in FAILING
        if failing:
            self.respond("550 Refused by the test.")
            return
        super().pre_process_command(line, cmd, arg)


def read_commands():
    for line in sys.stdin:
        parts = line.split(None, 2)
        if not parts:
            continue
        with LOCK:
            if parts[0] == "fail" and len(parts) == 3:
                FAILING.add((parts[1].upper(), parts[2].strip()))
            elif parts[0] == "clear":
                FAILING.clear()
        say("DONE " + line.strip())


def main():
    root, user, password = sys.argv[1:4]
    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    ReportingHandler.authorizer = authorizer
    ReportingHandler.passive_ports = None
    # A wrong password is answered at once: the tests need no brute-force pause.
    ReportingHandler.auth_failed_timeout = 0.05
    server = FTPServer(("127.0.0.1", 0), ReportingHandler)
    say("READY %d" % server.socket.getsockname()[1])
    threading.Thread(target=read_commands, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    main()
