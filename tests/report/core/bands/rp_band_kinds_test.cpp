// The band kinds: their ranks with many groups, page bands on first and last pages, titles and
// summaries on pages of their own, the summary in a later column, the detail band's settings, band
// engine and an old report's row spacing, the kind and group a component learns from its band, the
// page style's settings and page lists, and the kinds' page records.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "band_generation_fixture.h"
#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/runtime/exceptions.h"
#include "report/core/bands/rp_band_kinds.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/bands/rp_group_bands.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/bands/rp_page_style.h"
#include "report/core/cache/rp_cache_manager.h"
#include "report/core/reports/rp_group.h"
#include "report/core/pages/rp_page.h"
#include "reports/report_kinds.h"
#include "tests/support/os/scoped_units.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace reporttest {
namespace {

// Each test runs with TFakeBandEngine as the vertical band engine, so a detail band prints as many
// records as the static RecordCount says and needs no data.
class BandKindsTest : public BandGenerationTest {
 protected:
  BandKindsTest() {
    // The setter returns the class it replaces, which is kept because the setting is global and
    // outlives the test.
    previousBandEngine_ = SetVerticalBandEngineClass(TFakeBandEngine::StaticClass());
    // RecordCount is static too: without the reset, a detail band made through plain NewKind would
    // print the records an earlier test asked for.
    TFakeBandEngine::RecordCount = 0;
  }
  ~BandKindsTest() override { SetVerticalBandEngineClass(previousBandEngine_); }
  // Heights are in thousandths of a millimetre, so the default 10000 is 10 mm. The band is created
  // with form_ as its owner, and tests never free it themselves.
  template <class T>
  T* NewKind(Integer height = 10000) {
    auto* band = new T(form_);
    band->SetReport(report_);
    band->SetHeightMM(height);
    return band;
  }
  // Header and footer get height 0, so a group adds its two bands to the report without moving
  // anything else on the page.
  TrpGroup* NewGroup() {
    auto* group = new TrpGroup(form_);
    group->SetReport(report_);
    NewKind<TrpGroupHeaderBand>(0)->SetGroup(group);
    NewKind<TrpGroupFooterBand>(0)->SetGroup(group);
    return group;
  }
  // A detail band printing Records records of one 10 mm box each.
  TrpDetailBand* NewDetail(Integer records) {
    // The count is shared by all fake engines: the last NewDetail call, or a later assignment,
    // decides for every detail band of the test.
    TFakeBandEngine::RecordCount = records;
    auto* detail = NewKind<TrpDetailBand>(10000);
    NewObject(detail, "D", 0, 1000);
    return detail;
  }
  // Which dumps hold a line with the caption.
  static std::vector<int> PagesWith(const std::vector<std::string>& pages, const std::string& caption) {
    // The space before and the line end after the caption make the match exact at its end: looking
    // for "S" does not find a "Style" line. Page numbers count from 1, so the dump at index 0 is
    // reported as page 1.
    std::vector<int> found;
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (pages[i].find(" " + caption + "\n") != std::string::npos) found.push_back(static_cast<int>(i) + 1);
    return found;
  }
  ScopedUnits units_{rpBandsUnit};
  TClass previousBandEngine_;
};

// The bands are created in an order unlike the expected one, so only their ranks can bring them
// into place.
TEST_F(BandKindsTest, RanksOrderEveryKindWithElevenGroups) {
  for (TClass cls : {TrpSummaryBand::StaticClass(), TrpFooterBand::StaticClass(), TrpPageStyle::StaticClass(),
                     TrpColumnFooterBand::StaticClass(), TrpDetailBand::StaticClass(),
                     TrpColumnHeaderBand::StaticClass(), TrpHeaderBand::StaticClass(), TrpTitleBand::StaticClass()})
    CreateInstance<TrpBand>(cls, form_)->SetReport(report_);
  // Eleven groups are numbered 0 to 10. The two-digit number is the point: compared as text
  // without padding, "10" would come before "2".
  for (int i = 0; i < 11; ++i) NewGroup();
  std::vector<std::string> order;
  for (Integer i = 0; i < report_->BandCount(); ++i) {
    TrpBand* band = report_->Bands(i);
    // Only group bands get a number appended; for the others the cast gives null and the class
    // name stands alone.
    const auto* group = dynamic_cast<TrpGroupBand*>(band);
    order.push_back(std::string(band->ClassName()) +
                    (group != nullptr ? std::to_string(group->Group()->GroupNo()) : std::string()));
  }
  std::vector<std::string> expected = {"TrpTitleBand", "TrpHeaderBand", "TrpColumnHeaderBand"};
  for (int i = 0; i <= 10; ++i) expected.push_back("TrpGroupHeaderBand" + std::to_string(i));
  expected.push_back("TrpDetailBand");
  // Footers mirror the headers around the detail band: the innermost group, 10, closes first and
  // group 0 last.
  for (int i = 10; i >= 0; --i) expected.push_back("TrpGroupFooterBand" + std::to_string(i));
  for (const char* name : {"TrpColumnFooterBand", "TrpFooterBand", "TrpSummaryBand", "TrpPageStyle"})
    expected.push_back(name);
  EXPECT_EQ(order, expected);
  // Every rank still starts with the kind's number in eight places.
  EXPECT_EQ(report_->Groups(10)->HeaderBand()->GetRank(), "       4      10");
  // Ranks compare as text, so a footer's second part has to fall as its group number rises. Group
  // 2 has 99999996, which already fills the eight places; a header's number is padded with spaces
  // instead.
  EXPECT_EQ(report_->Groups(2)->FooterBand()->GetRank(), "       6" + Format("%8d", {99999996}));
}

TEST_F(BandKindsTest, HeadersWithoutTheirFirstOrLastPage) {
  // The header takes 5 mm of every page it prints on. With 26 or with 27 records to a page, 60
  // records fill two pages and end on a third, so the page count stays at three throughout.
  auto* header = NewKind<TrpHeaderBand>(5000);
  NewObject(header, "H", 0, 1000);
  NewDetail(60);  // 10 mm each, 27 on a page: three pages
  EXPECT_EQ(PagesWith(Run(), "H"), (std::vector<int>{1, 2, 3}));
  // 27 records of 10 mm below a 5 mm header leave 2 mm: 26 per page.
  header->SetPrintOnFirstPage(false);
  EXPECT_EQ(PagesWith(Run(), "H"), (std::vector<int>{2, 3}));
  header->SetPrintOnFirstPage(true);
  header->SetPrintOnLastPage(false);
  // Which page is the last is known only after a first pass has counted them, so leaving out the
  // last page needs two passes.
  report_->SetPassSetting(psTwoPass);
  const auto pages = Run();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(PagesWith(pages, "H"), (std::vector<int>{1, 2}));
  // A band without report keeps the option.
  auto* loose = new TrpHeaderBand(form_);
  // The setter has no effect here, so the header still answers true, the value it was created
  // with.
  loose->SetPrintOnFirstPage(false);
  EXPECT_TRUE(loose->PrintOnFirstPage());
}

// Runs the same report twice, first with everything flowing on and then with both NewPage options
// set, so the page counts of 1 and 3 differ by those options alone.
TEST_F(BandKindsTest, NewPageTitlesAndSummariesTakeAPageOfTheirOwn) {
  auto* title = NewKind<TrpTitleBand>(5000);
  NewObject(title, "T", 0, 1000);
  NewDetail(3);
  auto* summary = NewKind<TrpSummaryBand>(5000);
  NewObject(summary, "S", 0, 1000);
  // Title 5 mm, three records of 10 mm and summary 5 mm make 40 mm, which fits on one page.
  EXPECT_EQ(Run().size(), 1u);
  title->SetNewPage(true);
  summary->SetNewPage(true);
  const auto pages = Run();
  ASSERT_EQ(pages.size(), 3u);
  // The whole dump is compared, not searched: the title's box, at the 10 mm top margin, must be
  // all that the page holds.
  EXPECT_EQ(pages[0], Box("T", 10000, 1000));
  EXPECT_EQ(PagesWith(pages, "D"), std::vector<int>{2});
  // The summary also starts at the top margin, as the first band of a fresh page rather than below
  // the records.
  EXPECT_EQ(pages[2], Box("S", 10000, 1000));
  // 48 is 16 + 32: neither of these two state bits may still be set once the run has ended.
  EXPECT_EQ(report_->Engine()->State() & 48, 0);
}

// Drives the engine by hand instead of through Run, which allows the summary to be placed in a
// chosen column and asked about one Generate call at a time.
TEST_F(BandKindsTest, ASummaryInALaterTopToBottomColumnMovesOn) {
  auto* summary = NewKind<TrpSummaryBand>(5000);
  NewKind<TrpDetailBand>();
  report_->SetColumns(2);
  TrpCustomEngine* engine = report_->Engine();
  engine->GetPage()->SetPrinterSetup(report_->PrinterSetup());
  // The arguments are left, top, right and bottom. A left edge of 110 mm lies in the second of the
  // two columns, and the rectangle has no height yet.
  engine->SetPrintPosition(110000, 50000, 200000, 50000);
  engine->IncludePrintState(2);  // summaries may print
  summary->InitObjects();
  summary->Generate();
  // Running out of space is how the summary asks to be generated again elsewhere, although the
  // page has plenty of room left below 50 mm.
  EXPECT_TRUE(summary->GetOutOfSpace());
  // The same height on the page, but in the first column: now the second Generate call succeeds
  // without another InitObjects.
  engine->SetPrintPosition(10000, 50000, 100000, 50000);
  summary->Generate();
  EXPECT_FALSE(summary->GetOutOfSpace());
  // The bottom edge is the top plus the band's height: 50000 + 5000 = 55000.
  EXPECT_EQ(summary->GetPrintRect(), (TRect{10000, 50000, 100000, 55000}));
}

TEST_F(BandKindsTest, TheDetailBandsSettingsAndItsBandEngine) {
  auto* detail = NewKind<TrpDetailBand>();
  // Values below one are raised to 1, so a record never has fewer than one band.
  for (Integer value : {0, -3}) {
    detail->SetBandsPerRecord(value);
    EXPECT_EQ(detail->BandsPerRecord(), 1) << value;
  }
  detail->SetBandsPerRecord(4);
  EXPECT_EQ(detail->BandsPerRecord(), 4);
  // The report's own pipeline changes nothing.
  auto* pipeline = new TListPipeline(form_);
  report_->SetDataPipeline(pipeline);
  detail->SetDataPipeline(pipeline);
  // DataPipeline is the band's own setting and stays null, while GetDataPipeline gives the
  // report's pipeline in its place.
  EXPECT_EQ(detail->DataPipeline(), nullptr);
  EXPECT_EQ(detail->GetDataPipeline(), pipeline);
  // Left to right keeps a dynamic band dynamic: its rows are as tall as their tallest band.
  detail->SetPrintHeight(phDynamic);
  detail->SetColumnTraversal(ctLeftToRight);
  EXPECT_EQ(detail->PrintHeight(), phDynamic);

  // Without a band engine: finished, indexes -1, the rest neutral, writes go nowhere.
  SetVerticalBandEngineClass(nullptr);
  SetHorizontalBandEngineClass(nullptr);
  detail->InitObjects();
  EXPECT_EQ(detail->BandEngine(), nullptr);
  // These two writes use values that differ from the neutral ones, so the false and 0 read back
  // below show that they were dropped and not stored somewhere.
  detail->SetOverFlow(true);
  detail->SetSpaceUsed(5);
  EXPECT_TRUE(detail->GetGenerationComplete());
  EXPECT_EQ(detail->GetCurrentListIndex(), -1);
  EXPECT_EQ(detail->GetCurrentObjectIndex(), -1);
  EXPECT_FALSE(detail->GetOverFlow() || detail->GetOutOfSpace() || detail->GetPartialGeneration());
  EXPECT_EQ(detail->GetSpaceUsed(), 0);
  EXPECT_EQ(detail->GetMaxStretchable(), nullptr);
  detail->Generate();  // nothing to do it with
}

TEST_F(BandKindsTest, AnOldReportsRowSpacingBecomesTheDetailBandsBottomOffset) {
  // Reads a small report from text, converts it from the given version and returns the detail
  // band's offset. NewReport comes first so that no offset from an earlier call remains in
  // report_.
  const auto bottomOffsetAfter = [this](const std::string& rowSpacing, Integer version) {
    NewReport();
    uitest::ReadFormImageText("object Report1: TrpReport\n  Units = utInches\n" + rowSpacing +
                                  "  object Detail1: TrpDetailBand\n  end\nend\n",
                              report_);
    report_->ConvertVersion(version);
    return report_->GetBand(btDetail, 0)->mmBottomOffset();
  };
  // 0.25 inch is 6.35 mm, hence 6350. Version 2999 is the newest that is converted; from 3000 on
  // the row spacing leaves the offset at 0.
  EXPECT_EQ(bottomOffsetAfter("  RowSpacing = 0.25\n", 2999), 6350);
  EXPECT_EQ(bottomOffsetAfter("  RowSpacing = 0.25\n", 3000), 0);
  EXPECT_EQ(bottomOffsetAfter("", 2999), 0);
  // 1E300 inches does not fit a length in whole thousandths of a millimetre, so it must raise a
  // read error instead of giving an arbitrary offset.
  EXPECT_THROW(bottomOffsetAfter("  RowSpacing = 1E300\n", 2999), EReadError);
}

TEST_F(BandKindsTest, AComponentLearnsTheKindAndGroupOfItsBand) {
  NewGroup();
  NewGroup();
  // Group numbers count from 0, so the third group is number 2.
  TrpGroup* third = NewGroup();
  auto* onFooter = NewObject(third->FooterBand(), "F", 0, 1000);
  EXPECT_EQ(onFooter->BandType(), btGroupFooter);
  EXPECT_EQ(onFooter->GroupNo(), 2);
  auto* onDetail = NewObject(NewKind<TrpDetailBand>(), "D", 0, 1000);
  EXPECT_EQ(onDetail->BandType(), btDetail);
  // A band outside any group answers -1, as 0 would name the first group.
  EXPECT_EQ(onDetail->GroupNo(), -1);
}

TEST_F(BandKindsTest, ThePageStylePrintsOnThePagesItsSettingSelects) {
  auto* header = NewKind<TrpHeaderBand>(5000);
  NewObject(header, "H", 0, 1000);
  // 277 mm is the full printable height of the page. If the style used up space like an ordinary
  // band, nothing else would fit beside it.
  auto* style = NewKind<TrpPageStyle>(277000);
  NewObject(style, "Style", 0, 1000);
  NewDetail(26 * 5);  // five pages
  // The pass setting is chosen anew for each run: psLastPage needs the page count from a first
  // pass, and the other settings must work with one.
  const auto withStyle = [&](TrpPageSettingType setting) {
    style->SetPageSetting(setting);
    report_->SetPassSetting(setting == psLastPage ? psTwoPass : psOnePass);
    return PagesWith(Run(), "Style");
  };
  // All settings are filled at once, so each case shows that only the one PageSetting names is
  // followed. SetValidPages also switches to psPageList, which withStyle overrides before each
  // run.
  style->SetSinglePage(4);
  style->SetStartPage(3);
  style->SetEndPage(5);
  style->SetValidPages("2,4");
  struct {
    TrpPageSettingType setting;
    std::vector<int> pages;
  } const cases[] = {
      {psAll, {1, 2, 3, 4, 5}},   {psPageList, {2, 4}}, {psSinglePage, {4}},
      {psFirstPage, {1}},         {psLastPage, {5}},    {psPageRange, {3, 4, 5}},
  };
  for (const auto& c : cases) EXPECT_EQ(withStyle(c.setting), c.pages) << static_cast<int>(c.setting);
  // A run ending on a page the style skips leaves it as designed: psAll then prints on every page,
  // and an invisible style on none.
  EXPECT_EQ(withStyle(psSinglePage), (std::vector<int>{4}));
  EXPECT_TRUE(style->Visible());
  EXPECT_EQ(withStyle(psAll), (std::vector<int>{1, 2, 3, 4, 5}));
  style->SetVisible(false);
  EXPECT_EQ(withStyle(psAll), std::vector<int>{});
  style->SetVisible(true);
  // The header stays where it was: the page style starts at the top margin and gives the page back.
  const auto pages = (style->SetPageSetting(psFirstPage), Run());
  // The dump has to begin with the header's box, at the top margin of 10 mm, ahead of the style's.
  EXPECT_EQ(pages[0].substr(0, Box("H", 10000, 1000).size()), Box("H", 10000, 1000));
  EXPECT_NE(pages[0].find(Box("Style", 10000, 1000)), std::string::npos);
  // The first record follows at 15000, which is the 10 mm margin plus the 5 mm header; the style's
  // 277 mm are not counted.
  EXPECT_NE(pages[0].find(Box("D", 15000, 1000)), std::string::npos);
  // psLastPage made the report two-pass.
  style->SetPageSetting(psAll);
  report_->SetPassSetting(psOnePass);
  style->SetPageSetting(psLastPage);
  EXPECT_EQ(report_->PassSetting(), psTwoPass);
}

TEST_F(BandKindsTest, ValidPagesAreParsedIntoThePageList) {
  auto* style = NewKind<TrpPageStyle>();
  // Copies the page list into a vector, so that contents and order are compared in one go.
  const auto list = [style] {
    std::vector<std::string> pages;
    for (Integer i = 0; i < style->PageList()->Count(); ++i) pages.push_back(style->PageList()->Strings(i));
    return pages;
  };
  style->SetValidPages("1,3,5-12");
  // Giving a list also selects it: the setting changes to psPageList without a separate call.
  EXPECT_EQ(style->PageSetting(), psPageList);
  EXPECT_EQ(list(), (std::vector<std::string>{"1", "3", "5", "6", "7", "8", "9", "10", "11", "12"}));
  // A range written backwards is not filled in: both ends are kept in ascending order, and 4 is
  // missing.
  style->SetValidPages("5-3");
  EXPECT_EQ(list(), (std::vector<std::string>{"3", "5"}));
  // A range runs from the number before the dash to the one after; the second dash has none before.
  style->SetValidPages("2-4-6");
  // 2-4 gives 2, 3 and 4. The second dash starts no range of its own, so 6 is added alone and 5 is
  // not.
  EXPECT_EQ(list(), (std::vector<std::string>{"2", "3", "4", "6"}));
  // A list of two billion pages, or beyond 32 bits, is refused and changes nothing.
  for (const char* text : {"1-2000000000", "4294967296"}) {
    // An accepted list would switch to psPageList, so starting from psAll shows whether a refused
    // one left the setting alone. 4294967296 is 2 to the 32nd and would wrap round to 0.
    style->SetPageSetting(psAll);
    EXPECT_THROW(style->SetValidPages(text), EConvertError) << text;
    EXPECT_EQ(style->ValidPages(), "2-4-6");
    EXPECT_EQ(style->PageSetting(), psAll);
    EXPECT_EQ(list().size(), 4u);
  }
}

// The page record of a kind: saved, every field changed, restored.
template <class Band>
std::vector<Byte> SavedRecord(TrpReport* report, Band* band) {
  // The cache is set up for this one band and keeps page 0 after the return, so callers can change
  // the band and then call RestorePage(0).
  report->PageCache()->InitFromList({band});
  report->PageCache()->SavePage(0);
  // The band says how large its record is, and the buffer must have that size before
  // ReadCacheRecord writes into it.
  std::vector<Byte> record(static_cast<std::size_t>(band->CacheRecordSize()));
  band->ReadCacheRecord(0, record.data());
  return record;
}

TEST_F(BandKindsTest, TheKindsPageRecordsHoldTheirFieldsAtTheirOffsets) {
  TrpGroup* group = NewGroup();
  auto* header = dynamic_cast<TrpGroupHeaderBand*>(group->HeaderBand());
  header->InitObjects();  // Generation and both break flags on
  header->SetPartialAdjustment(777);
  std::vector<Byte> record = SavedRecord(report_, header);
  ASSERT_EQ(record.size(), 24u);
  // Bytes 18 to 20 are Generation, the column break flag and the page break flag, one byte each.
  EXPECT_EQ(std::vector<Byte>(record.begin() + 18, record.begin() + 21), (std::vector<Byte>{1, 1, 1}));
  Integer adjustment = 0;
  std::memcpy(&adjustment, &record[12], 4);
  EXPECT_EQ(adjustment, 777);
  // The live values are changed after saving; otherwise the checks below would pass even if
  // RestorePage did nothing.
  header->SetGeneration(false);
  header->SetPartialAdjustment(0);
  report_->PageCache()->RestorePage(0);
  EXPECT_TRUE(header->Generation());
  EXPECT_TRUE(header->AlreadyPageBreak());
  EXPECT_EQ(header->GetPartialAdjustment(), 777);

  TrpDetailBand* detail = NewDetail(3);
  detail->InitObjects();
  // The record value lives in the band engine, not in the band, so InitObjects must have run
  // before it can be set. It is saved at offset 20.
  detail->BandEngine()->SetRecordValue(2);
  detail->SetCurrentObjectIndex(5);
  record = SavedRecord(report_, detail);
  ASSERT_EQ(record.size(), 24u);
  Integer value = 0;
  std::memcpy(&value, &record[20], 4);
  EXPECT_EQ(value, 2);
  std::memcpy(&value, &record[4], 4);
  EXPECT_EQ(value, 5);
  detail->BandEngine()->SetRecordValue(0);
  detail->SetCurrentObjectIndex(0);
  report_->PageCache()->RestorePage(0);
  EXPECT_EQ(detail->BandEngine()->RecordValue(), 2);
  EXPECT_EQ(detail->GetCurrentObjectIndex(), 5);

  auto* title = NewKind<TrpTitleBand>();
  title->SetNewPage(true);
  NewObject(title, "T", 0, 1000);
  title->InitObjects();
  title->Generate();  // marks its new page done
  record = SavedRecord(report_, title);
  // Offset 18 belongs to the kind: here it is the title's new page flag, while in a group header
  // it is Generation.
  EXPECT_EQ(record[18], 1);
}

TEST_F(BandKindsTest, TheGroupHeadersPageRecordFieldByField) {
  auto* header = dynamic_cast<TrpGroupHeaderBand*>(NewGroup()->HeaderBand());
  header->InitObjects();
  // One row per stored field. Setter and getter both use Integer, flags as 0 or 1, so the same
  // loops serve flags and numbers.
  struct Field {
    const char* name;
    std::size_t offset, size;
    std::function<void(Integer)> set;
    std::function<Integer()> get;
  };
  const Field fields[] = {
      {"list index", 0, 4, [&](Integer v) { header->SetCurrentListIndex(v); }, [&] { return header->GetCurrentListIndex(); }},
      {"object index", 4, 4, [&](Integer v) { header->SetCurrentObjectIndex(v); },
       [&] { return header->GetCurrentObjectIndex(); }},
      {"overflow", 8, 1, [&](Integer v) { header->SetOverFlow(v != 0); }, [&] { return Integer{header->GetOverFlow()}; }},
      {"partial generation", 9, 1, [&](Integer v) { header->SetPartialGeneration(v != 0); },
       [&] { return Integer{header->GetPartialGeneration()}; }},
      {"partial adjustment", 12, 4, [&](Integer v) { header->SetPartialAdjustment(v); },
       [&] { return header->GetPartialAdjustment(); }},
      {"print position break", 16, 1, [&](Integer v) { header->SetPrintPositionBreak(v != 0); },
       [&] { return Integer{header->GetPrintPositionBreak()}; }},
      {"printing section", 17, 1, [&](Integer v) { header->SetPrintingSection(v != 0); },
       [&] { return Integer{header->GetPrintingSection()}; }},
      {"generation", 18, 1, [&](Integer v) { header->SetGeneration(v != 0); }, [&] { return Integer{header->Generation()}; }},
      {"already column break", 19, 1, [&](Integer v) { header->SetAlreadyColumnBreak(v != 0); },
       [&] { return Integer{header->AlreadyColumnBreak()}; }},
      {"already page break", 20, 1, [&](Integer v) { header->SetAlreadyPageBreak(v != 0); },
       [&] { return Integer{header->AlreadyPageBreak()}; }},
  };
  // Each field a value of its own: 1 for a flag, 100 + its offset for a number.
  const auto valueOf = [](const Field& f) { return f.size == 1 ? 1 : 100 + static_cast<Integer>(f.offset); };
  for (const Field& f : fields) f.set(valueOf(f));
  const std::vector<Byte> record = SavedRecord(report_, header);
  ASSERT_EQ(record.size(), 24u);
  for (const Field& f : fields) {
    // Starts at zero because a flag copies just one byte; the other three must be 0 for the
    // comparison with 1, which relies on the low byte coming first.
    Integer stored = 0;
    std::memcpy(&stored, &record[f.offset], f.size);
    EXPECT_EQ(stored, valueOf(f)) << f.name;
    // Cleared once checked, so that the loop after RestorePage sees only what the record brought
    // back.
    f.set(0);
  }
  report_->PageCache()->RestorePage(0);
  for (const Field& f : fields) EXPECT_EQ(f.get(), valueOf(f)) << f.name;
  // The bytes between the fields carry nothing.
  for (std::size_t at : {10u, 11u, 21u, 22u, 23u}) EXPECT_EQ(record[at], 0) << at;
}

TEST_F(BandKindsTest, AReportOfEveryKindStreamsToTheSameBytesAgain) {
  // The reader creates components from the class names in the stream, so these classes must be
  // registered before anything is read.
  RegisterClasses({TFixedPrintable::StaticClass(), TrpGroup::StaticClass()});
  auto* title = NewKind<TrpTitleBand>();
  title->SetNewPage(true);
  NewKind<TrpHeaderBand>()->SetPrintOnFirstPage(false);
  NewObject(NewDetail(1), "D", 0, 1000)->SetName("Box1");
  report_->GetBand(btDetail, 0)->SetName("DetailBand1");
  dynamic_cast<TrpDetailBand*>(report_->GetBand(btDetail, 0))->SetBandsPerRecord(3);
  NewKind<TrpFooterBand>();
  NewKind<TrpSummaryBand>();
  // "1,3-4" expands to 1, 3 and 4, the three entries counted in the copy below.
  NewKind<TrpPageStyle>()->SetValidPages("1,3-4");
  NewKind<TrpColumnHeaderBand>();
  for (int i = 0; i < 2; ++i) {
    TrpGroup* group = NewGroup();
    group->SetName("Group" + std::to_string(i + 1));
    group->SetBreakName("Name");
  }
  // Names the bands that have none yet by their position; DetailBand1 keeps its name.
  for (Integer i = 0; i < report_->BandCount(); ++i)
    if (report_->Bands(i)->Name().empty()) report_->Bands(i)->SetName("Band" + std::to_string(i + 1));
  report_->SetName("Report1");
  const std::string first = ComponentBytes(report_);

  // The copy gets a form of its own, since its components carry the same names as the originals on
  // form_.
  auto* otherForm = new TTestForm(nullptr);
  auto* copy = new TrpReport(otherForm);
  {
    TMemoryStream stream;
    stream.WriteBuffer(first.data(), static_cast<Integer>(first.size()));
    stream.SetPosition(0);
    stream.ReadComponent(copy);
  }
  ASSERT_EQ(copy->BandCount(), report_->BandCount());
  ASSERT_EQ(copy->GroupCount(), 2);
  const auto* header = dynamic_cast<TrpGroupHeaderBand*>(copy->Groups(1)->HeaderBand());
  ASSERT_NE(header, nullptr);
  // The header's link must lead to the group inside the copy, not back to the original report's.
  EXPECT_EQ(header->Group(), copy->Groups(1));
  EXPECT_EQ(dynamic_cast<TrpDetailBand*>(copy->GetBand(btDetail, 0))->BandsPerRecord(), 3);
  EXPECT_EQ(dynamic_cast<TrpPageStyle*>(copy->GetBand(btPageStyle, 0))->PageList()->Count(), 3);
  EXPECT_EQ(ComponentBytes(copy), first);
  EXPECT_EQ(ThroughTextForm(first), first);
  FreeObject(otherForm);
}

}  // namespace
}  // namespace reporttest
