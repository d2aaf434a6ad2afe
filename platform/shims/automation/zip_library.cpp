// Loading the zip library on first use; see zip_library.h.  PR_LIBZIP_SONAME, the library's
// shared-object name (e.g. "libzip.so.4"), comes from the build, which found the library it was
// compiled against.
#include "platform/shims/automation/zip_library.h"

#include "platform/os/system/shared_library.h"
#include "platform/shims/automation/worksheet_cells.h"

namespace {

struct TLoadedZipLibrary {
  TSharedLibrary library{PR_LIBZIP_SONAME, "the zip library"};
  TZipLibrary calls{};

  TLoadedZipLibrary() {
    TSharedLibrary& l = library;
    TZipLibrary& c = calls;
    l.Bind("zip_open", c.Open);
    l.Bind("zip_discard", c.Discard);
    l.Bind("zip_name_locate", c.NameLocate);
    l.Bind("zip_fopen_index", c.FopenIndex);
    l.Bind("zip_fread", c.Fread);
    l.Bind("zip_fclose", c.Fclose);
    l.Bind("zip_strerror", c.Strerror);
    l.Bind("zip_file_strerror", c.FileStrerror);
    l.Bind("zip_error_init_with_code", c.ErrorInitWithCode);
    l.Bind("zip_error_strerror", c.ErrorStrerror);
    l.Bind("zip_error_fini", c.ErrorFini);
  }
};

}  // namespace

const TZipLibrary& ZipLibrary() {
  static const TLoadedZipLibrary loaded;
  if (!loaded.library.Error().empty()) throw EWorkbookFileError(loaded.library.Error());
  return loaded.calls;
}
