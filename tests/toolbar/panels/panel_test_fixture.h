// The panel controls' tests: a shown form, the platform clock moved in 10 ms steps, and a theme
// that records the button faces it is asked to draw (the Default theme's look otherwise).
#pragma once

#include <string>
#include <vector>

#include "tests/support/ui/ui_test_fixture.h"
#include "toolbar/panels/rp_tbt_button.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"
#include "toolbar/themes/default/rp_tbt_default_theme.h"
#include "toolbar/themes/rp_tbt_themes.h"

namespace paneltest {

struct DrawnFace {
  TRect rect;
  TrpTBTItemDrawInfo info;
};

class RecordingTheme : public TrpTBTDefaultTheme {
 public:
  explicit RecordingTheme(const std::string& Name) : TrpTBTDefaultTheme(Name) {}
  void DrawButton(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo) override {
    faces.push_back({ARect, ItemInfo});
    TrpTBTDefaultTheme::DrawButton(Canvas, ARect, ItemInfo);
  }
  void DrawCaption(TCanvas* Canvas, const TRect& ARect, const TrpTBTItemDrawInfo& ItemInfo, const std::string& Text,
                   UINT Format, bool Rotated) override {
    captionFormats.push_back(Format);
    TrpTBTDefaultTheme::DrawCaption(Canvas, ARect, ItemInfo, Text, Format, Rotated);
  }
  std::vector<DrawnFace> faces;
  std::vector<UINT> captionFormats;
};

inline RecordingTheme*& CurrentRecordingTheme() {
  static RecordingTheme* theme = nullptr;
  return theme;
}

class PanelTest : public uitest::UiTest {
 protected:
  // The recording theme is made current for the test and released after it, the theme that was
  // current before restored.
  PanelTest() : previousTheme_(ActiveThemeName()) {
    if (!IsThemeRegistered("PanelRecording")) RegisterTheme("PanelRecording", NewTheme<RecordingTheme>);
    SetCurrentTheme("PanelRecording");
    theme_ = static_cast<RecordingTheme*>(CurrentTheme());
    CurrentRecordingTheme() = theme_;
    form_ = NewForm("PanelForm");
    form_->SetBounds(50, 50, 400, 300);
  }
  ~PanelTest() override {
    CurrentRecordingTheme() = nullptr;
    SetCurrentTheme(previousTheme_);
  }

  template <class T = TrpTBTButton>
  T* NewPanel(const std::string& name, const TRect& bounds, const std::string& caption = "") {
    T* control = NewObject<T>(form_);
    control->SetName(name);
    control->SetParent(form_);
    control->SetCaption(caption);
    control->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    driver_->Settle();
    return control;
  }
  // Moves the platform clock on by ms in 10 ms steps, handling what comes due after each step.
  void Advance(int ms) {
    for (int t = 0; t < ms; t += 10) {
      clock_.Advance(10);
      driver_->Settle();
    }
  }

  std::string previousTheme_;
  RecordingTheme* theme_ = nullptr;
  TForm* form_ = nullptr;
};

}  // namespace paneltest
