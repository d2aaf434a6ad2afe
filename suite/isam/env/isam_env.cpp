// The engine's current environment.
#include "suite/isam/env/isam_env.h"

#include "suite/isam/env/platform_isam_env.h"

namespace {
// Null stands for the default, so IsamSetEnv(nullptr) brings back the same platformEnv object, not
// a new one.
IsamEnv* installed = nullptr;
}  // namespace

IsamEnv& IsamCurrentEnv() {
  static PlatformIsamEnv platformEnv;
  return installed ? *installed : platformEnv;
}

void IsamSetEnv(IsamEnv* env) { installed = env; }
