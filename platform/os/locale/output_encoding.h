// The character set of the text the programs write on their standard output.
//
// Inside a program text is code page 874.  On Linux the locale names the character set of a
// program's text output, on a terminal or in a pipe alike: the first of LC_ALL, LC_CTYPE and LANG
// that is set and not empty decides.  A locale whose character set is UTF-8 ("C.UTF-8",
// "th_TH.utf8", the part after '.' up to any '@', case and '-' aside) writes UTF-8; any other
// ("C", "POSIX", "th_TH.TIS-620", "th_TH") and none at all write code page 874, the bytes as kept.
//
// A run may fix its encoding whatever the locale says (the programs' --encoding option): scripts
// and tests that compare the stored bytes ask for cp874.  Every program takes that option through
// TakeEncodingOption and writes through WriteOutputText, so they all decide alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class TOutputEncoding { Utf8, Cp874 };

// What the locale of the environment says now.
TOutputEncoding LocaleOutputEncoding();
// The character set the locale names ("UTF8", "TIS620": upper case, without '-'), "" for none
// ("C", "POSIX", no locale at all).
std::string LocaleCharacterSet();

// The run's encoding: the one set, else the locale's.
TOutputEncoding OutputEncoding();
// Fixes the run's encoding; nothing goes back to the locale's.
void SetOutputEncoding(std::optional<TOutputEncoding> Encoding);
// "utf-8" or "utf8", and "cp874" or "874", in any case; nothing for another name.
std::optional<TOutputEncoding> OutputEncodingNamed(std::string_view Name);

// Takes every "--encoding NAME" (or "--encoding=NAME") out of the arguments argv[1..argc-1], which
// keep the rest in order (argc their new count), and fixes the run's encoding to the last NAME.
// Answers an error text for a NAME missing or unknown (the arguments and the encoding are then as
// they were), else "".
std::string TakeEncodingOption(int& argc, char** argv);

// Text (code page 874) in the run's encoding.
std::string OutputText(std::string_view Text);
// Writes Text (code page 874) to standard output in the run's encoding.
void WriteOutputText(std::string_view Text);
