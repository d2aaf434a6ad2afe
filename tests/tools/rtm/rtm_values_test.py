#!/usr/bin/env python3
"""Data values a field's type cannot take: rtm print refuses each with exit status 1, naming the
field, the text, the data file and the record ("Invalid Value: Value = '2.5' (Data: FILE, record
2)"), whether a DBText or a bar code shows the value or a group breaks on it; none prints blank.
The texts: integers that are no integer ('2.5') or beyond 32 bits ('99999999999999999999',
'-2147483649'), a double 'abc', a date '2026-01-01' (dates are day numbers; the pipeline's own tests
hold the other texts).  And a date group breaks on the day: 36526 and 36526.75 are one group, one
header.  A data file in UTF-8 after its byte order mark prints its Thai names, one of CR line ends
a record a line, and an empty date prints nothing.

Usage: rtm_values_test.py RTM.  Exits non-zero at the first difference.
"""
import os
import sys
import tempfile

from rtm_fixtures import fail, rtm_run, succeeded, text_pipeline, write_text

# {shown}: the detail band's DBText or bar code of Value, or nothing; {group}: a group on Value, or nothing.
TEMPLATE = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Detail1: TrpDetailBand
    mmHeight = 7000
    object Name1: TrpDBText
      DataField = 'Name'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
{shown}  end
{group}end
"""

SHOWN = """    object Value1: {kind}
      DataField = 'Value'
      DataPipelineName = 'Data'
      mmLeft = 60000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
"""

GROUP = """  object Group1: TrpGroup
    BreakName = 'Value'
    DataPipelineName = 'Data'
    object GroupHeader1: TrpGroupHeaderBand
      mmHeight = 7000
      object Day1: TrpDBText
        DataField = 'Value'
        DataPipelineName = 'Data'
        DisplayFormat = 'yyyy-mm-dd'
        mmLeft = 5000
        mmTop = 1000
        mmWidth = 40000
        mmHeight = 5000
      end
    end
  end
"""

# (data type, the second record's text, where the value is read)
REFUSED = [
    ("dtInteger", "2.5", "shown"),
    ("dtInteger", "-2147483649", "grouped"),
    ("dtDouble", "abc", "grouped"),
    ("dtDate", "2026-01-01", "shown"),
    ("dtInteger", "99999999999999999999", "bar code"),
]


def setup(folder, data_type, values, how):
    """The template, the pipeline and its data (records N1, N2, ... holding values); their paths."""
    data = write_text(folder, "values.csv", "".join("N%d,%s\n" % (n, v) for n, v in enumerate(values, 1)))
    pipeline = write_text(folder, "values.dfm", text_pipeline(data, [("Name", 10), ("Value", 30, data_type)]))
    shown = {"shown": "TrpDBText", "bar code": "TrpDBBarCode\n      BarCodeType = bcCode39"}.get(how)
    template = write_text(folder, "values.rtm", TEMPLATE.format(shown=SHOWN.format(kind=shown) if shown else "",
                                                                 group=GROUP if how == "grouped" else ""))
    return template, pipeline, data


def main():
    rtm = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "out.pdf")
        for data_type, text, how in REFUSED:
            name = "%s %s %s" % (data_type, text, how)
            template, pipeline, data = setup(folder, data_type, ["1", text, "3"], how)
            result = rtm_run(rtm, "print", template, "--data", pipeline, "--device", "PDF", "--out", out)
            stderr = result.stderr.decode("utf-8", "replace")
            expected = "Invalid Value: Value = '%s' (Data: %s, record 2)" % (text, data)
            if result.returncode != 1 or expected not in stderr or os.path.exists(out):
                fail("%s: exit %d, %r" % (name, result.returncode, stderr))
        template, pipeline, _ = setup(folder, "dtDate", ["36526", "36526.75", "36527"], "grouped")
        # yyyy of the neutral settings: the Gregorian year.
        pages = succeeded("equal dates", rtm, "pages", template, "--data", pipeline, "--locale", "en-US").stdout.decode()
        headers = [line.split()[-1] for line in pages.splitlines() if line.startswith("TrpDrawText") and "-" in line]
        if headers != ["2000-01-01", "2000-01-02"]:
            fail("equal dates: group headers %r" % headers)
        check_data_forms(rtm, folder)
    print("ok")


def drawn(rtm, folder, data_bytes, data_type, name):
    """The texts rtm pages draws over data_bytes, the value shown with data_type."""
    template, pipeline, data = setup(folder, data_type, [], "shown")
    with open(data, "wb") as f:
        f.write(data_bytes)
    pages = succeeded(name, rtm, "pages", template, "--data", pipeline).stdout
    return [line.split(b" ", 1)[1] for line in pages.splitlines() if line.startswith(b"TrpDrawText")]


def check_data_forms(rtm, folder):
    """A UTF-8 file after its byte order mark prints its Thai as the code page 874 text it is; a file
    of CR line ends prints a record a line; an empty date prints empty, not 12/30/1899."""
    thai = "สมชาย"
    texts = drawn(rtm, folder, b"\xef\xbb\xbf" + ("%s,1\r\nN2,2\r\n" % thai).encode("utf-8"), "dtInteger", "UTF-8")
    if not texts or not texts[0].endswith(thai.encode("cp874")) or len(texts) != 4:
        fail("a UTF-8 file with its byte order mark: %r" % texts)
    texts = drawn(rtm, folder, b"N1,1\rN2,2\rN3,3\r", "dtInteger", "CR line ends")
    if len(texts) != 6 or not texts[4].endswith(b"N3"):
        fail("a file of CR line ends: %r" % texts)
    texts = drawn(rtm, folder, b"N1,\r\nN2,36526\r\n", "dtDate", "empty date")
    # 36526 is 1 January 2000, shown in the default Thai settings' Buddhist era.
    if len(texts) != 4 or texts[1].split(b" ", 4)[4] != b"" or b"1/1/2543" not in texts[3]:
        fail("an empty date: %r" % texts)


if __name__ == "__main__":
    main()
