/*
 * Keeps no file content between calls. Queries parse the file afresh through Load, and edits go
 * through Change, which reads, edits and rewrites the file under one open handle. What another
 * program wrote is therefore seen at the next call. The rules of the ini format itself are left to
 * IniText.
 */
#include "platform/classes/ini_files/ini_file.h"

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/ini_files/ini_text.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/tstrings.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/environment.h"
#include "platform/os/files/file.h"

PR_IMPLEMENT_CLASS(TIniFile)

namespace {

// "app.ini" becomes the system directory plus "/app.ini". A name with a slash, backslash or colon,
// such as "./app.ini", is kept as it is.
std::string InSystemFolderWhenBare(const std::string& name) {
  if (name.find_first_of("/\\:") != std::string::npos) return name;
  return GetSystemDirectory() + "/" + name;
}

bool ReadWhole(File& file, std::string& text) {
  Int64 size = 0;
  if (file.Size(size) != ERROR_SUCCESS) return false;
  // The string must have its full size before ReadAt fills its buffer. A read that delivers fewer
  // bytes than that counts as a failure.
  text.resize(static_cast<std::size_t>(size));
  DWORD done = 0;
  return file.ReadAt(0, text.data(), static_cast<DWORD>(text.size()), done) == ERROR_SUCCESS && done == text.size();
}

}  // namespace

TIniFile::TIniFile(const std::string& FileName) : TCustomIniFile(InSystemFolderWhenBare(FileName)) {}

IniText TIniFile::Load() const {
  File file;
  std::string text;
  // A file that cannot be opened is parsed as empty text, so queries find nothing and give
  // defaults where Change would raise.
  if (file.Open(FileName(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING) == ERROR_SUCCESS)
    ReadWhole(file, text);
  return IniText(text);
}

template <class Edit>
void TIniFile::Change(Edit edit) {
  File file;
  std::string text;
  // OPEN_ALWAYS creates a missing file, so the first write needs no preparation. If opening or
  // reading fails, ok stays false and the edit never runs, which keeps a half-read text from
  // replacing the file.
  bool ok = file.Open(FileName(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS) ==
                ERROR_SUCCESS &&
            ReadWhole(file, text);
  if (ok) {
    IniText ini(text);
    edit(ini);
    const std::string changed = ini.Text();
    DWORD done = 0;
    // An edit that changed nothing, such as deleting an absent key, skips the write. Otherwise the
    // file is emptied first, since a shorter new text would leave the tail of the old one behind
    // it.
    ok = changed == text ||
         (file.SetSize(0) == ERROR_SUCCESS &&
          file.WriteAt(0, changed.data(), static_cast<DWORD>(changed.size()), done) == ERROR_SUCCESS &&
          done == changed.size());
  }
  if (!ok) throw EIniFileException(Format(classes_text::kIniFileWriteError, {FileName()}));
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) {
  std::string value;
  // A key stored as "key=" is found and gives an empty string; Default is only for a missing
  // section or key.
  return Load().Read(Section, Ident, value) ? value : Default;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  Change([&](IniText& ini) { ini.Write(Section, Ident, Value); });
}

void TIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  Strings->BeginUpdate();
  Strings->Clear();
  // KeyNames returns its own strings, so the loop stays valid although the IniText from Load is
  // gone before the first pass.
  for (const std::string& key : Load().KeyNames(Section)) Strings->Add(key);
  Strings->EndUpdate();
}

void TIniFile::ReadSections(TStrings* Strings) {
  Strings->BeginUpdate();
  Strings->Clear();
  for (const std::string& name : Load().SectionNames()) Strings->Add(name);
  Strings->EndUpdate();
}

void TIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  // One load serves both the key list and the values, so they come from the same state of the
  // file.
  const IniText ini = Load();
  Strings->BeginUpdate();
  Strings->Clear();
  for (const std::string& key : ini.KeyNames(Section)) {
    std::string value;
    // Read finds the first of several equal keys, so the lines "a=1" and "a=2" are listed as "a=1"
    // twice.
    ini.Read(Section, key, value);
    Strings->Add(key + "=" + value);
  }
  Strings->EndUpdate();
}

void TIniFile::EraseSection(const std::string& Section) {
  Change([&](IniText& ini) { ini.EraseSection(Section); });
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  Change([&](IniText& ini) { ini.DeleteKey(Section, Ident); });
}
