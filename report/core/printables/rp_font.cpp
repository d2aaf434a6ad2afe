/*
 * Publishes both measures of the font's size and marks only Height as unstored.
 */
#include "report/core/printables/rp_font.h"

#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TrpFont) {
  p.Property("Height", &TFont::Height, &TFont::SetHeight).Stored(false);
  p.Property("Size", &TFont::Size, &TFont::SetSize).NoDefault();
}
