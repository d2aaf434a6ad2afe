// Finding the external programs the shims run (the desktop's opener and mail programs, sendmail).
#pragma once

#include <string>
#include <string_view>

// The program's full path: as given when it holds a slash, else the first executable of that name
// in the folders of PATH and then in `extraFolders` (':'-separated); "" when none can be run.
std::string FindProgram(const std::string& program, std::string_view extraFolders = {});
