// A shell view's producer filled from a folder of 10,000 files against a plain loop doing the
// same lookups, headless, both sides alternating round by round in one run.
//
// Producer side, per round: a new producer (prefetch 10, background fetch on) fills from the
// folder: the enumeration reads the folder, each item is made (its folder bit asked, its name
// read), the first 10 are loaded at once, the items are sorted (folders first, then the folder's
// order: the locale's collation without case, then the bytes), and every other item is queued on
// the gatherer; the round ends when the worker has completed every item (attributes asked three
// times, the icon index and type name through SHGetFileInfoA on its absolute list).  Plain side,
// per round: opendir/readdir over the folder, for each entry lstat and the two lookups that
// SHGetFileInfoA makes underneath, called directly (the type name of the name, the system icon of
// its generic icon name), then the names sorted with the same collation (AnsiCompareText, then the
// bytes).  Neither side touches the disk's data, only its entries; the
// icon and type caches are warm for both after the first round.  Each round prints milliseconds
// of wall time (the worker is another thread); the last line the medians and the ratio.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "controls/shell/gatherer/kx_shell_items_info_gatherer.h"
#include "controls/shell/items/kx_item_producer.h"
#include "controls/shell/kx_shell_common.h"
#include "platform/os/locale/collation.h"
#include "platform/core/strings/cp874.h"
#include "platform/shims/shell/shell_icons.h"
#include "platform/shims/shell/shell_type_names.h"

namespace {

constexpr int kEntries = 10000, kPrefetch = 10, kRounds = 5;

// A producer without a view that counts the items its worker completes.
class TCountingProducer final : public TkxCustomItemProducer {
 public:
  explicit TCountingProducer(TkxShellItemsInfoGatherer* gatherer) : TkxCustomItemProducer(nullptr), gatherer_(gatherer) {}
  ~TCountingProducer() override { ClearAll(); }
  bool WantsBackgroundFetch() override { return true; }
  DWORD EnumerationFlags() override { return SHCONTF_FOLDERS | SHCONTF_NONFOLDERS; }
  TkxShellItemsInfoGatherer* InfoGatherer() override { return gatherer_; }
  bool InfoTipsEnabled() override { return false; }
  void ReportItemFetched(const InfoRequest&) override {
    if (fetched.fetch_add(1, std::memory_order_release) + 1 == awaited) fetched.notify_one();
  }
  std::atomic<int> awaited{-1};   // the count at which the waiting thread is woken
  std::atomic<int> fetched{0};

 private:
  TkxShellItemsInfoGatherer* gatherer_;
};

double ProducerRound(TkxShellItemsInfoGatherer& gatherer, IShellFolder* folder, LPCITEMIDLIST list) {
  const double start = NowSeconds();
  TCountingProducer producer(&gatherer);
  producer.FillFromFolder(folder, list, kPrefetch);
  const int queued = producer.Count() - kPrefetch;
  producer.awaited = queued;
  for (int seen; (seen = producer.fetched.load(std::memory_order_acquire)) < queued;) producer.fetched.wait(seen);
  const double seconds = SecondsSince(start);
  if (producer.Count() != kEntries) std::printf("the producer holds %d items\n", producer.Count());
  return seconds;
}

double PlainRound(const std::string& folder) {
  const double start = NowSeconds();
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    struct stat st;
    lstat(path.c_str(), &st);
    const std::string type = shell::TypeName(name, S_ISDIR(st.st_mode));
    const int icon = shell::SystemIconIndex(shell::GenericIconName(name));
    if (icon < 0) std::printf("no icon for %s (type \"%s\")\n", name.c_str(), type.c_str());
    names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int order = AnsiCompareText(a, b);
    return order != 0 ? order < 0 : a < b;
  });
  const double seconds = SecondsSince(start);
  if (names.size() != std::size_t(kEntries)) std::printf("the loop read %zu names\n", names.size());
  return seconds;
}

}  // namespace

int main() {
  kxShellCommonUnit.initialize();
  char folderName[] = "/tmp/producer-fill-XXXXXX";
  if (mkdtemp(folderName) == nullptr) return 1;
  const std::string folder = folderName;
  const char* extensions[] = {".txt", ".csv", ".png", ".pdf", ".xlsx", ""};
  for (int i = 0; i < kEntries; ++i) {
    const std::string path = folder + "/file " + std::to_string(i * 7919 % kEntries) + extensions[i % 6];
    if (FILE* file = std::fopen(path.c_str(), "w")) std::fclose(file);
  }

  {
    TInterfacePtr<IShellFolder> desktop = ShellDesktopFolder();
    const std::u16string wide = Utf8ToUtf16(folder);
    PItemIdList list = nullptr;
    desktop->ParseDisplayName(nullptr, nullptr, wide.c_str(), nullptr, &list, nullptr);
    TInterfacePtr<IInterface> bound;
    desktop->BindToObject(list, nullptr, IID_IShellFolder, bound);
    TInterfacePtr<IShellFolder> shellFolder(Supports<IShellFolder>(bound.get()));
    TkxShellItemsInfoGatherer gatherer(nullptr);

    std::printf("%d files, prefetch %d; load %s\n", kEntries, kPrefetch, LoadAverage().c_str());
    RunAlternatingSides(
        kRounds, "producer", [&] { return ProducerRound(gatherer, shellFolder.get(), list) * 1000; }, "plain loop",
        [&] { return PlainRound(folder) * 1000; });
    PidlFree(list);
  }
  kxShellCommonUnit.finalize();
  std::string remove = "rm -rf '" + folder + "'";
  return std::system(remove.c_str()) == 0 ? 0 : 1;
}
