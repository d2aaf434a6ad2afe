// The by-name registry of optional libraries: names ignoring case, counted loads, exports by exact
// name, and images put in place of a library's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/shims/fake_theme_provider.h"
#include "platform/gdi/raster/blt.h"
#include "platform/shims/themes/desktop_composition.h"
#include "platform/shims/libraries/image_blending.h"
#include "platform/shims/libraries/library_registry.h"
#include "platform/shims/shell/shell_library.h"
#include "platform/shims/libraries/user_library.h"

namespace {

using fakes::CallLog;
using fakes::ScopedLibraryImage;
using fakes::TLoggingLibraryImage;

// A name without an extension is looked up with .dll added, so "msimg32" is found; "msimg32.exe"
// keeps its own extension and is not. Names outside the registry, the empty name and null give a
// null module.
TEST(LibraryRegistry, FindsRegisteredNamesIgnoringCaseWithTheDefaultExtensionAndNothingElse) {
  const std::pair<const char*, bool> kCases[] = {
      {"MSIMG32.DLL", true},  {"msimg32.dll", true}, {"MsImg32.Dll", true},   {"dwmapi.dll", true},
      {"user32.dll", true},   {"msimg32", true},     {"USER32", true},        {"msimg32.exe", false},
      {"kernel32.dll", false}, {"gdiplus", true},    {"mapi32.dll", false}, {"", false}};
  for (const auto& [name, known] : kCases) {
    SCOPED_TRACE(name);
    const HMODULE module = LoadLibraryA(name);
    EXPECT_EQ(module != nullptr, known);
    if (module != nullptr) {
      // Older callers treat module values below 32 as load error codes, so a real handle must not
      // fall in that range.
      EXPECT_GE(reinterpret_cast<std::uintptr_t>(module), 32u);
      // Balances the load, so no count is carried over into the tests that follow.
      EXPECT_TRUE(FreeLibrary(module));
    }
  }
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
}

TEST(LibraryRegistry, LoadsAreCountedAndTheLastFreeDetaches) {
  // The logging image wraps the library's own one and passes the calls on, so the exports still
  // resolve while the log records what reached the image.
  TLoggingLibraryImage image("img", RegisteredLibraryImage("MSIMG32.DLL"));
  ScopedLibraryImage scoped("MSIMG32.DLL", &image);
  // The log is shared between tests and is emptied before the first load.
  CallLog().clear();
  const HMODULE first = LoadLibraryA("MSIMG32.DLL");
  const HMODULE second = LoadLibraryA("msimg32.dll");
  EXPECT_EQ(first, second);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_NE(GetProcAddress(second, "GradientFill"), nullptr);   // still loaded once
  EXPECT_TRUE(FreeLibrary(second));
  // The count is already zero, so a further free fails and must not detach a second time.
  EXPECT_FALSE(FreeLibrary(second));
  EXPECT_EQ(GetProcAddress(second, "GradientFill"), nullptr);
  // Two loads attach once and two frees detach once. The lookup after the last free leaves no
  // entry, which shows that it was refused before reaching the image.
  EXPECT_EQ(CallLog(), (std::vector<std::string>{"img Load", "img Export GradientFill", "img Free"}));
}

TEST(LibraryRegistry, ExportsAreMatchedExactly) {
  const HMODULE module = LoadLibraryA("MSIMG32.DLL");
  EXPECT_EQ(GetProcAddress(module, "GradientFill"), ExportAddress<GradientFillProc>(&GradientFill));
  EXPECT_EQ(GetProcAddress(module, "AlphaBlend"), ExportAddress<AlphaBlendProc>(&AlphaBlend));
  // Library names ignore case, but export names do not.
  EXPECT_EQ(GetProcAddress(module, "gradientfill"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "TransparentBlt"), nullptr);
  EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);
  FreeLibrary(module);
}

TEST(LibraryRegistry, AnAbsentImageFailsTheLoadUntilTheOwnImageIsBack) {
  TLoggingLibraryImage absent("img", RegisteredLibraryImage("MSIMG32.DLL"));
  absent.present = false;
  {
    // The override lasts as long as this object. The inner block ends it before the second load,
    // which must then find the library's own image again.
    ScopedLibraryImage scoped("msimg32.dll", &absent);
    EXPECT_EQ(LoadLibraryA("MSIMG32.DLL"), nullptr);
  }
  const HMODULE module = LoadLibraryA("MSIMG32.DLL");
  EXPECT_NE(module, nullptr);
  FreeLibrary(module);
  // An image can replace a registered library only; an unknown name is refused and does not become
  // a new entry.
  EXPECT_FALSE(OverrideLibraryImage("OTHER.DLL", &absent));
}

TEST(UserLibrary, ExportsTheWindowLayersLayeredWindowAndMonitorFunctions) {
  const HMODULE module = LoadLibraryA("USER32");
  ASSERT_NE(module, nullptr);
  // This comparison loads the library a second time. The free after it undoes just that load, so
  // the module stays usable for the lookups until the final FreeLibrary.
  EXPECT_EQ(module, LoadLibraryA("user32.dll"));
  FreeLibrary(module);
  EXPECT_EQ(GetProcAddress(module, "SetLayeredWindowAttributes"),
            ExportAddress<SetLayeredWindowAttributesProc>(&SetLayeredWindowAttributes));
  EXPECT_EQ(GetProcAddress(module, "UpdateLayeredWindow"), ExportAddress<UpdateLayeredWindowProc>(&UpdateLayeredWindow));
  EXPECT_EQ(GetProcAddress(module, "MonitorFromRect"), ExportAddress<MonitorFromRectProc>(&MonitorFromRect));
  EXPECT_EQ(GetProcAddress(module, "MonitorFromPoint"), ExportAddress<MonitorFromPointProc>(&MonitorFromPoint));
  EXPECT_EQ(GetProcAddress(module, "MonitorFromWindow"), ExportAddress<MonitorFromWindowProc>(&MonitorFromWindow));
  EXPECT_EQ(GetProcAddress(module, "GetMonitorInfoA"), ExportAddress<GetMonitorInfoAProc>(&GetMonitorInfoA));
  EXPECT_EQ(GetProcAddress(module, "TrackMouseEvent"), ExportAddress<TrackMouseEventProc>(&TrackMouseEvent));
  EXPECT_EQ(GetProcAddress(module, "LockSetForegroundWindow"),
            ExportAddress<LockSetForegroundWindowProc>(&LockSetForegroundWindow));
  // The published name list and the export table have to agree: a name added to the list without
  // an export fails here.
  for (std::string_view name : kUserLibraryFunctionNames)
    EXPECT_NE(GetProcAddress(module, std::string(name).c_str()), nullptr) << name;
  EXPECT_EQ(GetProcAddress(module, "GetLayeredWindowAttributes"), nullptr);
  // The ANSI form alone is exported, so a caller probing for the wide form must be ready for null.
  EXPECT_EQ(GetProcAddress(module, "GetMonitorInfoW"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "_TrackMouseEvent"), nullptr);
  FreeLibrary(module);
  // The common controls' older entry of mouse tracking is the same function.
  const HMODULE commonControls = LoadLibraryA("comctl32.dll");
  ASSERT_NE(commonControls, nullptr);
  EXPECT_EQ(GetProcAddress(commonControls, "_TrackMouseEvent"), ExportAddress<TrackMouseEventProc>(&TrackMouseEvent));
  // The two libraries spell the entry differently, with and without the underscore, and neither
  // answers to the other's spelling.
  EXPECT_EQ(GetProcAddress(commonControls, "TrackMouseEvent"), nullptr);
  FreeLibrary(commonControls);
}

TEST(DesktopComposition, TheNineFunctionsAnswerCompositionOff) {
  const HMODULE module = LoadLibraryA("DWMAPI.DLL");
  ASSERT_NE(module, nullptr);
  // Checks that the listed names resolve before the calls below cast and call the pointers without
  // testing them for null.
  for (std::string_view name : kDesktopCompositionFunctionNames)
    EXPECT_NE(GetProcAddress(module, std::string(name).c_str()), nullptr) << name;
  const auto proc = [&](const char* name) { return GetProcAddress(module, name); };

  // Starts as TRUE so that the FALSE checked afterwards must have been written by the call.
  BOOL enabled = TRUE;
  EXPECT_EQ(reinterpret_cast<DwmIsCompositionEnabledProc>(proc("DwmIsCompositionEnabled"))(&enabled), S_OK);
  EXPECT_EQ(enabled, FALSE);
  EXPECT_EQ(reinterpret_cast<DwmIsCompositionEnabledProc>(proc("DwmIsCompositionEnabled"))(nullptr), E_INVALIDARG);
  LRESULT result = 0;
  // FALSE means that the message was not handled, so a window procedure goes on with its normal
  // processing.
  EXPECT_EQ(reinterpret_cast<DwmDefWindowProcProc>(proc("DwmDefWindowProc"))(nullptr, 0, 0, 0, &result), FALSE);
  // This call reports success even with composition off, unlike the enabling, frame and colour
  // calls below.
  EXPECT_EQ(reinterpret_cast<DwmEnableMMCSSProc>(proc("DwmEnableMMCSS"))(TRUE), S_OK);
  EXPECT_EQ(reinterpret_cast<DwmEnableCompositionProc>(proc("DwmEnableComposition"))(1), DWM_E_COMPOSITIONDISABLED);
  const MARGINS margins{1, 1, 1, 1};
  EXPECT_EQ(reinterpret_cast<DwmExtendFrameIntoClientAreaProc>(proc("DwmExtendFrameIntoClientArea"))(nullptr, &margins),
            DWM_E_COMPOSITIONDISABLED);
  DWORD color = 0;
  EXPECT_EQ(reinterpret_cast<DwmGetColorizationColorProc>(proc("DwmGetColorizationColor"))(&color, &enabled),
            DWM_E_COMPOSITIONDISABLED);
  FreeLibrary(module);
}

}  // namespace

namespace {

TEST(ShellLibrary, ExportsTheChangeNotificationPairByOrdinalOnly) {
  HMODULE shell = LoadLibraryA("shell32.dll");
  ASSERT_NE(shell, nullptr);
  // GetProcAddress takes an ordinal as a small integer in place of the name pointer, so the value
  // must not be read as a string.
  const auto byOrdinal = [&](std::uintptr_t ordinal) { return GetProcAddress(shell, reinterpret_cast<const char*>(ordinal)); };
  EXPECT_EQ(byOrdinal(2), ExportAddress<SHChangeNotifyRegisterProc>(&SHChangeNotifyRegister));
  EXPECT_EQ(byOrdinal(4), ExportAddress<SHChangeNotifyDeregisterProc>(&SHChangeNotifyDeregister));
  // Ordinal 3 lies between the two exported ones and must not resolve to a neighbour.
  EXPECT_EQ(byOrdinal(3), nullptr);
  // The registration function is hidden from lookup by name, while the path and folder functions
  // are found that way.
  EXPECT_EQ(GetProcAddress(shell, "SHChangeNotifyRegister"), nullptr);
  EXPECT_EQ(GetProcAddress(shell, "SHGetPathFromIDListW"), ExportAddress<SHGetPathFromIDListWProc>(&SHGetPathFromIDListW));
  EXPECT_NE(GetProcAddress(shell, "SHGetFolderLocation"), nullptr);
  EXPECT_TRUE(FreeLibrary(shell));
}

}  // namespace
