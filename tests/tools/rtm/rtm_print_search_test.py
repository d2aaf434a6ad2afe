#!/usr/bin/env python3
"""rtm print of a template with an auto-search criterion on a date field ("Paid is on or after").

1. Without --dialog the value the template stores narrows the records printed, for each operator
   kind: compared as dates, begins with, between, in the list (text ignoring case), not equal.
2. --dialog played headless (PR_UI_SCRIPT): the date typed into the auto-search dialog reaches the
   report's criterion and only the records on or after it are printed; the print dialog follows.
3. A date the dialog refuses keeps it open, and Cancel then prints nothing and exits 0.
4. --dialog over an in-list criterion: Backspace in the empty value box, Tab to "Add to list" and
   Shift+Tab back, a value typed and deleted again leave the list the criterion: only its names
   are printed.
5. The stored value narrows a background print and rtm pages as well.
6. A criterion no record meets fails the print (exit status 1, no file) saying that the search
   criteria accepted no record of the data file named as given, not of its filtered copy.
The device is the text file of the saved names, so the records printed are read back one a line.
Usage: rtm_print_search_test.py RTM.
"""
import os
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, played, succeeded, text_pipeline, write_text

REPORT = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Detail1: TrpDetailBand
    Save = True
    mmHeight = 10000
    object Name1: TrpDBText
      DataField = 'Name'
      DataPipelineName = 'Data'
      Save = True
      SaveLength = 10
      SaveOrder = 0
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
  end
  object Criterion1: TrpAutoSearchField
    FieldAlias = '%s'
    FieldName = '%s'
    TableName = 'Data'
    DataType = %s
    SearchOperator = %s
    SearchExpression = '%s'
  end
end
"""

# The records' names and the days they were paid on, in the short date form of rtm's locale, which
# both the dialog and the pipeline read.
NAMES = ["Somchai", "Malee", "Anan", "Kanya"]
DATES = ["1/15/2026", "2/15/2026", "3/15/2026", "4/15/2026"]

# Criteria stored in the template: field, data type, operator, expression, the names printed.
STORED = [
    ("Paid", "dtDate", "soGreaterThanOrEqualTo", DATES[2], ["Anan", "Kanya"]),
    ("Paid", "dtDate", "soLessThan", "3/1/2026", ["Somchai", "Malee"]),
    ("Paid", "dtDate", "soBetween", "2/1/2026,3/31/2026", ["Malee", "Anan"]),
    ("Name", "dtString", "soLike", "k", ["Kanya"]),
    ("Name", "dtString", "soInList", "malee,ANAN", ["Malee", "Anan"]),
    ("Name", "dtString", "soNotEqual", "Somchai", ["Malee", "Anan", "Kanya"]),
]


# The dates are written month first, as the neutral settings read them.
NEUTRAL = ("--locale", "en-US")


def printed_names(rtm, folder, template, data, name, script=None, extra=()):
    out = os.path.join(folder, name + ".txt")
    args = [template, "--data", data, "--device", "TextFile", "--out", out, *NEUTRAL, *extra]
    if script is None:
        succeeded(name, rtm, "print", *args)
    else:
        played(rtm, "print", [*args, "--dialog"], folder, name, script)
    if not os.path.exists(out):
        return None
    with open(out, "rb") as f:
        return [line.decode().strip() for line in f.read().split(b"\r\n") if line.strip()]


def main():
    rtm = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        rows = "".join("%s,%s\n" % record for record in zip(NAMES, DATES))
        csv = write_text(folder, "paid.csv", rows)
        data = write_text(folder, "data.dfm", text_pipeline(csv, [("Name", 10), ("Paid", 10, "dtDate")]))
        for number, (field, data_type, operator, expression, expected) in enumerate(STORED):
            template = write_text(folder, "stored%d.rtm" % number,
                                  REPORT % (field, field, data_type, operator, expression))
            stored = printed_names(rtm, folder, template, data, "stored%d" % number)
            if stored != expected:
                fail("%s %s %r printed %r, expected %r" % (field, operator, expression, stored, expected))

        template = os.path.join(folder, "stored0.rtm")
        expected = STORED[0][4]
        background = printed_names(rtm, folder, template, data, "background", extra=["--background"])
        if background != expected:
            fail("a background print printed %r, expected %r" % (background, expected))
        pages = succeeded("rtm pages", rtm, "pages", template, "--data", data, *NEUTRAL)
        drawn = [line.split()[-1] for line in pages.stdout.decode().splitlines() if line.startswith("TrpDrawText")]
        if drawn != expected:
            fail("rtm pages drew %r, expected %r" % (drawn, expected))

        template = write_text(folder, "paid.rtm", REPORT % ("Paid", "Paid", "dtDate", "soGreaterThanOrEqualTo", DATES[2]))
        entered = printed_names(rtm, folder, template, data, "entered",
                                "type %s\nclick btnOK\nclick btnOK\n" % DATES[1])
        if entered != ["Malee", "Anan", "Kanya"]:
            fail("the value entered printed %r, expected Malee, Anan and Kanya" % entered)

        cancelled = printed_names(rtm, folder, template, data, "cancelled",
                                  "type not-a-date\nclick btnOK\nclick btnCancel\n")
        if cancelled is not None:
            fail("Cancel in the auto-search dialog printed %r" % cancelled)

        # A criterion no record meets: the data file is named as given, not its filtered copy, and so
        # is the cause.
        template = write_text(folder, "nobody.rtm", REPORT % ("Name", "Name", "dtString", "soEqual", "Nobody"))
        nobody = subprocess.run([rtm, "print", template, "--data", data, "--device", "PDF", "--out",
                                 os.path.join(folder, "nobody.pdf")], capture_output=True)
        said = "the search criteria accepted no record (Data: %s)" % csv
        if nobody.returncode != 1 or said not in nobody.stderr.decode() or os.path.exists(os.path.join(folder, "nobody.pdf")):
            fail("a criterion no record meets: exit %d %r" % (nobody.returncode, nobody.stderr))

        template = write_text(folder, "listed.rtm", REPORT % ("Name", "Name", "dtString", "soInList", "Malee,Anan"))
        listed = printed_names(rtm, folder, template, data, "listed",
                               "key BkSp\nkey Tab\nkey Shift+Tab\ntype x\nkey BkSp\nclick btnOK\nclick btnOK\n")
        if listed != ["Malee", "Anan"]:
            fail("keys in the empty box of a list printed %r, expected Malee and Anan" % listed)
    print("rtm print with auto-search criteria: %d passed, 0 failed" % (len(STORED) + 6))


if __name__ == "__main__":
    main()
