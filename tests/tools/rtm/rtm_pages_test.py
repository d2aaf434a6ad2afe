#!/usr/bin/env python3
"""rtm pages on a text template over text pipelines read from component streams.

A report with a 10 mm header band and a 20 mm detail band over a comma-separated file of 150
records makes pages of 12 records; over an empty file it makes one page carrying the centred
"No Data Found" text when asked to print a blank report with the message, and no page at all (no
output, exit 0) when asked for a blank page.  --pages 2-3 dumps pages 2 and 3 once each, in order;
--again 2 dumps page 2 once more, the same, after a line "again".  A missing template fails with
exit status 1 and the message on standard error, and so does a page list past the end (page
999999999 alone, or after a page that exists), in rtm pages and in rtm print, which writes no file.

A data file that is a FIFO, fed by a thread, prints the pages its records print from a file, also in
a report of two passes (which opens its data twice, where the FIFO can be read once).

With the outline on (a template of the current version), every page carries one outline command
followed by its tree; over 150 records in three groups the last page's tree lists each group once,
and pages asked for again add no entry twice.  In the report's archive (rtm print --device
ArchiveFile) only the last page's stream holds the outline command.

Usage: rtm_pages_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import sys
import tempfile
import threading

from rtm_fixtures import fail, rtm_run, succeeded, text_pipeline, write_text
from rtm_print_test import archive_pages

REPORT = """object Report1: TrpReport
  AutoStop = False
  DataPipelineName = 'Data'
  NoDataBehaviors = [{behaviors}]
  object Header1: TrpHeaderBand
    mmHeight = 10000
  end
  object Detail1: TrpDetailBand
    mmHeight = 20000
  end
end
"""

TEXTS = """object Report1: TrpReport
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
      DataField = 'F1'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
  end
end
"""

GROUPED = """object Report1: TrpReport
  AutoStop = False
  Version = '10.09'
  DataPipelineName = 'Data'
  object Detail1: TrpDetailBand
    mmHeight = 20000
  end
  object Group1: TrpGroup
    BreakName = 'F1'
    DataPipelineName = 'Data'
    object GroupHeader1: TrpGroupHeaderBand
      mmHeight = 10000
    end
    object GroupFooter1: TrpGroupFooterBand
      mmHeight = 5000
    end
  end
end
"""

GROUPED_PIPELINE = """object Data: TrpTextPipeline
  FileName = '{path}'
  FileType = ftComma
  UserName = 'Data'
  object DataField1: TrpField
    FieldName = 'F1'
    FieldLength = 10
    DisplayWidth = 10
  end
  object DataField2: TrpField
    FieldName = 'F2'
    FieldLength = 10
    DisplayWidth = 10
    Position = 1
  end
end
"""

def pages_of(output):
    """The dump split into its pages: a list of (heading line, page text)."""
    pages = []
    for line in output.decode("latin-1").split("\n"):
        if line.startswith("page ") or line == "again":
            pages.append([line, line + "\n"])
        elif line:
            pages[-1][1] += line + "\n"
    return pages


def outline_of(page):
    """The outline lines of a page's dump: its outline commands and the tree lines."""
    return [line for line in page.splitlines() if line.startswith(("TrpOutlineDrawCommand ", "  "))]


def check_outline(rtm, folder):
    rows = "".join("G%d,R%d\n" % (1 + (n - 1) // 50, n) for n in range(1, 151))
    data = write_text(folder, "grouped.csv", rows)
    pipeline = write_text(folder, "grouped.dfm", GROUPED_PIPELINE.format(path=data))
    template = write_text(folder, "grouped.rtm", GROUPED)
    result = succeeded("outline", rtm, "pages", template, "--data", pipeline, "--again", "2-3")
    pages = pages_of(result.stdout)
    again = [i for i, (heading, _) in enumerate(pages) if heading == "again"]
    if len(again) != 1 or len(pages) - again[0] - 1 != 2:
        fail("outline: pages %r" % [heading for heading, _ in pages])
    for heading, page in pages[:again[0]] + pages[again[0] + 1:]:
        lines = outline_of(page)
        commands = [line for line in lines if line.startswith("TrpOutlineDrawCommand ")]
        if len(commands) != 1:
            fail("outline: %d outline commands on %s" % (len(commands), heading))
        # An entry twice under one parent (each entry keyed by the path of entries above it).
        path, seen = [], set()
        for entry in lines[1:]:
            depth = (len(entry) - len(entry.lstrip(" "))) // 2
            path = path[:depth - 1] + [entry]
            if tuple(path) in seen:
                fail("outline: %r twice on %s: %r" % (entry, heading, lines))
            seen.add(tuple(path))
    # The tree is written once, after the page whose outline is complete (the last), not with each page.
    trees = [heading for heading, page in pages[:again[0]] if "\n  node " in page]
    if trees != [pages[again[0] - 1][0]]:
        fail("outline: the tree written after %r" % trees)
    last = outline_of(pages[again[0] - 1][1])
    groups = [line.strip().split(" ", 3)[3] for line in last if line.strip().startswith("node ntGroup ")]
    if groups != ["G1", "G2", "G3"]:
        fail("outline: groups on the last page %r" % last)
    if not last[1].startswith("  node ntRoot -1") or not last[2].startswith("    node ntReport 1 "):
        fail("outline: root and report entries %r" % last[:3])

    archive = os.path.join(folder, "grouped.raf")
    succeeded("outline archive", rtm, "print", template, "--data", pipeline, "--device", "ArchiveFile", "--out", archive)
    with open(archive, "rb") as f:
        stored = archive_pages(f.read())
    holding = [number for number, page in stored if b"TrpOutlineDrawCommand" in page]
    if len(stored) != again[0] or holding != [stored[-1][0]]:
        fail("outline archive: %d pages, the outline command on %r" % (len(stored), holding))


def check_fifo(rtm, folder, data, texts):
    """The texts report over a FIFO carrying the data file's bytes prints what it prints over the file."""
    fifo = os.path.join(folder, "fifo.csv")
    os.mkfifo(fifo)
    with open(data, "rb") as f:
        records = f.read()
    over_fifo = write_text(folder, "fifo.dfm", text_pipeline(fifo, [("F1", 10)]))
    over_file = write_text(folder, "file.dfm", text_pipeline(data, [("F1", 10)]))
    two_pass = write_text(folder, "two-pass.rtm", TEXTS.replace("  AutoStop = False\n",
                                                                  "  AutoStop = False\n  PassSetting = psTwoPass\n"))

    def write():
        try:
            with open(fifo, "wb") as f:   # waits for rtm to open it
                f.write(records)
        except BrokenPipeError:
            pass   # rtm stopped reading: its pages tell

    for template in (texts, two_pass):
        expected = succeeded("file", rtm, "pages", template, "--data", over_file).stdout
        writer = threading.Thread(target=write, daemon=True)
        writer.start()
        result = succeeded("FIFO", rtm, "pages", template, "--data", over_fifo, timeout=300)
        writer.join(60)
        if writer.is_alive():
            fail("%s: rtm ended without reading the FIFO (its writer waited 60 s)" % template)
        if result.stdout != expected:
            fail("%s over a FIFO: %d pages, over the file %d" % (template, len(pages_of(result.stdout)),
                                                                 len(pages_of(expected))))


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        data = write_text(folder, "data.csv", "".join("R%d\n" % n for n in range(1, 151)))
        empty = write_text(folder, "empty.csv", "")
        full = write_text(folder, "full.dfm", text_pipeline(data, [("F1", 10)]))
        none = write_text(folder, "none.dfm", text_pipeline(empty, [("F1", 10)]))
        message = write_text(folder, "message.rtm", REPORT.format(behaviors="ndMessageOnPage, ndBlankReport"))
        blank = write_text(folder, "blank.rtm", REPORT.format(behaviors="ndBlankPage"))

        result = succeeded("no data", rtm, "pages", message, "--data", none)
        lines = result.stdout.decode().splitlines()
        if len(lines) != 2 or not lines[0].startswith("page 1 "):
            fail("no data: %r" % lines)
        heading = [int(v) for v in lines[0].split()[2:]]
        width, height, left, top, right = heading[0], heading[1], heading[2], heading[3], heading[4]
        text = lines[1].split(" ", 5)
        if text[0] != "TrpDrawText" or text[5] != "No Data Found":
            fail("no data text: %r" % lines[1])
        box_left, box_top, box_width, box_height = (int(v) for v in text[1:5])
        # Centred across the printable width, and between the top margin and the header's bottom.
        if box_left != left + (width - left - right - box_width) // 2:
            fail("no data text left: %r in %r" % (lines[1], lines[0]))
        if box_top != top + (top + 10000 - box_height) // 2:
            fail("no data text top: %r in %r" % (lines[1], lines[0]))
        if height <= 0 or box_width <= 0 or box_height <= 0:
            fail("no data sizes: %r" % lines)

        result = rtm_run(rtm, "pages", blank, "--data", none)
        if result.returncode != 0 or result.stdout != b"":
            fail("blank page: exit %d %r" % (result.returncode, result.stdout))

        everything = pages_of(rtm_run(rtm, "pages", message, "--data", full).stdout)
        if len(everything) < 4:
            fail("150 records: %d pages" % len(everything))
        result = succeeded("pages", rtm, "pages", message, "--data", full, "--pages", "2-3", "--again", "2")
        asked = pages_of(result.stdout)
        expected = [everything[1], everything[2], ["again", "again\n"], everything[1]]
        if asked != expected:
            fail("pages 2-3 again 2: %r, expected %r" % (asked, expected))

        current = os.path.join(folder, "current.rtm")
        succeeded("convert", rtm, "convert", message, current)
        for command, template in (("pages", message), ("print", current)):
            last = len(pages_of(succeeded("all pages", rtm, "pages", template, "--data", full).stdout))
            for pages in ("999999999", "1,%d" % (last + 1)):
                past = pages.split(",")[-1]
                expected = "asks for page %s, past the end: the report has %d page" % (past, last)
                pdf = os.path.join(folder, "past.pdf")
                out = ["--device", "PDF", "--out", pdf] if command == "print" else []
                result = rtm_run(rtm, command, template, "--data", full, "--pages", pages, *out)
                if result.returncode != 1 or expected not in result.stderr.decode() or os.path.exists(pdf):
                    fail("%s --pages %s: exit %d %r" % (command, pages, result.returncode, result.stderr))

        texts = write_text(folder, "texts.rtm", TEXTS)
        result = succeeded("texts", rtm, "pages", texts, "--data", full)
        printed = pages_of(result.stdout)
        fields = []
        for heading, page in printed:
            words = [line.split(" ", 5)[5] for line in page.splitlines()[1:]]
            if words.count("Employees") != 1:
                fail("texts: label on %s: %r" % (heading, words))
            fields += [word for word in words if word != "Employees"]
        if fields != ["R%d" % n for n in range(1, 151)]:
            fail("texts: records printed %r" % fields)

        check_outline(rtm, folder)
        check_fifo(rtm, folder, data, texts)

        result = rtm_run(rtm, "pages", os.path.join(folder, "missing.rtm"))
        if result.returncode != 1 or result.stdout != b"" or not result.stderr:
            fail("missing template: exit %d %r %r" % (result.returncode, result.stdout, result.stderr))
    print("ok")


if __name__ == "__main__":
    main()
