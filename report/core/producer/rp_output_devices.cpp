#include "report/core/producer/rp_output_devices.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/files/file_ops.h"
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

// The system's text for errno value Error (strerror_r: writes may fail on a background print's thread).
std::string SystemErrorText(int Error) {
  char text[256];
  return strerror_r(Error, text, sizeof text);
}

// Why a transfer of Count bytes moved only Moved: the system's reason (errno Error, set by the call
// that failed), or, from a stream that is no file and sets none, how many bytes it Verb ("took").
std::string ShortTransferCause(int Error, const char* Verb, Integer Moved, Integer Count) {
  if (Error != 0) return SystemErrorText(Error);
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

void TrpFileDevice::RemoveFile() const {
  std::error_code error;
  if (!fileName_.empty() && std::filesystem::is_regular_file(ResolvePath(fileName_), error)) DeleteFile(fileName_);
}

TStream* TrpFileDevice::CreateFileStream() {
  try {
    fileStream_ = std::make_unique<TFileStream>(fileName_, fmCreate);
  } catch (const Exception& e) {
    // The platform's message is "Cannot create file "NAME". REASON": the reason goes on.
    const std::string platformHead = Format(classes_text::kFCreateError, {fileName_, ""});
    const std::string reason =
        e.Message().starts_with(platformHead) ? e.Message().substr(platformHead.size()) : e.Message();
    throw EPrintError(FormatMessageText(67, {fileName_}) + (reason.empty() ? "" : " " + reason + "."));
  }
  return fileStream_.get();
}

void TrpFileDevice::CloseStream() {
  if (fileStream_ == nullptr) return;
  const bool own = fileStream_.get() == OutputStream();
  if (own) SetOutputStream(nullptr);
  const std::unique_ptr<TStream> stream = std::move(fileStream_);
  auto* file = dynamic_cast<THandleStream*>(stream.get());
  if (file == nullptr) return;
  // The system may report a write that failed only at the close (a full disk, a network file).
  errno = 0;
  const DWORD error = file->Handle().Close();
  const int cause = errno;
  // A cancelled job's file goes whatever its close said; a finished job's file is whole only once closed.
  if (error == ERROR_SUCCESS || JobCancelled()) return;
  if (own) RemoveFile();
  throw EWriteError("Unable to write " + fileName_ + ": " + (cause != 0 ? SystemErrorText(cause) : SysErrorMessage(error)));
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
