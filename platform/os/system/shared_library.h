// A system library opened by its shared-object name when a program first needs it, instead of by
// the dynamic loader at every start: a library that brings a tree of others (the printing
// system's client, the mail transfer library) costs each start their loading and relocation
// whether or not the run ever prints or sends mail.
//
// The library stays loaded to the end of the process (a bound call may be running on another
// thread).  Opening and binding happen on the first use, which the owner makes once (a function-
// local static), so concurrent first uses are safe.
#pragma once

#include <string>

class TSharedLibrary {
 public:
  // Opens `soname` ("libcups.so.2"), bound at once (RTLD_NOW) and kept out of the global symbol
  // scope; `what` names it in Error ("the printing system's library").
  TSharedLibrary(const char* soname, const char* what);
  TSharedLibrary(const TSharedLibrary&) = delete;
  TSharedLibrary& operator=(const TSharedLibrary&) = delete;

  // Points `call` at the library's function `name`; null, with Error set to the first name
  // missing, when the library has no such function or was not opened.
  template <class Call>
  void Bind(const char* name, Call& call) {
    call = reinterpret_cast<Call>(Symbol(name));
  }
  bool Opened() const { return handle_ != nullptr; }
  // Empty while the library is open and every function asked for was found; else why not.
  const std::string& Error() const { return error_; }

 private:
  void* Symbol(const char* name);

  void* handle_ = nullptr;
  std::string soname_;
  std::string what_;
  std::string error_;
};
