// The platform's sound device: wave files (wave_file.h) played on a PCM device of the sound system
// ("default": the user's device), whose library is bound by name at run time (sound_library.h).
// Without the library, without the device, or for a file that is no wave file this reads, nothing
// plays and the answer is false.
//
// Flags are PlaySoundA's: SND_ASYNC plays on a worker thread and answers once the device took the
// sound; without it the call returns when the sound has been played.  A new sound cuts off the one
// playing, unless SND_NOSTOP: then it is not played and the answer is false.  An empty file name
// stops what plays and answers true.  One sound plays at a time in the process.
#pragma once

#include <string>

#include "platform/user/system/sound.h"

bool PlayWaveOnDevice(const std::string& file, DWORD flags, const std::string& device);
// PlayWaveOnDevice on `device`, as a window-layer sound output.
user::SoundOutput SoundDeviceOutput(std::string device);
// Makes the "default" device the window layer's default sound output; the removal stops what plays
// first.  The class library's forms unit calls these as it starts and ends.
void InstallSoundDevice();
void RemoveSoundDevice();
