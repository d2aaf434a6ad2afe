/*
 * Keeps a grid's columns and a collection of per-column settings in step, in both directions. A
 * setter on an item stores its value and then either reports the change to the collection or just
 * repaints the grid. The collection's Update passes item changes to the grid: column count, header
 * texts, repaint. When the grid itself adds or removes items to match its columns, it sets the
 * collection's NoRecursion flag, so that those changes do not come back through Update. Header
 * text flows both ways between item and header cell, and the grid's header list is rebuilt from
 * the items.
 */
#include "grid/string_grid/data/column_grid.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/menus/menu.h"
#include "platform/ui/graphics/pen.h"

// The values passed to Default equal the initial values of the fields in the class declaration;
// change the two together. EditLink and DefaultIndex are copied between items but not published
// here.
PR_PUBLISH(TGridColumnItem) {
  p.Property("Alignment", &TGridColumnItem::Alignment, &TGridColumnItem::SetAlignment).Default(taLeftJustify);
  p.Property("AutoMinSize", &TGridColumnItem::AutoMinSize, &TGridColumnItem::SetAutoMinSize).Default(0);
  p.Property("AutoMaxSize", &TGridColumnItem::AutoMaxSize, &TGridColumnItem::SetAutoMaxSize).Default(0);
  p.Property("Borders", &TGridColumnItem::Borders, &TGridColumnItem::SetBorders);
  p.Property("BorderPen", &TGridColumnItem::BorderPen, &TGridColumnItem::SetBorderPen);
  p.Property("CheckFalse", &TGridColumnItem::CheckFalse, &TGridColumnItem::SetCheckFalse);
  p.Property("CheckTrue", &TGridColumnItem::CheckTrue, &TGridColumnItem::SetCheckTrue);
  p.Property("Color", &TGridColumnItem::Color, &TGridColumnItem::SetColor);
  p.Property("ColumnPopup", &TGridColumnItem::ColumnPopup, &TGridColumnItem::SetColumnPopup);
  p.Property("ColumnPopupType", &TGridColumnItem::ColumnPopupType, &TGridColumnItem::SetColumnPopupType)
      .Default(cpFixedCellsRClick);
  p.Property("ComboItems", &TGridColumnItem::ComboItems, &TGridColumnItem::SetComboItems);
  p.Property("DropDownCount", &TGridColumnItem::DropDownCount, &TGridColumnItem::SetDropDownCount).Default(8);
  p.Property("EditLength", &TGridColumnItem::EditLength, &TGridColumnItem::SetEditLength).Default(0);
  p.Property("EditMask", &TGridColumnItem::EditMask, &TGridColumnItem::SetEditMask);
  p.Property("Editor", &TGridColumnItem::Editor, &TGridColumnItem::SetEditor).Default(edNormal);
  p.Property("Filter", &TGridColumnItem::Filter, &TGridColumnItem::SetFilter);
  p.Property("FilterCaseSensitive", &TGridColumnItem::FilterCaseSensitive, &TGridColumnItem::SetFilterCaseSensitive)
      .Default(false);
  p.Property("Fixed", &TGridColumnItem::Fixed, &TGridColumnItem::SetFixed).Default(false);
  p.Property("FloatFormat", &TGridColumnItem::FloatFormat, &TGridColumnItem::SetFloatFormat);
  p.Property("Font", &TGridColumnItem::Font, &TGridColumnItem::SetFont);
  p.Property("Header", &TGridColumnItem::Header, &TGridColumnItem::SetHeader);
  p.Property("HeaderAlignment", &TGridColumnItem::HeaderAlignment, &TGridColumnItem::SetHeaderAlignment)
      .Default(taLeftJustify);
  p.Property("HeaderFont", &TGridColumnItem::HeaderFont, &TGridColumnItem::SetHeaderFont);
  p.Property("MaxSize", &TGridColumnItem::MaxSize, &TGridColumnItem::SetMaxSize).Default(0);
  p.Property("MinSize", &TGridColumnItem::MinSize, &TGridColumnItem::SetMinSize).Default(0);
  p.Property("Name", &TGridColumnItem::Name, &TGridColumnItem::SetName);
  p.Property("Password", &TGridColumnItem::Password, &TGridColumnItem::SetPassword).Default(false);
  p.Property("PrintBorders", &TGridColumnItem::PrintBorders, &TGridColumnItem::SetPrintBorders);
  p.Property("PrintBorderPen", &TGridColumnItem::PrintBorderPen, &TGridColumnItem::SetPrintBorderPen);
  p.Property("PrintBorderCustom", &TGridColumnItem::PrintBorderCustom, &TGridColumnItem::SetPrintBorderCustom)
      .Default(true);
  p.Property("PrintColor", &TGridColumnItem::PrintColor, &TGridColumnItem::SetPrintColor).Default(clWhite);
  p.Property("PrintFont", &TGridColumnItem::PrintFont, &TGridColumnItem::SetPrintFont);
  p.Property("PrintFontCustom", &TGridColumnItem::PrintFontCustom, &TGridColumnItem::SetPrintFontCustom)
      .Default(true);
  p.Property("ReadOnly", &TGridColumnItem::ReadOnly, &TGridColumnItem::SetReadOnly).Default(false);
  p.Property("ShowBands", &TGridColumnItem::ShowBands, &TGridColumnItem::SetShowBands).Default(false);
  p.Property("SortStyle", &TGridColumnItem::SortStyle, &TGridColumnItem::SetSortStyle).Default(ssAutomatic);
  p.Property("SortPrefix", &TGridColumnItem::SortPrefix, &TGridColumnItem::SetSortPrefix);
  p.Property("SortSuffix", &TGridColumnItem::SortSuffix, &TGridColumnItem::SetSortSuffix);
  p.Property("SpinMax", &TGridColumnItem::SpinMax, &TGridColumnItem::SetSpinMax).Default(0);
  p.Property("SpinMin", &TGridColumnItem::SpinMin, &TGridColumnItem::SetSpinMin).Default(0);
  p.Property("SpinStep", &TGridColumnItem::SpinStep, &TGridColumnItem::SetSpinStep).Default(1);
  p.Property("Tag", &TGridColumnItem::Tag, &TGridColumnItem::SetTag).Default(0);
  // The width lives in the grid, not in the item, so the property reads and writes through Grid().
  p.Property("Width", &TGridColumnItem::Width, &TGridColumnItem::SetWidth);
}

PR_IMPLEMENT_CLASS(TGridColumnCollection)

PR_PUBLISH(TProColumnGrid) { p.Property("Columns", &TProColumnGrid::Columns, &TProColumnGrid::SetColumns); }

// ---- TGridColumnItem ----

TGridColumnItem::TGridColumnItem(TCollection* Collection)
    : TCollectionItem(Collection),
      color_(clWindow),
      font_(std::make_unique<TFont>()),
      headerFont_(std::make_unique<TFont>()),
      printFont_(std::make_unique<TFont>()),
      borderPen_(std::make_unique<TPen>()),
      printBorderPen_(std::make_unique<TPen>()),
      comboItems_(std::make_unique<TStringList>()),
      filter_(std::make_unique<TStringList>()) {
  // The pen colours are set before any handler is bound, so they raise no change notice. Without a
  // grid the constructor stops after them: the item keeps clWindow and default fonts, and no
  // OnChange is wired.
  borderPen_->SetColor(clSilver);
  printBorderPen_->SetColor(clBlack);
  TProColumnGrid* grid = Grid();
  if (grid == nullptr) return;
  color_ = grid->Color();
  font_->Assign(grid->Font());
  headerFont_->Assign(grid->Font());
  printFont_->Assign(grid->Font());
  // Bound only after the fonts have taken the grid's font, so that filling in a new item does not
  // report changes. The print font, print border pen and combo items get no handler, so editing
  // them triggers no update.
  font_->OnChange.Bind(this, &TGridColumnItem::FontChanged);
  headerFont_->OnChange.Bind(this, &TGridColumnItem::FontChanged);
  borderPen_->OnChange.Bind(this, &TGridColumnItem::FontChanged);
  filter_->OnChange.Bind(this, &TGridColumnItem::FilterChanged);
}

TGridColumnItem::~TGridColumnItem() = default;

TProColumnGrid* TGridColumnItem::Grid() const {
  // Null both for an item without a collection and for one in another kind of collection; callers
  // test for it.
  auto* columns = dynamic_cast<TGridColumnCollection*>(Collection());
  return columns == nullptr ? nullptr : columns->Grid();
}

void TGridColumnItem::Update() {
  // Reports a change of this item, which leads to TGridColumnCollection::Update. That may adjust
  // the column count and the headers, whereas InvalidateGrid only repaints.
  if (Collection() != nullptr) Changed(false);
}

void TGridColumnItem::InvalidateGrid() {
  if (TProColumnGrid* grid = Grid()) grid->Invalidate();
}

void TGridColumnItem::FontChanged(TObject*) { Update(); }
void TGridColumnItem::FilterChanged(TObject*) { InvalidateGrid(); }

// Values are written straight to the fields, so no setter runs for each one. Pens, the font and
// the filter are copied into the objects this item already owns, which keeps their OnChange
// bindings, while ColumnPopup_ and EditLink_ are plain pointers that both items then share. A
// field added here reaches both Assign and CopyColumnLook.
void TGridColumnItem::CopyLook(TGridColumnItem* Source) {
  alignment_ = Source->alignment_;
  headerAlignment_ = Source->headerAlignment_;
  borderPen_->Assign(Source->borderPen_.get());
  borders_ = Source->borders_;
  CheckFalse_ = Source->CheckFalse_;
  CheckTrue_ = Source->CheckTrue_;
  EditLength_ = Source->EditLength_;
  EditLink_ = Source->EditLink_;
  EditMask_ = Source->EditMask_;
  editor_ = Source->editor_;
  fixed_ = Source->fixed_;
  password_ = Source->password_;
  printBorderPen_->Assign(Source->printBorderPen_.get());
  PrintBorders_ = Source->PrintBorders_;
  PrintColor_ = Source->PrintColor_;
  printFont_->Assign(Source->printFont_.get());
  ReadOnly_ = Source->ReadOnly_;
  SortPrefix_ = Source->SortPrefix_;
  SortStyle_ = Source->SortStyle_;
  SortSuffix_ = Source->SortSuffix_;
  SpinMax_ = Source->SpinMax_;
  SpinMin_ = Source->SpinMin_;
  SpinStep_ = Source->SpinStep_;
  ColumnPopup_ = Source->ColumnPopup_;
  showBands_ = Source->showBands_;
  MinSize_ = Source->MinSize_;
  MaxSize_ = Source->MaxSize_;
  AutoMinSize_ = Source->AutoMinSize_;
  AutoMaxSize_ = Source->AutoMaxSize_;
  filter_->Assign(Source->filter_.get());
  FilterCaseSensitive_ = Source->FilterCaseSensitive_;
  defaultIndex_ = Source->defaultIndex_;
  floatFormat_ = Source->floatFormat_;
}

void TGridColumnItem::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TGridColumnItem*>(Source);
  // A source of another type is left to the base class.
  if (source == nullptr) return inherited::Assign(Source);
  CopyLook(source);
  color_ = source->color_;
  comboItems_->Assign(source->comboItems_.get());
  DropDownCount_ = source->DropDownCount_;
  font_->Assign(source->font_.get());
  header_ = source->header_;
  Name_ = source->Name_;
  Tag_ = source->Tag_;
}

void TGridColumnItem::CopyColumnLook(TGridColumnItem* Previous) {
  CopyLook(Previous);
  if (TProColumnGrid* grid = Grid()) {
    // The colour and font come from the grid rather than from the previous column, so a colour set
    // on one column does not spread to those added after it.
    color_ = grid->Color();
    font_->Assign(grid->Font());
  }
}

std::string TGridColumnItem::DisplayName() const {
  // With index 2 and the name Qty this gives "Col 2: Qty"; without a name, "Column 2".
  const std::string index = std::to_string(Index());
  return Name_.empty() ? "Column " + index : "Col " + index + ": " + Name_;
}

Integer TGridColumnItem::Width() const {
  TProColumnGrid* grid = Grid();
  // Index() counts hidden columns too, hence the grid's real-column functions here and in
  // SetWidth.
  return grid == nullptr ? 0 : grid->GetRealColWidth(Index());
}

void TGridColumnItem::SetWidth(Integer Value) {
  // Without a grid there is nowhere to keep a width, so the value is dropped.
  if (TProColumnGrid* grid = Grid()) grid->SetRealColWidth(Index(), Value);
}

void TGridColumnItem::SetAlignment(TAlignment Value) {
  alignment_ = Value;
  Update();
}

void TGridColumnItem::SetColor(TColor Value) {
  color_ = Value;
  Update();
}

void TGridColumnItem::SetShowBands(bool Value) {
  showBands_ = Value;
  Update();
}

void TGridColumnItem::SetFixed(bool Value) {
  fixed_ = Value;
  Update();
}

void TGridColumnItem::SetPassword(bool Value) {
  password_ = Value;
  Update();
}

void TGridColumnItem::SetBorders(TCellBorders Value) {
  borders_ = Value;
  Update();
}

void TGridColumnItem::SetFont(TFont* Value) {
  font_->Assign(Value);
  Update();
}

void TGridColumnItem::SetBorderPen(TPen* Value) {
  borderPen_->Assign(Value);
  Update();
}

void TGridColumnItem::SetHeader(const std::string& Value) {
  header_ = Value;
  TProColumnGrid* grid = Grid();
  if (grid == nullptr) return;
  // The cell is written before Update, because Update leads to SyncColumnHeaders, which fills an
  // empty header from its cell. In the other order, clearing a header would bring the old cell
  // text back.
  if (grid->FixedRows() > 0 && !grid->HeaderWriteLock()) {
    grid->SetCellText(Index(), 0, Value);
    Update();
  }
  // Reached when the cell was not written too, so the header list still shows the new text.
  grid->RebuildColumnHeaders();
}

void TGridColumnItem::SetEditor(TEditorType Value) {
  if (Value == editor_) return;
  // Worked out before editor_ is overwritten, as it needs the old value as well as the new one.
  const bool repaint = editor_ == edDataCheckBox || Value == edDataCheckBox;
  editor_ = Value;
  if (repaint) InvalidateGrid();
}

void TGridColumnItem::SetFloatFormat(const std::string& Value) {
  floatFormat_ = Value;
  InvalidateGrid();
}

void TGridColumnItem::SetHeaderAlignment(TAlignment Value) {
  headerAlignment_ = Value;
  InvalidateGrid();
}

void TGridColumnItem::SetHeaderFont(TFont* Value) {
  headerFont_->Assign(Value);
  InvalidateGrid();
}

// These four only copy into the owned object. Of them only the filter has a change handler, which
// is what repaints the grid after SetFilter.
void TGridColumnItem::SetComboItems(TStrings* Value) { comboItems_->Assign(Value); }
void TGridColumnItem::SetPrintFont(TFont* Value) { printFont_->Assign(Value); }
void TGridColumnItem::SetPrintBorderPen(TPen* Value) { printBorderPen_->Assign(Value); }
void TGridColumnItem::SetFilter(TStrings* Value) { filter_->Assign(Value); }

// ---- TGridColumnCollection ----

TGridColumnCollection::TGridColumnCollection(TProColumnGrid* AGrid)
    : TCollection(TGridColumnItem::StaticClass()), grid_(AGrid) {}

TPersistent* TGridColumnCollection::GetOwner() const { return grid_; }

void TGridColumnCollection::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  // While items are matched to the grid, their number is briefly out of step with its columns;
  // acting on it here would resize the grid again from a half-finished state.
  if (UpdateCount() > 0 || noRecursion_ || grid_->ComponentState().Contains(csLoading)) return;
  // Hidden columns keep their items but are not in ColCount. With 6 items, 1 hidden, ColCount 4
  // and FixedCols 1, columns is 5 and the grid goes to 5 columns. A result not above FixedCols
  // leaves the column count alone.
  const Integer columns = Count() - grid_->NumHiddenColumns();
  if (columns != grid_->ColCount() && columns > grid_->FixedCols()) grid_->ApplyColumnCount(columns);
  grid_->SyncColumnHeaders();
  grid_->Invalidate();
}

// ---- TProColumnGrid ----

TProColumnGrid::TProColumnGrid(TComponent* AOwner)
    : TProStringGrid(AOwner), columns_(std::make_unique<TGridColumnCollection>(this)) {
  // Adding the first items would otherwise call Update on a grid still under construction.
  columns_->SetNoRecursion(true);
  SyncColumnItems();
  columns_->SetNoRecursion(false);
}

TProColumnGrid::~TProColumnGrid() {
  // Items read the grid while they go.
  columns_->SetNoRecursion(true);
  // Freed here, while the grid is still whole. The flag matters: reset() clears columns_ before it
  // deletes the collection, so an Update that got through to the grid's sync methods would use a
  // null pointer.
  columns_.reset();
}

void TProColumnGrid::SetColumns(TGridColumnCollection* Value) { columns_->Assign(Value); }

void TProColumnGrid::ApplyColumnCount(Integer Count) {
  SetColCount(Count);
  // Held because each item added or deleted below reports a change to the collection.
  columns_->SetNoRecursion(true);
  SyncColumnItems();
  columns_->SetNoRecursion(false);
}

// Callers set NoRecursion around this. AllColCount includes hidden columns, so hiding a column
// does not lose its item; surplus items go from the end, which leaves the indexes of the others
// unchanged.
void TProColumnGrid::SyncColumnItems() {
  while (columns_->Count() < AllColCount()) AddColumnItem();
  while (columns_->Count() > AllColCount()) columns_->Delete(columns_->Count() - 1);
  if (!ComponentState().Contains(csDesigning)) return;
  for (Integer col = 0; col < ColCount(); ++col) SetCellText(col, FixedRows(), "Column " + std::to_string(col));
}

void TProColumnGrid::AddColumnItem() {
  TGridColumnItem* item = columns_->Add();
  // The new item is last, so its predecessor is at Count() - 2: with three items after the Add,
  // item 2 copies from item 1. The very first item has none and keeps its constructor values.
  if (columns_->Count() > 1) item->CopyColumnLook(columns_->Items(columns_->Count() - 2));
}

// Items without a header take the text of their header cell; the header list follows the items.
void TProColumnGrid::SyncColumnHeaders() {
  // Without fixed rows, row 0 is ordinary data and must not be taken as header text.
  if (FixedRows() <= 0) return;
  for (Integer i = 0; i < columns_->Count() && i < ColCount(); ++i) {
    TGridColumnItem* item = ColumnItem(i);
    const std::string cell = GetCellText(i, 0);
    // SetHeaderText rather than SetHeader, which would write the cell again and re-enter this
    // method through Update.
    if (item != nullptr && item->Header().empty() && !cell.empty()) item->SetHeaderText(cell);
  }
  RebuildColumnHeaders();
}

void TProColumnGrid::RebuildColumnHeaders() {
  TStrings* headers = ColumnHeaders();
  // Groups the clear and the adds into one change for whoever listens to the list.
  headers->BeginUpdate();
  headers->Clear();
  for (Integer i = 0; i < columns_->Count(); ++i)
    if (TGridColumnItem* item = ColumnItem(i)) headers->Add(item->Header());
  headers->EndUpdate();
}

// An item still being made (its own constructor not run yet) is no column item yet.
TGridColumnItem* TProColumnGrid::ColumnItem(Integer Index) const {
  // The qualified call avoids the collection's own Items, whose static_cast would claim the type
  // unchecked. The dynamic_cast yields null for an unfinished item, and callers skip it.
  return dynamic_cast<TGridColumnItem*>(columns_->TCollection::Items(Index));
}

// ---- The unit ----

namespace {

void InitializeProColumnGrid() {
  RegisterClasses({TGridColumnItem::StaticClass(), TGridColumnCollection::StaticClass(),
                   TProColumnGrid::StaticClass()});
}

void FinalizeProColumnGrid() {
  // Reverse order of registration.
  UnRegisterClass(TProColumnGrid::StaticClass());
  UnRegisterClass(TGridColumnCollection::StaticClass());
  UnRegisterClass(TGridColumnItem::StaticClass());
}

}   // namespace

const Unit ProColumnGridUnit{"ProColumnGrid", InitializeProColumnGrid, FinalizeProColumnGrid};
