/*
 * Loads components from binary or text streams, turning text into binary in memory first so that
 * one reader serves both. For a class with ancestors it recurses up the parent chain and reads the
 * images on the way back down.
 */
#include "platform/classes/filers/form_image.h"

#include "platform/classes/components/component.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/streams/resource_stream.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/os/system/embedded_resources.h"

namespace {

constexpr Integer kFormImageBuffer = 4096;

}  // namespace

TComponent* ReadComponentAnyForm(TStream* Stream, TComponent* Instance) {
  // Whatever is not recognised as text, sofUnknown included, is read as binary.
  if (TestStreamFormat(Stream) != sofText) return Stream->ReadComponent(Instance);
  TMemoryStream binary;
  TObjectTextLines lines;
  ObjectTextToBinary(Stream, &binary, &lines);
  binary.SetPosition(0);
  TReader reader(&binary, kFormImageBuffer);
  try {
    return reader.ReadRootComponent(Instance);
  } catch (Exception& e) {
    // The reader knows only a position in the binary copy; lines maps it back to a line of the
    // text.
    lines.Annotate(e, reader.ItemPosition());
    throw;
  }
}

bool ReadComponentRes(std::string_view ResName, TComponent* Instance) {
  if (!ResourceExists(ResName, RT_RCDATA)) return false;
  TResourceStream stream(ResName, RT_RCDATA);
  ReadComponentAnyForm(&stream, Instance);
  return true;
}

namespace {

bool InitComponent(TComponent* instance, TClass cls, TClass rootAncestor) {
  if (cls == nullptr || cls == TComponent::StaticClass() || cls == rootAncestor) return false;
  const bool ancestors = InitComponent(instance, cls->ClassParent(), rootAncestor);
  // The read stands left of || so that it runs even when an ancestor had an image; swapped, it
  // would be skipped.
  return ReadComponentRes(cls->ClassName(), instance) || ancestors;
}

}  // namespace

bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor) {
  return InitComponent(Instance, Instance->ClassType(), RootAncestor);
}
