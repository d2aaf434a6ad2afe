// A draw command that draws itself on the screen device, as bar codes and rich text do: the
// top-left quarter of its rectangle blue, the top-right quarter red, the bottom half left as the
// page shows it.  Any other device draws nothing.  Throws when told to, as a failing drawing would.
#pragma once

#include <stdexcept>

#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/devices/screen/rp_screen_device.h"

class ScreenTestStamp : public TrpDrawCommand {
  PR_CLASS(ScreenTestStamp, TrpDrawCommand)

 public:
  using TrpDrawCommand::TrpDrawCommand;

  bool Draw(TrpDevice* Device) override {
    auto* screen = dynamic_cast<TrpScreenDevice*>(Device);
    if (screen == nullptr) return false;
    if (Fails) throw std::runtime_error("stamp failed");
    screen->CalcDrawRect(this);
    const TRect r = GetDrawRect();
    const Integer midX = r.Left + r.Width() / 2, midY = r.Top + r.Height() / 2;
    TCanvas* canvas = screen->Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(clBlue);
    canvas->FillRect(TRect(r.Left, r.Top, midX, midY));
    canvas->Brush()->SetColor(clRed);
    canvas->FillRect(TRect(midX, r.Top, r.Right, midY));
    return true;
  }

  bool Fails = false;
};
