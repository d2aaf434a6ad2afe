// An archive file (.raf) as the input of rtm: its pages reach the devices through a publisher of
// their own, as a report's pages reach them from its producer, so that an archived report dumps
// and prints as the report did.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/classes/streams/file_stream.h"
#include "platform/classes/components/object.h"
#include "report/core/pages/rp_publisher.h"
#include "report/output/file_devices/rp_archive_file.h"

class TrpPageRequest;

// Whether FileName names an archive: its extension is "raf" (any case); archives carry no
// signature of their own.
bool IsArchiveFileName(std::string_view FileName);

class TRtmArchiveSource {
 public:
  // Opens FileName and checks its index (EReadError, EFOpenError).
  explicit TRtmArchiveSource(const std::string& FileName);
  TRtmArchiveSource(const TRtmArchiveSource&) = delete;
  TRtmArchiveSource& operator=(const TRtmArchiveSource&) = delete;

  // The publisher the devices attach to; each request it passes on reads the stored pages in
  // order.  A page that cannot be read ends the request with EReadError naming the page.
  TrpPublisher* Publisher() const { return publisher_.get(); }

 private:
  void PageRequest(TObject* Sender, TrpPageRequest* Request);

  std::string fileName_;
  TFileStream stream_;
  TrpArchiveReader reader_;
  std::unique_ptr<TrpPublisher, TObjectDeleter> publisher_;
};
