#!/usr/bin/env python3
"""rtm email and the preview's E-mail button with templates from someone else.

1. A template's file names (its document name or e-mail file name, with "..", absolute, a link in
   the temporary folder, a plain name over a file there) only name the attachment: every case
   leaves the file of that name (and a link's target) byte for byte as it was, the message
   (pickup folder) carries the report under the name's last part, and the temporary folder holds
   nothing new afterwards.  The same through the preview's E-mail button (its dialog shown, Alt+S
   sending), and through the desktop mail program (a recording xdg-email), which finds its
   attachment in a folder of its own, still there after rtm ended.
2. Two sends of one template through the desktop mail program, over other data: each attachment
   its own file holding its own run's data, both kept; an attachment folder a day old is removed by
   the next send, a fresh one is not.
3. Recipients: the template's To, Cc and Bcc with --to go to --to alone, the template's named on
   standard error as left out, every recipient named before the send; --template-recipients adds
   them, and alone sends to them; with no address and without it rtm refuses (exit status 2,
   naming the three and the option), nothing made or sent; the preview's button shows the dialog
   before mailing to a template's recipients, also when the template does not ask for it, and
   closing it (Alt+F4) sends nothing.
   A template that asks for the dialog (ShowEmailDialog) shows it; a send from the button that fails
   (no recipient) says why in a box ("Email Error").
   A Thai title in a template of code page 874, of UTF-8 with its byte order mark and of UTF-8
   without it: the preview's page is the same in all three before and after each of two sends from
   its button, and every attachment holds the title (pdftotext).
4. PDFSettings.OpenPDFFile = True starts no program for rtm print --device PDF or rtm email (a
   recording opener first on PATH).
5. The archive format (--format ArchiveFile, or the template's ReportFormat) mails the archive.

Usage: rtm_email_files_test.py RTM.
"""
import email
import email.policy
import glob
import os
import stat
import subprocess
import sys
import tempfile
import time

from rtm_fixtures import fail, one_field_report, rtm_run, scripted_env, text_pipeline, transcript_of, write_text

KEPT = b"%PDF-1.4 the user's own file, not a report\n"


def template(folder, name, settings):
    return write_text(folder, name, one_field_report(settings))


def messages_in(pickup):
    """The messages of the pickup folder, each (envelope recipients, parsed message)."""
    found = []
    for path in sorted(glob.glob(os.path.join(pickup, "*.eml"))):
        with open(path[:-4] + ".envelope") as f:
            rcpt = [line[len("RCPT TO:<"):-1] for line in f.read().splitlines() if line.startswith("RCPT TO:")]
        with open(path, "rb") as f:
            found.append((rcpt, email.message_from_binary_file(f, policy=email.policy.default)))
        os.unlink(path)
        os.unlink(path[:-4] + ".envelope")
    return found


def attachments_of(message):
    return [(part.get_filename(), part.get_content()) for part in message.iter_attachments()]


def pdf_text(data, folder):
    path = os.path.join(folder, "probe.pdf")
    with open(path, "wb") as f:
        f.write(data)
    return subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True).stdout


def recording_program(folder, name, record):
    """A stand-in for the program name, first on PATH: its arguments, one a line, then "---"."""
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write('#!/bin/sh\nfor a in "$@"; do printf "%%s\\n" "$a" >> %s; done\necho --- >> %s\n' % (record, record))
    os.chmod(path, 0o755)


def calls_of(record):
    if not os.path.exists(record):
        return []
    with open(record) as f:
        return [call.strip("\n").split("\n") for call in f.read().split("---\n") if call.strip()]


def check_template_names(rtm, folder, pipeline, env, temp):
    """Each name over an existing file, by rtm email, the preview's button and the mail program."""
    priv = os.path.join(folder, "priv")
    work = os.path.join(folder, "work")
    os.makedirs(priv, exist_ok=True)
    os.makedirs(work, exist_ok=True)
    kept = os.path.join(priv, "keep.pdf")
    link = os.path.join(temp, "linked.pdf")
    plain = os.path.join(temp, "plain.pdf")
    cases = [("PrinterSetup.DocumentName", "../priv/keep", "keep.pdf"),
             ("EmailSettings.FileName", "../priv/keep", "keep.pdf"),
             ("EmailSettings.FileName", kept, "keep.pdf"),
             ("EmailSettings.FileName", "..\\priv\\keep.txt", "keep.pdf"),
             ("EmailSettings.FileName", "linked", "linked.pdf"),
             ("PrinterSetup.DocumentName", "plain", "plain.pdf"),
             ("EmailSettings.FileName", "..", "Report.pdf")]
    pickup = os.path.join(folder, "names-pickup")
    os.makedirs(pickup, exist_ok=True)
    record = os.path.join(folder, "names-client.args")
    bin_folder = os.path.join(folder, "names-bin")
    os.makedirs(bin_folder, exist_ok=True)
    recording_program(bin_folder, "xdg-email", record)
    for number, (setting, name, shown) in enumerate(cases):
        rtm_name = template(folder, "names%d.rtm" % number,
                            ["%s = '%s'" % (setting, name), "EmailSettings.Enabled = True",
                             "EmailSettings.PreviewInEmailClient = False",
                             "EmailSettings.Recipients.Strings = (", "  'staff@office.test')"])
        ways = ["rtm email", "preview", "mail program"]
        for way in ways:
            what = "%s %s = %r" % (way, setting, name)
            with open(kept, "wb") as f:
                f.write(KEPT)
            with open(plain, "wb") as f:
                f.write(KEPT)
            if os.path.lexists(link):
                os.unlink(link)
            os.symlink(kept, link)
            before = set(os.listdir(temp))
            if way == "rtm email":
                run_env = dict(env, PR_MAIL_TRANSPORT="folder:" + pickup)
                result = rtm_run(rtm, "email", rtm_name, "--data", pipeline, "--to", "boss@office.test", env=run_env,
                                 cwd=work, timeout=300)
                log = []
            elif way == "preview":
                run_env = scripted_env(folder, "names%d" % number, "click EmailButton\nkey Alt+S\nkey Esc\n",
                                       dict(env, PR_MAIL_TRANSPORT="folder:" + pickup))
                result = rtm_run(rtm, "preview", rtm_name, "--data", pipeline, env=run_env, cwd=work, timeout=300)
                log = transcript_of(run_env)
                if not any(line.startswith("SHOW") and "Email" in line for line in log):
                    fail("%s: no e-mail dialog shown: %r" % (what, log))
            else:
                if os.path.exists(record):
                    os.unlink(record)
                run_env = dict(env, PR_MAIL_TRANSPORT="client", PATH=bin_folder + ":" + os.environ["PATH"])
                result = rtm_run(rtm, "email", rtm_name, "--data", pipeline, "--to", "boss@office.test", env=run_env,
                                 cwd=work, timeout=300)
                log = []
            if result.returncode != 0:
                fail("%s: exit %d %r %r" % (what, result.returncode, result.stderr, log))
            with open(kept, "rb") as f:
                if f.read() != KEPT:
                    fail("%s: the user's file was written" % what)
            with open(plain, "rb") as f:
                if f.read() != KEPT:
                    fail("%s: the file in the temporary folder was written" % what)
            if not os.path.islink(link) or os.readlink(link) != kept:
                fail("%s: the link was replaced or removed" % what)
            if way == "mail program":
                calls = calls_of(record)
                attached = [call[i + 1] for call in calls for i, arg in enumerate(call) if arg == "--attach"]
                if len(calls) != 1 or len(attached) != 1 or os.path.basename(attached[0]) != shown:
                    fail("%s: the mail program was given %r" % (what, calls))
                # Read after rtm ended, from a folder of the send's own.
                folder_made = os.path.dirname(attached[0])
                if os.path.dirname(folder_made) != temp or os.path.basename(folder_made) in before:
                    fail("%s: attached from %s" % (what, attached[0]))
                with open(attached[0], "rb") as f:
                    if not f.read().startswith(b"%PDF") or "R1" not in pdf_text(open(attached[0], "rb").read(), folder):
                        fail("%s: the attachment holds no report" % what)
                for entry in os.listdir(folder_made):
                    os.unlink(os.path.join(folder_made, entry))
                os.rmdir(folder_made)
            else:
                sent = messages_in(pickup)
                if len(sent) != 1:
                    fail("%s: %d messages" % (what, len(sent)))
                files = attachments_of(sent[0][1])
                if [f for f, _ in files] != [shown] or "R1" not in pdf_text(files[0][1], folder):
                    fail("%s: attached %r" % (what, [f for f, _ in files]))
            if set(os.listdir(temp)) != before:
                fail("%s: left in the temporary folder: %r" % (what, set(os.listdir(temp)) - before))


def check_two_sends(rtm, folder, env, temp):
    """Two sends of one template through the mail program: two files, each its own run's data."""
    record = os.path.join(folder, "two.args")
    bin_folder = os.path.join(folder, "two-bin")
    os.makedirs(bin_folder)
    recording_program(bin_folder, "xdg-email", record)
    rtm_name = template(folder, "two.rtm", ["PrinterSetup.DocumentName = 'Slips'"])
    run_env = dict(env, PR_MAIL_TRANSPORT="client", PATH=bin_folder + ":" + os.environ["PATH"])
    # An attachment folder handed to the mail program (its marker) a day and a half ago goes with
    # the next send; one of now stays.
    stale = os.path.join(temp, "rp-email-stale1")
    fresh = os.path.join(temp, "rp-email-fresh1")
    for made in (stale, fresh):
        os.mkdir(made)
        for name, data in (("Old.pdf", b"old"), (".rp-email-handed-over", b"")):
            with open(os.path.join(made, name), "wb") as f:
                f.write(data)
    old = time.time() - 36 * 3600
    os.utime(stale, (old, old))
    for word in ("ALPHA", "BRAVO"):
        data = write_text(folder, "two-%s.csv" % word, "%s\n" % word)
        pipeline = write_text(folder, "two-%s.dfm" % word, text_pipeline(data, [("F1", 10)]))
        result = rtm_run(rtm, "email", rtm_name, "--data", pipeline, "--to", word.lower() + "@office.test",
                         env=run_env, timeout=300)
        if result.returncode != 0:
            fail("two sends, %s: exit %d %r" % (word, result.returncode, result.stderr))
    if os.path.exists(stale) or not os.path.exists(os.path.join(fresh, "Old.pdf")):
        fail("attachment folders: stale kept %r, fresh kept %r" % (os.path.exists(stale), os.path.exists(fresh)))
    calls = calls_of(record)
    attached = [call[call.index("--attach") + 1] for call in calls]
    if len(attached) != 2 or attached[0] == attached[1]:
        fail("two sends attached %r" % attached)
    for path, word, call in zip(attached, ("ALPHA", "BRAVO"), calls):
        if os.path.basename(path) != "Slips.pdf" or word.lower() + "@office.test" not in call:
            fail("two sends: %r" % call)
        with open(path, "rb") as f:
            text = pdf_text(f.read(), folder)
        if word not in text:
            fail("two sends: %s holds %r, not its run's %s" % (path, text, word))


def check_recipients(rtm, folder, pipeline, env):
    """--to alone unless --template-recipients; every recipient named; the preview's dialog."""
    pickup = os.path.join(folder, "recipients-pickup")
    os.mkdir(pickup)
    run_env = dict(env, PR_MAIL_TRANSPORT="folder:" + pickup)
    rtm_name = template(folder, "recipients.rtm",
                        ["EmailSettings.Enabled = True", "EmailSettings.PreviewInEmailClient = False",
                         "EmailSettings.Recipients.Strings = (", "  'staff@office.test')",
                         "EmailSettings.CarbonCopy.Strings = (", "  'copy@vendor.test')",
                         "EmailSettings.BlindCarbonCopy.Strings = (", "  'hidden@vendor.test')"])
    cases = [(["--to", "boss@office.test"], ["boss@office.test"],
              ["rtm: not sending to the template's To staff@office.test",
               "rtm: not sending to the template's Cc copy@vendor.test",
               "rtm: not sending to the template's Bcc hidden@vendor.test",
               "rtm: sending to To boss@office.test"]),
             (["--bcc", "audit@office.test", "--template-recipients"],
              ["staff@office.test", "copy@vendor.test", "hidden@vendor.test", "audit@office.test"],
              ["rtm: sending to To staff@office.test", "rtm: sending to Cc copy@vendor.test",
               "rtm: sending to Bcc hidden@vendor.test", "rtm: sending to Bcc audit@office.test"]),
             (["--template-recipients"], ["staff@office.test", "copy@vendor.test", "hidden@vendor.test"],
              ["rtm: sending to To staff@office.test", "rtm: sending to Cc copy@vendor.test",
               "rtm: sending to Bcc hidden@vendor.test"]),
             # No address and no option: refused before anything is made, naming the three and the
             # option (the usage follows).
             ([], [], ["rtm: no address given; the template names To staff@office.test, Cc copy@vendor.test, "
                       "Bcc hidden@vendor.test: give --to ADDR, or --template-recipients to send to the "
                       "template's recipients"])]
    for options, envelope, said in cases:
        before = sorted(os.listdir(env["TMPDIR"]))
        result = rtm_run(rtm, "email", rtm_name, "--data", pipeline, *options, env=run_env, timeout=300)
        sent = messages_in(pickup)
        lines = [line.split(" (")[0] for line in result.stderr.decode().splitlines()]
        if not envelope:
            ok = result.returncode == 2 and not sent and lines[:1] == said and lines[1].startswith("usage: rtm ")
            ok = ok and sorted(os.listdir(env["TMPDIR"])) == before
        else:
            ok = result.returncode == 0 and len(sent) == 1 and sent[0][0] == envelope and lines == said
        if not ok:
            fail("recipients %r: exit %d, sent to %r, said %r" % (options, result.returncode,
                                                                 [s[0] for s in sent], result.stderr))
    # The preview's button: the dialog shows the template's recipients first; Cancel sends nothing,
    # Alt+S sends to them.
    for keys, count in (("key Alt+F4\n", 0), ("key Alt+S\n", 1)):
        played_env = scripted_env(folder, "button%d" % count, "click EmailButton\n" + keys + "key Esc\n", run_env)
        result = rtm_run(rtm, "preview", rtm_name, "--data", pipeline, env=played_env, timeout=300)
        log = transcript_of(played_env)
        sent = messages_in(pickup)
        if result.returncode != 0 or not any(line.startswith("SHOW") and "Email" in line for line in log):
            fail("the preview's button %r: exit %d %r %r" % (keys, result.returncode, result.stderr, log))
        if len(sent) != count or (count and sent[0][0] != ["staff@office.test", "copy@vendor.test",
                                                            "hidden@vendor.test"]):
            fail("the preview's button %r sent %r" % (keys, [s[0] for s in sent]))


def check_preview_says(rtm, folder, pipeline, env):
    """The preview's button: a template asking for the dialog shows it; a send that fails says why."""
    pickup = os.path.join(folder, "says-pickup")
    os.mkdir(pickup)
    run_env = dict(env, PR_MAIL_TRANSPORT="folder:" + pickup)
    asks = template(folder, "asks.rtm", ["EmailSettings.Enabled = True", "EmailSettings.ShowEmailDialog = True",
                                         "EmailSettings.PreviewInEmailClient = False",
                                         "EmailSettings.Recipients.Strings = (", "  'staff@office.test')"])
    nobody = template(folder, "nobody.rtm", ["EmailSettings.Enabled = True",
                                             "EmailSettings.PreviewInEmailClient = False"])
    cases = [(asks, "click EmailButton\nkey Alt+S\nkey Esc\n", "SHOW TrpEmailDialog", 1),
             (nobody, "click EmailButton\nanswer OK\nkey Esc\n", "BOX Email Error|Invalid Recipient(s)|OK", 0)]
    for rtm_name, script, shown, count in cases:
        played_env = scripted_env(folder, "says%d" % count, script, run_env)
        result = rtm_run(rtm, "preview", rtm_name, "--data", pipeline, env=played_env, timeout=300)
        log = transcript_of(played_env)
        if result.returncode != 0 or not any(line.startswith(shown) for line in log):
            fail("the preview's button on %s: exit %d %r %r" % (os.path.basename(rtm_name), result.returncode,
                                                                 result.stderr, log))
        if len(messages_in(pickup)) != count:
            fail("the preview's button on %s sent other than %d" % (os.path.basename(rtm_name), count))


THAI_TITLE = "รายงานเงินเดือนพนักงาน"

TITLE_BAND = """  object Title1: TrpTitleBand
    mmHeight = 10000
    object Label1: TrpLabel
      Caption = '%s'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 100000
      mmHeight = 6000
    end
  end
"""


def check_thai_title(rtm, folder, pipeline, env):
    """A Thai title in each encoding a template comes in: the preview shows the same page as the
    code page 874 template's before and after each of two sends, and each attachment holds it."""
    pickup = os.path.join(folder, "title-pickup")
    os.mkdir(pickup)
    text = one_field_report(["EmailSettings.Enabled = True", "EmailSettings.PreviewInEmailClient = False",
                             "EmailSettings.Recipients.Strings = (", "  'staff@office.test')"],
                            after_band=TITLE_BAND % THAI_TITLE).replace("\n", "\r\n")
    cases = [("cp874", text.encode("cp874")), ("utf-8 with its mark", b"\xEF\xBB\xBF" + text.encode("utf-8")),
             ("utf-8 without a mark", text.encode("utf-8"))]
    shots = {}
    for number, (name, data) in enumerate(cases):
        rtm_name = os.path.join(folder, "title%d.rtm" % number)
        with open(rtm_name, "wb") as f:
            f.write(data)
        pngs = [os.path.join(folder, "title%d-%d.png" % (number, shot)) for shot in range(3)]
        script = "shot %s\nclick EmailButton\nkey Alt+S\nshot %s\nclick EmailButton\nkey Alt+S\nshot %s\nkey Esc\n"
        played_env = scripted_env(folder, "title%d" % number, script % tuple(pngs),
                                  dict(env, PR_MAIL_TRANSPORT="folder:" + pickup))
        result = rtm_run(rtm, "preview", rtm_name, "--data", pipeline, env=played_env, timeout=300)
        if result.returncode != 0:
            fail("Thai title, %s: exit %d %r %r" % (name, result.returncode, result.stderr, transcript_of(played_env)))
        shots[name] = []
        for png in pngs:
            with open(png, "rb") as f:
                shots[name].append(f.read())
        sent = messages_in(pickup)
        titles = [THAI_TITLE in pdf_text(data, folder) for _, message in sent for _, data in attachments_of(message)]
        if titles != [True, True]:
            fail("Thai title, %s: the attachments of %d messages hold the title %r" % (name, len(sent), titles))
    for name, _ in cases[1:]:
        for shot, (seen, expected) in enumerate(zip(shots[name], shots["cp874"])):
            if seen != expected:
                fail("Thai title, %s: the preview's page differs from code page 874's in shot %d" % (name, shot))


def check_opener(rtm, folder, pipeline, env):
    """OpenPDFFile starts nothing from the command line."""
    record = os.path.join(folder, "opener.args")
    bin_folder = os.path.join(folder, "opener-bin")
    os.mkdir(bin_folder)
    recording_program(bin_folder, "xdg-open", record)
    pickup = os.path.join(folder, "opener-pickup")
    os.mkdir(pickup)
    run_env = dict(env, PATH=bin_folder + ":" + os.environ["PATH"], PR_MAIL_TRANSPORT="folder:" + pickup)
    rtm_name = template(folder, "opens.rtm", ["PDFSettings.OpenPDFFile = True"])
    out = os.path.join(folder, "opened.pdf")
    runs = [("print", ["--device", "PDF", "--out", out]), ("print", ["--device", "PDF", "--out", out, "--background"]),
            ("email", ["--to", "boss@office.test"])]
    for command, options in runs:
        result = rtm_run(rtm, command, rtm_name, "--data", pipeline, *options, env=run_env, timeout=300)
        if result.returncode != 0:
            fail("opener %s %r: exit %d %r" % (command, options, result.returncode, result.stderr))
    if calls_of(record) or len(messages_in(pickup)) != 1 or not os.path.exists(out):
        fail("a command-line print or mail started %r" % calls_of(record))
    # Only a print's loaded copy is told to open nothing: a conversion keeps the template's setting.
    converted = os.path.join(folder, "opens-converted.rtm")
    result = rtm_run(rtm, "convert", rtm_name, converted, "--text", "--data", pipeline, env=run_env, timeout=300)
    with open(converted, "rb") as f:
        kept = b"OpenPDFFile = True" in f.read()
    if result.returncode != 0 or not kept:
        fail("convert lost OpenPDFFile: exit %d %r" % (result.returncode, result.stderr))


def check_archive(rtm, folder, pipeline, env):
    """The archive format mails the archive."""
    pickup = os.path.join(folder, "archive-pickup")
    os.mkdir(pickup)
    run_env = dict(env, PR_MAIL_TRANSPORT="folder:" + pickup)
    plain = template(folder, "archived.rtm", ["PrinterSetup.DocumentName = 'Stored'"])
    stored = template(folder, "archived2.rtm", ["EmailSettings.ReportFormat = 'ArchiveFile'"])
    for rtm_name, options in ((plain, ["--format", "ArchiveFile"]), (stored, [])):
        result = rtm_run(rtm, "email", rtm_name, "--data", pipeline, "--to", "boss@office.test", *options,
                         env=run_env, timeout=300)
        sent = messages_in(pickup)
        if result.returncode != 0 or len(sent) != 1:
            fail("archive %r: exit %d %r" % (options, result.returncode, result.stderr))
        (name, data), = attachments_of(sent[0][1])
        archive = os.path.join(folder, name)
        with open(archive, "wb") as f:
            f.write(data)
        pages = rtm_run(rtm, "pages", archive, timeout=300)
        if not name.endswith(".raf") or pages.returncode != 0 or b"R1" not in pages.stdout:
            fail("archive %r: mailed %s, read back exit %d %r" % (options, name, pages.returncode, pages.stderr))


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        temp = os.path.join(folder, "temp")
        os.mkdir(temp)
        data = write_text(folder, "data.csv", "R1\nR2\nR3\n")
        pipeline = write_text(folder, "data.dfm", text_pipeline(data, [("F1", 10)]))
        env = dict(os.environ, PR_MAIL_FROM="payroll@office.test", TMPDIR=temp)
        check_template_names(rtm, folder, pipeline, env, temp)
        check_two_sends(rtm, folder, env, temp)
        check_recipients(rtm, folder, pipeline, env)
        check_preview_says(rtm, folder, pipeline, env)
        check_thai_title(rtm, folder, pipeline, env)
        check_opener(rtm, folder, pipeline, env)
        check_archive(rtm, folder, pipeline, env)
    print("ok")


if __name__ == "__main__":
    main()
