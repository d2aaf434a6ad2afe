// What the renderer tests share: draw commands rendered as the PDF device renders them (the
// registered renderer of the command's class, aimed at the fixture's table, settings and printer)
// into a content buffer kept uncompressed, its operator lines read back; and a printer of 600 dpi
// from a fake spooler.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/classes/streams/memory_stream.h"
#include "platform/shims/printing/print_spooler.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/devices/pdf/rp_pdf_renderer.h"
#include "report/devices/pdf/rp_pdf_units.h"
#include "report/devices/pdf/rp_pdf_utils.h"
#include "report/devices/pdf/rp_pdf_xref.h"
#include "report/output/printer/rp_printer.h"
#include "report/output/printer/rp_printer_list.h"
#include "report/output/printer/rp_printer_unit.h"

// The lines of a content buffer (CR LF ends each).
inline std::vector<std::string> PdfContentLines(const std::string& Content) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = Content.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(Content.substr(start, end - start));
  return lines;
}

// The numbers that lead a line ("12.5 3.0 Td" gives 12.5 and 3).
inline std::vector<double> PdfLineNumbers(const std::string& Line) {
  std::vector<double> numbers;
  std::istringstream in(Line);
  for (double value; in >> value;) numbers.push_back(value);
  return numbers;
}

// A line's operator: its last word.
inline std::string PdfLineOperator(const std::string& Line) {
  const auto space = Line.find_last_of(' ');
  return space == std::string::npos ? Line : Line.substr(space + 1);
}

// The PDF writer's units (renderers, device) started for a test's length.
class PdfUnitsScope {
 public:
  PdfUnitsScope() {
    for (const Unit& unit : ReportPDFUnits()) unit.initialize();
  }
  ~PdfUnitsScope() {
    for (auto unit = ReportPDFUnits().rbegin(); unit != ReportPDFUnits().rend(); ++unit) unit->finalize();
  }
  PdfUnitsScope(const PdfUnitsScope&) = delete;
  PdfUnitsScope& operator=(const PdfUnitsScope&) = delete;
};

// Renders draw commands as the PDF device does, measured on its own printer (made when it is: the
// spooler's default printer then, or the screen without one).
class PdfCommandRenderer {
 public:
  static constexpr double kPageHeight = 841.8902184;   // A4, points

  PdfCommandRenderer() {
    xref_.SetStream(&objects_);
    xref_.SetPrinter(&printer_);
  }

  // The lines Command's renderer adds to the page.
  std::vector<std::string> Render(TrpDrawCommand* Command) {
    const std::size_t before = std::size_t(content_.Size());
    TrpPDFRenderer* renderer = manager_.GetRenderer(Command);
    renderer->SetDrawCommand(Command);
    renderer->SetStream(&content_);
    renderer->SetPDFSettings(&settings_);
    renderer->SetXref(&xref_);
    renderer->SetPageHeight(kPageHeight);
    renderer->SetPrinter(&printer_);
    renderer->Render();
    return PdfContentLines(
        std::string(static_cast<const char*>(content_.Memory()) + before, std::size_t(content_.Size()) - before));
  }

  TrpPrinter& Printer() { return printer_; }
  TrpPDFXref& Xref() { return xref_; }
  TrpPDFRendererManager& Manager() { return manager_; }

 private:
  TMemoryStream objects_;
  TMemoryStream content_;
  TrpPrinter printer_;
  TrpPDFXref xref_;
  TrpPDFSettings settings_;
  TrpPDFRendererManager manager_;
};

class PdfRenderTest : public ::testing::Test {
 protected:
  static constexpr double kPageHeight = PdfCommandRenderer::kPageHeight;

  std::vector<std::string> Render(TrpDrawCommand* Command) { return renderer_.Render(Command); }
  static double P(Integer Value) { return TrpPDFUtils::MMThousandthsToPoints(Value); }

  PdfUnitsScope units_;
  PdfCommandRenderer renderer_;
  TrpPrinter& printer_ = renderer_.Printer();
  TrpPDFXref& xref_ = renderer_.Xref();
};

// A printer of 600 dpi, the spooler's only destination and its default, for as long as the object
// lives; printers made meanwhile find it.
class PdfPrinterAt600Dpi {
 public:
  PdfPrinterAt600Dpi() {
    FreePrinterListGlobals();   // a list read before, without the spooler
    TPrintDestination office;
    office.Name = "Office";
    office.Media = {{"iso_a4", 21000, 29700}};
    office.DefaultMedia = "iso_a4";
    spooler_.AddDestination(office);
    spooler_.SetDefaultDestinationName("Office");
    previous_ = SetPrintSpooler(&spooler_);
    rpPrintrUnit.initialize();
  }
  ~PdfPrinterAt600Dpi() {
    rpPrintrUnit.finalize();
    SetPrintSpooler(previous_);
  }

 private:
  TFakePrintSpooler spooler_;
  TPrintSpooler* previous_ = nullptr;
};
