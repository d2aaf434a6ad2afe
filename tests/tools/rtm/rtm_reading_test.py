#!/usr/bin/env python3
"""What rtm makes of templates as people write them by hand:

1. A sub-report whose child report is kept in a template of its own (SaveAsTemplate, Template.FileName):
   rtm pages prints the child's text, and rtm convert writes the sub-report back with its child, whose
   converted file prints the same pages.
2. PrinterSetup.PaperName without the two lengths gives the page that paper's size (across in landscape);
   lengths beside the name win; a name nobody knows leaves the locale's page.
3. A report that names a pipeline and keeps AutoStop prints its first record only and says so on
   standard error, a child report too (named); AutoStop = False prints every record and says nothing.
   A child over its master's pipeline in the detail band prints each master's record whatever its
   AutoStop, and nothing is said; in the summary it runs the pipeline itself and is warned of.
4. Page texts go out in UTF-8 where the locale says UTF-8 and in code page 874 otherwise, to a pipe and to
   a terminal alike, and in code page 874 under any locale with --encoding cp874; grep finds a Thai title.
5. A region holding a label, a line and a memo at one mmLeft: the three start at the same place, in the
   page dump and in the PDF's pixels (pdftoppm, when installed).
6. A sub-report over a pipeline that goes on over the parent's pages prints every record once and ends:
   a child flowing down a growing title band (150 employees), and a fixed box of two records with
   TraverseAllData (5 employees: boxes of 2, 2 and 1 on three pages).
7. What a template cannot keep is said on standard error with the property and line, once each, and
   the template still converts and prints: a password and a caption with characters outside code page
   874 (read with '?'), a language no module answers; background printing switched on is written
   back, and rtm print still prints in the foreground.
8. Masters without details, which SkipWhenNoRecords leaves out, are counted on standard error; with it
   False they print; the same with the details in no order of their masters.  Data as people have
   it, in one pass and two and every output (the dump, the PDF, the printer's job, the report-text
   file, an archive read back): a detail file in no order prints each master's own rows under it
   with their sum, a quoted name's doubled quotes read as one, a note column on some rows only is
   read and told once, a code page 874 template whose only Thai pairs as UTF-8 prints its Thai, a
   link of a number field and a text field compares numbers, a master key twice prints its rows
   under both and tells them, a UTF-8 file of Latin letters without a mark reads as UTF-8, three
   levels deep no printed row is told; amounts with group separators are refused naming the line.
9. A child report in a static band prints the rows its box holds and says on standard error that it left
   out the rest; in a dynamic band it prints them all and says nothing.
10. A group over a text pipeline whose values come back after others says so on standard error, once,
   naming the field and its data, in one pass and in two; data in the group's order, pages generated
   again, an inner group whose values start anew in each of its outer group's, and a group in a child
   over each master's details, whose values start anew with each master, say nothing.
Usage: rtm_reading_test.py RTM.
"""
import os
import pty
import shutil
import subprocess
import sys
import tempfile
import textwrap

from rtm_fixtures import child_sub_report, fail, rtm_run, succeeded

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
EXAMPLES = os.path.join(ROOT, "docs", "examples")


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(text.encode("cp874") if isinstance(text, str) else text)
    return path


def title_report(body, setup="", extra=""):
    """A report with a title band holding body (its objects' text, indented for the band)."""
    return ("object Report1: TrpReport\n  Version = '10.09'\n%s%s  object Title1: TrpTitleBand\n"
            "    mmHeight = 60000\n%s  end\nend\n" % (setup, extra, body))


LABEL = ("    object Label1: TrpLabel\n      Caption = '%s'\n      mmLeft = 0\n      mmTop = 0\n"
         "      mmWidth = 50000\n      mmHeight = 5000\n    end\n")

CHILD = """object ChildReport1: TrpChildReport
  object ChildTitle1: TrpTitleBand
    mmHeight = 10000
    object ChildLabel1: TrpLabel
      Caption = 'Text of the child'
      mmLeft = 5000
      mmTop = 2000
      mmWidth = 80000
      mmHeight = 5000
    end
  end
end
"""

SUB_REPORT = child_sub_report("child.rtm")


def texts(dump):
    return [line.split(" ", 5)[5] for line in dump.decode("cp874").splitlines() if line.startswith("TrpDrawText")]


def check_child_template(rtm, folder):
    write(folder, "child.rtm", CHILD)
    main = write(folder, "main.rtm", title_report(LABEL % "Main title" + SUB_REPORT))
    pages = succeeded("rtm pages of the sub-report", rtm, "pages", main, cwd=folder).stdout
    if texts(pages) != ["Main title", "Text of the child"]:
        fail("the child kept in its own template did not print: %r" % pages)
    converted = os.path.join(folder, "converted.rtm")
    succeeded("rtm convert of the sub-report", rtm, "convert", main, converted, "--text", cwd=folder)
    with open(converted, "rb") as f:
        if b"object ChildLabel1: TrpLabel" not in f.read():
            fail("rtm convert wrote the sub-report without its child")
    again = succeeded("rtm pages of the converted template", rtm, "pages", converted, cwd=folder).stdout
    if again != pages:
        fail("the converted template prints %r, not %r" % (again, pages))


def check_paper_names(rtm, folder):
    cases = [
        ("  PrinterSetup.PaperName = 'A4'\n", "210000 297000"),
        ("  PrinterSetup.PaperName = 'Legal'\n", "215900 355600"),
        ("  PrinterSetup.Orientation = poLandscape\n  PrinterSetup.PaperName = 'A4'\n", "297000 210000"),
        ("  PrinterSetup.PaperName = 'A4'\n  PrinterSetup.mmPaperHeight = 200000\n"
         "  PrinterSetup.mmPaperWidth = 100000\n", "100000 200000"),
        ("  PrinterSetup.PaperName = 'Folio'\n", "215900 279401"),
        ("", "215900 279401"),
    ]
    for setup, size in cases:
        path = write(folder, "paper.rtm", title_report(LABEL % "x", setup))
        first = succeeded("rtm pages with %r" % setup, rtm, "pages", path).stdout.decode().splitlines()[0]
        if first.split()[2:4] != size.split():
            fail("%r gives the page %r, not %s" % (setup, first, size))


DETAIL = """object Report1: TrpReport
  Version = '10.09'
%s  DataPipeline = Employees
  object Detail1: TrpDetailBand
    mmHeight = 6000
    object Name1: TrpDBText
      DataPipeline = Employees
      DataField = 'Name'
      mmLeft = 0
      mmTop = 0
      mmWidth = 80000
      mmHeight = 5000
    end
  end
end
"""


def check_auto_stop(rtm, folder):
    for auto_stop, one in (("", True), ("  AutoStop = False\n", False)):
        path = write(folder, "auto.rtm", DETAIL % auto_stop)
        run = succeeded("rtm pages %r" % auto_stop, rtm, "pages", path, "--data", "data/employees.dfm", cwd=EXAMPLES)
        said = b"AutoStop = False" in run.stderr
        if (len(texts(run.stdout)) == 1) != one or said != one:
            fail("AutoStop %r: %d record(s) printed, standard error %r" % (auto_stop, len(texts(run.stdout)),
                                                                           run.stderr))
    if b"first record only" not in succeeded("rtm pages", rtm, "pages", write(folder, "auto.rtm", DETAIL % ""),
                                             "--data", "data/employees.dfm", cwd=EXAMPLES).stderr:
        fail("the AutoStop warning does not say what happens")
    # A child report over a pipeline is warned of by name; the main report, without one, is not.
    for text, warned in ((sub_over_data("", child_setting=""), True), (sub_over_data(""), False)):
        path = write(folder, "child-auto.rtm", text)
        run = succeeded("rtm pages of a child", rtm, "pages", path, "--data", "data/employees.dfm", cwd=EXAMPLES)
        expected = (path.encode() + b": the child report ChildReport1 names a data pipeline but leaves AutoStop at "
                    b"True, so it prints its first record only; write AutoStop = False to print every record\n"
                    if warned else b"")
        if run.stderr != expected or (len(texts(run.stdout)) == 1) != warned:
            fail("child AutoStop %s: %d record(s) printed, standard error %r" % (not warned, len(texts(run.stdout)),
                                                                             run.stderr))


# A child report (to stand in a sub-report) over child printing child's Name, with setting among its
# properties.
CHILD_REPORT = """      object ChildReport1: TrpChildReport
%(setting)s        DataPipeline = %(child)s
        object ChildDetail1: TrpDetailBand
          mmHeight = 6000
          object ChildName1: TrpDBText
            DataPipeline = %(child)s
            DataField = 'Name'
            mmLeft = 0
            mmTop = 0
            mmWidth = 80000
            mmHeight = 5000
          end
        end
      end
"""


def child_report(child, setting=""):
    return CHILD_REPORT % {"child": child, "setting": setting}


def child_beside_master(band, master, child, child_setting="", static_box=None):
    """A report over master whose band (name: class, dynamic) prints master's Name and, beside it, a
    child report over child printing child's Name, with child_setting among its properties.  With
    static_box (thousandths of a millimetre) the band is static and it and the child's box that high."""
    name, kind = band.split(": ")
    height = "PrintHeight = phDynamic\n    mmHeight = 6000" if static_box is None else "mmHeight = %d" % static_box
    return """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipeline = %(master)s
  object %(name)s: %(kind)s
    %(height)s
    object Name1: TrpDBText
      DataPipeline = %(master)s
      DataField = 'Name'
      mmLeft = 0
      mmTop = 0
      mmWidth = 80000
      mmHeight = 5000
    end
    object SubReport1: TrpSubReport
      mmLeft = 90000
      mmTop = 0
      mmWidth = 90000
      mmHeight = %(box)d
%(child)s    end
  end
end
""" % {"master": master, "name": name, "kind": kind, "child": child_report(child, child_setting), "height": height,
       "box": 5000 if static_box is None else static_box}


def check_child_over_master_auto_stop(rtm, folder):
    names = csv_names("employees.csv")
    # Beside each record the child prints it, AutoStop or not: no warning.  In the summary the child
    # runs the pipeline itself: AutoStop stops it at the first record, and the warning says so.
    for band, printed, warned in (("Detail1: TrpDetailBand", [n for name in names for n in (name, name)], False),
                                  ("Summary1: TrpSummaryBand", names[-1:] + names[:1], True)):
        path = write(folder, "child-master.rtm", child_beside_master(band, "Employees", "Employees"))
        run = succeeded("rtm pages of %s" % band, rtm, "pages", path, "--data", "data/employees.dfm", cwd=EXAMPLES)
        got = [name for page in names_per_page(run.stdout) for name in page]
        if got != printed or (b"AutoStop" in run.stderr) != warned:
            fail("a child over the master's pipeline in %s printed %r, said %r" % (band, got, run.stderr))


def check_child_in_a_static_band(rtm, folder):
    names = csv_names("employees.csv")
    # A static summary band 20 mm high holds three of the child's 6 mm rows: the rest is left out, as
    # such a band is designed to, and said; a dynamic band prints them all and says nothing.
    said = (b": the child report ChildReport1 printed only what its box holds in Summary1 and left out the rest "
            b"(write PrintHeight = phDynamic in Summary1 to print it whole)\n")
    for static_box, printed, warning in ((20000, names[-1:] + names[:3], said), (None, names[-1:] + names, b"")):
        template = child_beside_master("Summary1: TrpSummaryBand", "Employees", "Employees",
                                       "        AutoStop = False\n", static_box)
        path = write(folder, "child-static.rtm", template)
        run = succeeded("rtm pages of a child in a static band", rtm, "pages", path, "--data", "data/employees.dfm",
                        cwd=EXAMPLES)
        got = [name for page in names_per_page(run.stdout) for name in page]
        if got != printed or run.stderr != (path.encode() + warning if warning else b""):
            fail("a child in a summary band of box %r printed %r, said %r" % (static_box, got, run.stderr))


MASTERS = "M1,K1\nM2,K2\nM3,K3\nM4,K4\n"
DETAILS = "K2,D2.1\nK2,D2.2\nK4,D4.1\n"
MASTERS_DATA = """object Masters: TrpTextPipeline
  FileName = 'masters.csv'
  object MastersName: TrpField
    FieldName = 'Name'
    FieldLength = 10
  end
  object MastersKey: TrpField
    FieldName = 'Key'
    FieldLength = 10
  end
end
"""
DETAILS_DATA = """object Details: TrpTextPipeline
  FileName = 'details.csv'
  MasterDataPipelineName = 'Masters'
%s  object DetailsKey: TrpField
    FieldName = 'Key'
    FieldLength = 10
  end
  object DetailsName: TrpField
    FieldName = 'Name'
    FieldLength = 10
  end
  object DetailsLink: TrpMasterFieldLink
    MasterFieldName = 'Key'
    DetailFieldName = 'Key'
  end
end
"""


def check_skipped_masters(rtm, folder):
    write(folder, "masters.csv", MASTERS)
    write(folder, "masters.dfm", MASTERS_DATA)
    template = child_beside_master("Detail1: TrpDetailBand", "Masters", "Details", "        AutoStop = False\n")
    path = write(folder, "skipped.rtm", template)
    cases = (("", ["M2", "D2.1", "D2.2", "M4", "D4.1"],
              b": left out 2 records of Masters without records in Details (SkipWhenNoRecords = "
              b"True; write SkipWhenNoRecords = False in Details to print them)\n"),
             ("  SkipWhenNoRecords = False\n", ["M1", "M2", "D2.1", "D2.2", "M3", "M4", "D4.1"], b""))
    # The details in their masters' order, and in no order (each master's rows in theirs).
    for details, (skip, printed, said) in ((d, case) for d in (DETAILS, "K4,D4.1\nK2,D2.1\nK2,D2.2\n") for case in cases):
        write(folder, "details.csv", details)
        write(folder, "details.dfm", DETAILS_DATA % skip)
        run = succeeded("rtm pages of linked data", rtm, "pages", path, "--data", "masters.dfm", "--data", "details.dfm",
                        cwd=folder)
        got = [name for page in names_per_page(run.stdout) for name in page]
        if got != printed or run.stderr != (path.encode() + said if said else b""):
            fail("masters without details (%r) printed %r, said %r" % (skip, got, run.stderr))


# A report over Masters whose band lists each master's rows of Details (Key, Name, Amount) in a child
# with their sum, and the sum of every row in the summary; its title is Thai whose code page 874
# bytes pair as UTF-8 ("ลด" is the bytes of U+0174, "รถ" those of U+00F6).
AS_WRITTEN_DETAILS = """object Details: TrpTextPipeline
  FileName = 'rows.csv'
  MasterDataPipelineName = 'Masters'
  SkipWhenNoRecords = False
  object DetailsKey: TrpField
    FieldName = 'Key'
  end
  object DetailsName: TrpField
    FieldName = 'Name'
    FieldLength = 30
  end
  object DetailsAmount: TrpField
    FieldName = 'Amount'
    DataType = dtDouble
  end
  object DetailsLink: TrpMasterFieldLink
    MasterFieldName = 'Key'
    DetailFieldName = 'Key'
  end
end
"""


def as_written_report(passes):
    return """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  PassSetting = %s
  DataPipeline = Masters
  object Title1: TrpTitleBand
    mmHeight = 8000
%s  end
  object Detail1: TrpDetailBand
    Save = True
    PrintHeight = phDynamic
    mmHeight = 6000
    object Name1: TrpDBText
      Save = True
      DataPipeline = Masters
      DataField = 'Name'
      mmLeft = 0
      mmTop = 0
      mmWidth = 40000
      mmHeight = 5000
    end
    object SubReport1: TrpSubReport
      mmLeft = 50000
      mmTop = 0
      mmWidth = 130000
      mmHeight = 5000
      object ChildReport1: TrpChildReport
        AutoStop = False
        DataPipeline = Details
        object ChildDetail1: TrpDetailBand
          Save = True
          mmHeight = 6000
          object RowName1: TrpDBText
            Save = True
            DataPipeline = Details
            DataField = 'Name'
            mmLeft = 0
            mmTop = 0
            mmWidth = 60000
            mmHeight = 5000
          end
          object RowAmount1: TrpDBText
            Save = True
            DataPipeline = Details
            DataField = 'Amount'
            DisplayFormat = '#,0.00'
            mmLeft = 70000
            mmTop = 0
            mmWidth = 40000
            mmHeight = 5000
          end
        end
        object ChildSummary1: TrpSummaryBand
          Save = True
          mmHeight = 6000
          object RowSum1: TrpDBCalc
            Save = True
            DataPipeline = Details
            DataField = 'Amount'
            DisplayFormat = 'S #,0.00'
            mmLeft = 70000
            mmTop = 0
            mmWidth = 40000
            mmHeight = 5000
          end
        end
      end
    end
    object Key1: TrpDBText
      Save = True
      DataPipeline = Masters
      DataField = 'Key'
      mmLeft = 182000
      mmTop = 0
      mmWidth = 8000
      mmHeight = 5000
    end
  end
  object Summary1: TrpSummaryBand
    Save = True
    mmHeight = 6000
    object Total1: TrpDBCalc
      Save = True
      DataPipeline = Details
      DataField = 'Amount'
      DisplayFormat = 'T #,0.00'
      mmLeft = 120000
      mmTop = 0
      mmWidth = 40000
      mmHeight = 5000
    end
  end
end
""" % (passes, LABEL.replace("Label1", "Title1Label") % "ลด รถ")


def drawn_texts(dump):
    """The texts of an rtm pages dump (UTF-8), data texts and totals alike, in page order."""
    return "\n".join(line.split(" ", 5)[5] for line in dump.decode().splitlines()
                     if line.startswith(("TrpDrawText ", "TrpDrawVariable ")))


def printed_texts(rtm, folder, template, passes, data, files=False):
    """What each output of the report shows, as text in page order: the dump, the PDF, the printer's
    job, the report-text file and an archive read back, and with Files the comma and tab files.
    Standard error of each run, which must be alike."""
    data = [arg for name in data for arg in ("--data", name)]
    shown, said = {}, set()
    run = succeeded("rtm pages", rtm, "pages", template, *data, "--encoding", "utf-8", cwd=folder)
    shown["dump"] = drawn_texts(run.stdout)
    said.add(run.stderr)
    for device, extension in (("PDF", "pdf"), ("Printer", "pdf"), ("ReportTextFile", "txt"), ("ArchiveFile", "raf")):
        out = os.path.join(folder, "as-written-%s-%s.%s" % (passes, device, extension))
        run = succeeded("rtm print " + device, rtm, "print", template, *data, "--device", device, "--out", out, cwd=folder)
        said.add(run.stderr)
        if device in ("PDF", "Printer"):
            shown[device] = subprocess.run(["pdftotext", "-layout", "-enc", "UTF-8", out, "-"], check=True,
                                           stdout=subprocess.PIPE).stdout.decode()
        elif device == "ReportTextFile":
            with open(out, "rb") as f:
                shown[device] = f.read().decode("cp874")
        else:
            dump = succeeded("rtm pages of the archive", rtm, "pages", out, "--encoding", "utf-8", cwd=folder).stdout
            shown[device] = drawn_texts(dump)
    for file_type in ("ftComma", "ftTab") if files else ():
        out = os.path.join(folder, "as-written-%s-%s.txt" % (passes, file_type))
        run = succeeded("rtm print " + file_type, rtm, "print", template, *data, "--device", "TextFile", "--file-type",
                        file_type, "--out", out, cwd=folder)
        said.add(run.stderr)
        with open(out, "rb") as f:
            shown[file_type] = f.read().decode("cp874")
    return shown, said


def field_data(name, file_name, fields, master="", links=()):
    """A data module: a text pipeline over file_name whose fields are (name, type) pairs; with a master,
    linked to it by (master field, detail field) pairs, and every master record printing
    (SkipWhenNoRecords = False)."""
    text = "object %s: TrpTextPipeline\n  FileName = '%s'\n" % (name, file_name)
    if master:
        text += "  MasterDataPipelineName = '%s'\n  SkipWhenNoRecords = False\n" % master
    for field, data_type in fields:
        text += "  object %s%s: TrpField\n    FieldName = '%s'\n    FieldLength = 30\n    DataType = %s\n  end\n" % (
            name, field, field, data_type)
    for master_field, detail_field in links:
        text += ("  object %s%sLink: TrpMasterFieldLink\n    MasterFieldName = '%s'\n    DetailFieldName = '%s'\n"
                 "  end\n") % (name, detail_field, master_field, detail_field)
    return text + "end\n"


def levels_report(passes, levels):
    """A report over the first of levels, (pipeline, field) pairs, printing each record's field and
    beside it a child report over the next level's pipeline, and so on: each level the rows of the
    one above it."""
    text = "object Text%d: TrpDBText\n  DataPipeline = %s\n  DataField = '%s'\n  mmLeft = 0\n  mmTop = 0\n"
    text += "  mmWidth = 30000\n  mmHeight = 5000\nend\n"
    sub = "object Sub%d: TrpSubReport\n  mmLeft = 30000\n  mmTop = 0\n  mmWidth = 150000\n  mmHeight = 5000\n"
    sub += "  object Child%d: TrpChildReport\n    AutoStop = False\n    DataPipeline = %s\n%s  end\nend\n"
    inner = ""
    for n, (pipeline, field) in reversed(list(enumerate(levels))):
        band = "object Detail%d: TrpDetailBand\n  PrintHeight = phDynamic\n  mmHeight = 6000\n" % n
        band += textwrap.indent(text % (n, pipeline, field) + inner, "  ") + "end\n"
        if n > 0:
            inner = sub % (n, n, pipeline, textwrap.indent(band, "    "))
    head = "object Report1: TrpReport\n  Version = '10.09'\n  AutoStop = False\n  PassSetting = %s\n" % passes
    return head + "  DataPipeline = %s\n" % levels[0][0] + textwrap.indent(band, "  ") + "end\n"


def three_levels_report(passes):
    """Departments, a child listing each one's employees, and under each employee a child listing its
    rows."""
    return levels_report(passes, [("Deps", "Code"), ("Emps", "Code"), ("Rows", "Name")])


DEPARTMENTS = field_data("Deps", "deps.csv", [("Code", "dtString")])
EMPLOYEES = field_data("Emps", "emps.csv", [("Code", "dtString"), ("Dep", "dtString")], "Deps", [("Code", "Dep")])
EMPLOYEE_ROWS = field_data("Rows", "rows.csv", [("Emp", "dtString"), ("Name", "dtString")], "Emps", [("Code", "Emp")])
NUMBERED_MASTERS = "M1,1\nM2,2\nM9,9\nM10,10\nM11,11\n"
NUMBER_MASTERS = MASTERS_DATA.replace("    FieldName = 'Key'\n", "    FieldName = 'Key'\n    DataType = dtInteger\n")
NOT_PRINTED = ("rows.csv, line %d: Key \"%s\" matches no record of Masters the report went through, so the record is not "
               "printed\n")
TWICE = ("rows.csv, line %d: Key \"E1\" matches two records of Masters (masters.csv, line 1 and line 3), so the record "
         "prints under both, and a total over both counts it twice\n")

# Data as people have it: (what, files, template, data modules, texts that print in this order,
# texts that print nowhere, standard error).
AS_WRITTEN = [
    ("a detail file in no order, a quoted name, a note column on some rows",
     {"masters.csv": MASTERS, "masters.dfm": MASTERS_DATA, "rows.dfm": AS_WRITTEN_DETAILS,
      "rows.csv": 'K4,"Hex ""M8"", Bolt",300.00\nK2,D2.1,10.00,paid late\nK4,D4.2,30.00\n'
                  "K2,D2.2,20.00,cash\nK1,D1.1,5.00\nK9,D9.1,99.00\n"},
     as_written_report, ["masters.dfm", "rows.dfm"],
     ["ลด รถ", "M1", "D1.1", "5.00", "S 5.00", "M2", "D2.1", "10.00", "D2.2", "20.00", "S 30.00", "M3", "M4",
      'Hex "M8", Bolt', "300.00", "D4.2", "30.00", "S 330.00", "T 365.00"], ["D9.1", "99.00"],
     b"rows.csv, line 2: the record has 4 fields where the pipeline reads 3; what follows field 3 is not read "
     b"(declare a field for each further value to read it)\n" + (NOT_PRINTED % (6, "K9")).encode()),
    # The master's key a number, the detail's a text (a text file's fields are text unless declared).
    ("a number master key, a text detail key in the master's order",
     {"masters.csv": NUMBERED_MASTERS, "masters.dfm": NUMBER_MASTERS, "rows.dfm": AS_WRITTEN_DETAILS,
      "rows.csv": "1,D1,1.00\n2,D2,2.00\n9,D9,9.00\n10,D10,10.00\n11,D11,11.00\n"},
     as_written_report, ["masters.dfm", "rows.dfm"],
     ["M1", "D1", "S 1.00", "M2", "D2", "S 2.00", "M9", "D9", "S 9.00", "M10", "D10", "S 10.00", "M11", "D11",
      "S 11.00", "T 33.00"], ["S 22.00"], b""),
    ("a number master key, a text detail key in no order, one of no number",
     {"masters.csv": NUMBERED_MASTERS, "masters.dfm": NUMBER_MASTERS, "rows.dfm": AS_WRITTEN_DETAILS,
      "rows.csv": "11,D11,11.00\n9,D9,9.00\nx9,DX,100.00\n1,D1,1.00\n10,D10,10.00\n2,D2,2.00\n"},
     as_written_report, ["masters.dfm", "rows.dfm"],
     ["M1", "D1", "S 1.00", "M2", "D2", "S 2.00", "M9", "D9", "S 9.00", "M10", "D10", "S 10.00", "M11", "D11",
      "S 11.00", "T 33.00"], ["DX", "100.00"],
     b'rows.csv, line 3: Key "x9" reads as no number, and the link compares it with Key of Masters, a number, so '
     b"the record is not printed\n"),
    ("a master key twice",
     {"masters.csv": "M1,E1\nM2,E2\nM3,E1\n", "masters.dfm": MASTERS_DATA, "rows.dfm": AS_WRITTEN_DETAILS,
      "rows.csv": "E1,A,100.00\nE2,B,200.00\nE1,C,30.00\n"},
     as_written_report, ["masters.dfm", "rows.dfm"],
     ["M1", "A", "100.00", "C", "30.00", "S 130.00", "M2", "B", "200.00", "S 200.00", "M3", "A", "100.00", "C",
      "30.00", "S 130.00", "T 460.00"], [], (TWICE % 1 + TWICE % 3).encode()),
    ("a UTF-8 file of Latin letters without a mark",
     {"masters.csv": MASTERS, "masters.dfm": MASTERS_DATA, "rows.dfm": AS_WRITTEN_DETAILS,
      "rows.csv": "K1,Caf\u00e9,5.00\nK2,Z\u00fcrich,10.00\n".encode("utf-8")},
     as_written_report, ["masters.dfm", "rows.dfm"],
     ["M1", "Caf?", "5.00", "M2", "Z?rich", "10.00", "T 15.00"], ["Cafร", "Zร"],
     b"rows.csv, line 1: characters outside code page 874 became '?'\n"
     b"rows.csv, line 2: characters outside code page 874 became '?'\n"),
    # An employee past the last of its department's is another department's: its rows are met
    # before its department comes, and still print there.
    ("three levels, each file in no order",
     {"deps.csv": "D1\nD2\nD3\n", "emps.csv": "E5,D3\nE1,D1\nE4,D3\nE3,D2\nE2,D1\n",
      "rows.csv": "E1,r1\nE2,r2\nE3,r3\nE4,r4\nE5,r5\nE2,r6\n",
      "deps.dfm": DEPARTMENTS, "emps.dfm": EMPLOYEES, "rows.dfm": EMPLOYEE_ROWS},
     three_levels_report, ["deps.dfm", "emps.dfm", "rows.dfm"],
     ["D1", "E1", "r1", "E2", "r2", "r6", "D2", "E3", "r3", "D3", "E5", "r5", "E4", "r4"], [], b""),
]


def check_text_file_lines(rtm, folder):
    """The comma and tab files of the first data as written, one pass and two: each band's texts on
    a line of their own, in the order they print, a master's own texts on its line (its key after
    its child), its child's rows after it (they joined the first masters' lines, a spreadsheet
    showing them under another employee)."""
    what, files, report, data, _, _, note = AS_WRITTEN[0]
    for name, text in files.items():
        write(folder, name, text)
    records = [["M1", "K1"], ["D1.1", "5.00"], ["S 5.00"], ["M2", "K2"], ["D2.1", "10.00"], ["D2.2", "20.00"],
               ["S 30.00"], ["M3", "K3"], ["M4", "K4"], ['Hex "M8", Bolt', "300.00"], ["D4.2", "30.00"], ["S 330.00"],
               ["T 365.00"]]
    quoted = lambda field: '"%s"' % field.replace('"', '""') if set(', "') & set(field) else field
    lines = {"ftComma": "\r\n".join(",".join(quoted(f) for f in record) for record in records),
             "ftTab": "\r\n".join("\t".join(record) for record in records)}
    for passes in ("psOnePass", "psTwoPass"):
        template = write(folder, "as-written.rtm", report(passes))
        shown, said = printed_texts(rtm, folder, template, passes, data, files=True)
        if said != {note}:
            fail("%s, %s: standard error %r" % (what, passes, said))
        for file_type, written in lines.items():
            if shown[file_type] != written:
                fail("%s, %s, %s: %r for %r" % (what, passes, file_type, shown[file_type], written))


def check_data_as_written(rtm, folder):
    """Data as people have it, in one pass and two and every output: each master's own rows under
    it with their sum, and a row whose key no master has under none, told; a quoted name's doubled
    quotes read as one; a note column filled on some rows only is read and told once; a template in
    code page 874 whose only Thai pairs as UTF-8 prints its Thai; a link of a number field and a text
    field compares numbers; a master key twice prints its rows under both, told; a UTF-8 file of
    Latin letters reads as UTF-8; three levels deep no printed row is told.  A detail file whose
    amounts carry a group separator is refused naming its line, no file written."""
    for what, files, report, data, expected, nowhere, note in AS_WRITTEN:
        for name, text in files.items():
            write(folder, name, text)
        for passes in ("psOnePass", "psTwoPass"):
            template = write(folder, "as-written.rtm", report(passes))
            shown, said = printed_texts(rtm, folder, template, passes, data)
            if said != {note}:
                fail("%s, %s: standard error %r" % (what, passes, said))
            for output, text in shown.items():
                at = 0
                for snippet in expected:
                    found = text.find(snippet, at)
                    if found < 0:
                        fail("%s, %s, %s: %r missing or out of order in %r" % (what, passes, output, snippet, text))
                    at = found + len(snippet)
                for snippet in nowhere:
                    if snippet in text:
                        fail("%s, %s, %s: %r printed in %r" % (what, passes, output, snippet, text))
    check_text_file_lines(rtm, folder)
    # Amounts typed with group separators: refused at the first such record, naming it; nothing written.
    write(folder, "masters.csv", MASTERS)
    write(folder, "masters.dfm", MASTERS_DATA)
    write(folder, "rows.dfm", AS_WRITTEN_DETAILS)
    write(folder, "rows.csv", "K2,D2.1,1,250.00\nK1,D1.1,5.00\n")
    template = write(folder, "as-written.rtm", as_written_report("psOnePass"))
    out = os.path.join(folder, "split.pdf")
    for args in (("pages", template), ("print", template, "--device", "PDF", "--out", out)):
        run = rtm_run(rtm, *args, "--data", "masters.dfm", "--data", "rows.dfm", cwd=folder)
        if (run.returncode != 1 or b"rows.csv, line 1: the record has 4 fields where the pipeline reads 3, and its "
                                   b"fields 3 and 4, \"1,250.00\", read as one amount" not in run.stderr
                or os.path.exists(out)):
            fail("amounts with group separators, rtm %s: exit %d %r" % (args[0], run.returncode, run.stderr))


def locale_env(**variables):
    """The environment with the locale variables given (LC_ALL, LC_CTYPE, LANG) and no others."""
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_CTYPE", "LANG")}
    env.update(variables)
    return env


def on_terminal(command, env):
    """The standard output of command run on a pseudo-terminal."""
    leader, follower = pty.openpty()
    process = subprocess.Popen(command, stdout=follower, stderr=subprocess.PIPE, env=env)
    os.close(follower)
    output = b""
    while True:
        try:
            chunk = os.read(leader, 4096)
        except OSError:
            break
        if not chunk:
            break
        output += chunk
    os.close(leader)
    if process.wait() != 0:
        fail("%r on a terminal: %r" % (command, process.stderr.read()))
    return output.replace(b"\r\n", b"\n")


def check_text_encoding(rtm, folder):
    """Page texts go out in the locale's character set, in a pipe as on a terminal, and in code page
    874 under any locale with --encoding cp874."""
    thai = "สวัสดี"
    path = write(folder, "thai.rtm", title_report(LABEL % thai))
    utf8, cp874 = thai.encode("utf-8"), thai.encode("cp874")
    cases = [
        (dict(LC_ALL="C.UTF-8"), [], False, utf8),
        (dict(LANG="th_TH.UTF-8"), [], False, utf8),
        (dict(LC_CTYPE="C.utf8", LANG="C"), [], False, utf8),
        (dict(LC_ALL="C"), [], False, cp874),
        (dict(LC_ALL="C", LANG="C.UTF-8"), [], False, cp874),
        (dict(), [], False, cp874),
        (dict(LANG="C.UTF-8"), [], True, utf8),
        (dict(LANG="C"), [], True, cp874),
        (dict(LC_ALL="C.UTF-8"), ["--encoding", "cp874"], False, cp874),
        (dict(LANG="C.UTF-8"), ["--encoding", "cp874"], True, cp874),
        (dict(LC_ALL="C"), ["--encoding=cp874"], False, cp874),
        (dict(LC_ALL="C"), ["--encoding", "utf-8"], False, utf8),
    ]
    for variables, option, terminal, expected in cases:
        command, env = [rtm, "pages", path] + option, locale_env(**variables)
        output = on_terminal(command, env) if terminal else succeeded("rtm pages", rtm, *command[1:], env=env).stdout
        if expected not in output:
            fail("rtm pages %s under %r on %s wrote %r" % (option, variables, "a terminal" if terminal else "a pipe",
                                                            output))
    refused = rtm_run(rtm, "pages", path, "--encoding", "latin1")
    if refused.returncode != 2 or b"unknown encoding latin1" not in refused.stderr:
        fail("--encoding latin1: exit %d %r" % (refused.returncode, refused.stderr))
    # As a person types it: the example's Thai title found by grep in a UTF-8 locale.
    pipe = "'%s' pages templates/employees.rtm --data data/employees.dfm | grep -c พนักงาน" % rtm
    found = subprocess.run(pipe, shell=True, capture_output=True, cwd=EXAMPLES, env=locale_env(LC_ALL="C.UTF-8"))
    if found.stdout != b"1\n":
        fail("grep found the Thai title %r times in the example's pages (%r)" % (found.stdout, found.stderr))


REGION = """    object Region1: TrpRegion
      mmLeft = 5000
      mmTop = 2000
      mmWidth = 150000
      mmHeight = 50000
      object Label1: TrpLabel
        Caption = 'HHHH'
        Font.Name = 'Arial'
        Font.Size = 20
        mmLeft = 20000
        mmTop = 5000
        mmWidth = 60000
        mmHeight = 10000
      end
      object Line1: TrpLine
        Position = lpTop
        Weight = 3
        mmLeft = 20000
        mmTop = 20000
        mmWidth = 60000
        mmHeight = 2000
      end
      object Memo1: TrpMemo
        Lines.Strings = ('HHHH')
        Font.Name = 'Arial'
        Font.Size = 20
        mmLeft = 20000
        mmTop = 30000
        mmWidth = 60000
        mmHeight = 10000
      end
    end
"""


def ink_runs(pgm):
    """The leftmost dark column of each run of rows with ink inside the region's frame (a P5 image)."""
    rest = pgm.split(b"\n", 3)
    width, height = (int(v) for v in rest[1].split())
    pixels = rest[3]
    dark = [[x for x in range(width) if pixels[y * width + x] < 128] for y in range(height)]
    frame = [y for y in range(height) if len(dark[y]) > width // 4]
    left, right = min(dark[frame[0]]), max(dark[frame[0]])
    runs, current = [], None
    for y in range(frame[0] + 3, frame[-1] - 2):
        inside = [x for x in dark[y] if left + 3 < x < right - 3]
        if inside and current is None:
            current = min(inside)
        elif inside:
            current = min(current, min(inside))
        elif current is not None:
            runs.append(current)
            current = None
    return runs


def check_region(rtm, folder):
    path = write(folder, "region.rtm", title_report(REGION))
    dump = succeeded("rtm pages of the region", rtm, "pages", path).stdout.decode().splitlines()
    drawn = [line.split() for line in dump if line.startswith(("TrpDrawText", "TrpDrawLine"))]
    lefts = {words[0] + " " + words[2]: words[1] for words in drawn}
    if sorted(set(lefts.values())) != ["26350"] or len(lefts) != 3:
        fail("the region's label, line and memo start at %r, not all at 26350" % lefts)
    if not shutil.which("pdftoppm"):
        return
    pdf = os.path.join(folder, "region.pdf")
    succeeded("rtm print of the region", rtm, "print", path, "--device", "PDF", "--out", pdf)
    subprocess.run(["pdftoppm", "-r", "100", "-gray", "-f", "1", "-l", "1", pdf, os.path.join(folder, "region")],
                   check=True)
    with open(os.path.join(folder, "region-1.pgm"), "rb") as f:
        runs = ink_runs(f.read())
    if len(runs) != 3 or max(runs) - min(runs) > 2:
        fail("the label, the line and the memo start at columns %r of the printed page" % runs)


SUB_OVER_DATA = """object Report1: TrpReport
  Version = '10.09'
  object Title1: TrpTitleBand
    PrintHeight = phDynamic
    mmHeight = 40000
    object SubReport1: TrpSubReport
%s      mmLeft = 0
      mmTop = 5000
      mmWidth = 100000
      mmHeight = 13000
%s    end
  end
end
"""


def sub_over_data(options, child_setting="        AutoStop = False\n"):
    """A title whose sub-report (options among its properties) holds a child over Employees (child_setting
    among its own)."""
    return SUB_OVER_DATA % (options, child_report("Employees", child_setting))


def names_per_page(dump):
    pages = []
    for line in dump.decode("cp874").splitlines():
        if line.startswith("page "):
            pages.append([])
        elif line.startswith("TrpDrawText"):
            pages[-1].append(line.split(" ", 5)[5])
    return pages


def csv_names(name):
    with open(os.path.join(EXAMPLES, "data", name), "rb") as f:
        return [row.decode("cp874").split(",")[0] for row in f.read().splitlines() if row.strip()]


def check_sub_reports_over_data(rtm, folder):
    cases = [("", "data/staff150.dfm", "staff150.csv", None),
             ("      PrintBehavior = pbFixed\n      TraverseAllData = True\n", "data/employees.dfm", "employees.csv",
              [2, 2, 1])]
    for options, data, csv, boxes in cases:
        path = write(folder, "sub-over-data.rtm", sub_over_data(options))
        run = rtm_run(rtm, "pages", path, "--data", data, cwd=EXAMPLES, timeout=120)
        if run.returncode != 0:
            fail("sub-report %r over %s: exit %d %r" % (options, data, run.returncode, run.stderr))
        pages = names_per_page(run.stdout)
        printed = [name for page in pages for name in page]
        if printed != csv_names(csv) or (boxes is not None and [len(page) for page in pages] != boxes):
            fail("sub-report %r over %s printed %d page(s) of %r" % (options, data, len(pages),
                                                                     [len(page) for page in pages]))


KEPT = """object Report1: TrpReport
  Version = '10.09'
  Language = lgGerman
  BackgroundPrintSettings.Active = True
  BackgroundPrintSettings.Enabled = True
  EmailSettings.Password = 'p'#233'x'#20013
  object Title1: TrpTitleBand
    mmHeight = 60000
    object Label1: TrpLabel
      Caption = 'x'#233#20013
      mmWidth = 50000
      mmHeight = 5000
    end
  end
end
"""

KEPT_WARNINGS = [
    "Reading Report1.Language: no language module for lgGerman here: read as lgDefault on line 3",
    "Reading Report1.EmailSettings.Password: characters outside code page 874 became '?' on line 6",
    "Reading Label1.Caption: characters outside code page 874 became '?' on line 10",
]


GROUP = """  object %(field)sGroup: TrpGroup
    BreakName = '%(field)s'
    DataPipeline = Employees
    object %(field)sHeader: TrpGroupHeaderBand
      mmHeight = 5000
      object %(field)sText: TrpDBText
        DataPipeline = Employees
        DataField = '%(field)s'
        mmLeft = 0
        mmTop = 0
        mmWidth = 40000
        mmHeight = 4500
      end
    end
  end
"""


def grouped_report(fields, setting=""):
    """A report over Employees (setting among its properties) printing each Name, in groups on fields, the
    outermost first; a field written "=Field" is a group on the text of the component showing it."""
    def group(field):
        if not field.startswith("="):
            return GROUP % {"field": field}
        shown = GROUP % {"field": field[1:]}
        return shown.replace("BreakName = '%s'" % field[1:], "BreakType = btCustomField\n    BreakName = '%sText'" %
                             field[1:]).replace("Group: TrpGroup", "Shown: TrpGroup", 1)
    return ("object Report1: TrpReport\n  Version = '10.09'\n  AutoStop = False\n  DataPipeline = Employees\n" +
            setting + "  object Detail1: TrpDetailBand\n    mmHeight = 5000\n    object Name1: TrpDBText\n"
            "      DataPipeline = Employees\n      DataField = 'Name'\n      mmLeft = 45000\n      mmTop = 0\n"
            "      mmWidth = 60000\n      mmHeight = 4500\n    end\n  end\n" +
            "".join(group(field) for field in fields) + "end\n")


def check_unsorted_groups(rtm, folder):
    with open(os.path.join(EXAMPLES, "data", "employees.dfm")) as f:
        write(folder, "teams.dfm", f.read().replace("data/employees.csv", "teams.csv"))
    def said(data, csv, field, value, order=None):
        return (b": the data of %s (%s) is not in the order of %s, which %sGroup breaks on: the value '%s' comes back "
                b"after another, so its group prints again (a group breaks at every change of its value, and a text "
                b"pipeline does not sort: sort the file by %s)\n" % (data, csv, field, field, value, order or field))

    in_order = "a1,A,1,,x\na2,A,2,,x\na3,A,3,,y\nb1,B,4,,x\nb2,B,5,,y\n"
    north = said(b"Employees", b"data/staff150.csv", b"Region", b"North")
    cases = [("data/staff150.dfm", None, ["Region"], [], north),
             ("data/staff150.dfm", None, ["Region"], ["two passes"], north),
             ("data/staff150-by-region.dfm", None, ["Region"], ["--pages", "3", "--again", "1,2"], b""),
             ("teams.dfm", in_order, ["Region", "Code"], [], b""),
             ("teams.dfm", in_order + "b3,B,6,,x\n", ["Region", "Code"], [],
              said(b"Employees", b"teams.csv", b"Code", b"x", b"Region, then Code")),
             ("teams.dfm", in_order + "b3,B,6,,x\n", ["=Region", "Code"], [],
              said(b"Employees", b"teams.csv", b"Code", b"x"))]
    for data, teams, fields, options, expected in cases:
        if teams is not None:
            write(folder, "teams.csv", teams)
        two_passes = options == ["two passes"]
        path = write(folder, "grouped.rtm", grouped_report(fields, "  PassSetting = psTwoPass\n" if two_passes else ""))
        options = [] if two_passes else options
        run = succeeded("rtm pages of groups over %s" % data, rtm, "pages", path, "--data",
                        os.path.join(folder if teams is not None else EXAMPLES, data), *options,
                        cwd=folder if teams is not None else EXAMPLES)
        if run.stderr != (path.encode() + expected if expected else b""):
            fail("groups on %r over %s (%r) said %r" % (fields, data, teams, run.stderr))
    # A group in a child over each master's details.
    write(folder, "masters.csv", MASTERS)
    write(folder, "masters.dfm", MASTERS_DATA)
    write(folder, "details.dfm", DETAILS_DATA % "  SkipWhenNoRecords = False\n")
    child = child_beside_master("Detail1: TrpDetailBand", "Masters", "Details", "        AutoStop = False\n")
    child = child.replace("        end\n      end\n",
                          "        end\n" + GROUP.replace("Employees", "Details") % {"field": "Name"} + "      end\n", 1)
    path = write(folder, "child-grouped.rtm", child)
    for details, expected in (("K1,x\nK1,y\nK2,x\nK2,y\nK4,y\n", b""),
                              ("K1,x\nK1,y\nK2,x\nK2,y\nK2,x\n",
                               said(b"Details", b"details.csv", b"Name", b"x"))):
        write(folder, "details.csv", details)
        run = succeeded("rtm pages of a child's group", rtm, "pages", path, "--data", "masters.dfm", "--data",
                        "details.dfm", cwd=folder)
        if run.stderr != (path.encode() + expected if expected else b""):
            fail("a group in a child over each master's details (%r) said %r" % (details, run.stderr))


def check_kept_settings(rtm, folder):
    path = write(folder, "kept.rtm", KEPT)
    converted = os.path.join(folder, "kept-converted.rtm")
    run = succeeded("rtm convert of the lossy template", rtm, "convert", path, converted, "--text")
    said = run.stderr.decode().splitlines()
    if said != ["%s: %s" % (path, warning) for warning in KEPT_WARNINGS]:
        fail("rtm convert said %r" % said)
    with open(converted, "rb") as f:
        text = f.read()
    for kept in (b"BackgroundPrintSettings.Active = True", b"BackgroundPrintSettings.Enabled = True",
                 b"EmailSettings.Password = 'p?x?'", b"Caption = 'x??'"):
        if kept not in text:
            fail("the converted template lacks %r: %r" % (kept, text))
    if b"Language" in text:
        fail("a language no module answers is written back")
    again = succeeded("rtm convert of the converted template", rtm, "convert", converted, path, "--text")
    if again.stderr:
        fail("the converted template still says %r" % again.stderr)
    pdf = os.path.join(folder, "kept.pdf")
    succeeded("rtm print of a template printing in the background", rtm, "print", converted, "--device", "PDF",
              "--out", pdf)
    if not os.path.exists(pdf):
        fail("rtm print left the print of a background template to no one")


def main():
    rtm = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        check_child_template(rtm, folder)
        check_paper_names(rtm, folder)
        check_auto_stop(rtm, folder)
        check_text_encoding(rtm, folder)
        check_region(rtm, folder)
        check_sub_reports_over_data(rtm, folder)
        check_child_over_master_auto_stop(rtm, folder)
        check_child_in_a_static_band(rtm, folder)
        check_skipped_masters(rtm, folder)
        if shutil.which("pdftotext") is not None:
            check_data_as_written(rtm, folder)
        check_unsorted_groups(rtm, folder)
        check_kept_settings(rtm, folder)
    print("ok")


if __name__ == "__main__":
    main()
