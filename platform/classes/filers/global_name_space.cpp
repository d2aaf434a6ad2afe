#include "platform/classes/filers/global_name_space.h"

TMultiReadExclusiveWriteSynchronizer& GlobalNameSpace() {
  // Never destroyed: threads may still take it while the process ends.
  static auto* lock = new TMultiReadExclusiveWriteSynchronizer;
  return *lock;
}
