// The registry tree and its text form (see registry_tree.h).
#include "platform/os/system/registry_tree.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"

namespace {

// Turns the registry tree into its line-based text and back, and carries out the lookups and edits
// on the tree's keys. Writing walks the tree from the root and escapes each name and data field;
// reading checks the header, then applies one record at a time, with a current key carried from
// line to line so that value records land in the key named last. Malformed input makes the whole
// parse yield nothing, never a partial tree. Subkey lookups rest on the sorted order and value
// lookups on the name index, so edits must go through the methods that keep both.
constexpr std::string_view kHeader = "#quendry-registry 1";

// The name a value is indexed by: ASCII letters in upper case (names compare without ASCII case).
std::string IndexName(std::string_view name) { return UpperCase(name); }

// The ordering for std::lower_bound, which passes the element first and the name sought second. It
// must agree with the order ObtainSubkey inserts in, or the binary searches miss keys.
bool SubkeyBefore(const std::unique_ptr<RegistryKey>& key, std::string_view name) {
  return CompareText(key->name, name) < 0;
}

// Code page 874 text as escaped UTF-8.
std::string Escape(std::string_view text) {
  std::string out;
  for (const char c : Cp874ToUtf8(text)) {
    // Unsigned, because a plain char may be signed: the bytes of a multi-byte UTF-8 character
    // would then be negative and pass for control bytes.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (b < 0x20 || b == 0x7F) {
      // Four characters and the null, as in "\x1F".
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Undoes Escape in UTF-8 first and converts to code page 874 only at the end, since a "\x" escape
// may supply one byte of a longer character. Unknown or cut-off escapes give nothing.
std::optional<std::string> UnescapeRegistryText(std::string_view field) {
  std::string utf8;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      utf8 += field[i];
      continue;
    }
    if (++i == field.size()) return std::nullopt;
    switch (field[i]) {
      case '\\': utf8 += '\\'; break;
      case 't': utf8 += '\t'; break;
      case 'n': utf8 += '\n'; break;
      case 'r': utf8 += '\r'; break;
      case 'x': {
        // Both digits must lie inside the field: in "\x41" i is 1 at the 'x' and the size is 4, so
        // 3 >= 4 fails and the escape is read; "\x4" is refused.
        if (i + 2 >= field.size()) return std::nullopt;
        const int hi = HexDigit(field[i + 1]), lo = HexDigit(field[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        utf8 += static_cast<char>(hi * 16 + lo);
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return utf8;   // ASCII is the same in both
  // A character code page 874 has none for, or bytes that are no UTF-8, would be written back as
  // '?': such a text is not in the form, so that its file is never replaced.
  std::string text = Utf8ToCp874(utf8);
  if (Cp874ToUtf8(text) != utf8) return std::nullopt;
  return text;
}

std::string EncodeData(const RegistryValue& value) {
  if (value.type == REG_SZ || value.type == REG_EXPAND_SZ) return Escape(value.data);
  char text[16];
  // A REG_DWORD of another length falls through to the "hex:" form, so its bytes survive as they
  // are.
  if (value.type == REG_DWORD && value.data.size() == 4) {
    DWORD n = 0;
    // Starts from the last byte because the data is little-endian: 0A 00 00 00 becomes 10, written
    // as "0x0000000A".
    for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(value.data[i]);
    std::snprintf(text, sizeof text, "0x%08X", n);
    return text;
  }
  std::string out = "hex:";
  for (const char c : value.data) {
    std::snprintf(text, sizeof text, "%02x", static_cast<unsigned char>(c));
    out += text;
  }
  return out;
}

std::optional<std::string> DecodeHexBytes(std::string_view hex) {
  // Half a byte is refused; no digits at all is valid and means empty data.
  if (hex.size() % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::optional<std::string> DecodeData(DWORD type, std::string_view field) {
  if (type == REG_SZ || type == REG_EXPAND_SZ) return UnescapeRegistryText(field);
  if (type == REG_DWORD && field.starts_with("0x") && field.size() == 10) {
    auto bytes = DecodeHexBytes(field.substr(2));
    if (bytes) std::reverse(bytes->begin(), bytes->end());   // the text is big-endian
    return bytes;
  }
  // Also takes a REG_DWORD written as bytes, which stay in the order given and are not reversed.
  if (field.starts_with("hex:")) return DecodeHexBytes(field.substr(4));
  return std::nullopt;
}

// Gives at least one field even for an empty line, so fields[0] can be read unchecked. Empty
// fields are kept: "V\t1\t\t" splits into four, the default value's name and an empty text being
// the last two.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Parents before their subkeys, subkeys in their order, with a stack of its own: a tree's depth
// never becomes the depth of the program's stack.
void SerializeTree(const RegistryKey& root, std::string& out) {
  struct Pending {
    const RegistryKey* key;
    std::string keyLine;   // "K" and the path's names; empty for the root
  };
  std::vector<Pending> stack;
  stack.push_back({&root, {}});
  while (!stack.empty()) {
    // Moved out before the pop because the pushes below may reallocate the stack while keyLine is
    // still in use.
    Pending pending = std::move(stack.back());
    stack.pop_back();
    const RegistryKey& key = *pending.key;
    if (!pending.keyLine.empty()) out += pending.keyLine + '\n';
    for (const RegistryValue& value : key.values)
      out += "V\t" + std::to_string(value.type) + '\t' + Escape(value.name) + '\t' + EncodeData(value) + '\n';
    const std::string& parentLine = pending.keyLine.empty() ? std::string("K") : pending.keyLine;
    // Pushed last to first, so that the first subkey is popped next and its whole subtree is
    // written before its sibling.
    for (auto subkey = key.subkeys.rbegin(); subkey != key.subkeys.rend(); ++subkey)
      stack.push_back({subkey->get(), parentLine + '\t' + Escape((*subkey)->name)});
  }
}

// Applies one record line to the tree; false when it is malformed.
bool ParseLine(std::string_view line, RegistryKey& root, RegistryKey*& current) {
  const auto fields = SplitTabs(line);
  if (fields[0] == "K" && fields.size() >= 2) {
    // The fields after "K" are the path's names, one level each. The bound also limits how deeply
    // destroying the tree recurses, as each key owns its subkeys.
    if (fields.size() - 1 > kMaxRegistryKeyDepth) return false;
    current = &root;
    for (std::size_t i = 1; i < fields.size(); ++i) {
      const auto name = UnescapeRegistryText(fields[i]);
      if (!name || name->empty()) return false;
      bool created = false;
      // Makes missing parents too, so a key line is accepted without theirs before it. The pointer
      // stays good as more keys are added, because keys are held by pointer.
      current = &current->ObtainSubkey(*name, created);
    }
    return true;
  }
  if (fields[0] == "V" && fields.size() == 4) {
    DWORD type = 0;
    const auto [end, error] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), type);
    const auto name = UnescapeRegistryText(fields[2]);
    // The number must fill its field: "1x", an empty field and a value too large for a DWORD are
    // all refused.
    if (error != std::errc() || end != fields[1].data() + fields[1].size() || !name) return false;
    auto data = DecodeData(type, fields[3]);
    if (!data) return false;
    // A repeated name replaces the earlier type and data. Before the first key line, current is
    // the root, which is how the root's own values are read.
    current->SetValue(*name, type, std::move(*data));
    return true;
  }
  return false;
}

}  // namespace

RegistryKey* RegistryKey::FindSubkey(std::string_view subkeyName) {
  return const_cast<RegistryKey*>(static_cast<const RegistryKey&>(*this).FindSubkey(subkeyName));
}
const RegistryKey* RegistryKey::FindSubkey(std::string_view subkeyName) const {
  const auto at = std::lower_bound(subkeys.begin(), subkeys.end(), subkeyName, SubkeyBefore);
  // lower_bound gives the first subkey not before the name, which may be a different one, hence
  // the second comparison.
  return at != subkeys.end() && SameText((*at)->name, subkeyName) ? at->get() : nullptr;
}
RegistryValue* RegistryKey::FindValue(std::string_view valueName) {
  return const_cast<RegistryValue*>(static_cast<const RegistryKey&>(*this).FindValue(valueName));
}
const RegistryValue* RegistryKey::FindValue(std::string_view valueName) const {
  const auto found = valueIndex.find(IndexName(valueName));
  return found == valueIndex.end() ? nullptr : &values[found->second];
}

// Neither the depth nor an empty name is checked here; ParseLine does both before calling.
RegistryKey& RegistryKey::ObtainSubkey(std::string_view subkeyName, bool& created) {
  const auto at = std::lower_bound(subkeys.begin(), subkeys.end(), subkeyName, SubkeyBefore);
  created = at == subkeys.end() || !SameText((*at)->name, subkeyName);
  if (!created) return **at;
  auto key = std::make_unique<RegistryKey>();
  key->name = std::string(subkeyName);
  return **subkeys.insert(at, std::move(key));
}

void RegistryKey::SetValue(std::string_view valueName, DWORD type, std::string data) {
  // The position is taken before the push, so it is the index the new value will get. An existing
  // value keeps its place and the case of its first name.
  const auto [slot, added] = valueIndex.try_emplace(IndexName(valueName), values.size());
  if (added) values.push_back(RegistryValue{std::string(valueName), type, {}});
  RegistryValue& value = values[slot->second];
  value.type = type;
  value.data = std::move(data);
}

bool RegistryKey::RemoveValue(std::string_view valueName) {
  const auto found = valueIndex.find(IndexName(valueName));
  if (found == valueIndex.end()) return false;
  const std::size_t position = found->second;
  values.erase(values.begin() + static_cast<std::ptrdiff_t>(position));
  valueIndex.erase(found);
  // Values behind the erased one moved down by one: with position 1 removed, 2 becomes 1 and 3
  // becomes 2. This visits the whole index, so a removal costs time in proportion to the key's
  // values.
  for (auto& [name, at] : valueIndex)
    if (at > position) --at;
  return true;
}

bool RegistryKey::RemoveSubkey(std::string_view subkeyName) {
  const auto at = std::lower_bound(subkeys.begin(), subkeys.end(), subkeyName, SubkeyBefore);
  if (at == subkeys.end() || !SameText((*at)->name, subkeyName)) return false;
  // Destroys the key with everything below it, so pointers into that subtree are dead afterwards.
  // Whether it has subkeys is not looked at.
  subkeys.erase(at);
  return true;
}

// The names are views into `path`, whose characters must outlive the result.
std::vector<std::string_view> SplitKeyPath(std::string_view path) {
  std::vector<std::string_view> names;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

const RegistryKey* FindKey(const RegistryKey& root, std::string_view path) {
  const RegistryKey* key = &root;
  // An empty path, or one of separators alone, has no names and yields the root itself.
  for (std::string_view name : SplitKeyPath(path))
    if (!(key = key->FindSubkey(name))) return nullptr;
  return key;
}

RegistryKey* FindKey(RegistryKey& root, std::string_view path) {
  return const_cast<RegistryKey*>(FindKey(static_cast<const RegistryKey&>(root), path));
}

std::string SerializeRegistry(const RegistryKey& root) {
  std::string out(kHeader);
  out += '\n';
  SerializeTree(root, out);
  return out;
}

std::optional<RegistryKey> ParseRegistry(std::string_view text) {
  RegistryKey root;
  RegistryKey* current = &root;
  bool first = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Accepts lines ended with CR LF; a carriage return belonging to a text is written as "\r" and
    // is not touched.
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (first) {
      // Checked only when there is a line, so an empty text gives an empty tree.
      if (line != kHeader) return std::nullopt;
      first = false;
    } else if (!line.empty() && !ParseLine(line, root, current)) {
      return std::nullopt;
    }
  }
  return root;
}
