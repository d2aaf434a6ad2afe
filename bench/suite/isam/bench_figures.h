// How the record-file benchmarks state their figures: the median of a series of rounds with its
// lowest and highest value, and the machine's load beside them.
#pragma once

#include <string>
#include <vector>

double Median(std::vector<double> v);
// Prints " median [lowest-highest]" of a non-empty series, each number in `format`.
void PrintSpread(const std::vector<double>& v, const char* format);
// The machine's load averages over 1, 5 and 15 minutes ("0.52 1.10 2.03"); "unknown" where the
// system does not say.
std::string LoadAverage();
