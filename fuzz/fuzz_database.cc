// Takes the input as a database file and runs it through both structure
// reports and every converter, whatever its type and creator say, with each
// set of options that changes what is read. Each call is one run of the
// program: the static state is cleared, the database opened, the report or
// converter run, the database closed and standard output flushed.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "convert/address.h"
#include "convert/datebook.h"
#include "convert/doc.h"
#include "convert/memo.h"
#include "fuzz/scratch_database.h"
#include "output/error_stream.h"
#include "output/standard_output.h"
#include "pdb/palmdb.h"
#include "reports/header_report.h"
#include "reports/record_list_report.h"
#include "walk/record_buffer.h"

namespace {

constexpr const char* kErrorStart = "quorvex: error: ";

// libFuzzer's own stream, for the harness's findings.
FILE* const errorLog = stderr;

// What the program writes in one run: counted and digested, and for the
// error stream also kept (up to a limit) to check its shape.
struct Sink {
  size_t bytes;
  uint64_t digest;
  bool keep;
  std::string text;
};

constexpr uint64_t kDigestStart = 14695981039346656037ull;  // FNV-1a
constexpr uint64_t kDigestPrime = 1099511628211ull;

constexpr size_t kKeptErrorBytes = 64 * 1024;

Sink outSink = {0, kDigestStart, false, {}};
Sink errSink = {0, kDigestStart, true, {}};

void clearSink(Sink* sink) {
  sink->bytes = 0;
  sink->digest = kDigestStart;
  sink->text.clear();
}

ssize_t sinkWrite(void* cookie, const char* bytes, size_t n) {
  Sink* sink = static_cast<Sink*>(cookie);
  sink->bytes += n;
  for (size_t i = 0; i < n; ++i) {
    sink->digest =
        (sink->digest ^ static_cast<uint8_t>(bytes[i])) * kDigestPrime;
  }
  if (sink->keep && sink->text.size() < kKeptErrorBytes) {
    sink->text.append(bytes, n);
  }
  return static_cast<ssize_t>(n);
}

FILE* openSink(Sink* sink) {
  cookie_io_functions_t io = {};
  io.write = sinkWrite;
  FILE* file = fopencookie(sink, "w", io);
  if (file == nullptr) abort();
  return file;
}

// The program's streams become the two sinks. The standard streams are
// replaced rather than reopened: libFuzzer keeps the original stderr stream
// for its own log, and the sanitizers write their reports to file
// descriptor 2, so both stay visible.
void sinkProgramOutput() {
  stdout = openSink(&outSink);
  stderr = openSink(&errSink);
  startOutput();
}

// The record buffer is filled with fill rather than zeroed; see
// runConverter.
void resetProgramState(uint8_t fill) {
  memset(recordBuffer, fill, sizeof recordBuffer);
  resetMemoState();
  resetAddressState();
  resetDocState(fill);
}

[[noreturn]] void fail(const char* what) {
  fprintf(errorLog, "fuzz_database: %s\nerror stream:\n%s\n", what,
          errSink.text.c_str());
  abort();
}

// Every run writes at most one error line and, after it, no more than the
// closing progress mark; a walk never runs on past its error.
void checkErrorStream(bool verbose) {
  const std::string& err = errSink.text;
  const size_t error = err.find(kErrorStart);
  if (error == std::string::npos) return;
  if (err.find(kErrorStart, error + 1) != std::string::npos) {
    fail("two error lines");
  }
  const size_t lineEnd = err.find('\n', error);
  const size_t after =
      lineEnd == std::string::npos ? 0 : err.size() - lineEnd - 1;
  if (after > (verbose ? 1u : 0u)) fail("output after the error line");
}

// Whatever the bytes, a record's output has a fixed upper bound (names and
// labels end within their buffers, records within theirs), and each record
// costs at least an entry of 8 bytes and one data byte.
constexpr size_t kOutputPerInputByte = 1024;
constexpr size_t kOutputConstant = 64 * 1024;

// One run; returns the digest of both streams.
template <typename Run>
uint64_t runOnce(size_t inputSize, bool verbose, Run run, uint8_t fill = 0) {
  resetProgramState(fill);
  clearSink(&outSink);
  clearSink(&errSink);
  PalmDb* db = openPalmDb(scratchDatabasePath().c_str());
  if (db == nullptr) return 0;
  run(db);
  closePalmDb(db);
  flushOutput();
  fflush(stderr);
  if (outSink.bytes > kOutputPerInputByte * inputSize + kOutputConstant) {
    fail("output out of proportion to the input");
  }
  checkErrorStream(verbose);
  return outSink.digest * kDigestPrime ^ errSink.digest;
}

// A converter reads only the bytes of the record in hand, never what lies
// past them in the record buffer. ASan cannot see such a read inside the
// buffer, so each converter runs twice, over a buffer first filled with
// 0x00 bytes and one filled with 0xFF bytes: a read of a byte that no
// record of the run has written shows as a difference in the output.
template <typename Run>
void runConverter(size_t inputSize, Run run) {
  const uint64_t zeros = runOnce(inputSize, false, run, 0x00);
  const uint64_t ones = runOnce(inputSize, false, run, 0xFF);
  if (zeros != ones) fail("output depends on the record buffer's old bytes");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sinkProgramOutput();
  makeScratchDatabase("quorvex-fuzz");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  writeScratchDatabase(data, size);
  // -v changes nothing that is read, and each of its marks flushes
  // standard output: it is on only for the record list, which has the most.
  runOnce(size, false, [](PalmDb* db) { dumpHeader(db, 0); });
  // The dates once more in a zone of TZ, which takes the platform's
  // conversion in place of the built-in default zone.
  setenv("TZ", "JST-9", 1);
  runOnce(size, false, [](PalmDb* db) { dumpHeader(db, 0); });
  unsetenv("TZ");
  runOnce(size, true, [](PalmDb* db) { dumpRecInf(db, 1); });
  // verbose, markDeleted, showAppInf, separator
  runConverter(size, [](PalmDb* db) { convertMemo(db, 0, 0, 0, 0); });
  runConverter(size, [](PalmDb* db) { convertMemo(db, 0, 1, 1, 1); });
  // verbose, markDeleted, date1, date2
  runConverter(size,
               [](PalmDb* db) { convertDatebook(db, 0, 0, nullptr, nullptr); });
  runConverter(size, [](PalmDb* db) {
    convertDatebook(db, 0, 1, "20010201", "20011231");
  });
  // verbose, markDeleted, showAppInf
  runConverter(size, [](PalmDb* db) { convertAddress(db, 0, 0, 0); });
  runConverter(size, [](PalmDb* db) { convertAddress(db, 0, 1, 1); });
  // verbose, markDeleted
  runConverter(size, [](PalmDb* db) { convertDoc(db, 0, 0); });
  runConverter(size, [](PalmDb* db) { convertDoc(db, 0, 1); });
  return 0;
}
