// TBands; see bands.h.
#include "grid/string_grid/settings/bands.h"

#include "platform/classes/type_info/publisher.h"

// Publishes the band settings and decides which writes notify the owner. Active notifies on every
// write, while colours and lengths go through ChangedWhileActive and stay silent when banding is
// off. Assign bypasses both routes by writing the fields directly.
PR_PUBLISH(TBands) {
  p.Property("Active", &TBands::Active, &TBands::SetActive).Default(false);
  p.Property("PrimaryColor", &TBands::PrimaryColor, &TBands::SetPrimaryColor).Type(ColorTypeInfo()).Default(clInfoBk);
  p.Property("PrimaryLength", &TBands::PrimaryLength, &TBands::SetPrimaryLength).Default(1);
  p.Property("Print", &TBands::Print, &TBands::SetPrint).Default(false);
  p.Property("SecondaryColor", &TBands::SecondaryColor, &TBands::SetSecondaryColor)
      .Type(ColorTypeInfo())
      .Default(clWindow);
  p.Property("SecondaryLength", &TBands::SecondaryLength, &TBands::SetSecondaryLength).Default(1);
}

// With Active false, setting PrimaryLength to 3 only stores 3; a later SetActive(true) fires
// OnChange once and the handler then sees the 3.
void TBands::ChangedWhileActive() {
  if (active_) OnChange(this);
}

void TBands::SetActive(bool Value) {
  active_ = Value;
  // Called directly because switching off must notify too, and by then ChangedWhileActive would
  // find active_ false.
  OnChange(this);
}

void TBands::SetPrimaryColor(TColor Value) {
  primaryColor_ = Value;
  ChangedWhileActive();
}

void TBands::SetSecondaryColor(TColor Value) {
  secondaryColor_ = Value;
  ChangedWhileActive();
}

void TBands::SetPrimaryLength(Integer Value) {
  primaryLength_ = Value;
  ChangedWhileActive();
}

void TBands::SetSecondaryLength(Integer Value) {
  secondaryLength_ = Value;
  ChangedWhileActive();
}

// No OnChange fires here, even if Active changes, so the caller must trigger any repaint.
void TBands::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TBands*>(Source);
  if (source == nullptr) return;
  active_ = source->active_;
  primaryColor_ = source->primaryColor_;
  primaryLength_ = source->primaryLength_;
  secondaryColor_ = source->secondaryColor_;
  secondaryLength_ = source->secondaryLength_;
  Print_ = source->Print_;
}
