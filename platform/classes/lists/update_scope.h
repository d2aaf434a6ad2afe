// One BeginUpdate/EndUpdate pair of a list (TStrings, TWideStrings) held for a scope, so that an
// exception still ends the update.
#pragma once

template <class List>
class TUpdateScope {
 public:
  explicit TUpdateScope(List& list) : list_(list) { list_.BeginUpdate(); }
  ~TUpdateScope() { list_.EndUpdate(); }
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  List& list_;
};
