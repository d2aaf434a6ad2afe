// The output devices beside plain writers doing the same work, the two sides alternating round by
// round, over 200 cached pages of 40 saved texts each (10 bands of 4 fields a page).
//
// Text file: the text file device (ftComma) writing the file, against a loop that formats the
// same fields from the same draw commands (save order, quoting, delimiters, CR LF between records)
// into the same bytes and writes them with one FILE* write per record.
// Archive: the archive device writing the archive file (index, temporary page file, copy), against
// WriteComponent of each page into one file stream.
// Printer: the printer device printing the pages on the fake spooler's 600-dpi printer (every text
// measured, placed and drawn, the page PDF made), against TextOut of the same texts at the same
// points on the same printer's pages.
// No side syncs.  Prints the median, lowest and highest milliseconds of processor time of the
// calling thread per side, and their ratio.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/ui/graphics/canvas.h"
#include "report/core/printables/rp_font.h"
#include "report/core/types/rp_units.h"
#include "report/output/file_devices/rp_archive_device.h"
#include "report/output/file_devices/rp_text_file_device.h"
#include "report/output/draw_commands/rp_draw_text.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_unit.h"
#include "report/devices/printer/rp_printer_output_device.h"
#include "tests/support/report/test_pages.h"

namespace {

constexpr Integer kBenchPages = 200;
constexpr Integer kBandsPerPage = 10;
constexpr Integer kFieldsPerBand = 4;

std::vector<PagePtr> MakeBenchPages() {
  std::vector<PagePtr> pages;
  for (Integer no = 1; no <= kBenchPages; ++no) {
    PagePtr page = MakeTestPage(no, kBenchPages);
    for (Integer band = 0; band < kBandsPerPage; ++band) {
      for (Integer field = 0; field < kFieldsPerBand; ++field) {
        auto* text = NewObject<TrpDrawText>(nullptr);
        text->SetText(field == 1 ? "Somchai Jaidee"
                                 : "R" + std::to_string(no * 100 + band) + "_" + std::to_string(field));
        text->SetBandSave(true);
        text->SetComponentSave(true);
        text->SetBandSaveNo(band + 1);
        text->SetComponentSaveNo(field + 1);
        text->SetLeft(10000 + field * 45000);
        text->SetTop(20000 + band * 25000);
        text->SetWidth(40000);
        text->SetHeight(5000);
        text->SetTransparent(true);
        text->SetPage(page.get());
      }
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

template <class Device>
double RunDevice(Device& device, const std::vector<PagePtr>& Pages) {
  const double start = ThreadCpuSeconds();
  device.StartJob();
  for (const PagePtr& page : Pages) device.ReceivePage(page.get());
  device.EndJob();
  return (ThreadCpuSeconds() - start) * 1000;
}

std::string PlainCsvField(const std::string& Value) {
  if (Value.find_first_of(", ") == std::string::npos) return Value;
  std::string quoted = "\"";
  for (char ch : Value) {
    if (ch == '"') quoted.push_back('"');
    quoted.push_back(ch);
  }
  return quoted + '"';
}

// The same records as the device's: texts of a page in save order, a band a record.
double PlainCsv(const std::string& Path, const std::vector<PagePtr>& Pages) {
  const double start = ThreadCpuSeconds();
  FILE* out = std::fopen(Path.c_str(), "wb");
  bool first = true;
  std::vector<TrpDrawText*> texts;
  for (const PagePtr& page : Pages) {
    texts.clear();
    for (Integer i = 0; i < page->GetDrawCommandCount(); ++i)
      texts.push_back(static_cast<TrpDrawText*>(page->GetDrawCommands(i)));
    std::stable_sort(texts.begin(), texts.end(),
                     [](TrpDrawText* A, TrpDrawText* B) { return A->SaveOrderKey() < B->SaveOrderKey(); });
    for (std::size_t at = 0; at < texts.size();) {
      std::string record = first ? "" : "\r\n";
      first = false;
      const Integer band = texts[at]->BandSaveNo();
      for (bool firstField = true; at < texts.size() && texts[at]->BandSaveNo() == band; ++at, firstField = false)
        record += (firstField ? "" : ",") + PlainCsvField(texts[at]->Text());
      std::fwrite(record.data(), 1, record.size(), out);
    }
  }
  std::fclose(out);
  return (ThreadCpuSeconds() - start) * 1000;
}

double PlainComponents(const std::string& Path, const std::vector<PagePtr>& Pages) {
  const double start = ThreadCpuSeconds();
  {
    TFileStream out(Path, fmCreate);
    for (const PagePtr& page : Pages) out.WriteComponent(page.get());
  }
  return (ThreadCpuSeconds() - start) * 1000;
}

// TextOut of every text at its box's top-left corner in printer pixels of the printable area.
double PlainPrinter(const std::vector<PagePtr>& Pages) {
  const double start = ThreadCpuSeconds();
  TrpPrinter printer;
  TrpPrinterCanvas* canvas = printer.GetCanvas();
  printer.BeginDoc();
  for (const PagePtr& page : Pages) {
    printer.NewPage();
    Integer left = 0, top = 0, right = 0, bottom = 0;
    printer.GetPageOffsets(left, top, right, bottom);
    canvas->Font()->Assign(static_cast<TrpDrawText*>(page->GetDrawCommands(0))->Font());
    for (Integer i = 0; i < page->GetDrawCommandCount(); ++i) {
      auto* text = static_cast<TrpDrawText*>(page->GetDrawCommands(i));
      const Integer x = static_cast<Integer>(FromMMThousandths(text->Left(), utPrinterPixels, 0, &printer)) - left;
      const Integer y = static_cast<Integer>(FromMMThousandths(text->Top(), utPrinterPixels, 1, &printer)) - top;
      canvas->TextOut(x, y, text->Text());
    }
    printer.EndPage();
  }
  printer.EndDoc();
  return (ThreadCpuSeconds() - start) * 1000;
}

}  // namespace

int main() {
  TFakePrintSpooler spooler;
  TPrintDestination office;
  office.Name = "Office";
  office.Media = {{"iso_a4", 21000, 29700}};
  office.Sources = {"auto"};
  office.Margins = {423, 423, 423, 423};
  spooler.AddDestination(office);
  spooler.SetDefaultDestinationName("Office");
  SetPrintSpooler(&spooler);
  StartPageUnits();
  InitializeUnits({rpPrintrUnit});
  const std::vector<PagePtr> pages = MakeBenchPages();
  const std::string folder = "/tmp/devices_vs_plain";
  std::system(("mkdir -p " + folder).c_str());
  std::printf("load average %s\n", LoadAverage().c_str());

  std::printf("text file (ftComma), %d pages of %d texts\n", kBenchPages, kBandsPerPage * kFieldsPerBand);
  RunAlternatingSides(
      9, "device",
      [&] {
        TrpTextFileOutputDevice device(nullptr);
        device.SetFileName(folder + "/device.csv");
        return RunDevice(device, pages);
      },
      "plain", [&] { return PlainCsv(folder + "/plain.csv", pages); });

  std::printf("archive\n");
  RunAlternatingSides(
      9, "device",
      [&] {
        TrpArchiveOutputDevice device(nullptr);
        device.SetFileName(folder + "/device.raf");
        return RunDevice(device, pages);
      },
      "components", [&] { return PlainComponents(folder + "/plain.bin", pages); });

  std::printf("printer, 600 dpi\n");
  RunAlternatingSides(
      5, "device",
      [&] {
        TrpPrinterOutputDevice device(nullptr);
        return RunDevice(device, pages);
      },
      "TextOut", [&] { return PlainPrinter(pages); });
  FinalizeUnits();
  SetPrintSpooler(nullptr);
  return 0;
}
