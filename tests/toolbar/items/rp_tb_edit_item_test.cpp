// Edit items without editing: re-casing, change reports, accepting, and which viewer a view gives
// them (a button on a vertical bar until the item asks for its box there).
#include "toolbar/items/rp_tb_edit_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/pictures/bitmap.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/views/rp_tb_edit_viewer.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// Records each reported text change with the text at that moment.
class RecordingEditItem : public TrpTBEditItem {
 public:
  RecordingEditItem() : TrpTBEditItem(nullptr) {}
  // Each entry joins the text and the numeric reason, so "ABC" reported with reason 0 is stored as
  // "ABC/0".
  void DoTextChanged(TrpTBEditItemTextChangeReason Reason) override {
    changes.push_back(Text() + "/" + std::to_string(static_cast<int>(Reason)));
  }
  std::vector<std::string> changes;
};

class EditItemTest : public uitest::UiTest {};

TEST_F(EditItemTest, CharCaseRecasesTheTextAndOnlyRealChangesAreReported) {
  struct Case {
    TEditCharCase charCase;
    const char* typed;
    const char* stored;
  };
  const Case cases[] = {{ecNormal, "aBc", "aBc"}, {ecUpperCase, "aBc", "ABC"}, {ecLowerCase, "aBc", "abc"}};
  for (const Case& c : cases) {
    RecordingEditItem item;
    item.SetCharCase(c.charCase);
    item.SetText(c.typed);
    EXPECT_EQ(item.Text(), c.stored) << c.typed;
    item.SetText(c.stored);   // the same text again: nothing to report
    // One entry must remain after both SetText calls. For upper case, typing "aBc" has to give
    // exactly "ABC/0", which also shows that the text is re-cased before the report goes out, not
    // after.
    EXPECT_EQ(item.changes, std::vector<std::string>{std::string(c.stored) + "/0"});
  }
  // Switching an item with text to upper case re-cases it at once and repaints it.
  TrpTBRootItem root(nullptr);
  auto* item = new RecordingEditItem;
  root.Add(item);
  // The text is set before the handler is attached, so this change cannot end up in kinds.
  item->SetText("abc");
  std::vector<TrpTBChangeKind> kinds;
  TrpTBItemChangedProc watch;
  // The handler is kept in a named variable because the same object is needed again to remove it.
  // It captures kinds by reference, and kinds is destroyed before root, so it must be detached
  // before the test ends.
  watch = [&](TrpTBCustomItem*, TrpTBChangeKind Kind, Integer, TrpTBCustomItem*) { kinds.push_back(Kind); };
  root.AddChangeHandler(watch);
  item->SetCharCase(ecUpperCase);
  EXPECT_EQ(item->Text(), "ABC");
  EXPECT_EQ(kinds, std::vector<TrpTBChangeKind>{icRepaint});
  root.RemoveChangeHandler(watch);
}

TEST_F(EditItemTest, AcceptTextMayChangeOrRefuseTheNewText) {
  TrpTBEditItem item(nullptr);
  std::string seen;
  // The raw text is saved before it is rewritten, and Accept is touched only for "no". A true
  // result for "yes" therefore shows that Accept starts out true.
  item.OnAcceptText = [&](TObject*, std::string& NewText, bool& Accept) {
    seen = NewText;
    if (NewText == "no") Accept = false;
    NewText = "<" + NewText + ">";
  };
  std::string text = "yes";
  EXPECT_TRUE(item.DoAcceptText(text));
  EXPECT_EQ(text, "<yes>");
  text = "no";
  // For a refusal, only the result and the text the handler received are checked, not what is left
  // in text.
  EXPECT_FALSE(item.DoAcceptText(text));
  EXPECT_EQ(seen, "no");
}

TEST_F(EditItemTest, AVerticalBarShowsAButtonUntilTheItemAsksForItsBox) {
  TrpTBRootItem root(nullptr);
  auto* item = new TrpTBEditItem(nullptr);
  item->SetCaption("Find");
  root.Add(item);
  TrpTBView view(nullptr, nullptr, &root, nullptr, true, false, true);
  TPoint content{0, 0}, total{0, 0};
  Integer rows = 0;
  struct Case {
    TrpTBViewAxis axis;
    TrpTBEditItemOptions options;
    bool editViewer;
  };
  // The rows run in order on one item and one view. The fourth repeats the second after the option
  // was on, so the view must also go back from the edit box to a button.
  const Case cases[] = {{vaHorizontal, {}, true},
                        {vaVertical, {}, false},
                        {vaVertical, {tboUseEditWhenVertical}, true},
                        {vaVertical, {}, false},
                        {vaFloating, {}, true}};
  for (const Case& c : cases) {
    // The options must be set before the layout runs, and the viewer looked up after it: its class
    // differs between rows, so a pointer from an earlier row cannot be reused.
    item->SetEditOptions(c.options);
    view.ComputeLayout(true, c.axis, 0, 0, 0, content, total, rows);
    TrpTBItemViewer* viewer = view.FindViewerOf(item);
    EXPECT_EQ(dynamic_cast<TrpTBEditItemViewer*>(viewer) != nullptr, c.editViewer) << static_cast<int>(c.axis);
    std::string caption;
    viewer->CaptionText(caption);
    EXPECT_EQ(caption, c.editViewer ? item->EditCaption() : std::string("Find"));
  }
}

TEST_F(EditItemTest, TheClassicBoxShowsWhetherTheItemIsEnabled) {
  struct Case {
    bool enabled;
    TColor frame, fill, text;
  };
  // Disabling swaps the frame and fill colours and greys the text.
  const Case cases[] = {{true, clBtnFace, clWindow, clWindowText}, {false, clWindow, clBtnFace, clGrayText}};
  for (const Case& c : cases) {
    TrpTBRootItem bar(nullptr);
    auto* item = new TrpTBEditItem(nullptr);
    item->SetText("WWW");
    item->SetEnabled(c.enabled);
    bar.Add(item);
    TrpTBView view(nullptr, nullptr, &bar, nullptr, true, false, false);
    TBitmap bitmap;
    bitmap.SetSize(64, 20);
    view.FindViewerOf(item)->PaintViewer(bitmap.Canvas(), TRect{0, 0, 64, 20}, false, false, false);
    TCanvas* canvas = bitmap.Canvas();
    // System colours are symbolic values, so they are resolved to RGB before being compared with
    // pixels.
    auto rgb = [](TColor Color) { return static_cast<TColor>(ColorToRGB(Color)); };
    // Samples the left edge halfway down for the frame; the next check samples near the top right,
    // clear of the text, for the fill.
    EXPECT_EQ(canvas->Pixels(1, 10), rgb(c.frame)) << c.enabled;
    EXPECT_EQ(canvas->Pixels(60, 2), rgb(c.fill)) << c.enabled;
    // Counts exact matches inside the box and asks only for more than 10, so the check does not
    // depend on precise glyph shapes.
    Integer textPixels = 0;
    for (Integer x = 3; x < 61; ++x)
      for (Integer y = 3; y < 17; ++y) textPixels += canvas->Pixels(x, y) == rgb(c.text);
    EXPECT_GT(textPixels, 10) << c.enabled;
  }
}

}  // namespace
