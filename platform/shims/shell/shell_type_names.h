// Type names of files ("Plain text document") and the desktop's generic icon name of a file's
// type ("text-x-generic"), from the shared MIME-info database through GIO.
//
// A file's type is guessed from its name alone (nothing is read, so the answer never depends on
// the disk); an uncertain guess gives no type.  Names are the database's English descriptions in
// code page 874.  Folders are "Folder" with the icon name "folder".
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The type name of a file name (raw bytes) or a folder; "" when the type is not known.
std::string TypeName(std::string_view rawName, bool folder);
// The generic icon name of a file name's type; "" when the type is not known.
std::string GenericIconName(std::string_view rawName);

}  // namespace shell
