// The edit viewer's box: its size, where the box lies in the viewer, the cursor over it, and its
// classic drawing; and which viewer an edit item gets in a view.  Edit mode itself is in
// rp_tb_edit_mode.cpp.
#include "toolbar/views/rp_tb_edit_viewer.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/cp874.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/ui/graphics/brush.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/graphics/font.h"
#include "platform/user/input/cursor.h"
#include "platform/user/painting/window_dc.h"
#include "toolbar/items/rp_tb_edit_item.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/views/rp_tb_view.h"

// Measures, places and paints the text box of an edit item, and decides whether a view shows that
// box or a plain button. The item picks a factory function by the view's direction and its own
// options, and ViewerNeedsRecreate repeats that choice later to see whether the present viewer
// still fits. The sizes fit together: painting insets the box by three pixels before drawing the
// text, the same inset edit mode gives its control, so the control covers the text and leaves the
// frame visible.
PR_IMPLEMENT_CLASS(TrpTBEditItemViewer)

namespace {

// Pixels between a menu caption and the box, and the caption's indent in its cell.
constexpr Integer kEditCaptionGap = 10, kEditCaptionIndent = 3, kEditCaptionCell = 6;
constexpr UINT kEditCaptionFlags = 0x24;   // DT_SINGLELINE | DT_VCENTER
// Without prefix handling an ampersand in the user's text is drawn as it is; the caption flags
// leave accelerator marks in force.
constexpr UINT kEditTextFlags = 0x820;     // DT_SINGLELINE | DT_NOPREFIX

// Width of Caption (accelerator marks removed) in Font, measured on a screen DC.
Integer ScreenCaptionWidth(TFont* Font, const std::string& Caption) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  const Integer width = GetTextWidth(dc, Caption, true);
  // The former font goes back before the DC is released, so the caller's font does not stay
  // selected in it.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return width;
}

// An edit item shows its box where the view runs across, or down when its options say so; elsewhere
// it is a button.
bool ShowsEditIn(const TrpTBEditItem* Item, const TrpTBView* View) {
  return Item->EditOptions().Contains(tboUseEditWhenVertical) || View->Axis != vaVertical;
}

}  // namespace

TrpTBItemViewer* TrpTBEditItemViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) {
  return new TrpTBEditItemViewer(View, Item);
}

// The result is a pointer to a Make function, which the view side can call to build the viewer.
TrpTBItemViewerClass TrpTBEditItem::GetItemViewerClass(TrpTBView* View) {
  return ShowsEditIn(this, View) ? EditViewerClass() : ButtonViewerClass();
}

bool TrpTBEditItem::ViewerNeedsRecreate(TrpTBItemViewer* Viewer) {
  const bool isEdit = dynamic_cast<TrpTBEditItemViewer*>(Viewer) != nullptr;
  // An edit viewer whose view has turned vertical, without the option for it, compares true with
  // false and must be replaced; a button viewer in a horizontal view likewise.
  return isEdit != ShowsEditIn(this, Viewer->View());
}

TrpTBItemViewerClass TrpTBEditItem::EditViewerClass() { return &TrpTBEditItemViewer::Make; }

TrpTBItemViewerClass TrpTBEditItem::ButtonViewerClass() { return &TrpTBItemViewer::Make; }

// The control passed on exists only during edit mode, so this belongs inside CreateEditControl,
// after the control is stored.
void TrpTBEditItem::DoBeginEdit(TrpTBEditItemViewer* Viewer) { OnBeginEdit(this, Viewer, Viewer->EditControl()); }

// The cast is unchecked: this viewer may be made only for a TrpTBEditItem or a class derived from
// it.
TrpTBEditItem* TrpTBEditItemViewer::EditItem() const { return static_cast<TrpTBEditItem*>(Item()); }

bool TrpTBEditItemViewer::AccessibleValue(std::u16string& Value) {
  // Reads the item and not the control, so text being typed is not reported until it has been
  // accepted.
  Value = Cp874ToUtf16(EditItem()->Text());
  return true;
}

void TrpTBEditItemViewer::CaptionText(std::string& S) { S = EditItem()->EditCaption(); }

bool TrpTBEditItemViewer::ShowsCaption() { return !UsesToolbarStyle() && TrpTBItemViewer::ShowsCaption(); }

TClass TrpTBEditItemViewer::GetEditControlClass() { return TEdit::StaticClass(); }

void TrpTBEditItemViewer::MeasureSize(TCanvas* Canvas, Integer& Width, Integer& Height) {
  const Integer textHeight = GetTextHeight(Canvas->Handle());
  const std::string& caption = EditItem()->EditCaption();
  Width = EditItem()->EditWidth();
  // With an edit width of 64 and a caption 30 wide, a menu row asks for 64 + 30 + 10 = 104.
  if (!UsesToolbarStyle() && !caption.empty()) Width += GetTextWidth(Canvas->Handle(), caption, true) + kEditCaptionGap;
  Height = textHeight;
  if (!UsesToolbarStyle()) Height += DivCeil(textHeight, 4);
  // The floor of 7 leaves room for the borders around the text. Text 13 high gives 13 + 4 = 17 in
  // a menu, raised to 20; from 29 on the extra quarter is larger, 29 + 8 = 37 against 36.
  Height = std::max(Height, textHeight + 7);
}

void TrpTBEditItemViewer::GetEditRect(TRect& R) {
  R = Bounds;
  const std::string& caption = EditItem()->EditCaption();
  if (!View()->InToolbar && !caption.empty())
    R.Left += ScreenCaptionWidth(View()->ItemFont(), caption) + kEditCaptionGap;
}

void TrpTBEditItemViewer::QueryCursor(TPoint Point, HCURSOR& Cursor) {
  if (!Item()->Enabled()) return;
  TRect box;
  GetEditRect(box);
  // Point is relative to the viewer while the box is in view coordinates, so the box is moved to
  // the viewer's origin. Without a caption, an 80 by 21 viewer gives 2,2 to 78,19 after the inset,
  // right and bottom edges excluded.
  OffsetRect(&box, -Bounds.Left, -Bounds.Top);
  InflateRect(&box, -2, -2);
  if (PtInRect(&box, Point)) Cursor = LoadCursorA(nullptr, IDC_IBEAM);
}

void TrpTBEditItemViewer::PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool, bool Embossed) {
  const bool enabled = Item()->Enabled();
  const std::string& caption = EditItem()->EditCaption();
  TRect box = ClientArea;
  if (!UsesToolbarStyle() && !caption.empty()) {
    const Integer width = GetTextWidth(Canvas->Handle(), caption, true);
    TRect cell{ClientArea.Left, ClientArea.Top, ClientArea.Left + width + kEditCaptionCell, ClientArea.Bottom};
    if (IsHot) Canvas->FillRect(cell);
    // Shifted only after the hot fill, so the highlight starts at the cell's edge and the text is
    // indented. A caption 30 wide at 0 fills 0 to 36, gets a text cell from 3 to 39, and the box
    // begins at 40.
    OffsetRect(&cell, kEditCaptionIndent, 0);
    DrawCaptionText(Canvas, cell, caption, Embossed, kEditCaptionFlags);
    box.Left = ClientArea.Left + width + kEditCaptionGap;
  }
  // The sunken edge takes the outermost pixel ring. The frame and the fill start one and two
  // pixels further in, so they stay in place whether or not the edge is drawn.
  if (IsHot && enabled) DrawEdge(Canvas->Handle(), &box, BDR_SUNKENOUTER, BF_RECT);
  InflateRect(&box, -1, -1);
  Canvas->Brush()->SetColor(enabled ? clBtnFace : clWindow);
  Canvas->FrameRect(box);
  InflateRect(&box, -1, -1);
  Canvas->Brush()->SetColor(enabled ? clWindow : clBtnFace);
  Canvas->FillRect(box);
  InflateRect(&box, -1, -1);
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->SetColor(enabled ? clWindowText : clGrayText);
  std::string text = EditItem()->Text();
  DrawTextA(Canvas->Handle(), text.data(), static_cast<int>(text.size()), &box, kEditTextFlags);
  // The clear style was only for drawing the text over the fill; solid is set again for whatever
  // uses this canvas next.
  Canvas->Brush()->SetStyle(bsSolid);
}
