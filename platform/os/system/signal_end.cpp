// The end of a program on SIGTERM, SIGINT and SIGHUP (see signal_end.h).
#include "platform/os/system/signal_end.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cerrno>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Requests to end, which a scope may take to end in order.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The other signals that end a program by default and can be caught: they end it at once, after
// the registered files are removed (SIGPIPE: a reader that went away; SIGQUIT: Ctrl+\).  The
// faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) are left to the sanitizers
// and the system: the program is no longer in a state to remove anything.
constexpr int kFatalSignals[] = {SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGIO, SIGPWR};

bool IsEndRequest(int number) {
  return std::find(std::begin(kEndSignals), std::end(kEndSignals), number) != std::end(kEndSignals);
}

struct TEndFile {
  std::string path;
  // The file registered; none when it did not exist yet.
  std::optional<std::pair<dev_t, ino_t>> object;
};

struct TEndScope {
  unsigned long id;
  std::function<void(int)> handler;
};

// Everything below is guarded by the mutex; the handler itself touches only endPipeIn.  A scope's
// handler runs holding it, so that the scope (and what its handler reaches) outlives the call; the
// handler may end the program or register a file on the same thread.
struct TSignalEnd {
  std::recursive_mutex mutex;
  std::vector<TEndScope> scopes;   // innermost last
  std::vector<TEndFile> files;
  unsigned long lastId = 0;
  bool installed = false;
};

TSignalEnd& SignalEndState() {
  static TSignalEnd* state = new TSignalEnd;   // alive while the watcher may still use it
  return *state;
}

int endPipeIn = -1;   // written by the handler

void OnEndSignal(int number) {
  const int savedErrno = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = write(endPipeIn, &byte, 1);
  errno = savedErrno;
}

// The innermost scope's handler takes the request; without a scope the program ends.
void DeliverEndSignal(int number) {
  std::lock_guard lock(SignalEndState().mutex);
  if (SignalEndState().scopes.empty() || !IsEndRequest(number)) EndBySignal(number);
  SignalEndState().scopes.back().handler(number);
}

void WatchEndSignals(int pipeOut) {
  for (;;) {
    unsigned char number = 0;
    const ssize_t n = read(pipeOut, &number, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n != 1) return;
    DeliverEndSignal(number);
  }
}

// The pipe, its watcher and the handlers, once; the caller holds the mutex.
void InstallEndSignals(TSignalEnd& state) {
  if (state.installed) return;
  state.installed = true;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  endPipeIn = fds[1];
  std::thread(WatchEndSignals, fds[0]).detach();
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // An ignored signal stays ignored; of the others, one another handler took stays its.
  const auto install = [&action](int number, bool overHandler) {
    struct sigaction previous {};
    sigaction(number, nullptr, &previous);
    if (previous.sa_handler == SIG_DFL || (overHandler && previous.sa_handler != SIG_IGN))
      sigaction(number, &action, nullptr);
  };
  for (const int number : kEndSignals) install(number, true);
  for (const int number : kFatalSignals) install(number, false);
}

}  // namespace

TSignalEndScope::TSignalEndScope(std::function<void(int Signal)> Handler) {
  TSignalEnd& state = SignalEndState();
  std::lock_guard lock(state.mutex);
  InstallEndSignals(state);
  id_ = ++state.lastId;
  state.scopes.push_back({id_, std::move(Handler)});
}

TSignalEndScope::~TSignalEndScope() {
  TSignalEnd& state = SignalEndState();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.scopes, [this](const TEndScope& scope) { return scope.id == id_; });
}

void EndBySignal(int Signal) {
  TSignalEnd& state = SignalEndState();
  // Held to the end: no file is registered, and so created unseen, after the removal.
  state.mutex.lock();
  // The last registered first: a folder registered before the files made in it goes after them.
  for (auto file = state.files.rbegin(); file != state.files.rend(); ++file) {
    struct stat now {};
    if (lstat(file->path.c_str(), &now) != 0) continue;
    if (file->object && *file->object != std::pair(now.st_dev, now.st_ino)) continue;
    if (S_ISDIR(now.st_mode)) rmdir(file->path.c_str());
    else unlink(file->path.c_str());
  }
  signal(Signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, Signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(Signal);
  _exit(128 + Signal);   // a signal whose default action does not end the process
}

void RemoveOnSignalEnd(std::string_view NativePath) {
  TEndFile file{std::string(NativePath), std::nullopt};
  if (struct stat now {}; lstat(file.path.c_str(), &now) == 0) file.object = std::pair(now.st_dev, now.st_ino);
  TSignalEnd& state = SignalEndState();
  std::lock_guard lock(state.mutex);
  InstallEndSignals(state);
  std::erase_if(state.files, [&](const TEndFile& registered) { return registered.path == file.path; });
  state.files.push_back(std::move(file));
}

void KeepOnSignalEnd(std::string_view NativePath) {
  TSignalEnd& state = SignalEndState();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.files, [&](const TEndFile& file) { return file.path == NativePath; });
}
