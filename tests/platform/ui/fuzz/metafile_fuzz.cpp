// Metafiles (.emf and the older form) as a fuzz target: the bytes read as TMetafile reads a file
// or a picture's "Data", then drawn stretched onto a small bitmap, as a report or an image control
// draws them.  Each input ends in a picture or EInvalidGraphic (or the class library's errors),
// never in anything else.  Seeds: scripts/fuzz-readers.sh writes the records
// docs/format-enhanced-metafile.md documents; kept inputs in tests/platform/ui/fuzz_inputs/metafile/.
#include <cstddef>
#include <cstdint>

#include "platform/classes/streams/memory_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TMemoryStream stream;
  stream.WriteBuffer(data, static_cast<Integer>(size));
  stream.SetPosition(0);
  try {
    TMetafile metafile;
    metafile.LoadFromStream(&stream);
    TBitmap target;
    target.SetSize(64, 48);
    target.Canvas()->StretchDraw(TRect{0, 0, 64, 48}, &metafile);
  } catch (const Exception&) {
  }
  return 0;
}
