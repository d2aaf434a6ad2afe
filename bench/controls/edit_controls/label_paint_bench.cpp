// Painting cost of TkxLabel against the platform's TLabel, headless.
//
// A form of 100 labels with the main form's caption "File to import (.csv):" and font (Tahoma,
// 15 pixels) repainted 100 times: 10,000 label paints.  Each repaint invalidates every label and
// lets the form paint: a TkxLabel is a window of its own (its paint copies its cached image), a
// TLabel is drawn by its form (the form erases the label's rectangle, the label draws its text with
// DrawText).  The sides alternate over several rounds in one run; each round reports microseconds
// per label, and the last line the medians and the ratio of the opaque TkxLabel to TLabel.  Also
// measured, without a target: a transparent TkxLabel (its parent's image and the text drawn on
// every paint), a TkxLabel with the fun effect of depth 10 (drawn from its cache like the opaque
// one), and the floor of a window of the same size that paints nothing (the window path: the
// invalidation, the paint message, BeginPaint and EndPaint).  Times are the thread's processor
// time.
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/support/bench_figures.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/label/kx_label.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/custom_control.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/label.h"
#include "platform/user/messages/message_loop.h"

namespace {

using Clock = ThreadCpuClock;
constexpr int kLabels = 100, kRepaints = 100, kPaints = kLabels * kRepaints, kRounds = 5;
constexpr const char* kCaption = "File to import (.csv):";

long paints = 0;

void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

double MicrosecondsPerPaint(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count() / kPaints;
}

// Each kind counts its paints, so that the run shows every label was painted.
class CountedKxLabel : public TkxLabel {
 public:
  using TkxLabel::TkxLabel;

 protected:
  void Paint() override {
    ++paints;
    TkxLabel::Paint();
  }
};

class CountedLabel : public TLabel {
 public:
  using TLabel::TLabel;

 protected:
  void Paint() override {
    ++paints;
    TLabel::Paint();
  }
};

class EmptyWindow : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;

 protected:
  void Paint() override { ++paints; }
};

class LabelForm {
 public:
  // Make answers a new label of the form, parented and captioned.
  explicit LabelForm(const std::function<TControl*(TForm*)>& Make) {
    form_ = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
    form_->SetBounds(0, 0, 10 * 170 + 20, 10 * 30 + 40);
    form_->SetColor(clBtnFace);
    form_->Font()->SetName("Tahoma");
    form_->Font()->SetHeight(-15);
    for (int i = 0; i < kLabels; ++i) {
      TControl* label = Make(form_);
      label->SetParent(form_);
      label->SetLeft(5 + (i % 10) * 170);
      label->SetTop(5 + (i / 10) * 30);
      label->SetCaption(kCaption);
    }
    form_->Show();
    form_->Repaint();
    Drain();
  }
  ~LabelForm() {
    delete form_;
    Drain();
  }
  // Every label invalidated, then the paints handled: kPaints label paints.
  Clock::duration Run() {
    const long before = paints;
    const auto start = Clock::now();
    for (int i = 0; i < kRepaints; ++i) {
      for (int b = 0; b < form_->ControlCount(); ++b) form_->Controls(b)->Invalidate();
      form_->Update();
      Drain();
    }
    const auto spent = Clock::now() - start;
    if (paints - before != kPaints) std::printf("painted %ld times\n", paints - before);
    return spent;
  }

 private:
  TForm* form_ = nullptr;
};

}  // namespace

int main() {
  InitializeUnits({FormsUnit});
  InitializeUnits(EditControlsUnits());
  std::vector<double> kx, platform, transparent, fun, floor;
  {
    LabelForm opaqueForm([](TForm* Form) -> TControl* { return new CountedKxLabel(Form); });
    LabelForm platformForm([](TForm* Form) -> TControl* { return new CountedLabel(Form); });
    LabelForm transparentForm([](TForm* Form) -> TControl* {
      auto* label = new CountedKxLabel(Form);
      label->SetTransparent(true);
      return label;
    });
    LabelForm funForm([](TForm* Form) -> TControl* {
      auto* label = new CountedKxLabel(Form);
      label->Properties()->SetLabelEffect(kxleFun);
      label->Properties()->SetDepth(10);
      return label;
    });
    LabelForm floorForm([](TForm* Form) -> TControl* {
      auto* window = new EmptyWindow(Form);
      window->SetBounds(0, 0, 150, 22);
      return window;
    });
    for (int round = 0; round < kRounds; ++round) {
      kx.push_back(MicrosecondsPerPaint(opaqueForm.Run()));
      platform.push_back(MicrosecondsPerPaint(platformForm.Run()));
      transparent.push_back(MicrosecondsPerPaint(transparentForm.Run()));
      fun.push_back(MicrosecondsPerPaint(funForm.Run()));
      floor.push_back(MicrosecondsPerPaint(floorForm.Run()));
      std::printf(
          "round %d: TkxLabel %.2f us, TLabel %.2f us, transparent TkxLabel %.2f us, fun depth 10 %.2f us, "
          "empty window %.2f us\n",
          round + 1, kx.back(), platform.back(), transparent.back(), fun.back(), floor.back());
    }
  }
  const double k = Median(kx), p = Median(platform);
  std::printf(
      "median: TkxLabel %.2f us, TLabel %.2f us, ratio %.2f; transparent %.2f us; fun depth 10 %.2f us; "
      "empty window %.2f us\n",
      k, p, k / p, Median(transparent), Median(fun), Median(floor));
  FinalizeUnits();
  return 0;
}
