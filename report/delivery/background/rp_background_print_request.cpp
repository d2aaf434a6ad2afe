/*
 * Takes a snapshot of a report so that it can be printed later without the original. The
 * constructor first refuses producers it cannot capture, then copies the settings, and last writes
 * the report into a memory stream and copies its search criteria into groups. It reads the live
 * report throughout, so it has to run while that report is intact. When it raises, no request
 * exists and the destructor does not run.
 */
#include "report/delivery/background/rp_background_print_request.h"

#include <vector>

#include "platform/classes/components/component.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/autosearch/rp_auto_search_field.h"
#include "report/core/autosearch/rp_auto_search_groups.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/types/rp_exceptions.h"
#include "report/delivery/background/rp_auto_search_rtti.h"
#include "report/delivery/background/rp_report_template_rtti.h"

TrpBackgroundPrintRequest::TrpBackgroundPrintRequest(TComponent* Producer, TrpPageRequest* PageRequest,
                                                     const std::string& DeviceType, const std::string& ArchiveFileName,
                                                     const std::string& TextFileName) {
  if (Producer == nullptr)
    throw EBackgroundPrintError("TrpBackgroundPrintRequest.Create: Producer cannot be nil for background printing.");
  auto* producer = dynamic_cast<TrpProducer*>(Producer);
  if (producer == nullptr)
    throw EBackgroundPrintError(
        "TrpBackgroundPrintRequest.Create: Object passed as producer is not a TrpProducer but rather a " +
        Producer->ClassName());
  // The copy is made inside a new instance of the owner's class, so without an owner there would
  // be nothing to create it from.
  if (Producer->Owner() == nullptr)
    throw EBackgroundPrintError(
        "TrpBackgroundPrintRequest.Create: Owner of producer cannot be nil for background printing.");
  name_ = Producer->Name();
  deviceType_ = DeviceType;
  // SameText ignores letter case, so the screen device is refused however its name is capitalised.
  if (SameText(DeviceType, kScreenDeviceName))
    throw EBackgroundPrintError(
        "TrpBackgroundPrintRequest.Create: The producer's device cannot be a screen device for background printing.");
  // Keeps the owner's run-time class, not the owner itself, so the job holds no pointer to the
  // live form.
  ownerClass_ = Producer->Owner()->ClassType();
  pageRequest_ = std::make_unique<TrpPageRequest>();
  // Without a caller's page request the new object keeps its initial state, which stands for every
  // page.
  if (PageRequest != nullptr) pageRequest_->Assign(PageRequest);
  printerSetup_ = std::make_unique<TrpPrinterSetup>(nullptr);
  printerSetup_->Assign(producer->PrinterSetup());
  archiveFileName_ = ArchiveFileName;
  textFileName_ = TextFileName;
  reportStream_ = std::make_unique<TMemoryStream>();
  autoSearchGroups_ = std::make_unique<TrpAutoSearchGroups>(nullptr);
  TrpReportTemplateRTTI::SaveTemplate(Producer, reportStream_.get());
  if (TrpAutoSearchRTTI::HasAutoSearchFields(Producer))
    TrpAutoSearchRTTI::CopyAutoSearchFieldsToGroups(Producer, autoSearchGroups_.get());
  else
    autoSearchGroups_->FreeGroups();
}

TrpBackgroundPrintRequest::~TrpBackgroundPrintRequest() {
  // The groups only list the copied criteria: they are freed here (the worker may have freed them
  // already, after the copy took their values).
  std::vector<TrpAutoSearchField*> fields;
  // The fields are gathered into a local list first, so freeing one cannot disturb the list being
  // walked. The groups still exist here, as members are destroyed only after this body.
  autoSearchGroups_->GetFields(fields);
  for (TrpAutoSearchField* field : fields) FreeObject(field);
}
