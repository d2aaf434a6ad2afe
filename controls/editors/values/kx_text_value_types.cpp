/*
 * Stores text values as a pointer in the buffer to a separately allocated string, the cell. A null
 * pointer means no cell and reads as a Null Variant, whereas storing always creates a cell, even
 * for empty text. The methods named after buffers take the address of the pointer; CompareData and
 * DataToVariant take the cell itself, which DerefBuffer obtains. ReleaseBuffer must run before a
 * buffer is discarded, or its cell is lost.
 */
#include "controls/editors/values/kx_text_value_types.h"

#include "controls/editors/values/value_buffer.h"
#include "controls/foundation/classes/kx_variant_stream.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"

using namespace value_buffer;

namespace {

// Ordinal order with "no cell" first.
template <class Text>
Integer CompareCells(const void* data1, const void* data2) {
  const auto* a = static_cast<const Text*>(data1);
  const auto* b = static_cast<const Text*>(data2);
  // Two missing cells are equal (0 - 0); a missing one against a present one gives 0 - 1 = -1.
  if (a == nullptr || b == nullptr) return (a != nullptr) - (b != nullptr);
  return Sign(*a, *b);
}

// Null is handled here so that it becomes empty text without going through the conversion.
std::u16string WideTextOf(const Variant& value) { return value.IsNull() ? std::u16string() : value.AsWideString(); }

}  // namespace

void TkxStringValueType::ReleaseBuffer(void* Buffer) const { FreeCell<std::string>(Buffer); }

// The size of the pointer, whatever the length of the text.
Integer TkxStringValueType::GetBufferSize() const { return Integer(sizeof(void*)); }

void TkxStringValueType::ReadBufferValue(const void* Buffer, Variant& Value) const {
  // Redirects the local parameter from the buffer to its cell; the caller's pointer is not
  // changed.
  DerefBuffer(Buffer);
  DataToVariant(Buffer, Value);
}

void TkxStringValueType::LoadValue(void* Buffer, TStream* Stream) const {
  // Goes through StoreValue and so always leaves a cell. A missing cell, saved as empty text,
  // therefore comes back as an empty string and not as Null.
  StoreValue(Buffer, Variant(ReadStreamString(Stream)));
}

void TkxStringValueType::StoreValue(void* Buffer, const Variant& Value) const {
  // A Null Variant is stored as empty text in a cell; it does not remove the cell.
  EnsureCell<std::string>(Buffer) = VarToStr(Value);
}

void TkxStringValueType::SaveValue(const void* Buffer, TStream* Stream) const {
  const std::string* cell = CellOf<std::string>(Buffer);
  WriteStreamString(Stream, cell != nullptr ? *cell : std::string());
}

Integer TkxStringValueType::CompareData(const void* Data1, const void* Data2) const {
  return CompareCells<std::string>(Data1, Data2);
}

void TkxStringValueType::DataToVariant(const void* Data, Variant& Value) const {
  const auto* cell = static_cast<const std::string*>(Data);
  Value = cell != nullptr ? Variant(*cell) : Null();
}

void TkxStringValueType::DerefBuffer(const void*& Data) const { Data = CellOf<void>(Data); }

void TkxWideStringValueType::ReleaseBuffer(void* Buffer) const { FreeCell<std::u16string>(Buffer); }

void TkxWideStringValueType::LoadValue(void* Buffer, TStream* Stream) const {
  StoreValue(Buffer, Variant(ReadStreamWideString(Stream)));
}

void TkxWideStringValueType::StoreValue(void* Buffer, const Variant& Value) const {
  EnsureCell<std::u16string>(Buffer) = WideTextOf(Value);
}

void TkxWideStringValueType::SaveValue(const void* Buffer, TStream* Stream) const {
  const std::u16string* cell = CellOf<std::u16string>(Buffer);
  // The round trip through code page 874 limits the streamed text to what that page can represent.
  // The cell keeps its full text, so a reloaded value may differ from the one in memory.
  WriteStreamWideString(Stream, cell != nullptr ? Cp874ToUtf16(Utf16ToCp874(*cell)) : std::u16string());
}

Integer TkxWideStringValueType::CompareData(const void* Data1, const void* Data2) const {
  return CompareCells<std::u16string>(Data1, Data2);
}

void TkxWideStringValueType::DataToVariant(const void* Data, Variant& Value) const {
  const auto* cell = static_cast<const std::u16string*>(Data);
  Value = cell != nullptr ? Variant(*cell) : Null();
}
