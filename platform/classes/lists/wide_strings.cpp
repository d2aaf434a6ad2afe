/*
 * Builds most of a wide string list's behaviour on a few primitives that a subclass supplies: Get,
 * GetCount, Insert, Delete and Clear. Adding, replacing, moving, splitting text and streaming are
 * all expressed through them, and attached objects pass through GetObject and PutObject, which do
 * nothing until overridden. The 8-bit view owned by the list keeps no items; it converts on the
 * way through, so a change made by either side shows in both. Bulk changes run inside an update
 * scope, so a subclass hears one SetUpdateState pair instead of one per item.
 */
#include "platform/classes/lists/wide_strings.h"

#include "platform/classes/filers/filer.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/lists/update_scope.h"
#include "platform/classes/filers/writer.h"
#include "platform/core/strings/cp874.h"
#include "platform/os/locale/collation.h"
#include "platform/os/locale/locale.h"

PR_IMPLEMENT_CLASS(TAnsiStringsForWideStrings)
// The 8-bit view is published, so a form image or the property helpers may name it, but never
// stored: the list streams as its own "WideStrings".
PR_PUBLISH(TWideStrings) {
  p.Property("AnsiStrings", &TWideStrings::AnsiStrings, &TWideStrings::SetAnsiStrings).Stored(false);
}

namespace {

using WideStringsUpdateScope = TUpdateScope<TWideStrings>;

bool IsLineBreak(char16_t c) {
  return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

}  // namespace

// ---- TAnsiStringsForWideStrings ----

std::string TAnsiStringsForWideStrings::Get(Integer Index) const {
  return Utf16ToCp874(wideStrings_->Strings(Index));
}
Integer TAnsiStringsForWideStrings::GetCount() const { return wideStrings_->Count(); }
void TAnsiStringsForWideStrings::Clear() { wideStrings_->Clear(); }
void TAnsiStringsForWideStrings::Delete(Integer Index) { wideStrings_->Delete(Index); }
void TAnsiStringsForWideStrings::Insert(Integer Index, const std::string& S) {
  wideStrings_->Insert(Index, Cp874ToUtf16(S));
}

// ---- TWideStrings ----

TWideStrings::TWideStrings()
    : ansiStrings_(std::make_unique<TAnsiStringsForWideStrings>(this)), localeID_(GetUserDefaultLCID()) {}

TWideStrings::~TWideStrings() = default;

Integer TWideStrings::Add(const WideString& S) {
  // The count before the insertion is the new item's index: in a list of 3 it goes in at 3.
  const Integer index = GetCount();
  Insert(index, S);
  return index;
}

Integer TWideStrings::AddObject(const WideString& S, TObject* AObject) {
  const Integer index = Add(S);
  PutObject(index, AObject);
  return index;
}

void TWideStrings::AddStrings(TStrings* Strings) {
  WideStringsUpdateScope update(*this);
  for (Integer i = 0; i < Strings->Count(); ++i) AddObject(Cp874ToUtf16(Strings->Strings(i)), Strings->Objects(i));
}

void TWideStrings::AddStrings(TWideStrings* Strings) {
  WideStringsUpdateScope update(*this);
  for (Integer i = 0; i < Strings->Count(); ++i) AddObject(Strings->Get(i), Strings->GetObject(i));
}

void TWideStrings::Assign(TPersistent* Source) {
  auto* wide = dynamic_cast<TWideStrings*>(Source);
  auto* ansi = dynamic_cast<TStrings*>(Source);
  // Handed on before Clear, so a source of another kind does not empty the list here.
  if (wide == nullptr && ansi == nullptr) return TPersistent::Assign(Source);
  WideStringsUpdateScope update(*this);
  Clear();
  if (wide != nullptr)
    AddStrings(wide);
  else
    AddStrings(ansi);
}

void TWideStrings::AssignTo(TPersistent* Dest) {
  if (auto* ansi = dynamic_cast<TStrings*>(Dest)) {
    // The scope is on the destination, since that is the list being changed.
    TUpdateScope<TStrings> update(*ansi);
    ansi->Clear();
    for (Integer i = 0; i < Count(); ++i) ansi->AddObject(Utf16ToCp874(Get(i)), GetObject(i));
    return;
  }
  if (auto* wide = dynamic_cast<TWideStrings*>(Dest)) {
    WideStringsUpdateScope update(*wide);
    wide->Clear();
    wide->AddStrings(this);
    return;
  }
  TPersistent::AssignTo(Dest);
}

void TWideStrings::BeginUpdate() {
  // SetUpdateState runs while the count is 0, here before it rises and in EndUpdate after it has
  // dropped back.
  if (updateCount_ == 0) SetUpdateState(true);
  ++updateCount_;
}

void TWideStrings::EndUpdate() {
  --updateCount_;
  if (updateCount_ == 0) SetUpdateState(false);
}

void TWideStrings::Exchange(Integer Index1, Integer Index2) {
  WideStringsUpdateScope update(*this);
  // The first item is saved because the first Put replaces it. Put carries the old object over to
  // the new text, so a PutObject has to follow each Put for the objects to change places too.
  const WideString s = Get(Index1);
  TObject* o = GetObject(Index1);
  Put(Index1, Get(Index2));
  PutObject(Index1, GetObject(Index2));
  Put(Index2, s);
  PutObject(Index2, o);
}

bool TWideStrings::Equals(const TWideStrings* Strings) const {
  // Equal counts keep the index in range for both lists in the loop below. Objects take no part in
  // the comparison.
  if (Strings->Count() != Count()) return false;
  for (Integer i = 0; i < Count(); ++i)
    if (Get(i) != Strings->Get(i)) return false;
  return true;
}

Integer TWideStrings::IndexOf(const WideString& S) const {
  for (Integer i = 0; i < GetCount(); ++i) {
    const WideString item = Get(i);
    // Both lengths are passed, so the comparison does not depend on a terminator. The first match
    // wins.
    if (CompareStringW(localeID_, NORM_IGNORECASE, item.data(), Integer(item.size()), S.data(), Integer(S.size())) ==
        CSTR_EQUAL)
      return i;
  }
  return -1;
}

void TWideStrings::InsertObject(Integer Index, const WideString& S, TObject* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TWideStrings::Move(Integer CurIndex, Integer NewIndex) {
  // Returning before the scope opens means that a move to the same place sends no update
  // notification.
  if (CurIndex == NewIndex) return;
  WideStringsUpdateScope update(*this);
  const WideString s = Get(CurIndex);
  TObject* o = GetObject(CurIndex);
  Delete(CurIndex);
  // NewIndex counts in the list after the deletion: moving 0 to 2 in A B C D leaves B C D, then
  // gives B C A D, so the item ends up at NewIndex.
  InsertObject(NewIndex, s, o);
}

void TWideStrings::Put(Integer Index, const WideString& S) {
  // Fetched before Delete, after which Index would name the following item.
  TObject* o = GetObject(Index);
  Delete(Index);
  InsertObject(Index, S, o);
}

WideString TWideStrings::GetTextStr() const {
  WideString text;
  for (Integer i = 0; i < GetCount(); ++i) text += Get(i) + u"\r\n";
  return text;
}

void TWideStrings::SetTextStr(const WideString& Value) {
  WideStringsUpdateScope update(*this);
  Clear();
  std::size_t p = 0;
  const std::size_t end = Value.find(u'\0') == WideString::npos ? Value.size() : Value.find(u'\0');
  while (p < end) {
    std::size_t q = p;
    while (q < end && !IsLineBreak(Value[q])) ++q;
    Add(Value.substr(p, q - p));
    // Steps onto the LF of a CR LF pair so that both are skipped together. In "a", CR, LF, "b" the
    // CR is at 1, q becomes 2 and the next item starts at 3. An LF followed by a CR counts as two
    // breaks, with an empty item between them.
    if (q < end && Value[q] == u'\r' && q + 1 < end && Value[q + 1] == u'\n') ++q;
    p = q + 1;
  }
}

void TWideStrings::DefineProperties(TFiler* Filer) {
  bool hasData = Count() > 0;
  if (Filer->Ancestor() != nullptr) {
    auto* ancestor = dynamic_cast<const TWideStrings*>(Filer->Ancestor());
    // An empty list with a filled ancestor counts as different, so it is written as an empty list,
    // and reading that clears the inherited items.
    hasData = ancestor == nullptr || !Equals(ancestor);
  }
  Filer->DefineProperty(
      "WideStrings",
      [this](TReader* reader) {
        reader->ReadListBegin();
        {
          // The stored items replace the present ones rather than being appended. Objects are not
          // streamed.
          WideStringsUpdateScope update(*this);
          Clear();
          while (!reader->EndOfList()) Add(reader->ReadWideString());
        }
        reader->ReadListEnd();
      },
      [this](TWriter* writer) {
        writer->WriteListBegin();
        for (Integer i = 0; i < Count(); ++i) writer->WriteWideString(Get(i));
        writer->WriteListEnd();
      },
      hasData);
}
