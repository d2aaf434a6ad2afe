// The import file as the main form loads it into its string grid (which is never seen) and checks
// it, and its rows as the employee import reads them (import_rows.h).
//
// The load keeps text after a closing quote in its cell and takes the delimiter that gives the
// title row, read as the file's first record (a title cell wrapped over two lines is one cell), 26
// or more fields with its cells 0, 5 and 8 each a non-empty piece of "รหัสพนักงาน",
// "ชื่อภาษาอังกฤษ" and "ตำแหน่ง"; a file where none does is refused saying whether the width or the
// titles failed, naming what the cells hold.  A file the import could not read whole
// (import_file_text.h: not text, UTF-16, UTF-8, a CR alone or a Ctrl-Z that hides lines) is
// refused whatever its titles, its box naming the row or line.  A quoted field that would join
// whole rows into one cell (a lone quote typed as a ditto mark, closed by the next one rows lower; a
// name's stray opening quote closed rows lower; a quote no quote closes: JoinedQuotes,
// import_row_shapes.h) makes the file load again with that quote an ordinary character, and the
// import names every row of its lines (of a quote never closed, its own row); one that opens on a
// narrower line (an address typed over two lines with a comma on its second) is one cell.  A file whose rows need more memory than the
// program may have is refused naming that cause, the rows loaded before memory ran out let go at
// once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/import/import_rows.h"

class TProStringGrid;

class TImportFile {
 public:
  explicit TImportFile(TProStringGrid* Grid);
  ~TImportFile();
  TImportFile(const TImportFile&) = delete;
  TImportFile& operator=(const TImportFile&) = delete;

  // Loads FileName (code page 874) into the emptied grid and checks it: "" when it can be imported,
  // else the load-failure box's text ("Can not load file. " and why).  An error the grid's load
  // raises (a file that cannot be opened) goes on.  A load that finds quotes joining rows loads
  // again with them read as ordinary characters, up to kMostLoads loads, after which the file is
  // refused naming the first.
  std::string Load(const std::string& FileName);
  // Whether the grid holds a title row of 26 or more fields with the three titles.
  bool Accepted() const;
  // The loaded rows as the import reads them.
  const TImportRows& Rows() const { return *rows_; }

 private:
  std::string LoadOnce(const std::string& FileName, const std::vector<Integer>& PlainLines);
  // The grid's OnChooseDelimiter: the first of the grid's candidates that gives the title row 26
  // or more fields with its three titles in place; when none does, the reason (too few columns, or
  // the titles a wide enough row lacks) is kept for the refusal.
  void ChooseDelimiterByTitles(const std::string& FirstRecord, char& Delimiter);
  // Why the loaded file cannot be imported, as the load-failure box says it; "" when it can.
  std::string Fault(const std::string& FileName) const;
  // Empties the grid's cells and cuts its columns back, so that the next file is judged alone.
  void Empty();

  TProStringGrid* grid_;
  std::unique_ptr<TImportRows> rows_;
  std::string titleRowFault_;   // why no delimiter gave the title row its titles ("" when one did)
  char delimiter_ = ',';        // the one that did
  // The quotes the loads read as ordinary characters because they would have joined rows.
  std::vector<TJoiningQuote> joining_;
};
