/*
 * Writes the record of a scripted run as escaped UTF-8 lines to a file or to standard error. The
 * public methods build a record from a keyword and fields passed through TranscriptField, and
 * WriteLine alone touches the stream, under the mutex.
 */
#include "platform/ui/scripts/ui_transcript.h"

#include <cerrno>
#include <cstring>

#include "platform/core/strings/cp874.h"
#include "platform/core/runtime/exceptions.h"

// Escaping comes before the conversion and works byte by byte, as code page 874 has one byte per
// character. A bar becomes "\|", and "\r\n" becomes "\n" in two visible characters; a carriage
// return without a line feed is kept.
std::string TranscriptField(std::string_view Text) {
  std::string escaped;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '\\') escaped += "\\\\";
    else if (c == '|') escaped += "\\|";
    else if (c == '\n') escaped += "\\n";
    else if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') continue;
    else escaped += c;
  }
  return Cp874ToUtf8(escaped);
}

TUiTranscript::TUiTranscript(const std::string& Path) {
  if (Path.empty()) {
    // Standard error is borrowed: ownsFile_ stays false, so the destructor does not close it.
    file_ = stderr;
    return;
  }
  file_ = std::fopen(Path.c_str(), "wb");
  if (file_ == nullptr) throw Exception("The transcript " + Path + " cannot be created: " + std::strerror(errno));
  ownsFile_ = true;
}

TUiTranscript::~TUiTranscript() {
  if (ownsFile_) std::fclose(file_);
}

void TUiTranscript::Show(std::string_view Form, std::string_view Caption) {
  WriteLine("SHOW " + TranscriptField(Form) + "|" + TranscriptField(Caption));
}

void TUiTranscript::Hide(std::string_view Form) { WriteLine("HIDE " + TranscriptField(Form)); }

void TUiTranscript::Note(std::string_view Text) { WriteLine("NOTE " + TranscriptField(Text)); }

void TUiTranscript::Box(std::string_view Caption, std::string_view Text, std::string_view Answer) {
  WriteLine("BOX " + TranscriptField(Caption) + "|" + TranscriptField(Text) + "|" + TranscriptField(Answer));
}

void TUiTranscript::Fail(Integer Line, std::string_view Reason) {
  WriteLine("FAIL " + std::to_string(Line) + ": " + TranscriptField(Reason));
}

void TUiTranscript::Exit(Integer Code) { WriteLine("EXIT " + std::to_string(Code)); }

void TUiTranscript::WriteLine(const std::string& Line) {
  // Write and flush share one lock, so lines from two threads cannot mix.
  std::lock_guard lock(mutex_);
  std::fputs((Line + "\n").c_str(), file_);
  std::fflush(file_);
}
