// Peeking into a component stream's property list: the identifier of a named property, the
// reader left where it stood, also when the list is damaged.
#include "report/core/types/rp_reader_utils.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/classes/components/classes_errors.h"
#include "platform/classes/streams/memory_stream.h"
#include "platform/classes/filers/reader.h"
#include "platform/classes/filers/writer.h"

namespace {

// A property list: Left 5, Caption 'x', DataPipeline Form1.Pipeline1, Width 2.5, then its end.
std::unique_ptr<TMemoryStream> PropertyList(bool Damaged = false) {
  auto stream = std::make_unique<TMemoryStream>();
  {
    TWriter writer(stream.get(), 64);
    writer.WriteStr("Left");
    writer.WriteInteger(5);
    writer.WriteStr("Caption");
    writer.WriteString("x");
    writer.WriteStr("DataPipeline");
    writer.WriteIdent("Form1.Pipeline1");
    writer.WriteStr("Width");
    writer.WriteFloat(2.5);
    writer.WriteListEnd();
  }
  // Damaged: the list ends inside Caption's value.
  if (Damaged) stream->SetSize(9);
  stream->SetPosition(0);
  return stream;
}

TEST(ReaderUtils, ReadIdentPropertyPeeksAndLeavesTheReaderInPlace) {
  const struct {
    const char* Name;
    const char* Expected;
  } cases[] = {{"DataPipeline", "Pipeline1"}, {"Caption", ""}, {"Left", ""}, {"dataPipeline", ""}, {"Nope", ""}};
  for (const auto& c : cases) {
    auto stream = PropertyList();
    TReader reader(stream.get(), 16);
    EXPECT_EQ(TrpHReaderUtils::ReadIdentProperty(&reader, c.Name), c.Expected) << c.Name;
    EXPECT_EQ(reader.Position(), 0) << c.Name;
    EXPECT_EQ(reader.ReadStr(), "Left");
    EXPECT_EQ(reader.ReadInteger(), 5);
  }
}

TEST(ReaderUtils, ADamagedListRaisesWithTheReaderStillInPlace) {
  auto stream = PropertyList(true);
  TReader reader(stream.get(), 16);
  EXPECT_EQ(reader.ReadStr(), "Left");
  const Int64 at = reader.Position();
  EXPECT_THROW(TrpHReaderUtils::ReadIdentProperty(&reader, "DataPipeline"), EReadError);
  EXPECT_EQ(reader.Position(), at);
  EXPECT_EQ(reader.ReadInteger(), 5);
}

TEST(ReaderUtils, FindPropertyStandsAtTheValue) {
  auto stream = PropertyList();
  TReader reader(stream.get(), 16);
  ASSERT_TRUE(TrpHReaderUtils::FindProperty(&reader, "Width"));
  EXPECT_EQ(TrpHReaderUtils::ReadIntegerOrFloat(&reader), 2);
  EXPECT_FALSE(TrpHReaderUtils::FindProperty(&reader, "Left"));  // only what follows is searched
}

}  // namespace
