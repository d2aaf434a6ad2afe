// Forms built from their text form images: what they read, how they look, how they close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo_form.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/filers/form_image.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/standard_controls/button.h"
#include "platform/ui/standard_controls/image.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/ui/pictures/picture.h"
#include "platform/user/input/focus.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/post_message.h"
#include "platform/user/windows/window_pos.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace uitest {
namespace {

class FormTest : public UiTest {
 protected:
  TDemoForm* ShowDemo() {
    auto* form = Application->CreateForm<TDemoForm>();
    form->Show();
    driver_->Settle();
    return form;
  }
};

TEST_F(FormTest, TheFormImageBuildsTheFormAndBindsItsFieldsAndHandlers) {
  auto* form = Application->CreateForm<TDemoForm>();
  EXPECT_EQ(form->Name(), "DemoForm");
  EXPECT_EQ(form->Caption(), "Demo");
  EXPECT_EQ(form->BorderStyle(), bsDialog);
  EXPECT_EQ(form->ClientWidth(), 240);
  EXPECT_EQ(form->ClientHeight(), 160);
  EXPECT_EQ(form->Font()->Name(), "Tahoma");
  EXPECT_EQ(Application->MainForm(), form);
  ASSERT_NE(form->OkButton, nullptr);
  ASSERT_NE(form->Picture, nullptr);
  EXPECT_EQ(form->NameLabel->Caption(), "&Name:");
  EXPECT_EQ(form->Panel1->BevelInner(), bvLowered);
  EXPECT_EQ(form->Picture->Parent(), form->Panel1);
  EXPECT_TRUE(form->OkButton->Default());
  EXPECT_TRUE(form->CancelButton->Cancel());
  EXPECT_EQ(form->CancelButton->ModalResult(), mrCancel);
  EXPECT_EQ(form->CancelButton->TabOrder(), 2);
  auto* bitmap = dynamic_cast<TBitmap*>(form->Picture->Picture()->Graphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Width(), 16);
  EXPECT_EQ(bitmap->PixelFormat(), pf24bit);
  EXPECT_TRUE(form->OkButton->OnClick);
  form->OkButton->Click();
  EXPECT_EQ(form->okClicks, 1);
}

TEST_F(FormTest, TheShownDemoFormLooksAsTheClassicReferenceSays) {
  TDemoForm* form = ShowDemo();
  const COLORREF white = RGB(255, 255, 255), face = GetSysColor(COLOR_BTNFACE),
                 shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW),
                 frame = GetSysColor(COLOR_WINDOWFRAME);
  const struct {
    const char* what;
    TControl* control;
    Integer x, y;
    COLORREF expected;
  } probes[] = {
      {"form background", form, 2, 150, face},
      {"label background", form->NameLabel, 30, 1, face},
      {"panel outer bevel, top left", form->Panel1, 0, 0, white},
      {"panel outer bevel, bottom right", form->Panel1, 159, 79, shadow},
      {"panel inner bevel, top left", form->Panel1, 1, 1, shadow},
      {"panel inner bevel, bottom right", form->Panel1, 158, 78, white},
      {"panel face", form->Panel1, 100, 70, face},
      {"image, top left quarter", form->Picture, 2, 2, RGB(255, 0, 0)},
      {"image, top right quarter", form->Picture, 13, 2, RGB(0, 160, 0)},
      {"image, bottom left quarter", form->Picture, 2, 13, RGB(0, 0, 255)},
      {"image, bottom right quarter", form->Picture, 13, 13, RGB(255, 255, 0)},
      {"default button frame", form->OkButton, 0, 0, frame},
      {"default button, outer light", form->OkButton, 1, 1, white},
      {"default button, outer dark", form->OkButton, 55, 23, dark},
      {"default button, inner dark", form->OkButton, 54, 22, shadow},
      {"default button face", form->OkButton, 6, 12, face},
      {"button, outer light", form->CancelButton, 0, 0, white},
      {"button, outer dark corner", form->CancelButton, 56, 0, dark},
      {"button, outer dark", form->CancelButton, 56, 24, dark},
      {"button, inner dark", form->CancelButton, 55, 23, shadow},
      {"button face", form->CancelButton, 6, 12, face},
  };
  for (const auto& probe : probes)
    EXPECT_EQ(driver_->Pixel(probe.control, probe.x, probe.y), probe.expected) << probe.what;
}

TEST_F(FormTest, TheFocusedDefaultButtonShowsTheFocusFrame) {
  TDemoForm* form = ShowDemo();
  ASSERT_EQ(driver_->FocusedControl(), form->OkButton);
  // The focus frame runs 4 pixels inside the button, every other pixel inverted.
  const COLORREF face = GetSysColor(COLOR_BTNFACE), inverted = ~face & 0xFFFFFF;
  const COLORREF first = driver_->Pixel(form->OkButton, 4, 4), second = driver_->Pixel(form->OkButton, 5, 4);
  EXPECT_TRUE((first == face && second == inverted) || (first == inverted && second == face));
  EXPECT_EQ(driver_->Pixel(form->OkButton, 5, 5), face) << "inside the focus frame";
  driver_->PressKey(VK_TAB);
  EXPECT_EQ(driver_->FocusedControl(), form->CancelButton);
  EXPECT_EQ(driver_->Pixel(form->OkButton, 0, 0), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the default frame moved";
  EXPECT_EQ(driver_->Pixel(form->CancelButton, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
}

TEST_F(FormTest, AModalDemoFormAnswersItsButtons) {
  auto* form = Application->CreateForm<TDemoForm>();
  driver_->OnNextModal([](TCustomForm& f, TTestDriver& d) { d.Click(static_cast<TDemoForm&>(f).CancelButton); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  // Reopened, the form keeps its focused control (Cancel, which Enter would press): Tab wraps to OK.
  driver_->OnNextModal([](TCustomForm& f, TTestDriver& d) {
    EXPECT_EQ(d.FocusedControl(), static_cast<TDemoForm&>(f).CancelButton);
    d.PressKey(VK_TAB);
    d.PressKey(VK_RETURN);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(form->okClicks, 1);
  EXPECT_TRUE(driver_->Problems().empty());
}

// While a modal form runs, the thread's other shown forms are disabled and a click on them does
// nothing; when it ends they take input again.
TEST_F(FormTest, OtherFormsTakeNoInputWhileAModalFormRuns) {
  TForm* other = NewForm("Other");
  auto* button = new TButton(other);
  button->SetParent(other);
  button->SetBounds(8, 8, 80, 24);
  int clicks = 0;
  button->OnClick = [&clicks](TObject*) { ++clicks; };
  auto* dialog = new TForm(Application, TCustomForm::CreateNewTag{});
  driver_->OnNextModal([&](TCustomForm& form, TTestDriver& d) {
    EXPECT_FALSE(IsWindowEnabled(other->Handle()));
    d.Click(button);
    EXPECT_EQ(clicks, 0);
    form.SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_TRUE(IsWindowEnabled(other->Handle()));
  driver_->Click(button);
  EXPECT_EQ(clicks, 1);
  FreeObject(dialog);
  EXPECT_TRUE(driver_->Problems().empty());
}

// A close asked of a form that a modal form disables (WM_CLOSE taken in the dialog's loop: a
// request to end the program posted to the form before the dialog came) is not made under the
// dialog: the dialog closes as by its close box, and the form once the dialog's loop has ended; a
// dialog over a dialog goes first, then the one beneath.  Asked twice meanwhile, the form closes
// once.  Before, the form was freed under the dialog, whose caller went on into it.
TEST_F(FormTest, ACloseAskedOfAFormAModalFormDisablesClosesTheDialogFirst) {
  const struct {
    const char* how;
    int dialogs;
    int requests;
  } cases[] = {{"one dialog", 1, 1}, {"a dialog over a dialog", 2, 1}, {"asked twice", 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    TForm* form = NewForm("Beneath");
    FreeWatch watch(form);
    std::vector<std::string> events;
    form->OnClose = [&events](TObject*, TCloseAction& Action) {
      events.push_back("form closes");
      Action = caFree;
    };
    std::function<void(int)> runDialog = [&](int level) {
      auto* dialog = new TForm(Application, TCustomForm::CreateNewTag{});
      dialog->OnClose = [&events, level](TObject*, TCloseAction&) {
        events.push_back("dialog " + std::to_string(level) + " closes");
      };
      driver_->OnNextModal([&, level](TCustomForm&, TTestDriver&) {
        if (level < c.dialogs) runDialog(level + 1);
        else
          for (int i = 0; i < c.requests; ++i) PostMessageA(form->Handle(), WM_CLOSE, 0, 0);
        Application->ProcessMessages();   // as the dialog's loop takes them
      });
      EXPECT_EQ(dialog->ShowModal(), mrCancel) << "dialog " << level;
      EXPECT_FALSE(watch.Freed()) << "the form went under dialog " << level;
      FreeObject(dialog);
    };
    runDialog(1);
    Application->ProcessMessages();
    std::vector<std::string> expected;
    for (int level = c.dialogs; level >= 1; --level) expected.push_back("dialog " + std::to_string(level) + " closes");
    expected.push_back("form closes");
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(watch.Freed());
  }
  EXPECT_EQ(driver_->Problems(), std::vector<std::string>{});
}

// Freed from inside its own modal loop (by whoever holds it, by a Release, or with its owner),
// a form ends the loop with mrCancel and without its close events, ShowModal returns to a form
// that is still whole, and the form goes once the messages then waiting are handled.
TEST_F(FormTest, AFormFreedInsideItsModalLoopGoesOnlyAfterTheLoop) {
  const struct {
    const char* how;
    std::function<void(TForm*, TComponent*)> free;
  } cases[] = {
      {"freed by its holder", [](TForm* form, TComponent*) { FreeObject(form); }},
      {"released", [](TForm* form, TComponent*) { form->Release(); }},
      {"its owner freed", [](TForm*, TComponent* owner) { FreeObject(owner); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    auto* owner = new TComponent(nullptr);
    auto* form = new TForm(owner, TCustomForm::CreateNewTag{});
    form->SetCaption("Doomed");
    FreeWatch watch(form);
    bool closed = false;
    form->OnClose = [&closed](TObject*, TCloseAction&) { closed = true; };
    driver_->OnNextModal([&](TCustomForm&, TTestDriver&) {
      c.free(form, owner);
      Application->ProcessMessages();   // a Release's message, and anything else, inside the loop
      EXPECT_FALSE(watch.Freed());
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_FALSE(watch.Freed());
    EXPECT_EQ(form->Caption(), "Doomed");   // the caller may still read it
    EXPECT_FALSE(closed);
    Application->ProcessMessages();
    EXPECT_TRUE(watch.Freed());
    if (std::string(c.how) != "its owner freed") FreeObject(owner);
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

// A control that says it is inside its own handler while busy (as a grid is while its edit
// handlers run); Return ends the handler as a grid's outermost handler returning does.
class TBusyControl : public TWinControl {
 public:
  using TWinControl::TWinControl;
  bool busy = false;
  bool InsideOwnHandler() const override { return busy; }
  void Return() {
    busy = false;
    HandlersReturnedIn(this);
  }
};

// Freed while a control on it (or owned by it) is inside its own handler, however and by whoever
// asked, a form waits for the handler: it Releases itself and goes once the messages then waiting
// are handled.  Its owner without a window (a plain component) has nothing to wait with: freeing
// it refuses, naming it, and leaves everything whole.
TEST_F(FormTest, AFormFreedWhileAControlOnItRunsItsHandlerGoesAfterIt) {
  const struct {
    const char* how;
    std::function<void(TForm*, TComponent*)> free;
    bool onPanel;
    bool waits;
  } cases[] = {
      {"freed", [](TForm* form, TComponent*) { FreeObject(form); }, false, true},
      {"deleted", [](TForm* form, TComponent*) { delete form; }, true, true},
      {"released", [](TForm* form, TComponent*) { form->Release(); }, false, true},
      {"deleted through a component pointer", [](TForm* form, TComponent*) { delete static_cast<TComponent*>(form); },
       false, true},
      {"its plain owner freed", [](TForm*, TComponent* owner) {
         EXPECT_THAT([owner] { FreeObject(owner); },
                     testing::ThrowsMessage<EComponentError>(testing::StartsWith("Lookups cannot be freed")));
       }, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    auto* owner = new TComponent(nullptr);
    owner->SetName("Lookups");
    auto* form = new TForm(owner, TCustomForm::CreateNewTag{});
    form->Show();
    TWinControl* parent = form;
    if (c.onPanel) {
      parent = new TPanel(form);
      parent->SetParent(form);
    }
    auto* control = new TBusyControl(form);
    control->SetParent(parent);
    FreeWatch watch(form);
    control->busy = true;
    c.free(form, owner);
    EXPECT_TRUE(NestedLoopEmptiesTheQueue());
    EXPECT_FALSE(watch.Freed());
    EXPECT_TRUE(control->Visible());   // whole while the handler runs
    control->Return();
    Application->ProcessMessages();
    EXPECT_EQ(watch.Freed(), c.waits);
    FreeObject(owner);
    EXPECT_TRUE(watch.Freed());
  }
  EXPECT_TRUE(driver_->Problems().empty());
}

// A panel (any windowed control) freed or deleted while a control it owns, or one lying on it, runs
// its handler waits the same way, so that the handler's code goes on with the panel, and the
// control, whole.
TEST_F(FormTest, APanelFreedWhileAControlOnItRunsItsHandlerGoesAfterIt) {
  TForm* form = NewForm("PanelForm");
  for (const bool byDelete : {false, true}) {
    for (const bool ownedByPanel : {true, false}) {
      SCOPED_TRACE(std::string(byDelete ? "deleted" : "freed") + (ownedByPanel ? ", owning" : ", holding"));
      auto* panel = new TPanel(form);
      panel->SetParent(form);
      auto* control = new TBusyControl(ownedByPanel ? static_cast<TComponent*>(panel) : form);
      control->SetParent(panel);
      FreeWatch watch(panel);
      control->busy = true;
      if (byDelete)
        delete panel;
      else
        FreeObject(panel);
      EXPECT_TRUE(NestedLoopEmptiesTheQueue());
      EXPECT_FALSE(watch.Freed());
      EXPECT_TRUE(control->Visible());
      EXPECT_EQ(control->Parent(), panel);
      control->Return();
      Application->ProcessMessages();
      EXPECT_TRUE(watch.Freed());
      EXPECT_EQ(form->ControlCount(), 0);
      EXPECT_EQ(form->ComponentCount(), 0);   // the control went with the panel, as its owner or child
    }
  }
}

// A windowed control whose derived constructor raises leaves its owner and parent as they were
// and gives its memory back (the sanitized build's leak check at the program's end sees it).
class TRefusingControl : public TWinControl {
 public:
  explicit TRefusingControl(TComponent* AOwner) : TWinControl(AOwner) { throw std::runtime_error("refused"); }
};

TEST_F(FormTest, AControlWhoseConstructorRaisesLeavesNothingBehind) {
  TForm* form = NewForm("RefusingForm");
  EXPECT_THROW(new TRefusingControl(form), std::runtime_error);
  EXPECT_THROW(NewObject<TRefusingControl>(form), std::runtime_error);
  EXPECT_EQ(form->ComponentCount(), 0);
  EXPECT_EQ(form->ControlCount(), 0);
}

TEST_F(FormTest, ABadFormImageRaisesTheReadersError) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"object F: TForm\n  Colour = clRed\nend\n", "Error reading F.Colour: Property Colour does not exist on line 2"},
      {"object F: TForm\n  object X: TNoSuchClass\n  end\nend\n", "Class TNoSuchClass not found on line 2"},
  };
  for (const auto& c : cases) {
    auto* form = new TForm(Application, TCustomForm::CreateNewTag{});
    try {
      TMemoryStream image;
      image.WriteBuffer(c.text, Integer(std::strlen(c.text)));
      image.SetPosition(0);
      ReadComponentAnyForm(&image, form);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    delete form;
  }
}

}  // namespace
}  // namespace uitest
