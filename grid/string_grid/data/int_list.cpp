// TIntList; see int_list.h.
#include "grid/string_grid/data/int_list.h"

#include <cstdint>
#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/classes/lists/string_list.h"
#include "platform/core/numbers/int_text.h"

PR_IMPLEMENT_CLASS(TIntList)

namespace {

// The number itself is kept in the list's pointer slot, so nothing is allocated or freed and the
// entry must never be dereferenced. Widening through intptr_t keeps the sign: -1 comes back as -1.
// Equal numbers give equal entries, which the IndexOf searches rely on.
void* AsEntry(Integer Value) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(Value)); }
Integer FromEntry(void* Entry) { return static_cast<Integer>(reinterpret_cast<std::intptr_t>(Entry)); }

}   // namespace

void TIntList::Changed() { OnChange(this, col_, row_); }

Integer TIntList::GetItem(Integer Index) const { return FromEntry(Get(Index)); }

void TIntList::SetItem(Integer Index, Integer Value) {
  SetItems(Index, AsEntry(Value));
  Changed();
}

Integer TIntList::Add(Integer Value) {
  const Integer index = TList::Add(AsEntry(Value));
  Changed();
  return index;
}

void TIntList::Insert(Integer Index, Integer Value) { TList::Insert(Index, AsEntry(Value)); }

void TIntList::Delete(Integer Index) {
  TList::Delete(Index);
  Changed();
}

// Removes only the first match: 5,7,5 without 5 becomes 7,5. An absent value changes nothing and
// raises no OnChange.
void TIntList::DeleteValue(Integer Value) {
  const Integer index = IndexOf(AsEntry(Value));
  if (index >= 0) Delete(index);
}

bool TIntList::HasValue(Integer Value) const { return IndexOf(AsEntry(Value)) >= 0; }

std::string TIntList::GetCommaText() const {
  std::string text;
  for (Integer i = 0; i < Count(); ++i) {
    if (i > 0) text += ',';
    text += IntToStr(GetItem(i));
  }
  return text;
}

void TIntList::SetCommaText(const std::string& Text) {
  auto items = std::make_unique<TStringList>();
  items->SetCommaText(Text);
  Clear();
  // Every Add raises OnChange, so for "1,2,3" a handler runs three times here and sees the list
  // while it is still filling.
  for (Integer i = 0; i < items->Count(); ++i) Add(StrToInt(items->Strings(i)));
}
