#!/usr/bin/python3
"""An SMTP server for the mail tests that keeps what it is given.

Run by Debian's own /usr/bin/python3 (python3-aiosmtpd).  It listens on 127.0.0.1 at a port the
system chooses, prints that port as one line on standard output, and writes every message it
accepts into the folder given: N.eml (the message as received) and N.envelope (the sender on the
first line, then one recipient a line), N counting from 1.  A recipient whose local part starts
with "refused" is refused with 550.  With --user and --password the server requires that login
(AUTH PLAIN or LOGIN, also without TLS).  With --tls it offers STARTTLS with the self-signed
certificate beside this script (sink_tls_cert.pem, which no client trusts unless told to).
--starttls refuse offers STARTTLS and answers it 454; --starttls hide takes STARTTLS but leaves it
out of the EHLO reply, as a man in the middle stripping it would.  With --log FILE every EHLO,
STARTTLS, AUTH, MAIL, RCPT and DATA command is written to FILE as it arrives, one a line, with
"tls" or "plain" after it: whether the session was encrypted then.  It ends on SIGTERM or after
--limit seconds.
"""
import functools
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


class SinkSMTP(SMTP):
    """The server with the command log and the STARTTLS faults of the options."""

    def __init__(self, handler, log_path, starttls, **options):
        super().__init__(handler, **options)
        self.log_path = log_path
        if starttls == "refuse":
            self._smtp_methods["STARTTLS"] = self.refuse_starttls
        if starttls == "hide":
            self._smtp_methods["EHLO"] = self.ehlo_without_starttls
        for name in ("EHLO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA"):
            self._smtp_methods[name] = self.logged(name, self._smtp_methods[name])

    def logged(self, name, method):
        @functools.wraps(method)
        async def log_then_run(arg):
            if self.log_path:
                with open(self.log_path, "a", encoding="utf-8") as f:
                    f.write(f"{name} {'tls' if self._tls_protocol else 'plain'}\n")
            return await method(arg)
        return log_then_run

    async def refuse_starttls(self, arg):
        await self.push("454 4.7.0 TLS not available due to temporary reason")

    async def ehlo_without_starttls(self, hostname):
        context, self.tls_context = self.tls_context, None
        try:
            await SMTP.smtp_EHLO(self, hostname)
        finally:
            self.tls_context = context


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
    if args.tls or args.starttls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        here = os.path.dirname(os.path.abspath(__file__))
        context.load_cert_chain(os.path.join(here, "sink_tls_cert.pem"), os.path.join(here, "sink_tls_key.pem"))
        options["tls_context"] = context
    server = await loop.create_server(lambda: SinkSMTP(handler, args.log, args.starttls, **options), "127.0.0.1", 0)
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
    parser.add_argument("--starttls", choices=["refuse", "hide"])
    parser.add_argument("--log")
    asyncio.run(serve(parser.parse_args()))


if __name__ == "__main__":
    main()
