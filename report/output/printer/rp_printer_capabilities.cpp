/*
 * Turns one printer's raw, possibly uneven paper and bin lists into lists where one index means
 * the same paper or bin throughout. The raw lines are added through the accessors first, then
 * NormalisePapers and NormaliseBins edit the lists in place. The paper pass depends on its order:
 * names are matched to the ids, the custom entry is settled, sizes are filled in, unsized papers
 * go, and the custom entry moves to the end.
 */
#include "report/output/printer/rp_printer_capabilities.h"

#include <cctype>
#include <exception>
#include <string>

#include "platform/classes/type_info/publisher.h"
#include "report/output/printer/rp_paper_tables.h"

namespace {

void TruncateStrings(TStrings* List, Integer Count) {
  while (List->Count() > Count) List->Delete(List->Count() - 1);
}

// Sets or, one past the end, appends the line at Index.
void PutOrAppend(TStrings* List, Integer Index, const std::string& Value) {
  // Index must not exceed Count, or the appended line would land at a lower index; NormalisePapers
  // keeps to this by filling from 0 upwards.
  if (Index < List->Count()) {
    List->SetStrings(Index, Value);
  } else {
    List->Add(Value);
  }
}

bool NamesCustomPaper(std::string Name) {
  for (char& C : Name) C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return Name.find("CUSTOM") != std::string::npos || Name.find("USER") != std::string::npos;
}

// The lists hold decimal text; anything else counts as 0.
Integer CapabilityNumber(const std::string& Text) {
  try {
    return std::stoi(Text);
  } catch (const std::exception&) {
    return 0;
  }
}

Word PaperIdOf(const std::string& Text) { return static_cast<Word>(CapabilityNumber(Text)); }

}  // namespace

PR_IMPLEMENT_CLASS(TrpPrinterCapabilities)

TrpPrinterCapabilities::TrpPrinterCapabilities(const std::string& PrinterName)
    : bins_(std::make_unique<TStringList>()),
      binNames_(std::make_unique<TStringList>()),
      paperHeights_(std::make_unique<TStringList>()),
      paperNames_(std::make_unique<TStringList>()),
      papers_(std::make_unique<TStringList>()),
      paperWidths_(std::make_unique<TStringList>()),
      printerName_(PrinterName) {}

// The id wins over the name: a paper with id 256 is chosen even when an earlier one has USER in
// its name.
Integer TrpPrinterCapabilities::FindCustomPaper() const {
  const Integer ById = papers_->IndexOf(std::to_string(kCustomPaperId));
  if (ById >= 0) return ById;
  for (Integer I = 0; I < paperNames_->Count(); ++I) {
    if (NamesCustomPaper(paperNames_->Strings(I))) return I;
  }
  return -1;
}

void TrpPrinterCapabilities::DeletePaper(Integer Index) {
  papers_->Delete(Index);
  paperWidths_->Delete(Index);
  paperHeights_->Delete(Index);
  if (Index < paperNames_->Count()) paperNames_->Delete(Index);
}

void TrpPrinterCapabilities::NormalisePapers() {
  const Integer IdCount = papers_->Count();
  // Surplus names are simply cut, but a short list is rebuilt whole from the ids, since nothing
  // tells which paper lacks its name.
  if (paperNames_->Count() > IdCount) {
    TruncateStrings(paperNames_.get(), IdCount);
  } else if (paperNames_->Count() < IdCount) {
    paperNames_->Clear();
    for (Integer I = 0; I < IdCount; ++I) {
      std::string Name = GetPaperNameById(PaperIdOf(papers_->Strings(I)));
      if (Name == "Unknown") {
        Name = I < paperWidths_->Count() && I < paperHeights_->Count()
                   ? FormatPaperSizeMM(CapabilityNumber(paperWidths_->Strings(I)),
                                       CapabilityNumber(paperHeights_->Strings(I)))
                   : "Unknown: " + papers_->Strings(I);
      }
      paperNames_->Add(Name);
    }
  }

  const Integer Custom = FindCustomPaper();
  if (Custom >= 0 && Custom < paperNames_->Count()) {
    paperNames_->SetStrings(Custom, kCustomPaperName);
    if (papers_->Count() == Custom) papers_->Add(std::to_string(kCustomPaperId));
  } else if (Custom < 0) {
    paperNames_->Add(kCustomPaperName);
    papers_->Add(std::to_string(kCustomPaperId));
  }

  for (Integer I = 0; I < papers_->Count(); ++I) {
    // A paper with only one side given gets both from the table. With 3 papers, 2 widths and 1
    // height, index 0 is kept, index 1 has its width replaced and its height appended, and index 2
    // has both appended.
    if (I < paperWidths_->Count() && I < paperHeights_->Count()) continue;
    const TrpPaperSize Size = GetPaperSizeById(PaperIdOf(papers_->Strings(I)));
    PutOrAppend(paperWidths_.get(), I, std::to_string(Size.Width));
    PutOrAppend(paperHeights_.get(), I, std::to_string(Size.Height));
  }

  // Running downwards keeps the indices still to be visited valid after a deletion. The custom
  // entry stays even with a size of 0.
  for (Integer I = papers_->Count() - 1; I >= 0; --I) {
    const bool IsCustom = I < paperNames_->Count() && paperNames_->Strings(I) == kCustomPaperName;
    if (!IsCustom && (paperWidths_->Strings(I) == "0" || paperHeights_->Strings(I) == "0")) DeletePaper(I);
  }

  const Integer Last = paperNames_->Count() - 1;
  for (Integer I = 0; I < Last; ++I) {
    if (paperNames_->Strings(I) != kCustomPaperName) continue;
    for (TStringList* List : {paperNames_.get(), papers_.get(), paperWidths_.get(), paperHeights_.get()}) {
      List->Move(I, List->Count() - 1);
    }
    break;
  }
}

void TrpPrinterCapabilities::NormaliseBins() {
  // With 3 numbers and 2 names both lists end at 2 lines; if "Default" is not among the names,
  // both then grow to 3 with the new pair in front.
  TruncateStrings(binNames_.get(), bins_->Count());
  TruncateStrings(bins_.get(), binNames_->Count());
  if (binNames_->IndexOf(kDefaultBinName) < 0) {
    binNames_->Insert(0, kDefaultBinName);
    bins_->Insert(0, kAutoBinNumber);
  }
}
