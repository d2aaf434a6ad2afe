#!/usr/bin/env python3
"""rtm pages of a stretching rich text holding RTF written by pandoc.

Markdown of 60 paragraphs, Latin and Thai by turns (Thai written without blanks between its
words), made into RTF by "pandoc -s -t rtf" and kept in a TrpRichText that stretches in a title
band of dynamic height: the page dumps give one TrpDrawRichText a page on three pages or more,
each range starting one character after the last one ended, and their texts (code page 874, a
paragraph break written as CR LF) joined equal the Markdown's paragraphs, nothing lost or
repeated.  Asking for page 2 again gives the same range and text.

Usage: rtm_rich_text_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import subprocess
import sys
import tempfile

from rtm_fixtures import fail

REPORT = """object Report1: TrpReport
  object Title1: TrpTitleBand
    PrintHeight = phDynamic
    mmHeight = 20000
    object RichText1: TrpRichText
      RichText = {rtf}
      Stretch = True
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 150000
      mmHeight = 10000
    end
  end
end
"""

LATIN = ("The payroll import reads every record of the month and checks each amount against the ledger. "
         "Totals are carried from page to page so that nothing is counted twice or left behind.")
THAI = ("พนักงานทุกคนได้รับเงินเดือนตรงเวลาและตรวจสอบยอดเงินได้ทุกเดือน"
        "ภาษาไทยเป็นภาษาที่สวยงามและเขียนติดกันโดยไม่เว้นวรรคระหว่างคำ")


def paragraphs():
    return ["%s %s %d" % (LATIN, LATIN, n) if n % 2 == 0 else "%s%s %d" % (THAI, THAI, n) for n in range(60)]


def template_string(text):
    """Text as a string value of the template's text form: quoted pieces joined by "+" lines,
    apostrophes doubled and line ends written as #10 between pieces."""
    pieces = []
    for line in text.split("\n"):
        chunks = [line[i:i + 70] for i in range(0, len(line), 70)] or [""]
        pieces += ["'%s'" % chunk.replace("'", "''") for chunk in chunks]
        pieces.append("#10")
    return " +\n        ".join(pieces)


def rich_commands(output):
    """(page number, start, end, text) of each rich text command of the dump, in order."""
    found, page = [], 0
    for line in output.split(b"\n"):
        if line.startswith(b"page "):
            page = int(line.split()[1])
        elif line.startswith(b"TrpDrawRichText "):
            parts = line.split(b" ", 7)
            found.append((page, int(parts[5]), int(parts[6]), parts[7] if len(parts) > 7 else b""))
    return found


def unescaped(text):
    return text.replace(b"\\r", b"\r").replace(b"\\n", b"\n").replace(b"\\t", b"\t").replace(b"\\\\", b"\\")


def run(rtm, *args):
    result = subprocess.run([rtm, "pages", *args], capture_output=True)
    if result.returncode != 0:
        fail("rtm pages %r: exit %d %r" % (args, result.returncode, result.stderr))
    return result.stdout


def main():
    rtm = sys.argv[1]
    source = paragraphs()
    rtf = subprocess.run(["pandoc", "-s", "-f", "markdown", "-t", "rtf"], input="\n\n".join(source).encode(),
                         capture_output=True, check=True).stdout.decode("ascii")
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "rich.rtm")
        with open(path, "wb") as f:
            f.write(REPORT.format(rtf=template_string(rtf)).encode("ascii").replace(b"\n", b"\r\n"))
        commands = rich_commands(run(rtm, path))
        if len(commands) < 3:
            fail("%d rich text commands: %r" % (len(commands), [c[:3] for c in commands]))
        joined = b""
        for n, (page, start, end, text) in enumerate(commands):
            expected_start = 0 if n == 0 else commands[n - 1][2] + 1
            if page != n + 1 or start != expected_start or end < start:
                fail("command %d: page %d, range %d..%d after %r" % (n, page, start, end, commands[n - 1][:3]))
            joined += unescaped(text)
        printed = [p.decode("cp874") for p in joined.split(b"\r\n") if p]
        if printed != source:
            lost = [p for p in source if p not in printed]
            fail("the joined text differs: %d paragraphs printed, %d expected, first lost %r"
                 % (len(printed), len(source), lost[:1]))
        again = rich_commands(run(rtm, path, "--pages", "2", "--again", "2"))
        if again != [commands[1], commands[1]]:
            fail("page 2 asked for again: %r" % [c[:3] for c in again])
    print("ok")


if __name__ == "__main__":
    main()
