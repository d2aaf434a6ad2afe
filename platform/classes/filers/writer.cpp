// TWriter: the binary component stream writer.
#include "platform/classes/filers/writer.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/lists/collection.h"
#include "platform/classes/components/component.h"
#include "platform/classes/type_info/integer_idents.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/type_info/property_table.h"
#include "platform/classes/type_info/publisher.h"
#include "platform/core/strings/ansi_strings.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/strings/format.h"
#include "platform/core/runtime/scoped_value.h"
#include "platform/core/variant/variant.h"

PR_IMPLEMENT_CLASS(TWriter)

namespace {

// Numbers go out as their bytes in memory, as in Write(&v, 2), so another byte order would change
// the format.
static_assert(std::endian::native == std::endian::little, "stream values are little-endian");

// True for an empty string too, so WriteWideString sends empty text down the 8-bit path.
bool IsAscii(const std::u16string& s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c < 0x80; });
}

// Marks a component and its sub-components as being written for as long as the scope lasts.
class WritingState {
 public:
  explicit WritingState(TComponent* component) : component_(component) { Set(true); }
  ~WritingState() { Set(false); }
  WritingState(const WritingState&) = delete;
  WritingState& operator=(const WritingState&) = delete;

 private:
  // Reaches only the direct components that carry csSubComponent; ordinary owned components are
  // marked when WriteComponent gets to them.
  void Set(bool on) {
    auto mark = [on](TComponent* c) { on ? c->IncludeState(csWriting) : c->ExcludeState(csWriting); };
    mark(component_);
    for (Integer i = 0; i < component_->ComponentCount(); ++i)
      if (component_->Components(i)->ComponentStyle().Contains(csSubComponent)) mark(component_->Components(i));
  }
  TComponent* component_;
};

}  // namespace

TWriter::TWriter(TStream* Stream, Integer BufSize) : TFiler(Stream, BufSize) {}

TWriter::~TWriter() {
  try {
    FlushBuffer();
  } catch (...) {
    // A destructor must not throw; a failing flush was reported by the write that filled the buffer
    // or is reported to whoever calls FlushBuffer explicitly.
  }
}

void TWriter::WriteBuffer() {
  const Integer n = bufPos_;
  // Reset before the stream call: if that throws, the destructor's flush does not send the same
  // bytes a second time.
  bufPos_ = 0;
  stream_->WriteBuffer(buffer_.data(), n);
}

void TWriter::FlushBuffer() { WriteBuffer(); }

void TWriter::Write(const void* Buf, Integer Count) {
  const auto* in = static_cast<const Byte*>(Buf);
  while (Count > 0) {
    // A full buffer is emptied only when more bytes arrive. With a 1024-byte buffer holding 1000
    // bytes, a write of 100 copies 24, flushes, then copies the other 76.
    if (bufPos_ == static_cast<Integer>(buffer_.size())) WriteBuffer();
    const Integer n = std::min(Count, static_cast<Integer>(buffer_.size()) - bufPos_);
    std::memcpy(buffer_.data() + bufPos_, in, static_cast<std::size_t>(n));
    bufPos_ += n;
    in += n;
    Count -= n;
  }
}

// The logical position: what the stream has already received plus what still waits in the buffer.
Int64 TWriter::Position() const { return stream_->Position() + bufPos_; }

void TWriter::SetPosition(Int64 Value) {
  const Int64 streamPosition = stream_->Position();
  // Moving back inside the buffered range just drops the bytes after Value, without touching the
  // stream. WriteData relies on this to take back a component. A target outside the range needs a
  // flush first, so that the pending bytes land at their old position.
  if (Value >= streamPosition && Value <= streamPosition + bufPos_) {
    bufPos_ = static_cast<Integer>(Value - streamPosition);
  } else {
    WriteBuffer();
    stream_->SetPosition(Value);
  }
}

void TWriter::WriteValue(TValueType Value) {
  const Byte b = Value;
  Write(&b, 1);
}

void TWriter::WriteSignature() { Write(FilerSignature, 4); }

void TWriter::WritePrefix(TFilerFlags Flags, Integer AChildPos) {
  // Without flags there is no prefix byte at all, and the class name follows directly.
  if (Flags.Empty()) return;
  const Byte prefix = static_cast<Byte>(0xF0 | Flags.ToMask());
  Write(&prefix, 1);
  if (Flags.Contains(ffChildPos)) WriteInteger(AChildPos);
}

void TWriter::WriteBoolean(bool Value) { WriteValue(Value ? vaTrue : vaFalse); }

void TWriter::WriteChar(char Value) { WriteString(std::string(1, Value)); }

void TWriter::WriteWideChar(char16_t Value) { WriteWideString(std::u16string(1, Value)); }

void TWriter::WriteInteger(Integer Value) {
  // Counting the kind byte, 127 takes 2 bytes, 128 takes 3 and 32768 takes 5.
  if (Value >= -128 && Value <= 127) {
    WriteValue(vaInt8);
    const auto v = static_cast<ShortInt>(Value);
    Write(&v, 1);
  } else if (Value >= -32768 && Value <= 32767) {
    WriteValue(vaInt16);
    const auto v = static_cast<SmallInt>(Value);
    Write(&v, 2);
  } else {
    WriteValue(vaInt32);
    Write(&Value, 4);
  }
}

void TWriter::WriteInteger(Int64 Value) {
  // 2147483647 still goes out in the 32-bit form; 2147483648 needs vaInt64 and 9 bytes.
  if (Value >= INT32_MIN && Value <= INT32_MAX) {
    WriteInteger(static_cast<Integer>(Value));
    return;
  }
  WriteValue(vaInt64);
  Write(&Value, 8);
}

void TWriter::WriteExtended(const Extended80& Value) {
  WriteValue(vaExtended);
  Write(Value.bytes.data(), Extended80::kSize);
}

void TWriter::WriteFloat(double Value) { WriteExtended(DoubleToExtended80(Value)); }

void TWriter::WriteSingle(float Value) {
  WriteValue(vaSingle);
  Write(&Value, 4);
}

void TWriter::WriteCurrency(Currency Value) {
  WriteValue(vaCurrency);
  // The raw integer is written, so the amount does not pass through a floating-point conversion.
  const Int64 raw = Value.Raw();
  Write(&raw, 8);
}

void TWriter::WriteDate(TDateTime Value) {
  WriteValue(vaDate);
  Write(&Value, 8);
}

void TWriter::WriteIdent(const std::string& Ident) {
  // Enumeration values and references arrive here as text, so a Boolean property's "True" ends up
  // as the single byte vaTrue, with no name after it.
  if (SameText(Ident, "False")) WriteValue(vaFalse);
  else if (SameText(Ident, "True")) WriteValue(vaTrue);
  else if (SameText(Ident, "Null")) WriteValue(vaNull);
  else if (SameText(Ident, "nil")) WriteValue(vaNil);
  else {
    WriteValue(vaIdent);
    WriteStr(Ident);
  }
}

void TWriter::WriteStr(const std::string& Value) {
  // The length has one byte, hence the cut at 255. An empty string is a lone zero byte, which
  // WriteOrdProp uses to end a set.
  const Byte length = static_cast<Byte>(std::min<std::size_t>(Value.size(), 255));
  Write(&length, 1);
  Write(Value.data(), length);
}

void TWriter::WriteString(const std::string& Value) {
  const auto length = static_cast<Integer>(Value.size());
  // 255 bytes still fit the one-byte length; 256 bytes switch to vaLString with a four-byte
  // length.
  if (length <= 255) {
    WriteValue(vaString);
    const auto b = static_cast<Byte>(length);
    Write(&b, 1);
  } else {
    WriteValue(vaLString);
    Write(&length, 4);
  }
  Write(Value.data(), length);
}

void TWriter::WriteWideString(const std::u16string& Value) {
  if (IsAscii(Value)) {
    WriteString(Utf16ToCp874(Value));
    return;
  }
  WriteUtf16(Value);
}

void TWriter::WriteUtf16(const std::u16string& Value) {
  WriteValue(vaWString);
  const auto length = static_cast<Integer>(Value.size());
  // The length counts UTF-16 units, not bytes: three units are stored as length 3 followed by 6
  // bytes.
  Write(&length, 4);
  Write(Value.data(), length * 2);
}

void TWriter::WriteVariant(const Variant& Value) {
  switch (Value.VarType()) {
    case varEmpty: return WriteValue(vaNil);
    case varNull: return WriteValue(vaNull);
    case varBoolean: return WriteBoolean(Value.AsBoolean());
    case varShortInt: case varSmallint: case varInteger: case varByte: case varWord: case varLongWord:
      return WriteInteger(Value.AsInt64());
    case varInt64: {
      // Written directly instead of through WriteInteger, which would shrink a small value and
      // lose the variant's Int64 type.
      WriteValue(vaInt64);
      const Int64 v = Value.AsInt64();
      return Write(&v, 8);
    }
    case varSingle: return WriteSingle(static_cast<float>(Value.AsDouble()));
    case varDouble: return WriteFloat(Value.AsDouble());
    case varCurrency: return WriteCurrency(Value.AsCurrency());
    case varDate: return WriteDate(Value.AsDateTime());
    case varString: return WriteString(Value.AsString());
    // WriteWideString would turn ASCII text into an 8-bit string, so this goes around it to keep
    // the wide type.
    case varOleStr: return WriteUtf16(Value.AsWideString());
    default: throw EWriteError(Format(classes_text::kInvalidPropertyType, {VarTypeAsText(Value.VarType())}));
  }
}

void TWriter::WriteBinary(const TStreamProc& WriteData) {
  // The data is collected in memory first because its byte count must precede it in the stream.
  TMemoryStream data;
  WriteData(&data);
  WriteValue(vaBinary);
  const auto count = static_cast<Integer>(data.Size());
  Write(&count, 4);
  Write(data.Memory(), count);
}

// While a sub-object is being written the path holds its prefix, so "Font." and "Name" give
// "Font.Name". At the top level the path is empty.
void TWriter::WritePropName(const std::string& PropName) { WriteStr(propPath_ + PropName); }

void TWriter::DefineProperty(const std::string& Name, const TReaderProc&, const TWriterProc& WriteData, bool HasData) {
  // Nothing is written in this case, not even the name, since a name must be followed by a value.
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  WriteData(this);
}

void TWriter::DefineBinaryProperty(const std::string& Name, const TStreamProc&, const TStreamProc& WriteData,
                                   bool HasData) {
  if (!HasData || !WriteData) return;
  WritePropName(Name);
  WriteBinary(WriteData);
}

void TWriter::WriteCollection(TCollection* Value) {
  // Items are not matched with ancestor items: with no ancestor, their properties are compared
  // with the defaults only.
  ScopedValue<TPersistent*> noAncestor(ancestor_, nullptr);
  WriteValue(vaCollection);
  if (Value != nullptr) {
    for (Integer i = 0; i < Value->Count(); ++i) {
      WriteListBegin();
      WriteProperties(Value->Items(i));
      WriteListEnd();
    }
  }
  // Ends the collection itself. A null collection therefore reads as an empty one: the kind byte
  // and this end.
  WriteListEnd();
}

void TWriter::WriteProperties(TPersistent* Instance) {
  // Published properties come first and DefineProperties data after them. The end of the list is
  // left to the caller, because a sub-object's properties belong to the list of the component
  // around it.
  for (const TPropInfo& prop : GetPropInfos(Instance->ClassType()))
    if (IsStoredProp(Instance, &prop)) WriteProperty(Instance, &prop);
  Instance->DefineProperties(this);
}

void TWriter::WriteProperty(TPersistent* Instance, const TPropInfo* Prop) {
  // A property that cannot be set is of no use in the stream, except when it holds a
  // sub-component, whose own properties are then written under its path.
  if (!Prop->Writable) {
    if (Prop->Kind() != tkClass) return;
    auto* sub = dynamic_cast<TComponent*>(GetObjectProp(Instance, Prop));
    if (sub == nullptr || !sub->ComponentStyle().Contains(csSubComponent)) return;
  }
  // Ancestor values are read through the same Prop, so the classes must match. The root is exempt,
  // as its ancestor may be of another class.
  const bool ancestorValid =
      ancestor_ != nullptr && (Instance->ClassType() == ancestor_->ClassType() || Instance == root_);
  switch (Prop->Kind()) {
    case tkInteger: case tkChar: case tkWChar: case tkEnumeration: case tkSet: case tkInt64:
      WriteOrdProp(Instance, Prop, ancestorValid);
      break;
    case tkFloat: WriteFloatProp(Instance, Prop, ancestorValid); break;
    case tkString: case tkLString: {
      const std::string value = GetStrProp(Instance, Prop);
      // Without an ancestor the default of a string is the empty string. With one, an empty value
      // that replaces ancestor text is written.
      if (ancestorValid ? value == GetStrProp(ancestor_, Prop) : value.empty()) return;
      WritePropName(Prop->Name);
      WriteString(value);
      break;
    }
    case tkWString: {
      const std::u16string value = GetWideStrProp(Instance, Prop);
      if (ancestorValid ? value == GetWideStrProp(ancestor_, Prop) : value.empty()) return;
      WritePropName(Prop->Name);
      WriteWideString(value);
      break;
    }
    case tkVariant: WriteVariantProp(Instance, Prop, ancestorValid); break;
    case tkClass: WriteObjectProp(Instance, Prop, ancestorValid); break;
    case tkMethod: WriteMethodProp(Instance, Prop, ancestorValid); break;
    default: break;
  }
}

void TWriter::WriteOrdProp(TPersistent* Instance, const TPropInfo* Prop, bool AncestorValid) {
  const Int64 value = GetOrdProp(Instance, Prop);
  const TTypeInfo* type = Prop->PropType;
  // With an ancestor the declared default plays no part: if the default is 5, the ancestor has 7
  // and the value is 5, the 5 must be written or the reader would keep 7. An Int64 without a
  // declared default counts 0 as its default.
  if (AncestorValid) {
    if (value == GetOrdProp(ancestor_, Prop)) return;
  } else if (type->Kind == tkInt64 && Prop->Default == NoDefault) {
    if (value == 0) return;
  } else if (value == Prop->Default) {
    return;
  }
  WritePropName(Prop->Name);
  switch (type->Kind) {
    case tkInteger: {
      // Only the low 32 bits count, taken as signed: 4294967295 and -1 both become -1, so the
      // identifier lookup sees one form.
      const auto v = static_cast<Integer>(static_cast<Cardinal>(value));
      std::string ident;
      if (IntegerConstToIdent(type, v, ident)) WriteIdent(ident);
      else WriteInteger(v);
      break;
    }
    case tkChar: WriteChar(static_cast<char>(value)); break;
    case tkWChar: WriteWideChar(static_cast<char16_t>(value)); break;
    case tkEnumeration: WriteIdent(GetEnumName(type, static_cast<Integer>(value))); break;
    case tkInt64: WriteInteger(value); break;
    default: {   // tkSet
      WriteValue(vaSet);
      // Bit i stands for the element with ordinal i: a set value of 5 writes the names of elements
      // 0 and 2, then the empty string that ends the list.
      for (Integer i = 0; i < 64; ++i)
        if ((static_cast<UInt64>(value) >> i) & 1) WriteStr(GetEnumName(type->CompType, i));
      WriteStr("");
      break;
    }
  }
}

void TWriter::WriteFloatProp(TPersistent* Instance, const TPropInfo* Prop, bool AncestorValid) {
  const TTypeInfo* type = Prop->PropType;
  if (type->FloatType == ftCurr) {
    // Compared and written as the raw integer, so equality is exact.
    const Int64 raw = GetOrdProp(Instance, Prop);
    if (raw == (AncestorValid ? GetOrdProp(ancestor_, Prop) : 0)) return;
    WritePropName(Prop->Name);
    WriteCurrency(Currency::FromRaw(raw));
    return;
  }
  const double value = GetFloatProp(Instance, Prop);
  if (value == (AncestorValid ? GetFloatProp(ancestor_, Prop) : 0.0)) return;
  WritePropName(Prop->Name);
  if (type->FloatType == ftSingle) WriteSingle(static_cast<float>(value));
  else if (type == DateTimeTypeInfo()) WriteDate(value);
  else WriteFloat(value);
}

// Left out when Empty, or against an ancestor when of the ancestor's type and value.
void TWriter::WriteVariantProp(TPersistent* Instance, const TPropInfo* Prop, bool AncestorValid) {
  const Variant value = GetVariantProp(Instance, Prop);
  if (AncestorValid) {
    const Variant ancestor = GetVariantProp(ancestor_, Prop);
    // The types are compared first, so a change of type alone is still written even when the two
    // values would compare equal. Empty and Null have no value to compare, and arrays are never
    // taken as equal.
    const TVarType type = value.VarType();
    if (type == ancestor.VarType() && (type == varEmpty || type == varNull ||
                                       (!value.IsArray() && VarCompareValue(value, ancestor) == vrEqual)))
      return;
  } else if (value.VarType() == varEmpty) {
    return;
  }
  WritePropName(Prop->Name);
  WriteVariant(value);
}

void TWriter::SetRoot(TComponent* Value) {
  TFiler::SetRoot(Value);
  lookupRoot_ = Value;
}

std::string TWriter::ComponentReference(TComponent* Component) const {
  // The order matters, and the forms match what ResolveComponentReference accepts. A component of
  // the lookup root needs only its name, while one of another form becomes "Form2.Button1". A form
  // without an owner becomes "Form2.Owner", where "Owner" leads back to Form2 itself. An empty
  // result means the component cannot be named, and WriteObjectProp then skips the property.
  if (Component->Owner() == lookupRoot_) return Component->Name();
  if (Component == lookupRoot_) return "Owner";
  if (Component->Owner() != nullptr && !Component->Owner()->Name().empty() && !Component->Name().empty())
    return Component->Owner()->Name() + "." + Component->Name();
  if (!Component->Name().empty()) return Component->Name() + ".Owner";
  return {};
}

void TWriter::WriteObjectProp(TPersistent* Instance, const TPropInfo* Prop, bool AncestorValid) {
  TObject* value = GetObjectProp(Instance, Prop);
  // A reference to Label1 in the ancestor root and one to Label1 in this root are different
  // pointers with the same meaning. When the owners are the two roots and the names match, the
  // value counts as unchanged.
  auto isDefault = [&] {
    TObject* ancestorValue = nullptr;
    if (AncestorValid) {
      ancestorValue = GetObjectProp(ancestor_, Prop);
      auto* a = dynamic_cast<TComponent*>(ancestorValue);
      auto* v = dynamic_cast<TComponent*>(value);
      if (a != nullptr && a->Owner() == rootAncestor_ && v != nullptr && v->Owner() == root_ &&
          SameText(a->Name(), v->Name()))
        ancestorValue = value;
    }
    return value == ancestorValue;
  };
  if (value == nullptr) {
    // nil is written only to override an ancestor that has an object here.
    if (!isDefault()) {
      WritePropName(Prop->Name);
      WriteValue(vaNil);
    }
    return;
  }
  auto* persistent = dynamic_cast<TPersistent*>(value);
  if (persistent == nullptr) return;
  auto* component = dynamic_cast<TComponent*>(value);
  // An ordinary component is only referred to by name. Sub-components and other persistent objects
  // have their contents written instead, further down.
  if (component != nullptr && !component->ComponentStyle().Contains(csSubComponent)) {
    if (isDefault()) return;
    const std::string reference = ComponentReference(component);
    if (reference.empty()) return;
    WritePropName(Prop->Name);
    WriteIdent(reference);
    return;
  }
  TPersistent* ancestorValue = AncestorValid ? dynamic_cast<TPersistent*>(GetObjectProp(ancestor_, Prop)) : nullptr;
  {
    // For the nested call the ancestor becomes the matching sub-object, or null if there is none,
    // so like is compared with like. Both values are restored when the block ends.
    ScopedValue<TPersistent*> subAncestor(ancestor_, ancestorValue);
    ScopedValue<std::string> subPath(propPath_, propPath_ + Prop->Name + ".");
    WriteProperties(persistent);
  }
  auto* collection = dynamic_cast<TCollection*>(value);
  if (collection == nullptr) return;
  auto* ancestorCollection = dynamic_cast<TCollection*>(ancestorValue);
  // A collection is written whole or not at all; one differing item brings all items into the
  // stream.
  if (AncestorValid && ancestorCollection != nullptr && CollectionsEqual(collection, ancestorCollection)) return;
  WritePropName(Prop->Name);
  // Names inside items are relative to the item, so an item writes "Width" and not
  // "Columns.Width".
  ScopedValue<std::string> noPath(propPath_, std::string());
  WriteCollection(collection);
}

bool TWriter::CollectionsEqual(TCollection* C1, TCollection* C2) {
  if (C1->ClassType() != C2->ClassType() || C1->Count() != C2->Count()) return false;
  // Both collections are written to memory and the bytes compared. Each image uses its own root,
  // so references to components of the respective root become bare names and match across the two
  // forms.
  auto image = [](TCollection* c, TComponent* owner, TMemoryStream& out) {
    TWriter writer(&out, 1024);
    writer.root_ = owner;
    writer.lookupRoot_ = owner;
    writer.WriteCollection(c);
    // The writer still holds the last bytes in its buffer, and the comparison needs them in the
    // stream.
    writer.FlushBuffer();
  };
  TMemoryStream s1, s2;
  image(C1, root_, s1);
  image(C2, rootAncestor_, s2);
  return s1.Size() == s2.Size() && std::memcmp(s1.Memory(), s2.Memory(), static_cast<std::size_t>(s1.Size())) == 0;
}

void TWriter::WriteMethodProp(TPersistent* Instance, const TPropInfo* Prop, bool AncestorValid) {
  const TMethod value = GetMethodProp(Instance, Prop);
  // Only the code part is compared, because the object part normally differs between an instance
  // and its ancestor.
  const TMethodCode defaultCode = AncestorValid ? GetMethodProp(ancestor_, Prop).Code : TMethodCode{};
  const std::string name =
      !value.Code.IsNull() && lookupRoot_ != nullptr ? MethodName(lookupRoot_->ClassType(), value.Code) : "";
  // A handler that is not a named method of the lookup root's class cannot be expressed in the
  // stream and is left out. A null handler gets this far only if the ancestor has one, and is
  // written as nil to clear it.
  if (value.Code == defaultCode || (!value.Code.IsNull() && name.empty())) return;
  WritePropName(Prop->Name);
  if (value.Code.IsNull()) WriteValue(vaNil);
  else WriteIdent(name);
}

// Called only with a list set. A null result marks a component that the ancestor does not have,
// which WriteData then writes as new.
TComponent* TWriter::FindAncestor(const std::string& Name) const {
  for (TComponent* c : *ancestorList_)
    if (SameText(c->Name(), Name)) return c;
  return nullptr;
}

void TWriter::WriteComponent(TComponent* Component) {
  // Saved here so that the ancestor chosen for this component, by name or by the event, does not
  // carry over to its siblings.
  ScopedValue<TPersistent*> keepAncestor(ancestor_, ancestor_);
  ScopedValue<TComponent*> keepRootAncestor(rootAncestor_, rootAncestor_);
  WritingState writing(Component);
  // For the root there is no list yet, and the ancestor given to WriteDescendent stays in force.
  if (ancestorList_ != nullptr) ancestor_ = FindAncestor(Component->Name());
  auto* ancestorComponent = dynamic_cast<TComponent*>(ancestor_);
  if (OnFindAncestor && (ancestor_ == nullptr || ancestorComponent != nullptr)) {
    OnFindAncestor(this, Component, Component->Name(), ancestorComponent, rootAncestor_);
    ancestor_ = ancestorComponent;
  }
  Component->WriteState(this);
}

void TWriter::WriteData(TComponent* Instance) {
  // The header and two list ends must fit in the buffer, so that an inherited component that
  // differs in nothing can be taken back below.
  const std::size_t headerSize = Instance->ClassName().size() + Instance->Name().size() + 1 + 5 + 3 + 2;
  // The fixed 11 bytes cover the prefix, a child position of up to 5 bytes, two length bytes and
  // two list ends. TButton named "OK" thus asks for 7 + 2 + 11 = 20 bytes. Flushing before the
  // position is taken keeps a later step back inside the buffer.
  if (buffer_.size() - static_cast<std::size_t>(bufPos_) < headerSize) WriteBuffer();
  const Int64 previousPosition = Position();
  TFilerFlags flags;
  const TComponentState state = Instance->ComponentState();
  if (state.Contains(csInline)) {
    // An inline component counts as inherited only when it is matched in an ancestor's child list;
    // otherwise it is marked as placed here.
    if (ancestor_ != nullptr && state.Contains(csAncestor) && ancestorList_ != nullptr) flags.Include(ffInherited);
    else flags.Include(ffInline);
  } else if (ancestor_ != nullptr) {
    flags.Include(ffInherited);
  }
  const bool inAncestorList = ancestorList_ != nullptr && ancestorPos_ < ancestorList_->size();
  // Children are walked in step with the ancestor's. With ancestor order A, B, C and the order B,
  // A, C here, B gets position 0 and A position 1, while C matches again and needs none. A new
  // component met before the ancestor list runs out gets a position too.
  if (inAncestorList && (ancestor_ == nullptr || (*ancestorList_)[ancestorPos_] != ancestor_))
    flags.Include(ffChildPos);
  WritePrefix(flags, childPos_);
  WriteStr(Instance->ClassName());
  WriteStr(Instance->Name());
  const Int64 propertiesPosition = Position();
  if (inAncestorList) {
    // A new component takes a child position but uses up no ancestor entry, so the following
    // inherited ones still line up.
    if (ancestor_ != nullptr) ++ancestorPos_;
    ++childPos_;
  }
  WriteProperties(Instance);
  WriteListEnd();
  {
    // The children need their own list and counters starting at zero; leaving the block brings
    // back this level's values for the next sibling.
    ScopedValue<const std::vector<TComponent*>*> keepList(ancestorList_, nullptr);
    ScopedValue<std::size_t> keepPos(ancestorPos_, 0);
    ScopedValue<Integer> keepChildPos(childPos_, 0);
    ScopedValue<TComponent*> keepRoot(root_, root_);
    ScopedValue<TComponent*> keepLookupRoot(lookupRoot_, lookupRoot_);
    ScopedValue<TComponent*> keepRootAncestor(rootAncestor_, rootAncestor_);
    if (!ignoreChildren_) {
      std::vector<TComponent*> ancestorChildren;
      if (auto* ancestor = dynamic_cast<TComponent*>(ancestor_)) {
        // Inside an inline ancestor, references are relative to it, so it takes the role of root
        // on the ancestor side, as Instance does below.
        if (ancestor->ComponentState().Contains(csInline)) rootAncestor_ = ancestor;
        ancestor->GetChildren([&ancestorChildren](TComponent* c) { ancestorChildren.push_back(c); }, rootAncestor_);
        // Set only if there is an ancestor component. The vector is local, and the child loop that
        // uses the list runs inside its scope.
        ancestorList_ = &ancestorChildren;
      }
      if (state.Contains(csInline)) {
        // Names and event methods inside an inline component are looked up in that component, not
        // in the outer form.
        root_ = Instance;
        lookupRoot_ = Instance;
      }
      Instance->GetChildren([this](TComponent* c) { WriteComponent(c); }, root_);
    }
  }
  WriteListEnd();
  // Two bytes after the header are just the two list ends, so there were no properties and no
  // children. The flags must be ffInherited alone, since a changed position is itself a
  // difference, and the root is kept in every case. root_ has its outer value again here, so an
  // inline component can be taken back too.
  if (Instance != root_ && flags == TFilerFlags{ffInherited} && Position() == propertiesPosition + 2)
    SetPosition(previousPosition);
}

void TWriter::WriteDescendent(TComponent* Root, TComponent* AAncestor) {
  // The roots and the ancestor must be in place before WriteComponent, which reads them while
  // matching components and writing references.
  rootAncestor_ = AAncestor;
  ancestor_ = AAncestor;
  root_ = Root;
  lookupRoot_ = Root;
  WriteSignature();
  WriteComponent(Root);
}

// With a null ancestor no component is marked inherited unless OnFindAncestor supplies one, and
// values are compared with the defaults.
void TWriter::WriteRootComponent(TComponent* Root) { WriteDescendent(Root, nullptr); }
