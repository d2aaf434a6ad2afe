// Text capture: a device context can hand the runs it draws with TextOut, ExtTextOut, TabbedTextOut
// and DrawText to a listener as text (characters, font, colour, place), so that an output that
// keeps text as text (a PDF file, a printer job's text layer) gets what a page shows.
//
// The listener sees each run after its background box is filled and before its glyphs are drawn;
// when it answers true the glyphs are not drawn into the context's pixels (the background and the
// underline and strike-out still are).  At most one listener per context; the caller removes it
// (nullptr) before the context is deleted.
#pragma once

#include <string_view>
#include <vector>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/gdi/fonts/font_types.h"

namespace gdi {

class RealizedFont;

struct CapturedRun {
  std::u16string_view Text;
  // X[i]: the left of character unit i from the run's start, in pixels along the baseline;
  // X.back() the run's width.
  const std::vector<int>& X;
  // The run's cell box's top-left corner in pixels of the context's surface (device pixels of a
  // memory context's bitmap, of a printer's paper); a turned run's box turns about the reference
  // point, this corner with it, and its baseline runs from here along the escapement.
  double Left = 0, Top = 0;
  RealizedFont& Font;   // Request(), Metrics() (ascent in pixels), Escapement()
  COLORREF Color = 0;
};

class TextCapture {
 public:
  virtual ~TextCapture() = default;
  // True: the run is kept elsewhere and its glyphs are not drawn.
  virtual bool TakeRun(const CapturedRun& Run) = 0;
};

class DeviceContext;

// Sets (nullptr: removes) the listener of Dc; false when Dc is no device context.
bool SetTextCapture(HDC Dc, TextCapture* Capture);
void SetTextCapture(const DeviceContext& Dc, TextCapture* Capture);
// The listener of a context, nullptr when there is none (one relaxed load when no context has one).
TextCapture* FindTextCapture(const DeviceContext& Dc);

}  // namespace gdi
