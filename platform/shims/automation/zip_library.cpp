// Loading the zip library on first use; see zip_library.h.  PR_LIBZIP_SONAME, the library's
// shared-object name (e.g. "libzip.so.4"), comes from the build, which found the library it was
// compiled against.
#include "platform/shims/automation/zip_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/strings/format.h"
#include "platform/shims/automation/worksheet_cells.h"

namespace {

struct TLoadedZipLibrary {
  TZipLibrary calls{};
  std::string error;   // empty when every call was found
};

template <class Call>
void Bind(void* library, const char* name, Call& call, std::string& error) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  if (call == nullptr && error.empty())
    error = Format("the zip library %s has no %s", {std::string(PR_LIBZIP_SONAME), std::string(name)});
}

// The library stays loaded to the end of the process.
TLoadedZipLibrary Load() {
  TLoadedZipLibrary loaded;
  void* library = dlopen(PR_LIBZIP_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    loaded.error = Format("the zip library %s cannot be loaded (%s)",
                          {std::string(PR_LIBZIP_SONAME), std::string(why != nullptr ? why : "no reason given")});
    return loaded;
  }
  TZipLibrary& c = loaded.calls;
  std::string& e = loaded.error;
  Bind(library, "zip_open", c.Open, e);
  Bind(library, "zip_discard", c.Discard, e);
  Bind(library, "zip_name_locate", c.NameLocate, e);
  Bind(library, "zip_fopen_index", c.FopenIndex, e);
  Bind(library, "zip_fread", c.Fread, e);
  Bind(library, "zip_fclose", c.Fclose, e);
  Bind(library, "zip_strerror", c.Strerror, e);
  Bind(library, "zip_file_strerror", c.FileStrerror, e);
  Bind(library, "zip_error_init_with_code", c.ErrorInitWithCode, e);
  Bind(library, "zip_error_strerror", c.ErrorStrerror, e);
  Bind(library, "zip_error_fini", c.ErrorFini, e);
  return loaded;
}

}  // namespace

const TZipLibrary& ZipLibrary() {
  static const TLoadedZipLibrary loaded = Load();
  if (!loaded.error.empty()) throw EWorkbookFileError(loaded.error);
  return loaded.calls;
}
