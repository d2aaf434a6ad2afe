#include "report/core/producer/rp_output_devices.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/output_file.h"
#include "platform/os/files/sys_error_text.h"
#include "platform/os/paths/path.h"
#include "platform/ui/forms/application.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/pages/rp_page.h"
#include "report/core/pages/rp_page_request.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/types/rp_exceptions.h"
#include "report/core/types/rp_messages.h"

PR_IMPLEMENT_CLASS(TrpPrinterDevice)
PR_IMPLEMENT_CLASS(TrpStreamDevice)
PR_IMPLEMENT_CLASS(TrpFileDevice)
PR_IMPLEMENT_CLASS(TrpTextFileDevice)
PR_IMPLEMENT_CLASS(TrpArchiveDevice)

TrpStreamDevice::~TrpStreamDevice() = default;

void TrpStreamDevice::StartJob() {
  TrpDevice::StartJob();
  if (outputStream_ == nullptr) outputStream_ = CreateStream();
}

void TrpStreamDevice::EndJob() {
  TrpDevice::EndJob();
  if (outputStream_ != nullptr) CloseOutput();
}

void TrpStreamDevice::CancelJob() {
  TrpDevice::CancelJob();
  if (outputStream_ != nullptr) CloseOutput();
}

void TrpStreamDevice::SetOutputStream(TStream* Stream) {
  if (outputStream_ != nullptr) CloseOutput();
  outputStream_ = Stream;
}

void TrpStreamDevice::CloseOutput() {
  if (closing_) return;
  closing_ = true;
  const ScopeExit closed([&] { closing_ = false; });
  CloseStream();
}

namespace {

// Why a transfer of Count bytes moved only Moved: the system's reason (errno Error, set by the call
// that failed), or, from a stream that is no file and sets none, how many bytes it Verb ("took").
std::string ShortTransferCause(int Error, const char* Verb, Integer Moved, Integer Count) {
  if (Error != 0) return ErrnoText(Error);
  return std::string("it ") + Verb + " " + std::to_string(std::max(Moved, 0)) + " of " + std::to_string(Count) + " bytes";
}

}  // namespace

void WriteWhole(TStream* Stream, const void* Buffer, Integer Count, const std::string& Name) {
  errno = 0;
  const Integer written = Stream->Write(Buffer, Count);
  const int error = errno;
  if (written != Count) throw EWriteError("Unable to write " + Name + ": " + ShortTransferCause(error, "took", written, Count));
}

void ReadWhole(TStream* Stream, void* Buffer, Integer Count, const std::string& Name) {
  errno = 0;
  const Integer read = Stream->Read(Buffer, Count);
  const int error = errno;
  if (read != Count) throw EReadError("Unable to read " + Name + ": " + ShortTransferCause(error, "gave", read, Count));
}

void TrpStreamDevice::WriteBuffer(const void* Buffer, Integer Count) {
  if (Count == 0 || outputStream_ == nullptr) return;
  WriteWhole(outputStream_, Buffer, Count, OutputName());
}

TrpFileDevice::~TrpFileDevice() {
  // A job still running here never reached its end: its unfinished file goes, nothing is written.
  AbandonJob();
}

std::string TrpFileDevice::OutputName() const {
  return fileName_.empty() || (OutputStream() != nullptr && !WritesOwnFile()) ? TrpStreamDevice::OutputName()
                                                                              : fileName_;
}

void TrpFileDevice::WriteBuffer(const void* Buffer, Integer Count) {
  try {
    TrpStreamDevice::WriteBuffer(Buffer, Count);
  } catch (const EWriteError&) {
    AbandonJob();
    throw;
  }
}

void TrpFileDevice::AbandonJob() {
  if (!JobRunning()) return;
  const bool ownFile = WritesOwnFile();
  CancelJob();
  if (ownFile) RemoveFile();
}

void TrpFileDevice::RemoveFile() { output_.reset(); }

TStream* TrpFileDevice::CreateFileStream() {
  // The reason goes on after the device's own message: the output's cause ("it is a folder",
  // "Read-only file system"), or the stream's "Cannot create file "NAME". REASON".
  const auto refuse = [this](const std::string& Reason) {
    output_.reset();
    // The job that could not open its file is over: the device takes another name and starts again.
    if (JobRunning()) CancelJob();
    throw EPrintError(FormatMessageText(67, {fileName_}) + (Reason.empty() ? "" : " " + Reason + "."));
  };
  if (fileName_.empty()) refuse({});
  try {
    output_ = std::make_unique<TOutputFile>(fileName_, fileName_);
  } catch (const EOutputError& e) {
    refuse(e.Cause());
  }
  const std::string temporary = ProgramPathOfNative(output_->Temporary());
  try {
    fileStream_ = std::make_unique<TFileStream>(temporary, fmCreate);
  } catch (const Exception& e) {
    const std::string head = Format(classes_text::kFCreateError, {temporary, ""});
    refuse(e.Message().starts_with(head) ? e.Message().substr(head.size()) : e.Message());
  }
  return fileStream_.get();
}

void TrpFileDevice::CloseStream() {
  if (fileStream_ == nullptr) return;
  const bool own = fileStream_.get() == OutputStream();
  if (own) SetOutputStream(nullptr);
  const std::unique_ptr<TStream> stream = std::move(fileStream_);
  auto* file = dynamic_cast<THandleStream*>(stream.get());
  // The system may report a write that failed only at the close (a full disk, a network file).
  errno = 0;
  const DWORD error = file != nullptr ? file->Handle().Close() : ERROR_SUCCESS;
  const int cause = errno;
  // A cancelled job's file goes whatever its close said; a finished job's file is whole only once
  // closed, and only then takes FileName's place.
  if (JobCancelled()) return RemoveFile();
  if (error != ERROR_SUCCESS) {
    RemoveFile();
    throw EWriteError("Unable to write " + fileName_ + ": " + (cause != 0 ? ErrnoText(cause) : SysErrorMessage(error)));
  }
  if (output_ == nullptr) return;
  try {
    output_->Commit();
  } catch (const Exception& e) {
    RemoveFile();
    throw EWriteError(e.Message());
  }
  output_.reset();
}

void TrpFileDevice::StartJob() {
  TrpStreamDevice::StartJob();
  UpdateStatus(nullptr);
}

void TrpFileDevice::UpdateStatus(TrpPage* Page) {
  auto* dialog = dynamic_cast<TrpCustomCancelDialog*>(CancelDialog());
  std::string text;
  if (Page == nullptr) {
    text = LoadMessageText(2);
  } else if (DiscardPage() && Publisher() != nullptr && !Publisher()->LastPageSeen()) {
    if (dialog == nullptr) return;
    text = dialog->PrintProgress();
  } else if (PageRequest()->PageSetting() != psAll || Page->PassSetting() != psTwoPass) {
    text = FormatMessageText(27, {std::to_string(Page->AbsolutePageNo()), Page->DocumentName(), fileName_});
  } else {
    text = FormatMessageText(28, {std::to_string(Page->AbsolutePageNo()), std::to_string(Page->AbsolutePageCount()),
                                  Page->DocumentName(), fileName_});
  }
  if (dialog == nullptr || dialog->PrintProgress() == text) return;
  dialog->SetPrintProgress(text);
  if (Application != nullptr) Application->ProcessMessages();
}
