/*
 * The common part of what is drawn on a page: position, size, border and click handling. A command
 * belongs to its page through the parent link of TrpRelative, so joining, leaving and finding the
 * page all go through Parent. Drawing is passed on to the output hook.
 */
#include "report/core/pages/rp_draw_command.h"

#include "platform/classes/type_info/publisher.h"
#include "report/core/pages/rp_border.h"
#include "report/core/hooks/rp_output_hooks.h"
#include "report/core/pages/rp_page.h"

PR_PUBLISH(TrpDrawCommand) {
  // A border that is not visible is left out of the stream, whatever its other settings are.
  p.Property("Border", &TrpDrawCommand::Border, &TrpDrawCommand::SetBorder).Stored(&TrpDrawCommand::IsBorderStored);
  p.Property("Clickable", &TrpDrawCommand::Clickable, &TrpDrawCommand::SetClickable).Default(false);
  p.Property("DataType", &TrpDrawCommand::DataType, &TrpDrawCommand::SetDataType).Default(dtString);
  p.Property("Left", &TrpDrawCommand::Left, &TrpDrawCommand::SetLeft).Default(0);
  p.Property("Height", &TrpDrawCommand::Height, &TrpDrawCommand::SetHeight).Default(0);
  p.Property("Top", &TrpDrawCommand::Top, &TrpDrawCommand::SetTop).Default(0);
  p.Property("Width", &TrpDrawCommand::Width, &TrpDrawCommand::SetWidth).Default(0);
}

TrpDrawCommand::TrpDrawCommand(TComponent* AOwner)
    : TrpRelative(AOwner), border_(std::make_unique<TrpBorder>(nullptr)) {}

// Leaves the page while the command still answers as one, so the page drops it from its lists.
TrpDrawCommand::~TrpDrawCommand() { SetPage(nullptr); }

// Copies the values into the command's own border, so the caller keeps its object; nil changes
// nothing.
void TrpDrawCommand::SetBorder(TrpBorder* Value) {
  if (Value != nullptr) border_->Assign(Value);
}

bool TrpDrawCommand::IsBorderStored() const { return border_->Visible(); }

TrpPage* TrpDrawCommand::Page() const { return dynamic_cast<TrpPage*>(Parent()); }

const std::string& TrpDrawCommand::HiddenNumber() const {
  // Static, because the function returns a reference that has to outlive the call.
  static const std::string none;
  return none;
}

void TrpDrawCommand::SetPage(TrpPage* Value) {
  // Asked before the parent changes: if the page refuses by raising, the command stays where it
  // was.
  if (Value != nullptr) Value->CheckCanAdd(this);
  SetParent(Value);
}

void TrpDrawCommand::DoClick() { OnClick(this); }

bool TrpDrawCommand::Draw(TrpDevice* Device) { return DrawOnDevice(Device, this, false); }

// Compares position and size only; commands with different borders or data types can be equal.
bool TrpDrawCommand::IsEqual(const TrpDrawCommand* Other) const {
  return Other != nullptr && left_ == Other->left_ && top_ == Other->top_ && width_ == Other->width_ &&
         height_ == Other->height_;
}

void TrpDrawCommand::Assign(TPersistent* Source) {
  const auto* other = dynamic_cast<const TrpDrawCommand*>(Source);
  if (other == nullptr) {
    TrpRelative::Assign(Source);   // EConvertError
    return;
  }
  // The page is not copied, so a copy stays under the parent it has.
  if (other == this) return;
  band_ = other->band_;
  clickable_ = other->clickable_;
  dataType_ = other->dataType_;
  drawRect_ = other->drawRect_;
  expansionKey_ = other->expansionKey_;
  height_ = other->height_;
  left_ = other->left_;
  OnClick = other->OnClick;
  SetTag(other->Tag());
  top_ = other->top_;
  width_ = other->width_;
  component_ = other->component_;
  // Copied by value, so each command keeps a border of its own and later changes to one do not
  // reach the other.
  border_->Assign(other->border_.get());
}
