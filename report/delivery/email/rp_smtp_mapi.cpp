/*
 * Sends a report e-mail through the simple-mail calls. SendMail logs on when no session is open,
 * has BuildMessage turn the message into C records, passes them to MAPISendMail and clears them
 * again. The records hold bare pointers into the sender's own strings and vectors, so those must
 * not change between the build and the send. One bad recipient or absent attachment refuses the
 * whole message, and a refused build or send ends in SetErrorText. The session stays open for
 * later sends until Disconnect.
 */
#include "report/delivery/email/rp_smtp_mapi.h"

#include <array>
#include <utility>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/system/registry.h"
#include "platform/shims/mail/mail_transport.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "report/delivery/email/rp_email_message.h"

PR_IMPLEMENT_CLASS(TrpMailRecipients)
PR_IMPLEMENT_CLASS(TrpSMTPMapi)

namespace {

// The texts of the simple-mail result codes 0 .. 26; 7 has none.
constexpr std::array<const char*, 27> kMapiCodeTexts = {
    "Success",
    "User Abort",
    "Undefined Falure",
    "Login Failure",
    "Disk Full",
    "Insufficient Memory",
    "Access Denied",
    "",
    "Too Many Sessions",
    "Too Many Files",
    "Too Many Recipients",
    "Attachment Not Found",
    "Attachment Open Failure",
    "Attachment Write Failure",
    "Unknown Recipient",
    "Bad Recipient Type",
    "No Messages",
    "Invalid Message",
    "Text To Large",
    "Invalid Session",
    "Type Not Supported",
    "Ambiguous Recipient",
    "Message In Use",
    "Network Failure",
    "Invalid Edit Fields",
    "Invalid Recipient(s)",
    "Not Supported",
};

// The default mail program's name as the machine's settings give it; "" when they do not.
std::string DefaultMailProgramName() {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "\\SOFTWARE\\Clients\\Mail\\", KEY_READ, key) != 0) return {};
  std::string value(512, '\0');
  DWORD size = static_cast<DWORD>(value.size());
  const DWORD result = RegQueryValueEx(key, "", nullptr, value.data(), &size);
  RegCloseKey(key);
  if (result != 0) return {};
  // The size came back as the count of bytes stored, which may include closing zero bytes. They
  // are stripped because std::string compares every byte: with one left, the test against "Outlook
  // Express" in ParentWindow would not match.
  value.resize(size);
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

ULONG_PTR WindowParam(HWND Window) { return reinterpret_cast<ULONG_PTR>(Window); }

}  // namespace

TrpMailRecipients::TrpMailRecipients(TStrings* Strings, Integer RecipientClass)
    : recipientClass_(RecipientClass), names_(std::make_unique<TStringList>()) {
  names_->Assign(Strings);
}

TrpMailRecipients::~TrpMailRecipients() = default;

TrpSMTPMapi::TrpSMTPMapi() = default;

TrpSMTPMapi::~TrpSMTPMapi() { ClearMessage(); }

// Takes the first that fits: 0 without an application, the main form if it is an MDI form, the
// active form unless the mail program is Outlook Express, and otherwise the application's own
// window.
ULONG_PTR TrpSMTPMapi::ParentWindow() const {
  if (Application == nullptr) return 0;
  TCustomForm* mainForm = Application->MainForm();
  if (mainForm != nullptr && mainForm->FormStyle() == fsMDIForm) return WindowParam(mainForm->Handle());
  if (Screen != nullptr && Screen->ActiveForm() != nullptr && DefaultMailProgramName() != "Outlook Express")
    return WindowParam(Screen->ActiveForm()->Handle());
  return WindowParam(Application->Handle());
}

bool TrpSMTPMapi::Connect() {
  const ULONG_PTR window = Application != nullptr ? WindowParam(Application->Handle()) : 0;
  // The logon fills session_, and a nonzero session_ is all that IsConnected looks at.
  const ULONG result =
      MAPILogon(window, UserName().c_str(), Password().c_str(), MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, &session_);
  if (result == SUCCESS_SUCCESS) SetStatus("Connected");
  return result == SUCCESS_SUCCESS;
}

bool TrpSMTPMapi::Disconnect() {
  const ULONG_PTR window = Application != nullptr ? WindowParam(Application->Handle()) : 0;
  const ULONG result = MAPILogoff(session_, window, 0, 0);
  // Zeroed even when the logoff fails, so that the next SendMail logs on anew instead of using the
  // old session.
  session_ = 0;
  if (result == SUCCESS_SUCCESS) SetStatus("Disconnected");
  return result == SUCCESS_SUCCESS;
}

bool TrpSMTPMapi::SendMail(TrpEmailMessage* Message) {
  if (!IsConnected()) Connect();
  if (!BuildMessage(Message)) return false;
  const FLAGS flags = PreviewInEmailClient() ? MAPI_DIALOG : 0;
  const ULONG result = MAPISendMail(session_, ParentWindow(), &message_, flags, 0);
  // True only for a message that was taken, and then for either reason: the user was shown a
  // preview, or the transport is a mail client.
  handedOver_ = result == SUCCESS_SUCCESS &&
                (flags & MAPI_DIALOG || CurrentMailTransport().Kind == TMailTransportKind::Client);
  if (result != SUCCESS_SUCCESS) ReportError(result, MAPILastSendFailure());
  else SetStatus("Success");
  ClearMessage();
  return result == SUCCESS_SUCCESS;
}

bool TrpSMTPMapi::BuildMessage(TrpEmailMessage* M) {
  noteText_.clear();
  // Every line gets its line end, the last one too: "a" and "b" become "a\r\nb\r\n".
  for (Integer i = 0; i < M->Body()->Count(); ++i) noteText_ += M->Body()->Strings(i) + "\r\n";
  try {
    // Recipients are checked first, so with a bad name and an absent file the recipient error is
    // the one reported, and the attachments are not looked at.
    const ULONG refused = !BuildRecipients(M)    ? MAPI_E_INVALID_RECIPS
                          : !BuildAttachments(M) ? MAPI_E_ATTACHMENT_NOT_FOUND
                                                 : SUCCESS_SUCCESS;
    if (refused != SUCCESS_SUCCESS) {
      // When the attachments are refused, the recipient records are already filled; they are
      // dropped before the error handler runs, so Message() shows it an empty record.
      ClearMessage();
      ReportError(refused);
      return false;
    }
    message_ = {};
    // Copied into a member because the record keeps only a pointer, which must stay good until the
    // send is over.
    subject_ = M->Subject();
    message_.lpszSubject = subject_.data();
    message_.lpszNoteText = noteText_.data();
    message_.lpRecips = recips_.empty() ? nullptr : recips_.data();
    message_.nRecipCount = static_cast<ULONG>(recips_.size());
    message_.lpFiles = files_.empty() ? nullptr : files_.data();
    message_.nFileCount = static_cast<ULONG>(files_.size());
    return true;
  } catch (const Exception& E) {
    // An incomplete message is never sent in place of the one asked for.
    ClearMessage();
    SetErrorText(E.Message());
    return false;
  }
}

bool TrpSMTPMapi::BuildRecipients(TrpEmailMessage* M) {
  toRecipients_ = std::make_unique<TrpMailRecipients>(M->Recipients(), MAPI_TO);
  ccRecipients_ = std::make_unique<TrpMailRecipients>(M->CarbonCopy(), MAPI_CC);
  bccRecipients_ = std::make_unique<TrpMailRecipients>(M->BlindCarbonCopy(), MAPI_BCC);
  recipientNames_.clear();
  recips_.clear();
  for (const TrpMailRecipients* list : {toRecipients_.get(), ccRecipients_.get(), bccRecipients_.get()})
    for (Integer i = 0; i < list->Count(); ++i) {
      std::string name = list->GetRecipient(i);
      // The mail calls read a name up to its first byte 0: what follows would be dropped unseen.
      if (name.find('\0') != std::string::npos) return false;
      recipientNames_.push_back(std::move(name));
    }
  // Filled once the names no longer move.
  size_t next = 0;
  // Walks the lists in the same order as the first pass, so next keeps step with recipientNames_:
  // two "to" names and one carbon copy use entries 0, 1 and 2, the last with class MAPI_CC.
  for (const TrpMailRecipients* list : {toRecipients_.get(), ccRecipients_.get(), bccRecipients_.get()})
    for (Integer i = 0; i < list->Count(); ++i) {
      MapiRecipDesc recip{};
      recip.ulRecipClass = static_cast<ULONG>(list->RecipientClass());
      recip.lpszName = recipientNames_[next++].data();
      recips_.push_back(recip);
    }
  return true;
}

bool TrpSMTPMapi::BuildAttachments(TrpEmailMessage* M) {
  files_.clear();
  filePaths_.clear();
  fileNames_.clear();
  for (Integer i = 0; i < M->Attachments()->Count(); ++i) {
    const std::string path = M->Attachments()->Strings(i);
    // One absent file drops the paths gathered so far. No record has been made yet, since files_
    // is filled only after every path has passed.
    if (!FileExists(path)) {
      filePaths_.clear();
      fileNames_.clear();
      return false;
    }
    filePaths_.push_back(path);
    fileNames_.push_back(ExtractAttachmentName(path));
  }
  // A second pass, because a growing vector moves its strings, and a short string keeps its
  // characters inside itself: a pointer taken during the first loop could be left dangling.
  for (size_t i = 0; i < filePaths_.size(); ++i) {
    MapiFileDesc file{};
    file.nPosition = 0xFFFFFFFF;
    file.lpszFileName = fileNames_[i].data();
    file.lpszPathName = filePaths_[i].data();
    files_.push_back(file);
  }
  return true;
}

void TrpSMTPMapi::ClearMessage() {
  files_.clear();
  recips_.clear();
  noteText_.clear();
  // Emptied together with the vectors it points into. The strings behind the recipient and file
  // records stay until the next build replaces them.
  message_ = {};
}

void TrpSMTPMapi::ReportError(ULONG Code, const std::string& Detail) {
  const std::string text = Code < kMapiCodeTexts.size() ? kMapiCodeTexts[Code] : "";
  SetErrorText(Detail.empty() ? text : text + ": " + Detail);
}

std::string TrpSMTPMapi::ExtractAttachmentName(const std::string& Path) {
  // "C:\data\a.pdf" is cut at index 7 and gives "a.pdf", and "C:a.pdf" gives the same through the
  // colon. A path that ends in a separator gives an empty name.
  const size_t cut = Path.find_last_of("\\/:");
  return cut == std::string::npos ? Path : Path.substr(cut + 1);
}

