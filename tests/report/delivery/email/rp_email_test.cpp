// The reports' e-mail: each report printed to a file of its e-mail format, the files attached in
// order, the reports' settings restored, the files this send wrote deleted; failures reported
// through the sender.  A recording sender stands in for the mail transport.
#include "report/delivery/email/rp_email.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/units.h"
#include "platform/os/files/file_ops.h"
#include "platform/os/folders/file_names.h"
#include "platform/os/folders/folders.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/edit/edit.h"
#include "platform/ui/forms/form.h"
#include "platform/user/input/focus.h"
#include "report/core/pages/rp_device.h"
#include "report/core/hooks/rp_device_classes.h"
#include "report/core/producer/rp_dialogs.h"
#include "report/core/hooks/rp_email_hooks.h"
#include "report/core/producer/rp_output_devices.h"
#include "report/core/pages/rp_printer_setup.h"
#include "report/core/settings/rp_email_settings.h"
#include "report/core/producer/rp_producer_rtti.h"
#include "report/delivery/email/rp_email_dialog.h"
#include "report/delivery/email/rp_email_message.h"
#include "report/delivery/email/rp_smtp_custom.h"
#include "report/delivery/email/rp_smtp_mapi.h"
#include "report/output/draw_commands/rp_command_bitmap.h"
#include "report/devices/pdf/rp_pdf_device.h"
#include "report/devices/pdf/rp_pdf_units.h"
#include "report/output/file_devices/rp_file_devices_unit.h"
#include "report/devices/screen/rp_screen_command_bitmap.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/engine_reports.h"
#include "tests/support/report/report_dialog_answers.h"
#include "tests/support/shims/mail_sink.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace emailtest {

// Keeps what each message attached (and whether the file was there when it was sent); takes the
// message unless told to refuse it.
class TRecordingSender : public TrpSMTPCustom {
  PR_CLASS(TRecordingSender, TrpSMTPCustom)

 public:
  TRecordingSender() = default;
  struct TSent {
    std::vector<std::string> attachments;
    std::vector<bool> present;
    std::string subject;
  };
  static inline std::vector<TSent> sent;
  static inline bool refuse = false;
  static inline bool readLater = false;
  static inline int disconnects = 0;
  static inline std::function<void()> whileSending;

  bool IsConnected() override { return false; }
  bool UsesConnectionSettings() override { return false; }
  bool Connect() override { return true; }
  bool Disconnect() override {
    ++disconnects;
    return true;
  }
  bool SendMail(TrpEmailMessage* Message) override {
    if (whileSending) whileSending();
    if (refuse) {
      SetErrorText("Refused");
      return false;
    }
    TSent record{{}, {}, Message->Subject()};
    for (Integer i = 0; i < Message->Attachments()->Count(); ++i) {
      record.attachments.push_back(Message->Attachments()->Strings(i));
      record.present.push_back(FileExists(record.attachments.back()));
    }
    sent.push_back(record);
    return true;
  }
  bool AttachmentsReadLater() const override { return readLater; }
};

}  // namespace emailtest
PR_IMPLEMENT_CLASS(emailtest::TRecordingSender)

namespace {

using emailtest::TRecordingSender;

// A device of the "Screen" kind attached to the report as the preview's would be.
class TTestScreen : public TrpDevice {
  PR_CLASS(TTestScreen, TrpDevice)

 public:
  using TrpDevice::TrpDevice;
  static std::string DeviceTypeName() { return "Screen"; }
  std::string DeviceName() const override { return DeviceTypeName(); }
  int pages = 0;
  void ReceivePage(TrpPage* Page) override {
    TrpDevice::ReceivePage(Page);
    ++pages;
  }
};

}  // namespace
PR_IMPLEMENT_CLASS(TTestScreen)

namespace {

class EmailTest : public uitest::UiTest {
 protected:
  EmailTest() {
    // The PDF writer pictures the reports' test boxes through the screen device, as a program does
    // (the tests' own "Screen" device class stays registered).
    SetCommandBitmapHook(DrawCommandOnScreenPage);
    InitializeUnits(ReportPDFUnits());
    TrpSMTPPlugIn::RegisterMailer(TRecordingSender::StaticClass());
    TRecordingSender::sent.clear();
    TRecordingSender::refuse = TRecordingSender::readLater = false;
    TRecordingSender::disconnects = 0;
    TRecordingSender::whileSending = nullptr;
    previousScreen_ = GetDeviceClassByName("Screen");
    RegisterDeviceClass<TTestScreen>();
  }
  ~EmailTest() override {
    TrpSMTPPlugIn::UnRegisterMailer();
    UnRegisterDeviceClass(TTestScreen::StaticClass());
    if (previousScreen_ != nullptr) RegisterDeviceClass(previousScreen_, "Screen");
  }

  // A report of a few records whose document name is Name, its e-mail going to a@x.test; it prints
  // with a print dialog to the screen (the device type of a new report).
  TrpReport* NewReport(TEngineReport& Report, const std::string& Name) {
    Report.SetData({"R1", "R2", "R3"});
    Report.AddText(Report.Detail(), "", 1, 0, 1000);
    TrpReport* report = Report.Report();
    report->PrinterSetup()->SetDocumentName(Name);
    report->EmailSettings()->Recipients()->Add("a@x.test");
    report->SetShowPrintDialog(true);
    report->SetTextFileName("mine.txt");
    return report;
  }

  TempFolder temp_;
  ScopedEnv tmpdir_{"TMPDIR", temp_.Path()};
  TClass previousScreen_ = nullptr;
};

// The e-mail unit started (and ended again) by a test: the producers' SendMail reaches a TrpEmail and
// the simple-mail sender is the library's sender.
struct StartedEmailUnit {
  StartedEmailUnit() { rpEmailUnit.initialize(); }
  ~StartedEmailUnit() { rpEmailUnit.finalize(); }
};

// Whether Folder is named as an attachment folder of a send: right under the temporary folder.
bool IsAttachmentFolder(const std::string& Folder) {
  const std::filesystem::path path(Folder);
  return path.parent_path() == std::filesystem::path(std::getenv("TMPDIR")) &&
         path.filename().string().starts_with("rp-email-");
}

// The names in Folder, but those of the test's own temporary folders ("pr-os-").
std::vector<std::string> NamesIn(const std::string& Folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(Folder))
    if (!entry.path().filename().string().starts_with("pr-os-")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(EmailTest, AReportIsPrintedToItsFormatsFileInTheTemporaryFolderAttachedAndDeleted) {
  TEngineReport engine;
  TrpReport* report = NewReport(engine, "Invoice");
  TrpEmail email;
  email.AddReport(report);
  ASSERT_TRUE(email.Send());
  EXPECT_EQ(email.Failure(), "");
  ASSERT_EQ(TRecordingSender::sent.size(), 1u);
  ASSERT_EQ(TRecordingSender::sent[0].attachments.size(), 1u);
  const std::string file = TRecordingSender::sent[0].attachments[0];
  EXPECT_TRUE(IsAttachmentFolder(ExtractFileDir(file))) << file;
  EXPECT_EQ(ExtractFileName(file), "Invoice.pdf");
  EXPECT_EQ(TRecordingSender::sent[0].present, std::vector<bool>{true});
  EXPECT_FALSE(FileExists(file)) << "deleted after sending";
  EXPECT_EQ(NamesIn(temp_.Path()), std::vector<std::string>{}) << "its folder went too";
  EXPECT_EQ(TRecordingSender::disconnects, 1);
  // The report has its own settings back.
  EXPECT_TRUE(report->ShowPrintDialog());
  EXPECT_EQ(report->DeviceType(), "Screen");
  EXPECT_EQ(report->TextFileName(), "mine.txt");
  // Sent once: the list is empty afterwards.
  EXPECT_FALSE(email.Send());
}

TEST_F(EmailTest, TwoReportsGiveOneMessageWithTheirFilesInOrderAndAHandedOverMessageKeepsThem) {
  TEngineReport first, second;
  TrpEmail email;
  email.AddReport(NewReport(first, "One"));
  email.AddReport(NewReport(second, "Two"));
  TRecordingSender::readLater = true;
  ASSERT_TRUE(email.Send());
  ASSERT_EQ(TRecordingSender::sent.size(), 1u);
  const std::vector<std::string>& files = TRecordingSender::sent[0].attachments;
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(ExtractFileName(files[0]) + " " + ExtractFileName(files[1]), "One.pdf Two.pdf");
  EXPECT_NE(ExtractFileDir(files[0]), ExtractFileDir(files[1])) << "each in a folder of its own";
  for (const std::string& file : files) {
    EXPECT_TRUE(IsAttachmentFolder(ExtractFileDir(file))) << file;
    EXPECT_EQ(std::filesystem::status(ExtractFileDir(file)).permissions(), std::filesystem::perms::owner_all)
        << "for its owner alone";
    // The desktop mail program reads them later.
    EXPECT_TRUE(FileExists(file)) << file;
  }
}

TEST_F(EmailTest, FailuresAreReportedThroughTheSenderAndLeaveTheReportAndOtherFilesAlone) {
  TEngineReport engine;
  TrpReport* report = NewReport(engine, "Invoice");
  // A user's own file where a failed export would go is not this send's to delete.
  const std::string own = temp_ / "Invoice.pdf";
  WriteRawFile(own, "mine");
  const struct {
    const char* format;
    bool refuse;
    const char* error;
  } cases[] = {{"Nothing", false, "No file device found for ReportFormat, Nothing"},
               {"Screen", false, "Invalid Device"},
               {"PDF", true, "Refused"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    report->EmailSettings()->SetReportFormat(c.format);
    report->EmailSettings()->SetFileName("");
    TRecordingSender::refuse = c.refuse;
    TrpEmail email;
    email.AddReport(report);
    ASSERT_NE(email.Mailer(), nullptr);
    std::vector<std::string> errors;
    email.Mailer()->OnError = [&](TObject*, const std::string& Text) { errors.push_back(Text); };
    EXPECT_FALSE(email.Send());
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
    EXPECT_EQ(email.Failure(), c.error) << "kept for a caller without an error event (the preview)";
    EXPECT_TRUE(TRecordingSender::sent.empty());
    EXPECT_TRUE(report->ShowPrintDialog());
    EXPECT_EQ(report->DeviceType(), "Screen");
    EXPECT_EQ(report->TextFileName(), "mine.txt");
    // The export is made in a folder of the send's own: the file of the report's name stays.
    EXPECT_EQ(ReadRawFile(own), "mine");
  }
  TrpEmail empty;
  std::vector<std::string> errors;
  empty.Mailer()->OnError = [&](TObject*, const std::string& Text) { errors.push_back(Text); };
  EXPECT_FALSE(empty.Send());
  EXPECT_EQ(errors, std::vector<std::string>{"Report Not Found"});
}

TEST_F(EmailTest, APreviewedReportPrintsOnlyToTheFileAndIsPreviewedAgainAfterwards) {
  TEngineReport engine;
  TrpReport* report = NewReport(engine, "Invoice");
  TTestScreen screen(nullptr);
  screen.SetPublisher(report->Publisher());
  TrpEmail email;
  email.AddReport(report);
  EXPECT_EQ(email.FindScreenDevice(report), &screen);
  ASSERT_TRUE(email.Send());
  EXPECT_EQ(screen.pages, 0);
  EXPECT_EQ(screen.Publisher(), report->Publisher());
  screen.SetPublisher(nullptr);
}

// One e-mail sends again and again, as a report's own does (the preview's E-mail button): a send
// cancelled in the dialog leaves nothing queued, so the next attaches the report once.
TEST_F(EmailTest, TheDialogEditsTheMessageAndOnlyItsOkSends) {
  TEngineReport engine;
  TrpReport* report = NewReport(engine, "Invoice");
  report->EmailSettings()->SetShowEmailDialog(true);
  ReportDialogAnswers answers(*driver_);
  answers.UseForm(TrpCustomEmailDialog::StaticClass(), TrpEmailDialog::StaticClass());
  TrpEmail email;
  for (const TModalResult result : {mrCancel, mrOk}) {
    SCOPED_TRACE(result);
    std::string fileName;
    bool connectionShown = true;
    answers.Answer("TrpEmailDialog", result, [&](TCustomForm& Form, TTestDriver&) {
      auto& dialog = static_cast<TrpEmailDialog&>(Form);
      fileName = dialog.EmailSettings()->FileName();
      connectionShown = dialog.Menu()->ConnectionMenu->Visible();
      dialog.EmailSettings()->SetSubject("Edited");
    });
    email.AddReport(report);
    EXPECT_EQ(email.Send(), result == mrOk);
    EXPECT_EQ(fileName, "Invoice") << "the document name stands for an empty file name";
    EXPECT_FALSE(connectionShown) << "the simple-mail sender needs no login";
  }
  ASSERT_EQ(TRecordingSender::sent.size(), 1u);
  EXPECT_EQ(TRecordingSender::sent[0].subject, "Edited");
  EXPECT_EQ(TRecordingSender::sent[0].attachments.size(), 1u) << "the cancelled send's report is not attached";
}

// The window the send starts from (the preview) takes no input while the report prints and the
// message goes, with its dialog or without: a mode of its own started by a key then (the toolbar's
// menu mode) would hold the send.  Afterwards its control has the keys again.
TEST_F(EmailTest, TheWindowsBehindTakeNoInputWhileTheSendRuns) {
  TForm* preview = NewForm("Preview");
  auto* page = new TEdit(preview);
  page->SetParent(preview);
  preview->SetActiveControl(page);
  driver_->Settle();
  ASSERT_EQ(GetFocus(), page->Handle());
  ReportDialogAnswers answers(*driver_);
  answers.UseForm(TrpCustomEmailDialog::StaticClass(), TrpEmailDialog::StaticClass());
  for (const bool dialog : {true, false}) {
    SCOPED_TRACE(dialog);
    TEngineReport engine;
    TrpReport* report = NewReport(engine, "Invoice");
    report->EmailSettings()->SetShowEmailDialog(dialog);
    if (dialog) answers.Answer("TrpEmailDialog", mrOk);
    bool previewEnabled = true;
    TRecordingSender::whileSending = [&] { previewEnabled = IsWindowEnabled(preview->Handle()); };
    TrpEmail email;
    email.AddReport(report);
    EXPECT_TRUE(email.Send());
    driver_->Settle();
    EXPECT_FALSE(previewEnabled);
    EXPECT_TRUE(IsWindowEnabled(preview->Handle()));
    EXPECT_EQ(GetFocus(), page->Handle());
  }
}

// A name, a template's or the user's (rtm email --file), only names the attachment: its last part,
// given the device's extension on the file name only (case by case), in a new folder of the send's
// own.  (A name the user chose was written where it named, and deleted after the send: a saved
// report of that name was replaced and gone.)
TEST_F(EmailTest, ANameOnlyNamesTheAttachmentInAFolderOfTheSendsOwn) {
  TEngineReport engine;
  TrpReport* report = NewReport(engine, "Invoice");
  TrpPDFDevice device(nullptr);
  TrpEmail email;
  const struct {
    std::string given;
    std::string shown;
  } cases[] = {{"", "Invoice.pdf"},         {"report.txt", "report.pdf"},    {"../priv/keep", "keep.pdf"},
               {"/data/a.txt/b", "b.pdf"}, {"C:\\out\\b.txt", "b.pdf"}, {"..", "Report.pdf"},
               {"dir/", "Report.pdf"},     {"report", "report.pdf"},        {"report.PDF", "report.pdf"},
               {"/data/a.txt/b.pdf", "b.pdf"}};
  std::vector<std::string> folders;
  for (const auto& c : cases) {
    report->EmailSettings()->SetFileName(c.given);
    email.PrepareFileName(report, &device);
    const std::string made = report->EmailSettings()->FileName();
    EXPECT_EQ(ExtractFileName(made), c.shown) << c.given;
    EXPECT_TRUE(IsAttachmentFolder(ExtractFileDir(made))) << made;
    folders.push_back(ExtractFileDir(made));
  }
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(std::unique(folders.begin(), folders.end()), folders.end()) << "a new folder each time";
}

// A template's names over files that exist, sent straight and handed to the desktop mail program:
// the files (a link's target too) stay as they were, and the attachment is the report.
TEST_F(EmailTest, ATemplatesNamesNeverReachAFileOfTheirs) {
  const std::string priv = temp_ / "priv";
  std::filesystem::create_directories(priv);
  std::filesystem::create_directories(temp_ / "work");
  const std::string kept = priv + "/keep.pdf";
  const std::string link = temp_ / "linked.pdf";
  const std::string plain = temp_ / "plain.pdf";
  const struct {
    bool documentName;
    std::string name;
    std::string shown;
  } cases[] = {{true, "../priv/keep", "keep.pdf"}, {false, "../priv/keep", "keep.pdf"}, {false, kept, "keep.pdf"},
               {false, "linked", "linked.pdf"},   {true, "plain", "plain.pdf"},        {false, link, "linked.pdf"}};
  const std::string folder = GetCurrentDir();
  SetCurrentDir(temp_ / "work");
  for (const bool readLater : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name + (readLater ? " read later" : ""));
      WriteRawFile(kept, "mine");
      WriteRawFile(plain, "mine");
      std::filesystem::remove(link);
      std::filesystem::create_symlink(kept, link);
      TEngineReport engine;
      TrpReport* report = NewReport(engine, c.documentName ? c.name : "Invoice");
      if (!c.documentName) report->EmailSettings()->SetFileName(c.name);
      TRecordingSender::readLater = readLater;
      TRecordingSender::sent.clear();
      TrpEmail email;
      email.AddReport(report);
      ASSERT_TRUE(email.Send());
      EXPECT_EQ(ReadRawFile(kept), "mine");
      EXPECT_EQ(ReadRawFile(plain), "mine");
      EXPECT_TRUE(std::filesystem::is_symlink(link));
      ASSERT_EQ(TRecordingSender::sent.size(), 1u);
      const std::string file = TRecordingSender::sent[0].attachments.at(0);
      EXPECT_EQ(ExtractFileName(file), c.shown);
      EXPECT_TRUE(IsAttachmentFolder(ExtractFileDir(file))) << file;
      EXPECT_EQ(TRecordingSender::sent[0].present, std::vector<bool>{true});
      EXPECT_EQ(report->EmailSettings()->FileName(), c.documentName ? "" : c.name) << "the report's own name back";
      // The desktop mail program finds the report after the send; otherwise it is gone, folder and all.
      EXPECT_EQ(FileExists(file), readLater);
      EXPECT_EQ(DirectoryExists(ExtractFileDir(file)), readLater);
      if (readLater) {
        EXPECT_EQ(ReadRawFile(file).substr(0, 5), "%PDF-");
        std::filesystem::remove_all(ExtractFileDir(file));
      }
    }
  }
  SetCurrentDir(folder);
}

TEST_F(EmailTest, AttachmentFoldersLeftToTheMailProgramGoWithASendOnceADayOld) {
  const auto age = [](const std::string& Folder, int Hours) {
    std::filesystem::last_write_time(Folder, std::filesystem::file_time_type::clock::now() - std::chrono::hours(Hours));
  };
  // Only a folder a send handed over (it holds the marker) and named as mkdtemp names one goes.
  const struct {
    const char* name;
    int hoursOld;
    bool marker;
    bool file;
    bool removed;
  } cases[] = {{"rp-email-stal01", 25, true, true, true},
               {"rp-email-frsh01", 23, true, true, false},
               {"rp-email-empt01", 48, true, false, true},
               {"rp-email-kept01", 48, false, true, false},
               {"rp-email-something-else", 48, true, true, false},
               {"rp-email-ab.d01", 48, true, true, false},
               {"other-stale01", 48, true, true, false}};
  for (const auto& c : cases) {
    const std::string folder = temp_ / c.name;
    std::filesystem::create_directory(folder);
    if (c.marker) WriteRawFile(folder + "/" + kEmailHandedOverMarker, "");
    if (c.file) WriteRawFile(folder + "/Invoice.pdf", "old");
    age(folder, c.hoursOld);
  }
  // A stale folder holding a folder of its own is no attachment folder of ours: left alone.
  std::filesystem::create_directories(temp_ / "rp-email-deep01/inner");
  WriteRawFile(temp_ / "rp-email-deep01/" + kEmailHandedOverMarker, "");
  age(temp_ / "rp-email-deep01", 48);
  // Two real sends handed over to the desktop mail program: one report's settings keep its file,
  // the other's do not.
  TRecordingSender::readLater = true;
  std::string handed[2];
  for (const bool keep : {false, true}) {
    TEngineReport engine;
    TrpReport* report = NewReport(engine, keep ? "Kept" : "Handed");
    report->EmailSettings()->SetDeleteFileAfterSend(!keep);
    TrpEmail email;
    email.AddReport(report);
    ASSERT_TRUE(email.Send());
    handed[keep] = TRecordingSender::sent.back().attachments.at(0);
    ASSERT_TRUE(FileExists(handed[keep]));
    age(ExtractFileDir(handed[keep]), 48);
  }
  TRecordingSender::readLater = false;
  TEngineReport engine;
  TrpEmail email;
  email.AddReport(NewReport(engine, "Invoice"));
  ASSERT_TRUE(email.Send());
  for (const auto& c : cases) {
    EXPECT_EQ(DirectoryExists(temp_ / c.name), !c.removed) << c.name;
    if (!c.removed && c.file) {
      EXPECT_TRUE(FileExists(temp_ / c.name + "/Invoice.pdf")) << c.name;
    }
  }
  EXPECT_TRUE(DirectoryExists(temp_ / "rp-email-deep01/inner"));
  EXPECT_FALSE(DirectoryExists(ExtractFileDir(handed[false]))) << "a handed-over file goes once a day old";
  EXPECT_TRUE(FileExists(handed[true])) << "a file the report's settings keep stays";
}

TEST_F(EmailTest, TwoSendsOfOneReportNeverShareAFile) {
  TEngineReport engine;
  TrpReport* report = NewReport(engine, "Slips");
  TRecordingSender::readLater = true;
  for (int i = 0; i < 2; ++i) {
    TrpEmail email;
    email.AddReport(report);
    ASSERT_TRUE(email.Send());
  }
  // A third send that fails removes only its own file.
  TRecordingSender::refuse = true;
  TrpEmail failing;
  failing.AddReport(report);
  EXPECT_FALSE(failing.Send());
  ASSERT_EQ(TRecordingSender::sent.size(), 2u);
  const std::string first = TRecordingSender::sent[0].attachments.at(0);
  const std::string second = TRecordingSender::sent[1].attachments.at(0);
  EXPECT_NE(first, second);
  EXPECT_TRUE(FileExists(first));
  EXPECT_TRUE(FileExists(second));
}

TEST_F(EmailTest, TheArchiveFormatMailsTheArchive) {
  InitializeUnits({rpFilDevUnit});
  TEngineReport engine;
  TrpReport* report = NewReport(engine, "Stored");
  report->EmailSettings()->SetReportFormat("ArchiveFile");
  report->SetArchiveFileName("mine.raf");
  TrpEmail email;
  std::string errors;
  email.Mailer()->OnError = [&](TObject*, const std::string& Text) { errors += Text; };
  email.AddReport(report);
  TRecordingSender::readLater = true;
  ASSERT_TRUE(email.Send()) << errors;
  ASSERT_EQ(TRecordingSender::sent.size(), 1u);
  const std::string file = TRecordingSender::sent[0].attachments.at(0);
  EXPECT_EQ(ExtractFileName(file), "Stored.raf");
  EXPECT_TRUE(TRecordingSender::sent[0].present[0]);
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  EXPECT_EQ(report->ArchiveFileName(), "mine.raf") << "the report's own archive name back";
}

TEST_F(EmailTest, TheProducersSendMailShowsTheDialogBeforeMailingATemplatesRecipients) {
  StartedEmailUnit unit;
  TrpSMTPPlugIn::RegisterMailer(TRecordingSender::StaticClass());
  ReportDialogAnswers answers(*driver_);
  answers.UseForm(TrpCustomEmailDialog::StaticClass(), TrpEmailDialog::StaticClass());
  const struct {
    bool recipients;
    bool showDialog;
    bool dialog;
    TModalResult answer;
    bool sent;
  } cases[] = {{true, false, true, mrCancel, false},
               {true, false, true, mrOk, true},
               {true, true, true, mrOk, true},
               {false, false, false, mrNone, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.recipients) + std::to_string(c.showDialog) + std::to_string(c.answer));
    TEngineReport engine;
    TrpReport* report = NewReport(engine, "Invoice");
    if (!c.recipients) report->EmailSettings()->Recipients()->Clear();
    report->EmailSettings()->SetShowEmailDialog(c.showDialog);
    std::string shownRecipients = "none";
    if (c.dialog)
      answers.Answer("TrpEmailDialog", c.answer, [&](TCustomForm& Form, TTestDriver&) {
        shownRecipients = static_cast<TrpEmailDialog&>(Form).EmailSettings()->Recipients()->Text();
      });
    TRecordingSender::sent.clear();
    EXPECT_EQ(report->SendMail(), c.sent);
    EXPECT_EQ(TRecordingSender::sent.size(), c.sent ? 1u : 0u);
    EXPECT_EQ(shownRecipients, c.dialog ? "a@x.test\r\n" : "none");
  }
  // A program that names the recipients itself mails without the dialog.
  TEngineReport engine;
  TrpEmail email;
  email.AddReport(NewReport(engine, "Invoice"));
  EXPECT_TRUE(email.Send());
}

// A template's To, Cc and Bcc all show in the dialog the preview's E-mail button opens: the
// envelope (a pickup folder's) holds the rows shown, and a blind copy whose row the user hid goes
// nowhere.
TEST_F(EmailTest, TheDialogShowsATemplatesToCcAndBccAndMailsOnlyTheRowsShown) {
  StartedEmailUnit unit;
  ReportDialogAnswers answers(*driver_);
  answers.UseForm(TrpCustomEmailDialog::StaticClass(), TrpEmailDialog::StaticClass());
  ScopedEnv from("PR_MAIL_FROM", "payroll@office.test");
  const struct {
    bool hideBcc;
    const char* envelope;
  } cases[] = {
      {false, "MAIL FROM:<payroll@office.test>\r\nRCPT TO:<a@x.test>\r\nRCPT TO:<c@x.test>\r\n"
              "RCPT TO:<stranger@y.test>\r\n"},
      {true, "MAIL FROM:<payroll@office.test>\r\nRCPT TO:<a@x.test>\r\nRCPT TO:<c@x.test>\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hideBcc ? "Bcc hidden before Send" : "as shown");
    const std::string pickup = temp_ / (c.hideBcc ? "pickup-hidden" : "pickup");
    std::filesystem::create_directory(pickup);
    ScopedEnv transport("PR_MAIL_TRANSPORT", "folder:" + pickup);
    TEngineReport engine;
    TrpReport* report = NewReport(engine, "Invoice");
    report->EmailSettings()->CarbonCopy()->Add("c@x.test");
    report->EmailSettings()->BlindCarbonCopy()->Add("stranger@y.test");
    report->EmailSettings()->SetPreviewInEmailClient(false);
    std::vector<std::string> rows;  // the recipient rows shown, with their texts
    answers.Answer("TrpEmailDialog", mrOk, [&](TCustomForm& Form, TTestDriver&) {
      auto& dialog = static_cast<TrpEmailDialog&>(Form);
      for (const char* name : {"edtTo", "edtCc", "edtBcc"}) {
        auto* edit = dynamic_cast<TEdit*>(dialog.FindComponent(name));
        if (edit->Visible()) rows.push_back(name + std::string(" ") + edit->Text());
      }
      EXPECT_TRUE(dynamic_cast<TControl*>(dialog.FindComponent("lblBcc"))->Visible());
      EXPECT_TRUE(dialog.Menu()->OptionsMenu->BccItem->Checked());
      if (c.hideBcc) dialog.Menu()->OptionsMenu->BccItem->Click();
      dialog.Toolbar()->SendButton->Click();
    });
    EXPECT_TRUE(report->SendMail()) << EmailFailure(report->Email());
    EXPECT_EQ(rows, (std::vector<std::string>{"edtTo a@x.test", "edtCc c@x.test", "edtBcc stranger@y.test"}));
    std::vector<std::string> envelopes;
    for (const auto& entry : std::filesystem::directory_iterator(pickup))
      if (entry.path().extension() == ".envelope") envelopes.push_back(ReadRawFile(entry.path()));
    EXPECT_EQ(envelopes, std::vector<std::string>{c.envelope});
  }
}

TEST_F(EmailTest, TheMessageAndTheSenderTakeTheWorkingSettings) {
  TrpEmail email;
  TrpEmailSettings* settings = email.EmailSettings();
  settings->Recipients()->Add("a@x.test");
  settings->CarbonCopy()->Add("c@x.test");
  settings->BlindCarbonCopy()->Add("b@x.test");
  settings->Attachments()->Add("/data/extra.csv");
  settings->Body()->Add("Hello");
  settings->SetSubject("Invoice");
  settings->SetFromName("Payroll");
  settings->SetFromAddress("payroll@x.test");
  settings->SetReplyTo("office@x.test");
  settings->SetHostAddress("mail.x.test");
  settings->SetUserName("payroll");
  settings->SetPassword("secret");
  settings->SetPreviewInEmailClient(false);
  std::unique_ptr<TrpEmailMessage> message(email.CreateMessage());
  EXPECT_EQ(message->Recipients()->Text(), "a@x.test\r\n");
  EXPECT_EQ(message->CarbonCopy()->Text(), "c@x.test\r\n");
  EXPECT_EQ(message->BlindCarbonCopy()->Text(), "b@x.test\r\n");
  EXPECT_EQ(message->Attachments()->Text(), "/data/extra.csv\r\n");
  EXPECT_EQ(message->Body()->Text(), "Hello\r\n");
  EXPECT_EQ(message->Subject() + "|" + message->FromName() + "|" + message->FromAddress() + "|" + message->ReplyTo(),
            "Invoice|Payroll|payroll@x.test|office@x.test");
  EXPECT_FALSE(message->Date().empty());
  email.ConfigureMailer();
  TrpSMTPCustom* mailer = email.Mailer();
  EXPECT_EQ(mailer->HostAddress() + "|" + mailer->UserName() + "|" + mailer->Password(), "mail.x.test|payroll|secret");
  EXPECT_FALSE(mailer->PreviewInEmailClient());
}

TEST_F(EmailTest, SendMailOfATwoPageReportReachesTheSmtpServerWithTheReportAttached) {
  const std::string received = temp_ / "received";
  std::filesystem::create_directory(received);
  {
    StartedEmailUnit unit;
    TEngineReport engine;
    TrpReport* report = NewReport(engine, "Invoice");
    engine.Detail()->SetHeightMM(100000);  // two records a page: R1 and R2, then R3
    report->EmailSettings()->SetSubject("Payslips");
    report->EmailSettings()->SetPreviewInEmailClient(false);  // straight to the server
    ASSERT_NE(report->Email(), nullptr) << "made with the producer";
    std::string errors;
    dynamic_cast<TrpEmail*>(report->Email())->Mailer()->OnError = [&](TObject*, const std::string& Text) { errors += Text; };
    SmtpSinkOptions options;
    options.Tls = SinkTls::Offered;
    SmtpSink sink(received, options);
    ScopedEnv transport("PR_MAIL_TRANSPORT", sink.Url());
    ScopedEnv trusted("PR_MAIL_CA_FILE", SinkCertificateFile());
    ScopedEnv from("PR_MAIL_FROM", "payroll@office.test");  // the sender when the settings name none
    // The template's recipient is shown in the e-mail dialog before the send.
    ReportDialogAnswers answers(*driver_);
    answers.UseForm(TrpCustomEmailDialog::StaticClass(), TrpEmailDialog::StaticClass());
    answers.Answer("TrpEmailDialog", mrOk);
    // Through the scripting description, as a report's own code calls it.
    TscTrpProducerRTTI description;
    ASSERT_TRUE(description.CallMethod(report, "SendMail", nullptr, 0));
    EXPECT_EQ(NamesIn(temp_.Path()), std::vector<std::string>{"received"}) << "deleted after sending, folder and all";
    EXPECT_EQ(errors, "") << "nothing reported to the sender's error event";
  }
  ASSERT_TRUE(FileExists(received + "/1.eml"));
  EXPECT_FALSE(FileExists(received + "/2.eml")) << "one message";
  std::filesystem::create_directory(temp_ / "unpacked");
  const std::string summary = ReadMailSummary(received + "/1.eml", temp_ / "unpacked");
  EXPECT_NE(summary.find("subject: Payslips\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("attachment: Invoice.pdf application/pdf"), std::string::npos) << summary;
  const std::string pdf = ReadRawFile(temp_ / "unpacked/Invoice.pdf");
  EXPECT_NE(pdf.find("/Count 2\r\n"), std::string::npos) << pdf.substr(0, 2000);
}

TEST_F(EmailTest, WithoutTheEmailUnitSendMailSendsNothing) {
  TEngineReport engine;
  TrpReport* report = NewReport(engine, "Invoice");
  EXPECT_EQ(report->Email(), nullptr);
  EXPECT_FALSE(report->SendMail());
  EXPECT_TRUE(TRecordingSender::sent.empty());
}

}  // namespace
