// The class-level hooks that choose the classes of the parts a toolbar, a popup window and a popup
// menu make in their constructors: each class's own answer, a descendant's answer taking effect,
// a class of the wrong kind refused before anything is made, and a part that raises leaving
// nothing of those made before it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/runtime/exceptions.h"
#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_popup.h"
#include "toolbar/themed_bars/rp_tbt_popup_menu.h"
#include "toolbar/themed_bars/rp_tbt_toolbar.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace hooktest {

class OwnRootItem : public TrpTBTRootItem {
  PR_CLASS(OwnRootItem, TrpTBTRootItem)

 public:
  using TrpTBTRootItem::TrpTBTRootItem;
};
class OwnChevronItem : public TrpTBChevronItem {
  PR_CLASS(OwnChevronItem, TrpTBChevronItem)

 public:
  using TrpTBChevronItem::TrpTBChevronItem;
};
class OwnToolbarView : public TrpTBTToolbarView {
  PR_CLASS(OwnToolbarView, TrpTBTToolbarView)

 public:
  using TrpTBTToolbarView::TrpTBTToolbarView;
};
class OwnPopupView : public TrpTBTPopupView {
  PR_CLASS(OwnPopupView, TrpTBTPopupView)

 public:
  using TrpTBTPopupView::TrpTBTPopupView;
};
// A view whose making raises: the toolbar's last part, made after its items and chevron.
class RaisingToolbarView : public TrpTBTToolbarView {
  PR_CLASS(RaisingToolbarView, TrpTBTToolbarView)

 public:
  explicit RaisingToolbarView(TComponent* AOwner) : TrpTBTToolbarView(AOwner) {
    throw Exception("the view could not be made");
  }
};
PR_IMPLEMENT_CLASS(OwnRootItem)
PR_IMPLEMENT_CLASS(OwnChevronItem)
PR_IMPLEMENT_CLASS(OwnToolbarView)
PR_IMPLEMENT_CLASS(OwnPopupView)
PR_IMPLEMENT_CLASS(RaisingToolbarView)

// Answers all three of its own classes.
class OwnPartsBar : public TrpTBTToolbar {
 public:
  explicit OwnPartsBar(TComponent* AOwner) : TrpTBTToolbar(AOwner, ClassesOf<OwnPartsBar>()) {}
  static TClass GetItemsClass() { return ClassOf<OwnRootItem>(); }
  static TClass GetChevronItemClass() { return ClassOf<OwnChevronItem>(); }
  static TClass GetViewClass() { return ClassOf<OwnToolbarView>(); }
};
// Answers a view class that is no toolbar view.
class WrongViewBar : public TrpTBTToolbar {
 public:
  explicit WrongViewBar(TComponent* AOwner) : TrpTBTToolbar(AOwner, ClassesOf<WrongViewBar>()) {}
  static TClass GetViewClass() { return ClassOf<TrpTBRootItem>(); }
};
class RaisingViewBar : public TrpTBTToolbar {
 public:
  explicit RaisingViewBar(TComponent* AOwner) : TrpTBTToolbar(AOwner, ClassesOf<RaisingViewBar>()) {}
  static TClass GetViewClass() { return ClassOf<RaisingToolbarView>(); }
};
class OwnViewWindow : public TrpTBTPopupWindow {
 public:
  OwnViewWindow(TComponent* AOwner, TrpTBView* AUpperView, TrpTBCustomItem* AItem, bool ADesignMode)
      : TrpTBTPopupWindow(AOwner, AUpperView, AItem, ADesignMode, GetViewClass()) {}
  static TrpTBPopupViewClass GetViewClass() { return &MakePopupView<OwnPopupView>; }
};
class OwnRootMenu : public TrpTBTPopupMenu {
 public:
  explicit OwnRootMenu(TComponent* AOwner) : TrpTBTPopupMenu(AOwner, GetRootItemClass()) {}
  static TClass GetRootItemClass() { return ClassOf<OwnRootItem>(); }
};
// A themed menu answering the plain root item class, which its ThemedItems could not answer.
class PlainRootMenu : public TrpTBTPopupMenu {
 public:
  explicit PlainRootMenu(TComponent* AOwner) : TrpTBTPopupMenu(AOwner, TrpTBPopupMenu::GetRootItemClass()) {}
};

class ClassHooksTest : public uitest::UiTest {
 protected:
  ClassHooksTest() : form_(NewForm("HookForm")) { CurrentTheme(); }

  template <class Bar>
  static TClass ViewOf(TForm* Form) {
    std::unique_ptr<Bar, TObjectDeleter> bar(new Bar(Form));
    return bar->View()->ClassType();
  }
  template <class Window>
  TClass PopupViewOf() {
    std::unique_ptr<Window, TObjectDeleter> window(new Window(nullptr, nullptr, &root_, false));
    return window->View()->ClassType();
  }
  template <class Menu>
  static TClass RootOf(TForm* Form) {
    std::unique_ptr<Menu, TObjectDeleter> menu(new Menu(Form));
    return menu->Items()->ClassType();
  }

  TForm* form_;
  TrpTBRootItem root_{nullptr};
};

TEST_F(ClassHooksTest, EachClassMakesItsPartsOfTheClassesItAnswers) {
  const struct {
    const char* what;
    std::function<TClass()> made;
    TClass expected;
  } cases[] = {
      {"toolbar view", [&] { return ViewOf<TrpTBCustomToolbar>(form_); }, ClassOf<TrpTBToolbarView>()},
      {"themed toolbar view", [&] { return ViewOf<TrpTBTToolbar>(form_); }, ClassOf<TrpTBTToolbarView>()},
      {"descendant's toolbar view", [&] { return ViewOf<OwnPartsBar>(form_); }, ClassOf<OwnToolbarView>()},
      {"popup view", [&] { return PopupViewOf<TrpTBPopupWindow>(); }, ClassOf<TrpTBPopupView>()},
      {"themed popup view", [&] { return PopupViewOf<TrpTBTPopupWindow>(); }, ClassOf<TrpTBTPopupView>()},
      {"chevron popup view", [&] { return PopupViewOf<TrpTBTChevronPopupWindow>(); }, ClassOf<TrpTBTPopupView>()},
      {"descendant's popup view", [&] { return PopupViewOf<OwnViewWindow>(); }, ClassOf<OwnPopupView>()},
      {"menu root", [&] { return RootOf<TrpTBPopupMenu>(form_); }, ClassOf<TrpTBRootItem>()},
      {"themed menu root", [&] { return RootOf<TrpTBTPopupMenu>(form_); }, ClassOf<TrpTBTRootItem>()},
      {"descendant's menu root", [&] { return RootOf<OwnRootMenu>(form_); }, ClassOf<OwnRootItem>()},
  };
  for (const auto& c : cases) EXPECT_EQ(c.made()->ClassName(), c.expected->ClassName()) << c.what;
}

TEST_F(ClassHooksTest, ADescendantsItemsAndChevronAreWiredLikeTheDefaultOnes) {
  auto* bar = new OwnPartsBar(form_);
  EXPECT_EQ(bar->Items()->ClassType(), ClassOf<OwnRootItem>());
  EXPECT_EQ(bar->ChevronItem()->ClassType(), ClassOf<OwnChevronItem>());
  EXPECT_EQ(bar->ChevronItem()->LinkSubitems(), bar->Items());
  EXPECT_EQ(bar->View()->SourceItem(), bar->Items());
  EXPECT_EQ(bar->View()->HostControl(), bar);
  FreeObject(bar);
}

TEST_F(ClassHooksTest, AClassOfTheWrongKindIsRefused) {
  EXPECT_THROW(FreeObject(new WrongViewBar(form_)), EInvalidCast);
  EXPECT_THROW(FreeObject(new PlainRootMenu(form_)), EInvalidCast);
  EXPECT_EQ(form_->ComponentCount(), 0) << "nothing is left behind";
}

// The items (owned by no component) and the chevron made before the view are freed when making
// the view raises: the sanitizer's leak check fails the program otherwise.
TEST_F(ClassHooksTest, APartThatRaisesLeavesNothingOfTheOthers) {
  EXPECT_THROW(FreeObject(new RaisingViewBar(form_)), Exception);
  EXPECT_EQ(form_->ComponentCount(), 0);
}

}  // namespace hooktest
