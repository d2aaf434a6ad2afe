// The names of a record file that stand for something other than a file: a FIFO, a socket, a
// device or a folder where the data, index or dialog file belongs.
#pragma once

#include <string>

// isam's refusal of the record file `name` (a program path) when one of its data, index and
// dialog files is no regular file ("T.DIA is a FIFO, not a file: ..."), or "" when each is a
// regular file, a link to one, or missing.  The engine met such a node as an unknown system error
// (10140), a missing index or a save-mode journal that cannot be undone, and check said "ok" over a
// folder or FIFO in the dialog file's place, which every open refused.
std::string SpecialFileRefusal(const std::string& name);
