/*
 * Turns a shadow layout into popup windows and paints them by the best means the bound blending
 * functions allow. TShadows asks for the layout, makes one window per present piece and lets
 * PrepareLayered hand over the image where the mode is 1. In mode 2 the image is built again at
 * each erase, through Dispatch and BlendOverScreen. The windows stay hidden until Show places them
 * under the popup.
 */
#include "toolbar/support/rp_tb_shadows.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/device_contexts/dc.h"
#include "platform/gdi/objects/gdi_constants.h"
#include "platform/gdi/objects/gdi_objects.h"
#include "platform/gdi/raster/bitmap.h"
#include "platform/ui/forms/application.h"
#include "platform/user/messages/message_ids.h"
#include "platform/user/painting/layered_window.h"
#include "platform/user/painting/window_dc.h"
#include "platform/user/windows/window_data.h"
#include "platform/user/windows/window_pos.h"
#include "platform/user/windows/window_styles.h"
#include "toolbar/support/rp_tb_drawing.h"
#include "toolbar/support/rp_tb_messages.h"
#include "toolbar/support/rp_tb_scratch.h"

PR_IMPLEMENT_CLASS(TShadow)
PR_IMPLEMENT_CLASS(THorzShadow)
PR_IMPLEMENT_CLASS(TVertShadow)

namespace {

// The window style bits a popup shadow drops besides WS_CHILD (the frame's minimize/maximize boxes).
constexpr DWORD kShadowDroppedStyles = 0x00030000;

// A 32-bit top-down bitmap holding Image, selected into a memory DC.
class AlphaBitmap {
 public:
  // Image must hold no more than Width x Height pixels, since the copy runs to its end without
  // checking. When no pixel memory comes back the copy is skipped.
  AlphaBitmap(Integer Width, Integer Height, const std::vector<DWORD>& Image) {
    void* bits = nullptr;
    bitmap_ = CreateTopDownDib32(Width, Height, &bits);
    if (bits != nullptr) std::copy(Image.begin(), Image.end(), static_cast<DWORD*>(bits));
    dc_ = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~AlphaBitmap() {
    // GDI does not delete a bitmap that is still selected into a context, so the old object goes
    // back in first, then the context goes, then the bitmap.
    SelectObject(dc_, old_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  // A copy would free the same handles twice.
  AlphaBitmap(const AlphaBitmap&) = delete;
  AlphaBitmap& operator=(const AlphaBitmap&) = delete;
  HDC DC() const { return dc_; }

 private:
  HBITMAP bitmap_ = nullptr;
  HDC dc_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// Opacity scales the alpha of the pixels, so a pixel of 191 at opacity 128 covers with about 96.
// The cast keeps the low eight bits, so Opacity belongs in 0 to 255. AC_SRC_ALPHA expects
// premultiplied pixels.
BLENDFUNCTION ShadowBlend(Integer Opacity) { return {AC_SRC_OVER, 0, BYTE(Opacity), AC_SRC_ALPHA}; }

bool CanBlend() { return BlendingApi().UpdateLayeredWindow != nullptr || BlendingApi().AlphaBlend != nullptr; }

}  // namespace

TShadow::TShadow(const TRect& Rect, Integer AOpacity, bool LoColor, Byte ASides)
    : TCustomControl(nullptr), opacity_(AOpacity), sides_(ASides) {
  SetVisible(false);
  // As the window is a popup and not a child, the application window becomes its owner, not a
  // parent that clips it.
  SetParentWindow(Application != nullptr ? Application->Handle() : nullptr);
  SetBounds(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
  SetColor(clBtnShadow);
  const TrpTBBlendingApi& api = BlendingApi();
  // Mode 1 needs both entry points, mode 2 just AlphaBlend; in the remaining cases mode_ keeps its
  // initial 0.
  if (!LoColor && api.AlphaBlend != nullptr) mode_ = api.UpdateLayeredWindow != nullptr ? 1 : 2;
}

void TShadow::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style = (Params.Style & ~(WS_CHILD | kShadowDroppedStyles)) | WS_POPUP;
  Params.ExStyle |= WS_EX_TOOLWINDOW;
  // Read while the window is being created, so a later SetSaveBits does not change an existing
  // window.
  if (saveBits_) Params.WindowClass.style |= CS_SAVEBITS;
}

void TShadow::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_NCHITTEST) {
    // Makes the system pass the mouse on to the window of the same thread beneath, so the shadow
    // takes no clicks.
    Message.Result = HTTRANSPARENT;
    return;
  }
  if (Message.Msg == WM_ERASEBKGND && mode_ == 2) {
    BlendOverScreen(reinterpret_cast<HDC>(Message.WParam));
    // A nonzero result reports the background as erased, which keeps the default fill from
    // covering the blend.
    Message.Result = 1;
    return;
  }
  inherited::Dispatch(Message);
}

void TShadow::PrepareLayered() {
  if (mode_ != 1) return;
  HWND wnd = Handle();
  // UpdateLayeredWindow fails on a window without this style, so it is set first.
  SetWindowLongPtrA(wnd, GWL_EXSTYLE, GetWindowLongPtrA(wnd, GWL_EXSTYLE) | WS_EX_LAYERED);
  const AlphaBitmap image(Width(), Height(), FillShadowImage());
  const TPoint position{Left(), Top()}, origin{0, 0};
  const TSize size{Width(), Height()};
  const BLENDFUNCTION blend = ShadowBlend(opacity_);
  HDC screen = GetDC(nullptr);
  // The system keeps its own copy of the image, so the bitmap can go when this method returns.
  BlendingApi().UpdateLayeredWindow(wnd, screen, &position, &size, image.DC(), &origin, 0, &blend, ULW_ALPHA);
  ReleaseDC(nullptr, screen);
}

// AlphaBlend mixes with the pixels already in DC; stale content there would stay visible through
// the shadow.
void TShadow::BlendOverScreen(HDC DC) {
  DispatchPaintMessages();   // the windows under the shadow repaint first
  const AlphaBitmap image(Width(), Height(), FillShadowImage());
  BlendingApi().AlphaBlend(DC, 0, 0, Width(), Height(), image.DC(), 0, 0, Width(), Height(), ShadowBlend(opacity_));
}

std::vector<DWORD> THorzShadow::FillShadowImage() const { return ShadowAlphaImage(Width(), Height(), true, Sides()); }

std::vector<DWORD> TVertShadow::FillShadowImage() const { return ShadowAlphaImage(Width(), Height(), false, Sides()); }

TShadows::TShadows(const TRect& OpenerRect, const TRect& PopupRect, Integer Size, Integer Opacity, bool LoColor) {
  const TrpTBShadowLayout layout = ShadowLayout(OpenerRect, PopupRect, ShadowWidth(Size, LoColor, CanBlend()));
  for (size_t slot = 0; slot < layout.size(); ++slot) {
    const TrpTBShadowPiece& piece = layout[slot];
    if (!piece.Present) continue;
    // The slots alternate, vertical at even numbers: ssVert1 is 0, ssHorz1 is 1, ssVert2 is 2.
    const bool vertical = slot % 2 == 0;
    if (vertical) shadows_[slot].reset(NewObject<TVertShadow>(piece.Rect, Opacity, LoColor, piece.Sides));
    else shadows_[slot].reset(NewObject<THorzShadow>(piece.Rect, Opacity, LoColor, piece.Sides));
    shadows_[slot]->PrepareLayered();
  }
  saveBits_ = true;
  for (auto& shadow : shadows_)
    if (shadow) shadow->SetSaveBits(true);
}

TShadows::~TShadows() {
  for (auto it = shadows_.rbegin(); it != shadows_.rend(); ++it) it->reset();
}

void TShadows::Show(HWND PopupWnd) {
  for (auto& shadow : shadows_)
    if (shadow)
      SetWindowPos(shadow->Handle(), PopupWnd, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER |
                       SWP_NOSENDCHANGING);
}
