/*
 * Measures and paints an edit item and watches its edit control while the user types. Outside
 * toolbar style, a row consists of popup margin, caption and box; MeasureSize, GetEditRect and
 * PaintMenuPart each work out that layout, so their sums have to agree. PaintViewer lets the theme
 * draw the box, then puts the image and text inside it. For editing, HookEditControl routes the
 * control's changes to the item and its messages through EditWndProc, while RequestExecute settles
 * what is still to be reported after the inherited call.
 */
#include "toolbar/themed_bars/rp_tbt_edit_viewer.h"

#include <algorithm>
#include <string>

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/classic_look/sys_colors.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/fonts/fonts.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/objects/geometry.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/text/text_extent.h"
#include "platform/ui/graphics/colors.h"
#include "platform/ui/controls/message.h"
#include "platform/ui/controls/win_control.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/graphics/font.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/messages/send_message.h"
#include "platform/user/painting/window_dc.h"
#include "toolbar/support/rp_tb_common.h"
#include "toolbar/themed_bars/rp_tbt_nexus.h"
#include "toolbar/themed_bars/rp_tbt_routines.h"
#include "toolbar/themed_bars/rp_tbt_edit.h"
#include "toolbar/views/rp_tb_view.h"

PR_IMPLEMENT_CLASS(TrpTBTEditItemViewer)

namespace {

constexpr UINT kThemedCaptionFlags = 0x24;     // DT_SINGLELINE | DT_VCENTER
constexpr UINT kThemedTextFlags = 0x820;       // DT_SINGLELINE | DT_NOPREFIX
constexpr UINT kAlignFlags[] = {0x0, 0x2, 0x1};   // DT_LEFT, DT_RIGHT, DT_CENTER by TAlignment

bool IsCharacterKey(WPARAM Key) {
  // These are virtual key codes: space, digits and letters, the numeric keypad, and the range from
  // 186 to 245. Backspace (8), the arrows (0x25 to 0x28) and Delete (0x2E) fall outside, so they
  // never count as typing.
  return Key == 0x20 || (Key >= 0x30 && Key <= 0x5A) || (Key >= 96 && Key <= 111) || (Key >= 186 && Key <= 245);
}

// Text metrics of Font on a screen DC, and the width of Text in it (accelerator marks removed).
TEXTMETRICA ScreenFontMetrics(TFont* Font, const std::string& Text, Integer& Width) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const std::string plain = StripAccelChars(Text);
  TSize size{};
  GetTextExtentPoint32A(dc, plain.data(), static_cast<int>(plain.size()), &size);
  Width = size.cx;
  // The callers pass a local TFont that is destroyed soon after, so its handle must not stay
  // selected in the DC.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics;
}

// Font := Base with Settings applied over it.
void AssignAdjusted(TFont* Font, TFont* Base, const TFontSettings* Settings) {
  Font->Assign(Base);
  Settings->Apply(Font);
}

}  // namespace

TrpTBItemViewer* TrpTBTEditItemViewer::Make(TrpTBView* View, TrpTBCustomItem* Item) {
  return new TrpTBTEditItemViewer(View, Item);
}

TClass TrpTBTEditItemViewer::GetEditControlClass() { return TrpTBTEdit::StaticClass(); }

// A tool-box popup counts as a toolbar here and in UsesToolbarStyle, which leaves out the caption
// and the menu margins.
bool TrpTBTEditItemViewer::UsesToolbarSize() {
  return TrpTBEditItemViewer::UsesToolbarSize() || InToolBoxPopup(View());
}

bool TrpTBTEditItemViewer::UsesToolbarStyle() {
  return TrpTBEditItemViewer::UsesToolbarStyle() || InToolBoxPopup(View());
}

TSize TrpTBTEditItemViewer::MeasureEditCaption() {
  const std::string& caption = ThemedItem()->EditCaption();
  if (caption.empty()) return TSize{0, 0};
  Integer width = 0;
  TFont font;
  AssignAdjusted(&font, View()->ItemFont(), ThemedItem()->FontSettings());
  const TEXTMETRICA tm = ScreenFontMetrics(&font, caption, width);
  return TSize{width, tm.tmHeight + tm.tmExternalLeading};
}

Integer TrpTBTEditItemViewer::GetEditTextHeight() {
  Integer ignored = 0;
  TFont font;
  AssignAdjusted(&font, View()->ItemFont(), ThemedItem()->EditorFontSettings());
  // The height depends on the font alone, so no text is needed. The font is built as in PaintText,
  // which keeps the measured height right for the painted text.
  const TEXTMETRICA tm = ScreenFontMetrics(&font, "", ignored);
  return tm.tmHeight + tm.tmExternalLeading;
}

Integer TrpTBTEditItemViewer::CaptionSpace() {
  const Integer width = MeasureEditCaption().cx;
  if (width <= 0) return 0;
  // PaintMenuPart adds up the same four terms as cellWidth. A margin changed in one place only
  // would put the edit control beside the painted box.
  return width + ThemeMetric(MenuLeftCaptionMargin) + ThemeMetric(MenuRightCaptionMargin) + ThemeMetric(MenuImageTextSpace);
}

// The canvas is not used: text is measured on a screen DC. EditWidth covers the box alone, and a
// menu row adds the space around it.
void TrpTBTEditItemViewer::MeasureSize(TCanvas*, Integer& Width, Integer& Height) {
  const bool toolbarStyle = UsesToolbarStyle();
  Width = ThemedItem()->EditWidth();
  if (!toolbarStyle)
    Width += ThemeMetric(MenuImageTextSpace) + GetPopupMargin(this) + CaptionSpace() + ThemeMetric(EditMenuRightIndent);
  const Integer captionHeight = toolbarStyle ? 0 : MeasureEditCaption().cy;
  // The caption can only raise the height, never lower it.
  Height = std::max(GetEditTextHeight() + 1 + 2 * ThemeMetric(EditTextMarginVert) + 2 * ThemeMetric(EditFrameWidth),
                    captionHeight);
  // With a text height of 13 and a margin and frame of 1 each, the sum is 13 + 1 + 2 + 2 = 18. It
  // stays 18 under EvenEditHeight and becomes 19 otherwise.
  if (CurrentTheme()->GetBoolMetric(EvenEditHeight))
    Height += Height % 2;
  else
    Height |= 1;
}

void TrpTBTEditItemViewer::GetEditRect(TRect& R) {
  R = Bounds;
  if (!UsesToolbarStyle()) {
    // Leads to the same left edge that PaintMenuPart returns for the box.
    R.Left += CaptionSpace() + ThemeMetric(MenuImageTextSpace) + GetPopupMargin(this);
    R.Right -= ThemeMetric(EditMenuRightIndent);
  }
  const Integer frame = ThemeMetric(EditFrameWidth);
  // The control's rectangle reaches 3 pixels further out on each side than the inner area in
  // PaintViewer. With frame 2 and margin 2, painting insets by 4 and the control by 1.
  InflateRect(&R, 3 - frame - ThemeMetric(EditTextMarginHorz), 3 - frame - ThemeMetric(EditTextMarginVert));
  R.Left += GetIndentBefore();
  R.Right -= GetIndentAfter();
}

Integer TrpTBTEditItemViewer::GetIndentBefore() {
  TCustomImageList* images = EffectiveImages();
  // A 16 pixel wide image takes 18 pixels, leaving a gap of 2 before the text. GetEditRect and
  // PaintViewer both use this value, so the text keeps clear of the image in either mode.
  return ShowImage() && images != nullptr ? images->Width() + 2 : 0;
}

void TrpTBTEditItemViewer::GetEditInfo(TrpTBTEditDrawInfo& EditInfo) {
  EditInfo = TrpTBTEditDrawInfo{};
  EditInfo.LeftButtonWidth = GetIndentBefore();
  EditInfo.RightButtonWidth = GetIndentAfter();
}

void TrpTBTEditItemViewer::GetItemInfo(TrpTBTItemDrawInfo& ItemInfo, bool IsHot, bool IsPushed, bool) {
  ItemInfo = TrpTBTItemDrawInfo{};
  const bool toolbarStyle = UsesToolbarStyle();
  ItemInfo.ViewType = GetViewType(View());
  ItemInfo.ItemOptions = (toolbarStyle ? 0x01 : 0) | (Item()->ComponentState().Contains(csDesigning) ? 0x10 : 0);
  // An item on a view in design mode is shown to the theme as enabled, even when it is disabled.
  ItemInfo.Enabled = Item()->Enabled() || View()->DesignMode;
  ItemInfo.Pushed = IsPushed;
  ItemInfo.Checked = Item()->Checked();
  // A hot item gets 2 when enabled. A disabled one gets 0 while the view's MouseOnHot is set and 1
  // otherwise.
  if (IsHot) ItemInfo.HoverKind = ItemInfo.Enabled ? 2 : (View()->MouseOnHot ? 0 : 1);
  if (!toolbarStyle) ItemInfo.PopupMargin = GetPopupMargin(this);
}

TRect TrpTBTEditItemViewer::PaintMenuPart(TCanvas* Canvas, const TRect& ClientArea, const TrpTBTItemDrawInfo& Info) {
  TrpTBTTheme* theme = CurrentTheme();
  const std::string& caption = ThemedItem()->EditCaption();
  const Integer captionWidth = MeasureEditCaption().cx;
  const Integer cellWidth = caption.empty() ? 0
                                            : captionWidth + ThemeMetric(MenuImageTextSpace) +
                                                  ThemeMetric(MenuLeftCaptionMargin) + ThemeMetric(MenuRightCaptionMargin);
  TRect R = ClientArea;
  // The frame covers the row up to the right indent, or only the margin and caption cell. With a
  // popup margin of 20, a caption of 40 and the three metrics at 2, the cell is 46 wide and the
  // frame ends at 66; the box returned below starts at 68.
  R.Right = theme->GetBoolMetric(MenuEditFullWidth) ? R.Right - ThemeMetric(EditMenuRightIndent)
                                                    : ClientArea.Left + Info.PopupMargin + cellWidth;
  theme->DrawMenuItemFrame(Canvas, R, Info);
  R.Left += ThemeMetric(MenuImageTextSpace) + Info.PopupMargin;
  // From here on R is no longer the frame but the area right of the margin, and it shrinks to the
  // box.
  R.Right = ClientArea.Right - ThemeMetric(EditMenuRightIndent);
  if (caption.empty()) return R;
  R.Left += ThemeMetric(MenuLeftCaptionMargin);
  AssignAdjusted(Canvas->Font(), View()->ItemFont(), ThemedItem()->FontSettings());
  HDC dc = Canvas->Handle();
  const COLORREF oldColor = SetTextColor(dc, ColorToRGB(theme->GetItemTextColor(Info)));
  theme->DrawCaption(Canvas, R, Info, caption, kThemedCaptionFlags, false);
  // The same DC is used next to draw the box, so the caption's colour must not stay set.
  SetTextColor(dc, oldColor);
  R.Left += ThemeMetric(MenuRightCaptionMargin) + captionWidth + ThemeMetric(MenuImageTextSpace);
  return R;
}

void TrpTBTEditItemViewer::PaintViewer(TCanvas* Canvas, const TRect& ClientArea, bool IsHot, bool IsPushed,
                                       bool Embossed) {
  TrpTBTItemDrawInfo info;
  GetItemInfo(info, IsHot, IsPushed, Embossed);
  TrpTBTEditDrawInfo editInfo;
  GetEditInfo(editInfo);
  // In toolbar style the whole client area is the box.
  TRect R = UsesToolbarStyle() ? ClientArea : PaintMenuPart(Canvas, ClientArea, info);
  CurrentTheme()->DrawEditItem(Canvas, R, info, editInfo);
  const Integer frame = ThemeMetric(EditFrameWidth);
  // Steps inside the frame and margins; image and text are both placed in what remains.
  InflateRect(&R, -(frame + ThemeMetric(EditTextMarginHorz)), -(frame + ThemeMetric(EditTextMarginVert)));
  TCustomImageList* images = EffectiveImages();
  if (ShowImage() && images != nullptr) {
    // The added 1 rounds the centring up: between top 2 and bottom 19, an image 16 high starts at
    // (21 - 16 + 1) / 2 = 3.
    const TRect box{R.Left, (R.Top + R.Bottom - images->Height() + 1) / 2, R.Left + images->Width(),
                    (R.Top + R.Bottom - images->Height() + 1) / 2 + images->Height()};
    if (Item()->Enabled())
      images->Draw(Canvas, box.Left, box.Top, ThemedItem()->GetImageIndex());
    else
      DrawThemedImage(Canvas, box, images, ThemedItem()->GetImageIndex(), isfDisabled);
  }
  // Space for the image is taken off only after it has been drawn at the old left edge.
  R.Left += editInfo.LeftButtonWidth;
  R.Right -= editInfo.RightButtonWidth + 1;
  PaintText(Canvas, R);
}

void TrpTBTEditItemViewer::PaintText(TCanvas* Canvas, const TRect& R) {
  const std::string& text = ThemedItem()->Text();
  if (text.empty()) return;
  const char mask = ThemedItem()->PasswordChar();
  // Only the drawn copy is masked, one mask character for each char: "abc" with '*' shows as
  // "***". The item's text stays as it is.
  std::string shown = mask != 0 ? std::string(text.size(), mask) : text;
  const bool enabled = Item()->Enabled();
  AssignAdjusted(Canvas->Font(), View()->ItemFont(), ThemedItem()->EditorFontSettings());
  HDC dc = Canvas->Handle();
  // Keeps the box drawn by the theme visible behind the letters.
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  TRect box = R;
  // DT_NOPREFIX makes an ampersand in the text appear as typed, unlike in the caption, where it
  // marks the accelerator.
  DrawTextA(dc, shown.data(), static_cast<int>(shown.size()), &box,
            kAlignFlags[ThemedItem()->Alignment()] | kThemedTextFlags);
}

bool TrpTBTEditItemViewer::RequestExecute() {
  TrpTBTEditItem* item = ThemedItem();
  // A record left from earlier must not hide a change in this run.
  item->LastEditChange.clear();
  const bool result = TrpTBEditItemViewer::RequestExecute();
  // If "abc" was edited to "abcd" and then abandoned, the record holds "abcd" and the item "abc",
  // so "abc" is reported. If "abcd" was accepted, both are equal and nothing is sent.
  if (item->LastEditChange != item->Text()) item->DoChange(item->Text());
  item->LastEditChange.clear();
  return result;
}

void TrpTBTEditItemViewer::HookEditControl() {
  TEdit* edit = EditControl();
  edit->OnChange.Bind(this, &TrpTBTEditItemViewer::EditChanged);
  // The old procedure has to be saved before the new one is bound. Hooking the same control twice
  // would save EditWndProc itself, and each unhandled message would then call it without end.
  SavedWndProc = edit->WindowProc;
  edit->WindowProc.Bind(this, &TrpTBTEditItemViewer::EditWndProc);
}

void TrpTBTEditItemViewer::EditChanged(TObject* Sender) {
  if (auto* edit = dynamic_cast<TEdit*>(Sender)) ThemedItem()->HandleEditChange(edit);
}

void TrpTBTEditItemViewer::EditWndProc(TMessage& Message) {
  // A message goes on to the control unless HandleEditMessage claims it, so an override that
  // returns true must do the whole handling.
  if (!HandleEditMessage(Message)) SavedWndProc(Message);
}

bool TrpTBTEditItemViewer::HandleEditMessage(TMessage& Message) {
  // The count changes before the control sees the key, so the text change that follows a key press
  // already finds TypedKeyCount raised. DoBeginEdit sets it back to zero for each edit.
  if ((Message.Msg == WM_KEYDOWN || Message.Msg == WM_KEYUP) && IsCharacterKey(Message.WParam))
    ThemedItem()->TypedKeyCount += Message.Msg == WM_KEYDOWN ? 1 : -1;
  return false;
}
