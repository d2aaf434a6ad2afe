// Handing a checked message to each transport (mail_transport.h); results are MAPI codes (mapi.h).
//
//   client     xdg-email --utf8 [--cc A]... [--bcc A]... [--subject S] [--body B] [--attach F]...
//              TO... (an empty subject or body left out: the program refuses an empty text); its
//              exit status 0 is success, 2 a missing file (11), 5 an unreadable one (12), 3 no mail
//              program (26), anything else a failure (2).  The program reads the files later.
//   sendmail   the message (LF line ends, Bcc header included: `-t` takes the recipients from the
//              headers and removes that one) on the standard input of `sendmail -t -oi`; exit
//              status 0 is success, 67 or 68 (unknown user or host) 25, 69 or 75 (unavailable,
//              try later) 23, anything else 2.
//              A mail program that ran and failed is named in `failure` with how it ended and the
//              first line of its error output ("/usr/bin/xdg-email ended with the exit status 1:
//              xdg-email: ...").
//   smtp       libcurl: STARTTLS required (plain text only for a "smtp+plain://" transport and a
//              session without a login), the login when one is given; a server that cannot be
//              reached, whose certificate is not trusted, or that does not offer or refuses
//              STARTTLS 23, a refused login 3, a refused recipient (reply 550, 551, 553 or 501) 25,
//              anything else 2.  Nothing is sent unless every recipient is taken.
//   folder     NAME.eml (CR LF line ends) and NAME.envelope (its "MAIL FROM:<a>" and "RCPT TO:<a>"
//              lines: the blind copies are kept there only), NAME the message identifier's left
//              part; the .eml appears by a rename once whole.  A folder that refuses 6, a full disk
//              4, anything else 2; each failure also names the folder and its cause in `failure`
//              (code page 874: "the mail pickup folder /srv/out: Not a directory").
#pragma once

#include <string>

#include "platform/gdi/objects/gdi_types.h"
#include "platform/shims/mail/mail_mime.h"
#include "platform/shims/mail/mail_transport.h"

struct TMailLogin {
  std::string UserName;  // UTF-8; empty: no login
  std::string Password;
};

// `failure` receives what is known beyond the code, when a transport knows more (left as it is
// otherwise).
ULONG DeliverMail(const TMailTransport& transport, const TMailDraft& draft, const TMailLogin& login,
                  std::string& failure);

// Reaches the SMTP server of `transport` and logs in when a user name is given, sending nothing.  A
// network failure (the server not reached, or silent) is also the outcome of the next send to that
// server within 10 seconds, which does not try again: the report library sends right after a logon
// whose answer it does not check, and would wait for the server a second time.
ULONG CheckSmtpLogin(const TMailTransport& transport, const TMailLogin& login);
