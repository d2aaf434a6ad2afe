// Prints the headers and every index page of a record file, read from its files directly (not
// through the engine), for people and tests; key texts as stored (code page 874).  Every amount read comes from the files' real sizes:
// a damaged header makes the dump say less, never read past a file or loop over its counts.
#pragma once

#include <ostream>
#include <string>

// `name` is the Fileblock name (without extension, "data;index" allowed).  Answers "" when the
// whole file was shown, else why not, after what could be shown: a data or needed index file that
// cannot be read, a data header no record file has (a record length below 21, more than 100 keys:
// the file is no record file), or a key header that fails its check (the key's pages cannot be
// located).
std::string DumpRecordFile(const std::string& name, std::ostream& out);
