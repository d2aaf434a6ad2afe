// What the standard accessible objects say of the class library's controls: role by class name,
// caption or label (the one naming it, else the nearest on its line) as name, text as value, checked and read-only states, a form as a window.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/common_controls/tree_view.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "platform/ui/grid/string_grid.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/user/input/virtual_keys.h"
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

// The names, roles and states of a window's children, items included, one line each.
std::vector<std::string> Children(TWinControl* control) {
  TInterfacePtr<IOleDispatch> object;
  AccessibleObjectFromWindow(control->Handle(), DWORD(OBJID_CLIENT), IID_IAccessible, object);
  auto* a = Supports<IAccessible>(object.get());
  LONG count = 0;
  a->get_accChildCount(&count);
  std::vector<std::string> lines;
  for (LONG i = 1; i <= count; ++i) {
    TInterfacePtr<IOleDispatch> child;
    a->get_accChild(VariantOfI4(i), child);
    auto* c = Supports<IAccessible>(child.get());
    VARIANT v;
    c->get_accRole(kSelf, v);
    const LONG role = v.lVal;
    c->get_accState(kSelf, v);
    TOleText name;
    c->get_accName(kSelf, name);
    lines.push_back(std::to_string(role) + " " + Utf16ToCp874(name.value_or(u"")) + " " + std::to_string(v.lVal));
  }
  return lines;
}

// A label above a field names it; a button showing no caption is named by its short hint; the
// labels and other captioned controls without a window are items of their parent, after the
// child windows.
TEST_F(ControlAccessibilityTest, LabelsAboveNameFieldsAndAreItemsOfTheirParent) {
  TForm* form = ReadForm(
      "object Main: TForm\n"
      "  ClientWidth = 300\n"
      "  ClientHeight = 120\n"
      "  object lblFile: TLabel\n"
      "    Left = 16\n"
      "    Top = 32\n"
      "    Caption = 'File to import (.csv):'\n"
      "  end\n"
      "  object edtFile: TEdit\n"
      "    Left = 16\n"
      "    Top = 52\n"
      "    Width = 200\n"
      "  end\n"
      "  object btnFirst: TButton\n"
      "    Left = 220\n"
      "    Top = 52\n"
      "    Caption = ''\n"
      "    Hint = 'Find First|Goes to the first match'\n"
      "  end\n"
      "  object lblHidden: TLabel\n"
      "    Caption = 'Hidden'\n"
      "    Visible = False\n"
      "  end\n"
      "end\n");
  form->Show();
  auto control = [&](const char* name) { return static_cast<TWinControl*>(form->FindComponent(name)); };
  EXPECT_EQ(Said(control("edtFile")).name, u"File to import (.csv):");
  EXPECT_EQ(Said(control("btnFirst")).name, u"Find First");
  const std::vector<std::string> children = Children(form);
  ASSERT_EQ(children.size(), 3u) << "two windows and the visible label";
  EXPECT_EQ(children[2], std::to_string(ROLE_SYSTEM_STATICTEXT) + " File to import (.csv): 0");
}

// A form is a window; shown modally it is a dialog, and a message box is an alert whose message
// label is an item a reader can read.
TEST_F(ControlAccessibilityTest, AModalFormIsADialogAndAMessageBoxAnAlertWithItsText) {
  TForm* form = NewForm("Owner");
  EXPECT_EQ(Said(form).role, ROLE_SYSTEM_WINDOW);
  TForm* dialog = NewForm("Dialog", false);
  LONG dialogRole = 0;
  driver_->OnNextModal([&](TCustomForm& shown, TTestDriver&) {
    dialogRole = Said(&shown).role;
    shown.SetModalResult(mrOk);
  });
  dialog->ShowModal();
  EXPECT_EQ(dialogRole, ROLE_SYSTEM_DIALOG);
  EXPECT_EQ(Said(dialog).role, ROLE_SYSTEM_WINDOW) << "no longer modal once closed";

  LONG alertRole = 0;
  std::vector<std::string> alertChildren;
  driver_->OnNextModal([&](TCustomForm& shown, TTestDriver&) {
    alertRole = Said(&shown).role;
    alertChildren = Children(&shown);
    shown.SetModalResult(mrOk);
  });
  MessageDlg("The file is empty.", mtError, TMsgDlgButtons{mbOK}, 0);
  EXPECT_EQ(alertRole, ROLE_SYSTEM_ALERT);
  const std::string message = std::to_string(ROLE_SYSTEM_STATICTEXT) + " The file is empty. 0";
  EXPECT_NE(std::find(alertChildren.begin(), alertChildren.end(), message), alertChildren.end())
      << ::testing::PrintToString(alertChildren);
}

// A control that no pixel of shows (below the form's client area) is passed over by Tab and is
// invisible to a reader.
TEST_F(ControlAccessibilityTest, AControlOutOfSightIsNoTabStopAndNotSeen) {
  TForm* form = ReadForm(
      "object Main: TForm\n"
      "  ClientWidth = 300\n"
      "  ClientHeight = 100\n"
      "  object edtFirst: TEdit\n"
      "    Left = 8\n"
      "    Top = 8\n"
      "  end\n"
      "  object lbBelow: TListBox\n"
      "    Left = 8\n"
      "    Top = 200\n"
      "  end\n"
      "  object btnExit: TButton\n"
      "    Left = 8\n"
      "    Top = 40\n"
      "    Caption = 'Exit'\n"
      "  end\n"
      "end\n");
  form->Show();
  auto control = [&](const char* name) { return static_cast<TWinControl*>(form->FindComponent(name)); };
  control("edtFirst")->SetFocus();
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), control("btnExit"));
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), control("edtFirst"));
  EXPECT_NE(Said(control("lbBelow")).state & STATE_SYSTEM_INVISIBLE, 0);
  EXPECT_EQ(Said(control("btnExit")).state & STATE_SYSTEM_INVISIBLE, 0);
}

// Trees, status bars and grids list their parts as items: the nodes shown (with selection and
// expansion), the panels' texts, the cells in view.
TEST_F(ControlAccessibilityTest, TreeNodesStatusPanelsAndGridCellsAreItems) {
  TForm* form = ReadForm(
      "object Main: TForm\n"
      "  ClientWidth = 400\n"
      "  ClientHeight = 300\n"
      "  object sgRows: TStringGrid\n"
      "    Left = 160\n"
      "    Width = 200\n"
      "    Height = 60\n"
      "    ColCount = 2\n"
      "    RowCount = 10\n"
      "    DefaultRowHeight = 18\n"
      "    DefaultColWidth = 90\n"
      "  end\n"
      "  object sbStatus: TStatusBar\n"
      "  end\n"
      "end\n");
  auto* tree = new TTreeView(form);
  tree->SetParent(form);
  tree->SetBounds(0, 0, 150, 200);
  form->Show();
  TTreeNode* north = tree->Items()->Add(nullptr, "North");
  tree->Items()->AddChild(north, "Page 1");
  TTreeNode* south = tree->Items()->Add(nullptr, "South");
  tree->Items()->AddChild(south, "Page 2");
  north->SetExpanded(true);
  tree->SetSelected(north);
  const LONG item = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  const auto line = [](LONG role, const std::string& name, LONG state) {
    return std::to_string(role) + " " + name + " " + std::to_string(state);
  };
  EXPECT_EQ(Children(tree), (std::vector<std::string>{
                                line(ROLE_SYSTEM_OUTLINEITEM, "North", item | STATE_SYSTEM_SELECTED | STATE_SYSTEM_EXPANDED),
                                line(ROLE_SYSTEM_OUTLINEITEM, "Page 1", item),
                                line(ROLE_SYSTEM_OUTLINEITEM, "South", item | STATE_SYSTEM_COLLAPSED)}));

  auto* bar = static_cast<TStatusBar*>(form->FindComponent("sbStatus"));
  bar->Panels()->Add()->SetText("Page 1 of 14");
  bar->Panels()->Add()->SetText("Found 3 of 12");
  EXPECT_EQ(Children(bar), (std::vector<std::string>{line(ROLE_SYSTEM_STATICTEXT, "Page 1 of 14", 0),
                                                      line(ROLE_SYSTEM_STATICTEXT, "Found 3 of 12", 0)}));

  auto* grid = static_cast<TStringGrid*>(form->FindComponent("sgRows"));
  for (Integer row = 0; row < 10; ++row) grid->SetCells(1, row, "r" + std::to_string(row));
  grid->SetTopRow(5);
  driver_->Settle();
  const std::vector<std::string> cells = Children(grid);
  ASSERT_GE(cells.size(), 6u);
  EXPECT_EQ(cells.size() % 2, 0u) << "whole rows of two columns";
  EXPECT_EQ(cells[1], line(ROLE_SYSTEM_CELL, "r0", STATE_SYSTEM_SELECTABLE)) << "the fixed row first";
  EXPECT_EQ(cells[3], line(ROLE_SYSTEM_CELL, "r5", STATE_SYSTEM_SELECTABLE)) << "then the rows scrolled to";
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
