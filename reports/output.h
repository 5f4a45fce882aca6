// The one path by which the program writes. Standard output is fully
// buffered in a static buffer and flushed before every write to the error
// stream and at exit, so the bytes of each stream and their order on a
// shared file are those of unbuffered streams, at about one write call per
// buffer of output.
#ifndef QUORVEX_REPORTS_OUTPUT_H_
#define QUORVEX_REPORTS_OUTPUT_H_

#include <cstddef>
#include <cstdint>

#if defined(__GNUC__)
#define QUORVEX_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define QUORVEX_PRINTF(f, a)
#endif

// The name every error line begins with, whatever the program was started as.
constexpr const char* kProgramName = "quorvex";

// The error lines of a walk over the records, filled with the program name
// and the record index.
constexpr const char* kRecInfErrorFormat =
    "%s: error: cannnot read RecInf RecNo: %d\n";
constexpr const char* kRecordErrorFormat =
    "%s: error: cannnot read Record RecNo: %d\n";

// Gives standard output its buffer; call before anything is written.
void startOutput();
// Hands what standard output holds to the system.
void flushOutput();

// Formatted text on standard output.
void printOut(const char* format, ...) QUORVEX_PRINTF(1, 2);
// Bytes on standard output, exactly n of them.
void writeOut(const uint8_t* bytes, size_t n);
// The same, written later from where they lie rather than copied: the
// caller leaves them unchanged while outputHoldsBytesInPlace() says so,
// which ends with the next flushOutput or printErr at the latest. Where
// standard output cannot be written that way, this is writeOut.
void writeOutInPlace(const uint8_t* bytes, size_t n);
bool outputHoldsBytesInPlace();

// Formatted text on the error stream, after standard output is flushed.
void printErr(const char* format, ...) QUORVEX_PRINTF(1, 2);

// The progress marks of -v: "\n" before and after a walk, "." per record.
void progressLine(int verbose);
void progressDot(int verbose);

// An unsigned 32-bit number in decimal behind one blank, right-aligned in
// width columns; the blank counts toward the width, so a number with as many
// digits as the width takes one column more. C's printf drops the blank flag
// for unsigned conversions, so it is done here.
struct SpacedNumber {
  char text[16];
};
SpacedNumber spacedUnsigned(uint32_t value, int width);

#endif  // QUORVEX_REPORTS_OUTPUT_H_
