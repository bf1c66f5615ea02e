/*
 * Reads the arguments of a template argument list from the token stream into a linked list of IL
 * arguments. One reader decides each argument's kind from its form alone, with a header as an
 * optional hint; the other follows the template's parameters, which fix the kind, open packs and
 * supply defaults. Both keep the scope entry's open flag set while they read, and both stop at the
 * closing angle bracket without consuming it. Template names go through one lookup that answers a
 * shared error entity on failure, so callers get no null there.
 */
#include "cfe/names/template_args.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/function_templates.h"

#include "cfe/class/base_lookup.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_services.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/expr/expr_services.h"
#include "cfe/il/il_constants.h"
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
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/names/token_lookup.h"
#include "cfe/template/template_services.h"
#include "cfe/template/template_types.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Made on first demand and shared by all failed template names until reset_template_args drops it.
il_template* the_error_template;

// The flag 12.4 of the innermost entry, set while a list is read.
struct args_open_flag {
  // Keeps the earlier state, so a list nested in another one does not clear the flag when it ends.
  bool had = false;
  args_open_flag() {
    if (scope_stack_depth < 0) return;
    had = scope_flag(scope_stack[scope_stack_depth], sfl_template_args_open);
    set_scope_flag(scope_stack[scope_stack_depth], sfl_template_args_open);
  }
  // Writes to whatever entry is innermost now, so the scope stack must be back at the depth it had
  // when the flag was set.
  ~args_open_flag() {
    if (scope_stack_depth >= 0) set_scope_flag(scope_stack[scope_stack_depth], sfl_template_args_open, had);
  }
};

void append(il_template_arg** head, il_template_arg** tail, il_template_arg* a) {
  if (*tail)
    (*tail)->next = a;
  else
    *head = a;
  *tail = a;
}

// The pointer or member pointer type of a non-type parameter (its declared
// type), when it does not depend on other parameters; a reference type
// (the argument is read as an lvalue, "T& r" too); else null.
il_type* address_param_type(const il_type* declared) {
  il_type* type = declared ? skip_typerefs(declared) : nullptr;
  // A reference is answered even when it depends on template parameters, unlike a pointer. Callers
  // therefore test the result with type_uses_template_params before relying on it.
  if (type && is_lvalue_reference_type(type)) return type;
  return type && (is_pointer_type(type) || is_ptr_to_member_type(type)) && !type_uses_template_params(type) ? type
                                                                                                         : nullptr;
}

// Only a non-type parameter (kind 2) whose entity is a template parameter constant has a declared
// type to look at; anything else, null included, gives null.
il_type* address_param_type(const il_template_param* p) {
  const auto* c = p && p->param_kind == 2 ? static_cast<const il_constant*>(p->entity) : nullptr;
  return c && c->kind == ck_template_param ? address_param_type(c->type) : nullptr;
}

// An argument read by its form (address_type: its parameter's pointer type
// when known; value_over_params as scan_template_args_by_form has it;
// template_pack: set to a template template parameter pack it names).
il_template_arg* read_argument_by_form(bool constants, il_type* address_type, bool* value_over_params,
                                       fe_symbol** template_pack) {
  // Tries the readings in a fixed order: a class template's name, then a type, then an expression.
  // In "X<C, int, 3>" with C a class template the three arguments come out as template, type and
  // non-type. The template test has to come first because a bare template name is neither a type
  // nor a value.
  fe_symbol* named_template = nullptr;
  if (current_token.kind == tok_identifier || current_token.kind == tok_colon_colon) {
    if (scan_qualified_name(qnf_template_name_alone | qnf_cli_builtin_qualifier | qnf_no_template_adjust,
                            nullptr)) {
      bool error = false;
      fe_symbol* s = lookup_token_name(1, lkc_ordinary, &error);
      if (s && s->kind == sk_class_template) named_template = s;
    }
  }
  if (named_template) {
    const class_template_record* r = class_template_of(named_template);
    if (r && r->param_pack && template_pack) *template_pack = named_template;
    il_template_arg* a = make_template_arg(tak_template);
    // The lookup above only classified the name; this call resolves it again and moves past it.
    a->value = scan_name_and_lookup(nullptr, &current_token.position, false);
    return a;
  }
  if (is_declaration_ahead(133)) {
    il_template_arg* a = make_template_arg(tak_type);
    a->value = scan_type_id_argument();
    return a;
  }
  il_template_arg* a = make_template_arg(tak_nontype);
  if (constants) {
    il_constant* c = alloc_constant_in_file_scope(ck_error);
    // Saved before the value is skipped, so that the error points at its start.
    const source_position at = current_token.position;
    // A value that cannot be read yet is skipped, and the argument keeps its error constant. The
    // caller learns of it through the flag, which is set here and never cleared.
    if (value_over_params && skip_value_over_pending_params()) {
      error_at(856, &at);
      *value_over_params = true;
    } else if (address_type)
      scan_address_argument(address_type, c);
    else
      scan_expression_argument(nullptr, c);
    a->value = c;
  } else {
    a->value = scan_template_expression_operand(0);
    a->flags |= 0x01;  // expression form
  }
  return a;
}


// The elements of a non-type pack that the GNU built-in "__integer_pack(N)
// ..." gives (std::_Build_index_tuple's), at "__integer_pack": N integers
// of N's type, 0 to N-1, appended as the pack's elements. Answers how many.
int scan_integer_pack(il_template_arg** head, il_template_arg** tail) {
  // Remembered for the errors below, which are given when the tokens are already past the name.
  const source_position at = current_token.position;
  next_token();
  if (!require_token(tok_lparen, 126)) return 0;
  il_constant* n = alloc_constant_in_file_scope(ck_error);
  scan_expression_argument(nullptr, n);
  if (!require_token(tok_rparen, 18)) return 0;
  if (!accept_token(tok_ellipsis)) {
    error_at_str(2074, &at, "__integer_pack");
    return 0;
  }
  // No elements and no second message: an error constant means the count could not be read.
  if (n->kind == ck_error) return 0;
  if (n->kind != ck_integer) {
    // Over a template's own parameters (an alias template's type): its
    // instances would need the count kept.
    subsystem_not_available("__integer_pack over template parameters");
  }
  // An element per value: a count past this is no program's.
  constexpr std::uint64_t limit = 1u << 20;
  il_type* type = skip_typerefs(n->type);
  // For a signed type the sign has to be tested apart, since bits alone would show a negative
  // count as a huge positive one. A count of exactly 1048576 still passes.
  const bool negative = is_signed_integer_type(type) && n->integer_value.sign_bit();
  if (negative || n->integer_value.bits > limit) {
    error_at(144, &at);
    return 0;
  }
  const int count = static_cast<int>(n->integer_value.bits);
  // With N = 3 this appends 0, 1 and 2, each flagged as a pack element. The integer kind comes
  // from the type with typerefs skipped, while the constant keeps N's type as written.
  for (int i = 0; i < count; ++i) {
    il_constant* c = alloc_constant_in_file_scope(ck_error);
    set_integer_constant(c, static_cast<std::uint32_t>(i), 0, type->integer.int_kind);
    c->type = n->type;
    il_template_arg* a = make_template_arg(tak_nontype);
    a->value = c;
    a->flags |= taf_in_pack;
    append(head, tail, a);
  }
  return count;
}

}  // namespace

void reset_template_args() { the_error_template = nullptr; }

// Gives failed lookups a real entity to point at, so an argument's value need not be null.
il_template* error_template_entity() {
  if (!the_error_template) {
    the_error_template = make_template_entry();
    the_error_template->template_kind = 9;
  }
  return the_error_template;
}

// A plain skip would stop at the next comma while an argument list has the comma raised. Its count
// is set to 0 for this one skip and then put back exactly, because enclosing lists rely on their
// own raises.
void skip_to_stop_token_past_commas() {
  uint8_t saved = innermost_stop_set->table.count[tok_comma];
  innermost_stop_set->table.count[tok_comma] = 0;
  skip_to_stop_token();
  innermost_stop_set->table.count[tok_comma] = saved;
}

// Reads arguments without needing the template's parameters; header may be null. An empty list
// answers null. Each pass raises the comma as a stop token for one argument and lowers it again
// before looking for the separator.
il_template_arg* scan_template_args_by_form(bool constants, const template_header* header, bool* value_over_params) {
  args_open_flag flag;
  il_template_arg* head = nullptr;
  il_template_arg* tail = nullptr;
  bool first = true;
  int position = 0;
  for (;;) {
    // Turns ">>" into two closing brackets, so that in "A<B<int>>" the inner list ends at the
    // first one and the outer list finds the second.
    if (lookup_modes.right_angle_split && current_token.kind == tok_shift_right) split_shift_token();
    if (current_token.kind == tok_greater) {
      // Reached with an argument already read only after a comma, as in "X<int, >"; "X<>" is
      // accepted.
      if (!first) error_at(898, &current_token.position);
      break;
    }
    raise_stop_token(tok_comma);
    pack_expansion* e = nullptr;
    // Must start before the argument is read, so that the packs named in it are recorded against
    // this expansion.
    begin_pack_expansion_ext(&e, nullptr, pef_in_argument_list);
    // Arguments beyond the header's parameters simply have no parameter to consult. For a header
    // of A and a pack R, three arguments look at positions 0, 1 and 1.
    const template_param_info* param = header && position < header->count ? &header->params[position] : nullptr;
    // When the type still depends on earlier parameters, it is worked out below from head, which
    // at this point holds only the arguments before this one.
    il_type* address_type = param && param->kind == tpk_nontype ? address_param_type(param->type) : nullptr;
    // "class T, T F": F's type once the arguments before it are in.
    if (param && param->kind == tpk_nontype && (!address_type || type_uses_template_params(address_type)))
      if (il_type* known = address_param_type(nontype_param_type_for_args(header, position, head)))
        address_type = known;
    const source_position at = current_token.position;
    fe_symbol* template_pack = nullptr;
    il_template_arg* a = read_argument_by_form(constants, address_type, value_over_params, &template_pack);
    // A template template parameter pack ("Rest" of "X<A0, Rest...>") is
    // a pack the expansion expands.
    if (template_pack && e) record_pack_reference(template_pack, at, 0);
    if (param && !param->pack) ++position;  // a pack takes the rest
    if (!constants) a->flags |= taf_expression_form;
    // Noted now because the branches below may consume the ellipsis.
    if (current_token.kind == tok_ellipsis) a->flags |= taf_pack_expansion;
    if (e) {
      end_pack_expansion_element(false, e);
      finish_pack_expansion(e);
    } else if (current_token.kind == tok_ellipsis) {
      // "Args..." in a template's declaration: its instances read the
      // arguments written out.
      if (template_pack || (a->arg_kind == tak_type && type_names_template_pack(static_cast<il_type*>(a->value))) ||
          (a->arg_kind == tak_nontype && constant_is_template_pack(static_cast<il_constant*>(a->value))))
        next_token();
      else
        consume_pack_ellipsis();
    }
    lower_stop_token(tok_comma);
    append(&head, &tail, a);
    first = false;
    if (!accept_token(tok_comma)) break;
  }
  return head;
}

// Reads the arguments against the parameters of s and fills the rest from defaults. A tak_skipped
// argument marks where a pack begins: for parameters A and pack R, "X<int, char, long>" gives int,
// marker, char, long, and "X<int>" gives int, marker. *explicit_count stays -1 unless a default is
// used.
il_template_arg* scan_template_args_for_params(fe_symbol* s, bool* error, int* explicit_count) {
  args_open_flag flag;
  *explicit_count = -1;
  auto* rec = static_cast<symbol_template_supplement*>(s->data);
  auto* tpl = rec ? reinterpret_cast<il_template*>(rec->words[0]) : nullptr;
  il_template_param* params = tpl && tpl->param_lists ? tpl->param_lists->params : nullptr;
  if (!params) {
    *error = true;
    return nullptr;
  }
  // Both cursors start together and advance by the same rule; one selects how an argument is read,
  // the other supplies defaults and is where missing arguments are found.
  il_template_param* kind_cursor = params;
  il_template_param* default_cursor = params;
  il_template_arg* head = nullptr;
  il_template_arg* tail = nullptr;
  bool too_many = false, pack_open = false;
  int read = 0;
  auto is_pack = [](const il_template_param* p) { return (p->byte & 0x01) != 0; };
  for (;;) {
    if (lookup_modes.right_angle_split && current_token.kind == tok_shift_right) split_shift_token();
    // A comma promised another argument but no parameter is left. A pack never gets here, since
    // the cursors stay on it.
    if (!kind_cursor || !default_cursor) {
      too_many = true;
      break;
    }
    if (is_pack(kind_cursor) && !pack_open) {
      // The marker goes in once, before the pack's first element, and separates it from the
      // arguments of ordinary parameters.
      append(&head, &tail, make_template_arg(tak_skipped));
      pack_open = true;
    }
    // The bracket ends the list here only for "X<>" or for a pack that is still empty; otherwise
    // the loop is left after an argument that no comma follows.
    if (current_token.kind == tok_greater && (read == 0 || (pack_open && tail && tail->arg_kind == tak_skipped)))
      break;
    if (kind_cursor->param_kind == 2 && is_pack(kind_cursor) && gnu_cpp_mode() &&
        token_is_identifier("__integer_pack")) {
      // GNU's "__integer_pack(N)...": the elements 0 .. N-1.
      read += scan_integer_pack(&head, &tail);
      // The cursors stay on the pack, so more elements may follow after a comma.
      if (!accept_token(tok_comma)) break;
      continue;
    }
    raise_stop_token(tok_comma);
    il_template_arg* a = nullptr;
    switch (kind_cursor->param_kind) {
      case 1:
        a = make_template_arg(tak_type);
        a->value = scan_type_id_argument();
        break;
      case 2: {
        a = make_template_arg(tak_nontype);
        // In a function template's declaration a value computed from its
        // parameters is read for each candidate.
        il_constant* c = template_header_pending() ? scan_template_argument_of_template() : nullptr;
        if (!c) {
          c = alloc_constant_in_file_scope(ck_error);
          // A parameter of pointer type known here chooses among an
          // overloaded function's members.
          il_type* type = address_param_type(kind_cursor);
          // "class T, T F", "T& F": F's type once the arguments before it
          // are in.
          if (!type || type_uses_template_params(type))
            if (il_type* known = address_param_type(nontype_param_type_for_args(s, kind_cursor, head))) type = known;
          if (type)
            scan_address_argument(type, c);
          else
            scan_expression_argument(nullptr, c);
        }
        a->value = c;
        break;
      }
      default:
        a = make_template_arg(tak_template);
        a->value = scan_name_and_lookup(nullptr, &current_token.position, false);
        break;
    }
    lower_stop_token(tok_comma);
    // The pack test uses the parameter this argument was read for, so it must come before the
    // cursor moves on.
    if (is_pack(kind_cursor)) a->flags |= taf_in_pack;
    else kind_cursor = kind_cursor->next;
    if (!is_pack(default_cursor)) default_cursor = default_cursor->next;
    if (current_token.kind == tok_ellipsis) {
      a->flags |= taf_pack_expansion;
      next_token();
    }
    append(&head, &tail, a);
    ++read;
    if (!accept_token(tok_comma)) break;
  }
  // The open pack has its marker already. Stepping past it keeps the loop below from adding a
  // second one.
  if (pack_open && kind_cursor && is_pack(kind_cursor)) {
    kind_cursor = kind_cursor->next;
    if (default_cursor && is_pack(default_cursor)) default_cursor = default_cursor->next;
  }
  bool default_used = false;
  // A pack expanded into parameters that are no pack may stand for the
  // rest of them: its instances are matched with the parameters.
  bool expanded = false;
  for (const il_template_arg* a = head; a; a = a->next)
    if ((a->flags & taf_pack_expansion) && !(a->flags & taf_in_pack)) expanded = true;
  // Completes the list from the first parameter without an argument; a pack gets just its marker.
  // With "X<Ts...>" for two ordinary parameters nothing is filled in, so the second is not
  // reported as missing.
  while (!too_many && !expanded && kind_cursor && default_cursor) {
    if (is_pack(default_cursor)) {
      append(&head, &tail, make_template_arg(tak_skipped));
    } else if (!default_cursor->default_value) {
      // The message is given only when no default came before; the error flag is set either way.
      if (!default_used) error_at_entity(444, &error_position, s);
      *error = true;
      break;
    } else {
      // Recorded at the first default only. For parameters A and B = int, "X<char>" has read 1
      // argument, so the count is 1 and the list holds two. Pack markers are not counted.
      if (!default_used) *explicit_count = read;
      default_used = true;
      il_template_arg* a = make_template_arg(default_cursor->param_kind == 1   ? tak_type
                                             : default_cursor->param_kind == 2 ? tak_nontype
                                                                               : tak_template);
      // Evaluated before the new argument is appended, over the list so far. That list includes
      // defaults already filled in, so a default may refer to the parameters before it.
      a->value = default_cursor->param_kind == 1   ? instantiate_type_param_default(s, default_cursor, head)
                 : default_cursor->param_kind == 2 ? instantiate_nontype_param_default(s, default_cursor, head)
                                                   : default_cursor->default_value;
      append(&head, &tail, a);
    }
    kind_cursor = kind_cursor->next;
    default_cursor = default_cursor->next;
  }
  if (too_many && current_token.kind != tok_greater) {
    // One message covers all surplus arguments, and the skip passes over the commas between them.
    error_at_entity(445, &current_token.position, s);
    skip_to_stop_token_past_commas();
    *error = true;
  }
  return head;
}

// Resolves a template name used as an argument and answers its entity, never null: each failure
// gives the shared error entity. The position is where messages about the name point.
il_template* scan_name_and_lookup(fe_symbol* param, const source_position* position, bool defer) {
  uint32_t F = qnf_template_name_alone;
  if ((fe_settings.gnu_cpp_mode && fe_settings.gnu_version >= 30400) || fe_settings.microsoft_mode)
    F |= qnf_keep_template_keyword;
  if (!scan_qualified_name(F, nullptr)) {
    error_here_and_skip(40);
    return error_template_entity();
  }
  bool error = false;
  fe_symbol* s = lookup_token_name(F, lkc_ordinary, &error);
  if (lookup_in_cplusplus() && s && (symbol_is_member(s) || lookup_result_is_ambiguous(current_token.locator.symbol)))
    check_lookup_result(&current_token.locator);
  // A class template's injected name stands for the template as a
  // template argument ("_UnClos<__logical_not, _Expr, _Dom>" in _Expr).
  if (!error && is_injected_class_name(s) && (s->flags2 & sf2_injected_instance))
    if (fe_symbol* t = primary_template_of_class_symbol(s)) s = t;
  // The tests below form a chain, so one name gets at most one message from it. A lookup error or
  // an ambiguous result fails without a further message here.
  bool failed = error;
  if (!failed && !s) {
    const char* name = current_token.locator.identifier ? current_token.locator.identifier->name : "";
    error_at_str(20, position, name);
    failed = true;
  } else if (!failed && lookup_result_is_ambiguous(current_token.locator.symbol)) {
    failed = true;
  } else if (!failed && s->kind != sk_class_template) {
    error_at_entity(732, position, s);
    failed = true;
  }
  // The name is consumed even on failure, so that the caller goes on at the comma or closing
  // bracket behind it.
  next_token();
  if (failed) return error_template_entity();
  (void)param;
  (void)defer;
  // The first template word holds the IL template; a symbol without a record or entity is treated
  // as an error template.
  auto* rec = static_cast<symbol_template_supplement*>(s->data);
  il_template* tpl = rec ? reinterpret_cast<il_template*>(rec->words[0]) : nullptr;
  return tpl ? tpl : error_template_entity();
}
