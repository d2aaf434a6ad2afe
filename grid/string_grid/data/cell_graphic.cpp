// TCellGraphic; see cell_graphic.h.
#include "grid/string_grid/data/cell_graphic.h"

#include <algorithm>
#include <cmath>

#include "grid/foundation/markup/file_picture.h"
#include "platform/classes/components/object.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/picture.h"

PR_PUBLISH(TCellGraphic) {
  p.Property("CellType", &TCellGraphic::CellType, &TCellGraphic::SetCellType).NoDefault();
  p.Property("CellVAlign", &TCellGraphic::CellVAlign, &TCellGraphic::SetCellVAlign).NoDefault();
  p.Property("CellHAlign", &TCellGraphic::CellHAlign, &TCellGraphic::SetCellHAlign).NoDefault();
  p.Property("CellIndex", &TCellGraphic::CellIndex, &TCellGraphic::SetCellIndex).NoDefault();
  p.Property("CellTransparent", &TCellGraphic::CellTransparent, &TCellGraphic::SetCellTransparent).NoDefault();
  p.Property("CellCreated", &TCellGraphic::CellCreated, &TCellGraphic::SetCellCreated).NoDefault();
  p.Property("CellBoolean", &TCellGraphic::CellBoolean, &TCellGraphic::SetCellBoolean).NoDefault();
  p.Property("CellAngle", &TCellGraphic::CellAngle, &TCellGraphic::SetCellAngle).NoDefault();
  p.Property("CellValue", &TCellGraphic::CellValue, &TCellGraphic::SetCellValue);
  p.Property("CellErrFrom", &TCellGraphic::CellErrFrom, &TCellGraphic::SetCellErrFrom).NoDefault();
  p.Property("CellErrLen", &TCellGraphic::CellErrLen, &TCellGraphic::SetCellErrLen).NoDefault();
  p.Property("CellText", &TCellGraphic::CellText, &TCellGraphic::SetCellText);
}

// What is freed depends on the cell type: for most picture types and icons cellCreated_ marks the
// object as owned, while for ctImages the object is freed whatever the flag says. Types not listed
// free nothing, so a new type that owns an object needs a case here.
TCellGraphic::~TCellGraphic() {
  switch (cellType_) {
    case ctBitmap:
    case ctRadio:
    case ctPicture:
    case ctFilePicture:
    case ctBitButton:
      if (cellCreated_) FreeObject(cellBitmap_);
      break;
    case ctImages:
      FreeObject(cellBitmap_);
      break;
    case ctIcon:
      if (cellCreated_) FreeObject(cellIcon_);
      break;
    default:
      break;
  }
}

void TCellGraphic::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TCellGraphic*>(Source);
  // A source of another class, or null, is left to the inherited Assign.
  if (source == nullptr) return inherited::Assign(Source);
  cellType_ = source->cellType_;
  cellVAlign_ = source->cellVAlign_;
  cellHAlign_ = source->cellHAlign_;
  cellIndex_ = source->cellIndex_;
  cellTransparent_ = source->cellTransparent_;
  cellCreated_ = source->cellCreated_;
  cellBoolean_ = source->cellBoolean_;
  cellAngle_ = source->cellAngle_;
  cellValue_ = source->cellValue_;
  cellErrFrom_ = source->cellErrFrom_;
  cellErrLen_ = source->cellErrLen_;
  cellText_ = source->cellText_;
}

namespace {

// The picture's own size, as a picture or any graphic.
TPoint OwnPictureSize(TObject* Object) {
  // The casts are tried in turn; a null object or an unrelated class fails all of them and counts
  // as 0 by 0.
  if (const auto* picture = dynamic_cast<TPicture*>(Object)) return {picture->Width(), picture->Height()};
  if (const auto* graphic = dynamic_cast<TGraphic*>(Object)) return {graphic->Width(), graphic->Height()};
  if (const auto* file = dynamic_cast<TFilePicture*>(Object)) return {file->Width(), file->Height()};
  return {0, 0};
}

// Halves round away from zero, so 2.5 becomes 3.
Integer Rounded(double Value) { return static_cast<Integer>(std::lround(Value)); }

}   // namespace

// Works out the size at which a picture cell is drawn in the space given. For these cell types
// cellIndex_ serves as the padding taken off both dimensions, and cellAngle_ as the stretch mode.
TPoint TCellGraphic::GetPictureSize(Integer AvailWidth, Integer AvailHeight) const {
  if (cellType_ != ctPicture && cellType_ != ctFilePicture) return {0, 0};
  const TPoint own = OwnPictureSize(cellBitmap_);
  const Integer aw = AvailWidth - cellIndex_;
  const Integer ah = AvailHeight - cellIndex_;
  const bool fits = aw >= own.X && ah >= own.Y;
  // A picture with no width or height gets the ratio 1, which avoids a division by zero.
  double rw = own.X > 0 ? static_cast<double>(aw) / own.X : 1;
  double rh = own.Y > 0 ? static_cast<double>(ah) / own.Y : 1;
  // Mode 0 keeps the picture's own size, 1 fills the space regardless of proportions, and 2 scales
  // up or down in proportion. Modes 3 and 4 act only on a picture that does not fit: 3 fills the
  // space, 4 shrinks in proportion. Other values act like 0.
  switch (cellAngle_) {
    case 0:
      return own;
    case 1:
      return {aw, ah};
    case 3:
      return fits ? own : TPoint{aw, ah};
    case 4:
      if (fits) return own;
      // Example for mode 4: a 200 by 50 picture in 100 by 100 has the ratios 0.5 and 2; the second
      // is capped to 1, and the result is 100 by 25.
      rw = std::min(rw, 1.0);
      rh = std::min(rh, 1.0);
      break;
    case 2:
      break;
    default:
      return own;
  }
  // The smaller ratio governs, so the scaled side stays within the space while the other side
  // takes it up exactly. In mode 2 a 100 by 50 picture in 200 by 60 has the ratios 2 and 1.2 and
  // becomes 120 by 60.
  if (rw >= rh) return {Rounded(own.X * rh), ah};
  return {aw, Rounded(own.Y * rw)};
}
