// Whether a page of a long report costs the same at page 4,000 as at page 1: the employee list of
// the examples printed to PDF by the report tool over 20,000, 40,000, 80,000 and 160,000 employees,
// each a whole process.
//
// The data is the one the outline's quadratic cost was found with: "Name N Srisuk", the region
// changing every 1,000 rows (a group, so an outline entry, each), a salary and a code; the template
// is two-pass ("Page N of M") and makes an outline entry per page under each group.  Every round
// runs the four sizes once, the size that goes first rotating from round to round; each child's
// processor time (user and system) and peak resident memory come from wait4, its page count from
// its last progress line (--progress, PR_RTM_PROGRESS_SECONDS=0).  Prints every run, then per size the medians
// of processor time, milliseconds a page and peak memory, and the largest size's figures as a ratio
// of the smallest's.  With a fifth argument N it then prints N employees once (1,000,000: the
// report that never finished when every page copied the outline).
//
// Usage: employee_list_scaling RTM EXAMPLES_FOLDER WORK_FOLDER [ROUNDS [EMPLOYEES]]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "bench/support/child_run.h"

namespace {

const char* const kUsage = "usage: employee_list_scaling RTM EXAMPLES_FOLDER WORK_FOLDER [ROUNDS [EMPLOYEES]]\n";
const int kSizes[] = {20000, 40000, 80000, 160000};
constexpr std::size_t kSizeCount = sizeof kSizes / sizeof kSizes[0];

struct RunFigures {
  double cpuSeconds = 0;
  double peakMB = 0;
  int pages = 0;
};

void WriteEmployees(const std::filesystem::path& File, int Count) {
  const char* const regions[] = {"North", "Central", "South", "East"};
  std::ofstream out(File, std::ios::binary);
  for (int n = 0; n < Count; ++n)
    out << "Name " << n << " Srisuk," << regions[(n / 1000) % 4] << ',' << 9000 + n % 5000 << ".25,,E" << n << "\r\n";
}

// The pages of the run's last progress line "rtm: N pages done"; 0 without one.
int PagesDone(const std::filesystem::path& Errors) {
  std::ifstream in(Errors);
  int pages = 0;
  for (std::string line; std::getline(in, line);)
    if (line.ends_with(" pages done")) pages = std::atoi(line.c_str() + 5);
  return pages;
}

// `rtm print` of the employee list in Folder to PDF; exits when it fails.
RunFigures PrintList(const std::string& Rtm, const std::filesystem::path& Folder) {
  const std::filesystem::path errors = Folder / "rtm-errors.txt";
  const ChildRun run = RunChild({Rtm, "print", "templates/employees.rtm", "--data", "data/employees.dfm", "--device",
                                 "PDF", "--out", "list.pdf", "--progress"},
                                Folder, errors, {{"PR_RTM_PROGRESS_SECONDS", "0"}});
  if (run.exitStatus != 0) {
    std::fprintf(stderr, "rtm print in %s failed (status %d)\n", Folder.c_str(), run.exitStatus);
    std::exit(1);
  }
  return {run.cpuSeconds, run.peakMB, PagesDone(errors)};
}

// A copy of the examples with Count employees.
std::filesystem::path ExamplesWith(const std::filesystem::path& Examples, const std::filesystem::path& Work, int Count) {
  const std::filesystem::path folder = Work / ("employees-" + std::to_string(Count));
  std::filesystem::remove_all(folder);
  std::filesystem::copy(Examples, folder, std::filesystem::copy_options::recursive);
  WriteEmployees(folder / "data" / "employees.csv", Count);
  return folder;
}

double MsPerPage(const RunFigures& Run) { return Run.pages > 0 ? Run.cpuSeconds * 1000 / Run.pages : 0; }

std::vector<double> Series(const std::vector<RunFigures>& Runs, double (*Field)(const RunFigures&)) {
  std::vector<double> values;
  for (const RunFigures& run : Runs) values.push_back(Field(run));
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string rtm = std::filesystem::absolute(argv[1]).string();
  const int rounds = PositiveArgument(argc, argv, 4, 3, kUsage);
  const int million = argc > 5 ? PositiveArgument(argc, argv, 5, 1, kUsage) : 0;
  const std::filesystem::path work = std::filesystem::absolute(argv[3]);
  std::filesystem::create_directories(work);
  std::vector<std::filesystem::path> folders;
  for (int size : kSizes) folders.push_back(ExamplesWith(argv[2], work, size));
  std::printf("load %s\n", LoadAverage().c_str());
  std::vector<std::vector<RunFigures>> runs(kSizeCount);
  for (int round = 0; round < rounds; ++round)
    for (std::size_t k = 0; k < kSizeCount; ++k) {
      const std::size_t size = (k + std::size_t(round)) % kSizeCount;
      const RunFigures run = PrintList(rtm, folders[size]);
      runs[size].push_back(run);
      std::printf("round %d  %7d employees  %5d pages  %6.2f s  %.3f ms/page  %5.1f MB\n", round + 1, kSizes[size],
                  run.pages, run.cpuSeconds, MsPerPage(run), run.peakMB);
    }
  std::vector<double> msPerPage, peak;
  for (std::size_t size = 0; size < kSizeCount; ++size) {
    std::printf("%7d employees, %d pages: processor s", kSizes[size], runs[size].front().pages);
    PrintSpread(Series(runs[size], [](const RunFigures& r) { return r.cpuSeconds; }), "%.2f");
    std::printf("  ms/page");
    PrintSpread(Series(runs[size], MsPerPage), "%.3f");
    std::printf("  peak MB");
    PrintSpread(Series(runs[size], [](const RunFigures& r) { return r.peakMB; }), "%.1f");
    std::printf("\n");
    msPerPage.push_back(Median(Series(runs[size], MsPerPage)));
    peak.push_back(Median(Series(runs[size], [](const RunFigures& r) { return r.peakMB; })));
  }
  std::printf("%d against %d employees: %.2fx the processor time a page, %.2fx the peak memory\n", kSizes[kSizeCount - 1],
              kSizes[0], msPerPage.back() / msPerPage.front(), peak.back() / peak.front());
  if (million > 0) {
    const RunFigures run = PrintList(rtm, ExamplesWith(argv[2], work, million));
    std::printf("%d employees once: %d pages, %.1f s, %.3f ms/page, %.1f MB\n", million, run.pages, run.cpuSeconds,
                MsPerPage(run), run.peakMB);
  }
  std::printf("load %s\n", LoadAverage().c_str());
  return 0;
}
