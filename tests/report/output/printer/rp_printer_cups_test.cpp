// The printers of a real print spooler: a private cupsd started for the test (its own folders,
// listening on a socket there, the system's programs plus a capture backend keeping each job), a
// printer "ReportTest" from a test description (A4 and letter with 12-point margins, two trays,
// duplex, 600 dpi, PDF straight to the backend).  Skipped, with the reason, where cupsd cannot run.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/shims/printing/print_spooler_cups.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/core/pages/rp_printer_setup.h"
#include "tests/support/report/printer_test_support.h"
#include "tests/report/output/printer/string_lines.h"
#include "tests/support/os/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

void WriteCupsFile(const fs::path& Path, const std::string& Text) { std::ofstream(Path) << Text; }

// Waits until Path exists, woken by its folder's changes rather than by a clock; Limit only ends
// a wait for something that never comes (a loaded machine may take long to run the daemon).  A
// folder that cannot be watched is a failure at once, not a wait to the limit.
bool WaitForFile(const fs::path& Path, std::chrono::milliseconds Limit = std::chrono::minutes(5)) {
  const int Watch = inotify_init1(IN_CLOEXEC);
  if (Watch < 0 || inotify_add_watch(Watch, Path.parent_path().c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
    ADD_FAILURE() << "cannot watch " << Path.parent_path() << ": " << std::strerror(errno);
    if (Watch >= 0) close(Watch);
    return fs::exists(Path);
  }
  const auto End = std::chrono::steady_clock::now() + Limit;
  bool Found = fs::exists(Path);  // after the watch is set, so no change is missed
  while (!Found && std::chrono::steady_clock::now() < End) {
    pollfd Wait{Watch, POLLIN, 0};
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - std::chrono::steady_clock::now());
    if (poll(&Wait, 1, static_cast<int>(std::max<long long>(Left.count(), 0))) > 0) {
      char Events[4096];
      [[maybe_unused]] const ssize_t Read = read(Watch, Events, sizeof Events);
    }
    Found = fs::exists(Path);
  }
  close(Watch);
  return Found;
}

// A cupsd of the test's own, ended by its pid.
class PrivateCupsd {
 public:
  // Empty when the daemon runs with ReportTest as its default printer, else why not.
  std::string Start() {
    const char* SourceDir = std::getenv("PR_SOURCE_DIR");
    if (SourceDir == nullptr) return "PR_SOURCE_DIR does not name the source tree";
    const std::string Source = std::string(SourceDir) + "/tests/report/output/printer/cups/";
    if (access("/usr/sbin/cupsd", X_OK) != 0 || access("/usr/sbin/lpadmin", X_OK) != 0) return "cupsd or lpadmin is not installed";
    root_ = folder_.Path();
    // The daemon's helpers run as another user: the folders must be reachable.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const char* Sub : {"root/ppd", "bin/backend", "cache", "state", "spool", "tmp", "out", "log"})
      fs::create_directories(root_ / Sub);
    for (const char* Sub : {"out", "tmp", "spool"}) fs::permissions(root_ / Sub, fs::perms::all);
    for (const char* Sub : {"filter", "daemon", "notifier", "monitor", "cgi-bin"}) {
      if (fs::exists(fs::path("/usr/lib/cups") / Sub)) fs::create_symlink(fs::path("/usr/lib/cups") / Sub, root_ / "bin" / Sub);
    }
    fs::copy_file(Source + "capture", root_ / "bin/backend/capture");
    fs::permissions(root_ / "bin/backend/capture", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                      fs::perms::others_read | fs::perms::others_exec);
    socket_ = (root_ / "cups.sock").string();
    // The log follows each job (queued, its backend started, completed or stopped) for Account().
    WriteCupsFile(root_ / "cupsd.conf", "Listen " + socket_ +
                                            "\nLogLevel info\nWebInterface No\n<Location />\n  Order allow,deny\n"
                                            "  Allow all\n</Location>\n");
    const std::string R = root_.string();
    WriteCupsFile(root_ / "cups-files.conf", "ServerRoot " + R + "/root\nServerBin " + R +
                                                 "/bin\nDataDir /usr/share/cups\nCacheDir " + R + "/cache\nStateDir " +
                                                 R + "/state\nRequestRoot " + R + "/spool\nTempDir " + R +
                                                 "/tmp\nErrorLog " + R + "/log/error_log\nAccessLog " + R +
                                                 "/log/access_log\nPageLog " + R + "/log/page_log\n");
    const std::string Conf = (root_ / "cupsd.conf").string(), Files = (root_ / "cups-files.conf").string();
    std::vector<char*> Args = {const_cast<char*>("cupsd"), const_cast<char*>("-f"), const_cast<char*>("-c"),
                               const_cast<char*>(Conf.c_str()), const_cast<char*>("-s"),
                               const_cast<char*>(Files.c_str()), nullptr};
    if (posix_spawn(&pid_, "/usr/sbin/cupsd", nullptr, nullptr, Args.data(), environ) != 0) return "cupsd cannot start";
    if (!WaitForFile(socket_)) return "cupsd did not listen";
    setenv("CUPS_SERVER", socket_.c_str(), 1);
    const std::string Admin = "/usr/sbin/lpadmin -p ReportTest -E -v capture:" + (root_ / "out").string() + " -P " +
                              Source + "report_test.ppd 2>&1 && /usr/sbin/lpadmin -d ReportTest 2>&1";
    if (std::system(Admin.c_str()) != 0) return "lpadmin refused the test printer";
    return {};
  }
  ~PrivateCupsd() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  fs::path Out() const { return root_ / "out"; }
  // The spooler's account of its queue and jobs and the end of its log: why a job did not arrive.
  std::string Account() const {
    return CommandOutput("/usr/bin/lpstat -l -p -W all -o 2>&1") + "log:\n" +
           CommandOutput("tail -n 40 " + (root_ / "log/error_log").string() + " 2>&1");
  }

 private:
  TempFolder folder_;
  fs::path root_;
  std::string socket_;
  pid_t pid_ = 0;
};

// One daemon for the suite: the client library keeps its server for the process.
class CupsPrinterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cupsd_ = new PrivateCupsd;
    why_ = cupsd_->Start();
  }
  static void TearDownTestSuite() {
    delete cupsd_;
    cupsd_ = nullptr;
  }
  void SetUp() override {
    if (!why_.empty()) GTEST_SKIP() << "no private cupsd: " << why_;
    unit_.Start(&spooler_);
  }

  static PrivateCupsd* cupsd_;
  static std::string why_;
  TCupsPrintSpooler spooler_;
  PrinterUnitScope unit_;
};

PrivateCupsd* CupsPrinterTest::cupsd_ = nullptr;
std::string CupsPrinterTest::why_;

TEST_F(CupsPrinterTest, ListsTheSpoolersPrinterWithItsPapers) {
  TrpPrinterList* List = GetGlobalPrinterList();
  EXPECT_EQ(ReadLines(List->PrinterNames()), (Lines{"Default", "Screen", "ReportTest"}));
  EXPECT_EQ("system default destination: " + List->DefaultPrinterName() + "\n",
            CommandOutput("/usr/bin/lpstat -d"));
  TrpPrinterCapabilities* Caps = List->GetPrinterInfo("ReportTest")->GetCapabilities();
  EXPECT_EQ(ReadLines(Caps->Papers()), (Lines{"9", "1", "256"}));
  EXPECT_EQ(ReadLines(Caps->PaperWidths()), (Lines{"2100", "2159", "0"}));  // A4 by its name, not 595 pt
  EXPECT_EQ(Caps->PaperNames()->Strings(2), "Custom");
  EXPECT_EQ(ReadLines(Caps->BinNames()), (Lines{"Default", "top", "bottom"}));

  TrpPrinter Printer;
  Printer.SetPrinterName("ReportTest");
  Integer X = 0, Y = 0, L = 0, T = 0, R = 0, B = 0;
  Printer.GetPixelsPerInch(X, Y);
  Printer.GetPageOffsets(L, T, R, B);
  EXPECT_EQ((std::vector<Integer>{X, Y, L, T, R, B}), (std::vector<Integer>{600, 600, 100, 100, 100, 100}));
}

TEST_F(CupsPrinterTest, CommonPaperNamesStandForThePrintersOwn) {
  TrpPrinterSetup Setup(nullptr);
  Setup.SetPrinterName("ReportTest");
  struct Case {
    const char* asked;
    const char* listed;
    Word id;
  } Cases[] = {{"A4", "iso_a4_210x297mm", 9}, {"letter", "na_letter_8.5x11in", 1},
               {"iso_a4_210x297mm", "iso_a4_210x297mm", 9},
               // Not listed: the name is kept, the page keeps its size (A4's, id 9).
               {"Legal", "Legal", 9}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.asked);
    EXPECT_EQ(Setup.ListedPaperName(C.asked), C.listed);
    Setup.SetPaperName(C.asked);
    EXPECT_EQ(Setup.PaperName(), C.listed);
    EXPECT_EQ(Setup.GetPaperSize(), C.id);
  }
  Setup.SetPaperName("Letter");
  Setup.SetPaperName("A4");
  // The printer's A4 at the size its standard name gives (2100 tenths of a millimetre, where the
  // driver's whole points would make 2099), through the setup's inches.
  EXPECT_NEAR(Setup.PageDef()->mmWidth(), 210000, 100);
}

TEST_F(CupsPrinterTest, JobArrivesAsAPdfWithTheOptionsAsked) {
  TrpPrinter Printer;
  TrpPrinterSetup Setup(nullptr);
  Setup.SetPrinterName("ReportTest");
  Setup.SetPaperName("na_letter_8.5x11in");
  Setup.SetDuplex(dpHorizontal);
  Setup.SetBinName("bottom");
  Setup.SetDocumentName("Payslips");
  Printer.SetPrinterSetup(&Setup);
  Printer.BeginDoc();
  Printer.NewPage();
  Printer.EndDoc();
  const fs::path Job = cupsd_->Out() / "job-1.pdf";
  ASSERT_TRUE(WaitForFile(Job)) << "the job did not reach the backend; the spooler says:\n" << cupsd_->Account();
  std::ifstream Pdf(Job, std::ios::binary);
  std::string Head(5, '\0');
  Pdf.read(Head.data(), 5);
  EXPECT_EQ(Head, "%PDF-");
  std::ifstream OptionsFile(cupsd_->Out() / "job-1.options");
  const std::string Options((std::istreambuf_iterator<char>(OptionsFile)), std::istreambuf_iterator<char>());
  for (const char* Want : {"media=na_letter_8.5x11in", "sides=two-sided-short-edge", "media-source=bottom"}) {
    EXPECT_NE(Options.find(Want), std::string::npos) << Want << " in " << Options;
  }
}

}  // namespace
