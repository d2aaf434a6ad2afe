// What the standard accessible objects say of the class library's controls: role by class name,
// caption or label (the one naming it, else the nearest on its line) as name, text as value, checked and read-only states, a form as a window.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/accessibility/accessibility_library.h"
#include "platform/ui/bars/status_bar.h"
#include "platform/ui/common_controls/tree_view.h"
#include "platform/ui/dialogs/message_dialogs.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/grid/string_grid.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/scripts/scripted_box.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/combo_box.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/win_events.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "tests/support/ui/win_event_ear.h"

namespace uitest {
namespace {

const VARIANT kSelf = VariantOfI4(CHILDID_SELF);

struct TSaid {
  LONG role;
  std::u16string name;
  std::optional<std::u16string> value;
  LONG state;   // the describer's bits and the window's, as the object answers them
};

TSaid Said(HWND window) {
  TInterfacePtr<IOleDispatch> object;
  EXPECT_EQ(AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), IID_IAccessible, object), S_OK);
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

TSaid Said(TWinControl* control) { return Said(control->Handle()); }

// A group box of the tests' own (the platform's classes have none): its class name says so.
class TTestGroupBox : public TPanel {
  PR_CLASS(TTestGroupBox, TPanel)

 public:
  using TPanel::TPanel;
};

}  // namespace
}  // namespace uitest
PR_IMPLEMENT_CLASS(uitest::TTestGroupBox)
namespace uitest {
namespace {

TWinControl* NewGroupBox(TWinControl* Parent, const std::string& Caption, const TRect& Place) {
  auto* group = new TTestGroupBox(Parent);
  group->SetParent(Parent);
  group->SetBoundsRect(Place);
  group->SetCaption(Caption);
  return group;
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

// A program's form that acts as a message box.
class TQuestionBox : public TScriptedBox {
 public:
  using TScriptedBox::TScriptedBox;
  std::string BoxText() const override { return "Replace the file?"; }
};

// A form is a window; shown modally it is a dialog, and a message box (the platform's or a
// program's scripted box) is an alert whose message label is an item a reader can read.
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

  auto* box = NewObject<TQuestionBox>(Application, TCustomForm::CreateNewTag{});
  EXPECT_EQ(Said(box).role, ROLE_SYSTEM_ALERT) << "shown or not";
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

// A field no label beside it names is named by the program (a body under the rows' labels), else
// by the group box it lies in; a combo box's own edit, where the keys are, is its text field named
// as the combo box (its label overlapping it by two pixels names it through FocusControl); the
// arrow keys pass over a container, which shows no focus, as Tab does.
TEST_F(ControlAccessibilityTest, FieldsWithoutALabelBesideThemAreNamedAndContainersTakeNoArrows) {
  TForm* form = ReadForm(
      "object Mail: TForm\n"
      "  ClientWidth = 400\n"
      "  ClientHeight = 300\n"
      "  object lblReplyTo: TLabel\n"
      "    Left = 8\n    Top = 8\n"
      "    Caption = 'Reply To:'\n"
      "  end\n"
      "  object memBody: TMemo\n"
      "    Left = 8\n    Top = 23\n    Width = 300\n    Height = 60\n"
      "  end\n"
      "  object lblFormat: TLabel\n"
      "    Left = 8\n    Top = 204\n    Width = 51\n"
      "    Caption = 'File Type:'\n"
      "    FocusControl = cboFormat\n"
      "  end\n"
      "  object cboFormat: TComboBox\n"
      "    Left = 57\n    Top = 200\n    Width = 152\n"
      "  end\n"
      "  object btnSelect: TButton\n"
      "    Left = 220\n    Top = 260\n    Caption = 'Select'\n"
      "  end\n"
      "  object btnExit: TButton\n"
      "    Left = 300\n    Top = 260\n    Caption = 'Exit'\n"
      "  end\n"
      "end\n");
  auto control = [&](const char* name) { return static_cast<TWinControl*>(form->FindComponent(name)); };
  control("memBody")->SetAccessibleName("Message");
  TWinControl* group = NewGroupBox(form, "Companies", Bounds(8, 90, 300, 100));
  auto* companies = new TListBox(form);
  companies->SetParent(group);
  companies->SetBounds(8, 16, 200, 70);
  auto* combo = static_cast<TComboBox*>(control("cboFormat"));
  combo->Items()->Add("PDF");
  combo->SetItemIndex(0);
  form->Show();
  const HWND comboEdit = GetWindow(combo->Handle(), GW_CHILD);
  ASSERT_NE(comboEdit, nullptr);
  const struct {
    const char* what;
    HWND window;
    LONG role;
    std::u16string name;
  } fields[] = {{"the body", control("memBody")->Handle(), ROLE_SYSTEM_TEXT, u"Message"},
                {"the list in its group", companies->Handle(), ROLE_SYSTEM_LIST, u"Companies"},
                {"the combo box", combo->Handle(), ROLE_SYSTEM_COMBOBOX, u"File Type:"},
                {"the combo box's edit", comboEdit, ROLE_SYSTEM_TEXT, u"File Type:"}};
  for (const auto& field : fields) {
    const TSaid said = Said(field.window);
    EXPECT_EQ(said.role, field.role) << field.what;
    EXPECT_EQ(said.name, field.name) << field.what;
  }
  EXPECT_EQ(Said(comboEdit).value, u"PDF");

  // The company dialog's order: Exit, then the group box with its grid, then Select.
  TForm* dialog = ReadForm(
      "object Company: TForm\n"
      "  object btnExit: TButton\n    Left = 8\n    Top = 8\n    Caption = 'Exit'\n  end\n"
      "end\n");
  TWinControl* box = NewGroupBox(dialog, "", Bounds(8, 40, 200, 80));
  (new TListBox(dialog))->SetParent(box);
  auto* select = new TButton(dialog);
  select->SetParent(dialog);
  select->SetBounds(100, 8, 75, 25);
  dialog->Show();
  static_cast<TWinControl*>(dialog->FindComponent("btnExit"))->SetFocus();
  driver_->PressKey(VK_DOWN);
  EXPECT_EQ(driver_->FocusedControl(), select);
  driver_->PressKey(VK_UP);
  EXPECT_EQ(driver_->FocusedControl(), dialog->FindComponent("btnExit"));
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

// A caption-less check box is named by its label beside it (or the one whose FocusControl it is),
// a field after a radio button by the button's caption.  An access key is a control's shortcut only
// where it acts on the control: its own caption's, its FocusControl label's; not the key of a radio
// button or label that only stands beside it.  A check box's or radio button's default action is
// what its key does.  A label far beyond the box names nothing, nor does a radio button above a field.
TEST_F(ControlAccessibilityTest, CaptionsBesideTheirControlsNameThem) {
  TForm* form = ReadForm(
      "object Print: TForm\n"
      "  ClientWidth = 480\n"
      "  ClientHeight = 300\n"
      "  object rdbPages: TRadioButton\n"
      "    Left = 20\n    Top = 168\n    Width = 60\n    Height = 17\n"
      "    Caption = 'Pa&ges'\n"
      "  end\n"
      "  object edtPageRange: TEdit\n"
      "    Left = 84\n    Top = 166\n    Width = 166\n    Height = 21\n"
      "  end\n"
      "  object rdbAll: TRadioButton\n"
      "    Left = 250\n    Top = 100\n    Width = 60\n    Height = 17\n"
      "    Caption = '&All'\n"
      "  end\n"
      "  object edtBelow: TEdit\n"
      "    Left = 250\n    Top = 118\n    Width = 100\n    Height = 21\n"
      "  end\n"
      "  object cbxCollate: TCheckBox\n"
      "    Left = 390\n    Top = 172\n    Width = 17\n    Height = 17\n"
      "  end\n"
      "  object lblCollate: TLabel\n"
      "    Left = 408\n    Top = 174\n"
      "    Caption = 'Colla&te'\n"
      "    FocusControl = cbxCollate\n"
      "  end\n"
      "  object cbxNear: TCheckBox\n"
      "    Left = 20\n    Top = 40\n    Width = 17\n    Height = 17\n"
      "  end\n"
      "  object lblNear: TLabel\n"
      "    Left = 38\n    Top = 42\n"
      "    Caption = '&Near'\n"
      "  end\n"
      "  object cbxFar: TCheckBox\n"
      "    Left = 20\n    Top = 220\n    Width = 17\n    Height = 17\n"
      "  end\n"
      "  object lblFar: TLabel\n"
      "    Left = 200\n    Top = 222\n"
      "    Caption = 'Far away'\n"
      "  end\n"
      "  object cbxPrintToFile: TCheckBox\n"
      "    Left = 14\n    Top = 250\n    Width = 17\n    Height = 17\n"
      "  end\n"
      "  object lblPrintToFile: TLabel\n"
      "    Left = 300\n    Top = 280\n"
      "    Caption = 'Print to fi&le'\n"
      "    FocusControl = cbxPrintToFile\n"
      "  end\n"
      "end\n");
  form->Show();
  const struct {
    const char* control;
    std::u16string name;
    std::optional<std::u16string> shortcut, action;
  } cases[] = {
      {"edtPageRange", u"Pages", std::nullopt, std::nullopt},
      {"rdbPages", u"Pages", u"Alt+g", u"Check"},
      {"cbxCollate", u"Collate", u"Alt+t", u"Check"},
      {"cbxPrintToFile", u"Print to file", u"Alt+l", u"Check"},
      {"cbxNear", u"Near", std::nullopt, u"Check"},
      {"cbxFar", u"", std::nullopt, u"Check"},
      {"edtBelow", u"", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    TInterfacePtr<IOleDispatch> object;
    AccessibleObjectFromWindow(static_cast<TWinControl*>(form->FindComponent(c.control))->Handle(),
                               DWORD(OBJID_CLIENT), IID_IAccessible, object);
    auto* a = Supports<IAccessible>(object.get());
    TOleText name, shortcut, action;
    a->get_accName(kSelf, name);
    a->get_accKeyboardShortcut(kSelf, shortcut);
    a->get_accDefaultAction(kSelf, action);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(shortcut, c.shortcut);
    EXPECT_EQ(action, c.action);
  }
  // The default action reaches the box from its queue and does what Alt+t does.
  auto* collate = static_cast<TCheckBox*>(form->FindComponent("cbxCollate"));
  TInterfacePtr<IOleDispatch> object;
  AccessibleObjectFromWindow(collate->Handle(), DWORD(OBJID_CLIENT), IID_IAccessible, object);
  ASSERT_EQ(Supports<IAccessible>(object.get())->accDoDefaultAction(kSelf), S_OK);
  EXPECT_FALSE(collate->Checked());
  Application->ProcessMessages();
  EXPECT_TRUE(collate->Checked());
  EXPECT_TRUE(collate->Focused());
}

IAccessible* ObjectOf(HWND hwnd, TInterfacePtr<IOleDispatch>& holder) {
  AccessibleObjectFromWindow(hwnd, DWORD(OBJID_CLIENT), IID_IAccessible, holder);
  return Supports<IAccessible>(holder.get());
}

// The name of the object a window says has the focus.
std::u16string FocusName(HWND hwnd) {
  TInterfacePtr<IOleDispatch> holder;
  VARIANT focus;
  if (ObjectOf(hwnd, holder)->get_accFocus(focus) != S_OK || focus.vt != VT_DISPATCH) return u"<window>";
  TOleText name;
  Supports<IAccessible>(focus.pdispVal.get())->get_accName(kSelf, name);
  return name.value_or(u"");
}

// A list box offers every item with its text and selection, scrolled-out ones not shown; while it
// has the keyboard its caret item is its focus, announced as the caret moves.
TEST_F(ControlAccessibilityTest, AListsItemsAreHeardAndItsCaretItemIsTheFocus) {
  TForm* form = NewForm("Form");
  auto* list = new TListBox(form);
  list->SetParent(form);
  list->SetBounds(8, 8, 120, 40);
  for (const char* value : {"North", "South", "East", "West", "Central"}) list->Items()->Add(value);
  list->SetItemIndex(1);
  driver_->Settle();
  const LONG item = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
  const std::vector<std::string> items = Children(list);
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0], std::to_string(ROLE_SYSTEM_LISTITEM) + " North " + std::to_string(item));
  EXPECT_EQ(items[1], std::to_string(ROLE_SYSTEM_LISTITEM) + " South " + std::to_string(item | STATE_SYSTEM_SELECTED));
  EXPECT_EQ(items[4], std::to_string(ROLE_SYSTEM_LISTITEM) + " Central " + std::to_string(item | STATE_SYSTEM_INVISIBLE))
      << "below the 40-pixel list";
  EXPECT_EQ(FocusName(list->Handle()), u"<window>") << "no focus yet";

  TEventEar ear;
  list->SetItemIndex(0);   // by the program, the list without the keyboard: nothing to hear
  EXPECT_EQ(ear.Take({EVENT_OBJECT_FOCUS}), std::vector<THeard>{});
  list->SetFocus();
  EXPECT_EQ(FocusName(list->Handle()), u"North");
  ear.Take({});
  driver_->PressKey(VK_DOWN);
  driver_->PressKey(VK_DOWN);
  const HWND w = list->Handle();
  EXPECT_EQ(ear.Take({EVENT_OBJECT_FOCUS}),
            (std::vector<THeard>{{EVENT_OBJECT_FOCUS, w, 2}, {EVENT_OBJECT_FOCUS, w, 3}}));
  EXPECT_EQ(FocusName(w), u"East");
  EXPECT_EQ(Children(list)[2],
            std::to_string(ROLE_SYSTEM_LISTITEM) + " East " +
                std::to_string(item | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED));
}

// A tree given the keys is one focus event, its window's (a reader then asks for the focused
// item: the selected node, answered by the tree itself); Down is one item focus event.
TEST_F(ControlAccessibilityTest, ATreeGivenTheKeysIsHeardOnceAndAnswersItsFocusedNode) {
  TForm* form = NewForm("Form");
  auto* tree = new TTreeView(form);
  tree->SetParent(form);
  tree->SetBounds(0, 0, 150, 200);
  TTreeNode* north = tree->Items()->Add(nullptr, "North");
  tree->Items()->AddChild(north, "Page 1");
  TTreeNode* south = tree->Items()->Add(nullptr, "South");
  tree->Items()->Add(nullptr, "West");
  north->SetExpanded(true);
  tree->SetSelected(south);
  driver_->Settle();
  EXPECT_EQ(tree->FocusedAccessibleItem(), -1) << "without the keys";

  TEventEar ear;
  tree->SetFocus();
  const HWND w = tree->Handle();
  EXPECT_EQ(ear.Take({EVENT_OBJECT_FOCUS}), (std::vector<THeard>{{EVENT_OBJECT_FOCUS, w, CHILDID_SELF}}));
  EXPECT_EQ(tree->FocusedAccessibleItem(), 2) << "South after North and Page 1";
  EXPECT_EQ(FocusName(w), u"South");
  north->SetExpanded(false);
  EXPECT_EQ(tree->FocusedAccessibleItem(), 1) << "Page 1 no longer shown";
  ear.Take({});
  driver_->PressKey(VK_DOWN);
  EXPECT_EQ(ear.Take({EVENT_OBJECT_FOCUS}), (std::vector<THeard>{{EVENT_OBJECT_FOCUS, w, AccessibleItemChildId(w, 2)}}));
  EXPECT_EQ(FocusName(w), u"West");
}

// A combo box tells each new value, and its list dropping (expanded, the focus on the list's
// current item, each item chosen there) and closing (collapsed, the focus back on it); the
// dropped list is a list named as the combo box.
TEST_F(ControlAccessibilityTest, AComboBoxTellsItsValueAndItsListOpeningAndClosing) {
  TForm* form = ReadForm(
      "object Properties: TForm\n"
      "  ClientWidth = 300\n"
      "  ClientHeight = 200\n"
      "  object lblPaper: TLabel\n"
      "    Left = 8\n    Top = 12\n"
      "    Caption = 'Paper size:'\n"
      "  end\n"
      "  object cbPaper: TComboBox\n"
      "    Left = 90\n    Top = 8\n    Width = 120\n"
      "    Style = csDropDownList\n"
      "  end\n"
      "end\n");
  form->Show();
  auto* combo = static_cast<TComboBox*>(form->FindComponent("cbPaper"));
  for (const char* paper : {"A4", "Letter", "Legal"}) combo->Items()->Add(paper);
  combo->SetItemIndex(0);
  combo->SetFocus();
  driver_->Settle();
  const HWND w = combo->Handle(), list = combo->ListHandle();
  const std::initializer_list<DWORD> told = {EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_FOCUS};
  TEventEar ear;
  driver_->PressKey(VK_DOWN);
  EXPECT_EQ(ear.Take(told), (std::vector<THeard>{{EVENT_OBJECT_VALUECHANGE, w, CHILDID_SELF}}));
  EXPECT_EQ(Said(combo).value, u"Letter");
  EXPECT_NE(Said(combo).state & STATE_SYSTEM_COLLAPSED, 0);

  driver_->PressKey(VK_DOWN, {ssAlt});
  EXPECT_EQ(ear.Take(told), (std::vector<THeard>{{EVENT_OBJECT_STATECHANGE, w, CHILDID_SELF},
                                                  {EVENT_OBJECT_FOCUS, list, 2}}));
  EXPECT_NE(Said(combo).state & STATE_SYSTEM_EXPANDED, 0);
  TInterfacePtr<IOleDispatch> holder;
  IAccessible* dropped = ObjectOf(list, holder);
  VARIANT role;
  dropped->get_accRole(kSelf, role);
  TOleText name;
  dropped->get_accName(kSelf, name);
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_LIST);
  EXPECT_EQ(name, u"Paper size:");
  LONG count = 0;
  dropped->get_accChildCount(&count);
  TInterfacePtr<IOleDispatch> letter;
  ASSERT_EQ(dropped->get_accChild(VariantOfI4(2), letter), S_OK);
  VARIANT state;
  Supports<IAccessible>(letter.get())->get_accState(kSelf, state);
  EXPECT_EQ(count, 3);
  EXPECT_NE(state.lVal & STATE_SYSTEM_FOCUSED, 0) << "the item the list opened at";

  driver_->PressKey(VK_DOWN);
  EXPECT_EQ(ear.Take(told), (std::vector<THeard>{{EVENT_OBJECT_VALUECHANGE, w, CHILDID_SELF},
                                                  {EVENT_OBJECT_FOCUS, list, 3}}));
  driver_->PressKey(VK_ESCAPE);
  EXPECT_EQ(ear.Take(told), (std::vector<THeard>{{EVENT_OBJECT_STATECHANGE, w, CHILDID_SELF},
                                                  {EVENT_OBJECT_FOCUS, w, CHILDID_SELF}}));
  combo->SetItemIndex(0);   // by the program: a value is a value
  EXPECT_EQ(ear.Take(told), (std::vector<THeard>{{EVENT_OBJECT_VALUECHANGE, w, CHILDID_SELF}}));

  // A drop-down combo box's typed text is a new value too, told once per change.
  combo->SetStyle(csDropDown);
  combo->SetFocus();
  driver_->Settle();
  ear.Take({});
  driver_->PressKey('L');
  const HWND field = combo->Handle();
  EXPECT_EQ(ear.Take({EVENT_OBJECT_VALUECHANGE}), (std::vector<THeard>{{EVENT_OBJECT_VALUECHANGE, field, CHILDID_SELF}}));
  EXPECT_EQ(Said(combo).value, u"l");
}

// A panel's new text is a live region's change, named by the panel's child id; the simple panel's
// while it shows; nothing for a text that stays or for a panel the simple panel hides.  Texts set
// while the bar is not live show without a word; live again, each panel's text is told once.
TEST_F(ControlAccessibilityTest, AStatusPanelsNewTextIsALiveChange) {
  TForm* form = NewForm("Form");
  auto* bar = new TStatusBar(form);
  bar->SetParent(form);
  bar->Panels()->Add()->SetText("Page 1 of 7");
  bar->Panels()->Add();
  bar->HandleNeeded();
  const HWND w = bar->Handle();
  TEventEar ear;
  bar->Panels()->Items(1)->SetText("Found 1 of 3");
  bar->Panels()->Items(1)->SetText("Found 1 of 3");
  bar->Panels()->Items(0)->SetText("Page 2 of 7");
  EXPECT_EQ(ear.Take({EVENT_OBJECT_LIVEREGIONCHANGED}),
            (std::vector<THeard>{{EVENT_OBJECT_LIVEREGIONCHANGED, w, 2}, {EVENT_OBJECT_LIVEREGIONCHANGED, w, 1}}));
  bar->SetLiveTexts(false);
  for (const char* step : {"Accessing data...", "Calculating page 1", "Calculating page 2"})
    bar->Panels()->Items(0)->SetText(step);
  EXPECT_EQ(ear.Take({EVENT_OBJECT_LIVEREGIONCHANGED}), std::vector<THeard>{});
  bar->Panels()->Items(0)->SetText("Page 1 of 7");
  bar->SetLiveTexts(true);
  EXPECT_EQ(bar->Panels()->Items(0)->Text(), "Page 1 of 7");
  EXPECT_EQ(ear.Take({EVENT_OBJECT_LIVEREGIONCHANGED}),
            (std::vector<THeard>{{EVENT_OBJECT_LIVEREGIONCHANGED, w, 1}, {EVENT_OBJECT_LIVEREGIONCHANGED, w, 2}}));
  bar->SetSimpleText("Printing");   // the simple panel does not show
  bar->SetSimplePanel(true);
  bar->SetSimpleText("Printing page 2");
  bar->Panels()->Items(0)->SetText("Page 3 of 7");
  EXPECT_EQ(ear.Take({EVENT_OBJECT_LIVEREGIONCHANGED}),
            (std::vector<THeard>{{EVENT_OBJECT_LIVEREGIONCHANGED, w, 1}}));
}

// A control's description is what its program tells of it beyond its name (the find panel: where
// a search stands): answered by its object, each new one announced, an empty one none.
TEST_F(ControlAccessibilityTest, ADescriptionIsAnsweredAndEachChangeAnnounced) {
  TForm* form = NewForm("Form");
  auto* field = new TEdit(form);
  field->SetParent(form);
  const HWND w = field->Handle();
  TInterfacePtr<IOleDispatch> holder;
  IAccessible* object = ObjectOf(w, holder);
  TEventEar ear;
  const struct {
    std::string description;   // code page 874
    HRESULT answer;
    std::u16string told;
    std::size_t events;
  } steps[] = {
      {"Total due (page 2, line 3)", S_OK, u"Total due (page 2, line 3)", 1},
      {"Total due (page 2, line 3)", S_OK, u"Total due (page 2, line 3)", 0},   // the same: nothing new
      {std::string("รวม (page 4, line 1)"_cp874), S_OK, u"รวม (page 4, line 1)", 1},
      {"", S_FALSE, u"", 1},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(Cp874ToUtf8(step.description));
    field->SetAccessibleDescription(step.description);
    TOleText told;
    EXPECT_EQ(object->get_accDescription(kSelf, told), step.answer);
    EXPECT_EQ(told.value_or(u""), step.told);
    EXPECT_EQ(ear.Take({EVENT_OBJECT_DESCRIPTIONCHANGE}),
              std::vector<THeard>(step.events, THeard{EVENT_OBJECT_DESCRIPTIONCHANGE, w, CHILDID_SELF}));
  }
}

}  // namespace
}  // namespace uitest
