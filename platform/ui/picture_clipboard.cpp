/*
 * Moves pictures between graphics and the system clipboard. Assign empties the clipboard and
 * stores a graphic in one or more formats through PutGraphic; AssignTo reads the best format
 * present through TakeGraphic. Both hold an OpenedClipboard for the transfer, and the helpers that
 * touch clipboard data rely on that. Graphics other than bitmaps and metafiles travel in a private
 * format that names their class, with a drawn bitmap beside it for programs that do not know that
 * format.
 */
#include "platform/ui/picture_clipboard.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/classes/memory_stream.h"
#include "platform/classes/publisher.h"
#include "platform/gdi/bmp_codec.h"
#include "platform/gdi/copy_image.h"
#include "platform/gdi/decoded_image.h"
#include "platform/user/clipboard.h"
#include "platform/user/global_memory.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/graphics_errors.h"
#include "platform/ui/metafile.h"
#include "platform/ui/picture.h"

PR_IMPLEMENT_CLASS(TClipboard)

namespace {

// Opens the clipboard for the guard's life.
class OpenedClipboard {
 public:
  OpenedClipboard() : open_(OpenClipboard(nullptr) != FALSE) {}
  // Closes the clipboard on exceptions too, and leaves it alone when opening it failed.
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool IsOpen() const { return open_; }

 private:
  bool open_;
};

// Clipboard data has to be a movable global block. The result is null when the allocation fails.
HGLOBAL BlockOf(std::span<const Byte> bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  if (block != nullptr && !bytes.empty()) {
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  return block;
}

// The block stays the clipboard's, so its contents are copied out and it is not freed here.
// GlobalSize may report more than was asked for at allocation, so bytes can follow the real data.
std::vector<Byte> BytesOf(HANDLE data) {
  std::vector<Byte> bytes;
  const auto block = static_cast<HGLOBAL>(data);
  if (block == nullptr) return bytes;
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

// CF_BITMAP and CF_DIB of a bitmap; the clipboard is open.
void SetBitmapFormats(TBitmap* bitmap) {
  // A handle given to the clipboard belongs to it afterwards, so it gets a copy and the bitmap
  // keeps its own.
  SetClipboardData(CF_BITMAP, CopyImage(bitmap->Handle(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  const gdi::DecodedImage image = bitmap->ToImage();
  // Depths other than 32 go out as 24 bits, palette pictures included. If the encoding fails,
  // CF_DIB is left out and CF_BITMAP still stands.
  const auto dib = gdi::EncodePackedDib(image, image.sourceBitsPerPixel == 32 ? 32 : 24);
  if (dib) SetClipboardData(CF_DIB, BlockOf(dib.value));
}

void PutGraphic(TGraphic* graphic) {
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) return SetBitmapFormats(bitmap);
  if (auto* metafile = dynamic_cast<TMetafile*>(graphic)) {
    SetClipboardData(CF_ENHMETAFILE, BlockOf(SavedBytes(metafile)));
    return;
  }
  std::vector<Byte> data;
  const std::string& name = graphic->ClassName();
  // The block is a length byte, the class name, then the graphic's own stream. For a name of 5
  // letters the stream starts at offset 6, which TakeGraphic computes as 1 + nameLength.
  data.push_back(Byte(name.size()));
  data.insert(data.end(), name.begin(), name.end());
  const std::vector<Byte> bytes = SavedBytes(graphic);
  data.insert(data.end(), bytes.begin(), bytes.end());
  SetClipboardData(PictureClipboardFormat(), BlockOf(data));
  // The graphic is also drawn into a 32-bit bitmap, which goes out in the common formats.
  TBitmap drawn;
  drawn.SetPixelFormat(pf32bit);
  drawn.SetSize(graphic->Width(), graphic->Height());
  drawn.Canvas()->Draw(0, 0, graphic);
  SetBitmapFormats(&drawn);
}

std::unique_ptr<TGraphic> LoadedGraphic(TGraphicClass cls, const std::vector<Byte>& bytes, std::size_t from) {
  std::unique_ptr<TGraphic> graphic(CreateInstance<TGraphic>(cls));
  TMemoryStream stream;
  if (bytes.size() > from) stream.WriteBuffer(bytes.data() + from, Integer(bytes.size() - from));
  // Writing leaves the position at the end, and a reader that takes the rest of the stream would
  // find nothing without the rewind.
  stream.SetPosition(0);
  graphic->LoadFromStream(&stream);
  return graphic;
}

// The clipboard's picture as a graphic; the clipboard is open.
std::unique_ptr<TGraphic> TakeGraphic() {
  // The private format comes first because it brings back the original class. A damaged block or a
  // class name that is not registered falls through to the common formats.
  if (IsClipboardFormatAvailable(PictureClipboardFormat())) {
    const std::vector<Byte> data = BytesOf(GetClipboardData(PictureClipboardFormat()));
    const std::size_t nameLength = data.empty() ? 0 : data[0];
    // The block needs 1 + nameLength bytes, so its size must be greater than nameLength; an empty
    // block fails as 0 > 0.
    if (data.size() > nameLength) {
      const std::string name(data.begin() + 1, data.begin() + 1 + std::ptrdiff_t(nameLength));
      if (const TGraphicClass cls = TPicture::GraphicClassByName(name)) return LoadedGraphic(cls, data, 1 + nameLength);
    }
  }
  if (IsClipboardFormatAvailable(CF_ENHMETAFILE))
    return LoadedGraphic(TMetafile::StaticClass(), BytesOf(GetClipboardData(CF_ENHMETAFILE)), 0);
  if (IsClipboardFormatAvailable(CF_DIB)) {
    const auto image = gdi::DecodePackedDib(BytesOf(GetClipboardData(CF_DIB)));
    // A DIB that does not decode is passed over, leaving CF_BITMAP as the last choice.
    if (image) {
      auto bitmap = std::make_unique<TBitmap>();
      bitmap->LoadFromImage(image.value);
      return bitmap;
    }
  }
  if (IsClipboardFormatAvailable(CF_BITMAP)) {
    auto bitmap = std::make_unique<TBitmap>();
    // SetHandle makes the bitmap the owner, so it is given a copy and not the clipboard's handle.
    bitmap->SetHandle(static_cast<HBITMAP>(
        CopyImage(static_cast<HGDIOBJ>(GetClipboardData(CF_BITMAP)), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    return bitmap;
  }
  throw EInvalidGraphic("Unsupported clipboard format");
}

}  // namespace

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

UINT PictureClipboardFormat() {
  // Registering the name once is enough: the system gives the same number for it to each program
  // that asks.
  static const UINT format = RegisterClipboardFormatA("Graphic Picture");
  return format;
}

bool TClipboard::HasFormat(UINT Format) const { return IsClipboardFormatAvailable(Format) != FALSE; }

void TClipboard::Assign(TPersistent* Source) {
  TGraphic* graphic = nullptr;
  // A TPicture may hold no graphic; the clipboard is then emptied and nothing is put on it.
  // Sources that are neither picture nor graphic go to the base class before the clipboard is
  // opened.
  if (auto* picture = dynamic_cast<TPicture*>(Source)) graphic = picture->Graphic();
  else if (!(graphic = dynamic_cast<TGraphic*>(Source))) return inherited::Assign(Source);
  const OpenedClipboard open;
  if (!open.IsOpen()) throw EInvalidGraphicOperation("Cannot open clipboard");
  EmptyClipboard();
  if (graphic != nullptr && !graphic->Empty()) PutGraphic(graphic);
}

void TClipboard::AssignTo(TPersistent* Dest) {
  auto* picture = dynamic_cast<TPicture*>(Dest);
  auto* graphic = dynamic_cast<TGraphic*>(Dest);
  if (picture == nullptr && graphic == nullptr) return inherited::AssignTo(Dest);
  const OpenedClipboard open;
  if (!open.IsOpen()) throw EInvalidGraphicOperation("Cannot open clipboard");
  // The loaded graphic is freed when this method returns, so it is handed over as a plain pointer,
  // not as a gift.
  const std::unique_ptr<TGraphic> taken = TakeGraphic();
  if (picture != nullptr) picture->SetGraphic(taken.get());
  else graphic->Assign(taken.get());
}
