#!/usr/bin/env python3
"""scripts/report-data-from-import.sh as a clerk runs it, over office files of the test's own: real
processes (the script, the reportdata it runs, then rtm and pdftotext), code page 874 files with CR
LF line ends as a spreadsheet saves them.

1. Office files, a table of cases: the data file's bytes, the lines standard error tells (their file
   lines, what each says of the row, the cell it names) and the exit status.  Empty rows, totals and
   summary rows (under an empty code too), a title row repeated and headings without a name are left
   out and told; a quoted address over two lines is one line with a blank; every amount shape the
   import reads becomes its number; rows an import would name for a date, a repeated code, a missing
   code or a split amount are kept and told; an amount with no number (an error value, "45.000")
   and a file the import refuses write nothing, the data file that stood there kept.
2. Where it writes: its input under the same name, another spelling of its path, a symbolic and a
   hard link to it: status 2, the input's bytes unchanged, nothing else in the folder; a FIFO read by
   another process, a link to a new file (the link kept), Thai file names, the same run twice: the
   data of a plain run; a folder and a missing folder: status 1.  No temporary file is ever left.
3. The README's road for the clerk's own file, its commands run as the README writes them: the
   examples copied to a folder of the clerk's, the script over an office file that ends with an empty
   row and a totals row, rtm printing the PDF.  pdftotext of the PDF gives each employee, their count
   and their total, and nothing of the totals row; the project's example data stays as it was.  Over
   a file with an amount that holds no number the road stops before rtm: no PDF of the example's
   employees in the clerk's name.

Usage: report_data_test.py REPORTDATA RTM.  Exits non-zero at the first difference.
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "report-data-from-import.sh")
DEMO = os.path.join(ROOT, "app", "demo", "employees.csv")
PREFIX = "report-data-from-import.sh: "


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def demo_rows():
    """The demonstration file's lines as text: the title row, then ten employees."""
    with open(DEMO, "rb") as f:
        return f.read().decode("cp874").split("\r\n")[:-1]


TITLE = demo_rows()[0]


def employee(code, **cells):
    """An employee's line as the demonstration file writes its first one, under another code, with
    the cells c<N>=TEXT written as given (quotes and all)."""
    row = demo_rows()[1].split(",")
    row[0] = code
    for name, text in cells.items():
        row[int(name[1:])] = text
    return ",".join(row)


def data_line(code, **cells):
    """The data file's line for employee(code, ...) as the script writes it."""
    row = employee(code).split(",")
    for name, text in cells.items():
        row[int(name[1:])] = text
    return ",".join(row)


def blank(label="", amount=""):
    """A line of 26 fields: an empty row, or a totals row with its label in c1 and its amount."""
    cells = [""] * 26
    cells[1], cells[24] = label, amount
    return ",".join(cells)


def write(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp874"))


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(reportdata, *args, cwd=None):
    """The script's exit status and the lines of its standard error (as UTF-8 text)."""
    env = dict(os.environ, PR_REPORTDATA=reportdata, LC_ALL="C.UTF-8")
    result = subprocess.run([SCRIPT, *args], capture_output=True, cwd=cwd, env=env, timeout=300)
    if result.stdout:
        fail("%r: standard output %r" % (args, result.stdout))
    return result.returncode, result.stderr.decode("utf-8").splitlines()


def told_as(lines, expected, what):
    """Each line of standard error is PREFIX, its expected beginning, and holds its expected cell."""
    if len(lines) != len(expected):
        fail("%s: told %d lines for %d:\n%s" % (what, len(lines), len(expected), "\n".join(lines)))
    for line, (begins, holds) in zip(lines, expected):
        if not line.startswith(PREFIX + begins) or holds not in line:
            fail("%s: %r, not %r ... %r" % (what, line, begins, holds))


def no_temporary(folder, what):
    left = [n for n in os.listdir(folder) if n.startswith(".~")]
    if left:
        fail("%s: temporary files left: %r" % (what, left))


ROWS_LEFT_OUT = "line %d: left out, no employee: "
KEPT = "line %d: kept, though an import would leave it out: "
NO_NUMBER = "line %d: an amount without a number: "
# Each case: its lines under the title row (the first of them in its place when the case says
# "refuses"), the data file's lines (None: not written), what standard
# error tells (each line's beginning after PREFIX, and a text it holds), the exit status.
CASES = [
    ("an empty row and a totals row under the employees, as a spreadsheet saves them",
     [employee("E001", c24='"45,000.00"'), employee("E002", c24='"38,000.00"'), blank(),
      blank("รวมทั้งสิ้น", '"83,000.00"')],
     [data_line("E001", c24="45000.00"), data_line("E002", c24="38000.00")],
     [("line 4: left out, an empty row", ""), (ROWS_LEFT_OUT % 5, '"รวมทั้งสิ้น"')], 0),
    ("summary rows, a heading, the title row repeated, a signature line, also between employees",
     [blank(), ",".join(["แผนกขาย"] + [""] * 25), employee("E001"),
      employee("รวม", c1="5 คน", c24='"45,000.00"'), employee("สรุป", c1="พนักงานทั้งหมด 3 คน"), TITLE,
      employee("SALES", c1="Sub total 3"), employee("E002"), blank("", '"90,000.00"'),
      ",".join(["ลงชื่อ", "......", "ผู้จัดทำ"] + [""] * 23)],
     [data_line("E001"), data_line("E002")],
     [("line 2: left out, an empty row", ""), (ROWS_LEFT_OUT % 3, '"แผนกขาย"'), (ROWS_LEFT_OUT % 5, '"รวม"'),
      (ROWS_LEFT_OUT % 6, '"สรุป"'), (ROWS_LEFT_OUT % 7, "แถวที่ 7 "), (ROWS_LEFT_OUT % 8, '"Sub total 3"'),
      (ROWS_LEFT_OUT % 10, 'รหัส ""'), (ROWS_LEFT_OUT % 11, '"ลงชื่อ" ไม่มีเลขบัตรประชาชน')], 0),
    ("quoted addresses over two lines, CR LF and LF, a comma and quotes in a text",
     [employee("E001", c2='"101 ถนนสุขุมวิท\r\nแขวงคลองเตย"'), employee("E002", c3='"ซอย 1\nแขวงบางรัก"'),
      employee("E003", c1='"สมชาย ใจดี, Jr."', c8='"Hex ""M8"", Bolt"'), blank("รวม 3 คน")],
     [data_line("E001", c2="101 ถนนสุขุมวิท แขวงคลองเตย"), data_line("E002", c3="ซอย 1 แขวงบางรัก"),
      data_line("E003", c1='"สมชาย ใจดี, Jr."', c8='"Hex ""M8"", Bolt"')],
     [(ROWS_LEFT_OUT % 7, "แถวที่ 5: ")], 0),
    ("every amount shape the import reads, written as its number",
     [employee("A01", c24='" 38,000.00 "', c25='" - "'), employee("A02", c24='"฿16,000.00"', c25="0"),
      employee("A03", c24='"(1,500.00)"', c25='"฿ (1,500.00)"'), employee("A04", c24='"45,000.-"', c25=""),
      employee("A05", c24='"๔๕,๐๐๐.๕๐"', c25='"45,000.00 บาท"'), employee("A06", c24="1234.567", c25="  "),
      employee("A07", c24='"=""45,000.00"""', c25='"฿ -"')],
     [data_line("A01", c24="38000.00", c25="0.00"), data_line("A02", c24="16000.00", c25="0.00"),
      data_line("A03", c24="-1500.00", c25="-1500.00"), data_line("A04", c24="45000.00", c25=""),
      data_line("A05", c24="45000.50", c25="45000.00"), data_line("A06", c24="1234.567", c25=""),
      data_line("A07", c24="45000.00", c25="0.00")], [], 0),
    ("rows an import would name for a date, a repeated code, no code or a split amount: kept and told",
     [employee("E001", c20="31/02/66"), employee("E002"), employee("e002"), employee("", c1="สมหญิง รักงาน"),
      employee("E003", c24="38", c25="000"), employee("E002", c24='"50,000.00"')],
     [data_line("E001", c20="31/02/66"), data_line("E002"), data_line("e002"), data_line("", c1="สมหญิง รักงาน"),
      data_line("E003", c24="38.00", c25="0.00"), data_line("E002", c24="50000.00")],
     [(KEPT % 2, '"31/02/66"'), (KEPT % 4, "E002"), (KEPT % 5, "แถวที่ 5 "), (KEPT % 6, '"000"'),
      (KEPT % 7, "50,000.00")], 0),
    ("an amount with no number the import reads: named, nothing written",
     [employee("E001", c24="#DIV/0!"), employee("E002", c24="45.000"), employee("E003", c20="31/02/66")], None,
     [(NO_NUMBER % 2, '"#DIV/0!"'), (NO_NUMBER % 3, '"45.000"'), (KEPT % 4, '"31/02/66"'),
      ("", "was not written: 2 amounts have no number")], 1),
    ("a file the import refuses: its title row lacks the titles", ["E001,x," + ",".join(["y"] * 25)], None,
     [("", "Can not load file.")], 1),
]


def check_cases(reportdata, folder):
    for what, lines, data, told, status in CASES:
        office, made = os.path.join(folder, "office.csv"), os.path.join(folder, "data.csv")
        write(office, lines if "refuses" in what else [TITLE] + lines)
        with open(made, "wb") as f:
            f.write(b"the data file that stood there\r\n")
        code, said = run(reportdata, office, made)
        if code != status:
            fail("%s: exit %d for %d:\n%s" % (what, code, status, "\n".join(said)))
        told_as(said, told, what)
        expected = b"the data file that stood there\r\n" if data is None else \
            "".join(line + "\r\n" for line in data).encode("cp874")
        if read(made) != expected:
            fail("%s: the data file is\n%s\nnot\n%s" % (what, read(made).decode("cp874"), expected.decode("cp874")))
        no_temporary(folder, what)


def check_targets(reportdata, folder):
    office = os.path.join(folder, "พนักงาน ธันวาคม.csv")
    write(office, [TITLE, employee("E001", c24='"45,000.00"'), blank(), blank("รวม", '"45,000.00"')])
    before = read(office)
    plain = os.path.join(folder, "ข้อมูล.csv")
    for attempt in (1, 2):   # a second run over the file the first made
        if run(reportdata, office, plain)[0] != 0:
            fail("a Thai file name, run %d: not written" % attempt)
    data = read(plain)
    if data != (data_line("E001", c24="45000.00") + "\r\n").encode("cp874"):
        fail("a Thai file name: %r" % data)
    os.symlink(office, os.path.join(folder, "link.csv"))
    os.link(office, os.path.join(folder, "hard.csv"))
    sub = os.path.join(folder, "sub")
    os.mkdir(sub)
    for name in (office, os.path.join(sub, "..", os.path.basename(office)), "link.csv", "hard.csv"):
        code, said = run(reportdata, office, name, cwd=folder)
        if code != 2 or len(said) != 1 or "nothing was written" not in said[0] or read(office) != before:
            fail("%s as the data file: exit %d %r" % (name, code, said))
    if sorted(os.listdir(folder)) != sorted(["พนักงาน ธันวาคม.csv", "ข้อมูล.csv", "link.csv", "hard.csv", "sub"]):
        fail("refused runs left %r" % os.listdir(folder))
    fifo = os.path.join(folder, "fifo")
    os.mkfifo(fifo)
    got = []
    reader = threading.Thread(target=lambda: got.append(read(fifo)))
    reader.start()
    code = run(reportdata, office, fifo)[0]
    reader.join(60)
    if code != 0 or got != [data] or not os.path.exists(fifo) or os.path.isfile(fifo):
        fail("a FIFO: exit %d, read %r" % (code, got))
    os.symlink("made.csv", os.path.join(folder, "new-link.csv"))
    if run(reportdata, office, "new-link.csv", cwd=folder)[0] != 0 or \
            not os.path.islink(os.path.join(folder, "new-link.csv")) or read(os.path.join(folder, "made.csv")) != data:
        fail("a link to a new file: the link replaced or its file not written")
    for target in (sub, os.path.join(folder, "missing", "data.csv")):
        code, said = run(reportdata, office, target)
        if code != 1 or not said or "Unable to write" not in said[-1]:
            fail("%s as the data file: exit %d %r" % (target, code, said))
    if os.listdir(sub):
        fail("the folder given as the data file holds %r" % os.listdir(sub))
    no_temporary(folder, "the targets")


def readme_road():
    """The README's commands for the clerk's own file, one command a string (lines joined at a
    trailing backslash)."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"For your own import file.*?\n\n((?:    [^\n]*\n)+)", text, re.S)
    if not block:
        fail("README.md: no commands for your own import file")
    return re.sub(r"\\\n\s*", "", "".join(line[4:] + "\n" for line in block.group(1).splitlines()))


def run_readme_road(reportdata, rtm, staff, report):
    """The README's commands for the clerk's own file STAFF into the folder REPORT: the exit status and
    standard error."""
    commands = readme_road()
    for mine, theirs in (("~/staff.csv", staff), ("~/employee-report", report), ("$PWD/build/release/tools/rtm", rtm)):
        if mine not in commands:
            fail("README.md's commands for your own file do not name %s:\n%s" % (mine, commands))
        commands = commands.replace(mine, theirs)
    env = dict(os.environ, PR_REPORTDATA=reportdata, LC_ALL="C.UTF-8")
    # Without -e: a clerk types the lines into a shell that goes on after a command fails.
    result = subprocess.run(["bash", "-c", commands], cwd=ROOT, env=env, capture_output=True, timeout=600)
    return result.returncode, result.stderr.decode("utf-8", "replace")


def check_readme_road(reportdata, rtm, folder):
    demo = demo_rows()
    salaries = [float(line.split(",")[24]) for line in demo[1:6]]
    total = "{:,.2f}".format(sum(salaries))
    staff = os.path.join(folder, "staff.csv")
    employees = ['%s,"%s",%s' % (",".join(line.split(",")[:24]), "{:,.2f}".format(s), line.split(",")[25])
                 for line, s in zip(demo[1:6], salaries)]
    write(staff, [demo[0]] + employees + [blank(), blank("รวมทั้งสิ้น", '"%s"' % total)])
    example = os.path.join(ROOT, "docs", "examples", "data", "import-employees.csv")
    kept = hashlib.sha256(read(example)).hexdigest()
    report = os.path.join(folder, "employee-report")
    code, said = run_readme_road(reportdata, rtm, staff, report)
    if code != 0 or "line 7: left out, an empty row" not in said or "line 8: left out" not in said:
        fail("the README's road: exit %d %s" % (code, said))
    if hashlib.sha256(read(example)).hexdigest() != kept:
        fail("the README's road wrote over docs/examples/data/import-employees.csv")
    text = subprocess.run(["pdftotext", "-layout", os.path.join(report, "employees.pdf"), "-"], capture_output=True,
                          check=True).stdout.decode()
    at = 0
    for expected in [line.split(",")[0] for line in demo[1:6]] + ["5 employees", total]:
        found = text.find(expected, at)
        if found < 0:
            fail("the README's road: %r missing or out of order in\n%s" % (expected, text))
        at = found + len(expected)
    if "รวมทั้งสิ้น" in text or "7 employees" in text:
        fail("the README's road printed the totals row:\n" + text)
    write(staff, [demo[0]] + employees[:4] + [employees[4].replace('"38,000.00"', "#DIV/0!")])
    stopped = os.path.join(folder, "stopped-report")
    code, said = run_readme_road(reportdata, rtm, staff, stopped)
    if code == 0 or "#DIV/0!" not in said or os.path.exists(os.path.join(stopped, "employees.pdf")):
        fail("the README's road over an amount without a number: exit %d %s" % (code, said))


def main():
    reportdata, rtm = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as folder:
        check_cases(reportdata, folder)
    with tempfile.TemporaryDirectory() as folder:
        check_targets(reportdata, folder)
    with tempfile.TemporaryDirectory() as folder:
        check_readme_road(reportdata, rtm, folder)
    print("ok")


if __name__ == "__main__":
    main()
