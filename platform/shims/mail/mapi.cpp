// Simple mail over this machine's transports; see mapi.h.
#include "platform/shims/mail/mapi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/dates/date_time.h"
#include "platform/os/system/clock.h"
#include "platform/os/paths/path.h"
#include "platform/shims/mail/mail_delivery.h"

namespace {

// Kept per thread, so a send on one thread cannot replace the failure text another thread is about
// to read.
thread_local std::string lastSendFailure;

// Guards both the session table and the handle counter below.
std::mutex sessionMutex;
std::map<LHANDLE, TMailLogin> openSessions;
// Incremented before use, so handles start at 1 and 0 stays free to mean "no session".
LHANDLE lastSession = 0;

std::string Utf8Of(const char* cp874) { return cp874 != nullptr ? Cp874ToUtf8(cp874) : std::string(); }

// One recipient entry as a mailbox; false when it names no single well-formed address.
bool RecipientMailbox(const MapiRecipDesc& recip, TMailAddress& mailbox) {
  std::string address = Utf8Of(recip.lpszAddress);
  if (address.size() > 5 && SameText(std::string_view(address).substr(0, 5), "SMTP:")) address.erase(0, 5);
  const std::string name = Utf8Of(recip.lpszName);
  // Checked apart from the address because the parser below sees only one of the two texts, while
  // the name may still end up in a header.
  if (HasMailControlCharacter(name)) return false;
  if (!ParseMailAddress(address.empty() ? name : address, mailbox)) return false;
  // A name inside the address text wins over lpszName. A name that merely repeats the address is
  // not used as a display name.
  if (!address.empty() && mailbox.Name.empty() && name != address) mailbox.Name = name;
  // A leading "-" would reach a mail program's command line as one of its options.
  return mailbox.Address.front() != '-';
}

// Stops at the first bad entry and leaves the earlier ones in the draft, so the draft is usable
// only after success. MAPI_ORIG is not a valid class in this list.
ULONG CollectRecipients(const MapiMessage& message, TMailDraft& draft) {
  if (message.nRecipCount > 0 && message.lpRecips == nullptr) return MAPI_E_INVALID_MESSAGE;
  for (ULONG i = 0; i < message.nRecipCount; ++i) {
    const MapiRecipDesc& recip = message.lpRecips[i];
    std::vector<TMailAddress>* list = recip.ulRecipClass == MAPI_TO    ? &draft.To
                                      : recip.ulRecipClass == MAPI_CC  ? &draft.Cc
                                      : recip.ulRecipClass == MAPI_BCC ? &draft.Bcc
                                                                       : nullptr;
    if (list == nullptr) return MAPI_E_BAD_RECIPTYPE;
    TMailAddress mailbox;
    if (!RecipientMailbox(recip, mailbox)) return MAPI_E_INVALID_RECIPS;
    list->push_back(mailbox);
  }
  return SUCCESS_SUCCESS;
}

// The characters after the last folder separator (either kind) or drive colon.
std::string LastPathPart(const std::string& path) {
  // "C:\docs\a.txt" and "C:a.txt" both give "a.txt"; a path that ends in a separator gives an
  // empty text.
  const size_t cut = path.find_last_of("/\\:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Checks the files before anything is sent, so a bad path is reported with its own code. Only
// paths and names are collected; the contents are read when the message is written.
ULONG CollectFiles(const MapiMessage& message, TMailDraft& draft) {
  if (message.nFileCount > 0 && message.lpFiles == nullptr) return MAPI_E_INVALID_MESSAGE;
  for (ULONG i = 0; i < message.nFileCount; ++i) {
    const MapiFileDesc& file = message.lpFiles[i];
    if (file.lpszPathName == nullptr || *file.lpszPathName == '\0') return MAPI_E_ATTACHMENT_NOT_FOUND;
    const std::string native = ResolvePath(file.lpszPathName);
    struct stat info {};
    if (native.empty() || stat(native.c_str(), &info) != 0) return MAPI_E_ATTACHMENT_NOT_FOUND;
    // The path exists at this point, so a folder, a device or an unreadable file counts as an open
    // failure and not as a missing file.
    if (!S_ISREG(info.st_mode) || access(native.c_str(), R_OK) != 0) return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    const char* shown =
        file.lpszFileName != nullptr && *file.lpszFileName != '\0' ? file.lpszFileName : file.lpszPathName;
    // A name given by the caller is cut to its last part as well, so the receiver never sees
    // folders of this machine.
    draft.Files.push_back({native, LastPathPart(NativeSpellingOf(shown))});
  }
  return SUCCESS_SUCCESS;
}

// Line ends as LF: the MIME writer puts each transport's own line ends.
std::string BodyText(const char* noteText) {
  // "a\r\nb" becomes "a\nb". Dropping bytes after the conversion is sound because no multi-byte
  // UTF-8 character contains the byte of a CR.
  std::string body;
  for (const char c : Utf8Of(noteText))
    if (c != '\r') body += c;
  return body;
}

TMailDate MailDateNow() {
  // The clock is read once and decoded twice; two readings around midnight could join one day's
  // date to the next day's time.
  const TDateTime now = Now();
  Word year, month, day, hour, minute, second, msec;
  DecodeDate(now, year, month, day);
  DecodeTime(now, hour, minute, second, msec);
  return {year, month, day, hour, minute, second};
}

// Unique within this process run and across runs: the time, the process and a counter.
std::string NewMessageId(const TMailDraft& draft) {
  // Atomic, so two threads that send within the same second still get different numbers.
  static std::atomic<unsigned> counter{0};
  const TMailDate& d = draft.Date;
  char stamp[64];
  snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d.%d.%u", d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second,
           static_cast<int>(getpid()), ++counter);
  const std::string& from = draft.From.Address;
  return stamp + from.substr(from.find('@'));
}

// The order matters at the end: the message id is made from the sender and the date, so both must
// be set first. Success is 0, so each nonzero code returns at once.
ULONG BuildDraft(const MapiMessage& message, TMailDraft& draft) {
  if (const ULONG code = CollectRecipients(message, draft)) return code;
  if (const ULONG code = CollectFiles(message, draft)) return code;
  // An originator with neither name nor address counts as none and gets the default sender. One
  // that is given but malformed fails the send instead of being replaced.
  const bool hasSender = message.lpOriginator != nullptr &&
                         (message.lpOriginator->lpszAddress != nullptr || message.lpOriginator->lpszName != nullptr);
  if (hasSender ? !RecipientMailbox(*message.lpOriginator, draft.From)
                : !ParseMailAddress(DefaultMailSender(), draft.From))
    return MAPI_E_FAILURE;
  draft.Subject = Utf8Of(message.lpszSubject);
  draft.Body = BodyText(message.lpszNoteText);
  draft.Date = MailDateNow();
  draft.MessageId = NewMessageId(draft);
  return SUCCESS_SUCCESS;
}

// Session 0 succeeds and leaves `login` untouched, so the caller must pass an empty one. Other
// sessions are copied out under the lock, and a logoff on another thread cannot disturb a send
// already under way.
bool FindSession(LHANDLE session, TMailLogin& login) {
  if (session == 0) return true;
  std::lock_guard<std::mutex> lock(sessionMutex);
  const auto found = openSessions.find(session);
  if (found == openSessions.end()) return false;
  login = found->second;
  return true;
}

}  // namespace

ULONG MAPILogon(ULONG_PTR, const char* lpszProfileName, const char* lpszPassword, FLAGS, ULONG, LHANDLE* lplhSession) {
  if (lplhSession == nullptr) return MAPI_E_FAILURE;
  *lplhSession = 0;
  const TMailTransport transport = CurrentMailTransport();
  if (transport.Kind == TMailTransportKind::None) return MAPI_E_NOT_SUPPORTED;
  const TMailLogin login{Utf8Of(lpszProfileName), Utf8Of(lpszPassword)};
  // The server is asked before the lock is taken, so a slow reply does not hold up other threads'
  // sessions. Other transports accept any profile and password unchecked.
  if (transport.Kind == TMailTransportKind::Smtp)
    if (const ULONG code = CheckSmtpLogin(transport, login)) return code;
  std::lock_guard<std::mutex> lock(sessionMutex);
  *lplhSession = ++lastSession;
  openSessions[*lplhSession] = login;
  return SUCCESS_SUCCESS;
}

ULONG MAPILogoff(LHANDLE lhSession, ULONG_PTR, FLAGS, ULONG) {
  std::lock_guard<std::mutex> lock(sessionMutex);
  // Handle 0 is never in the table, so logging it off is an invalid session although sending with
  // it is allowed.
  return openSessions.erase(lhSession) == 1 ? SUCCESS_SUCCESS : MAPI_E_INVALID_SESSION;
}

ULONG MAPISendMail(LHANDLE lhSession, ULONG_PTR, MapiMessage* lpMessage, FLAGS flFlags, ULONG) {
  // Cleared before the first check, so an early return cannot leave an older send's text behind.
  lastSendFailure.clear();
  if (lpMessage == nullptr) return MAPI_E_INVALID_MESSAGE;
  TMailLogin login;
  if (!FindSession(lhSession, login)) return MAPI_E_INVALID_SESSION;
  const bool dialog = (flFlags & MAPI_DIALOG) != 0;
  // The dialog flag overrides the configured transport. The kind is then Client even when no mail
  // program was found, so the None test below does not catch that case.
  const TMailTransport transport = dialog ? ParseMailTransport("client") : CurrentMailTransport();
  if (transport.Kind == TMailTransportKind::None) return MAPI_E_NOT_SUPPORTED;
  TMailDraft draft;
  if (const ULONG code = BuildDraft(*lpMessage, draft)) return code;
  // The mail program lets the user add recipients; every other transport needs one.
  if (!dialog && draft.To.empty() && draft.Cc.empty() && draft.Bcc.empty()) return MAPI_E_INVALID_RECIPS;
  return DeliverMail(transport, draft, login, lastSendFailure);
}

std::string MAPILastSendFailure() { return lastSendFailure; }

// Mirrors the choice of transport in MAPISendMail and must change with it. Without the dialog flag
// the answer holds only while the configuration stays the same.
bool MAPISendKeepsAttachmentPaths(FLAGS flFlags) {
  return (flFlags & MAPI_DIALOG) != 0 || CurrentMailTransport().Kind == TMailTransportKind::Client;
}
