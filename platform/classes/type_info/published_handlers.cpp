// CountPublishedHandlersIn: a walk over the published properties of an object and of the
// persistents it publishes; each object is visited once (a settings object may be reached twice).
#include "platform/classes/type_info/published_handlers.h"

#include <algorithm>
#include <vector>

#include "platform/classes/components/component.h"
#include "platform/classes/type_info/property_table.h"

namespace {

void CountHandlersOf(TObject* Instance, THandlerCount* Count, std::vector<const TObject*>& Seen) {
  if (std::find(Seen.begin(), Seen.end(), Instance) != Seen.end()) return;
  Seen.push_back(Instance);
  for (const TPropInfo& prop : GetPropInfos(Instance->ClassType())) {
    if (prop.Kind() == tkMethod && prop.Thunks.EventOf != nullptr) {
      prop.Thunks.EventOf(Instance, prop)->CountHandlersIn(Count);
    } else if (prop.Kind() == tkClass && prop.Thunks.GetObject != nullptr) {
      TObject* value = prop.Thunks.GetObject(Instance, prop);
      if (dynamic_cast<TPersistent*>(value) != nullptr && dynamic_cast<TComponent*>(value) == nullptr)
        CountHandlersOf(value, Count, Seen);
    }
  }
}

}   // namespace

void CountPublishedHandlersIn(TObject* Instance, THandlerCount* Count) {
  std::vector<const TObject*> seen;
  CountHandlersOf(Instance, Count, seen);
}
