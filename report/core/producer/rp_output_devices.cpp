#include "report/core/producer/rp_output_devices.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/streams/file_stream.h"
#include "platform/core/runtime/scope_exit.h"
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

void TrpStreamDevice::WriteBuffer(const void* Buffer, Integer Count) {
  if (Count == 0 || outputStream_ == nullptr) return;
  if (outputStream_->Write(Buffer, Count) != Count) throw EWriteError(classes_text::kWriteError);
}

TrpFileDevice::~TrpFileDevice() {
  // Ends a running job while the file device's own stream handling is still there.
  if (JobRunning()) EndJob();
}

TStream* TrpFileDevice::CreateFileStream() {
  try {
    fileStream_ = std::make_unique<TFileStream>(fileName_, fmCreate);
  } catch (const Exception&) {
    throw EPrintError(FormatMessageText(67, {fileName_}));
  }
  return fileStream_.get();
}

void TrpFileDevice::CloseStream() {
  if (fileStream_ == nullptr) return;
  if (fileStream_.get() == OutputStream()) SetOutputStream(nullptr);
  fileStream_.reset();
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
