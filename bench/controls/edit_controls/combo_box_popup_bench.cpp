// Opening cost of a combo box of 10,000 items against the same essential work done directly,
// headless.
//
// A focused TkxComboBox holding 10,000 items (Latin and Thai, 5 to 40 characters, Tahoma 8) is
// opened with F4 and closed with Escape 20 times (the key messages sent to its inner edit, the
// queue handled after each).  In the same run, the sides alternating round by round, the essential
// work is done directly 20 times: the 10,000 texts measured with GetTextExtentPoint32A in the
// list's font and a platform list box holding them shown 8 rows high and hidden again.  Per
// opening the combo box also prepares and places its popup window, counts its rows, lays out and
// paints the window and the eight rows it shows, and runs its closing steps.  Each round prints
// milliseconds per opening (thread processor time); the last line the medians and the ratio.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "controls/edit_controls/combo_box/kx_combo_box.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "platform/classes/lists/string_list.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/list_box.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/input/virtual_keys.h"

namespace {

using Clock = ThreadCpuClock;
constexpr int kOpenings = 20, kRounds = 5, kItems = 10000;

void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

double MillisecondsPerOpening(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count() / kOpenings;
}

// Every third item Thai (code page 874 consonants), the rest Latin letters; 5 to 40 bytes.
std::vector<std::string> MakeItems() {
  std::vector<std::string> items;
  unsigned seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int i = 0; i < kItems; ++i) {
    const unsigned length = 5 + next() % 36;
    std::string text;
    for (unsigned c = 0; c < length; ++c) text += i % 3 == 0 ? char(0xA1 + next() % 46) : char('a' + next() % 26);
    items.push_back(text);
  }
  return items;
}

class Sides {
 public:
  explicit Sides(const std::vector<std::string>& Items) : items_(Items) {
    form_ = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
    form_->SetBounds(100, 100, 400, 300);
    form_->Font()->SetName("Tahoma");
    form_->Font()->SetSize(8);
    combo_ = new TkxComboBox(form_);
    combo_->SetParent(form_);
    combo_->SetBounds(8, 8, 200, 21);
    combo_->Properties()->SetImmediateDropDown(false);
    combo_->Properties()->Items()->BeginUpdate();
    for (const std::string& item : Items) combo_->Properties()->Items()->Add(item);
    combo_->Properties()->Items()->EndUpdate();
    list_ = new TListBox(form_);
    list_->SetParent(form_);
    list_->SetBounds(8, 40, 200, 8 * 13);
    list_->SetVisible(false);
    list_->Items()->BeginUpdate();
    for (const std::string& item : Items) list_->Items()->Add(item);
    list_->Items()->EndUpdate();
    form_->Show();
    combo_->SetFocus();
    Drain();
  }
  ~Sides() {
    delete form_;
    Drain();
  }
  HWND Inner() { return combo_->InnerEdit()->GetInnerControlOwnControl()->WindowHandle(); }
  Clock::duration RunComboBox() {
    const auto start = Clock::now();
    for (int i = 0; i < kOpenings; ++i) {
      SendMessageA(Inner(), WM_KEYDOWN, VK_F4, 0);
      Drain();
      SendMessageA(Inner(), WM_KEYDOWN, VK_ESCAPE, 0);
      Drain();
    }
    return Clock::now() - start;
  }
  Clock::duration RunDirect() {
    const auto start = Clock::now();
    for (int i = 0; i < kOpenings; ++i) {
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, form_->Font()->Handle());
      TSize size{};
      int widest = 0;
      for (const std::string& item : items_) {
        GetTextExtentPoint32A(dc, item.data(), int(item.size()), &size);
        widest = std::max(widest, int(size.cx));
      }
      SelectObject(dc, old);
      DeleteDC(dc);
      list_->SetWidth(widest + 4);
      list_->SetVisible(true);
      list_->Repaint();
      Drain();
      list_->SetVisible(false);
      Drain();
    }
    return Clock::now() - start;
  }
  bool ComboOpens() {
    SendMessageA(Inner(), WM_KEYDOWN, VK_F4, 0);
    Drain();
    const bool open = combo_->IsPopupVisible();
    SendMessageA(Inner(), WM_KEYDOWN, VK_ESCAPE, 0);
    Drain();
    return open && !combo_->IsPopupVisible();
  }

 private:
  const std::vector<std::string>& items_;
  TForm* form_ = nullptr;
  TkxComboBox* combo_ = nullptr;
  TListBox* list_ = nullptr;
};

}  // namespace

int main() {
  InitializeUnits({FormsUnit});
  InitializeUnits(EditControlsUnits());
  const std::vector<std::string> items = MakeItems();
  std::vector<double> combo, direct;
  {
    Sides sides(items);
    if (!sides.ComboOpens()) std::printf("the combo box does not open and close\n");
    for (int round = 0; round < kRounds; ++round) {
      combo.push_back(MillisecondsPerOpening(sides.RunComboBox()));
      direct.push_back(MillisecondsPerOpening(sides.RunDirect()));
      std::printf("round %d: combo box %.2f ms, direct %.2f ms per opening\n", round + 1, combo.back(), direct.back());
    }
  }
  const double c = Median(combo), d = Median(direct);
  std::printf("median: combo box %.2f ms, direct %.2f ms, ratio %.2f (load %s)\n", c, d, c / d, LoadAverage().c_str());
  FinalizeUnits();
  return 0;
}
