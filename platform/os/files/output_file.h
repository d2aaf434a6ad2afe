// An output file written whole or not at all, and the one set of rules for what its name may lead
// to.  Every file the programs and the report library write as a whole (report outputs, template
// saves, the settings files, pictures) goes through it.
//
// What the target is decides how it is written, before anything is written:
// - a regular file or a new name: through a temporary file beside it (the same folder, so that the
//   rename stays on one file system), which takes the old file's permissions (and, where the
//   process may, its owner and group); only a run that succeeds syncs it, renames it over the
//   target and syncs the folder.  A run that fails removes it and leaves the target as it was
//   (absent, or the file it would have replaced); so does a signal that ends the program meanwhile
//   (platform/os/system/signal_end.h).  Only a folder sync that fails after the rename (a failing
//   disk, a lost file server) fails the output with the target already replaced: the running
//   system sees the new file, which a power cut may still take back;
// - a symbolic link: the file it leads to, by the same rules (the link stays a link);
// - a character or block device, or a FIFO ("/dev/null", a pipe a reader waits on): never renamed
//   over, which would replace the node with a regular file.  It is opened when the output is made,
//   before the writer makes anything (a FIFO's open waits for its reader; a request to end the
//   program, SIGTERM, SIGINT or SIGHUP, ends it during that wait whatever scope stands, and leaves
//   nothing behind); the writer writes a temporary file in the temporary folder (TMPDIR, else
//   /tmp), which the commit copies into the node, since its writers may seek;
// - a folder, a socket or another kind of node, a path through a file, a folder that cannot be
//   written: refused with EOutputError "Unable to write SHOWN: CAUSE", the cause the system's
//   ("Permission denied", "Read-only file system") or the rules' own ("it is a folder", "NAME is
//   not a folder", "it is a socket").
// - the temporary file of another output of this process (a device writing the file a program
//   commits later): written directly, that output already being whole or not at all.
// An output made with TOutputTargets::RegularFile takes only a new name or a regular file: a
// link, a device or a FIFO of its name is refused before anything is opened.
//
// Temporaries are short and unique: ".~PID-N" and the target's extension (when it has one of at
// most 16 bytes, which writers may look at), N counting the process's outputs, so any name the
// system takes can be written and two outputs of one process never share one.  The temporary is
// created empty at once, so that its writer opens the file this output commits; a temporary gone
// at the commit fails it instead of passing for "nothing to do".
//
// Names are program paths (code page 874, native or Windows form, path.h), found by one of two
// rules (TOutputName).  Messages name SHOWN, a program path too, so that they read as every other
// message of the program (command_line_path.h shows them to the user).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/runtime/exceptions.h"
#include "platform/os/files/owned_descriptor.h"

// An output that cannot be written: "Unable to write SHOWN: CAUSE".
class EOutputError : public Exception {
 public:
  // Error: the errno value behind Cause; 0 for none (a refusal of the rules').  Replaced: the target
  // already holds the new bytes (only the folder's sync after the rename failed).
  EOutputError(const std::string& Shown, std::string Cause, int Error, bool Replaced = false);
  const char* ClassName() const override { return "EOutputError"; }
  const std::string& Cause() const { return cause_; }
  int Error() const { return error_; }
  // Whether the running system already sees the new file, which a power cut may still take back.
  bool Replaced() const { return replaced_; }

 private:
  std::string cause_;
  int error_;
  bool replaced_;
};

// How an output's name finds its file.
enum class TOutputName {
  // A name the user gave (an output, a template saved): the folders are matched without case as the
  // platform matches them (path.h), the file itself is made exactly as named, so a file of another
  // spelling is never replaced; on a file system that takes both spellings for one name the output
  // is refused, naming both.
  AsNamed,
  // A program's own data file (the settings files, the payroll tool's files): the platform's rule
  // for every component (ResolvePath), so rewriting PRINFO.DAT where prinfo.dat exists updates it.
  Platform,
};

// What an output's name may be besides a new name and a regular file.
enum class TOutputTargets {
  // A symbolic link (its file written, the link kept), a device or a FIFO (written into), by the
  // rules above.
  Any,
  // Nothing else: a name that is a symbolic link, a device or a FIFO is refused before anything is
  // opened or written ("it is a symbolic link", "it is a FIFO", "it is a device"), and the file
  // made is the name itself, never a link's target.  For a program's side file in a folder others
  // may write (a list beside the file it read), where a link or a FIFO of its name is a trap.
  RegularFile,
};

class TOutputFile {
 public:
  // Path: a program path.  Shown: how messages name it (Path when empty), code page 874.
  explicit TOutputFile(std::string_view Path, std::string Shown = {}, TOutputName Naming = TOutputName::AsNamed,
                       TOutputTargets Targets = TOutputTargets::Any);
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // The file the writer writes (native, UTF-8 as on disk).
  const std::string& Temporary() const { return temporary_; }
  // Puts what the writer wrote in the target's place; EOutputError when that fails (the target as it
  // was, except where only the folder's sync after the rename failed: then its Replaced() is true).
  void Commit();

 private:
  enum class Kind { Renamed, Node, Nested };

  void Refuse(const std::string& Cause, int Error) const;
  void RefuseAllButRegularFile(const std::string& Named);
  void MakeTemporary(const std::string& Beside, const struct stat* Old);

  std::string shown_;
  std::string destination_;   // the file the target names, links followed (native)
  std::string temporary_;     // native
  Kind kind_ = Kind::Renamed;
  std::optional<OwnedDescriptor> node_;   // the device or FIFO, open from the start
  bool committed_ = false;
};

// Bytes as the whole of the file Path (a program path) through a TOutputFile; EOutputError, and the
// file as it was, when it cannot be written.
void WriteWholeFile(std::string_view Path, std::string_view Bytes, std::string Shown = {},
                    TOutputName Naming = TOutputName::AsNamed, TOutputTargets Targets = TOutputTargets::Any);

// Refuses (EOutputError "Unable to write SHOWN: it is INPUT, which this run reads") an output named
// Path that would write over one of Inputs (program paths): the same file, as the output's rules
// resolve its name and follow its links.  A name that leads to no file yet clashes with nothing.
// Programs ask before they make the output, so that nothing is written.
void RefuseOutputOverInputs(std::string_view Path, const std::string& Shown, std::span<const std::string> Inputs);
