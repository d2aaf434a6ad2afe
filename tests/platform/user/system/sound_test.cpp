// Sounds by event alias and by file: what reaches the sound output, and the answers without one.
#include "platform/user/system/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/runtime/win_errors.h"
#include "platform/os/system/registry.h"
#include "tests/support/os/temp_folder.h"

namespace {

// Gives each test a registry of its own in a temporary folder and a recorder in place of the sound
// output; both are process-wide settings, so the destructor undoes them.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() { SetRegistryFolder(registry_.Path()); }
  // The output installed by Listen holds a pointer to this fixture, so it must be removed before
  // played_ goes away.
  ~SoundTest() override {
    user::SetSoundOutput({});
    SetRegistryFolder("");
  }
  // The file goes into the unnamed value of the event's .Current key; the stored size counts the
  // terminating null.
  static void Assign(const std::string& Event, const std::string& File) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "AppEvents\\Schemes\\Apps\\.Default\\" + Event + "\\.Current",
                             KEY_ALL_ACCESS, key),
              ERROR_SUCCESS);
    RegSetValueEx(key, "", REG_SZ, File.c_str(), static_cast<DWORD>(File.size() + 1));
    RegCloseKey(key);
  }
  // Plays is the output's answer, which PlaySoundA passes on as its result.
  void Listen(bool Plays) {
    user::SetSoundOutput([this, Plays](const std::string& File, DWORD Flags) {
      played_.push_back(File + ((Flags & SND_ASYNC) != 0 ? " async" : ""));
      return Plays;
    });
  }

  TempFolder registry_;
  std::vector<std::string> played_;
};

TEST_F(SoundTest, AnAliasPlaysTheFileAssignedToItsEvent) {
  Assign("MenuPopup", "C:\\Media\\open.wav");
  Assign("MenuCommand", "");
  const DWORD alias = SND_ALIAS | SND_ASYNC | SND_NODEFAULT | SND_NOSTOP;
  EXPECT_FALSE(PlaySoundA("MenuPopup", nullptr, alias)) << "no output: nothing is heard";
  Listen(true);
  const struct {
    const char* sound;
    DWORD flags;
    BOOL result;
  } cases[] = {
      {"MenuPopup", alias, TRUE},         {"MenuCommand", alias, FALSE},  // assigned nothing
      {"Unknown", alias, FALSE},          {"beep.wav", SND_SYNC, TRUE},   // a file by name
      {nullptr, SND_SYNC, TRUE},                                           // stop
  };
  for (const auto& c : cases) EXPECT_EQ(PlaySoundA(c.sound, nullptr, c.flags), c.result) << (c.sound ? c.sound : "null");
  // Only three of the five calls reach the output: an event with an empty file and an unknown one
  // stop earlier, while a null sound arrives as an empty file name.
  EXPECT_EQ(played_, (std::vector<std::string>{"C:\\Media\\open.wav async", "beep.wav", ""}));
  Listen(false);
  EXPECT_FALSE(PlaySoundA("MenuPopup", nullptr, alias)) << "the output could not play it";
}

}  // namespace
