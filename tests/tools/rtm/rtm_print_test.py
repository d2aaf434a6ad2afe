#!/usr/bin/env python3
"""rtm print on a text template over a code page 874 file, to the devices registered by name.

The template saves two texts of its detail band (a name of 12 bytes, left-aligned, and a
right-aligned pay of 6) and one of its header that is not saved.  The text file device writes the
four records byte for byte in each of the report's text file types; the report-text device gives
every page the same number of lines and each name once; the archive device writes the pages of a
150-record report, each with its absolute number, and a page list keeps its numbers.  The printer
device's job (a PDF, one page a printed side) holds the copies asked for: three collated duplex
copies of three pages give 11 sides (a blank back after each copy but the last), of two pages 6;
two uncollated copies of three pages 6.  Without pdfinfo (poppler-utils) the printer is skipped.  A
page of plain, clipped and turned labels (90, 180, 270, 45 degrees; one turned at the page's top,
grown past its box, one at its foot, longer than the room below, one turned 180 at its left edge)
and a rich text inks each on the printer, and in the job a private print spooler
(tests/support/report/private_cupsd.py) received, where the PDF device inks it (without cupsd the
spooler's side is left out), inside the box the page records, which lies on the page.  A device
no class is registered under, a device that does not print (the dump device is none), a missing
--out and a bad --copies fail with exit status 1 and a message on standard error; so does a print
to a queue whose print server does not answer, refuses the connection, closes it at once, says
nothing within PR_PRINT_TIMEOUT or answers a byte at a time (ended within the bound and a second of
its question), each named so.  With --dialog
(played headless) the print dialog offers FILE by the name given: FILE there already, OK asks
before replacing it (the box names FILE) and Yes writes it; a name typed there instead is written
in its place, and FILE stays as it was.  A write the output does not take (a file size limit, as a
full disk) fails the print on every file device: exit status 1, a message naming FILE (not the
temporary file it is written as) and the cause, and neither FILE, its temporary file nor the
archive's page file left.  A report over data without a record makes no page: the print says so and
fails, and writes nothing; one whose template asks for the no-data box fails naming the box, which
no one can answer in a print, after it wrote its blank report; rtm pages of a one-pass report asked for its first pages lists them and
says nothing of a report without pages.

Usage: rtm_print_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import re
import resource
import select
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

from rtm_fixtures import fail, played, rtm_run, succeeded, text_pipeline

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support", "report"))
from private_cupsd import private_queue, wait_for_job  # noqa: E402

REPORT = """object Report1: TrpReport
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
    Save = True
    mmHeight = 20000
    object Name1: TrpDBText
      DataField = 'Name'
      DataPipelineName = 'Data'
      Save = True
      SaveLength = 12
      SaveOrder = 0
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 60000
      mmHeight = 5000
    end
    object Pay1: TrpDBText
      Alignment = taRightJustify
      DataField = 'Pay'
      DataPipelineName = 'Data'
      Save = True
      SaveLength = 6
      SaveOrder = 1
      mmLeft = 80000
      mmTop = 1000
      mmWidth = 30000
      mmHeight = 5000
    end
  end
end
"""

# The records' values; names in code page 874: one with a blank, one with a comma, one with quotes
# and blanks, one longer than its 12 saved bytes.
RECORDS = [
    ("\u0e2a\u0e21\u0e0a\u0e32\u0e22 \u0e43\u0e08\u0e14\u0e35".encode("cp874"), b"15000"),
    (b"Lee, Ann", b"900"),
    (b'Hex "M8" Bolt', b"12"),
    ("\u0e1b\u0e23\u0e30\u0e40\u0e17\u0e28\u0e44\u0e17\u0e22\u0e22\u0e32\u0e27\u0e21\u0e32\u0e01".encode("cp874"), b"7"),
]


def write(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def printed(rtm, *args):
    succeeded(repr(args), rtm, "print", *args)
    with open(args[args.index("--out") + 1], "rb") as f:
        return f.read()


def csv_field(value):
    if b"," not in value and b" " not in value:
        return value
    return b'"' + value.replace(b'"', b'""') + b'"'


def fixed(value, width, right):
    value = value[:width]
    pad = b" " * (width - len(value))
    return pad + value if right else value + pad


def expected_text(file_type):
    lines = []
    for name, pay in RECORDS:
        if file_type == "ftComma":
            lines.append(csv_field(name) + b"," + csv_field(pay))
        elif file_type == "ftTab":
            lines.append(name + b"\t" + pay)
        else:
            lines.append(fixed(name, 12, False) + fixed(pay, 6, True))
    return b"\r\n".join(lines)


def check_text_files(rtm, folder, data):
    for file_type in ("ftComma", "ftTab", "ftFixedLength"):
        template = write(folder, file_type + ".rtm", REPORT.encode())
        out = os.path.join(folder, file_type + ".txt")
        got = printed(rtm, template, "--data", data, "--device", "TextFile", "--out", out,
                      "--file-type", file_type)
        if got != expected_text(file_type):
            fail("%s: %r, expected %r" % (file_type, got, expected_text(file_type)))


def check_report_text(rtm, folder, data):
    template = write(folder, "report.rtm", REPORT.encode())
    out = os.path.join(folder, "report.txt")
    got = printed(rtm, template, "--data", data, "--device", "ReportTextFile", "--out", out)
    # The header's text is on every page at the same row: its lines are one page apart, and the
    # lines split at CR LF make whole pages only when no line end follows the last line.
    lines = got.split(b"\r\n")
    headers = [k for k, line in enumerate(lines) if b"Employees" in line]
    if len(headers) < 4 or len(lines) % len(headers):
        fail("report text: %d lines, headers at %r" % (len(lines), headers))
    per_page = len(lines) // len(headers)
    if any(b - a != per_page for a, b in zip(headers, headers[1:])):
        fail("report text: headers at %r, %d lines a page" % (headers, per_page))
    for n in range(1, 151):
        if got.count(b"R%03d " % n) != 1:
            fail("report text: R%03d %d times" % (n, got.count(b"R%03d " % n)))


def archive_pages(data):
    """(absolute page number, page stream) of each page of an archive, its index checked."""
    (start,) = struct.unpack_from("<i", data, 0)
    count = (start - 4) // 8
    if start < 4 or (start - 4) % 8 or start > len(data):
        fail("archive: PageDataStart %d of %d bytes" % (start, len(data)))
    entries = [struct.unpack_from("<ii", data, 4 + 8 * k) for k in range(count)]
    bounds = [offset for offset, _ in entries] + [len(data) - start]
    pages = []
    for k, (offset, number) in enumerate(entries):
        page = data[start + offset:start + bounds[k + 1]]
        if bounds[k + 1] <= offset or not page.startswith(b"TPF0"):
            fail("archive: page %d at %d..%d" % (number, offset, bounds[k + 1]))
        pages.append((number, page))
    return pages


def without_print_time(page):
    """A page stream with the value of its PrintDateTime (a type byte and 8 bytes) blanked."""
    at = page.index(b"PrintDateTime") + len(b"PrintDateTime")
    return page[:at] + bytes(9) + page[at + 9:]


def check_archive(rtm, folder, data):
    template = write(folder, "archive.rtm", REPORT.encode())
    out = os.path.join(folder, "report.raf")
    every = archive_pages(printed(rtm, template, "--data", data, "--device", "ArchiveFile", "--out", out))
    if len(every) < 4 or [n for n, _ in every] != list(range(1, len(every) + 1)):
        fail("archive: pages %r" % [n for n, _ in every])
    for n in range(1, 151):
        if sum(page.count(b"R%03d " % n) for _, page in every) != 1:
            fail("archive: R%03d not once" % n)
    some = archive_pages(printed(rtm, template, "--data", data, "--device", "ArchiveFile", "--out", out,
                                 "--pages", "2,4"))
    if [n for n, _ in some] != [2, 4]:
        fail("archive of pages 2,4: %r" % [n for n, _ in some])
    # The outline command travels on the last page only, so the pages before it compare whole but
    # for the time each run printed at.
    if without_print_time(some[0][1]) != without_print_time(every[1][1]):
        fail("archive of pages 2,4: page 2 differs")


def pdf_page_count(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, check=True).stdout.decode()
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))


def check_printer(rtm, folder, data):
    if shutil.which("pdfinfo") is None:
        print("pdfinfo is not installed: the printer's jobs are not counted")
        return
    template = write(folder, "printer.rtm", REPORT.encode())
    out = os.path.join(folder, "job.pdf")
    cases = [
        (["--pages", "1-3", "--copies", "3", "--collate", "--duplex"], 11),
        (["--pages", "2-3", "--copies", "3", "--collate", "--duplex"], 6),
        (["--pages", "1-3", "--copies", "2"], 6),
    ]
    for args, sides in cases:
        printed(rtm, template, "--data", data, "--out", out, *args)
        if pdf_page_count(out) != sides:
            fail("printer %r: %d sides, expected %d" % (args, pdf_page_count(out), sides))


# A plain label, one clipped to its box, labels turned 90, 180, 270 and 45 degrees (auto-sized,
# their design boxes larger than their text; one turned 90 degrees at the page's top whose box is
# smaller than its text, one at the foot of the static band, near the page's bottom, whose text is
# longer than the room below it, and one turned 180 degrees at the page's left edge, which grows
# from its right corner), another plain one, a rich text and a long turned label: (name, class,
# text, angle, box in mm from the band's top left corner: left, top, width, height).
INKED = [
    ("Plain", "TrpLabel", "Net pay 15,000.00 THB", 0, (10, 5, 60, 6)),
    ("Clipped", "TrpLabel", "Clipped to its box 12345678", 0, (10, 15, 20, 6)),
    ("Turned90", "TrpLabel", "Turned 90", 90, (80, 5, 8, 40)),
    ("Turned180", "TrpLabel", "Turned 180", 180, (100, 5, 40, 8)),
    ("Turned270", "TrpLabel", "Turned 270", 270, (150, 5, 8, 40)),
    ("Turned45", "TrpLabel", "Turned 45", 45, (100, 25, 30, 30)),
    ("Grown90", "TrpLabel", "Turned 90, grown past its box", 90, (190, 1, 5, 5)),
    ("Foot90", "TrpLabel", "Turned 90 at the foot of the page, past the room below", 90, (170, 270, 5, 5)),
    ("Edge180", "TrpLabel", "Turned 180 at the left edge of the page", 180, (0, 75, 5, 5)),
    ("After", "TrpLabel", "After the turned ones", 0, (10, 50, 60, 6)),
    ("Rich", "TrpRichText", "Rich text 15,000.00 THB", 0, (10, 60, 80, 8)),
    # A long turned text: measured with the screen's hinted font, its box was 3 % shorter than the
    # text printed, which ran 3 mm out of it.
    ("Long90", "TrpLabel", "Total earnings for December 2026 1,234,567.89", 90, (120, 90, 5, 5)),
]


# The static band INKED lies in, from the page's top margin nearly to its bottom one (thousandths
# of a millimetre), and the page's printable area (left, top, right, bottom): A4 less the default
# margins.
INKED_BAND_HEIGHT = 280000
A4_PRINTABLE = (6350, 6350, 210000 - 6350, 297000 - 6350)


def inked_component(name, kind, text, angle):
    """The lines of the component's text, its font and its settings."""
    if kind == "TrpRichText":
        return "      RichText = '{\\rtf1\\ansi{\\fonttbl{\\f0 Tahoma;}}\\f0\\fs24 %s\\par}'\n" % text
    settings = "      AutoSize = False\n" if name == "Clipped" else "      Angle = %d\n" % angle if angle else ""
    return "%s      Caption = '%s'\n      Font.Name = 'Tahoma'\n      Font.Size = 12\n" % (settings, text)


def inked_report():
    """The page of INKED on A4, the paper of the spooler's test queue (no side scales it)."""
    objects = ""
    for name, kind, text, angle, (left, top, width, height) in INKED:
        objects += "    object %s: %s\n%s      mmLeft = %d\n      mmTop = %d\n      mmWidth = %d\n      mmHeight = %d\n" \
                   "    end\n" % (name, kind, inked_component(name, kind, text, angle), left * 1000, top * 1000,
                                  width * 1000, height * 1000)
    return ("object Report1: TrpReport\n  Version = '10.09'\n  AutoStop = False\n  PrinterSetup.PaperName = 'A4'\n"
            "  PrinterSetup.mmPaperHeight = 297000\n  PrinterSetup.mmPaperWidth = 210000\n"
            "  object Detail1: TrpDetailBand\n    mmHeight = %d\n%s  end\nend\n") % (INKED_BAND_HEIGHT, objects)


def recorded_boxes(rtm, template):
    """The box the page records for each component (rtm pages: left, top, width, height in
    thousandths of a millimetre from the paper's corner), in INKED's order."""
    dump = succeeded("inked page", rtm, "pages", template).stdout.decode()
    return [tuple(map(int, line.split(" ")[1:5])) for line in dump.splitlines() if line.startswith("TrpDraw")
            and not line.startswith("TrpDrawOutline")]


def at_100_dpi(um):
    return int(round(um / 1000 * 100 / 25.4))


def ink_boxes(pdf, root, boxes, page=1):
    """Each component's ink on the page (from 1) at 100 dpi: (left, top, right, bottom, dark
    pixels), its recorded box widened by 2 mm; None where nothing is inked."""
    subprocess.run(["pdftoppm", "-r", "100", "-gray", "-aa", "no", "-aaVector", "no", "-f", str(page), "-l", str(page),
                    "-singlefile", pdf, root], check=True)
    with open(root + ".pgm", "rb") as f:
        magic, size, _, pixels = f.read().split(b"\n", 3)
    width, height = map(int, size.split())
    inks = []
    for left, top, box_width, box_height in boxes:
        xs, ys = [], []
        for y in range(max(0, at_100_dpi(top - 2000)), min(height, at_100_dpi(top + box_height + 2000))):
            row = pixels[y * width:(y + 1) * width]
            for x in range(max(0, at_100_dpi(left - 2000)), min(width, at_100_dpi(left + box_width + 2000))):
                if row[x] < 128:
                    xs.append(x)
                    ys.append(y)
        inks.append((min(xs), min(ys), max(xs), max(ys), len(xs)) if xs else None)
    return inks


def inked_sides(rtm, folder, template, queue):
    """(side, PDF) of the page as the PDF device writes it, as the printer device's job (the fake
    printer's file) and, with a private spooler (queue: the folder of its capture backend and the
    environment of its clients; None: none could be had), as the job the spooler received."""
    sides = []
    for side, device in (("PDF", "PDF"), ("printer", "Printer")):
        out = os.path.join(folder, "inked-%s.pdf" % device)
        succeeded(side, rtm, "print", template, "--device", device, "--out", out)
        sides.append((side, out))
    if queue is not None:
        out, env = queue
        succeeded("spooler", rtm, "print", template, "--device", "Printer", "--printer", "ReportTest", env=env)
        # The daemon is this check's own: its first job.
        sides.append(("spooler's job", wait_for_job(out, 1)[0]))
    return sides


def check_turned_ink(rtm, folder, queue):
    """The printer's job and the job the spooler received ink every component where the PDF device
    does, whatever the angles and clips of the labels before and after it (fault: an auto-sized
    turned label's white box, measured six times too large, wiped the labels above it, and the
    turned texts vanished), and the rich text in its box (fault: the printer put it the printable
    area's offset lower and to the right).  The PDF inks each inside the box the page records, and
    that box lies on the page's printable area (faults: an auto-sized label turned 90 degrees grew
    upward off the page, its stored box recorded; one in a static band near the page's bottom grew
    down past the paper's edge, one turned 180 degrees at the left edge grew off it)."""
    if shutil.which("pdftoppm") is None:
        print("pdftoppm is not installed: the printer's ink is not compared")
        return
    template = write(folder, "inked.rtm", inked_report().encode())
    boxes = recorded_boxes(rtm, template)
    sides = inked_sides(rtm, folder, template, queue)
    inks = [ink_boxes(pdf, os.path.join(folder, "inked-%d" % n), boxes) for n, (_, pdf) in enumerate(sides)]
    for row, (name, _, _, _, _) in enumerate(INKED):
        pdf = inks[0][row]
        # The page records the box the text prints in, and the text grows into the page.
        left, top, width, height = boxes[row]
        if left < A4_PRINTABLE[0] or top < A4_PRINTABLE[1] or left + width > A4_PRINTABLE[2] or \
                top + height > A4_PRINTABLE[3]:
            fail("inked page: %s prints in %r, off the page's printable area %r" % (name, boxes[row], A4_PRINTABLE))
        inside = (at_100_dpi(left) - 2, at_100_dpi(top) - 2, at_100_dpi(left + width) + 2, at_100_dpi(top + height) + 2)
        if pdf is None or not (inside[0] <= pdf[0] and inside[1] <= pdf[1] and pdf[2] <= inside[2] and pdf[3] <= inside[3]):
            fail("inked page: %s inks %r in the PDF, outside the box the page records %r" % (name, pdf, boxes[row]))
        for (side, _), ink in zip(sides[1:], inks[1:]):
            printed_ink = ink[row]
            if printed_ink is None or pdf is None:
                fail("inked page: %s has no ink (%s %r, PDF %r)" % (name, side, printed_ink, pdf))
            # Within half a millimetre (2 pixels at 100 dpi), and about as much ink.
            if max(abs(a - b) for a, b in zip(printed_ink[:4], pdf[:4])) > 2 or abs(printed_ink[4] - pdf[4]) > pdf[4] // 4:
                fail("inked page: %s inked %r in the %s, %r in the PDF" % (name, printed_ink, side, pdf))


# A report of amounts under a 12 mm page header: a title of TITLE thousandths of a millimetre, then a
# dynamic detail band of each record's code and amount in Tahoma 18, the amount 7 mm high, upright,
# or turned 90 degrees and auto-sized; its MM_TOP (a designer's auto-size grows a turned text upward,
# to a negative top) above the band's top.  PASSES: psOnePass or psTwoPass.
MOVES_REPORT = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  PassSetting = {passes}
  PrinterSetup.PaperName = 'A4'
  PrinterSetup.mmPaperHeight = 297000
  PrinterSetup.mmPaperWidth = 210000
  object Header1: TrpHeaderBand
    mmHeight = 12000
    object Heading: TrpLabel
      Caption = 'PAYROLL'
      Font.Name = 'Tahoma'
      Font.Size = 20
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 90000
      mmHeight = 9000
    end
  end
  object Title1: TrpTitleBand
    mmHeight = {title}
  end
  object Detail1: TrpDetailBand
    PrintHeight = phDynamic
    mmHeight = 8000
    object Code1: TrpDBText
      DataField = 'Name'
      DataPipelineName = 'Data'
      Font.Name = 'Tahoma'
      Font.Size = 10
      mmLeft = 5000
      mmTop = 500
      mmWidth = 20000
      mmHeight = 4000
    end
    object Amount1: TrpDBText
      DataField = 'Pay'
      DataPipelineName = 'Data'
{amount}      Font.Name = 'Tahoma'
      Font.Size = 18
      mmLeft = 40000
      mmTop = {top}
      mmWidth = 40000
      mmHeight = 7000
    end
  end
end
"""
# (what, the amount's settings, its top, the title's height): a band begins 5.4 mm above the page's
# end (its amount moves on alone), and one that moves on whole with a turned amount (which went on
# at -5.65 mm, above the paper).
MOVES = [
    ("an upright amount", "      AutoSize = False\n", -1000, 10900),
    ("a turned amount", "      AutoSize = True\n      Angle = 90\n", -24000, 9490),
    ("a turned amount, moved whole", "      AutoSize = True\n      Angle = 90\n", -24000, 5000),
]


def page_boxes(dump):
    """Each page's boxes of an rtm pages dump: [(left, top, width, height, text)] a page."""
    pages = []
    for line in dump.splitlines():
        if line.startswith("page "):
            pages.append([])
        elif line.startswith("TrpDrawText "):
            left, top, width, height = map(int, line.split(" ")[1:5])
            pages[-1].append((left, top, width, height, line.split(" ", 5)[5]))
    return pages


def check_page_moves(rtm, folder):
    """A component moved on to the next page is placed no higher than its band's continuation, and
    none is placed above its band: one pass and two, every box of every page lies below the page
    header and on the paper in the dump, and the PDF and the printer's job ink each page's first
    amount inside its box (faults: a turned auto-sized amount went on at -5.65 mm and the paper
    showed "84,95"; an amount a designer's auto-size grew upward printed over the page header)."""
    data = write(folder, "moves.dfm", text_pipeline(write(folder, "moves.csv", b"".join(
        b"E%03d,%d.25\n" % (n, 1000 + n * 37) for n in range(1, 61))), [("Name", 10), ("Pay", 20, "dtDouble")]).encode())
    for what, amount, top, title in MOVES:
        dumps = []
        for passes in ("psOnePass", "psTwoPass"):
            template = write(folder, "moves.rtm", MOVES_REPORT.format(passes=passes, amount=amount, top=top,
                                                                     title=title).encode())
            dump = succeeded(what, rtm, "pages", template, "--data", data).stdout.decode()
            dumps.append(dump)
            pages = page_boxes(dump)
            if len(pages) < 2:
                fail("%s: %d pages" % (what, len(pages)))
            for number, boxes in enumerate(pages, 1):
                heading = [box for box in boxes if box[4] == "PAYROLL"]
                header_bottom = heading[0][1] - 1000 + 12000 if heading else A4_PRINTABLE[1]
                for left, box_top, width, height, text in boxes:
                    if text == "PAYROLL":
                        continue
                    if box_top < header_bottom or box_top + height > 297000:
                        fail("%s, %s, page %d: %r at %d..%d, the page header ends at %d" % (
                            what, passes, number, text, box_top, box_top + height, header_bottom))
        if dumps[0].split("TrpOutlineDrawCommand")[0] != dumps[1].split("TrpOutlineDrawCommand")[0]:
            fail("%s: two passes lay the first page out otherwise" % what)
        if shutil.which("pdftoppm") is None:
            continue
        pages = page_boxes(dumps[0])
        for side, device in (("PDF", "PDF"), ("printer's job", "Printer")):
            pdf = os.path.join(folder, "moves-%s.pdf" % device)
            succeeded(what, rtm, "print", template, "--data", data, "--device", device, "--out", pdf)
            first = next(box for box in pages[1] if box[4] != "PAYROLL")
            ink = ink_boxes(pdf, os.path.join(folder, "moves-ink"), [first[:4]], 2)[0]
            # Its top, left and right (the next band's amount may stand within 2 mm below it).
            inside = (at_100_dpi(first[0]) - 2, at_100_dpi(first[1]) - 2, at_100_dpi(first[0] + first[2]) + 2)
            if ink is None or not (inside[0] <= ink[0] and inside[1] <= ink[1] and ink[2] <= inside[2]):
                fail("%s: the %s inks page 2's %r at %r, outside its box %r" % (what, side, first[4], ink, first))


def check_dialog_file(rtm, folder, data):
    template = write(folder, "dialog.rtm", REPORT.encode())
    out = write(folder, "dialog.txt", b"old")
    args = [template, "--data", data, "--device", "TextFile", "--out", out, "--dialog"]
    transcript = played(rtm, "print", args, folder, "replace", "click btnOK\nanswer Yes\n")
    boxes = [line for line in transcript if line.startswith("BOX ")]
    if len(boxes) != 1 or out + " already exists." not in boxes[0]:
        fail("--dialog over an existing FILE: %r" % transcript)
    with open(out, "rb") as f:
        if f.read() != expected_text("ftComma"):
            fail("--dialog did not replace FILE")
    other = os.path.join(folder, "other.txt")
    played(rtm, "print", args, folder, "other", "set edtPrintToFileName %s\nclick btnOK\n" % other)
    with open(other, "rb") as f:
        if f.read() != expected_text("ftComma"):
            fail("--dialog did not write the name typed there")
    with open(out, "rb") as f:
        if f.read() != expected_text("ftComma"):
            fail("--dialog with another name changed FILE")
    if [n for n in os.listdir(folder) if ".partial" in n]:
        fail("--dialog left a temporary file: %r" % os.listdir(folder))


def file_size_limit(limit):
    """A preexec_fn: the child's files may not grow past limit bytes ("ulimit -f")."""
    return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))


def check_failed_writes(rtm, folder, data):
    template = write(folder, "full.rtm", REPORT.encode())
    for device in ("PDF", "ArchiveFile", "TextFile", "ReportTextFile"):
        out_folder, temp_folder = os.path.join(folder, "full-" + device), os.path.join(folder, "temp-" + device)
        os.mkdir(out_folder)
        os.mkdir(temp_folder)
        out = os.path.join(out_folder, "report.out")
        result = rtm_run(rtm, "print", template, "--data", data, "--device", device, "--out", out,
                         env=dict(os.environ, TMPDIR=temp_folder), preexec_fn=file_size_limit(1024))
        errors = result.stderr.decode()
        if result.returncode != 1 or ("Unable to write " + out) not in errors or "File too large" not in errors:
            fail("%s past the file size limit: exit %d %r" % (device, result.returncode, errors))
        if os.listdir(out_folder) or os.listdir(temp_folder):
            fail("%s past the file size limit left %r %r" % (device, os.listdir(out_folder), os.listdir(temp_folder)))


def check_no_data(rtm, folder):
    empty = write(folder, "empty.dfm", text_pipeline(write(folder, "empty.csv", b""), [("Name", 30), ("Pay", 10)]).encode())
    template = write(folder, "empty.rtm", REPORT.encode())
    for device in ("PDF", "TextFile"):
        out = os.path.join(folder, "empty-" + device + ".out")
        result = rtm_run(rtm, "print", template, "--data", empty, "--device", device, "--out", out)
        said = "the report made no page, so %s was not written: its data has no record to print (Data: %s)" % (
            out, os.path.join(folder, "empty.csv"))
        if result.returncode != 1 or said not in result.stderr.decode() or os.path.exists(out):
            fail("%s without data: exit %d %r" % (device, result.returncode, result.stderr))
    # A template that asks for the no-data box (and a blank report): a print shows no box, so the
    # box is closed as it opens and the print fails naming it, its blank report written (without
    # the close it waited for ever on a box no one could answer; before that the box was never
    # made: "Invalid class typecast").
    asking = write(folder, "asking.rtm", REPORT.replace(
        "  AutoStop = False\n", "  AutoStop = False\n  NoDataBehaviors = [ndMessageDialog, ndBlankReport]\n", 1).encode())
    out = os.path.join(folder, "asking.pdf")
    result = rtm_run(rtm, "print", asking, "--data", empty, "--device", "PDF", "--out", out, timeout=600)
    if (result.returncode != 1 or b"rtm: closed a box no one can answer here: No Data Found" not in result.stderr
            or not os.path.exists(out)):
        fail("the no-data box: exit %d %r" % (result.returncode, result.stderr))
    why = "its data has no record to print (Data: %s)" % os.path.join(folder, "empty.csv")
    # A listing of no page is complete: status 0, nothing listed, the reason on standard error.
    result = rtm_run(rtm, "pages", template, "--data", empty)
    if result.returncode != 0 or result.stdout or ("the report made no page, so none is listed: " + why
                                                   not in result.stderr.decode()):
        fail("pages without data: exit %d %r %r" % (result.returncode, result.stdout, result.stderr))
    # A message with nothing to attach is not sent: said so, not as the sender's missing attachment.
    pickup = os.path.join(folder, "pickup")
    os.mkdir(pickup)
    result = rtm_run(rtm, "email", template, "--data", empty, "--to", "clerk@example.com",
                     env=dict(os.environ, PR_MAIL_TRANSPORT="folder:" + pickup))
    if (result.returncode != 1 or os.listdir(pickup)
            or "the report made no page, so no message was sent: " + why not in result.stderr.decode()):
        fail("email without data: exit %d %r, pickup %r" % (result.returncode, result.stderr, os.listdir(pickup)))


def check_first_pages(rtm, folder, data):
    """A one-pass report asked for its first pages lists them before its page count is known, and
    says nothing of a report that made no page."""
    template = write(folder, "first.rtm", REPORT.encode())
    result = rtm_run(rtm, "pages", template, "--data", data, "--pages", "1")
    if result.returncode != 0 or len(re.findall(rb"^page ", result.stdout, re.M)) != 1 or result.stderr:
        fail("pages --pages 1: exit %d, %r" % (result.returncode, result.stderr))


def silent_print_server(closes):
    """A print server's port on 127.0.0.1 that takes every connection and then closes it at once, or
    keeps it without a byte (closes false), for as long as the test runs."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    kept = []

    def serve():
        while True:
            connection, _ = listener.accept()
            if closes:
                connection.close()
            else:
                kept.append(connection)

    threading.Thread(target=serve, daemon=True).start()
    return listener.getsockname()[1]


def dripping_print_server(interval):
    """A print server's port on 127.0.0.1 that answers each connection a byte at a time, one every
    interval seconds (an answer that never ends), for as long as the test runs; a list that gets, as
    each connection ends, the seconds from its question's first byte to the client's end of it; and
    an event set then."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    held = []
    ended = threading.Event()

    def drip(connection):
        asked = None
        while True:
            readable, _, _ = select.select([connection], [], [], interval)
            if readable:
                received = connection.recv(65536)
                if not received:
                    break
                asked = asked or time.monotonic()
                continue
            try:
                connection.send(b"H")
            except OSError:
                break
        if asked:
            held.append(time.monotonic() - asked)
            ended.set()
        connection.close()

    def serve():
        while True:
            connection, _ = listener.accept()
            threading.Thread(target=drip, args=(connection,), daemon=True).start()

    threading.Thread(target=serve, daemon=True).start()
    return listener.getsockname()[1], held, ended


def check_errors(rtm, folder, data):
    template = write(folder, "errors.rtm", REPORT.encode())
    out = os.path.join(folder, "errors.out")
    closing, silent = silent_print_server(True), silent_print_server(False)
    dripping, dripped, drip_ended = dripping_print_server(0.5)
    # (arguments, the print server's port, message, exit status: 1 an error, 2 wrong usage).  Port 1
    # is one where nothing answers: a print to a queue says so, one to no queue is refused before it
    # is asked (both waited for ever on a "cannot print" box no one saw).  A server that takes the
    # connection and closes it, or says nothing, is named so, the silent one after PR_PRINT_TIMEOUT's
    # 2 seconds (the first said "No printer queue Office", the second was waited for for ever), and
    # so is one that answers a byte every half second, within the 2 seconds of its question (each
    # byte restarted the wait: it held the print for ever).
    cases = [
        (["--device", "NoSuchDevice", "--out", out], 1, "No device is named NoSuchDevice", 1),
        (["--device", "TextFile"], 1, "print needs --out FILE", 2),
        (["--device", "TextFile", "--out", out, "--copies", "0"], 1, "--copies needs a number from 1", 2),
        (["--device", "TextFile", "--out", out, "--file-type", "ftWide"], 1, "unknown file type ftWide", 2),
        ([], 1, "print needs --out FILE or --printer QUEUE", 2),
        (["--printer", "Office"], 1, "The printer Office cannot be reached: no print server answers at 127.0.0.1, port 1",
         1),
        (["--printer", "Office"], closing,
         "The printer Office cannot be reached: the print server at 127.0.0.1, port %d ended the connection without an"
         " answer" % closing, 1),
        (["--printer", "Office"], silent,
         "The printer Office cannot be reached: the print server at 127.0.0.1, port %d did not answer within 2 seconds"
         % silent, 1),
        (["--printer", "Office"], dripping,
         "The printer Office cannot be reached: the print server at 127.0.0.1, port %d did not answer within 2 seconds"
         % dripping, 1),
    ]
    for args, port, message, status in cases:
        env = dict(os.environ, CUPS_SERVER="127.0.0.1:%d" % port, PR_PRINT_TIMEOUT="2")
        result = rtm_run(rtm, "print", template, "--data", data, *args, env=env, timeout=600)
        if result.returncode != status or message not in result.stderr.decode():
            fail("%r: exit %d %r" % (args, result.returncode, result.stderr))
    # The server's thread sees the end of the connection a moment after rtm ended it.
    drip_ended.wait(60)
    if not dripped or max(dripped) > 2 + 1:
        fail("the dripping print server held its connections for %r seconds from their questions" % dripped)
    old = write(folder, "old.rtm", REPORT.replace("Version = '10.09'", "Version = '3.52'").encode())
    result = rtm_run(rtm, "print", old, "--data", data, "--device", "TextFile", "--out", out)
    if result.returncode != 1 or b"older than 4.0: rtm convert" not in result.stderr:
        fail("a template older than 4.0: exit %d %r" % (result.returncode, result.stderr))
    result = rtm_run(rtm, "pages", template, "--out", out)
    if result.returncode != 2 or b"takes no print options" not in result.stderr:
        fail("pages --out: exit %d %r" % (result.returncode, result.stderr))


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        # The pipeline reads a field in quotes whole and takes the quotes off.
        csv = b"".join((b'"%s"' % name if b"," in name else name) + b"," + pay + b"\r\n" for name, pay in RECORDS)
        fields = [("Name", 30), ("Pay", 10)]
        small = write(folder, "small.dfm", text_pipeline(write(folder, "small.csv", csv), fields).encode())
        many = b"".join(b"R%03d Somchai,%d\n" % (n, n * 10) for n in range(1, 151))
        large = write(folder, "large.dfm", text_pipeline(write(folder, "large.csv", many), fields).encode())
        check_text_files(rtm, folder, small)
        check_report_text(rtm, folder, large)
        check_archive(rtm, folder, large)
        check_printer(rtm, folder, large)
        with private_queue() as (root, env, why):
            if why:
                print("no private spooler: %s; the spooler's job is not compared" % why)
            check_turned_ink(rtm, folder, None if why else (os.path.join(root, "out"), env))
        check_dialog_file(rtm, folder, small)
        check_errors(rtm, folder, small)
        check_failed_writes(rtm, folder, large)
        check_no_data(rtm, folder)
        check_first_pages(rtm, folder, large)
        check_page_moves(rtm, folder)


if __name__ == "__main__":
    main()
