// Peak memory of a full scan: `bench_scan_memory build FILE ROWS` writes the book (in its own
// process, since the writer holds the whole image), `bench_scan_memory scan FILE` reads every
// field and every BLOB and prints the peak resident set size, which should not grow with
// the table: page cache plus one block.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/scan/ScanDataset.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "build" && argc == 4) {
    scanbench::buildEngineBook(argv[2], std::atoi(argv[3]));
    return 0;
  }
  if (mode == "scan" && argc == 3) {
    const int64_t before = scanbench::peakRssKb();
    const auto totals = scanbench::scanEngineBook(argv[2], true, true);
    std::printf("rows %lld, blob bytes %lld, peak RSS before %lld kB, after scan %lld kB\n",
                static_cast<long long>(totals.rows), static_cast<long long>(totals.blobBytes),
                static_cast<long long>(before), static_cast<long long>(scanbench::peakRssKb()));
    return 0;
  }
  std::fprintf(stderr, "usage: bench_scan_memory build FILE ROWS | scan FILE\n");
  return 2;
}
