// TSortSettings; see sort_settings.h.
#include "grid/string_grid/settings/sort_settings.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/ui/pictures/bitmap.h"

// Publishes the sort settings and implements the members that do more than store a value. Show
// compares before it stores and then fires OnChange; Row asks the grid for its fixed rows through
// OnGetFixedRows before it stores. The glyph setters copy into bitmaps made by the constructor. A
// default given here has to equal the value the field starts with in the header, or a setting left
// out of a stream would read back differently.
PR_PUBLISH(TSortSettings) {
  p.Property("AutoColumnMerge", &TSortSettings::AutoColumnMerge, &TSortSettings::SetAutoColumnMerge).Default(false);
  p.Property("AutoFormat", &TSortSettings::AutoFormat, &TSortSettings::SetAutoFormat).Default(true);
  p.Property("AutoSortForGrouping", &TSortSettings::AutoSortForGrouping, &TSortSettings::SetAutoSortForGrouping)
      .Default(true);
  p.Property("BlankPos", &TSortSettings::BlankPos, &TSortSettings::SetBlankPos).Default(blFirst);
  p.Property("Column", &TSortSettings::Column, &TSortSettings::SetColumn).Default(0);
  p.Property("Direction", &TSortSettings::Direction, &TSortSettings::SetDirection).Default(sdAscending);
  p.Property("DownGlyph", &TSortSettings::DownGlyph, &TSortSettings::SetDownGlyph);
  p.Property("FixedCols", &TSortSettings::FixedCols, &TSortSettings::SetFixedCols).Default(false);
  p.Property("Full", &TSortSettings::Full, &TSortSettings::SetFull).Default(true);
  p.Property("IgnoreBlanks", &TSortSettings::IgnoreBlanks, &TSortSettings::SetIgnoreBlanks).Default(false);
  p.Property("IndexColor", &TSortSettings::IndexColor, &TSortSettings::SetIndexColor)
      .Type(ColorTypeInfo())
      .Default(clYellow);
  p.Property("IndexDownGlyph", &TSortSettings::IndexDownGlyph, &TSortSettings::SetIndexDownGlyph);
  p.Property("IndexShow", &TSortSettings::IndexShow, &TSortSettings::SetIndexShow).Default(false);
  p.Property("IndexUpGlyph", &TSortSettings::IndexUpGlyph, &TSortSettings::SetIndexUpGlyph);
  p.Property("InitSortDirection", &TSortSettings::InitSortDirection, &TSortSettings::SetInitSortDirection)
      .Default(sdAscending);
  p.Property("NormalCellsOnly", &TSortSettings::NormalCellsOnly, &TSortSettings::SetNormalCellsOnly).Default(false);
  p.Property("Row", &TSortSettings::Row, &TSortSettings::SetRow).Default(0);
  p.Property("Show", &TSortSettings::Show, &TSortSettings::SetShow).Default(false);
  p.Property("SingleColumn", &TSortSettings::SingleColumn, &TSortSettings::SetSingleColumn).Default(false);
  p.Property("UndoSort", &TSortSettings::UndoSort, &TSortSettings::SetUndoSort).Default(false);
  p.Property("UpGlyph", &TSortSettings::UpGlyph, &TSortSettings::SetUpGlyph);
}

// The bitmaps exist from the start because the glyph setters and Assign dereference them without a
// test.
TSortSettings::TSortSettings()
    : upGlyph_(std::make_unique<TBitmap>()),
      downGlyph_(std::make_unique<TBitmap>()),
      indexUpGlyph_(std::make_unique<TBitmap>()),
      indexDownGlyph_(std::make_unique<TBitmap>()) {}

// Defaulted here and not in the header, where TBitmap is only declared: deleting through
// unique_ptr needs the complete class.
TSortSettings::~TSortSettings() = default;

void TSortSettings::SetShow(bool Value) {
  if (Value == show_) return;
  show_ = Value;
  OnChange(this);
}

void TSortSettings::SetRow(Integer Value) {
  if (OnGetFixedRows) {
    // A handler that leaves its argument alone yields 0 fixed rows, and then even row 0 is
    // refused.
    Integer fixedRows = 0;
    OnGetFixedRows(this, fixedRows);
    // With 2 fixed rows, 0 and 1 pass and 2 raises. The throw comes before the store, so a refused
    // value leaves the old row in place.
    if (Value >= fixedRows) throw Exception(SSortRowTooLarge);
  }
  row_ = Value;
}

// The object's own bitmap stays and only takes new content, so a pointer obtained earlier from the
// getter remains valid.
void TSortSettings::SetUpGlyph(TBitmap* Value) { upGlyph_->Assign(Value); }
void TSortSettings::SetDownGlyph(TBitmap* Value) { downGlyph_->Assign(Value); }
void TSortSettings::SetIndexUpGlyph(TBitmap* Value) { indexUpGlyph_->Assign(Value); }
void TSortSettings::SetIndexDownGlyph(TBitmap* Value) { indexDownGlyph_->Assign(Value); }

void TSortSettings::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TSortSettings*>(Source);
  // A null Source ends here too. The base Assign is not called, so a foreign source raises
  // nothing.
  if (source == nullptr) return;
  AutoSortForGrouping_ = source->AutoSortForGrouping_;
  AutoColumnMerge_ = source->AutoColumnMerge_;
  Column_ = source->Column_;
  IndexShow_ = source->IndexShow_;
  IndexColor_ = source->IndexColor_;
  Full_ = source->Full_;
  SingleColumn_ = source->SingleColumn_;
  IgnoreBlanks_ = source->IgnoreBlanks_;
  BlankPos_ = source->BlankPos_;
  AutoFormat_ = source->AutoFormat_;
  Direction_ = source->Direction_;
  InitSortDirection_ = source->InitSortDirection_;
  FixedCols_ = source->FixedCols_;
  NormalCellsOnly_ = source->NormalCellsOnly_;
  UndoSort_ = source->UndoSort_;
  // Written to the fields and not through the setters, so copying neither fires OnChange nor asks
  // OnGetFixedRows. The events themselves are not copied: the target keeps its own bindings.
  show_ = source->show_;
  row_ = source->row_;
  // The glyphs go through their setters since a unique_ptr cannot be copied and both objects must
  // go on owning separate bitmaps.
  SetUpGlyph(source->UpGlyph());
  SetDownGlyph(source->DownGlyph());
  SetIndexUpGlyph(source->IndexUpGlyph());
  SetIndexDownGlyph(source->IndexDownGlyph());
}
