// The printing system's client library, opened when the first destination is listed or the first
// job sent rather than at every program's start: with the Kerberos, TLS, service-discovery and
// message-bus libraries it brings it is about thirty of the libraries a start would load and
// relocate, in a program that most often never prints.  PR_CUPS_SONAME, its shared-object name,
// comes from the build, which found the library it compiled against.
#pragma once

#include <cups/cups.h>
#include <cups/pwg.h>

#include <string>

#define PR_CUPS_FUNCTIONS(X)                                                                              \
  X(cupsAddOption) X(cupsCopyDestInfo) X(cupsCreateDestJob) X(cupsDoRequest) X(cupsEncryption)            \
  X(cupsFindDestDefault) X(cupsFindDestSupported) X(cupsFinishDestDocument) X(cupsFreeDestInfo)           \
  X(cupsFreeDests) X(cupsFreeOptions) X(cupsGetDestMediaByIndex) X(cupsGetDestMediaCount)                 \
  X(cupsGetDestMediaDefault) X(cupsGetDests2) X(cupsGetOption) X(cupsLastError) X(cupsLastErrorString)    \
  X(cupsLocalizeDestMedia) X(cupsLocalizeDestOption) X(cupsLocalizeDestValue) X(cupsServer)               \
  X(cupsStartDestDocument) X(cupsWriteRequestData) X(httpClose) X(httpConnect2) X(httpGetFd)              \
  X(ippDelete) X(ippGetCount) X(ippGetInteger) X(ippGetRange) X(ippGetResolution) X(ippGetString)         \
  X(ippGetValueTag) X(ippNewRequest) X(ippPort) X(pwgMediaForPWG)

// One pointer per call the spooler makes, named and typed as the library's own function.
struct TCupsLibrary {
#define PR_CUPS_DECLARE(name) decltype(&::name) name = nullptr;
  PR_CUPS_FUNCTIONS(PR_CUPS_DECLARE)
#undef PR_CUPS_DECLARE
};

// The loaded library's calls, loading it on the first call (any thread); nullptr, with `Why`
// saying what is missing, when it cannot be loaded or lacks a call (on this and every later call).
const TCupsLibrary* CupsLibrary(std::string& Why);
