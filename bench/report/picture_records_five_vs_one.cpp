// A data image over five records naming one large picture file, beside the same over one record,
// the two sides alternating round by round.
//
// Each round builds a report whose detail band holds a TrpDBImage on a field naming an 8192 x 8192
// GIF (a 256-colour gradient of 2^26 pixels, the decoding limit: 256 MB decoded), and generates its
// pages through the page-dump device (rtm pages' way: the engine, the component, its draw commands
// and the publisher's page cache, no device drawing the picture).  The file is decoded once per report:
// the component keeps it, and every record's draw command and cached page share its pixels, so five
// records should cost about what one does, and well under twice it.  Prints the processor seconds
// of the calling thread per side (median, lowest and highest round), their ratio, and whether five
// records cost less than twice one.
//
// Usage: picture_records_five_vs_one [rounds]   (default 5)
#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/bench_figures.h"
#include "platform/classes/streams/memory_stream.h"
#include "report/components/graphics/rp_images.h"
#include "report/core/bands/rp_detail_band.h"
#include "report/core/pages/rp_page_request.h"
#include "tests/support/gdi/gif_test_writer.h"
#include "tests/support/os/temp_folder.h"
#include "tests/support/report/engine_reports.h"

namespace {

constexpr int kSide = 8192;

std::string WriteGradientGif(const std::string& Path) {
  gif_test::File file;
  file.width = file.height = kSide;
  for (std::uint32_t i = 0; i < 256; ++i) file.global.push_back(i << 16 | (255 - i) << 8 | i / 2);
  gif_test::Frame frame;
  frame.width = frame.height = kSide;
  frame.indices.resize(std::size_t(kSide) * kSide);
  for (std::size_t i = 0; i < frame.indices.size(); ++i)
    frame.indices[i] = std::uint8_t((i % kSide) / 16 + (i / kSide) / 16);
  file.frames = {frame};
  const gif_test::Bytes bytes = gif_test::Write(file);
  TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), Integer(bytes.size()));
  stream.SaveToFile(Path);
  return Path;
}

// Processor milliseconds of one report of Records records, each naming Picture.
double GeneratePages(const std::string& Picture, int Records) {
  const double start = ThreadCpuSeconds();
  TEngineReport report;
  report.SetData(std::vector<std::string>(std::size_t(Records), Picture));
  report.Report()->SetAutoStop(false);
  auto* image = report.AddObject<TrpDBImage>(report.AddBand<TrpDetailBand>(30000), "", 0, 20000);
  image->SetDataPipeline(report.Report()->DataPipeline());
  image->SetDataField("F1");
  image->SetStretch(true);
  report.Request(psAll);
  return (ThreadCpuSeconds() - start) * 1000;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = PositiveArgument(argc, argv, 1, 5, "usage: picture_records_five_vs_one [rounds]");
  TempFolder folder;
  const std::string picture = WriteGradientGif(folder / "gradient.gif");
  std::printf("load average %s; a %d x %d GIF named by every record\n", LoadAverage().c_str(), kSide, kSide);
  std::vector<double> five, one;
  RunAlternatingSides(
      rounds, "five records", [&] { return five.emplace_back(GeneratePages(picture, 5)); }, "one record",
      [&] { return one.emplace_back(GeneratePages(picture, 1)); });
  const double ratio = Median(five) / Median(one);
  std::printf("five records cost %.2f times one record: %s\n", ratio,
              ratio < 2 ? "less than twice" : "NOT less than twice");
  return 0;
}
