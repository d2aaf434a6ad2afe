// TCanvas: text output and measuring.
#include "platform/ui/graphics/canvas.h"

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/gdi/text/text_out.h"

void TCanvas::TextOut(Integer X, Integer Y, const std::string& Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  ExtTextOutA(handle_, X, Y, UINT(textFlags_), nullptr, Text.data(), UINT(Text.size()), nullptr);
  // Leaves the pen position at the end of the text: 40 wide drawn at X = 10 ends at 50. TextWidth
  // measures with the font already selected above.
  MoveToEx(handle_, X + TextWidth(Text), Y, nullptr);
  Changed();
}

void TCanvas::TextRect(const TRect& Rect, Integer X, Integer Y, const std::string& Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  UINT options = ETO_CLIPPED | UINT(textFlags_);
  // With a clear brush the pixels behind the text stay; any other style first fills Rect with the
  // background colour.
  if (brush_->Style() != bsClear) options |= ETO_OPAQUE;
  ExtTextOutA(handle_, X, Y, options, &Rect, Text.data(), UINT(Text.size()), nullptr);
  Changed();
}

// Needs no brush and fires no change events; size starts at zero.
TSize TCanvas::TextExtent(const std::string& Text) {
  RequiredState({csHandleValid, csFontValid});
  TSize size{};
  GetTextExtentPoint32A(handle_, Text.data(), Integer(Text.size()), &size);
  return size;
}
