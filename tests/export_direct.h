// Runs one export writer on a fixture database, without the program: the
// database is written to a scratch folder and opened, the writer's document
// goes to a temporary file. Texts pass as they are (the fixtures hold
// UTF-8); the records reported as changed or left out are collected.
#ifndef QUORVEX_TESTS_EXPORT_DIRECT_H_
#define QUORVEX_TESTS_EXPORT_DIRECT_H_

#include <string>

#include "export/export_job.h"
#include "tests/pdb_writer.h"

struct DirectExport {
  bool ok = false;
  std::string out;       // the document
  std::string error;     // the writer's error, when it failed
  std::string problems;  // one "record N: what" line per reported record
};

DirectExport exportDirect(const PdbFixture& db, WriteDatabase write,
                          const ExportSettings& settings = ExportSettings());

#endif  // QUORVEX_TESTS_EXPORT_DIRECT_H_
