// The texts the decoder benchmark expands, each the same for the same size:
// English prose; the same prose with about one letter in 25 accented (Palm
// Latin's é, à, ü, ...), as French or German books are; Japanese text in
// code page 932, two bytes per character, most of them 0x80 and up; and a
// text in which every byte value is about as common as any other. Our
// compressor stores every byte from 0x80 up in a run, so the last three
// texts are mostly runs of the compressed form.
#ifndef QUORVEX_BENCH_DOC_CORPORA_H_
#define QUORVEX_BENCH_DOC_CORPORA_H_

#include <cstddef>

#include "tests/pdb_writer.h"

enum class DocCorpus {
  kEnglishProse,
  kAccentedLatin,
  kCodePage932,
  kEveryByte
};

constexpr DocCorpus kDocCorpora[] = {
    DocCorpus::kEnglishProse, DocCorpus::kAccentedLatin,
    DocCorpus::kCodePage932, DocCorpus::kEveryByte};

// A short name for tables, such as "english-prose".
const char* docCorpusName(DocCorpus corpus);

// n bytes of the corpus's text.
Bytes docCorpusText(DocCorpus corpus, size_t n);

#endif  // QUORVEX_BENCH_DOC_CORPORA_H_
