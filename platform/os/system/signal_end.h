// How every program of the project ends on the requests from outside to end it: SIGTERM, SIGINT
// and SIGHUP.  One mechanism for all of them: a request never cuts a program short in the middle of
// writing, and leaves neither temporary files nor half-written outputs behind.  Every other signal
// that would end the program and can be caught (SIGQUIT, SIGPIPE, SIGUSR1, SIGALRM, ...) ends it at
// once as its default does, but the registered files are removed first.
//
// The handlers only write the signal's number to a pipe; a watcher thread reads it and hands it to
// the innermost TSignalEndScope alive, on the watcher thread.  A program that can end in order
// opens a scope for as long as it can: the window layer's asks the main window to close
// (platform/user/messages/program_end_requests.h), a long run cancels itself, a command finishes
// its step and then ends.  With no scope the program ends at once as the signal ends a program
// (so that a shell sees the signal), after removing the files registered with RemoveOnSignalEnd:
// the temporary files (GetTempFileName's, until DeleteFile) and the outputs that are not whole
// yet.  A file is removed only while its name still names the file registered (the same file
// system object): a later file of that name is left alone.  A name registered before its file
// exists (an output's temporary, which its writers create) is removed whatever file it names.
//
// The handlers are installed when the first scope opens or the first file is registered, and stay;
// a signal the program was started ignoring (a background job's SIGINT) stays ignored, and one of
// the other signals that the program handles itself stays its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class TSignalEndScope {
 public:
  // Handler receives the signal's number on the watcher thread.
  explicit TSignalEndScope(std::function<void(int Signal)> Handler);
  ~TSignalEndScope();
  TSignalEndScope(const TSignalEndScope&) = delete;
  TSignalEndScope& operator=(const TSignalEndScope&) = delete;

 private:
  unsigned long id_;
};

// Removes the registered files and ends the process as Signal ends it by default; any thread.
[[noreturn]] void EndBySignal(int Signal);

// NativePath (UTF-8, as on disk) is removed if a signal ends the program while it is registered; an
// empty folder too.  The names go in the reverse order of their registration, so a folder
// registered before the files made in it is removed after them.
void RemoveOnSignalEnd(std::string_view NativePath);
// NativePath is no longer removed (it was deleted, or it is whole now).
void KeepOnSignalEnd(std::string_view NativePath);
