// The Doc converter end to end: the header record, plain and compressed
// text, the output rule, deleted marks, progress marks and every error that
// ends the conversion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/doc_records.h"
#include "tests/run_binary.h"

namespace {

const std::string kTitle = "==== Doc == DBName: TestDoc ====\n";
const std::string kExpandError =
    "quorvex: error: cannnot convert compressed DOC\n";

std::string recordError(int j) {
  return "quorvex: error: cannnot read Record RecNo: " + std::to_string(j) +
         "\n";
}

std::string textOf(const Bytes& b) { return std::string(b.begin(), b.end()); }

// 'a' and back-references of distance 1: n bytes of 'a' from few codes.
Bytes compressedRunOfA(size_t n) {
  Bytes src = bytesOf("a");
  size_t made = 1;
  for (; made + 10 <= n; made += 10) src = src + backReference(1, 10);
  for (; made < n; ++made) src.push_back('a');
  return src;
}

}  // namespace

TEST(Doc, DecodingExamplesThroughADatabase) {
  const PdbFixture db =
      docWith(kDocCompressed, {{0x61, 0x62, 0x63, 0x80, 0x1B},
                               {0x61, 0x80, 0x0F},
                               {0xC1},
                               {0x02, 0x80, 0xFF},
                               bytesOf("ab") + backReference(2, 5),
                               {0x41, 0x00, 0x42, 0x0A}});
  const RunResult r = convert(db, {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, kTitle + "abcabcabc" + std::string(11, 'a') + " A" +
                       "\x80\xFF" + "abababa" + "AB\n");
}

TEST(Doc, CompressedTextOfExactlyTheBuffer) {
  const RunResult fits = convert(
      docWith(kDocCompressed, {compressedRunOfA(8191), bytesOf("!")}), {});
  EXPECT_EQ(fits.err, "");
  EXPECT_EQ(fits.out, kTitle + std::string(8191, 'a') + "!");
}

// Hello CR LF World: a line end after Hello, none after World, so the next
// record's text goes on on the same line; NULs and carriage returns are left
// out wherever they stand, also at the edges of records.
TEST(Doc, OutputRuleAcrossRecordBoundaries) {
  const std::vector<Bytes> texts = {
      bytesOf("Hello\r\nWorld"),
      bytesOf("!\r"),
      Bytes{'\n', 'a', 0, 'b', 0, 0, 'c', '\r'},
      Bytes{0, '\r', 0},
      Bytes{'\r', 'd', 0x1A, 0x80, 0xFF, '\n', '\n', 'e'},
  };
  const std::string expected = "Hello\nWorld!\nabcd\x1A\x80\xFF\n\ne";
  std::vector<Bytes> packed;
  for (const Bytes& t : texts) packed.push_back(compressDoc(t));
  struct {
    const char* name;
    PdbFixture db;
  } cases[] = {
      {"plain", docWith(kDocPlain, texts)},
      {"compressed", docWith(kDocCompressed, packed)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RunResult r = convert(c.db, {});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kTitle + expected);
  }
}

TEST(Doc, HeaderRecordDecidesOrRefuses) {
  struct {
    const char* name;
    Bytes header;
    std::string out;
    std::string err;
  } cases[] = {
      {"type 0", docHeader(0), "", "quorvex: error: invalid compressed type\n"},
      {"type 1", docHeader(1), kTitle + "x\xC1", ""},
      {"type 2", docHeader(2), kTitle + "x A", ""},
      {"type 3", docHeader(3), "", "quorvex: error: invalid compressed type\n"},
      {"type 0x0102, big-endian",
       {0x01, 0x02},
       "",
       "quorvex: error: invalid compressed type\n"},
      {"only the type, nothing else", {0x00, 0x02}, kTitle + "x A", ""},
      {"one byte 0x02: type 0x0200",
       {0x02},
       "",
       "quorvex: error: invalid compressed type\n"},
      {"one byte 0x00: type 0",
       {0x00},
       "",
       "quorvex: error: invalid compressed type\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PdbFixture db = docFixture();
    db.addRecord(c.header).addRecord(Bytes{'x', 0xC1});
    const RunResult r = convert(db, {"-v"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, c.out);
    // Progress marks only once the header is accepted.
    EXPECT_EQ(r.err, c.err.empty() ? "\n.\n" : c.err);
  }
}

TEST(Doc, UnreadableOrMissingHeaderRecord) {
  PdbFixture none = docFixture();
  const RunResult empty = convert(none, {"-v"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "quorvex: error: cannnot read RecInf RecNo: 0\n");

  PdbFixture sizeZero = docFixture();
  sizeZero.addRecord({}).addRecord(bytesOf("text"));
  const RunResult zero = convert(sizeZero, {"-v"});
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(zero.err, recordError(0));
}

TEST(Doc, HeaderOnly) {
  const RunResult r = convert(docWith(kDocCompressed, {}), {"-v"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kTitle);
  EXPECT_EQ(r.err, "\n\n");
  EXPECT_EQ(r.merged, kTitle + "\n\n");
}

TEST(Doc, TitleNamesTheDatabase) {
  const std::string name32 = "A name of exactly thirty-two ch.";
  ASSERT_EQ(name32.size(), 32u);
  EXPECT_EQ(convert(docWith(kDocPlain, {}, name32), {}).out,
            "==== Doc == DBName: " + name32 + " ====\n");
  EXPECT_EQ(convert(docWith(kDocPlain, {}, ""), {}).out,
            "==== Doc == DBName:  ====\n");
}

// A deleted compressed record that would not expand: marked without being
// expanded under -deleted, expanded (and failing) without it.
TEST(Doc, DeletedRecords) {
  auto db = [] {
    PdbFixture d = docWith(kDocCompressed, {});
    d.addRecord(bytesOf("one "));
    d.addRecord(compressedRunOfA(9000), 0x80);
    d.addRecord(bytesOf("three"), 0x81);
    return d;
  };
  const RunResult marked = convert(db(), {"-deleted"});
  EXPECT_EQ(marked.err, "");
  EXPECT_EQ(marked.out, kTitle + "one __DELETED__\n__DELETED__\n");

  const RunResult unmarked = convert(db(), {});
  EXPECT_EQ(unmarked.out, kTitle + "one ");
  EXPECT_EQ(unmarked.err, kExpandError);

  PdbFixture plain = docWith(kDocPlain, {bytesOf("kept")});
  plain.entries[1].attr = 0x80;
  EXPECT_EQ(convert(plain, {}).out, kTitle + "kept");
  EXPECT_EQ(convert(plain, {"-deleted"}).out, kTitle + "__DELETED__\n");
}

// The record buffer holds 4097 bytes: a plain record that fills it is
// written whole.
TEST(Doc, PlainRecordOfExactlyTheRecordBuffer) {
  Bytes full = sampleProse(4097, 5);
  full[0] = 'F';
  full[4096] = 'L';
  const RunResult fits = convert(docWith(kDocPlain, {full, bytesOf("+")}), {});
  EXPECT_EQ(fits.err, "");
  EXPECT_EQ(fits.out, kTitle + textOf(full) + "+");
}

// Every error that ends the walk at text record j: the texts before it stay
// written, nothing of j or after it is, and under -v each record's mark
// stands before its text, j + 1 marks in all before the error line and the
// closing line feed.
TEST(Doc, WalkEndsAtTheRecordInError) {
  PdbFixture deletedOfSizeZero =
      docWith(kDocPlain, {bytesOf("a"), {}, bytesOf("c")});
  deletedOfSizeZero.entries[2].attr = 0x80;
  struct {
    const char* name;
    PdbFixture db;
    std::vector<std::string> options;
    std::vector<std::string> textsBefore;
    std::string error;
  } cases[] = {
      {"a deleted record of size 0 cannot be read, even under -deleted",
       deletedOfSizeZero,
       {"-deleted"},
       {"a"},
       recordError(2)},
      {"a record larger than the record buffer",
       docWith(kDocPlain, {bytesOf("a\n"), bytesOf("b\n"), Bytes(5000, 'c'),
                           bytesOf("d\n")}),
       {},
       {"a\n", "b\n"},
       recordError(3)},
      {"a plain record one byte over the record buffer",
       docWith(kDocPlain, {bytesOf("x"), sampleProse(4098, 5), bytesOf("y")}),
       {},
       {"x"},
       recordError(2)},
      {"a text one byte over the Doc buffer",
       docWith(kDocCompressed,
               {bytesOf("before\n"), compressedRunOfA(8192), bytesOf("after")}),
       {},
       {"before\n"},
       kExpandError},
      {"a run past the end",
       docWith(kDocCompressed,
               {bytesOf("good "), {0x61, 0x05, 0x62}, bytesOf("never")}),
       {},
       {"good "},
       kExpandError},
      {"a back-reference without its second byte",
       docWith(kDocCompressed,
               {bytesOf("good "), {0x61, 0x62, 0x80}, bytesOf("never")}),
       {},
       {"good "},
       kExpandError},
      {"a back-reference of distance 0",
       docWith(kDocCompressed,
               {bytesOf("good "), bytesOf("abc") + backReference(0, 3),
                bytesOf("never")}),
       {},
       {"good "},
       kExpandError},
      {"a back-reference past the text written",
       docWith(kDocCompressed,
               {bytesOf("good "), bytesOf("ab") + backReference(5, 3),
                bytesOf("never")}),
       {},
       {"good "},
       kExpandError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> options = c.options;
    options.push_back("-v");
    const RunResult r = convert(c.db, options);
    std::string out = kTitle;
    std::string merged = kTitle + "\n";
    for (const std::string& text : c.textsBefore) {
      out += text;
      merged += "." + text;
    }
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, out);
    EXPECT_EQ(r.err, "\n" + std::string(c.textsBefore.size() + 1, '.') +
                         c.error + "\n");
    EXPECT_EQ(r.merged, merged + "." + c.error + "\n");
  }
}

// Records past the first 1024 entries come from the record list in the
// file; the text runs on through all of them in order.
TEST(Doc, BookLongerThanTheEntryCache) {
  const Bytes text = sampleProse(1100 * 40, 11);
  for (uint16_t type : {kDocPlain, kDocCompressed}) {
    SCOPED_TRACE(type);
    const RunResult r = convert(docBook("TestDoc", text, type, 40), {});
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, kTitle + textOf(text));
  }
}

TEST(Doc, OtherOptionsHaveNoEffect) {
  const PdbFixture db = docWith(kDocCompressed, {compressDoc(bytesOf("same"))});
  const RunResult plain = convert(db, {});
  const RunResult others = convert(db, {"-appinf", "-separator", "-date1",
                                        "20000101", "-date2", "20001231"});
  EXPECT_EQ(plain.out, kTitle + "same");
  EXPECT_EQ(others.out, plain.out);
  EXPECT_EQ(others.err, plain.err);
}
