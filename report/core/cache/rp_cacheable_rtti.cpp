/*
 * Lets scripts read the cache properties of a TrpCacheable. GetPropRec describes a property by
 * name and GetPropValue fetches its value; both compare names without regard to case and pass what
 * they don't know to the inherited description. The unit object at the end registers the class.
 */
#include "report/core/cache/rp_cacheable_rtti.h"

#include "platform/classes/streams/stream.h"
#include "platform/core/strings/ansi_strings.h"
#include "report/core/cache/rp_cache_stream.h"
#include "report/core/cache/rp_cacheable.h"
#include "report/core/scripting/sc_rtti_registry.h"

SC_IMPLEMENT_DESCRIPTION(TscTrpCacheableRTTI)

namespace {
// GetPropRec walks this list, while GetPropValue names each property itself: a new integer
// property needs an entry in both.
constexpr const char* kCacheableIntegerProps[] = {"CacheCount", "CachePageCount", "CachePosition", "CacheRecordSize"};
}  // namespace

TClass TscTrpCacheableRTTI::RefClass() const { return TrpCacheable::StaticClass(); }

bool TscTrpCacheableRTTI::GetPropRec(TClass Class, std::string_view Name, TscPropRec& Rec) const {
  if (SameText(Name, "CacheStream")) {
    ClassPropToRec("CacheStream", TStream::StaticClass(), true, Rec);
    return true;
  }
  for (const char* name : kCacheableIntegerProps) {
    if (!SameText(Name, name)) continue;
    // Passes the listed spelling, not the caller's: a script asking for cachecount gets
    // CacheCount.
    PropToRec(name, sdtInteger, true, Rec);
    return true;
  }
  return inherited::GetPropRec(Class, Name, Rec);
}

bool TscTrpCacheableRTTI::GetPropValue(TObject* Object, std::string_view Name, TscValue& Value) const {
  auto* cacheable = dynamic_cast<TrpCacheable*>(Object);
  // An object of another class, or a null one, is left to the inherited description.
  if (cacheable == nullptr) return inherited::GetPropValue(Object, Name, Value);
  if (SameText(Name, "CacheCount")) Value.IntegerValue = cacheable->CacheCount();
  else if (SameText(Name, "CachePageCount")) Value.IntegerValue = cacheable->CachePageCount();
  else if (SameText(Name, "CachePosition")) Value.IntegerValue = cacheable->CachePosition();
  else if (SameText(Name, "CacheRecordSize")) Value.IntegerValue = cacheable->CacheRecordSize();
  else if (SameText(Name, "CacheStream")) Value.ObjectValue = cacheable->CacheStream();
  else return inherited::GetPropValue(Object, Name, Value);
  return true;
}

const Unit rpCacheUnit = {"rpCache", [] { RegisterRTTIClass(&TscTrpCacheableRTTI::Class()); },
                          [] { UnregisterRTTIClass(&TscTrpCacheableRTTI::Class()); }};
