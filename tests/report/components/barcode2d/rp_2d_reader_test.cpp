// The symbols as a reader no one here wrote sees them: each is drawn by its draw command on a
// canvas of a printer's resolution, written as a PNG file and decoded by ZXingReader (the
// zxing-cpp-tools package that scripts/install-deps.sh installs; nothing of it is linked).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "platform/gdi/device_contexts/device_context.h"
#include "platform/gdi/image_codecs/png_codec.h"
#include "platform/ui/pictures/bitmap.h"
#include "report/components/barcode2d/rp_2d_draw_command.h"

namespace {

// The command drawn at Dpi on a white page a quiet zone larger than the symbol, as a PNG file.
std::string ReaderPicture(TrpDraw2DBarCode& Command, int Dpi) {
  Command.CalcSize();
  TBitmap page;
  const int width = static_cast<int>(Command.Width() / 25400.0 * Dpi) + 80;
  const int height = static_cast<int>(Command.Height() / 25400.0 * Dpi) + 80;
  page.SetSize(width, height);
  gdi::DeviceContext* dc = gdi::FindDC(page.Canvas()->Handle());
  gdi::DeviceCaps caps = dc->Caps();
  caps.logPixelsX = caps.logPixelsY = Dpi;
  dc->SetCaps(caps);
  Command.DrawToCanvas(page.Canvas(), 40, 40);
  const gdi::EncodedBytes png = gdi::EncodePng(page.ToImage());
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("barcode2d_reader_" + std::to_string(getpid()) + ".png"))
                               .string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.value.data()), png.value.size());
  return path;
}

// What ZXingReader prints for the picture with Options: the decoded text, or the raw bytes with
// "-bytes"; "" when it finds nothing.
std::string ReaderDecode(const std::string& Path, const std::string& Options) {
  std::string output;
  if (FILE* pipe = popen(("ZXingReader " + Options + " " + Path + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
  }
  std::filesystem::remove(Path);
  if (Options.find("-bytes") != std::string::npos) return output;
  const size_t text = output.find("Text:");
  if (text == std::string::npos) return "";
  const size_t open = output.find('"', text), close = output.find("\"\n", open + 1);
  return output.substr(open + 1, close - open - 1);
}

std::unique_ptr<TrpDraw2DBarCode> ReaderCommand(Trp2DBarCodeType Type, const std::string& Data) {
  auto command = std::make_unique<TrpDraw2DBarCode>(nullptr);
  command->SetBarCodeType(Type);
  command->SetData(Data);
  return command;
}

}  // namespace

TEST(TwoDSymbolReader, Pdf417DecodesAtEveryLevelAndLayout) {
  ASSERT_EQ(std::system("command -v ZXingReader > /dev/null"), 0) << "scripts/install-deps.sh installs ZXingReader";
  const std::string thai = "\xCA\xC7\xD1\xCA\xB4\xD5\xA4\xC3\xD1\xBA \xC0\xD2\xC9\xD2\xE4\xB7\xC2";
  const struct {
    const char* Name;
    std::string Data;
    int Dpi;
    std::function<void(TrpDraw2DBarCode&)> Set;
  } cases[] = {
      {"text", "Hello PDF417 world", 300, [](auto&) {}},
      {"numeric", "12345678901234567890123456789012345678901234567890123456789", 600, [](auto&) {}},
      {"byte", thai, 300, [](auto&) {}},
      {"columns", "Five columns of mixed Data: 42, 17; ok?", 600, [](auto& c) { c.SetNumColumns(5); }},
      {"rows", "Ten rows of mixed Data: 42, 17; ok?", 300, [](auto& c) { c.SetNumRows(10); }},
      {"truncated", "Truncated symbol 2026", 600, [](auto& c) { c.SetTruncated(true); }},
  };
  for (const auto& c : cases) {
    auto command = ReaderCommand(bcPDF417, c.Data);
    c.Set(*command);
    const std::string options = c.Data == thai ? "-format PDF417 -bytes" : "-format PDF417";
    EXPECT_EQ(ReaderDecode(ReaderPicture(*command, c.Dpi), options), c.Data) << c.Name;
  }
  const std::string mixed = "Mixed data 1234567890123456789 and more TEXT; punct!@# \x80\x81 end";
  for (int level = 0; level <= 8; ++level) {
    auto command = ReaderCommand(bcPDF417, mixed);
    command->SetECCLevel(static_cast<TStPDF417ECCLevels>(level + 1));
    EXPECT_EQ(ReaderDecode(ReaderPicture(*command, 300), "-format PDF417 -bytes"), mixed) << "level " << level;
  }
}

TEST(TwoDSymbolReader, MaxiCodeDecodesInEveryMode) {
  ASSERT_EQ(std::system("command -v ZXingReader > /dev/null"), 0) << "scripts/install-deps.sh installs ZXingReader";
  const struct {
    TStMaxiCodeMode Mode;
    const char* Postal;
    int Country, Service, Dpi;
    // The reader separates postal code, country and class with GS.
    const char* Expected;
  } cases[] = {
      {cmMode2, "152382802", 840, 1, 300, "152382802\x1D" "840\x1D" "001\x1D" "Carrier DATA"},
      {cmMode3, "B1050", 56, 999, 600, "B1050 \x1D" "056\x1D" "999\x1D" "Carrier DATA"},
      {cmMode4, "", 0, 0, 300, "Carrier DATA"},
      {cmMode5, "", 0, 0, 600, "Carrier DATA"},
      {cmMode6, "", 0, 0, 300, "Carrier DATA"},
  };
  for (const auto& c : cases) {
    auto command = ReaderCommand(bcMaxicode, "Carrier DATA");
    command->SetMode(c.Mode);
    command->SetCarrierPostalCode(c.Postal);
    command->SetCarrierCountryCode(c.Country);
    command->SetCarrierServiceClass(c.Service);
    EXPECT_EQ(ReaderDecode(ReaderPicture(*command, c.Dpi), "-ispure -format MaxiCode"), c.Expected) << c.Mode;
  }
}
