// TProStringGrid: the private clipboard format, written and read (see pro_string_grid.h and
// docs/grid-clipboard.md), and its record classes (cell_range_stream.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grid/foundation/base/cell_properties.h"
#include "grid/foundation/markup/file_picture.h"
#include "grid/string_grid/data/cell_graphic.h"
#include "grid/string_grid/data/int_list.h"
#include "grid/string_grid/exchange/cell_range_stream.h"
#include "grid/string_grid/pro_string_grid.h"
#include "grid/string_grid/settings/navigation.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/streams/stream.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/int_text.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/pictures/icon.h"
#include "platform/ui/pictures/picture.h"

// ---- The record classes ----

PR_PUBLISH(TGridPropIO) {
  // The published names are written into the stream with their values, so renaming one changes the
  // format that other grids have to read.
  p.Property("ColCount", &TGridPropIO::ColCount);
  p.Property("RowCount", &TGridPropIO::RowCount);
  p.Property("ColWidths", &TGridPropIO::ColWidths);
  p.Property("RowHeights", &TGridPropIO::RowHeights);
  p.Property("FullGrid", &TGridPropIO::FullGrid);
  p.Property("ID", &TGridPropIO::ID);
}

PR_PUBLISH(TGridCellIO) {
  p.Property("Col", &TGridCellIO::Col);
  p.Property("Row", &TGridCellIO::Row);
  p.Property("Cell", &TGridCellIO::Cell);
  // Tells the reader that a TGridCellPropIO record follows. If it disagreed with what was written,
  // the reader would take the next record for the wrong class and refuse the stream.
  p.Property("HasProp", &TGridCellIO::HasProp);
}

PR_PUBLISH(TGridCellPropIO) {
  p.Property("CellProperties", &TGridCellPropIO::CellProperties, &TGridCellPropIO::SetCellProperties);
  // Does the same for the next step: when set, a TGridGraphicIO record follows, and after it a
  // payload record for the kinds that have one.
  p.Property("HasGraphic", &TGridCellPropIO::HasGraphic);
}

PR_PUBLISH(TGridGraphicIO) {
  p.Property("CellGraphic", &TGridGraphicIO::CellGraphic, &TGridGraphicIO::SetCellGraphic);
}

PR_PUBLISH(TGridBMPIO) { p.Property("Bitmap", &TGridBMPIO::Bitmap, &TGridBMPIO::SetBitmap); }
PR_PUBLISH(TGridIconIO) { p.Property("Icon", &TGridIconIO::Icon, &TGridIconIO::SetIcon); }
PR_PUBLISH(TGridPicIO) { p.Property("Picture", &TGridPicIO::Picture, &TGridPicIO::SetPicture); }
PR_PUBLISH(TGridFilePicIO) { p.Property("Picture", &TGridFilePicIO::Picture, &TGridFilePicIO::SetPicture); }
// Serves two kinds of graphic: the strings of a ctRadio cell, and the numbers of a ctImages cell
// as one comma text.
PR_PUBLISH(TGridSLIO) { p.Property("Strings", &TGridSLIO::Strings, &TGridSLIO::SetStrings); }

TGridCellPropIO::TGridCellPropIO(TComponent* AOwner)
    : TComponent(AOwner), properties_(std::make_unique<TCellProperties>(nullptr, 0, 0)) {}
TGridCellPropIO::~TGridCellPropIO() = default;
// Copies into the object the record owns, so Value stays with the caller. The setters of the other
// record classes work the same way.
void TGridCellPropIO::SetCellProperties(TCellProperties* Value) { properties_->Assign(Value); }

TGridGraphicIO::TGridGraphicIO(TComponent* AOwner) : TComponent(AOwner), graphic_(std::make_unique<TCellGraphic>()) {}
TGridGraphicIO::~TGridGraphicIO() = default;
void TGridGraphicIO::SetCellGraphic(TCellGraphic* Value) { graphic_->Assign(Value); }

TGridBMPIO::TGridBMPIO(TComponent* AOwner) : TComponent(AOwner), bitmap_(std::make_unique<TBitmap>()) {}
TGridBMPIO::~TGridBMPIO() = default;
void TGridBMPIO::SetBitmap(TBitmap* Value) { bitmap_->Assign(Value); }

TGridIconIO::TGridIconIO(TComponent* AOwner) : TComponent(AOwner), icon_(std::make_unique<TIcon>()) {}
TGridIconIO::~TGridIconIO() = default;
void TGridIconIO::SetIcon(TIcon* Value) { icon_->Assign(Value); }

TGridPicIO::TGridPicIO(TComponent* AOwner) : TComponent(AOwner), picture_(std::make_unique<TPicture>()) {}
TGridPicIO::~TGridPicIO() = default;
void TGridPicIO::SetPicture(TPicture* Value) { picture_->Assign(Value); }

TGridFilePicIO::TGridFilePicIO(TComponent* AOwner) : TComponent(AOwner), picture_(std::make_unique<TFilePicture>()) {}
TGridFilePicIO::~TGridFilePicIO() = default;
void TGridFilePicIO::SetPicture(TFilePicture* Value) { picture_->Assign(Value); }

TGridSLIO::TGridSLIO(TComponent* AOwner) : TComponent(AOwner), strings_(std::make_unique<TStringList>()) {}
TGridSLIO::~TGridSLIO() = default;
void TGridSLIO::SetStrings(TStringList* Value) { strings_->Assign(Value); }

namespace {

// The most cells a grid may hold after a paste of the private format grew it (or a whole grid
// pasted set its counts): larger headers are refused before anything changes.
constexpr Int64 kMaxPastedGridCells = Int64{1} << 24;

// Raises EReadError, the type ReadRecord also passes through unchanged, so bad content and failed
// reads reach the caller as one kind of error.
[[noreturn]] void InvalidStream() { throw EReadError(classes_text::kInvalidImage); }

void CheckGridCells(Int64 Cols, Int64 Rows) {
  // The parameters are 64 bits wide because 65536 by 65536 would wrap to 0 in 32 bits and pass. A
  // grid of 4096 by 4096 is exactly 1 << 24 cells and is still allowed.
  if (Cols * Rows > kMaxPastedGridCells) InvalidStream();
}

// The graphic kinds whose payload travels in a record of its own.
bool HasPayloadRecord(TCellType Kind) {
  switch (Kind) {
    case ctBitmap:
    case ctBitButton:
    case ctIcon:
    case ctRadio:
    case ctImages:
    case ctPicture:
    case ctFilePicture:
      return true;
    default:
      return false;
  }
}

// A graphic the grid does not own travels without its graphic records: its payload belongs to the
// application (CellCreated off), or it is a shared check box.
bool GraphicTravels(const TCellGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->CellType() == ctEmpty) return false;
  // Has to come before the payload rule: these kinds have no payload record, so the next line
  // would let them travel.
  if (Graphic->CellType() == ctVirtCheckBox || Graphic->CellType() == ctRowCheckBox) return false;
  // A graphic without a payload record travels as it is. One with a payload must have been created
  // by the grid, except ctImages, whose numbers are written as text and rebuilt by the reader.
  return !HasPayloadRecord(Graphic->CellType()) || Graphic->CellCreated() || Graphic->CellType() == ctImages;
}

// Sizes 64, 20 and 80 become "64,20,80". SplitSizes assigns entries by position, so none may be
// left out.
std::string JoinSizes(TFunctionRef<Integer(Integer)> Size, Integer From, Integer To) {
  std::string text;
  for (Integer i = From; i <= To; ++i) {
    if (i > From) text += ',';
    text += IntToStr(Size(i));
  }
  return text;
}

// Entries of a comma text that read as sizes (0 .. 32767); others are empty.
std::vector<std::optional<Integer>> SplitSizes(const std::string& Text, Integer Count) {
  std::vector<std::optional<Integer>> sizes;
  size_t start = 0;
  // Count limits the result however long the text is. After the last entry start becomes
  // Text.size() + 1, which ends the loop, while start equal to the size still yields a final empty
  // entry.
  while (static_cast<Integer>(sizes.size()) < Count && start <= Text.size()) {
    size_t end = Text.find(',', start);
    if (end == std::string::npos) end = Text.size();
    Integer value = 0;
    // An entry that is no size still takes its place: "64,x,80" gives 64, nothing and 80, so 80
    // stays with the third column.
    if (TryStrToInt(std::string_view(Text).substr(start, end - start), value) && value >= 0 && value <= 32767)
      sizes.emplace_back(value);
    else
      sizes.emplace_back();
    start = end + 1;
  }
  return sizes;
}

// Reads the next record, which must be of Record's class.
void ReadRecord(TStream* Stream, TComponent* Record) {
  // The class name is only looked at in advance; ReadComponent needs the stream back at the
  // record's signature.
  const Int64 start = Stream->Position();
  char head[5];
  // A binary component stream starts with this signature, and the fifth byte is the length of the
  // class name that follows.
  if (Stream->Read(head, 5) != 5 || std::string_view(head, 4) != "TPF0") InvalidStream();
  // An optional flags prefix (0xF0 | flags) never precedes these records.
  const std::string& expected = Record->ClassName();
  // The length goes through Byte because a plain char may be signed and would turn a length above
  // 127 negative. For TGridCellIO the length is 11.
  std::string name(static_cast<Byte>(head[4]), '\0');
  if (Stream->Read(name.data(), static_cast<Integer>(name.size())) != static_cast<Integer>(name.size()) ||
      name != expected)
    InvalidStream();
  // Reached only when the class matches, so a record of another class is never loaded into this
  // object.
  Stream->SetPosition(start);
  try {
    Stream->ReadComponent(Record);
  } catch (const EReadError&) {
    // Already the type the callers expect; the other exceptions are turned into it below.
    throw;
  } catch (const Exception&) {
    // A payload that does not decode (a bitmap, an icon) is a stream that does not hold the format.
    InvalidStream();
  }
  // Drops any name the stream gave the record, which is only a temporary carrier of values.
  Record->SetName("");
}

struct TCellStreamHeader {
  Integer ColCount, RowCount;
  std::string ColWidths, RowHeights;
  bool FullGrid;
  Integer ID;
};

// The header, refused when it names no cell or more than a grid may hold.
TCellStreamHeader ReadHeader(TStream* Stream) {
  TGridPropIO record(nullptr);
  ReadRecord(Stream, &record);
  // Must come before the product test, since two negative counts multiply to a positive number and
  // a single negative one would pass the limit.
  if (record.ColCount < 1 || record.RowCount < 1) InvalidStream();
  CheckGridCells(record.ColCount, record.RowCount);
  return {record.ColCount, record.RowCount, record.ColWidths, record.RowHeights, record.FullGrid, record.ID};
}

// Merge spans that do not fit the grid at the cell are dropped: the cell becomes unmerged.
void KeepMergeInsideGrid(TCellProperties* Props, Integer ACol, Integer ARow, Integer Cols, Integer Rows) {
  const Integer sx = Props->CellSpanX(), sy = Props->CellSpanY();
  bool fits;
  // Both spans at -1 mean an unmerged cell. For a base cell the span counts the further cells: at
  // column 3 of 5, a span of 1 ends at column 4 and fits, while 2 does not. For a covered cell it
  // is the way back to the base, so it cannot exceed the cell's own column and row.
  if (sx == -1 && sy == -1) fits = true;
  else if (Props->IsBaseCell()) fits = sx >= 0 && sy >= 0 && sx < Cols - ACol && sy < Rows - ARow;
  else fits = sx >= 0 && sy >= 0 && sx <= ACol && sy <= ARow;
  if (fits) return;
  // All three values are set together, giving the unmerged state that the first test above
  // accepts.
  Props->SetIsBaseCell(true);
  Props->SetCellSpanX(-1);
  Props->SetCellSpanY(-1);
}

}   // namespace

// The copying grid's mark in the header: its window handle's low 32 bits (0 without a window).
Integer TProStringGrid::CellStreamID() {
  return static_cast<Integer>(reinterpret_cast<std::uintptr_t>(HandleAllocated() ? Handle() : nullptr));
}

// ---- Writing ----

void TProStringGrid::WriteCellRangeComponents(const TGridRect& Range, TStream* Stream) {
  // The header goes first, then the records of the written cells row by row;
  // ReadCellRangeComponents relies on this order. Both ends of the range are included, so columns
  // 2 to 4 give a ColCount of 3.
  TGridPropIO header(nullptr);
  header.ColCount = Range.Right - Range.Left + 1;
  header.RowCount = Range.Bottom - Range.Top + 1;
  header.ColWidths = JoinSizes([&](Integer c) { return ColWidths(c); }, Range.Left, Range.Right);
  header.RowHeights = JoinSizes([&](Integer r) { return RowHeights(r); }, Range.Top, Range.Bottom);
  // Makes the reader clear its grid, take over the counts and sizes, and put the cells at their
  // own coordinates instead of relative to the paste cell.
  header.FullGrid = header.ColCount == SaveColCount() && header.RowCount == SaveRowCount();
  header.ID = CellStreamID();
  Stream->WriteComponent(&header);

  SaveProgress(0, -1);
  Integer lastProgress = -1;
  for (Integer row = Range.Top; row <= Range.Bottom; ++row) {
    SaveProgress(1, row);
    for (Integer col = Range.Left; col <= Range.Right; ++col) {
      // The top-left record is always written: the reader places every cell relative to it.
      const bool topLeft = col == Range.Left && row == Range.Top;
      // Cells with neither text nor properties are left out, so when a range is pasted, the cells
      // they would land on keep their content.
      if (topLeft || !GetRawCellText(col, row).empty() || HasCellProperties(col, row))
        WriteCellRecords(Stream, col, row);
    }
    if (OnFileProgress) {
      // At least 1, so a range of one row does not divide by zero; it reports 0. For rows 2 to 6
      // the span is 4, and row 3 reports 25.
      const Integer span = std::max(1, Range.Bottom - Range.Top);
      const Integer progress = static_cast<Integer>(std::nearbyint((row - Range.Top) * 100.0 / span));
      // Reported only when the whole percentage changes. Starting lastProgress at -1 lets the
      // first 0 through.
      if (progress != lastProgress) OnFileProgress(this, progress);
      lastProgress = progress;
    }
  }
  SaveProgress(2, -1);
}

// Writes up to four records for a cell: text, properties, graphic and payload. Each one says
// whether or what kind follows, so a change in this order needs the same change in
// ReadCellRangeComponents.
void TProStringGrid::WriteCellRecords(TStream* Stream, Integer ACol, Integer ARow) {
  TGridCellIO cell(nullptr);
  cell.Col = ACol;
  cell.Row = ARow;
  cell.Cell = GetRawCellText(ACol, ARow);
  cell.HasProp = HasCellProperties(ACol, ARow);
  Stream->WriteComponent(&cell);
  if (!cell.HasProp) return;

  TGridCellPropIO props(nullptr);
  // Works on a copy, so clearing the control below leaves the grid's own cell as it is.
  props.CellProperties()->Assign(GetCellProperties(ACol, ARow));
  // A control placed in the cell belongs to this grid's form: it does not travel.
  props.CellProperties()->SetControl(nullptr);
  TCellGraphic* graphic = GetCellGraphic(ACol, ARow);
  props.HasGraphic = GraphicTravels(graphic);
  Stream->WriteComponent(&props);
  if (!props.HasGraphic) return;

  TGridGraphicIO graphicRecord(nullptr);
  // graphic cannot be null here, since GraphicTravels answers false for null and the method has
  // then returned.
  graphicRecord.CellGraphic()->Assign(graphic);
  Stream->WriteComponent(&graphicRecord);
  TObject* payload = graphic->CellBitmap();
  // The kinds handled here must match those in HasPayloadRecord and ReadPayload; otherwise the
  // reader would look for a record that was not written, or meet one it does not expect.
  switch (graphic->CellType()) {
    case ctBitmap:
    case ctBitButton: {
      TGridBMPIO record(nullptr);
      // When the payload is missing or of another class, an empty record is still written, because
      // the reader expects one for this kind.
      if (auto* bitmap = dynamic_cast<TBitmap*>(payload)) record.Bitmap()->Assign(bitmap);
      Stream->WriteComponent(&record);
      break;
    }
    case ctIcon: {
      TGridIconIO record(nullptr);
      if (graphic->CellIcon() != nullptr) record.Icon()->Assign(graphic->CellIcon());
      Stream->WriteComponent(&record);
      break;
    }
    case ctRadio: {
      TGridSLIO record(nullptr);
      if (auto* strings = dynamic_cast<TStrings*>(payload)) record.Strings()->Assign(strings);
      Stream->WriteComponent(&record);
      break;
    }
    case ctImages: {
      TGridSLIO record(nullptr);
      // The whole list travels as a single string, which ReadPayload takes from Strings(0).
      if (auto* images = dynamic_cast<TIntList*>(payload)) record.Strings()->Add(images->GetCommaText());
      Stream->WriteComponent(&record);
      break;
    }
    case ctPicture: {
      TGridPicIO record(nullptr);
      if (auto* picture = dynamic_cast<TPicture*>(payload)) record.Picture()->Assign(picture);
      Stream->WriteComponent(&record);
      break;
    }
    case ctFilePicture: {
      TGridFilePicIO record(nullptr);
      if (auto* picture = dynamic_cast<TFilePicture*>(payload)) record.Picture()->Assign(picture);
      Stream->WriteComponent(&record);
      break;
    }
    default:
      break;
  }
}

// ---- Reading ----

namespace {

// A new copy of the payload record's object for a graphic of Kind (read from the stream).
TObject* ReadPayload(TStream* Stream, TCellType Kind, Integer ACol, Integer ARow) {
  switch (Kind) {
    case ctBitmap:
    case ctBitButton: {
      TGridBMPIO record(nullptr);
      ReadRecord(Stream, &record);
      // The record frees its own object at the end of the block, so a separate copy is made. The
      // unique_ptr holds it until the copying has succeeded, and then the caller takes ownership.
      auto bitmap = std::make_unique<TBitmap>();
      bitmap->Assign(record.Bitmap());
      return bitmap.release();
    }
    case ctIcon: {
      TGridIconIO record(nullptr);
      ReadRecord(Stream, &record);
      auto icon = std::make_unique<TIcon>();
      icon->Assign(record.Icon());
      return icon.release();
    }
    case ctRadio: {
      TGridSLIO record(nullptr);
      ReadRecord(Stream, &record);
      auto strings = std::make_unique<TStringList>();
      strings->Assign(record.Strings());
      return strings.release();
    }
    case ctImages: {
      TGridSLIO record(nullptr);
      ReadRecord(Stream, &record);
      auto images = std::make_unique<TIntList>(ACol, ARow);
      // A record with no strings comes from a cell without an image list and leaves the new list
      // empty.
      if (record.Strings()->Count() > 0) images->SetCommaText(record.Strings()->Strings(0));
      return images.release();
    }
    case ctPicture: {
      TGridPicIO record(nullptr);
      ReadRecord(Stream, &record);
      auto picture = std::make_unique<TPicture>();
      picture->Assign(record.Picture());
      return picture.release();
    }
    case ctFilePicture: {
      TGridFilePicIO record(nullptr);
      ReadRecord(Stream, &record);
      auto picture = std::make_unique<TFilePicture>();
      picture->Assign(record.Picture());
      return picture.release();
    }
    default:
      // Nothing is read for these kinds, so the stream stays at the next cell's record.
      return nullptr;
  }
}

}   // namespace

void TProStringGrid::ReadCellRangeComponents(TPoint Cell, TStream* Stream) {
  const TCellStreamHeader header = ReadHeader(Stream);
  if (header.FullGrid) {
    // ReadHeader has already refused bad counts, so a header that is not acceptable leaves the
    // grid untouched.
    Clear();
    SetRowCount(header.RowCount);
    SetColCount(header.ColCount);
    // Taken after the counts are set, so each index lies inside the new grid; SplitSizes returns
    // no more than ColCount entries.
    const auto widths = SplitSizes(header.ColWidths, header.ColCount);
    for (size_t c = 0; c < widths.size(); ++c)
      if (widths[c]) SetColWidths(static_cast<Integer>(c), *widths[c]);
    const auto heights = SplitSizes(header.RowHeights, header.RowCount);
    for (size_t r = 0; r < heights.size(); ++r)
      if (heights[r]) SetRowHeights(static_cast<Integer>(r), *heights[r]);
  }

  bool first = true;
  Int64 offsetCol = 0, offsetRow = 0;
  // Stops with one byte or none left, so a single trailing byte is not taken for the start of a
  // record.
  while (Stream->Size() - Stream->Position() > 1) {
    TGridCellIO record(nullptr);
    ReadRecord(Stream, &record);
    // A whole grid lands cell for cell; a range lands relative to its first (top-left) record.
    if (!header.FullGrid && first) {
      // A block copied from column 2 and pasted at column 5 gets an offset of 3, so its cell from
      // column 4 lands in column 7. This works because the top-left cell is always written first.
      // The 64-bit type keeps extreme coordinates from overflowing.
      offsetCol = Int64{Cell.X} - record.Col;
      offsetRow = Int64{Cell.Y} - record.Row;
    }
    first = false;
    const Int64 col = record.Col + offsetCol, row = record.Row + offsetRow;
    // A cell outside the grid is not stored, but its records are still read to the end, or the
    // next cell would start in the wrong place. Its c and r become 0 and are used only for a
    // payload that is then dropped.
    const bool inside = col >= 0 && row >= 0 && col < ColCount() && row < RowCount();
    const Integer c = static_cast<Integer>(inside ? col : 0), r = static_cast<Integer>(inside ? row : 0);
    if (inside) SetCellText(c, r, record.Cell);
    if (!record.HasProp) continue;

    TGridCellPropIO props(nullptr);
    ReadRecord(Stream, &props);
    if (inside) {
      TCellProperties* target = GetCellProperties(c, r);
      // The stream carries no control, so the one already placed in the target cell is set back
      // after Assign.
      TControl* control = target->Control();
      target->Assign(props.CellProperties());
      target->SetControl(control);
      // The properties have to name the cell they now belong to, not the one they were copied
      // from.
      target->SetOwnerCol(c);
      target->SetOwnerRow(r);
      KeepMergeInsideGrid(target, c, r, ColCount(), RowCount());
    }
    if (!props.HasGraphic) continue;

    TGridGraphicIO graphicRecord(nullptr);
    ReadRecord(Stream, &graphicRecord);
    const TCellType kind = graphicRecord.CellGraphic()->CellType();
    // Read before the test below, because the payload record must be consumed even when the
    // graphic is not stored; the unique_ptr then frees the object.
    std::unique_ptr<TObject> payload(ReadPayload(Stream, kind, c, r));
    // Shared check boxes are the application's: the grid never owns one.
    if (!inside || kind == ctVirtCheckBox || kind == ctRowCheckBox || kind == ctEmpty) continue;
    TCellGraphic* graphic = CreateCellGraphic(c, r);
    graphic->Assign(graphicRecord.CellGraphic());
    if (kind == ctIcon) {
      // The cast holds because ReadPayload makes a TIcon for this kind. The release hands the
      // object to the graphic, and the bitmap slot is emptied so that only one of the two is in
      // use.
      graphic->SetCellIcon(static_cast<TIcon*>(payload.release()));
      graphic->SetCellBitmap(nullptr);
    } else {
      // For kinds without a payload record this passes null, which also clears whatever Assign may
      // have put there.
      graphic->SetCellBitmap(payload.release());
      graphic->SetCellIcon(nullptr);
    }
    // The graphic owns the payload made here.
    if (HasPayloadRecord(kind)) graphic->SetCellCreated(true);
  }
}

// The header of a private-format stream read ahead of the cells, the grid grown for them.
Integer TProStringGrid::PasteCellsFormat(Integer ACol, Integer ARow, TStream* Stream) {
  const TCellStreamHeader header = ReadHeader(Stream);
  const bool colGrow = navigation_->AllowClipboardColGrow(), rowGrow = navigation_->AllowClipboardRowGrow();
  // The size the grid would have after growing: 5 columns with 3 pasted at column 4 give max(5, 3
  // + 4) = 7. Without permission to grow, the present count stands.
  const Int64 cols = colGrow ? std::max<Int64>(ColCount(), Int64{header.ColCount} + ACol) : ColCount();
  const Int64 rows = rowGrow ? std::max<Int64>(RowCount(), Int64{header.RowCount} + ARow) : RowCount();
  // Tested before the grid is changed, so a paste that is too large fails with the counts as they
  // were.
  CheckGridCells(cols, rows);
  // With growth off the grid keeps its size, and ReadCellRangeComponents drops the cells that fall
  // past the edge.
  if (colGrow && header.ColCount + Int64{ACol} >= ColCount()) SetColCount(header.ColCount + ACol);
  if (rowGrow && header.RowCount + Int64{ARow} >= RowCount()) SetRowCount(header.RowCount + ARow);
  // ReadCellRangeComponents reads the header again for itself, so the stream goes back to its
  // start.
  Stream->SetPosition(0);
  ReadCellRangeComponents(TPoint{ACol, ARow}, Stream);
  // An ID of 0 means the copying grid had no window. Without the first test, two grids without
  // windows would take each other's data for their own.
  const bool ours = header.ID != 0 && header.ID == CellStreamID();
  // copyOrigin_ describes this grid's own last copy, so for data from elsewhere (-1, -1) is
  // passed. The rectangle has the full copied size even when some cells fell outside: 3 columns
  // pasted at column 4 give 4 to 6.
  CellsPasted(ours ? copyOrigin_ : TPoint{-1, -1},
              TGridRect{ACol, ARow, ACol + header.ColCount - 1, ARow + header.RowCount - 1}, lastOperationCopy_);
  // Counts the whole copied area, including cells that were left out of the stream or fell outside
  // the grid. ReadHeader's limit keeps the product within 32 bits.
  return header.ColCount * header.RowCount;
}
