// Opening a system library on first use; see shared_library.h.
#include "platform/os/system/shared_library.h"

#include <dlfcn.h>

TSharedLibrary::TSharedLibrary(const char* soname, const char* what) : soname_(soname), what_(what) {
  handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle_ != nullptr) return;
  // dlerror clears its message as it returns it, so it is called once and the result kept.
  const char* why = dlerror();
  error_ = what_ + " " + soname_ + " cannot be loaded (" + (why != nullptr ? why : "no reason given") + ")";
}

void* TSharedLibrary::Symbol(const char* name) {
  if (handle_ == nullptr) return nullptr;
  void* symbol = dlsym(handle_, name);
  // The first missing name stays in error_; after a failed open, the early return keeps the load
  // error.
  if (symbol == nullptr && error_.empty()) error_ = what_ + " " + soname_ + " has no " + name;
  return symbol;
}
