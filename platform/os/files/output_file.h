// An output file written whole or not at all: the writer writes a temporary file beside the
// target (the same folder, so that the rename stays on one file system; the same extension, which
// writers may look at), and only a run that succeeds renames it over the target, the file synced
// first and its folder after.  A run that fails removes it and leaves the target as it was (absent,
// or the file it would have replaced); so does a signal that ends the program meanwhile
// (platform/os/system/signal_end.h).  Paths are native (UTF-8, as on disk).
//
// What the target is decides how it is written:
// - a regular file or a new name: through the temporary, which takes the old file's permissions;
// - a symbolic link: the file it leads to, the temporary beside that file (the link stays a link);
// - a character device or a FIFO ("/dev/null", a pipe a reader waits on): never renamed over, which
//   would replace the node with a regular file; the temporary lies in the temporary folder (TMPDIR,
//   else /tmp) and the commit copies it into the node, which its writers may not seek on;
// - a folder, a path through a file, a folder that cannot be written: refused when the output is
//   made, before anything is written (Exception "Unable to write TARGET: CAUSE", the cause the
//   system's, or "it is a folder", "NAME is not a folder").
// The temporary file is created empty at once, so that its writer opens the file this output
// commits; a temporary that is gone at the commit fails it instead of passing for "nothing to do".
#pragma once

#include <string>
#include <string_view>

class TOutputFile {
 public:
  // Shown: how messages name Target (the name as the user gave it); Target itself when empty.
  explicit TOutputFile(std::string Target, std::string Shown = {});
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // The file the writer writes (native).
  const std::string& Temporary() const { return temporary_; }
  // Puts the temporary file in the target's place; Exception "Unable to write TARGET: reason" when
  // that fails (the target as it was).
  void Commit();

 private:
  std::string shown_;
  std::string destination_;   // the file the target names, links followed
  std::string temporary_;
  bool direct_ = false;   // a device or a FIFO: copied into, not renamed over
  bool committed_ = false;
};

// Bytes as the whole of the file Target through a TOutputFile; false, and Target as it was, when
// the file cannot be written.
bool WriteWholeFile(const std::string& Target, std::string_view Bytes);
