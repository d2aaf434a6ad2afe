#!/usr/bin/env python3
"""rtm pages: totals printed before they are known, over 300 records in seven groups.

The template has a page header total and a group header total with LookAhead, a group footer
total, a page footer total and the amount of each record, and runs two passes.  Every group
header's total equals its group footer's, and both equal the group's sum computed here from the
CSV (also where a group header is printed again at the top of a page); every page header's total
equals the page footer's and the sum of the amounts the page shows; the page totals add up to the
grand total.  The same template in one pass, its group headers printed once, prints in each group
header the value the total has when the header prints: the group's first amount.

Usage: rtm_look_ahead_test.py RTM.  Exits non-zero at the first difference.
"""
import random
import subprocess
import sys
import tempfile

from rtm_fixtures import fail, text_pipeline, write_text


def total(name, left, extra=""):
    return """    object {name}: TrpDBCalc
      DataField = 'Amount'
      DataPipelineName = 'Data'
{extra}      mmLeft = {left}
      mmTop = 1000
      mmWidth = 30000
      mmHeight = 5000
    end
""".format(name=name, left=left, extra=extra)


AHEAD = "      LookAhead = True\n"
GROUPED = "      ResetGroup = Group1\n"
# Lefts within the band; the page dump adds the page's left margin.
PAGE_AHEAD, PAGE_TOTAL, GROUP_AHEAD, GROUP_TOTAL, AMOUNT = 1000, 2000, 3000, 4000, 60000

REPORT = ("""object Report1: TrpReport
  AutoStop = False
  DataPipelineName = 'Data'
  PassSetting = {passes}
  object Header1: TrpHeaderBand
    mmHeight = 10000
""" + total("PageAhead", PAGE_AHEAD, AHEAD) + """  end
  object Detail1: TrpDetailBand
    mmHeight = 8000
    object Amount1: TrpDBText
      DataField = 'Amount'
      DataPipelineName = 'Data'
      mmLeft = %d
      mmTop = 1000
      mmWidth = 30000
      mmHeight = 5000
    end
  end
  object Footer1: TrpFooterBand
    mmHeight = 10000
""" % AMOUNT + total("PageTotal", PAGE_TOTAL) + """  end
  object Group1: TrpGroup
    BreakName = 'Group'
    DataPipelineName = 'Data'
    ReprintOnSubsequentPage = {reprint}
    object GroupHeader1: TrpGroupHeaderBand
      mmHeight = 8000
""" + total("GroupAhead", GROUP_AHEAD, AHEAD + GROUPED) + """    end
    object GroupFooter1: TrpGroupFooterBand
      mmHeight = 8000
""" + total("GroupTotal", GROUP_TOTAL, GROUPED) + """    end
  end
end
""")


def pages_of(rtm, template, pipeline):
    """Each page as a list of (left, text), the left less the page's margin, from top to bottom."""
    result = subprocess.run([rtm, "pages", template, "--data", pipeline], capture_output=True)
    if result.returncode != 0:
        fail("rtm: exit %d %r" % (result.returncode, result.stderr))
    pages, margin = [], 0
    for line in result.stdout.decode("latin-1").splitlines():
        words = line.split(" ", 5)
        if words[0] == "page":
            margin = int(words[4])
            pages.append([])
        elif len(words) == 6:
            pages[-1].append((int(words[2]), int(words[1]) - margin, words[5]))
    return [[(left, text) for _, left, text in sorted(page)] for page in pages]


def texts_at(page, left):
    return [text for x, text in page if x == left]


def main():
    rtm = sys.argv[1]
    random.seed(96)
    sizes = [30, 55, 12, 80, 41, 25, 57]
    records = [("G%d" % (g + 1), random.randint(1, 999)) for g, size in enumerate(sizes) for _ in range(size)]
    sums, firsts = {}, {}
    for group, amount in records:
        sums[group] = sums.get(group, 0) + amount
        firsts.setdefault(group, amount)
    groups = sorted(sums)
    with tempfile.TemporaryDirectory() as folder:
        data = write_text(folder, "data.csv", "".join("%s,%d\n" % r for r in records))
        pipeline = write_text(folder, "data.dfm", text_pipeline(data, [("Group", 10), ("Amount", 10, "dtInteger")]))
        two = write_text(folder, "two.rtm", REPORT.replace("{passes}", "psTwoPass").replace("{reprint}", "True"))
        one = write_text(folder, "one.rtm", REPORT.replace("{passes}", "psOnePass").replace("{reprint}", "False"))

        pages = pages_of(rtm, two, pipeline)
        if len(pages) < 5:
            fail("two passes: %d pages" % len(pages))
        column = lambda left: [text for page in pages for text in texts_at(page, left)]
        expected = [str(sums[g]) for g in groups]
        if column(GROUP_TOTAL) != expected:
            fail("group footers %r, expected %r" % (column(GROUP_TOTAL), expected))
        # Each group header, first or printed again, belongs to the group whose footer comes next.
        current, headers = 0, []
        for page in pages:
            for left, text in page:
                if left == GROUP_AHEAD:
                    headers.append((current, text))
                elif left == GROUP_TOTAL:
                    current += 1
        if sorted(set(g for g, _ in headers)) != list(range(len(groups))) or len(headers) <= len(groups):
            fail("group headers %r" % headers)
        for group, text in headers:
            if text != expected[group]:
                fail("group %s header %r, expected %r" % (groups[group], text, expected[group]))
        grand = 0
        for number, page in enumerate(pages, 1):
            shown = sum(int(text) for text in texts_at(page, AMOUNT))
            header, footer = texts_at(page, PAGE_AHEAD), texts_at(page, PAGE_TOTAL)
            if footer != [str(shown)] or header != [str(shown)]:
                fail("page %d: header %r footer %r, amounts %d" % (number, header, footer, shown))
            grand += shown
        if grand != sum(amount for _, amount in records) or len(column(AMOUNT)) != len(records):
            fail("page totals %d over %d amounts" % (grand, len(column(AMOUNT))))

        pages = pages_of(rtm, one, pipeline)
        running = [text for page in pages for text in texts_at(page, GROUP_AHEAD)]
        if running != [str(firsts[g]) for g in groups]:
            fail("one pass: group headers %r" % running)
    print("ok")


if __name__ == "__main__":
    main()
