/*
 * Keeps the look, editor, control and merge state of one grid cell and publishes them as named
 * properties. The setters shown here store their value and then have the owner grid repaint the
 * cell at the stored owner position, which covers the whole range if the cell is merged. The grid
 * finds its way from a covered cell to the base cell through ResolveBaseCell.
 */
#include "grid/foundation/base/cell_properties.h"

#include "grid/foundation/base/base_grid.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/controls/control.h"

PR_PUBLISH(TCellProperties) {
  p.Property("OwnerCol", &TCellProperties::OwnerCol, &TCellProperties::SetOwnerCol).NoDefault();
  p.Property("OwnerRow", &TCellProperties::OwnerRow, &TCellProperties::SetOwnerRow).NoDefault();
  p.Property("CellObject", &TCellProperties::CellObject, &TCellProperties::SetCellObject);
  p.Property("BrushStyle", &TCellProperties::BrushStyle, &TCellProperties::SetBrushStyle).Default(bsSolid);
  p.Property("BrushColor", &TCellProperties::BrushColor, &TCellProperties::SetBrushColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("BrushColorTo", &TCellProperties::BrushColorTo, &TCellProperties::SetBrushColorTo)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("FontSize", &TCellProperties::FontSize, &TCellProperties::SetFontSize).Default(0);
  p.Property("FontColor", &TCellProperties::FontColor, &TCellProperties::SetFontColor)
      .Type(ColorTypeInfo())
      .Default(clNone);
  p.Property("FontStyle", &TCellProperties::FontStyle, &TCellProperties::SetFontStyle).Default(TFontStyles{});
  // A span of -1 marks a cell in no range. Together with IsBaseCell true this is the state
  // SplitCells restores, so the defaults and that code must agree.
  p.Property("CellSpanY", &TCellProperties::CellSpanY, &TCellProperties::SetCellSpanY).Default(-1);
  p.Property("CellSpanX", &TCellProperties::CellSpanX, &TCellProperties::SetCellSpanX).Default(-1);
  p.Property("BorderWidth", &TCellProperties::BorderWidth, &TCellProperties::SetBorderWidth).Default(0);
  p.Property("BorderColor", &TCellProperties::BorderColor, &TCellProperties::SetBorderColor)
      .Type(ColorTypeInfo())
      .Default(clBlack);
  p.Property("Alignment", &TCellProperties::Alignment, &TCellProperties::SetAlignment).Default(taLeftJustify);
  p.Property("VAlignment", &TCellProperties::VAlignment, &TCellProperties::SetVAlignment).Default(vtaTop);
  p.Property("WordWrap", &TCellProperties::WordWrap, &TCellProperties::SetWordWrap).Default(true);
  p.Property("IsBaseCell", &TCellProperties::IsBaseCell, &TCellProperties::SetIsBaseCell).Default(true);
  p.Property("NodeLevel", &TCellProperties::NodeLevel, &TCellProperties::SetNodeLevel).Default(0);
  p.Property("Editor", &TCellProperties::Editor, &TCellProperties::SetEditor).Default(edNormal);
  p.Property("FontName", &TCellProperties::FontName, &TCellProperties::SetFontName);
  p.Property("ReadOnly", &TCellProperties::ReadOnly, &TCellProperties::SetReadOnly).Default(false);
  p.Property("GradientDirection", &TCellProperties::GradientDirection, &TCellProperties::SetGradientDirection)
      .Default(GradientVertical);
  p.Property("Control", &TCellProperties::Control, &TCellProperties::SetControl);
}

// Without an owner grid word wrap starts as true. The field is set directly, so construction
// causes no repaint.
TCellProperties::TCellProperties(TBaseGrid* AOwner, Integer ACol, Integer ARow)
    : ownerGrid_(AOwner),
      ownerCol_(ACol),
      ownerRow_(ARow),
      wordWrap_(AOwner == nullptr || AOwner->DefaultWordWrap()) {}

void TCellProperties::Assign(TPersistent* Source) {
  // The cast also gives null for a null Source, so that case goes to the inherited method as well.
  auto* source = dynamic_cast<TCellProperties*>(Source);
  if (source == nullptr) return inherited::Assign(Source);
  // The merge state is copied as plain numbers and no other cell is adjusted, so keeping the range
  // sound is up to the caller. ownerGrid_ is left alone.
  isBaseCell_ = source->isBaseCell_;
  cellSpanX_ = source->cellSpanX_;
  cellSpanY_ = source->cellSpanY_;
  ownerRow_ = source->ownerRow_;
  ownerCol_ = source->ownerCol_;
  alignment_ = source->alignment_;
  borderColor_ = source->borderColor_;
  borderWidth_ = source->borderWidth_;
  brushColor_ = source->brushColor_;
  brushStyle_ = source->brushStyle_;
  fontColor_ = source->fontColor_;
  fontStyle_ = source->fontStyle_;
  fontName_ = source->fontName_;
  fontSize_ = source->fontSize_;
  readOnly_ = source->readOnly_;
  editor_ = source->editor_;
  vAlignment_ = source->vAlignment_;
  // The one setter used here, so that the copy ends in a repaint request. The spans and the owner
  // position are copied earlier because the repainted rectangle depends on them.
  SetWordWrap(source->wordWrap_);
  nodeLevel_ = source->nodeLevel_;
  // The control itself is not duplicated: both objects refer to the same one afterwards.
  control_ = source->control_;
}

TPoint TCellProperties::ResolveBaseCell(Integer ACol, Integer ARow) const {
  // Only a covered cell's spans are distances; a base cell's are its extent and must not be
  // subtracted. Cell (5, 7) with spans 2 and 1 resolves to (3, 6). The position comes from the
  // caller, not from ownerCol_ and ownerRow_.
  if (!isBaseCell_ && cellSpanX_ != -1 && cellSpanY_ != -1) return TPoint{ACol - cellSpanX_, ARow - cellSpanY_};
  return TPoint{ACol, ARow};
}

void TCellProperties::SetBrushColor(TColor Value) {
  // There is no test for an unchanged value, so setting the same colour again also repaints.
  brushColor_ = Value;
  RepaintOwnerCell();
}

void TCellProperties::SetBrushColorTo(TColor Value) {
  brushColorTo_ = Value;
  RepaintOwnerCell();
}

void TCellProperties::SetVAlignment(TVAlignment Value) {
  vAlignment_ = Value;
  RepaintOwnerCell();
}

void TCellProperties::SetWordWrap(bool Value) {
  wordWrap_ = Value;
  RepaintOwnerCell();
}

void TCellProperties::RepaintOwnerCell() {
  // Without an owner a setter just stores its value, and RepaintCell itself returns early while
  // the grid has no window, so properties can be set before the grid is shown.
  if (ownerGrid_ != nullptr) ownerGrid_->RepaintCell(ownerCol_, ownerRow_);
}
