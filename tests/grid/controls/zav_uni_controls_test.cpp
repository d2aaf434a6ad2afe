// The wide edit with a button and the wide memo: their start values against the 8-bit edit with a
// button, the formatting rectangle, EditorEnabled gating typing but not the button or F4, wide text
// through both, word wrap and scroll bars as window styles, the memo's dialog codes, its streamed
// WordWrap, and a form of wide edits and memos streamed and read back byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "grid/controls/zav_edit.h"
#include "grid/controls/zav_uni_edit_btn.h"
#include "grid/controls/zav_uni_memo.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/object_text.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/user/clipboard/clipboard_text.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/input/window_input.h"
#include "platform/user/windows/window_styles.h"
#include "platform/window_classes/edit/edit_window.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// e acute, a CJK ideograph and a character outside the basic plane.
const std::u16string kOutside = u"\u00E9\u4E2D\U0001F600";

class ZavUniControlsTest : public uitest::UiTest {
 protected:
  // A control of class T on a shown form, without a border, 100 pixels wide, focused.
  template <class T>
  T* NewControl(Integer Height = 24) {
    TForm* form = NewForm("ZavUniForm" + std::to_string(++forms_), false);
    form->SetBounds(0, 0, 300, 200);
    auto* control = new T(form);
    control->SetParent(form);
    control->SetBorderStyle(bsNone);
    control->SetBounds(10, 10, 100, Height);
    form->Show();
    control->SetFocus();
    driver_->Settle();
    return control;
  }
  static Integer FormatRight(TCustomEdit* Edit) {
    TRect format{};
    SendMessageA(Edit->Handle(), EM_GETRECT, 0, LPARAM(&format));
    return format.Right;
  }
  static LONG_PTR Style(TWinControl* Control) { return GetWindowLongPtrW(Control->Handle(), GWL_STYLE); }
  static Integer LineCount(TWinControl* Control) {
    return Integer(SendMessageW(Control->Handle(), EM_GETLINECOUNT, 0, 0));
  }

 private:
  Integer forms_ = 0;
};

TEST_F(ZavUniControlsTest, ANewWideEditWithButtonIsEmptyAndFormatsUpToItsButton) {
  EXPECT_EQ(NewControl<TZavEditBtn>()->Text(), "0");
  auto* edit = NewControl<TZavUniEditBtn>();
  EXPECT_EQ(edit->Text(), u"");
  EXPECT_NE(IsWindowUnicode(edit->Handle()), FALSE);
  EXPECT_EQ(edit->ButtonWidth(), 0);
  EXPECT_EQ(edit->EditButton()->Width(), 18);
  ASSERT_EQ(edit->ClientWidth(), 100);
  EXPECT_EQ(FormatRight(edit), 100 - 18 - 3);
  edit->SetButtonWidth(25);
  EXPECT_EQ(FormatRight(edit), 100 - 25 - 3);
  EXPECT_EQ(Style(edit) & (ES_MULTILINE | ES_RIGHT), ES_MULTILINE);
  edit->SetText(kOutside);
  edit->SetRightAlign(true);   // a window style: the window is made again, the wide text kept
  EXPECT_EQ(Style(edit) & ES_RIGHT, ES_RIGHT);
  EXPECT_EQ(edit->Text(), kOutside);
  EXPECT_EQ(FormatRight(edit), 100 - 25 - 3);
}

TEST_F(ZavUniControlsTest, WithEditorDisabledTheWideEditTakesNoTextWhileItsButtonAndF4StillFire) {
  auto* edit = NewControl<TZavUniEditBtn>();
  int clicks = 0;
  edit->OnClickBtn = [&](TObject*) { ++clicks; };
  edit->SetEditorEnabled(false);
  user::TypeText(u"\u4E2Dx");
  ASSERT_TRUE(SetClipboardText(edit->Handle(), "34"));
  SendMessageW(edit->Handle(), WM_PASTE, 0, 0);
  driver_->Settle();
  EXPECT_EQ(edit->Text(), u"");
  driver_->PressKey(VK_F4);
  driver_->Click(edit->EditButton()->Button());
  EXPECT_EQ(clicks, 2);

  edit->SetEditorEnabled(true);
  user::TypeText(u"\u4E2Dx");
  driver_->Settle();
  EXPECT_EQ(edit->Text(), u"\u4E2Dx");
}

// Both edits with a button select all their text on entering, unless a left press brought the
// focus or AutoSelect is off; their multi-line windows would otherwise select nothing.
TEST_F(ZavUniControlsTest, EditsWithAButtonSelectAllOnEnteringUnlessByAPress) {
  const struct {
    bool pressed, autoSelect;
    Integer selected;
  } cases[] = {{false, true, 3}, {true, true, 0}, {false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pressed) + std::to_string(c.autoSelect));
    TCustomEdit* edits[] = {NewControl<TZavEditBtn>(), NewControl<TZavUniEditBtn>()};
    for (TCustomEdit* edit : edits) {
      edit->SetText("123");
      edit->SetSelStart(0);
      edit->SetAutoSelect(c.autoSelect);
      if (c.pressed) edit->SetControlState(edit->ControlState() + TControlState{csLButtonDown});
      edit->Perform(CM_ENTER, 0, 0);
      EXPECT_EQ(edit->SelLength(), c.selected) << edit->ClassName();
    }
  }
}

TEST_F(ZavUniControlsTest, ANewWideMemoDoesNotWrapUntilWordWrapIsSet) {
  TForm* form = NewForm("ZavUniMemoForm", false);
  auto* memo = new TZavUniMemo(form);
  EXPECT_EQ(memo->Width(), 200);
  EXPECT_EQ(memo->Height(), 100);
  EXPECT_FALSE(memo->AutoSize());
  EXPECT_FALSE(memo->WordWrap());
  EXPECT_FALSE(memo->WantReturns());
  EXPECT_FALSE(memo->WantTabs());
  EXPECT_EQ(memo->ScrollBars(), ssNone);
  delete memo;

  memo = NewControl<TZavUniMemo>(60);
  const std::u16string line = kOutside + u" " + kOutside + u" " + kOutside + u" " + kOutside + u" " + kOutside;
  memo->SetText(line);
  EXPECT_EQ(Style(memo) & (ES_MULTILINE | ES_AUTOHSCROLL), ES_MULTILINE | ES_AUTOHSCROLL);
  EXPECT_EQ(LineCount(memo), 1);
  const HWND unwrapped = memo->Handle();
  memo->SetWordWrap(true);
  EXPECT_NE(memo->Handle(), unwrapped);
  EXPECT_EQ(Style(memo) & ES_AUTOHSCROLL, 0);
  EXPECT_GT(LineCount(memo), 1);
  EXPECT_EQ(memo->Text(), line);
}

TEST_F(ZavUniControlsTest, ScrollBarsAreWindowStylesThatRecreateTheWindow) {
  struct Case {
    TScrollStyle bars;
    LONG_PTR style;
  };
  const Case cases[] = {{ssHorizontal, WS_HSCROLL}, {ssVertical, WS_VSCROLL}, {ssBoth, WS_HSCROLL | WS_VSCROLL},
                        {ssNone, 0}};
  auto* memo = NewControl<TZavUniMemo>(60);
  memo->SetText(kOutside);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.bars));
    const HWND before = memo->Handle();
    memo->SetScrollBars(c.bars);
    EXPECT_NE(memo->Handle(), before);
    EXPECT_EQ(Style(memo) & (WS_HSCROLL | WS_VSCROLL), c.style);
    EXPECT_EQ(memo->Text(), kOutside);
  }
}

TEST_F(ZavUniControlsTest, TheMemoAsksForTabOnlyWithWantTabsAndForAllKeysOnlyWithWantReturns) {
  struct Case {
    bool wantTabs, wantReturns;
    LRESULT code;   // the bits of DLGC_WANTTAB | DLGC_WANTALLKEYS
  };
  const Case cases[] = {{false, false, 0},
                        {true, false, DLGC_WANTTAB},
                        {false, true, DLGC_WANTALLKEYS},
                        {true, true, DLGC_WANTTAB | DLGC_WANTALLKEYS}};
  auto* memo = NewControl<TZavUniMemo>(60);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wantTabs) + std::to_string(c.wantReturns));
    memo->SetWantTabs(c.wantTabs);
    memo->SetWantReturns(c.wantReturns);
    const LRESULT code = SendMessageW(memo->Handle(), WM_GETDLGCODE, 0, 0);
    EXPECT_EQ(code & (DLGC_WANTTAB | DLGC_WANTALLKEYS), c.code);
    EXPECT_NE(code & DLGC_HASSETSEL, 0);   // the edit's own answer stays
  }
}

TEST_F(ZavUniControlsTest, AStreamedMemoKeepsItsWordWrapEitherWay) {
  TForm* form = NewForm("ZavUniStreamForm", false);
  for (bool wrap : {true, false}) {
    SCOPED_TRACE(wrap);
    TZavUniMemo written(form), read(form);
    written.SetWordWrap(wrap);
    read.SetWordWrap(!wrap);
    TMemoryStream stream;
    stream.WriteComponent(&written);
    stream.SetPosition(0);
    stream.ReadComponent(&read);
    EXPECT_EQ(read.WordWrap(), wrap);
  }
}

std::string Bytes(TMemoryStream& Stream) {
  return std::string(static_cast<const char*>(Stream.Memory()), std::size_t(Stream.Size()));
}

// Each control's published list in its order, the non-default values only: a wide edit and a
// memo set away from every default they show, and a pair left as created (a memo always stores
// WordWrap).  Reading the image into a new form gives the same controls and the same bytes.
TEST_F(ZavUniControlsTest, AFormOfWideEditsStreamsItsValuesInOrderAndReadsBackByteForByte) {
  const std::u16string editText = u"\u4E2D \u0E44\u0E17\u0E22";   // 中 ไทย
  const std::u16string memoText = u"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35\r\n\u4E2D\u6587";
  RegisterClasses({TZavUniEdit::StaticClass(), TZavUniMemo::StaticClass()});
  auto newForm = [] {
    auto* form = new TForm(Application, TCustomForm::CreateNewTag{});
    form->SetName("UniForm");
    return form;
  };
  std::unique_ptr<TForm> form(newForm());
  auto* edit = new TZavUniEdit(form.get());
  edit->SetName("Edit1");
  edit->SetParent(form.get());
  edit->SetAutoSelect(false);
  edit->SetImeMode(imClose);
  edit->SetImeName("Thai");
  edit->SetMaxLength(40);
  edit->SetOEMConvert(true);
  edit->SetReadOnly(true);
  edit->SetText(editText);
  auto* memo = new TZavUniMemo(form.get());
  memo->SetName("Memo1");
  memo->SetParent(form.get());
  memo->SetAlign(alBottom);
  memo->SetAutoSize(true);
  memo->SetBevelInner(bvNone);
  memo->SetBevelKind(bkFlat);
  memo->SetBevelOuter(bvRaised);
  memo->SetScrollBars(ssVertical);
  memo->SetWordWrap(true);
  memo->SetText(memoText);
  for (TCustomUNIEdit* plain : {static_cast<TCustomUNIEdit*>(new TZavUniEdit(form.get())),
                                static_cast<TCustomUNIEdit*>(new TZavUniMemo(form.get()))}) {
    plain->SetName(plain->ClassName().substr(7, 4) + "2");   // Edit2, Memo2
    plain->SetParent(form.get());
    plain->SetText(u"");   // the name became the text
  }

  TMemoryStream image;
  image.WriteComponent(form.get());
  image.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(&image, &text);
  // The wide edits' font asks for character set 255, so it is stored with ParentFont.
  const std::string font =
      "    Color = clWindow\r\n    Font.Charset = OEM_CHARSET\r\n    Font.Color = clWindowText\r\n"
      "    Font.Height = -11\r\n    Font.Name = 'MS Sans Serif'\r\n    Font.Style = []\r\n";
  EXPECT_EQ(Bytes(text),
            "object UniForm: TForm\r\n  Left = 0\r\n  Top = 0\r\n  Width = 320\r\n  Height = 240\r\n"
            "  Caption = 'UniForm'\r\n  ClientHeight = 213\r\n  ClientWidth = 312\r\n  Color = clBtnFace\r\n"
            "  Font.Charset = DEFAULT_CHARSET\r\n  Font.Color = clWindowText\r\n  Font.Height = -11\r\n"
            "  Font.Name = 'MS Sans Serif'\r\n  Font.Style = []\r\n  PixelsPerInch = 96\r\n"
            "  object Edit1: TZavUniEdit\r\n    Left = 0\r\n    Top = 0\r\n    Width = 121\r\n    Height = 25\r\n"
            "    AutoSelect = False\r\n" + font +
            "    ImeMode = imClose\r\n    ImeName = 'Thai'\r\n    MaxLength = 40\r\n    OEMConvert = True\r\n"
            "    ParentFont = False\r\n    ReadOnly = True\r\n    TabOrder = 0\r\n"
            "    Text = #20013' '#3652#3607#3618\r\n  end\r\n"
            "  object Memo1: TZavUniMemo\r\n    Left = 0\r\n    Top = 113\r\n    Width = 312\r\n    Height = 100\r\n"
            "    Align = alBottom\r\n    Anchors = [akLeft, akRight, akBottom]\r\n    AutoSize = True\r\n"
            "    BevelInner = bvNone\r\n    BevelKind = bkFlat\r\n    BevelOuter = bvRaised\r\n" + font +
            "    ParentFont = False\r\n    ScrollBars = ssVertical\r\n    TabOrder = 1\r\n"
            "    Text = #3626#3623#3633#3626#3604#3637#13#10#20013#25991\r\n    WordWrap = True\r\n  end\r\n"
            "  object Edit2: TZavUniEdit\r\n    Left = 0\r\n    Top = 0\r\n    Width = 121\r\n    Height = 25\r\n" +
            font + "    ParentFont = False\r\n    TabOrder = 2\r\n  end\r\n"
            "  object Memo2: TZavUniMemo\r\n    Left = 0\r\n    Top = 0\r\n    Width = 200\r\n    Height = 100\r\n" +
            font + "    ParentFont = False\r\n    TabOrder = 3\r\n    WordWrap = False\r\n  end\r\nend\r\n");

  form.reset();   // the image names its form
  std::unique_ptr<TForm> read(newForm());
  image.SetPosition(0);
  image.ReadComponent(read.get());
  auto* readEdit = dynamic_cast<TZavUniEdit*>(read->FindComponent("Edit1"));
  auto* readMemo = dynamic_cast<TZavUniMemo*>(read->FindComponent("Memo1"));
  ASSERT_NE(readEdit, nullptr);
  ASSERT_NE(readMemo, nullptr);
  EXPECT_EQ(readEdit->Text(), editText);
  EXPECT_EQ(readMemo->Text(), memoText);
  TMemoryStream again;
  again.WriteComponent(read.get());
  EXPECT_EQ(Bytes(again), Bytes(image));
  EXPECT_NE(Style(readEdit) & ES_OEMCONVERT, 0);   // after writing: the window auto-sizes the edit
}

}   // namespace
