/*
 * Holds the encoded bytes of an image file and decodes them anew at each drawing. Loading and
 * assigning only replace data_ and empty_ and fire the events; no format is checked at that time.
 * Draw copies the bytes into a memory stream, lets GDI+ recognise the format, and then either
 * stretches the image itself or hands a BMP to DrawBitmap. The picture's size is a by-product of
 * that drawing, so after a load it still describes what was drawn before.
 */
#include "grid/foundation/markup/gdip_picture.h"

#include <memory>

#include "grid/foundation/markup/gdiplus_wrapper.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/os/files/regular_file.h"
#include "platform/shims/gdiplus/global_stream.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/graphic_streams.h"
#include "platform/user/clipboard/global_memory.h"

PR_PUBLISH(TGDIPPicture) { p.Property("OnClear", &TGDIPPicture::OnClear); }

TGDIPPicture::TGDIPPicture() = default;

void TGDIPPicture::MakeEmpty() {
  data_.clear();
  empty_ = true;
}

void TGDIPPicture::Assign(TPersistent* Source) {
  if (Source == nullptr) {
    MakeEmpty();
    Changed(this);
    OnClear(this);
    return;
  }
  auto* picture = dynamic_cast<TGDIPPicture*>(Source);
  if (picture == nullptr) return MakeEmpty();
  data_ = picture->data_;
  empty_ = false;
  Changed(this);
}

void TGDIPPicture::LoadFromFile(const std::string& FileName) {
  std::vector<Byte> bytes;
  // A result other than 0 is a read error: the old bytes are dropped too, and neither event fires.
  if (ReadRegularFile(FileName, kAnyFileSize, bytes) != 0) return MakeEmpty();
  data_ = std::move(bytes);
  empty_ = false;
  OnClear(this);
  Changed(this);
}

void TGDIPPicture::LoadFromStream(TStream* Stream) {
  if (Stream == nullptr) return;
  ReadData(Stream);
  Changed(this);
}

void TGDIPPicture::ReadData(TStream* Stream) {
  if (Stream == nullptr) return;
  data_ = ReadRest(Stream);
  empty_ = false;
}

void TGDIPPicture::SaveToStream(TStream* Stream) {
  if (Stream != nullptr && !data_.empty()) Stream->WriteBuffer(data_.data(), Integer(data_.size()));
}

void TGDIPPicture::WriteData(TStream* Stream) { SaveToStream(Stream); }

void TGDIPPicture::Draw(TCanvas* ACanvas, const TRect& Rect) {
  // Both tests count: copying an empty picture, or reading a stream already at its end, sets
  // empty_ to false with no bytes behind it.
  if (empty_ || data_.empty()) return;
  // CreateStreamOnHGlobal needs a movable block. Its TRUE argument hands the block to the stream,
  // which frees it on its last release; only when the call fails does the block still belong to
  // this method.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, data_.size());
  if (block == nullptr) throw Exception("Could not allocate memory for image");
  TInterfacePtr<IStream> stream;
  if (FAILED(CreateStreamOnHGlobal(block, TRUE, stream))) {
    GlobalFree(block);
    throw Exception("Could not allocate memory for image");
  }
  stream->Write(data_.data(), ULONG(data_.size()), nullptr);
  // The canvas must have a valid device context before its Handle is given to GDI+.
  ACanvas->RequiredState({csHandleValid});
  const auto graphics = std::make_unique<TGPGraphics>(ACanvas->Handle());
  const auto image = std::make_unique<TGPImage>(stream.get(), false);
  if (image->GetFormat() == TImageFormatKind::BMP) return DrawBitmap(ACanvas, Rect);
  // Reached only for formats other than BMP, so a BMP leaves the sizes as they were. Bytes GDI+
  // cannot load also come here, as Undefined: both sizes become 0 and DrawImage draws nothing.
  width_ = Integer(image->GetWidth());
  height_ = Integer(image->GetHeight());
  graphics->DrawImage(image.get(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
}

void TGDIPPicture::DrawBitmap(TCanvas* ACanvas, const TRect& Rect) {
  TBitmap bitmap;
  TMemoryStream bytes;
  bytes.WriteBuffer(data_.data(), Integer(data_.size()));
  // Writing left the position at the end; without the rewind the bitmap would find no bytes to
  // read.
  bytes.SetPosition(0);
  bitmap.LoadFromStream(&bytes);
  bitmap.SetTransparentMode(tmAuto);
  bitmap.SetTransparent(true);
  ACanvas->Draw(Rect.Left, Rect.Top, &bitmap);
}
