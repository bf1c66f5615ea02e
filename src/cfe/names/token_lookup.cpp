/*
 * Turns the name at the current token into a symbol, with a context number saying what the caller
 * wants it for. lookup_token_name lets scan_qualified_member_name deal with a qualified name,
 * looks an unqualified one up itself, and then folds a following template argument list into the
 * result. The functions communicate through the locator of current_token, whose state flags show
 * that a name was already scanned or is in error. names_direct_base_class compares the name held
 * there with a class's bases.
 */
#include "cfe/template/class_templates.h"
#include "cfe/names/token_lookup.h"

#include "cfe/class/base_lookup.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/namespace_lookup.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/template_ids.h"
#include "cfe/names/using_directives.h"
#include "cfe/template/template_services.h"
#include "cfe/types/types.h"

namespace {

// Indexed directly by context, so the rows must stay in the order of the lkc_ constants; leaving
// one out would shift all later rows.
const uint32_t context_options[lkc_count] = {
    0,                                  // ordinary
    lkf_tag,                            // tag
    0,                                  // silent
    lkf_qualifier,                      // qualifier
    lkf_class_only,                     // class
    lkf_namespace_only,                 // namespace
    lkf_prefer_type,                    // type
    lkf_class_only,                     // base class
    lkf_declaration,                    // declaration
    lkf_redeclaration,                  // redeclaration
    lkf_prefer_type,                    // type after "typename"
    lkf_declaration,                    // member declarator
    lkf_constructor_name,               // using-declaration ("using X::X" names X's constructors)
    0,                                  // identifier operand
    lkf_template_args_follow,           // template name
    lkf_tag | lkf_declaration,          // tag declaration
};

// Masked out of the inner scans and handled by run_follow_ups once the name is complete, so these
// checks are not made twice.
constexpr uint32_t follow_up_bits =
    qnf_no_qualified | qnf_no_global | qnf_no_operator | qnf_check_member_qualifier;

// Refers to the live token: once another token is read it shows that token's locator, so values
// needed later must be copied first.
name_locator& cur() { return current_token.locator; }

uint32_t word_for(uint32_t options, int context) {
  uint32_t w = context >= 0 && context < lkc_count ? context_options[context] : 0;
  if (options & tlo_types_only) w |= lkf_prefer_type;
  return w;
}

bool messages_on(uint32_t options, int context) {
  return !(options & qnf_quiet) && context != lkc_silent;
}

void run_follow_ups(uint32_t options) {
  if (options & (qnf_no_qualified | qnf_no_global | qnf_no_operator))
    check_name_restrictions(current_token.position, options);
  if (options & qnf_check_member_qualifier) check_member_declaration_qualifier(options);
}

const char* name_text() { return cur().identifier ? cur().identifier->name : ""; }

// The "has no member" messages of a qualified name not found.
void report_not_found(int context) {
  const name_locator& L = cur();
  const source_position* at = &L.position;
  if (L.name_flags & lnf_super_qualifier) {
    error_at_str(1160, at, name_text());
    return;
  }
  // A null qualifier on a qualified name means the global namespace, as in "::x", so there is no
  // owner to name in the message.
  if (!L.qualifier) {
    int n = context == lkc_tag ? 472 : (context == lkc_class || context == lkc_base_class) ? 1033 : 283;
    error_at_str(n, at, name_text());
    return;
  }
  fe_symbol* owner = nullptr;
  // The qualifier pointer is untyped, and this flag alone tells a class from a namespace, so it
  // must be tested before either cast. A class without a symbol leaves owner null and gets the
  // message without an entity.
  if (L.name_flags & lnf_class_qualified) {
    il_type* t = skip_typerefs(static_cast<il_type*>(L.qualifier));
    owner = t ? t->header.symbol : nullptr;
  } else {
    owner = static_cast<il_namespace*>(L.qualifier)->header.symbol;
  }
  int n;
  if (context == lkc_tag || context == lkc_tag_declaration)
    n = 473;
  else if (context == lkc_class || context == lkc_base_class)
    n = 1032;
  else
    n = lookup_in_cplusplus() ? 136 : 137;
  if (owner)
    error_at_str_entity(n, at, name_text(), owner);
  else
    error_at_str(n, at, name_text());
}

// Looks a qualified name up in its qualifier.
fe_symbol* lookup_qualified(uint32_t w, bool quiet, bool* error) {
  name_locator& L = cur();
  if (L.name_flags & lnf_super_qualifier) return lookup_dependent_member(&L, w);
  if (!L.qualifier) return lookup_in_global_namespace(&L, w);
  if (L.name_flags & lnf_class_qualified) {
    il_type* cls = static_cast<il_type*>(L.qualifier);
    il_type* bare = skip_typerefs(cls);
    // A class template instance made by substitution is completed when
    // first named as a qualifier (the instance only: its arguments are
    // made where a use needs them).
    if (bare && is_class_type(bare)) is_incomplete_type_for_use(bare);
    // A class whose scope is open or that is dependent may be searched while incomplete. For
    // others the lookup fails, and *error is set even when quiet holds back message 70.
    if (bare && is_class_type(bare) && is_incomplete_type(bare) && !class_scope_is_open(bare) &&
        !is_template_dependent_class(bare)) {
      stop_on_dependent_instance_member(bare);
      if (!quiet) error_at(70, &L.position);
      *error = true;
      return nullptr;
    }
    if (bare && is_enum_type(bare)) return find_name_in_class_list(&L, bare);
    // Within a dependent class, a name qualified by that same class is first tried as a dependent
    // member; a null answer falls through to the ordinary lookup.
    il_type* member_of_template = innermost_class_scope_type();
    if (bare && member_of_template && skip_typerefs(member_of_template) == bare &&
        is_template_dependent_class(bare) && !L.symbol) {
      if (fe_symbol* r = lookup_dependent_member(&L, w)) return r;
    }
    return lookup_in_scope_of(&L, cls, w);
  }
  return lookup_in_namespace_qualified(static_cast<il_namespace*>(L.qualifier), &L, w);
}

bool template_args_follow() {
  std::uint32_t serial;
  return peek_token_kind(&serial, nullptr) == tok_less;
}

}  // namespace

uint32_t lookup_context_options(int context) {
  return context >= 0 && context < lkc_count ? context_options[context] : 0;
}

// The result says whether the name is qualified, not whether it was found; failure is told through
// *error, and the symbol is read from the locator.
bool scan_qualified_member_name(uint32_t options, int context, bool* error) {
  *error = false;
  if (!lookup_in_cplusplus()) return false;
  name_locator& L = cur();
  // A name scanned before is not looked up again: its error state is repeated, and the follow-ups
  // run because they depend on this caller's options.
  if (current_token.kind == tok_identifier && (L.symbol || (L.state_flags & nls_in_error)) &&
      (L.state_flags & nls_scanned)) {
    *error = (L.state_flags & nls_in_error) != 0;
    run_follow_ups(options);
    return (L.qual_flags & lqf_qualified) != 0;
  }
  if (!scan_qualified_name(options & ~follow_up_bits, nullptr) || current_token.kind != tok_identifier)
    return false;
  if (cur().state_flags & nls_in_error) {
    *error = true;
    run_follow_ups(options);
    return (cur().qual_flags & lqf_qualified) != 0;
  }
  if (!(cur().qual_flags & lqf_qualified)) {
    run_follow_ups(options);
    return false;
  }
  bool quiet = !messages_on(options, context);
  // The lookup runs only if the scan left no symbol. It may return null with *error already set,
  // for an incomplete class, and then no "not found" message is added.
  fe_symbol* s = cur().symbol ? symbol_target(cur().symbol) : lookup_qualified(word_for(options, context), quiet, error);
  if (!s && !*error && quiet && (cur().qual_flags & lqf_destructor)) {
    // "A::~A" is no type: a quiet look for one leaves the name to the
    // declarator ("friend A::~A();") rather than marking it in error.
    run_follow_ups(options);
    return true;
  }
  if (!s && !*error) {
    *error = true;
    if (quiet) {
      // A quiet look (is a type ahead?) leaves the name unmarked, so the
      // scan that follows reports it ("(S::Q)" with no member Q).
      run_follow_ups(options);
      return true;
    }
    report_not_found(context);
  }
  if (s && !*error && s->kind == sk_class_template && template_args_follow()) {
    bool e = false;
    scan_template_id_in_name(s, options & ~follow_up_bits, &e);
    if (e) *error = true;
  }
  // Making the error symbol may overwrite the locator, so what identifies the name is copied out
  // and put back, including the class bit without which the qualifier could not be cast correctly.
  // nls_scanned lets a later call take the early exit above instead of reporting the name again.
  if (*error) {
    void* qualifier = cur().qualifier;
    uint8_t flags = cur().name_flags & lnf_class_qualified;
    uint8_t qual = cur().qual_flags;
    identifier_entry* id = cur().identifier;
    source_position at = cur().position;
    error_position = at;
    make_error_symbol_for_locator(&cur());
    cur().identifier = id;
    cur().qualifier = qualifier;
    cur().name_flags |= flags;
    cur().qual_flags = qual;
    cur().position = at;
    cur().state_flags |= nls_scanned;
  }
  run_follow_ups(options);
  return true;
}

// A null result with *error false means that nothing was found or that the token cannot start a
// name; with *error true the name itself is in error.
fe_symbol* lookup_token_name(uint32_t options, int context, bool* error) {
  *error = false;
  if (current_token.kind != tok_identifier &&
      !(lookup_in_cplusplus() && (current_token.kind == tok_colon_colon || current_token.kind == tok_operator ||
                                  current_token.kind == tok_tilde || current_token.kind == tok_super ||
                                  current_token.kind == tok_decltype)))
    return nullptr;
  uint32_t w = word_for(options, context);
  if (!lookup_in_cplusplus()) return lookup_identifier(&cur(), w);
  bool qualified = scan_qualified_member_name(options, context, error);
  if (*error) return nullptr;
  if (current_token.kind != tok_identifier) return nullptr;
  fe_symbol* s = nullptr;
  if (qualified) {
    s = cur().symbol ? symbol_target(cur().symbol) : nullptr;
    // A member named by a qualified name in a use (not a declarator).
    bool use = context == lkc_ordinary || context == lkc_type || context == lkc_expression ||
               context == lkc_class || context == lkc_elaborated_type || context == lkc_base_class ||
               context == lkc_template_name;
    if (s && use && symbol_is_member(s)) check_lookup_result(&cur());
  } else {
    s = lookup_identifier(&cur(), w);
  }
  if (!s) return nullptr;
  if (s->kind == sk_projection || s->kind == sk_namespace_projection) s = symbol_target(s);
  // lnf_template_id shows that a list was already folded in, so a further "<" is not another one:
  // in A<1> < 2 the second "<" must stay an operator.
  if (is_template_symbol(s) && template_args_follow() && !(cur().name_flags & lnf_template_id)) {
    bool e = false;
    // Contexts that want a type make the class specialization directly; the others may just store
    // the arguments. lkc_silent belongs to the first group only inside a template scope.
    bool specialize = context == lkc_tag || context == lkc_class || context == lkc_type ||
                      context == lkc_base_class || context == lkc_elaborated_type ||
                      (context == lkc_silent && template_scope_depth >= 0);
    if (specialize && s->kind == sk_class_template) {
      s = scan_template_id_in_name(s, options & ~follow_up_bits, &e);
    } else {
      std::uint32_t serial;
      s = scan_template_args_for_name(s, peek_token_kind(&serial, nullptr), options & ~follow_up_bits, &e);
    }
    if (e) {
      *error = true;
      return nullptr;
    }
  }
  return s;
}

// Bases are compared by type when the current name denotes one, so a typedef of a base matches
// too; otherwise the identifier entries are compared. With D derived from B and B from A, B is
// accepted for D but A is not.
bool names_direct_base_class(il_type* cls) {
  cls = skip_typerefs(cls);
  il_class_type_supplement* supp = cls && is_class_type(cls) ? cls->class_part.class_supplement : nullptr;
  if (!supp) return false;
  fe_symbol* s = cur().symbol ? symbol_target(cur().symbol) : nullptr;
  il_type* named = s ? type_of_type_symbol(s) : nullptr;
  for (il_base_class* b = supp->base_classes; b; b = b->next) {
    // The list can hold indirect bases as well, which must not match.
    if (!(b->base_flags & bcf_direct)) continue;
    il_type* base = skip_typerefs(b->base);
    if (named) {
      if (skip_typerefs(named) == base) return true;
    } else if (base && base->header.symbol && base->header.symbol->identifier == cur().identifier) {
      return true;
    }
  }
  return false;
}
