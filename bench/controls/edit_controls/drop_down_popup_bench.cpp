// Opening and closing cost of a drop-down editor's popup against the foundation's bare popup
// window, headless.
//
// A focused drop-down test editor whose popup holds a 200 x 150 panel is opened and closed 1,000 times
// (SetPopupOpen(True), the queue handled, HidePopup(0), the queue handled); in the same run, the
// sides alternating round by round, a TkxCustomPopupWindow of the same size holding the same kind
// of panel is shown and closed 1,000 times (ShowPopup, the queue handled, ClosePopup, the queue
// handled).  Per cycle the editor's side does what a drop-down does on top of the bare popup: the
// content prepared and released with OnInitPopup, the window configured, fitted, placed and laid
// out before the request and again by the base when it shows, its view info calculated and its
// shape set, the show request posted and taken from the queue, and the closing steps (size kept,
// OnClosePopup, OnCloseUp, the hot state).  Both sides paint their window once per showing.  Each
// round prints microseconds per cycle (thread processor time); the last line the medians and the
// ratio.  A third row measures the two refreshes of the editor's hot state that the drop-down's
// shown and closed steps make, the floor its own steps add to the bare popup's.
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/bench_figures.h"
#include "controls/edit_controls/drop_down/kx_drop_down_edit.h"
#include "controls/edit_controls/edit_controls_units.h"
#include "controls/edit_controls/popup_window/kx_edit_popup_window.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/standard_controls/panel.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/system/system_metrics.h"

namespace {

using Clock = ThreadCpuClock;
constexpr int kCycles = 1000, kRounds = 5;

void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

double MicrosecondsPerCycle(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count() / kCycles; }

class PanelDropDown : public TkxCustomDropDownEdit {
 public:
  explicit PanelDropDown(TComponent* AOwner) : TkxCustomDropDownEdit(AOwner, false, &TkxCustomDropDownEditProperties::Create) {
    panel_ = new TPanel(this);
    panel_->SetParent(PopupWindow());
    panel_->SetBounds(0, 0, 200, 150);
    Properties()->OnInitPopup = [](TObject*) {};
  }
  bool CanShowPopup() override { return true; }
  TSize GetPopupContentSize() override { return TSize{200, 150}; }
  void PlacePopupContent(const TRect& R) override { panel_->SetBounds(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top); }

 private:
  TPanel* panel_;
};

class Sides {
 public:
  Sides() {
    form_ = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
    form_->SetBounds(100, 100, 400, 300);
    edit_ = new PanelDropDown(form_);
    edit_->SetParent(form_);
    edit_->SetBounds(8, 8, 200, 21);
    bareOwner_ = new TPanel(form_);
    bareOwner_->SetParent(form_);
    bareOwner_->SetBounds(8, 40, 200, 21);
    bare_ = NewObject<TkxCustomPopupWindow>(bareOwner_);
    bare_->SetFocusCapture(false);
    bare_->RunsModalLoop = false;
    bare_->OwnerHost = bareOwner_;
    bare_->OwnerRect = TRect{0, 0, 200, 21};
    bare_->AutoFitToControls = false;
    bare_->SetBounds(0, 0, 200, 150);
    auto* panel = new TPanel(bare_);
    panel->SetParent(bare_);
    panel->SetBounds(0, 0, 200, 150);
    form_->Show();
    // A user opens the drop-down of the editor that has the focus.
    edit_->SetFocus();
    Drain();
  }
  ~Sides() {
    FreeObject(bare_);
    delete form_;
    Drain();
  }
  Clock::duration RunDropDown() {
    const auto start = Clock::now();
    for (int i = 0; i < kCycles; ++i) {
      edit_->SetPopupOpen(true);
      Drain();
      edit_->HidePopup(0);
      Drain();
    }
    const auto spent = Clock::now() - start;
    if (edit_->IsPopupVisible()) std::printf("the drop-down stayed open\n");
    return spent;
  }
  Clock::duration RunBare() {
    const auto start = Clock::now();
    for (int i = 0; i < kCycles; ++i) {
      bare_->ShowPopup(nullptr);
      Drain();
      bare_->ClosePopup();
      Drain();
    }
    return Clock::now() - start;
  }
  // What the drop-down's own steps cost at least: the editor's hot state refreshed from the cursor
  // once when the popup shows and once when it closes (each lays the editor out again, measures
  // it for its automatic height and repaints its frame).
  Clock::duration RunRefreshes() {
    const auto start = Clock::now();
    for (int i = 0; i < kCycles; ++i) {
      edit_->RefreshState();
      Drain();
      edit_->RefreshState();
      Drain();
    }
    return Clock::now() - start;
  }
  bool DropDownOpens() {
    edit_->SetPopupOpen(true);
    Drain();
    const bool open = edit_->IsPopupVisible();
    edit_->HidePopup(0);
    Drain();
    return open;
  }

 private:
  TForm* form_ = nullptr;
  PanelDropDown* edit_ = nullptr;
  TPanel* bareOwner_ = nullptr;
  TkxCustomPopupWindow* bare_ = nullptr;
};

}  // namespace

int main() {
  InitializeUnits({FormsUnit});
  InitializeUnits(EditControlsUnits());
  std::vector<double> dropDown, bare, refreshes;
  {
    Sides sides;
    if (!sides.DropDownOpens()) std::printf("the drop-down does not open\n");
    for (int round = 0; round < kRounds; ++round) {
      dropDown.push_back(MicrosecondsPerCycle(sides.RunDropDown()));
      bare.push_back(MicrosecondsPerCycle(sides.RunBare()));
      refreshes.push_back(MicrosecondsPerCycle(sides.RunRefreshes()));
      std::printf("round %d: drop-down %.2f us, bare popup %.2f us per cycle; two editor refreshes %.2f us\n",
                  round + 1, dropDown.back(), bare.back(), refreshes.back());
    }
  }
  const double d = Median(dropDown), b = Median(bare);
  std::printf("median: drop-down %.2f us, bare popup %.2f us, ratio %.2f; two editor refreshes %.2f us (load %s)\n",
              d, b, d / b, Median(refreshes), LoadAverage().c_str());
  FinalizeUnits();
  return 0;
}
