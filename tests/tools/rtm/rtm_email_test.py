#!/usr/bin/env python3
"""rtm email: a report of several pages printed to a PDF file and mailed without a dialog.

An SMTP sink (tests/support/shims/smtp_sink.py, run by Debian's own python3) receives the message,
over STARTTLS with the sink's certificate trusted through PR_MAIL_CA_FILE, with a Thai subject and body, To and Cc headers, the blind copy in the envelope only, and the
report as Invoice-café.pdf (--file as given: an accented name code page 874 cannot spell), which
munpack unpacks as a PDF of several pages; nothing is left in the temporary folder afterwards.  A port where nothing listens exits 1 with the transport's message;
a folder transport writes one .eml.  A template that holds its e-mail settings (login, sender,
subject, recipients) keeps them through rtm convert, in both forms, and rtm email logs in to a sink
that requires that login with them, after STARTTLS, and sends to the template's recipients too
when --template-recipients asks for them (alone, to them only).
A recipient entry that is not exactly one address (two split by ";", one followed by text, a
template's entry holding a byte 0 between two) is refused with "Invalid Recipient(s)" and exit
status 1, nothing sent; entries of one address each, named or not, all reach the envelope.  A file
given as the pickup folder fails naming the folder and its cause.  --file naming an existing file (a
saved report, the run's own data) only names the attachment: the file is kept and the report sent.

Usage: rtm_email_test.py RTM.  Exits non-zero at the first difference.
"""
import glob
import os
import signal
import subprocess
import sys
import tempfile

from rtm_fixtures import SHIMS, fail, one_field_report, rtm_run, succeeded, text_pipeline, write_text

REPORT = one_field_report()

LOGIN_REPORT = REPORT.replace("  AutoStop = False\n", """  AutoStop = False
  EmailSettings.FromAddress = 'payroll@office.test'
  EmailSettings.Password = 'S3cret''Pw'
  EmailSettings.Recipients.Strings = (
    'staff@office.test')
  EmailSettings.Subject = 'Slips of the month'
  EmailSettings.UserName = 'payroll'
""")

SUBJECT = "ใบแจ้งเงินเดือน"
BODY = "เรียนท่าน\nแนบรายงาน"
# The exported file's name as given, an accented letter code page 874 lacks included.
FILE = "Invoice-café"


def email(rtm, template, pipeline, transport, temp):
    env = dict(os.environ, PR_MAIL_TRANSPORT=transport, PR_MAIL_FROM="payroll@office.test", TMPDIR=temp,
               PR_MAIL_CA_FILE=os.path.join(SHIMS, "sink_tls_cert.pem"))
    return rtm_run(rtm, "email", template, "--data", pipeline, "--to", "boss@office.test", "--cc", "hr@office.test",
                   "--bcc", "audit@office.test", "--subject", SUBJECT, "--body", BODY, "--format", "PDF", "--file",
                   FILE, env=env, timeout=120)


def check_sink(rtm, template, pipeline, folder, temp):
    inbox = os.path.join(folder, "inbox")
    os.mkdir(inbox)
    sink = subprocess.Popen(["/usr/bin/python3", os.path.join(SHIMS, "smtp_sink.py"), inbox, "--limit", "100",
                             "--tls"],
                            stdout=subprocess.PIPE, text=True)
    try:
        port = sink.stdout.readline().strip()
        result = email(rtm, template, pipeline, "smtp://127.0.0.1:" + port, temp)
    finally:
        sink.send_signal(signal.SIGTERM)
        sink.wait(timeout=30)
    if result.returncode != 0:
        fail("sink: exit %d %r" % (result.returncode, result.stderr))
    messages = sorted(glob.glob(os.path.join(inbox, "*.eml")))
    if len(messages) != 1:
        fail("sink: %r" % os.listdir(inbox))
    with open(messages[0][:-4] + ".envelope") as f:
        envelope = f.read().split()
    if sorted(envelope[1:]) != ["audit@office.test", "boss@office.test", "hr@office.test"]:
        fail("envelope: %r" % envelope)
    unpacked = os.path.join(folder, "unpacked")
    os.mkdir(unpacked)
    summary = subprocess.run(["/usr/bin/python3", os.path.join(SHIMS, "read_mail.py"), messages[0], unpacked],
                             capture_output=True, text=True).stdout.splitlines()
    for expected in ("subject: " + SUBJECT, "to: boss@office.test", "cc: hr@office.test", "bcc: ",
                     "body: " + BODY.replace("\n", "\\n") + "\\n", "attachment: " + FILE + ".pdf application/pdf"):
        if expected not in summary:
            fail("read: %r not in %r" % (expected, summary))
    # munpack reads no encoded file name: it names the attachment part1, the body part1.desc.
    pdf = os.path.join(unpacked, next(name for name in os.listdir(unpacked) if not name.endswith(".desc")))
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = [int(line.split()[1]) for line in info.splitlines() if line.startswith("Pages:")]
    if pages != [pages[0]] or pages[0] < 2:
        fail("pdf: %r" % info)
    if os.listdir(temp):
        fail("the exported file was kept")


def check_login(rtm, folder, pipeline, temp):
    """The template's settings through rtm convert (both forms), then its login at a sink that requires it."""
    template = write_text(folder, "login.rtm", LOGIN_REPORT)
    for form in ("--binary", "--text"):
        converted = os.path.join(folder, "login" + form[1:] + ".rtm")
        succeeded("convert " + form, rtm, "convert", template, converted, form)
        text = os.path.join(folder, "login-back.rtm")
        succeeded("convert back", rtm, "convert", converted, text, "--text")
        with open(text, encoding="cp874") as f:
            written = f.read()
        for line in ("EmailSettings.UserName = 'payroll'", "EmailSettings.Password = 'S3cret'#39'Pw'",
                     "EmailSettings.FromAddress = 'payroll@office.test'", "'staff@office.test')",
                     "EmailSettings.Subject = 'Slips of the month'"):
            if line not in written:
                fail("convert %s: %r not written back:\n%s" % (form, line, written))
    inbox = os.path.join(folder, "login-inbox")
    os.mkdir(inbox)
    log = os.path.join(folder, "login.log")
    sink = subprocess.Popen(["/usr/bin/python3", os.path.join(SHIMS, "smtp_sink.py"), inbox, "--limit", "100", "--tls",
                             "--user", "payroll", "--password", "S3cret'Pw", "--log", log],
                            stdout=subprocess.PIPE, text=True)
    try:
        port = sink.stdout.readline().strip()
        env = dict(os.environ, PR_MAIL_TRANSPORT="smtp://127.0.0.1:" + port, TMPDIR=temp,
                   PR_MAIL_CA_FILE=os.path.join(SHIMS, "sink_tls_cert.pem"))
        # --template-recipients adds the template's own recipients to those of --to.
        result = rtm_run(rtm, "email", template, "--data", pipeline, "--to", "boss@office.test",
                         "--template-recipients", env=env, timeout=120)
        # Without --to, --template-recipients mails the template's own recipients alone.
        alone = rtm_run(rtm, "email", template, "--data", pipeline, "--template-recipients", env=env, timeout=120)
    finally:
        sink.send_signal(signal.SIGTERM)
        sink.wait(timeout=30)
    if result.returncode != 0:
        fail("login: exit %d %r" % (result.returncode, result.stderr))
    with open(log) as f:
        commands = f.read().split("\n")
    if "AUTH tls" not in commands:
        fail("login: no AUTH after STARTTLS: %r" % commands)
    messages = sorted(glob.glob(os.path.join(inbox, "*.eml")))
    with open(messages[0][:-4] + ".envelope") as f:
        envelope = f.read().split()
    if sorted(envelope[1:]) != ["boss@office.test", "staff@office.test"]:
        fail("login envelope: %r" % envelope)
    if alone.returncode != 0 or len(messages) != 2:
        fail("the template's recipients alone: exit %d %r, %d messages" % (alone.returncode, alone.stderr, len(messages)))
    with open(messages[1][:-4] + ".envelope") as f:
        if f.read().split()[1:] != ["staff@office.test"]:
            fail("the template's recipients alone: not sent to them alone")
    summary = subprocess.run(["/usr/bin/python3", os.path.join(SHIMS, "read_mail.py"), messages[0],
                              os.path.join(folder, "login-unpacked")], capture_output=True, text=True).stdout
    if "subject: Slips of the month" not in summary.splitlines():
        fail("login: the template's subject is not the message's: %r" % summary)


NUL_REPORT = REPORT.replace("  AutoStop = False\n", """  AutoStop = False
  EmailSettings.Recipients.Strings = (
    'staff@office.test'#0'boss@office.test')
""")


def check_recipient_entries(rtm, folder, temp):
    """Refused entries send nothing and say why; whole ones all reach the envelope (folder transport)."""
    data = write_text(folder, "one.csv", "R1\n")
    pipeline = write_text(folder, "one.dfm", text_pipeline(data, [("F1", 10)]))
    plain = write_text(folder, "plain.rtm", REPORT)
    nul = write_text(folder, "nul.rtm", NUL_REPORT)
    pickup = os.path.join(folder, "entries")
    os.mkdir(pickup)
    env = dict(os.environ, PR_MAIL_TRANSPORT="folder:" + pickup, PR_MAIL_FROM="payroll@office.test", TMPDIR=temp)
    refused = [(plain, ["--to", "a@x.test;b@y.test"]), (plain, ["--to", "a@x.test", "--bcc", "b@y.test garbage"]),
               (nul, ["--template-recipients"])]
    for template, options in refused:
        result = rtm_run(rtm, "email", template, "--data", pipeline, *options, env=env, timeout=120)
        if result.returncode != 1 or b"Invalid Recipient(s)" not in result.stderr or os.listdir(pickup):
            fail("entries %r of %s: exit %d %r, sent %r" % (options, os.path.basename(template), result.returncode,
                                                           result.stderr, os.listdir(pickup)))
    result = rtm_run(rtm, "email", plain, "--data", pipeline, "--to", "Somchai <a@x.test>", "--to", "<b@y.test>",
                     "--cc", '"Doe, Jane" <c@y.test>', "--bcc", "d@z.test", env=env, timeout=120)
    envelopes = glob.glob(os.path.join(pickup, "*.envelope"))
    if result.returncode != 0 or len(envelopes) != 1:
        fail("whole entries: exit %d %r, %r" % (result.returncode, result.stderr, os.listdir(pickup)))
    with open(envelopes[0]) as f:
        rcpt = [line for line in f.read().splitlines() if line.startswith("RCPT TO:")]
    if rcpt != ["RCPT TO:<a@x.test>", "RCPT TO:<b@y.test>", "RCPT TO:<c@y.test>", "RCPT TO:<d@z.test>"]:
        fail("whole entries reached %r" % rcpt)
    not_folder = write_text(folder, "not-a-folder", "x")
    env["PR_MAIL_TRANSPORT"] = "folder:" + not_folder
    result = rtm_run(rtm, "email", plain, "--data", pipeline, "--to", "a@x.test", env=env, timeout=120)
    if result.returncode != 1 or ("the mail pickup folder %s: Not a directory" % not_folder) not in result.stderr.decode():
        fail("a file as the pickup folder: exit %d %r" % (result.returncode, result.stderr))


def check_file_over_existing(rtm, folder, temp):
    """--file naming an existing file (a saved report, the run's own data file) only names the
    attachment: the file is kept byte for byte, the message carries the report under the name's last
    part, and the temporary folder holds nothing afterwards.  (The report replaced the file, was
    mailed, and the file was deleted.)"""
    data = write_text(folder, "people.pdf", "R1\nR2\n")
    pipeline = write_text(folder, "people.dfm", text_pipeline(data, [("F1", 10)]))
    plain = write_text(folder, "attach.rtm", REPORT)
    saved = os.path.join(folder, "saved.pdf")
    with open(saved, "wb") as f:
        f.write(b"%PDF-1.4 a report saved last month\n")
    pickup = os.path.join(folder, "attachments")
    os.mkdir(pickup)
    env = dict(os.environ, PR_MAIL_TRANSPORT="folder:" + pickup, PR_MAIL_FROM="payroll@office.test", TMPDIR=temp)
    for existing in (saved, data):
        with open(existing, "rb") as f:
            before = f.read()
        result = rtm_run(rtm, "email", plain, "--data", pipeline, "--to", "a@x.test", "--file", existing, env=env,
                         timeout=120)
        with open(existing, "rb") as f:
            kept = f.read() == before
        sent = glob.glob(os.path.join(pickup, "*.eml"))
        summary = subprocess.run(["/usr/bin/python3", os.path.join(SHIMS, "read_mail.py"), sent[0]],
                                 capture_output=True, text=True).stdout.splitlines() if len(sent) == 1 else []
        attached = "attachment: %s application/pdf" % os.path.basename(existing)
        if result.returncode != 0 or not kept or attached not in summary or os.listdir(temp):
            fail("--file over %s: exit %d %r, kept %r, sent %r, left %r" % (existing, result.returncode, result.stderr,
                                                                            kept, summary, os.listdir(temp)))
        for name in os.listdir(pickup):
            os.unlink(os.path.join(pickup, name))


def check_title_names_a_blank_message(rtm, folder, temp):
    """Without --subject or --body, and with none in the template, the message is named by the
    report's title (its PDF settings' Title, else its document name) and carries one line of body;
    a template's own subject stays.  (The message went out with an empty subject and body; a title
    or subject of blanks sent a blank subject, and a title's line break broke the line of body.)"""
    data = write_text(folder, "titled.csv", "R1\n")
    pipeline = write_text(folder, "titled.dfm", text_pipeline(data, [("F1", 10)]))
    cases = [(["PDFSettings.Title = 'Slips %s'" % "ธันวาคม".encode("cp874").decode("latin-1")],
              "Slips ธันวาคม", "Slips ธันวาคม"),
             (["PrinterSetup.DocumentName = 'Monthly payroll'"], "Monthly payroll", "Monthly payroll"),
             (["PrinterSetup.DocumentName = 'Monthly payroll'", "EmailSettings.Subject = 'Own subject'"],
              "Own subject", "Monthly payroll"),
             # A title of blanks is none, and neither is a subject of blanks; a title's line breaks
             # are one blank, in the subject and in the line of body.
             (["PDFSettings.Title = '   '", "PrinterSetup.DocumentName = 'Monthly payroll'",
               "EmailSettings.Subject = '  '"], "Monthly payroll", "Monthly payroll"),
             (["PDFSettings.Title = 'Slips'#13#10'of %s'" % "ธันวาคม".encode("cp874").decode("latin-1")],
              "Slips of ธันวาคม", "Slips of ธันวาคม")]
    for number, (settings, subject, title) in enumerate(cases):
        pickup = os.path.join(folder, "titled%d" % number)
        os.mkdir(pickup)
        template = os.path.join(folder, "titled%d.rtm" % number)
        with open(template, "w", encoding="latin-1") as f:
            f.write(one_field_report(settings))
        env = dict(os.environ, PR_MAIL_TRANSPORT="folder:" + pickup, PR_MAIL_FROM="payroll@office.test", TMPDIR=temp)
        result = rtm_run(rtm, "email", template, "--data", pipeline, "--to", "a@x.test", env=env, timeout=120)
        sent = glob.glob(os.path.join(pickup, "*.eml"))
        summary = subprocess.run(["/usr/bin/python3", os.path.join(SHIMS, "read_mail.py"), sent[0]],
                                 capture_output=True, text=True).stdout.splitlines() if len(sent) == 1 else []
        for expected in ("subject: " + subject, "body: The report %s is attached.\\n" % title):
            if result.returncode != 0 or expected not in summary:
                fail("a blank message, %r: exit %d %r, %r not in %r" % (settings, result.returncode, result.stderr,
                                                                      expected, summary))


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        data = write_text(folder, "data.csv", "".join("R%d\n" % n for n in range(1, 41)))
        pipeline = write_text(folder, "data.dfm", text_pipeline(data, [("F1", 10)]))
        template = write_text(folder, "report.rtm", REPORT)
        temp = os.path.join(folder, "temp")
        os.mkdir(temp)
        check_sink(rtm, template, pipeline, folder, temp)
        check_login(rtm, folder, pipeline, temp)
        check_recipient_entries(rtm, folder, temp)
        check_file_over_existing(rtm, folder, temp)
        check_title_names_a_blank_message(rtm, folder, temp)

        result = email(rtm, template, pipeline, "smtp://127.0.0.1:1", temp)
        if result.returncode != 1 or b"the SMTP server 127.0.0.1:1 refused the connection" not in result.stderr:
            fail("closed port: exit %d %r" % (result.returncode, result.stderr))

        pickup = os.path.join(folder, "pickup")
        os.mkdir(pickup)
        result = email(rtm, template, pipeline, "folder:" + pickup, temp)
        if result.returncode != 0 or len(glob.glob(os.path.join(pickup, "*.eml"))) != 1:
            fail("folder: exit %d %r %r" % (result.returncode, result.stderr, os.listdir(pickup)))
    print("ok")


if __name__ == "__main__":
    main()
