#!/usr/bin/env python3
"""rtm pages over text templates holding memos and data-bound texts.

1. A stretching memo of 150 lines "Line 001" to "Line 150" in a title band that grows: the page
   dumps give every line once, in order, over more than one page, and so does pdftotext of the
   PDF that rtm print writes of it.
2. A code page 874 comma-separated file of 150 employees in three regions (50 each, in region
   order) printed one a detail band: every name exactly once, a zero amount blank, the region
   (repeated values suppressed) once per region, and pages 2 and 3 asked for again the same as in
   the first run.  The first employee's note "ผู้ใหญ่ ที่นี่" in a 0.3 mm box (60 mm high: room for
   every line) with WordWrap and CharWrap gives one cluster a line, none starting with a mark, the
   lines joined equal to the note without its blank.

Usage: rtm_components_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import subprocess
import sys
import tempfile

from rtm_fixtures import fail

MEMO = """object Report1: TrpReport
  Version = '10.09'
  object Title1: TrpTitleBand
    PrintHeight = phDynamic
    mmHeight = 20000
    object Memo1: TrpMemo
      Lines.Strings = (
{lines})
      Stretch = True
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 60000
      mmHeight = 5000
    end
  end
end
"""

REGIONS = """object Report1: TrpReport
  AutoStop = False
  DataPipelineName = 'Data'
  object Header1: TrpHeaderBand
    mmHeight = 10000
  end
  object Detail1: TrpDetailBand
    mmHeight = 8000
{texts}  end
end
"""

TEXT = """    object {name}: TrpDBText
      DataField = '{field}'
      DataPipelineName = 'Data'
{extra}      mmLeft = {left}
      mmTop = 1000
      mmWidth = {width}
      mmHeight = {height}
    end
"""

PIPELINE = """object Data: TrpTextPipeline
  FileName = '{path}'
  UserName = 'Data'
{fields}end
"""

FIELD = """  object {name}: TrpField
    FieldName = '{name}'
    DataType = {type}
    FieldLength = 40
    DisplayWidth = 40
  end
"""

# The texts of the detail band by their left edge (thousandths of a millimetre).
COLUMNS = {5000: "Region", 40000: "Name", 100000: "Amount", 150000: "Note"}
THAI_NOTE = "ผู้ใหญ่ ที่นี่".encode("cp874")
# Code page 874 bytes written on or under the letter before them.
MARKS = set([0xD1]) | set(range(0xD4, 0xDB)) | set(range(0xE7, 0xEF))
LEADING = set(range(0xE0, 0xE5))  # the vowels written before their consonant


def write(folder, name, data):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(data.replace(b"\n", b"\r\n") if name.endswith((".rtm", ".dfm")) else data)
    return path


def pages_of(output):
    """The dump split into pages: a list of (heading, [command lines as byte strings])."""
    pages = []
    for line in output.split(b"\n"):
        if line.startswith(b"page ") or line == b"again":
            pages.append((line, []))
        elif line:
            pages[-1][1].append(line)
    return pages


def run(rtm, *args, command="pages"):
    result = subprocess.run([rtm, command, *args], capture_output=True)
    if result.returncode != 0:
        fail("rtm pages %r: exit %d %r" % (args, result.returncode, result.stderr))
    return result.stdout


def check_memo(rtm, folder):
    lines = ["Line %03d" % n for n in range(1, 151)]
    template = MEMO.format(lines="\n".join("        '%s'" % line for line in lines))
    path = write(folder, "memo.rtm", template.encode())
    pages = pages_of(run(rtm, path))
    printed = []
    for _, commands in pages:
        # The memo's text commands (a current template's pages also carry the outline's command).
        for command in commands:
            if command.startswith(b"TrpDrawText "):
                printed += command.split(b" ", 5)[5].decode().split("\\r\\n")
    if len(pages) < 2 or printed != lines:
        fail("memo: %d pages, lines %r" % (len(pages), printed))
    pdf = os.path.join(folder, "memo.pdf")
    run(rtm, path, "--device", "PDF", "--out", pdf, command="print")
    text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, check=True).stdout.decode()
    extracted = [line.strip("\f") for line in text.splitlines() if line.strip("\f")]
    if extracted != lines:
        fail("memo: pdftotext gives %r" % extracted)


def check_regions(rtm, folder):
    regions = ["ภาคเหนือ", "ภาคกลาง", "ภาคใต้"]
    records, names = [], []
    for n in range(150):
        region = regions[n // 50]
        name = "พนักงาน %03d" % (n + 1) if n % 2 else "Employee %03d" % (n + 1)
        amount = 0 if n % 10 == 3 else 1000 + n
        note = "ผู้ใหญ่ ที่นี่" if n == 0 else ""
        names.append(name.encode("cp874"))
        records.append(("%s,%s,%d,%s" % (region, name, amount, note)).encode("cp874"))
    data = write(folder, "staff.csv", b"\n".join(records) + b"\n")
    fields = "".join(FIELD.format(name=name, type=kind) for name, kind in
                     [("Region", "dtString"), ("Name", "dtString"), ("Amount", "dtInteger"), ("Note", "dtString")])
    pipeline = write(folder, "staff.dfm", PIPELINE.format(path=data, fields=fields).encode())
    texts = "".join([
        TEXT.format(name="RegionText", field="Region", left=5000, width=30000, height=5000, extra="      SuppressRepeatedValues = True\n"),
        TEXT.format(name="NameText", field="Name", left=40000, width=50000, height=5000, extra=""),
        TEXT.format(name="AmountText", field="Amount", left=100000, width=30000, height=5000, extra="      BlankWhenZero = True\n"),
        TEXT.format(name="NoteText", field="Note", left=150000, width=300, height=60000,
                    extra="      CharWrap = True\n      WordWrap = True\n"),
    ])
    template = write(folder, "staff.rtm", REGIONS.format(texts=texts).encode())

    everything = run(rtm, template, "--data", pipeline)
    pages = pages_of(everything)
    if len(pages) < 4:
        fail("staff: %d pages" % len(pages))
    columns = {name: [] for name in COLUMNS.values()}
    for heading, commands in pages:
        margin = int(heading.split()[4])
        for command in commands:
            parts = command.split(b" ", 5)
            column = COLUMNS.get(int(parts[1]) - margin)
            if column is None:
                fail("staff: a text at %r" % command)
            columns[column].append(parts[5] if len(parts) > 5 else b"")
    if columns["Name"] != names:
        fail("staff: names %r" % columns["Name"])
    printed_regions = [text for text in columns["Region"] if text]
    if printed_regions != [region.encode("cp874") for region in regions]:
        fail("staff: regions %r" % printed_regions)
    blanks = [n for n, text in enumerate(columns["Amount"]) if not text]
    if blanks != [n for n in range(150) if n % 10 == 3]:
        fail("staff: blank amounts at %r" % blanks)

    note = columns["Note"][0].split(b"\\r\\n")
    if b"".join(note) != THAI_NOTE.replace(b" ", b""):
        fail("staff: note lines %r" % note)
    # A line one column wide holds one cluster, or a leading vowel with the cluster it is read with.
    for line in note:
        letters = [byte for byte in line if byte not in MARKS]
        if not line or line[0] in MARKS or not (len(letters) == 1 or len(letters) == 2 and letters[0] in LEADING):
            fail("staff: a note line not one cluster: %r" % line)

    again = pages_of(run(rtm, template, "--data", pipeline, "--pages", "2-3", "--again", "2-3"))
    if again[3:] != pages[1:3] or again[:2] != pages[1:3]:
        fail("staff: pages 2 and 3 asked for again differ")


def main():
    rtm = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        check_memo(rtm, folder)
        check_regions(rtm, folder)
    print("ok")


if __name__ == "__main__":
    main()
