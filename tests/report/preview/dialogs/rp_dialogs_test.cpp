// The dialog base and registry: forms found by the name of their abstract class, replaced by a
// later registration; the delayed activation event on the test clock; the cancel dialog's start
// inside its modal loop and its giving the input back to the form it found active; the scroll
// box's scroll events and the up-down set into an edit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/scrolling/control_scroll_bar.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/screen.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/non_client/scroll_bar.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/preview/dialogs/rp_scroll_box.h"
#include "report/preview/dialogs/rp_up_down.h"
#include "tests/support/ui/ui_test_fixture.h"

// A form of each abstract dialog class, and a second print form.
#define DIALOG_TEST_FORM(Name, Base)                         \
  class Name : public Base {                                 \
    PR_CLASS(Name, Base)                                     \
                                                             \
   public:                                                   \
    explicit Name(TComponent* AOwner) : Base(AOwner) {}      \
  };                                                         \
  PR_IMPLEMENT_CLASS(Name)

DIALOG_TEST_FORM(TTestPreviewForm, TrpCustomPreviewer)
DIALOG_TEST_FORM(TTestAutoSearchForm, TrpCustomAutoSearchDialog)
DIALOG_TEST_FORM(TTestPrintForm, TrpCustomPrintDialog)
DIALOG_TEST_FORM(TTestOtherPrintForm, TrpCustomPrintDialog)
DIALOG_TEST_FORM(TTestCancelForm, TrpCustomCancelDialog)
DIALOG_TEST_FORM(TTestNoDataForm, TrpCustomCancelDialog)
DIALOG_TEST_FORM(TTestTemplateForm, TrpCustomTemplateDialog)
DIALOG_TEST_FORM(TTestTemplateErrorForm, TrpCustomTemplateErrorDialog)
DIALOG_TEST_FORM(TTestEmailForm, TrpCustomEmailDialog)

namespace uitest {
namespace {

struct DialogEntry {
  TClass abstractClass;
  TClass formClass;
};

const std::vector<DialogEntry>& DialogEntries() {
  static const std::vector<DialogEntry> entries = {
      {TrpCustomPreviewer::StaticClass(), TTestPreviewForm::StaticClass()},
      {TrpCustomAutoSearchDialog::StaticClass(), TTestAutoSearchForm::StaticClass()},
      {TrpCustomPrintDialog::StaticClass(), TTestPrintForm::StaticClass()},
      {TrpCustomCancelDialog::StaticClass(), TTestCancelForm::StaticClass()},
      // The no-data form is not a descendant of its abstract class.
      {TrpCustomNoDataDialog::StaticClass(), TTestNoDataForm::StaticClass()},
      {TrpCustomTemplateDialog::StaticClass(), TTestTemplateForm::StaticClass()},
      {TrpCustomTemplateErrorDialog::StaticClass(), TTestTemplateErrorForm::StaticClass()},
      {TrpCustomEmailDialog::StaticClass(), TTestEmailForm::StaticClass()}};
  return entries;
}

// The registry as each test found it comes back at its end (the preview's unit, started for the
// whole run by other tests, registered its form).
class DialogTest : public UiTest {
 protected:
  DialogTest() {
    for (const DialogEntry& entry : DialogEntries()) found_.push_back(GetDialogClass(entry.abstractClass));
  }
  ~DialogTest() override {
    for (std::size_t i = 0; i < DialogEntries().size(); ++i) {
      const TClass abstractClass = DialogEntries()[i].abstractClass;
      if (found_[i] != nullptr) RegisterDialogClass(abstractClass, found_[i]);
      else UnregisterDialogClass(abstractClass);
    }
  }
  // Advances the clock by Ms in 1 ms steps, settling after each.
  void Run(UInt64 Ms) {
    for (UInt64 t = 0; t < Ms; ++t) {
      clock_.Advance(1);
      driver_->Settle();
    }
  }

 private:
  std::vector<TClass> found_;
};

TEST_F(DialogTest, RegistryFindsEachFormByItsAbstractClassAndTheLastRegistrationWins) {
  for (const DialogEntry& entry : DialogEntries()) UnregisterDialogClass(entry.abstractClass);
  UnregisterDialogClass(nullptr);   // with none registered: nothing
  EXPECT_EQ(GetDialogClass(TrpCustomPrintDialog::StaticClass()), nullptr);
  for (const DialogEntry& entry : DialogEntries()) RegisterDialogClass(entry.abstractClass, entry.formClass);
  for (const DialogEntry& entry : DialogEntries()) {
    EXPECT_EQ(GetDialogClass(entry.abstractClass), entry.formClass) << entry.abstractClass->ClassName();
    EXPECT_EQ(GetClass(entry.formClass->ClassName()), entry.formClass);   // form images can name it
  }
  UnregisterDialogClass(nullptr);
  EXPECT_EQ(GetDialogClass(nullptr), nullptr);
  EXPECT_EQ(GetDialogClass(TrpCustomPrintDialog::StaticClass()), TTestPrintForm::StaticClass());

  RegisterDialogClass(TrpCustomPrintDialog::StaticClass(), TTestOtherPrintForm::StaticClass());
  EXPECT_EQ(GetDialogClass(TrpCustomPrintDialog::StaticClass()), TTestOtherPrintForm::StaticClass());
  EXPECT_EQ(GetClass("TTestPrintForm"), nullptr);
  UnregisterDialogClass(TrpCustomPrintDialog::StaticClass());
  EXPECT_EQ(GetDialogClass(TrpCustomPrintDialog::StaticClass()), nullptr);
  EXPECT_EQ(GetClass("TTestOtherPrintForm"), nullptr);
  EXPECT_EQ(GetDialogClass(TrpCustomCancelDialog::StaticClass()), TTestCancelForm::StaticClass());
}

// OnFormActivate fires 10 ms after the activation, once for activations closer than that, and
// never for a form freed before the tick (its timer goes with it).
TEST_F(DialogTest, ActivationEventFollowsTenMillisecondsLaterOnce) {
  Integer activations = 0;
  auto* form = new TTestPreviewForm(Application);
  form->OnFormActivate = [&](TObject* Sender) {
    EXPECT_EQ(Sender, form);
    ++activations;
  };
  form->Show();
  driver_->Settle();
  ASSERT_EQ(Screen->ActiveForm(), form);
  Run(9);
  EXPECT_EQ(activations, 0);
  Run(1);
  EXPECT_EQ(activations, 1);
  Run(30);
  EXPECT_EQ(activations, 1);

  TForm* other = NewForm("Other");
  Run(5);
  form->SetFocus();
  driver_->Settle();
  Run(5);
  other->SetFocus();
  form->SetFocus();   // a second activation 5 ms after the one before
  driver_->Settle();
  Run(40);
  EXPECT_EQ(activations, 2);

  other->SetFocus();
  form->SetFocus();
  driver_->Settle();
  FreeObject(form);
  Run(40);
  EXPECT_EQ(activations, 2);

  auto* silent = new TTestPreviewForm(Application);
  silent->Show();
  driver_->Settle();
  EXPECT_EQ(silent->ComponentCount(), 0);   // no handler, no timer
}

TEST_F(DialogTest, CloseQueryCancelAndDestroyEventsFireInTheirPlaces) {
  std::vector<std::string> heard;
  auto* form = new TTestPrintForm(Application);
  form->OnFormClose = [&](TObject*) { heard.push_back("close"); };
  form->OnFormCancel = [&](TObject*) { heard.push_back("cancel"); };
  form->OnFormDestroy = [&](TObject*) { heard.push_back("destroy"); };
  EXPECT_TRUE(form->CloseQuery());
  form->DoCancel();
  FreeObject(form);
  EXPECT_EQ(heard, (std::vector<std::string>{"close", "cancel", "destroy"}));
}

class TProgressForm : public TrpCustomCancelDialog {
 public:
  using TrpCustomCancelDialog::TrpCustomCancelDialog;
  Integer shown = 0;

 protected:
  void PrintProgressChanged() override { ++shown; }
};

// The start event runs inside the modal loop (the form is modal and showing), and can end it.
TEST_F(DialogTest, CancelDialogStartsItsWorkInsideItsModalLoop) {
  auto* dialog = new TProgressForm(nullptr);
  EXPECT_FALSE(dialog->AllowCancel());
  bool insideModalLoop = false;
  dialog->OnModalStart = [&](TObject*) {
    insideModalLoop = dialog->FormState().Contains(fsModal) && dialog->Visible();
    dialog->SetPrintProgress("Page 1");
    dialog->SetPrintProgress("Page 1");
    dialog->SetModalResult(mrOk);
  };
  // The test driver's script runs inside the loop and lets the clock go on there.
  driver_->OnNextModal([&](TCustomForm& Form, TTestDriver& Driver) {
    for (Integer ms = 0; ms < 20 && Form.ModalResult() == mrNone; ++ms) {
      clock_.Advance(1);
      Driver.Settle();
    }
  });
  EXPECT_EQ(dialog->ShowModalAndStart(), mrOk);
  EXPECT_TRUE(insideModalLoop);
  EXPECT_TRUE(dialog->Modal());
  EXPECT_EQ(dialog->shown, 2);   // an unchanged text is shown again
  EXPECT_EQ(dialog->PrintProgress(), "Page 1");
  FreeObject(dialog);
}

// A loop closed before the start (Escape in the first 10 ms) leaves no start behind: it would
// print from a run the producer has already ended.
TEST_F(DialogTest, CancelDialogClosedBeforeItsStartNeverStarts) {
  auto* dialog = new TProgressForm(nullptr);
  Integer started = 0;
  dialog->OnModalStart = [&](TObject*) { ++started; };
  driver_->OnNextModal([&](TCustomForm& Form, TTestDriver&) { Form.SetModalResult(mrCancel); });
  EXPECT_EQ(dialog->ShowModalAndStart(), mrCancel);
  clock_.Advance(50);
  driver_->Settle();
  EXPECT_EQ(started, 0);
  FreeObject(dialog);
}

// A modeless cancel dialog remembers the form active when it shows and, when it hides or goes,
// gives that form its input back (the producer disables it meanwhile).
TEST_F(DialogTest, ModelessCancelDialogEnablesTheFormItFoundActive) {
  TForm* main = NewForm("Main");
  driver_->Settle();
  ASSERT_EQ(Screen->ActiveForm(), main);
  auto* dialog = new TTestCancelForm(nullptr);
  dialog->Show();
  driver_->Settle();
  EXPECT_EQ(dialog->RememberedActiveForm(), main);
  main->SetEnabled(false);
  dialog->Hide();
  driver_->Settle();
  EXPECT_TRUE(main->Enabled());

  dialog->Show();
  driver_->Settle();
  main->SetEnabled(false);
  FreeObject(dialog);
  EXPECT_TRUE(main->Enabled());

  // A remembered form freed first is forgotten.
  TForm* other = NewForm("Other");
  driver_->Settle();
  dialog = new TTestCancelForm(nullptr);
  dialog->Show();
  driver_->Settle();
  EXPECT_EQ(dialog->RememberedActiveForm(), other);
  FreeObject(other);
  EXPECT_EQ(dialog->RememberedActiveForm(), nullptr);
  FreeObject(dialog);
}

TEST_F(DialogTest, PrintDialogKeepsItsOwnCopiesAndAnswers) {
  TTestPrintForm dialog(nullptr);
  EXPECT_EQ(dialog.Options, 0);
  EXPECT_FALSE(dialog.PrinterChanged);
  TrpBackgroundPrintSettings settings;
  settings.SetEnabled(true);
  dialog.SetBackgroundPrintSettings(&settings);
  dialog.SetBackgroundPrintActive(true);
  EXPECT_TRUE(dialog.GetBackgroundPrintSettings()->Active());
  EXPECT_FALSE(settings.Active());   // the dialog's own copy answers
}

// Each scroll code reaches its event after the bar moved: the thumb's messages carry their own
// position, the others report the bar's.
TEST_F(DialogTest, ScrollBoxReportsEachScrollAfterTheBarMoved) {
  TForm* form = NewForm("Form1");
  auto* box = new TrpScrollBox(form);
  box->SetParent(form);
  box->SetBounds(0, 0, 100, 100);
  box->VertScrollBar()->SetRange(400);
  box->HorzScrollBar()->SetRange(400);
  driver_->Settle();
  std::vector<std::string> heard;
  box->OnVerticalScroll = [&](TObject*, SmallInt Position, TrpVerticalScrollEventType Type) {
    heard.push_back("v" + std::to_string(Integer(Type)) + "@" + std::to_string(Position));
  };
  box->OnHorizontalScroll = [&](TObject*, SmallInt Position, TrpHorizontalScrollEventType Type) {
    heard.push_back("h" + std::to_string(Integer(Type)) + "@" + std::to_string(Position));
  };
  box->VertScrollBar()->SetIncrement(8);
  std::vector<std::string> expected;
  const auto scroll = [&](UINT Msg, WPARAM Code, const char* Bar, Integer Thumb) {
    box->Perform(Msg, Code, 0);
    const TControlScrollBar* bar = Msg == WM_VSCROLL ? box->VertScrollBar() : box->HorzScrollBar();
    expected.push_back(Bar + std::to_string(LOWORD(Code)) + "@" + std::to_string(Thumb >= 0 ? Thumb : bar->Position()));
  };
  scroll(WM_VSCROLL, SB_LINEDOWN, "v", -1);
  scroll(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 77), "v", 77);
  scroll(WM_HSCROLL, SB_PAGERIGHT, "h", -1);
  scroll(WM_VSCROLL, SB_ENDSCROLL, "v", -1);
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(heard.front(), "v1@8");
  EXPECT_NE(heard[2], "h3@0");   // the page step moved the bar before the event

  auto* edit = new TEdit(form);
  edit->SetParent(box);
  bool refused = false;
  box->OnScrollInView = [&](TObject*, TControl* Control, bool& Accept) {
    refused = Control == edit;
    Accept = false;
  };
  box->VertScrollBar()->SetPosition(0);
  edit->SetBounds(0, 300, 50, 20);
  edit->SetFocus();
  driver_->Settle();
  EXPECT_TRUE(refused);
  EXPECT_EQ(box->VertScrollBar()->Position(), 0);
}

TEST_F(DialogTest, UpDownSitsInsideTheRightEdgeOfItsEdit) {
  TForm* form = NewForm("Form1");
  auto* edit = new TEdit(form);
  edit->SetParent(form);
  edit->SetBounds(10, 20, 120, 24);
  TrpUpDown* upDown = TrpUpDown::CreateForEdit(edit);
  EXPECT_EQ(upDown->Owner(), form);
  EXPECT_EQ(upDown->Parent(), form);
  EXPECT_EQ(upDown->Edit(), edit);
  EXPECT_EQ(upDown->Min(), -100);
  EXPECT_EQ(upDown->Left(), 10 + 120 - upDown->Width() - 2);
  EXPECT_EQ(upDown->Top(), 22);
  EXPECT_EQ(upDown->Height(), 20);
  EXPECT_TRUE(IsXPPlatform());
  FreeObject(edit);
  EXPECT_EQ(upDown->Edit(), nullptr);
}

}  // namespace
}  // namespace uitest
