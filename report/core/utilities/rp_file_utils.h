// Folders, temporary files and bitmaps of the report library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/user/windows/user_types.h"

// The program's bitmap resource Name; null when the program has none (the caller deletes it).
HBITMAP LoadModuleBitmap(std::string_view Name);
// The temporary folder: TMPDIR, else /tmp, with a trailing delimiter.
std::string GetTempFolder();
// The system folder: what stored settings call "($WINSYS)".
std::string GetSystemFolder();
// A new empty file in Folder named Prefix (its first three characters), a hexadecimal number and
// ".TMP", created exclusively so that no other process takes the same name; any length of path.
// "" when no file could be created.
std::string GetTempFileName(std::string_view Folder, std::string_view Prefix);

// The largest files the report library reads whole into memory: a template file (a child report's
// included) and a picture file a data field names.  A larger file is refused before it is read.
inline constexpr std::int64_t kMaxTemplateFileBytes = std::int64_t{64} << 20;
inline constexpr std::int64_t kMaxPictureFileBytes = std::int64_t{256} << 20;
// Raises Exception "FILE is N bytes: a WHAT above M MB is not read" (N in digits alone) when the file FileName (a
// program path) is larger than Limit bytes; nothing when it is not, or its size cannot be had (the
// read that follows then says why).
void RefuseFileAbove(const std::string& FileName, std::int64_t Limit, std::string_view What);
// Whether FileName (a program path) names a regular file, a link to one included.
bool IsRegularFile(const std::string& FileName);
// The first Count bytes of the file FileName (fewer for a shorter file, none for one that cannot be
// opened), read without the rest.
std::string ReadFileHead(const std::string& FileName, std::size_t Count);

// Called with each file the report library opens to read as an input (a template, a data file, a
// picture) and its kind ("template", "data", "picture"), before it is read; any thread.  A program
// that tells its user what a report reads installs one; answers the hook it replaces.
using TrpInputFileHook = std::function<void(const std::string& FileName, std::string_view Kind)>;
TrpInputFileHook SetInputFileHook(TrpInputFileHook Hook);
// Calls the installed hook, when there is one.
void NoteInputFile(const std::string& FileName, std::string_view Kind);
