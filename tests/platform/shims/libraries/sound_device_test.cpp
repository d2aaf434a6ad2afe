// Wave files as the sound device reads them, and the device itself on the sound system's "null"
// PCM (which takes samples without any hardware): formats played, files and devices refused, the
// library bound by name and freed again, and a library that is absent or lacks a call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/shims/libraries/sound_device.h"
#include "platform/shims/libraries/sound_library.h"
#include "platform/shims/libraries/wave_file.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace {

using WaveBytes = std::vector<Byte>;

// Appends the low Size bytes, lowest first, whatever the host's byte order: 22050 (0x5622) in 2
// bytes gives 0x22, 0x56.
void PutLittle(WaveBytes& Out, DWORD Value, int Size) {
  for (int i = 0; i < Size; ++i) Out.push_back(static_cast<Byte>(Value >> (8 * i)));
}

// ClaimedSize lets a test write a size field that disagrees with the body; 0xFFFFFFFF is reserved
// to mean the real size.
WaveBytes Chunk(const char* FourCC, const WaveBytes& Body, DWORD ClaimedSize = 0xFFFFFFFF) {
  WaveBytes out(FourCC, FourCC + 4);
  PutLittle(out, ClaimedSize != 0xFFFFFFFF ? ClaimedSize : static_cast<DWORD>(Body.size()), 4);
  out.insert(out.end(), Body.begin(), Body.end());
  // RIFF chunks start at even offsets. The pad byte is left out of the size field: a 5-byte body
  // says 5 but takes 8 + 5 + 1 = 14 bytes.
  if (Body.size() % 2 != 0) out.push_back(0);
  return out;
}

// A "fmt " body; BlockAlign 0 means channels * bits / 8.
WaveBytes Format(Word Tag, Word Channels, DWORD Rate, Word Bits, Word BlockAlign = 0) {
  // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes a frame; a nonzero BlockAlign overrides this to
  // build inconsistent headers.
  const Word align = BlockAlign != 0 ? BlockAlign : static_cast<Word>(Channels * Bits / 8);
  WaveBytes out;
  // The fourth field is the byte rate, for example 22050 * 4 = 88200. The six fields together make
  // the 16 bytes of a plain format body.
  for (const auto& [value, size] : {std::pair<DWORD, int>{Tag, 2}, {Channels, 2}, {Rate, 4}, {Rate * align, 4},
                                    {align, 2}, {Bits, 2}})
    PutLittle(out, value, size);
  return out;
}

// The extensible form: cbSize 22, valid bits, channel mask, then the sub-format's GUID.
WaveBytes Extensible(Word SubTag, Word Channels, DWORD Rate, Word Bits) {
  // Tag 0xFFFE says that the real format tag is in the first two bytes of the sub-format GUID.
  WaveBytes out = Format(0xFFFE, Channels, Rate, Bits);
  PutLittle(out, 22, 2);
  PutLittle(out, Bits, 2);
  PutLittle(out, 0, 4);
  PutLittle(out, SubTag, 2);
  // Fills the GUID's other 14 bytes, for a body of 40 in total. The filler is not the standard
  // tail, yet the extensible PCM case is accepted, so the parser must not depend on these bytes.
  out.resize(out.size() + 14, 0x10);
  return out;
}

WaveBytes Riff(std::initializer_list<WaveBytes> Chunks) {
  WaveBytes body{'W', 'A', 'V', 'E'};
  for (const WaveBytes& chunk : Chunks) body.insert(body.end(), chunk.begin(), chunk.end());
  WaveBytes out{'R', 'I', 'F', 'F'};
  // The outer size counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size field
  // itself.
  PutLittle(out, static_cast<DWORD>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

// Bytes that do not repeat at any block size (a linear congruential sequence's high bits).
WaveBytes Samples(std::size_t Count) {
  WaveBytes out(Count);
  // The seed is fixed, so equal counts give equal bytes and a shorter result is a prefix of a
  // longer one. The tests rely on this to rebuild expected data without keeping the original.
  std::uint32_t state = 12345;
  for (Byte& b : out) {
    state = state * 1103515245u + 12345u;
    b = static_cast<Byte>(state >> 16);
  }
  return out;
}

TEST(WaveFile, FormatsTakenAndRefused) {
  struct Case {
    const char* what;
    WaveBytes image;
    TWaveSampleFormat format;
    Integer channels, rate, frames;
  };
  const WaveBytes pcm16 = Format(1, 2, 22050, 16);
  const Case cases[] = {
      {"8-bit mono", Riff({Chunk("fmt ", Format(1, 1, 8000, 8)), Chunk("data", Samples(101))}),
       TWaveSampleFormat::Unsigned8, 1, 8000, 101},
      {"16-bit stereo after a list chunk of odd length",
       Riff({Chunk("LIST", Samples(5)), Chunk("fmt ", pcm16), Chunk("data", Samples(400))}),
       TWaveSampleFormat::Signed16, 2, 22050, 100},
      {"24-bit", Riff({Chunk("fmt ", Format(1, 1, 44100, 24)), Chunk("data", Samples(30))}),
       TWaveSampleFormat::Signed24, 1, 44100, 10},
      {"32-bit", Riff({Chunk("fmt ", Format(1, 1, 48000, 32)), Chunk("data", Samples(16))}),
       TWaveSampleFormat::Signed32, 1, 48000, 4},
      {"float", Riff({Chunk("fmt ", Format(3, 2, 48000, 32)), Chunk("data", Samples(64))}),
       TWaveSampleFormat::Float32, 2, 48000, 8},
      {"double", Riff({Chunk("fmt ", Format(3, 1, 48000, 64)), Chunk("data", Samples(64))}),
       TWaveSampleFormat::Float64, 1, 48000, 8},
      {"extensible PCM", Riff({Chunk("fmt ", Extensible(1, 2, 44100, 16)), Chunk("data", Samples(40))}),
       TWaveSampleFormat::Signed16, 2, 44100, 10},
      {"data claiming more than the file holds, cut to whole frames",
       Riff({Chunk("fmt ", pcm16), Chunk("data", Samples(10), 4000)}), TWaveSampleFormat::Signed16, 2, 22050, 2},
  };
  // Frames are data bytes divided by bytes per frame: 400 bytes of 16-bit stereo are 100 frames.
  // The case that claims 4000 bytes but holds 10 gives 2 whole frames of 4 bytes and drops the
  // last 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<TWaveSound> sound = ParseWave(c.image);
    ASSERT_TRUE(sound.has_value());
    EXPECT_EQ(sound->Format, c.format);
    EXPECT_EQ(sound->Channels, c.channels);
    EXPECT_EQ(sound->SamplesPerSecond, c.rate);
    EXPECT_EQ(sound->FrameCount(), c.frames);
    // Compares with the prefix that whole frames cover, so a pad byte, a cut-off frame or a wrong
    // start offset would show up as a difference.
    const WaveBytes expected = Samples(static_cast<std::size_t>(c.frames * sound->BytesPerFrame));
    EXPECT_EQ(sound->Samples, expected);
  }
  // Each image breaks one rule. The block size case, for instance, has two 16-bit channels, which
  // need 4 bytes a frame, but states 2; the short format body has 14 bytes where 16 are needed.
  const struct {
    const char* what;
    WaveBytes image;
  } refused[] = {
      {"not RIFF", WaveBytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"too short", WaveBytes{'R', 'I', 'F', 'F'}},
      {"no data", Riff({Chunk("fmt ", pcm16)})},
      {"data before format", Riff({Chunk("data", Samples(4)), Chunk("fmt ", pcm16)})},
      {"short format", Riff({Chunk("fmt ", WaveBytes(14, 1)), Chunk("data", Samples(4))})},
      {"compressed", Riff({Chunk("fmt ", Format(2, 1, 8000, 4, 256)), Chunk("data", Samples(256))})},
      {"12-bit PCM", Riff({Chunk("fmt ", Format(1, 1, 8000, 12, 2)), Chunk("data", Samples(4))})},
      {"block size not of the channels", Riff({Chunk("fmt ", Format(1, 2, 8000, 16, 2)), Chunk("data", Samples(4))})},
      {"no channels", Riff({Chunk("fmt ", Format(1, 0, 8000, 16, 2)), Chunk("data", Samples(4))})},
      {"no rate", Riff({Chunk("fmt ", Format(1, 1, 0, 16)), Chunk("data", Samples(4))})},
      {"extensible ADPCM", Riff({Chunk("fmt ", Extensible(2, 1, 8000, 16)), Chunk("data", Samples(4))})},
  };
  for (const auto& r : refused) EXPECT_FALSE(ParseWave(r.image).has_value()) << r.what;
}

// An image that is the sound library without one of its calls.
class WithoutCallImage final : public TLibraryImage {
 public:
  explicit WithoutCallImage(std::string Missing) : missing_(std::move(Missing)) {}
  // Goes to the registry's own image by name, not to the image in force, which would be this very
  // object while it is installed.
  bool Attach() override { return RegisteredLibraryImage(kSoundLibraryName)->Attach(); }
  FARPROC Export(std::string_view name) override {
    // A null export is how a library that lacks the function looks to the code binding it; other
    // names pass through unchanged.
    return name == missing_ ? nullptr : RegisteredLibraryImage(kSoundLibraryName)->Export(name);
  }
  void Detach() override {}

 private:
  std::string missing_;
};

class SoundDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const HMODULE library = LoadLibraryA(kSoundLibraryName);
    // The device tests need the real library, so a machine without it skips them instead of
    // failing.
    if (library == nullptr) GTEST_SKIP() << kSoundLibraryName << " is not installed (the sound system's library)";
    FreeLibrary(library);
  }
  // An empty file name stops what is playing, so a sound started with SND_ASYNC does not run on
  // into the next test. This happens before folder_ is destroyed along with its files.
  void TearDown() override { PlayWaveOnDevice("", 0, "null"); }
  std::string File(const char* Name, const WaveBytes& Image) {
    const std::string path = folder_.Path() + "/" + Name;
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is handed out. Writing the same name again replaces the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(Image.data()),
                                                static_cast<std::streamsize>(Image.size()));
    return path;
  }

  TempFolder folder_;
};

TEST_F(SoundDeviceTest, PlaysOnTheNullDeviceAndRefusesWhatCannotPlay) {
  // 8800 bytes at 4 bytes a frame are 2200 frames, about 50 ms at 44100 Hz, which keeps the
  // synchronous plays short.
  const std::string tone = File("tone.wav", Riff({Chunk("fmt ", Format(1, 2, 44100, 16)), Chunk("data", Samples(8800))}));
  const std::string wide = File("wide.wav", Riff({Chunk("fmt ", Format(3, 1, 8000, 32)), Chunk("data", Samples(400))}));
  const std::string text = File("notes.wav", WaveBytes{'h', 'e', 'l', 'l', 'o'});
  const struct {
    std::string file;
    DWORD flags;
    const char* device;
    bool played;
  } cases[] = {
      {tone, SND_SYNC, "null", true},
      {wide, SND_SYNC, "null", true},
      {tone, SND_ASYNC, "null", true},
      {"", SND_SYNC, "null", true},   // stops
      {tone, SND_SYNC, "no-such-device", false},
      {text, SND_SYNC, "null", false},
      {folder_.Path() + "/missing.wav", SND_SYNC, "null", false},
      {folder_.Path(), SND_SYNC, "null", false},   // a folder
  };
  // The order of the rows matters: the empty name follows the asynchronous play and so may have a
  // running sound to stop. The refused rows cover an unknown device, a file that is not a wave, a
  // missing file and a folder.
  for (const auto& c : cases)
    EXPECT_EQ(PlayWaveOnDevice(c.file, c.flags, c.device), c.played) << c.file << " on " << c.device;
}

// The sound system's "file" device writes what it is given to a file (and on to "null"): every
// frame arrives, in order, in the file's own format, across several blocks of writes.
TEST_F(SoundDeviceTest, EveryFrameReachesTheDeviceUnchanged) {
  // The sizes are whole frames: 40000 / 4 = 10000 for 16-bit stereo and 16000 / 16 = 1000 for
  // double stereo. The odd 9001 adds a pad byte to the file, which must not reach the device.
  const struct {
    const char* what;
    Word tag, channels, bits;
    std::size_t bytes;
  } cases[] = {
      {"8-bit mono", 1, 1, 8, 9001},
      {"16-bit stereo", 1, 2, 16, 40000},
      {"24-bit", 1, 1, 24, 30000},
      {"double stereo", 3, 2, 64, 16000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const WaveBytes samples = Samples(c.bytes);
    const std::string wave = File("in.wav", Riff({Chunk("fmt ", Format(c.tag, c.channels, 8000, c.bits)),
                                                  Chunk("data", samples)}));
    const std::string raw = folder_.Path() + "/out.raw";
    // Raw output has no header, so the file must equal the sample bytes exactly. SND_SYNC returns
    // after the sound is finished, which lets the file be read straight away.
    ASSERT_TRUE(PlayWaveOnDevice(wave, SND_SYNC, "file:FILE=" + raw + ",FORMAT=raw"));
    std::ifstream in(raw, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const WaveBytes heard((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(heard, samples);
  }
}

TEST_F(SoundDeviceTest, TheLibraryIsBoundByNameAndFreedOrItsAbsenceRefusesTheSound) {
  const std::string tone = File("tone.wav", Riff({Chunk("fmt ", Format(1, 1, 8000, 8)), Chunk("data", Samples(80))}));
  fakes::TLoggingLibraryImage logged("snd", RegisteredLibraryImage(kSoundLibraryName));
  {
    fakes::ScopedLibraryImage scoped(kSoundLibraryName, &logged);
    // Emptied after the image is installed, so the entries checked below come from this one play.
    fakes::CallLog().clear();
    ASSERT_TRUE(PlayWaveOnDevice(tone, SND_SYNC, "null"));
    const std::vector<std::string>& log = fakes::CallLog();
    // Guards the front() and back() calls, which need a log that is not empty; load, one export
    // and free make at least three entries.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "snd Load");
    EXPECT_NE(std::find(log.begin(), log.end(), "snd Export snd_pcm_writei"), log.end());
    // Free comes last, so the library is loaded and let go within a single synchronous play and is
    // not kept bound between sounds.
    EXPECT_EQ(log.back(), "snd Free");
    // The image stays installed but now fails to load, so the same file and device that just
    // played must be refused.
    logged.present = false;
    EXPECT_FALSE(PlayWaveOnDevice(tone, SND_SYNC, "null")) << "no library";
  }
  // Drops a single export while the library itself still loads, so the refusal comes from binding
  // the calls and not from loading. The earlier override has ended with its block, leaving this
  // one alone in force.
  WithoutCallImage withoutDrain("snd_pcm_drain");
  fakes::ScopedLibraryImage scoped(kSoundLibraryName, &withoutDrain);
  EXPECT_FALSE(PlayWaveOnDevice(tone, SND_SYNC, "null")) << "a library without a call it needs";
}

TEST_F(SoundDeviceTest, TheDeviceIsTheWindowLayersDefaultOutputUntilOneIsInstalled) {
  const std::string tone = File("tone.wav", Riff({Chunk("fmt ", Format(1, 1, 8000, 16)), Chunk("data", Samples(160))}));
  // Makes the null device the fallback, so PlaySoundA reaches it without hardware.
  user::SetDefaultSoundOutput(SoundDeviceOutput("null"));
  EXPECT_TRUE(PlaySoundA(tone.c_str(), nullptr, SND_SYNC));
  // This output refuses whatever it gets. The false answer therefore also shows that a refusal
  // does not fall through to the default device, which would have played the file.
  user::SetSoundOutput([](const std::string&, DWORD) { return false; });
  EXPECT_FALSE(PlaySoundA(tone.c_str(), nullptr, SND_SYNC)) << "the installed output comes first";
  // An empty function uninstalls the output but leaves the default device, so both steps are
  // needed to reach the state without an output. They also keep these process-wide settings from
  // leaking into later tests.
  user::SetSoundOutput({});
  RemoveSoundDevice();
  EXPECT_FALSE(PlaySoundA(tone.c_str(), nullptr, SND_SYNC)) << "no output at all";
}

}  // namespace
