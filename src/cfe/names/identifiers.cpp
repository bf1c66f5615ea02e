/*
 * Gives each ordinary spelling one identifier entry, so that names can be compared by pointer.
 * These names live in hashed chains filled by intern_identifier; conversion-function names, pairs
 * and the error and unnamed names are kept apart, so source text cannot reach them through the
 * table. The state is global, and entries are allocated but not freed here. Clearing only forgets
 * the links, so entries from before it must not be mixed with later ones.
 */
#include "cfe/names/identifiers.h"

#include <cstring>

#include <string>

#include "cfe/driver/fe_hash.h"
#include "cfe/il/il_text.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/keywords.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_text.h"
#include "cfe/types/types.h"
#include "cfe/il/il_entries.h"
#include "cfe/driver/mem_manage.h"

recorded_name* recorded_names;

namespace {

identifier_entry* buckets[identifier_bucket_count];
identifier_entry* the_error_identifier;
identifier_entry* unnamed_identifiers[unnamed_use_count];
fe_hash_table* pair_table;

// Conversion-function identifiers, most recently used first.
struct conversion_name {
  conversion_name* next;
  identifier_entry* id;
  const il_type* type;
};
conversion_name* conversion_names;

identifier_entry* make_special(const char* text) {
  identifier_entry* e = alloc_identifier_entry();
  set_identifier_name(0, e, text);
  return e;
}

struct identifier_pair {
  identifier_entry* a;
  identifier_entry* b;
};
struct pair_row {
  identifier_pair key;
  identifier_entry* id;
};

// The sum is the same for (a, b) and (b, a): buckets 3 and 5 give 8 either way. pair_equal tells
// the two apart by order.
uint32_t pair_hash(const void* key) {
  auto* k = static_cast<const identifier_pair*>(key);
  return k->a->bucket + k->b->bucket;
}
int pair_equal(const void* stored, const void* key) {
  auto* row = static_cast<const pair_row*>(stored);
  auto* k = static_cast<const identifier_pair*>(key);
  return row->key.a == k->a && row->key.b == k->b;
}

}  // namespace

uint32_t identifier_hash(const char* text, size_t n) {
  // Every byte counts, eight at a time, well mixed: names that differ in a
  // few places only (generated ones) still spread over the buckets.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, text + i, 8);
    h = (h ^ w) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  // The last 0 to 7 bytes go into a zeroed word: for 11 bytes the loop takes 8 and this takes 3.
  // The length in the seed keeps a short tail apart from one that really ends in zero bytes.
  uint64_t w = 0;
  std::memcpy(&w, text + i, n - i);
  h = (h ^ w) * 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return static_cast<uint32_t>(h);
}

identifier_entry* alloc_identifier_entry() {
  return static_cast<identifier_entry*>(alloc_in_region(sizeof(identifier_entry), 0));
}

void set_identifier_name(size_t length, identifier_entry* e, const char* text) {
  // Zero means measure the text, which must then end in a null byte; with a length given it need
  // not, as the copy gets its own terminator.
  if (length == 0) length = std::strlen(text);
  char* copy = static_cast<char*>(alloc_shared_il_entry(length + 1));
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  e->name = copy;
  e->length = static_cast<uint32_t>(length);
}

identifier_entry* intern_identifier(const char* text, size_t n, bool* existed) {
  uint32_t h = identifier_hash(text, n);
  uint32_t bucket = h % identifier_bucket_count;
  identifier_entry* prev = nullptr;
  for (identifier_entry* e = buckets[bucket]; e; prev = e, e = e->next) {
    if (e->hash != h || e->length != n || std::memcmp(e->name, text, n) != 0) continue;
    // A name in use moves to the chain's head; a hit already there has no prev and stays.
    if (prev) {  // move to front
      prev->next = e->next;
      e->next = buckets[bucket];
      buckets[bucket] = e;
    }
    if (existed) *existed = true;
    return e;
  }
  identifier_entry* e = alloc_identifier_entry();
  // With n zero the callee would measure text itself and could store a name that was not asked
  // for, so an empty string is passed instead.
  set_identifier_name(n ? n : 0, e, n ? text : "");
  e->length = static_cast<uint32_t>(n);
  e->bucket = bucket;
  e->hash = h;
  e->next = buckets[bucket];
  buckets[bucket] = e;
  if (existed) *existed = false;
  return e;
}

// Unlike intern_identifier this neither creates an entry nor reorders the chain, so null means the
// name is not in the table.
identifier_entry* find_identifier(const char* text, size_t n) {
  uint32_t h = identifier_hash(text, n);
  for (identifier_entry* e = buckets[h % identifier_bucket_count]; e; e = e->next)
    if (e->hash == h && e->length == n && std::memcmp(e->name, text, n) == 0) return e;
  return nullptr;
}

namespace {

std::string operator_function_name(int op) {
  if (op <= 0 || op >= operator_kind_count || !operator_name_texts[op]) return std::string();
  return std::string("operator") + operator_name_texts[op];
}

}  // namespace

identifier_entry* operator_identifier(int op) {
  std::string name = operator_function_name(op);
  if (name.empty()) return nullptr;
  return intern_identifier(name.data(), name.size());
}

bool is_operator_function_name(const char* text, std::size_t length) {
  // Example: operator+ has 9 characters, so one is compared with the operator texts; operator
  // alone has 8 and is refused.
  if (length <= 8 || std::memcmp(text, "operator", 8) != 0) return false;
  for (int op = 1; op < operator_kind_count; ++op)
    if (operator_name_texts[op] && std::strlen(operator_name_texts[op]) == length - 8 &&
        std::memcmp(operator_name_texts[op], text + 8, length - 8) == 0)
      return true;
  return false;
}

identifier_entry* existing_operator_identifier(int op) {
  std::string name = operator_function_name(op);
  if (name.empty()) return nullptr;
  return find_identifier(name.data(), name.size());
}

std::string conversion_function_spelling(const il_type* type) {
  std::string text = "operator ";
  il_display_control block;
  display_into_string(&block, &text);
  display_type(type, &block);
  return text;
}

identifier_entry* conversion_function_identifier(const il_type* type) {
  // One identifier for each type, however it is spelled: "operator I"
  // with I a typedef of int is looked up as "operator int" is. A row
  // matches by its type entry, an equivalent type, or its text; the name
  // keeps the first spelling (the debug description spells each function's
  // own type).
  std::string text;
  conversion_name* prev = nullptr;
  conversion_name* hit = nullptr;
  for (conversion_name* c = conversion_names; c && !is_error_type(type); prev = c, c = c->next)
    if (c->type == type || (!is_error_type(c->type) && types_are_equivalent(c->type, type, 0))) {
      hit = c;
      break;
    }
  if (!hit) {
    text = conversion_function_spelling(type);
    // The first pass may leave prev at the last row. Without the reset, a match at the head would
    // look like one further down and be relinked wrongly.
    prev = nullptr;
    for (conversion_name* c = conversion_names; c; prev = c, c = c->next)
      if (c->id->length == text.size() && std::memcmp(c->id->name, text.data(), text.size()) == 0) {
        hit = c;
        break;
      }
  }
  if (hit) {
    if (prev) {
      prev->next = hit->next;
      hit->next = conversion_names;
      conversion_names = hit;
    }
    return hit->id;
  }
  // Reached only when both passes failed, so text holds the spelling by now.
  identifier_entry* e = make_conversion_identifier(text.c_str(), text.size());
  auto* c = static_cast<conversion_name*>(alloc_in_region(sizeof(conversion_name), 0));
  c->id = e;
  c->type = type;
  c->next = conversion_names;
  conversion_names = c;
  return e;
}

// Pairs come out most recently used first; add_restored_conversion_name appends, so feeding them
// back in this sequence keeps the order.
std::vector<std::pair<const il_type*, identifier_entry*>> conversion_function_names() {
  std::vector<std::pair<const il_type*, identifier_entry*>> out;
  for (const conversion_name* c = conversion_names; c; c = c->next) out.push_back({c->type, c->id});
  return out;
}

identifier_entry* make_conversion_identifier(const char* text, std::size_t length) {
  identifier_entry* e = alloc_identifier_entry();
  set_identifier_name(length, e, text);
  // The bucket number is set but the entry is not linked there; conversion_names leads to it
  // instead, so an ordinary name with the same text stays distinct.
  e->bucket = identifier_hash(text, length) % identifier_bucket_count;
  return e;
}

void add_restored_conversion_name(const il_type* type, identifier_entry* id) {
  auto* c = static_cast<conversion_name*>(alloc_in_region(sizeof(conversion_name), 0));
  c->id = id;
  c->type = type;
  c->next = nullptr;
  conversion_name** end = &conversion_names;
  while (*end) end = &(*end)->next;
  *end = c;
}

identifier_entry* destructor_identifier(const identifier_entry* id, bool finalizer) {
  std::string name(1, finalizer ? '!' : '~');
  name.append(id->name, id->length);
  return intern_identifier(name.data(), name.size());
}

// Enters the name if it is new; a null result means nothing is bound to it, while *out is set
// either way.
fe_symbol* find_or_enter_identifier(const char* text, size_t length, identifier_entry** out) {
  identifier_entry* e = intern_identifier(text, length);
  if (out) *out = e;
  return e->binding;
}

identifier_entry* error_identifier() {
  if (!the_error_identifier) the_error_identifier = make_special("<error>");
  return the_error_identifier;
}

identifier_entry* unnamed_identifier(unnamed_identifier_use use) {
  identifier_entry*& slot = unnamed_identifiers[use];
  if (!slot) slot = make_special("<unnamed>");
  return slot;
}

identifier_entry* new_unnamed_identifier() { return make_special("<unnamed>"); }

bool is_shared_unnamed_identifier(const identifier_entry* id) {
  // Slots not filled yet are null and skipped, so a null id is not taken for a shared one.
  for (identifier_entry* u : unnamed_identifiers)
    if (u && u == id) return true;
  return false;
}

// The new entry borrows a's text but is a different pointer from a, so the pair reads like a and
// yet has bindings of its own.
identifier_entry* pair_identifier(identifier_entry* a, identifier_entry* b) {
  if (!pair_table) pair_table = create_hash_table(0, 100, pair_hash, pair_equal);
  identifier_pair key{a, b};
  void** slot = hash_table_find(pair_table, &key, true);
  if (!*slot) {
    auto* row = static_cast<pair_row*>(alloc_in_region(sizeof(pair_row), 0));
    row->key = key;
    row->id = alloc_identifier_entry();
    row->id->name = a->name;
    row->id->length = a->length;
    row->id->bucket = a->bucket + b->bucket;
    *slot = row;
  }
  return static_cast<pair_row*>(*slot)->id;
}

void record_name_string(size_t length, const char* text) {
  auto* r = static_cast<recorded_name*>(alloc_in_region(sizeof(recorded_name), 0));
  r->text = static_cast<char*>(alloc_in_region(length + 1, 0));
  std::memcpy(r->text, text, length);
  r->length = static_cast<uint32_t>(length);
  r->next = recorded_names;
  recorded_names = r;
}

void clear_identifier_table() {
  std::memset(buckets, 0, sizeof buckets);
  the_error_identifier = nullptr;
  std::memset(unnamed_identifiers, 0, sizeof unnamed_identifiers);
  pair_table = nullptr;
  recorded_names = nullptr;
  conversion_names = nullptr;
}

// Interned names stay in the table from one translation unit to the next, but conversion rows
// point to types and start afresh, so a type seen before gets a new identifier.
void init_identifiers_for_tu() {
  recorded_names = nullptr;
  conversion_names = nullptr;
}
