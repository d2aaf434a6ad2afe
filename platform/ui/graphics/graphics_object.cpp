/*
 * Keeps one lazily made handle per drawing object, and deletes it when a value changes, when
 * another handle replaces it or when the object dies.
 */
#include "platform/ui/graphics/graphics_object.h"

#include "platform/classes/type_info/publisher.h"
#include "platform/gdi/objects/gdi_objects.h"

PR_IMPLEMENT_CLASS(TGraphicsObject)

TGraphicsObject::~TGraphicsObject() { ReplaceHandle(nullptr); }

void TGraphicsObject::Changing() { OnChanging(this); }

void TGraphicsObject::Changed() {
  // The old handle goes before OnChange fires, so a listener that asks for the handle gets one
  // made from the new values.
  ReplaceHandle(nullptr);
  OnChange(this);
}

void* TGraphicsObject::CachedHandle() {
  if (handle_ == nullptr) handle_ = MakeHandle();
  return handle_;
}

void* TGraphicsObject::ExchangeHandle(void* Handle) {
  void* old = handle_;
  handle_ = Handle;
  return old;
}

void TGraphicsObject::ReplaceHandle(void* Handle) {
  // Without this test, passing in the handle already held would delete it and then keep it.
  if (handle_ == Handle) return;
  if (handle_ != nullptr) DeleteObject(handle_);
  handle_ = Handle;
}
