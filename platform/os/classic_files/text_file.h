// Classic text files: lines of code page 874 bytes.
//
// Reading, CR LF and LF both end a line; every other CR is dropped, and a Ctrl-Z (0x1A) ends the
// text as the end of the file does.  What that passes over without a trace in the lines is noted
// (LoneCRLine, CtrlZCutLine), so that a reader can tell a file whose lines it reads short.
// Writing, WriteLn ends each line with CR LF.  Reset opens an existing file for reading, Rewrite
// creates or empties one for writing, Append opens an existing one for writing at its end (after
// cutting it at a Ctrl-Z in its last 128 bytes); each closes the file first when it is open, and a
// file never assigned gives 102.  Reading a file opened for writing gives 104, writing one opened
// for reading 105, anything on a closed file 103.  Output is buffered and written by Flush,
// CloseFile, reopening and destruction.  Failures follow classic_io.h.
#pragma once

#include <string>
#include <string_view>

#include "platform/os/classic_files/classic_file.h"

class TextFile : public ClassicFile {
 public:
  TextFile() = default;
  ~TextFile();

 private:
  enum class Mode { kClosed, kInput, kOutput };

  bool ReadyFor(Mode mode);
  bool Open(Mode mode, DWORD access, DWORD disposition);
  // The next byte of the text (CRs skipped), or -1 at its end or on a failure.
  int Peek();
  // Writes the buffered output; the classic result of a failure, else 0.
  Integer WriteOut();
  // Appends the rest of the current line to `text`, leaving its end unread.
  void ReadRest(std::string& text);
  bool CutAtCtrlZ();
  // At a Ctrl-Z (buffer_[next_]): notes its line when bytes other than Ctrl-Z follow it.
  void NoteCtrlZ();
  // Whether a byte other than Ctrl-Z stands in buffer_ after From or, past the buffer, in the file.
  bool TextAfter(std::size_t From);

  Mode mode_ = Mode::kClosed;
  std::string buffer_;    // input: bytes read ahead; output: bytes not yet written
  std::size_t next_ = 0;  // input: index of the next byte in buffer_
  std::size_t readSize_ = 4096;   // input: the bytes the next read asks for (4 KiB, doubling)
  bool ended_ = false;    // input: the end of the file or a Ctrl-Z was reached
  Int64 lineEnds_ = 0;    // input: the LFs ReadLn consumed since the file was opened
  bool afterCR_ = false;  // input: Peek skipped a CR and has not yet met the byte after the run
  Int64 loneCRLine_ = 0;  // input: see LoneCRLine
  Int64 ctrlZCutLine_ = 0;  // input: see CtrlZCutLine

  friend void AssignFile(TextFile& f, std::string_view name);
  friend void Reset(TextFile& f);
  friend void Rewrite(TextFile& f);
  friend void Append(TextFile& f);
  friend void Read(TextFile& f, std::string& text);
  friend void ReadLn(TextFile& f, std::string& line);
  friend void ReadLn(TextFile& f);
  friend bool Eof(TextFile& f);
  friend bool Eoln(TextFile& f);
  friend Int64 FileSize(TextFile& f);
  friend Int64 LoneCRLine(TextFile& f);
  friend Int64 CtrlZCutLine(TextFile& f);
  friend void Write(TextFile& f, std::string_view text);
  friend void WriteLn(TextFile& f, std::string_view text);
  friend void Flush(TextFile& f);
  friend void CloseFile(TextFile& f);
};

void AssignFile(TextFile& f, std::string_view name);
void Reset(TextFile& f);
void Rewrite(TextFile& f);
void Append(TextFile& f);
// The rest of the current line, without its end (which stays to be read).
void Read(TextFile& f, std::string& text);
// The rest of the current line; the line end is consumed.
void ReadLn(TextFile& f, std::string& line);
void ReadLn(TextFile& f);
bool Eof(TextFile& f);
bool Eoln(TextFile& f);
// The bytes of a file open for reading (all of them, read or not: an estimate of what is left for
// a reader that counts what it took); -1 when it is not open for reading or its size is unknown.
Int64 FileSize(TextFile& f);
// What reading a file opened for it has passed over since it was opened, as the line (counted from
// 1 by the LFs read) where it first happened, 0 while it has not:
// - LoneCRLine: a CR that text follows on its line.  A writer that ends lines with CR alone ended
//   one there, and the two are read as one line.  A CR before CR LF or LF, or before the end of
//   the text, parts nothing and is not counted.
// - CtrlZCutLine: a Ctrl-Z that ended the text while the file holds text after it, which is not
//   read.  A Ctrl-Z as the last byte (the old end-of-file mark), or followed only by more of them
//   (a file padded to its last 128-byte block), line ends (CR, LF), blanks and tabs, as old editors
//   wrote it, leaves nothing out.
Int64 LoneCRLine(TextFile& f);
Int64 CtrlZCutLine(TextFile& f);
void Write(TextFile& f, std::string_view text);
void WriteLn(TextFile& f, std::string_view text = {});
void Flush(TextFile& f);
void CloseFile(TextFile& f);
