// Books of hundreds of records, in records of a few bytes and of whole
// pages, beyond the output buffer: the text comes out whole and in order,
// each progress mark before its record's text on a shared file, and an
// error far into the book ends the walk exactly at its record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/doc_records.h"
#include "tests/run_binary.h"

namespace {

const std::string kTitle = "==== Doc == DBName: TestDoc ====\n";
constexpr size_t kRecords = 300;

std::string textOf(const Bytes& b) { return std::string(b.begin(), b.end()); }

// The pieces of a book's text, one per record.
std::vector<std::string> piecesOf(const Bytes& text, size_t recordSize) {
  std::vector<std::string> pieces;
  for (size_t start = 0; start < text.size(); start += recordSize) {
    pieces.push_back(textOf(
        Bytes(text.begin() + start,
              text.begin() + std::min(text.size(), start + recordSize))));
  }
  return pieces;
}

// The first count pieces, each behind mark.
std::string joined(const std::vector<std::string>& pieces, size_t count,
                   const std::string& mark = "") {
  std::string text;
  for (size_t k = 0; k < count; ++k) text += mark + pieces[k];
  return text;
}

// Both streams on one file under -v: each record's mark, then its text.
std::string markedText(const std::vector<std::string>& pieces, size_t count) {
  return kTitle + "\n" + joined(pieces, count, ".");
}

}  // namespace

TEST(DocLongBook, LongBooksComeOutWholeAndInOrder) {
  for (size_t recordSize : {size_t{100}, kDocRecordTextSize}) {
    const Bytes text = sampleProse(kRecords * recordSize, 21);
    const std::vector<std::string> pieces = piecesOf(text, recordSize);
    for (uint16_t type : {kDocPlain, kDocCompressed}) {
      SCOPED_TRACE(testing::Message()
                   << "records of " << recordSize << ", type " << type);
      const PdbFixture db = docBook("TestDoc", text, type, recordSize);
      const RunResult quiet = convert(db, {});
      EXPECT_EQ(quiet.err, "");
      EXPECT_EQ(quiet.out, kTitle + textOf(text));
      const RunResult marked = convert(db, {"-v"});
      EXPECT_EQ(marked.merged, markedText(pieces, pieces.size()) + "\n");
    }
  }
}

// An error far into a book ends the walk at the record in error, after the
// text of every record before it. Deleted records, marked, take turns with
// text.
TEST(DocLongBook, ErrorsAndMarksFarIntoABook) {
  constexpr size_t kRecordSize = 100;
  const Bytes text = sampleProse(kRecords * kRecordSize, 22);
  const std::vector<std::string> pieces = piecesOf(text, kRecordSize);
  const PdbFixture book = docBook("TestDoc", text, kDocCompressed, kRecordSize);

  PdbFixture malformed = book;
  malformed.entries[250].data = {0x61, 0x05, 0x62};  // a run past the end
  const RunResult expand = convert(malformed, {"-v"});
  EXPECT_EQ(expand.merged, markedText(pieces, 249) +
                               ".quorvex: error: cannnot convert "
                               "compressed DOC\n\n");

  PdbFixture unreadable = book;
  unreadable.entries[260].data = Bytes(5000, 'x');  // over the buffer
  const RunResult read = convert(unreadable, {});
  EXPECT_EQ(read.out, kTitle + joined(pieces, 259));
  EXPECT_EQ(read.err, "quorvex: error: cannnot read Record RecNo: 260\n");

  PdbFixture deleted = book;
  std::string expected = kTitle;
  for (size_t k = 0; k < pieces.size(); ++k) {
    const bool gone = k % 3 == 1;
    if (gone) deleted.entries[k + 1].attr = 0x80;
    expected += gone ? "__DELETED__\n" : pieces[k];
  }
  const RunResult marks = convert(deleted, {"-deleted"});
  EXPECT_EQ(marks.err, "");
  EXPECT_EQ(marks.out, expected);
}
