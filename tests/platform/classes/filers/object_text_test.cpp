/*
 * Checks that component streams convert between binary and text both ways, down to the exact bytes
 * and layout, and that errors carry the right line number. The tests build a tree or take a short
 * text, pass it through memory streams with ToText or ToBinary, and compare the result with
 * literal text, hand-assembled bytes or an expected message. They share a fixture that changes the
 * global FormatSettings, so a conversion that followed the locale would show up as a wrong decimal
 * sign. Later tests call the converter directly, because where it leaves the input stream matters
 * to them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/filers/form_image.h"
#include "platform/classes/filers/object_text.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/core/strings/cp874.h"
#include "platform/core/strings/format_settings.h"
#include "stream_fixtures.h"
#include "test_components.h"

namespace {

// FormatSettings is global to the process, so the fixture saves the whole record before changing
// it and puts it back afterwards. Without that, the comma separator would leak into tests that run
// later in the same program.
class ObjectText : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    saved_ = FormatSettings;
    FormatSettings.DecimalSeparator = ',';   // a locale that writes 0,1
    FormatSettings.ThousandSeparator = '.';
  }
  void TearDown() override { FormatSettings = saved_; }

 private:
  TFormatSettings saved_;
};

// Converts one binary object to text. The position check makes sure the converter consumed the
// whole input, so the bytes passed in must hold nothing after the object.
std::string ToText(const std::string& binary) {
  TMemoryStream in, out;
  LoadBytes(in, binary);
  ObjectBinaryToText(&in, &out);
  EXPECT_EQ(in.Position(), in.Size());
  return StreamBytes(out);
}

// Exceptions from the converter pass straight through, which the tests of error messages rely on.
std::string ToBinary(const std::string& text) {
  TMemoryStream in, out;
  LoadBytes(in, text);
  ObjectTextToBinary(&in, &out);
  return StreamBytes(out);
}

// Extreme values are put into the second widget so that each numeric kind is tried near its
// limits, while the first widget keeps ordinary ones.
TEST_F(ObjectText, TheTreeRoundTripsByteForByteWithPointDecimals) {
  auto tree = BuildTestTree();
  tree->Widget1->Ratio = 2;   // a whole number must still read back as a float
  // The cast is unchecked, so the component at index 1 of the test tree must remain a TTestWidget.
  auto* w2 = static_cast<TTestWidget*>(tree->Components(1));
  w2->Ratio = 1e300;
  w2->Scale = -3.4e38f;
  w2->Stamp = -1.5;
  w2->Price = Currency::FromRaw(INT64_MAX);
  w2->Big = INT64_MIN;
  w2->WideCaption = std::u16string(70, u'\u0E01');
  // The cast wraps modulo 256, and since 13 is odd the sequence passes through all 256 byte values
  // before it repeats.
  for (int i = 0; i < 5000; ++i) w2->Data.push_back(static_cast<Byte>(i * 13));   // text of many KB
  const std::string binary = WriteComponentBytes(tree.get());
  const std::string text = ToText(binary);
  // Comparing bytes is stricter than comparing values: a number that came back equal but stored as
  // another type would fail here.
  EXPECT_EQ(ToBinary(text), binary);
  // The suffixes s, d and c keep the stored type of single, date and currency values; a float
  // without one reads back as extended. Currency is written as its raw integer, so the largest raw
  // value appears as 9223372036854775807c, without a decimal point.
  for (const char* line : {"    Ratio = 2.0\r\n", "    Scale = 0.1s\r\n", "    Stamp = 46000.75d\r\n",
                            "    Price = -123456789c\r\n", "    Ratio = 1.0000000000000000525E300\r\n",
                            "    Scale = -3.4e+38s\r\n", "    Stamp = -1.5d\r\n",
                            "    Price = 9223372036854775807c\r\n", "    Big = -9223372036854775808\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // The bounds leave out the first and last characters so that both neighbours exist. Requiring a
  // digit on each side lets through the commas in sets and in strings such as 'two, three'.
  for (std::size_t i = 1; i + 1 < text.size(); ++i)   // no decimal comma anywhere
    EXPECT_FALSE(text[i] == ',' && digit(text[i - 1]) && digit(text[i + 1])) << text.substr(i - 10, 20);
  auto copy = ReadComponentBytes(ToBinary(text));
  ExpectSameTree(*tree, *static_cast<TTestForm*>(copy.get()));
}

TEST_F(ObjectText, ValuesAreWrittenAsTheClassLibraryWritesThem) {
  auto tree = BuildTestTree();
  const std::string text = ToText(WriteComponentBytes(tree.get()));
  // Ends in the middle of the Ratio line, and only this much of the text is compared, so order and
  // indentation are fixed for everything up to there.
  const std::string expectedStart =
      "object Form1: TTestForm\r\n"
      "  Tag = 7\r\n"
      "  object Widget1: TTestWidget\r\n"
      "    Tag = -3\r\n"
      "    Int = -100000\r\n"
      "    Small = -300\r\n"
      "    Big = 1099511627776\r\n"
      "    Flag = True\r\n"
      "    Letter = 'Z'\r\n"
      "    WideLetter = #3585\r\n"
      "    Color = tcBlue\r\n"
      "    Styles = [tsBold, tsUnderline]\r\n"
      // The double nearest 0.1 is 0.1000000000000000055511151231257827...; as an 80-bit value it
      // needs more digits than as a double to read back to the same bytes.
      "    Ratio = 0.1000000000000000055";
  EXPECT_EQ(text.substr(0, expectedStart.size()), expectedStart);
  // The Thai part is expected as raw code page 874 bytes inside the quotes, while line breaks and
  // apostrophes are written as character codes outside them.
  const std::string caption = "    Caption = 'Code " + std::string("รหัส"_cp874) + "'#13#10#39'quoted'#39\r\n";
  // Each fragment is searched for on its own, so the order between fragments is not checked. Data
  // holds 40 bytes rising by 7 modulo 256 (FC is followed by 03): the first line takes 32 of them,
  // the second the other 8 and the closing brace.
  for (const std::string& line : {caption, std::string("    WideCaption = #3585#3586' and '#8364\r\n"),
                                   std::string("    Font.Name = 'Arial'\r\n"),
                                   std::string("    Font.Style = [tsItalic]\r\n"),
                                   std::string("    Items = <\r\n      item\r\n        Caption = 'First'\r\n"
                                               "      end\r\n      item\r\n        Caption = 'Second'\r\n"
                                               "        Width = 120\r\n      end>\r\n"),
                                   std::string("    Lines.Strings = (\r\n      'one'\r\n      'two, three')\r\n"),
                                   std::string("    Buddy = Widget2\r\n    OnClick = WidgetClick\r\n"),
                                   std::string("    Left = 16\r\n    Top = 32\r\n"),
                                   std::string("    Data = {\r\n      00070E151C232A31383F464D545B626970777E858C939AA1"
                                               "A8AFB6BDC4CBD2D9\r\n      E0E7EEF5FC030A11}\r\n"),
                                   std::string("    Caption = \r\n      'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                                               "xxxxxxxxxxxxx' +\r\n")})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_TRUE(text.ends_with("  end\r\nend\r\n"));
}

// A UTF-8 text reads the same with or without its byte order mark.
TEST_F(ObjectText, TextFromElsewhereIsRead) {
  // Uses forms that the writer's output above does not show: bare line feeds, a hexadecimal
  // number, a doubled apostrophe, explicit positions in brackets and an exponent without a suffix.
  const std::string text =
      "inherited Form1: TTestForm\n"
      "  Tag = $10\n"
      "  object W: TTestWidget [3]\n"
      "    Caption = 'it''s' + ' \xE0\xB8\x81'\n"     // a UTF-8 source: the Thai letter ko kai
      "    Ratio = 1.5E2\n"
      "    Price = 125000c\n"
      "    Items = <\n      item [2]\n      end>\n"
      "  end\n"
      "end\n";
  // F1 marks the inherited object, F2 a child followed by its position 3. Strings with zero bytes
  // need an explicit length or they would be cut short. The caption is a four-byte count of 6 and
  // then six UTF-16 units, 16 bytes in all; 125000 is 0x1E848, stored low byte first. The five
  // closing zeros end the item's properties, the collection, the widget's properties, its children
  // and the form's children.
  const std::string expected =
      "TPF0" + std::string(1, '\xF1') + ShortStr("TTestForm") + ShortStr("Form1") + ShortStr("Tag") +
      Int8Value(16) + '\0' + '\xF2' + Int8Value(3) + ShortStr("TTestWidget") + ShortStr("W") + ShortStr("Caption") +
      std::string(1, vaWString) + std::string("\x06\0\0\0i\0t\0'\0s\0 \0\x01\x0E", 16) + ShortStr("Ratio") +
      static_cast<char>(vaExtended) + std::string("\0\0\0\0\0\0\0\x96\x06\x40", 10) + ShortStr("Price") +
      static_cast<char>(vaCurrency) + std::string("\x48\xE8\x01\0\0\0\0\0", 8) + ShortStr("Items") +
      static_cast<char>(vaCollection) + Int8Value(2) + static_cast<char>(vaList) + std::string(5, '\0');
  for (const std::string mark : {"\xEF\xBB\xBF", ""}) EXPECT_EQ(ToBinary(mark + text), expected) << mark.size();
}

// Without a mark a text is UTF-8 when its bytes decode as UTF-8 holding a Thai letter or only
// characters code page 874 has, and code page 874 otherwise: code page 874 Thai whose bytes happen
// to pair ("ลด" is the bytes of U+0174, "รถ" of U+00F6) stays Thai.
TEST_F(ObjectText, AsTextWithoutAMarkIsUtf8OnlyWhenItsCharactersSaySo) {
  // The caption holds the raw bytes placed in the text, and read is what they must mean. In the
  // last case C3 A9 would be one letter in UTF-8, but code page 874 lacks that letter and no Thai
  // stands beside it, so the bytes are read as two Thai characters.
  const struct {
    const char* what;
    std::string caption;
    std::u16string read;
  } cases[] = {
      {"code page 874 Thai that pairs as UTF-8", std::string("ลด"_cp874), u"ลด"},
      {"another", std::string("รถ"_cp874), u"รถ"},
      {"both with ASCII", std::string("Bonus ลด รถ 10%"_cp874), u"Bonus ลด รถ 10%"},
      {"the same in UTF-8", "ลด", u"ลด"},
      {"UTF-8 signs the code page has", "\xE2\x82\xAC 5 \xE2\x80\xA6", u"\u20AC 5 \u2026"},
      {"UTF-8 Thai beside a letter the code page lacks", "caf\xC3\xA9 \xE0\xB8\x81", u"caf\u00E9 \u0E01"},
      {"UTF-8 of letters the code page lacks only", "caf\xC3\xA9", u"caf\u0E23\u0E09"},
  };
  for (const auto& c : cases) {
    const std::string binary = ToBinary("object A: TTestForm\n  Caption = '" + c.caption + "'\nend\n");
    // A code page 874 text stays 8-bit (vaString and a length byte), a UTF-8 one is wide.
    const std::size_t at = binary.find(ShortStr("Caption")) + ShortStr("Caption").size();
    std::u16string read;
    // The byte after the property name is the value's type, and the next one is the length or its
    // low byte. Reading just that byte is enough while the captions stay under 256 characters.
    if (binary[at] == static_cast<char>(vaString)) {
      read = Cp874ToUtf16(binary.substr(at + 2, static_cast<unsigned char>(binary[at + 1])));
    } else {
      ASSERT_EQ(binary[at], static_cast<char>(vaWString)) << c.what;
      // A wide string has a four-byte length, so its units start five bytes after the type byte,
      // low byte first. The unsigned casts stop bytes from 80 up being sign-extended into the
      // other half.
      for (std::size_t i = 0; i < static_cast<unsigned char>(binary[at + 1]); ++i)
        read.push_back(static_cast<char16_t>(static_cast<unsigned char>(binary[at + 5 + 2 * i]) |
                                             static_cast<unsigned char>(binary[at + 6 + 2 * i]) << 8));
    }
    EXPECT_EQ(read, c.read) << c.what;
  }
}

TEST_F(ObjectText, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"object A: TTestForm\r\n  Tag 5\r\nend\r\n", "'=' expected on line 2"},
      {"thing A: TTestForm\r\nend\r\n", "OBJECT expected on line 1"},
      {"object A: TTestForm\r\n  Caption = 'open\r\nend\r\n", "Invalid string constant on line 2"},
      {"object A: TTestForm\r\n  Data = {0A1}\r\nend\r\n", "Invalid binary value on line 2"},
      {"object A: TTestForm\r\n  Tag = ;\r\nend\r\n", "Invalid property on line 2"},
      {"object A: TTestForm\r\n  Tag = 1\r\n", "Identifier expected on line 3"},
      {"object A: TTestForm\r\n  Set = [a, 1]\r\nend\r\n", "Identifier expected on line 2"},
  };
  for (const Case& c : cases) {
    try {
      ToBinary(c.text);
      ADD_FAILURE() << c.text;
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), c.message) << c.text;
    }
  }
}

// Errors the reader finds in a converted text (not the text's syntax) name the line of the object or
// property they concern, in the parser's words.
TEST_F(ObjectText, ReadErrorsOfAConvertedTextNameTheLine) {
  RegisterTestClasses();
  struct Case {
    const char* text;
    const char* message;
  };
  // These texts are well formed, so the failure comes only when the reader matches names to real
  // classes and properties. An unknown value such as tcPink is still a valid identifier to the
  // parser.
  const Case cases[] = {
      {"object A: TTestForm\r\n  Tag = 1\r\n  Nope = 2\r\nend\r\n",
       "Error reading A.Nope: Property Nope does not exist on line 3"},
      {"object A: TTestForm\r\n  object W: TTestWidget\r\n    Caption = 'x'\r\n    Color = tcPink\r\n"
       "  end\r\nend\r\n",
       "Error reading W.Color: Invalid property value on line 4"},
      {"object A: TTestForm\r\n  Tag = 1\r\n  object W: TNowhere\r\n  end\r\nend\r\n",
       "Class TNowhere not found on line 3"},
  };
  for (const Case& c : cases) {
    TMemoryStream stream;
    LoadBytes(stream, c.text);
    // A new form for each case keeps properties or children read before an error from reaching the
    // next one.
    TTestForm form(nullptr);
    try {
      ReadComponentAnyForm(&stream, &form);
      ADD_FAILURE() << c.text;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message) << c.text;
    }
  }
  // With no lines recorded, LineAt answers 0 and the message comes back unchanged instead of
  // naming a line that is not known.
  TObjectTextLines lines;
  EXPECT_EQ(lines.LineAt(10), 0);
  EXPECT_EQ(lines.Annotated("Stream read error", 10), "Stream read error");
}

TEST_F(ObjectText, SeveralObjectsInOneTextConvertInARow) {
  TMemoryStream in, out;
  LoadBytes(in, "object A: TTestForm\r\nend\r\nobject B: TTestForm\r\n  Tag = 2\r\nend\r\n");
  // Each call converts one object and leaves the input where the next begins, while the output is
  // appended; the second call depends on both.
  ObjectTextToBinary(&in, &out);
  ObjectTextToBinary(&in, &out);
  // Both objects are read from the start in the order they were written. They have no owner, so
  // the unique_ptrs must free them.
  out.SetPosition(0);
  std::unique_ptr<TComponent> a(out.ReadComponent(nullptr));
  std::unique_ptr<TComponent> b(out.ReadComponent(nullptr));
  EXPECT_EQ(a->Name(), "A");
  EXPECT_EQ(b->Name(), "B");
  EXPECT_EQ(b->Tag(), 2);
}

TEST_F(ObjectText, TextAfterTheObjectIsFoundWithItsLine) {
  // What a one-object text may end with after its end: blanks or a NUL; anything else is named.
  const struct {
    // A std::string, not a character pointer, so that the case with a leading NUL keeps the bytes
    // after it.
    std::string tail;
    const char* error;
  } cases[] = {
      {"", ""},
      {"\r\n \t\r\n", ""},
      {std::string("\0garbage", 8), ""},
      {"end\r\n", "Text after the object's last end on line 3"},
      {"\r\n\r\n  object B: TTestForm\r\nend\r\n", "Text after the object's last end on line 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    TMemoryStream in, out;
    LoadBytes(in, "object A: TTestForm\r\nend\r\n" + c.tail);
    ObjectTextToBinary(&in, &out);
    std::string error;
    try {
      CheckObjectTextEnded(&in);
    } catch (const EParserError& e) {
      error = e.Message();
    }
    EXPECT_EQ(error, c.error);
  }
}

// The bound is inclusive for objects and for values: 200 levels convert and the 201st is refused.
TEST_F(ObjectText, NestingPastTheBoundIsRefusedWithTheObjectAndItsLine) {
  // Objects inside objects, one a line; a list of lists as one property's value.
  const auto objects = [](int Count) {
    std::string text;
    for (int i = 1; i <= Count; ++i) text += "object O" + std::to_string(i) + ": TTestForm\r\n";
    for (int i = 1; i <= Count; ++i) text += "end\r\n";
    return text;
  };
  const auto lists = [](int Count) {
    return "object A: TTestForm\r\n  Tag = " + std::string(static_cast<std::size_t>(Count), '(') +
           std::string(static_cast<std::size_t>(Count), ')') + "\r\nend\r\n";
  };
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {objects(200), ""},
      {objects(201), "O201: a TTestForm nested deeper than 200 objects on line 201"},
      {lists(200), ""},
      {lists(201), "Values nested deeper than 200 levels on line 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    TMemoryStream in, out;
    LoadBytes(in, c.text);
    std::string error;
    try {
      ObjectTextToBinary(&in, &out);
    } catch (const EParserError& e) {
      error = e.Message();
    }
    EXPECT_EQ(error, c.error);
  }
}

TEST_F(ObjectText, StreamFormatIsRecognised) {
  struct Case {
    std::string bytes;
    TStreamOriginalFormat format;
  };
  // Most samples are only the beginning of an object, so recognition has to work from the leading
  // bytes. An empty stream is unknown, not an error.
  const Case cases[] = {{"TPF0\x09", sofBinary},   {"object A: T", sofText}, {"inherited", sofText},
                        {"\xEF\xBB\xBFobject", sofText}, {"PK\x03\x04", sofUnknown}, {"", sofUnknown}};
  for (const Case& c : cases) {
    TMemoryStream s;
    LoadBytes(s, c.bytes);
    EXPECT_EQ(TestStreamFormat(&s), c.format) << c.bytes;
    // Recognition must leave the position at the start, or a reader called next would miss the
    // bytes already looked at.
    EXPECT_EQ(s.Position(), 0);
  }
}

}  // namespace
