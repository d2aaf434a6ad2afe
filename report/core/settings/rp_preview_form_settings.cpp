/*
 * Stores how the preview opens and tells OnChange after each setter has stored its value.
 * AssignSettings writes the fields directly and so stays silent. Start-up registers the class and
 * its two enumeration types, and exit undoes this in reverse order.
 */
#include "report/core/settings/rp_preview_form_settings.h"

#include <algorithm>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/type_info/publisher.h"
#include "report/core/types/rp_enum_types.h"

PR_PUBLISH(TrpPreviewFormSettings) {
  p.Property("WindowState", &TrpPreviewFormSettings::WindowState, &TrpPreviewFormSettings::SetWindowState)
      .Default(wsNormal);
  p.Property("ZoomPercentage", &TrpPreviewFormSettings::ZoomPercentage, &TrpPreviewFormSettings::SetZoomPercentage)
      .Default(100);
  // Must stay after ZoomPercentage. With 150 and zsWholePage both are written; reading 150 sets
  // zsPercentage, and this property then restores zsWholePage.
  p.Property("ZoomSetting", &TrpPreviewFormSettings::ZoomSetting, &TrpPreviewFormSettings::SetZoomSetting)
      .NoDefault()
      .Stored(&TrpPreviewFormSettings::ZoomSettingStored);
}

void TrpPreviewFormSettings::AssignSettings(const TrpPreviewFormSettings* Source) {
  // Source must not be null. Its percentage needs no clamping, as its own setter has kept it in
  // range.
  windowState_ = Source->windowState_;
  zoomPercentage_ = Source->zoomPercentage_;
  zoomSetting_ = Source->zoomSetting_;
}

void TrpPreviewFormSettings::SetWindowState(TWindowState Value) {
  windowState_ = Value;
  Changed();
}

void TrpPreviewFormSettings::SetZoomPercentage(Integer Value) {
  // Out-of-range input is pulled to the nearest bound, so 10 becomes 25 and 400 becomes 250.
  // Storing it first lets the notification from SetZoomSetting already show the new percentage.
  zoomPercentage_ = std::clamp(Value, 25, 250);
  SetZoomSetting(zsPercentage);
  Changed();
}

void TrpPreviewFormSettings::SetZoomSetting(TrpZoomSettingType Value) {
  zoomSetting_ = Value;
  Changed();
}

namespace {

void InitializePreviewFormSettings() {
  RegisterClass(TrpPreviewFormSettings::StaticClass());
  RegisterEnumType("TrpZoomSettingType", TypeInfo<TrpZoomSettingType>());
  RegisterEnumType("TWindowState", TypeInfo<TWindowState>());
}

void FinalizePreviewFormSettings() {
  UnregisterEnumType("TWindowState");
  UnregisterEnumType("TrpZoomSettingType");
  UnRegisterClass(TrpPreviewFormSettings::StaticClass());
}

}  // namespace

const Unit rpPreviewFormSettingsUnit = {"rpPreviewFormSettings", InitializePreviewFormSettings, FinalizePreviewFormSettings};
