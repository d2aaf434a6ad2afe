/*
 * Setters store what the screen device is to draw and repaint the panel, while the zoom and status
 * are read back from the device. The device's job-started event sets ready_, and only from then on
 * does a zoom change make it redraw its page.
 */
#include "report/devices/screen/rp_viewer.h"

#include <algorithm>

#include "platform/classes/type_info/publisher.h"
#include "platform/ui/graphics/font.h"
#include "report/devices/screen/rp_screen_device.h"

PR_IMPLEMENT_CLASS(TrpViewer)

TrpViewer::TrpViewer(TComponent* AOwner) : TCustomPanel(AOwner) {
  Font()->SetName("MS Sans Serif");
  Font()->SetSize(8);
  SetBevelOuter(bvNone);
  SetColor(clBtnShadow);
  SetBounds(Left(), Top(), 320, 120);
  device_ = CreateScreenDevice();
  device_->OnJobStarted = [this](TObject*) { ready_ = true; };
}

TrpViewer::~TrpViewer() { FreeObject(device_); }

TrpScreenDevice* TrpViewer::CreateScreenDevice() { return NewObject<TrpScreenDevice>(this); }

void TrpViewer::SetPageColor(TColor Value) {
  pageColor_ = Value;
  Invalidate();
}

void TrpViewer::SetZoomPercentage(Integer Value) {
  zoomPercentage_ = std::clamp<Integer>(Value, 25, 250);
  SetZoomSetting(zsPercentage);
}

void TrpViewer::SetZoomSetting(TrpZoomSettingType Value) {
  zoomSetting_ = Value;
  // Before the first job the setting is just stored, with no page redrawn.
  if (!ready_) return;
  device_->DisplayPage();
  Invalidate();
}

Integer TrpViewer::GetCalculatedZoom() const { return device_->CalculatedZoom(); }

std::string TrpViewer::GetStatus() const { return device_->StatusText(); }
