// The rows of the report-text device's character grid, and the cutting of a text into them.
//
// A cell holds one cluster of code page 874 text: a letter with the Thai vowels and tone marks
// written above or below it (edit_units.h), so a column is what a reader sees as one.  A text is
// placed into a field of columns by its alignment; padding fills no cell, so it never replaces
// another text's character, and a text whose cells another text already holds, or that would start
// right after another text's character, moves right to leave a blank column after them (a row may
// grow beyond the page's width).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime/types.h"
#include "platform/ui/controls/control_types.h"

// The clusters of Text, one a column (views of Text).
std::vector<std::string_view> TextColumns(std::string_view Text);

// Text cut into lines of at most Columns columns (at least 1): at the last blank, Thai word
// boundary or change between Thai and Latin that fits, else at the best cut that fits (a no-break
// space, else outside a number, else between the last two clusters), never after a leading vowel;
// the blanks and no-break spaces where a line is cut are dropped.  One line when Text fits.
// Views of Text.
std::vector<std::string_view> CutToColumns(std::string_view Text, Integer Columns);

class TrpCharacterRows {
 public:
  // Puts Text (at most as wide as Field unless it is wider: then it runs on) into row Row
  // (0-based) from column Column (0-based, a negative one counts as 0), aligned in Field columns.
  void Place(Integer Row, Integer Column, Integer Field, TAlignment Alignment, std::string_view Text);
  // Row's text without trailing blanks.
  std::string Line(Integer Row) const;

 private:
  struct Cell {
    std::string text;   // empty: a blank
  };
  std::map<Integer, std::vector<Cell>> rows_;
};
