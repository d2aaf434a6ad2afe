// Wave files (RIFF "WAVE") as the sound player reads them: the sample format of the "fmt " chunk
// and the samples of the "data" chunk, checked before anything is handed to a sound device.
//
// Taken: PCM (format tag 1) of 8 (unsigned), 16, 24 or 32 bits (signed, little-endian), IEEE
// float (tag 3) of 32 or 64 bits, and the extensible form (tag 0xFFFE) whose sub-format is one of
// those two; 1 to 32 interleaved channels; a block (one frame) of channels * bits / 8 bytes.
// Chunks other than "fmt " and "data" are skipped (each is padded to an even length).  A data
// chunk that claims more bytes than the file holds keeps what is there, cut to whole frames.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/runtime/types.h"

enum class TWaveSampleFormat { Unsigned8, Signed16, Signed24, Signed32, Float32, Float64 };

struct TWaveSound {
  TWaveSampleFormat Format;
  Integer Channels;
  Integer SamplesPerSecond;
  Integer BytesPerFrame;
  std::vector<Byte> Samples;   // whole frames, interleaved, little-endian

  Integer FrameCount() const { return static_cast<Integer>(Samples.size()) / BytesPerFrame; }
};

// The sound of a wave file image, nothing when it is no wave file or holds a format not taken.
std::optional<TWaveSound> ParseWave(std::span<const Byte> image);
// The sound of the file at `path` (native or Windows form), nothing when it cannot be read, is
// larger than 64 MiB or is no wave file this reads.
std::optional<TWaveSound> ReadWaveFile(std::string_view path);
