/*
 * Creates symbols, ties them to the IL entities they name, and sets up the table state they depend
 * on. A new symbol starts as a copy of one template symbol and then gets the record its kind
 * needs, so init_symbol_table_module must run before the first symbol is made. The linking helpers
 * write both sides, the symbol and the entity header, and treat the symbol's parent as a class or
 * a namespace according to its member flag. Scope numbers and sequence numbers come from running
 * counters, which a new run resets and a new translation unit does not. List nodes are recycled
 * through free lists.
 */
#include "cfe/names/symbols.h"

#include <climits>
#include <cstring>

#include "cfe/diag/diag_entry.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup_options.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/driver/trans_unit.h"
#include "cfe/types/types.h"

const char* const symbol_kind_names[sk_last + 1] = {
#define X(kind, name) name,
#include "cfe/names/symbol_kinds.def"
#undef X
    "last",
};

int symbol_name_space[sk_last];
fe_symbol* unscoped_symbols_head;
fe_symbol* unscoped_symbols_tail;
int32_t extern_scope_number;

namespace {

fe_symbol symbol_template;
fe_symbol* the_error_symbol;
fe_symbol* the_unnamed_field_symbol;
symbol_list_node* symbol_list_free;
pair_node* pair_node_free;
int32_t entity_number_counter;
uint32_t symbol_sequence_counter;
bool symbols_cplusplus;

void* region0(size_t size) { return alloc_in_region(size, 0); }

}  // namespace

// Numbers start at 1 after a run's reset. The limit is tested before the increment, so the signed
// counter never steps past INT_MAX.
int32_t new_entity_number() {
  if (entity_number_counter == INT_MAX) catastrophe_here(144);
  return ++entity_number_counter;
}

uint32_t next_symbol_sequence() { return ++symbol_sequence_counter; }
int32_t last_entity_number() { return entity_number_counter; }
// The next new_entity_number() answers n + 1, so n must be at least as high as the numbers still
// in use.
void set_last_entity_number(int32_t n) { entity_number_counter = n; }
uint32_t last_symbol_sequence() { return symbol_sequence_counter; }
void set_last_symbol_sequence(uint32_t n) { symbol_sequence_counter = n; }

// Fills the table that maps each kind to its name-space class. In C a tag has class 1 and a
// variable class 2, so "struct s" and "int s" never meet; in C++ both have class 2 and the hiding
// rules must decide. C fields likewise get class 6 of their own, while C++ members share class 2.
void set_symbol_name_spaces(bool cplusplus) {
  for (int k = 0; k < sk_last; ++k) {
    int cls;
    switch (k) {
      case sk_label: cls = 0; break;
      case sk_class_or_struct:
      case sk_union:
      case sk_enum: cls = cplusplus ? 2 : 1; break;
      case sk_macro: cls = 3; break;
      case sk_keyword: cls = 4; break;
      case sk_extern_variable:
      case sk_extern_routine: cls = 5; break;
      case sk_field:
      case sk_static_data_member:
      case sk_member_function: cls = cplusplus ? 2 : 6; break;
      default: cls = 2; break;
    }
    symbol_name_space[k] = cls;
  }
}

// Gives the symbol a fresh record for its kind. Data and supplement are dropped first, so on a
// symbol already in use the old records are lost, while its identifier, scope number, parent and
// flags stay.
void set_symbol_kind(symbol_kind kind, fe_symbol* s) {
  s->kind = kind;
  s->data = nullptr;
  s->supplement = nullptr;
  switch (kind) {
    case sk_class_or_struct:
    case sk_union: {
      auto* cs = static_cast<symbol_class_supplement*>(region0(sizeof(symbol_class_supplement)));
      cs->first_position = null_source_position;
      cs->minus_one = -1;
      cs->default_access = symbols_cplusplus ? 0 : 4;
      cs->flags = 7;
      cs->scope_number = -1;
      s->supplement = cs;
      break;
    }
    case sk_enum: {
      auto* es = static_cast<symbol_enum_supplement*>(region0(sizeof(symbol_enum_supplement)));
      es->first_position = null_source_position;
      s->supplement = es;
      break;
    }
    case sk_type:
    case sk_variable:
      s->extra = 0;
      break;
    case sk_field:
      // A field's extra word holds the address of five 32-bit words, not a plain value as for
      // types and variables.
      s->extra = reinterpret_cast<uintptr_t>(region0(5 * sizeof(uint32_t)));
      break;
    case sk_extern_variable:
    case sk_extern_routine:
      s->data = region0(sizeof(symbol_extern_record));
      break;
    case sk_projection:
      s->data = region0(sizeof(symbol_projection_record));
      break;
    case sk_class_template:
    case sk_function_template:
    case sk_variable_template:
      s->data = region0(sizeof(symbol_template_supplement));
      break;
    case sk_namespace: {
      auto* ns =
          static_cast<symbol_namespace_supplement*>(region0(sizeof(symbol_namespace_supplement)));
      // The link back lets code that holds only the namespace record reach its symbol.
      ns->symbol = s;
      s->supplement = ns;
      break;
    }
    case sk_property_set:
      s->data = region0(sizeof(symbol_property_record));
      break;
    default:
      break;
  }
}

void init_symbol(symbol_kind kind, fe_symbol* s, identifier_entry* id, source_position position) {
  *s = symbol_template;
  // A null identifier is replaced by the error identifier, so later code can read the name without
  // testing for null.
  s->identifier = id ? id : error_identifier();
  s->position = position;
  set_symbol_kind(kind, s);
}

fe_symbol* alloc_symbol(symbol_kind kind, identifier_entry* id, source_position position) {
  auto* s = static_cast<fe_symbol*>(region0(sizeof(fe_symbol)));
  init_symbol(kind, s, id, position);
  return s;
}

// There is one error symbol, set up anew by each call. A caller that keeps the result will see its
// identifier and position change at the next call, so neither may be relied on for long.
fe_symbol* shared_error_symbol(source_position position, identifier_entry* id) {
  if (!the_error_symbol) the_error_symbol = static_cast<fe_symbol*>(region0(sizeof(fe_symbol)));
  init_symbol(sk_undefined, the_error_symbol, id, position);
  // Set after init_symbol, which overwrites the flags with the template's.
  the_error_symbol->flags1 |= sf1_shared_error;
  return the_error_symbol;
}

fe_symbol* unnamed_field_symbol() {
  if (!the_unnamed_field_symbol)
    the_unnamed_field_symbol =
        alloc_symbol(sk_field, unnamed_identifier(unnamed_field), null_source_position);
  return the_unnamed_field_symbol;
}

bool is_unnamed_namespace_symbol(const fe_symbol* s) {
  // Comparing pointers is enough because unnamed namespaces share one identifier.
  return s->identifier == unnamed_identifier(unnamed_namespace);
}

// Follows a single link only: a projection whose target is itself a projection answers that inner
// one. A projection without a record answers itself, but a namespace projection answers its data
// even when that is null.
fe_symbol* symbol_target(fe_symbol* s) {
  if (!s) return s;
  if (s->kind == sk_projection && s->data)
    return static_cast<symbol_projection_record*>(s->data)->target;
  if (s->kind == sk_namespace_projection) return static_cast<fe_symbol*>(s->data);
  return s;
}

// An overload set is judged by its first member alone, reached through data. Null, a routine
// symbol without an entity and other kinds all give 0.
int special_kind_of_routine_symbol(const fe_symbol* s) {
  while (s) {
    switch (s->kind) {
      case sk_member_function:
      case sk_routine:
        return s->data ? static_cast<const il_routine*>(s->data)->special_kind : 0;
      case sk_overloaded_function:
        s = static_cast<const fe_symbol*>(s->data);
        break;
      default:
        return 0;
    }
  }
  return 0;
}

name_list_header* class_member_names(const il_type* cls) {
  cls = skip_typerefs(cls);
  // The member list hangs on the class's symbol, so a class without a symbol has none to give.
  if (!cls || !is_class_type(cls) || !cls->header.symbol) return nullptr;
  auto* cs = static_cast<symbol_class_supplement*>(cls->header.symbol->supplement);
  return cs ? &cs->members : nullptr;
}

// --- Links between symbols and entity headers ---------------------------------------

void set_il_entity_name(il_entity_header* h, const identifier_entry* id) {
  h->name = id->name;
}

void clear_il_entity_name(il_entity_header* h) { h->name = nullptr; }

// Links the entity to the symbol without overwriting what must stay: a shared unnamed identifier
// is not copied as a name, and a position already set (seq not 0) is kept.
void set_il_entity_name_from_symbol(il_entity_header* h, fe_symbol* s) {
  h->symbol = s;
  if (!is_shared_unnamed_identifier(s->identifier)) set_il_entity_name(h, s->identifier);
  if (h->position.seq == 0) h->position = s->position;
}

fe_symbol* alloc_symbol_like(symbol_kind kind, const fe_symbol* like, il_entity_header* h, void* data) {
  fe_symbol* s = alloc_symbol(kind, like->identifier, like->position);
  s->scope_number = like->scope_number;
  s->parent = like->parent;
  s->data = data;
  set_il_entity_name_from_symbol(h, s);
  // Assigned again because the call above leaves an existing position alone, and here like's
  // position must win.
  h->position = like->position;
  return s;
}

// Either s or h may be null, and then only the other side is set. The flag and the parent belong
// together, since the flag tells readers that the untyped parent is a class.
void set_member_parent_class(fe_symbol* s, il_entity_header* h, il_type* cls) {
  il_type* c = skip_typerefs(cls);
  if (s) {
    s->flags1 |= sf1_is_member;
    s->parent = c;
  }
  if (h) {
    h->flags2 |= ehf2_is_class_member;
    if (c && is_class_type(c) && c->class_part.class_supplement)
      h->parent_scope = c->class_part.class_supplement->member_scope;
  }
}

// The counterpart for namespaces: the member flag is cleared so that parent is read as a
// namespace. For an alias the symbol still gets its parent, but the entity's parent scope is left
// as it was.
void set_parent_namespace(il_namespace* ns, il_entity_header* h, fe_symbol* s) {
  if (s) {
    s->flags1 &= static_cast<uint8_t>(~sf1_is_member);
    s->parent = ns;
  }
  if (h && ns && !ns->is_alias) h->parent_scope = ns->namespace_scope;
}

// --- Pooled nodes ------------------------------------------------------------------------

symbol_list_node* alloc_symbol_list_node() {
  // A recycled node still holds its old link and symbol, so it is cleared before it is handed out.
  symbol_list_node* n = symbol_list_free;
  if (n) {
    symbol_list_free = n->next;
    *n = symbol_list_node{};
    return n;
  }
  return static_cast<symbol_list_node*>(region0(sizeof(symbol_list_node)));
}

// Puts the whole chain on the free list, walking to its end first. The caller gives up every node
// in it: a tail shared with another list would be handed out again while still in use.
void free_symbol_list(symbol_list_node* list) {
  if (!list) return;
  symbol_list_node* last = list;
  while (last->next) last = last->next;
  last->next = symbol_list_free;
  symbol_list_free = list;
}

pair_node* alloc_pair_node() {
  pair_node* n = pair_node_free;
  if (n) {
    pair_node_free = n->next;
    *n = pair_node{};
    return n;
  }
  return static_cast<pair_node*>(region0(sizeof(pair_node)));
}

void free_pair_node_list(pair_node* list) {
  if (!list) return;
  pair_node* last = list;
  while (last->next) last = last->next;
  last->next = pair_node_free;
  pair_node_free = list;
}

// --- Set-up -------------------------------------------------------------------------------

void init_symbol_table_run() {
  clear_identifier_table();
  the_error_symbol = nullptr;
  the_unnamed_field_symbol = nullptr;
  symbol_list_free = nullptr;
  pair_node_free = nullptr;
  entity_number_counter = 0;
  symbol_sequence_counter = 0;
  // Must follow the counter reset, and so takes number 1.
  extern_scope_number = new_entity_number();
}

// The language mode is stored first because both the name-space table and later class symbols
// depend on it.
void init_symbol_table_module(bool cplusplus) {
  symbols_cplusplus = cplusplus;
  set_symbol_name_spaces(cplusplus);
  symbol_template = fe_symbol{};
  symbol_template.scope_number = -1;
  symbol_template.position = null_source_position;
  register_tu_variable(sizeof unscoped_symbols_head, &unscoped_symbols_head, TU_SLOT_NONE);
  register_tu_variable(sizeof unscoped_symbols_tail, &unscoped_symbols_tail, TU_SLOT_NONE);
  register_tu_variable(sizeof the_error_symbol, &the_error_symbol, TU_SLOT_NONE);
  register_tu_variable(sizeof recorded_names, &recorded_names, TU_SLOT_NONE);
  register_tu_variable(sizeof second_chain_switch, &second_chain_switch, TU_SLOT_NONE);
  // The scope stack is per-unit state of the same kind.
  register_scope_stack_state();
  init_lookup_module();
}

void init_symbol_table_for_tu() {
  unscoped_symbols_head = unscoped_symbols_tail = nullptr;
  init_identifiers_for_tu();
  // The counter is not reset between units, so block-scope externs of this unit get a scope number
  // no earlier unit of the run has used.
  extern_scope_number = new_entity_number();
  // Every unit starts with an empty scope stack.
  reset_scope_stack();
  init_lookup_for_tu();
}
