// The stock fonts; see stock_fonts.h.
#include "platform/gdi/fonts/stock_fonts.h"

#include <array>
#include <memory>

#include "platform/gdi/fonts/font_object.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/handle_table.h"
#include "platform/gdi/text/text_constants.h"

namespace gdi {
namespace {

// Turns a fixed table of font requests into one set of stock handles for the whole process. The
// first StockFont call, whatever its index, runs every row of the table through Create and keeps
// the handles in a static array; later calls only search. Row i of the table and element i of the
// array belong together.
struct StockFontSpec {
  int index;
  const char16_t* face;
  LONG height;
  LONG weight;
  BYTE charset;
  BYTE pitchAndFamily;
};

constexpr StockFontSpec kSpecs[] = {
    {OEM_FIXED_FONT, u"Terminal", 12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN},
    {ANSI_FIXED_FONT, u"Courier", 13, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN},
    {ANSI_VAR_FONT, u"MS Sans Serif", 13, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {SYSTEM_FONT, u"System", 16, FW_BOLD, THAI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {DEVICE_DEFAULT_FONT, u"System", 16, FW_BOLD, THAI_CHARSET, VARIABLE_PITCH | FF_SWISS},
    {SYSTEM_FIXED_FONT, u"Fixedsys", 15, FW_NORMAL, THAI_CHARSET, FIXED_PITCH | FF_MODERN},
    {DEFAULT_GUI_FONT, u"MS Shell Dlg", -11, FW_NORMAL, THAI_CHARSET, VARIABLE_PITCH | FF_SWISS},
};

HGDIOBJ Create(const StockFontSpec& spec) {
  LOGFONTW lf{};
  lf.lfHeight = spec.height;
  lf.lfWeight = spec.weight;
  lf.lfCharSet = spec.charset;
  lf.lfPitchAndFamily = spec.pitchAndFamily;
  // lf starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name stays
  // terminated.
  for (int i = 0; spec.face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = spec.face[i];
  auto font = std::make_unique<FontObject>(lf);
  // Marked before the table takes ownership: HandleTable::Delete answers true for a stock object
  // but leaves it in place.
  font->MarkStock();
  return AddObject<HGDIOBJ>(std::move(font));
}

}  // namespace

HGDIOBJ StockFont(int index) {
  // A static initializer runs once, even when several threads make the first call together.
  static const auto handles = [] {
    std::array<HGDIOBJ, std::size(kSpecs)> h{};
    for (std::size_t i = 0; i < h.size(); ++i) h[i] = Create(kSpecs[i]);
    return h;
  }();
  for (std::size_t i = 0; i < handles.size(); ++i)
    if (kSpecs[i].index == index) return handles[i];
  return nullptr;
}

}  // namespace gdi
