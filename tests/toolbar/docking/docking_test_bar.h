// A dockable window whose content size, shrink mode and minimum length the test chooses, and a
// form with a dock along its top (400 x 300 client pixels) to put it on.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/docking/rp_tb_dockable_window.h"

namespace dockingtest {

class TestBar : public TrpTBCustomDockableWindow {
 public:
  explicit TestBar(TComponent* AOwner) : TrpTBCustomDockableWindow(AOwner) {}
  TSize Base{50, 20};
  TrpTBShrinkMode Shrink = tbsmNone;
  Integer MinLength = 0;
  void GetBaseSize(TSize& Size) override { Size = Base; }
  void CalcSize(bool, TrpTBDockType, bool, TrpTBDock*, TSize& Size) override { Size = Base; }
  TrpTBShrinkMode GetShrinkMode() override { return Shrink; }
  void GetMinShrinkSize(Integer& Length) override { Length = MinLength; }
};

class DockingTest : public uitest::UiTest {
 protected:
  DockingTest() : form_(NewForm("DockForm")) {
    form_->SetClientWidth(400);
    form_->SetClientHeight(300);
    dock_ = NewDock("TopDock", dpTop);
  }
  TrpTBDock* NewDock(const std::string& Name, TrpTBDockPosition Position) {
    auto* dock = new TrpTBDock(form_);
    dock->SetName(Name);
    dock->SetPosition(Position);
    dock->SetParent(form_);
    return dock;
  }
  // A bar of Width x Height content pixels at (Row, Pos) of Dock (nullptr: on the form).
  TestBar* NewBar(const std::string& Name, TrpTBDock* Dock, Integer Row, Integer Pos, Integer Width = 50,
                  Integer Height = 20) {
    auto* bar = new TestBar(form_);
    bar->SetName(Name);
    bar->Base = TSize{Width, Height};
    bar->SetDockRow(Row);
    bar->SetDockPos(Pos);
    if (Dock != nullptr) bar->SetCurrentDock(Dock);
    else bar->SetParent(form_);
    return bar;
  }

  TForm* form_;
  TrpTBDock* dock_;
};

}  // namespace dockingtest
