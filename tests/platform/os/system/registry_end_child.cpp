// The program the registry's end tests start (registry_test.cpp): it writes through keys it never
// closes and ends normally.  Arguments: how it ends and the registry folder.
//   return   returns from main        exit   calls exit(0)        halt   calls Halt(0)
// Before its first registry call it registers an exit handler, which so runs after the store's own:
// that handler writes "Late" = "at exit" through a key it leaves open too.  Through a key opened in
// main, left open: "Main" = "kept".  Both under HKEY_CURRENT_USER\Software\Quendry.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/runtime/units.h"
#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/registry.h"

namespace {

void WriteThroughAnOpenKey(const char* name, const std::string& text) {
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Quendry", KEY_ALL_ACCESS, key) != ERROR_SUCCESS) std::_Exit(2);
  if (RegSetValueEx(key, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS)
    std::_Exit(3);
}

void WriteLate() { WriteThroughAnOpenKey("Late", "at exit"); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 1;
  std::atexit(&WriteLate);
  SetRegistryFolder(argv[2]);
  WriteThroughAnOpenKey("Main", "kept");
  if (std::strcmp(argv[1], "exit") == 0) std::exit(0);
  if (std::strcmp(argv[1], "halt") == 0) Halt(0);
  return 0;
}
