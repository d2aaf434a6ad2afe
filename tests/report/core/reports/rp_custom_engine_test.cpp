// TrpCustomEngine (through the idle engine every report has without the page engine): the state
// and print-state sets bit by bit, the callbacks, and the page-complete event.
#include "report/core/reports/rp_custom_engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "report_test_classes.h"

namespace reporttest {
namespace {

using EngineTest = ReportTest;

TEST_F(EngineTest, StateSetsChangeBitByBit) {
  TrpCustomEngine* engine = report_->Engine();
  ASSERT_NE(engine, nullptr);
  EXPECT_EQ(engine->Report(), report_);
  // The second pass goes in first and both flags then hold together: adding one state does not
  // replace another.
  engine->AddState(kEngineSecondPass);
  engine->AddState(kEngineFirstPass);
  EXPECT_TRUE(engine->FirstPass());
  EXPECT_TRUE(engine->SecondPass());
  engine->RemoveState(kEngineFirstPass);
  EXPECT_FALSE(engine->FirstPass());
  EXPECT_TRUE(engine->SecondPass());
  EXPECT_EQ(engine->State(), kEngineSecondPass);

  // 1 + 4 + 256 makes 261; taking out 4 leaves 257.
  for (Word bit : {Word{1}, Word{4}, Word{256}}) engine->IncludePrintState(bit);
  engine->ExcludePrintState(4);
  engine->ExcludePrintState(8);   // not set: nothing changes
  EXPECT_EQ(engine->PrintState(), 257);
  engine->SetPageCount(0);   // clears both sets and the page numbers
  EXPECT_EQ(engine->State(), 0);
  EXPECT_EQ(engine->PrintState(), 0);
}

TEST_F(EngineTest, UnboundCallbacksAreSkippedAndBoundOnesCalled) {
  TrpCustomEngine* engine = report_->Engine();
  // Nothing is bound yet, so each call has to pass over an empty callback, and the cached page
  // count stays 0.
  engine->DoEndPage();
  engine->DoPageReady();
  engine->DoRestoreCache();
  engine->DoClearCache();
  engine->DoSaveCache();
  engine->DoPageEnding();
  engine->UpdateCachedPageCount();
  EXPECT_EQ(engine->CachedPageCount(), 0);

  std::vector<int> calls;
  engine->OnEndPage = [&](TrpCustomEngine* e) { calls.push_back(e == engine ? 1 : -1); };
  engine->OnSaveCache = [&](TrpCustomEngine*) { calls.push_back(2); };
  // The handler answers through the reference parameter; UpdateCachedPageCount stores the 7 it
  // finds there.
  engine->OnPageCountRequest = [](TrpCustomEngine*, Integer& count) { count = 7; };
  engine->DoEndPage();
  engine->DoSaveCache();
  // No restore handler is bound, so this call adds no entry between or after the 1 and 2 of the
  // bound ones.
  engine->DoRestoreCache();
  engine->UpdateCachedPageCount();
  // The 1 also shows that the engine passed itself to the handler; another sender would have
  // logged -1.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(engine->CachedPageCount(), 7);
}

TEST_F(EngineTest, PageCompleteFiresTheEventThenTellsTheListeners) {
  struct Listener : TrpCommunicator {
    explicit Listener(std::vector<int>* log) : TrpCommunicator(nullptr), log(log) { EventMask().set(kEventPageComplete); }
    void EventNotify(TrpCommunicator*, Integer code, TscParamList*) override { log->push_back(code); }
    std::vector<int>* log;
  };
  std::vector<int> log;
  // Declared after the log it points to, so it is destroyed first.
  Listener listener(&log);
  TrpCustomEngine* engine = report_->Engine();
  engine->AddEventNotify(&listener);
  // Handler and listener write to one log, which makes their order visible: 0 from the event, then
  // the code from the notification. A wrong sender would leave -1.
  engine->OnPageComplete = [&](TObject* sender) { log.push_back(sender == engine ? 0 : -1); };
  engine->DoPageComplete();
  EXPECT_EQ(log, (std::vector<int>{0, kEventPageComplete}));
  // The idle engine generates nothing: no page is new, none needs generating.
  EXPECT_FALSE(engine->IsGeneratingNewPage());
  EXPECT_FALSE(engine->NeedsPageGeneration());
  // The band's answer has to agree with the engine's, here false for both.
  EXPECT_TRUE(band_->GeneratingNewPage() == engine->IsGeneratingNewPage());
}

}  // namespace
}  // namespace reporttest
