#include "report/output/file_devices/rp_text_file_device.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_page.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_number_cuts.h"
#include "report/core/utilities/rp_text_utils.h"
#include "report/output/draw_commands/rp_draw_text.h"

PR_IMPLEMENT_CLASS(TrpTextFileOutputDevice)

namespace {

// ftComma's quoting: a field holding a comma or a blank, or beginning with a double quote (which
// would read back as a quoted text, without it), goes in double quotes, its own double quotes
// doubled so that a CSV reader splits the record back into the same fields and texts.
std::string TextFileQuoteField(const std::string& Value) {
  if (Value.find_first_of(", ") == std::string::npos && !Value.starts_with('"')) return Value;
  std::string quoted = "\"";
  for (char ch : Value) {
    if (ch == '"') quoted.push_back('"');
    quoted.push_back(ch);
  }
  quoted.push_back('"');
  return quoted;
}

Integer FieldBytes(std::string_view Part) { return static_cast<Integer>(Part.size()); }

// A fixed-length field holds the fill mark where it cannot hold a number whole: where the page shows
// the mark (fitted to the field, beside the words the page kept), and where the field's end cuts a
// number of the text (a cut reads as another number); else the text cut or padded to the field.
std::string FixedLengthField(const TrpDrawText& Command) {
  const Integer length = Command.SaveLength();
  const std::string& text = Command.Text();
  if (length <= 0) return {};
  if (!Command.HiddenNumber().empty())
    return NumberFillText(RefitNumberFill(text, Command.HiddenNumber(), kNumberFillMark, length, 1, FieldBytes));
  TrpNumberFill fill;
  if (FillCutNumber(text, length, 1, taLeftJustify, FieldBytes, fill))
    return PadToWidth(NumberFillText(fill), length, Command.Alignment());
  return PadToWidth(text, length, Command.Alignment());
}

std::string TextFileDelimiter(TrpFileType Type) {
  if (Type == ftComma) return ",";
  if (Type == ftTab) return "\t";
  return {};
}

}  // namespace

std::string TrpTextFileOutputDevice::FileFilter() const { return kTextFileFilter; }

std::string TrpTextFileOutputDevice::Description(Integer /*LanguageIndex*/) const { return LoadMessageText(37); }

void TrpTextFileOutputDevice::ClearPosition() {
  endOfLine_ = lastFieldOfPage_ = firstLineOfReport_ = lastLineOfReport_ = false;
  firstFieldOfLine_ = firstFieldOfPage_ = false;
  columnNo_ = lineNo_ = 0;
}

void TrpTextFileOutputDevice::StartJob() {
  ClearPosition();
  fieldsSaved_ = 0;
  TrpTextFileDevice::StartJob();
}

void TrpTextFileOutputDevice::EndJob() {
  ClearPosition();
  const bool empty = JobRunning() && !JobCancelled() && fieldsSaved_ == 0;
  if (!empty || !WritesOwnFile()) return TrpTextFileDevice::EndJob();
  // An empty export never replaces FileName: the job is dropped, not finished.
  AbandonJob();
  throw EPrintError("Nothing was saved to " + FileName() +
                    ": no text of the report takes part in text export (its Save property is off).");
}

void TrpTextFileOutputDevice::ReceivePage(TrpPage* Page) {
  TrpTextFileDevice::ReceivePage(Page);
  if (!PageWanted()) return;
  UpdateStatus(Page);
  if (!DiscardPage()) SavePageText(Page);
}

std::string TrpTextFileOutputDevice::SavedValue(const TrpDrawText& Command) const {
  if (FileType() != ftFixedLength)
    return Command.HiddenNumber().empty() ? Command.Text() : Command.HiddenNumber();
  return FixedLengthField(Command);
}

void TrpTextFileOutputDevice::SavePageText(TrpPage* Page) {
  std::vector<std::pair<std::string, TrpDrawText*>> saved;
  for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) {
    auto* text = dynamic_cast<TrpDrawText*>(Page->GetDrawCommands(i));
    if (text != nullptr && text->BandSave() && text->ComponentSave()) saved.emplace_back(text->SaveOrderKey(), text);
  }
  if (saved.empty()) return;
  std::stable_sort(saved.begin(), saved.end(), [](const auto& A, const auto& B) { return A.first < B.first; });

  const std::string delimiter = TextFileDelimiter(FileType());
  firstFieldOfPage_ = true;
  lastFieldOfPage_ = false;
  firstLineOfReport_ = Page->AbsolutePageNo() == 1;
  const Integer lastBand = saved.back().second->BandSaveNo();
  for (std::size_t at = 0; at < saved.size();) {
    const Integer band = saved[at].second->BandSaveNo();
    columnNo_ = 0;
    firstFieldOfLine_ = true;
    endOfLine_ = false;
    lastLineOfReport_ = Page->LastPage() && band == lastBand;
    std::string line;
    for (; at < saved.size() && saved[at].second->BandSaveNo() == band; ++at) {
      TrpDrawText* command = saved[at].second;
      if (at + 1 == saved.size()) {
        endOfLine_ = lastFieldOfPage_ = true;
      } else if (saved[at + 1].second->BandSaveNo() != band) {
        endOfLine_ = true;
      }
      ++fieldsSaved_;
      std::string value = SavedValue(*command);
      if (FileType() == ftComma) value = TextFileQuoteField(value);
      if (SaveTextHandler) SaveTextHandler(this, command->Component(), value);
      firstFieldOfPage_ = false;
      if (firstFieldOfLine_) {
        firstFieldOfLine_ = false;
      } else {
        value = delimiter + value;
      }
      line += value;
      ++columnNo_;
    }
    if (!line.empty()) {
      if (FileType() != ftCustom && !(Page->LastPage() && lastFieldOfPage_)) line += "\r\n";
      Write(line.data(), static_cast<Integer>(line.size()));
    }
    firstLineOfReport_ = false;
    ++lineNo_;
  }
}
