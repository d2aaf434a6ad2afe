// The simple-mail sender: what it builds from a message, what it reports, and messages that reach
// a pickup folder or the desktop mail program's recording stand-in.
#include "report/delivery/email/rp_smtp_mapi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "report/delivery/email/rp_email.h"
#include "report/delivery/email/rp_email_message.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/shims/mail_sink.h"

namespace {

// Gives a mailer prepared messages under a temporary environment and checks three traces: the MAPI
// records it fills, the status and error events it raises, and the files left behind. The fixture
// sets the folder transport and search path, and its two handlers turn events into strings in one
// shared list. Tests therefore clear that list before a step whose events they compare alone.
// Local environment scopes switch the transport within a test. The closing plug-in test works
// apart from the fixture, on a class slot held for the whole process.
std::vector<std::string> SmtpFolderFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Member order matters here: temp_ comes first because transport_ and path_ build their values
// from it. The constructor body runs once all members exist, so the environment is already set
// when it fills the message.
class SmtpMapiTest : public ::testing::Test {
 protected:
  SmtpMapiTest() {
    std::filesystem::create_directory(temp_ / "out");
    WriteRecordingMailPrograms(temp_.Path());
    WriteRawFile(temp_ / "Report.pdf", "%PDF-1.3\n%%EOF\n");
    message_.Recipients()->Add("a@x.test");
    message_.Recipients()->Add("b@x.test");
    message_.CarbonCopy()->Add("c@y.test");
    message_.Body()->Add("a");
    message_.Body()->Add("b");
    message_.SetSubject("ใบแจ้งหนี้"_cp874.data());
    message_.Attachments()->Add(temp_ / "Report.pdf");
    mailer_.OnStatusChanged = [this](TObject*) { events_.push_back("status " + mailer_.Status()); };
    mailer_.OnError = [this](TObject*, const std::string& text) { events_.push_back("error " + text); };
  }

  std::vector<std::string> Sent() { return SmtpFolderFiles(temp_ / "out"); }

  TempFolder temp_;
  ScopedEnv transport_{"PR_MAIL_TRANSPORT", "folder:" + (temp_ / "out")};
  ScopedEnv from_{"PR_MAIL_FROM", "payroll@office.test"};
  // The slash joins the temporary folder to the first entry only, giving <temp>/bin, then /usr/bin
  // and /bin. Programs in the temporary bin are thus found before the system's own of the same
  // name.
  ScopedEnv path_{"PATH", temp_ / "bin:/usr/bin:/bin"};
  TrpEmailMessage message_;
  TrpSMTPMapi mailer_;
  std::vector<std::string> events_;
};

TEST_F(SmtpMapiTest, BuildMessageFillsTheRecordsFromTheMessage) {
  ASSERT_TRUE(mailer_.BuildMessage(&message_));
  const MapiMessage& m = mailer_.Message();
  // Each body line gets its own CR LF, the last one too, so "a" and "b" become six bytes.
  EXPECT_EQ(std::string(m.lpszNoteText), "a\r\nb\r\n");
  EXPECT_EQ(std::string(m.lpszSubject), std::string("ใบแจ้งหนี้"_cp874));
  ASSERT_EQ(m.nRecipCount, 3u);
  // Class 1 marks the direct recipients and 2 the carbon copy; the records keep list order, with
  // the copies after the recipients. The address travels in lpszName while lpszAddress stays null.
  const std::vector<std::pair<ULONG, std::string>> expected = {{1, "a@x.test"}, {1, "b@x.test"}, {2, "c@y.test"}};
  for (ULONG i = 0; i < m.nRecipCount; ++i) {
    EXPECT_EQ(m.lpRecips[i].ulRecipClass, expected[i].first);
    EXPECT_EQ(std::string(m.lpRecips[i].lpszName), expected[i].second);
    EXPECT_EQ(m.lpRecips[i].lpszAddress, nullptr);
  }
  ASSERT_EQ(m.nFileCount, 1u);
  // All bits set is -1 in an unsigned 32-bit field, which in MAPI means that the attachment has no
  // place within the text.
  EXPECT_EQ(m.lpFiles[0].nPosition, 0xFFFFFFFFu);
  EXPECT_EQ(std::string(m.lpFiles[0].lpszFileName), "Report.pdf");
  EXPECT_EQ(std::string(m.lpFiles[0].lpszPathName), temp_ / "Report.pdf");
  mailer_.ClearMessage();
  EXPECT_EQ(mailer_.Message().nRecipCount, 0u);
  EXPECT_EQ(mailer_.Message().lpszNoteText, nullptr);
}

TEST_F(SmtpMapiTest, AttachmentNamesFollowTheLastFolderSeparatorOfEitherKindOrTheDrive) {
  // A colon counts as a separator too, so "D:Report.pdf" loses its drive. In "C:\Temp/sub\a.txt"
  // the last separator is a backslash; cutting at the last slash would leave "sub\a.txt".
  for (const auto& [path, name] :
       std::vector<std::pair<std::string, std::string>>{{"C:\\Temp\\Report.pdf", "Report.pdf"},
                                                        {"D:Report.pdf", "Report.pdf"},
                                                        {"/tmp/mail/Report.pdf", "Report.pdf"},
                                                        {"C:\\Temp/sub\\a.txt", "a.txt"},
                                                        {"Report.pdf", "Report.pdf"}})
    EXPECT_EQ(TrpSMTPMapi::ExtractAttachmentName(path), name) << path;
}

// Codes 7 and 27 have no text, yet they still raise the error event, which is then recorded as
// "error " with nothing after it.
TEST_F(SmtpMapiTest, ErrorCodesReportTheirTexts) {
  for (const auto& [code, text] : std::vector<std::pair<ULONG, std::string>>{{0, "Success"},
                                                                             {2, "Undefined Falure"},
                                                                             {3, "Login Failure"},
                                                                             {7, ""},
                                                                             {11, "Attachment Not Found"},
                                                                             {18, "Text To Large"},
                                                                             {23, "Network Failure"},
                                                                             {25, "Invalid Recipient(s)"},
                                                                             {26, "Not Supported"},
                                                                             {27, ""}}) {
    events_.clear();
    mailer_.ReportError(code);
    EXPECT_EQ(mailer_.ErrorText(), text) << code;
    EXPECT_EQ(events_, std::vector<std::string>{"error " + text}) << code;
  }
}

// One session serves every send until Disconnect; the message reaches the folder each time.
TEST_F(SmtpMapiTest, SendMailLogsOnOnceAndKeepsTheSession) {
  ASSERT_TRUE(mailer_.SendMail(&message_));
  const LHANDLE session = mailer_.Session();
  EXPECT_NE(session, 0u);
  ASSERT_TRUE(mailer_.SendMail(&message_));
  EXPECT_EQ(mailer_.Session(), session);
  EXPECT_TRUE(mailer_.Disconnect());
  EXPECT_FALSE(mailer_.IsConnected());
  // The first send logs on and gives Connected, then Success; the second reuses the session and
  // adds only Success.
  EXPECT_EQ(events_,
            (std::vector<std::string>{"status Connected", "status Success", "status Success", "status Disconnected"}));
  EXPECT_EQ(Sent().size(), 4u);                 // two messages, each with its envelope
  EXPECT_EQ(mailer_.Message().nFileCount, 0u);  // the records live only during a send
  EXPECT_FALSE(mailer_.AttachmentsReadLater());  // the folder transport has read them
}

// With the preview the desktop mail program gets the message (flag MAPI_DIALOG) whatever the
// transport; without, the transport does.
TEST_F(SmtpMapiTest, PreviewHandsTheMessageToTheDesktopMailProgram) {
  mailer_.SetPreviewInEmailClient(true);
  ASSERT_TRUE(mailer_.SendMail(&message_));
  // The fixture's folder transport is still set here, so an empty folder shows that the preview
  // bypassed it.
  EXPECT_TRUE(Sent().empty());
  const std::string args = ReadRawFile(temp_ / "xdg-email.args");
  EXPECT_NE(args.find("--attach\n" + (temp_ / "Report.pdf") + "\n"), std::string::npos) << args;
  // The newline before the first address makes the match start at a whole argument, and the two
  // recipients must follow each other in list order.
  EXPECT_NE(args.find("\na@x.test\nb@x.test\n"), std::string::npos) << args;
  // The program reads the files once the send has returned: they must stay.
  EXPECT_TRUE(mailer_.AttachmentsReadLater());
  ScopedEnv client("PR_MAIL_TRANSPORT", "client");
  // With the preview off, the client transport alone still leaves the files to be read later, so
  // callers can't decide from the preview flag when to delete them.
  mailer_.SetPreviewInEmailClient(false);
  ASSERT_TRUE(mailer_.SendMail(&message_));
  EXPECT_TRUE(mailer_.AttachmentsReadLater());
}

TEST_F(SmtpMapiTest, FailuresAreReportedAndNothingIsSent) {
  struct Case {
    const char* what;
    std::function<void(TrpEmailMessage&)> change;
    const char* error;
  };
  // The string with the byte 0 needs its explicit length, 8 + 1 + 8 = 17; without it the text
  // would end at the first address and be a valid entry.
  const std::vector<Case> cases = {
      // An attachment that does not exist stops the message; no empty entries are handed on.
      {"missing attachment", [&](TrpEmailMessage& m) { m.Attachments()->Insert(0, temp_ / "gone.pdf"); },
       "Attachment Not Found"},
      // A line break in an address would start a header of its own.
      {"line break in an address", [](TrpEmailMessage& m) { m.CarbonCopy()->Add("d@y.test\r\nBcc: e@evil.test"); },
       "Invalid Recipient(s)"},
      {"no recipient", [](TrpEmailMessage& m) { m.Recipients()->Clear(), m.CarbonCopy()->Clear(); },
       "Invalid Recipient(s)"},
      // An entry that is not exactly one address: none of its addresses is dropped while the rest go.
      {"a byte 0 between two addresses",
       [](TrpEmailMessage& m) { m.Recipients()->Add(std::string("d@y.test\0e@y.test", 17)); }, "Invalid Recipient(s)"},
      {"two addresses split by ;", [](TrpEmailMessage& m) { m.CarbonCopy()->Add("d@y.test;e@y.test"); },
       "Invalid Recipient(s)"},
      {"two addresses split by a comma", [](TrpEmailMessage& m) { m.BlindCarbonCopy()->Add("d@y.test, e@y.test"); },
       "Invalid Recipient(s)"},
      {"an address followed by text", [](TrpEmailMessage& m) { m.Recipients()->Add("d@y.test garbage"); },
       "Invalid Recipient(s)"},
  };
  for (const Case& c : cases) {
    // Each case changes its own copy of the lists, so one case's fault can't cause the next one's
    // error.
    TrpEmailMessage message;
    message.Recipients()->Assign(message_.Recipients());
    message.CarbonCopy()->Assign(message_.CarbonCopy());
    message.Attachments()->Assign(message_.Attachments());
    c.change(message);
    events_.clear();
    EXPECT_FALSE(mailer_.SendMail(&message)) << c.what;
    // Only the last event is compared, so a status event raised before the error doesn't matter.
    EXPECT_EQ(events_.back(), std::string("error ") + c.error) << c.what;
    EXPECT_EQ(mailer_.Message().nFileCount, 0u) << c.what;
  }
  EXPECT_TRUE(Sent().empty());

  ScopedEnv closed("PR_MAIL_TRANSPORT", "smtp://127.0.0.1:1");
  // An open session would be reused, so it is ended first to make the next send log on to the new
  // server. The list is cleared afterwards to drop any event from the disconnect.
  mailer_.Disconnect();
  events_.clear();
  EXPECT_FALSE(mailer_.SendMail(&message_));
  // The failed logon is not reported; the failure names the server tried and why.
  EXPECT_EQ(events_, std::vector<std::string>{"error Network Failure: the SMTP server 127.0.0.1:1 refused the connection"});

  // A pickup folder that is a file, or missing, is named with its cause after the code's text.
  WriteRawFile(temp_ / "file", "x");
  for (const auto& [folder, cause] : std::vector<std::pair<std::string, std::string>>{
           {temp_ / "file", "Not a directory"}, {temp_ / "missing", "No such file or directory"}}) {
    ScopedEnv pickup("PR_MAIL_TRANSPORT", "folder:" + folder);
    events_.clear();
    EXPECT_FALSE(mailer_.SendMail(&message_)) << folder;
    // The text of code 2 comes first, then the folder, then the system's cause, which tells the
    // two cases apart.
    EXPECT_EQ(events_.back(), "error Undefined Falure: the mail pickup folder " + folder + ": " + cause);
  }
}

TEST(SmtpPlugInTest, TheSlotHoldsTheLastRegisteredSenderClass) {
  // Finalizing first empties the slot, whatever was registered before this test.
  rpEmailUnit.finalize();
  EXPECT_EQ(TrpSMTPPlugIn::GetMailerClass(), nullptr);
  EXPECT_EQ(TrpSMTPPlugIn::CreateMailer(), nullptr);
  rpEmailUnit.initialize();
  EXPECT_EQ(TrpSMTPPlugIn::GetMailerClass(), TrpSMTPMapi::StaticClass());
  // The caller owns the mailer that CreateMailer returns.
  std::unique_ptr<TrpSMTPCustom> mailer(TrpSMTPPlugIn::CreateMailer());
  ASSERT_NE(mailer, nullptr);
  EXPECT_TRUE(mailer->InheritsFrom(TrpSMTPMapi::StaticClass()));
  EXPECT_FALSE(mailer->UsesConnectionSettings());
  EXPECT_FALSE(mailer->IsConnected());
  // Registering replaces the class held, and unregistering leaves the slot empty instead of
  // bringing the earlier class back.
  TrpSMTPPlugIn::RegisterMailer(TrpSMTPCustom::StaticClass());
  EXPECT_EQ(TrpSMTPPlugIn::GetMailerClass(), TrpSMTPCustom::StaticClass());
  TrpSMTPPlugIn::UnRegisterMailer();
  EXPECT_EQ(TrpSMTPPlugIn::GetMailerClass(), nullptr);
}

}  // namespace
