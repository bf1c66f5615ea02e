// The identifier table: every spelled name is interned once, and its entry
// holds the chains of symbol bindings through which lookup finds the
// declaration visible now.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct fe_symbol;

struct identifier_entry {
  identifier_entry* next;  // bucket chain
  char* name;              // NUL-terminated copy in shared IL memory
  uint32_t length;
  uint32_t bucket;         // hash modulo the bucket count; other tables key on it
  fe_symbol* binding;         // main chain: innermost open scope first
  fe_symbol* member_binding;  // namespace-member chain
  fe_symbol* third_chain;     // lookup-result carriers, block-scope extern traces
  uint8_t flags;
  uint32_t hash;  // identifier_hash of the name: a chain compares it first
};

constexpr uint32_t identifier_bucket_count = 65521;

uint32_t identifier_hash(const char* text, size_t length);
// The entry of a name, made when new; *existed tells which.
identifier_entry* intern_identifier(const char* text, size_t length, bool* existed = nullptr);
// The innermost binding of the name (null for a new name) and its entry.
fe_symbol* find_or_enter_identifier(const char* text, size_t length, identifier_entry** out);
identifier_entry* alloc_identifier_entry();
void set_identifier_name(size_t length, identifier_entry* entry, const char* text);

// Shared special identifiers, recognised by identity.
enum unnamed_identifier_use {
  unnamed_decl_scope,
  unnamed_locator,
  unnamed_namespace,
  unnamed_with_scope_number,
  unnamed_field,
  unnamed_use_count
};
identifier_entry* error_identifier();
identifier_entry* unnamed_identifier(unnamed_identifier_use use);
identifier_entry* new_unnamed_identifier();
bool is_shared_unnamed_identifier(const identifier_entry* id);

// The entry of a name when it has been interned already, else null.
identifier_entry* find_identifier(const char* text, size_t length);

// Names of special functions. The operator function identifier of an
// operator kind ("operator+"), made on first use; the one already made or
// null; the identifier of the conversion function to a type ("operator "
// and the type's text; kept in a per-unit list, not in the hash table); the
// destructor ("~X") or finalizer ("!X") identifier of a name.
struct il_type;
identifier_entry* operator_identifier(int operator_kind);
identifier_entry* existing_operator_identifier(int operator_kind);
// Whether the text is an operator function's name ("operator=").
bool is_operator_function_name(const char* text, std::size_t length);
identifier_entry* conversion_function_identifier(const il_type* type);
// For a saved front-end state: the conversion functions' names, each with
// the type it was made for, as conversion_function_identifier searches
// them; a name made again (not yet searched), and one put at the end of
// that order.
std::vector<std::pair<const il_type*, identifier_entry*>> conversion_function_names();
identifier_entry* make_conversion_identifier(const char* text, std::size_t length);
void add_restored_conversion_name(const il_type* type, identifier_entry* id);
// "operator " and the type as written (typedef names kept), the name a
// conversion function to the type is described by; equivalent types
// share one identifier whose text is the first spelling met.
std::string conversion_function_spelling(const il_type* type);
identifier_entry* destructor_identifier(const identifier_entry* id, bool finalizer);

// An identifier that stands for a pair (property accessors).
identifier_entry* pair_identifier(identifier_entry* a, identifier_entry* b);

// Names kept for later (a per-unit list).
struct recorded_name {
  recorded_name* next;
  uintptr_t word;
  char* text;
  uint32_t length;
};
extern recorded_name* recorded_names;
void record_name_string(size_t length, const char* text);

// Forgets every identifier and special entry (start of a run).
void clear_identifier_table();
// Per-unit reset: the recorded-names list.
void init_identifiers_for_tu();
