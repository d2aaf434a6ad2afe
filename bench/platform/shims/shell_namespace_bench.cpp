// Listing a folder of 10,000 entries (half folders, names of 8 to 40 bytes, a tenth Thai) through
// the shell namespace, against a plain readdir loop collecting the same things, in one run.
//
// Namespace side, per listing: the desktop's ParseDisplayName of the folder's path, BindToObject,
// EnumObjects (folders and files), and per entry Next, GetDisplayNameOf (in-folder, a UTF-16 name
// turned into code page 874 text) and GetAttributesOf (folder, hidden, link).
// Plain side, per listing: opendir/readdir, and per entry lstat (and stat for a link, to tell a
// link to a folder), the name turned into code page 874 text and the three bits.
// The two sides alternate, each round in the other order; the figures are the medians of the
// rounds' thread processor times, and their ratio.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/shell/shell_items.h"
#include "platform/shims/shell/shell_namespace.h"

namespace {

constexpr int kEntries = 10000;

struct BenchFolder {
  std::string path;
  explicit BenchFolder() {
    std::string pattern = "/tmp/pr-bench-shell-XXXXXX";
    path = mkdtemp(pattern.data());
    for (int i = 0; i < kEntries; ++i) {
      const int length = 8 + i * 7 % 33;   // 8 to 40 bytes
      std::string name = i % 10 == 0 ? std::string("เอกสาร") : std::string("entry");   // Thai: 18 bytes
      name += std::to_string(i);
      while (name.size() < std::size_t(length)) name += char('a' + i % 26);
      const std::string full = path + "/" + name;
      if (i % 2 == 0) mkdir(full.c_str(), 0755);
      else close(creat(full.c_str(), 0644));
    }
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
};

struct Listed {
  std::size_t count = 0;
  std::size_t bytes = 0;
  unsigned bits = 0;
};

Listed ListThroughNamespace(const std::string& path) {
  Listed listed;
  TInterfacePtr<IShellFolder> desktop;
  SHGetDesktopFolder(desktop);
  const std::u16string wide = Utf8ToUtf16(path);
  LPITEMIDLIST list = nullptr;
  desktop->ParseDisplayName(nullptr, nullptr, wide.c_str(), nullptr, &list, nullptr);
  TInterfacePtr<IInterface> bound;
  desktop->BindToObject(list, nullptr, IID_IShellFolder, bound);
  shell::TaskFree(list);
  IShellFolder* folder = Supports<IShellFolder>(bound.get());
  TInterfacePtr<IEnumIDList> enumerator;
  folder->EnumObjects(nullptr, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN, enumerator);
  LPITEMIDLIST child = nullptr;
  ULONG fetched = 0;
  while (enumerator->Next(1, &child, &fetched) == S_OK) {
    STRRET name{};
    folder->GetDisplayNameOf(child, SHGDN_INFOLDER, &name);
    const std::string text = Utf16ToCp874(name.pOleStr);
    shell::TaskFree(name.pOleStr);
    SFGAOF attributes = SFGAO_FOLDER | SFGAO_HIDDEN | SFGAO_LINK;
    LPCITEMIDLIST items[] = {child};
    folder->GetAttributesOf(1, items, &attributes);
    shell::TaskFree(child);
    ++listed.count;
    listed.bytes += text.size();
    listed.bits += attributes != 0;
  }
  return listed;
}

Listed ListThroughReaddir(const std::string& path) {
  Listed listed;
  DIR* dir = opendir(path.c_str());
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    const std::string full = path + "/" + std::string(name);
    struct stat st;
    lstat(full.c_str(), &st);
    const bool link = S_ISLNK(st.st_mode);
    const bool folder = S_ISDIR(st.st_mode) || (link && stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    const std::string text = Utf8ToCp874(name);
    const unsigned attributes = (folder ? SFGAO_FOLDER : 0) | (link ? SFGAO_LINK : 0) | (name[0] == '.' ? SFGAO_HIDDEN : 0);
    ++listed.count;
    listed.bytes += text.size();
    listed.bits += attributes != 0;
  }
  closedir(dir);
  return listed;
}

void BM_ShellListingAgainstReaddir(benchmark::State& state) {
  static const BenchFolder folder;
  std::vector<double> shellTimes, plainTimes;
  bool shellFirst = true;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool shellNow = (side == 0) == shellFirst;
      const double start = ThreadCpuSeconds();
      const Listed listed = shellNow ? ListThroughNamespace(folder.path) : ListThroughReaddir(folder.path);
      (shellNow ? shellTimes : plainTimes).push_back(ThreadCpuSeconds() - start);
      if (listed.count != kEntries) state.SkipWithError("the listing lost entries");
      benchmark::DoNotOptimize(listed);
    }
    shellFirst = !shellFirst;
  }
  const double shell = Median(shellTimes), plain = Median(plainTimes);
  state.counters["namespace_ms"] = shell * 1e3;
  state.counters["readdir_ms"] = plain * 1e3;
  state.counters["ratio"] = shell / plain;
  state.SetLabel("load " + LoadAverage());
}
BENCHMARK(BM_ShellListingAgainstReaddir)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
