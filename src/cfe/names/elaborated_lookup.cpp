/*
 * Looks up the existing tag an elaborated type specifier refers to. It makes up to two lookups,
 * discarding results that cannot be referred to this way, then sorts what was found into template
 * type parameter, typedef or tag, each with dialect rules of its own. A diagnostic below error
 * severity lets the lookup go on, so a result can still come back after one.
 */
#include "cfe/names/elaborated_lookup.h"

#include "cfe/class/base_lookup.h"
#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/il/il_types.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/template_ids.h"
#include "cfe/types/types.h"

namespace {

const char* name_of(const name_locator* L) { return L->identifier ? L->identifier->name : ""; }

void error_locator_after(name_locator* L) {
  error_position = L->position;
  make_error_locator(L);
}

}  // namespace

fe_symbol* lookup_elaborated_type_name(name_locator* L, int tag_kind, bool member_context,
                                       bool declaring) {
  const front_end_settings& S = fe_settings;
  uint32_t w = declaring ? (lkf_tag | lkf_declaration) : lkf_tag;
  fe_symbol* s = lookup_identifier(L, w);
  // When declaring, finding nothing ends the search, so struct S; makes a new tag; the second
  // lookup then runs only after a result was thrown away. Clearing the locator is what enables it,
  // since it needs an empty L->symbol.
  bool look_again = !declaring;
  if (s && s->kind == sk_class_template && template_scope_depth >= 0 &&
      scope_flag(scope_stack[template_scope_depth], sfl_template_decl_context)) {
    current_class_for_template_name(&s);
    if (s && s->kind == sk_class_template) {
      clear_locator_cache(L);
      look_again = true;
    }
  } else if (declaring && !lookup_modes.using_directives_in_declaration_lookup && L->symbol &&
             L->symbol->kind == sk_namespace_projection) {
    clear_locator_cache(L);
    look_again = true;
  }
  if (look_again && !L->symbol) {
    s = lookup_identifier(L, w | lkf_redeclaration);
    if (s && s->kind == sk_class_template) {
      clear_locator_cache(L);
      return nullptr;
    }
  }
  if (!s) return nullptr;
  if (lookup_result_is_ambiguous(L->symbol)) report_ambiguous_lookup(L);
  bool injected = is_injected_class_name(s);
  if (is_template_type_parameter(s)) {
    diag_at_str(strict_error_severity, 796, &error_position, name_of(L));
    if (strict_error_severity >= ds_error) {
      error_locator_after(L);
      return nullptr;
    }
    il_type* t = static_cast<il_type*>(s->data);
    il_type* arg = skip_typerefs(t);
    // Below error severity the parameter is judged by its argument. One still standing for itself
    // passes; a T bound to a struct (kind 4) passes for struct but not for enum (kind 6).
    if (!arg || arg->kind == tk_template_param) return s;
    fe_symbol* arg_symbol = arg->header.symbol;
    if (arg_symbol && arg_symbol->kind == tag_kind) {
      s = arg_symbol;
    } else {
      error_at_str_type(557, &error_position, symbol_kind_names[tag_kind], t);
      error_locator_after(L);
      return nullptr;
    }
  } else if (s->kind == sk_type && !injected) {
    il_type* t = skip_typerefs(static_cast<il_type*>(s->data));
    if (S.gnu_cpp_mode && S.gnu_version < 30400) {
      bool class_ok = (member_context || symbol_is_member(s)) && t && is_class_type(t);
      bool unnamed_enum = t && is_enum_type(t) && t->header.symbol &&
                          t->header.symbol->identifier == unnamed_identifier(unnamed_decl_scope);
      if (class_ok || unnamed_enum) return s;
    }
    if (S.microsoft_mode) {
      if ((s->flags5 & sf5_elaborated_typedef) || declaring) return s;
      // No error is given here: the cleared locator and the null let the caller declare a new tag.
      clear_locator_cache(L);
      return nullptr;
    }
    if (s->flags5 & sf5_elaborated_typedef) return s;
    error_at_str(1215, &error_position, name_of(L));
    error_locator_after(L);
    return nullptr;
  }
  if (s->kind != tag_kind && !injected) {
    bool old_c = S.language_dialect != dialect_cpp && S.std_version < 199901L && !S.gnu_c_mode &&
                 !S.microsoft_mode;
    bool cfront = S.cfront_2_1_mode || S.cfront_3_0_mode;
    // Example: with struct S outside a function, union S inside it is a new tag in these dialects.
    // In the same scope, or in newer dialects, s is returned although its kind differs, so callers
    // must compare the kind.
    if (old_c || cfront) {
      if (declaration_scope_depth < 0 || s->scope_number != scope_stack[declaration_scope_depth].number)
        return nullptr;
    }
  }
  if (L->state_flags & nls_anachronism) diag_at_entity(anachronism_severity, 408, &L->position, s);
  if (lookup_in_cplusplus() && L->symbol &&
      (symbol_is_member(symbol_target(L->symbol)) || lookup_result_is_ambiguous(L->symbol)))
    check_lookup_result(L);
  return s;
}
