/*
 * Makes a private folder holding a FIFO and a shell script, and installs the script as the open
 * program, keeping the former one to put back before the files go. The script blocks on opening
 * the FIFO until Recorded() opens the reading end, so the two may come in either order.
 */
#include "tests/support/shims/recording_opener.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/shims/shell/shell_execute.h"

RecordingOpener::RecordingOpener() {
  char pattern[] = "/tmp/shell_execute_XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  fifo_ = dir_ + "/record";
  if (mkfifo(fifo_.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
  opener_ = dir_ + "/opener";
  std::ofstream(opener_) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" << fifo_ << "'\n";
  chmod(opener_.c_str(), 0700);
  before_ = SetShellOpenProgram(opener_);
}

RecordingOpener::~RecordingOpener() {
  SetShellOpenProgram(before_);
  std::remove(opener_.c_str());
  std::remove(fifo_.c_str());
  rmdir(dir_.c_str());
}

std::string RecordingOpener::Recorded() {
  const int fd = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
  std::string text;
  char buffer[4096];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 20000) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    // An empty read ends the loop only after some text has come, since before that it can mean
    // that no writer has opened the FIFO yet.
    if (n > 0) text.append(buffer, size_t(n));
    else if (n == 0 && !text.empty()) break;
    else if (n < 0 && errno != EAGAIN) break;
  }
  close(fd);
  return text;
}
