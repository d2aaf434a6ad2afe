#include "report/output/file_devices/rp_character_rows.h"

#include <algorithm>

#include "platform/window_classes/edit/edit_units.h"

std::vector<std::string_view> TextColumns(std::string_view Text) {
  std::vector<std::string_view> columns;
  for (int at = 0; at < static_cast<int>(Text.size());) {
    const int next = edit::NextCluster(Text, at);
    columns.emplace_back(Text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(next - at)));
    at = next;
  }
  return columns;
}

namespace {

// What a cut line loses at its end and the next one at its start: blanks and no-break spaces.
constexpr std::string_view kCutBlanks = " \t\xA0";

// The byte where Text is cut so that its first part takes at most Columns columns (Text is wider):
// the last break opportunity in reach, else the best cut in reach (the last at a no-break space,
// else the last outside a number, else the last between clusters: edit::RankCut), else (a leading
// vowel before each) the first cut point after the first cluster.
std::size_t CutPosition(std::string_view Text, Integer Columns) {
  const std::vector<bool> breaks = edit::LineBreaks(Text);
  int at = 0;
  int lastBreak = 0;
  int bestCut = 0;
  edit::CutRank bestRank = edit::kNoCut;
  for (Integer column = 0; column < Columns; ++column) {
    at = edit::NextCluster(Text, at);
    if (breaks[static_cast<std::size_t>(at)]) lastBreak = at;
    const edit::CutRank rank = edit::RankCut(Text, at);
    if (rank != edit::kNoCut && rank >= bestRank) bestCut = at, bestRank = rank;
  }
  int cut = lastBreak > 0 ? lastBreak : bestCut;
  while (cut == 0 && at < static_cast<int>(Text.size())) {
    at = edit::NextCluster(Text, at);
    if (edit::IsCutPoint(Text, at)) cut = at;
  }
  return static_cast<std::size_t>(cut > 0 ? cut : static_cast<int>(Text.size()));
}

}  // namespace

std::vector<std::string_view> CutToColumns(std::string_view Text, Integer Columns) {
  Columns = std::max<Integer>(Columns, 1);
  std::vector<std::string_view> lines;
  while (static_cast<Integer>(TextColumns(Text).size()) > Columns) {
    const std::size_t cut = CutPosition(Text, Columns);
    const std::string_view head = Text.substr(0, cut);
    lines.emplace_back(head.substr(0, head.find_last_not_of(kCutBlanks) + 1));
    Text = Text.substr(cut);
    Text = Text.substr(std::min(Text.size(), Text.find_first_not_of(kCutBlanks)));
  }
  if (lines.empty() || Text.find_first_not_of(" \t") != std::string_view::npos) lines.emplace_back(Text);
  return lines;
}

void TrpCharacterRows::Place(Integer Row, Integer Column, Integer Field, TAlignment Alignment, std::string_view Text) {
  const std::vector<std::string_view> columns = TextColumns(Text);
  const auto width = static_cast<Integer>(columns.size());
  Integer start = std::max<Integer>(Column, 0);
  if (Alignment == taRightJustify) start += std::max<Integer>(Field - width, 0);
  else if (Alignment == taCenter) start += std::max<Integer>(Field - width, 0) / 2;
  std::vector<Cell>& row = rows_[Row];
  const auto taken = [&](Integer At) {
    return At >= 0 && At < static_cast<Integer>(row.size()) && !row[static_cast<std::size_t>(At)].text.empty();
  };
  // Past every cell of another text that the text's own cells would cover, with a blank between
  // it and another text's last character: each character stays, and two texts never read as one
  // ("อยุธยา15000.00", "47,904.6412,345.67").
  for (Integer at = start - 1; at < start + width; ++at)
    if (taken(at)) start = at + 2;
  if (static_cast<Integer>(row.size()) < start + width) row.resize(static_cast<std::size_t>(start + width));
  for (Integer i = 0; i < width; ++i) {
    const std::string_view cell = columns[static_cast<std::size_t>(i)];
    // A blank of the text fills no cell: it replaces nothing either.
    if (cell != " ") row[static_cast<std::size_t>(start + i)].text = cell;
  }
}

std::string TrpCharacterRows::Line(Integer Row) const {
  const auto found = rows_.find(Row);
  if (found == rows_.end()) return {};
  std::string line;
  for (const Cell& cell : found->second) line += cell.text.empty() ? std::string(" ") : cell.text;
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}
