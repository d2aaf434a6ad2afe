/*
 * Builds the parse tree from the lexems by recursive descent. ParseAlternative reads up to a bar,
 * a closing parenthesis or the end and tells its caller which it met; ParseLexem handles the
 * lexems between and gets back to ParseAlternative through ParseBlock. Quantifiers act on the last
 * item of the alternative, which they mark, wrap or replace. All levels share the read position,
 * the count of states and the list of blocks. States are reserved before they are made, and a
 * failed reservation ends the parse; other errors are recorded and parsing goes on.
 */
#include "controls/editors/masks/kx_reg_expr_parser.h"

#include <algorithm>

#include "controls/editors/masks/kx_reg_expr_texts.h"

namespace {

// Thrown by Reserve to end the parse; never leaves the parser.
struct TkxParseEnded {};

// The optional tail of braces with an upper bound: Count more copies of Item, each optional once
// the one before it is there, so "x{2,4}" ends in "(xx?)?".  Built from the innermost copy out.
std::unique_ptr<TkxRegExprParserItem> OptionalTail(const TkxRegExprParserItem& Item, Integer Count) {
  // The innermost copy is made whatever Count is, so callers must ask for at least 1.
  std::unique_ptr<TkxRegExprParserItem> tail = Item.Copy();
  tail->ReplaceQuantifier(QuantifierOf<TkxRegExprQuestionQuantifier>());
  // For a Count of 3, "x?" grows to "(xx?)?" and then to "(x(xx?)?)?".
  for (Integer i = 1; i < Count; ++i) {
    auto block = std::make_unique<TkxRegExprParserBlockItem>(Item.Line(), Item.Column());
    TkxRegExprParserAlt& sequence = block->Alts().Add();
    sequence.Items.push_back(Item.Copy());
    sequence.Items.push_back(std::move(tail));
    block->ReplaceQuantifier(QuantifierOf<TkxRegExprQuestionQuantifier>());
    block->Close();
    tail = std::move(block);
  }
  return tail;
}

// The states Item{Min,Max} makes (Max ignored when Unbounded).
Int64 RepeatStateCount(const TkxRegExprParserItem& Item, Integer Min, Integer Max, bool Unbounded) {
  const Int64 size = Item.StateCount();
  const Int64 tail = Max - Min;
  // The 2 stands for the entry and exit of the enclosing block. For "{2,4}" on an item of one
  // state this gives 2 + 2 = 4; the tail adds two copies and one inner block, 2 + 2, which makes
  // 8.
  Int64 count = 2 + Min * size;
  if (Unbounded) count += size;
  else if (tail > 0) count += tail * size + 2 * (tail - 1);
  return count;
}

// The nesting height of Item{Min,Max}: its block, around the copies and the optional tail.
Integer RepeatHeight(const TkxRegExprParserItem& Item, Integer Min, Integer Max, bool Unbounded) {
  Integer inner = 0;
  if (Min > 0 || Unbounded) inner = Item.Height();
  // Each tail copy but the innermost adds a block: an item of height 0 under "{2,4}" gives 1 here
  // and 2 with the outer block.
  if (!Unbounded && Max > Min) inner = Item.Height() + (Max - Min - 1);
  return inner + 1;
}

std::unique_ptr<TkxRegExprItem> ClassItem(TkxLexemCode Code) {
  switch (Code) {
    case lcAnyChar: return std::make_unique<TkxRegExprAll>();
    case lcIdLetter: return std::make_unique<TkxRegExprIdLetter>(false);
    case lcNotIdLetter: return std::make_unique<TkxRegExprIdLetter>(true);
    case lcDigit: return std::make_unique<TkxRegExprDigit>(false);
    case lcNotDigit: return std::make_unique<TkxRegExprDigit>(true);
    case lcSpace: return std::make_unique<TkxRegExprSpace>(false);
    case lcNotSpace: return std::make_unique<TkxRegExprSpace>(true);
    case lcDateSeparator: return std::make_unique<TkxRegExprDateSeparator>();
    case lcTimeSeparator: return std::make_unique<TkxRegExprTimeSeparator>();
    // Null tells EnumerationMember that the lexem is no class or separator and becomes a symbol.
    default: return nullptr;
  }
}

// The item a lexem stands for inside brackets: a class, a separator, or a symbol of its first
// character.
std::unique_ptr<TkxRegExprItem> EnumerationMember(const TkxLexem& Lexem) {
  if (auto item = ClassItem(Lexem.Code)) return item;
  return std::make_unique<TkxRegExprSymbol>(Lexem.Value[0]);
}

}  // namespace

std::unique_ptr<TkxRegExprParserAlts> TkxRegExprParser::Run() {
  auto alts = std::make_unique<TkxRegExprParserAlts>();
  try {
    // A bar promises another alternative, so one is added and parsed even when nothing follows the
    // bar.
    while (ParseAlternative(alts->Add(), 0) == TkxAltEnd::Bar) {
    }
  } catch (const TkxParseEnded&) {
  }
  // After an early end this is the part of the tree finished so far; the error that ended the
  // parse is already recorded.
  return alts;
}

void TkxRegExprParser::Error(const TkxLexem& Lexem, PResStringRec Text, const std::string& Argument) {
  errors_.Add(Lexem.Line, Lexem.Column, Text, Argument);
}

void TkxRegExprParser::Reserve(Int64 Count, const TkxLexem& Lexem) {
  // Tested before the count is raised, so a refused request leaves it unchanged; a total of
  // exactly MaxStates still fits.
  if (statesMade_ + Count > MaxStates) {
    Error(Lexem, &sRegExprTooLarge);
    throw TkxParseEnded{};
  }
  statesMade_ += Count;
}

bool TkxRegExprParser::NestingFits(Integer Depth, Integer Height, const TkxLexem& Lexem) {
  if (Depth + Height <= MaxBlockNesting) return true;
  Error(Lexem, &sRegExprNestedTooDeeply);
  return false;
}

TkxRegExprParser::TkxAltEnd TkxRegExprParser::ParseAlternative(TkxRegExprParserAlt& Alt, Integer Depth) {
  if (AtEnd()) {
    errors_.Add(0, 0, &sRegExprEmptyAlternative);
    return TkxAltEnd::End;
  }
  if (Peek().IsSpecial('|')) {
    // Next also consumes the bar, so "a||b" gives one error and goes on with "b".
    Error(Next(), &sRegExprEmptyAlternative);
    return TkxAltEnd::Bar;
  }
  // At depth 0 there is no block to close; the ")" goes on to ParseLexem and is reported there as
  // illegal.
  if (Depth > 0 && Peek().IsSpecial(')')) {
    Error(Next(), &sRegExprEmptyBlock);
    return TkxAltEnd::Close;
  }
  while (!AtEnd()) {
    const TkxLexem& lexem = Next();
    if (lexem.IsSpecial('|')) return TkxAltEnd::Bar;
    if (lexem.IsSpecial(')') && Depth > 0) return TkxAltEnd::Close;
    ParseLexem(Alt, lexem, Depth);
  }
  return TkxAltEnd::End;
}

void TkxRegExprParser::ParseLexem(TkxRegExprParserAlt& Alt, const TkxLexem& Lexem, Integer Depth) {
  switch (Lexem.Code) {
    case lcLiteral:
      AddSimpleItem(Alt, std::make_unique<TkxRegExprSymbol>(Lexem.Value[0]), Lexem);
      return;
    case lcInteger:
      Error(Lexem, &sRegExprIllegalInteger);
      return;
    case lcBackReference:
      AddBackReference(Alt, Lexem, Depth);
      return;
    case lcSpecial:
      break;
    default:
      // ClassItem cannot answer null here: the codes it does not know have their own cases above.
      AddSimpleItem(Alt, ClassItem(Lexem.Code), Lexem);
      return;
  }
  switch (Lexem.Value[0]) {
    case '(': Alt.Items.push_back(ParseBlock(Lexem, Depth)); break;
    case '[': ParseEnumeration(Alt, Lexem); break;
    case '*': case '+': case '?': ApplyQuantifier(Alt, Lexem, Depth); break;
    case '{': ApplyParameterQuantifier(Alt, Lexem, Depth); break;
    default: Error(Lexem, &sRegExprIllegal, Lexem.Value); break;   // ")" at the top, "-", "]", "}", ","
  }
}

void TkxRegExprParser::AddSimpleItem(TkxRegExprParserAlt& Alt, std::unique_ptr<TkxRegExprItem> Item,
                                     const TkxLexem& Lexem) {
  Reserve(1, Lexem);
  Alt.Items.push_back(std::make_unique<TkxRegExprParserSimpleItem>(
      std::make_unique<TkxRegExprSimpleState>(std::move(Item)), Lexem.Line, Lexem.Column));
}

std::unique_ptr<TkxRegExprParserItem> TkxRegExprParser::ParseBlock(const TkxLexem& Open, Integer Depth) {
  Reserve(2, Open);
  auto block = std::make_unique<TkxRegExprParserBlockItem>(Open.Line, Open.Column);
  // Entered at its "(", before the content is parsed, so blocks are numbered by opening
  // parenthesis: in "(a(b))" the outer one is 1. The list holds plain pointers, so a block in it
  // must outlive the parse.
  blocks_.push_back(block.get());
  while (ParseAlternative(block->Alts().Add(), Depth + 1) == TkxAltEnd::Bar) {
  }
  block->Close();
  return block;
}

void TkxRegExprParser::ParseEnumeration(TkxRegExprParserAlt& Alt, const TkxLexem& Open) {
  bool inverse = false;
  if (!AtEnd() && Peek().IsSpecial('^')) {
    inverse = true;
    ++next_;
  }
  // Reached for "[]" and "[^]" alike; no item is added for them.
  if (!AtEnd() && Peek().IsSpecial(']')) {
    Error(Next(), &sRegExprEmptyEnumeration);
    return;
  }
  std::vector<std::unique_ptr<TkxRegExprItem>> members;
  while (!AtEnd()) {
    const TkxLexem& lexem = Next();
    if (lexem.IsSpecial(']')) break;
    if (lexem.IsSpecial('-')) {
      Error(lexem, &sRegExprIllegal, "-");   // a "-" right after a range
      continue;
    }
    if (AtEnd() || !Peek().IsSpecial('-')) {
      members.push_back(EnumerationMember(lexem));
      continue;
    }
    ++next_;   // the "-"; the lexer never puts "]" or the end right after a special "-"
    const TkxLexem& last = Next();
    const auto first = static_cast<unsigned char>(lexem.Value[0]);
    // The bounds must differ: "[a-a]" is refused like "[z-a]". The pair is left out and the
    // remaining members are still read.
    if (first < static_cast<unsigned char>(last.Value[0])) {
      members.push_back(std::make_unique<TkxRegExprSubrange>(lexem.Value[0], last.Value[0]));
    } else {
      Error(lexem, &sRegExprSubrangeOrder);
    }
  }
  // The whole enumeration takes one state, however many members it has.
  AddSimpleItem(Alt, std::make_unique<TkxRegExprUserEnumeration>(inverse, std::move(members)), Open);
}

void TkxRegExprParser::AddBackReference(TkxRegExprParserAlt& Alt, const TkxLexem& Lexem, Integer Depth) {
  const auto number = static_cast<std::size_t>(Lexem.Value[0] - '0');
  if (number > blocks_.size()) {
    Error(Lexem, &sRegExprReferenceTooBig);
    return;
  }
  TkxRegExprParserBlockItem& block = *blocks_[number - 1];
  block.Close();   // it may still be open: measure what it holds now
  if (!NestingFits(Depth, block.Height(), Lexem)) return;
  Reserve(block.StateCount(), Lexem);
  // The reference stands for a copy of the block's pattern, not for the text it matched: "(a|b)\1"
  // also takes "ab".
  Alt.Items.push_back(block.Copy());
}

void TkxRegExprParser::ApplyQuantifier(TkxRegExprParserAlt& Alt, const TkxLexem& Lexem, Integer Depth) {
  if (Alt.Items.empty()) {
    Error(Lexem, &sRegExprIllegalQuantifier, Lexem.Value);
    return;
  }
  const TkxRegExprQuantifier* quantifier = QuantifierOf<TkxRegExprQuestionQuantifier>();
  if (Lexem.Value[0] == '*') quantifier = QuantifierOf<TkxRegExprStarQuantifier>();
  if (Lexem.Value[0] == '+') quantifier = QuantifierOf<TkxRegExprPlusQuantifier>();
  std::unique_ptr<TkxRegExprParserItem>& item = Alt.Items.back();
  // Repeating something that can match the empty text would let the automaton go round through
  // connectors without reading. So "(a?)*" is refused, while "(a?)?" passes.
  if (quantifier->Repeatable() && item->MayBeEmpty()) {
    Error(Lexem, Lexem.Value[0] == '*' ? &sRegExprStarNotApplicable : &sRegExprPlusNotApplicable);
    return;
  }
  if (!item->HasQuantifier()) {
    item->ReplaceQuantifier(quantifier);
    return;
  }
  // A second quantifier applies to a block around the item and its first one.
  if (!NestingFits(Depth, item->Height() + 1, Lexem)) return;
  // Both limits are checked before the item is moved out, so a refusal leaves the alternative as
  // it was.
  Reserve(2, Lexem);
  auto block = std::make_unique<TkxRegExprParserBlockItem>(Lexem.Line, Lexem.Column);
  // The slot in Alt.Items is empty from here until the block is put into it below; nothing may be
  // added to Alt.Items meanwhile, as item refers into it.
  block->Alts().Add().Items.push_back(std::move(item));
  block->ReplaceQuantifier(quantifier);
  block->Close();
  item = std::move(block);
}

void TkxRegExprParser::ApplyParameterQuantifier(TkxRegExprParserAlt& Alt, const TkxLexem& Open, Integer Depth) {
  Integer min = 0;
  Integer max = 0;
  bool unbounded = false;
  if (Alt.Items.empty()) {
    Error(Open, &sRegExprIncorrectParameter);
    // Without this the counts and the "}" would reach ParseLexem and be reported again as illegal.
    SkipPastBrace();
    return;
  }
  if (!ReadRepeatCounts(Open, min, max, unbounded)) return;
  std::unique_ptr<TkxRegExprParserItem>& item = Alt.Items.back();
  // Refused after "?" and "*"; without an upper bound also on any item that can be empty,
  // whose copies would make a loop of connectors.
  if (item->Optional() || (unbounded && item->MayBeEmpty())) {
    Error(Open, &sRegExprParameterNotApplicable);
    return;
  }
  if (!NestingFits(Depth, RepeatHeight(*item, min, max, unbounded), Open)) return;
  Reserve(RepeatStateCount(*item, min, max, unbounded), Open);
  auto block = std::make_unique<TkxRegExprParserBlockItem>(Open.Line, Open.Column);
  TkxRegExprParserAlt& sequence = block->Alts().Add();
  // With "{0}" no copy is made and the sequence stays without items.
  for (Integer i = 0; i < min; ++i) sequence.Items.push_back(item->Copy());
  if (unbounded) {
    // "x{2,}" becomes "xxx*": the required copies and one more that may repeat or be missing.
    sequence.Items.push_back(item->Copy());
    sequence.Items.back()->ReplaceQuantifier(QuantifierOf<TkxRegExprStarQuantifier>());
  } else if (max > min) {
    sequence.Items.push_back(OptionalTail(*item, max - min));
  }
  block->Close();
  // The original stays alive because blocks_ may point to it or to a block inside it; in
  // "(a){2}\1" the reference still copies from it.
  replaced_.push_back(std::move(item));
  item = std::move(block);
}

bool TkxRegExprParser::ReadRepeatCounts(const TkxLexem& Open, Integer& Min, Integer& Max, bool& Unbounded) {
  // The lexer closes every brace, so a "}" ends the lexems that follow "{".
  const TkxLexem* bad = &Open;
  if (!AtEnd() && ReadCount(Peek(), Min)) {
    ++next_;
    if (!AtEnd() && Peek().IsSpecial('}')) {
      ++next_;
      Max = Min;
      return true;
    }
    if (!AtEnd() && Peek().IsSpecial(',')) {
      ++next_;
      if (!AtEnd() && Peek().IsSpecial('}')) {
        ++next_;
        Unbounded = true;
        return true;
      }
      if (!AtEnd() && ReadCount(Peek(), Max) && Max >= Min) {
        ++next_;
        if (!AtEnd() && Peek().IsSpecial('}')) {
          ++next_;
          return true;
        }
      }
    }
  }
  // The lexem at which reading stopped gets the blame: in "{4,2}" that is the "2", which is below
  // the minimum.
  if (!AtEnd()) bad = &Peek();
  Error(*bad, &sRegExprIncorrectParameter);
  SkipPastBrace();
  return false;
}

bool TkxRegExprParser::ReadCount(const TkxLexem& Lexem, Integer& Count) const {
  if (Lexem.Code != lcInteger) return false;
  Integer value = 0;
  for (char digit : Lexem.Value) {
    value = value * 10 + (digit - '0');
    // Testing after each digit stops a long number before the multiplication can overflow. Count
    // is not touched on refusal.
    if (value > MaxRepeatCount) return false;
  }
  Count = value;
  return true;
}

void TkxRegExprParser::SkipPastBrace() {
  // The test itself consumes the "}", so parsing resumes just after it; for "{}" that is the lexem
  // already blamed.
  while (!AtEnd() && !Next().IsSpecial('}')) {
  }
}
