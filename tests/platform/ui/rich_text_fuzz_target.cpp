/*
 * Loads the bytes into a rich edit through a memory stream, then sends it EM_FORMATRANGE for eight
 * pseudo-random character ranges, first to measure and then to draw on a memory bitmap. Both calls
 * get the same range structure, so their answers can be compared directly. A difference, or an
 * answer outside 0 to the character count, aborts the process so that a fuzzer keeps the input.
 */
#include "rich_text_fuzz_target.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/ui/edit/rich_edit.h"

namespace {

constexpr int kRichFuzzRanges = 8;

}  // namespace

void FormatUntrustedRichText(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<TRichEdit, TObjectDeleter> edit(NewObject<TRichEdit>(nullptr));
  TMemoryStream stream;
  if (size > 0) stream.WriteBuffer(data, Integer(size));
  stream.SetPosition(0);
  edit->Lines()->LoadFromStream(&stream);
  const int count = edit->Document().CharCount();

  // The ranges and widths come from the input itself, so that a kept input replays exactly.
  std::seed_seq seed(data, data + size);
  std::mt19937 random(seed);
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 300, 200);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  for (int i = 0; i < kRichFuzzRanges; ++i) {
    // With 5 characters first runs from -1 to 5 and last from -1 to 6, so reversed, empty and
    // overlong ranges occur; an empty text still gives moduli of 2 and 3, not zero.
    const LONG first = LONG(random() % unsigned(count + 2)) - 1;
    const LONG last = LONG(random() % unsigned(count + 3)) - 1;
    const int width = 1 + int(random() % 300), height = 1 + int(random() % 200);
    // Pixels to twips, 1440 to the inch: 300 pixels at 96 dpi make 4500.
    const TRect twips{0, 0, width * 1440 / dpi, height * 1440 / dpi};
    FORMATRANGE range{dc, dc, twips, twips, {first, last}};
    const LRESULT measured = edit->Perform(EM_FORMATRANGE, 0, reinterpret_cast<LPARAM>(&range));
    const LRESULT drawn = edit->Perform(EM_FORMATRANGE, 1, reinterpret_cast<LPARAM>(&range));
    if (measured != drawn || measured < 0 || measured > count) std::abort();
  }
  // The bitmap must leave the device context before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}
