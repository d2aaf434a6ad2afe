#include "report/delivery/email/rp_email.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/files/os_error.h"
#include "platform/os/folders/folders.h"
#include "platform/os/paths/path.h"
#include "platform/os/system/signal_end.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/task_windows.h"
#include "platform/user/input/focus.h"
#include "platform/user/windows/window_tree.h"
#include "report/core/producer/rp_producer.h"
#include "report/core/pages/rp_device.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/hooks/rp_dialog_registry.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/hooks/rp_email_hooks.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/pages/rp_publisher.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/settings/rp_pdf_settings.h"
#include "report/core/utilities/rp_file_utils.h"
#include "report/delivery/email/rp_email_dialog.h"
#include "report/delivery/email/rp_email_message.h"
#include "report/delivery/email/rp_smtp_custom.h"
#include "report/delivery/email/rp_smtp_mapi.h"
#include "report/devices/pdf/rp_pdf_device.h"
#include "toolbar/items/rp_tb_item.h"

PR_IMPLEMENT_CLASS(TrpEmail)

namespace {

constexpr char kEmailReportNotFound[] = "Report Not Found";
constexpr char kEmailInvalidDevice[] = "Invalid Device";
constexpr char kEmailNoFileDevice[] = "No file device found for ReportFormat, ";
constexpr char kEmailNoDialog[] = "No e-mail dialog is registered";

// When a file was last written, nothing when there is none: a file whose stamp changed across a
// print was written by it.
std::optional<std::filesystem::file_time_type> EmailFileStamp(const std::string& Path) {
  std::error_code failed;
  const auto stamp = std::filesystem::last_write_time(ResolvePath(Path), failed);
  if (failed) return std::nullopt;
  return stamp;
}

// Whether Settings name any recipient, copy or blind copy.
bool NamesRecipients(const TrpEmailSettings& Settings) {
  return Settings.Recipients()->Count() > 0 || Settings.CarbonCopy()->Count() > 0 ||
         Settings.BlindCarbonCopy()->Count() > 0;
}

// Each send's attachments are made in a folder of their own under the temporary folder, named
// kAttachmentFolderPrefix and six random characters (mode 0700).
constexpr char kAttachmentFolderPrefix[] = "rp-email-";
// A folder left for the desktop mail program, which reads its files after the send has returned,
// is removed by a later send once it is this old.
constexpr std::time_t kStaleAttachmentSeconds = 24 * 60 * 60;

// The shown name of an attachment whose template names Name: its last part (ExtractFileName),
// never a folder of the template's choosing; "Report" when nothing is left.
std::string AttachmentShownName(const std::string& Name) {
  std::string last = ExtractFileName(Name);
  if (last.empty() || last == "." || last == "..") last = "Report";
  return last;
}

// Whether Name is one mkdtemp makes from kAttachmentFolderPrefix and "XXXXXX": the prefix and
// exactly six letters or digits.
bool IsAttachmentFolderName(const std::string& Name) {
  const std::string_view prefix = kAttachmentFolderPrefix;
  if (Name.size() != prefix.size() + 6 || !Name.starts_with(prefix)) return false;
  for (std::size_t i = prefix.size(); i < Name.size(); ++i) {
    const char c = Name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Removes the attachment folders under the temporary folder that this user's earlier sends handed
// to the desktop mail program (those holding kEmailHandedOverMarker), once they are a day old: the
// regular files and links in them, the marker last, then the folder.  A folder without the marker
// (one whose file a report's settings keep, or a folder of the user's) and a folder holding
// anything else are left alone.
void RemoveStaleAttachmentFolders() {
  const std::string temp = ResolvePath(GetTempFolder());
  DIR* folder = opendir(temp.c_str());
  if (folder == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (!IsAttachmentFolderName(name)) continue;
    const std::string path = temp + (temp.ends_with('/') ? "" : "/") + name;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) continue;
    if (now - info.st_mtime < kStaleAttachmentSeconds) continue;
    const std::string marker = path + "/" + kEmailHandedOverMarker;
    struct stat markerInfo {};
    if (lstat(marker.c_str(), &markerInfo) != 0 || !S_ISREG(markerInfo.st_mode)) continue;
    DIR* inner = opendir(path.c_str());
    if (inner == nullptr) continue;
    bool leftOver = false;
    while (const dirent* file = readdir(inner)) {
      const std::string fileName = file->d_name;
      if (fileName == "." || fileName == ".." || fileName == kEmailHandedOverMarker) continue;
      struct stat fileInfo {};
      const std::string filePath = path + "/" + fileName;
      if (lstat(filePath.c_str(), &fileInfo) != 0 || !(S_ISREG(fileInfo.st_mode) || S_ISLNK(fileInfo.st_mode)) ||
          unlink(filePath.c_str()) != 0)
        leftOver = true;
    }
    closedir(inner);
    // The marker goes last, and only from a folder otherwise emptied: a sweep cut short, or a
    // folder holding anything else, still carries it.
    if (leftOver) continue;
    unlink(marker.c_str());
    rmdir(path.c_str());
  }
  closedir(folder);
}

}  // namespace

TrpEmail::TrpEmail() : emailSettings_(std::make_unique<TrpEmailSettings>()), mailer_(TrpSMTPPlugIn::CreateMailer()) {}

TrpEmail::~TrpEmail() { RemoveAttachmentFolders(false); }

void TrpEmail::AddReport(TrpProducer* Report) { reports_.push_back(Report); }

bool TrpEmail::Send() {
  // A sender class registered after this object was made takes effect.
  if (mailer_ == nullptr || mailer_->ClassType() != TrpSMTPPlugIn::GetMailerClass())
    mailer_.reset(TrpSMTPPlugIn::CreateMailer());
  failure_.clear();
  // Each send mails the reports added for it: one cancelled in the dialog, or failed, leaves
  // nothing queued for the next (the report's own e-mail, which the preview's E-mail button sends
  // again and again, attached it twice after a cancelled dialog).
  const auto sendsOnce = ScopeExit([this] { reports_.clear(); });
  if (mailer_ == nullptr) return false;
  mailer_->ClearErrorText();
  const bool sent = SendOnce();
  if (!sent) failure_ = mailer_->ErrorText();
  return sent;
}

bool TrpEmail::SendOnce() {
  const auto report = [this](const std::string& Text) {
    mailer_->SetErrorText(Text);
    return false;
  };
  try {
    if (reports_.empty()) throw EEmailError(kEmailReportNotFound);
    producer_ = reports_.front();
    emailSettings_->Assign(producer_->EmailSettings());
    if (!emailSettings_->ShowEmailDialog() && !(ConfirmTemplateRecipients && NamesRecipients(*emailSettings_)))
      return SendReports();
    try {
      return ShowEmailDialog();
    } catch (const Exception& E) {
      report(E.Message());
      return ShowEmailDialog();
    }
  } catch (const Exception& E) {
    return report(E.Message());
  } catch (const std::exception& E) {
    return report(E.what());
  }
}

void TrpEmail::ConfigureMailer() {
  mailer_->SetHostAddress(emailSettings_->HostAddress());
  mailer_->SetUserName(emailSettings_->UserName());
  mailer_->SetPassword(emailSettings_->Password());
  mailer_->SetPreviewInEmailClient(emailSettings_->PreviewInEmailClient());
}

TrpEmailMessage* TrpEmail::CreateMessage() {
  auto* message = new TrpEmailMessage();
  message->Recipients()->Assign(emailSettings_->Recipients());
  message->CarbonCopy()->Assign(emailSettings_->CarbonCopy());
  message->BlindCarbonCopy()->Assign(emailSettings_->BlindCarbonCopy());
  message->Attachments()->Assign(emailSettings_->Attachments());
  message->Body()->Assign(emailSettings_->Body());
  message->SetSubject(emailSettings_->Subject());
  message->SetFromName(emailSettings_->FromName());
  message->SetFromAddress(emailSettings_->FromAddress());
  message->SetReplyTo(emailSettings_->ReplyTo());
  return message;
}

bool TrpEmail::ShowEmailDialog() {
  const TClass dialogClass = GetDialogClass(TrpCustomEmailDialog::StaticClass());
  if (dialogClass == nullptr) throw EEmailError(kEmailNoDialog);
  std::unique_ptr<TrpCustomEmailDialog, TObjectDeleter> dialog(
      CreateInstance<TrpCustomEmailDialog>(dialogClass, nullptr));
  const auto clear = ScopeExit([this] { emailSettings_->Reset(); });
  if (auto* ours = dynamic_cast<TrpEmailDialog*>(dialog.get()))
    ours->Menu()->ConnectionMenu->SetVisible(mailer_->UsesConnectionSettings());
  if (emailSettings_->FileName().empty()) emailSettings_->SetFileName(producer_->PrinterSetup()->DocumentName());
  dialog->SetEmailSettings(emailSettings_.get());
  if (dialog->ShowModal() != mrOk) return false;
  emailSettings_->Assign(dialog->EmailSettings());
  return SendReports();
}

bool TrpEmail::SendReports() {
  // The program's windows (the preview whose E-mail button sends, after the dialog closed) take no
  // input while the reports print and the message goes: the print lets queued input in, and a mode
  // of theirs started there (the toolbar's menu mode on an Alt release) held the send until it
  // ended.  The keys then go back where they were.
  const HWND focus = GetFocus();
  const auto giveKeysBack = ScopeExit([focus] {
    if (focus != nullptr && IsWindow(focus) && GetFocus() != focus) SetFocus(focus);
  });
  const TTaskWindowsDisabled windows(nullptr);
  ConfigureMailer();
  std::unique_ptr<TrpEmailMessage> message(CreateMessage());
  const std::string folder = GetCurrentDir();
  writtenFiles_.clear();
  RemoveStaleAttachmentFolders();
  bool handedOver = false;
  const auto cleanUp = ScopeExit([&] {
    mailer_->Disconnect();
    DeleteWrittenFiles(handedOver);
    RemoveAttachmentFolders(handedOver);
    writtenFiles_.clear();
    SetCurrentDir(folder);
  });
  for (TrpProducer* report : std::vector<TrpProducer*>(reports_)) SendReport(report, message.get());
  const bool sent = mailer_->SendMail(message.get());
  handedOver = sent && mailer_->AttachmentsReadLater();
  return sent;
}

void TrpEmail::SendReport(TrpProducer* Report, TrpEmailMessage* Message) {
  const std::string format = emailSettings_->ReportFormat();
  const bool showPrintDialog = Report->ShowPrintDialog();
  const bool showCancelDialog = Report->ShowCancelDialog();
  const std::string deviceType = Report->DeviceType();
  const std::string textFileName = Report->TextFileName();
  const std::string archiveFileName = Report->ArchiveFileName();
  const std::string emailFileName = Report->EmailSettings()->FileName();
  // An attachment is mailed, not shown: the PDF writer's open step is for interactive prints.  The
  // print below makes its device from the report's own settings, so they say so for the send.
  const bool openPDFFile = Report->PDFSettings()->OpenPDFFile();
  std::unique_ptr<TrpFileDevice, TObjectDeleter> device;
  TrpDevice* screen = nullptr;
  // Whatever fails from here on, the report gets its own settings back (its e-mail file name too:
  // the folder a template's name was made whole in is this send's alone).  The preview's screen
  // device joins the report again last: the archive name given back resets the page requests of
  // the devices then attached, and the screen device's reset clears the page it shows (the preview
  // showed a blank page after every send until the person paged).
  const auto restore = ScopeExit([&] {
    device.reset();
    Report->EmailSettings()->SetFileName(emailFileName);
    Report->SetArchiveFileName(archiveFileName);
    Report->SetTextFileName(textFileName);
    Report->SetDeviceType(deviceType);
    Report->SetShowCancelDialog(showCancelDialog);
    Report->SetShowPrintDialog(showPrintDialog);
    Report->PDFSettings()->SetOpenPDFFile(openPDFFile);
    if (screen != nullptr) screen->SetPublisher(Report->Publisher());
  });
  Report->PDFSettings()->SetOpenPDFFile(false);
  Report->SetShowPrintDialog(false);
  Report->SetShowCancelDialog(emailSettings_->ShowCancelDialog());
  Report->SetDeviceType(format);
  const TClass deviceClass = GetDeviceClassByName(format);
  if (deviceClass == nullptr) throw EPrintError(kEmailNoFileDevice + format);
  device.reset(CreateFileDevice(deviceClass, Report));
  screen = FindScreenDevice(Report);
  if (screen != nullptr) screen->SetPublisher(nullptr);
  if (device == nullptr) throw EEmailError(kEmailInvalidDevice);
  PrepareFileName(Report, device.get());
  const std::string fileName = Report->EmailSettings()->FileName();
  Report->SetTextFileName(fileName);
  // The archive device writes the report's archive file name.
  Report->SetArchiveFileName(fileName);
  // A file this print wrote, even partly before failing, is this send's to delete; a file that was
  // there before and that the print did not touch is not.
  const auto before = EmailFileStamp(fileName);
  const bool deleteAfterSend = Report->EmailSettings()->DeleteFileAfterSend();
  // A file this send is to delete goes also when a termination signal ends the program first
  // (platform/os/system/signal_end.h): from its first byte when the print makes it.
  const std::string native = ResolvePath(fileName);
  if (deleteAfterSend && !before) RemoveOnSignalEnd(native);
  const auto note = ScopeExit([&] {
    const auto after = EmailFileStamp(fileName);
    const bool written = after && after != before;
    if (written) writtenFiles_.emplace_back(fileName, deleteAfterSend);
    if (written && deleteAfterSend) RemoveOnSignalEnd(native);
    else KeepOnSignalEnd(native);
  });
  if (Report->Printed()) Report->PrintReport();
  else Report->Print();
  Message->Attachments()->Add(fileName);
}

void TrpEmail::DeleteWrittenFiles(bool HandedOver) {
  for (const auto& [file, deleteAfterSend] : writtenFiles_) {
    if (!deleteAfterSend) continue;
    if (HandedOver) KeepOnSignalEnd(ResolvePath(file));
    else DeleteFile(file);
  }
}

std::string TrpEmail::MakeAttachmentFolder() {
  const std::string pattern = ResolvePath(GetTempFolder() + kAttachmentFolderPrefix + "XXXXXX");
  std::string native = pattern;
  if (mkdtemp(native.data()) == nullptr)
    throw EEmailError("Unable to make a folder for the attachment in " + GetTempFolder() + ": " + ErrnoText(errno));
  // A termination signal before the clean-up takes the folder too, after the file made in it.
  RemoveOnSignalEnd(native);
  attachmentFolders_.push_back(native);
  return ProgramPathOfNative(native) + PathDelim;
}

void TrpEmail::RemoveAttachmentFolders(bool HandedOver) {
  // An empty folder goes.  A folder handed over keeps its file for the desktop mail program and is
  // marked, so that a later send removes it once it is stale; a folder holding a file the report's
  // settings keep is never marked, so no sweep takes the kept file.
  for (const std::string& folder : attachmentFolders_) {
    KeepOnSignalEnd(folder);
    if (rmdir(folder.c_str()) == 0 || !HandedOver) continue;
    bool keepsAFile = false;
    for (const auto& [file, deleteAfterSend] : writtenFiles_)
      if (!deleteAfterSend && ResolvePath(file).starts_with(folder + "/")) keepsAFile = true;
    if (keepsAFile) continue;
    const std::string marker = folder + "/" + kEmailHandedOverMarker;
    const int made = open(marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (made >= 0) close(made);
  }
  attachmentFolders_.clear();
}

TrpFileDevice* TrpEmail::CreateFileDevice(TClass DeviceClass, TrpProducer* Report) {
  if (DeviceClass == nullptr || !DeviceClass->InheritsFrom(TrpFileDevice::StaticClass())) return nullptr;
  auto* device = CreateInstance<TrpFileDevice>(DeviceClass, producer_);
  if (auto* pdf = dynamic_cast<TrpPDFDevice*>(device)) pdf->SetPDFSettings(Report->PDFSettings());
  if (auto* text = dynamic_cast<TrpTextFileDevice*>(device)) text->SetFileType(Report->TextFileType());
  return device;
}

TrpDevice* TrpEmail::FindScreenDevice(TrpProducer* Report) {
  const TClass screenClass = GetDeviceClassByName("Screen");
  TrpPublisher* publisher = Report->Publisher();
  if (screenClass == nullptr || publisher == nullptr) return nullptr;
  for (Integer i = 0; i < publisher->GetDeviceCount(); ++i)
    if (TrpDevice* device = publisher->GetDevice(i); device->InheritsFrom(screenClass)) return device;
  return nullptr;
}

void TrpEmail::PrepareFileName(TrpProducer* Report, TrpDevice* Device) {
  TrpEmailSettings* settings = Report->EmailSettings();
  std::string name = settings->FileName();
  if (name.empty()) name = Report->PrinterSetup()->DocumentName();
  // The name, a template's or the user's, is only the attachment's shown name: the file is made in a
  // new folder of this send's own, so that it never replaces a file of the user's, one a template
  // points at, or another send's attachment, and the clean-up deletes only what the send made.
  name = MakeAttachmentFolder() + AttachmentShownName(name);
  const auto* fileDevice = dynamic_cast<const TrpFileDevice*>(Device);
  const std::string wanted = "." + (fileDevice != nullptr ? fileDevice->DefaultExt() : std::string());
  if (ExtractFileExt(name) != wanted) name = ChangeFileExt(name, wanted);
  settings->SetFileName(name);
}

namespace {

bool SendProducer(TObject* Email, TComponent* Producer) {
  auto* email = dynamic_cast<TrpEmail*>(Email);
  auto* producer = dynamic_cast<TrpProducer*>(Producer);
  if (email == nullptr || producer == nullptr) return false;
  // A report's SendMail is a person's (the preview's E-mail button): the recipients a template
  // names are shown in the dialog before anything goes to them.
  email->ConfirmTemplateRecipients = true;
  email->AddReport(producer);
  return email->Send();
}

void StartEmail() {
  TrpSMTPPlugIn::RegisterMailer(TrpSMTPMapi::StaticClass());
  SetCreateEmailHook([]() -> TObject* { return new TrpEmail(); });
  SetSendEmailHook(SendProducer);
  SetEmailFailureHook([](TObject* Email) {
    const auto* email = dynamic_cast<const TrpEmail*>(Email);
    return email != nullptr ? email->Failure() : std::string();
  });
}

void EndEmail() {
  SetEmailFailureHook(nullptr);
  SetSendEmailHook(nullptr);
  SetCreateEmailHook(nullptr);
  TrpSMTPPlugIn::UnRegisterMailer();
}

}  // namespace

// The producers' SendMail goes through a TrpEmail of their own once this unit has started.
const Unit rpEmailUnit = {"rpEmail", StartEmail, EndEmail};
