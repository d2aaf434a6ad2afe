// Simple mail through real programs: an SMTP sink on 127.0.0.1, the pickup folder, and recording
// stand-ins for the desktop mail program and sendmail; what arrived is read back by Python's email
// package and munpack, never by this code's own reader.
#include "platform/shims/mail/mapi.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_time.h"
#include "platform/os/system/clock.h"
#include "platform/os/system/registry.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/shims/mail_sink.h"

namespace {

// One message in the caller's terms (code page 874 texts), turned into the MAPI records.
struct TTestMail {
  std::string Subject, Body;
  std::vector<std::pair<ULONG, std::string>> Recipients;  // class, name
  std::vector<std::string> Files;                         // paths
  std::vector<MapiRecipDesc> recips;
  std::vector<MapiFileDesc> files;
  MapiMessage message{};

  MapiMessage* Build() {
    recips.clear();
    files.clear();
    for (auto& [kind, name] : Recipients) recips.push_back({0, kind, name.data(), nullptr, 0, nullptr});
    for (std::string& path : Files) files.push_back({0, 0, 0xFFFFFFFF, path.data(), nullptr, nullptr});
    message = {};
    message.lpszSubject = Subject.data();
    message.lpszNoteText = Body.data();
    message.nRecipCount = ULONG(recips.size());
    message.lpRecips = recips.data();
    message.nFileCount = ULONG(files.size());
    message.lpFiles = files.data();
    return &message;
  }
};

// Every byte value, so that the attachment's encoding is exercised whole.
std::string InvoiceBytes() {
  std::string bytes = "%PDF-1.3\n";
  for (int round = 0; round < 40; ++round)
    for (int b = 0; b < 256; ++b) bytes += char(b);
  return bytes;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A port of 127.0.0.1 that nobody listens on: one the system just gave out and took back.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  close(fd);
  return ntohs(address.sin_port);
}

std::string WithoutLine(std::string summary, const std::string& field) {
  const size_t at = summary.find(field + ": ");
  if (at != std::string::npos) summary.erase(at, summary.find('\n', at) + 1 - at);
  return summary;
}

class MailTest : public ::testing::Test {
 protected:
  MailTest() {
    std::filesystem::create_directory(temp_ / "out");
    invoice_ = temp_ / "Invoice.pdf";
    WriteRawFile(invoice_, InvoiceBytes());
    WriteRawFile(temp_ / "note.txt", "plain note\n");
    mail_.Subject = "ใบแจ้งหนี้ประจำเดือน"_cp874;
    mail_.Body = "เรียนลูกค้า\r\nกรุณาดูไฟล์แนบ\r\n"_cp874;
    mail_.Recipients = {{MAPI_TO, "a@x.test"},
                        {MAPI_TO, std::string("สมชาย <b@x.test>"_cp874)},
                        {MAPI_CC, "c@y.test"},
                        {MAPI_BCC, "hidden@z.test"}};
    mail_.Files = {invoice_, temp_ / "note.txt"};
  }

  ULONG Send(FLAGS flags = 0, LHANDLE session = 0) { return MAPISendMail(session, 0, mail_.Build(), flags, 0); }

  TempFolder temp_;
  FakeClock clock_{EncodeDate(2026, 12, 13) + EncodeTime(9, 30, 15, 0)};
  ScopedClock scopedClock_{clock_};
  ScopedEnv from_{"PR_MAIL_FROM", "payroll@office.test"};
  ScopedEnv transport_{"PR_MAIL_TRANSPORT", std::nullopt};
  std::string invoice_;
  TTestMail mail_;
};

constexpr const char* kExpectedMail =
    "subject: ใบแจ้งหนี้ประจำเดือน\n"
    "from: payroll@office.test\n"
    "to: a@x.test, สมชาย <b@x.test>\n"
    "cc: c@y.test\n"
    "bcc: \n"
    "date: 2026-12-13 09:30:15\n";
constexpr const char* kExpectedMailBody =
    "charset: utf-8\n"
    "body: เรียนลูกค้า\\nกรุณาดูไฟล์แนบ\\n\n"
    "attachment: Invoice.pdf application/pdf\n"
    "attachment: note.txt text/plain\n";

TEST_F(MailTest, SmtpDeliversThaiTextsAndTheAttachmentWithBlindCopiesInTheEnvelopeOnly) {
  const std::string received = temp_ / "received";
  std::filesystem::create_directory(received);
  const std::string commands = temp_ / "commands";
  {
    SmtpSinkOptions options;
    options.Tls = SinkTls::Offered;
    options.CommandLog = commands;
    SmtpSink sink(received, options);
    ScopedEnv transport("PR_MAIL_TRANSPORT", sink.Url());
    ScopedEnv trusted("PR_MAIL_CA_FILE", SinkCertificateFile());
    ASSERT_EQ(Send(), SUCCESS_SUCCESS);
  }
  // The message went over TLS.
  EXPECT_NE(ReadRawFile(commands).find("STARTTLS plain\nEHLO tls\nMAIL tls\n"), std::string::npos)
      << ReadRawFile(commands);
  ASSERT_EQ(FilesIn(received), (std::vector<std::string>{"1.eml", "1.envelope"}));
  EXPECT_EQ(ReadRawFile(received + "/1.envelope"),
            "payroll@office.test\na@x.test\nb@x.test\nc@y.test\nhidden@z.test\n");
  const std::string summary = ReadMailSummary(received + "/1.eml", temp_ / "out");
  EXPECT_NE(summary.find(kExpectedMail), std::string::npos) << summary;
  EXPECT_NE(summary.find(kExpectedMailBody), std::string::npos) << summary;
  EXPECT_NE(summary.find("message-id: <20261213093015."), std::string::npos) << summary;
  EXPECT_EQ(summary.find("Bcc"), std::string::npos) << summary;
  EXPECT_EQ(ReadRawFile(temp_ / "out/Invoice.pdf"), InvoiceBytes());

  // The pickup folder holds the same message, and the blind copy in its envelope.
  ScopedEnv transport("PR_MAIL_TRANSPORT", "folder:" + (temp_ / "pickup"));
  std::filesystem::create_directory(temp_ / "pickup");
  ASSERT_EQ(Send(), SUCCESS_SUCCESS);
  const std::vector<std::string> picked = FilesIn(temp_ / "pickup");
  ASSERT_EQ(picked.size(), 2u);
  EXPECT_EQ(ReadRawFile(temp_ / "pickup" + "/" + picked[1]),
            "MAIL FROM:<payroll@office.test>\r\nRCPT TO:<a@x.test>\r\nRCPT TO:<b@x.test>\r\n"
            "RCPT TO:<c@y.test>\r\nRCPT TO:<hidden@z.test>\r\n");
  EXPECT_EQ(WithoutLine(ReadMailSummary(temp_ / "pickup" + "/" + picked[0]), "message-id"),
            WithoutLine(summary, "message-id"));
}

// Every entry that is one whole address is taken, whatever its form, and every one of them reaches
// the envelope: none is dropped.
TEST_F(MailTest, EachWholeAddressIsTakenAndReachesTheEnvelope) {
  ScopedEnv transport("PR_MAIL_TRANSPORT", "folder:" + temp_.Path() + "/out");
  mail_.Recipients = {{MAPI_TO, " a@x.test "},
                      {MAPI_TO, "<b@x.test>"},
                      {MAPI_CC, "\"Doe, Jane; HR\" <c@y.test>"},
                      {MAPI_CC, std::string("สมชาย ใจดี <d@y.test>"_cp874)},
                      {MAPI_BCC, "\"Ann \\\"A\\\" Lee\" <e@z.test>"}};
  ASSERT_EQ(Send(), SUCCESS_SUCCESS);
  const std::vector<std::string> files = FilesIn(temp_ / "out");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(ReadRawFile(temp_ / "out/" + files[1]),
            "MAIL FROM:<payroll@office.test>\r\nRCPT TO:<a@x.test>\r\nRCPT TO:<b@x.test>\r\nRCPT TO:<c@y.test>\r\n"
            "RCPT TO:<d@y.test>\r\nRCPT TO:<e@z.test>\r\n");
}

// A pickup folder that cannot take the message says which folder and why, beyond the code.
TEST_F(MailTest, APickupFolderThatFailsIsNamedWithItsCause) {
  WriteRawFile(temp_ / "file", "x");
  const struct {
    std::string folder;
    const char* cause;
  } cases[] = {{temp_ / "file", "Not a directory"}, {temp_ / "missing", "No such file or directory"}};
  for (const auto& c : cases) {
    ScopedEnv transport("PR_MAIL_TRANSPORT", "folder:" + c.folder);
    EXPECT_EQ(Send(), MAPI_E_FAILURE) << c.folder;
    EXPECT_EQ(MAPILastSendFailure(), "the mail pickup folder " + c.folder + ": " + c.cause);
  }
  ScopedEnv transport("PR_MAIL_TRANSPORT", "folder:" + (temp_ / "out"));
  ASSERT_EQ(Send(), SUCCESS_SUCCESS);
  EXPECT_EQ(MAPILastSendFailure(), "");
}

// A Thai attachment name travels as an RFC 2231 parameter and comes back whole.
TEST_F(MailTest, AttachmentNamesAndFoldersOfEitherSeparatorAreKept) {
  ScopedEnv transport("PR_MAIL_TRANSPORT", "folder:" + temp_.Path() + "/out");
  mail_.Build();
  std::string shown("รายงาน เดือน ๑.pdf"_cp874);
  mail_.files[1].lpszFileName = shown.data();
  std::string windowsForm = temp_.Path() + "\\Invoice.pdf";
  mail_.files[0].lpszPathName = windowsForm.data();
  ASSERT_EQ(MAPISendMail(0, 0, &mail_.message, 0, 0), SUCCESS_SUCCESS);
  const std::string summary = ReadMailSummary(temp_ / "out/" + FilesIn(temp_ / "out")[0]);
  EXPECT_NE(summary.find("attachment: Invoice.pdf application/pdf\nattachment: รายงาน เดือน ๑.pdf application/pdf\n"),
            std::string::npos)
      << summary;
}

TEST_F(MailTest, SmtpOutcomesTakeTheMapiCodes) {
  const std::string received = temp_ / "received";
  std::filesystem::create_directory(received);
  SmtpSinkOptions options;
  options.User = "clerk";
  options.Password = "s3cret";
  options.Tls = SinkTls::Offered;
  SmtpSink sink(received, options);
  ScopedEnv transport("PR_MAIL_TRANSPORT", sink.Url());
  ScopedEnv trusted("PR_MAIL_CA_FILE", SinkCertificateFile());
  LHANDLE session = 0;
  EXPECT_EQ(MAPILogon(0, "clerk", "wrong", MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, &session), MAPI_E_LOGIN_FAILURE);
  EXPECT_EQ(session, 0u);
  EXPECT_EQ(Send(), MAPI_E_LOGIN_FAILURE);  // no session: no login
  ASSERT_EQ(MAPILogon(0, "clerk", "s3cret", MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, &session), SUCCESS_SUCCESS);
  mail_.Recipients.push_back({MAPI_CC, "refused@y.test"});
  EXPECT_EQ(Send(0, session), MAPI_E_INVALID_RECIPS);
  EXPECT_TRUE(FilesIn(received).empty());  // a refused recipient stops the whole message
  mail_.Recipients.pop_back();
  EXPECT_EQ(Send(0, session), SUCCESS_SUCCESS);
  EXPECT_EQ(Send(0, session), SUCCESS_SUCCESS);  // one session serves several sends
  EXPECT_EQ(FilesIn(received).size(), 4u);
  EXPECT_EQ(MAPILogoff(session, 0, 0, 0), SUCCESS_SUCCESS);
  EXPECT_EQ(MAPILogoff(session, 0, 0, 0), MAPI_E_INVALID_SESSION);
  EXPECT_EQ(Send(0, session), MAPI_E_INVALID_SESSION);

  // A server that offers STARTTLS gets it: with a certificate nobody trusts, nothing goes in clear.
  {
    SmtpSinkOptions untrustedOptions;
    untrustedOptions.Tls = SinkTls::Offered;
    SmtpSink tlsSink(received, untrustedOptions);
    ScopedEnv tlsTransport("PR_MAIL_TRANSPORT", tlsSink.Url());
    ScopedEnv untrusted("PR_MAIL_CA_FILE", std::nullopt);
    EXPECT_EQ(Send(), MAPI_E_NETWORK_FAILURE);
  }
  EXPECT_EQ(FilesIn(received).size(), 4u);

  ScopedEnv closedTransport("PR_MAIL_TRANSPORT", "smtp://127.0.0.1:" + std::to_string(ClosedPort()));
  EXPECT_EQ(MAPILogon(0, "", "", 0, 0, &session), MAPI_E_NETWORK_FAILURE);
  EXPECT_EQ(Send(), MAPI_E_NETWORK_FAILURE);
}

// A session whose STARTTLS fails (refused with 454, not offered, or its offer stripped on the way)
// ends before the login and the message, with or without a login, also where the configuration
// allows plain text: a login always needs TLS.  Plain text goes only where the configuration says
// so and no login is given.
TEST_F(MailTest, SmtpNeverFallsBackToPlainText) {
  struct Case {
    const char* what;
    SinkTls tls;
    const char* scheme;
    bool login;
    ULONG code;
  } const cases[] = {
      {"refused", SinkTls::Refused, "smtp://", false, MAPI_E_NETWORK_FAILURE},
      {"refused, login", SinkTls::Refused, "smtp://", true, MAPI_E_NETWORK_FAILURE},
      {"not offered", SinkTls::None, "smtp://", false, MAPI_E_NETWORK_FAILURE},
      {"not offered, login", SinkTls::None, "smtp://", true, MAPI_E_NETWORK_FAILURE},
      {"stripped", SinkTls::Hidden, "smtp://", false, MAPI_E_NETWORK_FAILURE},
      {"stripped, login", SinkTls::Hidden, "smtp://", true, MAPI_E_NETWORK_FAILURE},
      {"plain allowed, login", SinkTls::None, "smtp+plain://", true, MAPI_E_NETWORK_FAILURE},
      {"plain allowed, refused, login", SinkTls::Refused, "smtp+plain://", true, MAPI_E_NETWORK_FAILURE},
      {"plain allowed", SinkTls::None, "smtp+plain://", false, SUCCESS_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string received = temp_ / (std::string("received ") + c.what);
    const std::string commands = received + ".commands";
    std::filesystem::create_directory(received);
    SmtpSinkOptions options;
    if (c.login) {
      options.User = "clerk";
      options.Password = "s3cret";
    }
    options.Tls = c.tls;
    options.CommandLog = commands;
    SmtpSink sink(received, options);
    ScopedEnv transport("PR_MAIL_TRANSPORT", c.scheme + sink.Url().substr(std::string("smtp://").size()));
    ScopedEnv trusted("PR_MAIL_CA_FILE", SinkCertificateFile());
    LHANDLE session = 0;
    if (c.login) {
      EXPECT_EQ(MAPILogon(0, "clerk", "s3cret", 0, 0, &session), c.code);
      EXPECT_EQ(session, 0u);
      // A session opened while the server could still be trusted: the send itself must hold.
      ScopedEnv elsewhere("PR_MAIL_TRANSPORT", "folder:" + received);
      ASSERT_EQ(MAPILogon(0, "clerk", "s3cret", 0, 0, &session), SUCCESS_SUCCESS);
    }
    EXPECT_EQ(Send(0, session), c.code);
    if (session != 0) MAPILogoff(session, 0, 0, 0);
    const std::string log = ReadRawFile(commands);
    EXPECT_EQ(log.find("AUTH plain"), std::string::npos) << log;
    if (c.code != SUCCESS_SUCCESS) {
      EXPECT_TRUE(FilesIn(received).empty());
      EXPECT_EQ(log.find("MAIL"), std::string::npos) << log;
    } else {
      EXPECT_EQ(FilesIn(received).size(), 2u);
    }
  }
}

// Faults refused before anything is sent: the folder stays empty.
TEST_F(MailTest, BadMessagesAreRefusedWholeAndNothingIsSent) {
  ScopedEnv transport("PR_MAIL_TRANSPORT", "folder:" + (temp_ / "out"));
  struct Case {
    const char* what;
    std::function<void(TTestMail&)> change;
    ULONG code;
  };
  const std::vector<Case> cases = {
      {"line break in an address", [](TTestMail& m) { m.Recipients[0].second = "a@x.test\r\nBcc: evil@x.test"; },
       MAPI_E_INVALID_RECIPS},
      {"line break in a name", [](TTestMail& m) { m.Recipients[1].second = "Evil\nBcc: e@x.test <b@x.test>"; },
       MAPI_E_INVALID_RECIPS},
      {"two addresses in one entry", [](TTestMail& m) { m.Recipients[0].second = "a@x.test, e@x.test"; },
       MAPI_E_INVALID_RECIPS},
      // The address parser reads the first address of these and drops the rest without a word.
      {"two addresses split by ;", [](TTestMail& m) { m.Recipients[0].second = "a@x.test;e@x.test"; },
       MAPI_E_INVALID_RECIPS},
      {"; and a blank between two", [](TTestMail& m) { m.Recipients[2].second = "c@y.test; e@x.test"; },
       MAPI_E_INVALID_RECIPS},
      {"text after ;", [](TTestMail& m) { m.Recipients[3].second = "hidden@z.test;garbage"; }, MAPI_E_INVALID_RECIPS},
      {"an address followed by text", [](TTestMail& m) { m.Recipients[0].second = "a@x.test garbage"; },
       MAPI_E_INVALID_RECIPS},
      {"a named address followed by another",
       [](TTestMail& m) { m.Recipients[1].second = "Somchai <b@x.test> e@x.test"; }, MAPI_E_INVALID_RECIPS},
      {"a name holding an address", [](TTestMail& m) { m.Recipients[1].second = "e@x.test <b@x.test>"; },
       MAPI_E_INVALID_RECIPS},
      {"no domain", [](TTestMail& m) { m.Recipients[2].second = "clerk"; }, MAPI_E_INVALID_RECIPS},
      {"an option-like address", [](TTestMail& m) { m.Recipients[2].second = "-oQ@x.test"; }, MAPI_E_INVALID_RECIPS},
      {"no recipient", [](TTestMail& m) { m.Recipients.clear(); }, MAPI_E_INVALID_RECIPS},
      {"recipient class 7", [](TTestMail& m) { m.Recipients[0].first = 7; }, MAPI_E_BAD_RECIPTYPE},
      {"missing attachment", [](TTestMail& m) { m.Files[1] += ".gone"; }, MAPI_E_ATTACHMENT_NOT_FOUND},
      {"folder as attachment", [&](TTestMail& m) { m.Files[1] = temp_.Path(); }, MAPI_E_ATTACHMENT_OPEN_FAILURE},
  };
  for (const Case& c : cases) {
    TTestMail mail = mail_;
    c.change(mail);
    EXPECT_EQ(MAPISendMail(0, 0, mail.Build(), 0, 0), c.code) << c.what;
  }
  // An attachment table whose entries were left zeroed counts files it does not name.
  mail_.Build();
  mail_.files[1] = {};
  EXPECT_EQ(MAPISendMail(0, 0, &mail_.message, 0, 0), MAPI_E_ATTACHMENT_NOT_FOUND);
  EXPECT_EQ(MAPISendMail(0, 0, nullptr, 0, 0), MAPI_E_INVALID_MESSAGE);
  EXPECT_EQ(MAPISendMail(12345, 0, mail_.Build(), 0, 0), MAPI_E_INVALID_SESSION);
  EXPECT_TRUE(FilesIn(temp_ / "out").empty());

  // A line break in the subject stays inside the subject.
  mail_.Subject = "March\r\nBcc: evil@x.test";
  ASSERT_EQ(Send(), SUCCESS_SUCCESS);
  const std::string summary = ReadMailSummary(temp_ / "out/" + FilesIn(temp_ / "out")[0]);
  EXPECT_NE(summary.find("headers: Date,From,Subject,To,Cc,Message-Id,MIME-Version,Content-Type\n"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("subject: March  Bcc: evil@x.test\n"), std::string::npos) << summary;
}

// Recording stand-ins for xdg-email and sendmail, first on PATH: each writes its arguments (one a
// line) and its standard input into the folder, and exits with the status in STANDIN_STATUS.
class MailProgramTest : public MailTest {
 protected:
  MailProgramTest() { WriteRecordingMailPrograms(temp_.Path()); }
  ScopedEnv path_{"PATH", temp_ / "bin:/usr/bin:/bin"};
  ScopedEnv display_{"DISPLAY", std::nullopt};
  ScopedEnv wayland_{"WAYLAND_DISPLAY", std::nullopt};
};

TEST_F(MailProgramTest, TheDesktopMailProgramGetsEveryFieldAsItsOwnArgument) {
  ScopedEnv transport("PR_MAIL_TRANSPORT", "folder:" + (temp_ / "out"));
  ASSERT_EQ(Send(MAPI_DIALOG), SUCCESS_SUCCESS);  // the dialog always goes to the mail program
  EXPECT_EQ(ReadRawFile(temp_ / "xdg-email.args"),
            "--utf8\n--cc\nc@y.test\n--bcc\nhidden@z.test\n--subject\nใบแจ้งหนี้ประจำเดือน\n--body\n"
            "เรียนลูกค้า\nกรุณาดูไฟล์แนบ\n\n--attach\n" +
                invoice_ + "\n--attach\n" + (temp_ / "note.txt") + "\na@x.test\nb@x.test\n");
  EXPECT_TRUE(FilesIn(temp_ / "out").empty());
  EXPECT_TRUE(MAPISendKeepsAttachmentPaths(MAPI_DIALOG));
  EXPECT_FALSE(MAPISendKeepsAttachmentPaths(0));
  mail_.Recipients.clear();  // the user adds them in the mail program
  EXPECT_EQ(Send(MAPI_DIALOG), SUCCESS_SUCCESS);
  // The program refuses an empty text after --subject or --body: an empty one is left out.
  mail_.Subject.clear();
  mail_.Body.clear();
  ASSERT_EQ(Send(MAPI_DIALOG), SUCCESS_SUCCESS);
  EXPECT_EQ(ReadRawFile(temp_ / "xdg-email.args"),
            "--utf8\n--attach\n" + invoice_ + "\n--attach\n" + (temp_ / "note.txt") + "\n");
}

TEST_F(MailProgramTest, SendmailReadsTheRecipientsFromTheHeadersItIsGiven) {
  ScopedEnv transport("PR_MAIL_TRANSPORT", "sendmail");
  ASSERT_EQ(Send(), SUCCESS_SUCCESS);
  EXPECT_EQ(ReadRawFile(temp_ / "sendmail.args"), "-t\n-oi\n");
  const std::string piped = ReadRawFile(temp_ / "sendmail.stdin");
  EXPECT_NE(piped.find("\nBcc: hidden@z.test\n"), std::string::npos) << piped;
  EXPECT_EQ(piped.find('\r'), std::string::npos);
  WriteRawFile(temp_ / "piped.eml", piped);
  EXPECT_NE(ReadMailSummary(temp_ / "piped.eml").find(kExpectedMailBody), std::string::npos);
}

TEST_F(MailProgramTest, ExitStatusesTakeTheMapiCodes) {
  struct Case {
    const char* transport;
    const char* status;
    ULONG code;
  };
  for (const Case& c : std::vector<Case>{{"client", "2", MAPI_E_ATTACHMENT_NOT_FOUND},
                                         {"client", "5", MAPI_E_ATTACHMENT_OPEN_FAILURE},
                                         {"client", "3", MAPI_E_NOT_SUPPORTED},
                                         {"client", "4", MAPI_E_FAILURE},
                                         {"sendmail", "67", MAPI_E_INVALID_RECIPS},
                                         {"sendmail", "75", MAPI_E_NETWORK_FAILURE},
                                         {"sendmail", "1", MAPI_E_FAILURE}}) {
    ScopedEnv transport("PR_MAIL_TRANSPORT", c.transport);
    ScopedEnv status("STANDIN_STATUS", c.status);
    EXPECT_EQ(Send(), c.code) << c.transport << " " << c.status;
  }
}

// A mail program that ran and failed is no transport that is missing: the failure says how it
// ended, and what it said first on its error output.
TEST_F(MailProgramTest, AMailProgramThatFailedSaysHowAndWhy) {
  struct Case {
    const char* transport;
    const char* signal;
    const char* status;
    const char* error;
    ULONG code;
    const char* said;
  };
  for (const Case& c : std::vector<Case>{
           {"sendmail", "KILL", "0", "", MAPI_E_FAILURE, "/bin/sendmail was ended by the signal SIGKILL"},
           {"sendmail", "SEGV", "0", "", MAPI_E_FAILURE, "/bin/sendmail was ended by the signal SIGSEGV"},
           {"sendmail", "", "1", "", MAPI_E_FAILURE, "/bin/sendmail ended with the exit status 1"},
           {"sendmail", "", "68", "sendmail: Name server: y.test: host name lookup failure", MAPI_E_INVALID_RECIPS,
            "/bin/sendmail ended with the exit status 68: sendmail: Name server: y.test: host name lookup failure"},
           {"client", "", "1", "xdg-email: text argument missing for --body option", MAPI_E_FAILURE,
            "/bin/xdg-email ended with the exit status 1: xdg-email: text argument missing for --body option"},
           {"client", "", "3", "xdg-email: no method available for opening 'mailto:'", MAPI_E_NOT_SUPPORTED,
            "/bin/xdg-email ended with the exit status 3: xdg-email: no method available for opening 'mailto:'"}}) {
    ScopedEnv transport("PR_MAIL_TRANSPORT", c.transport);
    ScopedEnv signal("STANDIN_SIGNAL", c.signal);
    ScopedEnv status("STANDIN_STATUS", c.status);
    ScopedEnv error("STANDIN_ERROR", c.error);
    EXPECT_EQ(Send(), c.code) << c.said;
    // The stand-in named by its own path.
    EXPECT_EQ(MAPILastSendFailure(), temp_ / (c.said + 1));
  }
}

// Without PR_MAIL_TRANSPORT: the settings store, else the desktop's program in a desktop session,
// else sendmail, else nothing at all.
TEST_F(MailProgramTest, TheTransportComesFromTheEnvironmentTheSettingsOrTheSession) {
  const std::string registryBefore = RegistryFolder();
  SetRegistryFolder(temp_ / "registry");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quendry\\Mail", KEY_ALL_ACCESS, key), 0u);
  const std::string folder = "folder:" + (temp_ / "out");
  RegSetValueEx(key, "Transport", 1 /*REG_SZ*/, folder.c_str(), DWORD(folder.size() + 1));
  EXPECT_EQ(Send(), SUCCESS_SUCCESS);
  EXPECT_EQ(FilesIn(temp_ / "out").size(), 2u);
  RegDeleteValue(key, "Transport");
  RegCloseKey(key);
  SetRegistryFolder(registryBefore);

  EXPECT_EQ(Send(), SUCCESS_SUCCESS);
  EXPECT_EQ(ReadRawFile(temp_ / "sendmail.args"), "-t\n-oi\n");
  {
    ScopedEnv display("DISPLAY", ":7");
    EXPECT_EQ(Send(), SUCCESS_SUCCESS);
    EXPECT_NE(ReadRawFile(temp_ / "xdg-email.args"), "");
    EXPECT_TRUE(MAPISendKeepsAttachmentPaths(0));
  }
  if (access("/usr/sbin/sendmail", X_OK) == 0 || access("/usr/lib/sendmail", X_OK) == 0) return;  // a real one
  std::filesystem::remove(temp_ / "bin/sendmail");
  ScopedEnv onlyBin("PATH", temp_ / "bin");
  LHANDLE session = 0;
  EXPECT_EQ(MAPILogon(0, "", "", 0, 0, &session), MAPI_E_NOT_SUPPORTED);
  EXPECT_EQ(Send(), MAPI_E_NOT_SUPPORTED);
  ScopedEnv unknown("PR_MAIL_TRANSPORT", "pigeon");
  EXPECT_EQ(Send(), MAPI_E_NOT_SUPPORTED);
}

}  // namespace
