#!/usr/bin/env python3
"""Thai texts as the page dump, the PDF and the report-text file show them, and dates by locale.

1. A table of Thai texts (addresses, amounts in words, a long name, an amount joined to its word
   and unit by no-break spaces, a Thai run glued to digits and Latin letters) in stretching data
   memos of four widths, and fully justified in one: the lines of each memo in rtm pages are the
   lines pdftotext -layout reads from rtm print --device PDF (blanks aside), page for page, no line
   ends with a leading vowel (SARA E, AE, O, AI MAIMUAN, AI MAIMALAI), no number is cut between two
   lines, the glued run breaks only between its words and the dump shows no paragraph mark.  The
   memos' pages break alike: the dump has as many pages as the PDF, and the same records start
   each page.
2. The same data printed to the report-text file (--device ReportTextFile): every code point of
   every text is there, in order (blanks aside).
3. A date without a format and one formatted 'd mmmm yyyy' print "30/1/2569" and "30 มกราคม 2569"
   under the default locale, and "1/30/2026" and "30 January 2026" with --locale en-US.
4. A text one row high and wider than its box, printed to the report-text file each way rtm prints
   (in the foreground, with --dialog naming another file, in the background, from an archive): the
   end the row cannot hold is named on standard error after the file written, and the row and that
   end together hold every code point of the text, in order.
5. A data text that is not word-wrapped over values with a CR inside shows a blank there in the
   dump, the PDF and the report-text file, which holds no line end of its own for it.
6. UTF-8 data with zero-width spaces: a memo breaks at one, and nothing shows for it in the dump,
   the PDF or the report-text file; a line with other characters the code page lacks prints '?'
   for them and is named on standard error with its file and line.

Usage: rtm_thai_layout_test.py RTM.  Exits non-zero at the first difference; skips (exit 0 with a
line saying so) where poppler-utils are missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, rtm_run, scripted_env, succeeded, text_pipeline, transcript_of, write_text

# A Thai run glued to digits and Latin letters, as its words (those of the dictionary: พระ ราม): a
# line breaks only between them.
GLUED_WORDS = ["ห้อง", "1203", "อาคาร", "B2", "ถนน", "พระ", "ราม", "9"]

TEXTS = [
    "เลขที่ 99/1 หมู่บ้านเมืองทองธานี ถนนแจ้งวัฒนะ ตำบลบ้านใหม่ อำเภอปากเกร็ด จังหวัดนนทบุรี 11120",
    "หนึ่งล้านเจ็ดแสนสามหมื่นสี่พันสองร้อยเจ็ดสิบสี่บาทสี่สิบเก้าสตางค์",
    "หกหมื่นเก้าพันหนึ่งร้อยสิบสี่บาทเก้าสิบเอ็ดสตางค์",
    "ห้องชุดเลขที่ 1234 อาคารเอ็มไพร์ทาวเวอร์ ถนนสาทรใต้ แขวงยานนาวา เขตสาทร กรุงเทพมหานคร 10120",
    "นายเฉลิมพระเกียรติ ไชยเจริญ ผู้จัดการฝ่ายบัญชีและการเงิน สำนักงานใหญ่",
    "สามสิบเจ็ดบาทถ้วน ภาษีเงินได้หัก ณ ที่จ่าย ตามมาตรา 50 ทวิ แห่งประมวลรัษฎากร",
    # An amount joined to its word and unit by no-break spaces, as word processors write it.
    "เงินเดือน\u00a015,000.00\u00a0บาท",
    "".join(GLUED_WORDS),
] * 4

MEMO_REPORT = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  PrinterSetup.PaperName = 'A4'
  PrinterSetup.mmPaperHeight = 297000
  PrinterSetup.mmPaperWidth = 210000
  object Detail1: TrpDetailBand
    PrintHeight = phDynamic
    mmHeight = 8000
    object Memo1: TrpDBMemo
      DataField = 'Text'
      DataPipelineName = 'Data'
      Font.Name = 'Tahoma'
      Font.Size = 11
      Stretch = True
      TextAlignment = %s
      mmLeft = 10000
      mmTop = 1000
      mmWidth = %d
      mmHeight = 6000
    end
  end
end
"""

DATE_REPORT = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Detail1: TrpDetailBand
    mmHeight = 8000
    object Plain1: TrpDBText
      DataField = 'Paid'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
    object Long1: TrpDBText
      DataField = 'Paid'
      DataPipelineName = 'Data'
      DisplayFormat = 'd mmmm yyyy'
      mmLeft = 50000
      mmTop = 1000
      mmWidth = 60000
      mmHeight = 5000
    end
  end
end
"""

# A DBText that is not word-wrapped over values with line breaks inside.
ONE_LINE_REPORT = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Detail1: TrpDetailBand
    mmHeight = 8000
    object Text1: TrpDBText
      DataField = 'Text'
      DataPipelineName = 'Data'
      Font.Name = 'Tahoma'
      Font.Size = 11
      mmLeft = 10000
      mmTop = 1000
      mmWidth = 100000
      mmHeight = 5000
    end
  end
end
"""

# (the value in the data, with lone CRs as an address pasted from another program holds them, as
# every output shows it)
ONE_LINE_VALUES = [("1203\rอาคาร", "1203 อาคาร"), ("99/1\rหมู่ 5\rถนนสุขุมวิท", "99/1 หมู่ 5 ถนนสุขุมวิท")]

# UTF-8 data with zero-width spaces (between words no dictionary knows, and between Latin halves of
# a word wider than the memo), and a line with characters code page 874 lacks.
ZERO_WIDTH_TEXTS = ["ABCDEFGH\u200bIJKLMNOP", "ศรีสุริโยทัย\u200bธนบดีวงศ์\u200bกุลชาติ", "Café 中 ok"]

UNPLACED_TEXT = "ภาษีเงินได้หัก ณ ที่จ่าย 1,234,567.89"

UNPLACED_REPORT = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  object Detail1: TrpDetailBand
    mmHeight = 8000
    object Label1: TrpLabel
      AutoSize = False
      Caption = '%s'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 25000
      mmHeight = 4000
    end
  end
end
""" % UNPLACED_TEXT

LEADING_VOWELS = "เแโใไ"


def squeezed(text):
    return "".join(text.split())


def csv_lines(texts):
    """The texts as the lines of a comma file, each in quotes (an amount's commas stay in it)."""
    return "".join('"%s"\n' % text for text in texts)


def is_digit(c):
    return "0" <= c <= "9" or "๐" <= c <= "๙"


def cuts_number(before, after):
    """Whether a line ending in before and the next starting with after cut a number apart."""
    if not before or not after:
        return False
    return ((is_digit(before[-1]) and is_digit(after[0])) or
            (before[-1] in ",." and len(before) > 1 and is_digit(before[-2]) and is_digit(after[0])) or
            (is_digit(before[-1]) and after[0] in ",." and len(after) > 1 and is_digit(after[1])))


def check_breaks(width, lines):
    """No break inside a number, and the glued run breaks only between its words."""
    joins = {len("".join(GLUED_WORDS[:n])) for n in range(len(GLUED_WORDS) + 1)}
    for before, after in zip(lines, lines[1:]):
        if cuts_number(before.rstrip(), after.lstrip()):
            fail("%d mm: a number is cut: %r / %r" % (width // 1000, before, after))
    glued = "".join(GLUED_WORDS)
    at = 0   # how much of the glued run the lines so far hold
    for line in map(squeezed, lines):
        if at == len(glued) or not line or not glued.startswith(line, at):
            at = 0
        if line and glued.startswith(line, at):
            at += len(line)
            if at not in joins:
                fail("%d mm: the glued run breaks inside a word after %r" % (width // 1000, glued[:at]))


def dumped_memo_pages(dump):
    """The memo lines of each page of an rtm pages dump (UTF-8), one list a page."""
    pages = []
    for line in dump.splitlines():
        if line.startswith("page "):
            pages.append([])
        elif line.startswith("TrpDrawText "):
            text = line.split(" ", 5)[5]
            pages[-1].extend(text.split("\\r\\n"))
    return pages


def pdf_pages(pdf):
    """The non-blank lines of each page pdftotext -layout reads from the PDF."""
    text = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", pdf, "-"], check=True,
                          stdout=subprocess.PIPE).stdout.decode("utf-8")
    return [[line.strip() for line in page.splitlines() if line.strip()] for page in text.split("\f")[:-1]]


def check_memos(rtm, folder, data):
    # (alignment, width): a fully justified memo's lines are the same, its paragraph mark nowhere.
    for alignment, width in (("taLeftJustified", 25000), ("taLeftJustified", 45000), ("taLeftJustified", 70000),
                             ("taLeftJustified", 120000), ("taFullJustified", 45000)):
        template = write_text(folder, "memo.rtm", MEMO_REPORT % (alignment, width), "cp874")
        dump = succeeded("pages", rtm, "pages", template, "--data", data, "--encoding", "utf-8").stdout.decode()
        if "$\u0e16" in dump:
            fail("%d mm %s: the dump shows the paragraph mark" % (width // 1000, alignment))
        dumped = dumped_memo_pages(dump)
        check_breaks(width, [line for page in dumped for line in page])
        pdf = os.path.join(folder, "memo.pdf")
        succeeded("print", rtm, "print", template, "--data", data, "--device", "PDF", "--out", pdf)
        printed = pdf_pages(pdf)
        if len(dumped) != len(printed):
            fail("%d mm: %d pages dumped, %d in the PDF" % (width // 1000, len(dumped), len(printed)))
        for number, (lines, pdf_lines) in enumerate(zip(dumped, printed), 1):
            if [squeezed(line) for line in lines] != [squeezed(line) for line in pdf_lines]:
                fail("%d mm, page %d: dumped %r, PDF %r" % (width // 1000, number, lines, pdf_lines))
            for line in lines:
                if line.rstrip()[-1:] in LEADING_VOWELS:
                    fail("%d mm: a line ends with a leading vowel: %r" % (width // 1000, line))
        if squeezed("".join(line for page in dumped for line in page)) != squeezed("".join(TEXTS)):
            fail("%d mm: the memos' lines are not the texts" % (width // 1000))
        text_file = os.path.join(folder, "memo.txt")
        succeeded("text file", rtm, "print", template, "--data", data, "--device", "ReportTextFile", "--out",
                  text_file)
        with open(text_file, "rb") as f:
            written = squeezed(f.read().decode("cp874"))
        if written != squeezed("".join(TEXTS)):
            fail("%d mm: the report-text file holds %r" % (width // 1000, written))


def check_one_line(rtm, folder):
    """A line break inside a text that is not word-wrapped is a blank in the dump, the PDF and the
    report-text file, which holds no line end of its own for it."""
    data = write_text(folder, "lines.dfm", text_pipeline(
        write_text(folder, "lines.csv", csv_lines(value for value, _ in ONE_LINE_VALUES), "cp874"), [("Text", 60)]))
    template = write_text(folder, "line.rtm", ONE_LINE_REPORT)
    expected = [shown for _, shown in ONE_LINE_VALUES]
    dump = succeeded("one line", rtm, "pages", template, "--data", data, "--encoding", "utf-8").stdout.decode()
    texts = [line.split(" ", 5)[5] for line in dump.splitlines() if line.startswith("TrpDrawText")]
    if texts != expected:
        fail("one-line texts dumped %r" % texts)
    pdf = os.path.join(folder, "line.pdf")
    succeeded("one line", rtm, "print", template, "--data", data, "--device", "PDF", "--out", pdf)
    if [" ".join(line.split()) for line in pdf_pages(pdf)[0]] != expected:
        fail("one-line texts in the PDF: %r" % pdf_pages(pdf))
    text_file = os.path.join(folder, "line.txt")
    succeeded("one line", rtm, "print", template, "--data", data, "--device", "ReportTextFile", "--out", text_file)
    with open(text_file, "rb") as f:
        written = f.read().decode("cp874")
    if [line.strip() for line in written.split("\r\n") if line.strip()] != expected or "\r" in written.replace("\r\n", ""):
        fail("one-line texts in the report-text file: %r" % written)


def check_zero_width(rtm, folder):
    """A zero-width space in UTF-8 data is a break the memo takes and nothing in any output; another
    character the code page lacks becomes '?', named with the file and line on standard error."""
    csv = os.path.join(folder, "zero.csv")
    with open(csv, "wb") as f:
        f.write(b"\xef\xbb\xbf" + csv_lines(ZERO_WIDTH_TEXTS).encode("utf-8"))
    data = write_text(folder, "zero.dfm", text_pipeline(csv, [("Text", 250)]))
    template = write_text(folder, "zero.rtm", MEMO_REPORT % ("taLeftJustified", 25000), "cp874")
    result = succeeded("zero width", rtm, "pages", template, "--data", data, "--encoding", "utf-8")
    lines = [line for page in dumped_memo_pages(result.stdout.decode()) for line in page]
    if lines[:2] != ["ABCDEFGH", "IJKLMNOP"]:
        fail("zero width: the memo's first lines %r" % lines)
    if result.stderr.decode().splitlines() != [csv + ", line 3: characters outside code page 874 became '?'"]:
        fail("zero width: standard error %r" % result.stderr)
    expected = squeezed("".join(ZERO_WIDTH_TEXTS).replace("\u200b", "").replace("é", "?").replace("中", "?"))
    pdf = os.path.join(folder, "zero.pdf")
    succeeded("zero width", rtm, "print", template, "--data", data, "--device", "PDF", "--out", pdf)
    text_file = os.path.join(folder, "zero.txt")
    succeeded("zero width", rtm, "print", template, "--data", data, "--device", "ReportTextFile", "--out", text_file)
    with open(text_file, "rb") as f:
        written = f.read().decode("cp874")
    for name, shown in (("dump", "".join(lines)), ("PDF", "".join(sum(pdf_pages(pdf), []))), ("text file", written)):
        if squeezed(shown) != expected:
            fail("zero width: the %s holds %r" % (name, shown))


def check_dates(rtm, folder):
    data = write_text(folder, "dates.dfm", text_pipeline(write_text(folder, "dates.csv", "Somchai,46052\n"),
                                                         [("Name", 10), ("Paid", 10, "dtDate")]))
    template = write_text(folder, "dates.rtm", DATE_REPORT)
    for options, expected in (((), ["30/1/2569", "30 มกราคม 2569"]),
                              (("--locale", "en-US"), ["1/30/2026", "30 January 2026"])):
        dump = succeeded("dates", rtm, "pages", template, "--data", data, "--encoding", "utf-8", *options)
        texts = [line.split(" ", 5)[5] for line in dump.stdout.decode().splitlines() if line.startswith("TrpDrawText")]
        if texts != expected:
            fail("dates %r: %r" % (options, texts))


def check_unplaced(rtm, folder):
    template = write_text(folder, "unplaced.rtm", UNPLACED_REPORT, "cp874")
    archive = os.path.join(folder, "unplaced.raf")
    succeeded("archive", rtm, "print", template, "--device", "ArchiveFile", "--out", archive)
    typed = os.path.join(folder, "typed.txt")
    # (how it prints, what it prints, its options, the print dialog's script or None, the file written)
    for name, source, options, script, written in (
            ("foreground", template, [], None, "foreground.txt"),
            ("dialog", template, ["--dialog"], "set edtPrintToFileName %s\nclick btnOK\n" % typed, typed),
            ("background", template, ["--background"], None, "background.txt"),
            ("archive", archive, [], None, "archive.txt")):
        written = os.path.join(folder, written)
        env = scripted_env(folder, name, script) if script else None
        result = rtm_run(rtm, "print", source, "--device", "ReportTextFile", "--encoding", "utf-8",
                         "--out", os.path.join(folder, name + ".txt"), *options, env=env)
        if result.returncode != 0:
            fail("%s: exit %d %r %s" % (name, result.returncode, result.stderr, transcript_of(env) if env else ""))
        lines = result.stderr.decode("utf-8").splitlines()
        prefix, suffix = written + ": page 1: ", " (no row of its box holds it)"
        if len(lines) != 1 or not lines[0].startswith(prefix) or not lines[0].endswith(suffix):
            fail("%s: standard error %r" % (name, lines))
        with open(written, "rb") as f:
            row = squeezed(f.read().decode("cp874"))
        if row + squeezed(lines[0][len(prefix):-len(suffix)]) != squeezed(UNPLACED_TEXT):
            fail("%s: the row %r and the end named %r are not the text" % (name, row, lines[0]))


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        check_dates(rtm, folder)
        check_unplaced(rtm, folder)
        if shutil.which("pdftotext") is None:
            print("skipped: poppler-utils are not installed")
            return
        csv = write_text(folder, "texts.csv", csv_lines(TEXTS), "cp874")
        data = write_text(folder, "texts.dfm", text_pipeline(csv, [("Text", 250)]))
        check_memos(rtm, folder, data)
        check_one_line(rtm, folder)
        check_zero_width(rtm, folder)
    print("ok")


if __name__ == "__main__":
    main()
