// Generic chained hash tables of the front end. Bucket counts are primes
// from a fixed list; a table grows to four times its size when it holds
// more entries than buckets.
#pragma once

#include <cstdint>

using fe_hash_routine = uint32_t (*)(const void* key);
// Non-zero when the stored value matches the key.
using fe_equal_routine = int (*)(const void* stored, const void* key);

struct fe_hash_entry {
  fe_hash_entry* next;
  void* value;
  uint32_t hash;
};

struct fe_hash_table {
  fe_hash_routine hash;
  fe_equal_routine equal;
  int region;  // -1: the heap
  uint32_t bucket_count;
  uint32_t entry_count;
  fe_hash_entry** buckets;
};

constexpr int hash_table_prime_count = 58;
extern const uint32_t hash_table_primes[hash_table_prime_count];

uint32_t prime_at_least(uint32_t n);
fe_hash_table* create_hash_table(int region, uint32_t initial_size, fe_hash_routine hash,
                                 fe_equal_routine equal);
// The value word of the entry found (or inserted, with value null), or null.
void** hash_table_find(fe_hash_table* table, const void* key, bool insert);

// h = h * 33 + c over a NUL-terminated string, characters signed.
uint32_t string_hash_33(const void* text);
