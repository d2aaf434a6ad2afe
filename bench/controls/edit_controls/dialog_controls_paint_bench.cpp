// Painting cost of the library's check box and radio button against the platform's, headless.
//
// A form of 100 TkxCheckBoxes and 100 TkxRadioButtons (caption "Auto", the standard look) and a
// form of 100 TCheckBoxes and 100 TRadioButtons with the same captions, each repainted 100 times:
// 10,000 check-box and 10,000 radio-button paints per form.  Each repaint invalidates every control
// and lets the windows paint.  The library's check box is an editor that lays itself out and paints
// its box and caption; its radio button is the platform's owner-drawn through the painter; the
// platform's controls are drawn by the BUTTON window class.  The sides alternate over several
// rounds in one run; each round reports microseconds per control for both kinds, the last line
// the medians and the ratios of the library's to the platform's.  Times are the thread's processor
// time.
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/support/bench_figures.h"
#include "controls/edit_controls/check_box/kx_check_box.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/radio_button/kx_radio_button.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/standard_controls/check_box.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/radio_button.h"
#include "platform/user/messages/message_loop.h"

namespace {

using Clock = ThreadCpuClock;
constexpr int kEach = 100, kRepaints = 100, kPaints = kEach * kRepaints, kRounds = 5;
constexpr const char* kCaption = "Auto";

void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

double MicrosecondsPerPaint(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count() / kPaints;
}

class ControlForm {
 public:
  using Make = std::function<TControl*(TForm*)>;
  ControlForm(const Make& MakeCheckBox, const Make& MakeRadio) {
    form_ = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
    form_->SetBounds(0, 0, 10 * 90 + 20, 20 * 22 + 40);
    for (int i = 0; i < 2 * kEach; ++i) {
      TControl* control = i < kEach ? MakeCheckBox(form_) : MakeRadio(form_);
      control->SetParent(form_);
      control->SetBounds(5 + (i % 10) * 90, 5 + (i / 10) * 22, 85, 19);
      control->SetCaption(kCaption);
      (i < kEach ? checkBoxes_ : radios_).push_back(control);
    }
    form_->Show();
    form_->Repaint();
    Drain();
  }
  ~ControlForm() {
    delete form_;
    Drain();
  }
  Clock::duration Run(const std::vector<TControl*>& AControls) {
    const auto start = Clock::now();
    for (int i = 0; i < kRepaints; ++i) {
      for (TControl* control : AControls) control->Invalidate();
      form_->Update();
      Drain();
    }
    return Clock::now() - start;
  }
  Clock::duration RunCheckBoxes() { return Run(checkBoxes_); }
  Clock::duration RunRadios() { return Run(radios_); }

 private:
  TForm* form_ = nullptr;
  std::vector<TControl*> checkBoxes_, radios_;
};

}  // namespace

int main() {
  InitializeUnits({FormsUnit});
  InitializeUnits(EditControlsUnits());
  std::vector<double> kxCheck, check, kxRadio, radio;
  {
    ControlForm library([](TForm* Form) -> TControl* { return new TkxCheckBox(Form); },
                        [](TForm* Form) -> TControl* {
                          auto* button = new TkxRadioButton(Form);
                          button->LookAndFeel()->SetKind(lfStandard);
                          return button;
                        });
    ControlForm platform([](TForm* Form) -> TControl* { return new TCheckBox(Form); },
                         [](TForm* Form) -> TControl* { return new TRadioButton(Form); });
    for (int round = 0; round < kRounds; ++round) {
      kxCheck.push_back(MicrosecondsPerPaint(library.RunCheckBoxes()));
      check.push_back(MicrosecondsPerPaint(platform.RunCheckBoxes()));
      kxRadio.push_back(MicrosecondsPerPaint(library.RunRadios()));
      radio.push_back(MicrosecondsPerPaint(platform.RunRadios()));
      std::printf("round %d: TkxCheckBox %.2f us, TCheckBox %.2f us, TkxRadioButton %.2f us, TRadioButton %.2f us\n",
                  round + 1, kxCheck.back(), check.back(), kxRadio.back(), radio.back());
    }
  }
  const double kc = Median(kxCheck), c = Median(check), kr = Median(kxRadio), r = Median(radio);
  std::printf("median: TkxCheckBox %.2f us, TCheckBox %.2f us, ratio %.2f; TkxRadioButton %.2f us, "
              "TRadioButton %.2f us, ratio %.2f\n",
              kc, c, kc / c, kr, r, kr / r);
  FinalizeUnits();
  return 0;
}
