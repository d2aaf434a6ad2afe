// The margins around a panel control's content and the small routines the panel controls share.
#pragma once

#include "platform/classes/components/event.h"
#include "platform/classes/components/persistent.h"
#include "platform/classes/type_info/type_info.h"
#include "platform/gdi/objects/gdi_types.h"
#include "platform/ui/controls/control_types.h"

class TCanvas;
class TControl;
class TrpTBTPanelObject;

// Pixels kept free on each side.  A writer tells OnChange only when the value changes; Assign
// copies the four values from other margins (anything else raises the conversion error) and then
// tells OnChange once.
class TrpTBTControlMargins : public TPersistent {
  PR_CLASS(TrpTBTControlMargins, TPersistent)

 public:
  void Assign(TPersistent* Source) override;

  Integer Left() const { return left_; }
  void SetLeft(Integer Value) { Store(left_, Value); }
  Integer Top() const { return top_; }
  void SetTop(Integer Value) { Store(top_, Value); }
  Integer Right() const { return right_; }
  void SetRight(Integer Value) { Store(right_, Value); }
  Integer Bottom() const { return bottom_; }
  void SetBottom(Integer Value) { Store(bottom_, Value); }

  TNotifyEvent OnChange;

 protected:
  void Changed();

 private:
  void Store(Integer& Field, Integer Value);

  Integer left_ = 0;
  Integer top_ = 0;
  Integer right_ = 0;
  Integer bottom_ = 0;
};

// R.Left += Left, R.Top += Top, R.Right -= Right, R.Bottom -= Bottom.
void ApplyControlMargins(TRect& R, const TrpTBTControlMargins& Margins);
void ApplyTextMargins(TRect& R, const TRect& M);
// True when the screen's active control is Control or lies inside it.
bool ContainsFocus(TControl* Control);
// A focus rectangle drawn with black text and white background colours (both restored).
void DrawFocusFrame(TCanvas* Canvas, const TRect& R);
// The control's alignment, left and right exchanged under right-to-left alignment.
TAlignment GetRealAlignment(const TrpTBTPanelObject* Control);

// DrawText flags by alignment and by wrapping, as a text object paints.
PR_ENUM(TTextWrapping, twNone, twEndEllipsis, twPathEllipsis, twWrap)
UINT AlignFlags(TAlignment Alignment);
UINT WrapFlags(TTextWrapping Wrapping);
