// TrpPrintChoices: what the print dialog was left with when a preview last printed, given to the
// print dialog the preview shows next, so that the dialog keeps its choices for the preview's life:
// the pages asked for, odd or even pages, the file type (print to file ticked or not) and the file
// names, and the printer with its setup (copies and collation among them) and the document
// properties chosen for it.  A dialog closed without OK changes nothing kept.
#pragma once

#include <memory>
#include <string>

#include "platform/shims/printing/print_driver.h"

class TrpCustomPrintDialog;
class TrpPageRequest;
class TrpPrinterSetup;

class TrpPrintChoices {
 public:
  TrpPrintChoices();
  ~TrpPrintChoices();
  TrpPrintChoices(const TrpPrintChoices&) = delete;
  TrpPrintChoices& operator=(const TrpPrintChoices&) = delete;

  // A new dialog, before it is shown, takes the choices kept (nothing before the first OK); its
  // page request keeps the page on display as its current page.
  void GiveTo(TrpCustomPrintDialog* Dialog) const;
  // Keeps the choices of a dialog that closed with OK.
  void TakeFrom(TrpCustomPrintDialog* Dialog);

 private:
  bool kept_ = false;
  std::string deviceType_;
  std::string textFileName_;
  std::string archiveFileName_;
  std::unique_ptr<TrpPageRequest> pageRequest_;
  std::unique_ptr<TrpPrinterSetup> printerSetup_;
  std::unique_ptr<TDevMode> devMode_;
};
