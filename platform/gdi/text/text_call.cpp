// The common start of the text calls; see text_call.h.
#include "platform/gdi/text/text_call.h"

#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/fonts/font_object.h"
#include "platform/gdi/fonts/font_system.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/fonts/stock_fonts.h"
#include "platform/gdi/text/text_constants.h"

namespace gdi {

// Finds the context, picks its font and realizes that font under the font system's lock, which the
// object then holds until it is destroyed. An unknown context leaves both pointers null and takes
// no lock, so callers test the object before using Dc, Font or Spacing.
TextCall::TextCall(HDC dc) : dc_(FindDC(dc)) {
  if (!dc_) return;
  GdiObject* selected = dc_->State().font;
  FontObject* font = selected && selected->Kind() == ObjectKind::Font ? static_cast<FontObject*>(selected)
                                                                      : FindObject<FontObject>(StockFont(SYSTEM_FONT));
  // Taken before Realized(), so the font is realized with the lock already held.
  lock_ = FontSystem::Instance().Lock();
  font_ = &font->Realized();
}

RunSpacing TextCall::Spacing() const {
  RunSpacing s;
  const DcState& state = dc_->State();
  s.charExtra = state.charExtra;
  s.breakExtra = state.breakExtra;
  s.breakCount = state.breakCount;
  return s;
}

}  // namespace gdi
