// Elaborated type names: the tag after a class key or "enum", the scope a
// new tag goes into, and the interned types of "__unresolved_type".
#include "cfe/decl/elaborated_types.h"

#include "cfe/template/dependent_names.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"

#include <map>
#include <utility>

#include "cfe/il/il_scope_lists.h"
#include "cfe/decl/class_head.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/class_lookup.h"
#include "cfe/decl/member_definitions.h"
#include "cfe/decl/declarator_ids.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/token_lookup.h"
#include "cfe/names/use_marking.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_results.h"
#include "cfe/class/base_lookup.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/il/il_shared_types.h"

namespace {

// Lookup option: the name follows a class key or "enum".

std::map<std::pair<std::uint32_t, std::uint32_t>, il_type*> unresolved_types;

bool is_declaration_scope_kind(scope_kind k) {
  return k == sck_file || k == sck_block || k == sck_namespace || k == sck_namespace_extension ||
         k == sck_function || (cpp_mode() && k == sck_class_struct_union);
}

bool integer_operand(std::uint32_t* out) {
  il_constant c{};
  token_kind next = next_token_kind();
  bool ok;
  if (current_token.kind == tok_int_constant && (next == tok_comma || next == tok_rparen)) {
    c = current_token.constant;
    next_token();
    ok = true;
  } else {
    ok = scan_integral_constant_expression_simple(&c);
  }
  if (!ok || c.kind != ck_integer) {
    error_at(663, &error_position);
    *out = 0;
    return false;
  }
  if (c.integer_value.bits > 0xffffffffu) {
    // Mended: an ordinary error, not an internal one.
    error_at(663, &error_position);
    *out = 0;
    return false;
  }
  *out = static_cast<std::uint32_t>(c.integer_value.bits);
  return true;
}

}  // namespace

int tag_declaration_scope_index() {
  bool prototype_tags = c_mode() && fe_settings.sw[opt_func_prototype_tags];
  int d = declaration_scope_depth;
  while (d > 0) {
    scope_kind k = scope_stack[d].kind;
    if (is_declaration_scope_kind(k) || (prototype_tags && k == sck_func_prototype)) break;
    --d;
  }
  return d < 0 ? 0 : d;
}

namespace {

// C++11 class modifiers between a class's name and its body: "final" is a
// modifier only when the body (or base clause) follows; otherwise it names
// a declarator ("struct S final;" declares a variable "final").
void scan_class_modifiers(elaborated_lookup* result, int symbol_kind) {
  if (!cpp11_mode() || symbol_kind == sk_enum) return;
  bool seen = false;
  while (current_token.kind == tok_identifier && token_is_identifier("final")) {
    token_kind second = tok_error;
    token_kind next = peek_two_token_kinds(&second, tok_identifier);
    bool modifier = next == tok_lbrace || next == tok_colon;
    // "final final {": the first is the modifier only if the second is one.
    if (!modifier && !(next == tok_identifier && (second == tok_lbrace || second == tok_colon))) return;
    if (seen) discretionary_error_at(&current_token.position, 1466);
    seen = true;
    result->final_class = true;
    next_token();
  }
}

// The tag after "A::": a member of A (a definition of it follows, or a
// reference to it).
fe_symbol* scan_member_tag_name(elaborated_lookup* result, il_type* cls, int symbol_kind) {
  result->locator = current_token.locator;
  result->locator.position = current_token.position;
  result->qualifying_class = cls;
  result->member_of_class = true;
  name_locator lookup = result->locator;
  lookup.symbol = nullptr;
  next_token();
  scan_class_modifiers(result, symbol_kind);
  result->definition = class_definition_follows(current_token.kind, symbol_kind, false, false);
  result->tag_declaration = false;
  result->scope_index = tag_declaration_scope_index();
  // A class template instance named only so far is made: its members are
  // looked up ("template <> struct A<int>::In").
  is_incomplete_type(cls);
  fe_symbol* found = symbol_target(lookup_in_scope_of(&lookup, cls, lkf_tag));
  if (!found || (found->kind != sk_class_or_struct && found->kind != sk_union && found->kind != sk_enum)) {
    error_at_type(245, &result->locator.position, cls);
    result->locator.state_flags |= nls_in_error;
    result->erroneous = true;
    return nullptr;
  }
  if (check_tag_kind_against_symbol(symbol_kind, found, &result->locator.position)) {
    result->locator.state_flags |= nls_in_error;
    result->erroneous = true;
    return nullptr;
  }
  if (current_token.kind == tok_semicolon && found->kind != sk_enum) {
    // "template struct A<int>::B;", "extern template struct A<int>::B;"
    template_header* h = swap_pending_template_header(nullptr);
    if (h && h->instantiation_kind && !h->explicit_specialization)
      explicitly_instantiate_member_class(static_cast<il_type*>(found->data), h->instantiation_kind,
                                          &result->locator.position);
    else
      swap_pending_template_header(h);
  }
  return found;
}

// The tag after "N::" or "::": a tag of that namespace declared before
// (a qualified name never declares one).
fe_symbol* scan_namespace_tag_name(elaborated_lookup* result, int symbol_kind) {
  result->locator = current_token.locator;
  result->locator.position = current_token.position;
  result->tag_declaration = false;
  il_namespace* ns = namespace_of_qualified_name(&current_token.locator);
  name_locator lookup = result->locator;
  lookup.symbol = nullptr;
  bool in_error = (result->locator.state_flags & nls_in_error) != 0;
  next_token();
  scan_class_modifiers(result, symbol_kind);
  result->definition = class_definition_follows(current_token.kind, symbol_kind, false, false);
  result->scope_index = tag_declaration_scope_index();
  if (in_error) {
    result->erroneous = true;
    return nullptr;
  }
  fe_symbol* found = symbol_target(lookup_in_namespace_qualified(ns, &lookup, lkf_tag));
  if (result->definition) result->qualifying_namespace = ns;
  if (!found || (found->kind != sk_class_or_struct && found->kind != sk_union && found->kind != sk_enum)) {
    if (ns && ns->header.symbol)
      error_at_str_entity(136, &result->locator.position, result->locator.identifier->name, ns->header.symbol);
    else
      error_at_str(20, &result->locator.position, result->locator.identifier->name);
    result->locator.state_flags |= nls_in_error;
    result->erroneous = true;
    return nullptr;
  }
  if (check_tag_kind_against_symbol(symbol_kind, found, &result->locator.position)) {
    result->locator.state_flags |= nls_in_error;
    result->erroneous = true;
    return nullptr;
  }
  return found;
}

}  // namespace

// "struct B<int> {...}" without "template<>": 797 unless old
// specializations are allowed (801 in strict mode); the instance is then
// specialized by the definition that follows. False when it cannot be
// (it was used already: 1464).
static bool take_old_specialization(elaborated_lookup* result, fe_symbol* s) {
  il_type* cls = static_cast<il_type*>(s->data);
  class_instance* inst = cls ? class_instance_of(cls) : nullptr;
  if (!inst || inst->dependent) {
    subsystem_not_available("specializations without \"template<>\" of instances over template parameters");
    return false;
  }
  const source_position* pos = &result->locator.position;
  check_old_specialization(s, pos);
  if (inst->instantiated || inst->instantiating || inst->specialized) {
    if (inst->specialized && !(cls->type_flags & tf_incomplete))
      diag_at_pos_entity(ds_error, 248, pos, &s->position, s);
    else if (!inst->specialized)
      diag_at_pos_entity(ds_error, 1464, pos, &inst->requested_at, s);
    if (!inst->specialized || !(cls->type_flags & tf_incomplete)) {
      result->locator.state_flags |= nls_in_error;
      result->erroneous = true;
      return false;
    }
  }
  inst->specialized = true;
  result->definition = true;
  return true;
}

// Error 40 where a tag name was expected: the lookup is left erroneous.
static fe_symbol* missing_tag_name(elaborated_lookup* result) {
  error_here_and_skip(40);
  result->erroneous = true;
  result->locator = empty_name_locator;
  result->locator.position = current_token.position;
  result->locator.state_flags |= nls_in_error;
  return nullptr;
}

// The specialization a template-id in an elaborated type specifier named
// ("struct B<int>", "struct N::B<int>"): only referred to here; declaring one
// needs "template <>".
static fe_symbol* take_specialization_name(elaborated_lookup* result, fe_symbol* s, int symbol_kind) {
  if (!s || (s->kind != sk_class_or_struct && s->kind != sk_union) || current_token.kind != tok_identifier) {
    return missing_tag_name(result);
  }
  result->locator = current_token.locator;
  result->locator.position = current_token.position;
  result->locator.symbol = nullptr;
  next_token();
  token_kind after = current_token.kind;
  if (after == tok_semicolon && s) {
    // "template struct B<int>;", "extern template struct B<int>;"
    template_header* h = swap_pending_template_header(nullptr);
    if (h && h->instantiation_kind && !h->explicit_specialization) {
      explicitly_instantiate_class(static_cast<il_type*>(s->data), h->instantiation_kind, &result->locator.position);
      after = tok_identifier;  // taken
    } else {
      swap_pending_template_header(h);
    }
  }
  if (after == tok_lbrace || after == tok_colon) {
    // "struct B<int> {...}": an explicit specialization written without
    // "template<>" (allowed with old specializations).
    if (!take_old_specialization(result, s)) return nullptr;
  }
  // "struct B<int>;" only names the specialization.
  result->tag_declaration = false;
  result->scope_index = tag_declaration_scope_index();
  if (check_tag_kind_against_symbol(symbol_kind, s, &result->locator.position)) {
    result->locator.state_flags |= nls_in_error;
    result->erroneous = true;
    return nullptr;
  }
  return s;
}

namespace {

// Moves a new class's declaration out of the classes around it to the
// nearest enclosing namespace or block. A class template's instance is
// read long after its template: there the namespace is its template's,
// and a class declared in it since (or by an earlier instance) is the
// one named, though the instance's lookup stops at the template.
fe_symbol* enclosing_scope_tag(elaborated_lookup* result) {
  int d = result->scope_index;
  while (d > 0 && (scope_stack[d].kind == sck_class_struct_union || scope_stack[d].kind == sck_class_reactivation ||
                   scope_stack[d].kind == sck_template_declaration))
    --d;
  const scope_kind k = scope_stack[d].kind;
  if (k == sck_template_instantiation) return nullptr;
  il_namespace* ns = nullptr;
  if (k == sck_instantiation_context) {
    d = 0;  // behind an instance's context: the file scope
  } else if (k == sck_namespace_reactivation) {
    // The namespace itself when it is still open below the instance.
    ns = scope_stack[d].namespace_entity;
    for (int o = d - 1; o > 0; --o)
      if ((scope_stack[o].kind == sck_namespace || scope_stack[o].kind == sck_namespace_extension) &&
          scope_stack[o].namespace_entity == ns) {
        d = o;
        break;
      }
  }
  result->scope_index = d;
  if (k != sck_instantiation_context && k != sck_namespace_reactivation) return nullptr;
  name_locator probe = result->locator;
  probe.symbol = nullptr;
  return lookup_in_namespace(ns, &probe, lkf_tag | lkf_redeclaration);
}

// Inside an instance of a class template (or a class nested in one) the
// template's bare name is the instance's injected class name: "friend
// class List;" in List<int>::iterator befriends List<int>. Null when no
// enclosing class is an instance of that template.
fe_symbol* enclosing_instance_named(fe_symbol* found) {
  class_template_record* tmpl = class_template_of(found);
  if (!tmpl) return nullptr;
  for (int d = scope_stack_depth; d > 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if (e.kind != sck_class_struct_union && e.kind != sck_class_reactivation) continue;
    auto* cls = static_cast<il_type*>(e.assoc_entity);
    class_instance* inst = cls ? class_instance_of(cls) : nullptr;
    if (inst && inst->tmpl == tmpl && cls->header.symbol) return cls->header.symbol;
  }
  return nullptr;
}

}  // namespace

fe_symbol* scan_elaborated_type_name(elaborated_lookup* result, int symbol_kind, bool tolerant, bool name_required) {
  (void)name_required;
  // C++ "::B" and "::N::B": scanned into one qualified name.
  if (cpp_mode() && current_token.kind == tok_colon_colon) scan_qualified_name(0, nullptr);
  if (current_token.kind != tok_identifier) {
    if (cpp_mode() && current_token.kind == tok_super) subsystem_not_available("qualified tag names");
    return missing_tag_name(result);
  }
  // C++ "A::B": a member class of A, named outside A.
  if (cpp_mode() && next_token_kind() == tok_colon_colon) scan_qualified_name(0, nullptr);
  // "struct A<int>::B": a member class of a class template's specialization.
  token_kind after_id = cpp_mode() && next_token_kind() == tok_less ? token_after_template_id() : tok_error;
  if (after_id == tok_colon_colon) {
    scan_qualified_name(0, nullptr);
    // "struct A<int>::M<char>": an instance of a member class template.
    if ((current_token.locator.name_flags & lnf_template_id) && current_token.locator.symbol)
      return take_specialization_name(result, symbol_target(current_token.locator.symbol), symbol_kind);
    if (il_type* cls = class_of_qualified_name(&current_token.locator))
      return scan_member_tag_name(result, cls, symbol_kind);
  }
  if (cpp_mode() && next_token_kind() == tok_less) {
    // "struct B<int>": a class template's specialization.
    bool error = false;
    // A head that defines the specialization ("struct B<int> {") is no use
    // of the class: it is not instantiated.
    const bool head = after_id == tok_lbrace || after_id == tok_colon;
    if (head) naming_specialization_head(true);
    fe_symbol* s = lookup_token_name(0, lkc_type, &error);
    if (head) naming_specialization_head(false);
    if (!error) return take_specialization_name(result, s, symbol_kind);
  } else if (cpp_mode() && (current_token.locator.name_flags & lnf_template_id) && current_token.locator.symbol) {
    // "struct N::B<int>": the qualified name found the specialization.
    return take_specialization_name(result, symbol_target(current_token.locator.symbol), symbol_kind);
  }
  if (cpp_mode() && (current_token.locator.qual_flags & lqf_qualified)) {
    if (il_type* cls = class_of_qualified_name(&current_token.locator))
      return scan_member_tag_name(result, cls, symbol_kind);
    return scan_namespace_tag_name(result, symbol_kind);
  }
  result->locator = current_token.locator;
  result->locator.position = current_token.position;
  result->locator.symbol = nullptr;
  next_token();
  scan_class_modifiers(result, symbol_kind);
  token_kind after = current_token.kind;
  result->definition = class_definition_follows(after, symbol_kind, tolerant, false);
  result->scope_index = tag_declaration_scope_index();
  bool declares = after == tok_semicolon && !old_c_mode() && !tolerant && result->tag_declaration;
  if (after != tok_colon && after != tok_lbrace) result->tag_declaration = false;
  fe_symbol* found = nullptr;
  if (result->definition || declares) {
    name_locator lookup = result->locator;
    found = lookup_in_current_scope(lkf_tag, &lookup);
    if (found && found->scope_number != scope_stack[result->scope_index].number) found = nullptr;
    if (declares) result->tag_declaration = true;
  } else {
    name_locator lookup = result->locator;
    found = lookup_identifier(&lookup, lkf_tag);
    // Two classes of the name that using-directives bring in: "struct S*"
    // names neither.
    if (found && cpp_mode() && lookup_result_is_ambiguous(lookup.symbol)) {
      report_ambiguous_lookup(&lookup);
      result->locator.state_flags |= nls_in_error;
      result->erroneous = true;
      return nullptr;
    }
  }
  // A class template instance's injected name ("friend class bitset;"
  // inside bitset<N>) names the instance itself.
  if (found && is_injected_class_name(found) && (found->flags2 & sf2_injected_instance)) {
    il_type* cls = skip_typerefs(type_of_type_symbol(found));
    if (cls && is_class_type(cls) && cls->header.symbol) found = cls->header.symbol;
  }
  if (found && found->kind == sk_class_template && !result->definition)
    if (fe_symbol* instance = enclosing_instance_named(found)) found = instance;
  // A new class named where nothing declares it ("struct X* p;" in a
  // class, "friend class X;") belongs to the nearest enclosing namespace
  // or block, not to the class: a later "class X {...}" there defines it.
  if (!found && cpp_mode() && !result->definition && !result->tag_declaration)
    found = enclosing_scope_tag(result);
  if (found && check_tag_kind_against_symbol(symbol_kind, found, &result->locator.position)) {
    result->locator.state_flags |= nls_in_error;
    result->erroneous = true;
    return nullptr;
  }
  return found;
}

il_type* scan_unresolved_type() {
  next_token();
  if (!require_token(tok_lparen, 126)) return get_error_type();
  std::uint32_t first = 0, second = 0;
  integer_operand(&first);
  if (!require_token(tok_comma, 254)) return get_error_type();
  integer_operand(&second);
  bool literal = false;
  if (require_token(tok_comma, 254)) {
    if (current_token.kind == tok_string_literal) {
      literal = true;
      next_token();
    } else {
      error_at(1052, &current_token.position);
    }
  }
  require_token(tok_rparen, 18);
  if (first && second && literal) return get_unresolved_type(first, second);
  return get_error_type();
}

il_type* get_unresolved_type(std::uint32_t first, std::uint32_t second) {
  auto key = std::make_pair(first, second);
  auto it = unresolved_types.find(key);
  if (it != unresolved_types.end()) return it->second;
  il_type* t = make_type(tk_struct);
  t->type_flags &= static_cast<std::uint8_t>(~tf_incomplete);
  t->type_flags_3 |= ctf3_unresolved;
  t->class_part.class_supplement->layout_cli_words[1] = static_cast<std::intptr_t>(first);
  t->class_part.class_supplement->layout_cli_words[2] = static_cast<std::intptr_t>(second);
  fe_symbol* s = make_unnamed_symbol(sk_class_or_struct, null_source_position);
  s->data = t;
  t->header.symbol = s;
  add_type_to_scope(t, 0);
  unresolved_types[key] = t;
  return t;
}

void clear_unresolved_types() { unresolved_types.clear(); }

bool accept_using_typename() {
  if (current_token.kind != tok_typename) return false;
  bool in_template = template_scope_depth >= 0 || instantiation_scope_depth >= 0;
  if (!in_template && !cpp11_mode()) diag_at(strict_mode() ? strict_severity() : ds_remark, 763, &current_token.position);
  next_token();
  return true;
}

bool symbol_names_type(const fe_symbol* s) {
  return s && (s->kind == sk_type || s->kind == sk_class_or_struct || s->kind == sk_union || s->kind == sk_enum);
}

il_type* scan_typename_specifier() {
  source_position at = current_token.position;
  accept_using_typename();
  // A qualifier with template arguments ("typename E<int>::type") is read
  // as in a template's own declaration: it names the member type at once.
  if (cpp_mode() && ((current_token.kind == tok_identifier && next_token_kind() == tok_less) ||
                     current_token.kind == tok_decltype))
    return scan_dependent_typename();
  if (cpp_mode() && (current_token.kind == tok_colon_colon ||
                     (current_token.kind == tok_identifier && next_token_kind() == tok_colon_colon)))
    scan_qualified_name(0, nullptr);
  if (current_token.kind != tok_identifier || !current_token.locator.identifier) {
    error_at(40, &current_token.position);
    return get_error_type();
  }
  source_position name_at = current_token.position;
  if (!(current_token.locator.qual_flags & lqf_qualified)) {
    error_at(939, &name_at);
    next_token();
    return get_error_type();
  }
  if (current_token.locator.state_flags & nls_in_error) {
    next_token();
    return get_error_type();
  }
  bool error = false;
  scan_qualified_member_name(0, lkc_silent, &error);
  fe_symbol* found = !error && current_token.locator.symbol ? symbol_target(current_token.locator.symbol) : nullptr;
  if (!found) {
    // A name of a template parameter's scope is known once the template
    // is instantiated.
    if (template_scope_depth >= 0 || instantiation_scope_depth >= 0)
      subsystem_not_available("typename specifiers of dependent names");
    error_at_str(20, &name_at, current_token.locator.identifier->name);
    next_token();
    return get_error_type();
  }
  if (!symbol_names_type(found)) {
    error_at_entity(759, &name_at, found);
    next_token();
    return get_error_type();
  }
  mark_symbol_use(false, found, &name_at, 0x04);
  next_token();
  (void)at;
  return static_cast<il_type*>(found->data);
}
