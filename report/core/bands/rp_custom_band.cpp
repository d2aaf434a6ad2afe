/*
 * Generates and prints a band pass by pass, carrying what does not fit over to a later page.
 * InitObjects must run first: it sorts the band's objects into sections that Generate then walks
 * in order, placing the print rectangle, generating the sections and handing the used height to
 * the engine before the objects that took space are printed. When a pass stops short, the list and
 * object indexes with the overflow and partial flags mark where the next call of Generate resumes,
 * and the page cache stores and restores that same state.
 */
#include "report/core/bands/rp_custom_band.h"

#include <cstring>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/bands/rp_component.h"
#include "report/core/printables/rp_component_roles.h"
#include "report/core/bands/rp_stretchable.h"
#include "report/core/reports/rp_custom_engine.h"
#include "report/core/reports/rp_custom_report.h"
#include "report/core/types/rp_messages.h"

PR_IMPLEMENT_CLASS(TrpCustomBand)

namespace {

constexpr Integer kCustomBandMessageCannotGenerate = 415;
constexpr Integer kSectionStatic = 1;
constexpr Integer kSectionStretching = 2;
constexpr Integer kSectionStretchWithParent = 3;
constexpr Integer kSectionShiftWithParent = 4;

bool IsSectionSubReport(TrpComponent* Object) {
  const auto* role = dynamic_cast<const IrpSubReportComponent*>(Object);
  return role != nullptr && role->PrintsAsSection();
}

bool StretchesItself(const TrpComponent* Object) {
  const auto* stretchable = dynamic_cast<const TrpStretchable*>(Object);
  return stretchable != nullptr && stretchable->Stretch();
}

}  // namespace

TrpCustomBand::TrpCustomBand(TComponent* AOwner) : TrpBand(AOwner) { SetCacheRecordSize(kCustomBandRecordSize); }

TRect TrpCustomBand::GetPrintRect() const {
  const TrpBandState* state = GenerationState();
  return state != nullptr ? state->printRect : state_.printRect;
}

TrpCustomEngine* TrpCustomBand::ReportEngine() const { return Report() != nullptr ? Report()->Engine() : nullptr; }

std::string TrpCustomBand::GetUserName() const {
  const std::string name = TrpBand::GetUserName();
  return name.empty() ? const_cast<TrpCustomBand*>(this)->GetDefaultUserName() : name;
}

const std::vector<TrpComponent*>& TrpCustomBand::Section(Integer Kind) const {
  return sectionsByKind_.at(static_cast<std::size_t>(Kind - 1));
}

TrpComponent* TrpCustomBand::CurrentObject() const {
  TrpCustomReport* main = Report() != nullptr ? Report()->GetMainReport() : nullptr;
  if (main == nullptr || !main->Printing()) return nullptr;
  const Integer list = GetCurrentListIndex();
  const Integer index = GetCurrentObjectIndex();
  if (list < 0 || list >= static_cast<Integer>(sectionKinds_.size())) return nullptr;
  // The list index counts the non-empty sections and is not a kind itself: with kinds {1, 4},
  // index 1 means kind 4.
  const std::vector<TrpComponent*>& section = Section(sectionKinds_[static_cast<std::size_t>(list)]);
  if (index < 0 || index >= static_cast<Integer>(section.size())) return nullptr;
  return section[static_cast<std::size_t>(index)];
}

// --- set-up --------------------------------------------------------------------------------------

void TrpCustomBand::InitObjects() {
  TrpBand::InitObjects();
  SetCurrentListIndex(0);
  SetCurrentObjectIndex(0);
  SetOverFlow(false);
  SetPartialGeneration(false);
  SetPartialAdjustment(mmHeight());
  BuildSections();
}

void TrpCustomBand::BuildSections() {
  for (auto& section : sectionsByKind_) section.clear();
  sectionKinds_.clear();
  for (Integer i = 0; i < ObjectCount(); ++i) {
    TrpComponent* object = Objects(i);
    object->SetZOrder(i);
    const auto* stretchable = dynamic_cast<const TrpStretchable*>(object);
    // Objects in a region or shifting relative to another object get a z-order but join no
    // section, so GenerateSection does not generate them itself.
    if (object->Region() != nullptr || (stretchable != nullptr && stretchable->ShiftRelativeTo() != nullptr)) continue;
    Integer kind = kSectionStatic;
    // The first match wins: an object that both stretches itself and shifts with its parent goes
    // into the stretching section.
    if (StretchesItself(object)) kind = kSectionStretching;
    else if (object->StretchWithParent()) kind = kSectionStretchWithParent;
    else if (object->GetShiftWithParent()) kind = kSectionShiftWithParent;
    sectionsByKind_[static_cast<std::size_t>(kind - 1)].push_back(object);
  }
  for (Integer kind = kSectionStatic; kind <= kSectionShiftWithParent; ++kind)
    if (!Section(kind).empty()) sectionKinds_.push_back(kind);
}

void TrpCustomBand::StartOfPage() {
  TrpBand::StartOfPage();
  SetSpaceUsed(0);
}

// --- generation ----------------------------------------------------------------------------------

void TrpCustomBand::ProcessReportMessages() {
  if (Report() != nullptr) Report()->ProcessMessages();
}

bool TrpCustomBand::Stopped() const {
  const TrpCustomEngine* engine = ReportEngine();
  return engine != nullptr && engine->StopFlag();
}

bool TrpCustomBand::GenerationDone() const {
  if (GetGenerationComplete() || GetOutOfSpace()) return true;
  const TrpCustomEngine* engine = ReportEngine();
  if (engine == nullptr || engine->StopFlag()) return true;
  // Mode 1 allows a single pass per call of Generate and mode 3 allows PrintCount passes; the
  // count restarts at 0 there.
  if (PrintMode() == 1 && GetCount() == 1) return true;
  if (PrintMode() == 3 && GetCount() == PrintCount()) return true;
  return (GetBandKindFlag() & engine->PrintState()) == 0;
}

void TrpCustomBand::Generate() {
  SetGenerating(true);
  SetGenerationComplete(false);
  SetOutOfSpace(false);
  SetCount(0);
  printedPasses_ = 0;
  CheckPrintConditions();
  SetSpaceUsed(0);
  // Done is tested before each cycle: a band that is skipped or may not print now takes no room.
  while (!GenerationDone()) {
    SetAllObjectsPrinted(true);
    SetMaxStretchable(nullptr);
    pass_ = Pass{};
    printList_.clear();
    SetSpaceUsed(0);
    // These flags were left by an earlier pass or restored from the cache. Only a fresh start
    // switches drawing back on for the objects, so a continued band keeps what was set before.
    const bool continuing = GetOverFlow() || GetPartialGeneration();
    if (!continuing)
      for (Integer i = 0; i < ObjectCount(); ++i) Objects(i)->SetDrawComponent(true);
    // Comes before CalcPrintPosition, so changes made in DoBeforePrint to height or visibility
    // count in the space test.
    StartGenerationPass();
    CalcPrintPosition();
    if (VisibleOnPage()) {
      TrpCustomEngine* engine = ReportEngine();
      if (!GetOutOfSpace()) {
        if (engine != nullptr) engine->CountBandGeneration(!continuing);
        SetCount(GetCount() + 1);
        BeforeObjectsGenerated();
        GenerateObjects(GetCurrentListIndex(), GetCurrentObjectIndex());
        AfterObjectsGenerated();
        UpdateEnginePosition();
        if (PassPrinted()) ++printedPasses_;
      }
      // Also reached when the band did not fit; printList_ was cleared above, so no object is
      // printed then.
      if (engine != nullptr) PrintObjects(engine->GetPage());
    }
    // A visible band is marked unfinished again, even where ApplySectionRule had marked it
    // complete, so the loop goes on until GenerationDone finds another reason; a hidden band ends
    // here.
    SetGenerationComplete(!VisibleOnPage());
    EndGenerationPass();
    ProcessReportMessages();
  }
  FinishGenerate();
  SetGenerating(false);
}

void TrpCustomBand::StartGenerationPass() {
  TrpCustomEngine* engine = ReportEngine();
  if (IsPageStartBand() && engine != nullptr) engine->ProcessPageStart();
  for (Integer i = 0; i < ObjectCount(); ++i) Objects(i)->StartGeneration();
  DoBeforePrint();
}

void TrpCustomBand::EndGenerationPass() {
  for (Integer i = 0; i < ObjectCount(); ++i) Objects(i)->EndGeneration();
  // Skipped when the pass ran out of space without overflow, which covers a band that did not fit
  // and one left partial.
  if (!(GetOutOfSpace() && !GetOverFlow())) DoAfterPrint();
}

void TrpCustomBand::CalcPrintPosition() {
  TrpCustomEngine* engine = ReportEngine();
  if (engine == nullptr) return;
  SetPageBottom(engine->GetPageBottom() - mmBottomOffset());
  SetStartingPosition(engine->PrintPositionTop());
  ApplyPrintPosition();
  if (GetOutOfSpace()) return;
  const bool isStatic = PrintHeight() == phStatic;
  const Integer needed = isStatic ? mmHeight() : 0;
  // A static band needs its full height, a dynamic one only a starting line no lower than the page
  // bottom. Starting at 270000 with a bottom of 280000, a static height of 15000 is out of space
  // (285000), while a dynamic band still starts.
  if (VisibleOnPage() && GetStartingPosition() + needed > GetPageBottom()) {
    SetOutOfSpace(true);
    return;
  }
  const Integer top = GetStartingPosition();
  SetPrintRect(TRect{engine->PrintPositionLeft(), top, engine->PrintPositionRight(),
                     isStatic ? top + mmHeight() : GetPageBottom()});
  SetCurrentPosition(top);
  pass_.stretchableBottom = 0;
  pass_.lowestPartialTop = GetPartialAdjustment();
}

void TrpCustomBand::ApplyPrintPosition() {
  const Integer position = mmPrintPosition();
  if (position == 0) return;
  // A fixed position at or below the page bottom cannot be reached, so the run is cancelled rather
  // than moved on to further pages.
  if (position >= GetPageBottom()) {
    if (Report() != nullptr)
      Report()->CancelPublisher(Exception(LoadMessageText(kCustomBandMessageCannotGenerate) + "."));
    SetOutOfSpace(true);
    return;
  }
  const bool fits = PrintHeight() == phDynamic || position + mmHeight() <= GetPageBottom();
  // Position 100000 with the band due at 40000 moves it down to 100000. Due at 120000, it has been
  // passed, so the first try goes out of space and sets the break flag. A second try that still
  // cannot use the position clears the flag and keeps its starting position, so page breaks cannot
  // repeat forever.
  if (position >= GetStartingPosition() && fits) {
    SetPrintPositionBreak(false);
    SetStartingPosition(position);
  } else if (GetPrintPositionBreak()) {
    SetPrintPositionBreak(false);
  } else {
    SetOutOfSpace(true);
    SetPrintPositionBreak(true);
  }
}

void TrpCustomBand::GenerateObjects(Integer ListIndex, Integer ObjectIndex) {
  const bool partial = GetPartialGeneration();
  // An overflowing band that resumes in a later section generates its static objects again first.
  // Kinds are listed in ascending order, so a non-empty static section is list 0.
  if (GetOverFlow() && !Section(kSectionStatic).empty() && !GetPrintingSection() && ListIndex != 0 && !partial)
    GenerateSection(0, 0);
  bool firstUnfinishedSection = true;
  for (Integer list = ListIndex; list < static_cast<Integer>(sectionKinds_.size()); ++list) {
    const bool unfinished = GenerateSection(list, list == ListIndex ? ObjectIndex : 0);
    if (unfinished && firstUnfinishedSection) {
      SetCurrentListIndex(list);
      firstUnfinishedSection = false;
    }
    if (GetPrintingSection()) break;
    if (sectionKinds_[static_cast<std::size_t>(list)] == kSectionStretching && GetSpaceUsed() == 0) break;
    ProcessReportMessages();
  }
  const bool printedNothing = printList_.empty();
  // Overflow means the first unfinished object stretches and something was printed; other
  // unfinished work is partial, so the two flags are never set together here.
  SetOverFlow(pass_.firstUnfinishedStretches && !printedNothing);
  SetPartialGeneration(!(GetAllObjectsPrinted() || GetOverFlow()));
  if (GetPartialGeneration()) SetPartialAdjustment(printedNothing ? 0 : pass_.lowestPartialTop);
  else SetPartialAdjustment(mmHeight());
  if (GetAllObjectsPrinted()) {
    SetCurrentListIndex(0);
    SetCurrentObjectIndex(0);
  }
  // Ends the loop in Generate, which leaves the rest for a later call.
  if (GetPartialGeneration() || GetOverFlow()) SetOutOfSpace(true);
}

bool TrpCustomBand::GenerateSection(Integer ListIndex, Integer StartIndex) {
  const std::vector<TrpComponent*>& section = Section(sectionKinds_[static_cast<std::size_t>(ListIndex)]);
  // Outside section printing, the current position stays put while the section's objects are
  // generated. The cumulative value collects the lowest bottom and becomes the current position
  // only after the loop, for the next section.
  SetCumulativeCurrentPosition(GetCurrentPosition());
  const bool wasPartial = GetPartialGeneration();
  const bool wasAllPrinted = GetAllObjectsPrinted();
  bool unfinished = false;
  for (Integer i = StartIndex; i < static_cast<Integer>(section.size()) && !GetGenerationComplete() && !Stopped(); ++i) {
    TrpComponent* object = section[static_cast<std::size_t>(i)];
    object->Generate();
    if (object->SpaceUsed() > 0) printList_.push_back(object);
    if (!object->GenerationComplete()) {
      unfinished = true;
      RecordUnfinished(object, i);
    }
    FollowBottom(object);
    if (GetPrintingSection()) ApplySectionRule(section, i);
    ProcessReportMessages();
  }
  if (GetCumulativeCurrentPosition() != GetCurrentPosition()) {
    SetCurrentPosition(GetCumulativeCurrentPosition());
    SetSpaceUsed(GetCurrentPosition() - GetPrintRect().Top);
  }
  const Integer current = GetCurrentObjectIndex();
  if (wasPartial && !GetAllObjectsPrinted() && wasAllPrinted && current >= 0 &&
      current < static_cast<Integer>(section.size()))
    pass_.lowestPartialTop = section[static_cast<std::size_t>(current)]->mmTop();
  return unfinished;
}

void TrpCustomBand::RecordUnfinished(TrpComponent* Object, Integer Index) {
  // Only the first unfinished object of the pass sets the resume index and decides whether the
  // band can overflow.
  if (!pass_.foundUnfinished) {
    pass_.foundUnfinished = true;
    SetCurrentObjectIndex(Index);
    pass_.firstUnfinishedStretches = StretchesItself(Object);
    SetAllObjectsPrinted(false);
  }
  // A 0 would never be undercut by a top of 0 or more, so it is replaced by the height first: with
  // a height of 50000, unfinished tops 30000 and 20000 leave 20000.
  if (pass_.lowestPartialTop == 0) pass_.lowestPartialTop = mmHeight();
  if (Object->mmTop() < pass_.lowestPartialTop) pass_.lowestPartialTop = Object->mmTop();
}

void TrpCustomBand::FollowBottom(TrpComponent* Object) {
  if (PrintHeight() != phDynamic || GetPrintingSection()) return;
  auto* stretchable = dynamic_cast<TrpStretchable*>(Object);
  if (stretchable != nullptr && GetMaxStretchable() == nullptr) SetMaxStretchable(stretchable);
  if (Object->SpaceUsed() <= 0) return;
  const Integer bottom = Object->PrintRect().Top + Object->SpaceUsed();
  if (bottom > GetCumulativeCurrentPosition()) SetCumulativeCurrentPosition(bottom);
  if (stretchable != nullptr && bottom > pass_.stretchableBottom) {
    pass_.stretchableBottom = bottom;
    SetMaxStretchable(stretchable);
  }
}

void TrpCustomBand::ApplySectionRule(const std::vector<TrpComponent*>& Section, Integer Index) {
  TrpComponent* object = Section[static_cast<std::size_t>(Index)];
  // Ends the loop in GenerateSection; Generate sets the flag anew after the pass.
  if (!object->GenerationComplete()) SetGenerationComplete(true);
  const std::size_t next = static_cast<std::size_t>(Index) + 1;
  if (next < Section.size() && IsSectionSubReport(Section[next])) {
    if (object->Visible()) SetSpaceUsed(object->SpaceUsed());
    return;
  }
  const Integer bottom = GetPageBottom();
  // No section sub-report follows, so the rest of the page is taken: the position goes to the
  // bottom and the rectangle shrinks to a line there.
  SetCurrentPosition(bottom);
  SetCumulativeCurrentPosition(bottom);
  SetSpaceUsed(bottom - GetPrintRect().Top);
  TRect rect = GetPrintRect();
  rect.Top = rect.Bottom = bottom;
  SetPrintRect(rect);
  SetPrintingSection(false);
  SetPartialGeneration(false);
  if (PrintHeight() == phDynamic) SetPartialAdjustment(-1);
}

void TrpCustomBand::UpdateEnginePosition() {
  if (PrintHeight() == phStatic) SetSpaceUsed(mmHeight());
  SetSpaceUsed(GetSpaceUsed() + mmBottomOffset());
  TrpCustomEngine* engine = ReportEngine();
  if (engine == nullptr) return;
  const TRect rect = GetPrintRect();
  const Integer line = rect.Top + GetSpaceUsed();
  // The engine gets a zero-height line where this band ends: top 20000 with 15000 used gives
  // 35000.
  engine->SetPrintPosition(rect.Left, line, rect.Right, line);
  engine->SetUsedHeight(engine->GetUsedHeight() + GetSpaceUsed());
}

void TrpCustomBand::PrintObjects(TrpPage* Page) {
  if (!DrawPage() || Page == nullptr) return;
  BeforePrintObjects(Page);
  // The callback runs messages and returns false once the engine is stopped, so a cancelled run
  // can break off between objects.
  PrintInZOrder(printList_, Page, [this] {
    ProcessReportMessages();
    return !Stopped();
  });
}

// --- page cache ----------------------------------------------------------------------------------

void TrpCustomBand::FillCacheRecord(Byte* Record) const {
  // Integers lie at bytes 0, 4 and 12 and flags at 8, 9, 16 and 17, so the record needs at least
  // 18 bytes. TakeCacheRecord reads the same offsets; change both together.
  const Integer list = GetCurrentListIndex();
  const Integer object = GetCurrentObjectIndex();
  const Integer adjustment = GetPartialAdjustment();
  std::memcpy(Record, &list, sizeof(Integer));
  std::memcpy(Record + 4, &object, sizeof(Integer));
  Record[8] = GetOverFlow() ? 1 : 0;
  Record[9] = GetPartialGeneration() ? 1 : 0;
  std::memcpy(Record + 12, &adjustment, sizeof(Integer));
  Record[16] = GetPrintPositionBreak() ? 1 : 0;
  Record[17] = GetPrintingSection() ? 1 : 0;
}

void TrpCustomBand::TakeCacheRecord(const Byte* Record) {
  Integer list = 0, object = 0, adjustment = 0;
  std::memcpy(&list, Record, sizeof(Integer));
  std::memcpy(&object, Record + 4, sizeof(Integer));
  std::memcpy(&adjustment, Record + 12, sizeof(Integer));
  SetCurrentListIndex(list);
  SetCurrentObjectIndex(object);
  SetOverFlow(Record[8] != 0);
  SetPartialGeneration(Record[9] != 0);
  SetPartialAdjustment(adjustment);
  SetPrintPositionBreak(Record[16] != 0);
  SetPrintingSection(Record[17] != 0);
}

void TrpCustomBand::SaveToCache(Integer Page) {
  // The vector starts zeroed, so bytes that FillCacheRecord does not write are stored as 0.
  std::vector<Byte> record(static_cast<std::size_t>(CacheRecordSize()));
  FillCacheRecord(record.data());
  WriteCacheRecord(Page, record.data());
}

void TrpCustomBand::RestoreFromCache(Integer Page) {
  // Overwrites the band's resume state, so generation continues from the indexes and flags stored
  // for Page.
  std::vector<Byte> record(static_cast<std::size_t>(CacheRecordSize()));
  ReadCacheRecord(Page, record.data());
  TakeCacheRecord(record.data());
}
