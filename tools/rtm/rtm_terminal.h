// Report text on standard output.  Reports keep their texts in code page 874, and the page dump
// writes them as they are kept, so that a pipe or a file receives the stored bytes that scripts
// compare; a terminal whose locale names UTF-8 (LC_ALL, else LC_CTYPE, else LANG) receives them in
// UTF-8, as the project's other programs write Thai, so that a person can read them.
#pragma once

#include <string>

// True when standard output is a terminal and the locale's character set is UTF-8.
bool RtmTerminalTakesUtf8();

// Writes Text (code page 874) to standard output in the form RtmTerminalTakesUtf8 asks for.
void RtmWriteReportText(const std::string& Text);

// True when standard error is a terminal, where a person watches a long run: rtm's progress lines
// go there only (unless --progress asks for them), so that what a pipe or a file receives does not
// depend on how fast the machine is.
bool RtmErrorsOnTerminal();
