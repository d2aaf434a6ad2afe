/*
 * Keeps one process-wide list of embedded resources, filled by registration and searched from the
 * front. Both entry points take the list's mutex and share one linear search, so a pair already
 * present is not added again. Lookups hand out pointers into the list, which stay good because
 * entries are only appended.
 */
#include "platform/os/system/embedded_resources.h"

#include <deque>
#include <mutex>

#include "platform/core/strings/ansi_strings.h"

namespace {

struct ResourceRegistry {
  std::mutex mutex;
  std::deque<EmbeddedResource> resources;   // a deque keeps the addresses it hands out
};

// Built on the first call, so a registration made from a static initialiser finds it ready
// whatever the initialisation order.
ResourceRegistry& TheRegistry() {
  static ResourceRegistry registry;
  return registry;
}

// The caller holds r.mutex.
const EmbeddedResource* FindLocked(ResourceRegistry& r, std::string_view type, std::string_view name) {
  for (const EmbeddedResource& res : r.resources)
    if (SameText(res.type, type) && SameText(res.name, name)) return &res;
  return nullptr;
}

}  // namespace

bool RegisterEmbeddedResource(std::string_view type, std::string_view name, const Byte* data, std::size_t size) {
  ResourceRegistry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  if (FindLocked(r, type, name) == nullptr) r.resources.push_back({type, name, data, size});
  return true;
}

const EmbeddedResource* FindEmbeddedResource(std::string_view type, std::string_view name) {
  ResourceRegistry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  return FindLocked(r, type, name);
}
