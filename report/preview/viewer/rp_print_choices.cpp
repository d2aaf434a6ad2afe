/*
 * Carries the choices of a print dialog closed with OK over to the next one: TakeFrom copies them
 * out, and GiveTo writes them into a new dialog once something has been kept.
 */
#include "report/preview/viewer/rp_print_choices.h"

#include "report/core/producer/rp_dialogs.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/output/printer/rp_printer.h"

TrpPrintChoices::TrpPrintChoices()
    : pageRequest_(std::make_unique<TrpPageRequest>()), printerSetup_(std::make_unique<TrpPrinterSetup>(nullptr)) {}

TrpPrintChoices::~TrpPrintChoices() = default;

void TrpPrintChoices::GiveTo(TrpCustomPrintDialog* Dialog) const {
  if (!kept_ || Dialog == nullptr) return;
  Dialog->DeviceType = deviceType_;
  Dialog->TextFileName = textFileName_;
  Dialog->ArchiveFileName = archiveFileName_;
  // Assigning the kept request would overwrite the page number: with page 2 kept and page 7 on
  // display, the dialog stays at 7.
  const Integer current = Dialog->PageRequest()->PageRequested();
  Dialog->SetPageRequest(pageRequest_.get());
  Dialog->PageRequest()->SetPageRequested(current);
  auto* printer = dynamic_cast<TrpPrinter*>(Dialog->Printer);
  if (printer == nullptr) return;
  // The setup first: it may change the printer, which starts from the driver's defaults.
  printer->SetPrinterSetup(printerSetup_.get());
  if (devMode_) printer->SetDevMode(devMode_.get());
}

void TrpPrintChoices::TakeFrom(TrpCustomPrintDialog* Dialog) {
  if (Dialog == nullptr || Dialog->ModalResult() != mrOk) return;
  kept_ = true;
  deviceType_ = Dialog->DeviceType;
  textFileName_ = Dialog->TextFileName;
  archiveFileName_ = Dialog->ArchiveFileName;
  pageRequest_->Assign(Dialog->PageRequest());
  auto* printer = dynamic_cast<TrpPrinter*>(Dialog->Printer);
  // Without a TrpPrinter the file and page choices above are still kept, and the earlier printer
  // setup remains.
  if (printer == nullptr) return;
  printerSetup_->Assign(printer->GetPrinterSetup());
  // The copy is owned here, so it outlives the dialog.
  devMode_ = printer->GetDevModeCopy();
}
