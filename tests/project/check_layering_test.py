#!/usr/bin/env python3
"""The layering check itself: a tree made in a temporary folder with one include each, and whether the
check reports it.  Run by CTest (ProjectChecks.LayeringRules)."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402

# (the including file, the file it includes, whether that breaks the layers)
CASES = [
    ("grid/foundation/text/low.h", "grid/string_grid/high.h", True),
    ("grid/foundation/text/low.h", "grid/foundation/markup/renderer.h", True),
    ("grid/foundation/markup/renderer.cpp", "grid/foundation/text/low.h", False),
    ("grid/controls/edit.cpp", "grid/string_grid/data/rows.h", True),
    ("grid/string_grid/data/rows.cpp", "grid/string_grid/editing/editor.h", False),
    ("grid/string_grid/data/rows.cpp", "controls/foundation/classes/component.h", True),
    ("controls/foundation/classes/component.cpp", "controls/foundation/graphics/canvas.h", True),
    ("controls/foundation/looks/painter.cpp", "controls/foundation/graphics/canvas.h", False),
    ("controls/editors/masks/reg_expr.cpp", "controls/editors/values/formats.h", True),
    ("controls/editors/framework/edit.cpp", "controls/editors/masks/reg_expr.h", False),
    ("controls/editors/mask_edit/mask_edit.cpp", "controls/interim/label.h", True),
    ("controls/interim/label.cpp", "controls/editors/mask_edit/mask_edit.h", False),
    ("suite/isam/engine.cpp", "grid/foundation/text/low.h", True),
    ("app/main.cpp", "grid/string_grid/high.h", False),
    ("report/core/bands/band.cpp", "report/output/page.h", True),
    ("report/core/bands/band.cpp", "toolbar/bar.h", True),
    ("report/output/page.cpp", "report/core/printables/printable.h", False),
    ("report/core/printables/printable.cpp", "report/core/bands/band.h", False),
]


def problems_of(including, included):
    with tempfile.TemporaryDirectory() as root:
        for path, text in ((including, '#include "%s"\n' % included), (included, "")):
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as source:
                source.write(text)
        problems = []
        check_layering.INCLUDE_CACHE.clear()   # each case's tree reuses the same paths
        check_layering.check_layers(root, problems)
        return problems


class LayerRules(unittest.TestCase):
    def test_cases(self):
        for including, included, breaks in CASES:
            with self.subTest(including=including, included=included):
                problems = problems_of(including, included)
                self.assertEqual(bool(problems), breaks, problems)
                if breaks:
                    self.assertIn("a layer above its own", problems[0])


if __name__ == "__main__":
    unittest.main()
