#!/usr/bin/env python3
"""rtm print --device PDF on a text template over a code page 874 file of 150 names, one in Thai.

The file passes the checker (qpdf --check); it has as many pages as rtm pages dumps; its text
(pdftotext) gives every name once and in order, the Thai one in UTF-8; the Thai face is embedded
as a subset (pdffonts); and its first page drawn at 100 dpi (pdftoppm) lies close to the printer
device's first page: the bounding boxes of their ink within 3 pixels, and their ink within a third
of each other.

A 200 x 100 picture (a data image naming its file) in a cell of 100 x 50 screen pixels is written
into the PDF as 100 x 50 pixels when it stretches and whole, 200 x 100, when it does not
(pdfimages -list).  On the printer's 600-dpi page (pdftoppm -r 600) a line of weight 0.5 point is
4 pixel rows thick and one of weight 0 a single row.

Usage: rtm_print_pdf_test.py RTM.  Exits non-zero at the first difference; skips (exit 0 with a
line saying so) where qpdf or poppler-utils are missing, and the comparison with the printer
device's page where rtm has no printer device.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, text_pipeline, write_text

TEXTS = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Header1: TrpHeaderBand
    mmHeight = 10000
    object Label1: TrpLabel
      Caption = 'Employees'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
  end
  object Detail1: TrpDetailBand
    mmHeight = 20000
    object DBText1: TrpDBText
      DataField = 'Name'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 80000
      mmHeight = 6000
    end
  end
end
"""

THAI_NAME = "สมชาย ใจดี"

# Cells of 100 x 50 screen pixels (96 per inch) for the pictures at the left; the two lines from
# 100 mm to the right, one above the other.
PICTURES = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Detail1: TrpDetailBand
    mmHeight = 40000
    object Stretched: TrpDBImage
      DataField = 'Picture'
      DataPipelineName = 'Data'
      Stretch = True
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 26459
      mmHeight = 13230
    end
    object Unstretched: TrpDBImage
      DataField = 'Picture'
      DataPipelineName = 'Data'
      mmLeft = 40000
      mmTop = 1000
      mmWidth = 26459
      mmHeight = 13230
    end
    object Thin: TrpLine
      Weight = 0.5
      mmLeft = 100000
      mmTop = 10000
      mmWidth = 50000
      mmHeight = 5000
    end
    object Hairline: TrpLine
      Weight = 0
      mmLeft = 100000
      mmTop = 25000
      mmWidth = 50000
      mmHeight = 5000
    end
  end
end
"""


def run(*args):
    result = subprocess.run(list(args), capture_output=True)
    if result.returncode != 0:
        fail("%s: exit %d %r" % (" ".join(args), result.returncode, result.stderr))
    return result.stdout


def grey_map(pgm_path):
    """A binary grey map (P5) read: width, height and the pixel bytes, rows top-down."""
    with open(pgm_path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:   # P5, width, height, maximum
        while data[at:at + 1].isspace():
            at += 1
        start = at
        while not data[at:at + 1].isspace():
            at += 1
        fields.append(data[start:at])
    return int(fields[1]), int(fields[2]), data[at + 1:]


def ink(pgm_path):
    """The dark pixels of a grey map: their count and bounding box (left, top, right, bottom)."""
    width, height, pixels = grey_map(pgm_path)
    count, box = 0, [width, height, -1, -1]
    for y in range(height):
        row = pixels[y * width:(y + 1) * width]
        for x, value in enumerate(row):
            if value < 128:
                count += 1
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    return count, box


def bmp_file(width, height):
    """A 24-bit BMP file: red in its left half, blue in its right half."""
    row = (b"\x00\x00\xff" * (width // 2) + b"\xff\x00\x00" * (width - width // 2)).ljust((width * 3 + 3) // 4 * 4, b"\0")
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    return header + info + pixels


def check_pictures_and_lines(rtm, folder):
    picture = os.path.join(folder, "picture.bmp")
    with open(picture, "wb") as f:
        f.write(bmp_file(200, 100))
    data = write_text(folder, "pictures.csv", picture + "\n", "cp874")
    pipeline = write_text(folder, "pictures.dfm", text_pipeline(data, [("Picture", 200)]))
    template = write_text(folder, "pictures.rtm", PICTURES)

    pdf = os.path.join(folder, "pictures.pdf")
    run(rtm, "print", template, "--data", pipeline, "--device", "PDF", "--out", pdf)
    listed = run("pdfimages", "-list", pdf).decode().splitlines()[2:]
    sizes = sorted((int(line.split()[3]), int(line.split()[4])) for line in listed)
    if sizes != [(100, 50), (200, 100)]:
        fail("pdfimages: %r" % listed)

    job = os.path.join(folder, "lines.pdf")
    printer = subprocess.run([rtm, "print", template, "--data", pipeline, "--out", job], capture_output=True)
    if b"No device is named Printer" in printer.stderr:
        return
    if printer.returncode != 0:
        fail("printer device: exit %d %r" % (printer.returncode, printer.stderr))
    root = os.path.join(folder, "lines")
    run("pdftoppm", "-r", "600", "-gray", "-f", "1", "-l", "1", "-singlefile", job, root)
    width, height, pixels = grey_map(root + ".pgm")
    # The rows with ink right of 90 mm (where only the lines are), in runs of adjacent rows.
    right = 90 * 600 * 10 // 254
    inked = [y for y in range(height) if min(pixels[y * width + right:(y + 1) * width]) < 128]
    runs = []
    for y in inked:
        if runs and runs[-1][1] == y - 1:
            runs[-1][1] = y
        else:
            runs.append([y, y])
    thickness = [last - first + 1 for first, last in runs]
    if thickness != [4, 1]:
        fail("printed lines: rows %r" % runs)


def main():
    rtm = sys.argv[1]
    if not all(shutil.which(tool) for tool in ("qpdf", "pdfinfo", "pdftotext", "pdffonts", "pdftoppm", "pdfimages")):
        print("skipped: qpdf and poppler-utils are needed")
        return
    with tempfile.TemporaryDirectory() as folder:
        check_pictures_and_lines(rtm, folder)
        names = ["Employee %03d" % n for n in range(1, 151)]
        names[41] = THAI_NAME
        data = write_text(folder, "names.csv", "".join(name + "\n" for name in names), "cp874")
        pipeline = write_text(folder, "names.dfm", text_pipeline(data, [("Name", 40)]))
        template = write_text(folder, "names.rtm", TEXTS)
        pdf = os.path.join(folder, "names.pdf")

        dumped = run(rtm, "pages", template, "--data", pipeline).decode("latin-1")
        page_count = sum(1 for line in dumped.splitlines() if line.startswith("page "))
        if page_count < 2:
            fail("rtm pages: %d pages" % page_count)
        run(rtm, "print", template, "--data", pipeline, "--device", "PDF", "--out", pdf)

        checked = run("qpdf", "--check", pdf).decode()
        if "No syntax or stream encoding errors" not in checked:
            fail("qpdf --check: %s" % checked)
        info = run("pdfinfo", pdf).decode()
        pages = [line.split()[1] for line in info.splitlines() if line.startswith("Pages:")]
        if pages != [str(page_count)]:
            fail("pdfinfo pages %r, rtm pages %d" % (pages, page_count))
        text = run("pdftotext", "-raw", pdf, "-").decode("utf-8")
        printed = [line.strip() for line in text.splitlines() if line.strip() not in ("", "Employees", "\f")]
        printed = [line.replace("\f", "") for line in printed if line.replace("\f", "")]
        if printed != names:
            fail("pdftotext names: %r" % printed)
        fonts = run("pdffonts", pdf).decode()
        embedded = [line for line in fonts.splitlines() if "+" in line.split(" ")[0] and " yes yes " in line]
        if not embedded:
            fail("pdffonts: no embedded subset\n%s" % fonts)

        # The first page beside the printer device's, both drawn at 100 dpi in grey (where rtm has
        # the printer device).
        printed_pdf = os.path.join(folder, "printer.pdf")
        printer = subprocess.run([rtm, "print", template, "--data", pipeline, "--device", "Printer", "--out",
                                  printed_pdf], capture_output=True)
        if b"No device is named Printer" in printer.stderr:
            print("ok (no printer device to compare the first page with)")
            return
        if printer.returncode != 0:
            fail("printer device: exit %d %r" % (printer.returncode, printer.stderr))
        measured = {}
        for name, path in (("pdf", pdf), ("printer", printed_pdf)):
            root = os.path.join(folder, name)
            run("pdftoppm", "-r", "100", "-gray", "-f", "1", "-l", "1", "-singlefile", path, root)
            measured[name] = ink(root + ".pgm")
        (pdf_ink, pdf_box), (printer_ink, printer_box) = measured["pdf"], measured["printer"]
        if printer_ink == 0 or max(abs(a - b) for a, b in zip(pdf_box, printer_box)) > 3:
            fail("ink boxes: PDF device %r, printer %r" % (pdf_box, printer_box))
        if abs(pdf_ink - printer_ink) > printer_ink / 3:
            fail("ink: PDF device %d pixels, printer %d" % (pdf_ink, printer_ink))
    print("ok")


if __name__ == "__main__":
    main()
