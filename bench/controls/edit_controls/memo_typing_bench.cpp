// Typing cost at the end of a long text: the library's memo against the platform's memo, headless.
//
// Both hold the same 200 KB of Thai and Latin text (4,000 lines of 50 code page 874 bytes) with
// WordWrap on and receive the same 1,000 keys, one character each (WM_KEYDOWN, WM_CHAR, WM_KEYUP
// sent to the focused window, the queue handled after each key), at the end of the text.  The
// platform memo's OnChange reads its Text, as the editor takes its text after each change; the
// editor's side adds its key handlers, its edit-mode request and its change events.  The sides
// alternate round by round in one run; each round prints microseconds per key (thread processor
// time); the last line the medians and the ratio.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/support/bench_figures.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/memo/kx_memo.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/edit/memo.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/send_message.h"

namespace {

using Clock = ThreadCpuClock;
constexpr int kKeys = 1000, kRounds = 5, kLines = 4000;

void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

// 48 bytes of Thai (code page 874) and Latin, then CR LF.
std::string LongText() {
  const std::string line = "\xA1\xD2\xC3\xA8\xE8\xD2\xC2\xE0\xA7\xD4\xB9\xE0\xB4\xD7\xCD\xB9 salary 12,345.00 baht \xBA\xD2\xB7 ok";
  std::string text;
  for (int i = 0; i < kLines; ++i) text += line.substr(0, 48) + "\r\n";
  return text;
}

// Milliseconds for the keys; with 1,000 keys that is also microseconds per key.
double TypeInto(HWND Window) {
  const auto start = Clock::now();
  for (int i = 0; i < kKeys; ++i) {
    const char ch = char('a' + i % 26);
    SendMessageA(Window, WM_KEYDOWN, WPARAM(ch - 'a' + 'A'), 0);
    SendMessageA(Window, WM_CHAR, WPARAM(Byte(ch)), 0);
    SendMessageA(Window, WM_KEYUP, WPARAM(ch - 'a' + 'A'), 0);
    Drain();
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main() {
  InitializeUnits({FormsUnit});
  InitializeUnits(EditControlsUnits());
  const std::string text = LongText();
  {
    auto* form = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
    form->SetBounds(0, 0, 640, 480);
    auto* memo = new TkxMemo(form);
    memo->SetParent(form);
    memo->SetBounds(8, 8, 300, 400);
    auto* plain = new TMemo(form);
    plain->SetParent(form);
    plain->SetBounds(320, 8, 300, 400);
    std::size_t lengthRead = 0;
    plain->OnChange = [&](TObject*) { lengthRead = plain->Text().size(); };
    form->Show();
    Drain();
    std::printf("microseconds per key (the round's milliseconds for %d keys)\n", kKeys);
    RunAlternatingSides(
        kRounds, "memo editor",
        [&] {
          memo->SetText(text);
          memo->SetFocus();
          memo->SetSelection(Integer(text.size()), 0);
          Drain();
          return TypeInto(memo->InnerMemo()->Handle());
        },
        "platform memo",
        [&] {
          plain->SetText(text);
          plain->SetFocus();
          plain->SetSelStart(Integer(text.size()));
          Drain();
          return TypeInto(plain->Handle());
        });
    if (memo->InnerMemo()->Text().size() != text.size() + kKeys || lengthRead != text.size() + kKeys)
      std::printf("a side did not take every key\n");
    delete form;
    Drain();
  }
  FinalizeUnits();
  return 0;
}
