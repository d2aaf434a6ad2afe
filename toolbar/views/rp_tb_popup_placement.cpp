/*
 * Turns a proposed popup rectangle into the final one by editing the caller's record in place.
 * PlacePopup runs a short-lived PopupPlacer: the vertical fit comes first, then the rule for
 * submenus or for other popups, and last the slide direction, which is read off the settled
 * position. Width and Height are taken as given, so a popup is moved but not resized.
 */
#include "toolbar/views/rp_tb_popup_placement.h"

#include <algorithm>

#include "platform/ui/controls/control.h"
#include "toolbar/views/rp_tb_view.h"

namespace {

// The comparisons are strict, so a popup whose top equals its item's bottom touches it without
// overlapping.
bool Overlaps(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

bool IsVerticalView(const TrpTBView* View) { return View != nullptr && View->Axis == vaVertical; }

class PopupPlacer {
 public:
  PopupPlacer(TrpTBView* AUpperView, TrpTBPopupPositionRec& AP) : upper_(AUpperView), p_(AP) {}

  void Run(bool& Flipped) {
    FitVertically();
    if (p_.AsSubmenu) PlaceSubmenu(Flipped);
    else PlaceOther();
    ChooseSlide();
  }

 private:
  const TRect& MB() const { return p_.MonitorBounds; }
  const TRect& IR() const { return p_.ItemRect; }
  TRect At(Integer X, Integer Y) const { return TRect{X, Y, X + p_.Width, Y + p_.Height}; }
  bool Hits(Integer X, Integer Y) const { return Overlaps(At(X, Y), IR()); }

  // The upper view's placed viewers that the popup at (X, Y) would hide entirely.
  Integer Covers(Integer X, Integer Y) const {
    if (upper_ == nullptr || upper_->HostControl() == nullptr) return 0;
    const TRect popup = At(X, Y);
    Integer count = 0;
    for (Integer i = 0; i < upper_->ViewerCount(); ++i) {
      TrpTBItemViewer* viewer = upper_->Viewers(i);
      if (!viewer->Placed) continue;
      const TRect& b = viewer->Bounds;
      const TPoint topLeft = upper_->HostControl()->ClientToScreen(TPoint{b.Left, b.Top});
      const TRect r{topLeft.X, topLeft.Y, topLeft.X + b.Right - b.Left, topLeft.Y + b.Bottom - b.Top};
      if (r.Left >= popup.Left && r.Top >= popup.Top && r.Right <= popup.Right && r.Bottom <= popup.Bottom) ++count;
    }
    return count;
  }

  void FitVertically() {
    // Popups of a vertical toolbar lie beside their item, so they skip the flip and are just
    // clamped below.
    if (p_.Y + p_.Height > MB().Bottom && !IsVerticalView(upper_)) {
      // The submenu's content ends level with its item: item bottom 1000, frame 3 and height 300
      // give Y 703, a window bottom of 1003.
      const Integer candidate = p_.AsSubmenu ? IR().Bottom + p_.BorderSize.Y - p_.Height : IR().Top - p_.Height;
      if (candidate >= MB().Top) p_.Y = candidate;
    }
    // The top limit is applied last, so a popup taller than the monitor starts at its top edge.
    p_.Y = std::max(std::min(p_.Y, MB().Bottom - p_.Height), MB().Top);
  }

  void PlaceSubmenu(bool& Flipped) {
    Integer x = p_.X;
    // Runs at most twice, since Opposite is cleared before a repeat. With a monitor from 0, an
    // item at 20..200, frame 3 and width 300, the left try gives 23 - 300 = -277; the second pass
    // returns to the proposed 197.
    for (;;) {
      x = p_.X;
      const bool opposite = p_.Opposite;
      if (!opposite && x + p_.Width <= MB().Right) break;
      x = (upper_ != nullptr ? IR().Left + p_.BorderSize.X : x) - p_.Width;
      if (!opposite) {
        Flipped = true;
        break;
      }
      if (x >= MB().Left) {
        Flipped = true;
        break;
      }
      p_.Opposite = false;   // the left does not fit either: back to the right
    }
    p_.X = std::max(x, MB().Left);
  }

  void PlaceOther() {
    // Puts the left edge at the point: point 100 and width 300 propose -200, which becomes 100.
    if (upper_ == nullptr && p_.Alignment == kPopupAlignRight && p_.X < MB().Left) p_.X += p_.Width;
    if (p_.X + p_.Width > MB().Right) {
      if (upper_ != nullptr || p_.Alignment != kPopupAlignLeft) p_.X = MB().Right - p_.Width;
      else p_.X -= p_.Width;
    }
    p_.X = std::max(p_.X, MB().Left);
    if (!IsVerticalView(upper_)) AvoidItemVertically();
    else AvoidItemHorizontally();
  }

  void AvoidItemVertically() {
    const Integer y = IR().Top - p_.Height;
    // Moves above the item if that fits and either hides fewer toolbar items or ends an overlap.
    if (y >= MB().Top && (Covers(p_.X, y) < Covers(p_.X, p_.Y) || Hits(p_.X, p_.Y))) p_.Y = y;
    if (!Hits(p_.X, p_.Y)) return;
    p_.X = IR().Right + p_.Width <= MB().Right ? IR().Right : IR().Left - p_.Width;
    p_.X = std::max(p_.X, MB().Left);
  }

  // The proposal lies left of the item, so the right side is the alternative here; above or below
  // is the last resort.
  void AvoidItemHorizontally() {
    const Integer x = IR().Right;
    if (x + p_.Width <= MB().Right && (Covers(x, p_.Y) < Covers(p_.X, p_.Y) || Hits(p_.X, p_.Y))) p_.X = x;
    if (!Hits(p_.X, p_.Y)) return;
    p_.Y = IR().Bottom + p_.Height <= MB().Bottom ? IR().Bottom : IR().Top - p_.Height;
    p_.Y = std::max(p_.Y, MB().Top);
  }

  void ChooseSlide() {
    if (p_.AsSubmenu) {
      p_.SlideFlags = p_.X + p_.Width / 2 < IR().Left + (IR().Right - IR().Left) / 2 ? kSlideLeft : kSlideRight;
      return;
    }
    // The two axes are judged separately and can combine: a popup whose corner is at its point
    // slides both down and right.
    if (p_.Y >= IR().Bottom) p_.SlideFlags |= kSlideDown;
    else if (p_.Y + p_.Height <= IR().Top) p_.SlideFlags |= kSlideUp;
    if (p_.X >= IR().Right) p_.SlideFlags |= kSlideRight;
    else if (p_.X + p_.Width <= IR().Left) p_.SlideFlags |= kSlideLeft;
  }

  TrpTBView* upper_;
  TrpTBPopupPositionRec& p_;
};

}  // namespace

void PlacePopup(TrpTBView* UpperView, TrpTBPopupPositionRec& P, bool& Flipped) {
  Flipped = false;
  PopupPlacer(UpperView, P).Run(Flipped);
}
