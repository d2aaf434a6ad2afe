#include "report/output/file_devices/rp_archive_device.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/os/files/file_ops.h"
#include "report/core/pages/rp_draw_command.h"
#include "report/core/pages/rp_page.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"
#include "report/core/utilities/rp_file_utils.h"
#include "report/output/file_devices/rp_archive_file.h"

PR_IMPLEMENT_CLASS(TrpArchiveOutputDevice)

TrpArchiveOutputDevice::~TrpArchiveOutputDevice() {
  // A job still running never reached its end: the archive and its page file go, nothing is written.
  AbandonJob();
}

std::string TrpArchiveOutputDevice::TempOutputName() const {
  return OutputName() + " (its pages' temporary file " + tempFileName_ + ")";
}

std::string TrpArchiveOutputDevice::Description(Integer /*LanguageIndex*/) const { return LoadMessageText(34); }

void TrpArchiveOutputDevice::StartJob() {
  if (JobRunning()) return;
  TrpArchiveDevice::StartJob();
  tempFileName_ = GetTempFileName(GetTempFolder(), "arc");
  try {
    tempStream_ = std::make_unique<TFileStream>(tempFileName_, fmCreate);
  } catch (const Exception&) {
    const std::string name = tempFileName_;
    CancelJob();
    throw EPrintError(FormatMessageText(67, {name}));
  }
  OutputStream()->SetPosition(kArchiveIndexStart);
}

void TrpArchiveOutputDevice::ReceivePage(TrpPage* Page) {
  TrpArchiveDevice::ReceivePage(Page);
  if (!PageWanted()) return;
  UpdateStatus(Page);
  if (!DiscardPage()) SavePage(Page);
}

void TrpArchiveOutputDevice::SavePage(TrpPage* Page) {
  if (tempStream_ == nullptr) return;   // no job, or one abandoned after a failed write
  if (!Page->LastPage()) {
    // Only the archive's last page carries the report's outline.
    if (TrpDrawCommand* outline = Page->GetOutlineDrawCommand()) {
      Page->RemoveDrawCommand(outline);
      FreeObject(outline);
    }
  }
  const TrpArchiveIndexEntry entry{static_cast<std::int32_t>(tempStream_->Position()), Page->AbsolutePageNo()};
  const std::string bytes = EncodeArchiveIndexEntry(entry);
  Write(bytes.data(), static_cast<Integer>(bytes.size()));
  // The page is streamed whole first, so that a failing write to the page file names its cause.
  TMemoryStream pageStream;
  pageStream.WriteComponent(Page);
  try {
    WriteWhole(tempStream_.get(), pageStream.Memory(), static_cast<Integer>(pageStream.Size()), TempOutputName());
  } catch (const EWriteError&) {
    AbandonJob();
    throw;
  }
}

void TrpArchiveOutputDevice::EndJob() {
  if (OutputStream() != nullptr && tempStream_ != nullptr) {
    try {
      AppendPages();
    } catch (...) {
      AbandonJob();
      throw;
    }
  }
  RemoveTempFile();
  TrpArchiveDevice::EndJob();
}

void TrpArchiveOutputDevice::AppendPages() {
  TStream* output = OutputStream();
  const std::string start = EncodeArchiveInteger(static_cast<std::int32_t>(output->Position()));
  constexpr Integer kChunk = 64 * 1024;
  std::vector<char> chunk(kChunk);
  // The page file ends where the last page written to it ended: all of it is copied, or the job fails.
  Int64 left = tempStream_->Position();
  tempStream_->SetPosition(0);
  for (Integer count; left > 0; left -= count) {
    count = static_cast<Integer>(std::min<Int64>(left, kChunk));
    ReadWhole(tempStream_.get(), chunk.data(), count, TempOutputName());
    Write(chunk.data(), count);
  }
  output->SetPosition(0);
  Write(start.data(), static_cast<Integer>(start.size()));
}

void TrpArchiveOutputDevice::CancelJob() {
  // A cancelled archive has no page data and no start of it: nothing of it is kept.
  const bool ownFile = WritesOwnFile();
  TrpArchiveDevice::CancelJob();
  RemoveTempFile();
  if (ownFile) RemoveFile();
}

void TrpArchiveOutputDevice::RemoveTempFile() {
  tempStream_.reset();
  if (!tempFileName_.empty()) DeleteFile(tempFileName_);
  tempFileName_.clear();
}
