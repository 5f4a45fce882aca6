// Small sound databases of every kind, each with the parts its converter
// reads (AppInfo blocks, deleted and categorised records, every optional
// Datebook block, texts with line feeds and carriage returns), the richest
// record last. They are cut at every length by the sweep test and seed the
// fuzzers.
#ifndef QUORVEX_TESTS_SOUND_DATABASES_H_
#define QUORVEX_TESTS_SOUND_DATABASES_H_

#include "tests/pdb_writer.h"

PdbFixture soundMemo();
PdbFixture soundAddress();
PdbFixture soundDatebook();
PdbFixture soundPlainDoc();
PdbFixture soundCompressedDoc();
PdbFixture soundResources();
PdbFixture soundTodo();

#endif  // QUORVEX_TESTS_SOUND_DATABASES_H_
