// The one set of sample databases, all sound (header, record list and
// offsets agree): the four of examples/, written by make_examples, and beside
// them databases with the parts those lack (a plain Doc, resources, the odd
// corners of each kind, a record list longer than the cached part). The
// sweep test cuts them at every length, and all of them seed the database
// fuzzer.
#ifndef QUORVEX_TESTS_SAMPLE_DATABASES_H_
#define QUORVEX_TESTS_SAMPLE_DATABASES_H_

#include <string>

#include "tests/pdb_writer.h"

// The samples of examples/.
PdbFixture memoSample();
PdbFixture datebookSample();
PdbFixture addressSample();
PdbFixture docSample();  // PalmDoc-compressed

// Memo: a category name that fills its slot, an empty deleted memo, a record
// without its NUL.
PdbFixture memoEdgesSample();
// Address: a label table that ends after eight labels, so that phone kinds
// 5 to 7 name slots past the block's end; every field with a line feed and
// the byte 0x01; a record of numbers only.
PdbFixture addressEdgesSample();
// Datebook: every optional block and a note, a record without a time of
// day, one without a date, one with every time byte 0xFF.
PdbFixture datebookEdgesSample();
PdbFixture plainDocSample();  // text with carriage returns, 24-byte records
// The same text twice, compressed, in 40-byte records: a compressed Doc
// short enough to be cut at every length in little time.
PdbFixture packedDocSample();
PdbFixture resourceSample();
PdbFixture longListSample();  // 1025 entries, one past the cached part
// ToDo: a categorised item due on a date, a deleted completed one of
// priority 5 without a due date, one with a note.
PdbFixture todoSample();

// Contacts: a label table that ends after 16 labels, a record with every
// field, a birthday, its reminder and a photo, one whose photo block runs
// past its end, a deleted one of names only.
PdbFixture contactsEdgesSample();
// Expense: a custom currency, an expense of every text, one of numbers
// without names, one cut in its fixed part.
PdbFixture expenseEdgesSample();

// Writes the samples into dir under their file names (MemoDB.pdb, ...),
// only those of examples/ when examplesOnly is set; false when a write
// fails.
bool writeSampleDatabases(const std::string& dir, bool examplesOnly);

#endif  // QUORVEX_TESTS_SAMPLE_DATABASES_H_
