#!/usr/bin/env python3
"""The worked examples as paper shows them: page size, columns and bar codes that scan.

1. The employee list, the label sheet and the letters of docs/examples print to PDF on A4
   (pdfinfo: 595 x 841.89 pt), as their templates' PrinterSetup asks, every font embedded as a
   subset with a ToUnicode map (pdffonts: yes yes yes).
2. The label sheet over 24 employees (a copy of the examples with a longer data file): two columns
   of badges, 8 a page.  Each badge is cut from its page rendered at 300 dpi (pdftoppm) at the place
   its column and row give, and its Code 128 (the employee's code), its EAN-13 and its PDF417 are
   decoded there by ZXingReader, the Code 128 and EAN-13 also by zbarimg: a badge printed over
   another, or a bar code pictured at screen resolution, fails.  The first page's badges decode
   the same from a copy whose pictures are taken out (qpdf's QDF form without the pictures' `Do`):
   the bars and modules are paths, sharp at any resolution.
3. The letters' rich text is a picture at 600 pixels per inch (pdfimages), never the screen's 96.
4. A MaxiCode badge (the label sheet with its PDF417 symbol turned into a MaxiCode one, alone on
   the badge) decodes to its data by ZXingReader from the page rendered at 300 dpi, cut to the
   symbol and its quiet zone above the caption (the reader reads MaxiCode only from a picture of
   the symbol alone).

Skipped (exit 0 with a note) when the readers are not installed.
Usage: rtm_output_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from rtm_fixtures import fail

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
EXAMPLES = os.path.join(ROOT, "docs", "examples")
TOOLS = ("pdfinfo", "pdffonts", "pdftoppm", "pdfimages", "zbarimg", "ZXingReader", "qpdf", "fix-qdf")

# The label sheet's geometry (templates/labels.rtm), in millimetres: page margins, column width
# (A4's printable width of 190 mm divided by two columns), band height, badges a page.
LEFT, TOP, COLUMN, ROW, PER_PAGE = 10, 10, 95, 60, 8
DPI = 300


def run(*args, cwd=None):
    result = subprocess.run(list(args), capture_output=True, cwd=cwd)
    if result.returncode != 0:
        fail("%r: exit %d %r" % (args, result.returncode, result.stderr))
    return result.stdout.decode("utf-8", "replace")


def print_pdf(rtm, folder, template, pdf):
    run(rtm, "print", "templates/" + template, "--data", "data/employees.dfm", "--device", "PDF", "--out", pdf,
        cwd=folder)


def check_a4(rtm, folder, out):
    for template in ("employees.rtm", "labels.rtm", "letter.rtm"):
        pdf = os.path.join(out, template + ".pdf")
        print_pdf(rtm, folder, template, pdf)
        sizes = set(re.findall(r"Page\s+\d+ size:\s+([\d.]+ x [\d.]+)", run("pdfinfo", "-f", "1", "-l", "99", pdf)))
        if sizes != {"595 x 841.89"}:
            fail("%s: pages %r, not A4" % (template, sizes))
        fonts = run("pdffonts", pdf).splitlines()[2:]
        if not fonts or any(not line.split()[-5:-2] == ["yes", "yes", "yes"] for line in fonts):
            fail("%s: a font is not embedded as a subset with a ToUnicode map: %r" % (template, fonts))


def write_employees(folder, count):
    rows = ["Employee %02d,North,%d.00,data/photo.png,E%04d" % (n, 10000 + n, n) for n in range(1, count + 1)]
    with open(os.path.join(folder, "data", "employees.csv"), "w", encoding="cp874") as f:
        f.write("\n".join(rows) + "\n")


def badge_png(pdf, index, out):
    page, place = divmod(index, PER_PAGE)
    row, column = divmod(place, 2)
    px = lambda mm: round(mm * DPI / 25.4)
    prefix = os.path.join(out, "badge%02d" % index)
    run("pdftoppm", "-r", str(DPI), "-f", str(page + 1), "-l", str(page + 1), "-x", str(px(LEFT + column * COLUMN)),
        "-y", str(px(TOP + row * ROW)), "-W", str(px(COLUMN)), "-H", str(px(ROW - 2)), "-singlefile", "-png", pdf,
        prefix)
    return prefix + ".png"


def zxing(png, formats):
    # -noscale: the reader's downscaled passes abort on pictures holding several linear symbols.
    found = subprocess.run(["ZXingReader", "-1", "-noscale", "-format", formats, png], capture_output=True).stdout
    return set(re.findall(r'^\S+ (\S+) "(.*)"$', found.decode("utf-8", "replace"), re.M))


def without_pictures(pdf, out):
    qdf = os.path.join(out, "labels.qdf")
    run("qpdf", "--qdf", "--object-streams=disable", pdf, qdf)
    with open(qdf, "rb") as f:
        data, drawn = re.subn(rb"/rpGeneric\d+ Do", b"", f.read())
    if drawn == 0:
        fail("labels: no pictures drawn to take out")
    with open(qdf, "wb") as f:
        f.write(data)
    bare = os.path.join(out, "labels-bare.pdf")
    with open(bare, "wb") as f:
        f.write(subprocess.run(["fix-qdf", qdf], capture_output=True, check=True).stdout)
    return bare


def check_labels(rtm, folder, out):
    count = 24
    write_employees(folder, count)
    pdf = os.path.join(out, "labels24.pdf")
    print_pdf(rtm, folder, "labels.rtm", pdf)
    pages = int(re.search(r"Pages:\s+(\d+)", run("pdfinfo", pdf)).group(1))
    if pages != count // PER_PAGE:
        fail("labels: %d pages for %d badges" % (pages, count))
    check_badges(pdf, range(count), out)
    check_badges(without_pictures(pdf, out), range(PER_PAGE), out)


def check_maxicode(rtm, folder, out):
    with open(os.path.join(folder, "templates", "labels.rtm"), encoding="ascii") as f:
        template = f.read()
    head, band = template.split("    object Badge1: TrpShape", 1)
    symbol = band[band.index("    object Symbol1: Trp2DBarCode"):]
    symbol = symbol.replace("BarCodeType = bcPDF417\n      BarWidth = 1", "BarCodeType = bcMaxicode")
    symbol = re.sub(r"mmLeft = \d+\n      mmTop = \d+\n      mmWidth = \d+\n      mmHeight = \d+",
                    "mmLeft = 10000\n      mmTop = 5000\n      mmWidth = 40000\n      mmHeight = 40000", symbol)
    if "bcMaxicode" not in symbol or "mmLeft = 10000" not in symbol:
        fail("labels.rtm: no PDF417 symbol to turn into a MaxiCode one")
    with open(os.path.join(folder, "templates", "maxicode.rtm"), "w", encoding="ascii") as f:
        f.write(head.replace("  Columns = 2\n", "") + symbol)
    pdf = os.path.join(out, "maxicode.pdf")
    print_pdf(rtm, folder, "maxicode.rtm", pdf)
    px = lambda mm: round(mm * DPI / 25.4)
    prefix = os.path.join(out, "maxicode")
    # The symbol, about an inch across, with its quiet zone: the box's upper 30 mm (its caption lies lower).
    run("pdftoppm", "-r", str(DPI), "-f", "1", "-l", "1", "-x", str(px(LEFT + 10)), "-y", str(px(TOP + 5)),
        "-W", str(px(40)), "-H", str(px(30)), "-singlefile", "-png", pdf, prefix)
    found = subprocess.run(["ZXingReader", "-1", "-ispure", "-format", "MaxiCode", prefix + ".png"],
                           capture_output=True).stdout.decode("utf-8", "replace")
    if set(re.findall(r'^\S+ (\S+) "(.*)"$', found, re.M)) != {("MaxiCode", "Payroll label")}:
        fail("MaxiCode badge: ZXingReader read %r" % found)


def check_badges(pdf, indices, out):
    for index in indices:
        png = badge_png(pdf, index, out)
        code = "E%04d" % (index + 1)
        expected = {("Code128", code), ("EAN-13", "5901234123457"), ("PDF417", "Payroll label")}
        read = zxing(png, "Code128,EAN-13") | zxing(png, "PDF417")
        if read != expected:
            fail("badge %d: ZXingReader read %r, expected %r" % (index + 1, read, expected))
        zbar = set(subprocess.run(["zbarimg", "-q", png], capture_output=True).stdout.decode().split())
        if not {"CODE-128:" + code, "EAN-13:5901234123457"} <= zbar:
            fail("badge %d: zbarimg read %r" % (index + 1, zbar))


def check_letter_pictures(out):
    listing = run("pdfimages", "-list", os.path.join(out, "letter.rtm.pdf")).splitlines()[2:]
    wide = [line.split() for line in listing if int(line.split()[3]) > 1000]
    if not wide or any(int(fields[12]) < 600 for fields in wide):
        fail("letter: the rich text is not pictured at 600 pixels per inch: %r" % listing)


def main():
    rtm = os.path.abspath(sys.argv[1])
    missing = [tool for tool in TOOLS if shutil.which(tool) is None]
    if missing:
        print("not installed: %s; the output is not read back" % ", ".join(missing))
        return
    with tempfile.TemporaryDirectory() as out:
        folder = os.path.join(out, "examples")
        shutil.copytree(EXAMPLES, folder)
        check_a4(rtm, folder, out)
        check_letter_pictures(out)
        check_labels(rtm, folder, out)
        check_maxicode(rtm, folder, out)
    print("ok")


if __name__ == "__main__":
    main()
