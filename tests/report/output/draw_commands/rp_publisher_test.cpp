// The publisher with recording devices and an engine stub that counts its calls: requests,
// waiting, final and calculation pages, the page cache, stacks and devices that come and go
// while the publisher walks them.
#include "report/core/pages/rp_publisher.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/classes/lists/string_list.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/output/draw_commands/rp_raster_device.h"
#include "tests/support/report/recording_devices.h"
#include "tests/support/report/test_pages.h"

namespace {

using Pages = std::vector<Integer>;
using Calls = std::vector<std::string>;

// A report of Count pages: asked for a request, it generates the listed pages of a page list,
// otherwise every page up to the last, and hands each to the publisher.  Pages listed in
// Calculation are first sent once as calculation pages; NotFinal pages are not final.
class EngineStub {
 public:
  // The handler holds this stub's address, so the stub has to live as long as the publisher may
  // still request pages. The tests keep it as a local that outlasts their runs.
  EngineStub(TrpPublisher* Publisher, Integer Count) : publisher_(Publisher), count_(Count) {
    Publisher->OnPageRequest = [this](TObject*, TrpPageRequest* Request) { Generate(Request); };
  }
  Integer Calls() const { return calls_; }
  const std::vector<std::string>& Lists() const { return lists_; }
  Pages Calculation, NotFinal;

 private:
  // With five pages, a page list of "2,3" yields just those two, and any other setting yields 1 to
  // 5. Every call also records the list text, so Lists and Calls stay in step.
  void Generate(TrpPageRequest* Request) {
    ++calls_;
    lists_.push_back(Request->PageList()->CommaText());
    Pages numbers;
    if (Request->PageSetting() == psPageList)
      for (Integer i = 0; i < Request->PageList()->Count(); ++i) numbers.push_back(std::stoi(Request->PageList()->Strings(i)));
    else
      for (Integer no = 1; no <= count_; ++no) numbers.push_back(no);
    for (Integer no : numbers) {
      if (std::find(Calculation.begin(), Calculation.end(), no) != Calculation.end()) {
        // The calculation page carries the same number as the ordinary page that follows it, so a
        // publisher that looked at numbers alone would take the first for the second.
        PagePtr calc = MakeTestPage(no, count_);
        calc->SetCalculation(true);
        publisher_->ReceivePage(calc.get());
      }
      const bool final = std::find(NotFinal.begin(), NotFinal.end(), no) == NotFinal.end();
      // The page is a temporary that is freed when this statement ends. Whatever a device or the
      // cache wants to keep must be its own copy.
      publisher_->ReceivePage(MakeTestPage(no, count_, final).get());
    }
  }

  TrpPublisher* publisher_;
  Integer count_;
  Integer calls_ = 0;
  std::vector<std::string> lists_;
};

class PublisherTest : public ::testing::Test {
 protected:
  PublisherTest() { StartPageUnits(); }
  // This body runs before the members are destroyed, so the publisher goes first, while the
  // devices held by owner_ still exist. It also runs with a null pointer after the test that frees
  // the publisher itself.
  ~PublisherTest() override { FreeObject(publisher_); }

  // The request is filled in before the device joins the publisher. Page matters for psSinglePage;
  // the devices belong to owner_, and a test may delete one earlier.
  TrpRecordingDevice* Attach(TrpPageSettingType Setting = psAll, Integer Page = 1) {
    auto* device = new TrpRecordingDevice(&owner_);
    device->PageRequest()->SetPageSetting(Setting);
    device->PageRequest()->SetPageRequested(Page);
    device->SetPublisher(publisher_);
    return device;
  }
  void Run() {
    publisher_->StartJobs();
    publisher_->Publish();
    publisher_->EndJobs();
  }

  TComponent owner_{nullptr};
  TrpPublisher* publisher_ = NewObject<TrpPublisher>(nullptr);
};

TEST_F(PublisherTest, ADeviceWhoseRequestIsCompleteReceivesNothingMore) {
  EngineStub engine(publisher_, 5);
  TrpRecordingDevice* second = Attach(psSinglePage, 2);
  TrpRecordingDevice* all = Attach(psAll);
  // The three steps of Run are called one by one here, because the waiting state has to be read
  // between Publish and EndJobs.
  publisher_->StartJobs();
  publisher_->Publish();
  // The engine generates all five pages for the other device. This one sees page 1 pass, takes
  // page 2, and must not even be told of pages 3 to 5 as skipped.
  EXPECT_EQ(second->Calls(), (Calls{"StartJob", "Page 1 skipped", "Page 2 output"}));
  EXPECT_EQ(all->OutputPages(), (Pages{1, 2, 3, 4, 5}));
  EXPECT_FALSE(second->AwaitingPages());
  EXPECT_FALSE(all->AwaitingPages());
  publisher_->EndJobs();
  // Ending the jobs makes the request open again, so the same device can take part in another run.
  EXPECT_TRUE(second->AwaitingPages());
}

TEST_F(PublisherTest, CalculationAndUnfinishedPages) {
  EngineStub engine(publisher_, 2);
  // Three pages reach the publisher in this order: page 1 not final, page 2 as calculation, page 2
  // final.
  engine.Calculation = {2};
  engine.NotFinal = {1};
  TrpRecordingDevice* printer = Attach(psAll);
  TrpRecordingDevice* screen = Attach(psAll);
  // This is the one difference between the two devices: the screen outputs the unfinished page 1,
  // which the printer skips.
  screen->SetRequiresFinalPages(false);
  publisher_->StartJobs();
  publisher_->Publish();
  // The calculation page 2 is discarded and does not end the waiting; the final page 2 does.
  EXPECT_EQ(printer->Calls(), (Calls{"StartJob", "Page 1 skipped", "Page 2 skipped", "Page 2 output"}));
  EXPECT_EQ(screen->Calls(), (Calls{"StartJob", "Page 1 output", "Page 2 skipped", "Page 2 output"}));
}

TEST_F(PublisherTest, ASecondPsAllComesWhollyFromTheCache) {
  EngineStub engine(publisher_, 3);
  publisher_->SetCachePages(true);
  TrpRecordingDevice* device = Attach(psAll);
  Run();
  ASSERT_EQ(engine.Calls(), 1);
  // Clearing the record separates the runs, so pages 1 to 3 found afterwards can only come from
  // the second one, for which the engine was not called.
  device->ClearRecord();
  Run();
  EXPECT_EQ(engine.Calls(), 1);
  EXPECT_EQ(device->OutputPages(), (Pages{1, 2, 3}));
  EXPECT_EQ(publisher_->GetCachedPageCount(), 3);
}

TEST_F(PublisherTest, AListWithAMissingPageReplaysTheCachedOnesOnceAndGeneratesOnlyTheRest) {
  EngineStub engine(publisher_, 5);
  publisher_->SetCachePages(true);
  TrpRecordingDevice* first = Attach(psSinglePage, 2);
  TrpRecordingDevice* second = Attach(psSinglePage, 3);
  Run();   // generates and caches pages 2 and 3
  // The two single-page requests were joined into one list, so one call served both devices.
  ASSERT_EQ(engine.Lists().back(), "2,3");
  // Pages 2 and 3 are cached by now and page 5 is not, so the second run should ask the engine for
  // "5" alone.
  TrpRecordingDevice* third = Attach(psSinglePage, 5);
  for (TrpRecordingDevice* d : {first, second, third}) d->ClearRecord();
  Run();
  EXPECT_EQ(engine.Calls(), 2);
  EXPECT_EQ(engine.Lists().back(), "5");
  EXPECT_EQ(first->OutputPages(), (Pages{2}));
  EXPECT_EQ(second->OutputPages(), (Pages{3}));
  EXPECT_EQ(third->OutputPages(), (Pages{5}));
  for (TrpRecordingDevice* d : {first, second, third}) {
    std::map<std::string, int> seen;
    // A page both replayed from the cache and sent again would repeat its entry and bring the
    // count to 2.
    for (const std::string& call : d->Calls()) EXPECT_EQ(++seen[call], 1) << call;
  }
}

TEST_F(PublisherTest, StacksShowOnlyTheirTop) {
  auto* lower = new TrpRecordingDevice(&owner_);
  auto* upper = new TrpRecordingDevice(&owner_);
  for (TrpRecordingDevice* d : {lower, upper}) {
    // Both devices share one stack key, so the publisher counts them as a single device and shows
    // the one attached last.
    d->SetStackKey("Screen");
    d->SetJoinsStack(true);
  }
  lower->SetPublisher(publisher_);
  upper->SetPublisher(publisher_);
  EXPECT_EQ(publisher_->GetDeviceCount(), 1);
  EXPECT_EQ(publisher_->GetDevice(0), upper);
  publisher_->AddDevice(lower);   // attached already: nothing happens
  EXPECT_EQ(publisher_->GetDeviceCount(), 1);
  // The lower device stayed attached underneath, so it comes back once the top one leaves.
  upper->SetPublisher(nullptr);
  ASSERT_EQ(publisher_->GetDeviceCount(), 1);
  EXPECT_EQ(publisher_->GetDevice(0), lower);
}

TEST_F(PublisherTest, DevicesFreedOrLeavingDuringADispatchAreNotCalled) {
  EngineStub engine(publisher_, 3);
  TrpRecordingDevice* leaver = Attach(psAll);
  TrpRecordingDevice* freed = Attach(psAll);
  TrpRecordingDevice* stayer = Attach(psAll);
  leaver->OnReceived = [](TrpRecordingDevice* d, TrpPage*) { d->SetPublisher(nullptr); };
  // The capture is by reference so that the pointer is cleared after the delete. With the leaver
  // gone as well, two devices vanish while page 1 is being handed out, and the stayer must still
  // get pages 1, 2 and 3.
  stayer->OnReceived = [&freed](TrpRecordingDevice*, TrpPage* page) {
    if (page->AbsolutePageNo() == 1) {
      delete freed;
      freed = nullptr;
    }
  };
  Run();
  EXPECT_EQ(leaver->OutputPages(), (Pages{1}));
  EXPECT_EQ(stayer->OutputPages(), (Pages{1, 2, 3}));
  EXPECT_EQ(publisher_->GetDeviceCount(), 1);
}

TEST_F(PublisherTest, ADeviceAskingForItsNextCopyInEndJob) {
  EngineStub engine(publisher_, 2);
  TrpRecordingDevice* copies = Attach(psAll);
  TrpRecordingDevice* other = Attach(psAll);
  int copiesLeft = 1;
  // The first EndJob finds 1 and asks for pages again; the second finds 0 and stops, giving
  // exactly one extra copy. The request runs a full inner cycle while the outer EndJobs is still
  // walking the devices.
  copies->OnEnded = [&copiesLeft](TrpRecordingDevice* d) {
    if (copiesLeft-- > 0) d->RequestPages();
  };
  Run();
  // The second copy is generated anew, hence two engine calls and pages 1, 2 twice over.
  EXPECT_EQ(engine.Calls(), 2);
  EXPECT_EQ(copies->OutputPages(), (Pages{1, 2, 1, 2}));
  // The other device ended its job in the inner cycle and is not ended twice by the outer walk.
  EXPECT_EQ(std::count(other->Calls().begin(), other->Calls().end(), "EndJob"), 2);
  EXPECT_FALSE(other->JobRunning());
}

TEST_F(PublisherTest, DeviceClassesByNameAndScreenOnly) {
  RegisterDeviceClass<TrpPageDumpDevice>();
  RegisterDeviceClass(TrpRasterDevice::StaticClass());   // the base's name: its class name
  // Lookup ignores case: the lower-case spellings here and below find their classes. An unknown
  // name gives null.
  EXPECT_EQ(GetDeviceClassByName("trprasterdevice"), TrpRasterDevice::StaticClass());
  EXPECT_EQ(TrpRasterDevice(nullptr).DeviceName(), "TrpRasterDevice");
  UnRegisterDeviceClass(TrpRasterDevice::StaticClass());
  EXPECT_EQ(GetDeviceClassByName("pagedump"), TrpPageDumpDevice::StaticClass());
  EXPECT_EQ(GetDeviceClassByName("Nothing"), nullptr);
  // Passing null must be harmless to the registry: the listing that follows still holds PageDump
  // once.
  RegisterDeviceClass(nullptr);
  std::vector<TrpDeviceClassEntry> classes;
  GetDeviceClasses(classes);
  EXPECT_EQ(std::count_if(classes.begin(), classes.end(), [](const auto& e) { return e.DeviceName == "PageDump"; }), 1);
  UnRegisterDeviceClass(TrpPageDumpDevice::StaticClass());
  EXPECT_EQ(GetDeviceClassByName("PageDump"), nullptr);

  // With no device attached the answer is true; one recording device is enough to turn it false.
  EXPECT_TRUE(publisher_->OnlyScreenDevices());
  Attach(psAll);
  EXPECT_FALSE(publisher_->OnlyScreenDevices());
}

TEST_F(PublisherTest, FreeingThePublisherLeavesItsDevicesWithout) {
  TrpRecordingDevice* device = Attach(psAll);
  int changes = 0;
  // The handler is set after attaching, so the single change counted is the one caused by freeing
  // the publisher.
  device->OnPublisherChanged = [&changes](TObject*) { ++changes; };
  FreeObject(publisher_);
  // The fixture's destructor frees this pointer too, so it has to be null by then or the publisher
  // would be freed twice.
  publisher_ = nullptr;
  EXPECT_EQ(device->Publisher(), nullptr);
  EXPECT_EQ(changes, 1);
}

}  // namespace
