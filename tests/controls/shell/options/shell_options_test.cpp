// Option sets reload their own view only (0xB140, also for an unchanged value), the tool-tip
// handler runs only on a change; drag settings' effect bits; the drop source's answers for every
// key state.
#include "controls/shell/options/kx_shell_options.h"

#include <gtest/gtest.h>

#include "controls/shell/items/kx_shell_messages.h"
#include "platform/core/runtime/units.h"
#include "platform/os/locale/locale.h"
#include "platform/shims/ole/ole_types.h"
#include "platform/ui/forms/application.h"
#include "platform/shims/shell/shell_types.h"
#include "platform/ui/controls/custom_control.h"
#include "platform/ui/forms/form.h"
#include "platform/user/messages/message_ids.h"
#include "tests/support/ui/ui_test_fixture.h"

namespace {

// The forms need the class library's units for the program's life.
class ShellOptionsUnits : public ::testing::Environment {
 public:
  // GoogleTest calls this once, before the first test, so both units are up by the time a fixture
  // builds its form.
  void SetUp() override { InitializeUnits({LocaleUnit, FormsUnit}); }
  void TearDown() override { FinalizeUnits(); }
};

// GoogleTest takes ownership of the environment and deletes it, so nothing here may. The
// namespace-scope initializer registers it before the tests are run.
const auto* const kShellOptionsUnits = ::testing::AddGlobalTestEnvironment(new ShellOptionsUnits);

// Counts the option sets' reload messages.
class TReloadCounter final : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  void WndProc(TMessage& Message) override {
    // The message is counted and still passed on, so the control's own handling is unchanged.
    if (Message.Msg == KXSM_OPTIONSCHANGED) ++reloads;
    TCustomControl::WndProc(Message);
  }
  int reloads = 0;
};

class ShellOptionsTest : public uitest::UiTest {
 protected:
  // Each view gets the form as owner and as parent. The tests keep plain pointers and don't delete
  // them.
  TReloadCounter* NewView() {
    auto* view = new TReloadCounter(form_);
    view->SetParent(form_);
    return view;
  }
  TForm* form_ = NewForm("Host");
};

TEST_F(ShellOptionsTest, OptionSetsReloadTheirOwnViewAndTheToolTipHandlerRunsOnChange) {
  TReloadCounter *view = NewView(), *other = NewView();
  // The two sets are tied to different views, so the counters tell which view a reload went to.
  TkxShellListViewOptions options(view), source(other);
  int toolTips = 0;
  options.OnShowToolTipChanged = [&](TObject* sender) {
    EXPECT_EQ(sender, &options);
    ++toolTips;
  };
  EXPECT_EQ(options.EnumFlags(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS);
  // Hidden items are off already, as the flags above lack SHCONTF_INCLUDEHIDDEN, yet the reload is
  // sent.
  options.SetShowHidden(false);
  EXPECT_EQ(view->reloads, 1) << "an unchanged value still reloads";
  options.SetShowNonFolders(false);
  EXPECT_EQ(options.EnumFlags(), SHCONTF_FOLDERS);
  // Tool tips start switched on, so setting true is no change and the handler stays silent; the
  // false below is the first change.
  options.SetShowToolTip(true);
  EXPECT_EQ(toolTips, 0);
  options.SetShowToolTip(false);
  EXPECT_EQ(toolTips, 1);

  source.SetShowHidden(true);
  source.AutoNavigate = false;
  source.ContextMenus = false;
  // The setters above have already reloaded both views, so Assign is measured against these
  // counts.
  const int sourceReloads = other->reloads, reloads = view->reloads;
  options.Assign(&source);
  // One Assign gives one reload, however many values it copies.
  EXPECT_EQ(view->reloads, reloads + 1);
  EXPECT_EQ(other->reloads, sourceReloads);
  // Files were switched off in options above; the source still has them on, so Assign brings the
  // flag back along with the hidden one.
  EXPECT_EQ(options.EnumFlags(), SHCONTF_FOLDERS | SHCONTF_NONFOLDERS | SHCONTF_INCLUDEHIDDEN);
  EXPECT_TRUE(options.ShowToolTip());
  // Assign turns tool tips from false to the source's true, which is a change, so the handler runs
  // a second time.
  EXPECT_EQ(toolTips, 2);
  EXPECT_FALSE(options.AutoNavigate);
  EXPECT_FALSE(options.ContextMenus);

  TkxShellTreeViewOptions tree(nullptr);
  tree.Assign(&source);   // no window: no message, no failure
  EXPECT_TRUE(tree.ShowHidden());
}

TEST_F(ShellOptionsTest, DragSettingsGiveTheirEffectBitsAndReportChangesOnly) {
  TkxDragDropSettings settings;
  int changes = 0;
  settings.OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(settings.DefaultEffectFlags(), DROPEFFECT_MOVE);
  EXPECT_EQ(settings.AllowedEffectFlags(), DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
  // DropEffect is a set held as bits numbered by the enumerators, while DefaultDropEffect is a
  // single enumerator. Both are translated to DROPEFFECT values: only bit deLink set gives
  // DROPEFFECT_LINK.
  settings.DropEffect = 1 << deLink;
  settings.DefaultDropEffect = deCopy;
  EXPECT_EQ(settings.AllowedEffectFlags(), DROPEFFECT_LINK);
  EXPECT_EQ(settings.DefaultEffectFlags(), DROPEFFECT_COPY);
  settings.SetAllowDragObjects(true);
  // Neither the two plain assignments above nor setting the value already held reports a change.
  EXPECT_EQ(changes, 0);
  settings.SetAllowDragObjects(false);
  EXPECT_EQ(changes, 1);
}

TEST_F(ShellOptionsTest, TheDropSourceCancelsOnEscapeGoesOnWithLeftOrRightAndDropsOtherwise) {
  TInterfacePtr<TkxDropSource> source(new TkxDropSource(nullptr));
  // Escape wins over the buttons. Without it, left or right held keeps the drag going, even with
  // the middle button down as well; the middle button alone counts as a release and drops.
  const struct {
    bool escape;
    DWORD keys;
    HRESULT expected;
  } cases[] = {
      {true, MK_LBUTTON, DRAGDROP_S_CANCEL}, {true, 0, DRAGDROP_S_CANCEL},
      {false, MK_LBUTTON, S_OK},             {false, MK_RBUTTON, S_OK},
      {false, MK_MBUTTON, DRAGDROP_S_DROP},  {false, 0, DRAGDROP_S_DROP},
      {false, MK_LBUTTON | MK_MBUTTON, S_OK},
  };
  for (const auto& c : cases) EXPECT_EQ(source->QueryContinueDrag(c.escape, c.keys), c.expected) << c.keys;
  // This answer leaves the drawing of the drag cursors to OLE.
  EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
}

}  // namespace
