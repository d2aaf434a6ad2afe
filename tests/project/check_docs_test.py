#!/usr/bin/env python3
"""The docs check's rules: words that point at the design documents instead of saying what the
project does (lines it refuses and lines it lets stand), and when a source folder counts as named by
the documents.  Run by CTest (ProjectChecks.DocsRules)."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_docs  # noqa: E402

REFUSED = [
    "| in the description | here |",
    "the description's `ValidateValue`, a plain routine",
    "Mended against the description this was built from:",
    "as the description says, but keeps",
    "hot-tracked as the Part's table says",
    "where the Parts say",
    "defined by the Part",
]
ALLOWED = [
    "`TscTrpReportRTTI`, the report's scripting description",
    "record size: 108 plus the description, rounded up to a multiple of 4",
    "a copy of the format description without target device",
    "the parts left of and above the work area",
    "`PrintWindowParts` and `DrawFlatStatusBarPart`",
    "Part names ignore ASCII case.",
]


class ForeignText(unittest.TestCase):
    def test_refused(self):
        for line in REFUSED:
            with self.subTest(line=line):
                self.assertIsNotNone(check_docs.FOREIGN_TEXT.search(line))

    def test_allowed(self):
        for line in ALLOWED:
            with self.subTest(line=line):
                self.assertIsNone(check_docs.FOREIGN_TEXT.search(line))


# (folder, the documents' texts, named)
FOLDERS = [
    ("toolbar/themes/aluminum", ["the theme (`toolbar/themes/aluminum/rp_tbt_aluminum_theme.h`)"], True),
    ("toolbar/themes/aluminum", ["`toolbar/themes/aluminum`"], True),
    ("report/output/engine", ["`report/output/` holds:\n| `engine/` | the page engine |"], True),
    ("report/output/engine", ["`report/output/` holds", "| `engine/` | the page engine |"], False),
    ("suite/isam/locks", ["`suite/isam/` ... `locks/` (record locks)"], True),
    ("suite/isam/locks", ["`suite/isam/` ... lock tables"], False),
    ("toolbar/themes", ["`toolbar/themes_old/`"], False),
    ("app/forms", ["`app/forms2/`, `xapp/forms/`"], False),
]


class NamedFolders(unittest.TestCase):
    def test_cases(self):
        for folder, texts, named in FOLDERS:
            with self.subTest(folder=folder, texts=texts):
                self.assertEqual(check_docs.folder_named(folder, texts), named)


if __name__ == "__main__":
    unittest.main()
