// The four transports' deliveries; see mail_delivery.h.
#include "platform/shims/mail/mail_delivery.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/core/strings/cp874.h"
#include "platform/os/files/descriptor_writes.h"
#include "platform/os/files/os_error.h"
#include "platform/os/files/owned_descriptor.h"
#include "platform/shims/mail/curl_library.h"
#include "platform/shims/mail/mapi.h"

extern char** environ;

namespace {

// ---- child programs ----

// Runs `argv` with its standard input from `stdinFd` (-1: /dev/null) and waits for it; its exit
// status, or -1 when it could not be started or did not exit normally.
int RunMailProgram(const std::vector<std::string>& args, int stdinFd) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdinFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdinFd, 0);
  else posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t child = -1;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// An unnamed file in the temporary folder holding the message, positioned at its start; -1 when
// it could not be made or written (`code` then says why).
int MessageFile(const TMailDraft& draft, bool crlf, bool withBcc, ULONG& code) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  const int fd = open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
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

ULONG DeliverToClient(const TMailTransport& transport, const TMailDraft& draft) {
  if (transport.Target.empty()) return MAPI_E_NOT_SUPPORTED;
  std::vector<std::string> args = {transport.Target, "--utf8"};
  for (const TMailAddress& a : draft.Cc) args.insert(args.end(), {"--cc", a.Address});
  for (const TMailAddress& a : draft.Bcc) args.insert(args.end(), {"--bcc", a.Address});
  args.insert(args.end(), {"--subject", draft.Subject, "--body", draft.Body});
  for (const TMailFile& f : draft.Files) args.insert(args.end(), {"--attach", f.Path});
  for (const TMailAddress& a : draft.To) args.push_back(a.Address);
  switch (RunMailProgram(args, -1)) {
    case 0: return SUCCESS_SUCCESS;
    case 2: return MAPI_E_ATTACHMENT_NOT_FOUND;
    case 3: return MAPI_E_NOT_SUPPORTED;
    case 5: return MAPI_E_ATTACHMENT_OPEN_FAILURE;
    default: return MAPI_E_FAILURE;
  }
}

ULONG DeliverToSendmail(const TMailTransport& transport, const TMailDraft& draft) {
  if (transport.Target.empty()) return MAPI_E_NOT_SUPPORTED;
  ULONG code = 0;
  const OwnedDescriptor message(MessageFile(draft, false, true, code));
  if (message.get() < 0) return code;
  switch (RunMailProgram({transport.Target, "-t", "-oi"}, message.get())) {
    case 0: return SUCCESS_SUCCESS;
    case 67:
    case 68: return MAPI_E_INVALID_RECIPS;
    case 69:
    case 75: return MAPI_E_NETWORK_FAILURE;
    case -1: return MAPI_E_NOT_SUPPORTED;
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

size_t ReadMessageFile(char* buffer, size_t size, size_t count, void* descriptor) {
  ssize_t got;
  do got = read(*static_cast<int*>(descriptor), buffer, size * count);
  while (got < 0 && errno == EINTR);
  return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
}

// TLS is required (CURLUSESSL_ALL: a server that does not offer STARTTLS, refuses it or whose
// offer was stripped on the way ends the session before the login and the message) unless the
// configuration allows plain text and the session carries no login.
long SmtpTlsRule(const TMailTransport& transport, const TMailLogin& login) {
  const bool hasLogin = !login.UserName.empty() || !login.Password.empty();
  return transport.PlainAllowed && !hasLogin ? CURLUSESSL_TRY : CURLUSESSL_ALL;
}

void SetSmtpConnection(TCurlHandle& curl, const TMailTransport& transport, const TMailLogin& login) {
  curl.Set(CURLOPT_URL, transport.Target.c_str());
  curl.Set(CURLOPT_USE_SSL, SmtpTlsRule(transport, login));
  if (!transport.CertificateFile.empty()) curl.Set(CURLOPT_CAINFO, transport.CertificateFile.c_str());
  curl.Set(CURLOPT_NOSIGNAL, 1L);
  curl.Set(CURLOPT_CONNECTTIMEOUT, 30L);
  curl.Set(CURLOPT_WRITEFUNCTION, DiscardCurlReply);
  if (!login.UserName.empty()) {
    curl.Set(CURLOPT_USERNAME, login.UserName.c_str());
    curl.Set(CURLOPT_PASSWORD, login.Password.c_str());
  }
}

ULONG SmtpOutcome(TCurlHandle& curl, CURLcode result) {
  long reply = 0;
  curl.Library.easy_getinfo(curl.Handle, CURLINFO_RESPONSE_CODE, &reply);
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

std::string Bracketed(const std::string& address) { return "<" + address + ">"; }

ULONG DeliverToSmtp(const TMailTransport& transport, const TMailDraft& draft, const TMailLogin& login) {
  ULONG code = 0;
  const OwnedDescriptor message(MessageFile(draft, true, false, code));
  if (message.get() < 0) return code;
  struct stat info {};
  if (fstat(message.get(), &info) != 0) return MAPI_E_FAILURE;
  const TCurlLibrary* library = CurlLibrary();
  if (library == nullptr) return MAPI_E_FAILURE;
  TCurlHandle curl(*library);
  if (curl.Handle == nullptr) return MAPI_E_INSUFFICIENT_MEMORY;
  SetSmtpConnection(curl, transport, login);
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
  return SmtpOutcome(curl, curl.Library.easy_perform(curl.Handle));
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
    case TMailTransportKind::Client: return DeliverToClient(transport, draft);
    case TMailTransportKind::Sendmail: return DeliverToSendmail(transport, draft);
    case TMailTransportKind::Smtp: return DeliverToSmtp(transport, draft, login);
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
  SetSmtpConnection(curl, transport, login);
  // Without a sender, recipients or an upload the transfer is this one command: the connection,
  // STARTTLS and the login happen before it.
  curl.Set(CURLOPT_CUSTOMREQUEST, "NOOP");
  return SmtpOutcome(curl, curl.Library.easy_perform(curl.Handle));
}
