// Reading wave files; see wave_file.h.
#include "platform/shims/libraries/wave_file.h"

#include <algorithm>
#include <cstring>

#include "platform/os/files/regular_file.h"

namespace {

constexpr std::int64_t kLargestWaveFile = 64 << 20;
constexpr Integer kMostChannels = 32;
constexpr Word kTagPcm = 1, kTagFloat = 3, kTagExtensible = 0xFFFE;

Word LittleWord(const Byte* p) { return static_cast<Word>(p[0] | p[1] << 8); }
// The high half is widened to DWORD before the shift; as a promoted int, a half of 0x8000 or more
// would overflow.
DWORD LittleDword(const Byte* p) { return LittleWord(p) | static_cast<DWORD>(LittleWord(p + 2)) << 16; }
bool FourCCIs(const Byte* p, const char* code) { return std::memcmp(p, code, 4) == 0; }

// The "fmt " chunk's tag, with the extensible form's sub-format in its place.
std::optional<Word> EffectiveTag(std::span<const Byte> fmt) {
  // Needs at least 2 bytes and checks nothing itself: FormatOf has already refused a chunk under
  // 16 bytes.
  const Word tag = LittleWord(fmt.data());
  if (tag != kTagExtensible) return tag;
  // cbSize (offset 16) of at least 22, the sub-format GUID's first two bytes at offset 24.
  if (fmt.size() < 40 || LittleWord(fmt.data() + 16) < 22) return std::nullopt;
  return LittleWord(fmt.data() + 24);
}

std::optional<TWaveSampleFormat> SampleFormatOf(Word tag, Word bits) {
  if (tag == kTagPcm) {
    switch (bits) {
      case 8: return TWaveSampleFormat::Unsigned8;
      case 16: return TWaveSampleFormat::Signed16;
      case 24: return TWaveSampleFormat::Signed24;
      case 32: return TWaveSampleFormat::Signed32;
      default: return std::nullopt;
    }
  }
  if (tag == kTagFloat && bits == 32) return TWaveSampleFormat::Float32;
  if (tag == kTagFloat && bits == 64) return TWaveSampleFormat::Float64;
  return std::nullopt;
}

// The format of a "fmt " chunk; Samples stays empty.
std::optional<TWaveSound> FormatOf(std::span<const Byte> fmt) {
  if (fmt.size() < 16) return std::nullopt;
  const std::optional<Word> tag = EffectiveTag(fmt);
  const Word channels = LittleWord(fmt.data() + 2), blockAlign = LittleWord(fmt.data() + 12),
             bits = LittleWord(fmt.data() + 14);
  const DWORD rate = LittleDword(fmt.data() + 4);
  // The upper bound keeps the rate within a signed 32-bit value for the cast to Integer below.
  if (!tag || channels == 0 || channels > kMostChannels || rate == 0 || rate > 0x7FFFFFFF) return std::nullopt;
  const std::optional<TWaveSampleFormat> format = SampleFormatOf(*tag, bits);
  // 16-bit stereo needs a block of 2 * (16 / 8) = 4 bytes. Channels and bits are nonzero here, so
  // the frame size that ParseWave and FrameCount divide by is nonzero too.
  if (!format || blockAlign != channels * (bits / 8)) return std::nullopt;
  return TWaveSound{*format, channels, static_cast<Integer>(rate), blockAlign, {}};
}

}  // namespace

std::optional<TWaveSound> ParseWave(std::span<const Byte> image) {
  if (image.size() < 12 || !FourCCIs(image.data(), "RIFF") || !FourCCIs(image.data() + 8, "WAVE")) return std::nullopt;
  std::optional<TWaveSound> sound;
  std::size_t at = 12;
  // The unsigned subtraction cannot wrap: the position starts at 12 in an image of at least 12
  // bytes, and the loop breaks once it passes the end.
  while (image.size() - at >= 8) {
    const Byte* header = image.data() + at;
    const std::size_t room = image.size() - at - 8;
    const std::size_t size = std::min<std::size_t>(LittleDword(header + 4), room);
    const std::span<const Byte> body = image.subspan(at + 8, size);
    if (FourCCIs(header, "fmt ")) {
      // A second format chunk before the data replaces the first, and an unusable one ends the
      // parse.
      sound = FormatOf(body);
      if (!sound) return std::nullopt;
    } else if (FourCCIs(header, "data")) {
      if (!sound) return std::nullopt;   // the format must come first
      // With 4-byte frames, 10 bytes of data keep 10 - 10 % 4 = 8 and drop the partial frame.
      const std::size_t whole = size - size % static_cast<std::size_t>(sound->BytesPerFrame);
      sound->Samples.assign(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(whole));
      return sound;
    }
    // A body of 5 bytes advances 8 + 5 + 1 = 14. If the image ends without the pad byte, the
    // position lands one past its size, which the next line catches.
    at += 8 + size + (size & 1);
    if (at > image.size()) break;
  }
  return std::nullopt;
}

std::optional<TWaveSound> ReadWaveFile(std::string_view path) {
  std::vector<Byte> bytes;
  if (ReadRegularFile(path, kLargestWaveFile, bytes) != 0) return std::nullopt;
  return ParseWave(bytes);
}
