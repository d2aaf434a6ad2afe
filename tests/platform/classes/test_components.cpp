/*
 * Publishes the fixture classes' properties, methods and field by name and implements their
 * copying, ownership and clean-up. Setters for owned sub-objects copy through Assign, while a
 * buddy is only a reference that Notification clears. Held widgets and their panel point at each
 * other, so either one's destructor has to update or empty the panel's list. RegisterTestClasses
 * must run before a stream that names these classes is read without a root.
 */
#include "test_components.h"

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"

PR_PUBLISH(TTestFont) {
  p.Property("Name", &TTestFont::Name, &TTestFont::SetName);
  // A declared default has to match the field's initial value, here 8; a value left out as default
  // is otherwise read back as something else.
  p.Property("Size", &TTestFont::Size, &TTestFont::SetSize).Default(8);
  p.Property("Style", &TTestFont::Style, &TTestFont::SetStyle).Default(TTestStyles{});
  p.Property("OnChange", &TTestFont::OnChange);
}

// Copies the name, size and style but leaves OnChange alone, so a target keeps its own handler.
// Any other source type, or null, goes to the base class.
void TTestFont::Assign(TPersistent* Source) {
  if (auto* font = dynamic_cast<TTestFont*>(Source)) {
    name_ = font->name_;
    size_ = font->size_;
    style_ = font->style_;
    return;
  }
  TPersistent::Assign(Source);
}

PR_PUBLISH(TTestItem) {
  p.Property("Caption", &TTestItem::Caption);
  p.Property("Width", &TTestItem::Width).Default(64);
}

// Copies both fields from another TTestItem and passes other sources to the base class.
void TTestItem::Assign(TPersistent* Source) {
  if (auto* item = dynamic_cast<TTestItem*>(Source)) {
    Caption = item->Caption;
    Width = item->Width;
    return;
  }
  TCollectionItem::Assign(Source);
}

PR_PUBLISH(TTestWidget) {
  p.Property("Int", &TTestWidget::Int);
  p.Property("Small", &TTestWidget::Small).Default(0);
  p.Property("Big", &TTestWidget::Big);
  p.Property("Flag", &TTestWidget::Flag).Default(false);
  p.Property("Letter", &TTestWidget::Letter).Default('A');
  p.Property("WideLetter", &TTestWidget::WideLetter).Default(u'A');
  p.Property("Color", &TTestWidget::Color).Default(tcRed);
  p.Property("Styles", &TTestWidget::Styles).Default(TTestStyles{});
  p.Property("Ratio", &TTestWidget::Ratio);
  p.Property("Scale", &TTestWidget::Scale);
  p.Property("Price", &TTestWidget::Price);
  p.Property("Stamp", &TTestWidget::Stamp).Type(DateTimeTypeInfo());
  p.Property("Caption", &TTestWidget::Caption);
  p.Property("WideCaption", &TTestWidget::WideCaption);
  p.Property("Value", &TTestWidget::Value);
  p.Property("Font", &TTestWidget::Font, &TTestWidget::SetFont);
  p.Property("Items", &TTestWidget::Items, &TTestWidget::SetItems);
  p.Property("Lines", &TTestWidget::Lines, &TTestWidget::SetLines);
  p.Property("Buddy", &TTestWidget::Buddy, &TTestWidget::SetBuddy);
  p.Property("OnClick", &TTestWidget::OnClick);
}

// The widget owns these three objects for its whole life; the collection is told here which item
// class to create.
TTestWidget::TTestWidget(TComponent* AOwner)
    : TComponent(AOwner),
      font_(new TTestFont),
      items_(new TCollection(TTestItem::StaticClass())),
      lines_(new TStringList) {}

TTestWidget::~TTestWidget() {
  delete lines_;
  delete items_;
  delete font_;
}

// Asks the new buddy to report its destruction to this widget, which Notification relies on. Null
// simply clears the reference.
void TTestWidget::SetBuddy(TTestWidget* Value) {
  buddy_ = Value;
  if (Value != nullptr) Value->FreeNotification(this);
}

void TTestWidget::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // Without this, buddy_ would dangle after the buddy is freed.
  if (Operation == opRemove && AComponent == buddy_) buddy_ = nullptr;
}

void TTestWidget::Loaded() {
  TComponent::Loaded();
  // Counting the calls lets a test check how often loading was completed.
  ++LoadedCount;
}

void TTestWidget::DefineProperties(TFiler* Filer) {
  TComponent::DefineProperties(Filer);
  const auto* ancestor = dynamic_cast<const TTestWidget*>(Filer->Ancestor());
  // Data is written when it differs from the ancestor's or, without an ancestor, when it is not
  // empty. With an ancestor holding the same 40 bytes, nothing is written.
  Filer->DefineBinaryProperty(
      "Data",
      [this](TStream* s) {
        // ReadBuffer fills existing storage, so the vector must first get the size of the stream.
        Data.resize(static_cast<std::size_t>(s->Size()));
        s->ReadBuffer(Data.data(), static_cast<Integer>(Data.size()));
      },
      [this](TStream* s) { s->WriteBuffer(Data.data(), static_cast<Integer>(Data.size())); },
      ancestor != nullptr ? ancestor->Data != Data : !Data.empty());
}

PR_PUBLISH(TTestForm) {
  p.Method("WidgetClick", &TTestForm::WidgetClick);
  p.Method("OtherClick", &TTestForm::OtherClick);
  p.Method("WrongSignature", &TTestForm::WrongSignature);
  p.Field("Widget1", &TTestForm::Widget1);
}

// Offers the owned components that have no parent. One whose HasParent is true, such as
// TTestHeldWidget, is skipped because its parent accounts for it.
void TTestForm::GetChildren(TGetChildProc Proc, TComponent* Root) {
  TComponent::GetChildren(Proc, Root);
  for (Integer i = 0; i < ComponentCount(); ++i)
    if (!Components(i)->HasParent()) Proc(Components(i));
}

void TTestForm::WidgetClick(TObject* Sender) { Clicks.push_back(Sender); }
void TTestForm::OtherClick(TObject*) {}
// Takes an Integer instead of a sender, giving tests a published method that does not fit a click
// event.
void TTestForm::WrongSignature(Integer) {}

PR_IMPLEMENT_CLASS(TTestPanel)
PR_IMPLEMENT_CLASS(TTestHeldWidget)

TTestPanel::~TTestPanel() {
  while (!Held.empty()) delete Held.back();   // each leaves the list as it goes
}

TTestHeldWidget::~TTestHeldWidget() {
  --Alive;
  // Removing itself is what ends the panel destructor's loop, which deletes the last held
  // component until the list is empty.
  if (panel_ != nullptr) std::erase(panel_->Held, this);
}

void TTestHeldWidget::SetParentComponent(TComponent* Value) {
  // A null value or a parent that is not a TTestPanel gives null, and the widget then joins no
  // list.
  panel_ = dynamic_cast<TTestPanel*>(Value);
  if (panel_ != nullptr) panel_->Held.push_back(this);
}

// The font and item classes are not listed: the widget creates its own font, and its collection
// already knows the item class.
void RegisterTestClasses() {
  RegisterClasses({TTestWidget::StaticClass(), TTestForm::StaticClass(), TTestPanel::StaticClass(),
                   TTestHeldWidget::StaticClass()});
}
