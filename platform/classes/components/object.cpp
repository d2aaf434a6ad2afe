// TObject and class references.
#include "platform/classes/components/object.h"

#include <atomic>
#include <mutex>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/core/strings/format.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"

TMetaClass::TMetaClass(const char* name, TClass parent, Factory factory, Publisher publish)
    : name_(name), parent_(parent), factory_(factory), publish_(publish) {}

// Defined here because TClassTables is only declared in the header, and deleting needs its full
// type. Tables that were not built are nullptr, which the deleter accepts.
TMetaClass::~TMetaClass() { std::default_delete<TClassTables>()(tables_); }

const TClassTables& TMetaClass::Tables() const {
  // The acquire pairs with the release store in BuildTables: a thread that sees the pointer also
  // sees the filled tables, without taking the lock.
  if (const TClassTables* built = std::atomic_ref<TClassTables*>(tables_).load(std::memory_order_acquire))
    return *built;
  return BuildTables();
}

const TClassTables& TMetaClass::BuildTables() const {
  // One lock for every class: a class's tables start from its parent's, built first under the same
  // lock.  A publisher that raises leaves the tables unbuilt, to be tried again.
  static std::recursive_mutex building;
  const std::lock_guard<std::recursive_mutex> hold(building);
  std::atomic_ref<TClassTables*> slot(tables_);
  // Another thread may have built the tables while this one waited for the lock; the lock already
  // orders the two, so a relaxed load is enough.
  if (const TClassTables* built = slot.load(std::memory_order_relaxed)) return *built;
  auto tables = std::make_unique<TClassTables>();
  // The parent's Tables() may take the same lock again on this thread, hence the recursive mutex.
  // Only Props is copied down.
  if (parent_ != nullptr) tables->Props = parent_->Tables().Props;
  if (publish_ != nullptr) publish_(*tables);
  // Stored only after the publisher has filled the tables, since readers outside the lock use them
  // at once.
  slot.store(tables.get(), std::memory_order_release);
  return *tables.release();
}

bool TMetaClass::InheritsFrom(TClass ancestor) const {
  // Starts at the class itself, so a class inherits from itself.
  for (TClass c = this; c != nullptr; c = c->parent_)
    if (c == ancestor) return true;
  return false;
}

bool TMetaClass::ClassNameIs(std::string_view name) const { return SameText(name_, name); }

TObject* TMetaClass::Create(TObject* createArg) const {
  if (factory_ == nullptr) throw EInvalidOperation(Format(classes_text::kCannotCreate, {name_}));
  TObject* object = factory_(createArg);
  try {
    object->AfterConstruction();
  } catch (...) {
    // Plain delete, not FreeObject: an object whose AfterConstruction raised gets no
    // BeforeDestruction.
    delete object;
    throw;
  }
  return object;
}

void FreeObject(TObject* Object) {
  if (Object == nullptr || Object->DefersFree()) return;
  Object->BeforeDestruction();
  delete Object;
}

TClass TObject::StaticClass() {
  static const TMetaClass meta("TObject", nullptr, nullptr, nullptr);
  return &meta;
}

void RaiseInvalidCast() { throw EInvalidCast(classes_text::kInvalidTypecast); }

namespace publish_detail {
void RaiseCreateArgMismatch() { RaiseInvalidCast(); }
}  // namespace publish_detail
