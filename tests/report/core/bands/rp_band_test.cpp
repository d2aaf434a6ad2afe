// TrpBand: height in units and its veto, the object list, older streams (bound "OnPrint", bottom
// offset, legacy calculations replaced on a timer), save and calculation orders, and a band that
// writes, reads and writes again to the same bytes.
#include "report/core/bands/rp_band.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"
#include "report/core/scripting/sc_param_list.h"
#include "report_test_classes.h"

namespace reporttest {
namespace {

// Listens to a band's height events: vetoes when told to, and logs the codes it hears.
class THeightWatcher : public TrpCommunicator {
 public:
  explicit THeightWatcher(TComponent* AOwner) : TrpCommunicator(AOwner) {
    // Subscribes by setting the bit of each code in the event mask.
    for (Integer code : {kEventBandHeightChanging, kEventBandHeightChanged, kEventBandAlign}) EventMask().set(code);
  }
  void EventNotify(TrpCommunicator* /*Sender*/, Integer EventID, TscParamList* Params) override {
    // Logged before the veto, so a refused change appears in the list as well.
    heard.push_back(EventID);
    // The veto is an answer through the parameters: the band looks at IsValid after the changing
    // event and gives up the new height when it is false.
    if (EventID == kEventBandHeightChanging && veto) Params->SetParamValue(Params->IndexOf("IsValid"), false);
  }
  bool veto = false;
  std::vector<Integer> heard;
};

class BandTest : public ReportTest {
 protected:
  // Advances the fake clock far enough for a default timer, running what comes due.
  void RunTimers() {
    // Twenty steps of 100 make 2000 in all. Settling after each step lets a timer that has come
    // due finish its work before the clock moves on.
    for (int i = 0; i < 20; ++i) {
      clock_.Advance(100);
      driver_->Settle();
    }
  }
};

TEST_F(BandTest, HeightInUnitsAndItsVeto) {
  // 13229 thousandths of a millimetre divided by 25400 per inch is about 0.5208.
  EXPECT_EQ(band_->mmHeight(), 13229);
  EXPECT_FLOAT_EQ(band_->Height(), 0.5208f);
  TTestComponent* corner = NewComponent(band_);
  // Anchored to the bottom and not the top, so the component should move by as much as the height
  // changes.
  corner->SetAnchors({atLeft, atBottom});
  corner->SetmmTop(10000);

  THeightWatcher watcher(nullptr);
  band_->AddEventNotify(&watcher);
  watcher.veto = true;
  // Empties the reset counter, so the check below counts only what SetHeight causes.
  report_->TakeResets();
  band_->SetHeight(1.0f);
  EXPECT_EQ(band_->mmHeight(), 13229);
  // A veto stops the change and its Changed event, yet the align event is still sent and the
  // report still reset.
  EXPECT_EQ(watcher.heard, (std::vector<Integer>{kEventBandHeightChanging, kEventBandAlign}));
  EXPECT_GE(report_->TakeResets(), 1);
  EXPECT_EQ(corner->mmTop(), 10000);

  watcher.veto = false;
  watcher.heard.clear();
  band_->SetHeight(1.0f);
  EXPECT_EQ(band_->mmHeight(), 25400);
  EXPECT_EQ(watcher.heard,
            (std::vector<Integer>{kEventBandHeightChanging, kEventBandHeightChanged, kEventBandAlign}));
  // One inch is 25400, which is 12171 more than before, so the top moves from 10000 to 22171.
  EXPECT_EQ(corner->mmTop(), 10000 + 25400 - 13229);   // realigned against the old height
  // A negative height is taken as 0.
  band_->SetHeightMM(-5);
  EXPECT_EQ(band_->mmHeight(), 0);
}

TEST_F(BandTest, MoveObjectClampsTheTarget) {
  TTestComponent* a = NewComponent(band_, "A");
  NewComponent(band_, "B");
  NewComponent(band_, "C");
  // The highest index is 2, so a target of 99 puts A last and B moves up to index 0.
  band_->MoveObject(0, 99);
  EXPECT_EQ(band_->IndexOfObject(a), 2);
  Integer index = -1;
  EXPECT_TRUE(band_->FindObjectByName("B", index));
  EXPECT_EQ(index, 0);
  // Names are compared with regard to case.
  EXPECT_FALSE(band_->FindObjectByName("b", index));
  report_->TakeResets();
  band_->BringObjectToFront(a);   // already last: stays, still resets
  EXPECT_EQ(band_->IndexOfObject(a), 2);
  EXPECT_EQ(report_->TakeResets(), 1);
  a->SendToBack();
  EXPECT_EQ(band_->IndexOfObject(a), 0);
}

TEST_F(BandTest, AnOldOnPrintBindsBeforePrintToTheFormsMethod) {
  // Reading only remembers the method's name. The binding to BeforePrint is made in
  // ConvertVersion, and only for a version that is old enough.
  uitest::ReadFormImageText("object Band: TTestDetailBand\n  OnPrint = BandPrint\nend\n", band_);
  EXPECT_EQ(band_->LegacyEventName(), "BandPrint");
  band_->ConvertVersion(1270);   // new enough: nothing bound
  band_->DoBeforePrint();
  EXPECT_EQ(form_->Printed, 0);
  band_->ConvertVersion(1000);
  band_->DoBeforePrint();
  EXPECT_EQ(form_->Printed, 1);
}

TEST_F(BandTest, OldDynamicBandsKeepTheSpaceBelowTheirObjects) {
  band_->SetHeightMM(50000);
  band_->SetPrintHeight(phDynamic);
  TTestComponent* c = NewComponent(band_);
  c->SetBounds(0, 30000, 1000, 10000);
  // The newer version goes first, while the offset is still 0, to show that it is left alone.
  band_->ConvertVersion(3000);
  EXPECT_EQ(band_->mmBottomOffset(), 0);
  band_->ConvertVersion(2500);
  // The object ends at 30000 + 10000 = 40000, which leaves 10000 of the 50000 band below it.
  EXPECT_EQ(band_->mmBottomOffset(), 10000);
}

TEST_F(BandTest, LegacyCalculationsAreReplacedOnceWhenTheTimerRuns) {
  // The two calculations take different routes: one with a CalcType becomes a system variable, one
  // with a custom type and handler becomes an ordinary variable.
  auto* pageNo = NewComponent<TrpCalc>(band_, "Calc1");
  pageNo->CalcType = ctPageNo;
  pageNo->SetBounds(25400, 12700, 50800, 6350);   // whole hundredths of an inch: copied through inches
  pageNo->SetUserName("PageNumber");
  auto* custom = NewComponent<TrpCalc>(band_, "Calc2");
  custom->CustomType = dtCurrency;
  custom->OnCalc.Bind(form_, &TTestForm::BandPrint);
  NewComponent(band_, "Plain");

  // Conversion only schedules the replacement; the objects change when the timer fires.
  band_->ConvertVersion(3000);
  EXPECT_EQ(band_->ObjectCount(), 3);   // not before the timer runs
  RunTimers();
  // Still three, since each calculation is swapped for one new object and Plain is untouched.
  ASSERT_EQ(band_->ObjectCount(), 3);
  Integer index = -1;
  ASSERT_TRUE(band_->FindObjectByName("Calc1", index));
  auto* system = dynamic_cast<TrpSystemVariable*>(band_->Objects(index));
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->VarType, vtPageNo);
  EXPECT_EQ(system->mmLeft(), 25400);
  EXPECT_EQ(system->mmHeight(), 6350);
  EXPECT_EQ(system->GetUserName(), "Calc1");   // streams before 3530 named objects by their Name
  ASSERT_TRUE(band_->FindObjectByName("Calc2", index));
  auto* variable = dynamic_cast<TrpVariable*>(band_->Objects(index));
  ASSERT_NE(variable, nullptr);
  EXPECT_EQ(variable->DataType, dtCurrency);
  // The handler bound to OnCalc moves along to the new variable as OldOnCalc.
  EXPECT_TRUE(static_cast<bool>(variable->OldOnCalc));
  // Calc2's replacement is the only one counted: the system variable is not in the variable list.
  EXPECT_EQ(band_->VariableCount(), 1);
  // The timer ran once: a calculation added afterwards stays.
  NewComponent<TrpCalc>(band_, "Calc3");
  RunTimers();
  EXPECT_TRUE(band_->FindObjectByName("Calc3", index));
}

TEST_F(BandTest, SaveAndCalculationOrdersComeBackFromTheStream) {
  // Each pair is streamed in the opposite order to its SaveOrder or CalcOrder, so coming back in
  // reading order would fail the checks.
  uitest::ReadFormImageText(
      "object Band: TTestDetailBand\n"
      "  object First: TTestText\n    Save = True\n    SaveOrder = 1\n  end\n"
      "  object Second: TTestText\n    Save = True\n    SaveOrder = 0\n  end\n"
      "  object V1: TrpVariable\n    CalcOrder = 1\n  end\n"
      "  object V2: TrpVariable\n    CalcOrder = 0\n  end\n"
      "end\n",
      band_);
  ASSERT_EQ(band_->SaveCount(), 2);
  EXPECT_EQ(band_->Saves(0)->Name(), "Second");
  EXPECT_EQ(band_->Saves(1)->Name(), "First");
  ASSERT_EQ(band_->VariableCount(), 2);
  EXPECT_EQ(band_->Variables(0)->Name(), "V2");
  // Freeing a variable must also take it out of the band's list, or the list would keep a dangling
  // pointer.
  FreeObject(band_->Variables(0));
  EXPECT_EQ(band_->VariableCount(), 1);
}

TEST_F(BandTest, ABandWritesReadsAndWritesAgainToTheSameBytes) {
  band_->SetName("Band");
  band_->SetHeightMM(30000);
  band_->SetBottomOffset(0.25f);
  band_->SetPrintPosition(0.5f);
  band_->SetSave(true);
  // The objects carry many settings apart from plain bounds, because equal bytes prove only as
  // much as was written in the first place.
  auto* text = NewComponent<TTestText>(band_, "Text1");
  text->SetSave(true);
  text->SetBounds(1000, 2000, 30000, 5000);
  text->SetCaption("Total");
  text->SetAnchors({atRight, atBottom});
  text->SetTransparent(true);
  text->SetAlignment(taCenter);
  auto* variable = NewComponent<TrpVariable>(band_, "Variable1");
  variable->SetParentWidth(true);
  variable->SetVisible(false);
  auto* region = NewComponent<TTestRegion>(band_, "Region1");
  region->SetBounds(0, 0, 50000, 20000);
  const std::string first = ComponentBytes(band_);

  // A separate form and report receive the copy, so its names do not meet those of the band being
  // copied.
  auto* otherForm = new TTestForm(nullptr);
  auto* otherReport = new TTestReport(otherForm);
  auto* copy = new TTestDetailBand(otherForm);
  copy->SetReport(otherReport);
  {
    TMemoryStream stream;
    stream.WriteBuffer(first.data(), static_cast<Integer>(first.size()));
    stream.SetPosition(0);
    stream.ReadComponent(copy);
  }
  EXPECT_EQ(copy->ObjectCount(), 3);
  EXPECT_EQ(copy->mmBottomOffset(), band_->mmBottomOffset());
  EXPECT_EQ(ComponentBytes(copy), first);

  // Through the text form and back.
  EXPECT_EQ(ThroughTextForm(first), first);
  FreeObject(otherForm);
}

TEST_F(BandTest, StreamedLengthsBeyondTheIntegerRangeAreRefused) {
  TTestDetailBand other(nullptr);
  uitest::ReadFormImageText("object B: TTestDetailBand\n  mmHeight = 1234.7\nend\n", &other);
  // The fraction is cut off, not rounded: 1234.7 becomes 1234.
  EXPECT_EQ(other.mmHeight(), 1234);
  // One value lies far above the 32-bit range and the other below its lower end of -2147483648.
  for (const char* value : {"1E30", "-3000000000.0"}) {
    SCOPED_TRACE(value);
    // A new band for each value, so a read that failed halfway leaves nothing behind for the next.
    TTestDetailBand bad(nullptr);
    EXPECT_THROW(uitest::ReadFormImageText(std::string("object B: TTestDetailBand\n  mmHeight = ") + value + "\nend\n", &bad),
                 EReadError);
  }
}

}  // namespace
}  // namespace reporttest
