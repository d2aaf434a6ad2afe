// TProStringGrid: the grid text stream, the line format in which a grid writes its sizes, column
// widths and non-empty cell texts and reads them back (Assign copies cells with it, the whole grid
// whatever IncludeFixedCells says).  The format is in docs/grid-string.md ("The grid text stream").
#include "grid/foundation/text/cell_line_breaks.h"
#include "grid/foundation/text/grid_text_routines.h"
#include "grid/string_grid/data/grid_filter.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/classes/streams/stream.h"
#include "platform/core/numbers/int_text.h"

namespace {

constexpr const char* kLineEnd = "\r\n";

void WriteLine(TStream* Stream, const std::string& Line) {
  const std::string bytes = Line + kLineEnd;
  Stream->WriteBuffer(bytes.data(), static_cast<Integer>(bytes.size()));
}

// The lines of the stream from its position on: each runs to the first CR, and the byte after the
// CR is skipped whatever it is; the last may end at the stream's end.  Offset() is where the next
// line starts, relative to the start.
class StreamLines {
 public:
  explicit StreamLines(TStream* Stream) : start_(Stream->Position()) {
    const Int64 size = Stream->Size() - start_;
    bytes_.resize(static_cast<std::size_t>(size > 0 ? size : 0));
    if (!bytes_.empty()) Stream->ReadBuffer(bytes_.data(), static_cast<Integer>(bytes_.size()));
  }
  bool AtEnd() const { return next_ >= bytes_.size(); }
  std::string Next() {
    const std::size_t cr = bytes_.find('\r', next_);
    const std::size_t end = cr == std::string::npos ? bytes_.size() : cr;
    std::string line = bytes_.substr(next_, end - next_);
    next_ = cr == std::string::npos ? bytes_.size() : std::min(cr + 2, bytes_.size());
    return line;
  }
  Int64 Start() const { return start_; }
  std::size_t Offset() const { return next_; }

 private:
  Int64 start_;
  std::string bytes_;
  std::size_t next_ = 0;
};

}   // namespace

// Hidden rows (the filter's, contracted nodes') are rows of the grid: each is written in its real
// place as an ordinary row, so a copy or a reader holds every row, all of them shown.  The save
// range runs over real rows: from the first saved row to the row before the first row after it
// that is not saved (the grid's last real row when every row to the end is saved), and SaveProgress
// hears each by its real index.
void TProStringGrid::WriteGridText(TStream* Stream) { WriteGridTextOf(Stream, false); }

TGridRect TProStringGrid::StreamRange(bool WholeGrid) const {
  if (WholeGrid) return TGridRect{0, 0, ColCount() - 1, RowCount() - 1};
  return TGridRect{FirstSaveCol(), FirstSaveRow(), LastSaveCol(), LastSaveRow()};
}

void TProStringGrid::WriteGridTextOf(TStream* Stream, bool WholeGrid) {
  const TGridRect range = StreamRange(WholeGrid);
  const Integer firstReal = range.Top > 0 ? DisplayToRealRow(range.Top - 1) + 1 : 0;
  const Integer lastReal =
      range.Bottom + 1 < RowCount() ? DisplayToRealRow(range.Bottom + 1) - 1 : RowCount() + NumHiddenRows() - 1;
  WriteLine(Stream, IntToStr(range.Right - range.Left + 1) + "," + IntToStr(lastReal - firstReal + 1));
  for (Integer col = 0; col < ColCount(); ++col)
    WriteLine(Stream, "cw " + IntToStr(col) + "," + IntToStr(ColWidths(col)));
  SaveProgress(0, -1);
  Integer hiddenBelow = HiddenBelow(firstReal);   // the store's entries below the row
  for (Integer real = firstReal; real <= lastReal; ++real) {
    SaveProgress(1, real);
    const bool hidden = hiddenBelow < NumHiddenRows() && HiddenEntry(hiddenBelow)->Idx() == real;
    TStringList* hiddenCells = hidden ? HiddenEntry(hiddenBelow)->Items() : nullptr;
    for (Integer col = range.Left; col <= range.Right; ++col) {
      std::string text;
      if (hidden)
        GetHiddenSaveCellText(col, real, hiddenCells, text);
      else
        GetSaveCellText(col, real - hiddenBelow, text);
      if (text.empty()) continue;
      WriteLine(Stream, IntToStr(col - range.Left) + "," + IntToStr(real - firstReal) + "," +
                            EncodeCellLineBreaks(text));
    }
    if (hidden) ++hiddenBelow;
  }
  SaveProgress(2, -1);
}

void TProStringGrid::ReadGridText(TStream* Stream, bool WholeTexts) { ReadGridTextInto(Stream, false, WholeTexts); }

// The grid a header announces holds what the stream holds and nothing else: every row shown, no
// filter, every cell of the range read emptied (texts, properties, merges) before the stream's
// cells are read, and no order before sorts of rows it held before (the rows read are unsorted).  Widths and cells that name a column or row outside the grid are skipped.  A
// header, width or position that is no integer raises EConvertError; what was read before stays.
void TProStringGrid::ReadGridTextInto(TStream* Stream, bool WholeGrid, bool WholeTexts) {
  const Reload reload(this);
  StreamLines lines(Stream);
  std::string header = lines.AtEnd() ? std::string() : lines.Next();
  const bool sized = !header.empty();   // an empty header sets nothing
  Integer colCount = 0, rowCount = 0;
  if (sized) {
    std::string cols;
    TakeToken(header, ",", cols);
    colCount = StrToInt(cols);
    rowCount = StrToInt(header);
    ShowEveryRowUnfiltered();   // the filter off puts its FixedRows back: the origin follows
  }
  const TPoint origin{WholeGrid ? 0 : FirstSaveCol(), WholeGrid ? 0 : FirstSaveRow()};
  if (sized) {
    SetColCount(colCount + origin.X);
    SetRowCount(rowCount + origin.Y);
    const TGridRect read = StreamRange(WholeGrid);
    ClearRange(read.Left, read.Top, read.Right, read.Bottom);
    ResetRowOrder();   // the rows held before, and the order before their sorts, are gone
  }
  while (!lines.AtEnd()) {
    const std::size_t lineStart = lines.Offset();
    std::string line = lines.Next();
    std::string first;
    if (line.starts_with("cw")) {
      line.erase(0, 3);
      TakeToken(line, ",", first);
      const Integer col = StrToInt(first);
      const Integer width = StrToInt(line);
      if (col >= 0 && col < ColCount()) SetColWidths(col, width);
      continue;
    }
    std::string second;
    TakeToken(line, ",", first);
    if (!first.empty()) TakeToken(line, ",", second);
    if (first.empty() || second.empty()) {
      Stream->SetPosition(lines.Start() + static_cast<Int64>(lineStart));
      break;
    }
    const Integer col = StrToInt(first) + origin.X;
    const Integer row = StrToInt(second) + origin.Y;
    if (col >= 0 && col < ColCount() && row >= 0 && row < RowCount())
      SetLoadedCellText(col, row, DecodeCellLineBreaks(line, WholeTexts || Multilinecells()));
  }
  CellsChanged(TRect{0, 0, ColCount(), RowCount()});
  AllCellsChanged();
}
