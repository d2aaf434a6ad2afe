#include "report/output/file_devices/rp_report_text_file_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string_view>
#include <tuple>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/text/number_text.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/printables/rp_device_canvas.h"
#include "report/core/printables/rp_font.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_printer_resolution.h"
#include "report/core/types/rp_units.h"
#include "report/core/utilities/rp_number_cuts.h"
#include "report/core/utilities/rp_text_utils.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/file_devices/rp_character_rows.h"
#include "report/output/file_devices/rp_text_file_device.h"

PR_IMPLEMENT_CLASS(TrpReportTextFileDevice)

// One text of the page: a text command's box and its lines (a wrapped text's or memo's lines, one
// line for any other), Pitch apart.
struct TrpReportTextFileDevice::TextBox {
  Integer top = 0;
  Integer left = 0;
  Integer width = 0;
  Integer height = 0;
  Integer pitch = 0;
  TAlignment alignment = taLeftJustify;
  bool autoSize = false;
  bool wrapped = false;   // lines the layout fitted to the box's width
  std::string hidden;          // the text the page shows the fill mark in (a number its box cuts)
  bool number = false;        // its one line holds a number (and the page shows it)
  bool fitsBox = false;       // its one line is no wider than its box in its font
  std::string shownNumbers;   // of a line its box clips: its part from the aligned side to the
                              // farthest number the page shows whole
  const TFont* font = nullptr;
  std::vector<std::string> lines;
};

namespace {

Integer ReportTextScreenToUnits(Integer Pixels, Integer Axis) {
  return static_cast<Integer>(std::lround(ScreenPixelsToUnits(Pixels, utMMThousandths, Axis, nullptr)));
}

constexpr Integer kReportTextVertical = 1;

// The distance of a wrapped text's lines: the height of "0" in its font on a screen bitmap, and a
// memo's leading.
Integer LinePitch(TCanvas* Canvas, TrpDrawText* Text) {
  Canvas->Font()->Assign(Text->Font());
  return ReportTextScreenToUnits(Canvas->TextHeight("0"), kReportTextVertical) + (Text->IsMemo() ? Text->Leading() : 0);
}

// Text's width in Font as the layout measures it where no printer does: a number the page shows
// whole is as wide here as the layout found it, no wider than its box (a screen bitmap's pixels,
// rounded, made one 0.3 mm wider than its box and cut it into the fill mark).  The font is set to
// the context's resolution before it measures, as the layout's measuring canvas sets it: left at the
// screen's, it measured a number a sixth of its width, and every number fitted its field.
Integer LayoutTextWidth(TrpReferenceCanvas& Canvas, TFont* Font, const std::string& Text) {
  Canvas.Font()->Assign(Font);
  MatchFontResolution(Canvas.Font(), kLayoutPixelsPerInch);
  return ToMMThousandths(static_cast<float>(Canvas.TextWidth(Text)), utPrinterPixels, 0, LayoutReferencePrinter());
}

// The part of Line, wider than the Width of its box and aligned left or right, that runs from the
// box's aligned side to the farthest number the box shows whole: the words the box clips past it
// aside ("-100.00" of "-100.00 baht"), the field must hold it.  Empty when the box shows no number
// whole, or is centred.
std::string ShownNumbersPart(TrpReferenceCanvas& Canvas, TFont* Font, const std::string& Line, Integer Width,
                             TAlignment Alignment) {
  if (Alignment == taCenter) return {};
  const Integer total = LayoutTextWidth(Canvas, Font, Line);
  std::string shown;
  for (const auto& [first, end] : gdi::NumberSpans(Cp874ToUtf16(Line))) {   // one unit a byte
    if (Alignment == taLeftJustify && LayoutTextWidth(Canvas, Font, Line.substr(0, end)) <= Width)
      shown = Line.substr(0, end);
    if (Alignment == taRightJustify && shown.empty() && total - LayoutTextWidth(Canvas, Font, Line.substr(0, first)) <= Width)
      shown = Line.substr(first);
  }
  return shown;
}

// A part of a line in the report-text file's columns.
Integer ColumnsWidth(std::string_view Part) { return static_cast<Integer>(TextColumns(Part).size()); }

// The page's fill mark in the last of Lines (the mark in the place of a number of Hidden, the text
// the box held; after the words of a wrapped line's start) made as wide as Field's columns leave.
void RefitFillMark(std::vector<std::string>& Lines, const std::string& Hidden, Integer Field) {
  if (Lines.empty()) return;
  std::string& last = Lines.back();
  std::string_view hidden = Hidden;
  std::string words;
  if (Lines.size() > 1) {
    words = last.substr(0, last.find_last_not_of(kNumberFillMark) + 1);
    hidden = words;
  }
  last = NumberFillText(RefitNumberFill(last, hidden, kNumberFillMark, Field, 1, ColumnsWidth));
}

// The one line of Lines, which holds a number and is wider than the Field columns of the RowsHeld
// rows its box gives, as the page shows it: the fill mark where the field cuts its number (a line
// with words as one row's field cuts it), else, in one row, the part the page shows (its end when
// aligned right, its middle when centred: cut from its start, the amount of "Net 45,000.00" was
// left out and "Net" shown).  Lost takes what the row leaves out.
void FitNumberLine(Integer Field, Integer RowsHeld, TAlignment Alignment, std::vector<std::string>& Lines,
                   std::string& Lost) {
  const std::string line = Lines[0];
  TrpNumberFill fill;
  if ((RowsHeld == 1 || IsNumberText(line)) && FillCutNumber(line, Field, 1, Alignment, ColumnsWidth, fill)) {
    Lost = line;
    Lines = {NumberFillText(fill)};
    return;
  }
  if (RowsHeld != 1 || Alignment == taLeftJustify) return;
  const std::vector<std::string_view> columns = TextColumns(line);
  const std::size_t over = columns.size() - static_cast<std::size_t>(Field);
  const std::size_t skip = Alignment == taRightJustify ? over : over / 2;
  const auto at = [&](std::size_t Column) {
    return Column < columns.size() ? static_cast<std::size_t>(columns[Column].data() - line.data()) : line.size();
  };
  const std::size_t begin = at(skip), end = at(skip + static_cast<std::size_t>(Field));
  Lost = Trim(line.substr(0, begin) + " " + line.substr(end));
  Lines = {line.substr(begin, end - begin)};
}

// The Courier New size (8, 10 or 12) whose "0" is at least as wide as Font's.
Integer CourierSizeFor(TCanvas* Canvas, const TFont* Font) {
  Canvas->Font()->Assign(const_cast<TFont*>(Font));
  const Integer fontWidth = Canvas->TextWidth("0");
  Canvas->Font()->SetName("Courier New");
  for (Integer candidate : {8, 10}) {
    Canvas->Font()->SetSize(candidate);
    if (Canvas->TextWidth("0") >= fontWidth) return candidate;
  }
  return 12;
}

}  // namespace

TrpReportTextFileDevice::TrpReportTextFileDevice(TComponent* AOwner) : TrpFileDevice(AOwner) {}

TrpReportTextFileDevice::~TrpReportTextFileDevice() = default;

std::string TrpReportTextFileDevice::FileFilter() const { return kTextFileFilter; }

std::string TrpReportTextFileDevice::Description(Integer /*LanguageIndex*/) const { return LoadMessageText(12); }

void TrpReportTextFileDevice::ReceivePage(TrpPage* Page) {
  TrpFileDevice::ReceivePage(Page);
  if (!PageWanted()) return;
  UpdateStatus(Page);
  if (!DiscardPage()) SavePageText(Page);
}

std::vector<TrpReportTextFileDevice::TextBox> TrpReportTextFileDevice::CollectPageTexts(TrpPage* Page) {
  std::vector<TextBox> boxes;
  TBitmap measure;
  TrpReferenceCanvas layout;
  for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) {
    auto* text = dynamic_cast<TrpDrawText*>(Page->GetDrawCommands(i));
    if (text == nullptr) continue;
    TextBox& box = boxes.emplace_back();
    box.top = text->Top();
    box.left = text->Left();
    box.width = text->Width();
    box.height = text->Height();
    box.alignment = text->Alignment();
    box.autoSize = text->AutoSize();
    box.font = text->Font();
    box.lines = text->ShownLines();
    box.wrapped = text->WrappedText() != nullptr && text->WrappedText()->Count() > 0;
    box.hidden = text->HiddenNumber();
    box.number = box.hidden.empty() && box.lines.size() == 1 && HoldsNumber(box.lines[0]);
    if (box.number) box.fitsBox = LayoutTextWidth(layout, text->Font(), box.lines[0]) <= box.width;
    if (box.number && !box.fitsBox && !box.wrapped)
      box.shownNumbers = ShownNumbersPart(layout, text->Font(), box.lines[0], box.width, box.alignment);
    if (box.lines.size() > 1) box.pitch = std::max(1, LinePitch(measure.Canvas(), text));
  }
  // Top to bottom, then left to right, as the keys of "%8d" positions sort.
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const TextBox& A, const TextBox& B) { return std::tie(A.top, A.left) < std::tie(B.top, B.left); });
  return boxes;
}

TrpReportTextFileDevice::Grid TrpReportTextFileDevice::CalcCharacterGrid(TrpPage* Page,
                                                                          const std::vector<TextBox>& Boxes) {
  TBitmap measure;
  TCanvas* canvas = measure.Canvas();
  Integer size = 12;
  Integer pitch = 0;
  std::map<std::tuple<std::string, Integer, UInt64>, Integer> sizes;   // by font name, size, style
  for (const TextBox& box : Boxes) {
    const auto key = std::make_tuple(box.font->Name(), box.font->Size(), box.font->Style().ToMask());
    auto found = sizes.find(key);
    if (found == sizes.end()) found = sizes.emplace(key, CourierSizeFor(canvas, box.font)).first;
    size = std::min(size, found->second);
    if (box.pitch > 0) pitch = pitch == 0 ? box.pitch : std::min(pitch, box.pitch);
  }
  canvas->Font()->SetName("Courier New");
  canvas->Font()->SetStyle({});
  canvas->Font()->SetSize(size);
  Grid grid;
  grid.cellWidth = std::max(1, ReportTextScreenToUnits(canvas->TextWidth("0"), 0));
  grid.cellHeight = std::max(1, ReportTextScreenToUnits(canvas->TextHeight("0"), kReportTextVertical));
  // No two lines of a wrapped text share a row, and each line the layout fitted to its box fits the
  // box's columns; a number its box holds on the page fits the box's field (its columns and one
  // more), beside the words before it where the box clips those after: cut, it would read as
  // another number.
  if (pitch > 0) grid.cellHeight = std::min(grid.cellHeight, pitch);
  for (const TextBox& box : Boxes) {
    const auto shown = static_cast<Integer>(TextColumns(box.shownNumbers).size());
    if (shown > 1) grid.cellWidth = std::clamp(box.width / (shown - 1), 1, grid.cellWidth);
    if (!box.wrapped && !box.fitsBox) continue;
    for (const std::string& line : box.lines) {
      const auto columns = static_cast<Integer>(TextColumns(line).size());
      if (box.wrapped && columns > 0) grid.cellWidth = std::clamp(box.width / columns, 1, grid.cellWidth);
      if (box.fitsBox && columns > 1) grid.cellWidth = std::clamp(box.width / (columns - 1), 1, grid.cellWidth);
    }
  }
  charsPerLine_ = Page->GetPageDef()->mmWidth() / grid.cellWidth;
  linesPerPage_ = Page->GetPageDef()->mmHeight() / grid.cellHeight;
  return grid;
}

void TrpReportTextFileDevice::SavePageText(TrpPage* Page) {
  const std::vector<TextBox> boxes = CollectPageTexts(Page);
  if (boxes.empty()) return;
  const Grid grid = CalcCharacterGrid(Page, boxes);
  TrpCharacterRows rows;
  for (const TextBox& box : boxes) {
    std::string lost;   // what no row of the box holds: the rest of its line, and its later lines
    const Integer firstRow = box.top / grid.cellHeight;
    Integer field = box.width / grid.cellWidth + 1;
    if (box.autoSize)
      for (const std::string& line : box.lines) field = std::max(field, static_cast<Integer>(TextColumns(line).size()));
    // The rows the box spans, and at least those its lines are printed on.
    const Integer lastLineRow = firstRow + (static_cast<Integer>(box.lines.size()) - 1) * box.pitch / grid.cellHeight;
    const Integer endRow = std::min(std::max(firstRow + std::max<Integer>(box.height / grid.cellHeight, 1), lastLineRow + 1),
                                    linesPerPage_);
    // A number shows whole or as the fill mark in its field: the page's, and one whose rows the box
    // cannot give (named with what no row holds).
    std::vector<std::string> lines = box.lines;
    const Integer rowsHeld = firstRow >= 0 ? endRow - firstRow : 0;
    if (!box.hidden.empty()) {
      RefitFillMark(lines, box.hidden, field);
    } else if (box.number && rowsHeld > 0 && static_cast<Integer>(TextColumns(lines[0]).size()) > field &&
               static_cast<Integer>(CutToColumns(lines[0], field).size()) > rowsHeld) {
      FitNumberLine(field, rowsHeld, box.alignment, lines, lost);
    }
    Integer row = firstRow;
    for (std::size_t index = 0; index < lines.size(); ++index) {
      row = std::max(row, firstRow + static_cast<Integer>(index) * box.pitch / grid.cellHeight);
      const std::string& line = lines[index];
      for (const std::string_view piece : CutToColumns(line, field)) {
        if (row < 0 || row >= endRow) {
          lost += (lost.empty() ? "" : " ") + line.substr(static_cast<std::size_t>(piece.data() - line.data()));
          break;
        }
        rows.Place(row++, box.left / grid.cellWidth, field, box.alignment, piece);
      }
    }
    if (!lost.empty()) unplaced_.push_back("page " + std::to_string(Page->AbsolutePageNo()) + ": " + lost);
  }
  std::string output;
  for (Integer row = 0; row < linesPerPage_; ++row) {
    output += rows.Line(row);
    if (!(row + 1 == linesPerPage_ && Page->LastPage())) output += "\r\n";
  }
  Write(output.data(), static_cast<Integer>(output.size()));
}
