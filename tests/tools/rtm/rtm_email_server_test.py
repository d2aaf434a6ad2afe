#!/usr/bin/env python3
"""rtm email at an SMTP server that misbehaves (tests/support/shims/smtp_script.py).

Each send fails with exit status 1, and its text names the code, the SMTP command and what the
server said: a line that is no SMTP reply ends the send at once (with the reply bound at 600
seconds, only the line itself can end it before the run's time limit); a server silent before its
greeting or after the message ends the send within the bound (PR_MAIL_TIMEOUT=2); a refused sender
reads apart from a refused recipient; a message refused at its end names the code the server gave.
Nothing is left in the temporary folder.

Usage: rtm_email_server_test.py RTM.
"""
import os
import signal
import subprocess
import sys
import tempfile

from rtm_fixtures import SHIMS, fail, one_field_report, rtm_run, text_pipeline, write_text

REPORT = one_field_report()

CASES = [
    ("mail-not-reply", "600",
     "Undefined Falure: the SMTP server answered MAIL FROM:<payroll@office.test> with a line that is no SMTP "
     "reply: OK thanks"),
    ("greeting-silent", "2", "Network Failure: the SMTP server did not answer the connection within 2 seconds"),
    ("data-silent", "2", "Network Failure: the SMTP server did not answer the end of the message within 2 seconds"),
    ("mail-refused", "600",
     "Undefined Falure: the SMTP server answered MAIL FROM:<payroll@office.test> with 550 5.7.1 Sender address "
     "rejected"),
    ("rcpt-refused", "600",
     "Invalid Recipient(s): the SMTP server answered RCPT TO:<boss@office.test> with 550 5.1.1 No such user here"),
    ("data-too-big", "600",
     "Undefined Falure: the SMTP server answered the end of the message with 552 5.3.4 Message size exceeds "
     "fixed limit"),
]


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        temp = os.path.join(folder, "temp")
        os.mkdir(temp)
        data = write_text(folder, "data.csv", "R1\nR2\n")
        pipeline = write_text(folder, "data.dfm", text_pipeline(data, [("F1", 10)]))
        template = write_text(folder, "report.rtm", REPORT)
        for mode, seconds, expected in CASES:
            server = subprocess.Popen(["/usr/bin/python3", os.path.join(SHIMS, "smtp_script.py"), mode],
                                      stdout=subprocess.PIPE, text=True)
            try:
                port = server.stdout.readline().strip()
                env = dict(os.environ, PR_MAIL_TRANSPORT="smtp+plain://127.0.0.1:" + port, TMPDIR=temp,
                           PR_MAIL_FROM="payroll@office.test", PR_MAIL_TIMEOUT=seconds)
                # The run's own limit is far below the 600-second bound: only the line can end it.
                result = rtm_run(rtm, "email", template, "--data", pipeline, "--to", "boss@office.test", env=env,
                                 timeout=300)
            except subprocess.TimeoutExpired:
                fail("%s: rtm was still waiting after 300 s" % mode)
            finally:
                server.send_signal(signal.SIGTERM)
                server.wait(timeout=30)
            errors = result.stderr.decode().splitlines()
            if result.returncode != 1 or expected not in errors:
                fail("%s: exit %d, said %r, not %r" % (mode, result.returncode, errors, expected))
            if os.listdir(temp):
                fail("%s: left %r" % (mode, os.listdir(temp)))
    print("ok")


if __name__ == "__main__":
    main()
