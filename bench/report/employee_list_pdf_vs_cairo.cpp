// A long employee list to PDF by the report tool, beside cairo and pango drawing the same texts
// and rules, each a whole process.
//
// The driver writes an employee file of EMPLOYEES rows (regions in blocks, as the example's groups
// expect) into a copy of the examples folder, dumps the report's pages once (`rtm pages`), then,
// ROUNDS times with the side that goes first alternating, runs `rtm print ... --device PDF` and this
// program's own cairo side, which reads the dump and draws every text of the pages through pango at
// its place (Arial 10, Thai falling back as pango chooses) and every line and shape as a stroked
// rule onto a cairo PDF surface.  Each child's processor time (user and system) and peak resident
// memory come from wait4.  Prints every round, the medians with their spread, the ratios, the page
// count and the load.
//
// Usage: employee_list_pdf_vs_cairo RTM EXAMPLES_FOLDER WORK_FOLDER [EMPLOYEES [ROUNDS]]
//        employee_list_pdf_vs_cairo --cairo PAGES_DUMP OUT.pdf   (the cairo side, as the driver runs it)
#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/core/strings/cp874.h"

namespace {

const char* const kUsage =
    "usage: employee_list_pdf_vs_cairo RTM EXAMPLES_FOLDER WORK_FOLDER [EMPLOYEES [ROUNDS]]\n"
    "       employee_list_pdf_vs_cairo --cairo PAGES_DUMP OUT.pdf\n";
constexpr double kPointsPerThousandthMM = 72.0 / 25400.0;
const char* const kRegions[] = {"North", "Central", "South", "East"};

struct ChildFigures {
  double cpuSeconds = 0;
  double peakMB = 0;
};

// Runs Args as a child process in Folder (its output thrown away unless Output names a file) and
// answers its processor time and peak memory; exits when it fails.
ChildFigures RunChild(const std::vector<std::string>& Args, const std::string& Folder, const std::string& Output = "") {
  std::fflush(stdout);  // else the child prints what is buffered again
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(Folder.c_str()) != 0) _exit(127);
    const char* out = Output.empty() ? "/dev/null" : Output.c_str();
    if (std::freopen(out, "w", stdout) == nullptr) _exit(127);
    std::vector<char*> argv;
    for (const std::string& arg : Args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", Args[0].c_str(), status);
    std::exit(1);
  }
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void WriteEmployees(const std::filesystem::path& File, int Count) {
  std::ofstream out(File, std::ios::binary);
  for (int n = 1; n <= Count; ++n) {
    const char* region = kRegions[(n - 1) * 4 / Count];
    // Every fifth name Thai (code page 874), as in the examples.
    const std::string name = n % 5 == 0 ? Utf8ToCp874("สมชาย ใจดี ") + std::to_string(n) : "Employee " + std::to_string(n);
    out << name << ',' << region << ',' << 10000 + n % 9000 << ".25,data/photo.png,E" << n << '\n';
  }
}

// The cairo side: every page of the dump ("page N W H ..." then one command a line: class, left,
// top, width, height in thousandths of a millimetre, then a text's characters) on a PDF surface.
int DrawDumpWithCairo(const char* DumpFile, const char* OutFile) {
  std::ifstream in(DumpFile, std::ios::binary);
  cairo_surface_t* surface = cairo_pdf_surface_create(OutFile, 595, 842);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("Arial 10");
  pango_layout_set_font_description(layout, font);
  cairo_set_line_width(cr, 0.5);
  bool started = false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    if (kind == "page") {
      if (started) cairo_show_page(cr);
      started = true;
      continue;
    }
    double left = 0, top = 0, width = 0, height = 0;
    if (!(fields >> left >> top >> width >> height)) continue;
    left *= kPointsPerThousandthMM;
    top *= kPointsPerThousandthMM;
    width *= kPointsPerThousandthMM;
    height *= kPointsPerThousandthMM;
    if (kind == "TrpDrawLine") {
      cairo_move_to(cr, left, top);
      cairo_line_to(cr, left + width, top);
      cairo_stroke(cr);
    } else if (kind == "TrpDrawShape") {
      cairo_rectangle(cr, left, top, width, height);
      cairo_stroke(cr);
    } else if (kind.starts_with("TrpDrawText") || kind.starts_with("TrpDrawVar")) {
      std::string text;
      std::getline(fields, text);
      if (!text.empty() && text[0] == ' ') text.erase(0, 1);
      const std::string utf8 = Cp874ToUtf8(text);
      pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
      cairo_move_to(cr, left, top);
      pango_cairo_show_layout(cr, layout);
    }
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? 0 : 1;
}

int CountPages(const std::string& DumpFile) {
  std::ifstream in(DumpFile, std::ios::binary);
  int pages = 0;
  std::string line;
  while (std::getline(in, line)) pages += line.starts_with("page ");
  return pages;
}

void PrintSide(const char* Name, const std::vector<ChildFigures>& Rounds) {
  std::vector<double> cpu, peak;
  for (const ChildFigures& f : Rounds) {
    cpu.push_back(f.cpuSeconds);
    peak.push_back(f.peakMB);
  }
  std::printf("%-6s processor s", Name);
  PrintSpread(cpu, "%.2f");
  std::printf("   peak MB");
  PrintSpread(peak, "%.1f");
  std::printf("\n");
}

double MedianOf(const std::vector<ChildFigures>& Rounds, double ChildFigures::*Field) {
  std::vector<double> values;
  for (const ChildFigures& f : Rounds) values.push_back(f.*Field);
  return Median(values);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--cairo") return DrawDumpWithCairo(argv[2], argv[3]);
  if (argc < 4) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string rtm = std::filesystem::absolute(argv[1]).string();
  const std::filesystem::path work = std::filesystem::absolute(argv[3]) / "examples";
  const int employees = PositiveArgument(argc, argv, 4, 17120, kUsage);
  const int rounds = PositiveArgument(argc, argv, 5, 5, kUsage);
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work.parent_path());
  std::filesystem::copy(argv[2], work, std::filesystem::copy_options::recursive);
  WriteEmployees(work / "data" / "employees.csv", employees);
  const std::string dump = (work / "pages.txt").string();
  const std::vector<std::string> report = {"templates/employees.rtm", "--data", "data/employees.dfm"};
  std::vector<std::string> pagesArgs = {rtm, "pages"}, printArgs = {rtm, "print"};
  pagesArgs.insert(pagesArgs.end(), report.begin(), report.end());
  printArgs.insert(printArgs.end(), report.begin(), report.end());
  printArgs.insert(printArgs.end(), {"--device", "PDF", "--out", (work / "device.pdf").string()});
  RunChild(pagesArgs, work.string(), dump);
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  const std::vector<std::string> cairoArgs = {self, "--cairo", dump, (work / "cairo.pdf").string()};

  std::printf("%d employees, %d pages; load %s\n", employees, CountPages(dump), LoadAverage().c_str());
  std::vector<ChildFigures> device, cairo;
  for (int round = 0; round < rounds; ++round) {
    const bool deviceFirst = round % 2 == 0;
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == deviceFirst) {
        device.push_back(RunChild(printArgs, work.string()));
      } else {
        cairo.push_back(RunChild(cairoArgs, work.string()));
      }
    }
    std::printf("round %d: device %.2f s %.1f MB, cairo %.2f s %.1f MB\n", round + 1, device.back().cpuSeconds,
                device.back().peakMB, cairo.back().cpuSeconds, cairo.back().peakMB);
  }
  PrintSide("device", device);
  PrintSide("cairo", cairo);
  std::printf("ratio: processor %.2f, peak memory %.2f; load %s\n",
              MedianOf(device, &ChildFigures::cpuSeconds) / MedianOf(cairo, &ChildFigures::cpuSeconds),
              MedianOf(device, &ChildFigures::peakMB) / MedianOf(cairo, &ChildFigures::peakMB), LoadAverage().c_str());
  return 0;
}
