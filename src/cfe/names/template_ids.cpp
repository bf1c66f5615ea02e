/*
 * Reads a template name with its argument list and reduces the pair to one identifier token whose
 * locator carries the result. scan_template_args_for_name picks the route: function and variable
 * templates keep their arguments in the locator, while other names go to scan_template_id_in_name,
 * which finds or creates a class specialization. Both routes drive list_scan in the order begin,
 * read arguments, end_list, finish, because it changes shared scanner state and has to undo it.
 * The last function checks qualified names used as member declarators.
 */
#include "cfe/names/template_ids.h"

#include "cfe/diag/diag_control.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/lookup_options.h"
#include "cfe/names/lookup_results.h"
#include "cfe/names/pack_expansion.h"
#include "cfe/names/placeholders.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/template_args.h"
#include "cfe/template/function_templates.h"
#include "cfe/template/template_services.h"
#include "cfe/types/types.h"

namespace {

bool gnu_cpp() { return fe_settings.gnu_cpp_mode != 0; }

bool innermost_flag(scope_flag_bit f) {
  return scope_stack_depth >= 0 && scope_flag(scope_stack[scope_stack_depth], f);
}

bool is_injected_instance_name(const fe_symbol* s) {
  return is_injected_class_name(s) && (s->flags2 & sf2_injected_instance);
}

bool is_class_template(const fe_symbol* s) { return s && s->kind == sk_class_template; }

// Looks through each member's target, since a set can mix templates with ordinary functions; one
// template is enough for a following "<" to open an argument list.
bool overload_set_has_template(const fe_symbol* s) {
  if (!s || s->kind != sk_overloaded_function) return false;
  for (const fe_symbol* m = static_cast<const fe_symbol*>(s->data); m; m = m->next_binding)
    if (symbol_target(const_cast<fe_symbol*>(m))->kind == sk_function_template) return true;
  return false;
}

// The template supplement of a symbol that has one.
const symbol_template_supplement* template_record_of(const fe_symbol* s) {
  if (!s) return nullptr;
  if (s->kind == sk_class_template || s->kind == sk_function_template || s->kind == sk_variable_template)
    return static_cast<const symbol_template_supplement*>(s->data);
  return nullptr;
}

// Template records mark an alias template being declared in word 1.
constexpr uintptr_t tpl_alias_being_declared = 0x1;
constexpr uintptr_t tpl_misused = 0x2;
constexpr uintptr_t tpl_placeholder = 0x4;
constexpr uintptr_t tpl_error_template = 0x8;

bool record_flag(const fe_symbol* s, uintptr_t flag) {
  const symbol_template_supplement* r = template_record_of(s);
  return r && (r->words[1] & flag);
}

// Raises or lowers the stop counters of a template argument list.
void stop_counters(bool raise) {
  // tok_shift_right is last so that n can leave it out: four kinds are raised with
  // right_angle_split on, three otherwise. The mode is read again when lowering, so it must not
  // change in between or the counters lose their balance.
  token_kind kinds[] = {tok_greater, tok_lbrace, tok_semicolon, tok_shift_right};
  int n = lookup_modes.right_angle_split ? 4 : 3;
  for (int i = 0; i < n; ++i) {
    if (raise)
      raise_stop_token(kinds[i]);
    else
      lower_stop_token(kinds[i]);
  }
}

// Each begin needs its end_list and finish, at the same scope depth. The caller may work between
// the last two, such as making the specialization, while the file-scope region is still in force.
struct list_scan {
  int saved_region;
  void begin() {
    switch_to_file_scope_region(&saved_region);
    stop_counters(true);
    next_token();  // the name
    next_token();  // "<"
    if (scope_stack_depth >= 0) ++scope_stack[scope_stack_depth].open_template_arg_lists;
  }
  void end_list(bool* error) {
    error_position = current_token.position;
    // The count is lowered only after this check, which needs it to include the list being closed:
    // for a nested list it must still read 2 or more.
    if (current_token.kind != tok_greater) check_template_args_end(error);
    if (scope_stack_depth >= 0) --scope_stack[scope_stack_depth].open_template_arg_lists;
  }
  void finish() {
    restore_region(saved_region);
    stop_counters(false);
    if (current_token.kind != tok_greater) rescan_current_token();
  }
};

}  // namespace

// True means the name needs no argument list here. Anything but a class template passes at once; a
// class template passes only if a class now open, searched from the innermost scope outwards,
// belongs to it, and *x then becomes that class. Inside the body of template C, a bare C gives the
// class being defined.
bool current_class_for_template_name(fe_symbol** x) {
  if (is_injected_instance_name(*x)) *x = primary_template_of_class_symbol(*x);
  if (!is_class_template(*x)) return true;
  bool class_open = false;
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].kind == sck_class_struct_union || scope_stack[d].kind == sck_class_reactivation)
      class_open = true;
  if (!class_open && instantiation_scope_depth < 0) return false;
  for (int d = scope_stack_depth; d >= 0; --d) {
    const scope_stack_entry& e = scope_stack[d];
    if (e.kind == sck_class_struct_union || e.kind == sck_class_reactivation) {
      il_type* cls = skip_typerefs(static_cast<il_type*>(e.assoc_entity));
      if (cls && cls->header.symbol && cls->class_part.class_supplement &&
          cls->class_part.class_supplement->template_ref &&
          primary_template_symbol(cls->header.symbol) == *x) {
        *x = cls->header.symbol;
        return true;
      }
    } else if (e.kind == sck_template_instantiation) {
      // An instantiation scope ends the search unless marked sfl_single_context, so classes open
      // further out do not count.
      if (!scope_flag(e, sfl_single_context)) return false;
    }
  }
  return false;
}

// A ">>" is split quietly when the mode allows it and with message 870 when this list is nested;
// anything else gets 441 and a skip. In A<B<int>> without the mode, the inner list meets ">>" with
// a count of 2, so 870 is issued and the outer list gets the second half.
void check_template_args_end(bool* error) {
  if (current_token.kind == tok_shift_right && lookup_modes.right_angle_split) {
    split_shift_token();
    return;
  }
  if (current_token.kind == tok_shift_right && scope_stack_depth >= 0 &&
      scope_stack[scope_stack_depth].open_template_arg_lists > 1) {
    if (!*error) {
      error_at(870, &error_position);
      *error = true;
    }
    split_shift_token();
    return;
  }
  // An error already reported for this list suppresses both 441 and the skip, so the current token
  // stays where the reader stopped.
  if (*error) return;
  error_here_and_skip(441);
  if (lookup_modes.right_angle_split && current_token.kind == tok_shift_right) split_shift_token();
  *error = true;
}

// Chooses no function: the arguments go into the locator and s comes back unchanged.
// lnf_template_id is set even when next is not "<", with a null argument list. next must be the
// real kind of the following token, since begin steps over that token unchecked.
fe_symbol* keep_function_template_args(fe_symbol* s, token_kind next, bool* error) {
  check_nesting_depth("template argument list");
  *error = false;
  source_position entry_error = error_position;
  il_template_arg* args = nullptr;
  if (next == tok_less) {
    name_locator saved = current_token.locator;
    list_scan ls;
    ls.begin();
    // One function template: its parameters are the list's.
    const function_template_record* one = s && s->kind == sk_function_template ? function_template_of(s) : nullptr;
    args = scan_template_args_by_form(true, one ? one->header : nullptr);
    ls.end_list(error);
    ls.finish();
    // Only the current token changes: a capture keeps the ">" it holds
    // (a tentative scan puts the raw tokens back).
    current_token.kind = tok_identifier;
    current_token.locator = saved;
  }
  current_token.locator.name_flags |= lnf_template_id;
  current_token.locator.template_args = args;
  error_position = entry_error;
  return s;
}

fe_symbol* keep_placeholder_template_args(fe_symbol* r, fe_symbol* s, uint32_t F) {
  if (!record_flag(r, tpl_placeholder) || !record_flag(s, tpl_placeholder)) return r;
  if (F & qnf_keep_injected) return r;
  std::uint32_t serial;
  if (peek_token_kind(&serial, nullptr) == tok_colon_colon) return r;
  bool exempt = innermost_flag(sfl_gnu_template_context) || (gnu_cpp() && fe_settings.gnu_version <= 40100);
  if (!(F & qnf_cli_builtin_qualifier) && exempt) return r;
  if (F & qnf_strict_template_names) return r;
  il_type* cls = type_of_type_symbol(r);
  il_class_type_supplement* supp = cls ? skip_typerefs(cls)->class_part.class_supplement : nullptr;
  current_token.locator.template_args =
      supp ? copy_template_arg_list(supp->template_args) : nullptr;
  current_token.locator.name_flags |= lnf_placeholder_args;
  current_token.locator.symbol = s;
  return s;
}

// The target decides the route, but s itself is passed on. next matters on the first route only;
// scan_template_id_in_name peeks for itself.
fe_symbol* scan_template_args_for_name(fe_symbol* s, token_kind next, uint32_t F, bool* error) {
  fe_symbol* t = symbol_target(s);
  // A variable template's arguments choose its instance where it is used.
  if (t && (t->kind == sk_function_template || t->kind == sk_variable_template || overload_set_has_template(t)))
    return keep_function_template_args(s, next, error);
  fe_symbol* r = scan_template_id_in_name(s, F, error);
  if (r && r != s && (r->kind == sk_class_or_struct || r->kind == sk_union)) {
    il_type* cls = skip_typerefs(static_cast<il_type*>(r->data));
    if (cls && (cls->class_part.class_flags[ccf_class] & ccf_class_template_instance) &&
        (cls->class_part.class_flags[ccf_dependent] & 0x80))
      return keep_placeholder_template_args(r, s, F);
  }
  return r;
}

// Settles first whether s can serve as a class template, then accepts the bare name or reads the
// list, and last rewrites the current token. Unless a flag asks for an early return, a null s
// followed by "<" still has its list read, so no arguments are left over for the parser.
fe_symbol* scan_template_id_in_name(fe_symbol* s, uint32_t F, bool* error) {
  check_nesting_depth("template argument list");
  *error = false;
  std::uint32_t serial;
  token_kind n = peek_token_kind(&serial, nullptr);
  source_position p = current_token.position;
  name_locator saved = current_token.locator;
  bool constructor_case = false, silent = false;
  fe_symbol* remembered_ctor = nullptr;
  il_type* remembered_class = nullptr;
  fe_symbol* t = symbol_target(s);
  s = t;
  // A constructor named with a template-id.
  if ((fe_settings.microsoft_mode || gnu_cpp()) && s && special_kind_of_routine_symbol(s) == sfk_constructor &&
      n == tok_less && symbol_is_member(s)) {
    il_type* cls = skip_typerefs(static_cast<il_type*>(s->parent));
    if (cls && cls->class_part.class_supplement && cls->class_part.class_supplement->template_ref) {
      constructor_case = true;
      remembered_ctor = s;
      remembered_class = cls;
      s = primary_template_symbol(cls->header.symbol);
    }
  }
  if (!(is_class_template(s) || is_injected_instance_name(s))) {
    bool type_like = s && (s->kind == sk_type || (lookup_in_cplusplus() && is_tag_symbol(s)));
    if (type_like && n == tok_less && !(F & (qnf_plain_name_before_less | qnf_no_period_qualifier))) {
      error_at_entity(521, &p, s);
      s = nullptr;
    } else if (F & (qnf_plain_name_before_less | qnf_no_period_qualifier | qnf_cli_builtin_qualifier)) {
      if (s) note_pack_reference(s, p);
      return s;
    } else {
      // A usable symbol that is no template gets 896, or nothing in the older GNU case. An
      // unusable one is dropped without a message here. A null one gets 842 or 866, the latter
      // only if neither the flags, an earlier error nor the GNU case suppresses it.
      bool unusable = !s || symbol_not_bound(s) || lookup_result_is_ambiguous(s) || s->kind == sk_undefined;
      if (!unusable && gnu_cpp() && fe_settings.gnu_version < 30400 &&
          innermost_flag(sfl_template_pattern) && !type_like) {
        silent = true;
        s = nullptr;
      } else if (!unusable) {
        error_at_entity(896, &p, s);
        s = nullptr;
      } else if (s) {
        s = nullptr;
      } else if (F & qnf_primary_template_declaration) {
        error_at(842, &p);
      } else if ((F & qnf_quiet_not_template) || (current_token.locator.state_flags & nls_in_error)) {
      } else if (gnu_cpp() && fe_settings.gnu_version < 30400 && innermost_flag(sfl_template_pattern) &&
                 !(F & qnf_strict_template_names)) {
        silent = true;
      } else {
        error_at_str(866, &p, current_token.locator.identifier ? current_token.locator.identifier->name : "");
      }
    }
  }
  // c may become the enclosing class while s stays the template: c answers for the bare name, s is
  // what arguments are matched against.
  fe_symbol* c = s;
  bool standalone = false;
  if (s) {
    standalone = current_class_for_template_name(&c);
    // An alias cannot be used inside its own declaration; clearing s keeps it from being
    // specialized, and a list after it is read by form.
    if (record_flag(s, tpl_alias_being_declared)) {
      error_at_entity(2043, &p, s);
      const_cast<symbol_template_supplement*>(template_record_of(s))->words[1] |= tpl_misused;
      s = nullptr;
    }
  }
  fe_symbol* result = nullptr;
  bool specialization_made = false;
  if (n != tok_less) {
    if ((F & qnf_keep_template_keyword) || is_injected_instance_name(s)) {
      if (s) note_pack_reference(s, p);
      return s;
    }
    // The bare name stands for the current class only when unqualified; a qualified one goes on to
    // 443 unless a flag allows the template name alone.
    if (s && standalone && !(current_token.locator.qual_flags & lqf_qualified)) {
      result = c;
    } else if (F & (qnf_template_name_alone | qnf_quiet)) {
      if (s) note_pack_reference(s, p);
      return s;
    } else {
      if (s) error_at_entity(443, &p, s);
      make_error_symbol_for_locator(&current_token.locator);
      result = current_token.locator.symbol;
      *error = true;
    }
  } else {
    // Followed by a list, the injected name means the template again: inside C<int>, C<char> is
    // matched against the primary template.
    if (is_injected_instance_name(s)) s = primary_template_of_class_symbol(s);
    if (s) note_pack_reference(s, p);
    list_scan ls;
    ls.begin();
    il_template_arg* args = nullptr;
    int explicit_count = -1;
    // With no usable template there are no parameters to match, but the arguments must still be
    // read to get past the list.
    if (!s || record_flag(s, tpl_placeholder) || record_flag(s, tpl_error_template)) {
      args = scan_template_args_by_form(true);
    } else {
      args = scan_template_args_for_params(s, error, &explicit_count);
    }
    ls.end_list(error);
    // *error covers the arguments and the end of the list, so a specialization is requested only
    // when both were accepted.
    if (!*error && s) {
      fe_symbol* spec = find_or_create_class_specialization(
          s, args, (F & qnf_lookup_bit26) != 0, c,
          fe_settings.microsoft_mode && (F & qnf_base_specifier) &&
              !fe_settings.named_flags[nf_no_ms_nonreal_base_classes],
          (F & qnf_quiet) != 0);
      if (!spec) {
        make_error_symbol_for_locator(&current_token.locator);
        result = current_token.locator.symbol;
        *error = true;
      } else {
        specialization_made = true;
        result = spec;
        if (constructor_case) {
          il_type* spec_type = skip_typerefs(type_of_type_symbol(spec));
          // The constructor is read from the class's symbol supplement below, so an incomplete
          // instance is instantiated first.
          if (spec_type && is_incomplete_type(spec_type)) instantiate_class_template(spec_type);
          symbol_class_supplement* cs = class_symbol_supplement(spec_type);
          // The arguments must lead back to the class the constructor came from: for the
          // constructor of C<int>, C<int> fits, while C<char> gives 887 and the original
          // constructor is kept for recovery.
          if (spec_type == remembered_class && cs && cs->constructor) {
            result = cs->constructor;
          } else {
            error_at_type_type(887, &error_position, spec_type, remembered_class);
            result = remembered_ctor;
          }
        }
      }
    } else if (!silent) {
      free_template_arg_list(args);
      if (s && *error && !(F & qnf_quiet) && is_class_template(s)) {
        // Its arguments were reported: the name still stands for a type.
        result = error_type_name_for_template(s, &p);
        *error = false;
      } else {
        make_error_symbol_for_locator(&current_token.locator);
        result = current_token.locator.symbol;
        if (!s) *error = true;
      }
    }
    ls.finish();
  }
  // The name becomes one identifier token; a capture keeps the raw ">".
  current_token.kind = tok_identifier;
  // An error locator has to survive, so only its position is put back; otherwise the saved locator
  // replaces what the argument tokens left there.
  if (current_token.locator.state_flags & nls_in_error) {
    current_token.locator.position = saved.position;
  } else {
    current_token.locator = saved;
  }
  if (result) {
    current_token.locator.symbol = result;
    current_token.locator.identifier = result->identifier;
    if (specialization_made) current_token.locator.state_flags |= nls_symbol_fixed;
  }
  if (constructor_case)
    current_token.locator.name_flags &= static_cast<uint8_t>(~lnf_template_id);
  else
    current_token.locator.name_flags |= lnf_template_id;
  error_position = p;
  // The list path noted the reference before reading its arguments, so this covers the bare name
  // alone.
  if (n != tok_less && !*error && s) note_pack_reference(s, p);
  return result;
}

// Names in error, unresolved or unqualified pass without a message, so callers need not test for
// them. Templates and names inside a template pattern are exempt as well.
bool check_member_declaration_qualifier(uint32_t F) {
  const name_locator& L = current_token.locator;
  if ((L.state_flags & nls_in_error) || !L.symbol || !(L.qual_flags & lqf_qualified)) return false;
  fe_symbol* s = symbol_target(L.symbol);
  if (is_class_template(s) || is_injected_instance_name(s) || s->kind == sk_function_template ||
      overload_set_has_template(s) || innermost_flag(sfl_template_pattern))
    return false;
  il_type* cls = symbol_is_member(s) ? skip_typerefs(static_cast<il_type*>(s->parent)) : nullptr;
  // A class tied to a template but not flagged as an instance is the template's own prototype,
  // whose members may be named with a qualifier.
  bool prototype = cls && cls->class_part.class_supplement &&
                   cls->class_part.class_supplement->template_ref &&
                   !(cls->class_part.class_flags[ccf_class] & ccf_class_template_instance);
  if (prototype) return false;
  // Tested before cls is checked for null, so 793 also reaches names that are not class members.
  if (F & qnf_no_partial_specialization) {
    error_at_entity(793, &error_position, s);
    return true;
  }
  if (!cls || (F & qnf_no_member_qualifier_check)) return false;
  bool instance = cls->class_part.class_flags[ccf_class] & ccf_class_template_instance;
  bool dependent = cls->class_part.class_flags[ccf_dependent] & 0x80;
  if (instance && dependent) {
    bool has_prototype = cls->class_part.class_supplement && cls->class_part.class_supplement->template_ref;
    error_at(has_prototype ? 500 : 70, &error_position);
    return true;
  }
  error_at_type(466, &error_position, cls);
  return true;
}
