// A character named in a message by its code point, for texts where the character itself may not
// show (a code page that lacks it, a terminal in another character set).
#pragma once

#include <string>

// "U+0E51", "U+1F600": a code point as people look it up.
std::string CodePointName(char32_t codePoint);
