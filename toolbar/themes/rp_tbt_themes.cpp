/*
 * Keeps the registry of named themes, which creates a theme on first request and shares it by
 * reference count, and the one manager that tells themes about system changes. The manager owns a
 * message window; when colours, display or visual style change, it refreshes its shared state and
 * theme handles, then sends its listeners the three change steps. A theme must be registered
 * before GetTheme, and each GetTheme needs its own ReleaseTheme, since only the last one destroys
 * the instance.
 */
#include "toolbar/themes/rp_tbt_themes.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/ui/controls/object_instance.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/messages/def_window_proc.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_gradients.h"
#include "toolbar/support/rp_tb_scratch.h"
#include "toolbar/support/rp_tb_ux_themes.h"

// The caption-button strip of floating windows (close 0, maximise 1, minimise 2, restore 3),
// embedded with the registry every theme goes through.
#include "RPTBTGLYPHS.res.inc"

PR_IMPLEMENT_CLASS(TrpTBTTheme)

namespace {

constexpr size_t kMaxThemeNameLength = 255;

struct ThemeEntry {
  std::string name;
  TrpTBTThemeClass themeClass = nullptr;
  std::unique_ptr<TrpTBTTheme, TObjectDeleter> instance;   // made by GetTheme, freed by the last ReleaseTheme
  Integer refCount = 0;
};

std::vector<ThemeEntry>& Themes() {
  static auto* themes = new std::vector<ThemeEntry>();   // instances may outlive static destruction
  return *themes;
}

// Matches without regard to case. The pointer leads into the vector, so a later RegisterTheme may
// invalidate it.
ThemeEntry* FindTheme(const std::string& Name) {
  for (ThemeEntry& entry : Themes())
    if (SameText(entry.name, Name)) return &entry;
  return nullptr;
}

// An entry's position is its index in ThemeHandles, so reordering the list changes which class
// each handle stands for.
constexpr std::array<const WideChar*, tcCount> kThemeClassLists = {
    u"BUTTON", u"SCROLLBAR", u"REBAR", u"TOOLBAR", u"WINDOW", u"COMBOBOX", u"EXPLORERBAR", u"STATUS", u"SPIN"};

}  // namespace

void RegisterTheme(const std::string& Name, TrpTBTThemeClass ThemeClass) {
  if (Name.empty() || ThemeClass == nullptr) throw Exception("Cannot register theme");
  if (FindTheme(Name) != nullptr) throw Exception("Theme " + Name + " is already registered");
  Themes().push_back({Name.substr(0, kMaxThemeNameLength), ThemeClass, nullptr, 0});
}

bool IsThemeRegistered(const std::string& Name) { return FindTheme(Name) != nullptr; }

TrpTBTTheme* GetTheme(const std::string& Name) {
  ThemeEntry* entry = FindTheme(Name);
  if (entry == nullptr) throw Exception("Unknown theme " + Name);
  // The count rises only after construction, so a throwing constructor leaves the entry unused and
  // the next call tries again. The constructor must not register themes, as entry would dangle if
  // the vector grew.
  if (entry->refCount == 0) entry->instance.reset(entry->themeClass(entry->name));
  ++entry->refCount;
  return entry->instance.get();
}

void ReleaseTheme(TrpTBTTheme*& Theme) {
  auto& themes = Themes();
  const auto entry = std::find_if(themes.begin(), themes.end(), [Theme](const ThemeEntry& e) {
    // Entries without an instance hold null, so without the first test a null Theme would match
    // one of them.
    return Theme != nullptr && e.instance.get() == Theme;
  });
  if (entry == themes.end()) throw Exception("Cannot release theme");
  if (entry->refCount < 1) throw Exception("Cannot release theme " + entry->name);
  // While other references remain, the caller's pointer is left as it was; only the last release
  // clears it.
  if (--entry->refCount > 0) return;
  entry->instance.reset();
  Theme = nullptr;
}

std::vector<std::string> RegisteredThemeNames() {
  std::vector<std::string> names;
  for (const ThemeEntry& entry : Themes()) names.push_back(entry.name);
  return names;
}

Integer ThemeReferenceCount(const std::string& Name) {
  const ThemeEntry* entry = FindTheme(Name);
  return entry != nullptr ? entry->refCount : 0;
}

TrpTBTThemeManager::TrpTBTThemeManager() {
  TWndMethod method;
  method = [this](TMessage& Message) { ManagerWndProc(Message); };
  // The window must exist before UpdateSystemState, which opens the theme handles for it.
  notifyWnd_ = AllocateHWnd(method);
  UpdateSystemState();
}

TrpTBTThemeManager::~TrpTBTThemeManager() {
  CloseThemeHandles();
  DeallocateHWnd(notifyWnd_);
  CloseThemeHandles();
}

void TrpTBTThemeManager::AddListener(TrpTBTThemeListener* Listener) {
  if (std::find(listeners_.begin(), listeners_.end(), Listener) == listeners_.end()) listeners_.push_back(Listener);
}

void TrpTBTThemeManager::RemoveListener(TrpTBTThemeListener* Listener) { std::erase(listeners_, Listener); }

LRESULT TrpTBTThemeManager::Broadcast(UINT Msg, WPARAM WParam, LPARAM LParam) {
  TMessage message{};
  message.Msg = Msg;
  message.WParam = WParam;
  message.LParam = LParam;
  // A listener may leave (or free another) while it is told: move on only past the one just told.
  for (size_t i = 0; i < listeners_.size();) {
    TrpTBTThemeListener* listener = listeners_[i];
    listener->ThemeMessage(message);
    // With A, B, C and B being told at index 1: if B leaves, C moves to index 1 and is told next.
    // Only addresses are compared, so a freed listener is not touched. One added meanwhile goes to
    // the end and is still told in this round.
    if (i < listeners_.size() && listeners_[i] == listener) ++i;
  }
  return message.Result;
}

void TrpTBTThemeManager::NotifyThemeChange() {
  if (listeners_.empty()) return;
  for (WPARAM step : {TSC_BEFOREVIEWCHANGE, TSC_VIEWCHANGE, TSC_AFTERVIEWCHANGE}) Broadcast(TBT_THEMECHANGE, step, 0);
}

void TrpTBTThemeManager::UpdateSystemState() {
  RecreateScratchObjects();
  HDC screen = GetDC(nullptr);
  // An 8-bit single-plane display gives 8 and counts as low colour; a 16-bit one does not.
  LowColorDisplay = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) < 12;
  ReleaseDC(nullptr, screen);
  WhiteButtonFace = GetSysColor(COLOR_BTNFACE) == 0xFFFFFF;
  CloseThemeHandles();
  OpenThemeHandles();
  FlatMenuStyle = FlatMenusEnabled();
  MenuColor = clMenu;
  MenuTextColor = clMenuText;
}

void TrpTBTThemeManager::OpenThemeHandles() {
  // Cleared first so that a failed load leaves it false.
  UseVisualStyles = false;
  if (!LoadToolbarThemeApi()) return;
  UseVisualStyles = VisualStylesActive();
  const TrpTBThemeApi& api = ToolbarThemeApi();
  if (api.OpenThemeData == nullptr) return;
  for (size_t i = 0; i < kThemeClassLists.size(); ++i) ThemeHandles[i] = api.OpenThemeData(notifyWnd_, kThemeClassLists[i]);
}

void TrpTBTThemeManager::CloseThemeHandles() {
  const TrpTBThemeApi& api = ToolbarThemeApi();
  // Handles are closed before the API is unloaded, because closing needs its function; nulling
  // them lets this run again without a second close.
  for (HTHEME& handle : ThemeHandles) {
    if (handle != nullptr && api.CloseThemeData != nullptr) api.CloseThemeData(handle);
    handle = nullptr;
  }
  UnloadToolbarThemeApi();
}

void TrpTBTThemeManager::ManagerWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE:
    case WM_THEMECHANGED:
      // Listeners rebuild their colours during NotifyThemeChange, so the state and the texture
      // cache are renewed before it.
      UpdateSystemState();
      ClearTextureCache();
      NotifyThemeChange();
      break;
    case WM_ACTIVATEAPP: Broadcast(TBT_THEMECHANGE, Message.WParam != 0 ? TSC_APPACTIVATE : TSC_APPDEACTIVATE, 0); break;
    default: break;
  }
  // Reached for every message; the default procedure's answer replaces any earlier Result.
  Message.Result = DefWindowProcA(notifyWnd_, Message.Msg, Message.WParam, Message.LParam);
}

TrpTBTThemeManager& ThemeManager() {
  static auto* manager = new TrpTBTThemeManager();   // lives to the end of the process
  return *manager;
}

void AddThemeListener(TrpTBTThemeListener* Listener) { ThemeManager().AddListener(Listener); }

void RemoveThemeListener(TrpTBTThemeListener* Listener) { ThemeManager().RemoveListener(Listener); }
