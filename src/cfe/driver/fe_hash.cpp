/*
 * Implements chained hash tables that live either on the tracked heap or in a memory region,
 * chosen at creation and kept in the table. A lookup hashes the key once, walks one bucket chain
 * and can add an entry, which may first enlarge the bucket array. Growth relinks the entries
 * without moving them, so the value addresses handed out earlier stay valid.
 */
#include "cfe/driver/fe_hash.h"

#include <cstdlib>
#include <cstring>

#include "cfe/driver/mem_manage.h"

// Must stay in ascending order: prime_at_least takes the first entry that is large enough.
const uint32_t hash_table_primes[hash_table_prime_count] = {
    1,         5,         11,        17,        29,        41,        59,         83,
    127,       179,       251,       353,       499,       701,       983,        1381,
    1949,      2729,      3821,      5351,      7499,      10499,     14699,      20593,
    28837,     40387,     56543,     79181,     110863,    155209,    217307,     304253,
    425959,    596363,    834913,    1168879,   1636457,   2291041,   3207461,    4490459,
    6286661,   8801327,   12321863,  17250641,  24150901,  33811277,  47335793,   66270121,
    92778187,  129889477, 181845299, 254583437, 356416861, 498983623, 698577083, 978007931,
    1369211111, 1916895569,
};

namespace {

void* table_alloc(int region, size_t size) {
  return region == -1 ? alloc_heap_tracked(size) : alloc_in_region(size, region);
}

void grow(fe_hash_table* t) {
  uint64_t want = uint64_t{t->bucket_count} * 4;
  uint32_t n = prime_at_least(want > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(want));
  auto** buckets = static_cast<fe_hash_entry**>(table_alloc(t->region, n * sizeof(fe_hash_entry*)));
  for (uint32_t i = 0; i < t->bucket_count; ++i) {
    for (fe_hash_entry* e = t->buckets[i]; e;) {
      fe_hash_entry* next = e->next;
      // The stored full hash gives the new bucket without calling the hash routine again.
      fe_hash_entry*& head = buckets[e->hash % n];
      e->next = head;
      head = e;
      e = next;
    }
  }
  // Only the heap's old array is released here; one in a region stays with its region.
  if (t->region == -1) free_heap_tracked(t->buckets);
  t->buckets = buckets;
  t->bucket_count = n;
}

}  // namespace

uint32_t prime_at_least(uint32_t n) {
  for (uint32_t p : hash_table_primes)
    if (p >= n) return p;
  return hash_table_primes[hash_table_prime_count - 1];
}

fe_hash_table* create_hash_table(int region, uint32_t initial_size, fe_hash_routine hash,
                                 fe_equal_routine equal) {
  auto* t = static_cast<fe_hash_table*>(table_alloc(region, sizeof(fe_hash_table)));
  t->hash = hash;
  t->equal = equal;
  t->region = region;
  t->bucket_count = prime_at_least(initial_size);
  t->buckets = static_cast<fe_hash_entry**>(
      table_alloc(region, t->bucket_count * sizeof(fe_hash_entry*)));
  return t;
}

void** hash_table_find(fe_hash_table* t, const void* key, bool insert) {
  uint32_t h = t->hash(key);
  for (fe_hash_entry* e = t->buckets[h % t->bucket_count]; e; e = e->next)
    if (e->hash == h && t->equal(e->value, key)) return &e->value;
  if (!insert) return nullptr;
  ++t->entry_count;
  // Growth comes before the bucket is chosen, because it changes the modulus. With 5 buckets the
  // sixth entry asks for 20 and gets 29.
  if (t->entry_count > t->bucket_count) grow(t);
  auto* e = static_cast<fe_hash_entry*>(table_alloc(t->region, sizeof(fe_hash_entry)));
  e->hash = h;
  fe_hash_entry*& head = t->buckets[h % t->bucket_count];
  e->next = head;
  head = e;
  return &e->value;
}

// "ab" gives 97 * 33 + 98 = 3299; overflow wraps modulo 2^32.
uint32_t string_hash_33(const void* text) {
  uint32_t h = 0;
  for (const char* p = static_cast<const char*>(text); *p; ++p)
    h = h * 33 + static_cast<uint32_t>(static_cast<signed char>(*p));
  return h;
}
