#!/usr/bin/env python3
"""Thai texts as the page dump, the PDF and the report-text file show them, and dates by locale.

1. A table of Thai texts (addresses, amounts in words, a long name, an amount joined to its word
   and unit by no-break spaces, a Thai run glued to digits and Latin letters; numbers glued to Thai
   with their signs, brackets, baht sign and trailing minus, a phone, an ID, an account and a
   date; names the dictionary lacks and the abbreviations ฯลฯ and ฯพณฯ) in stretching data memos
   of four widths, and fully justified in one: the lines of each memo in rtm pages are the lines
   pdftotext -layout reads from rtm print --device PDF (blanks aside), page for page, no line ends
   with a leading vowel (SARA E, AE, O, AI MAIMUAN, AI MAIMALAI), no number is cut between two
   lines nor parted from its sign, a number that fits a line is on one, no line starts inside a
   syllable, the abbreviations stay whole, the glued run breaks only between its words and the
   dump shows no paragraph mark.  The memos' pages break alike: the dump has as many pages as the
   PDF, and the same records start each page.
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
7. Numbers in one-line, clipped and memo boxes 1 and 3 mm short print the fill mark in the dump,
   the PDF, the printer's job, the report-text file and an archive read back, are named once on
   standard error, and are written whole in a comma file, from the report and from the archive;
   in boxes 0.4 and 0.3 mm wider than they are they show whole in every output
   (check_number_boxes).
8. An auto-sized word-wrapped note begun near a page's end prints nothing over the page footer, in
   every output, and goes on where it stopped in the next column of a report in two columns
   (check_near_page_end).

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
] * 4 + [
    # Numbers glued to Thai (WHOLE_NUMBERS): each stays on one line where it fits a line alone, and
    # keeps its sign, brackets, baht sign and trailing minus.
    "ลดหนี้-12,345.67 ตามใบลดหนี้",
    "ยอดค้างชำระ(12,345.67)บาท",
    "ค่าจ้าง฿15,000.00 ต่อเดือน",
    "รับคืนเงิน 1,500.00- บาท",
    "ติดต่อโทร.081-234-5678 ในเวลาทำการ",
    "บัตรประชาชนเลขที่1-2345-67890-12-3",
    "โอนเข้าบัญชีเลขที่123-4-56789-0 ธนาคารกรุงไทย",
    "ชำระภายใน31/12/2567 เท่านั้น",
    # An amount with its unit wider than a line is cut before the unit, its digits whole; Thai
    # digits are digits.
    "ยอดค้างชำระ(฿1,500.00)บาท",
    "ยอดเงิน๑,๒๓๔.๕๐บาท",
    # A baht sign written a blank before its amount stays with it, and the ".-" of whole baht after it.
    "ค่าล่วงเวลา ฿ 2,500.00 ต่อเดือน",
    "ราคาพิเศษ1,500.-ต่อชิ้น",
    # Names the dictionary lacks, cut between syllables; abbreviations kept whole.
    "อาร์โนลด์ ชวาร์เซเน็กเกอร์ และ เจนนิเฟอร์ ลอว์เรนซ์",
    "ข้าว ผัก ผลไม้ ฯลฯ ฯพณฯ นายกรัฐมนตรี",
]

WHOLE_NUMBERS = ["-12,345.67", "(12,345.67)", "฿15,000.00", "1,500.00-", "081-234-5678", "1-2345-67890-12-3",
                 "123-4-56789-0", "31/12/2567", "(฿1,500.00)", "๑,๒๓๔.๕๐", "฿ 2,500.00",
                 "1,500.-"]

# A report over the pipeline "Data" on A4.
A4_REPORT = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  PrinterSetup.PaperName = 'A4'
  PrinterSetup.mmPaperHeight = 297000
  PrinterSetup.mmPaperWidth = 210000
"""

MEMO_REPORT = A4_REPORT + """  object Detail1: TrpDetailBand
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

# Numbers a box one line high, or a right-aligned box that clips, cannot show whole; an amount after
# its currency code, a percentage written with a blank and an amount in Thai digits (cut, the
# one-line box showed "USD", "12.5" and "๑,๒๓๔.๕").
BOX_NUMBERS = ["1,234,567.89", "-12,345.67", "฿15,000.00", "31/12/2567", "1-2345-67890-12-3", "USD 1,500.00",
               "12.5 %", "๑,๒๓๔.๕๐"]
# The distance between two boxes' tops, thousandths of a millimetre.
BOX_PITCH = 5000

# A data text over field V<n> (the number's), at its own row of a static band.
BOX_TEXT = """    object %(name)s: %(cls)s
      DataField = 'V%(field)d'
      DataPipelineName = 'Data'
%(settings)s      Font.Name = 'Tahoma'
      Font.Size = 11
      mmLeft = 10000
      mmTop = %(top)d
      mmWidth = %(width)d
      mmHeight = 4600
    end
"""

BOX_REPORT = A4_REPORT + """  object Detail1: TrpDetailBand
    mmHeight = %d
    Save = True
%s  end
end
"""

# (what the box is, its class, its settings, how much narrower than the number it is, thousandths
# of a millimetre; a negative amount is wider)
BOX_KINDS = [
    ("one line", "TrpDBText", "      AutoSize = False\n      WordWrap = True\n", 1000),
    ("one line", "TrpDBText", "      AutoSize = False\n      WordWrap = True\n", 3000),
    ("clipped", "TrpDBText", "      AutoSize = False\n      Alignment = taRightJustify\n", 1000),
    ("clipped", "TrpDBText", "      AutoSize = False\n      Alignment = taRightJustify\n", 3000),
    ("memo", "TrpDBMemo", "", 1000),
    ("fits", "TrpDBText", "      AutoSize = False\n      Alignment = taRightJustify\n", -400),
    # The page holds it by 0.3 mm: so does the report-text file (measured on a screen bitmap, it
    # took it for wider than its box and printed the fill mark).
    ("fits", "TrpDBText", "      AutoSize = False\n      Alignment = taRightJustify\n", -300),
]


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


def parts_sign(before, after):
    """Whether a line ending in before and the next starting with after part a number's sign,
    bracket or baht sign from its digits, or its digits from a trailing minus, bracket or percent."""
    if not before or not after:
        return False
    lead = before[-1] in "-+([฿$" and (len(before) < 2 or not is_digit(before[-2])) and is_digit(after[0])
    return lead or (is_digit(before[-1]) and after[0] in "-)]%")


def check_syllables(width, line):
    """No line starts inside a syllable; the abbreviations stay whole."""
    if line[:1] in "ะาำๅ" or line[1:2] == "์":
        fail("%d mm: a line starts inside a syllable: %r" % (width // 1000, line))
    if "ฯ" in line and "ฯลฯ" not in line and "ฯพณฯ" not in line:
        fail("%d mm: an abbreviation is cut: %r" % (width // 1000, line))


def check_breaks(width, lines, number_widths):
    """No break inside a number, nor between a number and its signs, a number that fits a line on
    one line, the glued run broken only between its words, no line starting inside a syllable."""
    joins = {len("".join(GLUED_WORDS[:n])) for n in range(len(GLUED_WORDS) + 1)}
    for before, after in zip(lines, lines[1:]):
        if cuts_number(before.rstrip(), after.lstrip()) or parts_sign(before.rstrip(), after.lstrip()):
            fail("%d mm: a number is cut: %r / %r" % (width // 1000, before, after))
    for line in lines:
        check_syllables(width, line.strip())
    for number, number_width in number_widths.items():
        held = sum(line.count(number) for line in lines)
        if number_width <= width and held != sum(text.count(number) for text in TEXTS):
            fail("%d mm: %s, %d um wide, is cut: %r" % (width // 1000, number, number_width, lines))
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
    number_widths = dict(zip(WHOLE_NUMBERS, text_widths(rtm, folder, WHOLE_NUMBERS)))
    # (alignment, width): a fully justified memo's lines are the same, its paragraph mark nowhere.
    for alignment, width in (("taLeftJustified", 25000), ("taLeftJustified", 45000), ("taLeftJustified", 70000),
                             ("taLeftJustified", 120000), ("taFullJustified", 45000)):
        template = write_text(folder, "memo.rtm", MEMO_REPORT % (alignment, width), "cp874")
        dump = succeeded("pages", rtm, "pages", template, "--data", data, "--encoding", "utf-8").stdout.decode()
        if "$\u0e16" in dump:
            fail("%d mm %s: the dump shows the paragraph mark" % (width // 1000, alignment))
        dumped = dumped_memo_pages(dump)
        check_breaks(width, [line for page in dumped for line in page], number_widths)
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


# A payslip's note, a line of it, and one longer than a page.
NOTE_SENTENCE = "พนักงานได้รับเงินเดือนประจำเดือนมกราคม พร้อมค่าล่วงเวลาและเบี้ยขยัน หักภาษี ณ ที่จ่ายและเงินสมทบกองทุนประกันสังคม "
NOTES = ["หมายเหตุ: " + NOTE_SENTENCE * 6, "หมายเหตุ: ไม่มี", "หมายเหตุ: " + NOTE_SENTENCE * 25]
FOOTER_TEXT = "ท้ายกระดาษ 99/99"
HEADING_TEXT = "ใบแจ้งเงินเดือน"

# A label of the title or the page footer.
NEAR_END_LABEL = """    object %s: TrpLabel
      Caption = '%s'
      Font.Name = 'Tahoma'
      Font.Size = 11
      mmLeft = 10000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
"""

# An auto-sized word-wrapped note whose band starts 207 mm down an A4 page, below a heading and
# above a page footer.
NEAR_END_REPORT = A4_REPORT + """  object Title1: TrpTitleBand
    mmHeight = 200000
%(heading)s  end
  object Detail1: TrpDetailBand
    PrintHeight = phDynamic
    mmHeight = 8000
    object Note1: TrpDBText
      DataField = 'Note'
      DataPipelineName = 'Data'
      AutoSize = True
      WordWrap = True
      Font.Name = 'Tahoma'
      Font.Size = 11
      mmLeft = 40000
      mmTop = 1000
      mmWidth = 60000
      mmHeight = 5000
    end
  end
  object Footer1: TrpFooterBand
    mmHeight = 10000
%(footer)s  end
end
""" % {"heading": NEAR_END_LABEL % ("Heading1", HEADING_TEXT), "footer": NEAR_END_LABEL % ("Foot1", FOOTER_TEXT)}


def dumped_notes(rtm, template, data):
    """The lines of each page of the near-the-end report's dump, after checking that nothing but the
    footer ends below the footer's top, that the notes hold every code point in order, each once,
    and that page 2 dumped again is the same."""
    dump = succeeded("near the end", rtm, "pages", template, "--data", data, "--encoding", "utf-8",
                     "--again", "2").stdout.decode()
    listed, again = dump.split("\nagain\n")
    footer_top = 297000 - 6350 - 10000
    pages, notes = [], []
    for page in listed.split("page ")[1:]:
        texts = [line.split(" ", 5) for line in page.splitlines() if line.startswith("TrpDrawText")]
        for _, left, top, width, height, text in texts:
            if text != FOOTER_TEXT and int(top) + int(height) > footer_top:
                fail("near the end: %r ends at %d, below the footer's top %d" % (text[:20], int(top) + int(height),
                                                                               footer_top))
        notes.extend(text for *_, text in texts if text not in (FOOTER_TEXT, HEADING_TEXT))
        pages.append([line for *_, text in texts for line in text.split("\\r\\n")])
    if squeezed("".join(notes).replace("\\r\\n", "")) != squeezed("".join(NOTES)):
        fail("near the end: the notes dumped are not the notes: %r" % notes)
    # (the page's commands, without the outline that follows the last page)
    commands = lambda page: [line for line in page.splitlines() if not line.startswith(" ")]
    if commands(again.split("page ")[1]) != commands(listed.split("page ")[2]):
        fail("near the end: page 2 dumped again differs:\n%s" % again)
    return pages


def check_near_page_end(rtm, folder):
    """An auto-sized word-wrapped text begun near a page's end prints nothing over the page footer
    (its band moves on to the next page; on a page where nothing printed yet, as a note longer than
    a page, its lines go on on the next pages) in the dump, the PDF and the report-text file, every
    code point of every note in order, a page dumped again the same.  In two columns a note goes on
    in the next column where the one before stopped it (the second column began it again)."""
    csv = write_text(folder, "notes.csv", csv_lines(NOTES), "cp874")
    data = write_text(folder, "notes.dfm", text_pipeline(csv, [("Note", 9000)]))
    template = write_text(folder, "near.rtm", NEAR_END_REPORT, "cp874")
    pages = dumped_notes(rtm, template, data)
    dumped_notes(rtm, write_text(folder, "near2.rtm", NEAR_END_REPORT.replace(A4_REPORT, A4_REPORT + "  Columns = 2\n"),
                                 "cp874"), data)
    pdf = os.path.join(folder, "near.pdf")
    succeeded("near the end", rtm, "print", template, "--data", data, "--device", "PDF", "--out", pdf)
    if [[squeezed(line) for line in page] for page in pages] != \
            [[squeezed(line) for line in page] for page in pdf_pages(pdf)]:
        fail("near the end: the PDF's pages %r, the dump's %r" % (pdf_pages(pdf), pages))
    text_file = os.path.join(folder, "near.txt")
    succeeded("near the end", rtm, "print", template, "--data", data, "--device", "ReportTextFile", "--out", text_file)
    with open(text_file, "rb") as f:
        written = squeezed(f.read().decode("cp874"))
    if written.replace(squeezed(FOOTER_TEXT), "").replace(squeezed(HEADING_TEXT), "") != squeezed("".join(NOTES)):
        fail("near the end: the report-text file holds %r" % written)


def text_file_lines(path):
    """The non-blank lines of a code page 874 text file, stripped."""
    with open(path, "rb") as f:
        return [line.strip() for line in f.read().decode("cp874").splitlines() if line.strip()]


def dumped_texts(dump):
    """The texts of an rtm pages dump, in page order."""
    return [line.split(" ", 5)[5] for line in dump.splitlines() if line.startswith("TrpDrawText")]


def one_record(folder, name, values):
    """The pipeline over one record holding values, fields V0, V1 ...: the path of its text form."""
    csv = write_text(folder, name + ".csv", ",".join('"%s"' % value for value in values) + "\n", "cp874")
    return write_text(folder, name + ".dfm", text_pipeline(csv, [("V%d" % i, 60) for i in range(len(values))]))


def text_widths(rtm, folder, texts):
    """Each text's width as the layout measures it in Tahoma 11 (an auto-sized text's box in the
    dump), thousandths of a millimetre."""
    data = one_record(folder, "widths", texts)
    boxes = "".join(BOX_TEXT % {"name": "Auto%d" % i, "cls": "TrpDBText", "field": i, "top": 1000 + BOX_PITCH * i,
                                "width": 10000, "settings": "      AutoSize = True\n"} for i in range(len(texts)))
    template = write_text(folder, "widths.rtm", BOX_REPORT % (BOX_PITCH * len(texts) + 2000, boxes), "cp874")
    dump = succeeded("widths", rtm, "pages", template, "--data", data, "--encoding", "utf-8").stdout.decode()
    return [int(line.split(" ")[3]) for line in dump.splitlines() if line.startswith("TrpDrawText")]


def check_number_boxes(rtm, folder):
    """A number a box cannot show whole (a word-wrapped text one line high, a right-aligned text that
    clips it, a memo in a static band, 1 and 3 mm short) prints as a fill mark of '#' in the dump,
    the PDF, the printer's job and the report-text file alike, is named once per box and page on
    standard error (the page dumped again too), and is written whole in a comma file and as the
    fill mark in a fixed-length one; the same number in a box just wide enough shows whole
    everywhere.  An archive of the page reads back in this build: its dump is the report's, and its
    comma and fixed-length files are the report's own."""
    data = one_record(folder, "numbers", BOX_NUMBERS)
    widths = text_widths(rtm, folder, BOX_NUMBERS)
    texts, expected, hidden = "", [], []
    for i, (number, width) in enumerate(zip(BOX_NUMBERS, widths)):
        for kind, cls, settings, short in BOX_KINDS:
            name = "Box%d" % len(expected)
            save = "" if cls == "TrpDBMemo" else "      Save = True\n      SaveLength = 20\n"
            texts += BOX_TEXT % {"name": name, "cls": cls, "field": i, "top": 1000 + BOX_PITCH * len(expected),
                                 "width": width - short, "settings": settings + save}
            expected.append((kind, short, number, cls != "TrpDBMemo"))
            if short > 0:
                hidden.append("page 1: %s prints ### for %s" % (name, number))
    template = write_text(folder, "boxes.rtm", BOX_REPORT % (BOX_PITCH * len(expected) + 2000, texts), "cp874")
    # Page 1 dumped again is told of no more.
    result = succeeded("boxes", rtm, "pages", template, "--data", data, "--encoding", "utf-8", "--again", "1")
    named = [line[len(template) + 2:].split(",")[0] for line in result.stderr.decode().splitlines()]
    if named != [line.split(",")[0] for line in hidden]:
        fail("number boxes: standard error %r" % result.stderr.decode())
    shown = {"dump": dumped_texts(result.stdout.decode().split("\nagain\n")[0])}
    for name, device in (("PDF", "PDF"), ("printer's job", "Printer")):
        pdf = os.path.join(folder, "boxes-%s.pdf" % device)
        succeeded("boxes", rtm, "print", template, "--data", data, "--device", device, "--out", pdf)
        shown[name] = sum(pdf_pages(pdf), [])
    text_file = os.path.join(folder, "boxes.txt")
    succeeded("boxes", rtm, "print", template, "--data", data, "--device", "ReportTextFile", "--out", text_file)
    shown["report-text file"] = text_file_lines(text_file)
    archive = os.path.join(folder, "boxes.raf")
    succeeded("boxes", rtm, "print", template, "--data", data, "--device", "ArchiveFile", "--out", archive)
    shown["archive"] = dumped_texts(succeeded("boxes", rtm, "pages", archive, "--encoding", "utf-8").stdout.decode())
    for output, lines in shown.items():
        if len(lines) != len(expected):
            fail("number boxes, %s: %r" % (output, lines))
        for (kind, short, number, _), line, dumped in zip(expected, lines, shown["dump"]):
            fill = line.strip("#") == "" and line != ""
            if (short > 0 and not fill) or (short <= 0 and line != number):
                fail("number boxes, %s: %s %d um short of %s shows %r" % (output, kind, short, number, line))
            if output != "report-text file" and line != dumped:
                fail("number boxes, %s: %r where the dump shows %r" % (output, line, dumped))
    for file_type, value in (("ftComma", lambda number, short: '"%s"' % number if set(", ") & set(number) else number),
                             ("ftFixedLength", lambda number, short: "#" * 20 if short > 0 else number.rjust(20))):
        saved = [value(number, short) for kind, short, number, saves in expected if saves]
        for source in ((template, "--data", data), (archive,)):
            path = os.path.join(folder, "boxes-%s.txt" % file_type)
            succeeded("boxes", rtm, "print", *source, "--device", "TextFile", "--file-type", file_type, "--out", path)
            with open(path, "rb") as f:
                written = f.read().decode("cp874")
            if written != ("," if file_type == "ftComma" else "").join(saved):
                fail("number boxes, %s from %s: %r" % (file_type, source[0], written))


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
        check_number_boxes(rtm, folder)
        check_near_page_end(rtm, folder)
    print("ok")


if __name__ == "__main__":
    main()
