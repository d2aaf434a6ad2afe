// The sanitizer defaults of every test program in the sanitized build (pr_test() adds this file).
//
// A test program's own files compile with UndefinedBehaviorSanitizer in trap mode: a check that
// fails executes an illegal instruction instead of calling the runtime's reporting function (the
// reporting calls and their source-location records are a fifth of such a file's compile time).
// AddressSanitizer then prints the stack of that instruction, which names the file and line of the
// undefined operation, and ends the process as a report would; without handle_sigill the process
// would end on the bare signal with no stack.  Options given in ASAN_OPTIONS still win, one by one.
extern "C" const char* __asan_default_options() { return "handle_sigill=1"; }
