#include "tests/controls/shell/shell_test_support.h"

#include <cstring>

TTestShellRoot::TTestShellRoot(const std::string& items) : TkxCustomShellRoot(nullptr, nullptr) {
  PItemIdList list = PidlOf(items);
  AssignPidl(list);
  PidlFree(list);
}

PItemIdList PidlOf(const std::string& items) {
  auto* bytes = static_cast<char*>(ShellAllocator()->Alloc(items.size() + 2));
  if (!items.empty()) std::memcpy(bytes, items.data(), items.size());
  bytes[items.size()] = bytes[items.size() + 1] = 0;
  return reinterpret_cast<PItemIdList>(bytes);
}

std::string ShellItem(char kind, const std::string& name) {
  const std::size_t size = name.size() + 3;
  return std::string{char(size & 0xFF), char(size >> 8), kind} + name;
}

std::string PidlBytes(LPCITEMIDLIST list) {
  return list == nullptr ? "-" : std::string(reinterpret_cast<const char*>(list), std::size_t(PidlByteSize(list)));
}
