// Embedded editor buttons: the collection's change reports, one Default button, visible captions,
// the glyph created on first read, Assign, and the view info's repaint decision.
#include <gtest/gtest.h>

#include <string>

#include "controls/editors/framework/kx_edit_buttons.h"
#include "platform/gdi/device_contexts/region.h"
#include "platform/ui/pictures/bitmap.h"

namespace {

// Counts the reports of a collection that has no owner and checks that the sender is the
// collection, not the button that changed. The handler captures this, so the object must stay
// where it was built.
struct Buttons {
  Buttons() : buttons(nullptr, TkxEditButtons::GetButtonClass()) {
    buttons.OnChange = [this](TObject* Sender) {
      EXPECT_EQ(Sender, &buttons);
      ++changes;
    };
  }
  TkxEditButtons buttons;
  int changes = 0;
};

TEST(EditButtons, NewButtonIsAVisibleEnabledStretchableDownButtonWithCentredContent) {
  Buttons b;
  TkxEditButton* button = b.buttons.Add();
  EXPECT_EQ(button->Kind(), bkDown);
  EXPECT_TRUE(button->Visible());
  EXPECT_TRUE(button->Enabled());
  EXPECT_TRUE(button->Stretchable());
  EXPECT_EQ(button->ContentAlignment(), taCenter);
  EXPECT_EQ(button->TextColor(), clBtnText);
  EXPECT_FALSE(button->Default());
  // A width of 0 stands for the natural width, which is also what a negative value is turned into.
  EXPECT_EQ(button->Width(), 0);
}

TEST(EditButtons, OnlyOneButtonOfACollectionIsDefault) {
  Buttons b;
  TkxEditButton* first = b.buttons.Add();
  TkxEditButton* second = b.buttons.Add();
  TkxEditButton* third = b.buttons.Add();
  // The flag is set in the order first, third, second, so it has to leave both an earlier and a
  // later button in the collection.
  first->SetDefault(true);
  third->SetDefault(true);
  second->SetDefault(true);
  EXPECT_FALSE(first->Default());
  EXPECT_TRUE(second->Default());
  EXPECT_FALSE(third->Default());
  // Clearing the flag passes it to no other button, so a collection may have no default at all.
  second->SetDefault(false);
  EXPECT_FALSE(second->Default());
}

TEST(EditButtons, CaptionShowsWithoutAcceleratorPrefixes) {
  struct Case {
    const char* caption;
    const char* visible;
  };
  // A single ampersand is dropped and a doubled one shows as one. An ampersand at the very end has
  // no letter to mark and shows as an underscore.
  const Case cases[] = {{"&Open", "Open"}, {"a&&b", "a&b"}, {"x&", "x_"}, {"plain", "plain"}, {"", ""}};
  Buttons b;
  TkxEditButton* button = b.buttons.Add();
  for (const Case& c : cases) {
    button->SetCaption(c.caption);
    EXPECT_EQ(button->VisibleCaption(), c.visible) << c.caption;
  }
}

TEST(EditButtons, EveryWriterReportsARealChangeOnce) {
  Buttons b;
  TkxEditButton* button = b.buttons.Add();
  struct Step {
    const char* what;
    void (*change)(TkxEditButton*);
  };
  // Every step sets a value that differs from a new button's, otherwise the first call would be no
  // change and report nothing. The lambdas capture nothing, so they convert to plain function
  // pointers.
  const Step steps[] = {
      {"Caption", [](TkxEditButton* x) { x->SetCaption("&Go"); }},
      {"ContentAlignment", [](TkxEditButton* x) { x->SetContentAlignment(taLeftJustify); }},
      {"Default", [](TkxEditButton* x) { x->SetDefault(true); }},
      {"Enabled", [](TkxEditButton* x) { x->SetEnabled(false); }},
      {"Kind", [](TkxEditButton* x) { x->SetKind(bkText); }},
      {"LeftAlignment", [](TkxEditButton* x) { x->SetLeftAlignment(true); }},
      {"Stretchable", [](TkxEditButton* x) { x->SetStretchable(false); }},
      {"TextColor", [](TkxEditButton* x) { x->SetTextColor(clRed); }},
      {"Visible", [](TkxEditButton* x) { x->SetVisible(false); }},
      {"Width", [](TkxEditButton* x) { x->SetWidth(20); }},
  };
  // The steps pile up on one button, and the counter is cleared before each, so a second report is
  // blamed on the right writer.
  for (const Step& step : steps) {
    b.changes = 0;
    step.change(button);
    EXPECT_EQ(b.changes, 1) << step.what;
    step.change(button);   // the same value again
    EXPECT_EQ(b.changes, 1) << step.what << " repeated";
  }
  // The Visible step hid the only button, so the collection now counts none.
  EXPECT_EQ(b.buttons.CountVisible(), 0);
}

TEST(EditButtons, NegativeWidthIsStoredAsTheNaturalWidth) {
  Buttons b;
  TkxEditButton* button = b.buttons.Add();
  // Starts from 15 so that the fall to 0 is a visible change and not just the initial value.
  button->SetWidth(15);
  button->SetWidth(-4);
  EXPECT_EQ(button->Width(), 0);
  button->SetWidth(7);   // a negative width does not stick
  EXPECT_EQ(button->Width(), 7);
}

TEST(EditButtons, FreshGlyphIsEmptyAndItsChangesNotify) {
  Buttons b;
  TkxEditButton* button = b.buttons.Add();
  // Asked before Glyph() is called, because that call creates the bitmap. An empty bitmap is not
  // worth storing; one with a size is.
  EXPECT_FALSE(button->HasGlyph());
  EXPECT_FALSE(button->GlyphStored());
  TBitmap* glyph = button->Glyph();
  ASSERT_NE(glyph, nullptr);
  EXPECT_TRUE(glyph->Empty());
  b.changes = 0;
  glyph->SetWidth(8);
  glyph->SetHeight(8);
  // Two setters ran on the bitmap and each may notify, so only a lower bound is checked.
  EXPECT_GE(b.changes, 1);
  EXPECT_TRUE(button->GlyphStored());
  b.changes = 0;
  // Setting null removes the glyph in a single report, and HasGlyph is false again.
  button->SetGlyph(nullptr);
  EXPECT_EQ(b.changes, 1);
  EXPECT_FALSE(button->HasGlyph());
}

TEST(EditButtons, AssignCopiesEverySettingInOneReport) {
  // The source gets settings that differ from a new button's, so a property that Assign skipped
  // would show up as a default in the target.
  Buttons source;
  TkxEditButton* from = source.buttons.Add();
  from->SetCaption("a&&b");
  from->SetContentAlignment(taRightJustify);
  from->SetEnabled(false);
  from->SetKind(bkGlyph);
  from->Glyph()->SetWidth(4);
  from->Glyph()->SetHeight(3);
  from->SetLeftAlignment(true);
  from->SetStretchable(false);
  from->SetTag(42);
  from->SetTextColor(clBlue);
  from->SetWidth(12);

  Buttons target;
  target.buttons.Add();
  TkxEditButton* to = target.buttons.Add();
  // Another button of the target holds the default flag first, so Assign has to take it away
  // there. Setting it on the source does not disturb this, since the rule applies within one
  // collection.
  target.buttons.Items(0)->SetDefault(true);
  from->SetDefault(true);
  target.changes = 0;
  to->Assign(from);
  // Many properties differ, yet the listener hears of them once, after the counter was cleared.
  EXPECT_EQ(target.changes, 1);
  EXPECT_EQ(to->Caption(), "a&&b");
  EXPECT_EQ(to->VisibleCaption(), "a&b");
  EXPECT_EQ(to->ContentAlignment(), taRightJustify);
  EXPECT_TRUE(to->Default());
  EXPECT_FALSE(target.buttons.Items(0)->Default());
  EXPECT_FALSE(to->Enabled());
  EXPECT_EQ(to->Kind(), bkGlyph);
  EXPECT_EQ(to->Glyph()->Width(), 4);
  // The picture is copied into a bitmap of the target's own: same size, different object.
  EXPECT_NE(to->Glyph(), from->Glyph());
  EXPECT_TRUE(to->LeftAlignment());
  EXPECT_FALSE(to->Stretchable());
  EXPECT_EQ(to->Tag(), 42);
  EXPECT_EQ(to->TextColor(), clBlue);
  EXPECT_EQ(to->Width(), 12);
}

TEST(EditButtonViewInfo, RepaintRegionCoversTheButtonOnlyWhenItsLookChanged) {
  TkxEditButtonViewInfo previous;
  previous.Bounds = TRect{10, 2, 26, 18};
  struct Case {
    const char* what;
    void (*change)(TkxEditButtonViewInfo&);
    bool repaint;
  };
  const Case cases[] = {
      {"nothing", [](TkxEditButtonViewInfo&) {}, false},
      {"caption only", [](TkxEditButtonViewInfo& v) { v.Data.VisibleCaption = "x"; }, false},
      {"state", [](TkxEditButtonViewInfo& v) { v.Data.State = ebsSelected; }, true},
      {"style", [](TkxEditButtonViewInfo& v) { v.Data.Style = btsFlat; }, true},
      {"background", [](TkxEditButtonViewInfo& v) { v.Data.BackgroundColor = clRed; }, true},
      {"theme state", [](TkxEditButtonViewInfo& v) { v.Data.NativeState = 3; }, true},
  };
  for (const Case& c : cases) {
    TkxEditButtonViewInfo current;
    // Starting from a full copy, bounds included, leaves the case's one change as the only
    // difference between the two.
    current.Assign(&previous);
    EXPECT_EQ(current.Bounds, previous.Bounds);
    c.change(current);
    std::unique_ptr<TkxRegion> region = current.GetButtonRepaintRegion(previous);
    TRect box{};
    GetRgnBox(region->Handle(), &box);
    // The box of an empty region is all zeros, which equals TRect{}; otherwise it must be the
    // whole button, 10, 2, 26, 18. A changed caption alone gives the empty region.
    EXPECT_EQ(box, c.repaint ? previous.Bounds : TRect{}) << c.what;
  }
}

TEST(EditButtonViewInfo, ButtonStylesMapToLookAndFeelKinds) {
  // Seven styles fall into four kinds: default and 3D share the standard look, flat, simple and
  // hot-flat share the flat one, and the last two have a kind each.
  const std::pair<TkxEditButtonStyle, TkxLookAndFeelKind> cases[] = {
      {btsDefault, lfStandard}, {bts3D, lfStandard},          {btsFlat, lfFlat},          {btsSimple, lfFlat},
      {btsHotFlat, lfFlat},     {btsUltraFlat, lfUltraFlat}, {btsOffice11, lfOffice11}};
  for (auto [style, kind] : cases) EXPECT_EQ(ButtonStyleLookAndFeelKind(style), kind) << int(style);
}

}  // namespace
