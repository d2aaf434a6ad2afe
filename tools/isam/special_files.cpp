// Names of a record file that stand for no file; see special_files.h.
#include "tools/isam/special_files.h"

#include "platform/os/files/file_node.h"
#include "platform/os/files/stream_file.h"
#include "platform/os/paths/path.h"
#include "suite/isam/pages/isam_format.h"

namespace {
// What `file` is when it is no regular file ("a FIFO", "a folder"); "" otherwise.  A FIFO, socket
// or character device is found through links, as an open reaches it; a folder or block device only
// where it stands under the name itself.
std::string NodeKind(const std::string& file) {
  if (std::string kind = StreamFileKind(file); !kind.empty()) return kind;
  switch (FileNodeOf(file)) {
    case TFileNode::Folder: return "a folder";
    case TFileNode::Device: return "a block device";
    default: return "";
  }
}
}  // namespace

std::string SpecialFileRefusal(const std::string& name) {
  const IsamFileNames files = MakeIsamFileNames(name);
  for (const std::string& file : {files.data, files.index, files.dialog})
    if (const std::string kind = NodeKind(file); !kind.empty())
      return NativeSpellingOf(file) + " is " + kind + ", not a file: a record file's data, index and dialog files" +
             " (.DAT, .IX, .DIA) are regular files; nothing was read or changed";
  return {};
}
