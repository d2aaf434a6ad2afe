// TrpBackgroundPrintRequest: one background print job, captured from its report on the caller's
// thread so that the worker never touches the report on the screen: the report's Name, the device
// type, the class of the report's owner (a new instance of it holds the copy), the page request,
// the printer setup, the file names, the report itself as its template writes it and copies of its
// auto-search criteria (with the values the user entered) filed into groups.  The request
// owns all of them; the queue owns the request until its own worker has ended.
//
// Errors (EBackgroundPrintError, texts as below): no producer, a component that is not a producer,
// a producer without owner, the screen as device.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/components/object.h"

class TComponent;
class TMemoryStream;
class TrpAutoSearchGroups;
class TrpPageRequest;
class TrpPrinterSetup;

class TrpBackgroundPrintRequest {
 public:
  // PageRequest nil: every page.
  TrpBackgroundPrintRequest(TComponent* Producer, TrpPageRequest* PageRequest, const std::string& DeviceType,
                            const std::string& ArchiveFileName, const std::string& TextFileName);
  ~TrpBackgroundPrintRequest();
  TrpBackgroundPrintRequest(const TrpBackgroundPrintRequest&) = delete;
  TrpBackgroundPrintRequest& operator=(const TrpBackgroundPrintRequest&) = delete;

  const std::string& Name() const { return name_; }
  const std::string& DeviceType() const { return deviceType_; }
  TClass OwnerClass() const { return ownerClass_; }
  TrpPageRequest* PageRequest() const { return pageRequest_.get(); }
  TrpPrinterSetup* PrinterSetup() const { return printerSetup_.get(); }
  const std::string& ArchiveFileName() const { return archiveFileName_; }
  const std::string& TextFileName() const { return textFileName_; }
  TMemoryStream* ReportStream() const { return reportStream_.get(); }
  TrpAutoSearchGroups* AutoSearchGroups() const { return autoSearchGroups_.get(); }

 private:
  std::string name_;
  std::string deviceType_;
  TClass ownerClass_ = nullptr;
  std::unique_ptr<TrpPageRequest> pageRequest_;
  std::unique_ptr<TrpPrinterSetup> printerSetup_;
  std::string archiveFileName_;
  std::string textFileName_;
  std::unique_ptr<TMemoryStream> reportStream_;
  std::unique_ptr<TrpAutoSearchGroups> autoSearchGroups_;
};
