// The four transports' deliveries; see mail_delivery.h.
#include "platform/shims/mail/mail_delivery.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/os/files/descriptor_writes.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/owned_descriptor.h"
#include "platform/os/system/recent_failure.h"
#include "platform/shims/mail/curl_library.h"
#include "platform/shims/mail/mapi.h"

extern char** environ;

namespace {

// ---- child programs ----

// A program's end that is no exit status: it could not be started, or a signal ended it (the
// signal's number is then kEndedBySignal + the number).
constexpr int kNotStarted = -1;
constexpr int kEndedBySignal = 1000;

// An unnamed file in the temporary folder (TMPDIR, else /tmp) open for reading and writing; -1 when
// none can be made.
int UnnamedTempFile() {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  return open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

// The first line a program wrote to `fd` (its error output, from the start), at most 200 bytes:
// what it says of its failure ("xdg-email: text argument missing for --body option").
std::string FirstLineWritten(int fd) {
  char text[201] = {};
  const ssize_t got = pread(fd, text, sizeof text - 1, 0);
  const std::string written(text, std::size_t(std::max<ssize_t>(got, 0)));
  return written.substr(0, written.find('\n'));
}

// A program run to its end: its exit status, kNotStarted when it could not be started,
// kEndedBySignal + the signal that ended it; and the first line of its error output.
struct TProgramEnd {
  int Status = kNotStarted;
  std::string Said;
};

// Runs `argv` with its standard input from `stdinFd` (-1: /dev/null) and its error output kept,
// and waits for it.
TProgramEnd RunMailProgram(const std::vector<std::string>& args, int stdinFd) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const OwnedDescriptor errors(UnnamedTempFile());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
  else posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (errors.get() >= 0) posix_spawn_file_actions_adddup2(&actions, errors.get(), 2);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return {};
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  TProgramEnd end;
  if (WIFSIGNALED(status)) end.Status = kEndedBySignal + WTERMSIG(status);
  else if (WIFEXITED(status)) end.Status = WEXITSTATUS(status);
  if (errors.get() >= 0) end.Said = Utf8ToCp874(FirstLineWritten(errors.get()));
  return end;
}

// How a mail program that failed ended, for a failure's text: "PROGRAM ended with the exit status
// N: what it said" (or "was ended by the signal SIGX").
std::string ProgramFailure(const std::string& program, const TProgramEnd& end) {
  std::string how;
  if (end.Status > kEndedBySignal) {
    const char* name = sigabbrev_np(end.Status - kEndedBySignal);
    how = " was ended by the signal " +
          (name != nullptr ? "SIG" + std::string(name) : std::to_string(end.Status - kEndedBySignal));
  } else {
    how = " ended with the exit status " + std::to_string(end.Status);
  }
  return Utf8ToCp874(program) + how + (end.Said.empty() ? "" : ": " + end.Said);
}

// An unnamed file in the temporary folder holding the message, positioned at its start; -1 when
// it could not be made or written (`code` then says why).
int MessageFile(const TMailDraft& draft, bool crlf, bool withBcc, ULONG& code) {
  const int fd = UnnamedTempFile();
  code = MAPI_E_FAILURE;
  if (fd < 0) return -1;
  if (!WriteMimeMessage(draft, fd, crlf, withBcc) || lseek(fd, 0, SEEK_SET) != 0) {
    code = errno == ENOSPC ? MAPI_E_DISK_FULL : MAPI_E_FAILURE;
    close(fd);
    return -1;
  }
  code = SUCCESS_SUCCESS;
  return fd;
}

// The desktop mail program takes a subject and a body only as texts of their own: an empty one is
// left out, which the program refuses ("text argument missing for --body option").
ULONG DeliverToClient(const TMailTransport& transport, const TMailDraft& draft, std::string& failure) {
  if (transport.Target.empty()) return MAPI_E_NOT_SUPPORTED;
  std::vector<std::string> args = {transport.Target, "--utf8"};
  for (const TMailAddress& a : draft.Cc) args.insert(args.end(), {"--cc", a.Address});
  for (const TMailAddress& a : draft.Bcc) args.insert(args.end(), {"--bcc", a.Address});
  if (!draft.Subject.empty()) args.insert(args.end(), {"--subject", draft.Subject});
  if (!draft.Body.empty()) args.insert(args.end(), {"--body", draft.Body});
  for (const TMailFile& f : draft.Files) args.insert(args.end(), {"--attach", f.Path});
  for (const TMailAddress& a : draft.To) args.push_back(a.Address);
  const TProgramEnd end = RunMailProgram(args, -1);
  if (end.Status == 0) return SUCCESS_SUCCESS;
  if (end.Status != kNotStarted) failure = ProgramFailure(transport.Target, end);
  switch (end.Status) {
    case 2: return MAPI_E_ATTACHMENT_NOT_FOUND;
    case 3: return MAPI_E_NOT_SUPPORTED;
    case 5: return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    default: return MAPI_E_FAILURE;
  }
}

ULONG DeliverToSendmail(const TMailTransport& transport, const TMailDraft& draft, std::string& failure) {
  if (transport.Target.empty()) return MAPI_E_NOT_SUPPORTED;
  ULONG code = 0;
  const OwnedDescriptor message(MessageFile(draft, false, true, code));
  if (message.get() < 0) return code;
  const TProgramEnd end = RunMailProgram({transport.Target, "-t", "-oi"}, message.get());
  if (end.Status == 0) return SUCCESS_SUCCESS;
  if (end.Status == kNotStarted) return MAPI_E_NOT_SUPPORTED;
  // Not "Not Supported": the program ran, and said or showed how it failed.
  failure = ProgramFailure(transport.Target, end);
  switch (end.Status) {
    case 67:
    case 68: return MAPI_E_INVALID_RECIPS;
    case 69:
    case 75: return MAPI_E_NETWORK_FAILURE;
    default: return MAPI_E_FAILURE;
  }
}

// ---- SMTP ----

// A transfer handle of the loaded library (library.easy_init), with the message's recipients.
struct TCurlHandle {
  explicit TCurlHandle(const TCurlLibrary& library) : Library(library), Handle(library.easy_init()) {}
  ~TCurlHandle() {
    Library.slist_free_all(Recipients);
    if (Handle != nullptr) Library.easy_cleanup(Handle);
  }
  TCurlHandle(const TCurlHandle&) = delete;
  TCurlHandle& operator=(const TCurlHandle&) = delete;
  template <class Value>
  void Set(CURLoption option, Value value) {
    Library.easy_setopt(Handle, option, value);
  }
  const TCurlLibrary& Library;
  CURL* Handle;
  curl_slist* Recipients = nullptr;
};

size_t DiscardCurlReply(char*, size_t size, size_t count, void*) { return size * count; }

// What an SMTP session said, for a failure's text: the last command sent and the server's reply to
// it, and a line that was no SMTP reply.
struct TSmtpExchange {
  std::string Command;    // the last command sent, an AUTH without its credentials
  std::string Reply;      // the lines of the server's last reply, joined by " "
  bool ReplyComplete = true;
  std::string NotReply;   // a line that is no reply ("" while none came)
  bool Quitting = false;  // QUIT is sent: what answers it tells nothing of the session
  std::chrono::steady_clock::time_point QuitSent;
  std::chrono::seconds QuitWait{0};  // how long QUIT's answer is waited for
};

// A line without its line end, printable ASCII only (anything else "?"), at most 200 bytes.
std::string ShownLine(const char* data, size_t size) {
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (line.size() > 200) line.resize(200);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) c = '?';
  return line;
}

// Whether Line is a line of an SMTP reply: three digits, then a blank, a "-" or the end.
bool IsSmtpReplyLine(const std::string& line) {
  if (line.size() < 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  return line.size() == 3 || line[3] == ' ' || line[3] == '-';
}

// Every line the server sends: kept as the reply, or, for a line that is no reply, the session ends
// at once (answering less than the line's size fails the transfer) instead of waiting for a reply
// that will not come.
size_t NoteSmtpReply(char* data, size_t size, size_t count, void* exchange) {
  auto& said = *static_cast<TSmtpExchange*>(exchange);
  const std::string line = ShownLine(data, size * count);
  if (said.Quitting) return size * count;
  if (!IsSmtpReplyLine(line)) {
    said.NotReply = line;
    return 0;
  }
  if (said.ReplyComplete) said.Reply.clear();
  said.Reply += (said.Reply.empty() ? "" : " ") + line;
  said.ReplyComplete = line.size() == 3 || line[3] == ' ';
  // After DATA's "354" the message goes, and the next reply answers its end.
  if (said.ReplyComplete && said.Command == "DATA" && line.starts_with("354")) said.Command = "the end of the message";
  return size * count;
}

// The commands the session sends (libcurl's trace of them): the last one is kept, an AUTH's
// credentials and the lines that carry them left out.
int NoteSmtpCommand(CURL*, curl_infotype type, char* data, size_t size, void* exchange) {
  if (type != CURLINFO_HEADER_OUT) return 0;
  auto& said = *static_cast<TSmtpExchange*>(exchange);
  const std::string line = ShownLine(data, size);
  const std::string verb = line.substr(0, line.find(' '));
  static constexpr const char* kVerbs[] = {"EHLO", "HELO", "STARTTLS", "MAIL", "RCPT", "DATA", "NOOP", "RSET"};
  bool known = false;
  for (const char* v : kVerbs) known = known || verb == v;
  // The session's end, also after a refusal: the command and reply to tell are those before it.
  if (verb == "QUIT" && !said.Quitting) {
    said.Quitting = true;
    said.QuitSent = std::chrono::steady_clock::now();
  }
  if (said.Quitting) return 0;
  if (verb == "AUTH") said.Command = line.substr(0, line.find(' ', 5));
  else if (known) said.Command = line;
  else return 0;
  said.Reply.clear();
  said.ReplyComplete = true;
  return 0;
}

// How long the answer to QUIT is waited for at most (never longer than any other reply): the
// outcome is known by then, and a server that holds the connection without answering must not hold
// the send for the whole reply bound.
constexpr auto kQuitWait = std::chrono::seconds(5);

// The transfer's progress, called about once a second while a reply is waited for, QUIT's too: the
// session's end is cut short at once after a line that is no reply (the server is not speaking
// SMTP), else once QUIT has waited its time.  A nonzero answer ends the wait.
int BoundSmtpQuit(void* exchange, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& said = *static_cast<const TSmtpExchange*>(exchange);
  if (!said.Quitting) return 0;
  return !said.NotReply.empty() || std::chrono::steady_clock::now() - said.QuitSent >= said.QuitWait ? 1 : 0;
}

size_t ReadMessageFile(char* buffer, size_t size, size_t count, void* descriptor) {
  ssize_t got;
  do got = read(*static_cast<int*>(descriptor), buffer, size * count);
  while (got < 0 && errno == EINTR);
  return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
}

// How long the connection to the server is waited for.
constexpr long kSmtpConnectSeconds = 30;

// TLS is required (CURLUSESSL_ALL: a server that does not offer STARTTLS, refuses it or whose
// offer was stripped on the way ends the session before the login and the message) unless the
// configuration allows plain text and the session carries no login.
long SmtpTlsRule(const TMailTransport& transport, const TMailLogin& login) {
  const bool hasLogin = !login.UserName.empty() || !login.Password.empty();
  return transport.PlainAllowed && !hasLogin ? CURLUSESSL_TRY : CURLUSESSL_ALL;
}

long SmtpReplyBound(const TMailTransport& transport) {
  return transport.ReplySeconds > 0 ? transport.ReplySeconds : kMailReplySeconds;
}

void SetSmtpConnection(TCurlHandle& curl, const TMailTransport& transport, const TMailLogin& login,
                       TSmtpExchange& said) {
  curl.Set(CURLOPT_URL, transport.Target.c_str());
  curl.Set(CURLOPT_USE_SSL, SmtpTlsRule(transport, login));
  if (!transport.CertificateFile.empty()) curl.Set(CURLOPT_CAINFO, transport.CertificateFile.c_str());
  curl.Set(CURLOPT_NOSIGNAL, 1L);
  curl.Set(CURLOPT_CONNECTTIMEOUT, kSmtpConnectSeconds);
  // Each reply is waited for at most the bound, and so is a transfer that moves no byte (a server
  // that stops reading the message); both end the session as failures.
  const long bound = SmtpReplyBound(transport);
  curl.Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, bound);
  curl.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl.Set(CURLOPT_LOW_SPEED_TIME, bound);
  curl.Set(CURLOPT_WRITEFUNCTION, DiscardCurlReply);
  curl.Set(CURLOPT_HEADERFUNCTION, NoteSmtpReply);
  curl.Set(CURLOPT_HEADERDATA, &said);
  // The trace tells the commands sent; it goes to the function alone, never to standard error.
  curl.Set(CURLOPT_DEBUGFUNCTION, NoteSmtpCommand);
  curl.Set(CURLOPT_DEBUGDATA, &said);
  curl.Set(CURLOPT_VERBOSE, 1L);
  // The session ends inside the transfer, where the progress function bounds QUIT's wait; a
  // connection kept for reuse would send QUIT when the handle goes, waiting beyond any bound set.
  curl.Set(CURLOPT_FORBID_REUSE, 1L);
  said.QuitWait = std::min(kQuitWait, std::chrono::seconds(bound));
  curl.Set(CURLOPT_NOPROGRESS, 0L);
  curl.Set(CURLOPT_XFERINFOFUNCTION, BoundSmtpQuit);
  curl.Set(CURLOPT_XFERINFODATA, &said);
  if (!login.UserName.empty()) {
    curl.Set(CURLOPT_USERNAME, login.UserName.c_str());
    curl.Set(CURLOPT_PASSWORD, login.Password.c_str());
  }
}

ULONG SmtpCode(TCurlHandle& curl, CURLcode result, const TSmtpExchange& said) {
  long reply = 0;
  curl.Library.easy_getinfo(curl.Handle, CURLINFO_RESPONSE_CODE, &reply);
  if (result != CURLE_OK && !said.NotReply.empty()) return MAPI_E_FAILURE;
  // A refused sender is no refused recipient (530 at MAIL FROM: the server wants a login first).
  if (result == CURLE_SEND_ERROR && said.Command.starts_with("MAIL ") && reply != 530) return MAPI_E_FAILURE;
  switch (result) {
    case CURLE_OK: return SUCCESS_SUCCESS;
    case CURLE_LOGIN_DENIED: return MAPI_E_LOGIN_FAILURE;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
    case CURLE_PEER_FAILED_VERIFICATION: return MAPI_E_NETWORK_FAILURE;
    case CURLE_OUT_OF_MEMORY: return MAPI_E_INSUFFICIENT_MEMORY;
    case CURLE_URL_MALFORMAT: return MAPI_E_FAILURE;
    case CURLE_SEND_ERROR:
      if (reply == 550 || reply == 551 || reply == 553 || reply == 501) return MAPI_E_INVALID_RECIPS;
      if (reply == 530) return MAPI_E_LOGIN_FAILURE;
      return reply == 0 ? MAPI_E_NETWORK_FAILURE : MAPI_E_FAILURE;
    default: return MAPI_E_FAILURE;
  }
}

// The server a transport's URL names, as "HOST:PORT" (the scheme's port where the URL gives none:
// 25 for smtp, 465 for smtps), for the texts of its failures.
std::string SmtpServerOf(const std::string& url) {
  const size_t start = url.find("://") + 3;
  std::string authority = url.substr(start, url.find_first_of("/?#", start) - start);
  authority.erase(0, authority.rfind('@') + 1);
  const size_t bracket = authority.rfind(']');
  const bool hasPort = authority.find(':', bracket == std::string::npos ? 0 : bracket) != std::string::npos;
  return hasPort ? authority : authority + (url.starts_with("smtps://") ? ":465" : ":25");
}

// Why the connection was not made: the name not found, the connection refused, no answer within the
// connection's bound (CURLOPT_CONNECTTIMEOUT), or the system's reason; "" once it was made.
std::string SmtpConnectFailure(TCurlHandle& curl, CURLcode result) {
  curl_off_t connected = 0;
  curl.Library.easy_getinfo(curl.Handle, CURLINFO_CONNECT_TIME_T, &connected);
  if (result == CURLE_COULDNT_RESOLVE_HOST) return ": its name was not found";
  if (result == CURLE_OPERATION_TIMEDOUT && connected == 0)
    return " did not answer within " + std::to_string(kSmtpConnectSeconds) + " seconds";
  if (result != CURLE_COULDNT_CONNECT) return "";
  long error = 0;
  curl.Library.easy_getinfo(curl.Handle, CURLINFO_OS_ERRNO, &error);
  if (error == ECONNREFUSED) return " refused the connection";
  return " could not be reached" + (error != 0 ? ": " + ErrnoText(static_cast<int>(error)) : std::string());
}

// The code of the session's outcome; a failure's text in `failure`, naming the server: why the
// connection was not made, or the command and the server's reply to it, or the line that was no
// reply, or the time waited for a reply.
ULONG SmtpOutcome(TCurlHandle& curl, CURLcode result, const TSmtpExchange& said, const TMailTransport& transport,
                  std::string& failure) {
  const ULONG code = SmtpCode(curl, result, said);
  if (code == SUCCESS_SUCCESS) return code;
  const std::string server = "the SMTP server " + SmtpServerOf(transport.Target);
  const std::string command = said.Command.empty() ? std::string("the connection") : said.Command;
  if (const std::string unreached = SmtpConnectFailure(curl, result); !unreached.empty())
    failure = server + unreached;
  else if (!said.NotReply.empty())
    failure = server + " answered " + command + " with a line that is no SMTP reply: " + said.NotReply;
  else if (result == CURLE_OPERATION_TIMEDOUT)
    failure = server + " did not answer " + command + " within " + std::to_string(SmtpReplyBound(transport)) +
              " seconds";
  else if (!said.Reply.empty() && said.Reply[0] >= '4')
    failure = server + " answered " + command + " with " + said.Reply;
  else if (result == CURLE_GOT_NOTHING || result == CURLE_RECV_ERROR)
    failure = server + " closed the connection " + (said.Command.empty() ? "before its greeting" : "after " + command);
  return code;
}

std::string Bracketed(const std::string& address) { return "<" + address + ">"; }

// The report library's sender logs on before a send and sends whatever the logon answered, and the
// logon's check reaches the server: one that cannot be reached, or says nothing, was waited for twice
// (61 s against the 30-s connection bound, and twice the reply bound for a silent one), the message
// naming one wait.  A check that ends in a network failure leaves it for the send to the same server
// that follows within 10 seconds, which reports it without trying again; the send after that tries
// afresh.
TRecentFailure& LogonFailure() {
  static TRecentFailure Failure(10);
  return Failure;
}

ULONG DeliverToSmtp(const TMailTransport& transport, const TMailDraft& draft, const TMailLogin& login,
                    std::string& failure) {
  if (std::string met = LogonFailure().Take(transport.Target); !met.empty()) {
    failure = std::move(met);
    return MAPI_E_NETWORK_FAILURE;
  }
  ULONG code = 0;
  const OwnedDescriptor message(MessageFile(draft, true, false, code));
  if (message.get() < 0) return code;
  struct stat info {};
  if (fstat(message.get(), &info) != 0) return MAPI_E_FAILURE;
  const TCurlLibrary* library = CurlLibrary();
  if (library == nullptr) return MAPI_E_FAILURE;
  TCurlHandle curl(*library);
  if (curl.Handle == nullptr) return MAPI_E_INSUFFICIENT_MEMORY;
  TSmtpExchange said;
  SetSmtpConnection(curl, transport, login, said);
  const std::string from = Bracketed(draft.From.Address);
  curl.Set(CURLOPT_MAIL_FROM, from.c_str());
  for (const auto* list : {&draft.To, &draft.Cc, &draft.Bcc})
    for (const TMailAddress& a : *list)
      curl.Recipients = curl.Library.slist_append(curl.Recipients, Bracketed(a.Address).c_str());
  curl.Set(CURLOPT_MAIL_RCPT, curl.Recipients);
  int fd = message.get();
  curl.Set(CURLOPT_UPLOAD, 1L);
  curl.Set(CURLOPT_READFUNCTION, ReadMessageFile);
  curl.Set(CURLOPT_READDATA, &fd);
  curl.Set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(info.st_size));
  return SmtpOutcome(curl, curl.Library.easy_perform(curl.Handle), said, transport, failure);
}

// ---- folder ----

// The message identifier's left part, as a file name ("/" cannot be part of one).
std::string MessageFileStem(const TMailDraft& draft) {
  std::string stem = draft.MessageId.substr(0, draft.MessageId.find('@'));
  for (char& c : stem)
    if (c == '/') c = '_';
  return stem.empty() ? "message" : stem;
}

ULONG FolderFailure(int error) {
  if (error == ENOSPC || error == EDQUOT) return MAPI_E_DISK_FULL;
  if (error == EACCES || error == EPERM || error == EROFS) return MAPI_E_ACCESS_DENIED;
  return MAPI_E_FAILURE;
}

std::string EnvelopeText(const TMailDraft& draft) {
  std::string text = "MAIL FROM:" + Bracketed(draft.From.Address) + "\r\n";
  for (const auto* list : {&draft.To, &draft.Cc, &draft.Bcc})
    for (const TMailAddress& a : *list) text += "RCPT TO:" + Bracketed(a.Address) + "\r\n";
  return text;
}

// Writes `name` in `folder` whole under a hidden name first, then renames it into place; 0 or the
// errno of the failure.
int WriteFolderFile(const std::string& folder, const std::string& name, const std::function<bool(int)>& write) {
  const std::string partial = folder + "/." + name + ".part";
  const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  errno = 0;
  const bool written = write(fd) && fsync(fd) == 0;
  const int error = written ? 0 : (errno != 0 ? errno : EIO);
  close(fd);
  if (error == 0 && rename(partial.c_str(), (folder + "/" + name).c_str()) == 0) return 0;
  const int failure = error != 0 ? error : errno;
  unlink(partial.c_str());
  return failure;
}

ULONG DeliverToFolder(const TMailTransport& transport, const TMailDraft& draft, std::string& failure) {
  const std::string stem = MessageFileStem(draft);
  const std::string envelope = EnvelopeText(draft);
  int error = WriteFolderFile(transport.Target, stem + ".envelope",
                              [&](int fd) { return WriteAllToDescriptor(fd, envelope) == 0; });
  if (error == 0)
    error = WriteFolderFile(transport.Target, stem + ".eml", [&](int fd) { return WriteMimeMessage(draft, fd, true); });
  if (error == 0) return SUCCESS_SUCCESS;
  unlink((transport.Target + "/" + stem + ".envelope").c_str());
  // The code alone ("Undefined Falure" for a missing folder or a file in its place) would not say
  // which folder or why.
  failure = "the mail pickup folder " + Utf8ToCp874(transport.Target) + ": " + ErrnoText(error);
  return FolderFailure(error);
}

}  // namespace

ULONG DeliverMail(const TMailTransport& transport, const TMailDraft& draft, const TMailLogin& login,
                  std::string& failure) {
  switch (transport.Kind) {
    case TMailTransportKind::Client: return DeliverToClient(transport, draft, failure);
    case TMailTransportKind::Sendmail: return DeliverToSendmail(transport, draft, failure);
    case TMailTransportKind::Smtp: return DeliverToSmtp(transport, draft, login, failure);
    case TMailTransportKind::Folder: return DeliverToFolder(transport, draft, failure);
    case TMailTransportKind::None: break;
  }
  return MAPI_E_NOT_SUPPORTED;
}

ULONG CheckSmtpLogin(const TMailTransport& transport, const TMailLogin& login) {
  const TCurlLibrary* library = CurlLibrary();
  if (library == nullptr) return MAPI_E_FAILURE;
  TCurlHandle curl(*library);
  if (curl.Handle == nullptr) return MAPI_E_INSUFFICIENT_MEMORY;
  TSmtpExchange said;
  SetSmtpConnection(curl, transport, login, said);
  // Without a sender, recipients or an upload the transfer is this one command: the connection,
  // STARTTLS and the login happen before it.
  curl.Set(CURLOPT_CUSTOMREQUEST, "NOOP");
  std::string failure;
  const ULONG code = SmtpOutcome(curl, curl.Library.easy_perform(curl.Handle), said, transport, failure);
  if (code == MAPI_E_NETWORK_FAILURE) LogonFailure().Remember(transport.Target, failure);
  else LogonFailure().Forget();
  return code;
}
