/*
 * Holds what the picture kinds share: the modified and transparent flags, file access, comparison
 * and the binary property. File and property access both end in the LoadFromStream and
 * SaveToStream of the derived class. Setters report through Changed, which marks the picture
 * modified before it fires OnChange.
 */
#include "platform/ui/graphics/graphic.h"

#include "platform/classes/streams/file_stream.h"
#include "platform/classes/filers/filer.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/publisher.h"

PR_IMPLEMENT_CLASS(TGraphic)

void TGraphic::SetModified(bool Value) {
  // Setting true counts as a change and fires OnChange; setting false only clears the flag,
  // silently.
  if (Value) Changed(this);
  else modified_ = false;
}

void TGraphic::SetTransparent(bool Value) {
  if (transparent_ == Value) return;
  transparent_ = Value;
  Changed(this);
}

void TGraphic::Changed(TObject*) {
  modified_ = true;
  OnChange(this);
}

void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(&stream);
}

void TGraphic::SaveToFile(const std::string& FileName) {
  TFileStream stream(FileName, fmCreate);
  SaveToStream(&stream);
}

bool TGraphic::Equals(TGraphic* Graphic) {
  if (Graphic == nullptr || Graphic->ClassType() != ClassType()) return false;
  // Two empty pictures of one class are equal, and an empty one is never saved for the comparison.
  if (Empty() || Graphic->Empty()) return Empty() && Graphic->Empty();
  TMemoryStream mine, theirs;
  WriteData(&mine);
  Graphic->WriteData(&theirs);
  // The sizes are compared first because std::equal reads as many bytes from the second block as
  // the first one has.
  return mine.Size() == theirs.Size() &&
         std::equal(static_cast<const Byte*>(mine.Memory()), static_cast<const Byte*>(mine.Memory()) + mine.Size(),
                    static_cast<const Byte*>(theirs.Memory()));
}

void TGraphic::DefineProperties(TFiler* Filer) {
  auto* ancestor = dynamic_cast<TGraphic*>(Filer->Ancestor());
  // With an ancestor, the data is written only when it differs from the ancestor's, or when the
  // ancestor is no graphic; without one, whenever the picture is not empty.
  const bool hasData = Filer->Ancestor() != nullptr ? ancestor == nullptr || !Equals(ancestor) : !Empty();
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* s) { ReadData(s); }, [this](TStream* s) { WriteData(s); }, hasData);
}

void TGraphic::ReadData(TStream* Stream) { LoadFromStream(Stream); }

void TGraphic::WriteData(TStream* Stream) { SaveToStream(Stream); }
