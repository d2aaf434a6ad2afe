// What a large or hostile picture costs a report printed to PDF: the letter of the examples (a
// data image, stretched into a cell of 20 x 20 mm, on every record) printed by the report tool with
// its photo replaced by each picture below, over one record and over five, each run a whole
// process.
//
// The pictures, made here:
// - specks.gif: a GIF screen of 8192 x 8192 pixels with 1,000 frames of 1 x 1 pixel (each with its
//   own colour table, about 30 KB), long enough for the screen at LZW's best ratio;
// - text-chunks.png: a 64 x 64 picture behind 1,000 compressed text chunks, each inflating to 1 MB
//   (about 1 MB);
// - lying-text.png: a 64 x 64 picture whose tEXt chunk claims 2 GB (0x7FFFFFFF bytes) in a file of
//   about 1 KB;
// - interlaced-8192.png: a genuine interlaced picture of 8192 x 8192 pixels with an alpha channel (a
//   smooth gradient with a half-transparent disc, under a megabyte).
// - photo.png: the example's own photo (16 x 16), for what the letter itself costs a record.
// Every round prints each picture over one and five records, the order rotating; each child's
// processor time (user and system) and peak resident memory come from wait4 (as /usr/bin/time -v
// reports them), its exit status and first line of standard error with it (a picture the codecs
// refuse fails the print).  Prints every run, then per picture the medians, and whether one record
// stays within 3 s and 300 MB (the 8192 x 8192 PNG within 6 s and 700 MB) and five records cost
// less than twice one.
//
// Usage: letter_pictures RTM EXAMPLES_FOLDER WORK_FOLDER [ROUNDS]   (default 3 rounds)
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "bench/support/child_run.h"
#include "tests/support/gdi/gif_test_writer.h"
#include "tests/support/gdi/png_test_writer.h"

namespace {

namespace fs = std::filesystem;

const char* const kUsage = "usage: letter_pictures RTM EXAMPLES_FOLDER WORK_FOLDER [ROUNDS]\n";
constexpr int kSide = 8192;
const int kRecords[] = {1, 5};

struct Picture {
  const char* name;
  double limitSeconds;
  double limitMB;
};
const Picture kPictures[] = {
    {"specks.gif", 3, 300},          {"text-chunks.png", 3, 300}, {"lying-text.png", 3, 300},
    {"interlaced-8192.png", 6, 700}, {"photo.png", 3, 300}};

std::vector<std::uint8_t> ReadBytes(const fs::path& File) {
  std::ifstream in(File, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& File, const std::vector<std::uint8_t>& Bytes) {
  std::ofstream(File, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), std::streamsize(Bytes.size()));
}

std::vector<std::uint8_t> Specks() {
  gif_test::File file;
  file.width = file.height = kSide;
  file.global = {0x000000, 0xFFFFFF};
  for (int i = 0; i < 1000; ++i) {
    gif_test::Frame frame;
    frame.left = (i * 977) % kSide, frame.top = (i * 619) % kSide, frame.width = frame.height = 1;
    frame.indices = {1};
    frame.local = {0xFF0000, std::uint32_t(i) * 0x010101};
    file.frames.push_back(frame);
  }
  return gif_test::Write(file);
}

std::vector<std::uint8_t> TextChunks() {
  png_test::PngSpec spec;
  spec.width = spec.height = 64;
  for (int y = 0; y < 64; ++y) {
    png_test::Bytes row;
    for (int x = 0; x < 64; ++x) row.insert(row.end(), {std::uint8_t(x * 4), std::uint8_t(y * 4), 128});
    spec.rows.push_back(row);
  }
  const png_test::RawChunk chunk{"zTXt", png_test::CompressedTextData("Comment", std::string(1 << 20, 'a'))};
  spec.chunksBeforeData.assign(1000, chunk);
  return png_test::WritePng(spec);
}

// The 64 x 64 picture of TextChunks behind one tEXt chunk of 900 bytes whose length field claims
// 0x7FFFFFFF.
std::vector<std::uint8_t> LyingText() {
  png_test::PngSpec spec;
  spec.width = spec.height = 64;
  spec.rows.assign(64, png_test::Bytes(64 * 3, 128));
  spec.chunksBeforeData = {{"tEXt", png_test::Bytes(900, 'a')}};
  std::vector<std::uint8_t> file = png_test::WritePng(spec);
  const std::size_t length = std::string(file.begin(), file.end()).find("tEXt") - 4;
  for (int i = 0; i < 4; ++i) file[length + std::size_t(i)] = i == 0 ? 0x7F : 0xFF;
  return file;
}

// A smooth gradient with a half-transparent disc in the middle, so that the printed picture shows
// whether it was scaled whole, the right way up and laid on white.
std::vector<std::uint8_t> Interlaced() {
  png_test::PngSpec spec;
  spec.width = spec.height = kSide;
  spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  spec.interlaced = true;
  return png_test::WritePngRows(spec, [](int Y, png_test::Bytes& Row) {
    Row.resize(std::size_t(kSide) * 4);
    const double dy = Y - kSide / 2.0;
    for (int x = 0; x < kSide; ++x) {
      const double dx = x - kSide / 2.0;
      const bool disc = dx * dx + dy * dy < double(kSide) * kSide / 16;
      std::uint8_t* pixel = &Row[std::size_t(x) * 4];
      pixel[0] = std::uint8_t(x / 32);
      pixel[1] = std::uint8_t(Y / 32);
      pixel[2] = std::uint8_t(255 - (x + Y) / 64);
      pixel[3] = disc ? 96 : 255;
    }
  });
}

// A copy of the examples whose employees (Records of them) all show Picture as their photo.
fs::path LetterWith(const fs::path& Examples, const fs::path& Work, const fs::path& Picture, int Records) {
  const fs::path folder = Work / (Picture.filename().string() + "-" + std::to_string(Records));
  fs::remove_all(folder);
  fs::copy(Examples, folder, fs::copy_options::recursive);
  fs::copy_file(Picture, folder / "data" / Picture.filename(), fs::copy_options::overwrite_existing);
  std::ofstream out(folder / "data" / "employees.csv", std::ios::binary);
  for (int n = 1; n <= Records; ++n)
    out << "Employee " << n << ",North," << 10000 + n << ".00,data/" << Picture.filename().string() << ",E" << n
        << "\r\n";
  return folder;
}

std::string FirstLine(const fs::path& File) {
  std::ifstream in(File);
  std::string line;
  std::getline(in, line);
  return line;
}

struct Runs {
  std::vector<double> seconds, peakMB;
  int failed = 0;
  std::string failure;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string rtm = fs::absolute(argv[1]).string();
  const int rounds = PositiveArgument(argc, argv, 4, 3, kUsage);
  const fs::path work = fs::absolute(argv[3]);
  fs::create_directories(work / "pictures");
  const std::vector<std::uint8_t> made[] = {Specks(), TextChunks(), LyingText(), Interlaced(),
                                            ReadBytes(fs::path(argv[2]) / "data" / "photo.png")};
  std::vector<fs::path> folders;   // picture-major, one and five records
  for (std::size_t p = 0; p < std::size(kPictures); ++p) {
    const fs::path picture = work / "pictures" / kPictures[p].name;
    WriteBytes(picture, made[p]);
    std::printf("%s: %zu bytes\n", kPictures[p].name, made[p].size());
    for (int records : kRecords) folders.push_back(LetterWith(argv[2], work, picture, records));
  }
  std::printf("load %s\n", LoadAverage().c_str());
  std::vector<Runs> runs(folders.size());
  for (int round = 0; round < rounds; ++round)
    for (std::size_t k = 0; k < folders.size(); ++k) {
      const std::size_t at = (k + std::size_t(round)) % folders.size();
      const fs::path errors = folders[at] / "rtm-errors.txt";
      const ChildRun run = RunChild({rtm, "print", "templates/letter.rtm", "--data", "data/employees.dfm", "--device",
                                     "PDF", "--out", "letter.pdf"},
                                    folders[at], errors);
      runs[at].seconds.push_back(run.cpuSeconds);
      runs[at].peakMB.push_back(run.peakMB);
      if (run.exitStatus != 0) ++runs[at].failed, runs[at].failure = FirstLine(errors);
      std::printf("round %d  %-20s %d record(s)  %6.2f s  %7.1f MB  exit %d %s\n", round + 1,
                  kPictures[at / 2].name, kRecords[at % 2], run.cpuSeconds, run.peakMB, run.exitStatus,
                  run.exitStatus != 0 ? FirstLine(errors).c_str() : "");
    }
  for (std::size_t p = 0; p < std::size(kPictures); ++p) {
    const Runs& one = runs[2 * p];
    const Runs& five = runs[2 * p + 1];
    std::printf("%s: one record s", kPictures[p].name);
    PrintSpread(one.seconds, "%.2f");
    std::printf(" MB");
    PrintSpread(one.peakMB, "%.1f");
    std::printf("; five records s");
    PrintSpread(five.seconds, "%.2f");
    std::printf(" MB");
    PrintSpread(five.peakMB, "%.1f");
    const double ratio = Median(five.seconds) / Median(one.seconds);
    const bool within = Median(one.seconds) <= kPictures[p].limitSeconds && Median(one.peakMB) <= kPictures[p].limitMB;
    std::printf("\n  %s %.0f s and %.0f MB for one record; five cost %.2f times one (%s twice)%s%s\n",
                within ? "within" : "NOT within", kPictures[p].limitSeconds, kPictures[p].limitMB, ratio,
                ratio < 2 ? "less than" : "NOT less than", one.failed + five.failed > 0 ? "; refused: " : "",
                one.failed + five.failed > 0 ? one.failure.c_str() : "");
  }
  std::printf("load %s\n", LoadAverage().c_str());
  return 0;
}
