// Namespace definitions and aliases, using-directives, using-declarations
// outside classes and alias declarations.
#include "cfe/decl/namespaces.h"

#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/elaborated_types.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/type_names.h"
#include "cfe/decl/typedefs.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_decls.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/overload_sets.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/token_lookup.h"
#include "cfe/names/using_directives.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// The unit's namespace aliases and using-directives at namespace level,
// in declaration order.
std::vector<namespace_import> namespace_imports;
// Holds the directives, aliases and using-declarations of block scopes, apart from those at
// namespace level. Entries are only ever appended here, so their order is the order in which they
// were recorded.
std::vector<namespace_import> block_imports;

bool namespace_level(scope_kind k) { return k == sck_file || k == sck_namespace || k == sck_namespace_extension; }

// Files an alias or directive by the scope that declares it. Outside namespace level an entry is
// kept only if it has a scope and that scope is no class; anything else is dropped without a
// message.
void record_import(scope_kind k, const namespace_import& i) {
  if (namespace_level(k)) namespace_imports.push_back(i);
  else if (i.scope && k != sck_class_struct_union) block_imports.push_back(i);
}

// A using-declaration in a block, for the debug information: the
// variable, routine or type it brings in.
void record_using_declaration(int depth, fe_symbol* target, source_position position) {
  const scope_stack_entry& level = scope_stack[depth];
  // Only block scopes go on. A using-declaration at namespace level is not recorded at all, and a
  // null target is tolerated, so callers need no check of their own.
  if (namespace_level(level.kind) || level.kind == sck_class_struct_union || !level.scope || !target) return;
  // Null alias and null nominated namespace are what mark the entry as a using-declaration; the
  // entity and its kind are filled in below.
  namespace_import i{nullptr, nullptr, level.scope, position};
  switch (target->kind) {
    case sk_variable:
      i.entity_kind = uek_variable;
      break;
    case sk_routine:
      i.entity_kind = uek_routine;
      break;
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
      i.entity_kind = uek_type;
      break;
    default:
      // Kinds without an entry kind, such as a function template, are left out rather than
      // recorded as uek_none.
      return;
  }
  // The entity is an untyped pointer, so a reader must go by entity_kind to cast it. A symbol that
  // has no entity yet gives no entry.
  i.entity = target->data;
  if (i.entity) block_imports.push_back(i);
}

// Null for a null symbol and for a symbol of another kind, so one test of the result covers both.
// An alias comes back as its own entry; alias_target follows it.
il_namespace* namespace_of(fe_symbol* s) {
  if (!s || s->kind != sk_namespace) return nullptr;
  return static_cast<il_namespace*>(s->data);
}

// The namespace an alias stands for, through any number of aliases.
il_namespace* alias_target(il_namespace* ns) { return ns ? skip_namespace_aliases(ns) : nullptr; }

void set_cxx_decl_state(il_entity_header* h) {
  // The old state is masked out first, since or-ing alone would mix it with the new one. The value
  // 2 shifted by 6 is 0x80, which sets bit 7 and leaves bit 6 clear.
  h->flags1 = static_cast<std::uint8_t>((h->flags1 & ~ehf1_decl_state_mask) | (2 << 6));
}

// A new namespace (or alias) symbol in the current declaration scope.
fe_symbol* declare_namespace_symbol(identifier_entry* id, source_position position, bool alias, bool unnamed) {
  int depth = declaration_scope_depth;
  // Three cases: an unnamed namespace gets its special symbol, a named one a symbol for its
  // identifier, and a null id without the unnamed flag a symbol under the error identifier, whose
  // entry keeps a null name.
  fe_symbol* s = unnamed ? make_unnamed_namespace_symbol()
                         : alloc_symbol(sk_namespace, id ? id : error_identifier(), position);
  s->position = position;
  il_namespace* ns = make_namespace_entry(alias);
  ns->header.symbol = s;
  ns->header.name = id ? id->name : nullptr;
  ns->header.position = position;
  ns->header.parent_scope = scope_stack[depth].scope;
  set_cxx_decl_state(&ns->header);
  s->data = ns;
  // The supplement points back to both the entry and the symbol, so it can be filled only once
  // both exist.
  if (auto* supp = static_cast<symbol_namespace_supplement*>(s->supplement)) {
    supp->entity = ns;
    supp->symbol = s;
  }
  // Walking to the null link appends at the tail, which keeps the scope's namespaces in
  // declaration order. An alias gets no place in this list.
  if (!alias && scope_stack[depth].scope) {
    il_namespace** link = &scope_stack[depth].scope->namespaces;
    while (*link) link = &(*link)->next;
    *link = ns;
  }
  // With neither an id nor the unnamed flag the symbol is not entered, so the namespace exists for
  // its body but lookup by name does not reach it.
  if (id || unnamed) enter_symbol(depth, s, false);
  return s;
}

// The namespace named at the current token (a using-directive or an alias
// target); null after the message.
il_namespace* scan_namespace_name() {
  if (current_token.kind == tok_colon_colon) scan_qualified_name(0, nullptr);
  if (current_token.kind != tok_identifier) {
    error_here_and_skip(40);
    return nullptr;
  }
  // Saved now because the messages below need the place of the name itself.
  source_position position = current_token.position;
  bool error = false;
  fe_symbol* s = lookup_token_name(0, lkc_namespace, &error);
  fe_symbol* target = s ? symbol_target(s) : nullptr;
  il_namespace* ns = namespace_of(target);
  if (!error && s && lookup_result_is_ambiguous(s)) {
    error_at_entity(267, &position, s);
    error = true;
  }
  // Reported only if nothing was said about this name before, so an ambiguous name gets 267 alone.
  // No error flag is needed here, as ns is null already.
  if (!ns && !error) {
    error_at(727, &position);
  }
  // The name is passed even after an error, so the caller goes on at the token behind it, such as
  // the ";" of an alias.
  next_token();
  return error ? nullptr : ns;
}

// Is -1 except while parse_namespace_body passes a closing brace.
int closing_depth = -1;

// Expects the namespace's scope to be pushed already and leaves popping it to the caller, also
// when the "{" is missing and nothing is read.
void parse_namespace_body() {
  if (!require_token(tok_lbrace, 131)) return;
  // Makes error recovery inside a declaration halt at the namespace's "}" instead of running past
  // it. Each raise needs its lower, or later skipping would stop at the wrong places.
  raise_stop_token(tok_rbrace);
  while (current_token.kind != tok_rbrace && current_token.kind != tok_end_of_source)
    parse_declaration(pd_definitions_allowed, nullptr, nullptr);
  lower_stop_token(tok_rbrace);
  check_misplaced_pragma();
  int outer = closing_depth;
  // Passing the brace reads the token after it while the namespace's scope is still on the stack,
  // and the depth is published for just that time. At the end of the source there is no brace to
  // pass, so the depth stays as it was. The saved value is put back afterwards.
  if (current_token.kind == tok_rbrace) closing_depth = scope_stack_depth;
  require_token(tok_rbrace, 67);
  closing_depth = outer;
}

// Starts at the "=" and takes the ";" as well. The caller has already turned away a previous
// symbol that is not an alias, so previous is null or an alias of this scope.
void parse_namespace_alias(name_locator* name, fe_symbol* previous) {
  next_token();  // "="
  int depth = declaration_scope_depth;
  scope_kind k = scope_stack[depth].kind;
  bool allowed = namespace_level(k) || k == sck_block || k == sck_function;
  // The target is still scanned after this message, so that the rest of the declaration is
  // consumed and only the declaring is left out.
  if (!allowed) error_at(728, &name->position);
  il_namespace* target = scan_namespace_name();
  if (target && allowed && !(name->state_flags & nls_in_error)) {
    il_namespace* old = namespace_of(previous);
    if (old && old->is_alias) {
      // Both sides are followed to the end before they are compared. After "namespace B = N;
      // namespace C = B;", a second "namespace C = N;" compares N with N and is accepted as a
      // repetition; a different final namespace gives 248.
      if (alias_target(old) == alias_target(target)) {
        old->header.flags1 |= ehf1_referenced;
      } else {
        diag_at_pos_entity(ds_error, 248, &name->position, &previous->position, previous);
      }
    } else {
      fe_symbol* s = declare_namespace_symbol(name->identifier, name->position, true, false);
      auto* alias = static_cast<il_namespace*>(s->data);
      // The target is stored as it was named and may be an alias itself, so users of the entry
      // must go through alias_target to reach the real namespace.
      alias->aliased = target;
      // The scope lists hold no aliases; the debug information describes
      // those of namespaces.
      record_import(k, {alias, target, scope_stack[depth].scope, name->position});
      apply_pending_pragmas(nullptr, s);
    }
  } else {
    discard_pending_pragmas();
  }
  require_token(tok_semicolon, 65);
}

}  // namespace

// Returned by reference to the growing list: a pointer or iterator into it does not survive a
// later append that reallocates.
const std::vector<namespace_import>& unit_namespace_imports() { return namespace_imports; }
int namespace_closing_depth() { return closing_depth; }
// Appends to the same list that parsing fills, so restored entries keep their declaration order
// only if they are added before the declarations that follow them are parsed.
void add_restored_namespace_import(const namespace_import& i) { namespace_imports.push_back(i); }
const std::vector<namespace_import>& unit_block_namespace_imports() { return block_imports; }
void add_restored_block_import(const namespace_import& i) { block_imports.push_back(i); }

// Reads the optional "inline", attributes and name first, and only then tells an alias from a
// definition by the "=". A definition either reopens the namespace found in the current scope or
// declares a new one, then parses the body inside its scope.
void parse_namespace_definition(decl_parse_state* state) {
  (void)state;
  bool is_inline = false;
  source_position inline_position = current_token.position;
  if (current_token.kind == tok_inline) {
    is_inline = true;
    next_token();
  }
  source_position namespace_position = current_token.position;
  next_token();
  // GNU attributes may come before the name as well as after it:
  // "inline namespace __attribute__((abi_tag("x"))) v1".
  const bool gnu_attributes = gnu_mode() && !(gnu_cpp_mode() && gnu_version() < 40200);
  il_attribute* attributes = nullptr;
  if (current_token.kind == tok_attribute && gnu_attributes) attributes = scan_gnu_attribute_list(30);
  name_locator name = empty_name_locator;
  name.position = namespace_position;
  bool named = false;
  if (current_token.kind == tok_identifier) {
    name = current_token.locator;
    name.position = current_token.position;
    // Drops what an earlier lookup of the token may have left, since the name has to be looked up
    // in the current scope only.
    name.symbol = nullptr;
    named = true;
    if (name.qual_flags & lqf_operator) {
      error_at(504, &name.position);
      name.state_flags |= nls_in_error;
    } else if ((name.qual_flags & lqf_qualified) || (name.state_flags & nls_in_error) ||
               next_token_kind() == tok_colon_colon) {
      error_at(284, &name.position);
      name.state_flags |= nls_in_error;
    }
    next_token();
    // The rest of a qualified name the scanner left.
    while (current_token.kind == tok_colon_colon || current_token.kind == tok_identifier) next_token();
  }
  if (current_token.kind == tok_attribute && gnu_attributes)
    append_attributes(&attributes, scan_gnu_attribute_list(30));
  bool alias = named && current_token.kind == tok_equal;
  if (alias) {
    if (attributes) error_at(1112, &attributes->position);
    if (is_inline) error_at(2512, &inline_position);
  } else if (current_token.kind != tok_lbrace) {
    // "namespace ;" is reported here. "namespace A ;" is only marked as in error and gets its
    // message from parse_namespace_body, which finds no "{".
    if (!named && !attributes) {
      raise_stop_token(tok_semicolon);
      // With "{" as a stop token too, the skip can end at a body, which is then parsed as usual.
      raise_stop_token(tok_lbrace);
      error_here_and_skip(40);
      lower_stop_token(tok_lbrace);
      lower_stop_token(tok_semicolon);
    }
    name.state_flags |= nls_in_error;
  }
  int depth = declaration_scope_depth;
  scope_kind k = scope_stack[depth].kind;
  fe_symbol* previous = nullptr;
  bool erroneous = (name.state_flags & nls_in_error) != 0;
  if (named && !erroneous) {
    // A copy is looked up because lookup writes its result into the locator, and name is still
    // needed for the declaration.
    name_locator lookup = name;
    previous = lookup_in_current_scope(0, &lookup);
    if (previous) {
      il_namespace* old = namespace_of(previous);
      // In Microsoft mode a definition may reopen a namespace through its alias: old becomes the
      // real namespace and so passes the test below.
      if (old && microsoft_mode() && !alias && old->is_alias) old = alias_target(old);
      // The name must belong to the same sort of entity. After "namespace A {}", "namespace A =
      // B;" finds a namespace that is no alias and gives 102, as does any symbol that is not a
      // namespace. Clearing previous keeps the old entity untouched.
      if (!old || old->is_alias != alias) {
        error_at_str(102, &name.position, name.identifier->name);
        previous = nullptr;
        erroneous = true;
      }
    }
  }
  if (alias) {
    // The flag makes parse_namespace_alias read the declaration to its end without declaring
    // anything.
    if (erroneous) name.state_flags |= nls_in_error;
    parse_namespace_alias(&name, previous);
    return;
  }
  if (!namespace_level(k)) {
    error_at(726, &namespace_position);
    discard_pending_pragmas();
    // The body is skipped as balanced tokens, so its declarations do not land in the enclosing
    // scope.
    if (current_token.kind == tok_lbrace) {
      skip_balanced_tokens_ext(false);
      accept_token(tok_rbrace);
    }
    return;
  }
  il_namespace* ns = nullptr;
  if (!named) {
    // One unnamed namespace per scope: found under the shared name.
    name_locator lookup = empty_name_locator;
    lookup.identifier = unnamed_identifier(unnamed_namespace);
    previous = lookup_in_current_scope(0, &lookup);
    ns = namespace_of(previous);
  } else if (!erroneous) {
    // Follows an alias to the namespace itself, so that the body is never added to an alias entry.
    ns = alias_target(namespace_of(previous));
  }
  if (ns) {
    apply_pending_pragmas(nullptr, ns->header.symbol);
    bool was_inline = namespace_is_inline(ns);
    // When a namespace first defined without "inline" is reopened with it, only GNU C++ mode makes
    // it inline from here on; other modes just report it.
    if (is_inline && !was_inline) {
      diag_at_entity(strict_discretionary_or(ds_warning), 2513, &name.position, ns->header.symbol);
      if (gnu_cpp_mode()) note_inline_namespace(ns);
    } else if (!is_inline && was_inline) {
      // Only a message: leaving out "inline" on reopening does not take the inline mark away.
      diag_at_entity(strict_discretionary_or(ds_warning), 2514, &name.position, ns->header.symbol);
    }
  } else {
    // An erroneous name declares a namespace of its own that no name finds,
    // so that the body is still read.
    identifier_entry* id = named && !erroneous ? name.identifier : nullptr;
    // Stays false for an erroneous name. That and the null id are what keep the symbol from being
    // entered.
    bool unnamed = !named;
    fe_symbol* s = declare_namespace_symbol(id, named ? name.position : namespace_position, false, unnamed);
    ns = static_cast<il_namespace*>(s->data);
    apply_pending_pragmas(nullptr, s);
    if (is_inline && id) note_inline_namespace(ns);
    // The implicit directive makes the members visible in the enclosing scope. It is added only on
    // creation, so reopening adds no second one, and it is not recorded among the imports.
    if (unnamed) add_using_directive_to_scope(depth, ns);
  }
  ns->header.flags1 |= ehf1_referenced;
  if (attributes) attach_attributes(ns, attributes, atk_namespace);
  push_namespace_scope(ns);
  parse_namespace_body();
  pop_scope();
}

namespace {

bool is_function_or_template(const fe_symbol* s) {
  return s && (s->kind == sk_routine || s->kind == sk_function_template);
}

// A routine or function template, an overload set, or a using-declaration
// of one.
bool is_function_binding(fe_symbol* s) {
  // Tested first, on the symbol itself: a set counts as functions without a look at its members.
  if (s->kind == sk_overloaded_function) return true;
  return is_function_or_template(symbol_target(s));
}

// The functions (and function templates) of a using-declaration join the
// scope's functions of the name in one overload set, each through its own
// using symbol; a function with the parameters of a function declared in
// the scope is 737 and adds nothing.
void declare_using_functions(fe_symbol* existing, fe_symbol* target, const source_position* position,
                             int depth) {
  bool target_set = target->kind == sk_overloaded_function;
  // A set is walked through next_binding; a single symbol takes one turn, as the step then yields
  // null.
  for (fe_symbol* m = target_set ? static_cast<fe_symbol*>(target->data) : target; m;
       m = target_set ? m->next_binding : nullptr) {
    fe_symbol* routine = symbol_target(m);
    if (!is_function_or_template(routine)) continue;
    bool skip = false;
    if (existing) {
      bool set = existing->kind == sk_overloaded_function;
      for (fe_symbol* e = set ? static_cast<fe_symbol*>(existing->data) : existing; e && !skip;
           e = set ? e->next_binding : nullptr) {
        fe_symbol* other = symbol_target(e);
        if (!is_function_or_template(other)) continue;
        // Two symbols can share one entity, so the data is compared as well. Naming a function
        // again adds nothing and gives no message.
        if (other == routine || other->data == routine->data) {
          skip = true;  // already visible here
        } else if (il_routine* r = routine->kind == sk_routine ? static_cast<il_routine*>(routine->data) : nullptr;
                   r && e->kind == sk_routine) {
          // Two using-declarations may name functions of one signature
          // (a call of them is ambiguous); a function declared here may not.
          int message = 0;
          if (!routine_overload_is_distinct(r->type, other, false, &message)) {
            error_at_entity_entity(737, position, routine, other);
            skip = true;
          }
        }
      }
    }
    if (skip) continue;
    fe_symbol* p = make_kind22_symbol(*position, routine, depth);
    record_using_declaration(depth, routine, *position);
    if (existing) {
      // The result must replace existing: the next function joins the set returned here and is
      // compared with the ones just added. If the scope had no binding, the first function is
      // entered alone and the second turns it into a set.
      existing = add_to_overload_set(existing, p, false, nullptr);
    } else {
      enter_symbol(depth, p, false);
      existing = p;
    }
  }
}

}  // namespace

// Decides between the three forms by the tokens after "using". Every path sets
// dcf_no_declarator_list, errors included, so the caller never looks for declarators.
void parse_using(decl_parse_state* state) {
  source_position using_position = current_token.position;
  next_token();
  if (current_token.kind == tok_namespace) {
    next_token();
    il_namespace* ns = scan_namespace_name();
    // Read even if the namespace was not found, so the attribute is not left over as stray tokens.
    if (current_token.kind == tok_attribute) append_attributes(&state->declaration_attributes, scan_gnu_attribute_list(30));
    if (ns) {
      reject_pending_pragmas();
      ns->header.flags1 |= ehf1_referenced;
      add_using_directive_to_scope(declaration_scope_depth, ns);
      const scope_stack_entry& level = scope_stack[declaration_scope_depth];
      record_import(level.kind, {nullptr, ns, level.scope, using_position});
    }
    state->completion_flags |= dcf_no_declarator_list;
    return;
  }
  // An alias declaration: "using" identifier attributes "=" type-id.
  if (current_token.kind == tok_identifier && !(current_token.locator.qual_flags & lqf_qualified)) {
    token_kind next = next_token_kind();
    // Only peeks, so that a using-declaration still starts at its first token. "using T = int;"
    // goes in here, while a plain "using x;" falls through and is refused with 729 if x is found.
    if (next == tok_equal || next == tok_attribute || next == tok_lbracket) {
      name_locator name = current_token.locator;
      name.position = current_token.position;
      name.symbol = nullptr;
      next_token();
      if (token_starts_attribute()) append_attributes(&state->trailing_attributes, scan_attributes(6));
      if (require_token(tok_equal, 704)) {
        bool defined = false;
        template_binding_probe probe;
        // The probe is a local object and watches the type-id only; it has to be removed before
        // this block ends, or a pointer to a dead object would stay installed.
        install_template_binding_probe(&probe);
        il_type* type = scan_type_name(&defined);
        remove_template_binding_probe(&probe);
        state->type_names_template_binding = probe.params > 0;
        state->declared_type = state->specifier_type = type;
        // From here the alias counts as a typedef, so declare_typedef enters it like one written
        // with "typedef".
        state->sclass = state->storage_class_written = sc_typedef;
        declare_typedef(&name, state, nullptr);
      }
      state->completion_flags |= dcf_no_declarator_list;
      return;
    }
  }
  // A using-declaration.
  bool typename_written = accept_using_typename();
  if (current_token.kind == tok_colon_colon || current_token.kind == tok_decltype) scan_qualified_name(0, nullptr);
  if (current_token.kind != tok_identifier) {
    error_here_and_skip(40);
    state->completion_flags |= dcf_no_declarator_list;
    return;
  }
  name_locator name = current_token.locator;
  source_position position = current_token.position;
  bool error = false;
  fe_symbol* found = lookup_token_name(0, lkc_using, &error);
  // Taken again because lookup may update the token's locator; the checks below rely on its
  // qualifier and flags.
  name = current_token.locator;
  next_token();
  state->completion_flags |= dcf_no_declarator_list;
  if (error) return;
  if (!found) {
    error_at_str(20, &position, name.identifier ? name.identifier->name : "");
    return;
  }
  if (!(name.qual_flags & lqf_qualified)) {
    error_at(729, &position);
    return;
  }
  fe_symbol* target = symbol_target(found);
  if (target->kind == sk_namespace) {
    error_at(730, &position);
    return;
  }
  if (typename_written && !symbol_names_type(target)) {
    error_at_entity(759, &position, target);
    return;
  }
  auto* qualifier = static_cast<const qualifier_record*>(name.qualifier_record);
  if (qualifier && qualifier->is_class) {
    error_at(756, &position);
    return;
  }
  int depth = declaration_scope_depth;
  il_namespace* current = scope_stack[depth].namespace_entity;
  bool file_scope = scope_stack[depth].kind == sck_file;
  // The qualifier names the very scope the declaration stands in, such as "using ::x;" at file
  // scope or "using N::x;" inside N. It would bring in nothing new, so it is warned about and
  // dropped.
  if ((file_scope && (name.qual_flags & lqf_global_only)) ||
      (current && name.qualifier == static_cast<void*>(current))) {
    warning_at(739, &position);
    return;
  }
  name_locator here = name;
  // Without its qualifier the name is looked up as a plain one in the current scope, not in the
  // namespace it came from.
  here.qual_flags = 0;
  here.qualifier = nullptr;
  here.symbol = nullptr;
  // The scope's own binding of the name (an earlier using-declaration's
  // symbol, not the function it names): a second using-declaration of the
  // name joins it in one overload set.
  fe_symbol* existing = lookup_in_current_scope(lkf_projections, &here) ? here.symbol : nullptr;
  // A carrier of an earlier lookup's result, or the mark of an earlier
  // undefined use, is no declaration.
  if (existing && (is_result_carrier(existing) || existing->kind == sk_undefined)) existing = nullptr;
  // A function template of the name overloads with the functions named
  // (<cstdio>'s "using ::remove;" beside <algorithm>'s std::remove).
  if (is_function_binding(target) &&
      (!existing || is_function_binding(existing) || symbol_target(existing)->kind == sk_function_template)) {
    declare_using_functions(existing, target, &position, depth);
    return;
  }
  if (existing) {
    fe_symbol* other = symbol_target(existing);
    // Repeating a using-declaration of the same entity is accepted silently.
    if (other == target) return;
    // Two typedefs of one type name one type.
    if (other->kind == sk_type && target->kind == sk_type &&
        types_are_equivalent(static_cast<il_type*>(other->data), static_cast<il_type*>(target->data), 0))
      return;
    // A class or enumeration and a non-type of one name both stand (the
    // non-type is found first); otherwise the names conflict.
    auto is_tag = [](const fe_symbol* s) {
      return s->kind == sk_class_or_struct || s->kind == sk_union || s->kind == sk_enum;
    };
    // A struct stat beside a variable stat passes, as just one is a tag and the other is no
    // typedef. Two variables, two different classes, or a class and a typedef give 737.
    if (is_tag(other) == is_tag(target) || (!is_tag(other) && other->kind == sk_type) ||
        (!is_tag(target) && target->kind == sk_type)) {
      error_at_entity_entity(737, &position, target, other);
      return;
    }
  }
  // Reached with no earlier binding, or with a tag and a non-type that may share the name.
  fe_symbol* p = make_kind22_symbol(position, target, depth);
  enter_symbol(depth, p, false);
  record_using_declaration(depth, target, position);
}

