#!/usr/bin/env python3
"""Thai texts as the page dump, the PDF and the report-text file show them, and dates by locale.

1. A table of Thai texts (addresses, amounts in words, a long name) in stretching data memos of
   three widths: the lines of each memo in rtm pages are the lines pdftotext -layout reads from
   rtm print --device PDF (blanks aside), page for page, and no line ends with a leading vowel
   (SARA E, AE, O, AI MAIMUAN, AI MAIMALAI).  The memos' pages break alike: the dump has as many
   pages as the PDF, and the same records start each page.
2. The same data printed to the report-text file (--device ReportTextFile): every code point of
   every text is there, in order (blanks aside).
3. A date without a format and one formatted 'd mmmm yyyy' print "30/1/2569" and "30 มกราคม 2569"
   under the default locale, and "1/30/2026" and "30 January 2026" with --locale en-US.
4. A text one row high and wider than its box, printed to the report-text file each way rtm prints
   (in the foreground, with --dialog naming another file, in the background, from an archive): the
   end the row cannot hold is named on standard error after the file written, and the row and that
   end together hold every code point of the text, in order.

Usage: rtm_thai_layout_test.py RTM.  Exits non-zero at the first difference; skips (exit 0 with a
line saying so) where poppler-utils are missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, rtm_run, scripted_env, succeeded, text_pipeline, transcript_of, write_text

TEXTS = [
    "เลขที่ 99/1 หมู่บ้านเมืองทองธานี ถนนแจ้งวัฒนะ ตำบลบ้านใหม่ อำเภอปากเกร็ด จังหวัดนนทบุรี 11120",
    "หนึ่งล้านเจ็ดแสนสามหมื่นสี่พันสองร้อยเจ็ดสิบสี่บาทสี่สิบเก้าสตางค์",
    "หกหมื่นเก้าพันหนึ่งร้อยสิบสี่บาทเก้าสิบเอ็ดสตางค์",
    "ห้องชุดเลขที่ 1234 อาคารเอ็มไพร์ทาวเวอร์ ถนนสาทรใต้ แขวงยานนาวา เขตสาทร กรุงเทพมหานคร 10120",
    "นายเฉลิมพระเกียรติ ไชยเจริญ ผู้จัดการฝ่ายบัญชีและการเงิน สำนักงานใหญ่",
    "สามสิบเจ็ดบาทถ้วน ภาษีเงินได้หัก ณ ที่จ่าย ตามมาตรา 50 ทวิ แห่งประมวลรัษฎากร",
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
    for width in (45000, 70000, 120000):
        template = write_text(folder, "memo.rtm", MEMO_REPORT % width, "cp874")
        dump = succeeded("pages", rtm, "pages", template, "--data", data, "--encoding", "utf-8").stdout.decode()
        dumped = dumped_memo_pages(dump)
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
        csv = write_text(folder, "texts.csv", "".join(text + "\n" for text in TEXTS), "cp874")
        data = write_text(folder, "texts.dfm", text_pipeline(csv, [("Text", 250)]))
        check_memos(rtm, folder, data)
    print("ok")


if __name__ == "__main__":
    main()
