#!/usr/bin/env python3
"""The layering check itself: a tree made in a temporary folder with one include each, and whether the
check reports it, ranked by the repository's own order of folders; and that order read from a
root CMakeLists.txt.  Run by CTest (ProjectChecks.LayeringRules)."""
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
    ("controls/editors/mask_edit/mask_edit.cpp", "controls/form_images/label.h", True),
    ("controls/form_images/label.cpp", "controls/editors/mask_edit/mask_edit.h", False),
    ("suite/isam/engine.cpp", "grid/foundation/text/low.h", True),
    ("suite/runtime/fatal_error.cpp", "suite/wrapper/error_messages.h", True),
    ("suite/wrapper/lock_retry.cpp", "suite/runtime/user_interface.h", False),
    ("suite/settings/configuration.cpp", "suite/wrapper/locked_open.h", True),
    ("suite/isam/io/net_access.cpp", "suite/isam/engine/engine_state.h", True),
    ("suite/isam/engine/isam_open.cpp", "suite/isam/io/net_access.h", False),
    ("suite/isam/pages/page_pool.h", "suite/isam/btree/page_index.h", True),
    ("suite/isam/locks/lock_table.h", "suite/isam/env/isam_env.h", False),
    ("suite/isam/check/isam_check.cpp", "suite/isam/io/offline_file.h", False),
    ("app/main.cpp", "grid/string_grid/high.h", False),
    ("app/records/tax_record.cpp", "app/settings/payroll_settings.h", True),
    ("app/settings/payroll_settings.cpp", "app/record_layouts/record_fields.h", False),
    ("app/record_layouts/employee_keys.cpp", "app/records/payroll_record_files.h", True),
    ("app/startup/payroll_start.cpp", "app/forms/translate_form.h", True),
    ("app/company_files/company_row_dialogs.cpp", "app/forms/open_company_edit_form.h", True),
    ("report/core/bands/band.cpp", "report/output/page.h", True),
    ("report/core/types/rp_units.cpp", "report/core/hooks/rp_output_hooks.h", True),
    ("report/core/pages/rp_draw_command.cpp", "report/core/hooks/rp_output_hooks.h", False),
    ("report/core/pages/rp_draw_command.cpp", "report/core/printables/rp_printable.h", True),
    ("report/core/cache/rp_cache_manager.cpp", "report/core/reports/rp_custom_report.h", True),
    ("report/core/data/rp_data_pipeline_list.cpp", "report/core/cache/rp_cache_owner.h", False),
    ("report/core/pages/rp_page.cpp", "report/core/producer/rp_producer.h", True),
    ("report/core/producer/rp_producer.cpp", "report/core/pages/rp_publisher.h", False),
    ("report/core/producer/rp_dialogs.cpp", "report/core/reports/rp_custom_report.h", True),
    ("report/core/bands/band.cpp", "toolbar/items/item.h", False),
    ("report/core/bands/band.cpp", "report/toolbar/wrapper.h", True),
    ("toolbar/items/item.cpp", "report/core/utilities/file_utils.h", True),
    ("report/toolbar/wrapper.cpp", "report/core/utilities/file_utils.h", False),
    ("toolbar/items/item.cpp", "report/toolbar/wrapper.h", True),
    ("toolbar/items/rp_tb_item.cpp", "toolbar/views/rp_tb_view.h", True),
    ("toolbar/views/rp_tb_view.h", "toolbar/items/rp_tb_item.h", False),
    ("toolbar/themes/rp_tbt_theme.h", "toolbar/items/rp_tb_item.h", True),
    ("toolbar/themes/rp_tbt_units.cpp", "toolbar/themes/default/rp_tbt_default_theme.h", False),
    ("toolbar/themes/default/rp_tbt_default_theme.cpp", "toolbar/views/rp_tb_view.h", True),
    ("toolbar/accessibility/rp_tb_acc.cpp", "toolbar/themed_bars/rp_tbt_item.h", False),
    ("report/components/barcode/draw.cpp", "report/devices/screen/screen_device.h", False),
    ("report/devices/screen/screen_device.cpp", "report/components/barcode/draw.h", True),
    ("report/text/text.cpp", "report/devices/pdf/writer.h", True),
    ("report/delivery/email/mail.cpp", "report/devices/pdf/writer.h", False),
    ("platform/ui/forms/form.cpp", "platform/ui/graphics/canvas.h", False),
    ("platform/ui/controls/win_control.cpp", "platform/ui/forms/form.h", True),
    ("platform/ui/controls/win_control.cpp", "platform/ui/host/parent_form.h", False),
    ("platform/ui/pictures/drag_image_list.h", "platform/ui/controls/control_types.h", True),
    ("platform/ui/menus/menu_item.h", "platform/ui/standard_controls/owner_draw_item.h", False),
    ("platform/gdi/text/draw_text.cpp", "platform/ui/graphics/canvas.h", True),
    ("report/output/page.cpp", "report/core/printables/printable.h", False),
    ("report/core/printables/printable.cpp", "report/core/bands/band.h", True),
    ("report/core/bands/rp_component.cpp", "report/core/printables/rp_printable.h", False),
    ("report/core/bands/rp_band.cpp", "report/core/reports/rp_custom_report.h", False),
]


ORDER = check_layering.read_order(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def problems_of(including, included):
    with tempfile.TemporaryDirectory() as root:
        for path, text in ((including, '#include "%s"\n' % included), (included, "")):
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as source:
                source.write(text)
        problems = []
        check_layering.INCLUDE_CACHE.clear()   # each case's tree reuses the same paths
        check_layering.check_layers(root, ORDER, problems)
        return problems


class LayerRules(unittest.TestCase):
    def test_cases(self):
        for including, included, breaks in CASES:
            with self.subTest(including=including, included=included):
                problems = problems_of(including, included)
                self.assertEqual(bool(problems), breaks, problems)
                if breaks:
                    self.assertIn("a layer above its own", problems[0])


class FolderSize(unittest.TestCase):
    """A product folder of 45 source files passes and one of 46 is named; tests/ and a folder's
    sub-folders are not counted against it."""
    def test_cases(self):
        # (files in report/core/objects, files in its sub-folder, files in tests/report/core/objects, named)
        for own, nested, tests, named in ((45, 10, 60, False), (46, 0, 0, True)):
            with self.subTest(own=own, nested=nested, tests=tests), tempfile.TemporaryDirectory() as root:
                for folder, count in (("report/core/objects", own), ("report/core/objects/cache", nested),
                                      ("tests/report/core/objects", tests)):
                    os.makedirs(os.path.join(root, folder), exist_ok=True)
                    for n in range(count):
                        open(os.path.join(root, folder, "f%d.%s" % (n, "h" if n % 2 else "cpp")), "w").close()
                problems = []
                check_layering.check_folder_sizes(root, problems)
                self.assertEqual([p.split(" holds")[0] for p in problems], ["report/core/objects"] if named else [])


class ClassLibraryLayers(unittest.TestCase):
    """platform/ui's folders are all layers: none shares a rank with another, so an include from the
    lowest up to the highest is refused and the other way round is not."""

    def test_every_folder_ranked_and_the_lowest_below_the_highest(self):
        ui = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "ui")
        folders = sorted(name for name in os.listdir(ui) if os.path.isdir(os.path.join(ui, name)))
        layers = [folder for folder in ORDER if folder.startswith("platform/ui/")]
        self.assertEqual(sorted(layer.split("/")[2] for layer in layers), folders)
        lowest, highest = layers[0], layers[-1]
        problems = problems_of(lowest + "/low.cpp", highest + "/high.h")
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("a layer above its own", problems[0])
        self.assertEqual(problems_of(highest + "/high.cpp", lowest + "/low.h"), [])


class OrderFromTheBuild(unittest.TestCase):
    def test_source_dirs_with_their_layered_folders(self):
        with tempfile.TemporaryDirectory() as root:
            lists = {"": "set(PR_SOURCE_DIRS\n  low  # the lowest\n  mid high)\n",
                     "mid": "# LAYERS in a comment count for nothing\npr_library(mid LAYERS a b/c\n  FOLDERS b/c/d DEPS low)\n",
                     "high": "pr_library(high FOLDERS x y DEPS mid)\n"}
            for folder, text in lists.items():
                os.makedirs(os.path.join(root, folder), exist_ok=True)
                with open(os.path.join(root, folder, "CMakeLists.txt"), "w", encoding="utf-8") as out:
                    out.write(text)
            order = check_layering.read_order(root)
        self.assertEqual(order, ["low", "mid/a", "mid/b/c", "mid", "high"])
        self.assertEqual(check_layering.layer_of(order, "high/x/f.h"), 4)
        self.assertEqual(check_layering.layer_of(order, "mid/b/c/f.h"), 2)
        self.assertEqual(check_layering.layer_of(order, "mid/b/c/d/f.h"), 2)   # a folder in a layer
        self.assertIsNone(check_layering.layer_of(order, "tests/f.h"))


if __name__ == "__main__":
    unittest.main()
