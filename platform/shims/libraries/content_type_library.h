// The content-type calls of the desktop's I/O library (GIO: file types from the shared MIME-info
// database), opened when the first file type is asked for rather than at every program's start:
// with the object system and the mount, security and type libraries it brings, it is about a
// tenth of the libraries a start would load, relocate and initialise, in a program whose shell
// views and mail attachments are used in few runs.  PR_GIO_SONAME, its shared-object name, comes
// from the build.  The library stays loaded to the end of the process; the MIME database it reads
// on the first guess is cached by it for as long.
#pragma once

#include <gio/gio.h>

// One pointer per call made, named as the library's function.
#define PR_CONTENT_TYPE_FUNCTIONS(X)                                                                   \
  X(g_content_type_guess) X(g_content_type_get_description) X(g_content_type_get_generic_icon_name) \
  X(g_content_type_get_mime_type)

struct TContentTypeLibrary {
#define PR_CONTENT_TYPE_DECLARE(name) decltype(&::name) name = nullptr;
  PR_CONTENT_TYPE_FUNCTIONS(PR_CONTENT_TYPE_DECLARE)
#undef PR_CONTENT_TYPE_DECLARE
};

// The library's calls, loading it on the first call (any thread); nullptr when it cannot be loaded
// or lacks a call (on this and every later call).
const TContentTypeLibrary* ContentTypeLibrary();
