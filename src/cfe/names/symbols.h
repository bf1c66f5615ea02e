// Symbol entries: the binding of one declared name in one scope. A symbol
// ties an identifier to the IL entity its declaration made, records where
// and in which scope the declaration stands, and says through its kind
// what the name denotes.
#pragma once

#include <cstdint>
#include <vector>

#include "cfe/diag/line_map.h"

struct identifier_entry;
struct il_entity_header;
struct il_type;
struct il_namespace;
struct fe_hash_table;
struct fe_symbol;
struct symbol_list_node;
using symbol_list_node_fwd = symbol_list_node;

enum symbol_kind : uint8_t {
#define X(kind, name) kind,
#include "cfe/names/symbol_kinds.def"
#undef X
  sk_last
};
extern const char* const symbol_kind_names[sk_last + 1];

// The names of a scope: the symbols in declaration order, the lookup-result
// carriers, and a member table for the scope kinds that have one.
struct name_list_header {
  fe_symbol* first;
  fe_symbol* carriers;  // newest first
  fe_symbol* last;
  fe_hash_table* member_table;
  uint8_t flags;  // 0x01 symbols bound on the namespace-member chain
  uint8_t complete;
};

struct fe_symbol {
  identifier_entry* identifier;
  fe_symbol* next_binding;  // identifier chain (or overload-set members)
  fe_symbol* next_in_scope;
  fe_symbol* prev_in_scope;
  fe_symbol* next_same_name;  // member table row
  int32_t scope_number;       // -1: none
  // The scope-stack depth the symbol was bound at (lookup skips empty
  // blocks with it; valid only while that entry carries scope_number).
  int32_t binding_depth;
  uint32_t sequence;
  source_position position;
  uintptr_t word1;
  void* parent;  // class type when is_member, else namespace
  uintptr_t word2;
  void* member_routine_info;
  symbol_kind kind;
  // flags1: 0x01 referenced, 0x02 declared, 0x04 template type parameter,
  //         0x08 entered by enter_symbol_list, 0x10 is_member,
  //         0x20 not_bound, 0x40 shared error symbol, 0x80 not yet
  //         declared here.
  // flags2: 0x01 injected name of a class template instance,
  //         0x02 declared in a condition, 0x04 member projection /
  //         ambiguous carrier, 0x08 result carrier,
  //         0x10 from a for-initializer, 0x20 used where it may be
  //         evaluated (not only in sizeof, decltype, noexcept or typeid
  //         of a non-polymorphic operand), 0x40 typedef whose type named
  //         what its template binds (dependent in the template).
  // flags3: 0x01 carrier not linked,
  //         0x20 folded into an overload set, 0x40 warned as hidden field /
  //         accessor set.
  // flags4: 0x01 hidden (not yet visible to plain lookup), 0x02 set by the
  //         hiding rules, 0x04 member projection, 0x08 keep (the forwarding
  //         link is not followed), 0x10 member info computed, 0x20 member
  //         info not computable, 0x40 placeholder, 0x80 through a dependent
  //         base.
  uint8_t flags1, flags2, flags3, flags4;
  // flags5: 0x01 typedef usable in elaborated type specifiers, 0x02 handler
  //         parameter, 0x04 declared once, 0x08 field of an anonymous
  //         member, 0x10 projection made by a using-declaration, 0x20
  //         typedef standing for a tag, 0x40 catch-clause parameter of a
  //         function try block, 0x80 linked on its identifier's
  //         namespace-member chain.
  // set_flags: 0x01 set, 0x02 set inside a pragma context.
  uint8_t flags5, set_flags;
  void* data;
  void* supplement;
  uintptr_t extra;
  // A nested tag's link to the symbol that stands for it outside its
  // class, or a placeholder's link to the symbol it was made for.
  fe_symbol* forwarding_link;
};

enum : uint8_t {
  sf1_referenced = 0x01,
  sf1_declared = 0x02,
  sf1_template_type_param = 0x04,
  sf1_in_list = 0x08,
  sf1_is_member = 0x10,
  sf1_not_bound = 0x20,
  sf1_shared_error = 0x40,
  sf1_not_yet_declared = 0x80,
  sf2_injected_instance = 0x01,
  sf2_condition = 0x02,
  sf2_ambiguous = 0x04,
  sf2_member_projection = 0x04,
  sf2_result_carrier = 0x08,
  sf2_for_init = 0x10,
  sf2_evaluated_use = 0x20,
  sf2_dependent_typedef = 0x40,
  sf3_carrier_unlinked = 0x01,
  sf3_folded = 0x20,
  sf3_warned = 0x40,
  sf4_hidden = 0x01,
  sf4_hiding_rule = 0x02,
  sf4_member_projection = 0x04,
  sf4_keep = 0x08,
  sf4_placeholder = 0x40,
  sf4_dependent_base = 0x80,
  sf5_elaborated_typedef = 0x01,
  sf5_handler_param = 0x02,
  sf5_declared_once = 0x04,
  sf5_anonymous_member_field = 0x08,
  sf5_using_declaration = 0x10,
  sf5_tag_typedef = 0x20,
  sf5_function_try_handler = 0x40,
  sf5_on_member_chain = 0x80,
  ssf_set = 0x01,
  ssf_set_in_pragma = 0x02,
};

inline bool symbol_not_bound(const fe_symbol* s) { return s->flags1 & sf1_not_bound; }
inline bool symbol_is_member(const fe_symbol* s) { return s->flags1 & sf1_is_member; }
// While a template's definition is checked: the symbols its first
// evaluated uses mark, whose marks are taken back afterwards (the check
// asks for no definitions; an instance of the template would).
extern std::vector<fe_symbol*>* evaluated_use_log;
inline void set_evaluated_use(fe_symbol* s) {
  if (evaluated_use_log && !(s->flags2 & sf2_evaluated_use)) evaluated_use_log->push_back(s);
  s->flags2 |= sf2_evaluated_use;
}
// A use that runs: the symbol is referenced and, unlike a name met only in
// sizeof or decltype, needs its definition (a template member's is made).
inline void mark_symbol_evaluated_use(fe_symbol* s) {
  s->flags1 |= sf1_referenced;
  set_evaluated_use(s);
}
inline bool symbol_evaluated_use(const fe_symbol* s) { return s->flags2 & sf2_evaluated_use; }

// Kind records.
enum : uint8_t {
  csf_has_dependent_bases = 0x01,
  csf_placeholders_made = 0x02,
  csf_gnu_dependent_base_lookup = 0x04,
  csf_members_not_searchable = 0x08,
  csf_dependent_pattern = 0x10,
  csf_placeholder_class = 0x20,
};
struct symbol_class_supplement {
  source_position first_position;
  int32_t minus_one;
  uint8_t default_access;  // 0 in C++, 4 otherwise
  uint8_t flags;           // 7 when made
  uint8_t lookup_flags;    // csf_ bits
  int32_t scope_number;    // of the class's scope while it is defined
  // Special members, as the class code records them.
  fe_symbol* constructor;
  fe_symbol* second_special;
  fe_symbol* destructor;
  fe_symbol* finalizer;
  fe_symbol* injected_name;
  // The class's name as a member of the class (in no scope table), for a
  // derived class's lookup that finds it through its bases.
  fe_symbol* name_as_member;
  fe_symbol* assignment_operator;
  fe_symbol* pending_implicit_destructor;
  fe_symbol* property;
  // Friend functions declared in the class: kind-22 symbols (or overload
  // sets of them) chained through next_binding.
  fe_symbol* friends;
  // Earlier dependent-member lookups.
  struct dependent_member_cache* member_cache;
  // Conversion function templates of the class (the template code fills
  // it).
  struct symbol_list_node* conversion_templates;
  // The dependent type a placeholder class stands for.
  il_type* represented_type;
  void* words[4];
  name_list_header members;
};
struct dependent_member_cache {
  dependent_member_cache* next;
  const identifier_entry* identifier;
  uint32_t option_bits;
  fe_symbol* symbol;
};
enum : uint8_t { esf_forward_declared = 0x01 };
struct symbol_enum_supplement {
  source_position first_position;
  uint8_t flags;  // esf_ bits
  uintptr_t words[2];
};
struct using_directive_record;
enum : uint8_t {
  nsf_visited = 0x01,
  nsf_inline = 0x02,
};
struct symbol_namespace_supplement {
  name_list_header names;
  fe_symbol* symbol;
  il_namespace* entity;
  // Using-directives written in the namespace, in declaration order.
  using_directive_record* using_directives;
  using_directive_record* using_directives_tail;
  // Inline namespaces declared in it.
  symbol_list_node_fwd* inline_members;
  il_type* placeholder_class;
  uint32_t first_visible_sequence;
  uint8_t ns_flags;  // nsf_ bits
  uintptr_t words[4];
};
struct symbol_extern_record {
  void* name_or_type;
  uintptr_t word;
  uint8_t flags;
};
struct symbol_projection_record {
  fe_symbol* target;
  void* base_class;
};
struct symbol_property_record {
  fe_symbol* member_set;
  fe_symbol* get_accessor;
  fe_symbol* set_accessor;
};
struct symbol_template_supplement {
  uintptr_t words[24];  // token caches and template words of the template code
};

// Name-space classes: symbols of different classes never conflict.
extern int symbol_name_space[sk_last];
void set_symbol_name_spaces(bool cplusplus);

fe_symbol* alloc_symbol(symbol_kind kind, identifier_entry* id, source_position position);
void init_symbol(symbol_kind kind, fe_symbol* s, identifier_entry* id, source_position position);
void set_symbol_kind(symbol_kind kind, fe_symbol* s);
fe_symbol* shared_error_symbol(source_position position, identifier_entry* id);
fe_symbol* unnamed_field_symbol();
bool is_unnamed_namespace_symbol(const fe_symbol* s);
// The symbol a symbol stands for (through projections).
fe_symbol* symbol_target(fe_symbol* s);
int special_kind_of_routine_symbol(const fe_symbol* s);
name_list_header* class_member_names(const il_type* cls);

void set_il_entity_name(il_entity_header* h, const identifier_entry* id);
void clear_il_entity_name(il_entity_header* h);
void set_il_entity_name_from_symbol(il_entity_header* h, fe_symbol* s);
// A new symbol of the kind named and placed as `like` (an instance's symbol
// beside its template's), bound both ways to the entity (header h, data),
// which takes its name and like's position.
fe_symbol* alloc_symbol_like(symbol_kind kind, const fe_symbol* like, il_entity_header* h, void* data);
void set_member_parent_class(fe_symbol* s, il_entity_header* h, il_type* cls);
void set_parent_namespace(il_namespace* ns, il_entity_header* h, fe_symbol* s);

// Pooled list nodes.
struct symbol_list_node {
  symbol_list_node* next;
  fe_symbol* symbol;
};
symbol_list_node* alloc_symbol_list_node();
void free_symbol_list(symbol_list_node* list);
struct pair_node {
  pair_node* next;
  void* value;
};
pair_node* alloc_pair_node();
void free_pair_node_list(pair_node* list);

// Symbols entered with no scope and no class or namespace.
extern fe_symbol* unscoped_symbols_head;
extern fe_symbol* unscoped_symbols_tail;
// Symbols of block-scope extern declarations take this scope number.
extern int32_t extern_scope_number;
// The running sequence number of lookup-result carriers and of the
// projections lookup makes.
uint32_t next_symbol_sequence();
// The last number handed out, and setting it (a precompiled header's
// restored prefix continues the numbering where the saved run stood).
uint32_t last_symbol_sequence();
void set_last_symbol_sequence(uint32_t n);
// Running numbers of scopes (and other entities needing one).
int32_t new_entity_number();
// The last number handed out, and setting it (as for the symbol sequence).
int32_t last_entity_number();
void set_last_entity_number(int32_t n);

void init_symbol_table_run();
void init_symbol_table_module(bool cplusplus);
void init_symbol_table_for_tu();
