// Lookup results gathered from more than one place (using-directives, base
// classes, the two contexts of a template instantiation, associated
// namespaces) combine into one answer: a symbol, an overload set, or an
// ambiguous result that the caller reports. A result carrier is a kind-22
// symbol standing for the answer of one lookup; carriers of the same name
// and the same options are reused.
#pragma once

#include <cstdint>

#include "cfe/diag/line_map.h"

struct fe_symbol;
struct name_locator;
struct lookup_options;

// What a carrier records of the lookup it was made for.
struct lookup_carrier_info {
  uint32_t option_bits;  // bits 0, 1, 2, 8, 9 and 11 of the option word
  void* qualifier;
  bool namespace_level;
  bool reusable;
};

// Option words whose carriers may be reused: no bit outside this set.
constexpr uint32_t reusable_option_bits = ~0xffbff468u;

// A new empty carrier for the locator's name in the scope at the index.
fe_symbol* make_lookup_result_symbol(const name_locator* locator, int scope_index,
                                     uint32_t option_word, bool namespace_level, void* qualifier);
// A carrier that is never reused (results gathered inside a lookup that
// may meet the same name again, such as nested using-directives).
fe_symbol* make_private_result_symbol(const name_locator* locator, uint32_t option_word,
                                      bool namespace_level, void* qualifier);
// A reusable carrier of an earlier lookup, emptied unless it stands for
// functions; null when there is none.
fe_symbol* find_reusable_result_symbol(uint32_t option_word, const name_locator* locator,
                                       bool namespace_level, void* qualifier);
// A reusable carrier, or a new one.
fe_symbol* reusable_or_new_result_symbol(uint32_t option_word, const name_locator* locator,
                                         bool namespace_level, void* qualifier);

// acc merged with the next symbol found; *ambiguous is set when the merge
// declares the result ambiguous.
fe_symbol* merge_lookup_result(fe_symbol* acc, fe_symbol* symbol, const name_locator* locator,
                               bool namespace_level, void* qualifier, uint32_t option_word,
                               bool* ambiguous);
fe_symbol* add_function_to_result(uint32_t option_word, fe_symbol* acc, fe_symbol* function,
                                  const name_locator* locator, bool namespace_level,
                                  void* qualifier);
bool same_entity_symbols(const fe_symbol* a, const fe_symbol* b, bool builtins_equal,
                         uint32_t option_word);
bool same_entity_through_aliases(fe_symbol* s, fe_symbol* acc, uint32_t option_word,
                                 bool builtins_equal);
// The function results of a template instantiation's two lookups as one.
fe_symbol* merge_context_results(lookup_options* o, const name_locator* locator, fe_symbol* r1,
                                 fe_symbol* r2);

// A namespace projection (kind 22) standing for the target of a symbol,
// with the scope number of the depth and the next carrier sequence number.
fe_symbol* make_kind22_symbol(source_position position, fe_symbol* s, int depth);

bool is_result_carrier(const fe_symbol* s);
bool lookup_result_is_ambiguous(const fe_symbol* s);
void mark_lookup_result_ambiguous(fe_symbol* s);
// Takes the carriers of a scope's list off their identifiers' chains.
void unlink_scope_carriers(struct name_list_header* header);
