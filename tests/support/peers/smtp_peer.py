#!/usr/bin/python3
"""An SMTP server on loopback for the e-mail tests (aiosmtpd).

Arguments: mode ("plain", "starttls", "tls" or "tls11"), then optional
"user:password" (AUTH LOGIN and PLAIN required with them), certificate file
and key file (every mode but plain). "tls11" is implicit TLS that offers
nothing newer than TLS 1.1.

Prints "READY <port>" once it listens, "SESSION <n>" when connection n
opens, and "MAIL <n> <envelope from> <recipients, comma-separated>
<message, base64>" for every message it accepts on connection n. Commands
on stdin, one per line, each confirmed by "DONE <command>": "refuse"
answers 554 to every later DATA, "accept" ends that.
"""
import asyncio
import base64
import ssl
import sys
import threading

from aiosmtpd.smtp import SMTP, AuthResult

STATE = {"sessions": 0, "refuse": False}
LOCK = threading.Lock()
LOOP = None


def say(line):
    sys.stdout.write(line + "\n")
    sys.stdout.flush()


class Handler:
    async def handle_DATA(self, server, session, envelope):
        with LOCK:
            if STATE["refuse"]:
                return "554 Refused by the test"
        raw = envelope.original_content or envelope.content
        if isinstance(raw, str):
            raw = raw.encode("utf-8")
        say("MAIL %d %s %s %s" % (server.peer_number, envelope.mail_from or "-",
                                   ",".join(envelope.rcpt_tos),
                                   base64.b64encode(raw).decode("ascii")))
        return "250 OK"


class CountingSmtp(SMTP):
    def connection_made(self, transport):
        # STARTTLS makes the same connection again: it is not a new session.
        fresh = self._original_transport is None
        super().connection_made(transport)
        if fresh:
            with LOCK:
                STATE["sessions"] += 1
                self.peer_number = STATE["sessions"]
            say("SESSION %d" % self.peer_number)


class Checker:
    def __init__(self, user, password):
        self.user = user.encode()
        self.password = password.encode()

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = getattr(auth_data, "login", None) == self.user and auth_data.password == self.password
        return AuthResult(success=ok, handled=False)


def server_context(cert, key, newest):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    if newest is not None:
        context.minimum_version = ssl.TLSVersion.MINIMUM_SUPPORTED
        context.maximum_version = newest
    return context


def read_commands():
    for line in sys.stdin:
        command = line.strip()
        with LOCK:
            if command == "refuse":
                STATE["refuse"] = True
            elif command == "accept":
                STATE["refuse"] = False
        say("DONE " + command)
    # The test ended the pipe: the server ends too.
    LOOP.call_soon_threadsafe(LOOP.stop)


def main():
    mode = sys.argv[1]
    login = sys.argv[2] if len(sys.argv) > 2 and sys.argv[2] != "-" else ""
    cert, key = (sys.argv[3], sys.argv[4]) if len(sys.argv) > 4 else (None, None)
    # An implicit TLS connection is encrypted from the start; aiosmtpd
    # counts only STARTTLS as TLS for AUTH.
    smtp_args = {"hostname": "peer.test", "auth_require_tls": mode == "starttls"}
    if login:
        user, password = login.split(":", 1)
        smtp_args["authenticator"] = Checker(user, password)
        smtp_args["auth_required"] = True
    kwargs = {}
    if mode == "starttls":
        smtp_args["tls_context"] = server_context(cert, key, None)
        smtp_args["require_starttls"] = True
    elif mode in ("tls", "tls11"):
        kwargs["ssl"] = server_context(cert, key, ssl.TLSVersion.TLSv1_1 if mode == "tls11" else None)
    global LOOP
    LOOP = loop = asyncio.new_event_loop()
    server = loop.run_until_complete(
        loop.create_server(lambda: CountingSmtp(Handler(), loop=loop, **smtp_args), "127.0.0.1", 0, **kwargs))
    say("READY %d" % server.sockets[0].getsockname()[1])
    threading.Thread(target=read_commands, daemon=True).start()
    loop.run_forever()

if __name__ == "__main__":
    main()
