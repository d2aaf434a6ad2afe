// The toolbar framework's item model and bars: children and their errors, group checks, views told
// of changes, docking and menu bars, clicks, and the shared glyph list.
#include "report/toolbar/rp_toolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/forms/form.h"
#include "platform/ui/forms/screen.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/user/input/virtual_keys.h"
#include "platform/user/input/window_input.h"
#include "platform/user/painting/painting.h"
#include "platform/user/windows/window_styles.h"
#include "report/core/settings/rp_ini_storage.h"
#include "report/core/utilities/rp_file_utils.h"
#include "tests/support/os/scoped_env.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "report/toolbar/rp_menus.h"
#include "report/toolbar/rp_theme_manager.h"
#include "toolbar/themed_bars/rp_tbt_edit_item.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themes/rp_tbt_themes.h"
#include "toolbar/views/rp_tb_popup_window.h"

namespace {

// Report toolbars read the user settings: they are kept in a config folder of the test's own.
class ToolbarTest : public uitest::UiTest {
 protected:
  ToolbarTest() : form_(NewForm("BarForm")) {
    rpIniStorageUnit.initialize();
    dock_ = new TrpDock(form_);
    dock_->SetParent(form_);
  }
  ~ToolbarTest() override { rpIniStorageUnit.finalize(); }
  TempFolder folder_;
  ScopedEnv configHome_{"XDG_CONFIG_HOME", folder_.Path()};
  TForm* form_;
  TrpDock* dock_;
};

TEST_F(ToolbarTest, ItemsKeepTheirChildrenInOrderAndRefuseSecondParents) {
  TrpToolbar bar(nullptr);
  TrpTBTItem* first = bar.AddButton();
  TrpTBTItem* second = bar.AddButton();
  ASSERT_EQ(bar.Items()->Count(), 2);
  EXPECT_EQ(bar.Items()->GetItem(0), first);
  EXPECT_EQ(bar.Items()->GetItem(1), second);
  EXPECT_EQ(first->Parent(), bar.Items());
  for (Integer index : {-1, 2}) {
    try {
      bar.Items()->GetItem(index);
      ADD_FAILURE() << index;
    } catch (const ETBItemError& e) {
      EXPECT_EQ(e.Message(), "Toolbar item index out of range");
    }
  }
  try {
    bar.Items()->Add(first);
    ADD_FAILURE();
  } catch (const ETBItemError& e) {
    EXPECT_EQ(e.Message(), "Toolbar item already inserted");
  }
  // An owned item freed by its owner leaves its parent.
  auto* owned = new TrpTBTItem(form_);
  bar.Items()->Add(owned);
  delete owned;
  EXPECT_EQ(bar.Items()->Count(), 2);
}

TEST_F(ToolbarTest, CheckingAnItemUnchecksItsGroupAndViewsHearOfEveryChange) {
  TrpSubMenuItem* menu = NewObject<TrpSubMenuItem>(nullptr);
  std::unique_ptr<TrpSubMenuItem> owner(menu);
  TrpTBTItem* a = menu->AddItem();
  TrpTBTItem* b = menu->AddItem();
  TrpTBTItem* other = menu->AddItem();
  menu->AddSeparator();
  EXPECT_EQ(menu->Count(), 4);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  other->SetChecked(true);
  std::vector<TObject*> changed;
  TrpTBItemChangedProc recordChange;
  recordChange = [&](TrpTBCustomItem*, TrpTBChangeKind kind, Integer, TrpTBCustomItem* item) {
    if (kind == icRepaint || kind == icRepaintAndResize) changed.push_back(item);
  };
  menu->AddChangeHandler(recordChange);
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  EXPECT_TRUE(other->Checked());  // group 0 is no group
  EXPECT_EQ(changed, (std::vector<TObject*>{a, b, a}));
  changed.clear();
  b->SetCaption("B");
  b->SetCaption("B");  // no change, no notice
  b->SetImageIndex(3);
  b->SetMinWidth(70);
  b->SetVisible(false);
  b->SetDisplayMode(nbdmImageAndText);
  EXPECT_EQ(changed.size(), 5u);
  menu->RemoveChangeHandler(recordChange);
}

TEST_F(ToolbarTest, BarsStackInTheirDockAndAMenuBarTakesItsWholeWidth) {
  auto* menu = new TrpToolbar(form_);
  menu->Init(form_);
  TrpTBTItem* file = menu->AddButton();
  file->SetCaption("File");
  menu->SetMenuBar(true);
  menu->SetCurrentDock(dock_);
  auto* tools = new TrpToolbar(form_);
  tools->Init(form_);
  TrpTBTItem* send = tools->AddButton();
  send->SetCaption("Send");
  send->SetMinWidth(70);
  tools->SetCurrentDock(dock_);
  EXPECT_EQ(menu->Parent(), dock_);
  EXPECT_EQ(menu->Width(), dock_->Width());
  EXPECT_EQ(dock_->Width(), form_->ClientWidth());
  EXPECT_EQ(tools->Top(), menu->Height());
  EXPECT_EQ(tools->ClientWidth(), 70);
  EXPECT_EQ(dock_->Height(), menu->Height() + tools->Height());
  EXPECT_EQ(tools->Images(), GetToolImageList());
  EXPECT_EQ(tools->ChevronPriorityForNewItems(), tbcpLowest);

  // A click on an item runs it; a disabled one does nothing.
  int clicks = 0;
  send->OnClick = [&](TObject*) { ++clicks; };
  form_->Show();
  driver_->ClickAt(tools, TPoint{10, 10});
  send->SetEnabled(false);
  driver_->ClickAt(tools, TPoint{10, 10});
  EXPECT_EQ(clicks, 1);
  // Out of its dock the bar goes onto its form.
  tools->SetCurrentDock(nullptr);
  EXPECT_EQ(tools->Parent(), form_);
  EXPECT_EQ(dock_->Height(), menu->Height());
  delete tools;
}

// A gap between buttons is no stop for the keyboard: F10 on a form without a menu bar makes the
// first button hot, Right passes over the gap to the next button, Enter clicks it.
TEST_F(ToolbarTest, TheKeyboardPassesOverAGap) {
  auto* bar = new TrpToolbar(form_);
  bar->Init(form_);
  bar->AddButton()->SetCaption("Print");
  bar->AddSpacer();
  TrpTBTItem* zoom = bar->AddButton();
  zoom->SetCaption("Zoom");
  int clicks = 0;
  zoom->OnClick = [&](TObject*) { ++clicks; };
  bar->SetCurrentDock(dock_);
  form_->Show();
  driver_->Settle();
  for (int key : {VK_F10, VK_RIGHT, VK_RETURN}) user::PressKey(key);   // queued: the bar's loop takes the last two
  driver_->Settle();
  EXPECT_EQ(clicks, 1);
}

// Scripts and tests reach a bar's items by name or caption as places of the bar (the item's
// rectangle there).
TEST_F(ToolbarTest, ItemsAreFoundByNameOrCaptionAsPlacesOfTheirBarAndClickedThere) {
  auto* tools = new TrpToolbar(form_);
  tools->Init(form_);
  int clicks = 0;
  for (const char* name : {"Go", "Off", "Gone"}) {
    TrpTBTItem* button = tools->AddButton();
    button->SetName(name);
    button->SetCaption(name);
    button->OnClick = [&](TObject*) { ++clicks; };
  }
  tools->AddEditItem()->SetName("Box");
  tools->AddButton()->SetCaption("&Send");   // found by its caption, having no name
  tools->Items()->GetItem(1)->SetEnabled(false);
  tools->Items()->GetItem(2)->SetVisible(false);
  tools->SetCurrentDock(dock_);
  form_->Show();
  const struct {
    const char* name;
    bool found, visible, enabled;
    Integer item;
  } cases[] = {{"Go", true, true, true, 0},           {"BarForm.go", true, true, true, 0},
               {"Off", true, true, false, 1},         {"Gone", true, false, true, 2},
               {"Box", true, true, true, 3},          {"send", true, true, true, 4},
               {"Nope", false, false, false, 0},
               {"OtherForm.Go", false, false, false, 0}};
  for (const auto& c : cases) {
    const std::optional<TScriptPlace> place = driver_->FindPlace(c.name);
    ASSERT_EQ(place.has_value(), c.found) << c.name;
    if (!place) continue;
    EXPECT_EQ(place->Host, tools) << c.name;
    EXPECT_EQ(place->Visible, c.visible) << c.name;
    EXPECT_EQ(place->Enabled, c.enabled) << c.name;
    if (c.visible) {
      EXPECT_EQ(place->Bounds, tools->ItemRect(tools->Items()->GetItem(c.item))) << c.name;
    }
  }
  driver_->Click(*driver_->FindPlace("Go"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ToolbarTest, GlyphsLoadOncePerNameAndMissingOnesGetABlankPicture) {
  TrpToolImageList* list = GetToolImageList();
  const Integer count = list->Count();
  EXPECT_EQ(list->TryGetImageIndex("NO-SUCH-GLYPH"), -1);
  EXPECT_EQ(list->Count(), count);
  const Integer index = list->GetImageIndex("NO-SUCH-GLYPH");
  EXPECT_EQ(index, count);
  EXPECT_EQ(list->GetImageIndex("NO-SUCH-GLYPH"), index);
  EXPECT_EQ(list->TryGetImageIndex("NO-SUCH-GLYPH"), index);
  EXPECT_EQ(list->IndexOfName("NO-SUCH-GLYPH"), index);
  EXPECT_EQ(list->Count(), count + 1);
}

// The list's image Index drawn over a lime ground, pixel by pixel.
std::vector<TColor> GlyphPixels(TrpToolImageList* List, Integer Index) {
  TBitmap ground;
  ground.SetSize(16, 16);
  ground.Canvas()->Brush()->SetColor(clLime);
  ground.Canvas()->FillRect(TRect{0, 0, 16, 16});
  List->Draw(ground.Canvas(), 0, 0, Index);
  std::vector<TColor> pixels;
  for (Integer y = 0; y < 16; ++y)
    for (Integer x = 0; x < 16; ++x) pixels.push_back(ground.Canvas()->Pixels(x, y));
  return pixels;
}

TEST_F(ToolbarTest, EveryGlyphHasAPictureWithATransparentCorner) {
  TrpToolImageList* list = GetToolImageList();
  for (const char* name : {"RPPRINT", "RPEMAIL", "RPAUTOSEARCH", "RPTEXTSEARCH", "RPZOOMWHOLEPAGE", "RPZOOMPAGEWIDTH",
                           "RPZOOM100PERCENT", "RPFIRSTPAGE", "RPPRIORPAGE", "RPNEXTPAGE", "RPLASTPAGE",
                           "RPEXPANDOUTLINE", "RPCOLLAPSEOUTLINE", "RPNEW", "RPNOBITMAP"}) {
    const Integer index = list->TryGetImageIndex(name);
    ASSERT_GE(index, 0) << name;
    const std::vector<TColor> pixels = GlyphPixels(list, index);
    EXPECT_EQ(pixels[15 * 16], clLime) << name;   // the bottom-left pixel lets the ground show
    EXPECT_GT(std::count_if(pixels.begin(), pixels.end(), [](TColor c) { return c != clLime; }), 8) << name;
  }
  // A name no resource has shows the fall-back picture.
  const Integer missing = list->GetImageIndex("NO-SUCH-GLYPH-EITHER");
  EXPECT_EQ(GlyphPixels(list, missing), GlyphPixels(list, list->GetImageIndex("RPNOBITMAP")));
}

// A second theme to choose, and the theme in use put back afterwards.
// A report popup menu builds its entries once it is whole, as themed items under a themed root.
class SamplePopupMenu : public TrpPopupMenuBase {
 public:
  using TrpPopupMenuBase::TrpPopupMenuBase;
  void CreateMenuItems() override {
    AddItem()->SetCaption("Print");
    AddSeparator();
    AddItem()->SetCaption("Close");
  }
};

TEST_F(ToolbarTest, APopupMenuBuildsThemedEntriesUnderAThemedRoot) {
  std::unique_ptr<SamplePopupMenu, TObjectDeleter> menu(NewObject<SamplePopupMenu>(nullptr));
  ASSERT_NE(dynamic_cast<TrpTBTRootItem*>(menu->Items()), nullptr);
  ASSERT_EQ(menu->Items()->Count(), 3);
  EXPECT_EQ(menu->Items()->GetItem(0)->Caption(), "Print");
  EXPECT_NE(dynamic_cast<TrpTBTSeparatorItem*>(menu->Items()->GetItem(1)), nullptr);
  EXPECT_EQ(menu->Items()->GetItem(1)->Tag(), -1);
  EXPECT_EQ(menu->Items()->GetItem(2)->Caption(), "Close");
}

TEST_F(ToolbarTest, AReportToolbarUpdatesNoActionsUnlessAskedAndWritesOnlyWhatDiffers) {
  auto* bar = new TrpToolbar(form_);
  bar->SetName("Bar");
  bar->SetParent(dock_);
  auto* action = new TAction(form_);
  Integer updates = 0;
  action->OnUpdate = uitest::NotifyEvent([&](TObject*) { ++updates; });
  bar->AddButton()->SetAction(action);
  EXPECT_FALSE(bar->UpdateActions());
  bar->InitiateAction();
  EXPECT_EQ(updates, 0);
  std::string written = uitest::FormImageText(bar);
  EXPECT_EQ(written.find("UpdateActions"), std::string::npos) << written;
  EXPECT_EQ(written.find("ChevronPriorityForNewItems"), std::string::npos) << written;
  bar->SetUpdateActions(true);
  bar->InitiateAction();
  EXPECT_EQ(updates, 1);
  written = uitest::FormImageText(bar);
  EXPECT_NE(written.find("  UpdateActions = True\r\n"), std::string::npos) << written;
}

// A form image of the report library's bars: a dock holding a report toolbar with a report submenu,
// and a report popup menu.
constexpr char kReportBarsImage[] =
    "object ReportBars: TForm\n"
    "  Left = 0\n"
    "  Top = 0\n"
    "  Width = 328\n"
    "  Height = 147\n"
    "  Caption = 'Report bars'\n"
    "  ClientHeight = 120\n"
    "  ClientWidth = 320\n"
    "  Color = clBtnFace\n"
    "  Font.Charset = DEFAULT_CHARSET\n"
    "  Font.Color = clWindowText\n"
    "  Font.Height = -11\n"
    "  Font.Name = 'MS Sans Serif'\n"
    "  Font.Style = []\n"
    "  PixelsPerInch = 96\n"
    "  object BarDock: TrpDock\n"
    "    Left = 0\n"
    "    Top = 0\n"
    "    Width = 320\n"
    "    Height = 23\n"
    "    object PreviewBar: TrpToolbar\n"
    "      Left = 0\n"
    "      Top = 0\n"
    "      Caption = 'Preview'\n"
    "      DockPos = 0\n"
    "      ParentShowHint = False\n"
    "      ShowHint = True\n"
    "      TabOrder = 0\n"
    "      SavedAtRunTime = True\n"
    "      object FileMenu: TrpSubMenuItem\n"
    "        Caption = '&File'\n"
    "        object PrintItem: TrpTBTItem\n"
    "          Caption = '&Print'\n"
    "          ImageIndex = 0\n"
    "        end\n"
    "      end\n"
    "      object ZoomItem: TrpTBTItem\n"
    "        Caption = '&Zoom'\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "  object OutlineMenu: TrpPopupMenuBase\n"
    "    object ExpandItem: TrpTBTItem\n"
    "      Caption = '&Expand'\n"
    "    end\n"
    "  end\n"
    "end\n";

// Refused until the report toolbar unit registers the classes; then read, each object of its
// class, and written back as written: the report toolbar's defaults (no action updates, the lowest
// chevron priority for new items) are not written, another value is.
TEST_F(ToolbarTest, AFormImageOfReportBarsReadsOnceTheUnitRegistersThemAndWritesBackAsWritten) {
  TForm* refused = NewForm("", false);
  try {
    uitest::ReadFormImageText(kReportBarsImage, refused);
    ADD_FAILURE() << "read without the classes";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Class TrpDock not found");
  }
  delete refused;
  rpToolbarUnit.initialize();
  const ScopeExit unregister([] { rpToolbarUnit.finalize(); });
  TForm* form = NewForm("", false);
  uitest::ReadFormImageText(kReportBarsImage, form);
  auto* bar = dynamic_cast<TrpToolbar*>(form->FindComponent("PreviewBar"));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->CurrentDock(), dynamic_cast<TrpDock*>(form->FindComponent("BarDock")));
  EXPECT_FALSE(bar->UpdateActions());
  EXPECT_EQ(bar->ChevronPriorityForNewItems(), tbcpLowest);
  auto* file = dynamic_cast<TrpSubMenuItem*>(form->FindComponent("FileMenu"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(bar->Items()->GetItem(0), file);
  EXPECT_EQ(file->GetItem(0), form->FindComponent("PrintItem"));
  auto* menu = dynamic_cast<TrpPopupMenuBase*>(form->FindComponent("OutlineMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Items()->GetItem(0)->Caption(), "&Expand");

  std::string written = uitest::FormImageText(form);
  std::erase(written, '\r');
  EXPECT_EQ(written, kReportBarsImage);
  bar->SetUpdateActions(true);
  bar->SetChevronPriorityForNewItems(tbcpHighest);
  written = uitest::FormImageText(form);
  EXPECT_NE(written.find("      ChevronPriorityForNewItems = tbcpHighest\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("      UpdateActions = True\r\n"), std::string::npos) << written;
}

// A report bar and a report menu that choose their own view and root item classes.
class ReportBarView : public TrpTBTToolbarView {
  PR_CLASS(ReportBarView, TrpTBTToolbarView)

 public:
  using TrpTBTToolbarView::TrpTBTToolbarView;
};
class ReportRootItem : public TrpTBTRootItem {
  PR_CLASS(ReportRootItem, TrpTBTRootItem)

 public:
  using TrpTBTRootItem::TrpTBTRootItem;
};
PR_IMPLEMENT_CLASS(ReportBarView)
PR_IMPLEMENT_CLASS(ReportRootItem)
class OwnViewBar : public TrpToolbar {
 public:
  explicit OwnViewBar(TComponent* AOwner) : TrpToolbar(AOwner, ClassesOf<OwnViewBar>()) {}
  static TClass GetViewClass() { return ClassOf<ReportBarView>(); }
};
class OwnRootPopupMenu : public SamplePopupMenu {
 public:
  explicit OwnRootPopupMenu(TComponent* AOwner) : SamplePopupMenu(AOwner, GetRootItemClass()) {}
  static TClass GetRootItemClass() { return ClassOf<ReportRootItem>(); }
};

TEST_F(ToolbarTest, ADescendantsViewAndRootItemClassesReachTheFramework) {
  TrpToolbar plainBar(nullptr);
  OwnViewBar ownBar(nullptr);
  EXPECT_EQ(plainBar.View()->ClassType(), ClassOf<TrpTBTToolbarView>());
  EXPECT_EQ(ownBar.View()->ClassType(), ClassOf<ReportBarView>());
  std::unique_ptr<SamplePopupMenu, TObjectDeleter> plainMenu(NewObject<SamplePopupMenu>(nullptr));
  std::unique_ptr<OwnRootPopupMenu, TObjectDeleter> ownMenu(NewObject<OwnRootPopupMenu>(nullptr));
  EXPECT_EQ(plainMenu->Items()->ClassType(), ClassOf<TrpTBTRootItem>());
  EXPECT_EQ(ownMenu->Items()->ClassType(), ClassOf<ReportRootItem>());
  EXPECT_EQ(ownMenu->Items()->Count(), 3) << "the entries are built under the descendant's root";
}

// Every registered theme can be chosen while a docked toolbar, a floating one and a popup menu are
// shown: each choice leaves one instance alive, the current one, and everything repaints in it
// (a window still holding a theme freed by the switch would paint through a dangling pointer).
TEST_F(ToolbarTest, CyclingThroughEveryThemeLeavesOnlyTheCurrentOneAlive) {
  const std::string start = ActiveThemeName();
  auto bar = [&](const char* caption) {
    auto* toolbar = new TrpToolbar(form_);
    toolbar->Init(form_);
    toolbar->AddButton()->SetCaption(caption);
    return toolbar;
  };
  bar("Docked")->SetCurrentDock(dock_);
  TrpToolbar* floating = bar("Floating");
  floating->SetCurrentDock(dock_);
  form_->Show();
  floating->SetFloating(true);
  TrpTBTSubmenuItem menu(nullptr);
  menu.Add(NewObject<TrpTBTItem>(nullptr));
  std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> popup(
      menu.CreatePopup(nullptr, nullptr, false, false, false, TPoint{200, 150}, 0));
  driver_->Settle();
  ASSERT_TRUE(floating->Floating());
  ASSERT_NE(floating->Parent(), nullptr);
  const std::vector<std::string> names = RegisteredThemeNames();
  EXPECT_EQ(names.size(), 5u);
  for (const std::string& name : names) {
    SetCurrentTheme(name);
    EXPECT_EQ(ActiveThemeName(), name);
    for (const std::string& other : names) EXPECT_EQ(ThemeReferenceCount(other), other == name ? 1 : 0) << name << " / " << other;
    for (TWinControl* window : {static_cast<TWinControl*>(form_), floating->Parent(), static_cast<TWinControl*>(popup.get())})
      RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    driver_->Settle();
  }
  SetCurrentTheme(start);
  EXPECT_EQ(ActiveThemeName(), start);
}

class ToolbarSettingsTest : public ToolbarTest {
 protected:
  // A registered drawing theme neither the default nor the active one: the registry keeps its
  // entries for the whole run, so the tests choose among the program's themes rather than add one
  // the tests after them would count.
  ToolbarSettingsTest() : startTheme_(ActiveThemeName()) {
    for (const std::string& name : RegisteredThemeNames())
      if (second_.empty() && name != "Default" && name != startTheme_) second_ = name;
  }
  ~ToolbarSettingsTest() override { SetCurrentTheme(startTheme_); }
  static std::string StoredTheme() { return CreateIniStorage()->ReadString("ThemeInfo", "ThemeName", "(none)"); }
  static void StoreTheme(const std::string& Name) { CreateIniStorage()->WriteString("ThemeInfo", "ThemeName", Name); }

  std::string startTheme_;
  std::string second_;
};

TEST_F(ToolbarSettingsTest, PositionsRoundTripUnderTheToolbarsName) {
  TrpToolbar saved(nullptr);
  saved.SetName("Main");
  saved.SetFloatingPosition(TPoint{120, 340});
  saved.SetDockPos(56);
  saved.SetDockRow(2);
  saved.SavePosition(CreateIniStorage().get());
  std::unique_ptr<TrpIniStorage> storage = CreateIniStorage();
  EXPECT_EQ(storage->ReadInteger("ToolbarMain", "FloatingPositionX", 0), 120);
  EXPECT_EQ(storage->ReadInteger("ToolbarMain", "DockRow", 0), 2);
  TrpToolbar loaded(nullptr);
  loaded.SetName("Main");
  loaded.LoadPosition(storage.get());
  EXPECT_EQ(loaded.FloatingPosition(), (TPoint{120, 340}));
  EXPECT_EQ(loaded.DockPos(), 56);
  EXPECT_EQ(loaded.DockRow(), 2);
  loaded.SetCurrentDock(dock_);   // the dock places it where it was saved
  EXPECT_EQ(loaded.Left(), 56);
  // Nothing saved under another name: the toolbar keeps where it is.
  TrpToolbar other(nullptr);
  other.SetName("Other");
  other.SetDockRow(1);
  other.LoadPosition(storage.get());
  EXPECT_EQ(other.DockRow(), 1);
  EXPECT_EQ(other.DockPos(), -1);
}

// A settings file holding a row and a position no dock has: the bar takes the last row a dock can
// have and arranges at once after the bars of the other rows (a row of 2147483647 made every start
// hang); a floating bar saved off the screen (a larger one) comes onto the work area.
TEST_F(ToolbarSettingsTest, StoredPlacesBeyondTheDockAndTheScreenAreBroughtIn) {
  WriteRawFile(GetSystemFolder() + "/DUzodive.ini",
               "[ToolbarMain]\r\nDockRow=2147483647\r\nDockPos=2147483647\r\n"
               "FloatingPositionX=5000\r\nFloatingPositionY=-4000\r\n");
  std::unique_ptr<TrpIniStorage> storage = CreateIniStorage();
  auto* first = new TrpToolbar(form_);
  first->Init(form_);
  first->AddButton()->SetCaption("First");
  first->SetCurrentDock(dock_);
  auto* bar = new TrpToolbar(form_);
  bar->SetName("Main");
  bar->Init(form_);
  bar->AddButton()->SetCaption("Main");
  bar->SetCurrentDock(dock_);
  form_->Show();
  bar->LoadPosition(storage.get());
  EXPECT_EQ(bar->DockRow(), 255);
  EXPECT_EQ(bar->DockPos(), 32767);
  EXPECT_EQ(bar->EffectiveDockRow(), 1);
  EXPECT_EQ(bar->Top(), first->Height());
  EXPECT_LT(bar->Left(), dock_->Width());

  bar->SetFloating(true);
  bar->LoadPosition(storage.get());
  TWinControl* window = bar->Parent();
  const TRect screen = Screen->WorkAreaRect();
  EXPECT_GE(window->Left(), screen.Left);
  EXPECT_GE(window->Top(), screen.Top);
  EXPECT_LE(window->Left() + window->Width(), screen.Right);
  EXPECT_LE(window->Top() + window->Height(), screen.Bottom);
  EXPECT_EQ(bar->FloatingPosition(), (TPoint{window->Left(), window->Top()}));
}

TEST_F(ToolbarSettingsTest, TheThemeIsReadOnceAndSavedOnlyWhenItChanges) {
  TrpToolbar first(nullptr);   // the process's first report toolbar has read the theme by now
  ASSERT_FALSE(second_.empty());
  StoreTheme(second_);
  TrpToolbar second(nullptr);
  EXPECT_EQ(ActiveThemeName(), startTheme_);   // not read again
  TrpThemeManager::LoadTheme();
  EXPECT_EQ(ActiveThemeName(), second_);

  struct Case {
    std::string name;
    std::string current;   // afterwards
    std::string stored;
  };
  const Case cases[] = {{second_, second_, "sentinel"},   // the current one: nothing written
                        {"Default", "Default", "Default"},
                        {"NoSuchTheme", "Default", "Default"}};   // unknown: the current name is stored
  for (const Case& c : cases) {
    StoreTheme("sentinel");
    TrpThemeManager::SetTheme(c.name);
    EXPECT_EQ(TrpThemeManager::GetThemeName(), c.current) << c.name;
    EXPECT_EQ(StoredTheme(), c.stored) << c.name;
  }
}

// Every start loads the saved theme: loading is not setting, so the settings file (comments, lines
// before the first section and all) stays byte for byte, also when the name is not registered.
TEST_F(ToolbarSettingsTest, LoadingTheSavedThemeWritesNothing) {
  const std::string file = GetSystemFolder() + "/DUzodive.ini";
  ASSERT_FALSE(second_.empty());
  for (const std::string& name : {second_, std::string("NoSuchTheme")}) {
    const std::string bytes = "; the user's note\r\nstray=1\r\n[ThemeInfo]\r\nThemeName=" + name + "\r\n";
    WriteRawFile(file, bytes);
    SetCurrentTheme(startTheme_);
    TrpThemeManager::LoadTheme();
    EXPECT_EQ(ActiveThemeName(), name == second_ ? name : startTheme_) << name;
    EXPECT_EQ(ReadRawFile(file), bytes) << name;
  }
}

}  // namespace
