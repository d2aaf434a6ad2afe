#!/usr/bin/env python3
"""rtm email at an SMTP server that misbehaves (tests/support/shims/smtp_script.py).

Each send fails with exit status 1, and its text names the code, the SMTP command and what the
server said: a line that is no SMTP reply ends the send at once (with the reply bound at 600
seconds, only the line itself can end it before the run's time limit), also where it answers the
message and the server then holds the connection without answering QUIT (the run's limit is then
60 seconds: the send is not held for QUIT's answer); a server silent before its greeting or after
the message ends the send within the bound (PR_MAIL_TIMEOUT=2); a refused sender reads apart from a
refused recipient; a message refused at its end names the code the server gave.  A server that
takes the message and leaves QUIT unanswered holds the send no longer than the bound (the message
is sent: exit status 0).  Every failure names the server and port tried; a port where nothing
listens says the connection was refused, a name that does not resolve that it was not found (a
label of 64 letters, which the resolver refuses without asking a name server: no query leaves the
machine).  (A closed port said "Network Failure" alone.)  Nothing is left in the temporary folder.
The server is reached twice, by the logon's check and by the send, except where the check found it
silent or closing before its greeting: the send then reports that failure without waiting for the
server again.  (It did: twice the bound, the text naming one; and a connection closed before the
greeting read "closed the connection after the connection".)

Usage: rtm_email_server_test.py RTM.
"""
import os
import signal
import socket
import subprocess
import sys
import tempfile

from rtm_fixtures import SHIMS, fail, one_field_report, rtm_run, text_pipeline, write_text

REPORT = one_field_report()

# A name the resolver refuses without a query: a label longer than 63 letters.
UNKNOWN_HOST = "a" * 64 + ".invalid"

# (mode of the scripted server, or "closed": none listens, or "unknown": a name not found;
# PR_MAIL_TIMEOUT, the run's limit in seconds, exit status, a line of standard error, where
# {server} stands for the server tried, and the connections the server took)
CASES = [
    ("mail-not-reply", "600", 300, 1,
     "Undefined Falure: {server} answered MAIL FROM:<payroll@office.test> with a line that is no SMTP "
     "reply: OK thanks", 2),
    ("end-not-reply", "600", 60, 1,
     "Undefined Falure: {server} answered the end of the message with a line that is no SMTP reply: OK "
     "thanks", 2),
    ("greeting-silent", "2", 300, 1, "Network Failure: {server} did not answer the connection within 2 seconds", 1),
    ("greeting-closed", "600", 300, 1, "Network Failure: {server} closed the connection before its greeting", 1),
    ("data-silent", "2", 300, 1,
     "Network Failure: {server} did not answer the end of the message within 2 seconds", 2),
    ("mail-refused", "600", 300, 1,
     "Undefined Falure: {server} answered MAIL FROM:<payroll@office.test> with 550 5.7.1 Sender address "
     "rejected", 2),
    ("rcpt-refused", "600", 300, 1,
     "Invalid Recipient(s): {server} answered RCPT TO:<boss@office.test> with 550 5.1.1 No such user here", 2),
    ("data-too-big", "600", 300, 1,
     "Undefined Falure: {server} answered the end of the message with 552 5.3.4 Message size exceeds "
     "fixed limit", 2),
    ("quit-silent", "2", 300, 0, "rtm: sending to To boss@office.test", 2),
    ("closed", "2", 300, 1, "Network Failure: {server} refused the connection", None),
    ("unknown", "2", 300, 1, "Network Failure: {server}: its name was not found", None),
]


def closed_port():
    """A port of 127.0.0.1 where nothing listens: bound, then let go."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return str(s.getsockname()[1])


def start(mode):
    """The server of mode and its address; no server for a closed port or an unknown name."""
    if mode == "closed":
        return None, "127.0.0.1:" + closed_port()
    if mode == "unknown":
        return None, UNKNOWN_HOST + ":25"
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(SHIMS, "smtp_script.py"), mode],
                              stdout=subprocess.PIPE, text=True)
    return server, "127.0.0.1:" + server.stdout.readline().strip()


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        temp = os.path.join(folder, "temp")
        os.mkdir(temp)
        data = write_text(folder, "data.csv", "R1\nR2\n")
        pipeline = write_text(folder, "data.dfm", text_pipeline(data, [("F1", 10)]))
        template = write_text(folder, "report.rtm", REPORT)
        for mode, seconds, limit, status, expected, connections in CASES:
            server, address = start(mode)
            taken = None
            try:
                env = dict(os.environ, PR_MAIL_TRANSPORT="smtp+plain://" + address, TMPDIR=temp,
                           PR_MAIL_FROM="payroll@office.test", PR_MAIL_TIMEOUT=seconds)
                # The run's own limit is far below the 600-second bound: only the line can end it.
                result = rtm_run(rtm, "email", template, "--data", pipeline, "--to", "boss@office.test", env=env,
                                 timeout=limit)
            except subprocess.TimeoutExpired:
                fail("%s: rtm was still waiting after %d s" % (mode, limit))
            finally:
                if server is not None:
                    server.send_signal(signal.SIGTERM)
                    taken = server.stdout.read().split().count("connection")
                    server.wait(timeout=30)
            expected = expected.format(server="the SMTP server " + address)
            errors = result.stderr.decode().splitlines()
            if result.returncode != status or expected not in errors:
                fail("%s: exit %d, said %r, not %r" % (mode, result.returncode, errors, expected))
            if taken != connections:
                fail("%s: the server took %r connections, not %r" % (mode, taken, connections))
            if os.listdir(temp):
                fail("%s: left %r" % (mode, os.listdir(temp)))
    print("ok")


if __name__ == "__main__":
    main()
