/*
 * Checks the arguments of a call against the callee's parameters and builds the call node,
 * resolving overloads first where the callee names a set. An overload set goes from check_call to
 * check_overloaded_call, which picks one function, rewrites the callee operand to name it and
 * calls check_call again. There init_call_argument_state must run before check_call_arguments,
 * since the call_argument_state it fills carries the next parameter, the counts and the result
 * list from argument to argument. An error in the callee does not stop the arguments from being
 * converted, so their own errors are still found.
 */
#include "cfe/operand/call_arguments.h"

#include "cfe/class/deferred_members.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/operand/format_checks.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_copy.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/arith_conversions.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/initialization.h"
#include "cfe/operand/operand_checks.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/operand_nodes.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/overload_ranking.h"
#include "cfe/operand/pending_services.h"
#include "cfe/operand/pending_uses.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_text.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/builtin_ids.h"
#include "cfe/types/types.h"
#include "cfe/decl/redeclarations.h"
#include "com/driver/not_built.h"
#include "pwr/cfe/intrinsic_decls.h"

// The routine's name as messages show it ("operator new", not the
// identifier "operatornew"); valid until the next call.
static const char* routine_name(const call_argument_state* s) {
  // Null for a call through a pointer to an unknown routine or for an unnamed one; the callers
  // then choose a message that takes no name.
  if (!s->routine_entity || !s->routine_entity->header.name) return nullptr;
  static std::string text;
  text.clear();
  il_display_control block;
  display_into_string(&block, &text);
  put_name_text(&block, s->routine_entity->header.name);
  return text.c_str();
}

// Leaves the state in one of three modes: prototyped, with parameter at the first parameter; old
// style, with parameter null and the definition's parameters kept aside; or error_seen, where
// arguments are only converted for their own sake.
void init_call_argument_state(call_argument_state* state, il_type* routine_type,
                              fe_symbol* routine, const source_position* call_position) {
  *state = call_argument_state{};
  state->routine = routine;
  state->routine_entity = routine ? symbol_routine(routine) : nullptr;
  state->expected_count = -1;
  if (call_position) state->call_position = *call_position;
  // A declaration of the routine in a block can have a type of its own, which replaces the one
  // passed in. add_call_candidate makes the same choice, so overload resolution and this check see
  // the same parameter list.
  if (il_type* own = routine_type ? block_declaration_type(routine) : nullptr) routine_type = own;
  il_type* rt = routine_type ? skip_typerefs(routine_type) : nullptr;
  if (!rt || rt->kind != tk_routine) {
    state->error_seen = !rt || is_error_type(rt);
    return;
  }
  il_routine_type_supplement* s = rt->routine.routine_supplement;
  // Without a supplement nothing is known of the parameters: the state stays unprototyped, and the
  // arguments pass with no count check.
  if (!s) return;
  state->routine_type = rt;
  state->has_ellipsis = (s->routine_type_flags & rtf_has_ellipsis) != 0;
  bool prototyped = (s->routine_type_flags & rtf_flag_b) != 0 || op_cplusplus();
  // An ellipsis counts as a prototype even in C, so the named parameters before it are still
  // checked one by one.
  state->prototyped = prototyped || state->has_ellipsis;
  if (state->prototyped) {
    state->parameter = s->first_param;
  } else {
    state->old_style = 1;
    state->old_style_parameter = s->first_param;
    if (s->first_param) {
      int count = 0;
      for (il_param_type* p = s->first_param; p; p = p->next) ++count;
      // Set only for a nonempty list: an old-style routine with no recorded parameters keeps -1
      // and takes any number of arguments without a warning.
      state->expected_count = count;
      state->check_against_count = 1;
    }
  }
}

// Sets the argument context text for diagnostics of one argument.
static void set_argument_context(const call_argument_state* s, std::string* buffer) {
  char number[32];
  const char* name = routine_name(s);
  if (name && std::strlen(name) < 487) {
    std::snprintf(number, sizeof number, "(%d of ", s->argument_number);
    *buffer = std::string(number) + name + ")";
  } else {
    std::snprintf(number, sizeof number, "(%d)", s->argument_number);
    *buffer = number;
  }
  // The global points into the caller's buffer, so the caller must put the old text back before
  // that buffer goes out of scope.
  argument_context_text = buffer->c_str();
}

// Adds at the tail to keep the nodes in argument order. The node's own link is cleared first,
// since it becomes the end of the list.
static void append_result(call_argument_state* s, il_expr_node* node) {
  node->next = nullptr;
  if (s->last_result)
    s->last_result->next = node;
  else
    s->first_result = node;
  s->last_result = node;
}

// The argument past the parameters of a routine defined in the old style,
// compared with the definition's parameter: message 181 when they do not agree.
static void check_old_style_argument(call_argument_state* s, operand* o) {
  il_param_type* p = s->old_style_parameter;
  if (!p) return;
  // Advances before the error test, so an erroneous argument still uses up its parameter and the
  // later arguments stay paired with theirs.
  s->old_style_parameter = p->next;
  if (operand_is_error(o)) return;
  il_type* arg = o->type;
  // The argument has already been through prepare_ellipsis_argument, so the parameter is compared
  // in its promoted form: a float parameter is compared as double.
  il_type* param = default_argument_promoted_type(p->type);
  if (types_are_equivalent(arg, param, 0)) return;
  int severity = ds_warning;
  // A pointer passed for an integer of the same size is only a remark outside strict mode; with
  // different sizes it stays a warning.
  bool same_size = skip_typerefs(arg)->size == skip_typerefs(param)->size;
  if (types_are_layout_compatible(arg, param) ||
      (!op_strict() && is_pointer_type(arg) && is_integral_type(param) && same_size))
    severity = ds_remark;
  expr_diag_at(181, severity, &o->position);
}

// The classification builtins are type-generic: a float's class is its
// own (a subnormal float is a normal double), so their floating operand is
// passed as it is, not promoted, and an explicit cast in it stays what it is.
static bool classifies_its_operand(const call_argument_state* s) {
  const il_routine* r = s->routine_entity;
  if (!is_builtin_routine(r)) return false;
  const int n = r->special_value.builtin_number;
  // The range test relies on the order of the builtin ids: any id placed between bi_isnan and
  // bi_isnormal is treated as a classification builtin.
  const bool classification = (n >= bi_isnan && n <= bi_isnormal) || n == bi_signbit;
  return classification || (n == bi_fpclassify && s->argument_number == 6);  // its operand is the sixth
}

// Converts one argument and appends its node. The number is raised first, so messages and count
// comparisons below use the 1-based position of this argument.
static void check_one_argument(call_argument_state* s, expr_list_element* e) {
  ++s->argument_number;
  operand o;
  if (s->error_seen || s->in_pack) {
    if (e->kind == elk_braced_list) {
      reject_braced_element(e);
    }
    take_element_operand(e, &o, false);
    apply_operand_conversions(&o, 0);
    if (s->in_pack && s->pack_type)
      convert_operand_to_type(&o, s->pack_type, nullptr, nullptr, true, 0, 168);
    append_result(s, operand_to_expr_node(&o));
    return;
  }
  // No parameter is left: the argument is one too many, falls under the ellipsis, or belongs to an
  // unprototyped routine, whose parameter is null from the start.
  if (!s->parameter) {
    source_position pos = expr_list_element_position(e);
    if (s->prototyped && !s->has_ellipsis) {
      const char* name = routine_name(s);
      if (op_microsoft() && !op_cplusplus())
        expr_warning_at(141, &pos);
      else if (name)
        expr_error_str_at(1623, &pos, name);
      else
        expr_error_at(141, &pos);
      // Changes the state so that the excess is reported once: the repeated call takes the error
      // path above, as do all later arguments. The number is lowered because that call raises it
      // again.
      s->prototyped = 0;
      s->error_seen = 1;
      --s->argument_number;
      check_one_argument(s, e);
      return;
    }
    // Equality, not greater-than, gives a single warning: with two expected parameters and four
    // arguments, only the third is reported.
    if (s->check_against_count && s->argument_number == s->expected_count + 1)
      expr_warning_at(141, &pos);
    if (e->kind == elk_braced_list) {
      expr_error_at(2510, &e->open_brace);
      braced_element_to_error(e);
    }
    take_element_operand(e, &o, false);
    if (!s->prototyped && o.type && is_vector_or_vecreg_type(o.type)) operand_error(994, &o);
    if (classifies_its_operand(s) && !operand_is_error(&o) && o.type && is_float_type(o.type))
      apply_operand_conversions(&o, 0);
    else
      prepare_ellipsis_argument(&o, op_cplusplus());
    if (s->old_style) check_old_style_argument(s, &o);
    append_result(s, operand_to_expr_node(&o));
    return;
  }
  il_param_type* param = s->parameter;
  std::string buffer;
  const char* saved_context = argument_context_text;
  set_argument_context(s, &buffer);
  if (e->kind == elk_braced_list) {
    convert_list_argument_to_parameter(e, param, &o, 168);
  } else {
    const bool list_element = e->element_flags & elf_list_initialized;
    take_element_operand(e, &o, false);
    // The arguments of a constructor called from a braced list may not
    // narrow ("C c{1.5};" with C(int)); a reference parameter's referent
    // is what the argument converts to.
    if (list_element && !operand_is_error(&o)) {
      il_type* target = skip_typerefs(param->type);
      if (is_reference_type(target)) target = pointed_to_type(target);
      if (reject_list_narrowing(&o, target)) check_narrowing_conversion(&o, target, false, true, nullptr);
    }
    // Whether the argument is null, and where it stands, are read before the conversion, which can
    // change the operand. The warning waits until the conversion has succeeded.
    const bool null_argument = (param->param_flags[2] & ptf2_nonnull) && operand_is_null_pointer_argument(&o);
    const source_position position = o.position;
    convert_argument_to_parameter(&o, param, nullptr, 168);
    if (null_argument && !operand_is_error(&o)) expr_warning_at(1721, &position);
  }
  argument_context_text = saved_context;
  append_result(s, operand_to_expr_node(&o));
  // The only place the parameter moves on while arguments are read. Once it becomes null, further
  // arguments take the branch for those without a parameter.
  s->parameter = param->next;
}

// Empties the argument list, freeing each element once its node is made, then fills the parameters
// left over from default arguments and reports a wrong count.
il_expr_node* check_call_arguments(call_argument_state* state, expr_list* arguments) {
  format_check_state formats;
  bool check_formats = !state->error_seen && start_format_checks(&formats, state->routine_type);
  while (expr_list_element* e = list_take_first(arguments)) {
    // Comes before check_one_argument, which raises the number and moves the parameter on. For a
    // routine taking (const char*, ...), the first argument is noted as having a parameter and the
    // second as having none.
    if (check_formats) note_format_argument(&formats, state->argument_number + 1, e, state->parameter != nullptr);
    check_one_argument(state, e);
    free_expr_list(e);
  }
  if (state->prototyped && state->parameter && !state->error_seen && op_cplusplus() && state->routine_entity) {
    // A named function's defaults fill the parameters left: each call
    // evaluates its own copy.
    il_param_type* p = state->parameter;
    // Stops at the first parameter without a default. For f(int a, int b = 2, int c = 3), the call
    // f(1) appends two nodes and leaves no parameter, while f() stops at a and is reported below
    // as having too few arguments.
    while (p && (p->param_flags[0] & ptf_has_default_arg)) {
      if (is_deferred_default_argument(p->default_arg)) {
        // A function template instance's default, read for this call: its
        // messages name the call.
        const fe_symbol* outer = instantiation_context_entity();
        const source_position outer_position = instantiation_context_position();
        set_instantiation_context(state->routine_entity->header.symbol, &state->call_position);
        // Its lambdas make closures of the called function.
        begin_default_argument_closures(state->routine_entity, p);
        read_deferred_default_argument(p);
        end_default_argument_closures();
        // Restores the enclosing context, so that later messages of an outer instantiation do not
        // name this call.
        set_instantiation_context(outer, &outer_position);
      }
      // Both reads come before the copy, since either may supply the default expression that is
      // copied.
      read_kept_member_default(p, state->routine_entity->header.symbol, &state->call_position);
      append_result(state, copy_default_argument(p, false, true, true));
      p = p->next;
    }
    state->parameter = p;
  }
  // Too few arguments is an error of its own: no format or sentinel check.
  if (check_formats && !state->error_seen && !(state->prototyped && state->parameter))
    finish_format_checks(&formats, &state->call_position);
  // Not reached after an excess argument, which cleared prototyped and set error_seen, so one call
  // never gets both count messages.
  if (state->prototyped && state->parameter && !state->error_seen) {
    const char* name = routine_name(state);
    if (name)
      expr_error_str_at(1624, &state->call_position, name);
    else
      expr_error_at(166, &state->call_position);
  } else if (state->old_style && state->check_against_count &&
             state->argument_number < state->expected_count) {
    expr_warning_at(166, &state->call_position);
  }
  return state->first_result;
}

bool check_call(operand* callee, operand* object, expr_list* arguments,
                const source_position* pos, operand* result) {
  if (callee->kind == ok_overload_set) return check_overloaded_call(callee, false, arguments, pos, result);
  if (callee->kind == ok_unresolved_name) subsystem_not_available("calls of undeclared names in C++");
  // The symbol and routine are taken before the conversions below, which turn a function
  // designator into a pointer value.
  fe_symbol* routine = callee->symbol;
  il_routine* entity = operand_routine(callee);
  apply_operand_conversions(callee, aoc_callee);
  bool callee_ok = require_function_pointer_operand(callee);
  call_argument_state state;
  il_type* routine_type = callee_ok ? pointed_to_type(callee->type) : nullptr;
  init_call_argument_state(&state, routine_type, callee_ok ? routine : nullptr, pos);
  if (!callee_ok) state.error_seen = 1;
  // Default arguments and names in messages depend on the entity, so the operand's own routine is
  // used when the symbol gave none.
  if (callee_ok && !state.routine_entity) state.routine_entity = entity;
  il_expr_node* args = check_call_arguments(&state, arguments);
  if (!callee_ok) {
    make_error_operand(result);
    if (pos) result->position = *pos;
    return false;
  }
  make_call_operand(callee, object, args, 0, pos, result, nullptr);
  return !operand_is_error(result);
}

namespace {

// Searches the open scopes from the innermost outwards for the one with the symbol's scope number.
// A symbol whose scope is no longer on the stack counts as not declared in a block.
bool declared_in_block(const fe_symbol* s) {
  for (int d = scope_stack_depth; d >= 0; --d)
    if (scope_stack[d].number == s->scope_number)
      return scope_stack[d].kind == sck_block || scope_stack[d].kind == sck_function ||
             scope_stack[d].kind == sck_condition;
  return false;
}

}  // namespace

bool lookup_suppresses_adl(const fe_symbol* found) {
  if (!found || found->kind == sk_undefined) return false;
  if (symbol_is_member(found)) return true;
  if (found->kind != sk_routine && found->kind != sk_overloaded_function) return false;
  // With Microsoft version 1310 only a class member suppresses the argument-dependent lookup;
  // block declarations do not.
  if (op_microsoft() && fe_settings.microsoft_version == 1310) return false;
  if (found->kind == sk_overloaded_function) {
    // The set a lookup gathers is made in the scope of the lookup: what
    // counts is where its functions are declared (those a using-directive
    // brings, as the implicit "using namespace std" of GNU C++, are not
    // block declarations).
    for (const fe_symbol* m = static_cast<const fe_symbol*>(found->data); m; m = m->next_binding) {
      const fe_symbol* t = symbol_target(const_cast<fe_symbol*>(m));
      if (t && declared_in_block(t)) return true;
    }
    return false;
  }
  return declared_in_block(found);
}

fe_symbol* resolve_call_overload(fe_symbol* callee, bool adl, expr_list_element* arguments,
                                 const source_position* pos, bool* direct) {
  *direct = false;
  if (adl && lookup_suppresses_adl(callee)) adl = false;
  symbol_list_node* found = nullptr;
  if (adl) {
    found = argument_dependent_functions(callee, arguments);
  } else if (callee->kind != sk_undefined) {
    found = alloc_symbol_list_node();
    found->symbol = callee;
  }
  if (!found) {
    // Neither ordinary nor argument-dependent lookup found the name.
    expr_error_str_at(20, pos, callee->identifier->name);
    return nullptr;
  }
  // One function and nothing else: called directly.
  overload_set_iterator it;
  // Two steps of the iterator settle whether the set holds exactly one function. Templates and
  // members are excluded from the shortcut and go through candidate selection.
  fe_symbol* only = found && !found->next ? overload_set_iter_begin(found->symbol, &it) : nullptr;
  if (only && !overload_set_iter_next(&it) && only->kind == sk_routine && !symbol_is_member(only)) {
    free_symbol_list(found);
    *direct = true;
    return only;
  }
  overload_candidate* candidates = nullptr;
  int tried = 0;
  // The list starts with what ordinary lookup found, if it found anything.
  const bool ordinary_first = callee->kind != sk_undefined;
  // The flag passed says whether a set came from argument-dependent lookup alone, in which case
  // hidden functions also compete. If ordinary lookup found f and the arguments add N::f, it is
  // false for the first and true for the second.
  for (symbol_list_node* n = found; n; n = n->next)
    tried += add_overload_set_candidates(n->symbol, arguments, n != found || !ordinary_first, &candidates);
  free_symbol_list(found);
  fe_symbol* target = symbol_target(callee);
  // The count covers the functions offered, viable or not.
  int no_match = tried == 0 ? 0 : target ? single_function_message(target) : 305;
  return choose_overload_candidate(candidates, callee, arguments, pos, no_match);
}

fe_symbol* choose_overload_candidate(overload_candidate* candidates, fe_symbol* callee, expr_list_element* arguments,
                                     const source_position* pos, int no_match_message) {
  selection_outcome outcome;
  // Leaves the best candidate at the head of the list, where it is read below. Error operands are
  // tested before ambiguity, so a reported argument does not cause a second message.
  select_best_candidate(&candidates, &outcome);
  fe_symbol* chosen = nullptr;
  if (outcome.error_operands) {
    // An error operand already reported.
  } else if (outcome.ambiguous) {
    if (expr_errors_permitted()) {
      diag_group_at_entity(ds_error, 309, pos, callee);
      report_candidates(candidates, arguments);
      end_diag_group();
    } else {
      expr_error_at(309, pos);
    }
  } else if (candidates) {
    chosen = candidates->function;
  } else if (no_match_message) {
    if (expr_errors_permitted()) {
      diag_group_at_entity(ds_error, no_match_message, pos, callee);
      report_argument_types(arguments);
      end_diag_group();
    } else {
      expr_error_at(no_match_message, pos);
    }
  }
  // The list is freed on every outcome; the chosen symbol was read from its node beforehand.
  free_overload_candidates(candidates);
  return chosen;
}

bool check_overloaded_call(operand* callee, bool adl, expr_list* arguments, const source_position* pos,
                           operand* result) {
  bool direct = false;
  // Copied because make_routine_operand below rewrites the callee while still needing this
  // position.
  source_position name_position = callee->name_position;
  bool explicit_args = (callee->flags2 & of2_explicit_template_args) != 0;
  // Candidate selection reads these arguments from shared state rather than parameters. They must
  // be cleared right after resolution, or the next call resolved would take them as its own.
  set_call_explicit_template_args(static_cast<il_template_arg*>(callee->template_args), explicit_args,
                                  &name_position);
  fe_symbol* chosen = resolve_call_overload(callee->symbol, adl, arguments->first,
                                            &name_position, &direct);
  set_call_explicit_template_args(nullptr, false, nullptr);
  if (chosen) note_function_instance_used(chosen, &name_position);
  // An intrinsic whose literal arguments are rejected joins the error path below, just as if no
  // function had been chosen.
  if (chosen && chosen->kind == sk_routine &&
      !check_intrinsic_literal_arguments(static_cast<il_routine*>(chosen->data), arguments->first, &name_position))
    chosen = nullptr;
  if (!chosen) {
    // check_call, which would have consumed the arguments, is not reached on this path, so they
    // are freed here.
    free_expr_list_and_clear(arguments);
    make_error_operand(result);
    if (pos) result->position = *pos;
    return false;
  }
  // Saved across the rewriting of the callee, so the operand keeps the start of the whole callee
  // expression rather than that of the name.
  source_position start = callee->position;
  pending_use* uses = note_symbol_use(chosen, &name_position);
  make_routine_operand((callee->flags & of_qualified) != 0, chosen, &name_position, uses, callee);
  callee->position = start;
  // The callee now names a single routine, so this call does not come back here. Resolution only
  // looked at the arguments; they are converted now.
  return check_call(callee, nullptr, arguments, pos, result);
}
