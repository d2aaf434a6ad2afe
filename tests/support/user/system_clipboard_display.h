// A display whose system clipboard other programs take, for the tests of what this program pastes:
// the clipboard's text (nullopt: none, as when a picture was copied) and its owner's number.  This
// program's own SetSystemClipboardText makes it the owner, as a display does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/user/system/backend.h"

namespace usertest {

class SystemClipboardDisplay final : public user::Backend {
 public:
  static constexpr std::uint64_t kThisProgram = 1;

  const char* Name() const override { return "clipboard display"; }
  std::optional<std::u16string> SystemClipboardText() override { return text; }
  void SetSystemClipboardText(std::u16string_view t) override {
    text = std::u16string(t);
    owner = kThisProgram;
    ++sets;
  }
  // 0 while the owner cannot be told (a display with no window of this program's to ask through).
  std::uint64_t SystemClipboardOwner() override { return ownerKnown ? owner : 0; }

  // Another program, numbered Program, copies Text (nullopt: something that is no text).
  void TakenBy(std::uint64_t Program, std::optional<std::u16string> Text) {
    owner = Program;
    text = std::move(Text);
  }

  std::optional<std::u16string> text;
  std::uint64_t owner = 0;
  bool ownerKnown = true;
  int sets = 0;
};

// Installs a SystemClipboardDisplay for a scope and puts the previous display back.
class ScopedSystemClipboardDisplay {
 public:
  ScopedSystemClipboardDisplay() {
    auto display = std::make_unique<SystemClipboardDisplay>();
    display_ = display.get();
    previous_ = user::SetBackend(std::move(display));
  }
  ~ScopedSystemClipboardDisplay() { user::SetBackend(std::move(previous_)); }
  ScopedSystemClipboardDisplay(const ScopedSystemClipboardDisplay&) = delete;
  ScopedSystemClipboardDisplay& operator=(const ScopedSystemClipboardDisplay&) = delete;

  SystemClipboardDisplay* operator->() const { return display_; }

 private:
  SystemClipboardDisplay* display_;
  std::unique_ptr<user::Backend> previous_;
};

}  // namespace usertest
