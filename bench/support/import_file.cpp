/*
 * Writes a CSV of invented employees with Thai text in code page 874 and CRLF line ends; values
 * are fixed or follow from the row number, so equal counts give equal files.
 */
#include "bench/support/import_file.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/strings/cp874.h"

void WriteImportFile(const std::filesystem::path& path, int employees) {
  std::ofstream out(path, std::ios::binary);
  out << "รหัสพนักงาน"_cp874 << ",name,a2,a3,a4," << "ชื่อภาษาอังกฤษ"_cp874 << ",c6,c7," << "ตำแหน่ง"_cp874
      << ",c9,c10,c11,c12,c13,c14,c15,c16,c17,c18,c19,c20,c21,c22,c23,c24,c25\r\n";
  const std::string_view names[] = {"สมชาย ใจดี"_cp874, "สมหญิง รักงาน"_cp874, "ประเสริฐ มั่นคง"_cp874};
  for (int i = 1; i <= employees; ++i) {
    char code[16];
    // Pads to five digits: 7 becomes E00007, while 100000 simply grows longer.
    std::snprintf(code, sizeof code, "E%05d", i);
    // Row 7 takes names[1], then 2, 8, Position 7 and 15007.50.
    out << code << "," << names[i % 3] << " " << i << ",101 Road,District,Bangkok 10110,Employee " << i << ","
        << 1 + i % 2 << "," << 1 + i % 60 << ",Position " << i % 17 << ",1,0,1,1,1,0,ID" << i << ",BANK" << i
        << ",CARD" << i << ",SSO" << i << ",15/03/25,01/06/55,,,Y," << 15000 + i << ".50,0\r\n";
  }
}
