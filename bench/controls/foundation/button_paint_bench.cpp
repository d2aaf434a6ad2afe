// Painting cost of TkxButton against the platform's own push-button face, headless.
//
// Buttons: a form of 100 TkxButtons (75 x 25, caption "Import", standard painter) repainted 100
// times, so 10,000 button paints (the owner-draw round trip of the BUTTON window included).
// Platform: DrawFrameControl's push-button face with the same caption drawn by DrawText, 10,000
// times at the same size on a 32-bit surface.  The sides alternate over several rounds in one run;
// each round reports microseconds per button, and the last line the medians and their ratio.  The
// buttons run again with a 32 x 16 two-column glyph, and once more with the platform face's own two
// calls drawn on the owner-draw context in place of the button's painting: the cost of the window
// path (invalidation, BeginPaint, the double buffer, the BUTTON window's owner-draw round trip and
// the copy to the window) with the face's drawing.  Times are the thread's processor time, so a
// machine busy with other work changes them little (all painting runs on this thread).
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/bench_figures.h"
#include "controls/foundation/controls/kx_button.h"
#include "controls/foundation/foundation_units.h"
#include "controls/foundation/looks/kx_look_and_feel.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/message_loop.h"
#include "platform/user/messages/owner_draw.h"

namespace {

using Clock = ThreadCpuClock;
constexpr int kButtons = 100, kRepaints = 100, kPaints = kButtons * kRepaints, kRounds = 5;

void Drain() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

double MicrosecondsPerPaint(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count() / kPaints;
}

// The platform's push-button face with its caption: what the bench sets the buttons against.
void DrawPlatformFace(HDC dc) {
  TRect face{0, 0, 75, 25};
  DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
  TRect text{2, 2, 73, 23};
  DrawTextA(dc, "Import", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// Counts its owner-draw requests, so that the run shows every button was painted.  With
// platformFace the request draws DrawPlatformFace on the request's context instead of the button.
class CountedButton : public TkxButton {
 public:
  CountedButton(TComponent* AOwner, bool PlatformFace) : TkxButton(AOwner), platformFace_(PlatformFace) {}
  static inline long paints = 0;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg != CN_DRAWITEM) return TkxButton::Dispatch(Message);
    ++paints;
    if (!platformFace_) return TkxButton::Dispatch(Message);
    const HDC dc = reinterpret_cast<const DRAWITEMSTRUCT*>(Message.LParam)->hDC;
    SetBkMode(dc, TRANSPARENT);
    DrawPlatformFace(dc);
    Message.Result = 1;
  }

 private:
  bool platformFace_;
};

class ButtonForm {
 public:
  explicit ButtonForm(TBitmap* Glyph, bool PlatformFace = false) {
    form_ = NewObject<TForm>(Application, TCustomForm::CreateNewTag{});
    form_->SetBounds(0, 0, 10 * 80 + 20, 10 * 30 + 40);
    for (int i = 0; i < kButtons; ++i) {
      auto* button = new CountedButton(form_, PlatformFace);
      button->SetParent(form_);
      button->SetBounds(5 + (i % 10) * 80, 5 + (i / 10) * 30, 75, 25);
      button->SetCaption("Import");
      button->LookAndFeel()->SetKind(lfStandard);
      if (Glyph != nullptr) button->SetGlyph(Glyph);
    }
    form_->Show();
    form_->Repaint();
    Drain();
  }
  ~ButtonForm() {
    delete form_;
    Drain();
  }
  // Every button invalidated, then the form's paint handled: kPaints owner-draw requests.
  Clock::duration Run() {
    const long before = CountedButton::paints;
    const auto start = Clock::now();
    for (int i = 0; i < kRepaints; ++i) {
      for (int b = 0; b < form_->ControlCount(); ++b) form_->Controls(b)->Invalidate();
      form_->Update();
      Drain();
    }
    const auto spent = Clock::now() - start;
    if (CountedButton::paints - before != kPaints) std::printf("painted %ld times\n", CountedButton::paints - before);
    return spent;
  }

 private:
  TForm* form_ = nullptr;
};

Clock::duration PlatformFaces() {
  TBitmap surface;
  surface.SetPixelFormat(pf32bit);
  surface.SetSize(75, 25);
  const HDC dc = surface.Canvas()->Handle();
  SetBkMode(dc, TRANSPARENT);
  const auto start = Clock::now();
  for (int i = 0; i < kPaints; ++i) DrawPlatformFace(dc);
  return Clock::now() - start;
}

}  // namespace

int main() {
  InitializeUnits({FormsUnit});
  InitializeUnits(ControlFoundationUnits());
  TBitmap glyph;
  glyph.SetPixelFormat(pf24bit);
  glyph.SetSize(32, 16);
  glyph.Canvas()->Brush()->SetColor(clNavy);
  glyph.Canvas()->FillRect({2, 2, 14, 14});
  std::vector<double> buttons, faces, glyphs, windowFaces;
  {
    ButtonForm plain(nullptr), withGlyph(&glyph), windowFace(nullptr, true);
    for (int round = 0; round < kRounds; ++round) {
      buttons.push_back(MicrosecondsPerPaint(plain.Run()));
      faces.push_back(MicrosecondsPerPaint(PlatformFaces()));
      glyphs.push_back(MicrosecondsPerPaint(withGlyph.Run()));
      windowFaces.push_back(MicrosecondsPerPaint(windowFace.Run()));
      std::printf(
          "round %d: TkxButton %.2f us, platform face %.2f us, TkxButton with glyph %.2f us, "
          "window path with the platform face %.2f us\n",
          round + 1, buttons.back(), faces.back(), glyphs.back(), windowFaces.back());
    }
  }
  const double b = Median(buttons), f = Median(faces), g = Median(glyphs), w = Median(windowFaces);
  std::printf(
      "median: TkxButton %.2f us, platform face %.2f us, ratio %.2f; with glyph %.2f us (ratio %.2f); "
      "window path with the platform face %.2f us (ratio %.2f)\n",
      b, f, b / f, g, g / f, w, w / f);
  FinalizeUnits();
  return 0;
}
