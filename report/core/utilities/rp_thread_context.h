// Which thread may use what the interface thread owns (the shared printer, the application's forms
// and data modules), and whether the platform draws themed.
//
// Background printing brackets its report generation with EnterBackgroundPrinting and
// LeaveBackgroundPrinting; inside its own bracket a thread counts as the main thread, so the
// report it prints takes the paths the interface thread would.  The count belongs to each
// thread: a bracket on the worker never makes another thread count as the main one.
#pragma once

// True on the main thread, and on any thread inside its own background-printing bracket.
bool IsMainThreadContext();
void EnterBackgroundPrinting();
// Closes the calling thread's innermost bracket; nothing when it has none open.
void LeaveBackgroundPrinting();
// Whether the platform is Windows NT-based with a version of at least 5.1 (its major version at
// least 5 and its minor version at least 1), decided once.
bool IsThemeCapablePlatform();
