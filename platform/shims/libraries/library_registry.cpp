// The registry of optional libraries: the built-in table of names and the loaded-library records.
//
// Invariant: a name has at most one record; a record exists exactly while its load count is above
// 0, and its image was attached when the record was made and is detached when it goes.
#include "platform/shims/libraries/library_registry.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/strings/ansi_strings.h"
#include "platform/shims/themes/desktop_composition.h"
#include "platform/shims/gdiplus/gdiplus_library.h"
#include "platform/shims/libraries/image_blending.h"
#include "platform/shims/shell/shell_library.h"
#include "platform/shims/themes/theme_provider.h"
#include "platform/shims/libraries/sound_library.h"
#include "platform/shims/libraries/user_library.h"
#include "platform/shims/ole/accessible.h"

namespace {

struct RegisteredLibrary {
  std::string_view fileName;   // upper case
  TLibraryImage& (*image)();
};

// A library's place in this table fixes its handle, and SlotOf compares against an upper-cased
// name, so entries stay in upper case. Each entry names a function, so an image is asked for only
// when its slot is used.
const RegisteredLibrary kRegisteredLibraries[] = {
    {"UXTHEME.DLL", ThemeLibraryImage},
    {"DWMAPI.DLL", DesktopCompositionLibraryImage},
    {"MSIMG32.DLL", ImageBlendingLibraryImage},
    {"USER32.DLL", UserLibraryImage},
    {"COMCTL32.DLL", CommonControlsLibraryImage},
    {"SHELL32.DLL", ShellLibraryImage},
    {"GDIPLUS.DLL", GdiPlusLibraryImage},
    {"OLEACC.DLL", AccessibilityLibraryImage},
    {"LIBASOUND.SO.2", SoundLibraryImage},
};

struct LoadedLibrary {
  // Fixed when the record is made: a later override leaves it alone, so Detach reaches the same
  // image that was attached.
  TLibraryImage* image;
  int loadCount;
};

struct Registry {
  std::mutex lock;
  // By handle value; handles are (slot + 1) << 16, slot the index in kRegisteredLibraries.
  std::map<std::uintptr_t, LoadedLibrary> loaded;
  std::array<TLibraryImage*, std::size(kRegisteredLibraries)> overrides{};
};

Registry& TheRegistry() {
  // Built on the first call, so an object whose constructor has already called in here is
  // destroyed before the registry is.
  static Registry registry;
  return registry;
}

// Slot 3, USER32.DLL, gives 4 << 16 = 0x40000. The + 1 keeps slot 0 from giving the null handle.
std::uintptr_t HandleValueOfSlot(std::size_t slot) { return (slot + 1) << 16; }

std::optional<std::size_t> SlotOf(std::string_view fileName) {
  std::string wanted = UpperCase(fileName);
  // "user32" becomes "USER32.DLL" and finds slot 3; "libasound.so.2" has a dot and is only
  // upper-cased. Directories are not stripped, so a name with a path matches no entry.
  if (wanted.find('.') == std::string::npos) wanted += ".DLL";
  for (std::size_t slot = 0; slot < std::size(kRegisteredLibraries); ++slot)
    if (kRegisteredLibraries[slot].fileName == wanted) return slot;
  return std::nullopt;
}

// Called with the registry's lock held.
TLibraryImage& ImageOfSlot(Registry& registry, std::size_t slot) {
  TLibraryImage* image = registry.overrides[slot];
  return image != nullptr ? *image : kRegisteredLibraries[slot].image();
}

}  // namespace

HMODULE LoadLibraryA(const char* fileName) {
  if (fileName == nullptr) return nullptr;
  const std::optional<std::size_t> slot = SlotOf(fileName);
  if (!slot) return nullptr;
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> guard(registry.lock);
  const std::uintptr_t handle = HandleValueOfSlot(*slot);
  if (auto it = registry.loaded.find(handle); it != registry.loaded.end()) {
    ++it->second.loadCount;
  } else {
    TLibraryImage& image = ImageOfSlot(registry, *slot);
    // A refusal leaves no record behind, so the next load of the name asks the image again.
    if (!image.Attach()) return nullptr;
    registry.loaded.emplace(handle, LoadedLibrary{&image, 1});
  }
  return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, const char* procName) {
  if (procName == nullptr) return nullptr;
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> guard(registry.lock);
  const auto it = registry.loaded.find(reinterpret_cast<std::uintptr_t>(module));
  if (it == registry.loaded.end()) return nullptr;
  // The number must be tested before the pointer is read as text: procName 2 is no address but
  // goes to ExportByOrdinal(2).
  const auto ordinal = reinterpret_cast<std::uintptr_t>(procName);
  return ordinal <= 0xFFFF ? it->second.image->ExportByOrdinal(static_cast<WORD>(ordinal))
                           : it->second.image->Export(procName);
}

BOOL FreeLibrary(HMODULE module) {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> guard(registry.lock);
  const auto it = registry.loaded.find(reinterpret_cast<std::uintptr_t>(module));
  // Null is no handle of the registry, so FreeLibrary(nullptr) changes nothing and answers FALSE.
  if (it == registry.loaded.end()) return FALSE;
  // After two loads the first call only lowers the count to 1; the second detaches the image and
  // then drops the record that points to it.
  if (--it->second.loadCount == 0) {
    it->second.image->Detach();
    registry.loaded.erase(it);
  }
  return TRUE;
}

FARPROC FindLibraryExport(std::span<const TLibraryExport> exports, std::string_view name) {
  for (const TLibraryExport& entry : exports)
    if (entry.name == name) return entry.address;
  return nullptr;
}

bool OverrideLibraryImage(std::string_view fileName, TLibraryImage* image) {
  const std::optional<std::size_t> slot = SlotOf(fileName);
  if (!slot) return false;
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> guard(registry.lock);
  // The pointer is kept as given, so the image must outlive both its time in this slot and a
  // record made from it.
  registry.overrides[*slot] = image;
  return true;
}

TLibraryImage* RegisteredLibraryImage(std::string_view fileName) {
  const std::optional<std::size_t> slot = SlotOf(fileName);
  // Reads only the constant table, so it needs no lock and does not see overrides.
  return slot ? &kRegisteredLibraries[*slot].image() : nullptr;
}

namespace {
std::atomic<UINT> processErrorMode{0};
}  // namespace

UINT SetErrorMode(UINT mode) { return processErrorMode.exchange(mode); }
