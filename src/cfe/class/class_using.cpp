// Member using-declarations and alias declarations in classes.
#include "cfe/class/class_using.h"

#include <cstring>

#include "cfe/class/access_control.h"
#include "cfe/class/class_specifier.h"
#include "cfe/class/decl_records.h"
#include "cfe/class/inheriting_ctors.h"
#include "cfe/decl/elaborated_types.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_state.h"
#include "cfe/decl/type_names.h"
#include "cfe/decl/typedefs.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/diag/line_map.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/symbols.h"
#include "cfe/names/token_lookup.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Handles the three ways a class body can name something through "using" or a qualified name:
// alias declarations, member using-declarations and the older access declarations such as "B::f;".
// Aliases become typedef members. The other two share parse_member_using_name, which checks the
// named member and enters projections of it into the class, or hands a constructor name to the
// inheriting constructor code. The callers raise the ";" stop token, and each path lowers it again
// once, before the ";" is consumed.
bool is_function_symbol(const fe_symbol* t) {
  return t && (t->kind == sk_member_function || t->kind == sk_routine || t->kind == sk_overloaded_function);
}

uint8_t this_qualifiers(const il_routine* r) {
  const il_type* t = skip_typerefs(r->type);
  // A type without a supplement gives 0, so it compares equal to a function with no qualifiers.
  return t && t->kind == tk_routine && t->routine.routine_supplement ? t->routine.routine_supplement->member_qualifiers
                                                                        : 0;
}

// Whether the class's own functions of the name (not projections) include
// one with the parameters and qualifiers of r: that one hides r.
bool hidden_by_own_function(fe_symbol* existing, const il_routine* r) {
  bool hidden = false;
  auto test = [&](fe_symbol* s) {
    // Projections have another symbol kind and are passed over, so only functions the class
    // declares itself can hide one.
    if (s->kind != sk_member_function || !s->data) return;
    const auto* own = static_cast<const il_routine*>(s->data);
    // Both parts must match: if the class declares "void f(int)", a base's "f(int)" is hidden but
    // its "f(int) const" is not.
    if (this_qualifiers(own) == this_qualifiers(r) && routine_parameters_equivalent(own->type, r->type, 0, nullptr))
      hidden = true;
  };
  if (!existing) return false;
  if (existing->kind == sk_overloaded_function) {
    for (fe_symbol* m = static_cast<fe_symbol*>(existing->data); m; m = m->next_binding) test(m);
  } else {
    test(existing);
  }
  return hidden;
}

// The projection of one base member into the class.
fe_symbol* project(fe_symbol* member, il_type* cls, il_base_class* base, uint8_t access, const source_position* pos) {
  fe_symbol* p = make_member_projection(member, cls, base, nullptr, false);
  // Position and access come from the using-declaration, not from the base member: a protected
  // member named under "public:" becomes public in this class.
  p->position = *pos;
  p->flags5 |= sf5_using_declaration;
  set_projection_access(p, access);
  return p;
}

void parse_alias_in_class(class_def_state* cs) {
  // Copied before next_token replaces the current token; the symbol is cleared so that the alias
  // is declared as a new name.
  name_locator name = current_token.locator;
  name.position = current_token.position;
  name.symbol = nullptr;
  next_token();
  decl_parse_state state;
  start_decl_parse_state(&state);
  state.member_class = cs->cls;
  if (token_starts_attribute()) append_attributes(&state.trailing_attributes, scan_attributes(6));
  if (require_token(tok_equal, 704)) {
    bool defined = false;
    template_binding_probe probe;
    // The probe is installed only around the scan of the type, and a count above zero afterwards
    // is recorded in the state for declare_typedef.
    install_template_binding_probe(&probe);
    il_type* type = scan_type_name(&defined);
    remove_template_binding_probe(&probe);
    state.type_names_template_binding = probe.params > 0;
    state.declared_type = state.specifier_type = type;
    // With the storage class set to typedef, "using T = int;" goes through the same declaration
    // path as "typedef int T;".
    state.sclass = state.storage_class_written = sc_typedef;
    fe_symbol* s = declare_typedef(&name, &state, cs->cls);
    int kind = 0;
    void* entry = s && s->identifier ? symbol_il_entry(s, &kind) : nullptr;
    il_entity_header* h = entry ? entity_header_of(static_cast<il_entry_kind>(kind), entry) : nullptr;
    if (s && s->identifier) set_member_parent_class(s, h, cs->cls);
    // Only the access bits are replaced; the other bits of the byte stay as they were.
    if (h) h->flags1 = static_cast<uint8_t>((h->flags1 & ~ehf1_access_mask) | (cs->current_access & ehf1_access_mask));
  }
}

}  // namespace

namespace {

// The qualified name of a using-declaration (after "using" and
// "typename") or of an access declaration, up to and including ";".
void parse_member_using_name(class_def_state* cs, bool typename_written) {
  il_type* cls = cs->cls;
  if (current_token.kind == tok_colon_colon || current_token.kind == tok_decltype) scan_qualified_name(0, nullptr);
  if (current_token.kind != tok_identifier) {
    error_at(40, &current_token.position);
    // The stop token raised by the caller is lowered on this early exit too, or it would stay
    // raised for the rest of the class.
    skip_to_stop_token();
    lower_stop_token(tok_semicolon);
    accept_token(tok_semicolon);
    return;
  }
  source_position at = current_token.position;
  bool error = false;
  fe_symbol* found = lookup_token_name(0, lkc_using, &error);
  // The locator is copied before the token is passed; all checks below work on the copy.
  name_locator name = current_token.locator;
  next_token();
  lower_stop_token(tok_semicolon);
  require_token(tok_semicolon, 65);
  // Tested only after the ";" has been consumed, so that parsing resumes at the next member
  // whatever the errors here and below.
  if (error) return;
  if (cls->kind == tk_union) {
    error_at(1035, &at);
    return;
  }
  il_type* qualifier = locator_class_qualifier(&name);
  if (!qualifier) {
    error_at(740, &at);
    return;
  }
  // "B::B" names B's constructors, as does "T::T" with T a typedef or an
  // alias of B (the last qualifier as written is the name).
  il_type* named_class = skip_typerefs(qualifier);
  const char* last_qualifier = qualifier_record_text(name.qualifier_record);
  // The name counts as a constructor's when lookup marked it so, when it repeats the last
  // qualifier as written, or when it is the qualifier class's own name. The last two exclude "~",
  // so "B::~B" goes on to the destructor error.
  bool constructor_name = (name.state_flags & nls_constructor_name) ||
                          (last_qualifier && name.identifier && !(name.qual_flags & lqf_destructor) &&
                           std::strcmp(last_qualifier, name.identifier->name) == 0) ||
                          (named_class && named_class->header.symbol && name.identifier &&
                           named_class->header.symbol->identifier == name.identifier &&
                           !(name.qual_flags & lqf_destructor));
  // Decided before the test of found, so inheriting constructors does not depend on the lookup
  // having produced a symbol.
  if (constructor_name) {
    declare_inheriting_constructor_use(cs, qualifier, &at);
    return;
  }
  if (!found) return;
  if (typename_written && !symbol_names_type(symbol_target(found))) {
    error_at_entity(759, &at, symbol_target(found));
    return;
  }
  if (name.qual_flags & lqf_destructor) {
    error_at(1026, &at);
    return;
  }
  // Naming the class itself gives no base, so it ends in the same error 265 as an unrelated class.
  il_base_class* base = classes_are_same(qualifier, cls) ? nullptr : find_base_class(cls, qualifier);
  if (!base) {
    error_at(265, &at);
    return;
  }
  if (lookup_result_is_ambiguous(found)) {
    error_at_entity(267, &at, found);
    return;
  }
  fe_symbol* target = symbol_target(found);
  if (!is_member_accessible(found, qualifier)) {
    diag_at_entity(ds_discretionary, 266, &at, target);
    return;
  }
  // The same name without its qualifier, so that the lookup and the later entry treat it as a
  // plain member name of this class.
  name_locator here = name;
  here.qual_flags = 0;
  here.qualifier = nullptr;
  here.name_flags &= static_cast<uint8_t>(~lnf_class_qualified);
  here.symbol = nullptr;
  fe_symbol* existing = lookup_in_current_scope(lkf_projections, &here);
  // Ambiguity carriers, undefined symbols and symbols that are not class members do not count as
  // an earlier declaration.
  if (existing && (is_result_carrier(existing) || existing->kind == sk_undefined || !symbol_is_member(existing)))
    existing = nullptr;
  if (existing && symbol_target(existing) == target) {
    // The same member again: only a change of its access is an error.
    if (existing->kind == sk_projection && projection_access(existing) != cs->current_access)
      error_at_entity(722, &at, target);
    return;
  }
  // Only functions may share a name: a data member f in the class and a base function f give error
  // 102.
  if (existing && !(is_function_symbol(symbol_target(existing)) && is_function_symbol(target))) {
    error_at_str(102, &at, name.identifier ? name.identifier->name : "");
    return;
  }
  auto add = [&](fe_symbol* member) {
    // The class's own matching function wins silently; the other overloads are still brought in.
    if (member->kind == sk_member_function && member->data &&
        hidden_by_own_function(existing, static_cast<il_routine*>(member->data)))
      return;
    fe_symbol* p = project(member, cls, base, cs->current_access, &at);
    // The captured existing is updated each time: the first projection is entered as a new name,
    // and the following overloads join it in one set.
    if (existing)
      existing = add_to_overload_set(existing, p, false, nullptr);
    else {
      enter_symbol_with_locator_name(&here, p);
      existing = p;
    }
  };
  if (target->kind == sk_overloaded_function) {
    // An entry of the base's set may itself be a projection, so each is followed to its target
    // before it is projected into this class.
    for (fe_symbol* m = static_cast<fe_symbol*>(target->data); m; m = m->next_binding) add(symbol_target(m));
  } else {
    add(target);
  }
}

}  // namespace

void parse_member_using_declaration(class_def_state* cs) {
  next_token();  // "using"
  raise_stop_token(tok_semicolon);
  // An unqualified identifier followed by "=" or an attribute is an alias, as in "using T = int;".
  // Anything else, including a name already scanned as qualified, is a using-declaration.
  if (current_token.kind == tok_identifier && !(current_token.locator.qual_flags & lqf_qualified)) {
    token_kind next = next_token_kind();
    if (next == tok_equal || next == tok_attribute || next == tok_lbracket) {
      parse_alias_in_class(cs);
      lower_stop_token(tok_semicolon);
      require_token(tok_semicolon, 65);
      return;
    }
  }
  bool typename_written = accept_using_typename();
  parse_member_using_name(cs, typename_written);
}

bool starts_access_declaration() {
  // Not a pure test: it scans the qualified name into the current token, and a caller that gets
  // false continues from that token.
  if (current_token.kind == tok_colon_colon ||
      (current_token.kind == tok_identifier && next_token_kind() == tok_colon_colon))
    scan_qualified_name(0, nullptr);
  return current_token.kind == tok_identifier && (current_token.locator.qual_flags & lqf_qualified) &&
         next_token_kind() == tok_semicolon;
}

void parse_access_declaration(class_def_state* cs) {
  // Matches the lowering inside parse_member_using_name. There is no "using" to skip, and the name
  // has already been scanned by starts_access_declaration.
  raise_stop_token(tok_semicolon);
  parse_member_using_name(cs, false);
}
