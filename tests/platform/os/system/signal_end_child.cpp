// The program the signal-end tests start and signal (signal_end_test.cpp).  Its files go to TMPDIR.
//   files    makes a temporary file (GetTempFileName), a temporary file deleted again whose name
//            then holds a file of someone else's ("later"), an output registered before it exists
//            and then written ("partial.png"), a registered file replaced by another one of
//            that name ("replaced"), a registered folder with a registered file in it ("made") and
//            one with a file not registered ("kept"); says "running" and waits to be ended.
//   scope    says "running" in a scope whose handler says "request N" and lets the program end
//            in order: it deletes its temporary file and says "ended" (exit status 0).
//   nested   the same with a second scope inside the first: only the inner one says "inner N".
//   ignored  starts ignoring SIGINT, makes a temporary file (which installs the handlers), says
//            whether SIGINT is still "ignored" (else "taken"), then "running", and waits.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/files/file_ops.h"
#include "platform/os/files/temp_file.h"
#include "platform/os/system/signal_end.h"

namespace {

std::atomic<bool> requested{false};

void Say(const std::string& Line) {
  std::printf("%s\n", Line.c_str());
  std::fflush(stdout);
}

void Write(const std::string& Path) { std::ofstream(Path) << "bytes"; }

std::string TempFile(const std::string& Folder) {
  std::string name;
  GetTempFileName(Folder, "sig", 0, name);
  return name;
}

// Said on the watcher thread; the program then ends in order.
void Request(const std::string& Line) {
  Say(Line);
  requested = true;
  requested.notify_all();
}

[[noreturn]] void WaitToBeEnded() {
  Say("running");
  for (;;) pause();
}

void MakeFiles(const std::string& Folder) {
  TempFile(Folder);
  const std::string deleted = TempFile(Folder);
  DeleteFile(deleted);
  std::rename(TempFile(Folder).c_str(), (Folder + "later").c_str());
  RemoveOnSignalEnd(Folder + "partial.png");
  Write(Folder + "partial.png");
  Write(Folder + "replaced");
  RemoveOnSignalEnd(Folder + "replaced");
  Write(Folder + "other");
  std::rename((Folder + "other").c_str(), (Folder + "replaced").c_str());
  // The deleted name now holds a file the program did not register.
  Write(deleted);
  // A folder registered before the file made in it goes after it; one holding a file the program
  // did not register stays.
  mkdir((Folder + "made").c_str(), 0700);
  RemoveOnSignalEnd(Folder + "made");
  RemoveOnSignalEnd(Folder + "made/report.pdf");
  Write(Folder + "made/report.pdf");
  mkdir((Folder + "kept").c_str(), 0700);
  RemoveOnSignalEnd(Folder + "kept");
  Write(Folder + "kept/mine");
}

int EndInOrder(const std::string& Folder, bool Nested) {
  const std::string temporary = TempFile(Folder);
  const TSignalEndScope outer([](int Signal) { Request("request " + std::to_string(Signal)); });
  std::optional<TSignalEndScope> inner;
  if (Nested) inner.emplace([](int Signal) { Request("inner " + std::to_string(Signal)); });
  Say("running");
  requested.wait(false);
  DeleteFile(temporary);
  Say("ended");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const char* tmp = std::getenv("TMPDIR");
  const std::string folder = std::string(tmp != nullptr ? tmp : "/tmp") + "/";
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "files") {
    MakeFiles(folder);
    WaitToBeEnded();
  }
  if (mode == "scope" || mode == "nested") return EndInOrder(folder, mode == "nested");
  if (mode == "ignored") {
    signal(SIGINT, SIG_IGN);
    TempFile(folder);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    Say(now.sa_handler == SIG_IGN ? "ignored" : "taken");
    WaitToBeEnded();
  }
  return 2;
}
