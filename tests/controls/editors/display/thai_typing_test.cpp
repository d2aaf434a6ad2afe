// Thai typed into a focused TkxTextEdit, through SDL's text input on its dummy video driver and
// through the headless driver's typing: the text holds the code page 874 bytes with one OnChange
// per character, the value follows on leaving, Backspace takes one byte, and MaxLength counts bytes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "controls/editors/text_edit/kx_text_edit.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/variant/variant.h"
#include "platform/ui/forms/form.h"
#include "platform/user/system/backend.h"
#include "platform/user/backend/sdl/sdl_backend.h"
#include "platform/user/system/message_beep.h"
#include "platform/user/input/virtual_keys.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// The keyboard a scenario types with: text as the input method composed it, and Backspace.
struct TKeyboard {
  std::function<void(const std::string& Cp874Text)> Type;
  std::function<void()> Backspace;
};

class ThaiTypingTest : public uitest::UiTest {
 protected:
  ThaiTypingTest() { user::SetBeepListener([this](UINT) { ++beeps_; }); }
  ~ThaiTypingTest() override {
    delete form_;   // its windows belong to the display in use
    driver_->Settle();
    if (sdl_ != nullptr) user::SetBackend(std::move(previous_));
    user::SetBeepListener(nullptr);
  }

  // The SDL display on the dummy driver; false (with a failure) when it does not start.
  bool UseSdl() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string reason;
    std::unique_ptr<user::SdlBackend> backend = user::SdlBackend::Open(&reason);
    if (backend == nullptr) {
      ADD_FAILURE() << "SDL's dummy video did not start: " << reason;
      return false;
    }
    sdl_ = backend.get();
    previous_ = user::SetBackend(std::move(backend));
    return true;
  }

  // A shown form with the focused editor and a second control to leave to.
  void NewEdit() {
    form_ = NewForm("");
    edit_ = new TkxTextEdit(form_);
    edit_->SetParent(form_);
    edit_->SetBounds(10, 10, 200, 21);
    other_ = new TkxTextEdit(form_);
    other_->SetParent(form_);
    other_->SetBounds(10, 50, 200, 21);
    edit_->Properties()->OnChange = uitest::NotifyEvent([this](TObject*) { ++changes_; });
    driver_->Settle();
    edit_->SetFocus();
    driver_->Settle();
  }

  // SDL events to the form's SDL window, then the layer takes them.
  void Push(SDL_Event Event) {
    Event.key.windowID = SDL_GetWindowID(sdl_->SdlWindowOf(form_->Handle()));
    SDL_PushEvent(&Event);
    driver_->Settle();
  }
  TKeyboard SdlKeyboard() {
    return {[this](const std::string& text) {
              SDL_Event e{};
              e.text.type = SDL_TEXTINPUT;
              const std::string utf8 = Cp874ToUtf8(text);
              std::strncpy(e.text.text, utf8.c_str(), sizeof e.text.text - 1);
              Push(e);
            },
            [this] {
              for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
                SDL_Event e{};
                e.key.type = type;
                e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
                Push(e);
              }
            }};
  }
  TKeyboard HeadlessKeyboard() {
    return {[this](const std::string& text) { driver_->Type(text); }, [this] { driver_->PressKey(VK_BACK); }};
  }

  void TypeNamJai(const TKeyboard& keyboard) {
    const std::string namJai(std::string("น้ำใจ"_cp874));
    NewEdit();
    keyboard.Type(namJai);
    EXPECT_EQ(edit_->Text(), namJai);
    EXPECT_EQ(changes_, 5) << "one OnChange per code page 874 byte";
    EXPECT_TRUE(edit_->GetEditValue().IsNull()) << "the value waits for leaving";
    other_->SetFocus();
    driver_->Settle();
    EXPECT_EQ(VarToStr(edit_->GetEditValue()), namJai);
    edit_->SetFocus();
    edit_->SetSelection(5, 0);
    keyboard.Backspace();
    EXPECT_EQ(edit_->Text(), namJai.substr(0, 4)) << "Backspace takes one byte";
  }

  void TypeToTheLimit(const TKeyboard& keyboard) {
    NewEdit();
    edit_->Properties()->SetMaxLength(3);
    keyboard.Type(std::string("น้ำ"_cp874));
    EXPECT_EQ(edit_->Text(), std::string("น้ำ"_cp874));
    EXPECT_EQ(beeps_, 0);
    keyboard.Type(std::string("ใ"_cp874));
    EXPECT_EQ(edit_->Text(), std::string("น้ำ"_cp874));
    EXPECT_EQ(beeps_, 1) << "the fourth byte is refused with a beep";
  }

  user::SdlBackend* sdl_ = nullptr;
  std::unique_ptr<user::Backend> previous_;
  TForm* form_ = nullptr;
  TkxTextEdit* edit_ = nullptr;
  TkxTextEdit* other_ = nullptr;
  int changes_ = 0;
  int beeps_ = 0;
};

TEST_F(ThaiTypingTest, SdlTextInputGivesTheBytesOneChangeEachAndBackspaceTakesOne) {
  if (UseSdl()) TypeNamJai(SdlKeyboard());
}

TEST_F(ThaiTypingTest, TheHeadlessDriversTypingGivesTheSame) { TypeNamJai(HeadlessKeyboard()); }

TEST_F(ThaiTypingTest, MaxLengthCountsBytesAndTheNextCharacterBeeps) {
  TypeToTheLimit(HeadlessKeyboard());
  delete form_;
  form_ = nullptr;
  beeps_ = 0;
  if (UseSdl()) TypeToTheLimit(SdlKeyboard());
}

}  // namespace
