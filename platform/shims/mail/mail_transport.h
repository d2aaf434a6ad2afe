// Which way outgoing mail leaves this machine, and whose address it leaves from.
//
// A transport is named by a text:
//   "client"              the desktop mail program (xdg-email), which shows the message to the user
//   "sendmail"            the local mail system: the message piped to `sendmail -t -oi`
//   "smtp://HOST:PORT"    submission to an SMTP server (STARTTLS when the server offers it)
//   "folder:DIR"          each message written as an .eml file into the folder DIR (a native path)
// The transport in force is the environment variable PR_MAIL_TRANSPORT when it is set, else the
// value "Transport" of the settings key HKEY_CURRENT_USER "Software\Quendry\Mail", else "client"
// in a desktop session (DISPLAY or WAYLAND_DISPLAY set) when xdg-email can be run, else
// "sendmail" when a sendmail program can be run; else there is none.
#pragma once

#include <string>
#include <string_view>

enum class TMailTransportKind { None, Client, Sendmail, Smtp, Folder };

struct TMailTransport {
  TMailTransportKind Kind = TMailTransportKind::None;
  // Client and Sendmail: the program's path ("" when it cannot be run); Smtp: the server's URL;
  // Folder: the folder's native path.
  std::string Target;
};

// The transport a text names; kind None for a text that names none.
TMailTransport ParseMailTransport(std::string_view text);
// The transport in force now (see above).
TMailTransport CurrentMailTransport();
// The desktop mail program (xdg-email on PATH), "" when there is none.
std::string MailClientProgram();

// The sender's address when a message names none: PR_MAIL_FROM, else the settings value "From",
// else the login name at this host's name.
std::string DefaultMailSender();
