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
("0", "", "abc", "-0"), a missing data file, an image file a record names that does not exist, one
that is no image and a JPEG cut short (found while printing, with the first record that names
it).  With --lenient the unknown field still gets its message, and the report prints.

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
    ("missing data file", template(), "{t}: Cannot open file \"{d}.missing\""),
    ("missing image", template(extra=IMAGE),
     "{t}: Photo1.Photo = '{p}.missing': No image file of that name (record 1)"),
    ("unreadable image", template(extra=IMAGE), "{p} (Photo1, record 1): "),
    ("unreadable JPEG", template(extra=IMAGE), "{p} (Photo1, record 1): JPEG error: "),
]

# The pictures the unreadable cases name: their extension and bytes.
BROKEN_PICTURES = {"unreadable image": (".png", b"\x89PNG\r\n\x1a\nthis is no image"),
                   "unreadable JPEG": (".jpg", b"\xff\xd8\xff\xe0\x00\x10JFIF\x00")}

# Page lists that name no page from 1 on: refused before anything is generated.
PAGE_LISTS = ["0", "", "abc", "-0", "0-0"]


def check_case(rtm, folder, name, text, message, data, image, options=()):
    path = write_text(folder, name.replace(" ", "-") + ".rtm", text, encoding="cp874")
    if name in BROKEN_PICTURES:
        extension, picture = BROKEN_PICTURES[name]
        image = os.path.splitext(image)[0] + extension
        with open(image, "wb") as f:
            f.write(picture)
    rows = "Somchai,North,{p}\nAnan,South,{p}\n".format(
        p=image + (".missing" if name == "missing image" else ""))
    write_text(folder, "people.csv", rows)
    pipeline = write_text(folder, "pipeline.dfm",
                          PIPELINE.format(data=data + (".missing" if name == "missing data file" else "")))
    out = os.path.join(folder, "out.pdf")
    kept = name == "unknown field"   # a PDF already there stays as it was
    if kept:
        with open(out, "wb") as f:
            f.write(b"the old file")
    result = subprocess.run([rtm, "print", path, "--data", pipeline, "--device", "PDF", "--out", out, *options],
                            capture_output=True)
    stderr = result.stderr.decode("utf-8", "replace")
    expected = message.format(t=path, d=data, p=image)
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
    rtm = sys.argv[1]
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
