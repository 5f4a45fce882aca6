// quorvex: Palm OS databases as plain text and CSV.
#include <cstring>

#include "convert/address.h"
#include "convert/datebook.h"
#include "convert/doc.h"
#include "convert/memo.h"
#include "driver/options.h"
#include "driver/platform.h"
#include "output/error_stream.h"
#include "output/standard_output.h"
#include "pdb/palmdb.h"
#include "reports/header_report.h"
#include "reports/record_list_report.h"

namespace {

constexpr const char* kOpenError = "%s: error: cannot open or read file(%s)\n";
constexpr const char* kUnknownKindError =
    "%s: error: cannnot convert DB(type: '%s' creator: '%s')\n";

void runMemo(const PalmDb* db, const Options& o) {
  convertMemo(db, o.verbose, o.markDeleted, o.showAppInf, o.separator);
}
void runDatebook(const PalmDb* db, const Options& o) {
  convertDatebook(db, o.verbose, o.markDeleted, o.date1, o.date2);
}
void runAddress(const PalmDb* db, const Options& o) {
  convertAddress(db, o.verbose, o.markDeleted, o.showAppInf);
}
void runDoc(const PalmDb* db, const Options& o) {
  convertDoc(db, o.verbose, o.markDeleted);
}

// The run functions give converters with different parameter lists one signature, so that one
// table can hold them all.
struct Converter {
  const char* type;
  const char* creator;
  void (*run)(const PalmDb*, const Options&);
};

// Type and creator must match all four bytes exactly.
const Converter kConverters[] = {
    {"DATA", "memo", runMemo},
    {"DATA", "date", runDatebook},
    {"DATA", "addr", runAddress},
    {"TEXt", "REAd", runDoc},
};

// Reads kCodeSize bytes from both sides and looks for no terminator, so neither may be shorter
// than that.
bool sameCode(const char* code, const char* wanted) {
  return memcmp(code, wanted, kCodeSize) == 0;
}

// The result points into the static table and needs no release; null means that no row matches in
// both codes.
const Converter* findConverter(const PalmDb* db) {
  for (const Converter& c : kConverters) {
    if (sameCode(db->type, c.type) && sameCode(db->creator, c.creator)) {
      return &c;
    }
  }
  return nullptr;
}

// Every return of main passes through here, so that buffered output is flushed on the error paths
// too.
int finish(int status) {
  flushOutput();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  setBinaryStdout();
  startOutput();
  const Arguments arguments = commandLineArguments(argc, argv);
  const Options options = scanArguments(arguments.count, arguments.values);
  if (options.path == nullptr) {
    printUsage();
    return finish(1);
  }
  PalmDb* db = openPalmDb(options.path);
  if (db == nullptr) {
    printErr(kOpenError, kProgramName, options.path);
    return finish(1);
  }
  // The header wins over the record list when both are asked for. Both skip the converter lookup,
  // so they also work on databases that no converter takes.
  if (options.showHeader) {
    dumpHeader(db, options.verbose);
  } else if (options.showRecInf) {
    dumpRecInf(db, options.verbose);
  } else if (const Converter* converter = findConverter(db)) {
    converter->run(db, options);
  } else {
    // The message reads type and creator out of db, so db is closed only after it.
    printErr(kUnknownKindError, kProgramName, db->type, db->creator);
    closePalmDb(db);
    return finish(1);
  }
  closePalmDb(db);
  return finish(0);
}
