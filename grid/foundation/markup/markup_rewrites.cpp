/*
 * Runs the markup's text rewrites as separate passes over strings, with no state kept between
 * calls. PrepareMarkupForLayout chains the whole-text passes, and their order matters: breaks come
 * last because an inserted "<BR>" would give UnwrapMarkupFields a ">" that is not the field's own.
 * "<#a\rb>" would then end as "#a<BRb>" instead of "#a<BR>b". ReplaceDisplayEntities and
 * LeadingMarkupTag work on pieces of a text.
 */
#include "grid/foundation/markup/markup_rewrites.h"

#include <algorithm>
#include <array>

#include "platform/core/strings/ansi_strings.h"

namespace {

struct Entity {
  std::string_view name;
  std::string_view replacement;
};

// Every replacement is shorter than its entity, so each one shrinks the text and the rounds must
// come to an end.
constexpr std::array<Entity, 9> kEntities = {{{"&amp;", "&&"},
                                              {"&quot;", "\""},
                                              {"&sect;", "\xA7"},
                                              {"&permil;", "\x89"},
                                              {"&reg;", "\xAE"},
                                              {"&copy;", "\xA9"},
                                              {"&para;", "\xB6"},
                                              {"&trade;", "\x99"},
                                              {"&euro;", "\x80"}}};

// Must grow with the table: a value that is too small lets a round miss an entity that a
// replacement has just completed.
constexpr std::size_t kLongestEntity = 8;   // "&permil;"

}  // namespace

std::string ReplaceMarkupEntities(std::string_view text) {
  std::string result(text);
  // Invariant: no occurrence of entity e starts before searchFrom[e].  A replacement at p changes
  // nothing before p, so only occurrences starting from p - (kLongestEntity - 1) can be new; this
  // keeps each round from searching the unchanged head of the text again.
  std::array<std::size_t, kEntities.size()> searchFrom{};
  bool replaced = true;
  while (replaced) {
    replaced = false;
    for (std::size_t e = 0; e < kEntities.size(); ++e) {
      const std::size_t at = result.find(kEntities[e].name, searchFrom[e]);
      if (at == std::string::npos) {
        searchFrom[e] = result.size();
        continue;
      }
      result.replace(at, kEntities[e].name.size(), kEntities[e].replacement);
      replaced = true;
      // A replacement at 10 sends the searches back to 3; below 7 the unsigned subtraction would
      // wrap, so they go back to 0.
      const std::size_t changedFrom = at >= kLongestEntity - 1 ? at - (kLongestEntity - 1) : 0;
      for (std::size_t& from : searchFrom) from = std::min(from, changedFrom);
    }
  }
  return result;
}

std::string UnwrapMarkupFields(std::string_view text) {
  std::string result(text);
  // After the erase, at is the place of the "#", and the search goes on behind it. So "<<#a>>"
  // ends as "<#a>", and the newly formed "<#" is not unwrapped again.
  for (std::size_t at = result.find("<#"); at != std::string::npos; at = result.find("<#", at + 1)) {
    result.erase(at, 1);
    if (const std::size_t close = result.find('>', at); close != std::string::npos) result.erase(close, 1);
  }
  return result;
}

std::string RewriteMarkupLineBreaks(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char ch : text) {
    // CR LF gives one "<BR>", while an LF alone joins its two lines.
    if (ch == '\r') result += "<BR>";
    else if (ch != '\n') result += ch;
  }
  return result;
}

std::string PrepareMarkupForLayout(std::string_view text) {
  const std::string withEntities = text.find('&') != std::string_view::npos ? ReplaceMarkupEntities(text)
                                                                             : std::string(text);
  return RewriteMarkupLineBreaks(UnwrapMarkupFields(withEntities));
}

std::string ReplaceDisplayEntities(std::string_view run) {
  std::string shown = StringReplace(run, "&nbsp;", " ", rfReplaceAll);
  shown = StringReplace(shown, "&lt;", "<", rfReplaceAll);
  return StringReplace(shown, "&gt;", ">", rfReplaceAll);
}

std::string_view LeadingMarkupTag(std::string_view rest) {
  if (rest.size() <= 2) return {};
  const std::size_t close = rest.find('>');
  return rest.substr(0, close == std::string_view::npos ? rest.size() : close + 1);
}
