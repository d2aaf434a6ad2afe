// TDragScrollOptions; see drag_scroll_options.h.
#include "grid/string_grid/settings/drag_scroll_options.h"

#include "platform/classes/type_info/publisher.h"

// Publishes the delays, the margins and the options object that owns one of each. The options
// never swap a sub-object for another: setters and Assign copy plain numbers into the existing
// ones, so pointers from Delays and Margins stay valid as long as the options live. Nothing here
// fires an event.
PR_PUBLISH(TDragScrollDelays) {
  p.Property("InitialDelay", &TDragScrollDelays::InitialDelay, &TDragScrollDelays::SetInitialDelay).Default(1000);
  p.Property("RepeatDelay", &TDragScrollDelays::RepeatDelay, &TDragScrollDelays::SetRepeatDelay).Default(250);
}

PR_PUBLISH(TDragScrollMargins) {
  p.Property("BottomMargin", &TDragScrollMargins::BottomMargin, &TDragScrollMargins::SetBottomMargin).Default(50);
  p.Property("LeftMargin", &TDragScrollMargins::LeftMargin, &TDragScrollMargins::SetLeftMargin).Default(50);
  p.Property("RightMargin", &TDragScrollMargins::RightMargin, &TDragScrollMargins::SetRightMargin).Default(50);
  p.Property("TopMargin", &TDragScrollMargins::TopMargin, &TDragScrollMargins::SetTopMargin).Default(50);
}

PR_PUBLISH(TDragScrollOptions) {
  p.Property("Active", &TDragScrollOptions::Active, &TDragScrollOptions::SetActive).Default(false);
  // Delays and Margins are objects and carry no default here; the defaults belong to their own
  // properties, published above.
  p.Property("Delays", &TDragScrollOptions::Delays, &TDragScrollOptions::SetDelays);
  p.Property("Margins", &TDragScrollOptions::Margins, &TDragScrollOptions::SetMargins);
}

// Both sub-objects are made here with their initial values, so Delays and Margins never return
// null.
TDragScrollOptions::TDragScrollOptions()
    : delays_(std::make_unique<TDragScrollDelays>()), margins_(std::make_unique<TDragScrollMargins>()) {}

TDragScrollOptions::~TDragScrollOptions() = default;

// Takes the values and not the object: passing delays of 500 and 100 writes those two numbers into
// the owned object, and Value stays the caller's. A null Value leaves the present delays as they
// are.
void TDragScrollOptions::SetDelays(TDragScrollDelays* Value) {
  if (Value == nullptr) return;
  delays_->SetInitialDelay(Value->InitialDelay());
  delays_->SetRepeatDelay(Value->RepeatDelay());
}

// Follows the same copy rule as SetDelays. Passing the options' own margins writes each number
// back onto itself and changes nothing.
void TDragScrollOptions::SetMargins(TDragScrollMargins* Value) {
  if (Value == nullptr) return;
  margins_->SetTopMargin(Value->TopMargin());
  margins_->SetBottomMargin(Value->BottomMargin());
  margins_->SetLeftMargin(Value->LeftMargin());
  margins_->SetRightMargin(Value->RightMargin());
}

void TDragScrollOptions::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TDragScrollOptions*>(Source);
  if (source == nullptr) return;
  // The source's sub-objects exist from its construction, so the null checks in the two setters do
  // not stop the copy here.
  SetMargins(source->Margins());
  SetDelays(source->Delays());
  Active_ = source->Active_;
}
