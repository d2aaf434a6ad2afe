// The sound system's library in the registry; see sound_library.h.
#include "platform/shims/libraries/sound_library.h"

#include <string>

#include "platform/os/system/shared_library.h"

namespace {

class TSoundLibraryImage final : public TLibraryImage {
 public:
  bool Attach() override { return Library().Opened(); }
  FARPROC Export(std::string_view name) override {
    FARPROC address = nullptr;
    Library().Bind(std::string(name).c_str(), address);
    return address;
  }
  void Detach() override {}

 private:
  // Opened on the first load only: a program that never plays a sound never loads it.
  static TSharedLibrary& Library() {
    static TSharedLibrary library(kSoundLibraryName, "the sound system's library");
    return library;
  }
};

}  // namespace

TLibraryImage& SoundLibraryImage() {
  static TSoundLibraryImage image;
  return image;
}
