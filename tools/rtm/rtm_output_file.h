// The file a print writes, whole or not at all: the devices write a temporary file beside the
// target (the same folder, so that the rename stays on one file system; the same extension, which
// devices may look at), and only a run that succeeds renames it over the target.  A run that fails
// removes it and leaves the target as it was (absent, or the file it would have replaced).
#pragma once

#include <string>

class TRtmOutputFile {
 public:
  explicit TRtmOutputFile(std::string Target);
  ~TRtmOutputFile();
  TRtmOutputFile(const TRtmOutputFile&) = delete;
  TRtmOutputFile& operator=(const TRtmOutputFile&) = delete;

  const std::string& Temporary() const { return temporary_; }
  // Puts the temporary file in the target's place (a run that wrote none leaves the target as it
  // was); Exception "Unable to write TARGET: reason" when the rename fails.
  void Commit();

 private:
  std::string target_;
  std::string temporary_;
  bool committed_ = false;
};
