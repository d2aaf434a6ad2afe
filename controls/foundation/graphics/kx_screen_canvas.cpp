/*
 * Provides a canvas on the screen for measuring text and for bitmap calls that need a context.
 * TScreenCanvas holds its desktop context until it is destroyed, while the shared canvas is made
 * on first request and again after being freed. Measuring leaves its font set there, so users must
 * select their own.
 */
#include "controls/foundation/graphics/kx_screen_canvas.h"

#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_styles.h"
#include "platform/user/windows/window_tree.h"

PR_IMPLEMENT_CLASS(TScreenCanvas)

namespace {

std::unique_ptr<TkxScreenCanvas>& SharedScreenCanvas() {
  static std::unique_ptr<TkxScreenCanvas> canvas;
  return canvas;
}

}  // namespace

TScreenCanvas::~TScreenCanvas() {
  if (dc_ == nullptr) return;
  // The canvas lets go of the context before it is released, so it never holds a dead handle.
  SetHandle(nullptr);
  ReleaseDC(GetDesktopWindow(), dc_);
}

void TScreenCanvas::CreateHandle() {
  if (dc_ == nullptr) dc_ = GetDCEx(GetDesktopWindow(), nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
  SetHandle(dc_);
}

TkxScreenCanvas* GetSharedScreenCanvas() {
  std::unique_ptr<TkxScreenCanvas>& canvas = SharedScreenCanvas();
  if (canvas == nullptr) canvas = std::make_unique<TkxScreenCanvas>();
  return canvas.get();
}

void FreeSharedScreenCanvas() { SharedScreenCanvas().reset(); }

TSize MeasureFontText(TFont* Font, const std::string& Text, Integer PointSize) {
  TkxScreenCanvas* canvas = GetSharedScreenCanvas();
  canvas->SetFont(Font);
  // The size is set after the font, which would otherwise replace it; 0 keeps Font's own size.
  if (PointSize != 0) canvas->GetFont()->SetSize(PointSize);
  return canvas->GetTextSize(Text);
}

Integer MeasureFontTextHeight(TFont* Font, const std::string& Text, Integer PointSize) {
  return MeasureFontText(Font, Text, PointSize).cy;
}

Integer MeasureFontTextWidth(TFont* Font, const std::string& Text, Integer PointSize) {
  return MeasureFontText(Font, Text, PointSize).cx;
}
