// A shell tree rooted at a folder of 2,000 subfolders expanding its root, against a plain loop
// doing the same lookups, headless, both sides alternating round by round in one run.
//
// Tree side, per round: a new inner shell tree view is made over the folder and its window
// created, which sets up the root node and expands it: the folder is enumerated (prefetch 0), each
// child is made, fully loaded on the interface thread (attributes asked three times, icon and open
// icon and type name by item list) and its own children tested (ShellItemHasChildren: the
// subfolder enumerated until its first folder), the items are sorted, and one node a child is
// added to the tree view window.  The tree does not watch the folder (TrackShellChanges off), as
// the loop does not.  Plain side, per round: readdir over the folder, and for each subfolder lstat,
// the same icon lookup (the system image list's folder icon) and opendir/readdir to its first
// entry.  Each round prints milliseconds of the interface thread's processor time; the last line
// the medians and the ratio.  A second series sets the tree that watches its root (recursively:
// an inotify watch on each of the 4,000 folders below) beside the one that does not.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/controls/shell/shell_bench_host.h"
#include "bench/support/bench_figures.h"
#include "controls/shell/kx_shell_common.h"
#include "controls/shell/tree/kx_shell_tree_container.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/shell/shell_icons.h"

namespace {

constexpr int kSubfolders = 2000, kRounds = 10;

double TreeRound(TWinControl* host, const std::u16string& folder, bool watched) {
  const double start = ThreadCpuSeconds();
  auto* tree = new TkxInnerShellTreeView(nullptr);
  tree->Options()->SetShowNonFolders(false);
  tree->Options()->TrackShellChanges = watched;
  tree->Root()->SetBrowseFolder(bfCustomPath);
  tree->Root()->SetCustomPath(folder);
  tree->SetParent(host);
  tree->HandleNeeded();
  const double seconds = ThreadCpuSeconds() - start;
  TTreeNode* root = tree->Items()->GetFirstNode();
  if (root == nullptr || root->Count() != kSubfolders) std::printf("the tree shows %d nodes\n", root ? root->Count() : -1);
  delete tree;
  return seconds;
}

double PlainRound(const std::string& folder) {
  const double start = ThreadCpuSeconds();
  int withEntries = 0, folders = 0;
  DIR* dir = opendir(folder.c_str());
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    ++folders;
    if (shell::SystemIconIndex("folder") < 0) std::printf("no folder icon\n");
    DIR* sub = opendir(path.c_str());
    while (dirent* first = readdir(sub))
      if (first->d_name[0] != '.') {
        ++withEntries;
        break;
      }
    closedir(sub);
  }
  closedir(dir);
  const double seconds = ThreadCpuSeconds() - start;
  if (folders != kSubfolders || withEntries != kSubfolders) std::printf("the loop saw %d folders\n", folders);
  return seconds;
}

}  // namespace

int main() {
  kxShellCommonUnit.initialize();
  char folderName[] = "/tmp/tree-expand-XXXXXX";
  if (mkdtemp(folderName) == nullptr) return 1;
  const std::string folder = folderName;
  for (int i = 0; i < kSubfolders; ++i) {
    const std::string sub = folder + "/folder " + std::to_string(i * 7919 % kSubfolders);
    mkdir(sub.c_str(), 0755);
    mkdir((sub + "/inner").c_str(), 0755);
    if (FILE* file = std::fopen((sub + "/file.txt").c_str(), "w")) std::fclose(file);
  }
  {
    ShellBenchHost host("TreeExpandBenchHost", 400, 400);
    const std::u16string wide = Utf8ToUtf16(folder);
    std::printf("%d subfolders; load %s\n", kSubfolders, LoadAverage().c_str());
    RunAlternatingSides(
        kRounds, "tree", [&] { return TreeRound(host.Control(), wide, false) * 1000; }, "plain loop",
        [&] { return PlainRound(folder) * 1000; });
    std::printf("the cost of watching the root\n");
    RunAlternatingSides(
        kRounds / 2, "tree watching", [&] { return TreeRound(host.Control(), wide, true) * 1000; }, "tree",
        [&] { return TreeRound(host.Control(), wide, false) * 1000; });
  }
  kxShellCommonUnit.finalize();
  return std::system(("rm -rf '" + folder + "'").c_str()) == 0 ? 0 : 1;
}
