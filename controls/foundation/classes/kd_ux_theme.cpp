// The visual-style binding's state: the library handle, the XP flag and one address per name.
// Invariant: every address is null unless the library is loaded; a library is loaded only on XP
// or later.
#include "controls/foundation/classes/kd_ux_theme.h"

#include <algorithm>
#include <string>

#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/shims/libraries/init_common_controls.h"

namespace kdUxTheme {

namespace {

HMODULE uxThemeLibrary = nullptr;
bool windowsXPOrLater = false;
// Runs parallel to kBoundFunctionNames: entry i holds the address of the name at i.
std::array<FARPROC, kBoundFunctionNames.size()> functions{};

constexpr std::size_t ExportIndexOf(std::string_view name) {
  std::size_t i = 0;
  while (i < kBoundFunctionNames.size() && kBoundFunctionNames[i] != name) ++i;
  // An unknown name gives the size of the table, one past the last valid index.
  return i;
}

// The bound function of the name at Index, typed; null while not bound.
template <class Proc, std::size_t Index>
Proc Bound() {
  // A misspelt name thus stops the build instead of reading past the table at run time.
  static_assert(Index < kBoundFunctionNames.size(), "not a bound name");
  // The cast checks nothing, so Proc has to match the signature and calling convention of the
  // export.
  return reinterpret_cast<Proc>(functions[Index]);
}

// A failure code, so callers testing with FAILED or SUCCEEDED treat an unbound function like a
// failed call. The wrappers returning it leave their output parameters unwritten.
constexpr HRESULT kNotBound = E_NOTIMPL;

}  // namespace

bool DetectWindowsXPOrLater(const OSVERSIONINFO& Version) {
  // Windows XP is version 5.1: 5.0 gives false, 5.1 and 5.2 give true, and 6.0 passes by its major
  // number alone.
  return Version.dwMajorVersion > 5 || (Version.dwMajorVersion == 5 && Version.dwMinorVersion >= 1);
}

void InitVisualStyleBinding(const OSVERSIONINFO& Version) {
  windowsXPOrLater = DetectWindowsXPOrLater(Version);
  // Called on every Windows version, ahead of the test that may end the start-up early.
  InitCommonControls();
  if (!windowsXPOrLater) return;
  uxThemeLibrary = LoadLibraryA("UxTheme.dll");
  // If the load fails, the addresses stay null and each wrapper answers with its fallback value.
  if (uxThemeLibrary != nullptr) BindVisualStyleFunctions();
}

void BindVisualStyleFunctions() {
  // Needs the library loaded. A name the library does not export gets null and disables only its
  // own wrapper; the buffered paint functions, for instance, first came with Windows Vista. The
  // copy into std::string supplies the terminating zero that GetProcAddress needs and a
  // string_view does not promise.
  for (std::size_t i = 0; i < kBoundFunctionNames.size(); ++i)
    functions[i] = GetProcAddress(uxThemeLibrary, std::string(kBoundFunctionNames[i]).c_str());
}

void DoneVisualStyleBinding() {
  if (uxThemeLibrary != nullptr) FreeLibrary(uxThemeLibrary);
  uxThemeLibrary = nullptr;
  // The addresses point into the library just released, so they must not outlive it; once cleared,
  // later wrapper calls fall back instead of jumping into unloaded code.
  functions.fill(nullptr);
}

bool IsVisualStyleLibraryBound() { return uxThemeLibrary != nullptr; }
bool IsWindowsXPOrLater() { return windowsXPOrLater; }
// An index outside the table throws std::out_of_range.
FARPROC BoundFunction(std::size_t Index) { return functions.at(Index); }

HTHEME OpenThemeData(HWND Window, const WideChar* ClassList) {
  const auto f = Bound<OpenThemeDataProc, ExportIndexOf("OpenThemeData")>();
  // Null stands both for an unbound function and for a class list the current style has no data
  // for, so callers need only one test.
  return f ? f(Window, ClassList) : nullptr;
}

HRESULT CloseThemeData(HTHEME Theme) {
  const auto f = Bound<CloseThemeDataProc, ExportIndexOf("CloseThemeData")>();
  return f ? f(Theme) : kNotBound;
}

// Rect is a reference because the library requires it, while ClipRect may be null for no clipping.
HRESULT DrawThemeBackground(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT& Rect, const RECT* ClipRect) {
  const auto f = Bound<DrawThemeBackgroundProc, ExportIndexOf("DrawThemeBackground")>();
  return f ? f(Theme, DC, PartId, StateId, &Rect, ClipRect) : kNotBound;
}

HRESULT DrawThemeText(HTHEME Theme, HDC DC, int PartId, int StateId, const WideChar* Text, int CharCount,
                      DWORD TextFlags, DWORD TextFlags2, const RECT& Rect) {
  const auto f = Bound<DrawThemeTextProc, ExportIndexOf("DrawThemeText")>();
  return f ? f(Theme, DC, PartId, StateId, Text, CharCount, TextFlags, TextFlags2, &Rect) : kNotBound;
}

HRESULT DrawThemeTextAnsi(HTHEME Theme, HDC DC, int PartId, int StateId, const std::string& Text, int CharCount,
                          DWORD TextFlags, DWORD TextFlags2, const RECT& Rect) {
  // The converted text must live in a local until the call returns. CharCount goes on unchanged
  // and is applied to the UTF-16 text, with -1 meaning up to the terminating zero.
  const std::u16string wide = Cp874ToUtf16(Text);
  return DrawThemeText(Theme, DC, PartId, StateId, wide.c_str(), CharCount, TextFlags, TextFlags2, Rect);
}

HRESULT GetThemeBackgroundContentRect(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT& BoundingRect,
                                      RECT& ContentRect) {
  const auto f = Bound<GetThemeBackgroundContentRectProc, ExportIndexOf("GetThemeBackgroundContentRect")>();
  return f ? f(Theme, DC, PartId, StateId, &BoundingRect, &ContentRect) : kNotBound;
}

HRESULT GetThemePartSize(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT* Rect, THEMESIZE SizeKind,
                         SIZE& Size) {
  const auto f = Bound<GetThemePartSizeProc, ExportIndexOf("GetThemePartSize")>();
  return f ? f(Theme, DC, PartId, StateId, Rect, SizeKind, &Size) : kNotBound;
}

HRESULT GetThemePartSizeNoRect(HTHEME Theme, HDC DC, int PartId, int StateId, THEMESIZE SizeKind, SIZE& Size) {
  // Without a rectangle the size is not fitted to any destination area.
  return GetThemePartSize(Theme, DC, PartId, StateId, nullptr, SizeKind, Size);
}

HRESULT GetThemeBackgroundRegion(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT& Rect, HRGN& Region) {
  const auto f = Bound<GetThemeBackgroundRegionProc, ExportIndexOf("GetThemeBackgroundRegion")>();
  return f ? f(Theme, DC, PartId, StateId, &Rect, &Region) : kNotBound;
}

HRESULT DrawThemeEdge(HTHEME Theme, HDC DC, int PartId, int StateId, const RECT& DestRect, UINT Edge, UINT Flags,
                      RECT* ContentRect) {
  const auto f = Bound<DrawThemeEdgeProc, ExportIndexOf("DrawThemeEdge")>();
  return f ? f(Theme, DC, PartId, StateId, &DestRect, Edge, Flags, ContentRect) : kNotBound;
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME Theme, int PartId, int StateId) {
  const auto f = Bound<IsThemeBackgroundPartiallyTransparentProc, ExportIndexOf("IsThemeBackgroundPartiallyTransparent")>();
  // FALSE makes callers take the part as opaque when the function is not bound.
  return f ? f(Theme, PartId, StateId) : FALSE;
}

HRESULT GetThemeColor(HTHEME Theme, int PartId, int StateId, int PropId, COLORREF& Color) {
  const auto f = Bound<GetThemeColorProc, ExportIndexOf("GetThemeColor")>();
  return f ? f(Theme, PartId, StateId, PropId, &Color) : kNotBound;
}

// The Max parameters count characters, not bytes, matching the WideChar buffers.
HRESULT GetCurrentThemeName(WideChar* ThemeFileName, int MaxNameChars, WideChar* ColorName, int MaxColorChars,
                            WideChar* SizeName, int MaxSizeChars) {
  const auto f = Bound<GetCurrentThemeNameProc, ExportIndexOf("GetCurrentThemeName")>();
  return f ? f(ThemeFileName, MaxNameChars, ColorName, MaxColorChars, SizeName, MaxSizeChars) : kNotBound;
}

HRESULT DrawThemeParentBackground(HWND Window, HDC DC, const RECT* Rect) {
  const auto f = Bound<DrawThemeParentBackgroundProc, ExportIndexOf("DrawThemeParentBackground")>();
  if (!f) return kNotBound;
  // The parent paints into this same DC and may leave another font selected, so the caller's font
  // is put back afterwards. GetCurrentObject only lends the handle, so nothing is deleted, and
  // other DC state is not restored.
  const HGDIOBJ font = GetCurrentObject(DC, OBJ_FONT);
  const HRESULT result = f(Window, DC, Rect);
  SelectObject(DC, font);
  return result;
}

HPAINTBUFFER BeginBufferedPaint(HDC Target, const RECT& TargetRect, BP_BUFFERFORMAT Format, BP_PAINTPARAMS* Params,
                                HDC& PaintDC) {
  const auto f = Bound<BeginBufferedPaintProc, ExportIndexOf("BeginBufferedPaint")>();
  // On a null result PaintDC may not have been set, so the result must be tested before painting
  // into it.
  return f ? f(Target, &TargetRect, Format, Params, &PaintDC) : nullptr;
}

// Ends a buffer got from BeginBufferedPaint, which must not be used afterwards; UpdateTarget
// decides whether its content is copied to the target DC.
HRESULT EndBufferedPaint(HPAINTBUFFER Buffer, BOOL UpdateTarget) {
  const auto f = Bound<EndBufferedPaintProc, ExportIndexOf("EndBufferedPaint")>();
  return f ? f(Buffer, UpdateTarget) : kNotBound;
}

HRESULT BufferedPaintSetAlpha(HPAINTBUFFER Buffer, const RECT* Rect, BYTE Alpha) {
  const auto f = Bound<BufferedPaintSetAlphaProc, ExportIndexOf("BufferedPaintSetAlpha")>();
  return f ? f(Buffer, Rect, Alpha) : kNotBound;
}

BOOL IsThemeActive() {
  const auto f = Bound<IsThemeActiveProc, ExportIndexOf("IsThemeActive")>();
  // Without the library themes count as inactive, so callers need no separate check before asking.
  return f ? f() : FALSE;
}

// The lambda delays the version query until the unit starts. This unit has to start before
// kdThemeManager and stop after it, because that one closes its handles through these wrappers.
const Unit kdUxThemeUnit = {"kdUxTheme", [] { InitVisualStyleBinding(GetVersionEx()); }, DoneVisualStyleBinding};

}  // namespace kdUxTheme
