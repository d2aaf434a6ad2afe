/*
 * Converts component streams between their binary and text forms, and relates binary positions to
 * text lines for error messages. BinaryToText drives a TReader and collects text in text_;
 * TextToBinary drives a TParser and passes each piece straight to a TWriter. Both descend
 * recursively from object to property to value, and both keep the order of the binary form:
 * header, property list, child list. The text side can also fill a TObjectTextLines, whose entries
 * must stay in ascending position order for its lookup.
 */
#include "platform/classes/filers/object_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/components/classes_texts.h"
#include "platform/classes/filers/parser.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/extended80/extended80.h"
#include "platform/core/extended80/extended80_text.h"
#include "platform/core/numbers/currency.h"
#include "platform/core/numbers/int_text.h"
#include "platform/core/runtime/exceptions.h"
#include "platform/core/strings/format.h"

namespace {

constexpr int kLineLength = 64;        // string pieces and binary lines
constexpr int kBytesPerLine = 32;
constexpr int kMaxNesting = 200;       // deep enough for any form; protects the stack
// Objects inside objects, and values inside values (lists, collections), as the reader bounds them.
constexpr int kMaxObjectNesting = kMaxStreamObjectNesting;
constexpr int kMaxValueNesting = kMaxStreamValueNesting;
constexpr std::size_t kFlushSize = 4096;

// A float's text always shows it is one: "2" would read back as an integer.
std::string MarkAsFloat(std::string text) {
  // An exponent marks a float as well: "1e+20" stays as it is, while "2" becomes "2.0".
  if (text.find_first_of(".eENI") == std::string::npos) text += ".0";
  return text;
}

template <class T>
std::string ShortestText(T value) {
  // Without a precision, to_chars gives the fewest digits that read back to the same T, so a
  // single 0.1 appears as 0.1 and not with the digits of its double value.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return MarkAsFloat(std::string(buffer, result.ptr));
}

// Each Convert method consumes exactly one construct from reader_ and appends its text. NextValue
// only looks at the kind of the coming value, so the method chosen by it still has to consume the
// kind itself, through ReadValue or a typed read.
class BinaryToText {
 public:
  BinaryToText(TStream* input, TStream* output) : reader_(input, 4096), output_(output) {}

  void Run() {
    reader_.ReadSignature();
    ConvertObject();
    Flush();
  }

 private:
  // The text goes out a few KB at a time: lines are short, so text_ stays small however large
  // the image is.
  void Flush() {
    output_->WriteBuffer(text_.data(), static_cast<Integer>(text_.size()));
    text_.clear();
  }
  void Write(std::string_view s) { text_ += s; }
  void Indent() { text_.append(static_cast<std::size_t>(nesting_) * 2, ' '); }
  void NewLine() {
    if (text_.size() >= kFlushSize) Flush();
    Write("\r\n");
    Indent();
  }
  void Enter() {
    // One counter serves objects, lists, collections, binary blocks and strings alike, and also
    // sets the indent. Level 201 raises, which stops a damaged image from recursing without end.
    if (++nesting_ > kMaxNesting) throw EReadError(classes_text::kInvalidImage);
  }
  void Leave() { --nesting_; }

  void ConvertHeader() {
    TFilerFlags flags;
    Integer position = 0;
    reader_.ReadPrefix(flags, position);
    const std::string className = reader_.ReadStr();
    const std::string objectName = reader_.ReadStr();
    Indent();
    // The text has room for one keyword, so with both flags set ffInherited wins.
    Write(flags.Contains(ffInherited) ? "inherited " : flags.Contains(ffInline) ? "inline " : "object ");
    if (!objectName.empty()) {
      Write(objectName);
      Write(": ");
    }
    Write(className);
    // Depends on the flag and not on the value, so position 0 is written as [0].
    if (flags.Contains(ffChildPos)) Write(" [" + IntToStr(position) + "]");
    Write("\r\n");
  }

  // Two lists follow the header, properties and then child objects, each with its own end mark;
  // both marks must be read even when the lists are empty.
  void ConvertObject() {
    ConvertHeader();
    Enter();
    while (!reader_.EndOfList()) ConvertProperty();
    reader_.ReadListEnd();
    while (!reader_.EndOfList()) ConvertObject();
    reader_.ReadListEnd();
    Leave();
    Indent();
    Write("end\r\n");
  }

  void ConvertProperty() {
    Indent();
    Write(reader_.ReadStr());
    Write(" = ");
    ConvertValue();
    Write("\r\n");
  }

  // Quoted runs of printable characters and #n codes for the others, in pieces of at most 64.
  template <class Text, class IsPlain, class Emit>
  void ConvertText(const Text& s, IsPlain isPlain, Emit emit) {
    // Without the quotes nothing would follow the equals sign, and the text could not be parsed.
    if (s.empty()) {
      Write("''");
      return;
    }
    Enter();
    const std::size_t length = s.size();
    // A string that needs several pieces starts on a line of its own, so that the pieces align.
    if (length > kLineLength) NewLine();
    std::size_t i = 0, pieceStart = 0;
    // Pieces are measured in source characters, not in the quotes and digits written. A plain
    // string of 100 characters gives one piece of 64, then " +", then one of 36; the text it's
    // becomes 'it'#39's', all in one piece.
    while (i < length) {
      bool lineBreak = false;
      if (isPlain(s[i])) {
        const std::size_t j = i;
        do ++i;
        while (i < length && isPlain(s[i]) && i - pieceStart < kLineLength);
        lineBreak = i - pieceStart >= kLineLength;
        Write("'");
        for (std::size_t k = j; k < i; ++k) emit(s[k]);
        Write("'");
      } else {
        Write("#");
        Write(IntToStr(static_cast<Int64>(static_cast<std::make_unsigned_t<typename Text::value_type>>(s[i]))));
        ++i;
        lineBreak = i - pieceStart >= kLineLength;
      }
      // A string that ends exactly at a piece's limit gets no " +", which would promise another
      // piece.
      if (lineBreak && i < length) {
        Write(" +");
        NewLine();
        pieceStart = i;
      }
    }
    Leave();
  }

  void ConvertString() {
    // Control characters and the quote become codes; bytes from 128 up stay inside the quotes
    // unchanged.
    ConvertText(
        reader_.ReadString(), [](char c) { return static_cast<unsigned char>(c) >= ' ' && c != '\''; },
        [this](char c) { text_ += c; });
  }

  // Characters above 127 become codes, as in #8364 for the euro sign, so the narrowing cast to
  // char loses nothing.
  void ConvertWideString() {
    ConvertText(
        reader_.ReadWideString(), [](char16_t c) { return c >= u' ' && c != u'\'' && c <= 127; },
        [this](char16_t c) { text_ += static_cast<char>(c); });
  }

  void ConvertBinary() {
    reader_.ReadValue();
    Byte countBytes[4];
    reader_.Read(countBytes, 4);
    // The count is little-endian. Its top byte is widened to Cardinal before the shift, so a set
    // top bit gives a negative count, refused below, instead of overflowing a signed shift.
    Integer count = static_cast<Integer>(countBytes[0] | countBytes[1] << 8 | countBytes[2] << 16 |
                                         static_cast<Cardinal>(countBytes[3]) << 24);
    if (count < 0) throw EReadError(classes_text::kReadError);
    Write("{");
    Enter();
    // From 32 bytes on, each row has its own line: 40 bytes give rows of 32 and 8, while 31 bytes
    // stay on the line of the brace.
    const bool multiLine = count >= kBytesPerLine;
    static constexpr char kHex[] = "0123456789ABCDEF";
    Byte buffer[kBytesPerLine];
    while (count > 0) {
      if (multiLine) NewLine();
      const Integer n = count < kBytesPerLine ? count : kBytesPerLine;
      reader_.Read(buffer, n);
      for (Integer k = 0; k < n; ++k) {
        text_ += kHex[buffer[k] >> 4];
        text_ += kHex[buffer[k] & 15];
      }
      count -= n;
    }
    Leave();
    Write("}");
  }

  void ConvertCollection() {
    reader_.ReadValue();
    Write("<");
    Enter();
    while (!reader_.EndOfList()) {
      NewLine();
      Write("item");
      // An integer ahead of the item's list is its order number, which is optional; without this
      // look ahead it would be taken for the start of the list.
      const TValueType next = reader_.NextValue();
      if (next == vaInt8 || next == vaInt16 || next == vaInt32) {
        Write(" [");
        ConvertValue();
        Write("]");
      }
      Write("\r\n");
      reader_.CheckValue(vaList);
      // A second level, so the item's properties are indented below "item" and its "end" lines up
      // with it.
      Enter();
      while (!reader_.EndOfList()) ConvertProperty();
      reader_.ReadListEnd();
      Leave();
      Indent();
      Write("end");
    }
    reader_.ReadListEnd();
    Leave();
    Write(">");
  }

  void ConvertValue() {
    switch (reader_.NextValue()) {
      case vaList:
        reader_.ReadValue();
        Write("(");
        Enter();
        while (!reader_.EndOfList()) {
          NewLine();
          ConvertValue();
        }
        reader_.ReadListEnd();
        Leave();
        Write(")");
        break;
      case vaInt8: case vaInt16: case vaInt32: Write(IntToStr(reader_.ReadInteger())); break;
      case vaInt64: Write(IntToStr(reader_.ReadInt64())); break;
      case vaExtended: Write(MarkAsFloat(Extended80ToText(reader_.ReadExtended()))); break;
      // The suffixes s, c and d record the kind of float; ConvertFloat on the way back picks the
      // writer call by them. Currency is written as its raw scaled integer, which keeps it exact.
      case vaSingle: Write(ShortestText(reader_.ReadSingle()) + "s"); break;
      case vaCurrency: Write(IntToStr(reader_.ReadCurrency().Raw()) + "c"); break;
      case vaDate: Write(ShortestText(reader_.ReadDate()) + "d"); break;
      case vaString: case vaLString: ConvertString(); break;
      case vaWString: case vaUTF8String: ConvertWideString(); break;
      case vaIdent: case vaFalse: case vaTrue: case vaNil: case vaNull: Write(reader_.ReadIdent()); break;
      case vaBinary: ConvertBinary(); break;
      case vaSet: {
        reader_.ReadValue();
        Write("[");
        bool first = true;
        // A set has no count: an empty name ends it.
        for (std::string name = reader_.ReadStr(); !name.empty(); name = reader_.ReadStr()) {
          if (!first) Write(", ");
          Write(name);
          first = false;
        }
        Write("]");
        break;
      }
      case vaCollection: ConvertCollection(); break;
    }
  }

  TReader reader_;
  TStream* output_;
  std::string text_;
  int nesting_ = 0;
};

// Each Convert method starts with the parser on the first token of its construct. Nothing is kept
// back for a second pass, so the output is written in the order in which the text is read.
class TextToBinary {
 public:
  TextToBinary(TStream* input, TStream* output, TObjectTextLines* lines)
      : parser_(input), writer_(output, 4096), lines_(lines) {}

  void Run() {
    writer_.WriteSignature();
    ConvertObject();
    // The writer works through a buffer, and without this its last part would not reach the
    // output.
    writer_.FlushBuffer();
  }

 private:
  // One more level of Depth while it stands.
  class Nesting {
   public:
    // Prefix ++ yields the counter itself, so depth_ refers to the caller's variable; the
    // destructor lowers it again on every way out, exceptions included.
    explicit Nesting(int& depth) : depth_(++depth) {}
    ~Nesting() { --depth_; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;

   private:
    int& depth_;
  };

  // Reads an optional "[n]" and leaves the parser behind it: "[3]" gives 3, and -1 stands for no
  // modifier.
  Integer ConvertOrderModifier() {
    if (parser_.Token() != '[') return -1;
    parser_.NextToken();
    parser_.CheckToken(toInteger);
    const auto order = static_cast<Integer>(parser_.TokenInt());
    parser_.NextToken();
    parser_.CheckToken(']');
    parser_.NextToken();
    return order;
  }

  void ConvertHeader(bool isInherited, bool isInline) {
    parser_.CheckToken(toSymbol);
    const Integer line = parser_.SourceLine();
    std::string className = parser_.TokenString();
    std::string objectName;
    // The first symbol is taken for the class until a colon shows that it was the object's name:
    // "Button1: TButton" has both, a lone "TButton" leaves the name empty.
    if (parser_.NextToken() == ':') {
      parser_.NextToken();
      parser_.CheckToken(toSymbol);
      objectName = className;
      className = parser_.TokenString();
      parser_.NextToken();
    }
    // Checked here and not where the level is counted, because only now are the names for the
    // message known. The line was noted before the parser moved on.
    if (objectNesting_ > kMaxObjectNesting)
      throw EParserError(Format(classes_text::kParseError,
                                {Format(classes_text::kObjectNestedTooDeep, {objectName, className, kMaxObjectNesting}),
                                 line}));
    TFilerFlags flags;
    const Integer position = ConvertOrderModifier();
    if (isInherited) flags.Include(ffInherited);
    if (isInline) flags.Include(ffInline);
    if (position >= 0) flags.Include(ffChildPos);
    writer_.WritePrefix(flags, position);
    // The binary form has the class first, the reverse of the text.
    writer_.WriteStr(className);
    writer_.WriteStr(objectName);
  }

  void NoteLine() {
    // Must run before the item is written, so that the position is where the item starts. As the
    // writer moves forward, the entries come out in ascending order.
    if (lines_ != nullptr) lines_->Add(writer_.Position(), parser_.SourceLine());
  }

  bool AtObjectStart() const {
    return parser_.TokenSymbolIs("OBJECT") || parser_.TokenSymbolIs("INHERITED") || parser_.TokenSymbolIs("INLINE");
  }

  // Properties end at the first child object or at the end word. From then on only objects are
  // accepted, so a property placed after a child fails the keyword check.
  void ConvertObject() {
    Nesting guard(objectNesting_);
    const bool isInherited = parser_.TokenSymbolIs("INHERITED");
    const bool isInline = parser_.TokenSymbolIs("INLINE");
    if (!isInherited && !isInline) parser_.CheckTokenSymbol("OBJECT");
    NoteLine();
    parser_.NextToken();
    ConvertHeader(isInherited, isInline);
    while (!parser_.TokenSymbolIs("END") && !AtObjectStart()) ConvertProperty();
    writer_.WriteListEnd();
    while (!parser_.TokenSymbolIs("END")) ConvertObject();
    writer_.WriteListEnd();
    parser_.NextToken();
  }

  void ConvertProperty() {
    parser_.CheckToken(toSymbol);
    NoteLine();
    std::string name = parser_.TokenString();
    parser_.NextToken();
    // A dotted name such as Font.Size is several tokens in the text but a single string in the
    // stream.
    while (parser_.Token() == '.') {
      parser_.NextToken();
      parser_.CheckToken(toSymbol);
      name += '.';
      name += parser_.TokenString();
      parser_.NextToken();
    }
    writer_.WriteStr(name);
    parser_.CheckToken('=');
    parser_.NextToken();
    ConvertValue();
  }

  // Collects the narrow and the wide text side by side, because a later piece may turn out to be
  // wide and then the whole string must be. The loop has already stepped past the last piece when
  // it ends, so ConvertValue returns without another NextToken.
  void ConvertStrings() {
    std::u16string wide = parser_.TokenWideString();
    std::string narrow = parser_.TokenString();
    bool isWide = parser_.Token() == toWString;
    while (parser_.NextToken() == '+') {
      parser_.NextToken();
      if (parser_.Token() != toWString) parser_.CheckToken(toString);
      isWide = isWide || parser_.Token() == toWString;
      wide += parser_.TokenWideString();
      narrow += parser_.TokenString();
    }
    if (isWide) writer_.WriteWideString(wide);
    else writer_.WriteString(narrow);
  }

  void ConvertFloat() {
    switch (parser_.FloatType()) {
      case 's': case 'S': writer_.WriteSingle(parser_.TokenSingle()); break;
      case 'd': case 'D': writer_.WriteDate(parser_.TokenFloat()); break;
      case 'c': case 'C': {
        Int64 raw = 0;
        std::string text = parser_.TokenString();
        text.pop_back();
        // "12345c" is the raw value 12345, parsed as an integer because a double cannot hold every
        // 64-bit value. Text with a point or an exponent falls back to the double, divided by
        // kScale since FromDouble expects the unscaled amount.
        if (!TryStrToInt64(text, raw)) raw = Currency::FromDouble(parser_.TokenFloat() / Currency::kScale).Raw();
        writer_.WriteCurrency(Currency::FromRaw(raw));
        break;
      }
      default: writer_.WriteExtended(parser_.TokenExtended()); break;
    }
  }

  // Leaves the parser on the closing bracket for ConvertValue to pass. An empty set is just the
  // kind and the empty name that ends it, and a comma must be followed by another name.
  void ConvertSet() {
    parser_.NextToken();
    writer_.WriteValue(vaSet);
    if (parser_.Token() != ']') {
      while (true) {
        parser_.CheckToken(toSymbol);
        writer_.WriteStr(parser_.TokenString());
        if (parser_.NextToken() == ']') break;
        parser_.CheckToken(',');
        parser_.NextToken();
      }
    }
    writer_.WriteStr("");
  }

  void ConvertCollection() {
    parser_.NextToken();
    writer_.WriteValue(vaCollection);
    while (parser_.Token() != '>') {
      parser_.CheckTokenSymbol("item");
      parser_.NextToken();
      const Integer order = ConvertOrderModifier();
      // Written before the item's list, where BinaryToText looks for it.
      if (order != -1) writer_.WriteInteger(order);
      writer_.WriteListBegin();
      while (!parser_.TokenSymbolIs("end")) ConvertProperty();
      writer_.WriteListEnd();
      parser_.NextToken();
    }
    writer_.WriteListEnd();
  }

  // Branches that reach the bottom leave the parser on the last token of the value, and the final
  // NextToken steps past it. A branch that has already moved on must return early, or a token
  // would be lost.
  void ConvertValue() {
    Nesting guard(valueNesting_);
    if (valueNesting_ > kMaxValueNesting) parser_.Error(Format(classes_text::kValueNestedTooDeep, {kMaxValueNesting}));
    if (parser_.Token() == toString || parser_.Token() == toWString) {
      ConvertStrings();
      return;
    }
    switch (parser_.Token()) {
      case toSymbol: writer_.WriteIdent(parser_.TokenComponentIdent()); break;
      case toInteger: writer_.WriteInteger(parser_.TokenInt()); break;
      case toFloat: ConvertFloat(); break;
      case '[': ConvertSet(); break;
      case '(':
        parser_.NextToken();
        writer_.WriteListBegin();
        while (parser_.Token() != ')') ConvertValue();
        writer_.WriteListEnd();
        break;
      case '{': {
        TMemoryStream data;
        parser_.HexToBinary(&data);
        writer_.WriteBinary([&data](TStream* s) { s->CopyFrom(&data, 0); });
        return;
      }
      case '<': ConvertCollection(); break;
      default: parser_.Error(classes_text::kInvalidProperty);
    }
    parser_.NextToken();
  }

  TParser parser_;
  TWriter writer_;
  TObjectTextLines* lines_;
  int objectNesting_ = 0;
  int valueNesting_ = 0;
};

}  // namespace

void ObjectBinaryToText(TStream* Input, TStream* Output) { BinaryToText(Input, Output).Run(); }

void ObjectTextToBinary(TStream* Input, TStream* Output, TObjectTextLines* Lines) {
  TextToBinary(Input, Output, Lines).Run();
}

// Relies on Input standing where the conversion stopped. It rereads the input from the start to
// count lines, then puts the position back.
void CheckObjectTextEnded(TStream* Input) {
  const Int64 end = Input->Position();
  std::string text(static_cast<std::size_t>(Input->Size()), '\0');
  Input->SetPosition(0);
  text.resize(static_cast<std::size_t>(Input->Read(text.data(), static_cast<Integer>(text.size()))));
  Input->SetPosition(end);
  // Keeps the index within the text actually read, which may be shorter than the position.
  const std::size_t at = std::min(static_cast<std::size_t>(end), text.size());
  if (at == text.size() || text[at] == '\0') return;
  const Integer line = 1 + static_cast<Integer>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
  throw EParserError(Format(classes_text::kParseError, {classes_text::kTextAfterObject, line}));
}

void TObjectTextLines::Add(Int64 Position, Integer Line) { lines_.emplace_back(Position, Line); }

Integer TObjectTextLines::LineAt(Int64 Position) const {
  const auto after = std::upper_bound(lines_.begin(), lines_.end(), Position,
                                      [](Int64 p, const std::pair<Int64, Integer>& entry) { return p < entry.first; });
  return after == lines_.begin() ? 0 : std::prev(after)->second;
}

std::string TObjectTextLines::Annotated(const std::string& Message, Int64 Position) const {
  const Integer line = LineAt(Position);
  return line > 0 ? Format(classes_text::kParseError, {Message, line}) : Message;
}

// Changes the exception in place, so a caller's plain rethrow carries the new message.
void TObjectTextLines::Annotate(Exception& E, Int64 Position) const { E.SetMessage(Annotated(E.Message(), Position)); }

// Peeks at up to four bytes and restores the position, so the stream can then be read from the
// same place.
TStreamOriginalFormat TestStreamFormat(TStream* Stream) {
  const Int64 position = Stream->Position();
  char head[4] = {};
  const Integer n = Stream->Read(head, 4);
  Stream->SetPosition(position);
  if (n == 4 && std::string_view(head, 4) == std::string_view(FilerSignature, 4)) return sofBinary;
  // Text starts with object, inherited or inline in either case, with blank space, or with the
  // first byte of a UTF-8 byte order mark. An empty stream is sofUnknown.
  if (n >= 1 && std::string_view("oOiI \r\n\t\xEF").find(head[0]) != std::string_view::npos) return sofText;
  return sofUnknown;
}
