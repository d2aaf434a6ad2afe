/*
 * Prints a band from the top margin of chosen pages without taking room from the other bands.
 * StartGenerationPass decides whether the page counts, CalcPrintPosition saves the engine's print
 * position before placing the band, and EndGenerationPass goes back to it, so the last two must
 * run as a pair. The page settings have guarded setters that do nothing while the report prints,
 * since a change resets the print state.
 */
#include "report/core/bands/rp_page_style.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/utilities/rp_text_utils.h"

PR_PUBLISH(TrpPageStyle) {
  p.Property("EndPage", &TrpPageStyle::EndPage, &TrpPageStyle::SetEndPage).Default(0);
  p.Property("PageList", &TrpPageStyle::PageList, &TrpPageStyle::SetPageList);
  p.Property("PageSetting", &TrpPageStyle::PageSetting, &TrpPageStyle::SetPageSetting).Default(psAll);
  p.Property("SinglePage", &TrpPageStyle::SinglePage, &TrpPageStyle::SetSinglePage).Default(0);
  p.Property("StartPage", &TrpPageStyle::StartPage, &TrpPageStyle::SetStartPage).Default(0);
  p.Property("ValidPages", &TrpPageStyle::ValidPages, &TrpPageStyle::SetValidPages);
}

TrpPageStyle::TrpPageStyle(TComponent* AOwner) : TrpBasicBand(AOwner) { SetCaptionIndex(691); }

TrpPageStyle::~TrpPageStyle() = default;

std::string TrpPageStyle::GetRank() const {
  const bool printing = Report() != nullptr && Report()->Printing();
  // While the report prints, rank 0 sorts ahead of the title's 1.
  return printing ? Format("%8d", {0}) : TrpBasicBand::GetRank();
}

TStrings* TrpPageStyle::PageList() const {
  // Created on first use, so callers never get null and a style that needs no page list holds
  // none.
  if (pageList_ == nullptr) pageList_ = std::make_unique<TStringList>();
  return pageList_.get();
}

bool TrpPageStyle::IsValidPage() const {
  const TrpCustomReport* main = Report() != nullptr ? Report()->GetMainReport() : nullptr;
  if (main == nullptr) return false;
  TrpCustomEngine* engine = main->Engine();
  const Integer page = engine->AbsolutePageNo();
  // Visible counts only for psAll. A list entry must be the plain number: page 3 matches "3" but
  // not "03". The last page is recognised only once the page count is final. A range from 2 to 4
  // admits 2, 3 and 4; with both ends left at 0 it admits no page.
  switch (pageSetting_) {
    case psAll: return Visible();
    case psPageList: return PageList()->IndexOf(IntToStr(page)) >= 0;
    case psSinglePage: return page == singlePage_;
    case psFirstPage: return page == 1;
    case psLastPage: return engine->GetPageCountFinal() && page == engine->AbsolutePageCount();
    // Admitted within StartPage and EndPage, both included.
    case psPageRange: return startPage_ <= page && page <= endPage_;
  }
  return false;
}

void TrpPageStyle::StartGenerationPass() {
  // Decided per page apart from Visible, which keeps what was designed: a run that ends on a page
  // the style skips leaves it visible, and writing Visible would reset the run.
  validPage_ = IsValidPage();
  TrpBasicBand::StartGenerationPass();
}

void TrpPageStyle::InitObjects() {
  TrpBasicBand::InitObjects();
  // The style moves its pipeline itself only when the report has none of its own.
  advancePipeline_ = dataPipeline_ != nullptr && Report() != nullptr && Report()->DataPipeline() == nullptr;
}

void TrpPageStyle::CalcPrintPosition() {
  TrpCustomEngine* engine = ReportEngine();
  if (engine == nullptr) return;
  savedPrintPosition_ = TRect{engine->PrintPositionLeft(), engine->PrintPositionTop(), engine->PrintPositionRight(),
                              engine->PrintPositionBottom()};
  const TrpPageDef* def = engine->GetPage()->GetPageDef();
  SetPageBottom(def->mmHeight() - def->mmMarginBottom());
  SetStartingPosition(def->mmMarginTop());
  SetPrintRect(TRect{engine->PrintPositionLeft(), def->mmMarginTop(), engine->PrintPositionRight(),
                     def->mmMarginTop() + mmHeight()});
  SetCurrentPosition(def->mmMarginTop());
}

void TrpPageStyle::EndGenerationPass() {
  TrpBasicBand::EndGenerationPass();
  if (!GetOverFlow()) SetGenerationComplete(true);
  if (advancePipeline_ && dataPipeline_ != nullptr) {
    // Each pass moves on one record, and running out of them stops the main report's engine.
    dataPipeline_->Next();
    if (dataPipeline_->GetEOF() && Report() != nullptr) Report()->GetMainReport()->Engine()->Stop();
  }
  TrpCustomEngine* engine = ReportEngine();
  if (engine == nullptr) return;
  // The engine learns how far down the style reached, then returns to the saved top, so what
  // follows prints over the style and not below it.
  engine->SetUsedHeight(GetPrintRect().Bottom);
  engine->SetPrintPosition(savedPrintPosition_.Left, savedPrintPosition_.Top, savedPrintPosition_.Right,
                           savedPrintPosition_.Top);
}

void TrpPageStyle::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpBasicBand::Notify(Sender, Operation);
  // The pipeline is going away: the pointer must be dropped here, or a later pass would call a
  // removed object.
  if (Operation != kNotifyRemove || Sender == nullptr || Sender != dataPipeline_) return;
  dataPipeline_ = nullptr;
  if (Report() != nullptr) Report()->ResetPrintState();
}

void TrpPageStyle::SetDataPipeline(TrpDataPipeline* Value) {
  if (dataPipeline_ != nullptr) RemoveNotify(dataPipeline_);
  dataPipeline_ = Value;
  if (Value != nullptr) AddNotify(Value);
}

bool TrpPageStyle::MayChange() const { return Report() == nullptr || !Report()->Printing(); }

void TrpPageStyle::Changed() {
  Change();
  if (Report() != nullptr) Report()->ResetPrintState();
}

template <class T>
void TrpPageStyle::SetSetting(T& Field, T Value) {
  if (!MayChange() || Field == Value) return;
  Field = Value;
  Changed();
}

void TrpPageStyle::SetEndPage(Integer Value) { SetSetting(endPage_, Value); }
void TrpPageStyle::SetSinglePage(Integer Value) { SetSetting(singlePage_, Value); }
void TrpPageStyle::SetStartPage(Integer Value) { SetSetting(startPage_, Value); }

void TrpPageStyle::SetPageSetting(TrpPageSettingType Value) {
  if (!MayChange() || pageSetting_ == Value) return;
  pageSetting_ = Value;
  // The last page is known only after a pass has counted the pages, so this choice forces two
  // passes. Choosing another setting later leaves them on.
  if (Value == psLastPage && Report() != nullptr) Report()->SetPassSetting(psTwoPass);
  Changed();
}

void TrpPageStyle::SetPageList(TStrings* Value) {
  if (!MayChange() || Value == nullptr) return;
  // Copies the lines; the caller keeps its own list.
  PageList()->Assign(Value);
  Changed();
}

void TrpPageStyle::SetValidPages(const std::string& Value) {
  if (!MayChange() || Value == validPages_) return;
  ParsePageList(Value, PageList(), true);
  validPages_ = Value;
  // Written straight to the field, so that list, text and setting change together under a single
  // Changed call.
  pageSetting_ = psPageList;
  Changed();
}
