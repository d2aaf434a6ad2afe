/*
 * Keeps a metafile either as the bytes it was loaded from or as a bitmap recorded through
 * TMetafileCanvas. The canvas draws into a memory bitmap of the metafile's size and hands it over
 * in its destructor by TakeRecording, so the drawing is not in the metafile until the canvas is
 * gone. Loading drops the recording and recording drops the bytes; SaveToStream writes the bytes,
 * Draw shows the recording.
 */
#include "platform/ui/metafile.h"

#include <utility>

#include "platform/classes/publisher.h"
#include "platform/classes/stream.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blt.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/raster_ops.h"
#include "platform/ui/bitmap.h"

PR_IMPLEMENT_CLASS(TMetafile)
PR_IMPLEMENT_CLASS(TMetafileCanvas)

TMetafile::TMetafile() = default;
TMetafile::~TMetafile() = default;

void TMetafile::Assign(TPersistent* Source) {
  auto* Other = dynamic_cast<TMetafile*>(Source);
  if (Other == nullptr) return TGraphic::Assign(Source);
  if (Other == this) return;
  width_ = Other->width_;
  height_ = Other->height_;
  createdBy_ = Other->createdBy_;
  description_ = Other->description_;
  bytes_ = Other->bytes_;
  recording_.reset();
  // The recording goes into a bitmap object of its own, so replacing it in one metafile leaves the
  // other's alone.
  if (Other->recording_) {
    recording_ = std::make_unique<TBitmap>();
    recording_->Assign(Other->recording_.get());
  }
  Changed(this);
}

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
  // Reads from the current position to the end, so the metafile has to be the last thing in the
  // stream; with nothing left it becomes empty.
  const Int64 Size = Stream->Size() - Stream->Position();
  bytes_.assign(static_cast<std::size_t>(Size > 0 ? Size : 0), 0);
  if (!bytes_.empty()) Stream->ReadBuffer(bytes_.data(), static_cast<Integer>(bytes_.size()));
  recording_.reset();
  Changed(this);
}

void TMetafile::SaveToStream(TStream* Stream) {
  if (!bytes_.empty()) Stream->WriteBuffer(bytes_.data(), static_cast<Integer>(bytes_.size()));
}

void TMetafile::Draw(TCanvas* ACanvas, const TRect& Rect) {
  if (!recording_) return;
  ACanvas->RequiredState({csHandleValid});
  // The recording is stretched from its own size to Rect, whatever Width and Height say now.
  StretchBlt(ACanvas->Handle(), Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), recording_->Canvas()->Handle(), 0,
             0, recording_->Width(), recording_->Height(), static_cast<DWORD>(ACanvas->CopyMode()));
}

void TMetafile::TakeRecording(std::unique_ptr<TBitmap> Picture, const std::string& CreatedBy,
                              const std::string& Description) {
  recording_ = std::move(Picture);
  bytes_.clear();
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
  // Made to match the reference device and not dc_: a new memory context holds a monochrome
  // bitmap, and one compatible with it would be monochrome too.
  HBITMAP Bitmap = CreateCompatibleBitmap(ReferenceDevice, Metafile->Width(), Metafile->Height());
  previousBitmap_ = SelectObject(dc_, Bitmap);
  // A new bitmap's pixels are undefined, so the page starts white.
  PatBlt(dc_, 0, 0, Metafile->Width(), Metafile->Height(), WHITENESS);
  SetHandle(dc_);
}

// The metafile is held by plain pointer and must outlive the canvas. The bitmap is first taken out
// of the context, then owned by Picture, and then passed on with the names given at construction.
TMetafileCanvas::~TMetafileCanvas() {
  SetHandle(nullptr);
  auto Bitmap = static_cast<HBITMAP>(SelectObject(dc_, previousBitmap_));
  DeleteDC(dc_);
  auto Picture = std::make_unique<TBitmap>();
  Picture->SetHandle(Bitmap);
  metafile_->TakeRecording(std::move(Picture), createdBy_, description_);
}
