/*
 * Declares names for the front end: it makes symbols, records them in their scope, puts them on
 * their identifier's chain of bindings, and takes them out again. Entry has two steps, in this
 * order: set_symbol_scope gives the symbol its scope number and adds it to the scope's list and
 * hashed member table, then enter_symbol_in_scope compares it with the name's earlier symbols of
 * that scope and links it. An identifier has two chains: binding, kept innermost scope first, and
 * member_binding, which has no such order and also serves file and namespace scopes whose name
 * list has flag 0x01. symbols_may_coexist decides each clash between two declarations, and
 * last_entry_diagnosed tells the caller that the entry drew an error.
 */
#include "cfe/names/symbol_enter.h"

#include <cstring>

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_hash.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/placeholders.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/xref_listing.h"
#include "cfe/types/types.h"

// While set, a symbol entered at depth -1 goes on the member_binding chain even if it is not a
// member.
bool second_chain_switch;
// Reset at the start of enter_symbol and of enter_symbol_in_scope, so it describes the latest
// entry and must be read before another one is made.
bool last_entry_diagnosed;

namespace {

// A member-table row: the identifier and its first symbol, the others
// chained through next_same_name.
struct member_table_row {
  // Compared by address in row_equal, so a lookup must pass the identifier entry itself, not one
  // with equal spelling.
  const identifier_entry* identifier;
  fe_symbol* first;
};

// The table is searched with an identifier as the key, while its slots hold rows; hence the hash
// reads an identifier and row_equal compares a row with one.
uint32_t row_hash(const void* key) {
  return static_cast<const identifier_entry*>(key)->bucket;
}
int row_equal(const void* stored, const void* key) {
  return static_cast<const member_table_row*>(stored)->identifier == key;
}

// In C a tag does not count as a type here, so a clash involving a tag gets the general error 102
// from report_conflict instead of 257.
bool type_like(const fe_symbol* s) {
  if (s->kind == sk_type) return true;
  return type_modes.cplusplus &&
         (s->kind == sk_class_or_struct || s->kind == sk_union || s->kind == sk_enum);
}

bool is_tag(const fe_symbol* s) {
  return s->kind == sk_class_or_struct || s->kind == sk_union || s->kind == sk_enum;
}

// The IL type a type-like symbol stands for.
const il_type* symbol_type(const fe_symbol* s) {
  switch (s->kind) {
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
      return static_cast<const il_type*>(s->data);
    default:
      return nullptr;
  }
}

// Compares the types with typedef layers removed: two typedefs of one name that both lead to the
// same type node match. A symbol whose type is not yet set matches nothing.
bool same_type_symbols(const fe_symbol* a, const fe_symbol* b) {
  const il_type* ta = symbol_type(a);
  const il_type* tb = symbol_type(b);
  if (!ta || !tb) return false;
  return skip_typerefs(ta) == skip_typerefs(tb);
}

// A parameter may be held as its own symbol kind or as a variable whose IL entry has a param_type;
// both must be tested.
bool is_parameter_symbol(const fe_symbol* s) {
  if (s->kind == sk_parameter) return true;
  return s->kind == sk_variable && s->data &&
         static_cast<const il_variable*>(s->data)->param_type != nullptr;
}

// Appends at the tail, so the list keeps the order of declaration.
void link_into_list(name_list_header* h, fe_symbol* s) {
  s->prev_in_scope = h->last;
  s->next_in_scope = nullptr;
  if (h->last)
    h->last->next_in_scope = s;
  else
    h->first = s;
  h->last = s;
}

// The head and tail are changed only if they are s itself, so a symbol with null links that is not
// on the list leaves the list as it was.
void unlink_from_list(name_list_header* h, fe_symbol* s) {
  if (s->prev_in_scope)
    s->prev_in_scope->next_in_scope = s->next_in_scope;
  else if (h->first == s)
    h->first = s->next_in_scope;
  if (s->next_in_scope)
    s->next_in_scope->prev_in_scope = s->prev_in_scope;
  else if (h->last == s)
    h->last = s->prev_in_scope;
  s->next_in_scope = s->prev_in_scope = nullptr;
}

// Walks the links rather than the symbols, so removing the first symbol updates the head without a
// special case. Returns false if s is not on this chain.
bool unlink_from_chain(fe_symbol** head, fe_symbol* s) {
  for (fe_symbol** link = head; *link; link = &(*link)->next_binding) {
    if (*link != s) continue;
    *link = s->next_binding;
    s->next_binding = nullptr;
    return true;
  }
  return false;
}

// The member chain of a common name (a member of every instance of a
// library template) is long: a symbol knows whether it is on it, so that
// the end of a scope need not search the chain for each of its names.
void link_on_member_chain(fe_symbol* s) {
  s->next_binding = s->identifier->member_binding;
  s->identifier->member_binding = s;
  s->flags5 |= sf5_on_member_chain;
}

// The flag is cleared only after s was really found, which keeps it in step with the chain.
void unlink_from_member_chain(fe_symbol* s) {
  if (unlink_from_chain(&s->identifier->member_binding, s))
    s->flags5 &= static_cast<uint8_t>(~sf5_on_member_chain);
}

// A member named like its class: only the injected class name, an unnamed
// member, a projection that is not a member projection or a field of an
// anonymous member of the same class may be.
void apply_class_name_rule(const scope_stack_entry& e, fe_symbol* s) {
  // Valid only for a class scope, where assoc_entity is the class type; set_symbol_scope checks
  // the kind first.
  auto* cls = static_cast<il_type*>(e.assoc_entity);
  if (!cls || !cls->header.symbol || s->identifier != cls->header.symbol->identifier) return;
  if (is_shared_unnamed_identifier(s->identifier)) return;
  if (s->kind == sk_type && s->extra == 1) return;
  if (s->kind == sk_projection && !(s->flags2 & sf2_member_projection)) return;
  if (s->kind == sk_field && (s->flags5 & sf5_anonymous_member_field)) return;
  bool function_like = s->kind == sk_member_function || s->kind == sk_routine ||
                       s->kind == sk_overloaded_function;
  error_at(function_like ? 407 : 281, &s->position);
  // Marking the symbol as not bound makes the later steps of the entry pass it by, so lookups of
  // the class name do not find the wrong member.
  s->flags1 |= sf1_not_bound;
  last_entry_diagnosed = true;
}

bool is_function_symbol(const fe_symbol* s) {
  return s->kind == sk_member_function || s->kind == sk_routine ||
         s->kind == sk_overloaded_function || s->kind == sk_function_template;
}

// The special-function kind of a member function, or of an overload set's
// first member.
int accessor_special_kind(const fe_symbol* e) {
  // For an overload set only the first member is looked at. Zero means no special kind, and also
  // covers an empty set and a function without a routine entry.
  const fe_symbol* f = e->kind == sk_overloaded_function ? static_cast<const fe_symbol*>(e->data) : e;
  if (!f || f->kind != sk_member_function || !f->data) return 0;
  return static_cast<const il_routine*>(f->data)->special_kind;
}

// The entry that holds the condition or for-initializer names a block at
// the depth belongs to: the enclosing condition scope, or a for-init block.
int condition_holder(int depth) {
  // Only the entry directly outside is looked at: for a block at depth 6 the answer is 5 or -1,
  // never something further out.
  int d = depth - 1;
  if (d < 0) return -1;
  const scope_stack_entry& e = scope_stack[d];
  if (e.kind == sck_condition || scope_flag(e, sfl_for_init)) return d;
  return -1;
}

// Whether the symbol is bound in an open scope below the depth: the chain
// holds the symbols of open scopes deepest first, so the ones after it are
// further out too.
bool bound_below(const fe_symbol* b, int depth) {
  // The depth alone is not enough, since a scope may have closed and another opened at the same
  // depth; the scope number confirms that the entry is still the symbol's own. Symbols entered at
  // depth -1 give false.
  int k = b->binding_depth;
  return k >= 0 && k < depth && k <= scope_stack_depth && scope_stack[k].number == b->scope_number;
}

// Stops at the first binding further out than the depth, so the cost does not grow with the outer
// declarations of the name.
fe_symbol* symbol_of_scope(const identifier_entry* id, int depth) {
  int32_t number = scope_stack[depth].number;
  for (fe_symbol* b = id->binding; b && !bound_below(b, depth); b = b->next_binding)
    if (b->scope_number == number && symbol_name_space[b->kind] == 2) return b;
  return nullptr;
}

// A variable of an inner block hiding a condition or for-initializer
// declaration of an enclosing statement (further out than its own holder).
// The identifier's bindings and the open scopes are both ordered from the
// innermost out: one walk down each finds the innermost such declaration
// (a walk of every scope per declaration made deep nesting quadratic).
fe_symbol* hidden_condition_declaration(const fe_symbol* s, int depth) {
  int d = depth - 1;
  for (fe_symbol* b = s->identifier->binding; b && d > function_scope_depth && d >= 0; b = b->next_binding) {
    if (symbol_name_space[b->kind] != 2) continue;
    // With depth 9 and the function scope at 3, the search starts at entry 8. A binding made in
    // entry 6 moves d to 6, and the next binding is sought from 6 outward, so no entry is walked
    // again from the top.
    int k = d;
    while (k > function_scope_depth && k >= 0 && scope_stack[k].number != b->scope_number) --k;
    // Not in an open block of the routine: this binding and the ones after
    // it are further out.
    if (k <= function_scope_depth || k < 0) break;
    d = k;
    const scope_stack_entry& e = scope_stack[d];
    // The block's direct holder is skipped because check_cxx_redeclaration reports a clash with it
    // as an error.
    if (d == depth - 1 && condition_holder(depth) == d) continue;
    if (e.kind != sck_condition && !scope_flag(e, sfl_for_init)) continue;
    return b;
  }
  return nullptr;
}

// The search for a hidden condition declaration walks the name's bindings:
// made only when its remark would be seen.
bool remark_reported(int n, const source_position* pos) {
  // Starts from the default severity of a remark, lets the message controls change it, and
  // compares the result with the threshold in force at the position.
  int severity = ds_remark;
  effective_message_severity(n, &severity);
  return severity >= reporting_threshold_at(pos);
}

// The C++ checks made before the comparison; false after an error.
bool check_cxx_redeclaration(fe_symbol* s, int depth) {
  if (symbol_name_space[s->kind] != 2 || s->kind == sk_undefined) return true;
  // A name of the condition or for-initializer of the statement whose
  // block this is. A for statement's condition declaration and its body
  // (inside the condition's scope) share the scope of its init part.
  int holder = condition_holder(depth);
  // The condition of a for statement is itself checked against the init part one entry further
  // out, although its own scope is not a block.
  bool for_condition = scope_stack[depth].kind == sck_condition && holder >= 0 &&
                       scope_flag(scope_stack[holder], sfl_for_init);
  if (holder >= 0 && (scope_stack[depth].kind == sck_block || for_condition)) {
    int init_part = -1;
    // With the init part at entry 4, the condition at 5 and the body block at 6, the holder is 5
    // and init_part is 4. Without this second entry a body variable could repeat a name of the
    // init part unnoticed.
    if (scope_stack[depth].kind == sck_block && scope_stack[holder].kind == sck_condition && holder > 0 &&
        scope_flag(scope_stack[holder - 1], sfl_for_init))
      init_part = holder - 1;
    for (int h : {holder, init_part}) {
      if (h < 0 || !symbol_of_scope(s->identifier, h)) continue;
      error_at_str(scope_stack[h].kind == sck_condition ? 706 : 781, &s->position, s->identifier->name);
      return false;
    }
  }
  // A parameter redeclared in a catch clause of a function try block: the
  // handler's blocks are the two right inside the function's scope.
  if (function_scope_depth >= 0 && depth == scope_stack_depth && depth <= function_scope_depth + 2) {
    // The walk includes the function scope and ends at bindings further out. Handler parameters
    // made in the scope being entered are left out by the scope number test, as they are ordinary
    // redeclarations there. This diagnostic does not make the check fail.
    for (fe_symbol* b = s->identifier->binding; b && !bound_below(b, function_scope_depth);
         b = b->next_binding)
      if ((b->flags5 & sf5_function_try_handler) && b->scope_number != scope_stack[depth].number &&
          is_parameter_symbol(b)) {
        diag_at_str(strict_discretionary_severity, 1217, &s->position, s->identifier->name);
        break;
      }
  }
  // A template parameter of an enclosing template scope.
  if (!(s->kind == sk_type && s->extra == 1) && template_scope_depth >= 0) {
    for (int d = template_scope_depth; d >= 0; --d) {
      const scope_stack_entry& e = scope_stack[d];
      if (e.kind == sck_instantiation_context) break;  // an instance's scopes end here
      // The scope being entered is skipped: a clash between two parameters of one template is left
      // to the comparison in enter_symbol_in_scope.
      if (e.kind != sck_template_declaration || d == depth) continue;
      fe_symbol* p = symbol_of_scope(s->identifier, d);
      if (!p) continue;
      bool as_error = scope_flag(e, sfl_template_decl_context) || strict_error_severity == 6;
      if (as_error) {
        error_at_str(498, &s->position, s->identifier->name);
        return false;
      }
      warning_at_str(499, &s->position, s->identifier->name);
      // After a warning the search ends, so only the innermost template parameter of that name is
      // reported.
      break;
    }
  }
  return true;
}

// Message 257 names the earlier entity when both sides are types; other clashes give only the
// spelling.
void report_conflict(fe_symbol* existing, fe_symbol* s) {
  if (type_like(existing) && type_like(s))
    error_at_entity(257, &s->position, existing);
  else
    error_at_str(102, &s->position, s->identifier->name);
  last_entry_diagnosed = true;
}

}  // namespace

// The size also decides whether a scope has a member table at all: set_symbol_scope makes no row
// for a kind with size 0, such as a block, whose names are found through the binding chain.
int member_table_initial_size(int kind) {
  switch (kind) {
    case sck_file:
    case sck_namespace:
    case sck_namespace_extension:
      return 100;
    case sck_class_struct_union:
      return 30;
    case sck_class_reactivation:
      return 5;
    default:
      return 0;
  }
}

// --- Member tables --------------------------------------------------------------------

fe_symbol* find_symbol_in_scope_table(name_list_header* header, const identifier_entry* id) {
  // Returns the most recently entered symbol of the name; the rest follow through next_same_name.
  // The result is also null for a row emptied by removals.
  if (!header || !header->member_table) return nullptr;
  void** v = hash_table_find(header->member_table, id, false);
  return v ? static_cast<member_table_row*>(*v)->first : nullptr;
}

void enter_in_scope_table(name_list_header* header, fe_symbol* s, int kind) {
  // The table is made on the first entry, so a scope without names costs nothing. A kind of size 0
  // gets 30 if it is entered here directly.
  if (!header->member_table) {
    int size = member_table_initial_size(kind);
    header->member_table = create_hash_table(0, size ? size : 30, row_hash, row_equal);
  }
  // Searching with true makes a slot for a missing identifier; a null slot therefore means that
  // the row has still to be made.
  void** v = hash_table_find(header->member_table, s->identifier, true);
  if (!*v) {
    auto* row = static_cast<member_table_row*>(alloc_in_region(sizeof(member_table_row), 0));
    row->identifier = s->identifier;
    *v = row;
  }
  auto* row = static_cast<member_table_row*>(*v);
  s->next_same_name = row->first;
  row->first = s;
}

// Takes s out of the row for its name. The row itself stays, with a null first symbol if s was the
// only one, and a symbol that is not there changes nothing.
void find_overload_in_scope_table(name_list_header* header, fe_symbol* s) {
  if (!header || !header->member_table) return;
  void** v = hash_table_find(header->member_table, s->identifier, false);
  if (!v) return;
  auto* row = static_cast<member_table_row*>(*v);
  for (fe_symbol** link = &row->first; *link; link = &(*link)->next_same_name) {
    if (*link != s) continue;
    *link = s->next_same_name;
    s->next_same_name = nullptr;
    return;
  }
}

// --- Scope of a symbol ------------------------------------------------------------------

name_list_header* set_symbol_scope(int depth, fe_symbol* s) {
  // Gives s its scope number, adds it to the scope's list and, for kinds that have one, the member
  // table. The list is returned even if s was not added; null means that s went on the unscoped
  // list or was not bound.
  name_list_header* list = nullptr;
  int kind = -1;
  if (depth == -1) {
    // At depth -1 the parent selects the list, so it must be set before the call. A class member
    // keeps the scope number it came with.
    if (symbol_is_member(s) && s->parent) {
      list = class_member_names(static_cast<il_type*>(s->parent));
      kind = sck_class_struct_union;
    } else if (s->parent) {
      auto* ns = static_cast<il_namespace*>(s->parent);
      if (ns->header.symbol && ns->header.symbol->supplement) {
        list = &static_cast<symbol_namespace_supplement*>(ns->header.symbol->supplement)->names;
        s->scope_number = ns->namespace_scope ? ns->namespace_scope->number : -1;
        kind = sck_namespace;
      }
    } else {
      s->scope_number = -1;
    }
  } else {
    scope_stack_entry& e = scope_stack[depth];
    s->scope_number = e.number;
    list = entry_names(&e);
    kind = e.kind;
    // Must run before the test of symbol_not_bound below, since it may mark s as not bound and so
    // keep it off the list and out of the table.
    if (type_modes.cplusplus && kind == sck_class_struct_union) apply_class_name_rule(e, s);
  }
  s->next_in_scope = s->prev_in_scope = nullptr;
  if (symbol_not_bound(s)) return list;
  if (list) {
    link_into_list(list, s);
    if (member_table_initial_size(kind)) enter_in_scope_table(list, s, kind);
  } else {
    // Symbols without a scope list are kept on a global list with the same two links, in order of
    // entry.
    s->prev_in_scope = unscoped_symbols_tail;
    if (unscoped_symbols_tail)
      unscoped_symbols_tail->next_in_scope = s;
    else
      unscoped_symbols_head = s;
    unscoped_symbols_tail = s;
  }
  return list;
}

// --- Hiding rules ------------------------------------------------------------------------

bool symbols_may_coexist(fe_symbol* e, fe_symbol* s, fe_symbol** insert_after, int depth, bool silent,
                         bool* replace) {
  // Tells whether s may be entered beside e, an earlier symbol of the same scope and name space.
  // The rules are tried in order and the first that applies decides, so moving one can change the
  // outcome of others. insert_after is written only by rule 10 and replace only by rule 11; silent
  // suppresses the messages but not the decision.
  const front_end_settings& S = fe_settings;
  // 1. An error symbol stands aside.
  if (e->kind == sk_undefined) return true;
  // 2. Old dialects: a declaration may hide a parameter.
  bool old_dialect = S.cfront_2_1_mode || S.cfront_3_0_mode || S.language_dialect == dialect_knr_c ||
                     (S.gnu_c_mode && S.gnu_version < 30400);
  if (old_dialect && is_parameter_symbol(e) && !is_parameter_symbol(s)) {
    if (!silent) warning_at_str(462, &s->position, s->identifier->name);
    return true;
  }
  // 3. A field hides a field of an anonymous member.
  bool anonymous_rule = S.gnu_c_mode || (type_modes.cplusplus && fe_switch(opt_nonstd_anonymous_unions));
  if (anonymous_rule && e->kind == sk_field && s->kind == sk_field &&
      (e->flags5 & sf5_anonymous_member_field)) {
    // The flag on s limits this to one warning, even if s is compared with several such fields.
    if (!silent && !(s->flags3 & sf3_warned)) {
      warning_at_entity(s, 1235, &e->position);
      s->flags3 |= sf3_warned;
    }
    return true;
  }
  // 4. C++ from here; a namespace conflicts with anything.
  if (!type_modes.cplusplus) return false;
  if (e->kind == sk_namespace || s->kind == sk_namespace) return false;
  // 5. Microsoft: a variable hiding a for-initializer variable.
  if (S.microsoft_mode && S.microsoft_version > 1299 && e->kind == sk_variable && s->kind == sk_variable &&
      (e->flags2 & sf2_for_init) && fe_switch(opt_old_for_init)) {
    if (!silent) {
      start_error_at(1214, &s->position);
      diag_supplement_pos(1210, &e->position);
      end_diag_group();
    }
    return true;
  }
  // 6. Pragma-class scopes.
  if (depth >= 0 && depth <= scope_stack_depth && scope_stack[depth].kind == sck_pragma) {
    bool tag_s = is_tag(s);
    if (e->kind == sk_type && tag_s) return true;
    if ((e->flags4 & 0x02) && e->kind == sk_type && !tag_s) return true;
  }
  // 7. An enum first declared forward, declared again.
  if (e->kind == sk_enum && s->kind == sk_enum && e->supplement &&
      (static_cast<symbol_enum_supplement*>(e->supplement)->flags & esf_forward_declared) &&
      (S.microsoft_mode || S.std_version >= 201103L))
    return true;
  // 8. Duplicates of an instantiation, the injected class name, one type.
  if (depth >= 0 && depth <= scope_stack_depth && scope_stack[depth].kind == sck_template_instantiation)
    return true;
  // An extra of 1 marks the injected class name, which yields to any later member that passed
  // apply_class_name_rule.
  if (e->kind == sk_type && e->extra == 1) return true;
  if (same_type_symbols(e, s)) return true;
  // 9. g++: a declaration hiding a handler parameter.
  if (S.gnu_cpp_mode && (e->flags5 & sf5_handler_param)) {
    if (!silent) warning_at_str(1224, &s->position, s->identifier->name);
    return true;
  }
  // 10. A tag and a non-type of one name both stand; the non-type is found
  // first.
  // A using-declaration stands for what it names.
  // (One still being made has no target yet: itself.)
  const fe_symbol* et = symbol_target(e) ? symbol_target(e) : e;
  const fe_symbol* st = symbol_target(s) ? symbol_target(s) : s;
  bool e_tag = is_tag(et) || (et->kind == sk_type && (et->flags5 & sf5_tag_typedef));
  bool s_tag = is_tag(st) || (st->kind == sk_type && (st->flags5 & sf5_tag_typedef));
  // For struct stat followed by a function stat, insert_after is left alone and the function goes
  // in front of the tag. For the function first and the struct second, insert_after becomes the
  // function and the tag goes behind it. Either way lookup meets the function first. If the other
  // side is a type or class template, the later rules decide.
  if (e_tag != s_tag) {
    const fe_symbol* other = e_tag ? st : et;
    if (!type_like(other) && other->kind != sk_class_template) {
      if (!e_tag) *insert_after = e;
      return true;
    }
  }
  // 11. Using-declarations.
  if (s->kind == sk_projection && !(s->flags2 & sf2_member_projection) &&
      !(e->flags5 & sf5_using_declaration)) {
    // Asks the caller to remove e, so the using-declaration takes its place instead of standing
    // beside it. An e that came from a using-declaration itself is not displaced by this rule.
    if (replace) *replace = true;
    return true;
  }
  // A member projection entered while a class is reopened may stand beside an existing constant or
  // function, which is marked with bit 0x02 of flags4.
  if (s->kind == sk_projection && (s->flags2 & sf2_member_projection) && depth >= 0 &&
      depth <= scope_stack_depth && scope_stack[depth].kind == sck_class_reactivation &&
      (e->kind == sk_constant || is_function_symbol(e))) {
    e->flags4 |= 0x02;
    return true;
  }
  // 13. Property accessors.
  if ((e->flags3 & sf3_warned) && accessor_special_kind(e) >= 12 && accessor_special_kind(e) <= 16)
    return true;
  return false;
}

bool enter_symbol_in_scope(fe_symbol* s, int depth, bool silent) {
  // Needs the scope number that set_symbol_scope assigns, because earlier declarations are
  // recognized by it. False means that a clash was found, yet s is linked all the same; callers
  // must not take it as a sign that s is absent.
  last_entry_diagnosed = false;
  if (symbol_not_bound(s)) return true;
  identifier_entry* id = s->identifier;
  s->binding_depth = depth;
  // Without a scope there is nothing to compare with: s goes to the front of one chain, unchecked.
  if (depth == -1) {
    if (symbol_is_member(s) || second_chain_switch) {
      link_on_member_chain(s);
    } else {
      s->next_binding = id->binding;
      id->binding = s;
    }
    return true;
  }
  scope_stack_entry& entry = scope_stack[depth];
  bool ok = true;
  fe_symbol* insert_after = nullptr;
  fe_symbol* hidden_declaration = nullptr;
  if (type_modes.cplusplus && !silent) {
    // Looked up before s is linked. Once s were on the chain, the walk would meet it first, fail
    // to find its scope among the outer ones and stop. The search is skipped if neither remark
    // would be shown.
    if (depth == scope_stack_depth && s->kind == sk_variable && function_scope_depth >= 0 &&
        (remark_reported(1363, &s->position) || remark_reported(2508, &s->position)))
      hidden_declaration = hidden_condition_declaration(s, depth);
    if (!check_cxx_redeclaration(s, depth)) {
      ok = false;
      last_entry_diagnosed = true;
    }
  }
  bool replace = false;
  if ((entry.kind == sck_file || entry.kind == sck_namespace_extension) &&
      (entry_names(&entry)->flags & 0x01)) {
    // This chain mixes scopes in no fixed order, so symbols of other scopes are skipped and do not
    // end the walk.
    for (fe_symbol* e = id->member_binding; e; e = e->next_binding) {
      if (e->scope_number != entry.number ||
          symbol_name_space[e->kind] != symbol_name_space[s->kind])
        continue;
      // The place asked for by rule 10 is dropped here, as s goes to the front of this chain in
      // any case.
      fe_symbol* ignored = nullptr;
      if (!symbols_may_coexist(e, s, &ignored, depth, silent, &replace)) {
        if (!silent) report_conflict(e, s);
        ok = false;
        break;
      }
      if (replace) {
        // The loop must end after this, since removing e clears the link it would continue from.
        remove_symbol(e);
        break;
      }
    }
    link_on_member_chain(s);
  } else {
    // Pass over the leading symbols of deeper open scopes.
    fe_symbol* cur = id->binding;
    // With the stack at 7 and s entered at 4, the leading symbols of entries 7, 6 and 5 are
    // passed. insert_after ends as the last of them, so s lands behind the deeper declarations and
    // the chain stays ordered from the innermost out.
    for (int d = scope_stack_depth; d > depth; --d) {
      while (cur && cur->scope_number == scope_stack[d].number) {
        insert_after = cur;
        cur = cur->next_binding;
      }
    }
    // Symbols of one scope stand together on this chain, so the first one with another number ends
    // the comparison.
    for (fe_symbol* e = cur; e && e->scope_number == entry.number; e = e->next_binding) {
      if (symbol_name_space[e->kind] != symbol_name_space[s->kind]) continue;
      if (!symbols_may_coexist(e, s, &insert_after, depth, silent, &replace)) {
        ok = false;
        // A silent clash leaves insert_after as it was, so s is placed in front of e and found
        // first; a reported one is placed behind e.
        if (silent) break;
        report_conflict(e, s);
        insert_after = e;  // the first declaration stays the one found
        break;
      }
      if (replace) {
        if (insert_after == e) insert_after = nullptr;
        remove_symbol(e);
        break;
      }
    }
    if (insert_after) {
      s->next_binding = insert_after->next_binding;
      insert_after->next_binding = s;
    } else {
      s->next_binding = id->binding;
      id->binding = s;
    }
  }
  // The remark about hiding is held back until the entry succeeded, so a declaration already in
  // error gets no second message.
  if (hidden_declaration && ok && !last_entry_diagnosed)
    remark_at_entity((hidden_declaration->flags2 & sf2_for_init) ? 1363 : 2508, &s->position,
                     hidden_declaration);
  return ok;
}

// --- Entering ------------------------------------------------------------------------------

void enter_symbol(int depth, fe_symbol* s, bool silent) {
  last_entry_diagnosed = false;
  set_symbol_scope(depth, s);
  // enter_symbol_in_scope resets last_entry_diagnosed, so an error from the class name rule is
  // saved here and restored afterwards. It also makes the second step silent, which avoids two
  // errors for one declaration.
  bool diagnosed = last_entry_diagnosed;
  enter_symbol_in_scope(s, depth, silent || diagnosed);
  if (diagnosed) last_entry_diagnosed = true;
  xref_record(s, 0x3, &s->position);
}

void enter_symbol_at_depth(int depth, fe_symbol* s) { enter_symbol(depth, s, false); }
void enter_symbol_unscoped(fe_symbol* s) { enter_symbol(-1, s, false); }
void enter_symbol_in_decl_scope(fe_symbol* s) { enter_symbol(declaration_scope_depth, s, false); }

fe_symbol* declare_symbol(identifier_entry* id, source_position position, symbol_kind kind,
                          int depth, bool silent) {
  fe_symbol* s = alloc_symbol(kind, id, position);
  enter_symbol(depth, s, silent);
  return s;
}

// Makes the symbol and ties it to the locator, but does not enter it; declare_symbol_for_locator
// does both.
fe_symbol* make_symbol_from_locator(symbol_kind kind, name_locator* l) {
  fe_symbol* s = alloc_symbol(kind, l->identifier, l->position);
  l->symbol = s;
  l->qual_flags &= static_cast<uint8_t>(~lqf_qualified);
  if (l->state_flags & nls_in_error) {
    // After an error in the name, the symbol still gets a parent for later use but is kept
    // unbound, so it cannot be found or clash with real declarations.
    s->flags1 |= sf1_not_bound;
    if (l->name_flags & lnf_class_qualified) {
      auto* q = static_cast<il_type*>(l->qualifier);
      il_type* cls = skip_typerefs(q);
      // A template parameter used as the qualifier has no class of its own, so its dependent class
      // serves as the parent.
      if (cls && cls->kind == tk_template_param) cls = dependent_class_for_type(cls);
      if (cls && is_class_type(cls)) {
        s->parent = cls;
        s->flags1 |= sf1_is_member;
      }
    } else {
      s->parent = l->qualifier;
    }
  }
  return s;
}

fe_symbol* declare_symbol_for_locator(name_locator* l, symbol_kind kind, int depth, bool silent) {
  fe_symbol* s = make_symbol_from_locator(kind, l);
  enter_symbol(depth, s, silent);
  return s;
}

fe_symbol* make_kind18_symbol_from_locator(name_locator* l) {
  return make_symbol_from_locator(sk_parameter, l);
}

fe_symbol* make_type_symbol_like(symbol_kind kind, const fe_symbol* like) {
  // Copies identifier, position, scope number, parent and membership, but enters nothing: the new
  // symbol is on no chain or list, and its data is left to the caller.
  fe_symbol* s = alloc_symbol(kind, like->identifier, like->position);
  s->scope_number = like->scope_number;
  s->parent = like->parent;
  s->flags1 |= like->flags1 & sf1_is_member;
  return s;
}

fe_symbol* make_routine_symbol_like(symbol_kind kind, const fe_symbol* like) {
  return make_type_symbol_like(kind, like);
}

fe_symbol* make_unnamed_namespace_symbol() {
  fe_symbol* s = alloc_symbol(sk_namespace, unnamed_identifier(unnamed_namespace), current_token.position);
  if (scope_stack_depth >= 0) s->scope_number = scope_stack[scope_stack_depth].number;
  return s;
}

fe_symbol* declare_injected_class_name(fe_symbol* class_symbol) {
  fe_symbol* s = alloc_symbol(sk_type, class_symbol->identifier, class_symbol->position);
  // Must be set before the entry, since apply_class_name_rule would otherwise reject a member
  // named like its class with error 281. The class scope must be the innermost open one, because
  // the name is entered at scope_stack_depth.
  s->extra = 1;
  s->data = class_symbol->data;
  if (class_symbol->data) set_member_parent_class(s, nullptr, static_cast<il_type*>(class_symbol->data));
  enter_symbol(scope_stack_depth, s, true);
  if (auto* cs = static_cast<symbol_class_supplement*>(class_symbol->supplement)) cs->injected_name = s;
  return s;
}

fe_symbol* declare_prototype_scope_name(name_locator* l, il_type* type) {
  fe_symbol* s = declare_symbol_for_locator(l, sk_type, declaration_scope_depth, false);
  s->data = type;
  // Warns about a type first named inside a function prototype, unless the type is already in
  // error.
  if (declaration_scope_depth >= 0 && scope_stack[declaration_scope_depth].kind == sck_func_prototype &&
      type && !is_error_type(type))
    warning_at(232, &s->position);
  return s;
}

fe_symbol* declare_builtin_class_tag(const char* name, il_type* cls) {
  identifier_entry* id = intern_identifier(name, std::strlen(name));
  fe_symbol* s = alloc_symbol(is_union_type(cls) ? sk_union : sk_class_or_struct, id, null_source_position);
  s->data = cls;
  set_il_entity_name_from_symbol(&cls->header, s);
  return s;
}

fe_symbol* declare_symbol_by_name(const char* text, size_t length, symbol_kind kind, int depth) {
  return declare_symbol(intern_identifier(text, length), null_source_position, kind, depth,
                        false);
}

fe_symbol* enter_keyword(const char* text, uint16_t token_kind) {
  fe_symbol* s = declare_symbol_by_name(text, std::strlen(text), sk_keyword, -1);
  // The token kind is stored as the pointer value itself: kind 90 gives a pointer equal to 90. It
  // must be cast back to an integer and not dereferenced.
  s->data = reinterpret_cast<void*>(static_cast<uintptr_t>(token_kind));
  return s;
}

// --- Removing -------------------------------------------------------------------------------

void unbind_symbol(fe_symbol* s) {
  // These extern kinds are left alone, as are symbols that were not bound at all.
  if (symbol_not_bound(s) || s->kind == sk_extern_variable || s->kind == sk_extern_routine)
    return;
  // The flag selects the chain; if it were wrong, the search would run through the other chain and
  // s would stay bound.
  if (s->flags5 & sf5_on_member_chain)
    unlink_from_member_chain(s);
  else
    unlink_from_chain(&s->identifier->binding, s);
}

bool symbol_on_member_chain(const fe_symbol* s) { return s->flags5 & sf5_on_member_chain; }

void push_second_chain_binding(fe_symbol* s) { link_on_member_chain(s); }

void unbind_second_chain_symbol(fe_symbol* s) { unlink_from_member_chain(s); }

void remove_from_scope_list(fe_symbol* s) {
  if (s->scope_number == -1) {
    // A temporary header lets unlink_from_list work on the global list; both ends are written back
    // because either may have changed.
    name_list_header unscoped{unscoped_symbols_head, nullptr, unscoped_symbols_tail, nullptr, 0, 0};
    unlink_from_list(&unscoped, s);
    unscoped_symbols_head = unscoped.first;
    unscoped_symbols_tail = unscoped.last;
    return;
  }
  // Only open scopes are searched, so for a scope that has closed nothing is unlinked.
  for (int d = scope_stack_depth; d >= 0; --d) {
    scope_stack_entry& e = scope_stack[d];
    if (e.number != s->scope_number) continue;
    name_list_header* h = entry_names(&e);
    unlink_from_list(h, s);
    if (member_table_initial_size(e.kind)) find_overload_in_scope_table(h, s);
    return;
  }
}

void remove_symbol(fe_symbol* s) {
  // Takes s off its identifier's chain, then out of the scope's list and table. The symbol's
  // storage is not released, so pointers to it stay usable.
  unbind_symbol(s);
  remove_from_scope_list(s);
}

// --- Makers ----------------------------------------------------------------------------------

fe_symbol* make_unnamed_symbol(symbol_kind kind, source_position position) {
  fe_symbol* s = alloc_symbol(kind, unnamed_identifier(unnamed_decl_scope), position);
  // Records the scope number without entering the symbol, so it appears in no list and no lookup
  // chain.
  if (declaration_scope_depth >= 0) s->scope_number = scope_stack[declaration_scope_depth].number;
  return s;
}

fe_symbol* make_unnamed_symbol_in_scope(symbol_kind kind, source_position position,
                                        int32_t scope_number) {
  fe_symbol* s = alloc_symbol(kind, unnamed_identifier(unnamed_with_scope_number), position);
  s->scope_number = scope_number;
  return s;
}

fe_symbol* make_symbol_in_decl_scope(source_position position, symbol_kind kind) {
  fe_symbol* s = alloc_symbol(kind, new_unnamed_identifier(), position);
  if (declaration_scope_depth >= 0) s->scope_number = scope_stack[declaration_scope_depth].number;
  return s;
}

fe_symbol* error_symbol_for_identifier(identifier_entry* id, source_position position) {
  // An identifier's error symbol is made once and reused, so repeated errors on a name share it.
  // Rule 1 of symbols_may_coexist lets a real declaration be entered beside it.
  for (fe_symbol* s = id->member_binding; s; s = s->next_binding)
    if (s->kind == sk_undefined && s->scope_number == -1 && !symbol_is_member(s)) return s;
  fe_symbol* s = alloc_symbol(sk_undefined, id, position);
  link_on_member_chain(s);
  return s;
}

fe_symbol* copy_symbol_into_scope(const fe_symbol* s, int depth) {
  auto* c = static_cast<fe_symbol*>(alloc_in_region(sizeof(fe_symbol), 0));
  *c = *s;
  // The copied links belong to the original's neighbours and are cleared. The flag goes too,
  // because enter_symbol may put the copy on the other chain and unbind_symbol would then search
  // the wrong one. Data and supplement remain shared with the original.
  c->next_binding = c->next_in_scope = c->prev_in_scope = c->next_same_name = nullptr;
  c->flags5 &= static_cast<uint8_t>(~sf5_on_member_chain);
  enter_symbol(depth, c, false);
  return c;
}

fe_symbol* declare_builtin_namespace(const char* name) {
  identifier_entry* id = intern_identifier(name, std::strlen(name));
  fe_symbol* s = alloc_symbol(sk_namespace, id, null_source_position);
  // Stands if no scope is open yet; otherwise the entry at depth 0 replaces it with the file
  // scope's number.
  s->scope_number = 0;
  il_namespace* ns = make_namespace_entry(false);
  ns->header.symbol = s;
  ns->header.name = id->name;
  s->data = ns;
  auto* supp = static_cast<symbol_namespace_supplement*>(s->supplement);
  supp->entity = ns;
  if (scope_stack_depth >= 0) {
    il_scope* file = scope_stack[0].scope;
    ns->header.parent_scope = file;
    if (file) {
      // Appended at the end, so the file scope's namespaces stay in order of creation.
      il_namespace** link = &file->namespaces;
      while (*link) link = &(*link)->next;
      *link = ns;
    }
    enter_symbol(0, s, false);
  }
  // Opened and closed at once, after the entity is linked to its parent scope, so the caller's
  // current scope is the same afterwards.
  push_namespace_scope(ns);
  pop_scope();
  return s;
}

fe_symbol* declare_std_namespace() { return declare_builtin_namespace("std"); }
fe_symbol* declare_cxxabiv1_namespace() { return declare_builtin_namespace("__cxxabiv1"); }
