// Which way outgoing mail leaves this machine, and whose address it leaves from.
//
// A transport is named by a text:
//   "client"              the desktop mail program (xdg-email), which shows the message to the user
//   "sendmail"            the local mail system: the message piped to `sendmail -t -oi`
//   "smtp://HOST:PORT"    submission to an SMTP server over TLS: STARTTLS, which the server must
//                         offer and take, or the session ends before the login and the message
//   "smtps://HOST:PORT"   the same with TLS from the first byte
//   "smtp+plain://HOST:PORT"  plain SMTP allowed, said in as many words: STARTTLS when the server
//                         offers it, else plain text; a session with a login still requires TLS
//   "folder:DIR"          each message written as an .eml file into the folder DIR (a native path)
// The transport in force is the environment variable PR_MAIL_TRANSPORT when it is set, else the
// value "Transport" of the settings key HKEY_CURRENT_USER "Software\Quendry\Mail", else "client"
// in a desktop session (DISPLAY or WAYLAND_DISPLAY set) when xdg-email can be run, else
// "sendmail" when a sendmail program can be run; else there is none.
// The server's certificate must be trusted by the system's certificate store, or by the file of
// certificates (PEM) the environment variable PR_MAIL_CA_FILE, else the settings value "CAFile",
// names.
// Each reply of an SMTP server, and a transfer that moves no byte, is waited for at most the
// transport's ReplySeconds: the environment variable PR_MAIL_TIMEOUT, else the settings value
// "Timeout" (whole seconds from 1), else kMailReplySeconds.
#pragma once

#include <string>
#include <string_view>

enum class TMailTransportKind { None, Client, Sendmail, Smtp, Folder };

struct TMailTransport {
  TMailTransportKind Kind = TMailTransportKind::None;
  // Client and Sendmail: the program's path ("" when it cannot be run); Smtp: the server's URL
  // ("smtp://" or "smtps://"); Folder: the folder's native path.
  std::string Target;
  // Smtp: the configuration allows plain text for sessions without a login.
  bool PlainAllowed = false;
  // Smtp: the certificate file trusted besides the system's store ("" for none).
  std::string CertificateFile;
  // Smtp: how long a reply, or a transfer that moves no byte, is waited for.
  long ReplySeconds = 0;
};

// Five minutes: the time the mail rules give a server for most of its replies.
inline constexpr long kMailReplySeconds = 300;

// The transport a text names; kind None for a text that names none.
TMailTransport ParseMailTransport(std::string_view text);
// The transport in force now (see above).
TMailTransport CurrentMailTransport();
// The desktop mail program (xdg-email on PATH), "" when there is none.
std::string MailClientProgram();

// The sender's address when a message names none: PR_MAIL_FROM, else the settings value "From",
// else the login name at this host's name.
std::string DefaultMailSender();
