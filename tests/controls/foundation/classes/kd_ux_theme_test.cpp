// The control library's visual-style binding, with the logging fake provider.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/kx_dwm_api.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/shims/libraries/library_registry.h"
#include "tests/support/shims/fake_theme_provider.h"

namespace {

using fakes::CallLog;
using fakes::LogLines;

// Checks how the visual-style and DWM bindings load their libraries, look up their functions by
// name, and answer when a library or a function is absent. Tests pass in a made-up system version,
// so the result does not depend on the machine, and they replace the library with a logging fake
// or with nothing. After binding they call the wrappers and compare the results and the log.
// Binding and unbinding change state shared by the whole process, so each test that binds also
// unbinds.
OSVERSIONINFO Version(DWORD major, DWORD minor) { return OSVERSIONINFO{major, minor, 0, VER_PLATFORM_WIN32_NT}; }

// Unbinds even when a test returns early. Declare it after the scoped provider: it is then
// destroyed first, and the library is released while the fake is still installed.
struct BindingGuard {
  ~BindingGuard() { kdUxTheme::DoneVisualStyleBinding(); }
};

TEST(KdUxTheme, DetectsWindowsXPOrLaterFromTheVersion) {
  EXPECT_FALSE(kdUxTheme::DetectWindowsXPOrLater(Version(5, 0)));
  EXPECT_TRUE(kdUxTheme::DetectWindowsXPOrLater(Version(5, 1)));
  EXPECT_TRUE(kdUxTheme::DetectWindowsXPOrLater(Version(6, 1)));
  // A minor version of 10 is above 1, but major 4 decides: the minor number counts only when the
  // major is 5.
  EXPECT_FALSE(kdUxTheme::DetectWindowsXPOrLater(Version(4, 10)));
}

TEST(KdUxTheme, LooksUpThe52NamesInOrder) {
  fakes::TFakeThemeProvider fake;
  fakes::ScopedThemeProvider scoped(&fake);
  CallLog().clear();
  {
    // The inner scope ends the binding before the log is compared, so that the final "Free" is
    // already in it.
    BindingGuard guard;
    kdUxTheme::InitVisualStyleBinding(Version(6, 1));
    EXPECT_TRUE(kdUxTheme::IsVisualStyleLibraryBound());
    EXPECT_TRUE(kdUxTheme::IsWindowsXPOrLater());
  }
  // One load, 52 lookups in table order and one free make 54 lines. Reordering the name table
  // changes the expected list along with it, but adding a name also needs the count below changed.
  std::vector<std::string> expected{"Load"};
  for (std::string_view name : kdUxTheme::kBoundFunctionNames) expected.push_back("Export " + std::string(name));
  expected.push_back("Free");
  EXPECT_EQ(CallLog(), expected);
  EXPECT_EQ(kdUxTheme::kBoundFunctionNames.size(), 52u);
  EXPECT_FALSE(kdUxTheme::IsVisualStyleLibraryBound());
}

TEST(KdUxTheme, BeforeWindowsXPNothingIsLoaded) {
  fakes::TFakeThemeProvider fake;
  fakes::ScopedThemeProvider scoped(&fake);
  CallLog().clear();
  BindingGuard guard;
  // A provider is installed here, so the empty log shows that the version is tested before any
  // attempt to load.
  kdUxTheme::InitVisualStyleBinding(Version(5, 0));
  EXPECT_FALSE(kdUxTheme::IsWindowsXPOrLater());
  EXPECT_FALSE(kdUxTheme::IsVisualStyleLibraryBound());
  EXPECT_TRUE(CallLog().empty());
}

TEST(KdUxTheme, WithNoneNothingIsBoundAndEveryAnswerIsClassic) {
  SetThemeProvider(nullptr);
  BindingGuard guard;
  kdUxTheme::InitVisualStyleBinding(Version(6, 1));
  EXPECT_FALSE(kdUxTheme::IsVisualStyleLibraryBound());
  for (std::size_t i = 0; i < kdUxTheme::kBoundFunctionNames.size(); ++i) EXPECT_EQ(kdUxTheme::BoundFunction(i), nullptr);
  // Without a library each wrapper gives a fallback by its result type: a null handle, E_NOTIMPL
  // for a result code, FALSE for a yes-or-no question.
  EXPECT_EQ(kdUxTheme::OpenThemeData(nullptr, u"Button"), nullptr);
  EXPECT_EQ(kdUxTheme::CloseThemeData(nullptr), E_NOTIMPL);
  EXPECT_EQ(kdUxTheme::IsThemeActive(), FALSE);
  EXPECT_EQ(kdUxTheme::IsThemeBackgroundPartiallyTransparent(nullptr, 1, 1), FALSE);
  SIZE size{};
  EXPECT_EQ(kdUxTheme::GetThemePartSizeNoRect(nullptr, nullptr, 1, 1, TS_TRUE, size), E_NOTIMPL);
}

TEST(KdUxTheme, ANameTheProviderLacksBindsNilAndIsNeverCalled) {
  fakes::TFakeThemeProvider fake;
  // Set before binding, because names are looked up once, at that time.
  fake.missing = {"CloseThemeData"};
  fakes::ScopedThemeProvider scoped(&fake);
  BindingGuard guard;
  kdUxTheme::InitVisualStyleBinding(Version(6, 1));
  // The index is the position in kBoundFunctionNames, so inserting a name there shifts both
  // numbers used here.
  EXPECT_EQ(kdUxTheme::BoundFunction(0), nullptr);   // "CloseThemeData"
  EXPECT_NE(kdUxTheme::BoundFunction(44), nullptr);  // "OpenThemeData"
  CallLog().clear();
  const HTHEME theme = kdUxTheme::OpenThemeData(nullptr, u"Button");
  EXPECT_NE(theme, nullptr);
  // The missing function affects only its own wrapper: opening still reaches the provider, while
  // closing answers E_NOTIMPL and leaves no line in the log.
  EXPECT_EQ(kdUxTheme::CloseThemeData(theme), E_NOTIMPL);
  EXPECT_EQ(CallLog(), std::vector<std::string>{"OpenThemeData Button"});
}

TEST(KdUxTheme, WrappersPassTheirArgumentsOn) {
  fakes::TFakeThemeProvider fake;
  fakes::ScopedThemeProvider scoped(&fake);
  BindingGuard guard;
  kdUxTheme::InitVisualStyleBinding(Version(6, 1));
  // Drops the load and lookup lines, so that only the wrapper calls below are compared.
  CallLog().clear();
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  SelectObject(dc, font);
  const RECT rect{0, 0, 10, 10};
  EXPECT_EQ(kdUxTheme::DrawThemeParentBackground(nullptr, dc, &rect), S_OK);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);   // put back after the parent's painting
  // The text is two bytes in the Thai code page. The wrapper converts it and calls the wide
  // DrawThemeText: byte C3 becomes U+0E23, and the length stays 2.
  EXPECT_EQ(kdUxTheme::DrawThemeTextAnsi(nullptr, dc, 1, 1, "\xC3x", 2, 0, 0, rect), S_OK);
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"DrawThemeParentBackground",
                                                 "DrawThemeText \u0E23x 2 flags 0 (0, 0, 10, 10)"}));
  DeleteDC(dc);
}

TEST(KxDwmApi, OnlyVersion6OrLaterLoadsTheLibrary) {
  // The logging image wraps the one registered at this moment, so it has to be built before the
  // next line puts it in that one's place.
  fakes::TLoggingLibraryImage logged("dwm", RegisteredLibraryImage("DWMAPI.DLL"));
  fakes::ScopedLibraryImage scoped("DWMAPI.DLL", &logged);
  CallLog().clear();
  EXPECT_FALSE(InitDwmApi(5));
  EXPECT_FALSE(IsDwmAvailable());
  EXPECT_FALSE(IsDwmCompositionActive());
  EXPECT_TRUE(CallLog().empty());   // never loaded on 5.1

  EXPECT_TRUE(InitDwmApi(6));
  EXPECT_TRUE(IsDwmAvailable());
  // A loaded library does not mean that composition is on; the two questions are answered
  // separately.
  EXPECT_FALSE(IsDwmCompositionActive());   // the platform's composition is off
  // Called before the comparison, since it is what adds "dwm Free" to the log.
  DoneDwmApi();
  std::vector<std::string> expected{"dwm Load"};
  for (std::string_view name : kDwmBoundFunctionNames) expected.push_back("dwm Export " + std::string(name));
  expected.push_back("dwm Free");
  EXPECT_EQ(CallLog(), expected);
}

TEST(KxDwmApi, AnAbsentLibraryMeansNoComposition) {
  fakes::TLoggingLibraryImage absent("dwm", RegisteredLibraryImage("DWMAPI.DLL"));
  absent.present = false;
  fakes::ScopedLibraryImage scoped("DWMAPI.DLL", &absent);
  EXPECT_FALSE(InitDwmApi(6));
  EXPECT_FALSE(IsDwmAvailable());
  EXPECT_FALSE(IsDwmCompositionActive());
  DoneDwmApi();
}

}  // namespace
