// Doc e-text databases for tests, samples and benchmarks: the header record,
// text records stored plain or compressed by a PalmDoc compressor of our own,
// and a generator of English-like prose to fill them.
#ifndef QUORVEX_TESTS_DOC_RECORDS_H_
#define QUORVEX_TESTS_DOC_RECORDS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "tests/pdb_writer.h"

constexpr uint16_t kDocPlain = 1;
constexpr uint16_t kDocCompressed = 2;
constexpr size_t kDocRecordTextSize = 4096;  // text per record, as usual

// The 16-byte header record: compression type, two spare bytes, the length
// of the whole text, the number of text records, their text size and a
// reading position of 0.
Bytes docHeader(uint16_t compressionType, uint32_t textLength = 0,
                uint16_t textRecords = 0,
                uint16_t recordSize = kDocRecordTextSize);

// The two bytes of a back-reference; distance 0-2047, length 3-10.
Bytes backReference(uint32_t distance, uint32_t length);

// PalmDoc compression of one record's text: the longest match of 3 to 10
// bytes within the last 2047 bytes becomes a back-reference, a space before
// a byte of 0x40-0x7F a space pair, bytes 0x01-0x08 and 0x80-0xFF go into
// runs of up to 8, everything else is a literal.
Bytes compressDoc(const Bytes& text);

// An empty Doc database (TEXt/REAd) called name.
PdbFixture docFixture(const std::string& name = "TestDoc");

// A Doc database of a header record with compressionType and the given
// text records, stored as they stand.
PdbFixture docWith(uint16_t compressionType, const std::vector<Bytes>& records,
                   const std::string& name = "TestDoc");

// A Doc database holding text in records of recordSize bytes, plain or
// compressed record by record, behind a header that describes them.
PdbFixture docBook(const std::string& name, const Bytes& text,
                   uint16_t compressionType,
                   size_t recordSize = kDocRecordTextSize);

// n bytes of English-like prose: sentences of common words in paragraphs
// that end in a line feed, the same for the same seed.
Bytes sampleProse(size_t n, uint32_t seed = 1);

#endif  // QUORVEX_TESTS_DOC_RECORDS_H_
