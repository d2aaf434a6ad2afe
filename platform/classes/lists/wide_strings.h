// TWideStrings: an abstract list of wide (UTF-16) strings with attached objects, the wide
// counterpart of TStrings, and TAnsiStringsForWideStrings, its 8-bit view.
//
// Text joins the items with CR LF after each, the last one too.  SetText splits at NUL, LF, VT,
// FF, CR, U+2028 and U+2029 (CR LF counts as one break); a final break adds no empty item.
// IndexOf compares without case in LocaleID (the user's locale at creation); Equals compares code
// unit by code unit.  BeginUpdate/EndUpdate nest; SetUpdateState hears the outermost pair.
// The list streams as the defined property "WideStrings", a list of wide strings (8-bit values
// read as their code page 874 form); it is written when it differs from its ancestor or, without
// one, when it is not empty.  AnsiStrings shows the items as code page 874 text (characters the
// code page lacks become '?') and adds, inserts and deletes through the list; it carries no
// objects.
#pragma once

#include <memory>
#include <string>

#include "platform/classes/lists/tstrings.h"
#include "platform/core/runtime/types.h"
#include "platform/os/locale/locale_constants.h"

class TWideStrings;

class TAnsiStringsForWideStrings : public TStrings {
  PR_CLASS(TAnsiStringsForWideStrings, TStrings)

 public:
  explicit TAnsiStringsForWideStrings(TWideStrings* WideStrings) : wideStrings_(WideStrings) {}
  void Clear() override;
  void Delete(Integer Index) override;
  void Insert(Integer Index, const std::string& S) override;

 protected:
  std::string Get(Integer Index) const override;
  Integer GetCount() const override;

 private:
  TWideStrings* wideStrings_;
};

class TWideStrings : public TPersistent {
  PR_CLASS(TWideStrings, TPersistent)

 public:
  TWideStrings();
  ~TWideStrings() override;

  virtual Integer Add(const WideString& S);
  virtual Integer AddObject(const WideString& S, TObject* AObject);
  // Both inside one update, each item with its object.
  virtual void AddStrings(TStrings* Strings);
  virtual void AddStrings(TWideStrings* Strings);
  void Assign(TPersistent* Source) override;
  void BeginUpdate();
  void EndUpdate();
  virtual void Clear() = 0;
  virtual void Delete(Integer Index) = 0;
  virtual void Exchange(Integer Index1, Integer Index2);
  bool Equals(const TWideStrings* Strings) const;
  virtual Integer IndexOf(const WideString& S) const;
  virtual void Insert(Integer Index, const WideString& S) = 0;
  void InsertObject(Integer Index, const WideString& S, TObject* AObject);
  virtual void Move(Integer CurIndex, Integer NewIndex);

  Integer Count() const { return GetCount(); }
  WideString Strings(Integer Index) const { return Get(Index); }
  void SetStrings(Integer Index, const WideString& S) { Put(Index, S); }
  TObject* Objects(Integer Index) const { return GetObject(Index); }
  void SetObjects(Integer Index, TObject* AObject) { PutObject(Index, AObject); }
  WideString Text() const { return GetTextStr(); }
  void SetText(const WideString& Value) { SetTextStr(Value); }
  Integer Capacity() const { return GetCapacity(); }
  void SetCapacityTo(Integer Value) { SetCapacity(Value); }
  LCID LocaleID() const { return localeID_; }
  virtual void SetLocaleID(LCID Value) { localeID_ = Value; }
  TStrings* AnsiStrings() const { return ansiStrings_.get(); }
  void SetAnsiStrings(TStrings* Value) { ansiStrings_->Assign(Value); }

 protected:
  virtual WideString Get(Integer Index) const = 0;
  virtual Integer GetCapacity() const { return Count(); }
  virtual Integer GetCount() const = 0;
  virtual TObject* GetObject(Integer) const { return nullptr; }
  virtual WideString GetTextStr() const;
  // Keeps the item's object: deletes the item and inserts S with it at Index.
  virtual void Put(Integer Index, const WideString& S);
  virtual void PutObject(Integer, TObject*) {}
  virtual void SetCapacity(Integer) {}
  virtual void SetTextStr(const WideString& Value);
  virtual void SetUpdateState(bool) {}
  void AssignTo(TPersistent* Dest) override;
  void DefineProperties(TFiler* Filer) override;

 private:
  std::unique_ptr<TAnsiStringsForWideStrings> ansiStrings_;
  Integer updateCount_ = 0;
  LCID localeID_;
};
