// Dialog keys: the tab order, Enter and Escape in a modal form, key preview and accelerators.
#include <string>
#include <vector>

#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

// The form owns the control while parent, which may be another control, holds it on screen. Only
// the position is set, so the size stays the class's own.
template <class T>
T* AddKeyControl(TForm* form, TWinControl* parent, const char* name, Integer x, Integer y) {
  auto* control = new T(form);
  control->SetName(name);
  control->SetParent(parent);
  control->SetLeft(x);
  control->SetTop(y);
  return control;
}

// A windowed control that takes the focus and wants no dialog keys of its own.
TWinControl* AddField(TForm* form, const char* name, Integer y) {
  // The bounds set here give the field its size, and the tab stop makes it a place where Tab and
  // the form's first focus can land.
  auto* field = AddKeyControl<TWinControl>(form, form, name, 100, y);
  field->SetBounds(100, y, 80, 20);
  field->SetTabStop(true);
  return field;
}

class KeyboardTest : public UiTest {};

TEST_F(KeyboardTest, TabAndShiftTabWalkTheTabOrder) {
  TForm* form = NewForm("Form1", false);
  auto* first = AddKeyControl<TButton>(form, form, "First", 10, 10);
  auto* second = AddKeyControl<TButton>(form, form, "Second", 10, 40);
  auto* third = AddKeyControl<TButton>(form, form, "Third", 10, 70);
  auto* skipped = AddKeyControl<TButton>(form, form, "Skipped", 10, 100);
  // Skipped keeps its place at the end of the tab order, but Tab passes over it in both
  // directions.
  skipped->SetTabStop(false);
  third->SetTabOrder(0);   // tab order: Third, First, Second, Skipped
  form->Show();
  driver_->Settle();
  ASSERT_EQ(driver_->FocusedControl(), third);
  // Each step starts where the one before left the focus, so the rows depend on their order.
  // Forward from Third come First and Second, then the walk passes Skipped and wraps to Third;
  // Shift+Tab goes the same way back.
  const struct {
    Word key;
    TShiftState shift;
    TWinControl* expected;
  } steps[] = {{VK_TAB, {}, first},         {VK_TAB, {}, second}, {VK_TAB, {}, third},
               {VK_TAB, {ssShift}, second}, {VK_TAB, {ssShift}, first}, {VK_TAB, {ssShift}, third}};
  for (const auto& step : steps) {
    driver_->PressKey(step.key, step.shift);
    EXPECT_EQ(driver_->FocusedControl(), step.expected);
    EXPECT_EQ(form->ActiveControl(), step.expected);
  }
}

TEST_F(KeyboardTest, EnterAndEscapePressTheDefaultAndCancelButtonsOfAModalForm) {
  const struct {
    Word key;
    TModalResult expected;
  } cases[] = {{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}};
  for (const auto& c : cases) {
    TForm* form = NewForm("Dialog", false);
    // Holds the focus so that neither button has it. The key can then reach a button only through
    // its Default or Cancel role.
    AddField(form, "Field", 10);
    auto* ok = AddKeyControl<TButton>(form, form, "OK", 10, 50);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = AddKeyControl<TButton>(form, form, "Cancel", 100, 50);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    Integer okClicks = 0;
    ok->OnClick = [&](TObject*) { ++okClicks; };
    // Has to be set up before ShowModal, which does not return until the form closes. The key
    // pressed inside closes it through the button's modal result.
    driver_->OnNextModal([&](TCustomForm&, TTestDriver& d) {
      EXPECT_EQ(d.FocusedControl()->Name(), "Field");
      d.PressKey(c.key);
    });
    EXPECT_EQ(form->ShowModal(), c.expected);
    // Escape must press Cancel alone, so OK counts a click only in the Enter case.
    EXPECT_EQ(okClicks, c.expected == mrOk ? 1 : 0);
    EXPECT_FALSE(form->Visible());
    // ShowModal leaves the form hidden but alive, so each case frees its own before the next
    // builds another "Dialog".
    delete form;
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

TEST_F(KeyboardTest, EnterPressesTheFocusedButtonRatherThanTheDefault) {
  TForm* form = NewForm("Dialog", false);
  auto* ok = AddKeyControl<TButton>(form, form, "OK", 10, 50);
  ok->SetDefault(true);
  ok->SetModalResult(mrOk);
  auto* other = AddKeyControl<TButton>(form, form, "Other", 100, 50);
  // A result different from OK's mrOk, so the value ShowModal returns tells which of the two
  // buttons Enter pressed.
  other->SetModalResult(mrRetry);
  driver_->OnNextModal([&](TCustomForm&, TTestDriver& d) {
    other->SetFocus();   // the focused button takes the default frame
    EXPECT_TRUE(other->Active());
    EXPECT_FALSE(ok->Active());
    d.PressKey(VK_RETURN);
  });
  EXPECT_EQ(form->ShowModal(), mrRetry);
}

TEST_F(KeyboardTest, KeyPreviewShowsKeysToTheFormFirst) {
  // 65 is the key code of 'A'. Without preview the form hears nothing; with it the form comes
  // first, and the field hears the key only if the form lets it through.
  const struct {
    bool preview;
    bool formSwallows;
    std::vector<std::string> expected;
  } cases[] = {{false, false, {"Field:65"}},
               {true, false, {"Form1:65", "Field:65"}},
               {true, true, {"Form1:65"}}};
  for (const auto& c : cases) {
    TForm* form = NewForm("Form1", false);
    TWinControl* field = AddField(form, "Field", 10);
    std::vector<std::string> log;
    form->SetKeyPreview(c.preview);
    form->OnKeyDown = [&](TObject*, Word& key, TShiftState) {
      log.push_back("Form1:" + std::to_string(key));
      // The key is passed by reference, and setting it to 0 swallows it, so the field's handler is
      // not called.
      if (c.formSwallows) key = 0;
    };
    field->OnKeyDown = [&](TObject*, Word& key, TShiftState) { log.push_back("Field:" + std::to_string(key)); };
    form->Show();
    driver_->Settle();
    driver_->PressKey('A');
    EXPECT_EQ(log, c.expected);
    // The handlers refer to log and to the current case, so the form goes before either leaves
    // scope.
    delete form;
  }
}

TEST_F(KeyboardTest, ALabelsAcceleratorFocusesItsFocusControl) {
  // The second row lacks Alt, and in the third the accelerator is M, so Alt+N matches nothing. In
  // both the focus stays on the button.
  const struct {
    TShiftState shift;
    const char* caption;
    bool focuses;
  } cases[] = {{{ssAlt}, "&Name", true}, {{}, "&Name", true}, {{ssAlt}, "Na&me", false}};
  for (const auto& c : cases) {
    TForm* form = NewForm("Form1", false);
    auto* button = AddKeyControl<TButton>(form, form, "Button", 10, 10);
    TWinControl* field = AddField(form, "Field", 50);
    auto* label = AddKeyControl<TLabel>(form, form, "Label", 10, 50);
    label->SetCaption(c.caption);
    label->SetFocusControl(field);
    form->Show();
    driver_->Settle();
    // The button was added before the field and so takes the first focus. If the field had it
    // already, the accelerator would have nothing to show.
    ASSERT_EQ(driver_->FocusedControl(), button);
    driver_->PressKey('N', c.shift);
    EXPECT_EQ(driver_->FocusedControl(), c.focuses ? field : static_cast<TWinControl*>(button)) << c.caption;
    delete form;
  }
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Alt+letter on a form is offered to its menu-event controls, depth first: a panel without the
// style passes it to its children, a control that does not answer lets the search go on, a hidden
// or disabled one is skipped, and the first answer ends the search.
TEST_F(KeyboardTest, AltLetterIsOfferedToTheMenuEventControlsUntilOneAnswers) {
  TForm* form = NewForm("Form1", false);
  std::vector<std::string> asked;
  // Makes a control that takes menu events and gives a fixed answer: 0 lets the search go on, 1
  // ends it. Each one asked leaves its name in asked.
  auto menuControl = [&](TWinControl* parent, const char* name, LRESULT answer) {
    auto* control = AddKeyControl<TWinControl>(form, parent, name, 0, 0);
    TControlStyle style = control->ControlStyle();
    style.Include(csMenuEvents);
    control->SetControlStyle(style);
    // The previous WindowProc is captured by value before the new one replaces it, and everything
    // except WM_SYSCOMMAND still goes there, so the control otherwise works as before.
    control->WindowProc = [&asked, name, answer, original = control->WindowProc](TMessage& Message) {
      if (Message.Msg != WM_SYSCOMMAND) return original(Message);
      // LParam carries the character rather than the key code: pressing 'F' with Alt but no Shift
      // arrives as "f".
      asked.push_back(std::string(name) + ":" + char(Message.LParam));
      Message.Result = answer;
    };
    return control;
  };
  auto* panel = AddKeyControl<TWinControl>(form, form, "Panel", 0, 0);
  menuControl(panel, "Silent", 0);
  // Hidden and Disabled would both answer 1, so if either were asked, it would appear in the list
  // and stop the search before Menu.
  menuControl(panel, "Hidden", 1)->SetVisible(false);
  menuControl(panel, "Disabled", 1)->SetEnabled(false);
  menuControl(panel, "Menu", 1);
  menuControl(form, "Later", 1);
  form->Show();
  driver_->Settle();
  driver_->PressKey('F', {ssAlt});
  // Panel lacks the style, so its children are tried: Silent answers 0, two are skipped, and Menu
  // answers 1. Later is never reached, although it would answer too.
  EXPECT_EQ(asked, (std::vector<std::string>{"Silent:f", "Menu:f"}));
}

}  // namespace
}  // namespace uitest
