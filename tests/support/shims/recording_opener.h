// An opener program for "open" (SetShellOpenProgram) that records how it was called: a shell
// script writing its argument count and first argument into a FIFO, which Recorded() reads until
// the script closes it, so a test waits for the opener without sleeping.  Installed for the
// object's life.
#pragma once

#include <string>

class RecordingOpener {
 public:
  RecordingOpener();
  ~RecordingOpener();
  RecordingOpener(const RecordingOpener&) = delete;
  RecordingOpener& operator=(const RecordingOpener&) = delete;

  const std::string& Folder() const { return dir_; }
  // "<argument count>\n<first argument>\n", at most 20 s of waiting for the opener.
  std::string Recorded();

 private:
  std::string dir_, fifo_, opener_, before_;
};
