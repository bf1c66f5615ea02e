// Typedef declarations: the typedef name entered as a named type layer of
// the declared type, with the checks of redeclared typedefs and of the
// standard names "size_t" and "wchar_t".
#include "cfe/decl/typedefs.h"

#include <cstdio>
#include <cstring>

#include "cfe/decl/attributes.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/types/type_compare.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_text.h"
#include "cfe/types/types.h"
#include "cfe/types/type_sizes.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup.h"

namespace {

// The kind itself is the index, so the names must stand in the order of the integer_kind values. A
// kind above ik_vectorfloat gives "none" instead of reading past the table.
const char* integer_kind_enumerator_name(integer_kind k) {
  static const char* const names[] = {"char",  "signed_char",  "unsigned_char", "short", "unsigned_short",
                                      "int",   "unsigned_int", "long",          "unsigned_long", "long_long",
                                      "unsigned_long_long", "vectorfloat"};
  return k <= ik_vectorfloat ? names[k] : "none";
}

// "size_t" and "wchar_t" must name the target's kinds.
void check_standard_typedef_name(const name_locator* name, il_type* type) {
  const char* text = name->identifier->name;
  integer_kind expected;
  if (std::strcmp(text, "size_t") == 0)
    expected = TARG_SIZE_T_INT_KIND;
  else if (std::strcmp(text, "wchar_t") == 0)
    expected = TARG_WCHAR_T_INT_KIND;
  else
    return;
  // The kind is compared beneath any typedef layers, so naming the right kind through another
  // typedef passes too. A missing or error type is passed over without a message.
  il_type* s = skip_typerefs(type);
  if (!s || is_error_type(s)) return;
  if (s->kind == tk_integer && s->integer.int_kind == expected) return;
  // The text is built here and handed to the message as its insert.
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, "Unexpected typedef of \"%s\". Should be \"%s\".", text,
                integer_kind_enumerator_name(expected));
  diag_at_str(c_mode() ? ds_remark : ds_warning, 1618, &name->position, buffer);
}

// Symbol and type end up pointing at each other: the type's header takes the symbol here, and the
// caller stores the type in symbol->data. The symbol must already have its position, which is
// copied into the header.
il_type* make_typedef_type(il_type* type, fe_symbol* symbol) {
  il_type* t = make_type(tk_typeref);
  t->typeref.referenced_type = type;
  t->typeref.last_typeref_flags |= tlf_named_typedef;
  set_il_entity_name_from_symbol(&t->header, symbol);
  t->header.position = symbol->position;
  t->header.symbol = symbol;
  // These copied values are what an incomplete, routine, error or void type keeps. For the others
  // the size and alignment are worked out again on the new layer.
  t->size = type->size;
  t->alignment = type->alignment;
  t->type_flags = type->type_flags & tf_incomplete;
  // Naming a class template instance in a typedef does not make it.
  if (!(skip_typerefs(type)->type_flags & tf_incomplete) && !is_routine_type(type) && !is_error_type(type) && !is_void_type(type))
    set_type_size_and_alignment(t);
  return t;
}

bool same_typedef_type(il_type* a, il_type* b) {
  if (a == b) return true;
  return types_are_equivalent(a, b, 0) != 0;
}

}  // namespace

// Settles the type first (placeholder, then type attributes), then compares it with an earlier
// declaration of the name in the same scope, and makes a new symbol only when that comparison
// accepts no match. A missing name or one already in error gives null with nothing entered;
// otherwise state->entity is the symbol returned.
fe_symbol* declare_typedef(name_locator* name, decl_parse_state* state, il_type* member_class) {
  (void)member_class;
  il_type* type = state->declared_type ? state->declared_type : get_error_type();
  if (!name->identifier || (name->state_flags & nls_in_error)) return nullptr;
  if (!member_class) check_standard_typedef_name(name, type);
  // An "auto" that no trailing return type has resolved cannot be named. The error type takes its
  // place, so the name is still entered and later uses of it find a type.
  if ((state->type_flags & dtf_placeholder_declared) && !state->trailing_return_taken) {
    error_at(1613, &state->auto_position);
    type = state->declared_type = get_error_type();
  }
  // Type attributes of the declaration apply to the type first.
  for (il_attribute** list : {&state->trailing_attributes, &state->declaration_attributes}) {
    il_attribute* type_attributes = nullptr;
    il_attribute* rest = nullptr;
    // Each list is split in two: type attributes are applied at once, and the others stay on the
    // list for apply_declaration_attributes at the end. The link is saved before it is cut,
    // because each node moves to one of the two new lists. Trailing attributes go first, so the
    // declaration's attributes apply to their result.
    for (il_attribute* a = *list; a;) {
      il_attribute* next = a->next;
      a->next = nullptr;
      append_attributes(is_type_attribute(a) ? &type_attributes : &rest, a);
      a = next;
    }
    if (type_attributes) type = state->declared_type = apply_type_attributes(type, type_attributes);
    *list = rest;
  }
  // The lookup works on a copy, so the caller's locator keeps its own symbol.
  name_locator lookup = *name;
  lookup.symbol = nullptr;
  fe_symbol* previous = lookup_in_current_scope(0, &lookup);
  if (previous && previous->kind == sk_type) {
    il_type* old_type = static_cast<il_type*>(previous->data);
    // An earlier typedef is compared by the type it names, not by its own layer. A class or enum
    // name has no such layer and is compared directly, which lets C++ accept "typedef struct S
    // S;".
    il_type* old_base = old_type && old_type->kind == tk_typeref ? old_type->typeref.referenced_type : old_type;
    if (same_typedef_type(old_base, type)) {
      // Repeating a typedef with the same type is silent in C++ and C11. Earlier C gets message
      // 302 when both are the very same type object and 997 when they are only equivalent.
      if (c_mode() && !c11_mode()) {
        bool identical = old_base == type;
        diag_at(strict_or(ds_warning), identical ? 302 : 997, &name->position);
      }
      state->entity = previous;
      return previous;
    }
    il_type* a = skip_typerefs(old_base);
    il_type* b = skip_typerefs(type);
    // C also accepts, without a message, integer types that differ in kind but agree in size,
    // alignment and signedness. On a target where both have 4 bytes, "typedef int T; typedef long
    // T;" keeps the first T, and its type stays int.
    if (c_mode() && a && b && a->kind == tk_integer && b->kind == tk_integer && a->size == b->size &&
        a->alignment == b->alignment && is_signed_integer_type(a) == is_signed_integer_type(b)) {
      state->entity = previous;
      return previous;
    }
    // Otherwise the symbol table reports the redeclaration below.
  }
  int depth = declaration_scope_depth;
  fe_symbol* s = alloc_symbol(sk_type, name->identifier, name->position);
  if (state->type_names_template_binding) s->flags2 |= sf2_dependent_typedef;
  // The type needs the symbol for its name and position, and the symbol must hold its type before
  // it is entered in the scope, so the order is symbol, type, data, enter.
  il_type* t = make_typedef_type(type, s);
  s->data = t;
  enter_symbol(depth, s, false);
  if (c_mode() && scope_stack[depth].kind == sck_func_prototype) warning_at(232, &name->position);
  add_type_to_scope(t, depth);
  // Besides the kind, this check refuses qualifiers, which check_standard_typedef_name does not
  // look at: "typedef const T size_t;" is warned about even when T has the right kind. It is
  // reached only when a new symbol was made at file scope.
  if (std::strcmp(name->identifier->name, "size_t") == 0 && scope_stack[depth].kind == sck_file) {
    il_type* b = skip_typerefs(type);
    if (b && !is_error_type(b) &&
        (b->kind != tk_integer || b->integer.int_kind != TARG_SIZE_T_INT_KIND || get_type_qualifiers(type, 1)))
      warning_at_type(869, &name->position, get_integer_type(TARG_SIZE_T_INT_KIND));
  }
  state->entity = s;
  apply_declaration_attributes(state, false);
  apply_pending_pragmas(nullptr, s);
  return s;
}

// A qualified name is reported and then emptied, so declare_typedef returns null and enters
// nothing. The initializer check below relies on that null to avoid a second error on the same
// declarator.
void declare_typedef_declarator(name_locator* name, decl_parse_state* state) {
  if (name->qual_flags & 0x01) {
    error_at(284, &name->position);
    *name = empty_name_locator;
  }
  if (state->specifier_flags & dsf_inline) diag_at(gnu_c_mode() ? ds_warning : ds_error, 326, &state->inline_position);
  fe_symbol* s = declare_typedef(name, state, nullptr);
  // The GNU "typedef x = expression;" of versions before 3.1 cannot be
  // asked for (the oldest GNU version accepted is later); the initializer
  // is refused and skipped.
  if (current_token.kind == tok_equal) {
    // Without a name the declarator has had its error.
    if (s) error_at_entity(146, &current_token.position, s);
    // The "=" is consumed first, and the tokens of the expression are then skipped unparsed.
    next_token();
    skip_to_stop_token();
  }
}

// Builds by hand the state and locator that parsing would have left, then takes the same path as a
// written typedef, including the check of the standard names. The position is null because no
// source text stands behind the name. The state is started before and its deferred actions are run
// after the declaration.
fe_symbol* declare_builtin_typedef(const char* text, il_type* type) {
  decl_parse_state state;
  start_decl_parse_state(&state);
  state.declared_type = state.specifier_type = type;
  state.sclass = state.storage_class_written = sc_typedef;
  name_locator name = empty_name_locator;
  name.identifier = intern_identifier(text, std::strlen(text));
  name.position = null_source_position;
  fe_symbol* s = declare_typedef(&name, &state, nullptr);
  run_deferred_decl_actions(false, &state);
  return s;
}

// Gives at most one message for a list. The first pending standard attribute is an error and ends
// the walk, except in GNU C++ mode, where it counts like the others. Without such an error the
// last pending attribute gets a warning: for two unhandled GNU attributes, only the second is
// named.
void report_unattached_attributes(il_attribute* list) {
  il_attribute* last_pending = nullptr;
  for (il_attribute* a = list; a; a = a->next) {
    if (a->attribute_kind == ak_ignored || (a->flags & atf_handled)) continue;
    if (a->byte == as_standard && !gnu_cpp_mode()) {
      error_at(2021, &a->position);
      return;
    }
    last_pending = a;
  }
  if (last_pending) warning_at(2021, &last_pending->position);
}
