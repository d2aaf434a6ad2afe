#include "tests/support/report/private_cupsd.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "tests/support/report/printer_test_support.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

void WriteCupsFile(const fs::path& Path, const std::string& Text) { std::ofstream(Path) << Text; }

}  // namespace

bool WaitForFile(const fs::path& Path, std::chrono::milliseconds Limit) {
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

std::string PrivateCupsd::Start() {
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
  const std::string Admin = "/usr/sbin/lpadmin -p ReportTest -E -L 'Room 2' -v capture:" + (root_ / "out").string() +
                            " -P " + Source + "report_test.ppd 2>&1 && /usr/sbin/lpadmin -d ReportTest 2>&1";
  if (std::system(Admin.c_str()) != 0) return "lpadmin refused the test printer";
  return {};
}

PrivateCupsd::~PrivateCupsd() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

std::string PrivateCupsd::Account() const {
  return CommandOutput("/usr/bin/lpstat -l -p -W all -o 2>&1") + "log:\n" +
         CommandOutput("tail -n 40 " + (root_ / "log/error_log").string() + " 2>&1");
}
