// The grid library's two visual-style bindings through a recording theme provider: names looked
// up in order, a second load doing nothing, what each finalisation leaves, a missing name, the
// default provider; and the Windows-version test.
#include "grid/foundation/text/theme_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grid/foundation/text/apx_theme_api.h"
#include "grid/foundation/text/windows_version.h"
#include "platform/core/runtime/exceptions.h"
#include "tests/grid/recording_theme_provider.h"
#include "tests/grid/theme_api_unload.h"

namespace {

using themetest::LookedUpNames;
using themetest::ScopedThemeProvider;
using themetest::TRecordingThemeProvider;
using Lines = std::vector<std::string>;

// The two bindings have tables of different lengths, hence the template on N. Copying the views
// into strings lets a whole table be compared with a log in one step.
template <std::size_t N>
Lines NamesOf(const std::array<std::string_view, N>& names) {
  return Lines(names.begin(), names.end());
}

TEST(VerUZEDBinding, LooksUpItsFortyFiveNamesInOrderOnce) {
  TRecordingThemeProvider provider;
  ScopedThemeProvider scope(provider);
  // Declared last and so destroyed first, while the provider and its scope still exist.
  themetest::UnloadThemeApiAtEnd unload;
  VerUZED::LoadThemeApi();
  ASSERT_TRUE(VerUZED::ThemeApiLoaded());
  EXPECT_NE(VerUZED::ThemeLibrary(), nullptr);
  EXPECT_EQ(provider.log.front(), "load");
  EXPECT_EQ(LookedUpNames(provider.log), NamesOf(VerUZED::kBoundThemeFunctions));
  // One "load" and 45 look-ups, so the binding made no other logged call.
  EXPECT_EQ(provider.log.size(), 46u);
  // Index i must hold the function named at index i. A pointer stored under the wrong index would
  // still give a correct look-up log, which is why the addresses are compared as well.
  for (std::size_t i = 0; i < VerUZED::kBoundThemeFunctions.size(); ++i)
    EXPECT_EQ(VerUZED::ThemeFunction(i), GetProcAddress(VerUZED::ThemeLibrary(),
                                                        std::string(VerUZED::kBoundThemeFunctions[i]).c_str()));

  provider.log.clear();
  VerUZED::LoadThemeApi();
  EXPECT_TRUE(provider.log.empty()) << "a second load does nothing";

  ASSERT_NE(VerUZED::IsThemeActive(), nullptr);
  // The first pair of parentheses fetches the bound pointer and the second calls the function
  // through it.
  EXPECT_EQ(VerUZED::IsThemeActive()(), TRUE);
  // The odd handle value is the recording provider's answer; getting it back shows that the result
  // passes through the binding unchanged.
  EXPECT_EQ(VerUZED::OpenThemeData()(nullptr, u"BUTTON"), reinterpret_cast<HTHEME>(std::uintptr_t{0x7E}));
  EXPECT_EQ(provider.log, (Lines{"call IsThemeActive", "call OpenThemeData BUTTON"}));
}

TEST(VerUZEDBinding, UnloadFreesAndClearsTheFlag) {
  TRecordingThemeProvider provider;
  ScopedThemeProvider scope(provider);
  themetest::UnloadThemeApiAtEnd unload;
  VerUZED::LoadThemeApi();
  provider.log.clear();
  VerUZED::UnloadThemeApi();
  EXPECT_EQ(provider.log, Lines{"free"});
  EXPECT_FALSE(VerUZED::ThemeApiLoaded());
  EXPECT_EQ(VerUZED::ThemeLibrary(), nullptr);
  // The unload clears the function pointers along with the flag and the library handle, so no
  // pointer into a freed library is left.
  EXPECT_EQ(VerUZED::DrawThemeBackground(), nullptr);
  VerUZED::UnloadThemeApi();
  // The log was not cleared in between, so the single "free" is still the one from the first
  // unload.
  EXPECT_EQ(provider.log, Lines{"free"}) << "nothing to free twice";
  VerUZED::LoadThemeApi();
  EXPECT_TRUE(VerUZED::ThemeApiLoaded()) << "binds again after an unload";
}

TEST(VerUZEDBinding, AMissingNameFailsAnAssertion) {
  TRecordingThemeProvider provider;
  // The recording provider reports this one name as missing; the names before it in the table
  // still bind.
  provider.missing = {"GetThemeSysFont"};
  ScopedThemeProvider scope(provider);
  themetest::UnloadThemeApiAtEnd unload;
  try {
    VerUZED::LoadThemeApi();
    FAIL() << "no assertion failure";
  } catch (const EAssertionFailed& e) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(e.Message().rfind("Assertion failure (", 0), 0u) << e.Message();
    // The message names the source file, but the line number is left open so that edits to that
    // file do not break the test.
    EXPECT_NE(e.Message().find("theme_api.cpp, line "), std::string::npos) << e.Message();
  }
  const Lines looked = LookedUpNames(provider.log);
  EXPECT_EQ(looked.back(), "GetThemeSysFont") << "the binding stops at the missing name";
  // A set flag therefore does not prove that all the names were bound.
  EXPECT_TRUE(VerUZED::ThemeApiLoaded()) << "the flag was set before the look-ups";
}

TEST(VerUZEDBinding, TheDefaultProviderBindsNothing) {
  // The test needs the default provider to be current; if another test had left its own in place,
  // this stops here instead of giving misleading results below.
  ASSERT_EQ(CurrentThemeProvider().Name(), "none");
  VerUZED::LoadThemeApi();
  EXPECT_FALSE(VerUZED::ThemeApiLoaded());
  EXPECT_EQ(VerUZED::ThemeLibrary(), nullptr);
  for (std::size_t i = 0; i < VerUZED::kBoundThemeFunctions.size(); ++i) EXPECT_EQ(VerUZED::ThemeFunction(i), nullptr);
  EXPECT_EQ(VerUZED::IsThemeActive(), nullptr);

  // With false the provider turns down the load itself, a different case from the default
  // provider, and its log shows how far the binding went.
  TRecordingThemeProvider declining(false);
  ScopedThemeProvider scope(declining);
  VerUZED::LoadThemeApi();
  EXPECT_EQ(declining.log, Lines{"load"}) << "a provider that declines gets no further call";
  EXPECT_FALSE(VerUZED::ThemeApiLoaded());
}

// APXPVS's finalisation leaves its flag set, so its whole life is one test.
TEST(APXPVSBinding, LooksUpFortySixNamesAndItsUnloadOnlyFrees) {
  TRecordingThemeProvider provider;
  ScopedThemeProvider scope(provider);
  APXPVS::LoadAPXThemeApi();
  ASSERT_TRUE(APXPVS::APXThemeApiLoaded());
  const Lines looked = LookedUpNames(provider.log);
  // This compares the look-ups with the binding's own table, so a reordered table would still
  // pass. The literal names at 42 to 44 below fix the order independently.
  EXPECT_EQ(looked, NamesOf(APXPVS::kBoundThemeFunctions));
  ASSERT_EQ(looked.size(), 46u);
  EXPECT_EQ(looked[42], "GetThemeDocumentationProperty");
  EXPECT_EQ(looked[43], "GetThemePartSize");
  EXPECT_EQ(looked[44], "DrawThemeParentBackground");

  provider.log.clear();
  APXPVS::LoadAPXThemeApi();
  EXPECT_TRUE(provider.log.empty()) << "a second load does nothing";
  APXPVS::UnloadAPXThemeApi();
  EXPECT_EQ(provider.log, Lines{"free"});
  EXPECT_TRUE(APXPVS::APXThemeApiLoaded()) << "only freed";
  // The pointer stays set although the library was freed, so a non-null pointer here does not mean
  // that the function may still be called.
  EXPECT_NE(APXPVS::APXThemeFunction(0), nullptr);
}

TEST(WindowsVersion, XPOrLaterFromVersionFiveOne) {
  EXPECT_FALSE(IsWindowsXPOrLater(OSVERSIONINFO{5, 0, 2195, VER_PLATFORM_WIN32_NT}));
  EXPECT_TRUE(IsWindowsXPOrLater(OSVERSIONINFO{5, 1, 2600, VER_PLATFORM_WIN32_NT}));
  EXPECT_TRUE(IsWindowsXPOrLater(OSVERSIONINFO{6, 1, 7601, VER_PLATFORM_WIN32_NT}));
  // Version 4.10 has a minor number above 1, yet it fails because the major number decides first.
  EXPECT_FALSE(IsWindowsXPOrLater(OSVERSIONINFO{4, 10, 0, VER_PLATFORM_WIN32_NT}));
  EXPECT_TRUE(IsWindowsXPOrLater()) << "the platform reports 6.1";
}

}  // namespace
