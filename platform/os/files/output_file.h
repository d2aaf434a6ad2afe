// An output file written whole or not at all: the writer writes a temporary file beside the
// target (the same folder, so that the rename stays on one file system; the same extension, which
// writers may look at), and only a run that succeeds renames it over the target.  A run that fails
// removes it and leaves the target as it was (absent, or the file it would have replaced); so does
// a termination signal that ends the program meanwhile (platform/os/system/signal_end.h).  Paths
// are native (UTF-8, as on disk).
#pragma once

#include <string>
#include <string_view>

class TOutputFile {
 public:
  explicit TOutputFile(std::string Target);
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  const std::string& Temporary() const { return temporary_; }
  // Puts the temporary file in the target's place (a run that wrote none leaves the target as it
  // was); Exception "Unable to write TARGET: reason" when the rename fails.
  void Commit();

 private:
  std::string target_;
  std::string temporary_;
  bool committed_ = false;
};

// Bytes as the whole of the file Target through a TOutputFile; false, and Target as it was, when
// the file cannot be written.
bool WriteWholeFile(const std::string& Target, std::string_view Bytes);
