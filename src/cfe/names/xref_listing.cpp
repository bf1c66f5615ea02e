#include "cfe/names/xref_listing.h"

#include <string>
#include <unordered_map>

#include "cfe/decl/decl_state.h"
#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/driver/fe_option_proc.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/use_marking.h"

namespace {

// Identities of the listed symbols, in order of first listing, so that the
// listing does not depend on where symbols happen to be allocated.
std::unordered_map<const fe_symbol*, unsigned long> identities;

unsigned long identity_of(const fe_symbol* s) {
  auto [it, added] = identities.emplace(s, identities.size() + 1);
  return it->second;
}

bool is_namespace_scope(scope_kind k) {
  return k == sck_namespace || k == sck_namespace_extension || k == sck_namespace_reactivation;
}

// The scope stack's entry of the symbol's scope while that is open.
const scope_stack_entry* open_scope_of(const fe_symbol* s) {
  if (s->scope_number <= 0) return nullptr;
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].number == s->scope_number) return &scope_stack[d];
  return nullptr;
}

// The IL entity of a symbol (types, constants, variables, routines,
// namespaces), for its scope.
const il_entity_header* entity_header_of_symbol(const fe_symbol* s) {
  if (s->kind == sk_namespace) return s->data ? &static_cast<const il_namespace*>(s->data)->header : nullptr;
  return static_cast<const il_entity_header*>(symbol_il_entity(s));
}

// The namespace a non-member is declared in, as its entity records it
// (uses far from the namespace) or as the open scope it is entered in.
const fe_symbol* enclosing_namespace_symbol(const fe_symbol* s) {
  const il_entity_header* h = entity_header_of_symbol(s);
  if (h && h->parent_scope && is_namespace_scope(h->parent_scope->kind) && h->parent_scope->associated_entity)
    return static_cast<const il_namespace*>(h->parent_scope->associated_entity)->header.symbol;
  const scope_stack_entry* e = open_scope_of(s);
  if (e && is_namespace_scope(e->kind) && e->namespace_entity && e->namespace_entity != s->data)
    return e->namespace_entity->header.symbol;
  return nullptr;
}

// The name qualified by its classes and namespaces.
void append_qualified_name(std::string& out, const fe_symbol* s, int depth) {
  const fe_symbol* outer = nullptr;
  if (depth >= 64) {
  } else if (s->parent) {
    if (s->flags1 & sf1_is_member)
      outer = static_cast<const il_type*>(s->parent)->header.symbol;
    else if (s->kind != sk_namespace || s->parent != s->data)
      outer = static_cast<const il_namespace*>(s->parent)->header.symbol;
  } else if (s->scope_number > 0) {
    // A member is listed as it is entered, before its class is recorded
    // on it: the class scope it was entered in names the class.
    const scope_stack_entry* e = open_scope_of(s);
    if (e && e->kind == sck_class_struct_union && e->assoc_entity)
      outer = static_cast<const il_type*>(e->assoc_entity)->header.symbol;
    else
      outer = enclosing_namespace_symbol(s);
  }
  if (outer && outer != s && outer->identifier) {
    append_qualified_name(out, outer, depth + 1);
    out += "::";
  }
  out += s->identifier->name;
}

int entity_code(const fe_symbol* s) {
  switch (s->kind) {
    case sk_macro: return 10;
    case sk_constant: return 5;
    case sk_type: return 15;
    case sk_class_or_struct: return 14;
    case sk_union: return 13;
    case sk_enum: return 6;
    case sk_variable: {
      int number = s->scope_number >= 0 ? s->scope_number : scope_stack_depth;
      return number == 0 ? 17 : 16;
    }
    case sk_field: return 7;
    case sk_static_data_member: return 21;
    case sk_member_function: return 22;
    case sk_routine: return 12;
    case sk_label: return 9;
    case sk_overloaded_function: return 23;
    case sk_parameter: return 24;
    case sk_class_template: return 26;
    case sk_function_template: return 25;
    case sk_namespace: return 30;
    default: return 0;
  }
}

unsigned reference_code(std::uint32_t f) {
  if (f & 0x8001) return (f & 0x2) ? 0x40000 : 4;
  if (!(f & 0x4)) return 0;
  if (f & 0x8) return (f & 0x10) ? 0x80000 : 0x20;
  if (f & 0x10) return 8;
  if (f & 0x20) return 2;
  if (f & 0x40) return 0x100000;
  return 0x20;
}

bool holding_block_extern = false;

// Whether the symbol is entered in a block or function body.
bool declared_in_block(const fe_symbol* s) {
  const scope_stack_entry* e = open_scope_of(s);
  return e && (e->kind == sck_block || e->kind == sck_function || e->kind == sck_condition);
}

}  // namespace

std::FILE* xref_output() { return xref_listing_stream ? xref_listing_stream : fe_xref_stream; }

void xref_record(const fe_symbol* s, std::uint32_t flags, const source_position* pos) {
  std::FILE* out = xref_output();
  if (!out || !s || !pos || pos->seq == 0 || parsing_internal_source) return;
  if (s->kind == sk_extern_variable || s->kind == sk_extern_routine) return;
  if (holding_block_extern && (flags & 0x8001)) return;
  // An extern declaration in a block is not listed; a use of it is listed
  // for the entity it declares again.
  if ((s->kind == sk_variable || s->kind == sk_routine) && declared_in_block(s)) {
    const il_entity_header* h = entity_header_of_symbol(s);
    const auto* v = s->kind == sk_variable ? static_cast<const il_variable*>(s->data) : nullptr;
    bool has_linkage = s->kind == sk_routine || (h && h->symbol && h->symbol != s) || (v && v->sclass == sc_extern);
    if (has_linkage) {
      if (flags & 0x8001) return;
      if (h && h->symbol && h->symbol != s) s = h->symbol;
    }
  }
  if (!s->identifier || !s->identifier->name || !*s->identifier->name) return;
  const char* file = nullptr;
  const char* full = nullptr;
  std::uint32_t line = 0;
  int at_end = 0;
  position_file_and_line(pos->seq, &file, &full, &line, &at_end);
  std::string name;
  append_qualified_name(name, s, 0);
  int scope = s->scope_number >= 0 ? s->scope_number : scope_stack_depth;
  std::fprintf(out, "%lu\t%s\t%u\t%d\t%d\t%s\t%lu\t%d\n", identity_of(s), name.c_str(), reference_code(flags),
               entity_code(s), scope, file ? file : "", static_cast<unsigned long>(line),
               static_cast<int>(pos->column));
}

void xref_hold_block_extern(bool on) { holding_block_extern = on; }

void xref_macro_line(const source_position* pos, const char* text) {
  std::FILE* out = xref_output();
  if (!out || !pos || pos->seq == 0) return;
  const char* file = nullptr;
  const char* full = nullptr;
  std::uint32_t line = 0;
  int at_end = 0;
  position_file_and_line(pos->seq, &file, &full, &line, &at_end);
  std::fprintf(out, "(%s,%1d) %s\n", file ? file : "", static_cast<int>(line), text);
}

void xref_command_line_macro(const char* name, char kind, const char* value) {
  std::FILE* out = xref_output();
  if (!out) return;
  std::fprintf(out, "(%s) #%s %s %s\n", kind == 'p' ? "PREDEF" : "CMDLINE", kind == 'u' ? "undef" : "define", name,
               value && static_cast<unsigned char>(value[0]) > 7 ? value : "");
}

void init_xref_listing_for_tu() { identities.clear(); }
