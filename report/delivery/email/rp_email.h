// TrpEmail: e-mails reports.  Each report added is printed to a file in the format its e-mail
// settings name (PDF by default), the files are attached to one message, and the message goes to
// the registered sender; optionally the e-mail dialog lets the user edit it first.  Afterwards each
// report has its own settings back, the sender logs off and the files this send wrote are deleted
// when the settings ask for it.
//
// Each Send mails the reports added since the last one, whatever its outcome (a dialog cancelled
// leaves nothing queued).  While the reports print and the message goes, the program's other
// windows take no input (TTaskWindowsDisabled), and the keys go back where they were afterwards.
//
// Send raises nothing: it answers whether the sender took the message, and every failure ("Report
// Not Found", "No file device found for ReportFormat, <format>", "Invalid Device", a device's or
// the report's error, the dialog's) reaches the sender's OnError with its text.  A file is deleted
// only when this send wrote it and the sender read it already: a message handed over to the desktop
// mail program keeps its files, which that program reads later.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/classes/components/object.h"
#include "platform/core/runtime/units.h"

class TrpDevice;
class TrpEmailMessage;
class TrpEmailSettings;
class TrpFileDevice;
class TrpProducer;
class TrpSMTPCustom;

class TrpEmail : public TObject {
  PR_CLASS(TrpEmail, TObject)

 public:
  TrpEmail();
  ~TrpEmail() override;

  void AddReport(TrpProducer* Report);
  // Prints the reports, sends the message (through the dialog when the first report's settings
  // ask for it, or ConfirmTemplateRecipients) and cleans up; whether the sender took the message.
  bool Send();
  // What the last Send failed with, as the sender's error event heard it; "" after a send taken,
  // or one the user cancelled in the dialog.
  const std::string& Failure() const { return failure_; }

  // The sender takes the host, login and preview setting of the working settings.
  virtual void ConfigureMailer();
  // A new message of the working settings (the caller owns it); Date is today's short date.
  virtual TrpEmailMessage* CreateMessage();

  // A new device of DeviceClass owned by the first report, when the class is a file device (the PDF
  // device takes Report's PDF settings, the text file device its text file type); else nil.
  TrpFileDevice* CreateFileDevice(TClass DeviceClass, TrpProducer* Report);
  // The first device of Report's publisher that is the registered screen device's class or descends
  // from it; nil when none.
  TrpDevice* FindScreenDevice(TrpProducer* Report);
  // Report's own e-mail file name made whole: the document name when empty, ending in Device's
  // extension (case-sensitive).  The name (a template's or the user's, rtm's --file) is only the
  // attachment's shown name: its last part, in a new folder of this send's own under the temporary
  // folder (made here, removed by the clean-up), so that no file the send did not make is written
  // or deleted.
  void PrepareFileName(TrpProducer* Report, TrpDevice* Device);

  // The e-mail dialog is shown before sending to recipients the first report's settings name, also
  // when the settings do not ask for it (ShowEmailDialog): a template's recipients are not mailed
  // unseen.  Set for a report's SendMail (the preview's E-mail button); a program that names the
  // recipients itself leaves it clear.
  bool ConfirmTemplateRecipients = false;

  TrpEmailSettings* EmailSettings() const { return emailSettings_.get(); }
  TrpSMTPCustom* Mailer() const { return mailer_.get(); }
  TrpProducer* Producer() const { return producer_; }

 private:
  bool SendOnce();
  bool ShowEmailDialog();
  bool SendReports();
  // Prints one report to its file and adds the file to Message; whether the file was written.
  void SendReport(TrpProducer* Report, TrpEmailMessage* Message);
  // Deletes the files this send wrote (when their reports ask for it), unless the sender handed
  // them over to a program that reads them later.
  void DeleteWrittenFiles(bool HandedOver);
  // A new folder for one attachment under the temporary folder (mode 0700); its program path,
  // ending with a delimiter.  EEmailError when none can be made.
  std::string MakeAttachmentFolder();
  // Removes the empty attachment folders this send made; when the message was handed over, leaves
  // the others to the desktop mail program, marked for a later send's sweep unless they hold a file
  // the report's settings keep (writtenFiles_).
  void RemoveAttachmentFolders(bool HandedOver);

  std::unique_ptr<TrpEmailSettings> emailSettings_;
  TrpProducer* producer_ = nullptr;
  std::vector<TrpProducer*> reports_;
  std::unique_ptr<TrpSMTPCustom> mailer_;
  // The files this send wrote, with whether their report asks for them to be deleted.
  std::vector<std::pair<std::string, bool>> writtenFiles_;
  std::string failure_;
  // The attachment folders this send made (native paths).
  std::vector<std::string> attachmentFolders_;
};

// The empty file a send drops into an attachment folder it hands to the desktop mail program: a
// later send removes, once they are a day old, only the attachment folders holding it.
inline constexpr char kEmailHandedOverMarker[] = ".rp-email-handed-over";

// Registers the simple-mail sender as the library's sender and lets the producers' SendMail reach
// a TrpEmail; its finalisation undoes both.
extern const Unit rpEmailUnit;
