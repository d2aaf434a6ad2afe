// The soundness check of a report's band and group lists fires on lists broken on purpose
// (compiled where asserts are): a band or a group checks itself as it joins, and the whole walk is
// made as a run starts (StartOfReport).
#include <gtest/gtest.h>

#ifndef NDEBUG

#include <vector>

#include "report/core/reports/rp_group.h"
#include "report_kinds.h"

// The test-only door into a report's lists.
struct TrpCustomReportTestDoor {
  static std::vector<TrpBand*>& Bands(TrpCustomReport* Report) { return Report->bands_; }
  static std::vector<TrpGroup*>& Groups(TrpCustomReport* Report) { return Report->groups_; }
};

namespace reporttest {
namespace {

class ReportSoundnessDeathTest : public KindsReportTest {
 public:
  // Public for the cases' breaking functions.
  using KindsReportTest::form_;
  ReportSoundnessDeathTest() {
    detail_ = NewBand<TKindDetailBand>();
    NewGroup();
    NewGroup();
  }
  std::vector<TrpBand*>& Bands() { return TrpCustomReportTestDoor::Bands(report_); }
  std::vector<TrpGroup*>& Groups() { return TrpCustomReportTestDoor::Groups(report_); }
  TKindDetailBand* detail_;
};

TEST_F(ReportSoundnessDeathTest, TheWholeWalkAsARunStarts) {
  report_->StartOfReport();   // sound as built
  const struct {
    const char* what;
    void (*breakReport)(ReportSoundnessDeathTest* Test);
    const char* assertion;
  } cases[] = {
      {"a band listed twice", [](ReportSoundnessDeathTest* t) { t->Bands().push_back(t->detail_); },
       "HoldsEachOnce\\(bands_\\)"},
      {"a band of no report",
       [](ReportSoundnessDeathTest* t) { t->Bands().push_back(new TKindDetailBand(t->form_)); },
       "band->Report\\(\\) == this"},
      {"a group listed twice", [](ReportSoundnessDeathTest* t) { t->Groups().push_back(t->Groups()[0]); },
       "HoldsEachOnce\\(groups_\\)"},
      {"a group whose footer is its header",
       [](ReportSoundnessDeathTest* t) { t->Groups()[0]->SetFooterBand(t->Groups()[0]->HeaderBand()); },
       "HoldsEachOnce\\(groupBands\\)"},
      {"a group's band off the list",
       [](ReportSoundnessDeathTest* t) { std::erase(t->Bands(), t->Groups()[1]->FooterBand()); },
       "IndexOfBand\\(band\\) >= 0"},
  };
  for (const auto& c : cases) {
    EXPECT_DEATH(
        {
          c.breakReport(this);
          report_->StartOfReport();
        },
        c.assertion)
        << c.what;
  }
}

TEST_F(ReportSoundnessDeathTest, ABandOrAGroupChecksItselfAsItJoins) {
  EXPECT_DEATH(
      {
        auto* band = new TKindDetailBand(form_);
        Bands().push_back(band);
        band->SetReport(report_);
      },
      "std::count\\(bands_");
  EXPECT_DEATH(
      {
        auto* group = new TrpGroup(form_);
        Groups().push_back(group);
        group->SetReport(report_);
      },
      "std::count\\(groups_");
}

}  // namespace
}  // namespace reporttest

#endif
