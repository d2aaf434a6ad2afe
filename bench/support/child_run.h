// A program run as a whole process, measured as /usr/bin/time -v measures it: its processor time
// (user and system) and its peak resident memory, from wait4, with its exit status.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct ChildRun {
  int exitStatus = -1;   // -1 when it did not exit by itself (a signal ended it)
  double cpuSeconds = 0;
  double peakMB = 0;
};

// Runs Args[0] with Args in Folder, its standard error into Errors, its standard output into Output
// (the caller's when empty), the environment with Set added; waits for it.
ChildRun RunChild(const std::vector<std::string>& Args, const std::filesystem::path& Folder,
                  const std::filesystem::path& Errors, const std::vector<std::pair<std::string, std::string>>& Set = {},
                  const std::filesystem::path& Output = {});
