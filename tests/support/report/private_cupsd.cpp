/*
 * Runs a cupsd as a child process over configuration written into a temporary folder, and tells
 * how its jobs ended from two sources: the files the capture backend leaves in out/ and the text
 * of log/error_log. Start lays out the folder, spawns the daemon, waits for its socket and only
 * then adds the queue with lpadmin. The other methods read the paths Start set, so they need a
 * Start that got that far. AwaitJob weighs both sources, and its failure text joins the job's own
 * log lines with Account.
 */
#include "tests/support/report/private_cupsd.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "tests/support/os/await_change.h"
#include "tests/support/os/run_command.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the daemon is spawned to read it.
void WriteCupsFile(const fs::path& Path, const std::string& Text) { std::ofstream(Path) << Text; }

// Whether a job's log lines say it left processing, whatever the reason: the spooler writes "Job
// completed.", "Job aborted ...", "Job stopped ...", "Printer stopped ..." and the like.
bool SaysJobEnded(const std::string& JobLines) {
  // Matching from the closing bracket of the job's tag ("[Job 3] Job completed.") keeps the same
  // words further along a line from counting as an end.
  static const std::regex Ended(R"(\] (Job|Printer) (completed|aborted|canceled|stopped|held))");
  return std::regex_search(JobLines, Ended);
}

}  // namespace

std::string PrivateCupsd::Start() {
  const char* SourceDir = std::getenv("PR_SOURCE_DIR");
  if (SourceDir == nullptr) return "PR_SOURCE_DIR does not name the source tree";
  const std::string Source = std::string(SourceDir) + "/tests/report/output/printer/cups/";
  if (access("/usr/sbin/cupsd", X_OK) != 0 || access("/usr/sbin/lpadmin", X_OK) != 0) return "cupsd or lpadmin is not installed";
  root_ = folder_.Path();   // the daemon's helpers run as another user: every user reaches it
  for (const char* Sub : {"root/ppd", "bin/backend", "cache", "state", "spool", "tmp", "out", "log"})
    fs::create_directories(root_ / Sub);
  // These replace the mode whatever the umask was: helpers running as another user must be able to
  // write here.
  for (const char* Sub : {"out", "tmp", "spool"}) fs::permissions(root_ / Sub, fs::perms::all);
  // ServerBin points at bin, so the daemon looks for its programs there: these folders are links
  // to the system's, while backend is a real folder holding capture alone. A folder the system
  // lacks gets no link.
  for (const char* Sub : {"filter", "daemon", "notifier", "monitor", "cgi-bin"}) {
    if (fs::exists(fs::path("/usr/lib/cups") / Sub)) fs::create_symlink(fs::path("/usr/lib/cups") / Sub, root_ / "bin" / Sub);
  }
  fs::copy_file(Source + "capture", root_ / "bin/backend/capture");
  // The mode matters to cupsd: when it runs as root, a backend that others may read and execute is
  // run as the unprivileged user, which is why out is open to everyone.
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
  // Args points into these two strings, so they must be named and live until the spawn.
  const std::string Conf = (root_ / "cupsd.conf").string(), Files = (root_ / "cups-files.conf").string();
  // -f keeps cupsd in the foreground, so pid_ stays the daemon itself. If it went to the
  // background, pid_ would name a finished parent, and both the wait below and the destructor's
  // signal would miss the daemon.
  std::vector<char*> Args = {const_cast<char*>("cupsd"), const_cast<char*>("-f"), const_cast<char*>("-c"),
                             const_cast<char*>(Conf.c_str()), const_cast<char*>("-s"),
                             const_cast<char*>(Files.c_str()), nullptr};
  if (posix_spawn(&pid_, "/usr/sbin/cupsd", nullptr, nullptr, Args.data(), environ) != 0) return "cupsd cannot start";
  // The socket file is the sign that the daemon listens; lpadmin run any earlier could find no
  // server to talk to.
  const AwaitResult Listening = AwaitChange({root_}, pid_, [&] { return fs::exists(socket_); }, std::chrono::minutes(5));
  if (!Listening.arrived) return "cupsd did not listen: " + Listening.why + "\n" + ReadRawFile(R + "/log/error_log");
  // Set before lpadmin runs, since lpadmin here and lpstat in Account find this daemon, not the
  // system's, through the variable.
  setenv("CUPS_SERVER", socket_.c_str(), 1);
  // A job whose backend fails is aborted: the queue goes on with the next test's job.
  const CommandRun Admin = RunCommand("/usr/sbin/lpadmin -p ReportTest -E -L 'Room 2' -v capture:" +
                                      (root_ / "out").string() + " -P " + Source +
                                      "report_test.ppd -o printer-error-policy=abort-job 2>&1 && "
                                      "/usr/sbin/lpadmin -d ReportTest 2>&1");
  // The commands are joined by &&, so the status is nonzero when either fails, and 2>&1 has put
  // the reason in the output.
  if (Admin.status != 0) return "lpadmin refused the test printer: " + Admin.output;
  return {};
}

std::string PrivateCupsd::JobLog(int Number) const {
  // The closing bracket is part of the tag, so job 1 does not pick up the lines of "[Job 12]".
  const std::string Tag = "[Job " + std::to_string(Number) + "] ";
  std::istringstream Log(ReadRawFile((root_ / "log/error_log").string()));
  std::string Lines, Line;
  while (std::getline(Log, Line))
    if (Line.find(Tag) != std::string::npos) Lines += Line + "\n";
  return Lines;
}

std::string PrivateCupsd::AwaitJob(int Number, std::chrono::milliseconds Limit) const {
  const fs::path Pdf = Out() / ("job-" + std::to_string(Number) + ".pdf");
  const AwaitResult Kept = AwaitChange(
      {Out(), root_ / "log"}, pid_, [&] { return fs::exists(Pdf) || SaysJobEnded(JobLog(Number)); }, Limit);
  // The file decides, whatever ended the wait: a job that is both kept and logged as completed has
  // arrived. Kept.arrived without the file means the log alone ended the wait, so "[Job 7] Job
  // stopped" with no job-7.pdf gives "the spooler ended job 7 without its document".
  if (fs::exists(Pdf)) return {};
  const std::string Why = Kept.arrived ? "the spooler ended job " + std::to_string(Number) + " without its document"
                                       : "job " + std::to_string(Number) + " did not arrive: " + Kept.why;
  return Why + "; its log lines:\n" + JobLog(Number) + "the spooler says:\n" + Account();
}

int PrivateCupsd::LastJob() const {
  static const std::regex Queued(R"(\[Job ([0-9]+)\] Queued on)");
  // The regex iterators point into this string, so it has to be a named variable that outlives the
  // loop.
  const std::string Log = ReadRawFile((root_ / "log/error_log").string());
  int Last = 0;
  for (std::sregex_iterator It(Log.begin(), Log.end(), Queued), End; It != End; ++It)
    Last = std::max(Last, std::stoi((*It)[1].str()));
  return Last;
}

PrivateCupsd::~PrivateCupsd() {
  // pid_ is 0 until a spawn, and kill with 0 would signal the test's own process group. The wait
  // reaps the child and makes sure it has ended before folder_, destroyed after this body, goes.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::string PrivateCupsd::Account() const {
  // The log is read by its path rather than through the daemon, so its end is still there when the
  // daemon has died and lpstat gets no answer.
  return RunCommand("/usr/bin/lpstat -l -p -W all -o 2>&1").output + "log:\n" +
         RunCommand("tail -n 40 " + (root_ / "log/error_log").string() + " 2>&1").output;
}
