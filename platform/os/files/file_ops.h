// Whole-file operations by name: delete, move, exists, stamp, access.
//
// Paths are code page 874, native or Windows form (path.h).  Like the platform, DeleteFile and
// MoveFile refuse a file that an open handle (in any of our processes) holds without
// FILE_SHARE_DELETE, with ERROR_SHARING_VIOLATION.  The Boolean calls leave the error of a failure
// in GetLastError (os_error.h).
#pragma once

#include <string_view>

// Deletes a file (not a folder: ERROR_ACCESS_DENIED).  Missing file 2, missing folder 3.  A file
// deleted here is no longer one a signal's end removes (platform/os/system/signal_end.h).
bool DeleteFile(std::string_view path);

// Renames or moves a file or folder; fails with ERROR_ALREADY_EXISTS when `to` exists and with
// ERROR_NOT_SAME_DEVICE across file systems (nothing is copied).  The new name is used exactly as
// written where no entry matches it without case.
bool MoveFile(std::string_view from, std::string_view to);
// Renames the file `from` to `to`, replacing a file `to` in one step (MoveFileEx with
// MOVEFILE_REPLACE_EXISTING): at every moment `to` names either the old file or the new one.
// Either file held by an open handle without FILE_SHARE_DELETE refuses with
// ERROR_SHARING_VIOLATION; a missing `from` is 2 (3 for its folder), a folder `to` is
// ERROR_ACCESS_DENIED.
bool ReplaceFile(std::string_view from, std::string_view to);

// Makes the folder that holds `path` write its entries through to the disk (fsync of the folder),
// so that a rename, creation or deletion of `path` done before survives a power cut: a rename is
// durable only once its folder is.  `path` itself need not exist; its folder must (3 when it does
// not, ERROR_DIRECTORY when it is a file).  A path without a folder names one in the current
// folder.
bool SyncFolderOf(std::string_view path);
// The same for a native path (UTF-8 on disk, already resolved).
bool SyncNativeFolderOf(const std::string& native);
// The same at the native level: 0, else the errno value of the open or the sync that failed.
int NativeFolderSyncError(const std::string& native);

// True when `path` names an existing file that is not a folder.
bool FileExists(std::string_view path);
// True when an entry of any kind stands at `path`, a symbolic link to nothing included (FileExists
// and DirectoryExists follow links and see no such entry, yet nothing can be made in its place).
bool EntryExists(std::string_view path);
// What tells one version of a file from another without reading it: its size and the time it was
// last written (nanoseconds since 1970).  Equal stamps of one path: the file was not rewritten.
struct FileStamp {
  long long size = 0;
  long long writtenNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the file `path` names; false when it names no file (or a folder).
bool GetFileStamp(std::string_view path, FileStamp& stamp);
// True when `path` names an existing file with the read-only attribute (no owner write bit, as
// FindFirst reports faReadOnly), whoever the process runs as.
bool FileIsReadOnly(std::string_view path);

// Makes `bytes` the whole content of the file at `path`, by the output rules of
// platform/os/files/output_file.h with the platform's name rule (TOutputName::Platform: every
// component matched without case, so PRINFO.DAT rewrites prinfo.dat): a regular file through a new
// file beside it, made durable, then renamed over the old one, so that a failure at any step leaves
// the old file (or no file) as it was and no stray file behind, and so does a termination signal's
// end (but a failed sync of the folder after the rename fails the call with the new file in place,
// not yet durable, and sets *replaced when given: false for every other failure); the new file keeps
// the old one's permission bits and, where the process may, its owner and group.  A symbolic link
// leads to its file (the link stays); a device or a FIFO is written into, never replaced; a folder
// or a socket is refused.  The error of a failure is the system's, mapped (os_error.h).
bool ReplaceFileContents(std::string_view path, std::string_view bytes, bool* replaced = nullptr);
// Gives the file `to` the permission bits of the file `from` and, where the process may, its owner
// and group (an owner or group it may not give leaves `to` its own): a file rebuilt beside another
// takes its place with the same access.  Missing `from` or `to` is 2 (3 for a folder).
bool CopyFileAccess(std::string_view from, std::string_view to);
// The same for the open file `to`, from the file `from` describes (native level); 0, else the errno
// value of the failing change of the permission bits.
int CopyNativeFileAccess(const struct stat& from, int to);
