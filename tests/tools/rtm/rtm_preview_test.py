#!/usr/bin/env python3
"""rtm preview played headless (PR_UI_SCRIPT): the preview form as a person drives it.

1. The example template over 150 employees: the form shows on page 1 of all the pages rtm pages
   makes, Ctrl+PgDn and Ctrl+End page to 2 and to the last, 200 typed into the zoom edit zooms, the
   outline is shown throughout, Escape closes the form and rtm exits 0.
2. A template with an auto-search criterion shows the auto-search dialog first: its OK previews,
   its Cancel previews nothing; both exit 0.
Usage: rtm_preview_test.py RTM.
"""
import os
import re
import sys
import tempfile

from rtm_fixtures import fail, played, succeeded, text_pipeline, write_text

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
EXAMPLES = os.path.join(ROOT, "docs", "examples")

SEARCHED = """object Report1: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Detail1: TrpDetailBand
    mmHeight = 10000
    object Name1: TrpDBText
      DataField = 'Name'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
  end
  object Criterion1: TrpAutoSearchField
    FieldAlias = 'Name'
    FieldName = 'Name'
    TableName = 'Data'
    DataType = dtString
    SearchOperator = soLike
    SearchExpression = 'K'
  end
end
"""


def notes(transcript):
    return [line[len("NOTE "):] for line in transcript if line.startswith("NOTE ")]


def main():
    rtm = os.path.abspath(sys.argv[1])
    args = ["templates/employees.rtm", "--data", "data/staff150.dfm"]
    dump = succeeded("rtm pages", rtm, "pages", *args, cwd=EXAMPLES).stdout
    pages = len(re.findall(rb"^page ", dump, re.M))
    if pages < 3:
        fail("150 employees make %d pages" % pages)
    with tempfile.TemporaryDirectory() as folder:
        transcript = played(rtm, "preview", args, folder, "employees",
                            "key Ctrl+PgDn\nkey Ctrl+End\nset ZoomEdit 200\nkey Enter\nkey Esc\n", cwd=EXAMPLES)
        if transcript[:1] != ["SHOW TrpPrintPreview|Print Preview"] or transcript[-2:] != ["HIDE TrpPrintPreview", "EXIT 0"]:
            fail("the preview form was not shown and closed: %r" % transcript)
        states = [re.fullmatch(r"Page (\d+) of (\d+), zoom (\d+)%, outline (\d+) entries", note) for note in notes(transcript)]
        if None in states:
            fail("a state without the outline: %r" % notes(transcript))
        seen = [(int(s[1]), int(s[2]), int(s[3])) for s in states]
        whole = seen[0][2]
        expected = [(1, pages, whole), (2, pages, whole), (pages, pages, whole), (pages, pages, 200)]
        if seen != expected:
            fail("the preview went through %r, expected %r" % (seen, expected))

        csv = write_text(folder, "names.csv", "Somchai\nKanya\nMalee\n")
        data = write_text(folder, "data.dfm", text_pipeline(csv, [("Name", 10)]))
        template = write_text(folder, "searched.rtm", SEARCHED)
        searched = played(rtm, "preview", [template, "--data", data], folder, "searched", "click btnOK\nkey Esc\n",
                          cwd=folder)
        shown = [line.split("|")[0] for line in searched if line.startswith("SHOW ")]
        first = notes(searched)[:1]
        if shown != ["SHOW TrpAutoSearchDialog", "SHOW TrpPrintPreview"] or not first or not first[0].startswith("Page 1 of 1,"):
            fail("OK in the auto-search dialog: %r" % searched)
        cancelled = played(rtm, "preview", [template, "--data", data], folder, "cancelled", "click btnCancel\n",
                           cwd=folder)
        if any(line.startswith("SHOW TrpPrintPreview") for line in cancelled):
            fail("Cancel in the auto-search dialog previewed: %r" % cancelled)
    print("rtm preview: 3 passed, 0 failed")


if __name__ == "__main__":
    main()
