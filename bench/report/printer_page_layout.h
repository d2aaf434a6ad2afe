// The page both sides of the printer benchmark draw: A4, 60 lines of 10-point text and 10
// hairline rules, positions in device pixels at 600 dpi.
#pragma once

namespace printerbench {

constexpr int kLines = 60;
constexpr int kRules = 10;
constexpr int kDpi = 600;
constexpr const char* kText = "0042 Somchai Jaidee  Accounts  Basic 25,000.00  OT 1,250.00  Net 24,310.50";

// Line i at y = 0.5 in + i * 0.16 in; a rule above every sixth line.
inline int LineY(int Line) { return static_cast<int>(kDpi * (0.5 + Line * 0.16)); }

}  // namespace printerbench
