// A report-style shell list view of a folder of 10,000 files displaying every row in turn, against
// a plain loop doing the same lookups and texts, headless, both sides alternating round by round
// in one run.
//
// List side, per round: a new inner shell list view (report style) is made over the folder and its
// window created, which reads the folder (the first 10 items loaded at once, the rest queued on
// the worker) and builds the four detail columns; then every row is asked for as painting asks:
// LVM_GETITEMA for the caption, image and cut and overlay states (the item loaded on the interface
// thread when the worker has not reached it: attributes asked three times, icon index and type
// name through SHGetFileInfoA), then LVM_GETITEMTEXTA for the size, type and date columns (the
// item's detail texts made on first display: stat, the size text, the type name, the date text).
// Plain side, per round: opendir/readdir over the folder, for each entry lstat, the type-name and
// icon lookups that SHGetFileInfoA makes underneath, and the same size, type and date texts.  Each
// round prints milliseconds of wall time (the worker is another thread); the last line the medians
// and the ratio.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/controls/shell/shell_bench_host.h"
#include "bench/support/bench_figures.h"
#include "controls/shell/items/kx_shell_details.h"
#include "controls/shell/kx_shell_common.h"
#include "controls/shell/list/kx_shell_list_view.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_text.h"
#include "platform/shims/shell/shell_icons.h"
#include "platform/shims/shell/shell_type_names.h"
#include "platform/user/messages/send_message.h"

namespace {

constexpr int kFiles = 10000, kRounds = 5, kColumns = 4;
// FILETIME: 100 ns ticks since 1601.
constexpr std::int64_t kBenchEpochSeconds = 11644473600, kBenchTicksPerSecond = 10000000;

double ListRound(TWinControl* host, const std::u16string& folder) {
  const double start = NowSeconds();
  auto* list = new TkxCustomInnerShellListView(nullptr);
  list->SetViewStyle(vsReport);
  list->Root()->SetBrowseFolder(bfCustomPath);
  list->Root()->SetCustomPath(folder);
  list->SetParent(host);
  list->HandleNeeded();
  char text[260];
  int shown = 0;
  for (int i = 0; i < list->Items()->Count(); ++i) {
    LVITEMA item{LVIF_TEXT | LVIF_IMAGE | LVIF_STATE, i, 0, 0, LVIS_CUT | LVIS_OVERLAYMASK, text, 260, 0, 0, 0};
    if (list->Send(LVM_GETITEMA, 0, LPARAM(&item)) != 0) ++shown;
    for (int column = 1; column < kColumns; ++column) {
      LVITEMA sub{LVIF_TEXT, i, column, 0, 0, text, 260, 0, 0, 0};
      list->Send(LVM_GETITEMTEXTA, WPARAM(i), LPARAM(&sub));
    }
  }
  const double seconds = SecondsSince(start);
  if (shown != kFiles || list->Columns()->Count() != kColumns) std::printf("the list showed %d rows\n", shown);
  delete list;
  return seconds;
}

double PlainRound(const std::string& folder) {
  const double start = NowSeconds();
  int files = 0;
  DIR* dir = opendir(folder.c_str());
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (lstat((folder + "/" + name).c_str(), &st) != 0) continue;
    ++files;
    const std::string type = shell::TypeName(name, S_ISDIR(st.st_mode));
    if (shell::SystemIconIndex(shell::GenericIconName(name)) < 0) std::printf("no icon for %s\n", name.c_str());
    const std::string size = FormatKilobyteSize((std::uint64_t(st.st_size) + 1023) / 1024);
    const std::string typeText = FileTypeNameFromRegistry(name);
    const std::int64_t ticks = (std::int64_t(st.st_mtime) + kBenchEpochSeconds) * kBenchTicksPerSecond;
    const FILETIME written{DWORD(ticks & 0xFFFFFFFF), DWORD(std::uint64_t(ticks) >> 32)};
    std::string date;
    DateTimeToString(date, "", ShellFileTimeToDateTime(written));
    if (size.empty() || date.empty()) std::printf("no texts for %s (%s)\n", name.c_str(), type.c_str());
  }
  closedir(dir);
  const double seconds = SecondsSince(start);
  if (files != kFiles) std::printf("the loop read %d files\n", files);
  return seconds;
}

}  // namespace

int main() {
  kxShellCommonUnit.initialize();
  char folderName[] = "/tmp/list-view-XXXXXX";
  if (mkdtemp(folderName) == nullptr) return 1;
  const std::string folder = folderName;
  const char* extensions[] = {".txt", ".csv", ".png", ".pdf", ".xlsx", ""};
  for (int i = 0; i < kFiles; ++i) {
    const std::string path = folder + "/file " + std::to_string(i * 7919 % kFiles) + extensions[i % 6];
    if (FILE* file = std::fopen(path.c_str(), "w")) std::fclose(file);
  }
  {
    ShellBenchHost host("ListViewBenchHost", 600, 400);
    const std::u16string wide = Utf8ToUtf16(folder);
    std::printf("%d files, report style; load %s\n", kFiles, LoadAverage().c_str());
    RunAlternatingSides(
        kRounds, "list view", [&] { return ListRound(host.Control(), wide) * 1000; }, "plain loop",
        [&] { return PlainRound(folder) * 1000; });
  }
  kxShellCommonUnit.finalize();
  return std::system(("rm -rf '" + folder + "'").c_str()) == 0 ? 0 : 1;
}
