// The blob editor: what the closed editor shows for each kind, paint style and value; the popup
// memo's and image's keys, which save or discard; AlwaysSaveData; the picture-sized popup; the
// read-only popup; the OK button; the buttons' places by the grip's corner; MemoAutoReplace.
#include "controls/edit_controls/blob_edit/kx_blob_edit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/edit_controls/edit_controls_units.h"
#include "controls/foundation/controls/kx_button.h"
#include "platform/core/runtime/units.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/pictures/picture.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "controls/editors/framework/kx_edit_buttons.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// Returns a one-colour picture as the bytes of a 24-bit BMP, the form in which the tests hand a
// picture to the editor as its value. The sizes are widened before they are multiplied, so the
// product is not computed in Integer.
std::string BlobTestBmp(int Width, int Height) {
  gdi::DecodedImage image;
  image.width = Width;
  image.height = Height;
  image.pixels.assign(std::size_t(Width) * std::size_t(Height), 0xFF2040C0);
  image.sourceBitsPerPixel = 24;
  const std::vector<std::uint8_t> bytes = gdi::EncodeBmp(image, 24).value;
  return std::string(bytes.begin(), bytes.end());
}

// A value source of a chosen default blob kind whose data may be unavailable.
class BlobTestSource : public TkxCustomEditDefaultValuesProvider {
 public:
  // Both answers are fixed at construction. A test shows data arriving by switching the editor
  // from a source without data to another that has it.
  BlobTestSource(Byte AKind, bool AHasData) : TkxCustomEditDefaultValuesProvider(nullptr), kind_(AKind), hasData_(AHasData) {}
  Byte GetDefaultBlobFormat() override { return kind_; }
  bool HasAvailableData() override { return hasData_; }

 private:
  Byte kind_;
  bool hasData_;
};

// Gives each test a form with a plain edit near its bottom, which serves as the place to click or
// focus outside the blob editor.
class BlobEditTest : public UiTest {
 protected:
  BlobEditTest() {
    // A fixed work area keeps the popup's placement, and so the grip's corner, independent of the
    // machine.
    user::SetWorkArea(TRect{0, 0, 1024, 768});
    InitializeUnits(EditControlsUnits());
    form_ = NewForm("F");
    form_->SetBounds(100, 100, 500, 350);
    other_ = new TEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(8, 280, 100, 21);
  }
  // Deletes forms until the screen lists none, which also covers a form a test read back from
  // text. The forms go before the metrics are reset.
  ~BlobEditTest() override {
    while (Screen->CustomFormCount() > 0) delete Screen->CustomForms(0);
    user::ResetSystemMetrics();
  }

  // Makes an editor that keeps its own data binding as value source. The modal loop is switched
  // off so that opening the popup returns to the test, which then sends the keys itself. The kind
  // is set before the value, and Settle lets pending work finish before the test looks at the
  // result.
  TkxBlobEdit* NewBlob(TkxBlobEditKind Kind, const Variant& Value, Integer Left = 8) {
    auto* edit = new TkxBlobEdit(form_);
    edit->SetParent(form_);
    edit->SetBounds(Left, 8, 150, 21);
    edit->PopupWindow()->RunsModalLoop = false;
    edit->Properties()->SetBlobEditKind(Kind);
    edit->AssignEditValue(Value);
    driver_->Settle();
    return edit;
  }
  // An editor detecting its kind from Source (none: null).
  TkxBlobEdit* NewDetectingBlob(IkxEditDefaultValuesProvider* Source, const Variant& Value) {
    auto* edit = new TkxBlobEdit(form_);
    edit->Properties()->SetDefaultValuesProvider(Source);
    edit->Properties()->SetBlobEditKind(bekAuto);   // detected again, from Source
    edit->SetParent(form_);
    edit->SetBounds(8, 8, 150, 21);
    edit->PopupWindow()->RunsModalLoop = false;
    edit->AssignEditValue(Value);
    driver_->Settle();
    return edit;
  }
  // Focus has to settle before F4, since the key goes to the focused control. It doesn't check
  // that a popup appeared, because some tests expect none; callers assert that themselves.
  void Open(TkxBlobEdit* Edit) {
    Edit->SetFocus();
    driver_->Settle();
    driver_->PressKey(VK_F4);
    driver_->Settle();
  }
  // Null when the popup editor is of another kind or there is none, so a test asserts it before
  // its first use.
  TkxPopupMemo* Memo(TkxBlobEdit* Edit) const { return dynamic_cast<TkxPopupMemo*>(Edit->PopupEditor()); }

  TForm* form_ = nullptr;
  TEdit* other_ = nullptr;
};

TEST_F(BlobEditTest, TheClosedEditorShowsTheIconOrTextOfItsKindAndValue) {
  // Icon -1 marks the rows where text is drawn in place of an icon. The icon numbers run in pairs,
  // even for an empty value and the next odd one for a filled value: BLOB 0 and 1, picture 4 and
  // 5. An empty string counts as empty for a picture. In the default style the case of the word
  // tells the same: "(memo)" for Null, "(MEMO)" for a value.
  const struct {
    const char* name;
    TkxBlobEditKind kind;
    TkxBlobPaintStyle style;
    Variant value;
    Integer icon;
    const char* text;
  } cases[] = {
      {"BLOB, Null", bekBlob, bpsIcon, Null(), 0, ""},
      {"BLOB, a value", bekBlob, bpsIcon, Variant(std::string("x")), 1, ""},
      {"memo icon", bekMemo, bpsIcon, Variant(std::string("abc")), 3, ""},
      {"empty picture", bekPict, bpsIcon, Variant(std::string()), 4, ""},
      {"OLE", bekOle, bpsIcon, Variant(std::string("o")), 7, ""},
      {"memo first line", bekMemo, bpsText, Variant(std::string("first\r\nsecond")), -1, "first"},
      {"memo Null", bekMemo, bpsDefault, Null(), -1, "(memo)"},
      {"memo value", bekMemo, bpsDefault, Variant(std::string("m")), -1, "(MEMO)"},
      {"picture Null", bekPict, bpsDefault, Null(), -1, "(picture)"},
      {"picture value", bekPict, bpsDefault, Variant(BlobTestBmp(4, 4)), -1, "(PICTURE)"},
      {"BLOB as text", bekBlob, bpsText, Variant(std::string("b")), -1, ""},
  };
  for (const auto& c : cases) {
    TkxBlobEdit* edit = NewBlob(c.kind, c.value);
    // Set after the value, so the change of style alone has to refresh what the view info holds.
    edit->Properties()->SetBlobPaintStyle(c.style);
    driver_->Settle();
    const auto* info = static_cast<TkxBlobEditViewInfo*>(edit->GetViewInfo());
    EXPECT_EQ(info->IconIndex, c.icon) << c.name;
    EXPECT_EQ(info->Text, c.text) << c.name;
    delete edit;
  }
}

TEST_F(BlobEditTest, TheKindIsDetectedFromTheValueSourceOnceItHasData) {
  // Source kinds 0 and 1 both lead to a BLOB; the others map one to one.
  const struct {
    Byte sourceKind;
    TkxBlobEditKind kind;
  } cases[] = {{0, bekBlob}, {1, bekBlob}, {2, bekPict}, {3, bekMemo}, {4, bekOle}};
  for (const auto& c : cases) {
    // Both sources live on the stack for one round, and the editor that refers to them is deleted
    // before the round ends.
    BlobTestSource waiting(c.sourceKind, false), source(c.sourceKind, true);
    TkxBlobEdit* edit = NewDetectingBlob(&waiting, Null());
    EXPECT_EQ(edit->EditKind(), bekAuto) << "no data yet";
    edit->Properties()->SetDefaultValuesProvider(&source);
    EXPECT_EQ(edit->EditKind(), c.kind) << int(c.sourceKind);
    // Memo and picture have a popup and show the drop-down button; BLOB and OLE show the ellipsis.
    EXPECT_EQ(edit->Properties()->Buttons()->Items(0)->Kind(), c.kind == bekMemo || c.kind == bekPict ? bkDown : bkEllipsis);
    delete edit;
  }
  // An editor's own data binding answers memo data.
  EXPECT_EQ(NewBlob(bekAuto, Null())->EditKind(), bekMemo);
  // Without a value source: the BLOB icon, and no popup opens.
  TkxBlobEdit* plain = NewDetectingBlob(nullptr, Variant(std::string("data")));
  EXPECT_EQ(plain->EditKind(), bekBlob);
  EXPECT_EQ(static_cast<TkxBlobEditViewInfo*>(plain->GetViewInfo())->IconIndex, 1);
  Open(plain);
  EXPECT_FALSE(plain->IsPopupVisible());
  EXPECT_EQ(plain->PopupEditor(), nullptr);
}

// Each case opens the memo popup on "old", types "new" and closes it somehow.
TEST_F(BlobEditTest, ThePopupMemosKeysAndClicksSaveOrDiscard) {
  // Escape discards even with AlwaysSaveData, while F4 and a click outside follow that setting. In
  // the row where Enter stays in the memo, the popup remains open and its saved column is not
  // looked at.
  const struct {
    const char* name;
    bool wantReturns;
    bool alwaysSave;
    std::function<void()> close;
    bool closed;
    bool saved;
  } cases[] = {
      {"Enter without MemoWantReturns", false, true, [this] { driver_->PressKey(VK_RETURN); }, true, true},
      {"Enter with MemoWantReturns", true, true, [this] { driver_->PressKey(VK_RETURN); }, false, false},
      {"Ctrl+Enter", true, true, [this] { driver_->PressKey(VK_RETURN, {ssCtrl}); }, true, true},
      {"Escape", false, true, [this] { driver_->PressKey(VK_ESCAPE); }, true, false},
      {"F4, AlwaysSaveData", true, true, [this] { driver_->PressKey(VK_F4); }, true, true},
      {"Alt+Up, AlwaysSaveData", true, true, [this] { driver_->PressKey(VK_UP, {ssAlt}); }, true, true},
      {"F4, not AlwaysSaveData", true, false, [this] { driver_->PressKey(VK_F4); }, true, false},
      {"click outside, AlwaysSaveData", true, true,
       [this] { driver_->ClickAt(other_, TPoint{5, 5}); }, true, true},
      {"click outside, not AlwaysSaveData", true, false,
       [this] { driver_->ClickAt(other_, TPoint{5, 5}); }, true, false},
  };
  for (const auto& c : cases) {
    TkxBlobEdit* edit = NewBlob(bekMemo, Variant(std::string("old")));
    edit->Properties()->SetMemoWantReturns(c.wantReturns);
    edit->Properties()->SetAlwaysSaveData(c.alwaysSave);
    Open(edit);
    ASSERT_TRUE(edit->IsPopupVisible()) << c.name;
    ASSERT_NE(Memo(edit), nullptr);
    EXPECT_EQ(Memo(edit)->Text(), "old") << c.name;
    // Moves the caret behind "old", so that the typed text makes "oldnew" and a save cannot be
    // mistaken for a replacement.
    driver_->PressKey(VK_END, {ssCtrl});
    driver_->Type("new");
    c.close();
    driver_->Settle();
    EXPECT_EQ(edit->IsPopupVisible(), !c.closed) << c.name;
    if (c.closed) {
      EXPECT_EQ(edit->GetEditValue().AsString(), c.saved ? "oldnew" : "old") << c.name;
      // Leaving the editor (a click outside) ends its modification.
      if (edit->Focused()) {
        EXPECT_EQ(edit->EditModified(), c.saved) << c.name;
      }
    }
    // In the row that stays open, this deletes the editor with its popup still showing.
    delete edit;
    driver_->Settle();
  }
}

TEST_F(BlobEditTest, ThePopupImageClosesOnEnterAndSavesOnlyAChangedPicture) {
  TkxBlobEdit* edit = NewBlob(bekPict, Variant(BlobTestBmp(30, 20)));
  std::vector<Integer> assigned;   // the width of each picture announced
  // Records widths because an empty picture has width 0, which tells the cut picture from the
  // 30-pixel one.
  edit->Properties()->OnAssignPicture = [&](TObject*, TPicture* Picture) { assigned.push_back(Picture->Width()); };
  Open(edit);
  ASSERT_TRUE(edit->IsPopupVisible());
  auto* image = dynamic_cast<TkxPopupImage*>(edit->PopupEditor());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->Picture()->Width(), 30);
  // The first opening changes nothing, so it must add nothing to assigned either; the single entry
  // checked at the end covers both openings.
  driver_->PressKey(VK_RETURN);
  driver_->Settle();
  EXPECT_FALSE(edit->IsPopupVisible());
  EXPECT_FALSE(edit->EditModified()) << "unchanged: nothing saved";
  Open(edit);
  // Cutting empties the picture, and Enter then saves Null, not an empty string.
  driver_->PressKey(VK_DELETE, {ssShift});   // cut
  driver_->PressKey(VK_RETURN);
  driver_->Settle();
  EXPECT_FALSE(edit->IsPopupVisible());
  EXPECT_TRUE(edit->GetEditValue().IsNull());
  EXPECT_TRUE(edit->EditModified());
  EXPECT_EQ(assigned, std::vector<Integer>{0}) << "announced once, for the saved (empty) picture";
}

TEST_F(BlobEditTest, AnEmptyPictureGraphicClassSurvivesStreaming) {
  TkxBlobEdit* edit = NewBlob(bekPict, Null());
  TkxBlobEditProperties* properties = edit->Properties();
  EXPECT_EQ(properties->PictureGraphicClassName(), "TBitmap");
  // An unknown class name falls back to TBitmap, whereas an empty name is accepted and means no
  // class at all. The streamed text therefore needs a mark of its own for the empty name, or the
  // copy would come back with the default.
  properties->SetPictureGraphicClassName("TNoSuchGraphic");
  EXPECT_EQ(properties->PictureGraphicClassName(), "TBitmap");
  properties->SetPictureGraphicClassName("");
  // The name is needed before the form is written out, since the copy is looked up by it.
  edit->SetName("B");
  std::string text = FormImageText(form_);
  EXPECT_NE(text.find("IsPictureGraphicClassNameEmpty"), std::string::npos) << text;
  // Renames the root, so the copy does not share a name with form_, which still exists. 9 is the
  // length of "object F:"; if that text were absent, replace would throw.
  text.replace(text.find("object F:"), 9, "object G:");
  auto* copy = dynamic_cast<TkxBlobEdit*>(ReadForm(text)->FindComponent("B"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Properties()->PictureGraphicClass(), nullptr);
  EXPECT_EQ(copy->Properties()->BlobEditKind(), bekPict);
}

// The popup editor and buttons go with the editor, its popup open or closed, and a change of kind
// makes a popup editor of the new kind.
TEST_F(BlobEditTest, ThePopupControlsFollowTheKindAndGoWithTheEditor) {
  TkxBlobEdit* edit = NewBlob(bekMemo, Variant(std::string("m")));
  Open(edit);
  ASSERT_NE(Memo(edit), nullptr);
  driver_->PressKey(VK_ESCAPE);
  edit->Properties()->SetBlobEditKind(bekPict);
  Open(edit);
  EXPECT_NE(dynamic_cast<TkxPopupImage*>(edit->PopupEditor()), nullptr);
  driver_->PressKey(VK_ESCAPE);
  // OLE has no popup editor, so the picture's must be gone after F4, and the memo must be made
  // anew when the kind changes back.
  edit->Properties()->SetBlobEditKind(bekOle);
  Open(edit);
  EXPECT_FALSE(edit->IsPopupVisible());
  EXPECT_EQ(edit->PopupEditor(), nullptr);
  edit->Properties()->SetBlobEditKind(bekMemo);
  Open(edit);
  ASSERT_TRUE(edit->IsPopupVisible());
  delete edit;   // open: the sanitizers watch what it frees
  driver_->Settle();
  // Focus must still move normally once the editor that held the open popup has gone.
  other_->SetFocus();
  driver_->Settle();
  EXPECT_EQ(driver_->FocusedControl(), other_);
}

TEST_F(BlobEditTest, PictureAutoSizeFitsThePopupToThePicture) {
  for (const bool autoSize : {true, false}) {
    TkxBlobEdit* edit = NewBlob(bekPict, Variant(BlobTestBmp(300, 220)));
    edit->Properties()->SetPictureAutoSize(autoSize);
    Open(edit);
    ASSERT_TRUE(edit->IsPopupVisible());
    TkxCustomEditPopupWindow* window = edit->PopupWindow();
    // The extent holds the widths of the window's borders. Inside them the popup leaves 4 pixels
    // beyond the picture each way: 300 + 4 = 304 and 220 + 4 = 224.
    const TRect e = window->ViewInfo()->GetClientExtent();
    if (autoSize) {
      EXPECT_EQ(window->Width(), 304 + e.Left + e.Right);
      EXPECT_EQ(window->Height(), 224 + e.Top + e.Bottom);
    } else {
      // Without auto-size the 300 x 220 picture has no influence, and the popup keeps the size
      // from its properties.
      EXPECT_EQ(window->Width(), 250) << "PopupWidth";
      EXPECT_EQ(window->Height(), 200);
    }
    driver_->PressKey(VK_ESCAPE);
    delete edit;
    driver_->Settle();
  }
}

TEST_F(BlobEditTest, OkIsEnabledByTheFirstChangeAndReadOnlyGivesOneCloseButton) {
  TkxBlobEdit* edit = NewBlob(bekMemo, Variant(std::string("text")));
  // The second round shows that OK starts disabled again after Escape has thrown away the first
  // round's change.
  for (int opening = 0; opening < 2; ++opening) {
    Open(edit);
    ASSERT_NE(edit->OkButton(), nullptr);
    EXPECT_EQ(edit->OkButton()->Caption(), "&OK");
    EXPECT_EQ(edit->CancelButton()->Caption(), "&Cancel");
    EXPECT_FALSE(edit->OkButton()->Enabled()) << opening;
    driver_->Type("x");
    EXPECT_TRUE(edit->OkButton()->Enabled()) << opening;
    driver_->PressKey(VK_ESCAPE);
    driver_->Settle();
  }
  EXPECT_EQ(edit->GetEditValue().AsString(), "text");
  // Clicking OK saves.
  Open(edit);
  // The memo opens with the caret at the start, hence "ytext" below.
  driver_->Type("y");
  driver_->Click(edit->OkButton());
  driver_->Settle();
  EXPECT_FALSE(edit->IsPopupVisible());
  EXPECT_EQ(edit->GetEditValue().AsString(), "ytext");

  edit->Properties()->SetReadOnly(true);
  Open(edit);
  ASSERT_TRUE(edit->IsPopupVisible());
  // A read-only popup has no OK button at all, so code that uses it must allow for null. The
  // Cancel button stays and takes the caption "&Close".
  EXPECT_EQ(edit->OkButton(), nullptr);
  ASSERT_NE(edit->CancelButton(), nullptr);
  EXPECT_EQ(edit->CancelButton()->Caption(), "&Close");
  EXPECT_FALSE(Memo(edit)->CanModifyValue());
  driver_->Type("z");
  EXPECT_EQ(Memo(edit)->Text(), "ytext");
  driver_->Click(edit->CancelButton());
  driver_->Settle();
  EXPECT_FALSE(edit->IsPopupVisible());
}

// Cancel sits left of the grip (grip on the right) or at the right edge (grip on the left), OK
// left of Cancel, H div 3 apart; both centred on the panel at the bottom.
TEST_F(BlobEditTest, TheButtonsSitOnThePanelBesideTheGrip) {
  for (const Integer left : {8, 340}) {   // near the right edge the popup opens leftward: grip bottom-left
    TkxBlobEdit* edit = NewBlob(bekMemo, Variant(std::string("t")), left);
    // Puts the form partly past the 1024-pixel work area. The editor at 340 then starts at about
    // 940 and, being 150 wide, crosses the right edge; the one at 8 has room.
    form_->SetBounds(600, 100, 500, 350);
    edit->Properties()->SetPopupAlignment(left == 8 ? taLeftJustify : taRightJustify);
    Open(edit);
    ASSERT_TRUE(edit->IsPopupVisible());
    TkxCustomEditPopupWindow* window = edit->PopupWindow();
    // 3 stands for the grip at the bottom right, 2 for the bottom left.
    const Byte grip = window->ViewInfo()->GripCorner;
    const TRect P = window->ViewInfo()->GripHitRect;
    const TRect cancel = edit->CancelButton()->BoundsRect(), ok = edit->OkButton()->BoundsRect();
    const Integer w = cancel.Width(), h = cancel.Height();
    EXPECT_TRUE(grip == 2 || grip == 3) << int(grip);
    if (grip == 3) EXPECT_EQ(cancel.Right, P.Left - h / 6);
    else EXPECT_EQ(cancel.Right, std::min(window->Width() - 2 * (h / 6), window->Width() - P.Left));
    const Integer panel = window->SystemPanelMinHeight();
    // With buttons 21 high the panel is 21 + 7 = 28. The button's top is then 21 + 3 - 2 = 22
    // above the grip's bottom, and the gap between the buttons is 7. All divisions round down.
    EXPECT_EQ(panel, h + h / 3);
    EXPECT_EQ(cancel.Top, P.Bottom - h - (panel - h) / 2 + 2);
    EXPECT_EQ(ok.Right, cancel.Left - h / 3);
    EXPECT_EQ(ok.Top, cancel.Top);
    EXPECT_EQ(ok.Width(), w);
    EXPECT_GE(edit->Properties()->PopupMinWidth(), 2 * w);
    driver_->PressKey(VK_ESCAPE);
    delete edit;
    driver_->Settle();
    if (left == 340) {
      EXPECT_EQ(grip, 2) << "the leftward popup's grip";
    }
  }
}

TEST_F(BlobEditTest, MemoAutoReplaceMakesTheTypedCharacterTheText) {
  for (const bool replace : {true, false}) {
    TkxBlobEdit* edit = NewBlob(bekMemo, Variant(std::string("long text")));
    edit->Properties()->SetMemoAutoReplace(replace);
    edit->SetFocus();
    driver_->Settle();
    // Typing into the closed editor opens the popup and passes the character on to the memo.
    driver_->Type("Q");
    driver_->Settle();
    ASSERT_TRUE(edit->IsPopupVisible()) << replace;
    if (replace) {
      EXPECT_EQ(Memo(edit)->Text(), "Q");
      EXPECT_TRUE(Memo(edit)->EditModified());
      driver_->Type("R");
      EXPECT_EQ(Memo(edit)->Text(), "QR") << "the caret after the character";
    } else {
      // Without replacement the character joins the old text; where it lands is left open.
      EXPECT_NE(Memo(edit)->Text(), "Q");
      EXPECT_NE(Memo(edit)->Text().find('Q'), std::string::npos);
    }
    driver_->PressKey(VK_ESCAPE);
    delete edit;
    driver_->Settle();
  }
}

// The icon is drawn centred with its olive mask left out: its corner shows the background.
TEST_F(BlobEditTest, TheIconIsDrawnCentredWithItsMaskTransparent) {
  TkxBlobEdit* edit = NewBlob(bekPict, Variant(BlobTestBmp(4, 4)));
  const auto* info = static_cast<TkxBlobEditViewInfo*>(edit->GetViewInfo());
  // Asserted because the pixels below belong to this icon, the one for a picture with a value.
  ASSERT_EQ(info->IconIndex, 5);
  const TRect icon = info->IconRect, client = info->ClientRect;
  EXPECT_EQ(icon.Width(), 16);
  // Equal margins left and right are what centred means here.
  EXPECT_EQ(icon.Left - client.Left, client.Right - icon.Right);
  // Sampled just outside the icon, so the comparison holds whatever colour the editor's background
  // has.
  const COLORREF background = driver_->Pixel(edit, icon.Left - 3, icon.Top + 8);
  EXPECT_EQ(driver_->Pixel(edit, icon.Left, icon.Top), background);
  // A COLORREF keeps red in its lowest byte, so this is red 0x20, green 0x90, blue 0x30.
  EXPECT_EQ(driver_->Pixel(edit, icon.Left + 5, icon.Top + 12), COLORREF(0x309020));   // the picture's hill
}

}  // namespace
}  // namespace uitest
