// The MIME form of one outgoing message, written with GMime.
//
// Texts here are UTF-8 and paths native.  The message is multipart/mixed: a text/plain part in
// UTF-8 (base64 or quoted-printable, whichever is shorter) and one base64 part per file, named
// with RFC 2231 parameters; the subject and display names are RFC 2047 encoded words where they
// are not plain ASCII.  Blind copies belong to the envelope and appear in it only on request
// (WriteMimeMessage's `withBcc`).  File contents are streamed from the files, never held whole
// in memory.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TMailAddress {
  std::string Name;     // display name, may be empty
  std::string Address;  // local@domain
};

struct TMailFile {
  std::string Path;  // native path, opened when the message is written
  std::string Name;  // the name the receiver sees
};

// Local wall time of the Date header; the offset from UTC is the system time zone's for it.
struct TMailDate {
  int Year, Month, Day, Hour, Minute, Second;
};

struct TMailDraft {
  TMailAddress From;
  std::vector<TMailAddress> To, Cc, Bcc;
  std::string Subject;
  std::string Body;
  std::vector<TMailFile> Files;
  TMailDate Date;
  std::string MessageId;  // without angle brackets
};

// Whether the text holds a control character (a CR or LF above all), which would end a header.
bool HasMailControlCharacter(std::string_view text);

// One mailbox from "address", "<address>" or "Name <address>": false unless the text holds
// exactly one address with a local part and a domain, and no control character (a line break
// would start a header line of its own); false too when the MIME library cannot be loaded.
bool ParseMailAddress(std::string_view text, TMailAddress& address);

// Writes the message to the open descriptor `fd` with CR LF line ends (`crlf`) or LF only; false
// when a file could not be read, the descriptor could not be written or the MIME library cannot
// be loaded.  `withBcc` adds the blind
// copies as a Bcc header, for a local mail system that takes the envelope from the headers and
// strips that one.
bool WriteMimeMessage(const TMailDraft& draft, int fd, bool crlf, bool withBcc = false);
