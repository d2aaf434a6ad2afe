// The isam tool under test: its run, and a record file in its layout (status word 0, then one
// length-prefixed text per key) built through the engine: quicker than one `isam add` per record.
#pragma once

#include <string>
#include <utility>

#include "suite/isam/engine/isam_engine.h"
#include "tests/support/os/run_command.h"

// Runs the tool with `args`, behind the command prefix `as` (e.g. setpriv): its exit status and
// its standard output and error together.
inline CommandRun RunTool(const std::string& args, const std::string& as = "") {
  return RunCommand(as + std::string(ISAM_TOOL) + " " + args + " 2>&1");
}

// The line on the standard error with which check (and every other command) tells a non-zero
// status: check's, after its problems, for a file of `problems` problems.
inline std::string NotSoundLine(const std::string& f, int problems) {
  return "isam: check: " + f + " is not sound: " + std::to_string(problems) +
         " problem(s), each named on the standard output with its mend where there is one\n";
}

struct ToolFileShape {
  int records = 100;           // PREFIX1 .. PREFIXn under key 1 (8:0)
  std::string prefix = "C";
  int groups = 5;              // G0 .. G(groups - 1) under key 2 (4:1), record i in G(i mod groups)
  int freeEvery = 10;          // every such record freed again (a free chain); 0: none
};

// The bytes of a record in the tool's layout: status word 0, the key texts, zeros (40 bytes).
inline std::string ToolRecord(const std::string& code, const std::string& group) {
  std::string record =
      std::string(4, '\0') + static_cast<char>(code.size()) + code + static_cast<char>(group.size()) + group;
  record.resize(40, '\0');
  return record;
}

// Creates `f` (records of 40 bytes, keys 8:0 and 4:1) as `shape` says.
inline void MakeToolFile(const std::string& f, const ToolFileShape& shape = {}) {
  IsamInit(0, 64);
  const KeyTableEntry keys[] = {{8, 0}, {4, 1}};
  IsamCreateFileBlock(f, 40, 2, keys);
  IsamFileBlock* fb = nullptr;
  IsamOpenFileBlock(fb, f, false, false, false, false);
  auto texts = [&shape](int i) {
    return std::pair{shape.prefix + std::to_string(i), "G" + std::to_string(i % shape.groups)};
  };
  for (int i = 1; i <= shape.records; ++i) {
    const auto [code, group] = texts(i);
    Integer ref = 0;
    IsamAddRecord(fb, ref, ToolRecord(code, group).data());
    IsamInsertKey(fb, 1, ref, code);
    IsamInsertKey(fb, 2, ref, group);
  }
  for (int i = shape.freeEvery; shape.freeEvery > 0 && i <= shape.records; i += shape.freeEvery) {
    const auto [code, group] = texts(i);
    IsamRemoveKey(fb, 1, i, code);
    IsamRemoveKey(fb, 2, i, group);
    IsamFreeRecord(fb, i);
  }
  IsamCloseFileBlock(fb);
  IsamExit();
}
