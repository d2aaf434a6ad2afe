// Key texts given on isam's command line: UTF-8 arguments, stored and looked up as code page 874.
#pragma once

#include <optional>
#include <string>

// The code page 874 text of `given` (UTF-8), or nothing when it holds a character the code page
// lacks or a byte that starts no UTF-8 character; `refusal` then says which, as the user gave it
// ("the key text "E😀" holds "😀" (U+1F600), which code page 874 cannot hold").  A stand-in "?"
// would store, or look up, another text than the one given.
std::optional<std::string> KeyTextOf(const std::string& given, std::string& refusal);
