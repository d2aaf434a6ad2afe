// The sound system's library, "libasound.so.2", as the registry answers it: present when the
// system's shared object opens (it then stays open to the end of the process), exporting what that
// object exports.  The sound device (sound_device.h) binds its calls by name through LoadLibraryA
// and GetProcAddress, so a station without the library plays nothing, and a test can take the
// library away (OverrideLibraryImage).
#pragma once

#include "platform/shims/libraries/library_registry.h"

inline constexpr char kSoundLibraryName[] = "libasound.so.2";

// The registry's entry for kSoundLibraryName.
TLibraryImage& SoundLibraryImage();
