#!/usr/bin/env python3
"""Broken templates: each refused with a message naming its place, exit status 1 (no signal, no
sanitizer report) and no output file, neither the PDF nor the temporary file it is written to;
where a PDF of that name existed before, it is left as it was.

The cases: a misspelt property, a bad enumeration value, an unterminated string, a truncated file
(each read error with its line), a data field and a group break field the pipeline lacks, a pipeline
nothing resolves, EAN-13 values with a letter and of three digits, a Code 128 value of Thai text, a
rich text's mail merge tag naming a field the pipeline lacks (the checks before printing), group
bands standing outside their group (the group's end a line early) and an end too many, a shape's
pen width and a bar code's bar width and wide-bar ratio no page or symbol can have (2^31 - 1, just
past 5.08 m, 10^8, below 0), positions and sizes no page holds (the component's, the band's, the
page's, 2^31 - 1 and just past 5.08 m; each with its line), page lists that name no page from 1 on
("0", "", "-0"), a missing data file, an image file a record names that does not exist, one
that is no image and a JPEG cut short (found while printing, with the first record that names
it).  Components standing where they cannot (a region in a region, a band in a band or a region, a
group in a band, a detail band in a group, a second header band of a group, a report or a child
report in a band, a sub-report in a text, a child report directly under the report, a second child
report of a sub-report, a second detail band, a label outside any band, a search criterion or a
pipeline in a band, a field in a region, a search criterion under a child report, a field or a
pipeline directly under the report), each refused with its name, its place and its line; data
modules whose pipeline holds a search criterion, a criteria group, a parameter, another pipeline or
a label, or that are cut short, each refused naming the data file (and the line); and child
templates that load for ever or too deep (a child report
naming its own template, a child template naming itself, two naming each other, a chain past the
bound), name a folder or hold a NUL byte (which would cut the name to another file's), each named
with the file and line that names it.  With --lenient the
unknown field still gets its message, and the report prints.

Usage: rtm_broken_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, write_text

PIPELINE = """object Employees: TrpTextPipeline
  FileName = '{data}'
  UserName = 'Employees'
  object EmployeesName: TrpField
    FieldName = 'Name'
    FieldLength = 20
  end
  object EmployeesRegion: TrpField
    FieldName = 'Region'
    FieldLength = 10
  end
  object EmployeesPhoto: TrpField
    FieldName = 'Photo'
    FieldLength = 40
  end
end
"""

SHAPE = """    object Frame1: TrpShape
      Pen.Width = {width}
      mmLeft = 60000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 6000
    end
"""

# Line 9 is Name1's DataField.
TEMPLATE = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipeline = Employees
  PassSetting = psOnePass
  object Detail1: TrpDetailBand
    mmHeight = 8000
    object Name1: TrpDBText
      DataField = 'Name'
      DataPipeline = Employees
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
{extra}  end
{group}end
"""

GROUP = """  object Group1: TrpGroup
    BreakName = '{field}'
    DataPipeline = Employees
    object GroupHeader1: TrpGroupHeaderBand
      mmHeight = 8000
    end
  end
"""

BAR_CODE = """    object Code1: TrpBarCode
      BarCodeType = {type}
      Data = {data}
{bar}      mmLeft = 60000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 6000
    end
"""

LETTER = """    object Letter1: TrpRichText
      MailMerge = True
      RichText = '{\\rtf1\\ansi Dear <DBText>Nmae</DBText>,\\par}'
      mmLeft = 100000
      mmTop = 1000
      mmWidth = 60000
      mmHeight = 6000
    end
"""

IMAGE = """    object Photo1: TrpDBImage
      DataField = 'Photo'
      DataPipeline = Employees
      mmLeft = 100000
      mmTop = 1000
      mmWidth = 6000
      mmHeight = 6000
    end
"""


# A band's child at line 16, a report's at line 17 (with no extra).
def obj(indent, name, cls, body=""):
    pad = " " * indent
    inner = "".join(pad + "  " + line + "\n" for line in body.splitlines())
    return "%sobject %s: %s\n%s%send\n" % (pad, name, cls, inner, pad)


LABEL = "object Label1: TrpLabel\n  Caption = 'lost'\nend"
GROUP_HEAD = "BreakName = 'Region'\nDataPipeline = Employees"
CRITERION = "FieldName = 'Region'\nTableName = 'Employees'\nSearchOperator = soEqual\nSearchExpression = 'North'"

# A sub-report whose child report loads the template NAME (at line 16 as a band's child), and a child
# template whose own sub-report's child report, on its line 4, does the same.
NAMED_CHILD = obj(4, "SubReport1", "TrpSubReport", obj(0, "ChildReport1", "TrpChildReport",
                                                         "SaveAsTemplate = True\nTemplate.FileName = '{name}'"))
CHILD_TEMPLATE = obj(0, "ChildReport1", "TrpChildReport", obj(0, "ChildTitle1", "TrpTitleBand", obj(
    0, "ChildSub1", "TrpSubReport", obj(0, "ChildReport2", "TrpChildReport",
                                        "SaveAsTemplate = True\nTemplate.FileName = '{name}'"))))


def template(extra="", group="", replace=None):
    text = TEMPLATE.format(extra=extra, group=group)
    if replace:
        text = text.replace(*replace)
    return text


# (name, template text or bytes, message expected on standard error; {t} is the template's path,
# {d} the data file's, {p} the image file's)
CASES = [
    ("misspelt property", template(replace=("DataField", "DisplayFormt")),
     "{t}: Error reading Name1.DisplayFormt: Property DisplayFormt does not exist on line 9"),
    ("bad enumeration", template(replace=("psOnePass", "psThreePass")),
     "{t}: Error reading Report1.PassSetting: Invalid property value on line 5"),
    ("unterminated string", template(replace=("'Name'", "'Name")), "{t}: Invalid string constant on line 9"),
    ("truncated file", template()[:200], "{t}: "),
    ("unknown field", template(replace=("'Name'", "'Nmae'")),
     "{t}: Name1.DataField = 'Nmae': The data pipeline Employees has no field Nmae"),
    ("unknown break field", template(group=GROUP.format(field="Regoin")),
     "{t}: Group1.BreakName = 'Regoin': The data pipeline Employees has no field Regoin"),
    ("unknown pipeline", template(replace=("DataPipeline = Employees\n      mm", "DataPipeline = Nobody\n      mm")),
     "{t}: Name1.DataPipeline = 'Nobody': No data pipeline is named Nobody"),
    ("EAN-13 with a letter", template(extra=BAR_CODE.format(type="bcEAN_13", data="'12345678901A'", bar="")),
     "{t}: Code1.Data = '12345678901A': EAN-13 barcodes must be numeric"),
    ("EAN-13 of three digits", template(extra=BAR_CODE.format(type="bcEAN_13", data="'123'", bar="")),
     "{t}: Code1.Data = '123': EAN-13 barcodes must be 12 digits (13 with check digit)"),
    ("Code 128 of Thai text", template(extra=BAR_CODE.format(type="bcCode128", data="#3585#3586", bar="")),
     "{t}: Code1.Data = 'กข': Code 128 data must begin with a start character"),
    ("unknown merge field", template(extra=LETTER),
     "{t}: Letter1.RichText = 'Nmae': The data pipeline Employees has no field Nmae"),
    ("left near 2^31", template(replace=("mmLeft = 5000", "mmLeft = 2147483647")),
     "{t}: Error reading Name1.mmLeft: Invalid property value: 2147483647 is beyond any page (at most 5080000 "
     "thousandths of a millimetre) on line 11"),
    ("height below -5.08 m", template(replace=("mmHeight = 5000", "mmHeight = -5080001")),
     "{t}: Error reading Name1.mmHeight: Invalid property value: -5080001 is beyond any page"),
    ("band height as a float", template(replace=("mmHeight = 8000", "mmHeight = 3.0E9")),
     "{t}: Error reading Detail1.mmHeight: Invalid property value on line 7"),
    ("band height past 5.08 m", template(replace=("mmHeight = 8000", "mmHeight = 5080001")),
     "{t}: Error reading Detail1.mmHeight: Invalid property value: 5080001 is beyond any page"),
    ("paper height", template(replace=("  PassSetting", "  PrinterSetup.mmPaperHeight = 99999999\n  PassSetting")),
     "{t}: Error reading Report1.PrinterSetup.mmPaperHeight: Invalid property value: 99999999 is beyond any page"),
    ("group bands outside the group",
     template(group=GROUP.format(field="Region").replace("Employees\n", "Employees\n  end\n", 1)),
     "{t}: GroupHeader1: a TrpGroupHeaderBand stands outside any group on line 21"),
    ("an end too many", template() + "end\n", "{t}: Text after the object's last end on line 18"),
    ("pen width near 2^31", template(extra=SHAPE.format(width=2147483647)),
     "{t}: Error reading Frame1.Pen.Width: Invalid property value: 2147483647 is beyond any page (at most 19200 "
     "screen pixels) on line 17"),
    ("pen width past 5.08 m", template(extra=SHAPE.format(width=19201)),
     "{t}: Error reading Frame1.Pen.Width: Invalid property value: 19201 is beyond any page"),
    ("bar width near 2^31", template(extra=BAR_CODE.format(type="bcCode39", data="'A1'", bar="      mmBarWidth = 2147483647\n")),
     "{t}: Error reading Code1.mmBarWidth: Invalid property value: 2147483647 is beyond any page (at most 5080000 "
     "thousandths of a millimetre) on line 19"),
    ("bar width of a page", template(extra=BAR_CODE.format(type="bcCode39", data="'A1'", bar="      mmBarWidth = 5080000\n")),
     "{t}: Error reading Code1.mmBarWidth: Invalid property value: 5080000 is beyond the widest bar (at most 2540 "
     "thousandths of a millimetre) on line 19"),
    ("bar width of 10^8", template(extra=BAR_CODE.format(type="bcCode39", data="'A1'", bar="      mmBarWidth = 100000000\n")),
     "{t}: Error reading Code1.mmBarWidth: Invalid property value: 100000000 is beyond any page"),
    ("bar width below 0", template(extra=BAR_CODE.format(type="bcCode39", data="'A1'", bar="      mmBarWidth = -5000\n")),
     "{t}: Error reading Code1.mmBarWidth: Invalid property value: -5000 is below the narrowest bar (at least "),
    ("wide-bar ratio of 0", template(extra=BAR_CODE.format(type="bcCode39", data="'A1'", bar="      mmWideBarRatio = 0\n")),
     "{t}: Error reading Code1.mmWideBarRatio: Invalid property value: 0 is no ratio above 0 on line 19"),
    ("region in a region", template(extra=obj(4, "Card1", "TrpRegion", obj(0, "Card2", "TrpRegion"))),
     "{t}: Card2: a TrpRegion cannot stand inside Card1, a TrpRegion on line 17"),
    ("band in a band", template(extra=obj(4, "Title1", "TrpTitleBand", LABEL)),
     "{t}: Title1: a TrpTitleBand cannot stand inside Detail1, a TrpDetailBand on line 16"),
    ("band in a region", template(extra=obj(4, "Card1", "TrpRegion", obj(0, "Title1", "TrpTitleBand"))),
     "{t}: Title1: a TrpTitleBand cannot stand inside Card1, a TrpRegion on line 17"),
    ("group with its header in a detail band",
     template(extra=obj(4, "Group1", "TrpGroup", GROUP_HEAD + "\n" + obj(0, "GroupHeader1", "TrpGroupHeaderBand"))),
     "{t}: Group1: a TrpGroup cannot stand inside Detail1, a TrpDetailBand on line 16"),
    ("detail band in a group", template(group=obj(2, "Group1", "TrpGroup", GROUP_HEAD + "\n" + obj(
        0, "GroupHeader1", "TrpGroupHeaderBand") + obj(0, "Detail2", "TrpDetailBand", LABEL))),
     "{t}: Detail2: a TrpDetailBand cannot stand inside Group1, a TrpGroup on line 22"),
    ("second header band of a group", template(group=obj(2, "Group1", "TrpGroup", GROUP_HEAD + "\n" + obj(
        0, "GroupHeader1", "TrpGroupHeaderBand") + obj(0, "GroupHeader2", "TrpGroupHeaderBand", LABEL))),
     "{t}: GroupHeader2: Group1 already holds a TrpGroupHeaderBand, GroupHeader1 on line 22"),
    ("report in a band", template(extra=obj(4, "Report2", "TrpReport", obj(0, "Detail2", "TrpDetailBand"))),
     "{t}: Report2: a TrpReport cannot stand inside Detail1, a TrpDetailBand on line 16"),
    ("child report in a band", template(extra=obj(4, "ChildReport1", "TrpChildReport", obj(0, "Title1", "TrpTitleBand"))),
     "{t}: ChildReport1: a TrpChildReport cannot stand inside Detail1, a TrpDetailBand on line 16"),
    ("sub-report in a text", template(extra=obj(4, "Label1", "TrpLabel", obj(0, "SubReport1", "TrpSubReport"))),
     "{t}: SubReport1: a TrpSubReport cannot stand inside Label1, a TrpLabel on line 17"),
    ("child reports directly under the report", template(group=obj(2, "ChildReport1", "TrpChildReport") + obj(
        2, "ChildReport2", "TrpChildReport")),
     "{t}: ChildReport1: a TrpChildReport cannot stand inside Report1, a TrpReport on line 17"),
    ("second child report of a sub-report", template(extra=obj(4, "SubReport1", "TrpSubReport", obj(
        0, "ChildReport1", "TrpChildReport") + obj(0, "ChildReport2", "TrpChildReport"))),
     "{t}: ChildReport2: SubReport1 already holds a TrpChildReport, ChildReport1 on line 19"),
    ("second detail band", template(group=obj(2, "Detail2", "TrpDetailBand", LABEL)),
     "{t}: Detail2: Report1 already holds a TrpDetailBand, Detail1 on line 17"),
    ("label outside any band", template(group=obj(2, "Label1", "TrpLabel")),
     "{t}: Label1: a TrpLabel cannot stand inside Report1, a TrpReport on line 17"),
    ("search criterion in a band", template(extra=obj(4, "Criterion1", "TrpAutoSearchField", CRITERION)),
     "{t}: Criterion1: a TrpAutoSearchField cannot stand inside Detail1, a TrpDetailBand on line 16"),
    ("field in a region", template(extra=obj(4, "Card1", "TrpRegion", obj(0, "Field1", "TrpField", "FieldName = 'Region'"))),
     "{t}: Field1: a TrpField cannot stand inside Card1, a TrpRegion on line 17"),
    ("pipeline in a band", template(extra=obj(4, "Pipeline2", "TrpTextPipeline", "FileName = 'other.csv'")),
     "{t}: Pipeline2: a TrpTextPipeline cannot stand inside Detail1, a TrpDetailBand on line 16"),
    ("search criterion under a child report", template(extra=obj(4, "SubReport1", "TrpSubReport", obj(
        0, "ChildReport1", "TrpChildReport", obj(0, "Criterion1", "TrpAutoSearchField", CRITERION)))),
     "{t}: Criterion1: a TrpAutoSearchField cannot stand inside ChildReport1, a TrpChildReport on line 18"),
    ("field directly under the report", template(group=obj(2, "Field1", "TrpField", "FieldName = 'Region'")),
     "{t}: Field1: a TrpField cannot stand inside Report1, a TrpReport on line 17"),
    ("pipeline directly under the report", template(group=obj(2, "Pipeline2", "TrpTextPipeline",
                                                                  "FileName = 'other.csv'")),
     "{t}: Pipeline2: a TrpTextPipeline cannot stand inside Report1, a TrpReport on line 17"),
    # Data modules (--data) holding what a pipeline cannot: each refused naming the data file and the
    # line (line 16, before the pipeline's end), where rtm once crashed opening the data.
    ("criterion in a pipeline", template(), "{m}: Criterion1: a TrpAutoSearchField cannot stand inside Employees, a "
                                             "TrpTextPipeline on line 16"),
    ("criteria group in a pipeline", template(), "{m}: Group1: a TrpAutoSearchGroup cannot stand inside Employees, a "
                                                  "TrpTextPipeline on line 16"),
    ("parameter in a pipeline", template(), "{m}: Parameter1: a TrpParameter cannot stand inside Employees, a "
                                             "TrpTextPipeline on line 16"),
    ("child pipeline in a pipeline", template(), "{m}: Child1: a TrpChildTextPipeline cannot stand inside Employees, a "
                                                  "TrpTextPipeline on line 16"),
    ("label in a pipeline", template(), "{m}: Label1: a TrpLabel cannot stand inside Employees, a TrpTextPipeline on "
                                         "line 16"),
    ("data module cut short", template(), "{m}: "),
    ("own template", template(extra=NAMED_CHILD.replace("{name}", "own-template.rtm")),
     "own-template.rtm is already being loaded ({t} -> own-template.rtm); named in {t} on line 17"),
    ("child template naming itself", template(extra=NAMED_CHILD.replace("{name}", "self.rtm")),
     "self.rtm is already being loaded ({t} -> self.rtm -> self.rtm); named in self.rtm on line 4; named in {t} on "
     "line 17"),
    ("child templates naming each other", template(extra=NAMED_CHILD.replace("{name}", "a.rtm")),
     "a.rtm is already being loaded ({t} -> a.rtm -> b.rtm -> a.rtm); named in b.rtm on line 4; named in a.rtm on line "
     "4; named in {t} on line 17"),
    ("child templates past the bound", template(extra=NAMED_CHILD.replace("{name}", "d1.rtm")),
     "d16.rtm would nest templates deeper than 16 ({t} -> d1.rtm -> d2.rtm -> "),
    ("child template naming a folder", template(extra=NAMED_CHILD.replace("{name}", "cases")),
     "cases is a folder, not a template file; named in {t} on line 17"),
    ("child template name holding a NUL", template(extra=NAMED_CHILD.replace("{name}", "child.rtm'#0'x")),
     "The template name 'child.rtm#0x' holds a NUL byte (#0): no file has such a name; named in {t} on line 17"),
    ("missing data file", template(), "{t}: Cannot open file \"{d}.missing\""),
    ("missing image", template(extra=IMAGE),
     "{t}: Photo1.Photo = '{p}.missing': No image file of that name (record 1)"),
    ("unreadable image", template(extra=IMAGE), "{p} (Photo1, record 1): "),
    ("unreadable JPEG", template(extra=IMAGE), "{p} (Photo1, record 1): JPEG error: "),
]

# The pictures the unreadable cases name: their extension and bytes.
BROKEN_PICTURES = {"unreadable image": (".png", b"\x89PNG\r\n\x1a\nthis is no image"),
                   "unreadable JPEG": (".jpg", b"\xff\xd8\xff\xe0\x00\x10JFIF\x00")}

# What the data modules of the cases above hold besides the pipeline's fields (None: cut short).
PIPELINE_END = "end\n"
DATA_MODULES = {
    "criterion in a pipeline": obj(2, "Criterion1", "TrpAutoSearchField", CRITERION),
    "criteria group in a pipeline": obj(2, "Group1", "TrpAutoSearchGroup"),
    "parameter in a pipeline": obj(2, "Parameter1", "TrpParameter"),
    "child pipeline in a pipeline": obj(2, "Child1", "TrpChildTextPipeline", "FileName = 'other.csv'"),
    "label in a pipeline": obj(2, "Label1", "TrpLabel"),
    "data module cut short": None,
}

# The child templates the cases above name, beside the template (None: a folder).
CHILD_FILES = {
    "child template naming itself": {"self.rtm": CHILD_TEMPLATE.replace("{name}", "self.rtm")},
    "child templates naming each other": {"a.rtm": CHILD_TEMPLATE.replace("{name}", "b.rtm"),
                                          "b.rtm": CHILD_TEMPLATE.replace("{name}", "a.rtm")},
    "child templates past the bound": {"d%d.rtm" % i: CHILD_TEMPLATE.replace("{name}", "d%d.rtm" % (i + 1))
                                       for i in range(1, 17)},
    "child template naming a folder": {"cases": None},
    # The name the NUL would cut it to names a file: it must not be read.
    "child template name holding a NUL": {"child.rtm": CHILD_TEMPLATE.replace("{name}", "child.rtm")},
}

# Page lists that name no page from 1 on: refused before anything is generated.
PAGE_LISTS = ["0", "", "-0", "0-0"]   # a list holding letters is wrong usage (tests/tools/usage)


def check_case(rtm, folder, name, text, message, data, image, options=()):
    path = write_text(folder, name.replace(" ", "-") + ".rtm", text, encoding="cp874")
    for child, child_text in CHILD_FILES.get(name, {}).items():
        if child_text is None:
            os.makedirs(os.path.join(folder, child), exist_ok=True)
        else:
            write_text(folder, child, child_text)
    if name in BROKEN_PICTURES:
        extension, picture = BROKEN_PICTURES[name]
        image = os.path.splitext(image)[0] + extension
        with open(image, "wb") as f:
            f.write(picture)
    rows = "Somchai,North,{p}\nAnan,South,{p}\n".format(
        p=image + (".missing" if name == "missing image" else ""))
    write_text(folder, "people.csv", rows)
    module = PIPELINE.format(data=data + (".missing" if name == "missing data file" else ""))
    if name in DATA_MODULES:
        held = DATA_MODULES[name]
        module = module[:-len(PIPELINE_END)] + held + PIPELINE_END if held is not None else module[:120]
    pipeline = write_text(folder, "pipeline.dfm", module)
    out = os.path.join(folder, "out.pdf")
    kept = name == "unknown field"   # a PDF already there stays as it was
    if kept:
        with open(out, "wb") as f:
            f.write(b"the old file")
    # Child templates are named relative to the folder rtm runs in; its messages are read in the
    # locale's character set, UTF-8 here.
    result = subprocess.run([rtm, "print", path, "--data", pipeline, "--device", "PDF", "--out", out, *options],
                            capture_output=True, cwd=folder, env=dict(os.environ, LC_ALL="C.UTF-8"))
    stderr = result.stderr.decode("utf-8", "replace")
    expected = message.format(t=path, d=data, p=image, m=pipeline)
    if result.returncode != 1:
        fail("%s: exit status %d %r" % (name, result.returncode, stderr))
    if "Sanitizer" in stderr or "runtime error" in stderr:
        fail("%s: %s" % (name, stderr))
    if expected not in stderr:
        fail("%s: %r not in %r" % (name, expected, stderr))
    left = sorted(n for n in os.listdir(folder) if n.startswith(".") or n == "out.pdf")
    if left != (["out.pdf"] if kept else []):
        fail("%s: left behind %r" % (name, left))
    if kept:
        with open(out, "rb") as f:
            if f.read() != b"the old file":
                fail(name + ": the old PDF was changed")
        os.remove(out)


def check_lenient(rtm, folder, data):
    path = write_text(folder, "lenient.rtm", template(replace=("'Name'", "'Nmae'")))
    write_text(folder, "people.csv", "Somchai,North,x\n")
    pipeline = write_text(folder, "pipeline.dfm", PIPELINE.format(data=data))
    out = os.path.join(folder, "lenient.pdf")
    result = subprocess.run([rtm, "print", path, "--data", pipeline, "--device", "PDF", "--out", out, "--lenient"],
                            capture_output=True)
    if result.returncode != 0 or b"has no field Nmae" not in result.stderr or not os.path.exists(out):
        fail("--lenient: exit %d %r" % (result.returncode, result.stderr))


def main():
    rtm = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        data = os.path.join(folder, "people.csv")
        image = os.path.join(folder, "photo.png")
        for name, text, message in CASES:
            check_case(rtm, folder, name, text, message, data, image)
        for pages in PAGE_LISTS:
            check_case(rtm, folder, "pages " + pages, template(),
                       "--pages '%s' names no page: pages are numbered from 1" % pages, data, image, ("--pages", pages))
        check_lenient(rtm, folder, data)
    print("ok")


if __name__ == "__main__":
    main()
