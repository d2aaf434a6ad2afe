/*
 * Prints a small report through the background print manager and compares what the worker writes
 * with the same report printed on the interface thread. The fixture makes a source report inside a
 * TBackgroundOwner; for a job, a second owner is made from that class, takes over the report's
 * template and prints to TDumpFileDevice, which writes page dumps and notes its calls. gOwner
 * steers how owners are built and gLog gathers what the device saw; both outlive a test, so the
 * fixture sets and resets them. A job's end reaches the test only while the interface thread takes
 * its messages.
 */
#include "report/delivery/background/rp_background_print_manager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/sync.h"
#include "platform/os/system/thread.h"
#include "platform/shims/ole/ole_init.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/scripts/test_driver.h"
#include "platform/user/messages/message_loop.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/report_core_units.h"
#include "report/core/reports/rp_report.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/pages/rp_page.h"
#include "report/core/settings/rp_background_print_settings.h"
#include "report/core/templates/rp_report_template.h"
#include "report/core/utilities/rp_thread_context.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/delivery/background/rp_auto_search_rtti.h"
#include "report/delivery/background/rp_background_container_adapter.h"
#include "report/delivery/background/rp_background_print_queue.h"
#include "report/delivery/background/rp_background_print_request.h"
#include "report/delivery/background/rp_background_print_thread.h"
#include "report/delivery/background/rp_report_template_rtti.h"
#include "report/output/file_devices/rp_file_devices_unit.h"
#include "report/output/engine/rp_band_engines.h"
#include "report/output/draw_commands/rp_page_dump.h"
#include "report/output/draw_commands/rp_pages_units.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// A header and one 20 mm detail line per name of the pipeline "Data": 13 lines a page.
constexpr char kTemplate[] = R"(object Report: TrpReport
  Version = '10.09'
  AutoStop = False
  DataPipelineName = 'Data'
  object Header1: TrpHeaderBand
    mmHeight = 10000
    object Label1: TrpLabel
      Caption = 'Employees'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 40000
      mmHeight = 5000
    end
  end
  object Detail1: TrpDetailBand
    mmHeight = 20000
    object DBText1: TrpDBText
      DataField = 'Name'
      DataPipelineName = 'Data'
      mmLeft = 5000
      mmTop = 1000
      mmWidth = 80000
      mmHeight = 6000
    end
  end
end
)";
// At 13 lines a page, 39 names fill three pages and the fortieth starts a fourth. Change the
// number of names or the band heights and kPages has to follow.
constexpr int kNames = 40;
constexpr int kPages = 4;

// The text is kept in gOwner and read by the TBackgroundOwner constructor, so the source report
// and its copies read the same names file. The field's 40 characters leave room for the longest
// name, "Employee 40" with 11.
std::string PipelineText(const std::string& FileName) {
  return "object Data: TrpTextPipeline\n  FileName = '" + FileName +
         "'\n  UserName = 'Data'\n  object DataField1: TrpField\n    FieldName = 'Name'\n    FieldLength = 40\n"
         "    DisplayWidth = 40\n  end\nend\n";
}

// What the owner class's constructor makes: the report over its pipeline, or one of the faults.
enum class TOwnerMode { Report, Nothing, NotAProducer, Raises, Aborts, LoadRefused, LoadWaits, ExtraCriterion };

struct TOwnerSettings {
  std::string pipeline;   // the pipeline's component text
  // Read while an owner is being constructed, so a change touches only the owners made after it;
  // the fixture's source report keeps the mode Report it was built with.
  std::atomic<TOwnerMode> mode{TOwnerMode::Report};
  // Run on the interface thread once the container is made.
  std::function<void()> constructed;
  // Holds back the template load in mode LoadWaits. Once set it stays set, so the fixture's
  // destructor resets it for the next test.
  TEvent loadGate{true, false};
};
TOwnerSettings gOwner;

// The class owning the reports: a new instance holds the pipeline and an empty report "Report".
class TBackgroundOwner : public TComponent {
  PR_CLASS(TBackgroundOwner, TComponent)

 public:
  // The faults strike at two moments. Nothing, NotAProducer, Raises and Aborts leave before a
  // report exists, so the container itself cannot be made. The Load modes and ExtraCriterion build
  // a normal owner and hang the fault on the template's OnLoadDone, which runs later, when the
  // report is loaded into the copy.
  explicit TBackgroundOwner(TComponent* AOwner) : TComponent(AOwner) {
    switch (gOwner.mode.load()) {
      case TOwnerMode::Nothing:
        return;
      case TOwnerMode::NotAProducer:
        (new TComponent(this))->SetName("Report");
        return;
      case TOwnerMode::Raises:
        throw EConvertError("'x' is not a valid integer value");
      case TOwnerMode::Aborts:
        throw EAbort("");  // silent: the application reports nothing, and no owner is made
      default:
        break;
    }
    // The template's bands name their pipeline 'Data', so the owner gets its pipeline here, before
    // any template is loaded into the report.
    uitest::ReadComponentListText(gOwner.pipeline, this);
    auto* report = new TrpReport(this);
    report->SetName("Report");
    if (gOwner.mode == TOwnerMode::LoadRefused)
      report->Template()->OnLoadDone = [](TObject*) { throw EConvertError("template refused"); };
    if (gOwner.mode == TOwnerMode::ExtraCriterion)
      report->Template()->OnLoadDone = [report](TObject*) {
        // Two criteria on the same field under different aliases: the number alone already differs
        // from the single criterion the request carries.
        report->CreateAutoSearchField("Data", "Name", "Name", dtString, soEqual, "", false);
        report->CreateAutoSearchField("Data", "Name", "Other", dtString, soEqual, "", false);
      };
    if (gOwner.mode == TOwnerMode::LoadWaits)
      report->Template()->OnLoadDone = [](TObject*) { gOwner.loadGate.WaitFor(INFINITE); };
    // Comes last, so a callback that cancels the queue does so with the owner fully built; the
    // modes that return or throw above do not reach it.
    if (gOwner.constructed) gOwner.constructed();
  }
  // Null when the owner has no report under that name, as in the modes Nothing and NotAProducer.
  TrpReport* Report() const { return dynamic_cast<TrpReport*>(FindComponent("Report")); }
};

PR_IMPLEMENT_CLASS(TBackgroundOwner)

// What the page-dump devices saw, from whichever thread printed.
struct TPrintLog {
  // Guards the additions to lines, which come from the interface thread and from workers. The
  // tests read lines once the queue has emptied and no job is adding to it.
  std::mutex mutex;
  std::vector<std::string> lines;
  std::function<void(Integer Page)> onPage;   // on the printing thread, before the page is written
  // This flag and the next two are written by StartJob off the main thread only, so a foreground
  // print leaves the last worker's values standing.
  bool comOnPrintingThread = false;
  bool mainContextOnPrintingThread = false;
  int printingNiceness = 0;
  // The copy's auto-search criteria as it prints: "<FieldAlias> <SearchExpression>".
  std::vector<std::string> copyCriteria;
  void Add(const std::string& Line) {
    std::lock_guard<std::mutex> hold(mutex);
    lines.push_back(Line);
  }
};
TPrintLog gLog;

// Writes the page dump of every page it outputs to its file.
class TDumpFileDevice : public TrpFileDevice {
  PR_CLASS(TDumpFileDevice, TrpFileDevice)

 public:
  explicit TDumpFileDevice(TComponent* AOwner) : TrpFileDevice(AOwner) {}
  // Static, so that the fixture can choose the device by name without having one; DeviceName
  // answers the same text for an instance.
  static std::string DeviceTypeName() { return "PageDump"; }
  std::string DeviceName() const override { return DeviceTypeName(); }
  void StartJob() override {
    // The base class starts the job first: if it throws, as for a file that cannot be opened, no
    // "start" line is noted.
    TrpFileDevice::StartJob();
    gLog.Add("start " + FileName());
    if (!IsMainThread()) {
      gLog.comOnPrintingThread = ole::OleInitializedOnThisThread();
      gLog.mainContextOnPrintingThread = IsMainThreadContext();
      // Linux keeps the niceness per thread, so the kernel's thread id is asked for; the process
      // id would give the main thread's value.
      gLog.printingNiceness = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
      // Emptied for each worker job, or the criteria of an earlier copy would stand in front of
      // this one's.
      gLog.copyCriteria.clear();
      for (Integer i = 0; i < TrpAutoSearchRTTI::GetAutoSearchFieldCount(Owner()); ++i) {
        const TrpAutoSearchField* field = TrpAutoSearchRTTI::GetAutoSearchField(Owner(), i);
        gLog.copyCriteria.push_back(field->FieldAlias() + " " + field->SearchExpression());
      }
    }
  }
  void EndJob() override {
    // A cancelled job does not come through here, so in the log a "start" without its "end" marks
    // a cancelled job.
    gLog.Add("end " + FileName());
    TrpFileDevice::EndJob();
  }
  void ReceivePage(TrpPage* Page) override {
    TrpFileDevice::ReceivePage(Page);
    // Pages the job does not take are left out of the file and do not reach onPage either.
    if (!JobRunning() || JobCancelled() || !PageWanted() || DiscardPage()) return;
    // Runs before the dump is made, so a test that blocks here holds the worker with the job
    // started and this page not yet written.
    if (gLog.onPage) gLog.onPage(Page->AbsolutePageNo());
    const std::string dump = PageDumpText(Page);
    Write(dump.data(), Integer(dump.size()));
  }
};

PR_IMPLEMENT_CLASS(TDumpFileDevice)

class BackgroundEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The units are started from the forms up to background printing, and the dump device is
    // registered after them. TearDown goes the other way: the device class leaves before the units
    // are finalized.
    InitializeUnits({FormsUnit});
    InitializeUnits(ReportCoreUnits());
    InitializeUnits(ReportPagesUnits());
    InitializeUnits({rpEngineUnit, rpFilDevUnit});
    InitializeUnits(ReportComponentsUnits());
    InitializeUnits({rpBackgroundPrintUnit});
    RegisterDeviceClass<TDumpFileDevice>();
  }
  void TearDown() override {
    UnRegisterDeviceClass(TDumpFileDevice::StaticClass());
    FinalizeUnits();
  }
};

// Run as a static initializer, so the environment is registered before the tests start. GoogleTest
// takes ownership of the object and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BackgroundEnvironment);

class BackgroundPrint : public ::testing::Test {
 protected:
  // The order matters: the names file, the pipeline text and the mode have to be in place before
  // the owner is created, because its constructor reads them from gOwner. The template is loaded
  // afterwards into the empty report the owner made.
  BackgroundPrint() {
    std::string names;
    for (int i = 1; i <= kNames; ++i) names += "Employee " + std::to_string(i) + "\r\n";
    WriteRawFile(folder_ / "names.csv", names);
    gOwner.pipeline = PipelineText(folder_ / "names.csv");
    gOwner.mode = TOwnerMode::Report;
    owner_.reset(CreateInstance<TBackgroundOwner>(TBackgroundOwner::StaticClass(), nullptr));
    report_ = owner_->Report();
    TMemoryStream text;
    // One less than the array's size leaves out the terminating zero, which is no part of the
    // template's text.
    text.WriteBuffer(kTemplate, Integer(sizeof kTemplate - 1));
    report_->Template()->LoadFromStream(&text);
    // With both dialogs off, Print runs through without a user.
    report_->SetShowPrintDialog(false);
    report_->SetShowCancelDialog(false);
    report_->SetDeviceType(TDumpFileDevice::DeviceTypeName());
    manager_->OnRequestFailed = [this](TObject*, Exception* E) { failures_.push_back(E->Message()); };
    // Notes how many requests are left at each end. The finished one is already gone by then, so
    // two jobs give 1 and then 0.
    manager_->OnRequestDone = [this](TObject*) { countsAtEnds_.push_back(manager_->RequestCount()); };
    manager_->OnQueueEmpty = [this](TObject*) { ++queueEmptied_; };
  }
  ~BackgroundPrint() override {
    manager_->CancelAll();
    ServeUntilQueueEmptied(queueEmptied_ + (manager_->RequestCount() > 0 ? 1 : 0));
    // The fixture does not own the manager, and these handlers hold the fixture's address. They
    // are taken off so that no later job calls into a fixture that is gone.
    manager_->OnRequestFailed = nullptr;
    manager_->OnRequestDone = nullptr;
    manager_->OnQueueEmpty = nullptr;
    gOwner.mode = TOwnerMode::Report;
    gOwner.constructed = nullptr;
    gOwner.loadGate.ResetEvent();
    gLog.onPage = nullptr;
    gLog.lines.clear();
  }

  // The report printed on this thread to File, whose dump is answered.
  std::string PrintInForeground(const std::string& File) {
    // With background printing off, Print returns when the job is done, which is why the file can
    // be read right after it.
    report_->BackgroundPrintSettings()->SetActive(false);
    report_->SetTextFileName(File);
    report_->Print();
    return ReadRawFile(File);
  }
  // With no worker running, Print waits until the copy is made or ten seconds have passed; with
  // one still running it only queues the request. Either way the file is not complete until
  // ServeUntilQueueEmptied has returned.
  void PrintInBackground(const std::string& File) {
    report_->BackgroundPrintSettings()->SetEnabled(true);
    report_->BackgroundPrintSettings()->SetActive(true);
    report_->SetTextFileName(File);
    report_->Print();
  }
  // Takes the interface thread's messages (the workers' calls and ends) until the queue has been
  // found empty Times times in all.
  void ServeUntilQueueEmptied(int Times = 1) {
    // Times counts from the start of the test, not from this call: a test that empties the queue
    // twice passes 1 and then 2.
    while (queueEmptied_ < Times) {
      Application->ProcessMessages();
      // The count is looked at again before waiting. If the messages just taken held the last end,
      // there may be no further message and WaitMessage would block for good.
      if (queueEmptied_ < Times) WaitMessage();
    }
  }

  // Declared first and so destroyed last: the owner, whose pipeline reads names.csv, goes before
  // the folder does.
  TempFolder folder_;
  std::unique_ptr<TBackgroundOwner, TObjectDeleter> owner_;
  TrpReport* report_ = nullptr;
  TrpBackgroundPrintManager* manager_ = BackgroundPrintManager();
  std::vector<std::string> failures_;
  std::vector<Integer> countsAtEnds_;
  int queueEmptied_ = 0;
};

using BackgroundPrintRequest = BackgroundPrint;

TEST_F(BackgroundPrintRequest, BadProducersAreRefusedWithTheirTexts) {
  TComponent plain(nullptr);
  plain.SetName("Plain");
  TrpReport orphan(nullptr);
  struct Case {
    TComponent* producer;
    std::string device;
    std::string text;
  };
  // The cases also fix the order of the checks. The plain component has no owner either, yet it is
  // refused for its class, so the class is looked at before the owner; the orphan report passes
  // the class check and fails on the owner.
  const Case cases[] = {
      {nullptr, "PageDump", "TrpBackgroundPrintRequest.Create: Producer cannot be nil for background printing."},
      {&plain, "PageDump",
       "TrpBackgroundPrintRequest.Create: Object passed as producer is not a TrpProducer but rather a TComponent"},
      {&orphan, "PageDump", "TrpBackgroundPrintRequest.Create: Owner of producer cannot be nil for background printing."},
      {report_, "Screen",
       "TrpBackgroundPrintRequest.Create: The producer's device cannot be a screen device for background printing."},
  };
  for (const Case& c : cases) {
    try {
      TrpBackgroundPrintRequest request(c.producer, nullptr, c.device, "", "");
      ADD_FAILURE() << c.text;
    } catch (const EBackgroundPrintError& e) {
      EXPECT_EQ(e.Message(), c.text);
    }
  }
  // Through the manager a request error cancels the queue and goes no further; a producer that is
  // no report is refused to the caller.
  manager_->Print(nullptr, nullptr, "PageDump", "", "");
  manager_->Print(report_, nullptr, "Screen", "", "");
  // Neither refusal is reported through OnRequestFailed: the caller sees an empty queue and
  // nothing else.
  EXPECT_EQ(manager_->RequestCount(), 0);
  EXPECT_TRUE(failures_.empty());
  try {
    manager_->Print(&plain, nullptr, "PageDump", "", "");
    ADD_FAILURE() << "a plain component was queued";
  } catch (const EBackgroundPrintError& e) {
    EXPECT_EQ(e.Message(), "TrpBackgroundPrintManager.Print: Background printing not supported for TComponent");
  }
}

// Saves the report, loads it into a second owner's empty report and saves that again. Equal bytes
// mean that nothing the template holds was lost or changed on the way.
TEST_F(BackgroundPrintRequest, TheTemplateCarriesTheReportIntoAnotherInstance) {
  TMemoryStream saved;
  TrpReportTemplateRTTI::SaveTemplate(report_, &saved);
  ASSERT_GT(saved.Size(), 0);
  std::unique_ptr<TBackgroundOwner, TObjectDeleter> other(
      CreateInstance<TBackgroundOwner>(TBackgroundOwner::StaticClass(), nullptr));
  // The test does not move the stream back to its start between saving and loading; callers may
  // pass it on just as SaveTemplate leaves it.
  TrpReportTemplateRTTI::LoadTemplate(other->Report(), &saved);
  TMemoryStream again;
  TrpReportTemplateRTTI::SaveTemplate(other->Report(), &again);
  EXPECT_EQ(std::string(static_cast<const char*>(again.Memory()), again.Size()),
            std::string(static_cast<const char*>(saved.Memory()), saved.Size()));
  // The header and the detail band, which the empty report can only have got from the template.
  EXPECT_EQ(other->Report()->BandCount(), 2);

  // Something without a scripting description has no template: the stream stays as it was.
  TComponent plain(nullptr);
  TMemoryStream untouched;
  TrpReportTemplateRTTI::SaveTemplate(&plain, &untouched);
  EXPECT_EQ(untouched.Size(), 0);
}

// Each job's private signal releases only its own caller (two jobs, or another program using a
// name, never share one).
TEST(BackgroundThreadSync, EachJobHasItsOwnSignal) {
  TrpThreadSync first, second;
  TEvent named(false, false, "rpThreadSync");
  first.SetEvent();
  EXPECT_EQ(second.WaitFor(0), TWaitResult::wrTimeout);
  EXPECT_EQ(named.WaitFor(0), TWaitResult::wrTimeout);
  // This wait uses up the signal. The next wait on the same object can therefore succeed only if
  // the named event, set in between, reaches it, and it must not.
  EXPECT_EQ(first.WaitFor(0), TWaitResult::wrSignaled);
  named.SetEvent();
  EXPECT_EQ(first.WaitFor(0), TWaitResult::wrTimeout);
  EXPECT_EQ(second.WaitFor(0), TWaitResult::wrTimeout);
}

using BackgroundPrintQueue = BackgroundPrint;

TEST_F(BackgroundPrintQueue, TwoJobsPrintInTurnOnAWorkerAsTheForegroundDoes) {
  const std::string foreground = PrintInForeground(folder_ / "foreground.txt");
  // Checks the foreground print first: it must hold page 4 and no page 5, or comparing the copies
  // with it would prove little. The blank after the number keeps "page 4" from matching "page 40".
  ASSERT_EQ(foreground.find("page " + std::to_string(kPages + 1) + " "), std::string::npos);
  ASSERT_NE(foreground.find("page " + std::to_string(kPages) + " "), std::string::npos);
  // Drops the lines the foreground print noted, so that the log compared below holds the two jobs
  // alone.
  gLog.lines.clear();

  PrintInBackground(folder_ / "first.txt");
  PrintInBackground(folder_ / "second.txt");
  // Both requests still count although the first may already be printing: a request leaves the
  // queue when its end is served on this thread, and no messages have been served yet.
  EXPECT_EQ(manager_->RequestCount(), 2);
  ServeUntilQueueEmptied();

  EXPECT_EQ(countsAtEnds_, (std::vector<Integer>{1, 0}));
  EXPECT_EQ(queueEmptied_, 1);
  EXPECT_TRUE(failures_.empty());
  EXPECT_EQ(gLog.lines, (std::vector<std::string>{"start " + folder_ / "first.txt", "end " + folder_ / "first.txt",
                                                  "start " + folder_ / "second.txt", "end " + folder_ / "second.txt"}));
  EXPECT_EQ(ReadRawFile(folder_ / "first.txt"), foreground);
  EXPECT_EQ(ReadRawFile(folder_ / "second.txt"), foreground);
  EXPECT_TRUE(gLog.comOnPrintingThread);
  EXPECT_TRUE(gLog.mainContextOnPrintingThread);
  // The lowest priority: niceness 10, never below the process's own.
  EXPECT_EQ(gLog.printingNiceness, std::max(10, getpriority(PRIO_PROCESS, 0)));
  // The source report is untouched: it still prints in the background when asked.
  EXPECT_TRUE(report_->BackgroundPrintSettings()->Active());
}

// Each case is followed by a good job, whose end must report no failure. That way a failure text
// kept in the queue or the manager after its own job would be noticed.
TEST_F(BackgroundPrintQueue, EachEndReportsItsOwnJobsFailure) {
  // The folder "missing" is not created, so opening the file fails in the worker while the copy
  // itself is made without trouble.
  const std::string refused = folder_ / "missing/refused.txt";
  struct Case {
    TOwnerMode mode;
    std::string file;
    std::string failure;
  };
  const Case cases[] = {
      {TOwnerMode::Nothing, "", "TrpBackgroundContainerAdapter.CreateContainer: Cannot find producer in owner: Report"},
      {TOwnerMode::NotAProducer, "",
       "TrpBackgroundContainerAdapter.CreateContainer: Component found for Report is not a TrpProducer: TComponent"},
      {TOwnerMode::Raises, "", "EConvertError: 'x' is not a valid integer value"},
      {TOwnerMode::Aborts, "", "TrpBackgroundContainerAdapter.CreateContainer: Cannot create container: TBackgroundOwner"},
      // An error escaping the worker is the job's failure too.
      {TOwnerMode::LoadRefused, "", "template refused"},
      {TOwnerMode::Report, refused,
       "TrpBackgroundReportGenerator.ProcessRequest: Cannot Generate Report\nUnable to open file: " + refused +
           ". No such file or directory."},
  };
  // Runs on over all cases, since ServeUntilQueueEmptied counts from the start of the test; each
  // case empties the queue twice, once for the failing job and once for the good one.
  int ends = 0;
  for (const Case& c : cases) {
    gOwner.mode = c.mode;
    PrintInBackground(c.file.empty() ? folder_ / "failed.txt" : c.file);
    ServeUntilQueueEmptied(++ends);
    ASSERT_EQ(failures_.size(), 1u) << c.failure;
    EXPECT_EQ(failures_[0], c.failure);
    // Emptied before the good job, or its check would find the failure just compared.
    failures_.clear();
    // The next job's end reports nothing of this one.
    gOwner.mode = TOwnerMode::Report;
    PrintInBackground(folder_ / "good.txt");
    ServeUntilQueueEmptied(++ends);
    EXPECT_TRUE(failures_.empty()) << c.failure;
  }
}

TEST_F(BackgroundPrintQueue, TheCopyTakesTheCriteriaAsTheUserEnteredThem) {
  // The criterion is added to the source report after its template was loaded, and its expression
  // is set separately, as a user's entry would be. It has to reach the copy on its way through the
  // request.
  TrpAutoSearchField* criterion = report_->CreateAutoSearchField("Data", "Name", "Name", dtString, soEqual, "", false);
  criterion->SetSearchExpression("Employee 9");
  PrintInBackground(folder_ / "searched.txt");
  ServeUntilQueueEmptied();
  EXPECT_TRUE(failures_.empty());
  EXPECT_EQ(gLog.copyCriteria, (std::vector<std::string>{"Name Employee 9"}));

  // A copy that has criteria of its own, two against the request's one, cannot take them.
  gOwner.mode = TOwnerMode::ExtraCriterion;
  PrintInBackground(folder_ / "other.txt");
  ServeUntilQueueEmptied(2);
  EXPECT_EQ(failures_, (std::vector<std::string>{"TrpAutoSearchRTTI.CopyAutoSearchFields: The report in the background "
                                                 "thread has different autosearch fields than the request."}));
}

TEST_F(BackgroundPrintQueue, WithoutAFailureHandlerTheFailureShowsInAWarningBox) {
  TTestDriver driver;
  // The answer is prepared before the job starts, because the box opens while
  // ServeUntilQueueEmptied is taking messages and nobody could answer it then.
  driver.AnswerNextMessageBox(mrOk);
  manager_->OnRequestFailed = nullptr;
  gOwner.mode = TOwnerMode::Nothing;
  PrintInBackground(folder_ / "failed.txt");
  ServeUntilQueueEmptied();
  ASSERT_EQ(driver.Transcript().size(), 1u);
  EXPECT_EQ(driver.Transcript()[0].Text, "TrpBackgroundContainerAdapter.CreateContainer: Cannot find producer in owner: Report");
  EXPECT_EQ(driver.Transcript()[0].Buttons, (std::vector<std::string>{"OK"}));
}

TEST_F(BackgroundPrintQueue, AContainerWithoutRequestOrOwnerClassIsRefused) {
  // Both arguments are missing, and the text names the request: it is checked before the owner
  // class. The adapter keeps the error for its caller to ask about instead of throwing it.
  TrpBackgroundContainerAdapter adapter(nullptr, nullptr);
  EXPECT_TRUE(adapter.Failed());
  EXPECT_EQ(adapter.FailureText(), "TrpBackgroundContainerAdapter.CreateContainer: Request cannot be nil.");
  EXPECT_EQ(adapter.Container(), nullptr);
}

// The queue's own refusals: a nil request is not queued, and a worker's end reported by anything
// but a worker is a failure, after which the done event still fires.
TEST_F(BackgroundPrintQueue, ANilRequestAndAnEndFromNoWorkerAreFailures) {
  // A queue of the test's own, so that these failures do not touch the manager's queue.
  TrpBackgroundPrintQueue queue;
  int done = 0;
  queue.OnThreadDone = [&done](TObject*) { ++done; };
  queue.Add(nullptr);
  EXPECT_TRUE(queue.Failed());
  EXPECT_EQ(queue.FailureText(), "TrpBackgroundPrintQueue.Add: The background print request may not be nil.");
  EXPECT_EQ(queue.Count(), 0);
  TComponent notAWorker(nullptr);
  // Calls the handler for a worker's end directly, with a sender of the wrong class. The text it
  // leaves replaces the one from Add.
  queue.PrintingThreadTerminateEvent(&notAWorker);
  EXPECT_TRUE(queue.Failed());
  EXPECT_EQ(queue.FailureText(),
            "TrpBackgroundPrintManager.PrintingThreadTerminateEvent: Sender of thread OnTerminate is not a "
            "TrpBackgroundPrintThread");
  EXPECT_EQ(done, 1);
}

TEST_F(BackgroundPrintQueue, ACopySlowerThanTenSecondsLetsTheCallerGoAndStillPrints) {
  const std::string foreground = PrintInForeground(folder_ / "foreground.txt");
  // Starts at tick 1000000. The waits below run on this clock, so the ten seconds pass without the
  // test taking that long.
  FakeClock clock(45000.0, 1000000);
  ScopedClock useClock(clock);
  gOwner.mode = TOwnerMode::LoadWaits;
  PrintInBackground(folder_ / "slow.txt");
  // Forty waits of 250 ms of the platform clock, the interface thread's messages taken meanwhile.
  EXPECT_GE(clock.TickCount(), 1000000u + 10000u);
  // Running out of time ends the caller's wait, not the job: the request stays queued and the
  // worker is still waiting in the load.
  EXPECT_EQ(manager_->RequestCount(), 1);
  gOwner.loadGate.SetEvent();
  ServeUntilQueueEmptied();
  // The one failure is the exceeded time. The job itself goes on to the end, so its file matches
  // the foreground's.
  EXPECT_EQ(failures_, (std::vector<std::string>{"TrpBackgroundPrintThread.PrintInBackground: 10 second timeout exceeded "
                                                 "for background printing thread to create report container"}));
  EXPECT_EQ(ReadRawFile(folder_ / "slow.txt"), foreground);
}

TEST_F(BackgroundPrintQueue, CancelAllWhileTheCopyIsBuiltPrintsNothing) {
  // The callback runs on the interface thread inside Print, while the worker is waiting for its
  // copy. This is the earliest point at which a running job can be cancelled.
  gOwner.constructed = [this] { manager_->CancelAll(); };
  PrintInBackground(folder_ / "cancelled.txt");
  gOwner.constructed = nullptr;
  EXPECT_EQ(manager_->RequestCount(), 0);
  // The requests are gone, but the worker still has to end. The queue reports itself empty only
  // then, so this wait returns even though nothing was printed.
  ServeUntilQueueEmptied();
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(gLog.lines.empty());
}

TEST_F(BackgroundPrintQueue, CancelAllWhileItPrintsStopsItAndANewJobStartsWhenItHasEnded) {
  const std::string foreground = PrintInForeground(folder_ / "foreground.txt");
  gLog.lines.clear();
  // Both events stay set once set. The second job also passes through page 1, and with release
  // still set it runs on without stopping.
  TEvent printing(true, false), release(true, false);
  int copiesMade = 0;
  gOwner.constructed = [&] { ++copiesMade; };
  gLog.onPage = [&](Integer Page) {
    if (Page != 1) return;
    printing.SetEvent();
    release.WaitFor(INFINITE);
  };
  PrintInBackground(folder_ / "cancelled.txt");
  // Waits without taking messages, so the worker has to get from its finished copy to page 1
  // without calling the interface thread; such a call would leave both waiting.
  ASSERT_EQ(printing.WaitFor(INFINITE), TWaitResult::wrSignaled);
  manager_->CancelAll();
  EXPECT_EQ(manager_->RequestCount(), 0);
  // Queued while the cancelled worker still prints: it waits for that worker's end.
  PrintInBackground(folder_ / "next.txt");
  EXPECT_EQ(manager_->RequestCount(), 1);
  // Still one copy: the second job's container is made when its worker starts, not when the
  // request is queued.
  EXPECT_EQ(copiesMade, 1);
  // Released only after the checks above, since the cancelled worker has to be alive while they
  // are made.
  release.SetEvent();
  ServeUntilQueueEmptied();
  // The callback refers to events that are local to this test, so it is taken off once both jobs
  // are done.
  gLog.onPage = nullptr;
  EXPECT_TRUE(failures_.empty());
  EXPECT_EQ(countsAtEnds_, (std::vector<Integer>{1, 0}));
  // The cancelled job's device was cancelled, not ended.
  EXPECT_EQ(gLog.lines, (std::vector<std::string>{"start " + folder_ / "cancelled.txt", "start " + folder_ / "next.txt",
                                                  "end " + folder_ / "next.txt"}));
  // The worker was held on page 1 when the cancel came, so the later pages are missing from this
  // file.
  EXPECT_LT(ReadRawFile(folder_ / "cancelled.txt").size(), foreground.size());
  EXPECT_EQ(ReadRawFile(folder_ / "next.txt"), foreground);
}

}  // namespace
