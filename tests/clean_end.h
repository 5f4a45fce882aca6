// What every run of the program must look like, whatever the damage to its
// database: status 0 or 1 (never a signal), at most one error line, nothing
// on the error stream after it but the closing progress mark of -v, and
// output within a small multiple of the input's size.
#ifndef QUORVEX_TESTS_CLEAN_END_H_
#define QUORVEX_TESTS_CLEAN_END_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/run_binary.h"

// The beginning of every error line.
constexpr const char* kErrorStart = "quorvex: error: ";

// r is a run on a database file of inputSize bytes named db.pdb, with
// options (the path left out). Status 1 comes with one error line and no
// output.
testing::AssertionResult cleanEnd(const RunResult& r, size_t inputSize,
                                  const std::vector<std::string>& options);

// The options as one line, for failure messages.
std::string joined(const std::vector<std::string>& options);

#endif  // QUORVEX_TESTS_CLEAN_END_H_
