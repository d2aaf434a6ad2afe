// The zip library's calls that workbook packages use, from the library loaded when the first
// package is opened rather than at every program's start: with the cryptography and compression
// libraries it brings, loading it took about 6 ms of each start of the tool and of every program
// built on these libraries, most of which never open a package.
#pragma once

#include <zip.h>

struct TZipLibrary {
  decltype(&::zip_open) Open;
  decltype(&::zip_discard) Discard;
  decltype(&::zip_name_locate) NameLocate;
  decltype(&::zip_fopen_index) FopenIndex;
  decltype(&::zip_fread) Fread;
  decltype(&::zip_fclose) Fclose;
  decltype(&::zip_strerror) Strerror;
  decltype(&::zip_file_strerror) FileStrerror;
  decltype(&::zip_error_init_with_code) ErrorInitWithCode;
  decltype(&::zip_error_strerror) ErrorStrerror;
  decltype(&::zip_error_fini) ErrorFini;
};

// The loaded library's calls; loads it on the first call (any thread).  Raises EWorkbookFileError
// saying why when the library cannot be loaded or lacks a call, on this and every later call.
const TZipLibrary& ZipLibrary();
