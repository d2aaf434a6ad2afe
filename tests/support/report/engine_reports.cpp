/*
 * Builds small reports over comma-separated text files and records as text the pages their engine
 * hands out. Data comes first: SetData stores the pipeline that AddGroup and AddText bind to at
 * the moment they are called. Request then attaches a fresh device to the report's publisher and
 * asks for pages; the engine's OnPageReady leads to PageReady, which logs each page and publishes
 * it on. The report, its groups and its pipelines are created under owner_, which the destructor
 * frees.
 */
#include "tests/support/report/engine_reports.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/units.h"
#include "report/core/bands/rp_custom_band.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/data/rp_text_pipeline.h"
#include "report/core/reports/rp_group.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/output/engine/rp_band_engines.h"
#include "report/output/engine/rp_engine.h"
#include "tests/support/report/page_dump.h"
#include "tests/support/report/recording_devices.h"
#include "tests/support/report/test_pages.h"

PR_IMPLEMENT_CLASS(TFieldText)
PR_IMPLEMENT_CLASS(TStretchText)
PR_IMPLEMENT_CLASS(TEventLog)

void TStretchText::CalcSpaceUsed() {
  if (!CanStretch()) return;
  const auto* band = dynamic_cast<const TrpCustomBand*>(Band());
  // A new record starts its content; an overflowing band continues it.
  if (band == nullptr || !band->GetOverFlow()) printed_ = 0;
  // With ContentHeight 25000 and 10000 of room on each page, successive calls of an overflowing
  // band use 10000, 10000 and 5000; the overflow flag is set by the first two and cleared by the
  // third. Room is held at 0 or more, so an object that starts below the page bottom uses nothing
  // and printed_ never goes backwards.
  const Integer room = std::max(PageBottom() - PrintRect().Top, 0);
  const Integer used = std::min(ContentHeight - printed_, room);
  printed_ += used;
  SetSpaceUsed(used);
  SetOverFlow(printed_ < ContentHeight);
}

void TStretchText::SaveToCache(Integer Page) {
  TContentStretchable::SaveToCache(Page);
  // The running total is kept for each page, so that after a return to a cached page the content
  // goes on from where that page left it.
  printedByPage_[Page] = printed_;
}

void TStretchText::RestoreFromCache(Integer Page) {
  TContentStretchable::RestoreFromCache(Page);
  printed_ = printedByPage_[Page];
}

// The parameter hides the member Codes, which stays untouched here: the parameter says which
// events to listen for, while the member collects those EventNotify receives.
TEventLog::TEventLog(std::initializer_list<Integer> Codes) : TrpCommunicator(nullptr) {
  for (Integer code : Codes) EventMask().set(static_cast<std::size_t>(code));
}

void TEventLog::EventNotify(TrpCommunicator* /*Sender*/, Integer EventID, TscParamList* /*Params*/) {
  Codes.push_back(EventID);
}

void TFieldText::PropertiesToDrawCommand(TrpDrawCommand* DrawCommand) {
  TFixedPrintable::PropertiesToDrawCommand(DrawCommand);
  // The field's value is appended to the text the base class has left in the command. The cast is
  // unchecked, so the command must be a TTestDrawBox.
  if (!FieldName.empty() && DataPipeline() != nullptr)
    static_cast<TTestDrawBox*>(DrawCommand)->Text += DataPipeline()->GetFieldAsString(FieldName);
}

TEngineReport::TEngineReport() : owner_(new TComponent(nullptr)) {
  // Units that are already running are not started again, so several reports can be made in one
  // program.
  if (!IsUnitInitialized("rpPage")) StartPageUnits();
  if (!IsUnitInitialized("rpEngine")) InitializeUnits({rpEngineUnit});
  report_ = NewObject<TrpReport>(owner_);
  report_->SetUnits(utMMThousandths);
  SetA4TenMillimetreMargins(report_->PrinterSetup()->PageDef());
  report_->Engine()->OnPageReady = [this](TrpCustomEngine* Engine) { PageReady(Engine->GetPage()); };
}

TEngineReport::~TEngineReport() {
  device_.reset();
  FreeObject(owner_);
}

TrpEngine* TEngineReport::Engine() const { return dynamic_cast<TrpEngine*>(report_->Engine()); }

TrpTextPipeline* TEngineReport::SetData(const std::vector<std::string>& Lines) {
  pipeline_ = AddPipeline("Data", Lines);
  report_->SetDataPipeline(pipeline_);
  return pipeline_;
}

TrpTextPipeline* TEngineReport::AddPipeline(const std::string& Name, const std::vector<std::string>& Lines) {
  std::string bytes;
  for (const std::string& line : Lines) bytes += line + "\n";
  const std::string path = folder_ / (Name + ".txt");
  WriteRawFile(path, bytes);
  auto* pipeline = NewObject<TrpTextPipeline>(owner_);
  pipeline->SetName(Name);
  pipeline->SetFileName(path);
  pipeline->SetFileType(ftComma);
  // The first line alone sets the number of fields: "a,b,c" has two commas and gives F1, F2 and
  // F3, and a comma inside quotes would count too. With no lines there is still one field, F1.
  const std::size_t fields = Lines.empty() ? 1 : 1 + std::count(Lines[0].begin(), Lines[0].end(), ',');
  for (std::size_t i = 0; i < fields; ++i) pipeline->CreateField("F" + std::to_string(i + 1), dtString, 20);
  return pipeline;
}

TrpBand* TEngineReport::Detail() {
  if (TrpBand* band = report_->GetBand(btDetail, 0)) return band;
  return AddBand<TrpDetailBand>(5000);
}

TrpGroup* TEngineReport::AddGroup(Integer Field, Integer HeaderHeight, Integer FooterHeight, TrpCustomReport* Report) {
  auto* group = NewObject<TrpGroup>(owner_);
  group->SetReport(Report != nullptr ? Report : report_);
  // A group of another report breaks on that report's own pipeline, which must be set before this
  // call; otherwise it takes the one from the last SetData.
  group->SetDataPipeline(Report != nullptr ? Report->DataPipeline() : pipeline_);
  group->SetBreakName("F" + IntToStr(Field));
  auto* header = NewObject<TrpGroupHeaderBand>(owner_);
  header->SetGroup(group);
  header->SetHeightMM(HeaderHeight);
  auto* footer = NewObject<TrpGroupFooterBand>(owner_);
  footer->SetGroup(group);
  footer->SetHeightMM(FooterHeight);
  return group;
}

TFieldText* TEngineReport::AddText(TrpBand* Band, const std::string& Caption, Integer Field, Integer Top,
                                   Integer Height) {
  auto* text = AddObject<TFieldText>(Band, Caption, Top, Height);
  // Fields count from 1, as AddPipeline names them; 0 or less leaves a text with its caption and
  // no data.
  if (Field > 0) {
    text->FieldName = "F" + IntToStr(Field);
    text->SetDataPipeline(pipeline_);
  }
  return text;
}

void TEngineReport::PageReady(TrpPage* Page) {
  // Both passes are noted here, page 3 as "3c" when it is only calculated and "3d" otherwise, but
  // only the second kind is dumped to log_.
  handed_.push_back(IntToStr(Page->AbsolutePageNo()) + (Page->Calculation() ? "c" : "d"));
  if (!Page->Calculation()) {
    log_ += "-- page " + IntToStr(Page->AbsolutePageNo()) + " " + IntToStr(Page->PageNo()) + "/" +
            IntToStr(Page->PageCount()) + (Page->FirstPage() ? " first" : "") + (Page->LastPage() ? " last" : "") +
            (Page->Final() ? " final" : "") + "\n" + DumpPage(Page);
  }
  report_->PublishPage();
}

std::string TEngineReport::Request(TrpPageSettingType Setting, std::initializer_list<Integer> Pages) {
  TrpPageRequest request;
  request.SetPageSetting(Setting);
  // A single page is also set as the requested page, while the page list below is filled for every
  // setting.
  if (Setting == psSinglePage && Pages.size() == 1) request.SetPageRequested(*Pages.begin());
  for (Integer page : Pages) request.PageList()->Add(IntToStr(page));
  device_.reset(new TrpPageDumpDevice(nullptr));
  device_->SetPageRequest(&request);
  device_->SetPublisher(report_->Publisher());
  // Cleared just before the pages are requested, so the answer holds this request's pages alone.
  log_.clear();
  handed_.clear();
  device_->RequestPages();
  // The device is detached but kept, so DeviceDump can still be read until the next Request
  // replaces it.
  device_->SetPublisher(nullptr);
  return log_;
}

std::string TEngineReport::DeviceDump() const { return device_ != nullptr ? device_->Dump() : std::string(); }
