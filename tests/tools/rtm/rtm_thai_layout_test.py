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
    # A hyphen after a Latin letter or a digit joins a code or an order to its digits: a line may end
    # after it, never start with it.
    "รหัสสินค้า ABC-12345678 และใบสั่งขาย SO-1,250.00 รอชำระ",
    # Names the dictionary lacks, cut between syllables; abbreviations kept whole.
    "อาร์โนลด์ ชวาร์เซเน็กเกอร์ และ เจนนิเฟอร์ ลอว์เรนซ์",
    "ข้าว ผัก ผลไม้ ฯลฯ ฯพณฯ นายกรัฐมนตรี",
]

WHOLE_NUMBERS = ["-12,345.67", "(12,345.67)", "฿15,000.00", "1,500.00-", "081-234-5678", "1-2345-67890-12-3",
                 "123-4-56789-0", "31/12/2567", "(฿1,500.00)", "๑,๒๓๔.๕๐", "฿ 2,500.00",
                 "1,500.-", "12345678", "1,250.00"]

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

# (Words only: a number the box left out beside words it shows whole prints the fill mark instead,
# check_cut_numbers.)
UNPLACED_TEXT = "ภาษีเงินได้หัก ณ ที่จ่าย ประจำเดือนมกราคม"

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
      DataField = '%(field)s'
      DataPipelineName = 'Data'
%(settings)s      Font.Name = 'Tahoma'
      Font.Size = 11
      mmLeft = 10000
      mmTop = %(top)d
      mmWidth = %(width)d
      mmHeight = %(height)d
    end
"""
# A text's box is 4.6 mm high, a memo's one line (4.68 mm in Tahoma 11) and a little more: a memo
# lower than one line prints nothing (check_cut_numbers).
BOX_HEIGHTS = {"TrpDBText": 4600, "TrpDBMemo": 5000}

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


def is_latin_or_digit(c):
    return ("A" <= c <= "Z") or ("a" <= c <= "z") or is_digit(c)


def parts_sign(before, after):
    """Whether a line ending in before and the next starting with after part a number's sign,
    bracket or baht sign from its digits, or its digits from a trailing minus, bracket or percent,
    or start with a hyphen (a "-" after a Latin letter or a digit and before a digit, which a line
    may end with: "ABC" / "-12345678" read as a negative amount)."""
    if not before or not after:
        return False
    hyphen = before[-1] == "-" and len(before) > 1 and is_latin_or_digit(before[-2])
    lead = before[-1] in "-+([฿$" and not hyphen and (len(before) < 2 or not is_digit(before[-2])) and is_digit(after[0])
    starts_hyphen = after[0] == "-" and is_digit(after[1:2] or "x") and is_latin_or_digit(before[-1])
    return lead or starts_hyphen or (is_digit(before[-1]) and after[0] in "-)]%")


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
    boxes = "".join(BOX_TEXT % {"name": "Auto%d" % i, "cls": "TrpDBText", "field": "V%d" % i,
                                "top": 1000 + BOX_PITCH * i, "width": 10000, "height": 4600,
                                "settings": "      AutoSize = True\n"} for i in range(len(texts)))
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
            texts += BOX_TEXT % {"name": name, "cls": cls, "field": "V%d" % i, "top": 1000 + BOX_PITCH * len(expected),
                                 "width": width - short, "height": BOX_HEIGHTS[cls], "settings": settings + save}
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


# Texts whose number a box cuts, in the boxes of CUT_BOXES: a display format's word and a negative
# amount it writes, and data with a word (Thai) or a hyphen.
CUT_FORMAT = "Net #,##0.00"
CUT_VALUES = {"Amount": 1234567.89, "Negative": -12345.67}
CUT_TEXTS = ["ยอด 1,234,567.89", "SO-1,250.00", "1,234,567.89", "1,234.50", "ยอดเงินสุทธิ 1,234.50",
             "ค่าล่วงเวลา 1,500.00 และโบนัส 2,000.00"]
# (what, the field (V<n> of CUT_TEXTS, or a value of CUT_VALUES shown with CUT_FORMAT), the class,
# the settings, the text whose width the box takes and how much wider it is, the box's height, and
# what it shows: the words the fill mark stands beside, None where the text shows whole, "" where
# nothing shows (a memo lower than one line))
RIGHT = "      Alignment = taRightJustify\n"
WRAP = "      WordWrap = True\n"
CUT_BOXES = [
    ("a format's word, cut at the right end", "Amount", "TrpDBText", "", "Net 1,234,5", 0, 4600, "Net "),
    ("a format's word, cut at the left end", "Amount", "TrpDBText", RIGHT, "234,567.89", 0, 4600, "Net "),
    ("a negative amount's sign before its word", "Negative", "TrpDBText", RIGHT, "2,345.67", 0, 4600, "-Net "),
    ("a Thai word in the data, cut at the left end", "V0", "TrpDBText", RIGHT, "234,567.89", 0, 4600, "ยอด "),
    ("a Thai word in the data, cut at the right end", "V0", "TrpDBText", "", "ยอด 1,234,5", 0, 4600, "ยอด "),
    ("a wrapped line one line high", "V0", "TrpDBText", WRAP, "ยอด 1,2", 0, 4600, "ยอด "),
    ("a hyphen is no sign", "V1", "TrpDBText", "", "SO-1,2", 0, 4600, "SO-"),
    ("one line without room to spare", "V2", "TrpDBText", RIGHT, "1,234,567.89", 0, 4600, ""),
    ("a wrapped line without room to spare", "V2", "TrpDBText", RIGHT + WRAP, "1,234,567.89", 0, 4600, ""),
    ("a wrapped line just wide enough", "V2", "TrpDBText", RIGHT + WRAP, "1,234,567.89", 300, 4600, None),
    ("a memo, its number cut", "V0", "TrpDBMemo", "", "ยอด 1,2", 0, 5000, "ยอด "),
    ("a memo lower than one line", "V3", "TrpDBMemo", "", "1,234.50", 3000, 3000, ""),
    # The words show whole and the amount was left out, nothing said, as if the box held none.
    ("a number left out beside whole words", "V4", "TrpDBText", "", "ยอดเงินสุทธิ ", 0, 4600, ""),
    # Two amounts, one left out behind a word the box cuts: the box showed the other alone.
    ("the second of two amounts left out", "V5", "TrpDBText", "", "ค่าล่วงเวลา 1,500.00 และโ", 0, 4600, ""),
    ("the first of two amounts left out", "V5", "TrpDBText", RIGHT, "บนัส 2,000.00", 0, 4600, ""),
    ("the second of two amounts wrapped out", "V5", "TrpDBText", WRAP, "ค่าล่วงเวลา 1,500.00 และ", 0, 4600,
     "ค่าล่วงเวลา 1,500.00 "),
]
CUT_PITCH = 6000
CUT_SAVE_LENGTH = 20


def cut_pipeline(folder):
    """The one record of CUT_TEXTS (V0 ...) and CUT_VALUES (dtDouble), a pipeline's text form."""
    csv = write_text(folder, "cut.csv", ",".join(['"%s"' % text for text in CUT_TEXTS] +
                                                 ["%.2f" % value for value in CUT_VALUES.values()]) + "\n", "cp874")
    fields = [("V%d" % i, 60) for i in range(len(CUT_TEXTS))] + [(name, 20, "dtDouble") for name in CUT_VALUES]
    return write_text(folder, "cut.dfm", text_pipeline(csv, fields))


def shown_value(field):
    if field in CUT_VALUES:
        value = CUT_VALUES[field]
        return ("-" if value < 0 else "") + "Net {:,.2f}".format(abs(value))
    return CUT_TEXTS[int(field[1:])]


def cut_report(rows, widths, passes):
    boxes = ""
    for i, (_, field, cls, settings, _, wider, height, _) in enumerate(rows):
        if field in CUT_VALUES:
            settings += "      DisplayFormat = '%s'\n" % CUT_FORMAT
        if cls == "TrpDBText" and "AutoSize" not in settings:
            settings += "      AutoSize = False\n      Save = True\n      SaveLength = %d\n" % CUT_SAVE_LENGTH
        boxes += BOX_TEXT % {"name": "Cut%d" % i, "cls": cls, "field": field, "top": 1000 + CUT_PITCH * i,
                             "width": widths[i] + wider, "height": height, "settings": settings}
    report = BOX_REPORT % (CUT_PITCH * len(rows) + 2000, boxes)
    return report.replace("  AutoStop = False\n", "  AutoStop = False\n  PassSetting = psTwoPass\n") if passes == 2 \
        else report


def ink_boxes(pdf, root, boxes, dpi):
    """The ink of each box (left, top, width, height in thousandths of a millimetre) on the PDF's
    first page drawn at dpi: (left, top, right, bottom, dark pixels) of what is inked in the box
    widened by 1 mm (the boxes stand 1.4 mm apart), in pixels; None where nothing is."""
    subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-f", "1", "-l", "1", "-singlefile", pdf, root], check=True)
    with open(root + ".pgm", "rb") as f:
        _, size, _, pixels = f.read().split(b"\n", 3)
    width, height = map(int, size.split())
    at = lambda um: int(round(um / 25400 * dpi))
    inks = []
    for left, top, box_width, box_height in boxes:
        xs, ys = [], []
        for y in range(max(0, at(top - 1000)), min(height, at(top + box_height + 1000))):
            row = pixels[y * width:(y + 1) * width]
            for x in range(max(0, at(left - 1000)), min(width, at(left + box_width + 1000))):
                if row[x] < 128:
                    xs.append(x)
                    ys.append(y)
        inks.append((min(xs), min(ys), max(xs), max(ys), len(xs)) if xs else None)
    return inks


def check_cut_ink(rows, boxes, sides, folder):
    """Each box's ink lies inside it, the same in the PDF and the printer's job (within half a
    millimetre), and a number its wrapped box holds loses no ink to the PDF's clip: as much as the
    same number in a box of room to spare."""
    dpi = 600
    inks = [ink_boxes(pdf, os.path.join(folder, "cut-ink-%d" % n), boxes, dpi) for n, (_, pdf) in enumerate(sides)]
    at = lambda um: int(round(um / 25400 * dpi))
    for i, (row, box) in enumerate(zip(rows, boxes)):
        what, words = row[0], row[7]
        left, top, width, height = box
        for (side, _), ink in zip(sides, inks):
            if words == "" and row[2] == "TrpDBMemo":
                if ink[i] is not None:
                    fail("cut numbers, %s: the %s inks %r" % (what, side, ink[i]))
                continue
            if ink[i] is None:
                fail("cut numbers, %s: nothing inked in the %s" % (what, side))
            x0, y0, x1, y1, _ = ink[i]
            if x0 < at(left) - 1 or x1 > at(left + width) + 1 or y0 < at(top) - 1 or y1 > at(top + height) + 1:
                fail("cut numbers, %s: the %s inks %r outside its box %r" % (what, side, ink[i], box))
            if max(abs(a - b) for a, b in zip(ink[i][:4], inks[0][i][:4])) > at(500):
                fail("cut numbers, %s: the %s inks %r, the PDF %r" % (what, side, ink[i], inks[0][i]))
    # The wrapped number just wide enough, beside the same number auto-sized (the last box): as wide.
    whole = inks[0][[row[0] for row in rows].index("a wrapped line just wide enough")]
    roomy = inks[0][-1]
    if abs((whole[2] - whole[0]) - (roomy[2] - roomy[0])) > 1:
        fail("cut numbers: the wrapped number inks %r in the PDF, %r auto-sized" % (whole, roomy))


def check_cut_numbers(rtm, folder):
    """A text with words whose number its box cuts, at either end (a display format's word, the
    sign it writes before it, a Thai word in the data, a hyphen's order number; one line, a wrapped
    line, a memo; a number left wholly out beside words that show whole), shows the fill mark in
    the number's place beside its words in the dump, the
    PDF, the printer's job, the report-text file and an archive read back, one pass and two, and
    is named once on standard error; the comma file writes the whole text, the fixed-length file
    the words and the mark.  A box that holds the number (a wrapped line 0.3 mm wider than it) shows
    it whole and inks all of it: the PDF's clip took 0.17 mm of its last digit.  One without room
    to spare shows the mark, wrapped or not.  A memo lower than one line prints nothing and says
    so.  What is drawn is compared: the PDF and the printer's job rendered at 600 dpi ink each box
    inside it and alike."""
    data = cut_pipeline(folder)
    references = [row[4] for row in CUT_BOXES]
    measured = dict(zip(references, text_widths(rtm, folder, references)))
    rows = CUT_BOXES + [("the wrapped number auto-sized", "V2", "TrpDBText", RIGHT + "      AutoSize = True\n",
                         "1,234,567.89", 5000, 4600, None)]
    widths = [measured[row[4]] for row in rows]
    template = write_text(folder, "cut.rtm", cut_report(rows, widths, 1), "cp874")
    expected, told = [], []
    for i, (what, field, cls, _, _, _, _, words) in enumerate(rows):
        value = shown_value(field)
        if words == "" and cls == "TrpDBMemo":
            told.append("page 1: Cut%d prints nothing of %s: its box is lower than one line" % (i, value))
            expected.append(None)
            continue
        if words is not None:
            told.append("page 1: Cut%d prints ### for %s, which its box cannot show whole" % (i, value))
        expected.append((what, value, words))
    result = succeeded("cut numbers", rtm, "pages", template, "--data", data, "--encoding", "utf-8")
    errors = [line[len(template) + 2:] for line in result.stderr.decode().splitlines()]
    if [e[:len(t)] for e, t in zip(errors, told)] != told or len(errors) != len(told):
        fail("cut numbers: standard error %r" % result.stderr.decode())
    shown = {"dump": [t for t in dumped_texts(result.stdout.decode()) if t]}
    sides = []
    for name, device in (("PDF", "PDF"), ("printer's job", "Printer")):
        pdf = os.path.join(folder, "cut-%s.pdf" % device)
        succeeded("cut numbers", rtm, "print", template, "--data", data, "--device", device, "--out", pdf)
        shown[name] = sum(pdf_pages(pdf), [])
        sides.append((name, pdf))
    text_file = os.path.join(folder, "cut.txt")
    succeeded("cut numbers", rtm, "print", template, "--data", data, "--device", "ReportTextFile", "--out", text_file)
    shown["report-text file"] = text_file_lines(text_file)
    archive = os.path.join(folder, "cut.raf")
    succeeded("cut numbers", rtm, "print", template, "--data", data, "--device", "ArchiveFile", "--out", archive)
    shown["archive"] = [t for t in dumped_texts(succeeded("cut numbers", rtm, "pages", archive,
                                                          "--encoding", "utf-8").stdout.decode()) if t]
    two = write_text(folder, "cut2.rtm", cut_report(rows, widths, 2), "cp874")
    shown["two passes"] = [t for t in dumped_texts(succeeded("cut numbers", rtm, "pages", two, "--data", data,
                                                             "--encoding", "utf-8").stdout.decode()) if t]
    two_pdf = os.path.join(folder, "cut2.pdf")
    succeeded("cut numbers", rtm, "print", two, "--data", data, "--device", "PDF", "--out", two_pdf)
    shown["two passes' PDF"] = sum(pdf_pages(two_pdf), [])
    printed = [row for row in expected if row is not None]
    for output, lines in shown.items():
        if len(lines) != len(printed):
            fail("cut numbers, %s: %r" % (output, lines))
        for (what, value, words), line in zip(printed, lines):
            line = line.strip()
            if words is None:
                if line != value:
                    fail("cut numbers, %s: %s shows %r for %r" % (output, what, line, value))
            elif not line.startswith(words) or line[len(words):].strip("#") != "" or len(line) == len(words):
                fail("cut numbers, %s: %s shows %r for %r (the mark after %r)" % (output, what, line, value, words))
    # The text files: the whole text in a comma file, the words and the mark in a fixed-length one.
    saved = [(value, words) for row, (_, value, words) in zip([r for r, e in zip(rows, expected) if e is not None],
                                                              printed)
             if row[2] == "TrpDBText" and "AutoSize" not in row[3]]
    # (A field too short for the page's words and a mark is the mark alone.)
    def fixed_length(value, words):
        if words is None:
            return value.rjust(CUT_SAVE_LENGTH)
        return words + "#" * (CUT_SAVE_LENGTH - len(words)) if len(words) < CUT_SAVE_LENGTH else "#" * CUT_SAVE_LENGTH
    for file_type, written_as in (("ftComma", lambda value, words: '"%s"' % value if set(", ") & set(value) else value),
                                  ("ftFixedLength", fixed_length)):
        path = os.path.join(folder, "cut-%s.txt" % file_type)
        succeeded("cut numbers", rtm, "print", template, "--data", data, "--device", "TextFile", "--file-type",
                  file_type, "--out", path)
        with open(path, "rb") as f:
            written = f.read().decode("cp874")
        if written != ("," if file_type == "ftComma" else "").join(written_as(*field) for field in saved):
            fail("cut numbers, %s: %r" % (file_type, written))
    if shutil.which("pdftoppm") is None:
        print("pdftoppm is not installed: what the cut numbers ink is not compared")
        return
    dump = result.stdout.decode()
    boxes = [tuple(map(int, line.split(" ")[1:5])) for line in dump.splitlines() if line.startswith("TrpDrawText")]
    check_cut_ink(rows, boxes, sides, folder)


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
        check_cut_numbers(rtm, folder)
        check_near_page_end(rtm, folder)
    print("ok")


if __name__ == "__main__":
    main()
