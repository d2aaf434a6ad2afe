/*
 * Frees a medium by releasing its owner object, else its global block, then resets it so a
 * repeated call frees nothing.
 */
#include "platform/shims/ole/ole_types.h"

#include "platform/classes/components/interface.h"
#include "platform/user/clipboard/global_memory.h"

void ReleaseStgMedium(STGMEDIUM* medium) {
  if (medium == nullptr) return;
  if (medium->pUnkForRelease != nullptr)
    medium->pUnkForRelease->_Release();
  else if (medium->tymed == TYMED_HGLOBAL && medium->hGlobal != nullptr)
    GlobalFree(medium->hGlobal);
  *medium = STGMEDIUM{TYMED_NULL, nullptr, nullptr};
}
