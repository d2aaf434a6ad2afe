/*
 * Shows a metafile as one bitmap, the recording, whether it was loaded or drawn through a
 * TMetafileCanvas. Loading an enhanced metafile plays its pictures into that bitmap and keeps the
 * file's bytes, which saving writes back unchanged. A canvas draws into a bitmap of its own and
 * hands it over only in its destructor, so the metafile must outlive the canvas and shows the new
 * picture only once the canvas is gone. That hand-over drops the bytes, and saving then encodes
 * the recording.
 */
#include "platform/ui/pictures/metafile.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/gdi/raster/blt.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/raster/raster_ops.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/graphic_streams.h"
#include "platform/ui/graphics/graphics_errors.h"

PR_IMPLEMENT_CLASS(TMetafile)
PR_IMPLEMENT_CLASS(TMetafileCanvas)

namespace {

// The enhanced metafile's pictures played onto a picture of its bounds' size, white unless a
// picture covers it all (whitening a large picture costs as much as playing it); nil for an empty
// one.  The picture is a device bitmap, as a recording is.
std::unique_ptr<TBitmap> MetafilePlayedPicture(const EnhancedMetafileContent& Content) {
  const Integer width = Content.header.width, height = Content.header.height;
  if (width == 0) return nullptr;
  // The bitmap is made compatible with the screen because a fresh memory context holds a
  // monochrome bitmap, and one made compatible with that would be monochrome too.
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  DeleteDC(screen);
  if (bitmap == nullptr) throw EOutOfResources("Out of system resources");
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  if (!EnhancedMetafileCoversBounds(Content)) PatBlt(dc, 0, 0, width, height, WHITENESS);
  PlayEnhancedMetafile(Content, dc);
  // The bitmap must be out of the context before the context is deleted and the bitmap passed on.
  SelectObject(dc, previous);
  DeleteDC(dc);
  auto picture = std::make_unique<TBitmap>();
  // The bitmap is not deleted here, since the picture goes on using it through this handle.
  picture->SetHandle(bitmap);
  return picture;
}

// The reference device's drawing surface, from a context made compatible with it.
EmfReferenceDevice MetafileReferenceDevice(HDC Dc) {
  EmfReferenceDevice device;
  device.widthPixels = GetDeviceCaps(Dc, HORZRES);
  device.heightPixels = GetDeviceCaps(Dc, VERTRES);
  const int dpiX = GetDeviceCaps(Dc, LOGPIXELSX), dpiY = GetDeviceCaps(Dc, LOGPIXELSY);
  // An inch is 25400 micrometres, so 1920 pixels at 96 dpi give 508000. The product is taken in 64
  // bits because it passes the 32-bit range above 84546 pixels. Without a resolution the size
  // stays 0.
  if (dpiX > 0) device.widthMicrometers = int(std::int64_t(device.widthPixels) * 25400 / dpiX);
  if (dpiY > 0) device.heightMicrometers = int(std::int64_t(device.heightPixels) * 25400 / dpiY);
  return device;
}

}  // namespace

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

void TMetafile::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TMetafile*>(Source);
  if (Other == nullptr) return TGraphic::Assign(Source);
  // Without this test, assigning a metafile to itself would destroy its recording in the reset
  // below before it could be copied.
  if (Other == this) return;
  width_ = Other->width_;
  height_ = Other->height_;
  createdBy_ = Other->createdBy_;
  description_ = Other->description_;
  device_ = Other->device_;
  bytes_ = Other->bytes_;
  recording_.reset();
  if (Other->recording_) {
    recording_ = std::make_unique<TBitmap>();
    recording_->Assign(Other->recording_.get());
  }
  Changed(this);
}

// Changes the stated size only. The recording keeps its pixels and Draw stretches it to the
// rectangle it is given; a canvas made later takes its bitmap size from here.
void TMetafile::SetWidth(Integer Value) {
  if (Value == width_) return;
  width_ = Value;
  Changed(this);
}

void TMetafile::SetHeight(Integer Value) {
  if (Value == height_) return;
  height_ = Value;
  Changed(this);
}

void TMetafile::LoadFromStream(TStream* Stream) {
  std::vector<Byte> bytes = ReadRest(Stream);
  if (IsEnhancedMetafile(bytes)) {
    // The pictures may point into bytes, so these are moved away only after playing. Reading and
    // playing also come before any member is set, so a refused file leaves the metafile as it was.
    const EnhancedMetafileContent content = ReadEnhancedMetafile(bytes);
    // Bounds without pictures draw nothing: no picture of the bounds' size is made.
    recording_ = content.pictures.empty() ? nullptr : MetafilePlayedPicture(content);
    width_ = content.header.width;
    height_ = content.header.height;
    createdBy_ = content.header.createdBy;
    description_ = content.header.description;
    device_ = content.header.device;
  } else if (bytes.empty() || IsWindowsMetafile(bytes)) {
    // A Windows metafile is kept as bytes only: it can be saved again, but with no recording Draw
    // paints nothing. An empty stream also comes here and leaves neither bytes nor recording.
    recording_.reset();
  } else {
    throw EInvalidGraphic("Metafile is not valid: neither an enhanced metafile nor a metafile");
  }
  bytes_.reset();
  if (!bytes.empty()) bytes_ = std::make_shared<const std::vector<Byte>>(std::move(bytes));
  Changed(this);
}

void TMetafile::SaveToStream(TStream* Stream) {
  // Loaded bytes come before the recording, so records that playing skips survive a load and a
  // save.
  if (bytes_ != nullptr) {
    Stream->WriteBuffer(bytes_->data(), static_cast<Integer>(bytes_->size()));
  } else if (recording_ && !Empty()) {
    const std::vector<std::uint8_t> file =
        WriteEnhancedMetafile(recording_->ToImage(), device_, createdBy_, description_);
    Stream->WriteBuffer(file.data(), static_cast<Integer>(file.size()));
  }
}

void TMetafile::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (!recording_) return;
  ACanvas->RequiredState({csHandleValid});
  // The whole recording is stretched onto the rectangle, combined with what is there as the
  // canvas's copy mode says.
  StretchBlt(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), recording_->Canvas()->Handle(), 0,
             0, recording_->Width(), recording_->Height(), static_cast<DWORD>(ACanvas->CopyMode()));
}

void TMetafile::TakeRecording(std::unique_ptr<TBitmap> Picture, const EmfReferenceDevice& Device,
                              const std::string& CreatedBy, const std::string& Description) {
  recording_ = std::move(Picture);
  device_ = Device;
  // SaveToStream prefers bytes_, so keeping them would save the old file instead of this
  // recording.
  bytes_.reset();
  createdBy_ = CreatedBy;
  description_ = Description;
  Changed(this);
}

TMetafileCanvas::TMetafileCanvas(TMetafile* Metafile, HDC ReferenceDevice)
    : TMetafileCanvas(Metafile, ReferenceDevice, Metafile->CreatedBy(), Metafile->Description()) {}

TMetafileCanvas::TMetafileCanvas(TMetafile* Metafile, HDC ReferenceDevice, const std::string& CreatedBy,
                                 const std::string& Description)
    : metafile_(Metafile),
      createdBy_(CreatedBy),
      description_(Description),
      dc_(CreateCompatibleDC(ReferenceDevice)) {
  HBITMAP Bitmap = CreateCompatibleBitmap(ReferenceDevice, Metafile->Width(), Metafile->Height());
  // The context's first bitmap is remembered so that the destructor can put it back and take the
  // drawn one out.
  previousBitmap_ = SelectObject(dc_, Bitmap);
  // The contents of a new bitmap are not defined, so the recording starts as a white page.
  PatBlt(dc_, 0, 0, Metafile->Width(), Metafile->Height(), WHITENESS);
  SetHandle(dc_);
}

TMetafileCanvas::~TMetafileCanvas() {
  // The canvas lets go of the context first, because the context is deleted below.
  SetHandle(nullptr);
  // Putting the first bitmap back returns the drawn one; no member keeps its handle, so this is
  // where it is recovered.
  auto Bitmap = static_cast<HBITMAP>(SelectObject(dc_, previousBitmap_));
  // Asked before DeleteDC, while the context can still answer for the device it was made
  // compatible with.
  const EmfReferenceDevice Device = MetafileReferenceDevice(dc_);
  DeleteDC(dc_);
  auto Picture = std::make_unique<TBitmap>();
  Picture->SetHandle(Bitmap);
  metafile_->TakeRecording(std::move(Picture), Device, createdBy_, description_);
}
