// PlaySoundA: a wave file, or with SND_ALIAS the sound the user assigned to a system event
// ("MenuPopup", "MenuCommand"): the default value of HKEY_CURRENT_USER
// "AppEvents\Schemes\Apps\.Default\<event>\.Current", a file name.
//
// A sound is handed to the installed output (a test installs one to hear what would play), else to
// the default output: the sound device, which the class library's forms unit sets up
// (platform/shims/libraries/sound_device.h).  Without either nothing is heard and the answer is
// FALSE.  An event with no sound assigned plays nothing and answers FALSE (no default sound is put
// in its place).  A null sound stops what plays and answers TRUE.
#pragma once

#include <functional>
#include <string>

#include "platform/user/windows/user_types.h"

inline constexpr DWORD SND_SYNC = 0x0000, SND_ASYNC = 0x0001, SND_NODEFAULT = 0x0002, SND_NOSTOP = 0x0010,
                       SND_ALIAS = 0x00010000, SND_FILENAME = 0x00020000;

// `module` is unused: sounds are never resources here.
BOOL PlaySoundA(const char* sound, HMODULE module, DWORD flags);

namespace user {

// Plays the wave file (empty: stops what plays) with the PlaySoundA flags; answers whether it
// played.  An empty function removes the output.
using SoundOutput = std::function<bool(const std::string& file, DWORD flags)>;
void SetSoundOutput(SoundOutput output);
// The output used while none is installed; an empty function removes it.
void SetDefaultSoundOutput(SoundOutput output);

}  // namespace user
