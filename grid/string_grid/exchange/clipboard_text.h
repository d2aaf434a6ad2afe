// The grid's plain clipboard text: fields separated by TAB, lines ended by CR LF, and a field that
// holds a TAB, CR or LF or begins with a quote enclosed in quotes with its own quotes doubled, as
// spreadsheets copy and paste them.  Texts are code page 874 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One line of a clipboard text: its fields, and whether a line break (CR, with the LF after it)
// ended it.
struct TClipboardLine {
  std::vector<std::string> Fields;
  bool Ended = false;
};

// Field as copied: quoted (quotes doubled) when it holds a TAB, CR or LF or begins with a quote;
// each CR of a CR LF pair is dropped first (the LF stands for the break, as spreadsheets copy it).
std::string ClipboardField(std::string_view Field);

// The lines of Text up to its first NUL: a line ends at CR (an LF right after it belongs to the
// break), a field at TAB.  A field that begins with a quote runs to its closing quote (one not
// doubled) across TABs and line breaks, its doubled quotes read as one and whatever follows the
// closing quote up to the field's end kept as written; in such a field that holds an LF, each LF
// not after a CR and each vertical tab (#11) stand for CR LF, so a cell copied with CR LF comes
// back so.  A quote that is never closed is an ordinary character.  An empty rest after the last
// line break makes no line.
std::vector<TClipboardLine> SplitClipboardText(std::string_view Text);
