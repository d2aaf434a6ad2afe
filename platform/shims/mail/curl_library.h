// The mail transfer library, opened when the first message goes to an SMTP server (or the first
// login is checked) rather than at every program's start: with the TLS, directory, SSH and
// compression libraries it brings it is about thirty of the libraries a start would load and
// relocate, in a program that most often sends no mail.  PR_CURL_SONAME, its shared-object name,
// comes from the build, which found the library it compiled against.  Once opened, the library's
// global state is set up (curl_global_init) and kept to the end of the process.
#pragma once

#include <curl/curl.h>

// One pointer per call the SMTP delivery makes, named as the library's function without "curl_"
// (the variadic setopt and getinfo included: the header's type-checking macros stand for their
// names only where a call follows).
#define PR_CURL_FUNCTIONS(X) \
  X(easy_cleanup) X(easy_getinfo) X(easy_init) X(easy_perform) X(easy_setopt) X(slist_append) X(slist_free_all)

struct TCurlLibrary {
#define PR_CURL_DECLARE(name) decltype(&::curl_##name) name = nullptr;
  PR_CURL_FUNCTIONS(PR_CURL_DECLARE)
#undef PR_CURL_DECLARE
};

// The loaded and set-up library's calls, loading it on the first call (any thread); nullptr when it
// cannot be loaded, lacks a call or cannot be set up (on this and every later call).
const TCurlLibrary* CurlLibrary();
