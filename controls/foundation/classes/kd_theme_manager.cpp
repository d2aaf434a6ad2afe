// The theme cache, the notificator list and the receiver of WM_THEMECHANGED.
// Invariant: a type's handle is null or was opened with the type's class list.
#include "controls/foundation/classes/kd_theme_manager.h"

#include <array>
#include <memory>

#include "controls/foundation/classes/kd_ux_theme.h"
#include "controls/foundation/classes/notifier_list.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/ui/forms/application.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/def_window_proc.h"
#include "platform/user/messages/message_ids.h"

namespace {

// Indexed by ThemedObjectType, so the order is fixed by the type numbers: entry 16 must stay "Tab"
// to match kThemedTab.
constexpr std::array<std::u16string_view, kThemedObjectTypeCount> kClassNames = {
    u"Button", u"Clock", u"ComboBox", u"Edit", u"ExplorerBar", u"Header", u"ListBox", u"ListView", u"Menu",
    u"Page", u"Progress", u"Rebar", u"ScrollBar", u"Spin", u"StartPanel", u"Status", u"Tab", u"TaskBand",
    u"TaskBar", u"ToolBar", u"ToolTip", u"TrackBar", u"TrayNotify", u"TreeView", u"Window"};

// Hidden window whose WM_THEMECHANGED refreshes the manager.
class TkdThemeChangedEventReceiver {
 public:
  TkdThemeChangedEventReceiver();
  ~TkdThemeChangedEventReceiver();

 private:
  void WndProc(TMessage& Message);
  HWND window_ = nullptr;
};

// A null Theme beside a non-empty ClassList marks a handle closed by CloseAllThemeHandles, whose
// list is kept for the next open.
std::array<TkdThemeData, kThemedObjectTypeCount> themeCache;
// A stored answer, refreshed at start-up and on WM_THEMECHANGED, so asking ThemesActive costs no
// library call.
bool themesActive = false;
std::unique_ptr<TNotifierList<TkdThemeChangedNotificator>> notificators;
std::unique_ptr<TkdThemeChangedEventReceiver> receiver;

bool IsValidType(ThemedObjectType type) { return type >= 0 && type < kThemedObjectTypeCount; }

// Both lists as 8-bit texts, upper-cased with the locale's rules, compared exactly.
bool SameClassList(std::u16string_view a, std::u16string_view b) {
  return AnsiUpperCase(Utf16ToCp874(a)) == AnsiUpperCase(Utf16ToCp874(b));
}

void ReadThemesActive() { themesActive = kdUxTheme::IsThemeActive() != FALSE; }

TkdThemeChangedEventReceiver::TkdThemeChangedEventReceiver() {
  TWndMethod method;
  method.Bind(this, &TkdThemeChangedEventReceiver::WndProc);
  window_ = AllocateHWnd(method);
}

TkdThemeChangedEventReceiver::~TkdThemeChangedEventReceiver() {
  DeallocateHWnd(window_);
  // From here on OpenThemeOfType returns null, so no handle can be opened again during shut-down.
  themesActive = false;
}

void TkdThemeChangedEventReceiver::WndProc(TMessage& Message) {
  if (Message.Msg != WM_THEMECHANGED) {
    Message.Result = DefWindowProcA(window_, Message.Msg, Message.WParam, Message.LParam);
    return;
  }
  try {
    // The order matters: stale handles go first, then the active flag is renewed, and only then
    // are the notificators called, so a handler that opens a theme gets a handle of the new style.
    CloseAllThemeHandles();
    DefWindowProcA(window_, Message.Msg, Message.WParam, Message.LParam);
    ReadThemesActive();
    Message.Result = 0;
    // The receiver window is made before the list, so a message can arrive while there is no list.
    if (notificators)
      notificators->Walk(false, [](TkdThemeChangedNotificator* notificator) { notificator->OnThemeChanged(); });
  } catch (...) {
    // Without an application object nobody here can report the error, so it is passed on.
    if (Application == nullptr) throw;
    Application->HandleException(nullptr);
  }
}

}  // namespace

bool ThemesActive() { return themesActive; }

bool AreVisualStylesAvailable(ThemedObjectTypes Types) {
  if (!themesActive || !kdUxTheme::IsVisualStyleLibraryBound()) return false;
  // All 32 bits are tested, so a set bit from 25 to 31 makes the answer false. With Types = 5 the
  // Button and ComboBox themes (bits 0 and 2) must both open, and they stay cached afterwards.
  for (ThemedObjectType type = 0; type < 32; ++type)
    if ((Types >> type) & 1u)
      if (!IsValidType(type) || OpenThemeOfType(type) == nullptr) return false;
  return true;
}

bool IsThemeTypeAvailable(ThemedObjectType Type) {
  return themesActive && kdUxTheme::IsVisualStyleLibraryBound() && OpenThemeOfType(Type) != nullptr;
}

HTHEME OpenThemeOfType(ThemedObjectType Type, const WideChar* ClassList) {
  // The empty set checks only the general conditions and opens nothing, which keeps the two
  // functions from calling each other endlessly.
  if (!AreVisualStylesAvailable(0) || !IsValidType(Type)) return nullptr;
  TkdThemeData& data = themeCache[std::size_t(Type)];
  if (data.Theme != nullptr) {
    if (ClassList == nullptr || SameClassList(ClassList, data.ClassList)) return data.Theme;
    // This also clears the remembered list, which does no harm because ClassList is not null here
    // and takes precedence below.
    CloseThemeOfType(Type);
  }
  // For type 23, null gives "TreeView" at first; if the type was opened with "Explorer::TreeView"
  // and then closed by a theme change, null gives that list again.
  const std::u16string list = ClassList != nullptr            ? std::u16string(ClassList)
                              : !data.ClassList.empty() ? data.ClassList
                                                        : std::u16string(kClassNames[std::size_t(Type)]);
  data.Theme = kdUxTheme::OpenThemeData(nullptr, list.c_str());
  // A failed open forgets the list, so the next call with null falls back to the class name.
  if (data.Theme != nullptr) data.ClassList = list;
  else data.ClassList.clear();
  return data.Theme;
}

HRESULT CloseThemeOfType(ThemedObjectType Type) {
  if (!AreVisualStylesAvailable(0)) return 1;
  if (!IsValidType(Type) || themeCache[std::size_t(Type)].Theme == nullptr) return 0;
  TkdThemeData& data = themeCache[std::size_t(Type)];
  const HRESULT result = kdUxTheme::CloseThemeData(data.Theme);
  data.Theme = nullptr;
  data.ClassList.clear();
  return result;
}

// Unlike CloseThemeOfType this does not ask whether themes are active, so it still closes handles
// once the flag is off, as happens at shut-down.
void CloseAllThemeHandles() {
  for (TkdThemeData& data : themeCache) {
    if (data.Theme == nullptr) continue;
    kdUxTheme::CloseThemeData(data.Theme);
    data.Theme = nullptr;
  }
}

const TkdThemeData& ThemeDataOfType(ThemedObjectType Type) { return themeCache[IsValidType(Type) ? std::size_t(Type) : 0]; }

TkdThemeChangedNotificator::TkdThemeChangedNotificator() {
  // Only a notificator built while the list exists, between the unit's start-up and shut-down,
  // joins it.
  if (kdUxTheme::IsVisualStyleLibraryBound() && notificators) notificators->Add(this);
}

TkdThemeChangedNotificator::~TkdThemeChangedNotificator() {
  if (notificators) notificators->Remove(this);
}

namespace {

// The kdUxTheme unit must have started before this one, since its library handle decides whether
// anything is set up.
void InitThemeManager() {
  if (!kdUxTheme::IsVisualStyleLibraryBound()) return;
  ReadThemesActive();
  receiver = std::make_unique<TkdThemeChangedEventReceiver>();
  notificators = std::make_unique<TNotifierList<TkdThemeChangedNotificator>>();
}

void DoneThemeManager() {
  if (kdUxTheme::IsVisualStyleLibraryBound()) {
    // The receiver goes first so that no theme message can reach the list while it is being taken
    // down. The library must still be loaded here, or the handles could not be closed.
    receiver.reset();
    CloseAllThemeHandles();
    notificators.reset();
  }
  themeCache.fill(TkdThemeData{});
}

}  // namespace

const Unit kdThemeManagerUnit = {"kdThemeManager", InitThemeManager, DoneThemeManager};
