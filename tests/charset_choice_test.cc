// quorvex-export without -c: each database read in Palm Latin or code page
// 932 as its own texts say, and what its decoder cannot read counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>

#include "charset/charset_evidence.h"
#include "charset/cp932.h"
#include "charset/palm_latin.h"
#include "charset/platform_decoder.h"
#include "tests/address_records.h"
#include "tests/memo_records.h"
#include "tests/run_binary.h"
#include "tests/sample_databases.h"

namespace {

struct ChoiceCase {
  const char* what;
  const char* bytes;  // a memo's text; nullptr for a database without one
  const char* charset;
  const char* text;  // the memo in UTF-8
};

// Latin words whose accented letters make code page 932 pairs with the
// letters after them, and short Japanese texts.
const ChoiceCase kChoiceCases[] = {
    {"French, é m a kanji pair", "compl\xE9mentaire \xE9l\xE8ve", "palm-latin",
     "compl\u00e9mentaire \u00e9l\u00e8ve"},
    {"German, ß a half-width katakana",
     "Stra\xDF"
     "e Gr\xFC\xDF"
     "e",
     "palm-latin", "Stra\u00dfe Gr\u00fc\u00dfe"},
    {"Spanish",
     "Espa\xF1"
     "a a\xF1o",
     "palm-latin", "Espa\u00f1a a\u00f1o"},
    {"Portuguese, ç ã a pair of two high bytes",
     "a\xE7\xF5"
     "es informa\xE7\xE3o",
     "palm-latin", "a\u00e7\u00f5es informa\u00e7\u00e3o"},
    {"Swedish", "G\xF6teborg Malm\xF6", "palm-latin",
     "G\u00f6teborg Malm\u00f6"},
    {"English, curly quotes", "don\x92t \x93quote\x94", "palm-latin",
     "don\u2019t \u201cquote\u201d"},
    {"Latin signs beside digits",
     "20\xB0"
     "C, 5 \xA3",
     "palm-latin", "20\u00b0C, 5 \u00a3"},
    {"one Japanese name, its first kanji a quote and a letter",
     "\x93\x63\x92\x86", "shift-jis", "\u7530\u4e2d"},
    {"ASCII and kana", "Palm\x82\xCC\x83\x81\x83\x82", "shift-jis",
     "Palm\u306e\u30e1\u30e2"},
    {"half-width katakana", "\xB6\xC0\xB6\xC5", "shift-jis",
     "\uff76\uff80\uff76\uff85"},
    {"kanji and hiragana",
     "\x93\x8C\x8B\x9E\x82\xC6\x82\xA4\x82\xAB\x82\xE5\x82\xA4", "shift-jis",
     "\u6771\u4eac\u3068\u3046\u304d\u3087\u3046"},
    {"ASCII only", "plain words", "palm-latin", "plain words"},
    {"an empty database", nullptr, "palm-latin", nullptr},
};

TEST(CharsetChoice, EachTextInItsOwnSet) {
  for (const ChoiceCase& c : kChoiceCases) {
    SCOPED_TRACE(c.what);
    PdbFixture db = memoDb();
    if (c.bytes != nullptr) db.addRecord(textz(c.bytes));
    const RunResult chosen = exportDb(db, {"-v"});
    EXPECT_EQ(chosen.status, 0);
    const std::string said =
        std::string("quorvex-export: db.pdb: character set ") + c.charset +
        ", chosen from its texts (";
    EXPECT_EQ(chosen.err.substr(0, said.size()), said);
    // That line, and -v's summary.
    const std::string summary = "quorvex-export: 1 of 1 database exported\n";
    const size_t end = chosen.err.find('\n') + 1;
    EXPECT_EQ(chosen.err.substr(end), summary) << chosen.err;
    EXPECT_EQ(chosen.out,
              c.text == nullptr ? "" : std::string(c.text) + "\n\n");
    // The same as naming the set.
    const RunResult given = exportDb(db, {"-c", c.charset});
    EXPECT_EQ(given.out, chosen.out);
    EXPECT_EQ(given.err, "");
  }
}

TEST(CharsetChoice, UnreadableCharactersCountedOnce) {
  PdbFixture db = memoDb();
  // Japanese read as Palm Latin: 0x81 is no character there.
  db.addRecord(textz("\x82\xA0\x81\x40"));
  db.addRecord(textz("\x81\x40"));
  const RunResult latin = exportDb(db, {"-c", "palm-latin", "-f", "json"});
  EXPECT_EQ(latin.status, 0);
  EXPECT_EQ(latin.err,
            "quorvex-export: db.pdb: 2 characters of its texts could not be "
            "read as palm-latin and became U+FFFD; try -c shift-jis\n");
  const RunResult chosen = exportDb(db, {"-f", "json"});
  EXPECT_EQ(chosen.err, "");
  EXPECT_NE(
      chosen.out.find("\"charset\":\"shift-jis\",\n\"charsetFrom\":\"texts\""),
      std::string::npos)
      << chosen.out;
  // A set of the platform's: every byte from 0x80 on is none in ASCII.
  // (Windows names its sets by code page, and wine runs the Windows build.)
  if (std::getenv("QUORVEX_LAUNCHER") != nullptr) return;
  const RunResult other = exportDb(db, {"-c", "ASCII"});
  EXPECT_EQ(other.err,
            "quorvex-export: db.pdb: 4 characters of its texts could not be "
            "read as ASCII and became U+FFFD; try -c palm-latin or -c "
            "shift-jis\n");
}

// The pass counts, for every byte and pair, in one reading, the U+FFFD
// each set's decoder makes; also for texts cut into pieces anywhere.
TEST(CharsetChoice, CountsWhatTheDecodersMake) {
  const PalmLatinDecoder latin;
  const Cp932Decoder japanese;
  CharsetEvidence evidence(CharsetEvidence::Reading::kBoth, UINT64_MAX);
  ReplacementCount latinCount(latin);
  ReplacementCount japaneseCount(japanese);
  std::string book;
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const uint8_t pair[2] = {static_cast<uint8_t>(first),
                               static_cast<uint8_t>(second)};
      for (TextSink* sink : std::initializer_list<TextSink*>{
               &evidence, &latinCount, &japaneseCount}) {
        sink->take(pair, 1, false);
        sink->take(pair, 2, false);
      }
      book.append(reinterpret_cast<const char*>(pair), 2);
    }
  }
  EXPECT_EQ(evidence.palmLatinReplacements(), latinCount.count());
  EXPECT_EQ(evidence.cp932Replacements(), japaneseCount.count());
  // The same bytes as one text in pieces of 7, a cut pair carried on.
  CharsetEvidence pieces(CharsetEvidence::Reading::kCp932);
  ReplacementCount whole(japanese);
  whole.take(reinterpret_cast<const uint8_t*>(book.data()), book.size(), false);
  std::string carried;
  for (size_t at = 0; at < book.size(); at += 7) {
    carried += book.substr(at, 7);
    const size_t taken =
        pieces.take(reinterpret_cast<const uint8_t*>(carried.data()),
                    carried.size(), at + 7 < book.size());
    carried.erase(0, taken);
  }
  EXPECT_EQ(pieces.replacements(), whole.count());
}

// An entry's fields are read as one piece: a lead byte at the end of a
// field is still cut off by its end, and a field's end still ends a word.
TEST(CharsetChoice, FieldsCountedEachOnItsOwn) {
  PdbFixture db = addressDb();
  // é at the end of a word, a lone lead byte, a full-width space.
  db.addRecord(AddressRecord()
                   .field(0, "caf\xE9")
                   .field(1, "\x82")
                   .field(2, "\x81\x40")
                   .build());
  const struct {
    const char* charset;
    const char* err;
  } cases[] = {
      {"shift-jis",
       "quorvex-export: db.pdb: 2 characters of its texts could not be read "
       "as shift-jis and became U+FFFD; try -c palm-latin\n"},
      {"palm-latin",
       "quorvex-export: db.pdb: 1 character of its texts could not be read "
       "as palm-latin and became U+FFFD; try -c shift-jis\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = exportDb(db, {"-c", c.charset});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.err);
  }
}

// The choice is made from the first texts: one Latin word in them
// outweighs a thousand Japanese characters after them, which are counted
// in the set chosen.
TEST(CharsetChoice, ChosenFromABoundedSample) {
  PdbFixture db = memoDb();
  std::string memo = "caf\xE9 ";
  while (memo.size() < 60000) memo += "plain words ";
  for (uint64_t n = 0; n * memo.size() < kCharsetSampleBytes; ++n) {
    db.addRecord(textz(memo.c_str()));
  }
  std::string spaces;  // full-width spaces, 0x81 none in Palm Latin
  for (int i = 0; i < 1000; ++i) spaces += "\x81\x40";
  db.addRecord(textz(spaces.c_str()));
  const RunResult r = exportDb(db, {"-f", "json"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "quorvex-export: db.pdb: 1000 characters of its texts could not "
            "be read as palm-latin and became U+FFFD; try -c shift-jis\n");
}

#if !defined(_WIN32)
// Our table against the GNU C library's converter, for every byte and
// every pair of bytes.
TEST(Cp932Table, EveryByteAndPairAsIconvReadsIt) {
  const std::unique_ptr<TextDecoder> iconv = makePlatformDecoder("CP932");
  ASSERT_NE(iconv, nullptr);
  const Cp932Decoder table;
  std::string ours;
  std::string theirs;
  int differing = 0;
  for (int lead = 0; lead < 256; ++lead) {
    for (int trail = -1; trail < 256; ++trail) {
      const uint8_t bytes[2] = {static_cast<uint8_t>(lead),
                                static_cast<uint8_t>(trail)};
      const size_t length = trail < 0 ? 1 : 2;
      ours.clear();
      theirs.clear();
      table.appendUtf8(bytes, length, &ours);
      iconv->appendUtf8(bytes, length, &theirs);
      if (ours != theirs && ++differing <= 5) {
        ADD_FAILURE() << std::hex << lead << " " << trail;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}
#endif

}  // namespace
