// While it lives, files the process writes may not grow past a number of bytes (RLIMIT_FSIZE, what
// "ulimit -f" sets): a write beyond it fails with EFBIG ("File too large"), as on a full disk, and
// SIGXFSZ, which would end the process, is ignored.  Both come back as they were when it goes.  For
// tests of write failures on real files, without a file system to fill.
#pragma once

#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t Bytes) {
    getrlimit(RLIMIT_FSIZE, &before_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = Bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*previousHandler_)(int) = SIG_DFL;
};
