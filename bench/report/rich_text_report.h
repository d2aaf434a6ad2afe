// The report both rich text benchmarks generate: A4 pages with 10 mm margins, a title band that
// grows, one stretching rich text in it (Helvetica 12 points where its text names no font or
// size): a report rich text holding the text, or a data rich text whose event answers it on every
// page; every page the engine makes goes to the report's publisher.  Its printer is the fake
// spooler's 600-dpi "Office".
#pragma once

#include <string>

#include "bench/report/office_spooler.h"
#include "platform/shims/printing/print_spooler.h"
#include "platform/ui/forms/application.h"
#include "report/components/richtext/rp_rich_text.h"
#include "report/components/richtext/rp_rich_text_rtti.h"
#include "report/text/rp_text_rtti.h"
#include "report/core/bands/rp_page_bands.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/printables/rp_font.h"
#include "report/core/reports/rp_report.h"
#include "report/output/engine/rp_band_engines.h"
#include "report/output/printer/rp_printer_unit.h"
#include "tests/support/report/fake_page_engine.h"
#include "tests/support/report/test_pages.h"

// Makes Spooler the process's print spooler, its default destination "Office" (A4), and starts the
// units the report uses.  Spooler outlives the run: the caller ends it with FinalizeUnits and
// SetPrintSpooler(nullptr).
inline void StartRichTextReports(TFakePrintSpooler& Spooler) {
  UseOfficeSpooler(Spooler);
  StartPageUnits();
  InitializeUnits({FormsUnit, rpPrintrUnit, rpEngineUnit});
  InitializeUnits(ReportComponentsUnits());
  InitializeUnits(RichTextUnits());
}

struct RichTextReport {
  TrpReport* report = nullptr;   // the caller's to delete
  TrpCustomRichText* rich = nullptr;   // the report's
};

// The report over the RTF text Rtf, the rich text WidthMM millimetres wide; with Data a
// TrpDBRichText whose OnGetRichText answers Rtf, else a TrpRichText holding it.
inline RichTextReport NewRichTextReport(int WidthMM, const std::string& Rtf, bool Data = false) {
  auto* report = new TrpReport(nullptr);
  report->SetUnits(utMMThousandths);
  SetA4TenMillimetreMargins(report->PrinterSetup()->PageDef());
  auto* title = new TrpTitleBand(report);
  title->SetReport(report);
  title->SetHeightMM(10000);
  title->SetPrintHeight(phDynamic);
  TrpCustomRichText* rich = nullptr;
  if (Data) {
    auto* data = new TrpDBRichText(report);
    data->OnGetRichText = [Rtf](TObject*, std::string& Text) { Text = Rtf; };
    rich = data;
  } else {
    rich = new TrpRichText(report);
  }
  rich->SetBand(title);
  rich->SetBounds(0, 0, WidthMM * 1000, 5000);
  rich->SetStretch(true);
  rich->Font()->SetName("Helvetica");
  rich->Font()->SetSize(12);
  if (!Data) rich->SetRichText(Rtf);
  report->Engine()->OnPageReady = [report](TrpCustomEngine* Engine) { report->Publisher()->ReceivePage(Engine->GetPage()); };
  return {report, rich};
}
