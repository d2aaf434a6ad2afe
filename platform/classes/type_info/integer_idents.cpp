/*
 * Holds one process-wide list of converter pairs, keyed by the address of an integer type's
 * information, and scans identifier maps from front to back. IdentToIntegerConst and
 * IntegerConstToIdent fetch a converter through the Find functions and call it after the
 * registry's lock has been released. A converter can therefore use the registry itself without
 * deadlocking on the mutex.
 */
#include "platform/classes/type_info/integer_idents.h"

#include <mutex>
#include <vector>

#include "platform/core/strings/ansi_strings.h"

namespace {

struct Converters {
  const TTypeInfo* type;
  TIdentToInt identToInt;
  TIntToIdent intToIdent;
};

struct IdentRegistry {
  std::mutex mutex;
  std::vector<Converters> list;
  // Call with the mutex held: the result points into the vector, and a later push_back may move
  // the entries.
  const Converters* Find(const TTypeInfo* type) {
    for (const Converters& c : list)
      if (c.type == type) return &c;
    return nullptr;
  }
};

IdentRegistry& TheIdentRegistry() {
  static IdentRegistry registry;
  return registry;
}

}  // namespace

bool IdentToInt(std::string_view Ident, Integer& Int, std::span<const TIdentMapEntry> Map) {
  for (const TIdentMapEntry& e : Map) {
    if (SameText(e.Name, Ident)) {
      // Int is written on a match alone, so a failed lookup leaves the caller's value untouched.
      Int = e.Value;
      return true;
    }
  }
  return false;
}

bool IntToIdent(Integer Int, std::string& Ident, std::span<const TIdentMapEntry> Map) {
  for (const TIdentMapEntry& e : Map) {
    // When two names share a value, the earlier map entry supplies the identifier.
    if (e.Value == Int) {
      Ident = e.Name;
      return true;
    }
  }
  return false;
}

void RegisterIntegerConsts(const TTypeInfo* IntegerType, TIdentToInt IdentToIntFn, TIntToIdent IntToIdentFn) {
  IdentRegistry& r = TheIdentRegistry();
  std::lock_guard lock(r.mutex);
  // Appends without looking for an existing entry; as Find scans from the front, the first
  // registration of a type stays in effect.
  r.list.push_back({IntegerType, IdentToIntFn, IntToIdentFn});
}

TIdentToInt FindIdentToInt(const TTypeInfo* IntegerType) {
  IdentRegistry& r = TheIdentRegistry();
  std::lock_guard lock(r.mutex);
  const Converters* c = r.Find(IntegerType);
  return c != nullptr ? c->identToInt : nullptr;
}

TIntToIdent FindIntToIdent(const TTypeInfo* IntegerType) {
  IdentRegistry& r = TheIdentRegistry();
  std::lock_guard lock(r.mutex);
  const Converters* c = r.Find(IntegerType);
  return c != nullptr ? c->intToIdent : nullptr;
}

bool IdentToIntegerConst(const TTypeInfo* IntegerType, std::string_view Ident, Integer& Int) {
  const TIdentToInt convert = FindIdentToInt(IntegerType);
  return convert != nullptr && convert(Ident, Int);
}

bool IntegerConstToIdent(const TTypeInfo* IntegerType, Integer Int, std::string& Ident) {
  const TIntToIdent convert = FindIntToIdent(IntegerType);
  return convert != nullptr && convert(Int, Ident);
}
