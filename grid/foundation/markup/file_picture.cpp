// TFilePicture; see file_picture.h.
#include "grid/foundation/markup/file_picture.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/graphics_errors.h"
#include "platform/ui/pictures/picture.h"

PR_PUBLISH(TFilePicture) {
  p.Property("Filename", &TFilePicture::Filename, &TFilePicture::SetFilename);
  p.Property("Width", &TFilePicture::Width, nullptr);
  p.Property("Height", &TFilePicture::Height, nullptr);
}

namespace {

// The file as a picture; a file that cannot be opened raises the picture error like one that
// cannot be decoded.
void LoadPicture(TPicture& Picture, const std::string& Filename) {
  // The narrower handler stands first so that a decoding error passes through unchanged. The
  // general one below turns what else LoadFromFile raises into EInvalidGraphic, keeping only the
  // message, so callers need to catch one type.
  try {
    Picture.LoadFromFile(Filename);
  } catch (const EInvalidGraphic&) {
    throw;
  } catch (const Exception& error) {
    throw EInvalidGraphic(error.Message());
  }
}

}  // namespace

void TFilePicture::SetFilename(const std::string& Value) {
  // Stored before the load: when LoadPicture throws, the new name stands beside the old sizes, and
  // a later Draw tries that file again.
  filename_ = Value;
  TPicture scratch;
  LoadPicture(scratch, Value);
  width_ = scratch.Width();
  height_ = scratch.Height();
}

void TFilePicture::Draw(TCanvas* Canvas, const TRect& Rect) {
  if (filename_.empty()) return;
  // Decoded afresh at each call, so a file changed on disk shows its new content while Width and
  // Height still hold what SetFilename found. A file gone since then raises EInvalidGraphic here,
  // during painting.
  TPicture scratch;
  LoadPicture(scratch, filename_);
  Canvas->StretchDraw(Rect, scratch.Graphic());
}

void TFilePicture::Assign(TPersistent* Source) {
  // The cast gives null for a null Source as well as for another type, and both go on to the
  // inherited Assign.
  if (auto* other = dynamic_cast<TFilePicture*>(Source)) {
    filename_ = other->filename_;
    width_ = other->width_;
    height_ = other->height_;
    return;
  }
  inherited::Assign(Source);
}
