// The registry of drawing themes by name and the theme manager.
//
// Registry: entries in registration order, each a name (at most 255 characters, compared without
// regard to case), the theme's maker, its instance (made on the first GetTheme) and a reference
// count; the last ReleaseTheme frees the instance.  Entries stay for the whole run.
//
// The theme manager (one object, made on first use) watches the system through a hidden window:
// on a system colour, display or visual-style change it recomputes the shared state below, drops
// the texture cache and sends its listeners TBT_THEMECHANGE with WParam 1, 2, 3 in this order; on
// application activation TBT_THEMECHANGE with 4 (activated) or 5 (deactivated).
#pragma once

#include <string>
#include <vector>

#include "platform/shims/themes/theme_types.h"
#include "toolbar/themes/rp_tbt_theme.h"

// Raises "Cannot register theme" for an empty name or no maker, "Theme <Name> is already
// registered" for a name taken.
void RegisterTheme(const std::string& Name, TrpTBTThemeClass ThemeClass);
bool IsThemeRegistered(const std::string& Name);
// The instance of the named theme, made when none is alive, its count raised; "Unknown theme
// <Name>" when none is registered under the name.
TrpTBTTheme* GetTheme(const std::string& Name);
// Lowers the count of Theme's entry; the last release frees the instance and clears Theme.
// "Cannot release theme" for no registered instance, "Cannot release theme <Name>" for one whose
// count is already 0.
void ReleaseTheme(TrpTBTTheme*& Theme);
// The registered names in registration order.
std::vector<std::string> RegisteredThemeNames();
// How many holders the named theme's instance has (0: none alive, or no such theme).
Integer ThemeReferenceCount(const std::string& Name);

// The visual-style classes the manager opens, in this order.
enum TrpTBTThemeClassIndex { tcButton, tcScrollBar, tcRebar, tcToolbar, tcWindow, tcComboBox, tcExplorerBar,
                             tcStatus, tcSpin, tcCount };

class TrpTBTThemeManager {
 public:
  TrpTBTThemeManager();
  ~TrpTBTThemeManager();
  TrpTBTThemeManager(const TrpTBTThemeManager&) = delete;
  TrpTBTThemeManager& operator=(const TrpTBTThemeManager&) = delete;

  void AddListener(TrpTBTThemeListener* Listener);
  void RemoveListener(TrpTBTThemeListener* Listener);
  // Hands every listener {Msg, WParam, LParam, Result 0} in list order; the Result after the last.
  LRESULT Broadcast(UINT Msg, WPARAM WParam, LPARAM LParam);
  void NotifyThemeChange();
  void UpdateSystemState();
  HWND NotifyWnd() const { return notifyWnd_; }

  bool LowColorDisplay = false;
  bool WhiteButtonFace = false;
  bool FlatMenuStyle = false;
  bool UseVisualStyles = false;
  TColor MenuColor = clMenu;
  TColor MenuTextColor = clMenuText;
  HTHEME ThemeHandles[tcCount] = {};

 private:
  void ManagerWndProc(TMessage& Message);
  void OpenThemeHandles();
  void CloseThemeHandles();

  std::vector<TrpTBTThemeListener*> listeners_;
  HWND notifyWnd_ = nullptr;
};

TrpTBTThemeManager& ThemeManager();
void AddThemeListener(TrpTBTThemeListener* Listener);
void RemoveThemeListener(TrpTBTThemeListener* Listener);
