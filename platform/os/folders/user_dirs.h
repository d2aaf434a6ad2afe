// The desktop's per-user folders (native UTF-8 paths): home, the XDG base folders and the XDG user
// folders named in "user-dirs.dirs".
//
// "$XDG_CONFIG_HOME/user-dirs.dirs" (default config home "$HOME/.config") holds shell-style lines
//     XDG_DOCUMENTS_DIR="$HOME/Documents"
// a value being "$HOME/..." or an absolute path in double quotes; '#' starts a comment.  A folder
// set to $HOME itself is turned off, as the desktop treats it.  Each call looks at the file (and
// at HOME and XDG_CONFIG_HOME) and reads it again unless it is as it was when last read: a test
// can point HOME or XDG_CONFIG_HOME elsewhere, and a changed file is read anew.  Nothing here
// checks that a folder exists.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// $HOME, else the password database's home of the user; "/" when neither is known.
std::string HomeFolder();
// $XDG_DATA_HOME when absolute, else HomeFolder() + "/.local/share".
std::string XdgDataHome();
// $XDG_CONFIG_HOME when absolute, else HomeFolder() + "/.config".
std::string XdgConfigHome();
// The user folder of the name "DESKTOP", "DOCUMENTS", "DOWNLOAD", "MUSIC", "PICTURES",
// "PUBLICSHARE", "TEMPLATES", "VIDEOS"; nothing when the file does not set it (or turns it off).
// The desktop folder alone falls back to HomeFolder() + "/Desktop".
std::optional<std::string> XdgUserDir(std::string_view name);
// Every user folder the file sets, by name ("DOCUMENTS" ...), from one reading of the file; the
// desktop folder always (with its fall-back).
using TUserDirs = std::map<std::string, std::string, std::less<>>;
std::shared_ptr<const TUserDirs> XdgUserDirs();
