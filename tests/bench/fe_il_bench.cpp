// Timing of identifier interning and region allocation. Built with the
// tests but never run by ctest: run it by hand and read its figures.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "cfe/diag/diag_control.h"
#include "cfe/names/identifiers.h"
#include "cfe/il/il_entries.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/names/symbols.h"

namespace {

using clock_type = std::chrono::steady_clock;

double ns_per(clock_type::duration d, size_t n) {
  return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(n);
}

void setup() {
  init_diagnostics_early();
  init_mem_manage_early();
  init_mem_manage_module();
  reset_mem_manage();
  init_mem_manage_for_tu();
  current_region = file_scope_region;
  init_il_entry_module(false);
  init_symbol_table_run();
  init_symbol_table_module(false);
}

// Interns every name once, then looks each up again kRounds times.
void time_interning(const char* label, const std::vector<std::string>& names) {
  constexpr int kRounds = 10;
  auto t0 = clock_type::now();
  for (const std::string& n : names) intern_identifier(n.data(), n.size());
  auto t1 = clock_type::now();
  size_t hits = 0;
  for (int r = 0; r < kRounds; ++r)
    for (const std::string& n : names) hits += intern_identifier(n.data(), n.size()) != nullptr;
  auto t2 = clock_type::now();
  std::printf("%-34s new %7.1f ns/name, existing %7.1f ns/lookup (%zu names)\n", label,
              ns_per(t1 - t0, names.size()), ns_per(t2 - t1, hits), names.size());
}

}  // namespace

int main() {
  setup();
  constexpr size_t kNames = 100000;
  // Varied spellings of 3 to 16 letters, digits and underscores.
  std::vector<std::string> varied;
  uint64_t seed = 88172645463325252u;
  auto next = [&seed] {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return seed;
  };
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
  for (size_t i = 0; i < kNames; ++i) {
    std::string n(1, alphabet[next() % 53]);
    size_t len = 3 + next() % 14;
    while (n.size() < len) n += alphabet[next() % 63];
    varied.push_back(n);
  }
  time_interning("identifiers, varied spellings:", varied);
  // Long names that differ only outside the sampled bytes share buckets.
  std::vector<std::string> numbered;
  for (size_t i = 0; i < kNames; ++i) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "identifier_%06zu_t", i);
    numbered.push_back(buf);
  }
  time_interning("identifiers, numbered long names:", numbered);

  constexpr size_t kAllocs = 2000000;
  void* sink = nullptr;
  int warm = new_region();
  for (size_t i = 0; i < kAllocs; ++i) sink = alloc_in_region(8 + (i % 7) * 8, warm);
  free_region(warm);
  auto t3 = clock_type::now();
  int r1 = new_region();
  for (size_t i = 0; i < kAllocs; ++i) sink = alloc_in_region(8 + (i % 7) * 8, r1);
  auto t4 = clock_type::now();
  free_region(r1);
  for (size_t i = 0; i < kAllocs; ++i) sink = alloc_il_entry(40);
  auto t5 = clock_type::now();
  int r = new_region();
  current_region = r;
  for (size_t i = 0; i < kAllocs; ++i) sink = alloc_local_il_entry(40);
  auto t6 = clock_type::now();
  free_region(r);
  auto t7 = clock_type::now();
  std::printf("region allocation (8..56 bytes):     %7.1f ns/alloc\n", ns_per(t4 - t3, kAllocs));
  std::printf("file-scope IL entry (40 bytes):      %7.1f ns/entry\n", ns_per(t5 - t4, kAllocs));
  std::printf("local IL entry (40 bytes):           %7.1f ns/entry\n", ns_per(t6 - t5, kAllocs));
  std::printf("freeing that local region:           %7.1f ms\n",
              std::chrono::duration<double, std::milli>(t7 - t6).count());
  return sink == nullptr;
}
