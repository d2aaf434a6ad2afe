// What the standard accessible objects say of the class library's controls: role by class name,
// caption or label (the one naming it, else the nearest on its line) as name, text as value, checked and read-only states, a form as a window.
#include <string>

#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/user/messages/win_events.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

const VARIANT kSelf = VariantOfI4(CHILDID_SELF);

struct TSaid {
  LONG role;
  std::u16string name;
  std::optional<std::u16string> value;
  LONG state;   // the describer's bits and the window's, as the object answers them
};

TSaid Said(TWinControl* control) {
  TInterfacePtr<IOleDispatch> object;
  EXPECT_EQ(AccessibleObjectFromWindow(control->Handle(), DWORD(OBJID_CLIENT), IID_IAccessible, object), S_OK);
  auto* a = Supports<IAccessible>(object.get());
  TSaid said{};
  VARIANT v;
  a->get_accRole(kSelf, v);
  said.role = v.lVal;
  TOleText text;
  a->get_accName(kSelf, text);
  said.name = text.value_or(u"");
  a->get_accValue(kSelf, said.value);
  a->get_accState(kSelf, v);
  said.state = v.lVal;
  return said;
}

using ControlAccessibilityTest = UiTest;

TEST_F(ControlAccessibilityTest, EachControlIsKnownByItsClassCaptionLabelAndState) {
  TForm* form = ReadForm(
      "object Company: TForm\n"
      "  Caption = 'Select &Company'\n"
      "  object lblCode: TLabel\n"
      "    Caption = '&Code:'\n"
      "    FocusControl = edtCode\n"
      "  end\n"
      "  object edtCode: TEdit\n"
      "    Text = 'ACME'\n"
      "    ReadOnly = True\n"
      "  end\n"
      "  object btnOK: TButton\n"
      "    Caption = '&OK'\n"
      "  end\n"
      "  object chkAuto: TCheckBox\n"
      "    Caption = 'Auto select'\n"
      "    Checked = True\n"
      "  end\n"
      "  object rbOne: TRadioButton\n"
      "    Caption = 'One'\n"
      "  end\n"
      "  object lblKind: TLabel\n"
      "    Left = 8\n"
      "    Top = 104\n"
      "    Caption = 'Kind:'\n"
      "  end\n"
      "  object lblFar: TLabel\n"
      "    Left = 0\n"
      "    Top = 104\n"
      "    Width = 6\n"
      "    Caption = 'Far'\n"
      "  end\n"
      "  object lblBelow: TLabel\n"
      "    Left = 8\n"
      "    Top = 140\n"
      "    Caption = 'Below'\n"
      "  end\n"
      "  object cbKind: TComboBox\n"
      "    Left = 80\n"
      "    Top = 100\n"
      "    Text = 'Monthly'\n"
      "  end\n"
      "  object lbNames: TListBox\n"
      "  end\n"
      "  object sgRows: TStringGrid\n"
      "  end\n"
      "  object sbStatus: TStatusBar\n"
      "  end\n"
      "  object pnlMain: TPanel\n"
      "    Caption = 'Main'\n"
      "  end\n"
      "end\n");
  form->Show();
  auto control = [&](const char* name) { return static_cast<TWinControl*>(form->FindComponent(name)); };
  const LONG focusable = STATE_SYSTEM_FOCUSABLE;
  const struct {
    const char* control;
    LONG role;
    std::u16string name;
    std::optional<std::u16string> value;
    LONG states;   // bits that must be set
  } cases[] = {
      {"edtCode", ROLE_SYSTEM_TEXT, u"Code:", u"ACME", STATE_SYSTEM_READONLY | focusable},
      {"btnOK", ROLE_SYSTEM_PUSHBUTTON, u"OK", std::nullopt, focusable},
      {"chkAuto", ROLE_SYSTEM_CHECKBUTTON, u"Auto select", std::nullopt, STATE_SYSTEM_CHECKED | focusable},
      {"rbOne", ROLE_SYSTEM_RADIOBUTTON, u"One", std::nullopt, 0},
      {"cbKind", ROLE_SYSTEM_COMBOBOX, u"Kind:", u"Monthly", focusable},
      {"lbNames", ROLE_SYSTEM_LIST, u"", std::nullopt, focusable},
      {"sgRows", ROLE_SYSTEM_TABLE, u"", std::nullopt, focusable},
      {"sbStatus", ROLE_SYSTEM_STATUSBAR, u"", std::nullopt, 0},
      {"pnlMain", ROLE_SYSTEM_CLIENT, u"Main", std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const TSaid said = Said(control(c.control));
    EXPECT_EQ(said.role, c.role);
    EXPECT_EQ(said.name, c.name);
    EXPECT_EQ(said.value, c.value);
    EXPECT_EQ(said.state & c.states, c.states);
    EXPECT_EQ(said.state & (STATE_SYSTEM_UNAVAILABLE | STATE_SYSTEM_INVISIBLE), 0);
  }
  EXPECT_EQ(Said(control("btnOK")).state & STATE_SYSTEM_CHECKED, 0);
  static_cast<TControl*>(form->FindComponent("chkAuto"))->SetEnabled(false);
  EXPECT_NE(Said(control("chkAuto")).state & STATE_SYSTEM_UNAVAILABLE, 0);

  const TSaid window = Said(form);
  EXPECT_EQ(window.role, ROLE_SYSTEM_WINDOW);
  EXPECT_EQ(window.name, u"Select Company");
}

std::vector<HWND> stateChanged;
void RecordStateChange(HWINEVENTHOOK, DWORD, HWND hwnd, LONG, LONG, DWORD, DWORD) { stateChanged.push_back(hwnd); }

TEST_F(ControlAccessibilityTest, ACheckBoxAnnouncesEachChangeOfItsState) {
  TForm* form = NewForm("Form");
  auto* box = new TCheckBox(form);
  box->SetParent(form);
  box->HandleNeeded();
  stateChanged.clear();
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE, nullptr,
                                       &RecordStateChange, 0, 0, WINEVENT_OUTOFCONTEXT);
  box->SetChecked(true);
  box->SetChecked(true);   // no change, no event
  box->SetChecked(false);
  UnhookWinEvent(hook);
  EXPECT_EQ(stateChanged, (std::vector<HWND>{box->Handle(), box->Handle()}));
}

}  // namespace
}  // namespace uitest
