// A fuzz input as a file, for readers that take a path: one file per process in the temporary
// folder (TMPDIR, else /tmp), rewritten for every input and removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The path of this process's input file, now holding data.
const std::string& WriteFuzzFile(const std::uint8_t* data, std::size_t size, const char* extension);
