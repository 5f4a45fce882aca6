// The error stream: error lines and the progress marks of -v, each written
// after standard output has handed on what it holds.
#ifndef QUORVEX_OUTPUT_ERROR_STREAM_H_
#define QUORVEX_OUTPUT_ERROR_STREAM_H_

#if defined(__GNUC__)
#define QUORVEX_PRINTF(f, a) __attribute__((format(printf, f, a)))
#else
#define QUORVEX_PRINTF(f, a)
#endif

// The name every error line begins with, whatever the program was started as.
constexpr const char* kProgramName = "quorvex";

void printErr(const char* format, ...) QUORVEX_PRINTF(1, 2);

// The progress marks of -v: "\n" before and after a walk, "." per record.
void progressLine(int verbose);
void progressDot(int verbose);

#endif  // QUORVEX_OUTPUT_ERROR_STREAM_H_
