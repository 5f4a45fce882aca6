// Speed of decompressDoc on records of compressed prose, in bytes of text
// produced per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "palmdoc/doc_decompress.h"
#include "tests/doc_records.h"

namespace {

constexpr int kRecords = 256;
constexpr int16_t kCapacity = 8191;

struct Corpus {
  std::vector<Bytes> compressed;
  size_t textBytes = 0;
};

const Corpus& corpus() {
  static const Corpus c = [] {
    Corpus built;
    const Bytes text = sampleProse(kRecords * kDocRecordTextSize, 7);
    for (size_t start = 0; start < text.size(); start += kDocRecordTextSize) {
      const Bytes piece(text.begin() + start,
                        text.begin() + start + kDocRecordTextSize);
      built.compressed.push_back(compressDoc(piece));
      built.textBytes += piece.size();
    }
    return built;
  }();
  return c;
}

void BM_DecompressProse(benchmark::State& state) {
  const Corpus& c = corpus();
  static uint8_t text[kCapacity + 1];
  for (auto _ : state) {
    for (const Bytes& record : c.compressed) {
      const int32_t n = decompressDoc(
          record.data(), static_cast<uint32_t>(record.size()), text, kCapacity);
      benchmark::DoNotOptimize(n);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(c.textBytes));
  size_t compressedBytes = 0;
  for (const Bytes& record : c.compressed) compressedBytes += record.size();
  state.counters["ratio"] =
      static_cast<double>(compressedBytes) / static_cast<double>(c.textBytes);
}
BENCHMARK(BM_DecompressProse);

}  // namespace
