/*
 * Drops one reference, freeing the object at zero.
 */
#include "platform/classes/components/interface.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TInterfacedObject)

Integer TInterfacedObject::_Release() {
  const Integer count = --refCount_;
  // After this, only the local count may be read.
  if (count == 0) delete this;
  return count;
}
