// The auto-search dialog: values checked in the criterion's type with the user's texts, the panel
// of each operator, the form sized to its panels, the in-list panel's list, an OK that fails
// writing nothing into any criterion, and tab pages for several groups with their bullets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/common_controls/page_control.h"
#include "platform/ui/common_controls/tab_sheet.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/menus/menu_item.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/list_box.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/autosearch/rp_auto_search_groups.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/reports/rp_report.h"
#include "report/preview/autosearch_dialog/rp_auto_search_dialog.h"
#include "report/preview/autosearch_dialog/rp_between_search_panel.h"
#include "report/preview/autosearch_dialog/rp_in_list_search_panel.h"
#include "report/preview/autosearch_dialog/rp_search_marker.h"
#include "report/preview/autosearch_dialog/rp_search_value_check.h"
#include "report/preview/dialogs/rp_dialog_controls.h"
#include "report/preview/dialogs/rp_scroll_box.h"
#include "platform/user/messages/win_events.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

// A data view as the dialog's groups read it: the description names the group (its tab), the tab
// order places it.
class TSearchDialogDataView : public TComponent {
  PR_CLASS(TSearchDialogDataView, TComponent)

 public:
  explicit TSearchDialogDataView(TComponent* AOwner) : TComponent(AOwner) {}
  std::string Description;
  Integer AutoSearchTabOrder = 0;
};

PR_PUBLISH(TSearchDialogDataView) {
  p.Property("Description", &TSearchDialogDataView::Description);
  p.Property("AutoSearchTabOrder", &TSearchDialogDataView::AutoSearchTabOrder);
}

namespace uitest {
namespace {

struct ValueCase {
  const char* text;
  TrpDataType dataType;
  bool valid;
  const char* errorText;
};

TEST(SearchValueCheck, ChecksEachTypeAndSaysWhatIsWrong) {
  const ValueCase cases[] = {
      {"", dtDate, true, ""},
      {"yes", dtBoolean, true, ""},
      {"f", dtBoolean, true, ""},
      {"0", dtBoolean, true, ""},
      {"maybe", dtBoolean, false, "Value must be either True or False."},
      {"12/13/2026", dtDate, true, ""},
      {"13/12/2026", dtDate, false, "13/12/2026 is not a valid date."},
      {"10:30", dtTime, true, ""},
      {"25:99", dtTime, false, "25:99 is not a valid time."},
      {"12/13/2026 10:30", dtDateTime, true, ""},
      {"noon", dtDateTime, false, "noon is not a valid datetime."},
      {"1,234", dtInteger, true, ""},
      {"12a", dtLongint, false, "12a is not a valid number."},
      {"1,234.5", dtCurrency, true, ""},
      {"x1.5", dtDouble, false, "x1.5 is not a valid number."},
      {"anything", dtString, true, ""},
      {"anything", dtGUID, true, ""},
  };
  for (const ValueCase& c : cases) {
    std::string errorText;
    EXPECT_EQ(ValidateSearchValue(c.text, c.dataType, errorText), c.valid) << c.text;
    EXPECT_EQ(errorText, c.errorText) << c.text;
  }
}

class AutoSearchDialogTest : public UiTest {
 protected:
  ~AutoSearchDialogTest() override {
    dialog_.reset();
    for (TrpAutoSearchField* field : fields_) FreeObject(field);
  }

  TrpAutoSearchField* AddField(const std::string& alias, TrpSearchOperatorType searchOperator, TrpDataType dataType,
                               const std::string& expression = "", bool mandatory = false) {
    auto* field = new TrpAutoSearchField(nullptr);
    field->SetFieldName(alias);
    field->SetSearchOperator(searchOperator);
    field->SetDataType(dataType);
    field->SetSearchExpression(expression);
    field->SetMandatory(mandatory);
    fields_.push_back(field);
    return field;
  }

  // The dialog as the report makes it: criteria handed over, then Init.
  TrpAutoSearchDialog* Open(bool show = true, TComponent* report = nullptr) {
    dialog_ = std::make_unique<TrpAutoSearchDialog>(nullptr);
    dialog_->SetLanguageIndex(0);
    if (report != nullptr) dialog_->SetReport(report);
    dialog_->SetAutoSearchFields(std::vector<TComponent*>(fields_.begin(), fields_.end()));
    dialog_->Init();
    if (show) dialog_->Show();
    return dialog_.get();
  }

  template <class Panel>
  Panel* PanelOf(TrpAutoSearchField* field) {
    auto* panel = dynamic_cast<Panel*>(field->SearchPanel());
    EXPECT_NE(panel, nullptr);
    return panel;
  }

  // Presses OK; answers whether the dialog would close with OK.
  bool PressOK() {
    dialog_->SetModalResult(mrNone);
    dialog_->OKButton()->Click();
    return dialog_->ModalResult() == mrOk;
  }

  std::vector<TrpAutoSearchField*> fields_;
  std::unique_ptr<TrpAutoSearchDialog> dialog_;
};

TEST_F(AutoSearchDialogTest, OneGroupShowsAPanelPerOperatorInOneScrollBox) {
  TrpAutoSearchField* name = AddField("Name", soLike, dtString, "Som");
  TrpAutoSearchField* paid = AddField("Paid", soBetween, dtDate, "1/1/2026,1/31/2026");
  TrpAutoSearchField* town = AddField("Town", soInList, dtString, "Chiang Mai,Hat Yai");
  TrpAutoSearchField* phone = AddField("Phone", soBlank, dtString);
  Open();
  TrpScrollBox* box = dialog_->Notebook()->ScrollBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->ControlCount(), 4);
  EXPECT_EQ(name->SearchPanel()->ClassName(), "TrpSimpleSearchPanel");
  auto* between = PanelOf<TrpBetweenSearchPanel>(paid);
  EXPECT_EQ(between->Edit()->Text(), "1/1/2026");
  EXPECT_EQ(between->SecondEdit()->Text(), "1/31/2026");
  EXPECT_EQ(between->OperatorLabel()->Caption(), "is between");
  auto* inList = PanelOf<TrpInListSearchPanel>(town);
  EXPECT_EQ(inList->ListBox()->Items()->Count(), 2);
  EXPECT_EQ(inList->OperatorLabel()->Caption(), "matches one of the values in this list:");
  auto* blank = PanelOf<TrpSimpleSearchPanel>(phone);
  EXPECT_FALSE(blank->Edit()->Visible());
  EXPECT_EQ(blank->OperatorLabel()->Caption(), "is blank.");
  // The first panel opens the sentence, the others continue it; each lies below the one before.
  EXPECT_EQ(PanelOf<TrpSimpleSearchPanel>(name)->CaptionLabel()->Caption(), "Show all data where the");
  EXPECT_TRUE(name->IsFirst());
  EXPECT_EQ(between->CaptionLabel()->Caption(), "and the");
  EXPECT_EQ(between->Top(), 73);
  EXPECT_EQ(inList->Top(), 146);
  EXPECT_EQ(dialog_->Caption(), "Search");
  EXPECT_FALSE(dialog_->MandatoryLabel()->Visible());
  // The form's panels show no text of their own (naming a panel captions it).
  EXPECT_EQ(dialog_->ButtonPanel()->Caption(), "");
  EXPECT_EQ(dialog_->ButtonPanel()->Parent()->Caption(), "");
}

TEST_F(AutoSearchDialogTest, FormShrinksToItsPanelsButNotBelowTheMinimumWidth) {
  AddField("Name", soBlank, dtString);
  Open(false);
  // A panel without an edit is narrow: the client width stops at 438; the height fits one panel.
  EXPECT_EQ(dialog_->ClientWidth(), 438);
  EXPECT_EQ(dialog_->ClientHeight(), dialog_->ButtonPanel()->Parent()->Height() + 73);
  dialog_.reset();
  AddField("Town", soInList, dtString);
  Open();
  EXPECT_EQ(dialog_->ClientWidth(), dialog_->Notebook()->RequiredWidth);
  EXPECT_GT(dialog_->ClientWidth(), 438);
}

// The whole client area is painted: no column of the criteria's scroll box is left black (a bar
// that needs no scrolling takes no room), and its panels reach its right edge.
TEST_F(AutoSearchDialogTest, TheWholeClientAreaIsPainted) {
  AddField("Region", soEqual, dtString, "North");
  Open();
  driver_->Settle();
  TrpScrollBox* box = dialog_->Notebook()->ScrollBox();
  EXPECT_EQ(box->ClientWidth(), box->Width());
  EXPECT_EQ(box->Controls(0)->Width(), box->ClientWidth());
  const TPoint origin = box->ClientToScreen(TPoint{0, 0});
  const TPoint formOrigin = dialog_->ClientToScreen(TPoint{0, 0});
  // Right of the edit, where the black band stood, the panel's face and bevel: nothing unpainted.
  for (Integer x = box->Width() - 24; x < box->Width(); ++x)
    for (Integer y = 0; y < box->Height(); y += 4)
      EXPECT_NE(driver_->Pixel(dialog_.get(), origin.X - formOrigin.X + x, origin.Y - formOrigin.Y + y), COLORREF(0))
          << x << "," << y;
}

TEST_F(AutoSearchDialogTest, MandatoryValueMustBeEntered) {
  TrpAutoSearchField* amount = AddField("Amount", soGreaterThan, dtInteger, "", true);
  Open();
  auto* panel = PanelOf<TrpSimpleSearchPanel>(amount);
  EXPECT_FALSE(panel->ShowAllCheckBox()->Visible());
  EXPECT_TRUE(panel->MandatoryMarker()->Visible());
  EXPECT_TRUE(dialog_->MandatoryLabel()->Visible());
  EXPECT_FALSE(PressOK());
  EXPECT_TRUE(panel->ErrorLabel()->Visible());
  EXPECT_EQ(panel->ErrorLabel()->Caption(), "Search value must be entered.");
  EXPECT_TRUE(panel->ErrorMarker()->Visible());
  panel->Edit()->SetText("12,500");
  EXPECT_TRUE(PressOK());
  EXPECT_FALSE(panel->ErrorLabel()->Visible());
  // The separators are only left out for the check: the expression keeps them.
  EXPECT_EQ(amount->SearchExpression(), "12,500");
}

TEST_F(AutoSearchDialogTest, RefusedOKWritesNothingSoCancelKeepsTheCriteria) {
  TrpAutoSearchField* name = AddField("Name", soEqual, dtString, "Somchai");
  TrpAutoSearchField* paid = AddField("Paid", soEqual, dtDate, "1/1/2026");
  TrpAutoSearchField* range = AddField("Range", soBetween, dtInteger, "1,9");
  Open();
  PanelOf<TrpSimpleSearchPanel>(name)->Edit()->SetText("Malee");
  PanelOf<TrpSimpleSearchPanel>(paid)->Edit()->SetText("2/31/2026");
  // The between panel's show-all box would clear nothing yet: it is written only with the rest.
  PanelOf<TrpBetweenSearchPanel>(range)->ShowAllCheckBox()->SetChecked(true);
  EXPECT_FALSE(PressOK());
  EXPECT_EQ(PanelOf<TrpSimpleSearchPanel>(paid)->ErrorLabel()->Caption(), "2/31/2026 is not a valid date.");
  EXPECT_EQ(name->SearchExpression(), "Somchai");
  EXPECT_EQ(paid->SearchExpression(), "1/1/2026");
  EXPECT_FALSE(range->ShowAllValues());
  dialog_->CancelButton()->Click();
  EXPECT_EQ(dialog_->ModalResult(), mrCancel);
  EXPECT_EQ(name->SearchExpression(), "Somchai");
  // Mended and pressed again: every panel writes.
  PanelOf<TrpSimpleSearchPanel>(paid)->Edit()->SetText("2/28/2026");
  EXPECT_TRUE(PressOK());
  EXPECT_EQ(name->SearchExpression(), "Malee");
  EXPECT_EQ(paid->SearchExpression(), "2/28/2026");
  EXPECT_TRUE(range->ShowAllValues());
}

TEST_F(AutoSearchDialogTest, BetweenNeedsBothValuesForAnExpression) {
  TrpAutoSearchField* range = AddField("Range", soBetween, dtInteger, "1,9");
  Open();
  auto* panel = PanelOf<TrpBetweenSearchPanel>(range);
  panel->SecondEdit()->SetText("x");
  EXPECT_FALSE(PressOK());
  EXPECT_EQ(panel->ErrorLabel()->Caption(), "x is not a valid number.");
  EXPECT_EQ(panel->ErrorLabel()->Left(), panel->SecondEdit()->Left() + 4);
  panel->SecondEdit()->SetText("");
  EXPECT_TRUE(PressOK());
  EXPECT_EQ(range->SearchExpression(), "");
  panel->SecondEdit()->SetText("20");
  EXPECT_TRUE(PressOK());
  EXPECT_EQ(range->SearchExpression(), "1,20");
}

// Only a key that changes the edit's text sets "show all values": emptying the edit ticks the box
// and disables the edit; Backspace in an empty box and the Shift of Shift+Tab released in it
// change nothing.
TEST_F(AutoSearchDialogTest, OnlyAKeyThatChangesTheTextSetsShowAll) {
  TrpAutoSearchField* name = AddField("Name", soEqual, dtString, "A");
  TrpAutoSearchField* city = AddField("City", soEqual, dtString);
  Open();
  auto* panel = PanelOf<TrpSimpleSearchPanel>(name);
  panel->SetFocus();
  driver_->PressKey(VK_BACK);   // over the selected "A"
  EXPECT_TRUE(panel->ShowAllCheckBox()->Checked());
  EXPECT_FALSE(panel->Edit()->Enabled());
  driver_->Click(panel->ShowAllCheckBox());
  EXPECT_EQ(driver_->FocusedControl(), panel->Edit());
  driver_->Type("B");
  EXPECT_FALSE(panel->ShowAllCheckBox()->Checked());

  auto* empty = PanelOf<TrpSimpleSearchPanel>(city);
  empty->SetFocus();
  driver_->PressKey(VK_BACK);
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), empty->ShowAllCheckBox());
  driver_->PressKey(VK_TAB, TShiftState{ssShift});
  EXPECT_EQ(driver_->FocusedControl(), empty->Edit());
  EXPECT_FALSE(empty->ShowAllCheckBox()->Checked());
  EXPECT_TRUE(empty->Edit()->Enabled());
  EXPECT_TRUE(PressOK());
  EXPECT_EQ(name->SearchExpression(), "B");
  EXPECT_FALSE(name->ShowAllValues());
  EXPECT_FALSE(city->ShowAllValues());
}

// The in-list panel's values are in its list: Backspace in the empty box, Shift+Tab back into it
// from "Add to list", and a value typed and deleted again leave "show all values" unticked and the
// list as it was, and OK keeps the list as the criterion.  Only with the list empty does emptying
// the box tick it.
TEST_F(AutoSearchDialogTest, KeysInTheEmptyBoxOfAListKeepTheList) {
  TrpAutoSearchField* town = AddField("Town", soInList, dtString, "Chiang Mai,Hat Yai,Phuket");
  Open();
  auto* panel = PanelOf<TrpInListSearchPanel>(town);
  panel->SetFocus();
  ASSERT_EQ(driver_->FocusedControl(), panel->Edit());
  driver_->PressKey(VK_BACK);
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), panel->AddButton());
  driver_->PressKey(VK_TAB, TShiftState{ssShift});
  EXPECT_EQ(driver_->FocusedControl(), panel->Edit());
  driver_->Type("x");
  driver_->PressKey(VK_BACK);
  EXPECT_FALSE(panel->ShowAllCheckBox()->Checked());
  EXPECT_TRUE(panel->ListBox()->Enabled());
  panel->ListBox()->SetItemIndex(2);
  panel->RemoveButton()->Click();
  EXPECT_TRUE(PressOK());
  EXPECT_EQ(town->SearchExpression(), "\"Chiang Mai\",\"Hat Yai\"");
  EXPECT_FALSE(town->ShowAllValues());

  panel->ListBox()->Items()->Clear();
  panel->SetFocus();
  driver_->Type("x");
  driver_->PressKey(VK_BACK);
  EXPECT_TRUE(panel->ShowAllCheckBox()->Checked());
}

// The windows that a reader is told gain the focus, in order.
std::vector<HWND> focusHeard;
void HearFocus(HWINEVENTHOOK, DWORD, HWND Window, LONG, LONG Child, DWORD, DWORD) {
  if (Child == CHILDID_SELF) focusHeard.push_back(Window);
}

// The dialog opens with the keys on the first panel's edit, its value selected, or with "show all
// values" ticked on the panel's first control that takes them, the show-all box, whatever the
// panel's kind; never on the panel itself.  A reader hears that one control gain the focus, and
// nothing before it (not OK, not the panel).
TEST_F(AutoSearchDialogTest, TheDialogOpensWithOneFocusOnTheFirstPanelsControl) {
  const struct {
    TrpSearchOperatorType searchOperator;
    bool showAll;
  } cases[] = {{soEqual, false}, {soBetween, false}, {soInList, false},
               {soEqual, true},  {soBetween, true},  {soInList, true}, {soBlank, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.searchOperator)) + (c.showAll ? " show all" : ""));
    TrpAutoSearchField* field = AddField("Town", c.searchOperator, dtString, "Hat Yai");
    field->SetShowAllValues(c.showAll);
    focusHeard.clear();
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &HearFocus, 0, 0,
                                         WINEVENT_OUTOFCONTEXT);
    Open();
    clock_.Advance(50);   // the dialog's activation comes 10 ms after it is shown
    driver_->Settle();
    UnhookWinEvent(hook);
    auto* panel = PanelOf<TrpSimpleSearchPanel>(field);
    TWinControl* expected = c.showAll ? static_cast<TWinControl*>(panel->ShowAllCheckBox()) : panel->Edit();
    EXPECT_EQ(driver_->FocusedControl(), expected);
    EXPECT_EQ(focusHeard, std::vector<HWND>{expected->Handle()});
    if (!c.showAll) {
      EXPECT_EQ(panel->Edit()->SelLength(), Integer(panel->Edit()->Text().size()));
    }
    dialog_.reset();
    FreeObject(field);
    fields_.clear();
  }
}

// The show-all caption of every panel's kind ("Show all values of the Salary field.") shows whole:
// its ink reaches past the text's own width (a caption cut at the box's edge stops short of it).
TEST_F(AutoSearchDialogTest, ShowAllCaptionsShowWhole) {
  for (const TrpSearchOperatorType searchOperator : {soEqual, soBetween, soInList}) {
    SCOPED_TRACE(int(searchOperator));
    TrpAutoSearchField* field = AddField("Salary", searchOperator, dtInteger);
    Open();
    driver_->Settle();
    TCheckBox* box = PanelOf<TrpAutoSearchPanel>(field)->ShowAllCheckBox();
    ASSERT_EQ(box->Caption(), "Show all values of the Salary field.");
    const COLORREF face = driver_->Pixel(box, box->Width() - 1, 0);
    Integer inkRight = -1;
    for (Integer x = 0; x < box->Width(); ++x)
      for (Integer y = 0; y < box->Height(); ++y)
        if (driver_->Pixel(box, x, y) != face) inkRight = x;
    EXPECT_GT(inkRight, MeasureTextWidth(box->Font(), box->Caption()));
    EXPECT_LT(inkRight, box->Width() - 1);
    dialog_.reset();
    FreeObject(field);
    fields_.clear();
  }
}

// An empty list given the keys shows them: a dotted frame where its first row would be.
TEST_F(AutoSearchDialogTest, AnEmptyListWithTheKeysShowsItsFocus) {
  TrpAutoSearchField* town = AddField("Town", soInList, dtString);
  Open();
  TListBox* list = PanelOf<TrpInListSearchPanel>(town)->ListBox();
  const auto firstRows = [&] {
    driver_->Settle();
    std::vector<COLORREF> pixels;
    for (Integer y = 0; y < 20; ++y)
      for (Integer x = 0; x < list->ClientWidth(); ++x) pixels.push_back(driver_->Pixel(list, x, y));
    return pixels;
  };
  PanelOf<TrpInListSearchPanel>(town)->Edit()->SetFocus();
  const std::vector<COLORREF> unfocused = firstRows();
  list->SetFocus();
  const std::vector<COLORREF> focused = firstRows();
  std::size_t changed = 0;
  for (std::size_t i = 0; i < focused.size(); ++i) changed += focused[i] != unfocused[i] ? 1 : 0;
  // About half the pixels of the frame's top and bottom edges, the frame's width each.
  EXPECT_GE(changed, std::size_t(list->ClientWidth()) / 2 * 2 - 4);
  EXPECT_LE(changed, std::size_t(list->ClientWidth() + 20));
}

TEST_F(AutoSearchDialogTest, InListAddsCheckedValuesOnceAndRemovesBySelection) {
  TrpAutoSearchField* day = AddField("Day", soInList, dtInteger, "1,2");
  Open();
  auto* panel = PanelOf<TrpInListSearchPanel>(day);
  TStrings* items = panel->ListBox()->Items();
  panel->Edit()->SetText("x");
  panel->AddButton()->Click();
  EXPECT_EQ(items->Count(), 2);
  EXPECT_EQ(panel->ErrorLabel()->Caption(), "x is not a valid number.");
  EXPECT_EQ(panel->Edit()->Text(), "x");
  panel->Edit()->SetText("3");
  panel->AddButton()->Click();
  EXPECT_EQ(items->CommaText(), "1,2,3");
  EXPECT_EQ(panel->ListBox()->ItemIndex(), 2);
  EXPECT_EQ(panel->Edit()->Text(), "");
  panel->Edit()->SetText("2");
  panel->AddButton()->Click();
  EXPECT_EQ(items->Count(), 3);
  // Removing the last item selects the new last one.
  panel->RemoveButton()->Click();
  EXPECT_EQ(items->CommaText(), "1,2");
  EXPECT_EQ(panel->ListBox()->ItemIndex(), 1);
  EXPECT_TRUE(PressOK());
  EXPECT_EQ(day->SearchExpression(), "1,2");
}

TEST_F(AutoSearchDialogTest, InListOfTextIgnoresCaseForDuplicatesAndMandatoryNeedsAValue) {
  TrpAutoSearchField* town = AddField("Town", soInList, dtString, "Hat Yai", true);
  Open();
  auto* panel = PanelOf<TrpInListSearchPanel>(town);
  panel->Edit()->SetText("HAT YAI");
  panel->AddButton()->Click();
  EXPECT_EQ(panel->ListBox()->Items()->Count(), 1);
  panel->ListBox()->SetItemIndex(0);
  panel->RemoveButton()->Click();
  EXPECT_FALSE(PressOK());
  EXPECT_EQ(panel->ErrorLabel()->Caption(), "Search value must be entered.");
  EXPECT_EQ(town->SearchExpression(), "\"Hat Yai\"");
}

TEST_F(AutoSearchDialogTest, TwoGroupsGiveTabsWhoseBulletsAndActivePageFollowTheCheck) {
  TSearchDialogDataView employees(nullptr);
  employees.Description = "Employees";
  employees.AutoSearchTabOrder = 5;
  TSearchDialogDataView periods(nullptr);
  periods.Description = "Periods";
  periods.AutoSearchTabOrder = 1;
  TrpAutoSearchField* name = AddField("Name", soEqual, dtString, "Malee");
  TrpAutoSearchField* code = AddField("Code", soEqual, dtInteger, "7");
  TrpAutoSearchField* paid = AddField("Paid", soGreaterThan, dtDate, "1/1/2026");
  name->SetDataView(&employees);
  code->SetDataView(&employees);
  paid->SetDataView(&periods);
  Open();
  TPageControl* pages = dialog_->Notebook()->PageControl();
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(dialog_->Notebook()->ScrollBox(), nullptr);
  // Pages in tab order, which then becomes each group's page index.
  ASSERT_EQ(pages->PageCount(), 2);
  TTabSheet* periodPage = pages->Pages(0);
  TTabSheet* employeePage = pages->Pages(1);
  EXPECT_EQ(periodPage->Caption(), "Periods");
  EXPECT_EQ(employeePage->Caption(), "Employees");
  TrpAutoSearchGroups* groups = dialog_->GetAutoSearchGroups();
  EXPECT_EQ(groups->GetGroup(0)->TabOrder(), 1);
  EXPECT_EQ(groups->GetGroup(1)->TabOrder(), 0);
  // Each page's panels start their own sentence and stand flat; no bullets outside the designer.
  auto* codePanel = PanelOf<TrpSimpleSearchPanel>(code);
  EXPECT_EQ(codePanel->Parent()->Parent(), employeePage);
  EXPECT_TRUE(paid->IsFirst());
  EXPECT_TRUE(name->IsFirst());
  EXPECT_FALSE(code->IsFirst());
  EXPECT_EQ(codePanel->BevelOuter(), bvNone);
  EXPECT_EQ(pages->Images(), nullptr);
  EXPECT_EQ(dialog_->Notebook()->RequiredHeight, 2 * 73 + 28);

  // The second panel of the first group fails: its page gets the bullet, and the active page is
  // the page of the last group in group order, wherever the error is.
  pages->SetActivePage(employeePage);
  codePanel->Edit()->SetText("seven");
  PanelOf<TrpSimpleSearchPanel>(paid)->Edit()->SetText("2/1/2026");
  EXPECT_FALSE(PressOK());
  EXPECT_EQ(employeePage->ImageIndex(), 0);
  EXPECT_EQ(periodPage->ImageIndex(), -1);
  EXPECT_EQ(pages->ActivePage(), periodPage);
  dialog_->CancelButton()->Click();
  EXPECT_EQ(code->SearchExpression(), "7");
  EXPECT_EQ(paid->SearchExpression(), "1/1/2026");
  // Mended: no bullet is left and every value is written.
  codePanel->Edit()->SetText("8");
  EXPECT_TRUE(PressOK());
  EXPECT_EQ(employeePage->ImageIndex(), -1);
  EXPECT_EQ(code->SearchExpression(), "8");
  EXPECT_EQ(paid->SearchExpression(), "2/1/2026");

  // Moving the active tab left takes its group's tab order along, and the neighbour's.
  pages->SetActivePage(employeePage);
  dialog_->Notebook()->MoveTabLeft(nullptr);
  EXPECT_EQ(employeePage->PageIndex(), 0);
  EXPECT_EQ(groups->GetGroup(0)->TabOrder(), 0);
  EXPECT_EQ(groups->GetGroup(1)->TabOrder(), 1);
  dialog_.reset();
  // Freeing the dialog's groups wrote each group's tab order back to its data view.
  EXPECT_EQ(employees.AutoSearchTabOrder, 0);
  EXPECT_EQ(periods.AutoSearchTabOrder, 1);
}

// In the designer the page control's menu moves the active tab: each item is enabled where the
// page can move, and a move takes both groups' tab orders along; the last page moves no further.
TEST_F(AutoSearchDialogTest, InTheDesignerTheTabMenuMovesTheActivePageWhereItCan) {
  TSearchDialogDataView views[3] = {TSearchDialogDataView(nullptr), TSearchDialogDataView(nullptr),
                                    TSearchDialogDataView(nullptr)};
  const char* names[3] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i) {
    views[i].Description = names[i];
    views[i].AutoSearchTabOrder = i;
    AddField(names[i], soEqual, dtString, "x")->SetDataView(&views[i]);
  }
  TrpReport report(nullptr);
  report.IncludeState(kStateDesign);
  Open(true, &report);
  TPageControl* pages = dialog_->Notebook()->PageControl();
  ASSERT_NE(pages, nullptr);
  auto* menu = dynamic_cast<TPopupMenu*>(pages->PopupMenu());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->Items()->Count(), 2);
  TMenuItem* left = menu->Items()->Items(0);
  TMenuItem* right = menu->Items()->Items(1);
  EXPECT_EQ(left->Caption(), "Move Tab &Left");
  EXPECT_EQ(right->Caption(), "Move Tab &Right");
  struct Case {
    int active;
    bool left, right;
  };
  for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{2, true, false}}) {
    pages->SetActivePage(pages->Pages(c.active));
    menu->OnPopup(menu);
    EXPECT_EQ(left->Enabled(), c.left) << c.active;
    EXPECT_EQ(right->Enabled(), c.right) << c.active;
  }
  TTabSheet* first = pages->Pages(0);
  pages->SetActivePage(first);
  menu->OnPopup(menu);   // as the menu does before it shows
  right->Click();
  EXPECT_EQ(first->PageIndex(), 1);
  TrpAutoSearchGroups* groups = dialog_->GetAutoSearchGroups();
  EXPECT_EQ(dialog_->Notebook()->GroupOfPage(first)->TabOrder(), 1);
  EXPECT_EQ(dialog_->Notebook()->GroupOfPage(pages->Pages(0))->TabOrder(), 0);
  pages->SetActivePage(pages->Pages(2));
  TTabSheet* last = pages->ActivePage();
  dialog_->Notebook()->MoveTabRight(nullptr);   // the last page stays last, even asked directly
  EXPECT_EQ(last->PageIndex(), 2);
  EXPECT_EQ(groups->GroupCount(), 3);
}

// Tab orders as stored may repeat or be negative: every group still gets its page, in numeric
// order, equal orders in group order.
TEST_F(AutoSearchDialogTest, EqualAndNegativeTabOrdersKeepEveryGroupsPage) {
  const struct {
    const char* name;
    Integer order;
  } views[] = {{"Second", 2}, {"First", -3}, {"Third", 2}, {"Fourth", 10}};
  std::vector<std::unique_ptr<TSearchDialogDataView>> owned;
  for (const auto& v : views) {
    owned.push_back(std::make_unique<TSearchDialogDataView>(nullptr));
    owned.back()->Description = v.name;
    owned.back()->AutoSearchTabOrder = v.order;
    AddField(std::string("Field") + v.name, soEqual, dtString, "x")->SetDataView(owned.back().get());
  }
  Open();
  TPageControl* pages = dialog_->Notebook()->PageControl();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->PageCount(), 4);
  const char* expected[] = {"First", "Second", "Third", "Fourth"};
  for (Integer i = 0; i < 4; ++i) EXPECT_EQ(pages->Pages(i)->Caption(), expected[i]) << i;
}

TEST_F(AutoSearchDialogTest, RegisteredUnitGivesTheFormToTheReport) {
  rpAutoSearchDialogUnit.initialize();
  EXPECT_EQ(GetDialogClass(TrpCustomAutoSearchDialog::StaticClass()), TrpAutoSearchDialog::StaticClass());
  rpAutoSearchDialogUnit.finalize();
  EXPECT_EQ(GetDialogClass(TrpCustomAutoSearchDialog::StaticClass()), nullptr);
}

}  // namespace
}  // namespace uitest
