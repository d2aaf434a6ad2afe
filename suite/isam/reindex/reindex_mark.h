// The mark a reindex leaves beside its own copies while it moves them into place.
//
// The reindex writes NAME.RDX and NAME.RIX complete, then this mark, NAME.RMK, then renames the two
// to the copies NAME.SAV and NAME.IX~ that the saved-copy recovery knows, and moves those into
// place; the mark goes last.  A reindex cut short after the renames leaves copies that are sound
// and newer than the files in place (the old data file is refused with 10010 until the copies are
// in place), so the recovery finishes them without asking, where it asks about copies a repair
// left.  The mark names the copies by their sizes, so a mark left behind never vouches for other
// copies that come later.
//
// Format: one line of ASCII, "REINDEX <data copy bytes> <index copy bytes>" and a line feed, the
// index copy's size -1 where the reindex wrote none (a file without keys).
#pragma once

#include <optional>
#include <string>

#include "platform/core/runtime/types.h"

struct ReindexMark {
  Int64 dataBytes = 0;
  Int64 indexBytes = -1;
};

// The mark's name for the copies `stem`.SAV and `stem`.IX~.
std::string ReindexMarkName(const std::string& stem);
// The mark's bytes.
std::string EncodeReindexMark(const ReindexMark& mark);
// The mark in the file `name`; nothing when it is missing, unreadable or not a mark.
std::optional<ReindexMark> ReadReindexMark(const std::string& name);
