/*
 * Replaces the line breaks inside a cell's text with other characters and turns them back, and
 * splits or counts a text's lines. EncodeCellLineBreaks and DecodeCellLineBreaks are a pair and
 * must change together. For the line functions a CR ends a line, and an LF alone does not.
 */
#include "grid/foundation/text/cell_line_breaks.h"

#include <algorithm>

#include "platform/core/strings/ansi_strings.h"

// Only CR LF pairs are replaced; a single CR or LF stays.
void QuoteLineBreaks(std::string& text) { text = '"' + StringReplace(text, "\r\n", "\v", rfReplaceAll) + '"'; }

// A loaded file has a cell per field: most hold no mark, and are left as they are.
void RestoreVTLineBreaks(std::string& text) {
  if (text.find('\v') != std::string::npos) text = StringReplace(text, "\v", "\r\n", rfReplaceAll);
}

void RestoreTildeLineBreaks(std::string& text) {
  if (text.find('~') != std::string::npos) text = StringReplace(text, "~", "\r\n", rfReplaceAll);
  // A lone "^" stands for an empty cell.
  if (text == "^") text.clear();
}

namespace {

constexpr char kEscape = '\x1B';
constexpr std::string_view kEscapedFormStart = "\b\x1B";

char EncodedBreak(char ch) { return ch == '\r' ? '\t' : '\b'; }
char DecodedBreak(char ch) { return ch == '\t' ? '\r' : '\n'; }

}   // namespace

std::string EncodeCellLineBreaks(std::string_view text) {
  const bool hasCR = text.find('\r') != std::string_view::npos;
  // The decoder leaves text without "\b" alone, so text with neither CR nor "\b" needs no
  // encoding, even with tabs or LFs in it.
  if (!hasCR && text.find('\b') == std::string_view::npos) return std::string(text);
  std::string encoded;
  encoded.reserve(text.size() + 2);
  // The plain form needs an LF, whose "\b" is what the decoder looks for: "a\r\nb" becomes
  // "a\t\bb". "a\rb" has none, so it takes the escaped form, whose prefix holds a "\b".
  const bool plain = hasCR && text.find('\n') != std::string_view::npos &&
                     text.find_first_of("\t\b\x1B") == std::string_view::npos;
  if (!plain) encoded = kEscapedFormStart;
  for (const char ch : text) {
    if (ch == '\r' || ch == '\n') {
      encoded += EncodedBreak(ch);
      continue;
    }
    // Marks a real tab, backspace or escape, so the decoder does not take it for a break.
    if (ch == '\t' || ch == '\b' || ch == kEscape) encoded += kEscape;
    encoded += ch;
  }
  return encoded;
}

std::string DecodeCellLineBreaks(std::string_view text, bool multiLine) {
  std::string decoded;
  if (text.find('\b') == std::string_view::npos) {
    decoded = text;
  } else if (text.starts_with(kEscapedFormStart)) {
    decoded.reserve(text.size());
    for (std::size_t i = kEscapedFormStart.size(); i < text.size(); ++i) {
      const char ch = text[i];
      // The character after an escape is taken as it is; an escape at the very end is kept.
      if (ch == kEscape && i + 1 < text.size()) decoded += text[++i];
      else decoded += ch == '\t' || ch == '\b' ? DecodedBreak(ch) : ch;
    }
  } else {
    decoded = text;
    for (char& ch : decoded)
      if (ch == '\t' || ch == '\b') ch = DecodedBreak(ch);
  }
  if (multiLine) return decoded;
  std::string line;
  TakeFirstLine(decoded, false, line);
  return line;
}

void TakeFirstLine(std::string& text, bool keepRest, std::string& line) {
  const std::size_t cr = text.find('\r');
  line = text.substr(0, cr);
  if (cr == std::string::npos || !keepRest) {
    text.clear();
    return;
  }
  // Skips CR LF as one break, so "a\r\nb" and "a\rb" both leave "b".
  const std::size_t restStart = cr + 1 < text.size() && text[cr + 1] == '\n' ? cr + 2 : cr + 1;
  text.erase(0, restStart);
}

Integer CountTextLines(std::string_view text, bool multiLine) {
  // An empty text counts as one line, and a CR at the end adds an empty last line.
  return multiLine ? static_cast<Integer>(std::count(text.begin(), text.end(), '\r')) + 1 : 1;
}
