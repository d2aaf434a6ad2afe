// The settings files anyone with the company folder can write: QZACC.INI and QZACC.CFG line by
// line (the CFG lines stored back as the program writes them), and the registry substitute's text
// form.  The first byte chooses which; the rest is the file.  A registry text that parses must
// serialize to a text that parses to the same serialization.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/system/registry_tree.h"
#include "suite/settings/cfg_settings.h"
#include "suite/settings/ini_settings.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

void ReadRegistryText(std::string_view text) {
  const std::optional<RegistryKey> tree = ParseRegistry(text);
  if (!tree) return;
  const std::string once = SerializeRegistry(*tree);
  const std::optional<RegistryKey> again = ParseRegistry(once);
  if (!again || SerializeRegistry(*again) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      ResetIniSettings();
      for (const std::string& line : Lines(text)) ReadIniLine(line);
      break;
    case 1: {
      ResetCfgSettings("/nonexistent");
      std::vector<std::string> lines = Lines(text);
      for (const std::string& line : lines) ReadCfgLine(line);
      StoreCfgSettings(lines);
      break;
    }
    default: ReadRegistryText(text);
  }
  return 0;
}
