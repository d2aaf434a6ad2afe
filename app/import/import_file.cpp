#include "app/import/import_file.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "app/import/import_file_text.h"
#include "app/import/employee_import.h"
#include "app/import/import_row_shapes.h"
#include "app/import/import_row_text.h"
#include "app/import/import_texts.h"
#include "grid/string_grid/pro_string_grid.h"
#include "platform/ui/grid/grid_types.h"

namespace {

// The import grid's rows as the employee import reads them, with the quotes its load read as
// ordinary characters because they would have joined rows.
class TGridImportRows final : public TImportRows {
 public:
  TGridImportRows(TProStringGrid* Grid, const std::vector<TJoiningQuote>& Joining) : grid_(Grid), joining_(Joining) {}
  Integer RowCount() const override { return grid_->RowCount(); }
  std::string_view Cell(Integer Col, Integer Row) const override {
    ReadCell(Col, Row, text_);
    return text_;
  }
  void ReadCell(Integer Col, Integer Row, std::string& Text) const override {
    if (Col < grid_->ColCount()) grid_->ReadCellText(Col, Row, Text);
    else Text.clear();
  }
  Integer FieldCount(Integer Row) const override { return grid_->LoadedFieldCount(Row); }
  Integer FirstLine(Integer Row) const override { return grid_->LoadedLine(Row); }
  std::vector<TJoiningQuote> JoiningQuotes() const override { return joining_; }
  bool QuotedQuotes(Integer Col, Integer Row) const override {
    const std::vector<TGridCoord>& cells = grid_->QuotedQuoteCells();   // by row, then column
    return std::binary_search(cells.begin(), cells.end(), TGridCoord{Col, Row}, [](const TGridCoord& a, const TGridCoord& b) {
      return a.Y != b.Y ? a.Y < b.Y : a.X < b.X;
    });
  }

 private:
  TProStringGrid* grid_;
  const std::vector<TJoiningQuote>& joining_;
  mutable std::string text_;   // the cell Cell read last, kept in room that is reused
};

// The grid's quoted fields that hold the delimiter after a line end, as the import judges them.
std::vector<TQuotedFieldLines> QuotedFieldsOf(const TProStringGrid& Grid) {
  std::vector<TQuotedFieldLines> fields;
  for (const TProStringGrid::TQuotedLines& field : Grid.QuotedDelimiterFields())
    fields.push_back({field.Line, field.LineFields, field.Line != Grid.UnclosedQuoteLine(), field.TextAfterClose, field.Col});
  return fields;
}

// The most loads of one file: each one after the first reads the quotes the loads before found
// joining rows as ordinary characters (one that opened a chain of ditto marks may uncover another).
constexpr Integer kMostLoads = 8;

// True when the loaded file holds no text at all: no bytes, or only line breaks, blanks and
// delimiters.
bool HoldsNoText(TProStringGrid* Grid) {
  for (Integer row = 0; row < Grid->RowCount(); ++row)
    for (Integer col = 0; col < Grid->ColCount(); ++col) {
      const std::string cell = Grid->Cells(col, row);
      if (cell.find_first_not_of(" \t") != std::string::npos) return false;
    }
  return true;
}

}  // namespace

TImportFile::TImportFile(TProStringGrid* Grid) : grid_(Grid), rows_(std::make_unique<TGridImportRows>(Grid, joining_)) {}

TImportFile::~TImportFile() = default;

bool TImportFile::Accepted() const {
  return rows_->FieldCount(0) >= kImportColumns && IsTitleRow(TRowText(*rows_, 0));
}

void TImportFile::ChooseDelimiterByTitles(const std::string& FirstRecord, char& Delimiter) {
  titleRowFault_.clear();
  Integer widest = 0;
  std::vector<TMissingTitle> missing;
  for (const char candidate : TProStringGrid::DelimiterCandidates()) {
    // The columns the import reads are enough: a file read as one line (CR-only line ends) is
    // not split whole ten times.  A quote no quote closes is read as the import reads it, an
    // ordinary character, so that a refusal shows the title cell as it stands.
    const std::vector<std::string> fields =
        TProStringGrid::DelimitedFields(FirstRecord, candidate, true, kImportColumns, true);
    const auto width = static_cast<Integer>(fields.size());
    widest = std::max(widest, width);
    if (width < kImportColumns) continue;
    std::vector<TMissingTitle> lacking;
    for (const TImportTitle& title : ImportTitles())
      if (const std::string& cell = fields[std::size_t(title.Col)]; !IsPieceOfTitle(cell, title.Title))
        lacking.push_back({title.Col, title.Title, cell});
    if (lacking.empty()) {
      Delimiter = candidate;
      return;
    }
    if (missing.empty()) missing = std::move(lacking);   // the first candidate wide enough is named
  }
  titleRowFault_ = missing.empty() ? TitleRowWidthText(widest) : TitleRowTitlesText(missing);
}

std::string TImportFile::Fault(const std::string& FileName) const {
  const std::string failure = "Can not load file.";
  if (const std::string fault = ImportFileTextFault(*grid_, FileName); !fault.empty()) return failure + " " + fault;
  if (Accepted()) return {};
  if (HoldsNoText(grid_)) return failure + " The file is empty: it holds no titles and no employees.";
  if (!titleRowFault_.empty()) return failure + " " + titleRowFault_;
  return failure;
}

void TImportFile::Empty() {
  // Clear keeps the column count, and loading only grows it: without cutting it a narrow file would
  // pass the column check after a wide one.  Cleared first, every row is let go by the cut instead
  // of moved (which needs memory as large as the rows, none of it left after a load ran out).
  grid_->Clear();
  grid_->SetColCount(grid_->FixedCols() + 1);
}

std::string TImportFile::Load(const std::string& FileName) {
  joining_.clear();
  std::vector<Integer> plainLines;
  for (Integer load = 1;; ++load) {
    if (std::string fault = LoadOnce(FileName, plainLines); !fault.empty()) return fault;
    const TJoinedQuotes joined = JoinedQuotes(QuotedFieldsOf(*grid_), grid_->UnclosedQuoteLine());
    if (joined.Joining.empty()) return Fault(FileName);
    if (load == kMostLoads) return "Can not load file. " + DittoMarkText(joined.Joining.front().Line);
    joining_.insert(joining_.end(), joined.Joining.begin(), joined.Joining.end());
    plainLines.insert(plainLines.end(), joined.PlainLines.begin(), joined.PlainLines.end());
  }
}

std::string TImportFile::LoadOnce(const std::string& FileName, const std::vector<Integer>& PlainLines) {
  Empty();
  // The delimiter is the one that gives the title row its columns and titles (else the grid's
  // detection, and the file is refused naming what the title row lacks); text after a closing
  // quote stays in its cell.
  grid_->SetKeepTextAfterQuote(true);
  grid_->SetPlainQuoteLines(PlainLines);
  grid_->OnChooseDelimiter = [this](TObject*, const std::string& FirstRecord, char& Delimiter) {
    ChooseDelimiterByTitles(FirstRecord, Delimiter);
  };
  titleRowFault_ = TitleRowWidthText(0);
  try {
    grid_->LoadCSVFile(FileName, -1);
  } catch (const std::bad_alloc&) {
    // The rows loaded before memory ran out are let go at once: the box, and whatever the user
    // does next, need memory too.
    Empty();
    grid_->SetRowCount(grid_->FixedRows() + 1);
    return "Can not load file. " + std::string(OutOfMemoryText());
  }
  return {};
}
