#include "report/core/messages/rp_language_module.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/os/paths/path.h"

namespace {

// Layout: the four bytes "RPLM", then records to the end of the file: the string id (4 bytes,
// little-endian, unsigned), the text's length n (2 bytes, little-endian, at most 1023), n bytes of
// code page 874 text.  A record cut short or an over-long text makes the file no module.
constexpr std::string_view kLanguageModuleMagic = "RPLM";

Cardinal LanguageModuleLittleEndian(std::string_view Bytes, std::size_t At, std::size_t Width) {
  Cardinal value = 0;
  for (std::size_t i = Width; i-- > 0;) value = value << 8 | static_cast<Byte>(Bytes[At + i]);
  return value;
}

void AppendLanguageModuleLittleEndian(std::string& Out, Cardinal Value, std::size_t Width) {
  for (std::size_t i = 0; i < Width; ++i) Out.push_back(static_cast<char>(Value >> (8 * i) & 0xFF));
}

}  // namespace

std::unique_ptr<TrpLanguageModule> TrpLanguageModule::Load(std::string_view FileName) {
  std::ifstream file(ResolvePath(FileName), std::ios::binary);
  if (!file) return nullptr;
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return nullptr;
  return Parse(bytes);
}

std::unique_ptr<TrpLanguageModule> TrpLanguageModule::Parse(std::string_view Bytes) {
  if (!Bytes.starts_with(kLanguageModuleMagic)) return nullptr;
  auto module = std::make_unique<TrpLanguageModule>();
  std::size_t at = kLanguageModuleMagic.size();
  while (at < Bytes.size()) {
    if (Bytes.size() - at < 6) return nullptr;
    const auto id = static_cast<Integer>(LanguageModuleLittleEndian(Bytes, at, 4));
    const std::size_t length = LanguageModuleLittleEndian(Bytes, at + 4, 2);
    at += 6;
    if (length > static_cast<std::size_t>(kMaxTextLength) || Bytes.size() - at < length) return nullptr;
    module->texts_.emplace(id, std::string(Bytes.substr(at, length)));  // the first of an id stays
    at += length;
  }
  return module;
}

std::string TrpLanguageModule::Compose(const std::map<Integer, std::string>& Texts) {
  std::string out(kLanguageModuleMagic);
  for (const auto& [id, text] : Texts) {
    const std::size_t length = std::min<std::size_t>(text.size(), kMaxTextLength);
    AppendLanguageModuleLittleEndian(out, static_cast<Cardinal>(id), 4);
    AppendLanguageModuleLittleEndian(out, static_cast<Cardinal>(length), 2);
    out.append(text, 0, length);
  }
  return out;
}

std::string TrpLanguageModule::LoadString(Integer Id) const {
  const auto found = texts_.find(Id);
  return found == texts_.end() ? std::string() : found->second;
}
