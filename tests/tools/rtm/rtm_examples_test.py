#!/usr/bin/env python3
"""The worked examples of docs/report-templates.md, and its class reference.

1. Each template of docs/examples/templates is quoted whole in the document, and prints to PDF
   (rtm print --device PDF, from docs/examples, over its text pipeline) with exit status 0, no
   message and no temporary file left; pdftotext of the PDF holds the texts the example promises
   (Thai names from the code page 874 data file, group totals, "Page 1 of 1", the memo's lines, the
   sub-report's label), in order where the example says so, the letter's mail-merged rich text
   among them (text runs in the PDF) and in the page dump too, and the label sheet's
   EAN-13 symbol is decoded from the rendered page when zbarimg is present.
2. The employee list, a UTF-8 template with a byte order mark, prints the same pages as its code
   page 874 twin; its components name their pipeline with DataPipeline, before or after DataField:
   the same template with DataPipelineName instead prints the same pages, and so does the region
   example, whose texts sit in a region; without a pipeline named, its components follow the
   report's and print the same pages, and a field the report's pipeline lacks is refused by name.
3. Each template converted as a person converts it, without its data (rtm convert text to text,
   and text to binary to text), prints the page dump of the original with the example's data,
   byte for byte: the pipeline names nothing answered while converting are written back.
4. The reference between the markers of the document equals what rtm classes prints.
5. The README's data file from the payroll tool's import file (scripts/report-data-from-import.sh,
   through the reportdata PR_REPORTDATA names): the example's data is what it makes of the
   demonstration's import file, a spreadsheet's export with quoted amounts and group separators
   prints its employees and total, and the import file itself is refused at its title row.

Usage: rtm_examples_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, progress_at_once

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
EXAMPLES = os.path.join(ROOT, "docs", "examples")
DOC = os.path.join(ROOT, "docs", "report-templates.md")
PIPELINE = "data/employees.dfm"
BEGIN, END = "<!-- rtm classes: begin -->\n", "<!-- rtm classes: end -->\n"
# The data the documents print an example with, when not PIPELINE.
DATA = {"employees-region.rtm": "data/staff150-by-region.dfm", "employees-search.rtm": "data/staff150.dfm",
        "import-employees.rtm": "data/import-employees.dfm"}
# What rtm pages says on standard error after the template's name, for an example whose data is not
# in its group's order (staff150.csv's regions take turns, so each record is a group of its own).
SAID = {"employees-search.rtm": b": the data of Employees (data/staff150.csv) is not in the order of Region, which "
                                b"RegionGroup breaks on: the value 'North' comes back after another, so its group "
                                b"prints again (a group breaks at every change of its value, and a text pipeline does "
                                b"not sort: sort the file by Region)\n"}

# Texts each example's PDF holds, in this order (or, for UNORDERED ones, anywhere).
EXPECTED = {
    "employees.rtm": ["รายชื่อพนักงาน Employee list", "North", "สมชาย ใจดี", "12,500.00", "สมหญิง รักไทย",
                      "27,500.50", "Central", "Anan Srisuk", "วิไล ทองดี", "30,800.00", "South",
                      "Preecha Boonmee", "11,250.25", "Total", "69,550.75", "Page 1 of 1"],
    "labels.rtm": None,   # two badges a row, laid out side by side: see UNORDERED
    "letter.rtm": ["Dear สมชาย ใจดี,", "Your salary from January is 12,500.00 baht.",
                   "The new rates apply from the first pay day of the month.",
                   "Questions go to the payroll office, extension 214.", "Dear Anan Srisuk,",
                   "Your salary from January is 9,800.00 baht.", "Dear Preecha Boonmee,",
                   "Your salary from January is 11,250.25 baht."],
    "regions.rtm": ["สมชาย ใจดี", "North", "E0001", "Preecha Boonmee", "South", "E0005",
                    "End of the employee cards"],
    "import-employees.rtm": ["Employees of the import file", "E001", "สมชาย ใจดี", "ผู้จัดการฝ่ายขาย", "45,000.00",
                             "E010", "นภาพร อินทร์แก้ว", "14,000.00", "10 employees", "226,500.00"],
}
UNORDERED = {"labels.rtm": ["สมชาย ใจดี", "สมหญิง รักไทย", "Anan Srisuk", "วิไล ทองดี", "Preecha Boonmee"]}


def rtm_run(rtm, *args, said=b""):
    """rtm ARGS's output; standard error must be said (no progress line goes to a pipe)."""
    result = subprocess.run([rtm, *args], capture_output=True, cwd=EXAMPLES, env=progress_at_once())
    if result.returncode != 0 or result.stderr != said:
        fail("rtm %r: exit %d %r" % (args, result.returncode, result.stderr))
    return result.stdout


def check_in_order(text, expected, what):
    at = 0
    for snippet in expected:
        found = text.find(snippet, at)
        if found < 0:
            fail("%s: %r missing (or out of order) in %r" % (what, snippet, text))
        at = found + len(snippet)


def check_printed(rtm, folder, doc):
    for name, expected in EXPECTED.items():
        path = os.path.join(EXAMPLES, "templates", name)
        with open(path, encoding="utf-8-sig") as f:
            if f.read() not in doc:
                fail(name + " is not quoted whole in docs/report-templates.md")
        pdf = os.path.join(folder, name + ".pdf")
        rtm_run(rtm, "print", "templates/" + name, "--data", DATA.get(name, PIPELINE), "--device", "PDF", "--out", pdf)
        if sorted(os.listdir(folder)) != sorted(n for n in os.listdir(folder) if not n.startswith(".")):
            fail(name + ": a temporary file was left beside the PDF")
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, check=True).stdout.decode()
        if expected is not None:
            check_in_order(text, expected, name)
        for snippet in UNORDERED.get(name, []):
            if snippet not in text:
                fail("%s: %r missing in %r" % (name, snippet, text))
    dump = rtm_run(rtm, "pages", "templates/letter.rtm", "--data", PIPELINE).decode("cp874")
    for salary in ["12,500.00", "15,000.50", "9,800.00", "21,000.00", "11,250.25"]:
        if "Your salary from January is %s baht." % salary not in dump:
            fail("letter: no merged salary " + salary)
    if "Dear สมชาย ใจดี," not in dump:
        fail("letter: no merged name")
    if shutil.which("zbarimg") and shutil.which("pdftoppm"):
        subprocess.run(["pdftoppm", "-r", "300", "-png", "-f", "1", "-l", "1", os.path.join(folder, "labels.rtm.pdf"),
                        os.path.join(folder, "labels")], check=True)
        png = [n for n in os.listdir(folder) if n.startswith("labels") and n.endswith(".png")][0]
        decoded = subprocess.run(["zbarimg", "-q", os.path.join(folder, png)], capture_output=True).stdout.decode()
        if "EAN-13:5901234123457" not in decoded:
            fail("labels: EAN-13 not decoded: %r" % decoded)


def check_import_data(rtm, folder):
    """The README's data file from the import file: the example's is what the script makes of the
    demonstration's import file, and a spreadsheet's export of it (amounts quoted with group
    separators, a quoted name with a comma) prints its employees and their total; the import file
    itself is refused at its title row."""
    script = os.path.join(ROOT, "scripts", "report-data-from-import.sh")
    made = os.path.join(folder, "import-employees.csv")
    subprocess.run([script, os.path.join(ROOT, "app", "demo", "employees.csv"), made], check=True)
    with open(made, "rb") as f, open(os.path.join(EXAMPLES, "data", "import-employees.csv"), "rb") as g:
        if f.read() != g.read():
            fail("data/import-employees.csv is not what report-data-from-import.sh makes of app/demo/employees.csv")
    with open(os.path.join(ROOT, "app", "demo", "employees.csv"), "rb") as f:
        rows = f.read().split(b"\r\n")
    # The first two employees, their salaries as a spreadsheet shows them, the first one's name with a comma.
    exported = [rows[0]]
    for row, salary in zip(rows[1:3], (b'"45,000.00"', b'"1,018,500.00"')):
        cells = row.split(b",")
        cells[1] = b'"' + cells[1] + b', Jr."'
        cells[24] = salary
        exported.append(b",".join(cells))
    spreadsheet = os.path.join(folder, "export.csv")
    with open(spreadsheet, "wb") as f:
        f.write(b"\r\n".join(exported) + b"\r\n")
    data = os.path.join(folder, "export-data.csv")
    subprocess.run([script, spreadsheet, data], check=True)
    with open(os.path.join(EXAMPLES, "data", "import-employees.dfm"), encoding="ascii") as f:
        module = f.read().replace("'data/import-employees.csv'", "'%s'" % data)
    dfm = os.path.join(folder, "export.dfm")
    with open(dfm, "w", encoding="ascii") as f:
        f.write(module)
    pdf = os.path.join(folder, "export.pdf")
    rtm_run(rtm, "print", "templates/import-employees.rtm", "--data", dfm, "--device", "PDF", "--out", pdf)
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, check=True).stdout.decode()
    check_in_order(text, ["E001", "สมชาย ใจดี, Jr.", "45,000.00", "E002", "1,018,500.00", "2 employees",
                          "1,063,500.00"], "a spreadsheet's export")
    with open(dfm, "w", encoding="ascii") as f:
        f.write(module.replace(data, os.path.join(ROOT, "app", "demo", "employees.csv")))
    raw = subprocess.run([rtm, "pages", "templates/import-employees.rtm", "--data", dfm], capture_output=True,
                         cwd=EXAMPLES)
    if raw.returncode != 1 or b"Invalid Value: Salary" not in raw.stderr or b"record 1)" not in raw.stderr:
        fail("the import file as data: exit %d %r" % (raw.returncode, raw.stderr))


def pages(rtm, folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(text)
    return rtm_run(rtm, "pages", path, "--data", PIPELINE)


def check_twins(rtm, folder):
    with open(os.path.join(EXAMPLES, "templates", "employees.rtm"), "rb") as f:
        utf8 = f.read()
    if not utf8.startswith(b"\xef\xbb\xbf"):
        fail("employees.rtm should start with a byte order mark")
    text = utf8[3:].decode("utf-8")
    first = pages(rtm, folder, "utf8.rtm", utf8)
    if first != pages(rtm, folder, "cp874.rtm", text.encode("cp874")):
        fail("the UTF-8 template and its code page 874 twin print differently")
    by_name = re.sub(r"DataPipeline = (\w+)", r"DataPipelineName = '\1'", text)
    if by_name == text or first != pages(rtm, folder, "by-name.rtm", by_name.encode("cp874")):
        fail("DataPipeline and DataPipelineName print differently")
    # Components that name no pipeline follow the report's; a field it lacks is refused by name.
    unnamed = re.sub(r"(?m)^ {6,}DataPipeline = \w+\r?\n", "", text)
    if unnamed.count("DataPipeline") != 2 or first != pages(rtm, folder, "unnamed.rtm", unnamed.encode("cp874")):
        fail("components without a pipeline print otherwise than with the report's")
    path = os.path.join(folder, "wrong-field.rtm")
    with open(path, "wb") as f:
        f.write(unnamed.replace("DataField = 'Name'", "DataField = 'Nmae'").encode("cp874"))
    wrong = subprocess.run([rtm, "pages", path, "--data", PIPELINE], capture_output=True, cwd=EXAMPLES)
    if wrong.returncode == 0 or b"Name1.DataField = 'Nmae'" not in wrong.stderr:
        fail("a wrong field of a component without a pipeline: exit %d %r" % (wrong.returncode, wrong.stderr))
    with open(os.path.join(EXAMPLES, "templates", "regions.rtm"), encoding="ascii") as f:
        regions = f.read()
    by_name = re.sub(r"DataPipeline = (\w+)", r"DataPipelineName = '\1'", regions)
    if pages(rtm, folder, "regions.rtm", regions.encode()) != pages(rtm, folder, "regions-by-name.rtm",
                                                                   by_name.encode()):
        fail("regions: DataPipeline and DataPipelineName print differently")


def check_converted(rtm, folder):
    names = sorted(n for n in os.listdir(os.path.join(EXAMPLES, "templates")) if n.endswith(".rtm"))
    for name in names:
        data = DATA.get(name, PIPELINE)

        def said(path):
            return path.encode() + SAID[name] if name in SAID else b""

        original = rtm_run(rtm, "pages", "templates/" + name, "--data", data, said=said("templates/" + name))
        if not original:
            fail(name + ": the original prints no page")
        stem = os.path.join(folder, name)
        rtm_run(rtm, "convert", "templates/" + name, stem + ".text.rtm", "--text")
        rtm_run(rtm, "convert", "templates/" + name, stem + ".binary.rtm", "--binary")
        rtm_run(rtm, "convert", stem + ".binary.rtm", stem + ".again.rtm", "--text")
        for converted in (".text.rtm", ".again.rtm"):
            if rtm_run(rtm, "pages", stem + converted, "--data", data, said=said(stem + converted)) != original:
                fail("%s converted (%s) prints other pages than the original" % (name, converted))


def check_reference(rtm, doc):
    if BEGIN not in doc or END not in doc:
        fail("docs/report-templates.md has no rtm classes markers")
    quoted = doc.split(BEGIN, 1)[1].split(END, 1)[0]
    printed = rtm_run(rtm, "classes").decode()
    if quoted != printed:
        fail("the reference in docs/report-templates.md differs from rtm classes: run\n"
             "  tests/tools/rtm/rtm_examples_test.py RTM --write-reference")


def write_reference(rtm, doc):
    head, rest = doc.split(BEGIN, 1)
    tail = rest.split(END, 1)[1]
    with open(DOC, "w", encoding="utf-8") as f:
        f.write(head + BEGIN + rtm_run(rtm, "classes").decode() + END + tail)


def main():
    rtm = os.path.abspath(sys.argv[1])
    with open(DOC, encoding="utf-8") as f:
        doc = f.read()
    if "--write-reference" in sys.argv:
        write_reference(rtm, doc)
        return
    with tempfile.TemporaryDirectory() as folder:
        check_printed(rtm, folder, doc)
        check_import_data(rtm, folder)
        check_twins(rtm, folder)
        check_converted(rtm, folder)
    check_reference(rtm, doc)
    print("ok")


if __name__ == "__main__":
    main()
