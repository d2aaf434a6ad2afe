/*
 * Ties header and footer bands to their group and decides on which passes each of them prints. A
 * generation flag arms a band: CheckPrintConditions looks at it before the objects are generated,
 * and EndGenerationPass lowers it once the band is complete, then tells the group. A band that
 * overflowed or ran out of space keeps its flag and goes on later. The header can also print with
 * the flag down, as a reprint on a later page or column, and can ask for a new page or column
 * before it starts. The shared base finds the group, registers the band with it, and keeps the
 * caption and the saved flag.
 */
#include "report/core/bands/rp_group_bands.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"
#include "report/core/bands/rp_component.h"
#include "report/core/data/rp_data_pipeline.h"
#include "report/core/objects/rp_placement.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/reports/rp_group.h"
#include "report/core/types/rp_messages.h"

PR_IMPLEMENT_CLASS(TrpGroupBand)
PR_IMPLEMENT_CLASS(TrpGroupHeaderBand)
PR_IMPLEMENT_CLASS(TrpGroupFooterBand)

namespace {

// Bytes 18 to 20 follow those the custom band fills. The base record has 20 bytes and ends at 19,
// so byte 20 exists only because the header raises its size to 24.
constexpr std::size_t kGroupBandGenerationByte = 18;
constexpr std::size_t kGroupHeaderColumnBreakByte = 19;
constexpr std::size_t kGroupHeaderPageBreakByte = 20;
// The two State masks are tested against the engine's State, the five below against its
// PrintState. Bit 16 occurs in both words with different meanings, so the masks must not be mixed.
constexpr Word kGroupBandsTitleState = 16;
constexpr Word kGroupBandsSummaryState = 32;
constexpr Word kGroupBandsPageReprint = 4;
constexpr Word kGroupBandsColumnReprint = 16;
constexpr Word kGroupBandsFirstBand = 1;
constexpr Word kGroupBandsSummaryList = 2;
constexpr Word kGroupBandsRestartList = 128;

// A band that stands outside its group would print nowhere and leave the group without it.
constexpr const char* kGroupBandOutsideGroup = "%s: a %s stands outside any group";

// Padding to eight places makes text order equal number order: "       4" sorts before "      12",
// where "4" would sort after "12".
std::string GroupBandRankPart(Integer N) { return Format("%8d", {N}); }

}  // namespace

// --- group band ----------------------------------------------------------------------------------

TrpGroupBand::TrpGroupBand(TComponent* AOwner) : TrpCustomBand(AOwner) {
  SetCacheRecordSize(kCustomBandRecordSize);
  SetHeightMM(0);
}

// The group's own header and footer links decide; group_ is only the first place to look. If that
// group no longer names this band, the report's groups are searched.
TrpGroup* TrpGroupBand::Group() const {
  const auto registered = [this](const TrpGroup* group) {
    return group != nullptr && (group->HeaderBand() == this || group->FooterBand() == this);
  };
  if (registered(group_)) return group_;
  if (Report() == nullptr) return nullptr;
  for (Integer i = 0; i < Report()->GroupCount(); ++i)
    if (registered(Report()->Groups(i))) return Report()->Groups(i);
  return nullptr;
}

void TrpGroupBand::SetGroup(TrpGroup* Value) {
  // Asked before group_ changes: this is the group that names the band now, which need not be
  // group_.
  TrpGroup* old = Group();
  if (group_ != nullptr) RemoveNotify(group_);
  group_ = Value;
  if (Value != nullptr) AddNotify(Value);
  if (old != Value) {
    // The old group lets go before the new one takes the band, so the two do not name it at once.
    if (old != nullptr) Register(old, nullptr);
    if (Value != nullptr) Register(Value, this);
  }
  if (Value != nullptr) SetCaption(LoadMessageText(CaptionIndex()));
  UpdateCaption();
}

std::string TrpGroupBand::GetDefaultCaption() const {
  const TrpGroup* group = Group();
  if (group == nullptr) return LoadMessageText(CaptionIndex());
  std::string description;
  // For group 0 breaking on "City" the result is the caption text followed by "[0]: City", or by
  // the pipeline's alias for that field. Without a break name a message text stands in for the
  // field.
  if (!group->BreakName().empty())
    description = group->DataPipeline() != nullptr ? group->DataPipeline()->GetFieldAlias(group->BreakName())
                                                    : group->BreakName();
  else
    description = LoadMessageText(group->BreakType() == btCustomField ? 300 : 301);
  return LoadMessageText(CaptionIndex()) + "[" + IntToStr(group->GroupNo()) + "]: " + description;
}

void TrpGroupBand::UpdateCaption() {
  if (Group() != nullptr) SetCaption(GetDefaultCaption());
}

void TrpGroupBand::InitObjects() {
  // Both flags start lowered; the header raises its own again after this call, while the footer
  // waits for a break.
  TrpCustomBand::InitObjects();
  generation_ = false;
  saveGeneration_ = false;
}

void TrpGroupBand::Change() {
  if (Group() != nullptr) TrpCustomBand::Change();
}

void TrpGroupBand::Notify(TrpCommunicator* Sender, Byte Operation) {
  TrpCustomBand::Notify(Sender, Operation);
  if (Operation == kNotifyRemove && Sender != nullptr && Sender == group_) group_ = nullptr;
}

TComponent* TrpGroupBand::GetParentComponent() const { return Group(); }

void TrpGroupBand::SetParentComponent(TComponent* Value) {
  auto* group = dynamic_cast<TrpGroup*>(Value);
  // A parent that is not a group is ignored and the present link stays.
  if (group == nullptr) return;
  // A group keeps one band of each kind: read, a second would push the first out of it.  It stays
  // out, and ReadState refuses it by the name the reader gives it after this.
  const TrpBand* first = BandOfGroup(group);
  if (ComponentState().Contains(csLoading) && first != nullptr && first != this) {
    crowdedGroup_ = group;
    return;
  }
  SetGroup(group);
}

void TrpGroupBand::ReadState(TReader* Reader) {
  // Tested first, because a band turned away by a crowded group may have no group either and would
  // then be refused with the other message.
  if (crowdedGroup_ != nullptr) RefuseSecond(this, crowdedGroup_, BandOfGroup(crowdedGroup_));
  if (Group() == nullptr) throw EReadError(Format(kGroupBandOutsideGroup, {Name(), ClassName()}));
  TrpCustomBand::ReadState(Reader);
}

void TrpGroupBand::FillCacheRecord(Byte* Record) const {
  TrpCustomBand::FillCacheRecord(Record);
  Record[kGroupBandGenerationByte] = generation_ ? 1 : 0;
}

void TrpGroupBand::TakeCacheRecord(const Byte* Record) {
  TrpCustomBand::TakeCacheRecord(Record);
  generation_ = Record[kGroupBandGenerationByte] != 0;
}

// --- group header --------------------------------------------------------------------------------

TrpGroupHeaderBand::TrpGroupHeaderBand(TComponent* AOwner) : TrpGroupBand(AOwner) {
  SetCaptionIndex(192);
  SetCacheRecordSize(24);
}

void TrpGroupHeaderBand::Register(TrpGroup* Group, TrpGroupBand* Band) { Group->SetHeaderBand(Band); }

TrpBand* TrpGroupHeaderBand::BandOfGroup(const TrpGroup* Group) const { return Group->HeaderBand(); }

std::string TrpGroupHeaderBand::GetRank() const {
  const TrpGroup* group = Group();
  // Headers of outer groups sort first: group 0 gives 4 and 0, group 1 gives 4 and 1.
  return GroupBandRankPart(4) + GroupBandRankPart(group != nullptr ? group->GroupNo() : 0);
}

Word TrpGroupHeaderBand::GetBandKindFlag() const {
  const TrpGroup* group = Group();
  // The reprint options add their bits to 64: with both set in a report of two columns the result
  // is 64 + 4 + 16 = 84.
  Word flag = 64;
  if (group == nullptr) return flag;
  if (group->ReprintOnSubsequentPage()) flag |= 4;
  if (Report() != nullptr && Report()->Columns() > 1 && group->ReprintOnSubsequentColumn()) flag |= 16;
  return flag;
}

void TrpGroupHeaderBand::InitObjects() {
  TrpGroupBand::InitObjects();
  const TrpCustomEngine* engine = ReportEngine();
  // Starts True while nothing is printed on the page, so the first header does not ask for a new
  // page and leave an empty one behind.
  alreadyPageBreak_ = !(engine != nullptr && engine->GetPrintedOnPage());
  alreadyColumnBreak_ = true;
  // Raised from the start, so the first header prints without waiting for a break.
  SetGeneration(true);
  SetSaveGeneration(true);
}

void TrpGroupHeaderBand::StartGenerationPass() {
  if (TrpGroup* group = Group()) group->CheckBeforeBreak();
  TrpGroupBand::StartGenerationPass();
  // With the flag down and nothing carried over, this pass is a reprint, and the subreports in the
  // band are kept from being drawn again.
  if (Generation() || GetOverFlow() || GetPartialGeneration()) return;
  for (Integer i = 0; i < ObjectCount(); ++i)
    if (dynamic_cast<const IrpSubReportComponent*>(Objects(i)) != nullptr) Objects(i)->SetDrawComponent(false);
}

void TrpGroupHeaderBand::BeforeObjectsGenerated() {
  TrpGroup* group = Group();
  // A continuation does not fire the event again; a reprint does, since the generation flag is not
  // asked here.
  if (group != nullptr && !GetOverFlow() && !GetPartialGeneration()) group->DoBeforeHeader();
  DoBeforeGenerate();
}

bool TrpGroupHeaderBand::Decide() {
  const TrpGroup* group = Group();
  const TrpCustomEngine* engine = ReportEngine();
  if (group == nullptr || engine == nullptr) return false;
  const Word printState = engine->PrintState();
  // Reprints come before the title and summary test and are not stopped by it. For a header first
  // printed on page 3, column 1, the column rule answers True in column 2 of page 3 and in each
  // column of page 4, but not in column 1 of page 3.
  if (!Generation()) {
    const Integer page = engine->AbsolutePageNo();
    if ((printState & kGroupBandsPageReprint) != 0 && group->ReprintOnSubsequentPage() && page >= group->FirstPageNo())
      return true;
    if ((printState & kGroupBandsColumnReprint) != 0 && group->ReprintOnSubsequentColumn() &&
        (page > group->FirstPageNo() || (page == group->FirstPageNo() && engine->CurrentColumn() > group->FirstColumn())))
      return true;
  }
  if ((engine->State() & (kGroupBandsTitleState | kGroupBandsSummaryState)) != 0) return false;
  return Generation() || GetOverFlow();
}

// Needs a True answer from Decide, since group and report are used untested, and a computed
// position, since the free space is taken from it.
void TrpGroupHeaderBand::ApplyGroupBreaks() {
  const TrpGroup* group = Group();
  const bool columns = Report()->Columns() > 1;
  // A header that has already asked for its break must not ask again, or it would be sent on from
  // each new page or column in turn.
  if (alreadyPageBreak_ || (columns && alreadyColumnBreak_)) return;
  // With the page bottom at 280000 and a start at 250000, 30000 is left: a threshold of 40000
  // moves the header on, one of 30000 does not.
  const Integer available = GetPageBottom() - GetStartingPosition();
  // At most one break is asked for per pass. A forced break needs the generation flag; the
  // thresholds apply to reprints and continuations too.
  if (columns && Generation() && group->NewColumn()) {
    alreadyColumnBreak_ = true;
    SetOutOfSpace(true);
  } else if (Generation() && group->NewPage()) {
    alreadyPageBreak_ = true;
    SetOutOfSpace(true);
  } else if (columns && available < group->mmNewColumnThreshold()) {
    alreadyColumnBreak_ = true;
    SetOutOfSpace(true);
  } else if (available < group->mmNewPageThreshold()) {
    alreadyPageBreak_ = true;
    SetOutOfSpace(true);
  }
}

void TrpGroupHeaderBand::CheckPrintConditions() {
  TrpGroup* group = Group();
  if (group != nullptr && Generation()) group->KeepTogetherStart();
  if (!Decide()) {
    SetGenerationComplete(true);
    return;
  }
  // Called here because ApplyGroupBreaks reads the starting position and the page bottom.
  TrpCustomBand::CalcPrintPosition();
  ApplyGroupBreaks();
  TrpCustomEngine* engine = ReportEngine();
  // If a break was just asked for, the header has not started yet, so this page must not be
  // recorded as the group's first. Decide measures later reprints from the page and column stored
  // below.
  if (GetOutOfSpace() || GetOverFlow() || engine == nullptr) return;
  if (Generation() || (engine->PrintState() & kGroupBandsFirstBand) != 0) {
    group->SetFirstPageNo(engine->AbsolutePageNo());
    group->SetFirstColumn(engine->CurrentColumn());
    engine->ProcessPageStart();
  }
}

void TrpGroupHeaderBand::EndGenerationPass() {
  TrpGroupBand::EndGenerationPass();
  // A header that continues keeps its flag and its break marks, and so does not break again before
  // it is complete.
  if (!Generation() || GetOverFlow() || GetOutOfSpace()) return;
  SetGeneration(false);
  if (TrpGroup* group = Group()) group->ClearBreaking();
  alreadyPageBreak_ = false;
  alreadyColumnBreak_ = false;
}

void TrpGroupHeaderBand::FillCacheRecord(Byte* Record) const {
  TrpGroupBand::FillCacheRecord(Record);
  // The marks go with the page, so a restored page knows which breaks were already asked for.
  Record[kGroupHeaderColumnBreakByte] = alreadyColumnBreak_ ? 1 : 0;
  Record[kGroupHeaderPageBreakByte] = alreadyPageBreak_ ? 1 : 0;
}

void TrpGroupHeaderBand::TakeCacheRecord(const Byte* Record) {
  TrpGroupBand::TakeCacheRecord(Record);
  alreadyColumnBreak_ = Record[kGroupHeaderColumnBreakByte] != 0;
  alreadyPageBreak_ = Record[kGroupHeaderPageBreakByte] != 0;
}

// --- group footer --------------------------------------------------------------------------------

TrpGroupFooterBand::TrpGroupFooterBand(TComponent* AOwner) : TrpGroupBand(AOwner) { SetCaptionIndex(191); }

void TrpGroupFooterBand::Register(TrpGroup* Group, TrpGroupBand* Band) { Group->SetFooterBand(Band); }

TrpBand* TrpGroupFooterBand::BandOfGroup(const TrpGroup* Group) const { return Group->FooterBand(); }

std::string TrpGroupFooterBand::GetRank() const {
  const TrpGroup* group = Group();
  // The number is subtracted so that inner groups close first: group 1 gives 99999997 and sorts
  // before group 0 with 99999998.
  return GroupBandRankPart(6) + GroupBandRankPart(99999998 - (group != nullptr ? group->GroupNo() : 0));
}

void TrpGroupFooterBand::CheckPrintConditions() {
  if (Generation()) return;
  const TrpCustomEngine* engine = ReportEngine();
  const bool summaryList = engine != nullptr && (engine->PrintState() & kGroupBandsSummaryList) != 0;
  // With the flag down the footer still prints when the summary list bit is set or when it
  // continues from the page before.
  if (!summaryList && !GetOverFlow()) SetGenerationComplete(true);
}

void TrpGroupFooterBand::BeforeObjectsGenerated() {
  TrpGroup* group = Group();
  if (group != nullptr && !GetOverFlow() && !GetPartialGeneration()) group->DoBeforeFooter();
  DoBeforeGenerate();
}

void TrpGroupFooterBand::EndGenerationPass() {
  TrpGroupBand::EndGenerationPass();
  if (!Generation() || GetOverFlow() || GetOutOfSpace()) return;
  // Lowered before AfterBreak, so that whatever runs from there finds this footer's flag down.
  SetGeneration(false);
  if (TrpGroup* group = Group()) group->AfterBreak();
}

TrpCustomBand* TrpGroupFooterBand::FinishGenerate() {
  const TrpGroup* group = Group();
  TrpCustomEngine* engine = ReportEngine();
  // Only group 0, whose footer ranks last, asks for the restart, and only once that footer is
  // complete and records remain.
  if (group != nullptr && group->GroupNo() == 0 && engine != nullptr && !GetOutOfSpace() && !engine->GetEndOfData() &&
      (engine->PrintState() & kGroupBandsRestartList) != 0)
    engine->SetGroupRestart(true);
  return this;
}
