// A form image written by hand from the docs (toolbar_form.form beside this file: a dock with two
// toolbars, a submenu, separators, an action-linked item, a control item, a themed edit item and a
// popup menu with images) read with the platform's form reader, shown, written back and read
// again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "platform/classes/streams/file_stream.h"
#include "platform/ui/actions/custom_action.h"
#include "platform/ui/startup/ui_classes.h"
#include "platform/ui/actions/shortcuts.h"
#include "platform/ui/forms/application.h"
#include "platform/user/painting/window_capture.h"
#include "platform/user/system/system_parameters.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/items/rp_tb_edit_item.h"
#include "toolbar/themed_bars/rp_tb_classes.h"
#include "toolbar/themed_bars/rp_tbt_dock.h"
#include "toolbar/themed_bars/rp_tbt_item.h"
#include "toolbar/themed_bars/rp_tbt_popup_menu.h"
#include "toolbar/themed_bars/rp_tbt_toolbar.h"
#include "toolbar/views/rp_tb_item_viewer.h"
#include "toolbar/views/rp_tb_popup_window.h"

namespace {

std::string FixtureText() {
  const std::string path = std::string(std::getenv("PR_SOURCE_DIR")) + "/tests/toolbar/themed_bars/toolbar_form.form";
  TFileStream file(path, fmOpenRead | fmShareDenyWrite);
  std::string text(std::size_t(file.Size()), '\0');
  file.ReadBuffer(text.data(), Integer(text.size()));
  return text;
}

// The lines of a text form without their CR.
std::string WithoutCR(std::string text) {
  std::erase(text, '\r');
  return text;
}

// One line per item, indented by depth: class, name, caption, image index, image list, shortcut.
void DescribeItems(TrpTBCustomItem* Parent, int Depth, std::ostringstream& out) {
  for (Integer i = 0; i < Parent->Count(); ++i) {
    TrpTBCustomItem* item = Parent->GetItem(i);
    out << std::string(2 * Depth, ' ') << item->ClassName() << ' ' << item->Name() << " '" << item->Caption() << "' "
        << item->ImageIndex() << ' ' << (item->Images() != nullptr ? item->Images()->Name() : "-") << ' '
        << ShortCutToText(item->ShortCut) << '\n';
    DescribeItems(item, Depth + 1, out);
  }
}

// The bars of the form as a person would list them: each toolbar's dock, row and position, its
// images and items, then the popup menu's.
std::string DescribeBars(TComponent* Form) {
  std::ostringstream out;
  for (const char* name : {"MainBar", "ViewBar"}) {
    auto* bar = dynamic_cast<TrpTBTToolbar*>(Form->FindComponent(name));
    if (bar == nullptr) return "no " + std::string(name);
    out << name << " on " << (bar->CurrentDock() != nullptr ? bar->CurrentDock()->Name() : "-") << " row "
        << bar->DockRow() << " pos " << bar->DockPos() << " images "
        << (bar->Images() != nullptr ? bar->Images()->Name() : "-") << '\n';
    DescribeItems(bar->Items(), 1, out);
  }
  auto* menu = dynamic_cast<TrpTBTPopupMenu*>(Form->FindComponent("BarMenu"));
  if (menu == nullptr) return "no BarMenu";
  out << "BarMenu images " << (menu->Items()->SubMenuImages() != nullptr ? menu->Items()->SubMenuImages()->Name() : "-")
      << '\n';
  DescribeItems(menu->Items(), 1, out);
  return out.str();
}

// The pixels of colour Color inside R (client coordinates of Wnd).
int CountPixels(HWND Wnd, const TRect& R, COLORREF Color) {
  int count = 0;
  for (Integer y = R.Top; y < R.Bottom; ++y)
    for (Integer x = R.Left; x < R.Right; ++x) count += user::ClientPixel(Wnd, x, y) == Color ? 1 : 0;
  return count;
}

class ToolbarFormImageTest : public uitest::UiTest {
 protected:
  ToolbarFormImageTest() {
    RegisterUiClasses();
    RegisterToolbarClasses();
  }

  TForm* ReadShown(const std::string& Text) {
    TForm* form = NewForm("", false);
    uitest::ReadFormImageText(Text, form);
    form->Show();
    driver_->Settle();
    return form;
  }
};

TEST_F(ToolbarFormImageTest, AHandWrittenImageReadsShowsAndWritesBackAsWritten) {
  const std::string fixture = FixtureText();
  TForm* form = ReadShown(fixture);

  const std::string bars = DescribeBars(form);
  EXPECT_EQ(bars,
            "MainBar on TopDock row 0 pos 0 images Glyphs\n"
            "  TrpTBTSubmenuItem FileMenu '&File' -1 - \n"
            "    TrpTBTItem NewItem '&New' 0 - Ctrl+N\n"
            "    TrpTBTSeparatorItem FileSep '' -1 - \n"
            "    TrpTBTItem ExitItem 'E&xit' -1 - \n"
            "  TrpTBTSeparatorItem BarSep '' -1 - \n"
            "  TrpTBTItem SaveItem '&Save' 1 - Ctrl+S\n"
            "  TrpTBControlItem PageItem '' -1 - \n"
            "  TrpTBTEditItem FindItem '' -1 - \n"
            "ViewBar on TopDock row 1 pos 8 images -\n"
            "  TrpTBTItem ZoomItem '&Zoom' -1 - \n"
            "BarMenu images Glyphs\n"
            "  TrpTBTItem CopyItem '&Copy' 0 - Ctrl+C\n"
            "  TrpTBTItem PasteItem '&Paste' 1 - \n");

  // The control item hosts the edit; the edit item keeps its box; the popup menu's images are its
  // root item's, not the class library's menu images.
  auto* page = static_cast<TrpTBControlItem*>(form->FindComponent("PageItem"));
  EXPECT_EQ(page->Control(), form->FindComponent("PageEdit"));
  auto* find = static_cast<TrpTBEditItem*>(form->FindComponent("FindItem"));
  EXPECT_EQ(find->EditCaption(), "Find:");
  EXPECT_EQ(find->EditWidth(), 80);
  EXPECT_EQ(find->Text(), "pay");
  auto* menu = static_cast<TrpTBTPopupMenu*>(form->FindComponent("BarMenu"));
  EXPECT_EQ(static_cast<TPopupMenu*>(menu)->TMenu::Images(), nullptr);
  auto* bar = static_cast<TrpTBTToolbar*>(form->FindComponent("MainBar"));
  EXPECT_EQ(bar->PopupMenu(), menu);
  EXPECT_FALSE(bar->Items()->GetItem(2)->IsCaptionStored());   // the action's caption

  // Shown: the action-linked item draws the action's image (the green disk) in its middle.
  const TRect save = bar->ItemRect(bar->Items()->GetItem(2));
  EXPECT_EQ(user::ClientPixel(bar->Handle(), (save.Left + save.Right) / 2, (save.Top + save.Bottom) / 2),
            RGB(0x10, 0x90, 0x30));

  // The popup menu shows its entries' images: the page beside Copy, the disk beside Paste.
  {
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, nullptr, 0);
    std::unique_ptr<TrpTBPopupWindow, TObjectDeleter> popup(
        menu->Items()->CreatePopup(nullptr, nullptr, false, false, false, TPoint{200, 150}, 0));
    Application->ProcessMessages();
    SystemParametersInfoA(SPI_SETMENUANIMATION, 0, reinterpret_cast<void*>(1), 0);
    user::SaveWindowPng(popup->WindowHandle(), testing::TempDir() + "toolbar_form_menu.png");
    ASSERT_EQ(popup->View()->ViewerCount(), 2);
    EXPECT_GT(CountPixels(popup->WindowHandle(), popup->View()->Viewers(0)->Bounds, RGB(0x60, 0x90, 0xE0)), 40);
    EXPECT_GT(CountPixels(popup->WindowHandle(), popup->View()->Viewers(1)->Bounds, RGB(0x10, 0x90, 0x30)), 40);
  }

  // Written back: the hand-written image, less what the storage rules leave out (the action's
  // caption, LastDock while docked).
  std::string expected = WithoutCR(fixture);
  for (const char* dropped : {"      LastDock = TopDock\n", "        Caption = '&Save'\n"}) {
    const std::size_t at = expected.find(dropped);
    ASSERT_NE(at, std::string::npos) << dropped;
    expected.erase(at, std::string(dropped).size());
  }
  const std::string written = WithoutCR(uitest::FormImageText(form));
  EXPECT_EQ(written, expected);

  // Read again (into a form of its own): the same bars.
  form->SetName("FirstReading");
  TForm* again = ReadShown(written);
  EXPECT_EQ(DescribeBars(again), bars);
}

// Whether the text form of Component has Line (indentation included, CR LF dropped).
bool Writes(TComponent* Component, const std::string& Line) {
  return WithoutCR(uitest::FormImageText(Component)).find("\n" + Line + "\n") != std::string::npos;
}

TEST_F(ToolbarFormImageTest, WhatAnActionSuppliesIsNotWrittenWhatTheItemSetsIs) {
  TForm* form = NewForm("Owner", false);
  auto* action = new TAction(form);
  action->SetName("Act");
  action->SetCaption("&Act");
  action->SetChecked(true);
  action->SetEnabled(false);
  action->SetHelpContext(7);
  action->SetHint("Acts");
  action->SetImageIndex(3);
  action->SetShortCut(16449);
  action->SetVisible(false);
  action->SetAutoCheck(true);
  auto* menu = new TrpTBTPopupMenu(form);
  menu->SetName("Menu");
  auto* item = new TrpTBTItem(form);
  item->SetName("Linked");
  menu->Items()->Add(item);
  item->SetAction(action);
  const std::string linkedOnly = WithoutCR(uitest::FormImageText(form));
  EXPECT_NE(linkedOnly.find("    object Linked: TrpTBTItem\n      Action = Act\n    end\n"), std::string::npos)
      << linkedOnly;

  // An item's own value is written (a default value, as always, is not).
  struct Case {
    const char* line;
    void (*set)(TrpTBTItem*);
  };
  const Case cases[] = {
      {"      Caption = 'Mine'", [](TrpTBTItem* i) { i->SetCaption("Mine"); }},
      {"      HelpContext = 9", [](TrpTBTItem* i) { i->HelpContext = 9; }},
      {"      Hint = 'Mine'", [](TrpTBTItem* i) { i->Hint = "Mine"; }},
      {"      ImageIndex = 4", [](TrpTBTItem* i) { i->SetImageIndex(4); }},
      {"      ShortCut = 16450", [](TrpTBTItem* i) { i->ShortCut = 16450; }},
  };
  for (const Case& c : cases) {
    c.set(item);
    EXPECT_TRUE(Writes(form, c.line)) << c.line;
  }
  EXPECT_FALSE(item->IsAutoCheckStored() || item->IsCheckedStored() || item->IsEnabledStored() ||
               item->IsVisibleStored());
  item->AutoCheck = false;
  item->SetChecked(false);
  item->SetEnabled(true);
  item->SetVisible(true);
  EXPECT_TRUE(item->IsAutoCheckStored() && item->IsCheckedStored() && item->IsEnabledStored() &&
              item->IsVisibleStored());
  EXPECT_TRUE(Writes(form, "      Action = Act"));
}

TEST_F(ToolbarFormImageTest, ABarWritesItsSizeOnlyOnAFormAndItsLastDockOnlyAwayFromIt) {
  TForm* form = NewForm("Owner");
  auto* dock = new TrpTBTDock(form);
  dock->SetName("Dock");
  dock->SetParent(form);
  auto* bar = new TrpTBTToolbar(form);
  bar->SetName("Bar");
  bar->SetParent(form);
  bar->SetLastDock(dock);
  EXPECT_TRUE(Writes(form, "    LastDock = Dock"));
  EXPECT_TRUE(Writes(bar, "  Width = " + std::to_string(bar->Width())));

  bar->SetCurrentDock(dock);
  EXPECT_FALSE(Writes(form, "    LastDock = Dock"));
  EXPECT_FALSE(Writes(bar, "  Width = " + std::to_string(bar->Width())));
  EXPECT_FALSE(Writes(bar, "  Height = " + std::to_string(bar->Height())));

  bar->SetFloating(true);
  EXPECT_TRUE(Writes(form, "    LastDock = Dock"));
  EXPECT_FALSE(Writes(bar, "  Width = " + std::to_string(bar->Width())));

  // Switches only when they differ from their defaults; a menu bar's come with it.
  EXPECT_FALSE(Writes(bar, "  MenuBar = False"));
  EXPECT_FALSE(Writes(bar, "  ShrinkMode = tbsmChevron"));
  EXPECT_EQ(WithoutCR(uitest::FormImageText(bar)).find("ChevronHint"), std::string::npos);
  bar->SetMenuBar(true);
  bar->SetChevronHint("More|");
  for (const char* line : {"  ChevronHint = 'More|'", "  CloseButton = False", "  FullSize = True", "  MenuBar = True",
                           "  ProcessShortCuts = True", "  ShrinkMode = tbsmWrap"})
    EXPECT_TRUE(Writes(bar, line)) << line;
}

}  // namespace
