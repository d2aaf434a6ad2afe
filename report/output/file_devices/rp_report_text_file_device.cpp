#include "report/output/file_devices/rp_report_text_file_device.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "report/core/printables/rp_font.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/core/utilities/rp_text_utils.h"
#include "report/output/file_devices/rp_text_file_device.h"
#include "report/output/draw_commands/rp_draw_text.h"

PR_IMPLEMENT_CLASS(TrpReportTextFileDevice)

namespace {

// Top then Left, each "%8d": sorting the keys sorts top to bottom, then left to right.
std::string ReportTextKey(Integer Top, Integer Left) {
  char key[24];
  std::snprintf(key, sizeof key, "%8d%8d", Top, Left);
  return key;
}

Integer ReportTextScreenToUnits(Integer Pixels, Integer Axis) {
  return static_cast<Integer>(std::lround(ScreenPixelsToUnits(Pixels, utMMThousandths, Axis, nullptr)));
}

constexpr Integer kReportTextVertical = 1;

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

TrpReportTextFileDevice::TextItems TrpReportTextFileDevice::CollectPageTexts(TrpPage* Page) {
  TextItems items;
  TBitmap measure;
  for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) {
    auto* text = dynamic_cast<TrpDrawText*>(Page->GetDrawCommands(i));
    if (text == nullptr) continue;
    TStrings* lines = text->WrappedText();
    if (lines == nullptr || lines->Count() == 0) {
      items.emplace_back(ReportTextKey(text->Top(), text->Left()), text);
      continue;
    }
    measure.Canvas()->Font()->Assign(text->Font());
    const Integer lineHeight = ReportTextScreenToUnits(measure.Canvas()->TextHeight("0"), kReportTextVertical);
    for (Integer line = 0; line < lines->Count(); ++line) {
      TrpDrawText* lineText = lineTexts_.emplace_back(NewObject<TrpDrawText>(nullptr)).get();
      lineText->SetText(lines->Strings(line));
      lineText->SetFont(text->Font());
      lineText->SetColor(text->Color());
      lineText->SetLeft(text->Left());
      lineText->SetWidth(text->Width());
      lineText->SetAlignment(text->Alignment());
      lineText->SetHeight(lineHeight);
      lineText->SetTop(text->Top() + line * lineHeight);
      items.emplace_back(ReportTextKey(lineText->Top(), lineText->Left()), lineText);
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  return items;
}

std::pair<Integer, Integer> TrpReportTextFileDevice::CalcCharacterGrid(TrpPage* Page, TrpDrawText* First) {
  TBitmap measure;
  TCanvas* canvas = measure.Canvas();
  canvas->Font()->Assign(First->Font());
  const Integer fontWidth = canvas->TextWidth("0");
  canvas->Font()->SetName("Courier New");
  Integer size = 12;
  for (Integer candidate : {8, 10}) {
    canvas->Font()->SetSize(candidate);
    if (canvas->TextWidth("0") >= fontWidth) {
      size = candidate;
      break;
    }
  }
  canvas->Font()->SetSize(size);
  const Integer cellWidth = std::max(1, ReportTextScreenToUnits(canvas->TextWidth("0"), 0));
  const Integer cellHeight = std::max(1, ReportTextScreenToUnits(canvas->TextHeight("0"), kReportTextVertical));
  charsPerLine_ = Page->GetPageDef()->mmWidth() / cellWidth;
  linesPerPage_ = Page->GetPageDef()->mmHeight() / cellHeight;
  return {cellWidth, cellHeight};
}

void TrpReportTextFileDevice::SavePageText(TrpPage* Page) {
  const TextItems items = CollectPageTexts(Page);
  if (items.empty()) return;
  const auto [cellWidth, cellHeight] = CalcCharacterGrid(Page, items.front().second);
  std::string output;
  std::string line(charsPerLine_, ' ');
  Integer row = 1;
  const auto finishLine = [&] {
    line.erase(line.find_last_not_of(' ') + 1);
    output += line;
    if (!(row == linesPerPage_ && Page->LastPage())) output += "\r\n";
    line.assign(charsPerLine_, ' ');
    ++row;
  };
  for (std::size_t at = 0; at < items.size() && row <= linesPerPage_;) {
    const TrpDrawText* item = items[at].second;
    const Integer itemRow = item->Top() / cellHeight + 1;
    if (itemRow < row) {
      ++at;   // above the row being built (a negative Top): left out, the rest of the page stays
    } else if (itemRow == row) {
      const Integer column = item->Left() / cellWidth + 1;
      Integer width = item->Width() / cellWidth + 1;
      if (item->AutoSize()) width = std::max(width, static_cast<Integer>(item->Text().size()));
      const std::string value = PadToWidth(item->Text(), width, item->Alignment());
      if (column < 1) {
        line.insert(0, value);
      } else if (static_cast<std::size_t>(column - 1) >= line.size()) {
        line += value;
      } else {
        line.replace(column - 1, value.size(), value);
      }
      ++at;
    } else {
      finishLine();
    }
  }
  while (row <= linesPerPage_) finishLine();
  Write(output.data(), static_cast<Integer>(output.size()));
}
