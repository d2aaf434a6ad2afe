/*
 * Keeps the store as a vector of named sections, each owning a string list of its lines.
 * SetStrings fills it from text, reads and edits work on the lists, and GetStrings turns them back
 * into text. Edits reach the disk only through UpdateFile; destroying the object does not save
 * them. Find and Add hand out pointers and references into the vector, which hold only until a
 * section is added or removed.
 */
#include "platform/classes/ini_files/mem_ini_file.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/os/locale/collation.h"
#include "platform/os/files/file_ops.h"

PR_IMPLEMENT_CLASS(TMemIniFile)

TMemIniFile::TMemIniFile(const std::string& FileName) : TCustomIniFile(FileName) {
  if (!FileExists(FileName)) return;
  TStringList list;
  list.LoadFromFile(FileName);
  // SetStrings builds its own trimmed strings, so the local list may go away afterwards.
  SetStrings(&list);
}

TMemIniFile::TMemIniFile(const std::string& FileName, TStrings* Lines) : TCustomIniFile(FileName) { SetStrings(Lines); }

// Defined here because destroying the unique_ptr members needs the full TStringList type, which
// the header only declares.
TMemIniFile::~TMemIniFile() = default;

TMemIniFile::SectionLines* TMemIniFile::Find(const std::string& name) {
  // The first match wins, so a later section of the same name stays in the store but is not
  // reached by name.
  for (SectionLines& s : sections_)
    if (caseSensitive_ ? AnsiCompareStr(s.name, name) == 0 : AnsiCompareText(s.name, name) == 0) return &s;
  return nullptr;
}

TMemIniFile::SectionLines& TMemIniFile::Add(const std::string& name) {
  auto lines = std::make_unique<TStringList>();
  // A new list must start with the current case rule, or its keys would be compared differently
  // from those of the other sections.
  lines->SetCaseSensitive(caseSensitive_);
  sections_.push_back({name, std::move(lines)});
  return sections_.back();
}

void TMemIniFile::SetCaseSensitive(bool Value) {
  caseSensitive_ = Value;
  // Each list holds its own flag for key lookups, so it has to change together with
  // caseSensitive_, which governs section names.
  for (SectionLines& s : sections_) s.lines->SetCaseSensitive(Value);
}

void TMemIniFile::Clear() { sections_.clear(); }

void TMemIniFile::SetStrings(TStrings* List) {
  Clear();
  SectionLines* current = nullptr;
  for (Integer i = 0; i < List->Count(); ++i) {
    const std::string s = Trim(List->Strings(i));
    if (s.empty() || s[0] == ';') continue;
    // Both brackets are needed here; "[Main" is kept as an ordinary line of the current section.
    // As the first and last characters differ, s has at least two of them and size() - 2 cannot
    // wrap.
    if (s.front() == '[' && s.back() == ']') {
      // Every header adds a section, even under a name already present. Adding may move the
      // vector's elements, but current is replaced at the same moment and so never points to an
      // old place.
      current = &Add(Trim(s.substr(1, s.size() - 2)));
    } else if (current != nullptr) {
      const std::size_t eq = s.find('=');
      // " a = 1 " is kept as "a=1". Only the first '=' divides, and a line without one is kept
      // whole.
      current->lines->Add(eq == std::string::npos ? s : Trim(s.substr(0, eq)) + "=" + Trim(s.substr(eq + 1)));
    }
  }
}

void TMemIniFile::GetStrings(TStrings* List) const {
  // List is not cleared, so the text is added after whatever it already holds.
  List->BeginUpdate();
  for (const SectionLines& s : sections_) {
    List->Add("[" + s.name + "]");
    for (Integer j = 0; j < s.lines->Count(); ++j) List->Add(s.lines->Strings(j));
    List->Add("");
  }
  List->EndUpdate();
}

void TMemIniFile::UpdateFile() {
  TStringList list;
  GetStrings(&list);
  list.SaveToFile(FileName());
}

std::string TMemIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) {
  SectionLines* s = Find(Section);
  if (s == nullptr) return Default;
  const Integer i = s->lines->IndexOfName(Ident);
  // A key stored with nothing after '=' gives that empty value and not Default.
  return i < 0 ? Default : s->lines->ValueFromIndex(i);
}

void TMemIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value) {
  SectionLines* s = Find(Section);
  if (s == nullptr) s = &Add(Section);
  const std::string line = Ident + "=" + Value;
  const Integer i = s->lines->IndexOfName(Ident);
  if (i >= 0) s->lines->SetStrings(i, line);
  else s->lines->Add(line);
}

void TMemIniFile::ReadSection(const std::string& Section, TStrings* Strings) {
  Strings->BeginUpdate();
  Strings->Clear();
  if (SectionLines* s = Find(Section))
    for (Integer i = 0; i < s->lines->Count(); ++i) Strings->Add(s->lines->Names(i));
  Strings->EndUpdate();
}

void TMemIniFile::ReadSections(TStrings* Strings) {
  Strings->BeginUpdate();
  Strings->Clear();
  for (const SectionLines& s : sections_) Strings->Add(s.name);
  Strings->EndUpdate();
}

void TMemIniFile::ReadSectionValues(const std::string& Section, TStrings* Strings) {
  Strings->BeginUpdate();
  Strings->Clear();
  if (SectionLines* s = Find(Section)) Strings->AddStrings(s->lines.get());
  Strings->EndUpdate();
}

void TMemIniFile::EraseSection(const std::string& Section) {
  // Subtracting the start of the vector turns the pointer into an index: the third section gives
  // 2.
  if (const SectionLines* victim = Find(Section)) sections_.erase(sections_.begin() + (victim - sections_.data()));
}

void TMemIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  if (SectionLines* s = Find(Section)) {
    const Integer i = s->lines->IndexOfName(Ident);
    // The section stays even when its last key goes, and UpdateFile still writes its header.
    if (i >= 0) s->lines->Delete(i);
  }
}
