// Names given on a command line (a template, a data file, --out) as program paths: the one place
// where a program turns them into the paths its files are opened by.
//
// The names are in the locale's character set.  Under a UTF-8 locale, and under "C" or "POSIX"
// (which name none), bytes that form UTF-8 are taken as UTF-8 and any others as the bytes on disk
// they are; under a Thai 8-bit locale (TIS-620, CP874, ISO-8859-11) the bytes are code page 874, the
// program's own text.  Either way ResolvePath (path.h) opens exactly the file the user named:
// characters the code page lacks travel escaped (ProgramPathOfNative).
#pragma once

#include <string>
#include <string_view>

std::string CommandLinePath(std::string_view Argument);
