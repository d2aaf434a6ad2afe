// The page engine's guard against bands that no page can hold.
//
// A band that does not fit is left for the next page.  When nothing but what every page repeats
// (page style, page and column headers and footers, group headers printed again) printed on the
// page before it, the next page gives the band the same room, so a band left there twice in a row
// would make pages for good: a 300 mm title, summary or footer on A4, or nested group headers that
// are reprinted on every page and fill it.  The run ends instead, through the report's error
// routine, with a text that names the band and what took the page's room.  The detail band keeps
// its own guard (rp_band_engines.cpp), which uses the same text without the band's name (a report
// has one detail band).
#include "report/core/bands/rp_custom_band.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/types/rp_exceptions.h"
#include "report/output/engine/rp_engine.h"

namespace {

// The band kinds by engine list, as the texts name them.
constexpr const char* kEngineListKinds[elListCount] = {"page style",    "header",       "title",   "column header",
                                                       "group header",  "detail",       "group footer",
                                                       "summary",       "column footer", "footer"};

std::string BandName(const TrpBand* Band) { return Band->Name().empty() ? Band->GetUserName() : Band->Name(); }

std::string JoinNames(const std::vector<TrpBand*>& Bands) {
  std::string names;
  for (const TrpBand* band : Bands) names += (names.empty() ? "" : ", ") + BandName(band);
  return names;
}

}  // namespace

bool TrpEngine::IsPageRepeat(TrpBand* Band, Integer List) const {
  if (List == elPageStyle || List == elHeader || List == elColumnHeader || List == elColumnFooter || List == elFooter)
    return true;
  const auto* header = dynamic_cast<const TrpGroupHeaderBand*>(Band);
  return header != nullptr && !header->Generation();
}

void TrpEngine::BandGenerated(TrpBand* Band, bool Repeat) {
  const TrpCustomBand* custom = dynamic_cast<const TrpCustomBand*>(Band);
  if (custom == nullptr) return;
  const bool printed = custom->PrintedPasses() > 0;
  if (printed && !Repeat) pageAdvanced_ = true;
  if (printed && Repeat && custom->GetSpaceUsed() > 0 && dynamic_cast<const TrpGroupHeaderBand*>(Band) != nullptr)
    pageReprints_.push_back(Band);
  if (printed || !custom->GetOutOfSpace() || pageAdvanced_ || dynamic_cast<const TrpDetailBand*>(Band) != nullptr)
    return;
  const Integer page = AbsolutePageNo();
  if (stuckBand_ == Band && stuckPage_ == page - 1) {
    Report()->GetMainReport()->CancelPublisher(EPrintError(CannotFitText(Band)));
    return;
  }
  stuckBand_ = Band;
  stuckPage_ = page;
}

std::string TrpEngine::CannotFitText(TrpBand* Band) {
  Integer list = elListCount;
  for (Integer i = 0; i < elListCount && list == elListCount; ++i)
    for (const TrpBand* listed : lists_[static_cast<std::size_t>(i)])
      if (listed == Band) list = i;
  std::string text = Band->PrintHeight() == phDynamic ? "Dynamic height " : "Static height ";
  text += list < elListCount ? kEngineListKinds[list] : "report";
  text += " band";
  if (list != elDetail) text += " " + BandName(Band);
  text += " cannot fit on page";
  if (!pageReprints_.empty()) text += " below the reprinted group headers " + JoinNames(pageReprints_);
  // Footers as tall as the page's printable height leave no band any room.
  const TrpPageDef* def = GetPage()->GetPageDef();
  std::vector<TrpBand*> footers;
  Integer footerHeight = 0;
  for (TrpEngineList footerList : {elColumnFooter, elFooter})
    for (TrpBand* footer : lists_[footerList])
      if (footer->Visible()) {
        footers.push_back(footer);
        footerHeight += footer->mmHeight();
      }
  if (!footers.empty() && footerHeight >= def->mmHeight() - def->mmMarginTop() - def->mmMarginBottom())
    text += " above the footers " + JoinNames(footers);
  return text;
}
