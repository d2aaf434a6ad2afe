/*
 * Prints the detail band record by record and, for left-to-right reports, sets the records side by
 * side in rows of columns. The engines keep little themselves: the print position, current column,
 * column flags and used height live in the report's page engine, which they read and update at
 * each step. They steer the band through two flags, GenerationComplete when the band is done and
 * OutOfSpace when it must go on elsewhere. The unit at the end makes these classes the ones the
 * report core creates.
 */
#include "report/output/engine/rp_band_engines.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/numbers/float_text.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_component.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/hooks/rp_report_classes.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/types/rp_units.h"
#include "report/output/engine/rp_engine.h"

PR_IMPLEMENT_CLASS(TrpDetailBandEngine)
PR_IMPLEMENT_CLASS(TrpVerticalBandEngine)
PR_IMPLEMENT_CLASS(TrpHorizontalBandEngine)

namespace {

// The failing page must lie more than this many pages after startPage_: a band waiting since page
// 5 is still let through on page 8 and fails on page 9.
constexpr Integer kBandEnginePagesWithoutPrint = 3;
constexpr Integer kBandEngineEventNotFinished = 139;
constexpr Word kBandEngineColumnHeader = 16;
constexpr Word kBandEngineColumnFooter = 32;
constexpr Word kBandEngineGroupFooters = 128;
constexpr Word kBandEngineDetail = 256;
// 16 and 32 mean different things in the page engine's two sets. In State they mark a title or
// summary on a page of its own, in PrintState a column's header or footer, so each mask must be
// tested against its own set.
constexpr Word kBandEngineOwnPageStates = 16 | 32;
constexpr Word kBandEngineSectionStates = 64 | 128 | 256;
// A section prints this page (its pages take the parent's place).
constexpr Word kBandEngineSectionPage = 128 | 256;
constexpr Integer kBandEngineMessageNoPosition = 43;
constexpr Integer kBandEngineMessageBadPosition = 42;

}  // namespace

// --- detail band engine --------------------------------------------------------------------------

void TrpDetailBandEngine::SetBand(TrpCustomBand* Value) {
  // Null passes the check and detaches the engine from its band.
  if (Value != nullptr && dynamic_cast<TrpDetailBand*>(Value) == nullptr)
    throw EDuvudiDuzoderError("TrpDetailBandEngine.SetBand: Band must be a TrpDetailBand.");
  // The old band is unsubscribed first, while Band() still answers it.
  if (Band() != nullptr) RemoveNotify(Band());
  TrpBandEngine::SetBand(Value);
  if (Value != nullptr) AddNotify(Value);
}

void TrpDetailBandEngine::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpBandEngine::Notify(Sender, Operation);
  // The base method is called directly, because this class's SetBand would call RemoveNotify on
  // the band that is just announcing its removal.
  if (Operation == kNotifyRemove && Sender != nullptr && Sender == Band()) TrpBandEngine::SetBand(nullptr);
}

// The unchecked cast rests on SetBand, which refuses anything but a detail band; without a band
// the answer is null.
TrpDetailBand* TrpDetailBandEngine::DetailBand() const { return static_cast<TrpDetailBand*>(Band()); }

// Also null while there is no band or the band has no report, so callers test the answer before
// using it.
TrpEngine* TrpDetailBandEngine::PageEngine() const {
  TrpCustomReport* report = Band() != nullptr ? Band()->Report() : nullptr;
  return report != nullptr ? dynamic_cast<TrpEngine*>(report->Engine()) : nullptr;
}

// 0 means that no page has been noted yet, and BeforeLoop then fills it in. The record value
// counts from 1, the first print of the first record.
void TrpDetailBandEngine::Init() {
  startPage_ = 0;
  SetRecordValue(1);
}

void TrpDetailBandEngine::Generate() {
  DetailBand()->GenerateBand();
}

void TrpDetailBandEngine::BeforeLoop() {
  if (startPage_ == 0 && Band()->Report() != nullptr) startPage_ = Band()->Report()->AbsolutePageNo();
  TrpBandEngine::BeforeLoop();
}

// The handler runs before VisibleOnPage is asked, so what it does to the band still counts. A
// hidden band moves the record on here, as BeforeGenerate does for a band that generates.
void TrpDetailBandEngine::BeforePrint() {
  TrpDetailBand* band = DetailBand();
  OnBeforePrint(this);
  if (!band->VisibleOnPage())
    if (TrpEngine* engine = PageEngine()) engine->TraverseRecord();
  for (Integer i = 0; i < band->ObjectCount(); ++i) band->Objects(i)->StartGeneration();
}

void TrpDetailBandEngine::ApplyPrintPosition() {
  const TrpEngine* engine = PageEngine();
  // Only the first detail band on a page takes the base's print position. AfterGenerate sets
  // DetailStarted and the page engine clears it at each page start.
  if (engine == nullptr || !engine->DetailStarted()) TrpBandEngine::ApplyPrintPosition();
}

void TrpDetailBandEngine::BeforeGenerate() {
  if (TrpEngine* engine = PageEngine()) engine->TraverseRecord();
  TrpBandEngine::BeforeGenerate();
}

void TrpDetailBandEngine::CountRecordOnPage() {
  // Every pass that prints part of the record: the totals find the value they sum among its objects.
  if (TrpEngine* engine = PageEngine(); engine != nullptr && DetailBand()->PassPrinted()) engine->RecordBandPrinted();
}

void TrpDetailBandEngine::AfterGenerate() {
  CountRecordOnPage();
  TrpDetailBand* band = DetailBand();
  if (TrpEngine* engine = PageEngine()) {
    // Once the data has run out and nothing of the band is left to continue, no further pass is
    // needed.
    if (!band->GetOverFlow() && engine->EndOfData()) band->SetGenerationComplete(true);
    // When a section is printing and the detail bit is off, the band is marked as out of space;
    // the page engine takes that as an overflow and ends the page or column.
    if (band->GetPrintingSection() && !(engine->PrintState() & kBandEngineDetail)) band->SetOutOfSpace(true);
    engine->SetDetailStarted(true);
    if (!engine->GetPrintedOnPage()) engine->SetPrintedOnPage(true);
  }
  TrpBandEngine::AfterGenerate();
}

void TrpDetailBandEngine::EndCycle() {
  TrpDetailBand* band = DetailBand();
  TrpEngine* engine = PageEngine();
  // Both flags are read before the base's EndCycle runs, so the decisions below rest on the pass
  // as it ended, whatever the base does to the flags.
  const bool continuing = band->GetOverFlow();
  const bool overflow = band->GetOutOfSpace();
  // A hidden band prints no pass that CountRecordOnPage could count, yet its record still has to
  // reach the totals.
  if (engine != nullptr && !band->VisibleOnPage()) engine->RecordBandPrinted();
  if (band->PrintHeight() == phDynamic && overflow && band->GetSpaceUsed() == 0 && engine != nullptr)
    engine->SendEventNotify(engine, kBandEngineEventNotFinished, nullptr);
  TrpBandEngine::EndCycle();
  if (engine == nullptr) return;
  // A pass that continues a band or leaves some of it over keeps the record. Otherwise, with
  // BandsPerRecord 3, the record value runs 1, 2, 3, and then the next record starts again at 1.
  if (!continuing && !overflow) {
    if (RecordValue() < band->BandsPerRecord()) {
      SetRecordValue(RecordValue() + 1);
    } else {
      engine->NextRecord();
      SetRecordValue(1);
    }
    // A pending group footer ends the loop as the end of the data does, because the footers must
    // print before the next group's first record.
    if (engine->EndOfData() || (engine->PrintState() & kBandEngineGroupFooters)) band->SetGenerationComplete(true);
  }
  if (band->GetGenerationComplete()) return;
  TrpCustomReport* report = band->Report();
  // With AutoStop the report is stopped after its first counted band, unless the pass only
  // continued an earlier one.
  if (!continuing && report->AutoStop() && band->GetCount() == 1) {
    band->SetGenerationComplete(true);
    report->Stop();
  } else if (band->PrintCount() != 0 && band->PrintCount() == band->GetCount()) {
    // The print count is met, so the rest goes to the next page, where StartPage sets the band's
    // count back to 0. A print count of 0 sets no limit.
    band->SetOutOfSpace(true);
  }
}

void TrpDetailBandEngine::AfterLoop() {
  TrpDetailBand* band = DetailBand();
  TrpCustomReport* report = band->Report();
  if (report != nullptr && band->VisibleOnPage()) {
    // A band left for the next page without printing anything (a static band that never fits, a
    // dynamic one whose objects never do) would make pages for good: after three pages the report
    // fails.
    const bool nothingPrinted = band->GetOutOfSpace() && band->PrintedPasses() < 1;
    const Integer page = report->AbsolutePageNo();
    if (nothingPrinted && page > startPage_ + kBandEnginePagesWithoutPrint) {
      TrpEngine* engine = PageEngine();
      const std::string text = engine != nullptr ? engine->CannotFitText(band) : "Detail band cannot fit on page";
      report->GetMainReport()->CancelPublisher(EPrintError(text));
    } else if (!nothingPrinted) {
      // Any page on which something printed restarts the count of fruitless pages.
      startPage_ = page;
    }
  } else if (report != nullptr) {
    // A hidden band prints nothing by intent, so its pages must not count towards the failure.
    startPage_ = report->AbsolutePageNo();
  }
  TrpBandEngine::AfterLoop();
}

// --- horizontal band engine ----------------------------------------------------------------------

void TrpHorizontalBandEngine::BeforeLoop() {
  if (const TrpEngine* engine = PageEngine()) {
    // AfterLoop puts this left edge back, since each record moves the print position to its own
    // column.
    savedLeft_ = engine->PrintPositionLeft();
    // A group band (or any other) printed below the row since: the next record starts a new row.
    if (engine->PrintPositionTop() != rowBottom_) rowOpen_ = false;
  }
  TrpDetailBandEngine::BeforeLoop();
}

// Top and bottom start out equal, an empty row that Advance lets grow. Callers make sure that
// there is a page engine.
void TrpHorizontalBandEngine::StartRow(Integer Top) {
  PageEngine()->SetCurrentColumn(0);
  rowTop_ = rowBottom_ = Top;
  rowOpen_ = true;
}

void TrpHorizontalBandEngine::BeforePrint() {
  TrpDetailBandEngine::BeforePrint();
  TrpEngine* engine = PageEngine();
  if (engine == nullptr) return;
  TrpDetailBand* band = DetailBand();
  // A section takes the rest of the page: nothing of the parent prints beside it.
  if (engine->State() & kBandEngineSectionStates) rowOpen_ = false;
  // The first record on a page opens a row at the print position, and a closed row is followed by
  // one below whatever printed since. In an open row with three columns, records take columns 0, 1
  // and 2, and the fourth starts a new row at the bottom of the tallest.
  if (!engine->DetailStarted()) StartRow(engine->PrintPositionTop());
  else if (!rowOpen_) StartRow(std::max(engine->PrintPositionTop(), rowBottom_));
  else if (engine->CurrentColumn() < band->Report()->Columns() - 1) engine->SetCurrentColumn(engine->CurrentColumn() + 1);
  else StartRow(rowBottom_);
  engine->SetPrintPosition(engine->PrintPositionLeft(), rowTop_, engine->PrintPositionRight(), rowTop_);
  // AfterGenerate sets the started flag, so a column's header prints only ahead of its first
  // record on the page.
  if (!engine->GetColumnStarted(engine->CurrentColumn())) PrintColumnHeader();
}

void TrpHorizontalBandEngine::ComputeSpace() {
  TrpEngine* engine = PageEngine();
  TrpDetailBand* band = DetailBand();
  if (engine == nullptr) return;
  // Each pass measures from the row's top again. Until the column counts as started, the space its
  // header used is added, so the first record lands below the header.
  Integer top = rowTop_;
  if (!engine->GetColumnStarted(engine->CurrentColumn()))
    if (auto* header = dynamic_cast<TrpCustomBand*>(band->Report()->GetBand(btColumnHeader, 0))) top += header->GetSpaceUsed();
  engine->SetPrintPosition(ColumnLeft(engine->CurrentColumn()), top, engine->PrintPositionRight(), top);
  TrpDetailBandEngine::ComputeSpace();
}

void TrpHorizontalBandEngine::AfterGenerate() {
  // Before the column's footer may print below this record.
  CountRecordOnPage();
  // Set only after the record has generated, because ComputeSpace still needs the flag off to
  // leave room for the header.
  if (TrpEngine* engine = PageEngine()) engine->SetColumnStarted(engine->CurrentColumn(), true);
  TrpDetailBandEngine::AfterGenerate();
}

void TrpHorizontalBandEngine::AfterLoop() {
  if (TrpEngine* engine = PageEngine())
    engine->SetPrintPosition(savedLeft_, rowBottom_, engine->PrintPositionRight(), rowBottom_);
  TrpDetailBandEngine::AfterLoop();
}

void TrpHorizontalBandEngine::Advance() {
  TrpEngine* engine = PageEngine();
  TrpDetailBand* band = DetailBand();
  // A static band takes its designed height however little it printed; a dynamic one takes the
  // space it really used.
  const Integer used = band->PrintHeight() == phStatic ? band->mmHeight() : band->GetSpaceUsed();
  const Integer bottom = band->GetPrintRect().Top + used + band->mmBottomOffset();
  // The band's space is what it adds to the row's height.
  band->SetSpaceUsed(std::max(bottom - rowBottom_, 0));
  if (engine != nullptr) engine->SetUsedHeight(engine->GetUsedHeight() + band->GetSpaceUsed());
  // With the row's bottom at 50000, a band ending at 56000 adds 6000 to the used height and moves
  // the bottom to 56000. A shorter neighbour ending at 54000 then adds 0 and leaves the bottom
  // alone.
  rowBottom_ = std::max(rowBottom_, bottom);
}

void TrpHorizontalBandEngine::EndPage() {
  TrpEngine* engine = PageEngine();
  if (engine == nullptr) return;
  // A title or summary alone on its page has no columns to close.
  if ((engine->State() & kBandEngineOwnPageStates) && !engine->DetailStarted()) return;
  // A section's page holds the child's bands alone.  Its columns' ended flags are not what decides:
  // no page start clears them there, and they are not in the page record, so a section page made
  // again after another page printed every column's footer.
  if (engine->State() & kBandEngineSectionPage) return;
  // PrintColumnFooter works on the page engine's current column, so the loop moves it and the old
  // one is put back afterwards.
  const Integer current = engine->CurrentColumn();
  for (Integer column = 0; column < DetailBand()->Report()->Columns(); ++column) {
    if (engine->GetColumnEnded(column)) continue;
    engine->SetCurrentColumn(column);
    PrintColumnFooter();
  }
  engine->SetCurrentColumn(current);
}

template <class Print>
void TrpHorizontalBandEngine::PrintColumnBand(Word Kind, Print&& PrintBand) {
  TrpEngine* engine = PageEngine();
  engine->IncludePrintState(Kind);
  const TRect saved{engine->PrintPositionLeft(), engine->PrintPositionTop(), engine->PrintPositionRight(),
                    engine->PrintPositionBottom()};
  const Integer used = engine->GetUsedHeight();
  engine->SetPrintPosition(ColumnLeft(engine->CurrentColumn()), saved.Top, saved.Right, saved.Bottom);
  TrpBand* band = PrintBand(DetailBand()->Report());
  // The band is reported as a repeat, not as a fresh print.
  if (band != nullptr) engine->BandGenerated(band, true);
  engine->SetPrintPosition(saved.Left, saved.Top, saved.Right, saved.Bottom);
  engine->SetUsedHeight(used);
  engine->ExcludePrintState(Kind);
}

void TrpHorizontalBandEngine::PrintColumnHeader() {
  PrintColumnBand(kBandEngineColumnHeader, [](TrpCustomReport* Report) {
    // The column's start is announced before its header generates, while PrintColumnFooter
    // announces the end only after the footer, so both bands lie between the two events.
    Report->DoStartColumn();
    TrpBand* header = Report->GetBand(btColumnHeader, 0);
    if (header != nullptr) header->Generate();
    return header;
  });
}

void TrpHorizontalBandEngine::PrintColumnFooter() {
  PrintColumnBand(kBandEngineColumnFooter, [](TrpCustomReport* Report) {
    TrpBand* footer = Report->GetBand(btColumnFooter, 0);
    if (footer != nullptr) footer->Generate();
    Report->DoEndColumn();
    return footer;
  });
  TrpEngine* engine = PageEngine();
  engine->SetColumnEnded(engine->CurrentColumn(), true);
}

Integer TrpHorizontalBandEngine::ColumnLeft(Integer Column) {
  TrpCustomReport* report = DetailBand()->Report();
  const TrpPageDef* def = PageEngine()->GetPage()->GetPageDef();
  TStrings* positions = report->ColumnPositions();
  // With a left margin of 10000 and a column width of 60000, column 2 starts at 130000.
  if (positions == nullptr || positions->Count() == 0) return def->mmMarginLeft() + report->mmColumnWidth() * Column;
  const std::string columnNo = IntToStr(Column + 1);
  // A column at or beyond the list has no position (reading past it would read no line).
  if (Column >= positions->Count()) {
    report->CancelPublisher(EPrintError(FormatMessageText(kBandEngineMessageNoPosition, {columnNo}) + "."));
    // The margin serves as a usable position should CancelPublisher return.
    return def->mmMarginLeft();
  }
  double value = 0;
  if (!TryStrToFloat(positions->Strings(Column), value)) {
    report->CancelPublisher(EPrintError(FormatMessageText(kBandEngineMessageBadPosition, {columnNo}) + "."));
    return def->mmMarginLeft();
  }
  // The listed position is in the report's units and counts from the page's edge, so no margin is
  // added to it.
  return ToMMThousandths(static_cast<float>(value), report->Units(), 0, report->GetPrinter());
}

// --- start-up ------------------------------------------------------------------------------------

namespace {

// What each setter answered at start-up. FinalizeEngineUnit hands the values back, so the classes
// in force before this unit return.
TClass previousPageEngine = nullptr;
TClass previousVerticalEngine = nullptr;
TClass previousHorizontalEngine = nullptr;

void InitializeEngineUnit() {
  previousPageEngine = SetPageEngineClass(TrpEngine::StaticClass());
  previousVerticalEngine = SetVerticalBandEngineClass(TrpVerticalBandEngine::StaticClass());
  previousHorizontalEngine = SetHorizontalBandEngineClass(TrpHorizontalBandEngine::StaticClass());
}

void FinalizeEngineUnit() {
  SetPageEngineClass(previousPageEngine);
  SetVerticalBandEngineClass(previousVerticalEngine);
  SetHorizontalBandEngineClass(previousHorizontalEngine);
}

}  // namespace

const Unit rpEngineUnit = {"rpEngine", InitializeEngineUnit, FinalizeEngineUnit};
