/*
 * Files objects by user name in two mirrored maps: objects_ lists the objects of a name, and
 * keyOf_ remembers the name each was filed under, so that ObjectLeft finds the right list even
 * after a rename.
 */
#include "report/core/bands/rp_band_object_names.h"

#include "report/core/bands/rp_component.h"
#include "report/core/types/rp_utils.h"

void TrpBandObjectNames::ObjectJoined(TrpComponent* Object) {
  // Drops an earlier entry first; otherwise a second join would list the object twice and emplace
  // would keep the old name.
  ObjectLeft(Object);
  std::string name = Object->GetUserName();
  // No name is asked for empty (it is no identifier): an object read joins its band before its name.
  if (!name.empty()) objects_[name].push_back(Object);
  // Unnamed objects get a key too, so that ObjectRenamed knows them and files them once they have
  // a name.
  keyOf_.emplace(Object, std::move(name));
}

void TrpBandObjectNames::ObjectLeft(TrpComponent* Object) {
  const auto key = keyOf_.find(Object);
  if (key == keyOf_.end()) return;
  const auto named = key->second.empty() ? objects_.end() : objects_.find(key->second);
  if (named != objects_.end()) {
    std::erase(named->second, Object);
    if (named->second.empty()) objects_.erase(named);
  }
  keyOf_.erase(key);
}

void TrpBandObjectNames::ObjectRenamed(TrpComponent* Object) {
  if (keyOf_.contains(Object)) ObjectJoined(Object);
}

std::vector<TrpComponent*> TrpBandObjectNames::ObjectsNamed(std::string_view Name) const {
  const auto named = objects_.find(Name);
  if (named == objects_.end()) return {};
  std::vector<TrpComponent*> result;
  for (TrpComponent* object : named->second)
    if (EqualText(object->GetUserName(), Name)) result.push_back(object);
  return result;
}
