#include "report/toolbar/rp_toolbar.h"

#include <algorithm>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/settings/rp_ini_storage.h"
#include "report/toolbar/rp_theme_manager.h"
#include "report/toolbar/rp_toolbar_places.h"
#include "toolbar/themed_bars/rp_tb_classes.h"

PR_IMPLEMENT_CLASS(TrpDock)
// New report toolbars take the lowest chevron priority and update no actions: those defaults.
PR_PUBLISH(TrpToolbar) {
  p.Property("ChevronPriorityForNewItems", &TrpToolbar::ChevronPriorityForNewItems,
             &TrpToolbar::SetChevronPriorityForNewItems)
      .Default(tbcpLowest);
  p.Property("UpdateActions", &TrpToolbar::UpdateActions, &TrpToolbar::SetUpdateActions).Default(false);
}

namespace {

constexpr Integer kSpacerWidth = 16;
// The rows and positions LoadPosition takes: more rows than any screen shows, and the coordinates
// a window can have.
constexpr Integer kHighestDockRow = 255;
constexpr Integer kLowestDockPos = -32768;
constexpr Integer kHighestDockPos = 32767;

// On the first call in the process loads the saved theme and lets scripts find toolbar items by
// name; answers Owner for the base class.
TComponent* FirstToolbarSetUp(TComponent* Owner) {
  static bool done = false;
  if (!done) {
    done = true;
    TrpThemeManager::LoadTheme();
    RegisterScriptPlaceFinder(FindToolbarItemPlace);
  }
  return Owner;
}

std::string PositionSection(const TrpToolbar* Bar) { return "Toolbar" + Bar->Name(); }

// A gap between groups of buttons: a disabled button that is no stop for the keyboard, whose
// arrows pass over it to the next button in the bar's keyboard mode.
class TSpacerItem : public TrpTBTItem {
 public:
  explicit TSpacerItem(TComponent* AOwner) : TrpTBTItem(AOwner) { SetItemStyle(ItemStyle() & ~tsSelectable); }
};

template <class T>
T* AppendToBar(TrpToolbar* Bar) {
  auto* item = new T(nullptr);
  Bar->Items()->Add(item);
  return item;
}

}  // namespace

TrpToolbar::TrpToolbar(TComponent* AOwner) : TrpToolbar(AOwner, ClassesOf<TrpToolbar>()) {}

TrpToolbar::TrpToolbar(TComponent* AOwner, const TrpTBToolbarClasses& Classes)
    : TrpTBTToolbar(FirstToolbarSetUp(AOwner), Classes) {
  SetChevronPriorityForNewItems(tbcpLowest);
  SetUpdateActions(false);
  SetImages(GetToolImageList());
  SetShowHint(true);
}

TrpToolbar::~TrpToolbar() = default;

void TrpToolbar::Init(TWinControl* Parent) {
  SetParent(Parent);
  CreateItems();
}

// A stored row or position is a number anyone may have edited: it is taken into the rows a dock
// can show and the coordinates a window can have (a row of 2147483647 made every arrangement of the
// dock walk that many rows).  A floating bar goes onto the screen: the place may have been saved
// on a larger one.
void TrpToolbar::LoadPosition(TrpIniStorage* Storage) {
  const std::string section = PositionSection(this);
  const TPoint floating = FloatingPosition();
  SetFloatingPosition(TPoint{Storage->ReadInteger(section, "FloatingPositionX", floating.X),
                             Storage->ReadInteger(section, "FloatingPositionY", floating.Y)});
  if (Floating()) MoveOnScreen(false);
  SetDockPos(std::clamp(Storage->ReadInteger(section, "DockPos", DockPos()), kLowestDockPos, kHighestDockPos));
  SetDockRow(std::clamp(Storage->ReadInteger(section, "DockRow", DockRow()), 0, kHighestDockRow));
}

void TrpToolbar::SavePosition(TrpIniStorage* Storage) {
  const std::string section = PositionSection(this);
  Storage->WriteInteger(section, "FloatingPositionX", FloatingPosition().X);
  Storage->WriteInteger(section, "FloatingPositionY", FloatingPosition().Y);
  Storage->WriteInteger(section, "DockPos", DockPos());
  Storage->WriteInteger(section, "DockRow", DockRow());
}

TrpTBTItem* TrpToolbar::AddButton() { return AppendToBar<TrpTBTItem>(this); }

TrpTBTEditItem* TrpToolbar::AddEditItem() { return AppendToBar<TrpTBTEditItem>(this); }

TrpTBTItem* TrpToolbar::AddSpacerOfWidth(Integer Width) {
  TrpTBTItem* item = AppendToBar<TSpacerItem>(this);
  item->SetEnabled(false);
  item->SetMinWidth(Width);
  return item;
}

TrpTBTItem* TrpToolbar::AddSpacer() { return AddSpacerOfWidth(kSpacerWidth); }

const Unit rpToolbarUnit = {
    "rpToolbar",
    [] {
      RegisterToolbarClasses();
      RegisterClasses({TrpDock::StaticClass(), TrpToolbar::StaticClass(), TrpSubMenuItem::StaticClass(),
                       TrpPopupMenuBase::StaticClass()});
    },
    [] {
      UnRegisterClasses({TrpDock::StaticClass(), TrpToolbar::StaticClass(), TrpSubMenuItem::StaticClass(),
                         TrpPopupMenuBase::StaticClass()});
    }};
