// Realized fonts shared between equal requests.
//
// Programs create and free font handles all the time (a canvas makes a new one whenever its font
// changes), so realization, character widths and glyphs are cached per request rather than per
// handle.  Requests are equal when height, width, escapement, weight, italic, underline,
// strike-out, character set (the default set counting as the Thai set it realizes as), pitch and
// family, the face name (ignoring case) and whether the quality asks for antialiasing
// (ANTIALIASED_QUALITY or CLEARTYPE_QUALITY: the glyphs differ) are; precision, the other qualities
// and orientation change nothing here.  The shared font keeps the LOGFONT of its first request;
// only its face name is read back.  A realized font lives while a handle uses it and among the most
// recently released ones after that.
#pragma once

#include <memory>

#include "platform/gdi/fonts/font_types.h"

namespace gdi {

class RealizedFont;

// With the font system locked.
std::shared_ptr<RealizedFont> AcquireRealizedFont(const LOGFONTW& request);

}  // namespace gdi
