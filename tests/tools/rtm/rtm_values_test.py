#!/usr/bin/env python3
"""Data values a field's type cannot take: rtm print refuses each with exit status 1, naming the
field, the text, the data file and the record ("Invalid Value: Value = '2.5' (Data: FILE, record
2)"), whether a DBText or a bar code shows the value or a group breaks on it; none prints blank.
The texts: integers that are no integer ('2.5') or beyond 32 bits ('99999999999999999999',
'-2147483649'), a double 'abc', a date '2026-01-01' (dates are day numbers; the pipeline's own tests
hold the other texts).  And a date group breaks on the day: 36526 and 36526.75 are one group, one
header.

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
        pages = succeeded("equal dates", rtm, "pages", template, "--data", pipeline).stdout.decode()
        headers = [line.split()[-1] for line in pages.splitlines() if line.startswith("TrpDrawText") and "-" in line]
        if headers != ["2000-01-01", "2000-01-02"]:
            fail("equal dates: group headers %r" % headers)
    print("ok")


if __name__ == "__main__":
    main()
