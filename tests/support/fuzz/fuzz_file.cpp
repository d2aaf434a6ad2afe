/*
 * Keeps one path for each extension and rewrites that file on every call.
 */
#include "tests/support/fuzz/fuzz_file.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

struct TFuzzFiles {
  std::map<std::string, std::string> paths;  // by extension
  ~TFuzzFiles() {
    for (const auto& entry : paths) std::remove(entry.second.c_str());
  }
};

TFuzzFiles files;

}  // namespace

const std::string& WriteFuzzFile(const std::uint8_t* data, std::size_t size, const char* extension) {
  // Map references stay valid when other extensions are added, so returned paths do too.
  std::string& path = files.paths[extension];
  if (path.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    path = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/pr-fuzz-" + std::to_string(getpid()) +
           extension;
  }
  // Mode "wb" truncates, so a shorter input keeps no tail of the longer one before it.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();  // the run cannot go on without its file
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);
  return path;
}
