#include "platform/os/files/output_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/runtime/exceptions.h"
#include "platform/os/system/signal_end.h"

namespace fs = std::filesystem;

namespace {

// ".NAME.PID.partial.EXT" beside Target: hidden, one per process, the target's extension kept.
std::string TemporaryBeside(const std::string& Target) {
  const fs::path target(Target);
  const std::string stem = target.stem().string();
  const std::string name = "." + stem + "." + std::to_string(getpid()) + ".partial" + target.extension().string();
  return (target.parent_path() / name).string();
}

}  // namespace

TOutputFile::TOutputFile(std::string Target)
    : target_(std::move(Target)), temporary_(TemporaryBeside(target_)) {
  std::error_code ignored;
  fs::remove(temporary_, ignored);
  RemoveOnSignalEnd(temporary_);
}

TOutputFile::~TOutputFile() {
  KeepOnSignalEnd(temporary_);
  if (committed_) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

void TOutputFile::Commit() {
  std::error_code error;
  committed_ = true;
  if (!fs::exists(temporary_, error)) return;   // the run wrote nothing: the target stays as it was
  fs::rename(temporary_, target_, error);
  if (!error) return;
  committed_ = false;
  throw Exception("Unable to write " + target_ + ": " + error.message());
}

bool WriteWholeFile(const std::string& Target, std::string_view Bytes) {
  TOutputFile output(Target);
  {
    std::ofstream file(output.Temporary(), std::ios::binary);
    file.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    if (!file.flush()) return false;
  }
  try {
    output.Commit();
  } catch (const Exception&) {
    return false;
  }
  return true;
}
