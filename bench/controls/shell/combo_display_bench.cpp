// A shell combo box's display of a value six folders deep (FastSearch off, sfpAlways: the path
// parsed to an item-ID list, its display text and its icon and overlay), as each paint and each
// value comparison asks for it, against the platform resolving the same path and one stat of it;
// both sides 10,000 times a round, alternating round by round in one run, headless.  Each round
// prints milliseconds of the thread's processor time; the last line the medians and the ratio.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/bench_figures.h"
#include "controls/shell/combo/kx_shell_combo_box.h"
#include "controls/shell/kx_shell_paths.h"
#include "controls/shell/shell_units.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/units.h"
#include "platform/os/paths/path.h"
#include "platform/ui/forms/application.h"

namespace {

constexpr int kCalls = 10000, kRounds = 10;

double DisplayRound(const TkxCustomShellComboBoxProperties& properties, const Variant& value) {
  const double start = ThreadCpuSeconds();
  Integer overlay = -1, icon = -1;
  std::string text;
  for (int i = 0; i < kCalls; ++i) properties.GetDisplayInfo(value, false, overlay, icon, text);
  const double seconds = ThreadCpuSeconds() - start;
  if (icon < 0 || text.empty()) std::printf("the value shows nothing\n");
  return seconds;
}

double ResolveRound(const std::string& path) {
  const double start = ThreadCpuSeconds();
  int folders = 0;
  std::string native;
  struct stat st;
  for (int i = 0; i < kCalls; ++i) {
    ResolvePath(path, native);
    if (stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) ++folders;
  }
  const double seconds = ThreadCpuSeconds() - start;
  if (folders != kCalls) std::printf("the loop found %d folders\n", folders);
  return seconds;
}

// The namespace calls a display is made of, each 10,000 times on its own: the floor the display
// stands on (milliseconds of processor time).
void PrintNamespaceFloor(const std::string& path) {
  const std::u16string wide = Utf8ToUtf16(path);
  PItemIdList list = ShellFindChild(ShellDesktopFolder().get(), wide, svfFolders);
  const auto timed = [](const auto& step) {
    const double start = ThreadCpuSeconds();
    for (int i = 0; i < kCalls; ++i) step();
    return (ThreadCpuSeconds() - start) * 1000;
  };
  const double parse = timed([&] { PidlFree(ShellFindChild(ShellDesktopFolder().get(), wide, svfFolders)); });
  const double name = timed([&] { PidlDisplayText(list, true); });
  Integer icon = -1, overlay = -1;
  const double iconInfo = timed([&] { GetPidlIconInfo(list, icon, overlay); });
  std::printf("namespace floor: parse %.1f ms, parsing name %.1f ms, icon and overlay %.1f ms\n", parse, name,
              iconInfo);
  PidlFree(list);
}

}  // namespace

int main() {
  InitializeUnits({FormsUnit});
  InitializeUnits(ShellUnits());
  char folderName[] = "/tmp/combo-display-XXXXXX";
  if (mkdtemp(folderName) == nullptr) return 1;
  std::string path = folderName;
  for (const char* name : {"one", "two", "three", "four", "five", "six"}) {
    path += std::string("/") + name;
    mkdir(path.c_str(), 0755);
  }
  {
    TkxShellComboBoxProperties properties(nullptr);
    properties.Root()->SetBrowseFolder(bfDrives);
    properties.SetShowFullPath(sfpAlways);
    const Variant value(Utf8ToCp874(path));
    std::printf("GetDisplayInfo of %s, %d times a round; load %s\n", path.c_str(), kCalls, LoadAverage().c_str());
    RunAlternatingSides(
        kRounds, "display info", [&] { return DisplayRound(properties, value) * 1000; }, "resolve + stat",
        [&] { return ResolveRound(path) * 1000; });
    PrintNamespaceFloor(path);
  }
  FinalizeUnits();
  return std::system(("rm -rf '" + std::string(folderName) + "'").c_str()) == 0 ? 0 : 1;
}
