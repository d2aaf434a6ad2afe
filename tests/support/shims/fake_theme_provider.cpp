/*
 * Stands in for a theme library: plain functions exported under its names answer from the fields
 * of the current TFakeThemeProvider and note their calls in CallLog. They have no object
 * parameter, so they reach the provider through one shared pointer, which its constructor sets and
 * its destructor clears; they may be called only while a provider exists. A theme handle is an
 * index into the provider's classes in disguise. TLoggingLibraryImage instead wraps another
 * library image and logs its loading, lookups and freeing under a tag.
 */
#include "tests/support/shims/fake_theme_provider.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"

namespace fakes {

namespace {

// One provider at a time: a second one takes the pointer over, and the end of either leaves it
// null.
TFakeThemeProvider* active = nullptr;

void Log(std::string line) { CallLog().push_back(std::move(line)); }

// Handle n + 1 (shifted) for the n-th configured class.
HTHEME HandleOf(std::size_t index) { return reinterpret_cast<HTHEME>((index + 1) << 8); }
// Undoes HandleOf: class 0 has handle 0x100 and class 2 has 0x300, which gives 3 - 1 = 2 here.
// Adding 1 keeps the first class from getting a null handle, which means failure. A null handle
// passed in wraps round to a huge index, and the at() of the callers throws on it.
std::size_t ClassIndexOf(HTHEME theme) { return (reinterpret_cast<std::uintptr_t>(theme) >> 8) - 1; }

HTHEME OpenThemeData(HWND, const WideChar* classList) {
  const std::string list = Utf16ToCp874(classList != nullptr ? classList : u"");
  std::string_view rest = list;
  while (true) {
    // For the last name find gives npos, which min turns into the length of the rest, so that name
    // needs no case of its own. With "Edit;Button" and only Button configured, "Edit" matches
    // nothing, five characters are dropped, and "Button" gives class 0.
    const std::size_t end = std::min(rest.find(';'), rest.size());
    const std::string name = Trim(rest.substr(0, end));
    // The caller's order wins: the first name in the list that is configured is opened, wherever
    // it stands in classes.
    for (std::size_t i = 0; i < active->classes.size(); ++i)
      if (SameText(name, active->classes[i])) {
        Log("OpenThemeData " + list);
        ++active->openHandles;
        return HandleOf(i);
      }
    if (end == rest.size()) break;
    rest.remove_prefix(end + 1);
  }
  Log("OpenThemeData " + list + " failed");
  return nullptr;
}

HRESULT CloseThemeData(HTHEME theme) {
  Log("CloseThemeData " + active->classes.at(ClassIndexOf(theme)));
  // Reached only with a valid handle, since at() above throws otherwise. The count is back at its
  // starting value once each opened handle has been closed.
  --active->openHandles;
  return S_OK;
}

BOOL IsThemeActive() {
  Log("IsThemeActive");
  return active->themeActive ? TRUE : FALSE;
}

BOOL IsAppThemed() {
  Log("IsAppThemed");
  // Constant, because a provider with appThemed off does not export this function at all.
  return TRUE;
}

void CopyName(const std::u16string& name, WideChar* buffer, int maxChars) {
  if (buffer == nullptr || maxChars <= 0) return;
  // Leaves room for the terminator, which copy does not write: a four-letter name in a buffer of 3
  // becomes its first two letters and a null.
  const std::size_t count = std::min(name.size(), std::size_t(maxChars - 1));
  name.copy(buffer, count);
  buffer[count] = u'\0';
}

HRESULT GetCurrentThemeName(WideChar* fileName, int maxName, WideChar* colorName, int maxColor, WideChar*, int) {
  Log("GetCurrentThemeName");
  // A negative HRESULT is a failure, and the caller's buffers stay as they were. Other results are
  // returned with the names filled in.
  if (active->themeNameResult < 0) return active->themeNameResult;
  CopyName(active->themeFileName, fileName, maxName);
  CopyName(active->colorName, colorName, maxColor);
  return active->themeNameResult;
}

// A parent's painting may leave another font selected.
HRESULT DrawThemeParentBackground(HWND, HDC dc, const RECT*) {
  Log("DrawThemeParentBackground");
  SelectObject(dc, GetStockObject(SYSTEM_FONT));
  return S_OK;
}

// "<class> <part> <state>" of a drawing or measuring call.
std::string PartText(HTHEME theme, int part, int state) {
  return active->classes.at(ClassIndexOf(theme)) + " " + std::to_string(part) + " " + std::to_string(state);
}

std::string RectText(const RECT& r) {
  return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Right) + ", " +
         std::to_string(r.Bottom) + ")";
}

HRESULT DrawThemeText(HTHEME, HDC, int, int, const WideChar* text, int count, DWORD flags, DWORD, const RECT* rect) {
  // The text is logged up to its terminator, so it must have one; count is logged as given and
  // cuts nothing.
  Log("DrawThemeText " + Utf16ToUtf8(text) + " " + std::to_string(count) + " flags " + std::to_string(flags) + " " +
      RectText(*rect));
  return S_OK;
}

HRESULT DrawThemeBackground(HTHEME theme, HDC, int part, int state, const RECT* rect, const RECT*) {
  Log("DrawThemeBackground " + PartText(theme, part, state) + " " + RectText(*rect));
  return S_OK;
}

HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC, int part, int state, const RECT* bounds, RECT* content) {
  const std::string key = PartText(theme, part, state);
  Log("GetThemeBackgroundContentRect " + key);
  // Checked after logging, so a call made to fail still shows in the log; content is not written.
  if (active->failing.count("GetThemeBackgroundContentRect") != 0) return E_FAIL;
  const auto it = active->contentMargins.find(active->classes.at(ClassIndexOf(theme)));
  // Margins belong to a class, whatever the part and state. Without an entry each side loses 3, so
  // bounds (0, 0, 100, 20) give (3, 3, 97, 17).
  const RECT m = it != active->contentMargins.end() ? it->second : RECT{3, 3, 3, 3};
  *content = {bounds->Left + m.Left, bounds->Top + m.Top, bounds->Right - m.Right, bounds->Bottom - m.Bottom};
  return S_OK;
}

HRESULT GetThemePartSize(HTHEME theme, HDC, int part, int state, const RECT*, THEMESIZE kind, SIZE* size) {
  const char* kindText = kind == TS_MIN ? " min" : kind == TS_TRUE ? " true" : " draw";
  // The key of partSizes has the form "Button 3 1 true", with the class spelled as in classes, not
  // as the caller opened it.
  const std::string key = PartText(theme, part, state) + kindText;
  Log("GetThemePartSize " + key);
  const auto it = active->partSizes.find(key);
  // A size that was not configured is a failure, and size is left unwritten.
  if (it == active->partSizes.end()) return E_FAIL;
  *size = it->second;
  return S_OK;
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) {
  Log("IsThemeBackgroundPartiallyTransparent " + PartText(theme, part, state));
  return active->transparentClasses.count(active->classes.at(ClassIndexOf(theme))) != 0 ? TRUE : FALSE;
}

HRESULT GetThemeColor(HTHEME theme, int part, int state, int prop, COLORREF* color) {
  Log("GetThemeColor " + PartText(theme, part, state) + " " + std::to_string(prop));
  // Looked up by class and property alone; part and state appear in the log but do not select the
  // colour.
  const auto it = active->colors.find(active->classes.at(ClassIndexOf(theme)) + " " + std::to_string(prop));
  if (it == active->colors.end()) return E_FAIL;
  *color = it->second;
  return S_OK;
}

// Export looks names up here, so a function added above needs an entry to be reachable.
const TLibraryExport kExports[] = {
    {"OpenThemeData", ExportAddress<OpenThemeDataProc>(&OpenThemeData)},
    {"CloseThemeData", ExportAddress<CloseThemeDataProc>(&CloseThemeData)},
    {"IsThemeActive", ExportAddress<IsThemeActiveProc>(&IsThemeActive)},
    {"IsAppThemed", ExportAddress<IsAppThemedProc>(&IsAppThemed)},
    {"GetCurrentThemeName", ExportAddress<GetCurrentThemeNameProc>(&GetCurrentThemeName)},
    {"DrawThemeParentBackground", ExportAddress<DrawThemeParentBackgroundProc>(&DrawThemeParentBackground)},
    {"DrawThemeText", ExportAddress<DrawThemeTextProc>(&DrawThemeText)},
    {"DrawThemeBackground", ExportAddress<DrawThemeBackgroundProc>(&DrawThemeBackground)},
    {"GetThemeBackgroundContentRect",
     ExportAddress<GetThemeBackgroundContentRectProc>(&GetThemeBackgroundContentRect)},
    {"GetThemePartSize", ExportAddress<GetThemePartSizeProc>(&GetThemePartSize)},
    {"IsThemeBackgroundPartiallyTransparent",
     ExportAddress<IsThemeBackgroundPartiallyTransparentProc>(&IsThemeBackgroundPartiallyTransparent)},
    {"GetThemeColor", ExportAddress<GetThemeColorProc>(&GetThemeColor)},
};

}  // namespace

// Shared by both library images and created on first use. It is returned by reference so that a
// test can empty it; none of the functions here does.
std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

// Returns copies, which outlast a clearing of the log. The prefix is compared as plain text, so
// "OpenThemeData" also finds the lines ending in "failed".
std::vector<std::string> LogLines(const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : CallLog())
    if (line.starts_with(prefix)) lines.push_back(line);
  return lines;
}

TFakeThemeProvider::TFakeThemeProvider() { active = this; }
TFakeThemeProvider::~TFakeThemeProvider() { active = nullptr; }

bool TFakeThemeProvider::Attach() {
  // Logged before the answer, so an attempt to load an absent library can be seen too.
  Log("Load");
  return present;
}

FARPROC TFakeThemeProvider::Export(std::string_view name) {
  Log("Export " + std::string(name));
  // A name can be hidden on its own through missing, and IsAppThemed through appThemed as well;
  // the lookup is logged either way.
  if (missing.count(std::string(name)) != 0 || (name == "IsAppThemed" && !appThemed)) return nullptr;
  return FindLibraryExport(kExports, name);
}

void TFakeThemeProvider::Detach() { Log("Free"); }

bool TLoggingLibraryImage::Attach() {
  Log(tag_ + " Load");
  // With present false the inner image is not attached at all, though the log still shows the
  // attempt.
  return present && inner_->Attach();
}

FARPROC TLoggingLibraryImage::Export(std::string_view name) {
  Log(tag_ + " Export " + std::string(name));
  return inner_->Export(name);
}

void TLoggingLibraryImage::Detach() {
  Log(tag_ + " Free");
  inner_->Detach();
}

}  // namespace fakes
