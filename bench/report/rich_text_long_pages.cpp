// One stretching rich text of 2,000, 8,000 and 32,000 paragraphs (about 160 bytes of text each:
// 0.3, 1.3 and 5.2 MB) over a report's pages: what a page of it costs to make, to archive and to
// search, as the text grows.  A page's part should cost the same whatever the length of the text
// it belongs to, so the costs per page stay flat while the pages grow with the text.
//
// Each size, and each kind of text: a report of A4 pages with 10 mm margins on the fake spooler's
// 600-dpi printer, a title band that grows, one rich text 190 mm wide in it: a TrpRichText holding
// the text, or a TrpDBRichText whose OnGetRichText answers it (as a field's value is read, on every
// page the text continues on); every page generated once to a device
// that keeps nothing.  Made: the processor time of generating all pages (the page engine, the
// rich text measuring the rest of its text from where the last page ended, the draw command with
// the text it carries), archiving and searching left out.  Archived: each page written as the
// archive writes it (WriteComponent of the page) into a stream of its own: the processor time and
// the bytes of all pages.  Searched: each page's rich text command loaded into a hidden rich edit
// and every "ledger" in its range found, one search from the end of each match, as the preview's
// search does: the processor time and the matches of all pages.  Processor milliseconds of the
// calling thread, each size in turn, ROUNDS rounds (default 1); the medians are printed, with the
// cost per page.
//
// Run: rich_text_long_pages [ROUNDS [LARGEST [KINDS]]]: LARGEST (default 32000) the most paragraphs
// tried; KINDS "rich", "data" or "both" (the default).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/report/rich_text_report.h"
#include "bench/support/bench_figures.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/ui/edit/rich_edit.h"
#include "platform/ui/forms/application.h"
#include "report/components/richtext/rp_draw_rich_text.h"
#include "report/components/richtext/rp_rich_text.h"
#include "report/components/richtext/rp_rich_text_rtti.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_report.h"
#include "report/output/engine/rp_band_engines.h"
#include "report/output/printer/rp_printer_unit.h"
#include "tests/support/report/fake_page_engine.h"
#include "tests/support/report/recording_devices.h"
#include "tests/support/report/test_pages.h"

namespace {

constexpr int kWidthMM = 190;
const char* const kSearched = "ledger";

// Paragraphs of about 160 bytes, one word in three of them bold, "ledger" twice in each.
std::string LongRtf(int Paragraphs) {
  std::string rtf = R"({\rtf1\ansi{\fonttbl{\f0 Helvetica;}}\f0\fs24 )";
  for (int n = 0; n < Paragraphs; ++n) {
    rtf += "The payroll import reads every {\\b record} of the month and checks each amount against the ledger; ";
    rtf += "totals carry from page to page, the ledger " + std::to_string(n) + " closes.\\par ";
  }
  return rtf + "}";
}

struct Figures {
  double made = 0, archived = 0, searched = 0;
  Int64 bytes = 0, matches = 0;
  int pages = 0;
};

Figures RunOnce(int Paragraphs, bool Data) {
  TrpReport* report = NewRichTextReport(kWidthMM, LongRtf(Paragraphs), Data).report;

  Figures figures;
  TrpRecordingDevice device;
  device.OnReceived = [&figures](TrpRecordingDevice*, TrpPage* Page) {
    ++figures.pages;
    double start = ThreadCpuSeconds();
    {
      TMemoryStream archive;
      archive.WriteComponent(Page);
      figures.bytes += archive.Size();
    }
    figures.archived += ThreadCpuSeconds() - start;
    start = ThreadCpuSeconds();
    for (Integer i = 0; i < Page->GetDrawCommandCount(); ++i) {
      auto* command = dynamic_cast<TrpDrawRichText*>(Page->GetDrawCommands(i));
      if (command == nullptr || command->StartCharPos() < 0) continue;
      std::unique_ptr<TCustomRichEdit, TObjectDeleter> edit(command->CreateLoadedRichEdit());
      const Integer end = command->EndCharPos();
      for (Integer at = edit->FindText(kSearched, command->StartCharPos(), end - command->StartCharPos(), {});
           at >= 0;) {
        ++figures.matches;
        const Integer from = at + 6;
        at = from >= end ? -1 : edit->FindText(kSearched, from, end - from, {});
      }
    }
    figures.searched += ThreadCpuSeconds() - start;
  };
  TrpPageRequest request;
  device.SetPageRequest(&request);
  device.SetPublisher(report->Publisher());
  const double start = ThreadCpuSeconds();
  device.RequestPages();
  figures.made = (ThreadCpuSeconds() - start - figures.archived - figures.searched) * 1000;
  figures.archived *= 1000;
  figures.searched *= 1000;
  device.SetPublisher(nullptr);
  delete report;
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const char* usage = "rich_text_long_pages [ROUNDS [LARGEST [rich|data|both]]]";
  const int rounds = PositiveArgument(argc, argv, 1, 1, usage);
  const int largest = PositiveArgument(argc, argv, 2, 32000, usage);
  const std::string kinds = argc > 3 ? argv[3] : "both";
  if (kinds != "rich" && kinds != "data" && kinds != "both") {
    std::fprintf(stderr, "usage: %s\n", usage);
    return 2;
  }
  TFakePrintSpooler spooler;
  StartRichTextReports(spooler);
  std::printf("load %s\n", LoadAverage().c_str());
  for (const bool data : {false, true}) {
    if (kinds != "both" && (kinds == "data") != data) continue;
    for (int paragraphs : {2000, 8000, 32000}) {
      if (paragraphs > largest) break;
      std::vector<double> made, archived, searched;
      Figures last;
      for (int round = 0; round < rounds; ++round) {
        last = RunOnce(paragraphs, data);
        made.push_back(last.made);
        archived.push_back(last.archived);
        searched.push_back(last.searched);
      }
      const double pages = std::max(last.pages, 1);
      std::printf("%s %6d paragraphs, %4d pages: made %9.1f ms (%6.2f a page), archived %9.1f ms (%6.2f a page, "
                  "%lld bytes, %lld a page), searched %9.1f ms (%6.2f a page, %lld matches)\n",
                  data ? "data" : "rich", paragraphs, last.pages, Median(made), Median(made) / pages,
                  Median(archived), Median(archived) / pages, static_cast<long long>(last.bytes),
                  static_cast<long long>(last.bytes / Int64(pages)), Median(searched), Median(searched) / pages,
                  static_cast<long long>(last.matches));
      std::fflush(stdout);
    }
  }
  FinalizeUnits();
  SetPrintSpooler(nullptr);
  return 0;
}
