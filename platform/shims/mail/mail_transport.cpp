// The transport in force and the default sender; see mail_transport.h.
#include "platform/shims/mail/mail_transport.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/system/environment.h"
#include "platform/os/system/registry.h"
#include "platform/shims/shell/program_path.h"

namespace {

constexpr std::string_view kMailSettingsKey = "Software\\Quendry\\Mail";
// sendmail lives outside an ordinary user's PATH on most systems.
constexpr std::string_view kSendmailFolders = "/usr/sbin:/usr/lib";

// An unset variable and one set to nothing both give "", so each caller goes on to its next source
// in either case.
std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// A text value of the mail settings key, "" when absent.
std::string MailSetting(std::string_view name) {
  // The result keeps the bytes as stored; callers that need UTF-8 convert them from code page 874.
  // A failed query reads like an absent value.
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kMailSettingsKey, KEY_QUERY_VALUE, key) != 0) return {};
  std::string value(1024, '\0');
  DWORD size = static_cast<DWORD>(value.size());
  DWORD type = 0;
  const DWORD result = RegQueryValueEx(key, name, &type, value.data(), &size);
  RegCloseKey(key);
  if (result != 0) return {};
  // The size reported by the query may count the terminator: "abc" stored with its NUL comes back
  // as 4 bytes and leaves here as 3.
  value.resize(size);
  while (!value.empty() && value.back() == '\0') value.pop_back();
  return value;
}

// The transport text that allows plain SMTP.
constexpr std::string_view kPlainSmtpScheme = "smtp+plain://";

bool IsSmtpUrl(std::string_view text, std::string_view scheme) {
  return text.size() > scheme.size() && SameText(text.substr(0, scheme.size()), scheme);
}

bool InDesktopSession() { return !EnvironmentText("DISPLAY").empty() || !EnvironmentText("WAYLAND_DISPLAY").empty(); }

}  // namespace

std::string MailClientProgram() { return FindProgram("xdg-email"); }

// The kind is set even when the program is not found, so for client and sendmail a caller must
// also look at Target, which is then empty. A text that matches no form leaves the kind None.
TMailTransport ParseMailTransport(std::string_view text) {
  TMailTransport transport;
  if (SameText(text, "client")) {
    transport.Kind = TMailTransportKind::Client;
    transport.Target = MailClientProgram();
  } else if (SameText(text, "sendmail")) {
    transport.Kind = TMailTransportKind::Sendmail;
    transport.Target = FindProgram("sendmail", kSendmailFolders);
  } else if (IsSmtpUrl(text, "smtp://") || IsSmtpUrl(text, "smtps://")) {
    transport.Kind = TMailTransportKind::Smtp;
    transport.Target = std::string(text);
  } else if (IsSmtpUrl(text, kPlainSmtpScheme)) {
    transport.Kind = TMailTransportKind::Smtp;
    transport.Target = "smtp://" + std::string(text.substr(kPlainSmtpScheme.size()));
    transport.PlainAllowed = true;
  } else if (text.size() > 7 && SameText(text.substr(0, 7), "folder:")) {
    transport.Kind = TMailTransportKind::Folder;
    transport.Target = std::string(text.substr(7));
  }
  return transport;
}


// Nothing is cached, so a changed variable or setting counts from the next call. A named transport
// is final: a text that cannot be parsed gives None and does not fall through to the desktop or
// sendmail choice.
TMailTransport CurrentMailTransport() {
  std::string named = EnvironmentText("PR_MAIL_TRANSPORT");
  if (named.empty()) named = Cp874ToUtf8(MailSetting("Transport"));
  if (!named.empty()) {
    TMailTransport transport = ParseMailTransport(named);
    if (transport.Kind == TMailTransportKind::Smtp) {
      transport.CertificateFile = EnvironmentText("PR_MAIL_CA_FILE");
      if (transport.CertificateFile.empty()) transport.CertificateFile = Cp874ToUtf8(MailSetting("CAFile"));
      std::string seconds = EnvironmentText("PR_MAIL_TIMEOUT");
      if (seconds.empty()) seconds = MailSetting("Timeout");
      transport.ReplySeconds = SecondsSetting(seconds, kMailReplySeconds);
    }
    return transport;
  }
  if (InDesktopSession() && !MailClientProgram().empty()) return ParseMailTransport("client");
  const TMailTransport sendmail = ParseMailTransport("sendmail");
  // An unconfigured sendmail that was not found is turned into None, so the callers' test of Kind
  // is enough here.
  return sendmail.Target.empty() ? TMailTransport{} : sendmail;
}

std::string DefaultMailSender() {
  std::string sender = EnvironmentText("PR_MAIL_FROM");
  if (sender.empty()) sender = Cp874ToUtf8(MailSetting("From"));
  if (!sender.empty()) return sender;
  const passwd* user = getpwuid(getuid());
  char host[256] = {};
  // The zeroed last byte is withheld from the call, so a host name cut to fit still ends in NUL.
  gethostname(host, sizeof host - 1);
  // A user id without a password entry becomes "user" and an empty host name "localhost", so both
  // sides of the "@" are filled.
  return std::string(user != nullptr ? user->pw_name : "user") + "@" + (host[0] != '\0' ? host : "localhost");
}
