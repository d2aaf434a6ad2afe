/*
 * A dynamic_cast turns both a missing owner and an owner without interfaces into nullptr, so the
 * one null test in each counting method covers both.
 */
#include "platform/classes/components/interfaced_persistent.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TInterfacedPersistent)

IInterface* TInterfacedPersistent::OwnerInterface() const { return dynamic_cast<IInterface*>(GetOwner()); }

Integer TInterfacedPersistent::_AddRef() {
  IInterface* owner = OwnerInterface();
  return owner != nullptr ? owner->_AddRef() : -1;
}

Integer TInterfacedPersistent::_Release() {
  IInterface* owner = OwnerInterface();
  return owner != nullptr ? owner->_Release() : -1;
}
