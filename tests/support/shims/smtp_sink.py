#!/usr/bin/python3
"""An SMTP server for the mail tests that keeps what it is given.

Run by Debian's own /usr/bin/python3 (python3-aiosmtpd).  It listens on 127.0.0.1 at a port the
system chooses, prints that port as one line on standard output, and writes every message it
accepts into the folder given: N.eml (the message as received) and N.envelope (the sender on the
first line, then one recipient a line), N counting from 1.  A recipient whose local part starts
with "refused" is refused with 550.  With --user and --password the server requires that login
(AUTH PLAIN or LOGIN, also without TLS).  With --tls it offers STARTTLS with the self-signed
certificate beside this script (sink_tls_cert.pem, which no client trusts).  It ends on SIGTERM or
after --limit seconds.
"""
import argparse
import asyncio
import logging
import os
import signal
import ssl
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class KeepingHandler:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.split("@")[0].startswith("refused"):
            return "550 mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        stem = os.path.join(self.folder, str(self.count))
        with open(stem + ".envelope.part", "w", encoding="utf-8") as f:
            f.write("\n".join([envelope.mail_from] + envelope.rcpt_tos) + "\n")
        with open(stem + ".eml.part", "wb") as f:
            f.write(envelope.original_content)
        os.rename(stem + ".envelope.part", stem + ".envelope")
        os.rename(stem + ".eml.part", stem + ".eml")
        return "250 kept"


def make_authenticator(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == user.encode()
              and auth_data.password == password.encode())
        return AuthResult(success=ok, handled=False)
    return authenticate


async def serve(args):
    loop = asyncio.get_running_loop()
    done = loop.create_future()
    loop.add_signal_handler(signal.SIGTERM, lambda: done.done() or done.set_result(None))
    loop.call_later(args.limit, lambda: done.done() or done.set_result(None))
    handler = KeepingHandler(args.folder)
    options = {"data_size_limit": 64 * 1024 * 1024}
    if args.user is not None:
        options.update(auth_required=True, auth_require_tls=False,
                       authenticator=make_authenticator(args.user, args.password or ""))
    if args.tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        here = os.path.dirname(os.path.abspath(__file__))
        context.load_cert_chain(os.path.join(here, "sink_tls_cert.pem"), os.path.join(here, "sink_tls_key.pem"))
        options["tls_context"] = context
    server = await loop.create_server(lambda: SMTP(handler, **options), "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await done
    server.close()
    await server.wait_closed()


def main():
    # aiosmtpd warns about a login without TLS, which is what the tests ask of it.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--limit", type=float, default=120)
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--tls", action="store_true")
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
