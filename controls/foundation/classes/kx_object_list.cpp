#include "controls/foundation/classes/kx_object_list.h"

#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TkxObjectList)

TkxObjectList::~TkxObjectList() { Clear(); }

// Destruction also comes through here; items are freed while the list still holds their pointers.
void TkxObjectList::Clear() {
  for (Integer i = 0; i < Count(); ++i) FreeObject(GetObject(i));
  TList::Clear();
}
