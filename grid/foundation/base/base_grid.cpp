// TBaseGrid: creation, the published table, cell texts with the base-cell rule and the display
// hooks, the properties objects and the undo store link.
#include "grid/foundation/base/base_grid.h"

#include <memory>
#include <utility>

#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/base/pro_grid_undo_redo.h"
#include "grid/foundation/text/markup_text.h"
#include "grid/foundation/text/wide_cell_text.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/font.h"

// Stores and hands out cell texts and per-cell properties objects on top of the class library's
// string grid. Reads and writes of a text first find the cell that holds it, the base cell of a
// merged range, and reads then pass through the display hooks. Ownership of properties rests on
// one set of addresses, ownProperties_: an object is entered when the grid makes or receives it
// and removed when the grid deletes it. A pointer in a slot counts as properties only if the set
// contains it. The raw accessors bypass all this, which is why the reset methods must order their
// steps with care.
PR_PUBLISH(TBaseGrid) {
  // The inherited entries of DefaultDrawing and GridLineWidth are replaced by the base grid's own.
  p.Property("DefaultDrawing", &TBaseGrid::DefaultDrawing, &TBaseGrid::SetDefaultDrawing).Default(false);
  p.Property("GridLineWidth", &TBaseGrid::GridLineWidth, &TBaseGrid::SetGridLineWidth).Default(1);
  // A base grid draws its focused cell as selected from the start, so its options' default says so.
  p.Property("Options", &TCustomGrid::Options, &TCustomGrid::SetOptions)
      .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
                            goDrawFocusSelected});
  p.Property("GridLineColor", &TBaseGrid::GridLineColor, &TBaseGrid::SetGridLineColor)
      .Type(ColorTypeInfo())
      .Default(clSilver);
  p.Property("UndoRedo", &TBaseGrid::UndoRedo, &TBaseGrid::SetUndoRedo);
  p.Property("ActiveRowShow", &TBaseGrid::ActiveRowShow, &TBaseGrid::SetActiveRowShow).Default(false);
  p.Property("ActiveRowColor", &TBaseGrid::ActiveRowColor, &TBaseGrid::SetActiveRowColor)
      .Type(ColorTypeInfo())
      .Default(clInfoBk);
}

TBaseGrid::TBaseGrid(TComponent* AOwner)
    : TStringGrid(AOwner), gridLineColor_(clSilver), activeRowColor_(clInfoBk) {
  // The qualified calls reach the inherited settings only; gridLineWidth_ stays 1, so the grid
  // reports a width of 1 while the inherited one is 0.
  TStringGrid::SetDefaultDrawing(false);
  TStringGrid::SetGridLineWidth(0);
  SetOptions(Options() + TGridOptions{goDrawFocusSelected});
}

TBaseGrid::~TBaseGrid() {
  // The walk needs the inherited cell store, which still exists while this body runs. After
  // ReleaseAllCellObjects the slots are already empty and the walk is skipped.
  if (!cellObjectsReleased_) FreeAllCellProperties();
}

// ---- Properties ----

void TBaseGrid::SetDefaultDrawing(bool Value) {
  defaultDrawing_ = Value;
  // Value is not passed on: with true the inherited grid would paint the cells as well.
  TStringGrid::SetDefaultDrawing(false);
}

void TBaseGrid::SetGridLineWidth(Integer Value) {
  if (Value == gridLineWidth_) return;
  gridLineWidth_ = Value;
  Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor Value) {
  if (Value == gridLineColor_) return;
  gridLineColor_ = Value;
  Invalidate();
}

void TBaseGrid::SetActiveRowShow(bool Value) {
  if (Value == activeRowShow_) return;
  activeRowShow_ = Value;
  Invalidate();
}

void TBaseGrid::SetActiveRowColor(TColor Value) {
  if (Value == activeRowColor_) return;
  activeRowColor_ = Value;
  Invalidate();
}

void TBaseGrid::SetUndoRedo(TProGridUndoRedo* Value) {
  undoRedo_ = Value;
  if (Value == nullptr) return;
  Value->SetGrid(this);
  // Asks the store to report its own destruction, so that Notification can clear undoRedo_ before
  // the pointer goes stale.
  Value->FreeNotification(this);
}

void TBaseGrid::Notification(TComponent* AComponent, TOperation Operation) {
  if (Operation == opRemove && AComponent == undoRedo_) undoRedo_ = nullptr;
  inherited::Notification(AComponent, Operation);
}

// ---- Cell texts ----

std::string TBaseGrid::GetCellText(Integer ACol, Integer ARow) {
  std::string text;
  ReadCellText(ACol, ARow, text);
  return text;
}

void TBaseGrid::ReadCellText(Integer ACol, Integer ARow, std::string& Text) {
  // A cell with an empty object slot holds no properties, so it is its own base cell: its stored
  // cell is read once (the import reads every cell of a large grid this way).
  const TGridCells::Cell* cell = &StoredCell(ACol, ARow);
  Integer baseCol = ACol, baseRow = ARow;
  if (cell->Object != nullptr) {
    const TPoint base = GetBaseCell(ACol, ARow);
    baseCol = base.X;
    baseRow = base.Y;
    cell = &StoredCell(baseCol, baseRow);
  }
  Text = cell->Text;
  // The base row decides, not the row asked for. With realRowCount_ 10, a cell in row 10 covered
  // from row 9 still goes through the hooks, as row 9. Until SetRealRowCount is called the count
  // is 0 and no row reaches them.
  if (baseRow >= realRowCount_) return;
  DoGetDisplText(baseCol, baseRow, Text);
  // The handler is tested before converting, so a grid without one skips decoding and encoding. An
  // override of DoGetDisplWideText is therefore not called from here unless a handler is assigned.
  if (OnGetDisplWideText) {
    std::u16string wide = DecodeWideCellText(Text);
    DoGetDisplWideText(baseCol, baseRow, wide);
    Text = EncodeWideCellText(wide);
  }
}

void TBaseGrid::SetCellText(Integer ACol, Integer ARow, const std::string& Value) {
  if (HasCellProperties(ACol, ARow)) {
    const TPoint base = GetBaseCell(ACol, ARow);
    TStringGrid::SetCells(base.X, base.Y, Value);
    if (Parent() != nullptr) RepaintCell(ACol, ARow);
  } else {
    TStringGrid::SetCells(ACol, ARow, Value);
  }
  // Tests the row the caller named, so a write to a covered cell in the last row is reported even
  // when its text went to a base cell higher up.
  if (lastRowIsFooter_ && ARow == RowCount() - 1) FooterRowChanged();
}

std::string TBaseGrid::GetRawCellText(Integer ACol, Integer ARow) const { return StoredCell(ACol, ARow).Text; }

void TBaseGrid::SetRawCellText(Integer ACol, Integer ARow, const std::string& Value) {
  StoredCell(ACol, ARow).Text = Value;
}

TObject* TBaseGrid::GetRawCellObject(Integer ACol, Integer ARow) const { return StoredCell(ACol, ARow).Object; }

void TBaseGrid::SetRawCellObject(Integer ACol, Integer ARow, TObject* Value) { StoredCell(ACol, ARow).Object = Value; }

void TBaseGrid::DoGetDisplText(Integer ACol, Integer ARow, std::string& Value) {
  OnGetDisplText(this, ACol, ARow, Value);
}

void TBaseGrid::DoGetDisplWideText(Integer ACol, Integer ARow, std::u16string& Value) {
  OnGetDisplWideText(this, ACol, ARow, Value);
}

// ---- Properties objects ----

TCellProperties* TBaseGrid::PropertiesAt(Integer ACol, Integer ARow) const {
  return OwnProperties(StoredCell(ACol, ARow).Object);
}

TCellProperties* TBaseGrid::OwnProperties(TObject* Object) const {
  // The address is looked up before the cast, and the cast is valid because only TCellProperties
  // pointers are ever inserted.
  if (Object == nullptr || !ownProperties_.contains(Object)) return nullptr;
  return static_cast<TCellProperties*>(Object);
}

void TBaseGrid::DeleteProperties(TObject* Object) {
  // For an unknown object this holds nullptr and nothing happens. Otherwise the address leaves the
  // set first and the object is deleted on return, so a later object at the same address is not
  // taken for properties.
  std::unique_ptr<TCellProperties> properties(OwnProperties(Object));
  if (properties != nullptr) ownProperties_.erase(Object);
}

bool TBaseGrid::HasCellProperties(Integer ACol, Integer ARow) const { return PropertiesAt(ACol, ARow) != nullptr; }

TCellProperties* TBaseGrid::GetCellProperties(Integer ACol, Integer ARow) {
  if (TCellProperties* props = PropertiesAt(ACol, ARow)) return props;
  auto* props = new TCellProperties(this, ACol, ARow);
  // Registered and put in the slot before the style is asked for, so an override of
  // GetInitialCellStyle that looks up this cell finds these properties instead of making a second
  // set. A program's own object in the slot is replaced, not freed.
  ownProperties_.insert(props);
  SetRawCellObject(ACol, ARow, props);
  TFont font;
  TBrush brush;
  TColor colorTo = clNone;
  TAlignment alignment = taLeftJustify;
  TVAlignment vAlignment = vtaTop;
  bool wordWrap = defaultWordWrap_;
  TCellGradientDirection direction = GradientVertical;
  // The locals above are starting values: an override that fills only some of them leaves the
  // others at these defaults.
  GetInitialCellStyle(ACol, ARow, &font, &brush, colorTo, alignment, vAlignment, wordWrap, direction);
  props->SetAlignment(alignment);
  props->SetVAlignment(vAlignment);
  props->SetWordWrap(wordWrap);
  props->SetFontName(font.Name());
  props->SetFontSize(font.Size());
  props->SetFontStyle(font.Style());
  props->SetFontColor(font.Color());
  props->SetBrushColor(brush.Color());
  props->SetBrushColorTo(colorTo);
  props->SetGradientDirection(direction);
  return props;
}

void TBaseGrid::SetCellProperties(Integer ACol, Integer ARow, TCellProperties* Props) {
  // Props must be another object than the one now in the slot, because that one is freed before
  // Props is stored.
  FreeCellProperties(ACol, ARow);
  if (Props != nullptr) ownProperties_.insert(Props);
  SetRawCellObject(ACol, ARow, Props);
}

void TBaseGrid::FreeCellProperties(Integer ACol, Integer ARow) {
  DeleteProperties(GetRawCellObject(ACol, ARow));
  // The slot is emptied even when it held a program's object, which DeleteProperties leaves alone.
  SetRawCellObject(ACol, ARow, nullptr);
}

// Row by row: a row's cells lie side by side in the store.
void TBaseGrid::FreeCellPropertiesRange(Integer FromCol, Integer FromRow, Integer ToCol, Integer ToRow) {
  for (Integer row = FromRow; row <= ToRow; ++row)
    for (Integer col = FromCol; col <= ToCol; ++col) FreeCellProperties(col, row);
}

// The bounds are inclusive, hence the - 1; a count of 0 gives an upper bound of -1 and the loops
// do not run.
void TBaseGrid::FreeAllCellProperties() { FreeCellPropertiesRange(0, 0, ColCount() - 1, RowCount() - 1); }

// Row by row, as FreeCellPropertiesRange: a row's cells lie side by side in the store.
void TBaseGrid::ReleaseAllCellObjects(TFunctionRef<void(TObject*)> Release) {
  for (Integer row = 0; row < RowCount(); ++row) {
    for (Integer col = 0; col < ColCount(); ++col) {
      TObject*& object = StoredCell(col, row).Object;
      // The slot is emptied before Release runs, so code called from there cannot meet a pointer
      // to a freed object in it.
      if (object != nullptr) Release(std::exchange(object, nullptr));
    }
  }
  cellObjectsReleased_ = true;
}

void TBaseGrid::ResetColumn(Integer ACol) {
  for (Integer row = 0; row < RowCount(); ++row) {
    // Has to precede the text write: with its properties still in place, a covered cell would send
    // the "" to its base cell and keep its own text. The object stays in ownProperties_, so a
    // caller that kept the pointer can put it back or hand it to DeleteProperties.
    SetRawCellObject(ACol, row, nullptr);
    SetCellText(ACol, row, "");
  }
}

void TBaseGrid::ResetRow(Integer ARow) {
  for (Integer col = 0; col < ColCount(); ++col) {
    SetRawCellObject(col, ARow, nullptr);
    // On the last row with lastRowIsFooter_ set, each pass of this loop also calls
    // FooterRowChanged.
    SetCellText(col, ARow, "");
  }
}

void TBaseGrid::ResetCell(Integer ACol, Integer ARow) {
  // The reverse order of ResetColumn and ResetRow: the properties are still in the slot, so the
  // write follows a covered cell to its base.
  SetCellText(ACol, ARow, "");
  SetRawCellObject(ACol, ARow, nullptr);
}

TObject* TBaseGrid::GetCellGraphicObject(Integer ACol, Integer ARow) const {
  const TCellProperties* props = PropertiesAt(ACol, ARow);
  return props != nullptr ? props->GraphicObject() : nullptr;
}

void TBaseGrid::SetCellGraphicObject(Integer ACol, Integer ARow, TObject* Graphic) {
  // Judged by the text after the display hooks, so a blank cell for which a handler supplies text
  // gets no placeholder.
  const bool wasEmpty = GetCellText(ACol, ARow).empty();
  if (wasEmpty) SetCellText(ACol, ARow, " ");
  // Must stay between the two writes, since the properties may be made here and their initial
  // style may depend on the cell's text. The graphic goes to this cell's own properties, without a
  // step to the base cell.
  GetCellProperties(ACol, ARow)->SetGraphicObject(Graphic);
  if (wasEmpty) SetCellText(ACol, ARow, "");
}

void TBaseGrid::GetInitialCellStyle(Integer, Integer, TFont* AFont, TBrush* ABrush, TColor& ColorTo,
                                    TAlignment& Alignment, TVAlignment& VAlignment, bool& WordWrap,
                                    TCellGradientDirection& GradientDirection) {
  AFont->Assign(Font());
  ABrush->SetColor(Color());
  ColorTo = clNone;
  Alignment = taLeftJustify;
  VAlignment = vtaTop;
  WordWrap = defaultWordWrap_;
  GradientDirection = GradientVertical;
}

// Works on the displayed text, so a covered cell reads as its base cell and the display hooks have
// their say before the markup is removed.
std::string TBaseGrid::AccessibleCellText(Integer ACol, Integer ARow) { return StripMarkup(GetCellText(ACol, ARow)); }
