// Comparison of texts byte by byte as unsigned values, with the letters a to z
// taken as A to Z and every other byte as it is. Used for option names and
// for the Datebook date range.
#ifndef QUORVEX_BYTES_ASCII_CASE_H_
#define QUORVEX_BYTES_ASCII_CASE_H_

// Negative, zero or positive as a sorts before, equal to or after b.
int compareIgnoringCase(const char* a, const char* b);

inline bool equalsIgnoringCase(const char* a, const char* b) {
  return compareIgnoringCase(a, b) == 0;
}

#endif  // QUORVEX_BYTES_ASCII_CASE_H_
