// Speed of the PalmDoc decoder on records of each corpus, compressed by our
// own compressor, in bytes of text produced per second: the decoder of this
// build beside the old code-at-a-time loop.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/doc_corpora.h"
#include "bench/doc_old_loop.h"
#include "palmdoc/doc_decompress.h"
#include "tests/doc_records.h"

namespace {

constexpr int kRecords = 256;
constexpr int16_t kCapacity = 8191;

struct Records {
  std::vector<Bytes> compressed;
  size_t textBytes = 0;
  size_t compressedBytes = 0;
};

// The first call builds the records of all corpora and later calls reuse them, so both decoders
// read the very same compressed bytes.
const Records& recordsOf(DocCorpus corpus) {
  static std::vector<Records> all = [] {
    std::vector<Records> built;
    for (DocCorpus c : kDocCorpora) {
      Records r;
      const Bytes text = docCorpusText(c, kRecords * kDocRecordTextSize);
      // The text is a whole number of records long, so the last slice ends exactly at its end.
      for (size_t start = 0; start < text.size(); start += kDocRecordTextSize) {
        const Bytes piece(text.begin() + start,
                          text.begin() + start + kDocRecordTextSize);
        r.compressed.push_back(compressDoc(piece));
        r.textBytes += piece.size();
        r.compressedBytes += r.compressed.back().size();
      }
      built.push_back(r);
    }
    return built;
  }();
  // Indexing by the enumerator works because kDocCorpora lists the corpora in the order DocCorpus
  // declares them; keep the two in step.
  return all[static_cast<size_t>(corpus)];
}

using Decoder = int32_t (*)(const uint8_t*, uint32_t, uint8_t*, int16_t);

void BM_Decode(benchmark::State& state, DocCorpus corpus, Decoder decode) {
  // Fetched ahead of the timed loop, so generating and compressing the texts does not count.
  const Records& r = recordsOf(corpus);
  static uint8_t text[kCapacity + 1];
  for (auto _ : state) {
    for (const Bytes& record : r.compressed) {
      const int32_t n = decode(
          record.data(), static_cast<uint32_t>(record.size()), text, kCapacity);
      benchmark::DoNotOptimize(n);
    }
    // Makes the compiler treat the decoded bytes as read, so it cannot drop the writes to text.
    benchmark::ClobberMemory();
  }
  // Counts the text produced, not the compressed input read.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(r.textBytes));
  state.counters["ratio"] =
      static_cast<double>(r.compressedBytes) / static_cast<double>(r.textBytes);
}

void registerAll() {
  const struct {
    const char* name;
    Decoder decode;
  } decoders[] = {{"old-loop", decompressDocOldLoop},
                  {"decoder", decompressDoc}};
  for (DocCorpus corpus : kDocCorpora) {
    for (const auto& d : decoders) {
      // Gives names such as BM_Decode/english-prose/old-loop, which a filter can select by corpus
      // or decoder.
      benchmark::RegisterBenchmark(
          (std::string("BM_Decode/") + docCorpusName(corpus) + "/" + d.name)
              .c_str(),
          BM_Decode, corpus, d.decode);
    }
  }
}

// Initializing this constant registers the benchmarks before main runs them.
const bool kRegistered = (registerAll(), true);

}  // namespace
