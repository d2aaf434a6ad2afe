// The payroll tool's import file for the benchmarks: a header row of 26 titles (the three the tool
// checks in Thai), then one row per employee with every kind of column filled (codes E00001 on,
// Thai names, numbers, dates, amounts), code page 874, CR LF line ends; about 166 bytes a row.
#pragma once

#include <filesystem>

void WriteImportFile(const std::filesystem::path& path, int employees);
