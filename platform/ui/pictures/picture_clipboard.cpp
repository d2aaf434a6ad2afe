/*
 * Moves graphics to and from the system clipboard as global memory blocks and bitmap handles. On
 * the way out, TClipboard::Assign opens and empties the clipboard, and PutGraphic asks the graphic
 * for its own form and adds bitmap formats where they help. On the way in, AssignTo has
 * TakeGraphic pick the best format present, create a graphic of the matching class and let it load
 * itself. The helpers that set or get data rely on the clipboard being open already, which the
 * guard object in those two methods ensures. Handles read from the clipboard remain its property,
 * so they are copied and not freed here.
 */
#include "platform/ui/pictures/picture_clipboard.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/image_codecs/bmp_codec.h"
#include "platform/gdi/raster/copy_image.h"
#include "platform/gdi/image_codecs/decoded_image.h"
#include "platform/user/clipboard/clipboard.h"
#include "platform/user/clipboard/global_memory.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/graphics_errors.h"
#include "platform/ui/pictures/metafile.h"
#include "platform/ui/pictures/picture.h"

PR_IMPLEMENT_CLASS(TClipboard)

namespace {

const char* const kUnsupportedClipboardFormat = "Unsupported clipboard format";

// Opens the clipboard for the guard's life.
class OpenedClipboard {
 public:
  // Opening can fail, for instance while another program has the clipboard open, so users of the
  // guard must check IsOpen.
  OpenedClipboard() : open_(OpenClipboard(nullptr) != FALSE) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  // A copied guard would close the clipboard twice.
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

// Clipboard memory has to be a movable block, which is why it is locked just for the copy. The
// result is null when allocation fails; otherwise it belongs to the caller until SetClipboardData
// accepts it.
HGLOBAL BlockOf(std::span<const Byte> bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (block != nullptr && !bytes.empty()) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  return block;
}

std::vector<Byte> BytesOf(HANDLE data) {
  std::vector<Byte> bytes;
  const auto block = static_cast<HGLOBAL>(data);
  if (block == nullptr) return bytes;
  // GlobalSize may report more than was asked for at allocation, so the result can carry extra
  // bytes at its end and readers must rely on lengths inside the data.
  bytes.resize(GlobalSize(block));
  if (!bytes.empty()) {
    std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
    GlobalUnlock(block);
  }
  return bytes;
}

std::vector<Byte> SavedBytes(TGraphic* graphic) {
  TMemoryStream stream;
  graphic->SaveToStream(&stream);
  const auto* start = static_cast<const Byte*>(stream.Memory());
  return std::vector<Byte>(start, start + stream.Size());
}

// CF_BITMAP (a copy of its bitmap) and the bitmap's own form (CF_DIB); the clipboard is open.
void SetBitmapFormats(TBitmap* bitmap) {
  // The clipboard takes ownership of the handle it is given, so it gets a duplicate and the
  // TBitmap keeps its own. Zero width and height mean the original size.
  SetClipboardData(CF_BITMAP, CopyImage(bitmap->Handle(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  Word format = 0;
  HANDLE data = nullptr;
  HPALETTE palette = nullptr;
  bitmap->SaveToClipboardFormat(format, data, palette);
  // The format is 0 when the pixels could not be encoded as a DIB; CF_BITMAP then stands alone.
  if (format != 0) SetClipboardData(format, data);
}

// The graphic's own form; beside a graphic that is neither a bitmap nor a metafile, the bitmap
// formats of it drawn on a 32-bit bitmap, so that editors taking bitmaps can paste it.
void PutGraphic(TGraphic* graphic) {
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) return SetBitmapFormats(bitmap);
  Word format = 0;
  HANDLE data = nullptr;
  HPALETTE palette = nullptr;
  graphic->SaveToClipboardFormat(format, data, palette);
  if (format != 0) SetClipboardData(format, data);
  if (dynamic_cast<TMetafile*>(graphic) != nullptr) return;
  // The temporary bitmap can die at the end of this function because SetBitmapFormats hands over
  // copies only.
  TBitmap drawn;
  drawn.SetPixelFormat(pf32bit);
  drawn.SetSize(graphic->Width(), graphic->Height());
  drawn.Canvas()->Draw(0, 0, graphic);
  SetBitmapFormats(&drawn);
}

// A new graphic of cls loaded from the clipboard's data of format; the clipboard is open.
std::unique_ptr<TGraphic> GraphicFromFormat(TGraphicClass cls, UINT format) {
  std::unique_ptr<TGraphic> graphic(CreateInstance<TGraphic>(cls));
  graphic->LoadFromClipboardFormat(Word(format), GetClipboardData(format), nullptr);
  return graphic;
}

// The class the picture format's block names; null when it names none the pictures know.
TGraphicClass PictureFormatClass(const std::vector<Byte>& data) {
  const std::size_t nameLength = data.empty() ? 0 : data[0];
  // The block must hold the length byte and the whole name: "TPngImage" has 9 letters, so at least
  // 10 bytes are needed. An empty block counts as length 0 and is refused here too.
  if (data.size() <= nameLength) return nullptr;
  return TPicture::GraphicClassByName(std::string(data.begin() + 1, data.begin() + 1 + std::ptrdiff_t(nameLength)));
}

// The clipboard's picture as a graphic; the clipboard is open.
std::unique_ptr<TGraphic> TakeGraphic() {
  if (IsClipboardFormatAvailable(PictureClipboardFormat())) {
    // A name without a registered class does not end the search; the standard formats below are
    // tried next. Once a class is found, though, a failure to load its data goes to the caller.
    if (const TGraphicClass cls = PictureFormatClass(BytesOf(GetClipboardData(PictureClipboardFormat()))))
      return GraphicFromFormat(cls, PictureClipboardFormat());
  }
  if (IsClipboardFormatAvailable(CF_ENHMETAFILE)) return GraphicFromFormat(TMetafile::StaticClass(), CF_ENHMETAFILE);
  if (IsClipboardFormatAvailable(CF_DIB)) {
    try {
      return GraphicFromFormat(TBitmap::StaticClass(), CF_DIB);
    } catch (const EInvalidGraphic&) {
      // An unreadable DIB: the bitmap beside it may still serve.
    }
  }
  if (IsClipboardFormatAvailable(CF_BITMAP)) return GraphicFromFormat(TBitmap::StaticClass(), CF_BITMAP);
  throw EInvalidGraphic(kUnsupportedClipboardFormat);
}

}  // namespace

// --- The graphics' own clipboard forms (declared with their classes) ---

void TGraphic::SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) {
  std::vector<Byte> data;
  const std::string& name = ClassName();
  // A PNG image gives the byte 9, the letters "TPngImage", and its file bytes from offset 10.
  data.push_back(Byte(name.size()));
  data.insert(data.end(), name.begin(), name.end());
  const std::vector<Byte> bytes = SavedBytes(this);
  data.insert(data.end(), bytes.begin(), bytes.end());
  AFormat = Word(PictureClipboardFormat());
  AData = BlockOf(data);
  APalette = nullptr;
}

void TGraphic::LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE) {
  const std::vector<Byte> data = BytesOf(AData);
  const std::size_t nameLength = data.empty() ? 0 : data[0];
  if (AFormat != PictureClipboardFormat() || data.size() <= nameLength) throw EInvalidGraphic(kUnsupportedClipboardFormat);
  TMemoryStream stream;
  // Skips the length byte and the name, which has already served to choose the class. A block that
  // ends after the name gives an empty stream.
  if (data.size() > nameLength + 1) stream.WriteBuffer(data.data() + nameLength + 1, Integer(data.size() - nameLength - 1));
  // Writing left the position at the end; without the rewind the load would find nothing to read.
  stream.SetPosition(0);
  LoadFromStream(&stream);
}

void TBitmap::SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) {
  const gdi::DecodedImage image = ToImage();
  // Only a 32-bit source keeps 32 bits; other depths, such as 8-bit palette images, go out as
  // 24-bit.
  const auto dib = gdi::EncodePackedDib(image, image.sourceBitsPerPixel == 32 ? 32 : 24);
  AFormat = dib ? Word(CF_DIB) : Word(0);
  AData = dib ? BlockOf(dib.value) : nullptr;
  APalette = nullptr;
}

void TBitmap::LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE) {
  if (AFormat == CF_BITMAP && AData != nullptr) {
    // The clipboard still owns AData, so the bitmap is given a duplicate of it.
    SetHandle(static_cast<HBITMAP>(CopyImage(static_cast<HGDIOBJ>(AData), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return;
  }
  // CF_BITMAP with a null handle also ends up here and is refused.
  if (AFormat != CF_DIB) throw EInvalidGraphic(kUnsupportedClipboardFormat);
  const auto image = gdi::DecodePackedDib(BytesOf(AData));
  if (!image) throw EInvalidGraphic(kUnsupportedClipboardFormat);
  LoadFromImage(image.value);
}

void TMetafile::SaveToClipboardFormat(Word& AFormat, HANDLE& AData, HPALETTE& APalette) {
  AFormat = CF_ENHMETAFILE;
  AData = BlockOf(SavedBytes(this));
  APalette = nullptr;
}

void TMetafile::LoadFromClipboardFormat(Word AFormat, HANDLE AData, HPALETTE) {
  if (AFormat != CF_ENHMETAFILE) throw EInvalidGraphic(kUnsupportedClipboardFormat);
  const std::vector<Byte> bytes = BytesOf(AData);
  TMemoryStream stream;
  if (!bytes.empty()) stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
  stream.SetPosition(0);
  LoadFromStream(&stream);
}

// --- The clipboard ---

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

UINT PictureClipboardFormat() {
  // Registered on the first call and then remembered; programs that register the same name share
  // the same format number.
  static const UINT format = RegisterClipboardFormatA("Graphic Picture");
  return format;
}

bool TClipboard::HasFormat(UINT Format) const { return IsClipboardFormatAvailable(Format) != FALSE; }

void TClipboard::Assign(TPersistent* Source) {
  TGraphic* graphic = nullptr;
  if (auto* picture = dynamic_cast<TPicture*>(Source)) graphic = picture->Graphic();
  else if (!(graphic = dynamic_cast<TGraphic*>(Source))) return inherited::Assign(Source);
  const OpenedClipboard open;
  if (!open.IsOpen()) throw EInvalidGraphicOperation("Cannot open clipboard");
  // Emptying comes before any data is set, since it discards everything present. A null or empty
  // graphic stops after this step, leaving the clipboard cleared.
  EmptyClipboard();
  if (graphic != nullptr && !graphic->Empty()) PutGraphic(graphic);
}

void TClipboard::AssignTo(TPersistent* Dest) {
  auto* picture = dynamic_cast<TPicture*>(Dest);
  auto* graphic = dynamic_cast<TGraphic*>(Dest);
  if (picture == nullptr && graphic == nullptr) return inherited::AssignTo(Dest);
  const OpenedClipboard open;
  if (!open.IsOpen()) throw EInvalidGraphicOperation("Cannot open clipboard");
  // The graphic is fully loaded before Dest is touched, so a missing or unreadable format leaves
  // Dest as it was. Dest copies from it, and the temporary is freed on return.
  const std::unique_ptr<TGraphic> taken = TakeGraphic();
  if (picture != nullptr) picture->SetGraphic(taken.get());
  else graphic->Assign(taken.get());
}
