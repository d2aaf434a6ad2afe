#!/usr/bin/env python3
"""A plain-text SMTP server on 127.0.0.1 that misbehaves as told, for the tests of a send's failures.

Usage: smtp_script.py MODE.  It prints its port on a line of its own and serves connections one
after another until it is ended, printing "connection" as it takes each.  Every command is answered
as an ordinary server would ("250", "354" after DATA, "221" to QUIT; no STARTTLS is offered), except:

  greeting-silent     no greeting at all: the connection stays open and silent
  greeting-closed     no greeting at all: the connection is closed at once
  mail-not-reply      MAIL FROM is answered "OK thanks", a line that is no SMTP reply
  mail-refused        MAIL FROM is answered "550 5.7.1 Sender address rejected"
  rcpt-refused        RCPT TO is answered "550 5.1.1 No such user here"
  data-too-big        the message's end is answered "552 5.3.4 Message size exceeds fixed limit"
  data-silent         the message is read whole, and its end is answered by nothing
  end-not-reply       the message's end is answered "OK thanks", a line that is no SMTP reply, and
                      then nothing at all: QUIT goes unanswered while the connection stays open
  quit-silent         everything is answered as usual but QUIT, which goes unanswered while the
                      connection stays open
"""
import socket
import sys

MODE = sys.argv[1]


def serve(connection):
    reader = connection.makefile("rb")

    def say(line):
        connection.sendall(line.encode("ascii") + b"\r\n")

    if MODE == "greeting-silent":
        reader.read()
        return
    if MODE == "greeting-closed":
        return
    say("220 script.test ESMTP")
    while True:
        line = reader.readline()
        if not line:
            return
        verb = line.split(b" ")[0].split(b":")[0].strip().upper()
        if verb == b"EHLO":
            say("250-script.test")
            say("250 8BITMIME")
        elif verb == b"MAIL":
            say({"mail-not-reply": "OK thanks", "mail-refused": "550 5.7.1 Sender address rejected"}
                .get(MODE, "250 2.1.0 Ok"))
        elif verb == b"RCPT":
            say("550 5.1.1 No such user here" if MODE == "rcpt-refused" else "250 2.1.5 Ok")
        elif verb == b"DATA":
            say("354 End data with <CR><LF>.<CR><LF>")
            while reader.readline() not in (b".\r\n", b""):
                pass
            if MODE == "end-not-reply":
                say("OK thanks")
            if MODE in ("data-silent", "end-not-reply"):
                reader.read()
                return
            say("552 5.3.4 Message size exceeds fixed limit" if MODE == "data-too-big" else "250 2.0.0 Ok: queued")
        elif verb == b"QUIT":
            if MODE == "quit-silent":
                reader.read()
            else:
                say("221 2.0.0 Bye")
            return
        else:
            say("250 Ok")


def main():
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(4)
    print(listener.getsockname()[1], flush=True)
    while True:
        connection, _ = listener.accept()
        print("connection", flush=True)
        with connection:
            try:
                serve(connection)
            except OSError:
                pass


if __name__ == "__main__":
    main()
