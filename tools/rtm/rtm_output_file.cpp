/*
 * Derives a hidden temporary name from the target and clears that path; afterwards either Commit
 * renames the file into place or the destructor deletes it.
 */
#include "tools/rtm/rtm_output_file.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/core/runtime/exceptions.h"

namespace fs = std::filesystem;

namespace {

// ".NAME.PID.partial.EXT" beside Target: hidden, one per process, the target's extension kept.
std::string TemporaryBeside(const std::string& Target) {
  const fs::path target(Target);
  const std::string stem = target.stem().string();
  // For out/report.pdf in process 42: out/.report.42.partial.pdf.
  const std::string name = "." + stem + "." + std::to_string(getpid()) + ".partial" + target.extension().string();
  return (target.parent_path() / name).string();
}

}  // namespace

TRtmOutputFile::TRtmOutputFile(std::string Target)
    : target_(std::move(Target)), temporary_(TemporaryBeside(target_)) {
  std::error_code ignored;
  // A leftover from an earlier process with the same id would otherwise pass in Commit for this
  // run's output.
  fs::remove(temporary_, ignored);
}

TRtmOutputFile::~TRtmOutputFile() {
  if (committed_) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

void TRtmOutputFile::Commit() {
  std::error_code error;
  committed_ = true;
  if (!fs::exists(temporary_, error)) return;   // the run wrote nothing: the target stays as it was
  fs::rename(temporary_, target_, error);
  if (!error) return;
  // Lets the destructor remove the temporary file after the failed rename.
  committed_ = false;
  throw Exception("Unable to write " + target_ + ": " + error.message());
}
