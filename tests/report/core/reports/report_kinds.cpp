#include "report_kinds.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/format.h"
#include "report/core/bands/rp_band_classes.h"
#include "report/core/pages/rp_page_def.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/hooks/rp_report_classes.h"
#include "tests/support/report/fake_page_engine.h"

namespace reporttest {

PR_IMPLEMENT_CLASS(TKindBand)
PR_IMPLEMENT_CLASS(TKindHeaderBand)
PR_IMPLEMENT_CLASS(TKindFooterBand)
PR_IMPLEMENT_CLASS(TKindTitleBand)
PR_IMPLEMENT_CLASS(TKindSummaryBand)
PR_IMPLEMENT_CLASS(TKindColumnHeaderBand)
PR_IMPLEMENT_CLASS(TKindColumnFooterBand)
PR_IMPLEMENT_CLASS(TKindDetailBand)
PR_IMPLEMENT_CLASS(TKindPageStyle)
PR_IMPLEMENT_CLASS(TKindGroupBand)
PR_IMPLEMENT_CLASS(TKindGroupHeaderBand)
PR_IMPLEMENT_CLASS(TKindGroupFooterBand)
PR_IMPLEMENT_CLASS(TTestSubReport)
PR_IMPLEMENT_CLASS(TDesignTimeExtra)
PR_IMPLEMENT_CLASS(TrpLabel)
PR_IMPLEMENT_CLASS(TListPipeline)
PR_IMPLEMENT_CLASS(TFakeEngine)

PR_PUBLISH(TKindMemo) { p.Property("TabStopPositions", &TKindMemo::GetTabStops, &TKindMemo::SetTabStops); }

namespace {

// Right-aligned in eight columns: a blank sorts before a digit, so 5 comes before 10, where the
// bare texts "5" and "10" would compare the other way round.
std::string RankText(Integer N) { return Format("%8d", {N}); }

}  // namespace

std::string TKindBand::GetRank() const { return RankText(RankNumber()); }

// Searched afresh on each call; null while the band has no report or no group names it.
TrpGroup* TKindGroupBand::Group() const {
  if (Report() == nullptr) return nullptr;
  for (Integer i = 0; i < Report()->GroupCount(); ++i) {
    TrpGroup* group = Report()->Groups(i);
    if (group->HeaderBand() == this || group->FooterBand() == this) return group;
  }
  return nullptr;
}

// Two fields of eight: kind 4, between column header 3 and detail 5, then the group number, so
// group 0 opens before group 1.
std::string TKindGroupHeaderBand::GetRank() const {
  return RankText(4) + RankText(Group() != nullptr ? Group()->GroupNo() : 0);
}

// Once the group holds this band as its header, Group() finds it. A parent that is no group, null
// included, is ignored.
void TKindGroupHeaderBand::SetParentComponent(TComponent* Value) {
  if (auto* group = dynamic_cast<TrpGroup*>(Value)) group->SetHeaderBand(this);
}

// The number is subtracted so that groups close in reverse: group 1 gives 99999997 and sorts
// before group 0 with 99999998. Both fill the eight columns exactly.
std::string TKindGroupFooterBand::GetRank() const {
  return RankText(6) + RankText(99999998 - (Group() != nullptr ? Group()->GroupNo() : 0));
}

void TKindGroupFooterBand::SetParentComponent(TComponent* Value) {
  if (auto* group = dynamic_cast<TrpGroup*>(Value)) group->SetFooterBand(this);
}

TTestSubReport::TTestSubReport(TComponent* AOwner) : TTestComponent(AOwner), child_(new TrpChildReport(this)) {}

// The position is checked before indexing because MoveRecordsBy adds without a limit; an empty
// list, a position past the end and an unknown field give an empty text.
std::string TListPipeline::GetFieldAsString(const std::string& Name) {
  if (Name != "Name" || Position >= Values.size()) return {};
  return Values[Position];
}

TComponent* TTestDesigner::CreateComponent(TClass ComponentClass, TComponent* /*Parent*/, Integer /*Left*/,
                                           Integer /*Top*/, Integer /*Width*/, Integer /*Height*/) {
  ++created;
  return CreateInstance<TComponent>(ComponentClass, form_);
}

namespace {

// The constructor walks this map twice, to register the classes and to fill the band-class table,
// so a kind added here reaches both.
const std::map<TrpBandType, TClass>& KindClasses() {
  static const std::map<TrpBandType, TClass> kinds = {{btHeader, TKindHeaderBand::StaticClass()},
                                                      {btTitle, TKindTitleBand::StaticClass()},
                                                      {btColumnHeader, TKindColumnHeaderBand::StaticClass()},
                                                      {btGroupHeader, TKindGroupHeaderBand::StaticClass()},
                                                      {btDetail, TKindDetailBand::StaticClass()},
                                                      {btGroupFooter, TKindGroupFooterBand::StaticClass()},
                                                      {btColumnFooter, TKindColumnFooterBand::StaticClass()},
                                                      {btSummary, TKindSummaryBand::StaticClass()},
                                                      {btFooter, TKindFooterBand::StaticClass()},
                                                      {btPageStyle, TKindPageStyle::StaticClass()}};
  return kinds;
}

}  // namespace

KindsReportTest::KindsReportTest() {
  RegisterReportTestClasses();
  // What the units rpClass and rpReport register (a test of the units may have stopped them).
  RegisterClasses({TrpGroup::StaticClass(), TrpChildReport::StaticClass(), TrpReport::StaticClass()});
  // A static initialiser runs once per process, so only the first fixture registers these, while
  // the calls above are repeated for each test.
  static const bool registered = [] {
    for (const auto& [kind, cls] : KindClasses()) RegisterClass(cls);
    RegisterClasses(
        {TKindMemo::StaticClass(), TTestSubReport::StaticClass(), TListPipeline::StaticClass(), TrpLabel::StaticClass()});
    return true;
  }();
  (void)registered;
  // SetBandClass hands back the class it replaces, which the destructor needs.
  for (const auto& [kind, cls] : KindClasses()) previousBandClasses_[kind] = SetBandClass(kind, cls);
  // Set before the report exists, since Engine() relies on the report's engine being a
  // TFakeEngine.
  previousEngine_ = SetPageEngineClass(TFakeEngine::StaticClass());
  form_ = new TTestForm(nullptr);
  form_->SetName("Form1");
  report_ = new TrpReport(form_);
  report_->SetName("Report1");
  SetA4TenMillimetreMargins(report_->PrinterSetup()->PageDef());
}

KindsReportTest::~KindsReportTest() {
  FreeObject(form_);
  SetPageEngineClass(previousEngine_);
  for (const auto& [kind, cls] : previousBandClasses_) SetBandClass(kind, cls);
}

TFakeEngine* KindsReportTest::Engine() const { return dynamic_cast<TFakeEngine*>(report_->Engine()); }

// The group joins the report before it gets its bands, which need no SetReport of their own.
TrpGroup* KindsReportTest::NewGroup() {
  auto* group = new TrpGroup(form_);
  group->SetReport(report_);
  group->SetHeaderBand(new TKindGroupHeaderBand(form_));
  group->SetFooterBand(new TKindGroupFooterBand(form_));
  return group;
}

}  // namespace reporttest
