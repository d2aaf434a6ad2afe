/*
 * Measures and paints owner-drawn menu items. MeasureMenuEntry and DrawMenuEntry take the window
 * layer's records, find the item in itemData, prepare a canvas with the menu font and hand over to
 * the item's MeasureItem or AdvancedDrawItem; MeasureMenuItem and PaintMenuItem give the default
 * size and look. Measuring and painting divide the row with the same helpers, GlyphColumnWidth and
 * user::MenuMarkColumn, so a change to one side has to be matched in the other. PaintMenuItem's
 * order counts (fill, glyph, caption, arrow), because PaintCaption changes the canvas's brush and
 * font colour.
 */
#include "platform/ui/menus/menu_item_paint.h"

#include <algorithm>
#include <string>

#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/classic_look/draw_edge.h"
#include "platform/gdi/text/draw_text.h"
#include "platform/gdi/classic_look/frame_control.h"
#include "platform/gdi/text/text_constants.h"
#include "platform/ui/pictures/bitmap.h"
#include "platform/ui/graphics/canvas.h"
#include "platform/ui/pictures/custom_image_list.h"
#include "platform/ui/menus/menu_item.h"
#include "platform/ui/host/screen_hooks.h"
#include "platform/user/menus/menu_layout.h"
#include "platform/user/messages/owner_draw.h"
#include "platform/user/system/system_metrics.h"
#include "platform/user/painting/window_dc.h"

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

// The window layer's margins round the mark, both sides together.
Integer MarkMargins() { return user::MenuMarkColumn() - GetSystemMetrics(SM_CXMENUCHECK); }

// MenuItemState marks a disabled item with odGrayed alone, but a record's state may carry either
// flag, so both count.
bool IsDisabled(TOwnerDrawState State) { return State.Contains(odGrayed) || State.Contains(odDisabled); }

// The picture cell's size: the check mark, the item's image list and its bitmap, the largest.
TSize PictureSize(const TMenuItem& Item) {
  TSize size{GetSystemMetrics(SM_CXMENUCHECK), GetSystemMetrics(SM_CYMENUCHECK)};
  const auto grow = [&size](Integer cx, Integer cy) {
    size.cx = std::max<Integer>(size.cx, cx);
    size.cy = std::max<Integer>(size.cy, cy);
  };
  // The list counts even when this item shows no image from it, so captions of items sharing a
  // list line up. With a 13 x 13 check mark and 16 x 16 images the cell is 16 x 16.
  if (TCustomImageList* images = Item.GetImageList()) grow(images->Width(), images->Height());
  if (Item.HasBitmap()) grow(Item.Bitmap()->Width(), Item.Bitmap()->Height());
  return size;
}

// With a mark column of 20 and a check mark of 13 the margins are 7: a 16-pixel image gives a
// column of 23, no picture gives 13 + 7 = 20, the mark column itself.
Integer GlyphColumnWidth(const TMenuItem& Item) { return PictureSize(Item).cx + MarkMargins(); }

std::string ShortCutText(const TMenuItem& Item) {
  return Item.ShortCut() != scNone ? ShortCutToText(Item.ShortCut()) : std::string();
}

// Width of single-line text as drawn, "&" marking the mnemonic.
Integer TextWidth(TCanvas& Canvas, const std::string& Text) {
  if (Text.empty()) return 0;
  TRect r{0, 0, 0, 0};
  // The font has to be in the device context before measuring, or the width would be that of
  // another font.
  Canvas.RequiredState({csHandleValid, csFontValid});
  DrawTextA(Canvas.Handle(), Text.data(), int(Text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
  return r.Width();
}

void SetMenuItemColors(TCanvas& Canvas, TOwnerDrawState State) {
  const bool selected = State.Contains(odSelected);
  Canvas.Brush()->SetStyle(bsSolid);
  Canvas.Brush()->SetColor(selected ? clHighlight : clMenu);
  Canvas.Font()->SetColor(selected ? clHighlightText : clMenuText);
}

// The menu font (bold for the default item), or the canvas's own without a screen.
void UseMenuFont(TCanvas& Canvas, const TMenuItem& Item) {
  // Assign replaces the whole font, style included, so bold is added after it.
  if (ScreenHooks().MenuFont != nullptr) Canvas.Font()->Assign(ScreenHooks().MenuFont());
  if (Item.Default()) Canvas.Font()->SetStyle(Canvas.Font()->Style() + TFontStyles{fsBold});
}

// Image Index of Images centred in Cell.
void DrawCentred(TCustomImageList& Images, Integer Index, TCanvas& Canvas, const TRect& Cell, bool Enabled) {
  // Half the spare room goes before the image, rounded down: 16 pixels in a cell of 23 start 3
  // pixels in.
  Images.Draw(&Canvas, Cell.Left + (Cell.Width() - Images.Width()) / 2,
              Cell.Top + (Cell.Height() - Images.Height()) / 2, Index, Enabled);
}

// The picture (embossed when disabled, framed sunken when checked), else the check or radio mark.
void PaintGlyph(TMenuItem& Item, TCanvas& Canvas, const TRect& Cell, TOwnerDrawState State) {
  const bool enabled = !IsDisabled(State);
  if (Item.HasImage()) {
    DrawCentred(*Item.GetImageList(), Item.ImageIndex(), Canvas, Cell, enabled);
  } else if (Item.HasBitmap()) {
    TBitmap* bitmap = Item.Bitmap();
    // A one-image list made for the moment gives the bitmap the same masking and disabled look as
    // an image of the item's list.
    TCustomImageList picture(nullptr, bitmap->Width(), bitmap->Height());
    picture.AddMasked(bitmap, bitmap->TransparentColor());
    DrawCentred(picture, 0, Canvas, Cell, enabled);
  } else {
    if (!State.Contains(odChecked)) return;
    const UINT symbol = Item.RadioItem() ? DFCS_MENUBULLET : DFCS_MENUCHECK;
    // The condition reads as (enabled || selected) ? 0 : DFCS_INACTIVE: a disabled mark loses its
    // inactive look on the highlight, as the caption loses its etching.
    const UINT inactive = enabled || State.Contains(odSelected) ? 0 : DFCS_INACTIVE;
    Canvas.RequiredState({csHandleValid});
    // The mark takes the font's colour as SetMenuItemColors left it, so the glyph has to be
    // painted before PaintCaption turns the font grey.
    DrawMenuSymbol(Canvas.Handle(), Cell, symbol | inactive, ColorToRGB(Canvas.Font()->Color()));
    return;
  }
  if (!State.Contains(odChecked)) return;
  TRect frame{Cell.Left + 1, Cell.Top + 1, Cell.Right - 1, Cell.Bottom - 1};
  Canvas.RequiredState({csHandleValid});
  DrawEdge(Canvas.Handle(), &frame, BDR_SUNKENOUTER, BF_RECT);
}

// The caption at the left of Area and the shortcut at its right, in the font's colour.
void PaintTexts(TMenuItem& Item, TCanvas& Canvas, TRect Area) {
  Canvas.RequiredState({csHandleValid, csFontValid, csBrushValid});
  const std::string& caption = Item.Caption();
  DrawTextA(Canvas.Handle(), caption.data(), int(caption.size()), &Area, kTextFormat | DT_LEFT);
  const std::string shortCut = ShortCutText(Item);
  if (!shortCut.empty()) DrawTextA(Canvas.Handle(), shortCut.data(), int(shortCut.size()), &Area, kTextFormat | DT_RIGHT);
}

void PaintCaption(TMenuItem& Item, TCanvas& Canvas, const TRect& Area, TOwnerDrawState State) {
  // With a clear brush the second pass of etched text does not paint a background over the first,
  // nor over the row's fill.
  Canvas.Brush()->SetStyle(bsClear);
  if (IsDisabled(State)) {
    if (!State.Contains(odSelected)) {
      Canvas.Font()->SetColor(clBtnHighlight);
      PaintTexts(Item, Canvas, TRect{Area.Left + 1, Area.Top + 1, Area.Right + 1, Area.Bottom + 1});
    }
    Canvas.Font()->SetColor(clGrayText);
  }
  PaintTexts(Item, Canvas, Area);
}

void PaintSeparator(TCanvas& Canvas, const TRect& Rect) {
  // The etched edge is two pixels thick, hence the - 1: in a row 9 high it starts at 9 / 2 - 1 = 3
  // and covers rows 3 and 4.
  TRect line{Rect.Left + 1, Rect.Top + Rect.Height() / 2 - 1, Rect.Right - 1, Rect.Bottom};
  Canvas.RequiredState({csHandleValid});
  DrawEdge(Canvas.Handle(), &line, EDGE_ETCHED, BF_TOP);
}

// A canvas on the display context, for measuring.
class TScreenCanvas : public TCanvas {
 public:
  // dc_ has its initializer run before this body, so the context already exists here.
  TScreenCanvas() { SetHandle(dc_); }
  ~TScreenCanvas() override {
    // The canvas lets go of the context before it is released.
    SetHandle(nullptr);
    ReleaseDC(nullptr, dc_);
  }

 private:
  HDC dc_ = GetDC(nullptr);
};

// itemData is a TMenuItem only in menu records; for other control types it means something else
// and must not be cast.
TMenuItem* ItemOf(UINT CtlType, ULONG_PTR ItemData) {
  return CtlType == ODT_MENU ? reinterpret_cast<TMenuItem*>(ItemData) : nullptr;
}

}  // namespace

Integer MenuTextRowHeight(TCanvas& Canvas) { return Canvas.TextHeight("Qg") + 4; }

TOwnerDrawState MenuItemState(const TMenuItem& Item) {
  TOwnerDrawState state;
  if (!Item.Enabled()) state.Include(odGrayed);
  if (Item.Checked()) state.Include(odChecked);
  if (Item.Default()) state.Include(odDefault);
  return state;
}

void MeasureMenuItem(TMenuItem& Item, TCanvas& Canvas, Integer& Width, Integer& Height) {
  if (Item.IsLine()) {
    Width = 0;
    Height = user::kMenuSeparatorHeight;
    return;
  }
  const std::string shortCut = ShortCutText(Item);
  const Integer shortCutWidth = shortCut.empty() ? 0 : user::kMenuShortcutGap + TextWidth(Canvas, shortCut);
  const Integer needed = GlyphColumnWidth(Item) + TextWidth(Canvas, Item.Caption()) + shortCutWidth + user::MenuMarkColumn();
  // The window layer's extra width for owner-drawn items is taken off here, as it is not part of
  // the reported width. A needed width of 155 with an extra of 20 reports 135; a negative result
  // becomes 0.
  Width = std::max<Integer>(0, needed - user::OwnerDrawnMenuItemExtraWidth());
  Height = std::max<Integer>(MenuTextRowHeight(Canvas), PictureSize(Item).cy + MarkMargins());
}

void PaintMenuItem(TMenuItem& Item, TCanvas& Canvas, const TRect& Rect, TOwnerDrawState State) {
  SetMenuItemColors(Canvas, State);
  Canvas.FillRect(Rect);
  if (Item.IsLine()) return PaintSeparator(Canvas, Rect);
  // Adding fsBold to a set that already has it changes nothing, so a font made bold by UseMenuFont
  // is fine here.
  if (State.Contains(odDefault)) Canvas.Font()->SetStyle(Canvas.Font()->Style() + TFontStyles{fsBold});
  const Integer glyphRight = Rect.Left + GlyphColumnWidth(Item);
  PaintGlyph(Item, Canvas, TRect{Rect.Left, Rect.Top, glyphRight, Rect.Bottom}, State);
  const Integer arrowLeft = Rect.Right - user::MenuMarkColumn();
  PaintCaption(Item, Canvas, TRect{glyphRight, Rect.Top, arrowLeft, Rect.Bottom}, State);
  if (Item.Count() == 0) return;
  const UINT inactive = IsDisabled(State) && !State.Contains(odSelected) ? DFCS_INACTIVE : 0;
  // The colour comes from the state and not from the font, which PaintCaption may have left at
  // clGrayText.
  DrawMenuSymbol(Canvas.Handle(), TRect{arrowLeft, Rect.Top, Rect.Right, Rect.Bottom}, DFCS_MENUARROW | inactive,
                 ColorToRGB(State.Contains(odSelected) ? clHighlightText : clMenuText));
}

bool MeasureMenuEntry(MEASUREITEMSTRUCT& Measure) {
  TMenuItem* item = ItemOf(Measure.CtlType, Measure.itemData);
  if (item == nullptr) return false;
  TScreenCanvas canvas;
  UseMenuFont(canvas, *item);
  // The height starts at a plain text row, so an item whose MeasureItem leaves it alone still gets
  // a usable one.
  Integer width = 0, height = MenuTextRowHeight(canvas);
  item->MeasureItem(&canvas, width, height);
  // Clamped before the cast, since -1 as a UINT would be a width of over four thousand million.
  Measure.itemWidth = UINT(std::max<Integer>(width, 0));
  Measure.itemHeight = UINT(std::max<Integer>(height, 0));
  return true;
}

bool DrawMenuEntry(const DRAWITEMSTRUCT& Draw) {
  TMenuItem* item = ItemOf(Draw.CtlType, Draw.itemData);
  if (item == nullptr) return false;
  const TOwnerDrawState state = OwnerDrawStateOf(Draw.itemState);
  // The context belongs to the window layer: its state is saved here and restored after the canvas
  // has been detached, so fonts and colours chosen by the item do not reach the next entry.
  const int saved = SaveDC(Draw.hDC);
  TCanvas canvas;
  canvas.SetHandle(Draw.hDC);
  UseMenuFont(canvas, *item);
  SetMenuItemColors(canvas, state);
  item->AdvancedDrawItem(&canvas, Draw.rcItem, state);
  canvas.SetHandle(nullptr);
  RestoreDC(Draw.hDC, saved);
  return true;
}
