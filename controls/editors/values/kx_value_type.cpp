/*
 * Gives each value kind its default behaviour through a few virtual steps: loading ends in
 * StoreValue, saving and formatting start from ReadBufferValue, and comparing goes through
 * DataToVariant. A descendant that overrides reading and storing therefore gets the stream format
 * and the comparison as well. Text buffers are handled the same way for all kinds. The list of
 * registered kinds also lives here.
 */
#include "controls/editors/values/kx_value_type.h"

#include <algorithm>
#include <memory>

#include "controls/foundation/classes/kx_variant_stream.h"
#include "controls/foundation/classes/kx_variants.h"

namespace {

std::unique_ptr<TkxValueTypeClassList> classList;

}  // namespace

// DerefBuffer moves only the local pointers, so CompareData gets the cells of reference kinds,
// null where nothing was stored, and the plain buffer addresses of other kinds.
Integer TkxValueType::CompareBuffers(const void* Buffer1, const void* Buffer2) const {
  DerefBuffer(Buffer1);
  DerefBuffer(Buffer2);
  return CompareData(Buffer1, Buffer2);
}

void TkxValueType::ReleaseBuffer(void*) const {}

void TkxValueType::ReleaseTextBuffer(TkxTextBuffer& TextBuffer) const { TextBuffer.reset(); }

Integer TkxValueType::GetBufferSize() const { return 0; }

void TkxValueType::ReadBufferValue(const void*, Variant& Value) const { Value = Null(); }

void TkxValueType::FormatBufferValue(const void* Buffer, std::string& Text) const {
  Variant value;
  ReadBufferValue(Buffer, value);
  // Only the conversion to text is guarded; an error raised while reading the buffer passes on to
  // the caller.
  try {
    Text = VarToStr(value);
  } catch (const EVariantError&) {
    Text.clear();
  }
}

void TkxValueType::ReadBufferText(const TkxTextBuffer& TextBuffer, std::string& Text) const {
  Text = TextBuffer != nullptr ? *TextBuffer : std::string();
}

void TkxValueType::LoadValue(void* Buffer, TStream* Stream) const { StoreValue(Buffer, ReadStreamVariant(Stream)); }

void TkxValueType::LoadText(TkxTextBuffer& TextBuffer, TStream* Stream) const {
  StoreText(TextBuffer, ReadStreamString(Stream));
}

void TkxValueType::StoreValue(void*, const Variant&) const {}

void TkxValueType::StoreText(TkxTextBuffer& TextBuffer, const std::string& Text) const {
  if (TextBuffer == nullptr) TextBuffer = std::make_unique<std::string>(Text);
  else *TextBuffer = Text;
}

void TkxValueType::SaveValue(const void* Buffer, TStream* Stream) const {
  Variant value;
  ReadBufferValue(Buffer, value);
  WriteStreamVariant(Stream, value);
}

void TkxValueType::SaveText(const TkxTextBuffer& TextBuffer, TStream* Stream) const {
  // A missing text is written as an empty one, so after LoadText the buffer holds an empty cell
  // instead of null.
  WriteStreamString(Stream, TextBuffer != nullptr ? *TextBuffer : std::string());
}

std::string TkxValueType::GetTypeCaption() const {
  std::string caption = ClassName();
  if (caption.starts_with("Tkx")) caption.erase(0, 3);
  // The 9 is the length of "ValueType": "TkxWideStringValueType" first becomes
  // "WideStringValueType", then "WideString".
  if (const std::size_t at = caption.find("ValueType"); at != std::string::npos) caption.erase(at, 9);
  return caption;
}

Integer TkxValueType::CompareData(const void* Data1, const void* Data2) const {
  Variant a, b;
  DataToVariant(Data1, a);
  DataToVariant(Data2, b);
  return CompareVariants(a, b);
}

void TkxValueType::DataToVariant(const void* Data, Variant& Value) const { ReadBufferValue(Data, Value); }

TVarType TkxValueType::GetVariantType() const { return varVariant; }

bool TkxValueType::CanConvert(Variant& Value) const {
  if (Value.IsNull() || GetVariantType() == varVariant) return true;
  try {
    // Value is assigned only once the conversion has succeeded.
    Value = VarAsType(Value, GetVariantType());
    return true;
  } catch (const EVariantError&) {
    return false;
  }
}

bool TkxValueType::IsTextType() const { return false; }

void TkxValueType::DerefBuffer(const void*&) const {}

void TkxValueTypeClassList::Register(TkxValueTypeClass AClass) {
  // Comparing addresses is enough, because each descriptor class has a single instance.
  if (std::find(items_.begin(), items_.end(), AClass) == items_.end()) items_.push_back(AClass);
}

void TkxValueTypeClassList::Unregister(TkxValueTypeClass AClass) {
  items_.erase(std::remove(items_.begin(), items_.end(), AClass), items_.end());
}

TkxValueTypeClassList* GetValueTypeClassList() {
  if (!classList) classList = std::make_unique<TkxValueTypeClassList>();
  return classList.get();
}

void FreeValueTypeClassList() { classList.reset(); }
