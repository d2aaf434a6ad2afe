// Names given on a command line (a template, a data file, --out, a picture) as program paths, and
// the messages that name them: the one place where a program turns its arguments into the paths its
// files are opened by, and its messages into the text its user reads.
//
// A name is taken as the bytes given, in every locale: the bytes on disk of the file the user sees
// (ls shows them in the same locale).  Its program path writes each UTF-8 character that code page
// 874 holds as its byte and every other byte escaped (ProgramPathOfNative), so ResolvePath (path.h)
// opens exactly the file named: a UTF-8 Thai name under C.UTF-8, its TIS-620 bytes under a Thai
// 8-bit locale, an accented Latin name under C.  A drive letter with a separator after it
// ("D:/data/x.csv", "D:\data\x.csv") is read as the platform reads stored paths, through the drive
// map; one without ("q:DIR/x.pdf", which would name the drive's current folder, a thing this system
// does not have) is refused with an Exception that says how to write either meaning.
//
// Messages are code page 874 texts that name files by their program paths, as every message of the
// library does.  CommandLineMessage turns one into what the user reads: each command-line name
// (and each path shown as one, ShowPathAs) exactly as given, everything else in the locale's
// character set (output_encoding.h), so data texts in a message read right on the terminal and no
// name is substituted into them.  rtm, rptext, rpbarcode and formshot all read names and write
// messages this way.
#pragma once

#include <string>
#include <string_view>

// Argument's program path, remembered for CommandLineMessage; Exception for a drive letter with no
// separator after it.
std::string CommandLinePath(std::string_view Argument);

// Messages show the program path Path as the program path Shown shows (a temporary file as the
// output it becomes).
void ShowPathAs(std::string_view Path, std::string_view Shown);

// Message as the user reads it (see command_line_path.h).
std::string CommandLineMessage(std::string_view Message);
