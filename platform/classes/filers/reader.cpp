// TReader: the binary component stream reader.
#include "platform/classes/filers/reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_set>

#include "platform/classes/type_info/class_registry.h"
#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/lists/collection.h"
#include "platform/classes/components/component.h"
#include "platform/classes/type_info/integer_idents.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/classes/filers/reference_fixups.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/extended80/extended80_text.h"
#include "platform/core/strings/format.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/scope_exit.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/variant/variant.h"

PR_IMPLEMENT_CLASS(TReader)

namespace {

static_assert(std::endian::native == std::endian::little, "stream values are little-endian");

template <class T>
T LoadLE(const Byte* p) {
  T value;
  std::memcpy(&value, p, sizeof(T));
  return value;
}

bool IsIntegerValue(TValueType v) { return v == vaInt8 || v == vaInt16 || v == vaInt32 || v == vaInt64; }

}  // namespace

// One more level of Depth while it stands.
class TReader::Nesting {
 public:
  explicit Nesting(int& depth) : depth_(++depth) {}
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};

// The limit itself is allowed; one level more raises. Callers count the level through Nesting
// first and then read the header, so the message can name the object.
void TReader::CheckObjectNesting(const std::string& Name, const std::string& ClassName) const {
  if (objectNesting_ > kMaxStreamObjectNesting)
    throw EReadError(Format(classes_text::kObjectNestedTooDeep, {Name, ClassName, kMaxStreamObjectNesting}));
}

namespace {

// A value inside values past the bound.
void CheckValueNesting(int Depth) {
  if (Depth > kMaxStreamValueNesting) throw EReadError(Format(classes_text::kValueNestedTooDeep, {kMaxStreamValueNesting}));
}

}  // namespace

TReader::TReader(TStream* Stream, Integer BufSize) : TFiler(Stream, BufSize) {}

TReader::~TReader() { FlushBuffer(); }

// Moves the stream back over bytes buffered but not consumed. With 4096 bytes buffered and 100
// used, it seeks by -3996.
void TReader::FlushBuffer() {
  if (bufEnd_ > bufPos_) stream_->Seek(bufPos_ - bufEnd_, soCurrent);
  bufPos_ = bufEnd_ = 0;
}

// Call only with the buffer used up, since an unread rest would be lost. A read that brings
// nothing raises, so running out of data surfaces here.
void TReader::FillBuffer() {
  bufPos_ = 0;
  bufEnd_ = stream_->Read(buffer_.data(), static_cast<Integer>(buffer_.size()));
  if (bufEnd_ <= 0) {
    bufEnd_ = 0;
    throw EReadError(classes_text::kReadError);
  }
}

// A count larger than the buffer is served in pieces, with refills between them. Once a byte has
// been read bufPos_ is at least 1, which is what lets callers take back a kind byte with
// --bufPos_.
void TReader::Read(void* Buf, Integer Count) {
  auto* out = static_cast<Byte*>(Buf);
  while (Count > 0) {
    if (bufPos_ == bufEnd_) FillBuffer();
    const Integer n = std::min(Count, bufEnd_ - bufPos_);
    std::memcpy(out, buffer_.data() + bufPos_, static_cast<std::size_t>(n));
    bufPos_ += n;
    out += n;
    Count -= n;
  }
}

// Checks a length from the stream before memory is reserved for it. What is left is the unread
// buffer plus the stream's remainder: with 40 bytes buffered and 60 still in the stream, 101 is
// refused. A negative length raises too.
void TReader::EnsureAvailable(Int64 count) {
  if (count < 0) throw EReadError(classes_text::kReadError);
  if (count <= bufEnd_ - bufPos_) return;
  const Int64 available = (bufEnd_ - bufPos_) + (stream_->Size() - stream_->Position());
  if (count > available) throw EReadError(classes_text::kReadError);
}

Int64 TReader::Position() const { return stream_->Position() - (bufEnd_ - bufPos_); }

void TReader::SetPosition(Int64 Value) {
  stream_->SetPosition(Value);
  bufPos_ = bufEnd_ = 0;
}

Byte TReader::PeekByte() {
  if (bufPos_ == bufEnd_) FillBuffer();
  return buffer_[bufPos_];
}

TValueType TReader::ReadValue() {
  Byte b = 0;
  Read(&b, 1);
  // Bytes above vaUTF8String are no value kind. The bad byte is put back, so Position points at it
  // when the error is reported.
  if (b > vaUTF8String) {
    --bufPos_;
    throw EReadError(classes_text::kInvalidImage);
  }
  return static_cast<TValueType>(b);
}

TValueType TReader::NextValue() {
  const TValueType v = ReadValue();
  --bufPos_;
  return v;
}

// The vaNull kind byte marks the end of a list. It is only looked at here; ReadListEnd has to
// follow to consume it.
bool TReader::EndOfList() { return PeekByte() == vaNull; }

void TReader::PropValueError() { throw EReadError(classes_text::kInvalidPropertyValue); }

// Skips before raising, so that the reader stands at the next property and can go on if the error
// is handled. ReadBoolean, ReadInteger and ReadIdent do the same, after stepping back to the kind
// byte that SkipValue needs.
void TReader::PropertyError(const std::string& Name) {
  SkipValue();
  throw EReadError(Format(classes_text::kUnknownProperty, {Name}));
}

void TReader::CheckValue(TValueType Value) {
  if (ReadValue() == Value) return;
  --bufPos_;
  SkipValue();
  PropValueError();
}

void TReader::ReadSignature() {
  char signature[4] = {};
  Read(signature, 4);
  if (std::memcmp(signature, FilerSignature, 4) != 0) throw EReadError(classes_text::kInvalidImage);
}

// The prefix byte is optional. Its high four bits are all set, which tells it from the length byte
// of a class name as long as that name is shorter than 240 bytes. AChildPos is written only with
// ffChildPos, so callers preset it.
void TReader::ReadPrefix(TFilerFlags& Flags, Integer& AChildPos) {
  Flags = {};
  if ((PeekByte() & 0xF0) != 0xF0) return;
  Byte prefix = 0;
  Read(&prefix, 1);
  Flags = TFilerFlags::FromMask(prefix & 0x07);
  if (Flags.Contains(ffChildPos)) AChildPos = ReadInteger();
}

bool TReader::ReadBoolean() {
  switch (ReadValue()) {
    case vaTrue: return true;
    case vaFalse: return false;
    default: --bufPos_; SkipValue(); PropValueError();
  }
}

char TReader::ReadChar() {
  const std::string s = ReadString();
  if (s.size() != 1) PropValueError();
  return s[0];
}

char16_t TReader::ReadWideChar() {
  const std::u16string s = ReadWideString();
  if (s.size() != 1) PropValueError();
  return s[0];
}

// Narrow values widen with their sign: the byte FF as vaInt8 gives -1. vaInt64 is refused here,
// even for a small number; ReadInt64 takes all four widths.
Integer TReader::ReadInteger() {
  Byte bytes[4] = {};
  switch (ReadValue()) {
    case vaInt8: Read(bytes, 1); return LoadLE<ShortInt>(bytes);
    case vaInt16: Read(bytes, 2); return LoadLE<SmallInt>(bytes);
    case vaInt32: Read(bytes, 4); return LoadLE<Integer>(bytes);
    default: --bufPos_; SkipValue(); PropValueError();
  }
}

Int64 TReader::ReadInt64() {
  if (NextValue() != vaInt64) return ReadInteger();
  ReadValue();
  Byte bytes[8] = {};
  Read(bytes, 8);
  return LoadLE<Int64>(bytes);
}

// Brings the numeric kinds to 80 bits. Integers and currency go through decimal text, because a
// double would lose digits past 53 bits: a raw currency of 12345 becomes "12345E-4", which is
// 1.2345.
Extended80 TReader::ReadExtended() {
  Extended80 value;
  switch (NextValue()) {
    case vaExtended:
      ReadValue();
      Read(value.bytes.data(), Extended80::kSize);
      return value;
    case vaSingle: return DoubleToExtended80(ReadSingle());
    case vaDate: return DoubleToExtended80(ReadDate());
    case vaCurrency: TextToExtended80(IntToStr(ReadCurrency().Raw()) + "E-4", value); return value;
    default: TextToExtended80(IntToStr(ReadInt64()), value); return value;
  }
}

double TReader::ReadFloat() { return Extended80ToDouble(ReadExtended()); }

// The float readers call one another but cannot loop: each decodes its own kind directly, and
// ReadExtended calls ReadSingle, ReadDate or ReadCurrency only for the kind that method decodes
// itself.
float TReader::ReadSingle() {
  if (NextValue() != vaSingle) return static_cast<float>(ReadFloat());
  ReadValue();
  Byte bytes[4] = {};
  Read(bytes, 4);
  return LoadLE<float>(bytes);
}

Currency TReader::ReadCurrency() {
  switch (NextValue()) {
    case vaCurrency: {
      ReadValue();
      Byte bytes[8] = {};
      Read(bytes, 8);
      return Currency::FromRaw(LoadLE<Int64>(bytes));
    }
    case vaInt8: case vaInt16: case vaInt32: case vaInt64: return Currency::FromInteger(ReadInt64());
    default: return Currency::FromDouble(ReadFloat());
  }
}

TDateTime TReader::ReadDate() {
  if (NextValue() != vaDate) return ReadFloat();
  ReadValue();
  Byte bytes[8] = {};
  Read(bytes, 8);
  return LoadLE<double>(bytes);
}

// A length byte and the characters, without a kind byte in front, so 255 bytes at most. The empty
// string also serves as the end of a set.
std::string TReader::ReadStr() {
  Byte length = 0;
  Read(&length, 1);
  std::string s(length, '\0');
  Read(s.data(), length);
  return s;
}

// The constants have kind bytes of their own and no text in the stream, so their names are
// supplied here. An enumeration value such as True can then be looked up by name like the others.
std::string TReader::ReadIdent() {
  switch (ReadValue()) {
    case vaIdent: return ReadStr();
    case vaFalse: return "False";
    case vaTrue: return "True";
    case vaNil: return "nil";
    case vaNull: return "Null";
    default: --bufPos_; SkipValue(); PropValueError();
  }
}

// Returns code page 874 bytes. Wide kinds are converted, with a warning if the page lacks a
// character. ReadWideString converts the other way; each calls the other only for kinds that one
// decodes itself.
std::string TReader::ReadString() {
  const TValueType kind = NextValue();
  if (kind == vaWString || kind == vaUTF8String) {
    const std::u16string text = ReadWideString();
    if (!IsCp874Text(text)) Warning(classes_text::kOutsideCodePage);
    return Utf16ToCp874(text);
  }
  Integer length = 0;
  if (kind == vaString) {
    ReadValue();
    Byte b = 0;
    Read(&b, 1);
    length = b;
  } else if (kind == vaLString) {
    ReadValue();
    Byte bytes[4] = {};
    Read(bytes, 4);
    length = LoadLE<Integer>(bytes);
  } else {
    SkipValue();
    PropValueError();
  }
  EnsureAvailable(length);
  std::string s(static_cast<std::size_t>(length), '\0');
  Read(s.data(), length);
  return s;
}

// The kind is only peeked at, because the method called for it consumes the kind byte itself; Nil
// and Null have no such method. An 80-bit value is narrowed to double. Lists, sets, identifiers,
// binary data and collections are refused.
Variant TReader::ReadVariant() {
  switch (NextValue()) {
    case vaNil: ReadValue(); return Unassigned();
    case vaNull: ReadValue(); return Null();
    case vaFalse: case vaTrue: return Variant(ReadBoolean());
    case vaInt8: case vaInt16: case vaInt32: return Variant(ReadInteger());
    case vaInt64: return Variant(ReadInt64());
    case vaExtended: return Variant(ReadFloat());
    case vaSingle: return Variant(ReadSingle());
    case vaCurrency: return Variant(ReadCurrency());
    case vaDate: return Variant::FromDateTime(ReadDate());
    case vaString: case vaLString: return Variant(ReadString());
    case vaWString: case vaUTF8String: return Variant(ReadWideString());
    default: SkipValue(); PropValueError();
  }
}

std::u16string TReader::ReadWideString() {
  const TValueType kind = NextValue();
  if (kind == vaString || kind == vaLString) return Cp874ToUtf16(ReadString());
  if (kind != vaWString && kind != vaUTF8String) {
    SkipValue();
    PropValueError();
  }
  ReadValue();
  Byte bytes[4] = {};
  Read(bytes, 4);
  const Integer length = LoadLE<Integer>(bytes);
  if (kind == vaUTF8String) {
    EnsureAvailable(length);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    Read(utf8.data(), length);
    return Utf8ToUtf16(utf8);
  }
  // The length counts 16-bit units here, so 3 units need 6 bytes. It is widened to Int64 first,
  // since doubling a large 32-bit length could wrap before the check.
  EnsureAvailable(Int64{length} * 2);
  std::vector<Byte> raw(static_cast<std::size_t>(length) * 2);
  Read(raw.data(), static_cast<Integer>(raw.size()));
  std::u16string s(static_cast<std::size_t>(length), u'\0');
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
  return s;
}

// Builds a bit mask from the names: ordinals 0 and 3 give 1 + 8 = 9. An unknown name, or an
// ordinal past 63, only clears valid, so the names up to the closing empty one are still consumed
// before the error.
UInt64 TReader::ReadSet(const TTypeInfo* SetType) {
  if (ReadValue() != vaSet) {
    --bufPos_;
    SkipValue();
    PropValueError();
  }
  UInt64 mask = 0;
  bool valid = true;
  for (std::string name = ReadStr(); !name.empty(); name = ReadStr()) {
    const Integer value = GetEnumValue(SetType->CompType, name);
    if (value < 0 || value >= 64) valid = false;
    else mask |= UInt64{1} << value;
  }
  if (!valid) PropValueError();
  return mask;
}

void TReader::SkipSetBody() {
  while (!ReadStr().empty()) {
  }
}

void TReader::SkipProperty() {
  ReadStr();
  SkipValue();
}

// Consumes one value of any kind without keeping it. Lists and collections recurse, hence the
// nesting bound: a deeply nested stream could otherwise exhaust the call stack.
void TReader::SkipValue() {
  Nesting guard(valueNesting_);
  CheckValueNesting(valueNesting_);
  Byte scratch[10];
  auto skipBytes = [&](Int64 count) {
    EnsureAvailable(count);
    while (count > 0) {
      const auto n = static_cast<Integer>(std::min<Int64>(count, sizeof scratch));
      Read(scratch, n);
      count -= n;
    }
  };
  auto skipCounted = [&](Int64 unit) {
    Byte bytes[4] = {};
    Read(bytes, 4);
    skipBytes(Int64{LoadLE<Integer>(bytes)} * unit);
  };
  switch (ReadValue()) {
    case vaNull: case vaFalse: case vaTrue: case vaNil: break;
    case vaList:
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      break;
    case vaInt8: skipBytes(1); break;
    case vaInt16: skipBytes(2); break;
    case vaInt32: case vaSingle: skipBytes(4); break;
    case vaExtended: skipBytes(10); break;
    case vaCurrency: case vaDate: case vaInt64: skipBytes(8); break;
    case vaString: case vaIdent: ReadStr(); break;
    case vaBinary: case vaLString: case vaUTF8String: skipCounted(1); break;
    case vaWString: skipCounted(2); break;
    case vaSet: SkipSetBody(); break;
    case vaCollection:
      // Each item is an order number, if there is one, and then its properties between list marks.
      // The inner ReadListEnd closes the item, the outer one the collection.
      while (!EndOfList()) {
        if (IsIntegerValue(NextValue())) SkipValue();
        ReadListBegin();
        while (!EndOfList()) SkipProperty();
        ReadListEnd();
      }
      ReadListEnd();
      break;
  }
}

// Passes over an object with all its children. SkipHeader is false when ReadComponent has read the
// prefix, class and name already. Two lists follow them in fixed order, the properties and then
// the children.
void TReader::SkipComponent(bool SkipHeader) {
  Nesting guard(objectNesting_);
  if (SkipHeader) {
    TFilerFlags flags;
    Integer position = 0;
    ReadPrefix(flags, position);
    // Read in a statement of its own: the class name comes before the object name in the stream,
    // and C++ leaves open the order in which two arguments of one call are evaluated.
    const std::string className = ReadStr();
    CheckObjectNesting(ReadStr(), className);
  }
  while (!EndOfList()) SkipProperty();
  ReadListEnd();
  while (!EndOfList()) SkipComponent(true);
  ReadListEnd();
}

// Reports only while ReadProperty has a property in hand and a handler is set. A message already
// in warnings_ is not given again.
void TReader::Warning(const std::string& Text) {
  if (!OnWarning || propInstance_ == nullptr) return;
  std::string message = Format(classes_text::kPropertyWarning, {InstanceName(propInstance_), *propPath_, Text});
  if (std::find(warnings_.begin(), warnings_.end(), message) != warnings_.end()) return;
  warnings_.push_back(message);
  OnWarning(this, message);
}

bool TReader::Error(const std::string& Message) {
  bool handled = false;
  if (OnError) OnError(this, Message, handled);
  return handled;
}

// The handler runs whether or not the name was found and may change both results. If it clears
// error without supplying a method, null is returned and ReadMethodValue leaves the property as it
// is.
const TMethodEntry* TReader::FindMethod(TComponent* ARoot, const std::string& MethodName) {
  const TMethodEntry* method = ARoot != nullptr ? FindMethodEntry(ARoot->ClassType(), MethodName) : nullptr;
  bool error = method == nullptr;
  if (OnFindMethod) OnFindMethod(this, MethodName, method, error);
  if (error) PropValueError();
  return method;
}

// Gives a renamed component the name the stream used, so that messages match the source being
// read. Unnamed components, and objects that are not components, go by their class name.
std::string TReader::InstanceName(TPersistent* Instance) const {
  const auto* component = dynamic_cast<TComponent*>(Instance);
  if (component == nullptr || component->Name().empty()) return Instance->ClassName();
  for (const auto& [original, given] : renames_)
    if (given == component->Name()) return original;
  return component->Name();
}

void TReader::SetName(TComponent* Component, std::string& Name) {
  const std::string original = Name;
  if (OnSetName) OnSetName(this, Component, Name);
  Component->SetName(Name);
  if (!SameText(Name, original)) renames_.emplace_back(original, Name);
}

void TReader::ReferenceName(std::string& Name) {
  if (OnReferenceName) OnReferenceName(this, Name);
}

// ReadProperty puts the wanted name into propName_ and calls DefineProperties, through which an
// object offers the names it defines itself. Clearing propName_ on a match tells ReadProperty that
// the value was consumed, and keeps later offers from matching.
void TReader::DefineProperty(const std::string& Name, const TReaderProc& ReadData, const TWriterProc&, bool) {
  if (!ReadData || !SameText(Name, propName_)) return;
  ReadData(this);
  propName_.clear();
}

void TReader::DefineBinaryProperty(const std::string& Name, const TStreamProc& ReadData, const TStreamProc&, bool) {
  if (!ReadData || !SameText(Name, propName_)) return;
  ReadBinaryValue(ReadData);
  propName_.clear();
}

void TReader::ReadBinaryValue(const TStreamProc& ReadData) {
  if (ReadValue() != vaBinary) {
    --bufPos_;
    SkipValue();
    // The value has been passed in full, so this error may go to the handler after all;
    // ReadProperty had ruled that out while class-defined data was being read.
    canHandleExcepts_ = true;
    PropValueError();
  }
  Byte bytes[4] = {};
  Read(bytes, 4);
  const Integer count = LoadLE<Integer>(bytes);
  EnsureAvailable(count);
  // The callback gets a copy of exactly count bytes, so reading too little of it cannot shift the
  // reader's own position.
  TMemoryStream data;
  data.SetSize(count);
  Read(data.Memory(), count);
  canHandleExcepts_ = true;
  ReadData(&data);
}

// Reads one name and its value. Errors are caught twice: the inner handler adds the object and
// path to the message, the outer one offers it to Error and, if it is accepted, returns normally
// so that the caller's loop goes on with the next property. Going on relies on the failing read
// having consumed its value; where that is uncertain canHandleExcepts_ is false and the error is
// rethrown.
void TReader::ReadProperty(TPersistent* AInstance) {
  itemPosition_ = Position();
  try {
    const std::string path = ReadStr();
    const ScopedValue<TPersistent*> instanceRead(propInstance_, AInstance);
    const ScopedValue<const std::string*> pathRead(propPath_, &path);
    try {
      canHandleExcepts_ = true;
      TPersistent* instance = AInstance;
      std::size_t start = 0;
      // Walks a dotted path object by object. For Font.Color the loop looks up Font, moves
      // instance to that object and sets start to 5; Color is left for the lookup after the loop.
      for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', start)) {
        propName_ = path.substr(start, dot - start);
        const TPropInfo* prop = GetPropInfo(instance, propName_);
        if (prop == nullptr) PropertyError(propName_);
        auto* next = prop->Kind() == tkClass ? dynamic_cast<TPersistent*>(GetObjectProp(instance, prop)) : nullptr;
        if (next == nullptr) {
          SkipValue();
          throw EReadError(classes_text::kInvalidPropertyPath);
        }
        instance = next;
        start = dot + 1;
      }
      propName_ = path.substr(start);
      if (const TPropInfo* prop = GetPropInfo(instance, propName_)) {
        ReadPropValue(instance, prop);
      } else {
        canHandleExcepts_ = false;   // data a class defines itself cannot be skipped reliably
        instance->DefineProperties(this);
        canHandleExcepts_ = true;
        // A name still set means that no DefineProperty call took it, so the value is unread and
        // PropertyError can skip it.
        if (!propName_.empty()) PropertyError(propName_);
      }
    } catch (const Exception& e) {
      throw EReadError(Format(classes_text::kPropertyException, {InstanceName(AInstance), ".", path, e.Message()}));
    }
  } catch (const Exception& e) {
    if (!canHandleExcepts_ || !Error(e.Message())) throw;
  }
}

void TReader::ReadPropValue(TPersistent* Instance, const TPropInfo* Prop) {
  if (!Prop->Writable) {
    SkipValue();
    throw EReadError(classes_text::kReadOnlyProperty);
  }
  const TTypeInfo* type = Prop->PropType;
  switch (type->Kind) {
    case tkInteger:
      if (NextValue() == vaIdent) {
        Integer value = 0;
        if (!IdentToIntegerConst(type, ReadIdent(), value)) PropValueError();
        SetOrdProp(Instance, Prop, value);
      } else {
        const Integer value = ReadInteger();
        // ReadInteger is signed. For an otULong property the same 32 bits are taken as unsigned,
        // so -1 from the stream is set as 4294967295; for other types it stays -1.
        SetOrdProp(Instance, Prop, type->OrdType == otULong ? Int64{static_cast<Cardinal>(value)} : Int64{value});
      }
      break;
    case tkChar: SetOrdProp(Instance, Prop, static_cast<Byte>(ReadChar())); break;
    case tkWChar: SetOrdProp(Instance, Prop, ReadWideChar()); break;
    case tkEnumeration: {
      const Integer value = GetEnumValue(type, ReadIdent());
      if (value < 0) PropValueError();
      SetOrdProp(Instance, Prop, value);
      break;
    }
    case tkFloat:
      // Currency is set as its raw count of ten-thousandths, 12.5 as 125000, so the setter
      // involves no floating-point rounding.
      if (type->FloatType == ftCurr) SetOrdProp(Instance, Prop, ReadCurrency().Raw());
      else if (type->FloatType == ftSingle) SetFloatProp(Instance, Prop, ReadSingle());
      else SetFloatProp(Instance, Prop, ReadFloat());
      break;
    case tkString: case tkLString: SetStrProp(Instance, Prop, ReadString()); break;
    case tkWString: SetWideStrProp(Instance, Prop, ReadWideString()); break;
    case tkSet: SetOrdProp(Instance, Prop, static_cast<Int64>(ReadSet(type))); break;
    case tkInt64: SetOrdProp(Instance, Prop, ReadInt64()); break;
    case tkVariant: SetVariantProp(Instance, Prop, ReadVariant()); break;
    case tkClass: ReadReference(Instance, Prop); break;
    case tkMethod: ReadMethodValue(Instance, Prop); break;
    default:
      SkipValue();
      throw EReadError(Format(classes_text::kInvalidPropertyType, {type->Name}));
  }
}

// A reference can name a component further on in the stream, so the name is only noted here and
// resolved in DoFixupReferences. currentComponent_ and lookupRoot_ are saved with it because they
// change as reading goes on. Nil and collections are dealt with at once; a collection is read into
// the object the property already holds.
void TReader::ReadReference(TPersistent* Instance, const TPropInfo* Prop) {
  switch (NextValue()) {
    case vaNil:
      ReadValue();
      SetObjectProp(Instance, Prop, nullptr);
      return;
    case vaCollection: {
      ReadValue();
      auto* collection = dynamic_cast<TCollection*>(GetObjectProp(Instance, Prop));
      if (collection == nullptr) {
        --bufPos_;
        SkipValue();
        PropValueError();
      }
      ReadCollection(collection);
      return;
    }
    default:
      fixups_.push_back({Instance, Prop, currentComponent_, lookupRoot_, ReadIdent()});
  }
}

void TReader::ReadMethodValue(TPersistent* Instance, const TPropInfo* Prop) {
  if (NextValue() == vaNil) {
    ReadValue();
    SetMethodProp(Instance, Prop, nullptr, nullptr);
    return;
  }
  const TMethodEntry* method = FindMethod(root_, ReadIdent());
  if (method != nullptr) SetMethodProp(Instance, Prop, method, root_);
}

// Expects the vaCollection byte to be consumed already. Items from the stream replace the present
// ones, but an empty list leaves those in place. EndUpdate runs through ScopeExit, so BeginUpdate
// is matched on an error as well.
void TReader::ReadCollection(TCollection* Collection) {
  Nesting guard(valueNesting_);
  CheckValueNesting(valueNesting_);
  Collection->BeginUpdate();
  const ScopeExit endUpdate([&] { Collection->EndUpdate(); });
  if (!EndOfList()) Collection->Clear();
  while (!EndOfList()) {
    // An item's order number is read past and not used; items are added in stream order.
    if (IsIntegerValue(NextValue())) ReadInt64();
    TCollectionItem* item = Collection->Add();
    ReadListBegin();
    while (!EndOfList()) ReadProperty(item);
    ReadListEnd();
  }
  ReadListEnd();
}

// Asks the root's class first, then that of a different lookupRoot_, then GetClass. The handler
// runs last, even after a find, and may replace the result. Whatever is left must descend from
// TComponent, or the class counts as not found.
TClass TReader::FindComponentClass(const std::string& ClassName) {
  TClass cls = root_ != nullptr ? FindFieldClass(root_->ClassType(), ClassName) : nullptr;
  if (cls == nullptr && lookupRoot_ != nullptr && lookupRoot_ != root_)
    cls = FindFieldClass(lookupRoot_->ClassType(), ClassName);
  if (cls == nullptr) cls = GetClass(ClassName);
  if (OnFindComponentClass) OnFindComponentClass(this, ClassName, cls);
  if (cls == nullptr || !cls->InheritsFrom(TComponent::StaticClass()))
    throw EClassNotFound(Format(classes_text::kClassNotFound, {ClassName}));
  return cls;
}

// Call right after the header, before any property is consumed: the rest of the object is skipped
// first, so a handled error lets reading continue with the next sibling.
bool TReader::Recover(const std::string& Message) {
  SkipComponent(false);
  return Error(Message);
}

// Mark is the size created_ had before the failed component was added, so created_[Mark] is that
// component and the entries after it were made while it was read.
void TReader::DiscardCreated(std::size_t Mark) {
  TComponent* failed = created_[Mark];
  // What goes: the failed component and what its owner took in since it (all made while it was
  // read), freed together as an owner frees its own, last first; without an owner, it alone and
  // what its freeing frees.  The components made inside it go either way.
  TComponent* owner = failed->Owner();
  const Integer from = owner != nullptr ? failed->ComponentIndex() : -1;
  std::unordered_set<const TComponent*> going(created_.begin() + static_cast<std::ptrdiff_t>(Mark), created_.end());
  for (Integer i = std::max<Integer>(from, 0); from >= 0 && i < owner->ComponentCount(); ++i)
    going.insert(owner->Components(i));
  created_.resize(Mark);
  // Forgotten before anything is freed, so that no list keeps a pointer its destructor frees (a
  // band frees the objects it holds, though the report's owner owns them).
  const auto held = [&going](const TComponent* c) {
    // Walks up the owners, so a component owned at any depth by one that goes is found too, even
    // if it is not in the set itself.
    for (const TComponent* o = c; o != nullptr; o = o->Owner())
      if (going.contains(o)) return true;
    return false;
  };
  std::erase_if(loaded_, [&held](const LoadedComponent& l) { return held(l.component); });
  std::erase_if(fixups_, [&held](const Fixup& f) { return held(f.component) || held(f.lookupRoot); });
  if (from >= 0)
    owner->DestroyComponentsFrom(from);
  else
    FreeObject(failed);
}

// Reads one object with its children. A null Component asks for a new or an inherited one;
// otherwise the given one is filled. Returns null when an error was handled and the object
// skipped. Parent, lookup root and nesting level are restored on leaving, so siblings start from
// the same state.
TComponent* TReader::ReadComponent(TComponent* Component) {
  Nesting guard(objectNesting_);
  itemPosition_ = Position();
  // Kept in a local because itemPosition_ moves on with the properties and children, while loaded_
  // needs the start of this object.
  const Int64 headerPosition = itemPosition_;
  TFilerFlags flags;
  Integer position = 0;
  ReadPrefix(flags, position);
  const std::string className = ReadStr();
  std::string name = ReadStr();
  CheckObjectNesting(name, className);
  ScopedValue<TComponent*> keepParent(parent_, parent_);
  ScopedValue<TComponent*> keepLookupRoot(lookupRoot_, lookupRoot_);
  const bool inherited = flags.Contains(ffInherited);
  TComponent* result = Component;
  bool created = false;
  const std::size_t mark = created_.size();
  if (result == nullptr) {
    try {
      const TClass cls = FindComponentClass(className);
      if (inherited) {
        // An inherited object has to exist already and is found by name, or supplied by the
        // handler. It is not reparented: parent_ takes the parent it has, or root_ if it has none.
        result = lookupRoot_ != nullptr ? lookupRoot_->FindComponent(name) : nullptr;
        if (result == nullptr && OnAncestorNotFound) OnAncestorNotFound(this, name, cls, result);
        if (result == nullptr) throw EReadError(Format(classes_text::kAncestorNotFound, {name}));
        parent_ = result->GetParentComponent();
        if (parent_ == nullptr) parent_ = root_;
      } else {
        if (OnCreateComponent) OnCreateComponent(this, cls, result);
        if (result == nullptr) result = CreateInstance<TComponent>(cls, owner_);
        // Entered at once, so that DiscardCreated can find it if a later step fails.
        created_.push_back(result);
        created = true;
        if (flags.Contains(ffInline)) result->SetInline(true);
      }
    } catch (const Exception& e) {
      if (!Recover(e.Message())) throw;
      return nullptr;
    }
  }
  try {
    result->IncludeState(csLoading);
    if (!inherited) {
      try {
        result->SetParentComponent(parent_);
        SetName(result, name);
      } catch (const Exception& e) {
        if (!created) throw;
        DiscardCreated(mark);
        result = nullptr;
        // The throw below passes through the outer catch as well; with created false it does not
        // discard the component a second time.
        created = false;
        if (!Recover(e.Message())) throw;
        return nullptr;
      }
    }
    // References and inherited objects inside an inline component are looked up within it.
    // keepLookupRoot puts the outer root back on leaving.
    if (result->ComponentState().Contains(csInline)) lookupRoot_ = result;
    result->IncludeState(csReading);
    result->ReadState(this);
    result->ExcludeState(csReading);
    if (flags.Contains(ffChildPos) && parent_ != nullptr) parent_->SetChildOrder(result, position);
    // A component created here is new to the list; only one found (inherited, or given) may be on it.
    if (created || std::none_of(loaded_.begin(), loaded_.end(), [result](const LoadedComponent& l) {
          return l.component == result;
        }))
      loaded_.push_back({result, headerPosition});
  } catch (...) {
    if (created) DiscardCreated(mark);
    throw;
  }
  return result;
}

// Only the outermost call resolves references. Nested calls find readingFixups_ set and leave
// theirs in fixups_, as the named component may come later in the outer object. ReadComponents
// sets the flag itself and resolves at its own end.
void TReader::ReadData(TComponent* Instance) {
  if (readingFixups_) {
    ReadDataInner(Instance);
    return;
  }
  // A read that fails leaves no fixups behind for the next one (dismissed when all went well).
  ScopeExit dropFixups([&] { fixups_.clear(); });
  const ScopedValue<bool> reading(readingFixups_, true);
  ReadDataInner(Instance);
  DoFixupReferences();
  dropFixups.Dismiss();
}

// Properties form the first list, children the second. currentComponent_ is set for the properties
// only, where fixups are noted. Children get the parent and owner that Instance names, with root_
// as owner if it names none.
void TReader::ReadDataInner(TComponent* Instance) {
  {
    ScopedValue<TComponent*> current(currentComponent_, Instance);
    while (!EndOfList()) ReadProperty(Instance);
    ReadListEnd();
  }
  ScopedValue<TComponent*> keepParent(parent_, Instance->GetChildParent());
  TComponent* childOwner = Instance->GetChildOwner();
  ScopedValue<TComponent*> keepOwner(owner_, childOwner != nullptr ? childOwner : root_);
  while (!EndOfList()) ReadComponent(nullptr);
  ReadListEnd();
}

std::string TReader::RenamedReference(const std::string& Reference) const {
  const std::size_t dot = Reference.find('.');
  const std::string first = Reference.substr(0, dot);
  for (const auto& [from, to] : renames_)
    if (SameText(from, first)) return dot == std::string::npos ? to : to + Reference.substr(dot);
  return Reference;
}

// loaded_ is emptied before the first Loaded call, so the loop works on a local list that cannot
// change under it. Global references follow when these components have finished loading.
void TReader::FinishLoading() {
  std::vector<LoadedComponent> loaded;
  loaded.swap(loaded_);
  created_.clear();
  for (const LoadedComponent& l : loaded) {
    itemPosition_ = l.position;   // an error of Loaded concerns this component
    l.component->Loaded();
  }
  GlobalFixupReferences();
}

void TReader::DoFixupReferences() {
  std::vector<Fixup> fixups;
  fixups.swap(fixups_);
  for (Fixup& f : fixups) {
    // The handler sees the name as the stream holds it; when it leaves it alone, the renames made
    // while reading carry the reference.
    std::string name = f.reference;
    ReferenceName(name);
    if (name == f.reference) name = RenamedReference(name);
    TComponent* target = ResolveComponentReference(f.lookupRoot, name);
    // A name that cannot be found yet is handed to the global fixups instead of raising. A target
    // of the wrong class is an error; if the handler accepts it, the property stays as it was.
    if (target == nullptr) {
      AddGlobalFixup(f.instance, f.prop, f.component, f.lookupRoot, std::move(name));
    } else if (target->InheritsFrom(f.prop->PropType->ClassType())) {
      SetObjectProp(f.instance, f.prop, target);
    } else if (!Error(classes_text::kInvalidPropertyValue)) {
      throw EReadError(classes_text::kInvalidPropertyValue);
    }
  }
}

// Reads a list of objects, each with a signature of its own. readingFixups_ stays set throughout,
// so references between the objects are resolved together after the last one. Proc therefore sees
// a component before those references are set and before its Loaded; objects skipped after a
// handled error come back null and are not passed on.
void TReader::ReadComponents(TComponent* AOwner, TComponent* AParent,
                             const std::function<void(TComponent*)>& Proc) {
  root_ = AOwner;
  lookupRoot_ = AOwner;
  owner_ = AOwner;
  parent_ = AParent;
  loaded_.clear();
  created_.clear();
  try {
    {
      const ScopedValue<bool> reading(readingFixups_, true);
      while (!EndOfList()) {
        ReadSignature();
        TComponent* component = ReadComponent(nullptr);
        if (component != nullptr && Proc) Proc(component);
      }
      ReadListEnd();
      DoFixupReferences();
    }
    FinishLoading();
  } catch (...) {
    loaded_.clear();
    fixups_.clear();
    created_.clear();
    throw;
  }
}

// Reads a whole object tree into Root, or into a new component of the streamed class if Root is
// null; the caller then owns the new one. A given Root is filled whatever class name the stream
// holds.
TComponent* TReader::ReadRootComponent(TComponent* Root) {
  Nesting guard(objectNesting_);   // the root counts as the text form counts it
  ReadSignature();
  std::unique_ptr<TComponent> created;
  TComponent* result = Root;
  try {
    TFilerFlags flags;
    Integer position = 0;
    ReadPrefix(flags, position);
    const std::string className = ReadStr();
    if (Root == nullptr) {
      TClass cls = GetClass(className);
      if (OnFindComponentClass) OnFindComponentClass(this, className, cls);
      if (cls == nullptr || !cls->InheritsFrom(TComponent::StaticClass()))
        throw EClassNotFound(Format(classes_text::kClassNotFound, {className}));
      created.reset(CreateInstance<TComponent>(cls, nullptr));
      result = created.get();
      result->SetName(ReadStr());
    } else if (Root->ComponentState().Contains(csDesigning)) {
      // At design time the streamed name is read past and the root keeps its own.
      ReadStr();
    } else {
      Root->IncludeState(csLoading);
      Root->IncludeState(csReading);
      std::string name = ReadStr();
      // Finds a free name: if Form1 is taken, i = 2 tries Form1_1, then i = 3 tries Form1_2. Root
      // itself holding the name is no clash, and an empty name is accepted at once.
      for (int i = 1;; ++i) {
        const std::string candidate = i == 1 ? name : name + "_" + IntToStr(i - 1);
        TComponent* other = name.empty() ? nullptr : FindGlobalComponent(candidate);
        if (other == nullptr || other == Root) {
          name = candidate;
          break;
        }
      }
      Root->SetName(name);
    }
    root_ = result;
    lookupRoot_ = result;
    owner_ = result;
    // The root goes in first, so FinishLoading calls its Loaded before those of the components
    // added while it is read.
    loaded_.assign(1, {result, itemPosition_});
    result->IncludeState(csLoading);
    result->IncludeState(csReading);
    result->ReadState(this);
    result->ExcludeState(csReading);
    FinishLoading();
  } catch (...) {
    loaded_.clear();
    fixups_.clear();
    created_.clear();
    if (result != nullptr) {
      // Runs while the component still exists: one created here is freed by the unique_ptr as the
      // exception leaves the method. A given root survives, so csReading is taken off it again.
      RemoveFixups(result);
      if (created == nullptr) result->ExcludeState(csReading);
    }
    throw;
  }
  return created != nullptr ? created.release() : result;
}
