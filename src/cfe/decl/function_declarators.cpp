// Function declarators: parameter-type-lists and identifier lists, the
// parameters' declarations, and the trailers of C++ function declarators.
#include "cfe/decl/ms_attributes.h"
#include "cfe/decl/function_declarators.h"

#include <vector>

#include "cfe/class/decl_records.h"
#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/attributes.h"
#include "cfe/class/class_specifier.h"
#include "cfe/class/deferred_members.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/derived_declarators.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/operator_functions.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/type_names.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/expr/expr_entry.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/types/type_compare.h"
#include "cfe/il/il_constants.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/expr/member_access.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/function_templates.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// The scope depths of the prototype scopes whose parameter lists are being
// read (innermost last); a trailing return type's list is closed.
std::vector<int> open_parameter_lists;

}  // namespace

namespace {

// In C: whether the list is a parameter-type-list rather than an
// identifier list.
bool is_prototype_parameter_list() {
  token_kind k = current_token.kind;
  if (k != tok_identifier) return token_starts_declaration(tsd_parameter) || !old_c_mode();
  bool names_type = lookup_type_name_token(0, true) != nullptr;
  token_kind next = next_token_kind();
  bool list_separator = next == tok_comma || next == tok_rparen;
  if (!old_c_mode() && names_type) return true;
  return !list_separator;
}

void scan_identifier_list(decl_parse_state* state, function_declarator_context* ctx, il_type* routine) {
  (void)state;
  (void)routine;
  decl_info* info = ctx->info;
  if (!info) {
    if (!(microsoft_mode() && c_mode())) diag_at(gnu_c_mode() ? ds_warning : ds_error, 93, &current_token.position);
  } else {
    info->flags2 |= dif2_identifier_list;
  }
  // The names belong to the definition, not to the enclosing scope.
  push_scope_simple(sck_func_prototype, nullptr, nullptr, -1);
  int prototype_depth = scope_stack_depth;
  for (;;) {
    if (current_token.kind == tok_ellipsis && next_token_kind() == tok_rparen) {
      error_at(821, &current_token.position);
      next_token();
      break;
    }
    if (current_token.kind != tok_identifier) {
      error_here_and_skip(40);
      break;
    }
    if (!old_c_mode() && !microsoft_bugs() && lookup_type_name_token(0, true)) error_at(40, &current_token.position);
    if (info) {
      name_locator locator = current_token.locator;
      locator.position = current_token.position;
      locator.symbol = nullptr;
      declare_parameter(info, &locator, false, false);
    }
    next_token();
    if (!accept_token(tok_comma)) break;
  }
  if (scope_stack_depth == prototype_depth) pop_scope();
}

// A parameter whose specifiers are `void` alone (or a void typedef) before ")".
bool is_void_parameter_list(decl_parse_state* p, bool first) {
  if (!first || current_token.kind != tok_rparen) return false;
  if (p->specifier_flags & dsf_void_alone) return true;
  il_type* t = p->specifier_type;
  if (!t || !is_void_type(t) || p->storage_class_written != sc_unspecified) return false;
  std::uint8_t q = get_type_qualifiers(t, 1);
  if (q) {
    if (c99_rules() || cpp11_mode()) {
      error_at(2569, &p->specifier_position);
      return true;
    }
    return false;
  }
  if (!(c99_rules() || cpp11_mode())) diag_at(strict_or(ds_warning), 496, &p->specifier_position);
  return true;
}

void finish_parameter_declaration(decl_parse_state* p, int index) {
  il_type* t = p->declared_type;
  if (!t) return;
  if (t->kind == tk_typeref && is_routine_type(t) && get_type_qualifiers(t, 1)) error_at(1003, &p->name_position);
  if (is_void_type(t) && !is_error_type(t)) {
    error_at(528, p->name_position.seq ? &p->name_position : &p->specifier_position);
    t = get_error_type();
  }
  // A parameter has no initializer to deduce an "auto" type from.
  if (declares_auto_object(p) && !is_error_type(t)) {
    // C++14 "[](auto a)": a generic lambda's call operator is made for
    // each call, the argument giving the type.
    const bool generic = cpp14_mode() && p->outer_state && p->outer_state->lambda_declarator;
    if (generic && generic_lambda_parameter_type(t, index, &t)) {
      p->declared_type = adjust_parameter_type(t);
      return;
    }
    if (generic) subsystem_not_available("generic lambdas");
    error_at(placeholder_not_allowed_message(p), &p->auto_position);
    t = get_error_type();
  }
  p->declared_type = adjust_parameter_type(t);
}

// C++ "= expression" after a parameter: kept as the parameter's default
// where the declarator declares a named function that may have defaults.
void scan_parameter_default(function_declarator_context* ctx, il_param_type* param) {
  source_position position = current_token.position;
  next_token();
  if (ctx->lambda && reading_generic_lambda_signature()) {
    // The signature (the closure's names) has no defaults; each call
    // operator made for a call reads them with its own parameter types.
    scan_generic_signature_default();
    param->param_flags[0] |= ptf_has_default_arg;
    return;
  }
  if (ctx->lambda && skip_reported_generic_default()) {
    param->default_arg = make_error_node_in_file_scope();
    param->param_flags[0] |= ptf_has_default_arg;
    if (ctx->info) ctx->info->flags |= dif_has_default_arguments;
    return;
  }
  int first_allowed = 0;
  if (!ctx->default_arguments_forbidden && ctx->info && ctx->name && ctx->declares_function)
    first_allowed = first_parameter_allowing_default(ctx->name);
  else if (!ctx->default_arguments_forbidden && ctx->info && ctx->is_constructor && ctx->declares_function)
    first_allowed = 1;  // a constructor's declarator names its class
  else if (!ctx->default_arguments_forbidden && ctx->info && ctx->lambda && ctx->declares_function)
    first_allowed = 1;  // a lambda's call operator, as g++ takes it in C++11 too
  if (first_allowed && param->ordinal >= static_cast<std::uint32_t>(first_allowed)) {
    // A function template's default over its parameters is read by each
    // instance whose call uses it; a member's default may name members
    // declared after it.
    if ((template_header_pending() || instance_definition_pending()) && scan_default_argument_of_template(param))
      ;
    else if (ctx->member_class && class_is_being_defined(ctx->member_class))
      defer_member_default_argument(param);
    else
      scan_default_argument(param);
    ctx->info->flags |= dif_has_default_arguments;
    return;
  }
  if (!ctx->in_declaration)
    discretionary_error_at(&position, 951);
  else
    error_at(348, &position);
  scan_default_argument(nullptr);
}

// Leaves the prototype scope open (its depth answered) for the trailers:
// a trailing return type sees the parameters.
int scan_parameter_type_list(decl_parse_state* state, function_declarator_context* ctx, il_type* routine) {
  il_routine_type_supplement* rs = routine->routine.routine_supplement;
  rs->routine_type_flags |= rtf_prototyped;
  push_scope_simple(sck_func_prototype, nullptr, nullptr, -1);
  int prototype_depth = scope_stack_depth;
  open_parameter_lists.push_back(prototype_depth);
  decl_info local_info;
  decl_info* info = ctx->info;
  if (!info) {
    init_decl_info(&local_info);
    info = &local_info;
  }
  info->prototype_scope = scope_stack[prototype_depth].scope;
  info->prototype_scope_depth = prototype_depth;
  raise_stop_token(tok_comma);
  std::uint32_t index = 0;
  // A member's defaults are read after its class: their placement is
  // checked here ("void f(int = 1, int);" in a class), at the first default
  // a parameter without one follows.
  const bool member_in_class = cpp_mode() && ctx->member_class && class_is_being_defined(ctx->member_class);
  bool member_default_seen = false, misplaced_reported = false;
  source_position member_default_position{};
  for (bool first = true;; first = false) {
    if (current_token.kind == tok_ellipsis) {
      if (info->flags2 & dif2_asm_function) error_at(197, &current_token.position);
      next_token();
      rs->routine_type_flags |= rtf_has_ellipsis;
      break;
    }
    decl_parse_state p;
    start_decl_parse_state(&p);
    p.start_position = current_token.position;
    p.outer_state = state;
    // An element of a function parameter pack of an instance.
    const bool from_expansion = current_token.from_pack_expansion;
    il_attribute* leading = token_starts_attribute() ? scan_attributes(1) : nullptr;
    std::uint32_t options = dso_storage_class | dso_type | dso_parameter | dso_report_after_definition;
    if (gnu_mode()) options |= dso_gnu_attributes;
    if (cpp11_mode()) options |= dso_std_attributes;
    if (microsoft_mode()) options |= dso_ms_attribute_blocks;
    if (ctx->options & dco_typedef) options |= dso_typedef_parameter;
    scan_decl_specifiers(options, &p, nullptr);
    append_attributes(&p.declaration_attributes, leading);
    if (is_void_parameter_list(&p, first)) {
      if (cpp_mode() && (p.specifier_flags & dsf_void_alone) == 0 && is_template_param_type(p.specifier_type))
        warning_at(1882, &p.specifier_position);
      rs->routine_type_flags |= rtf_prototyped;
      break;
    }
    if (ctx->is_destructor && first) error_at(409, &p.specifier_position);
    if (cpp_mode() && (p.specifier_flags & dsf_definition)) {
      error_at(256, &p.specifier_position);
      p.specifier_type = p.declared_type = get_error_type();
    } else if (!(p.specifier_flags & dsf_type_specifier) && !is_error_type(p.specifier_type)) {
      check_missing_type_specifier(p.specifier_type, false, &p.specifier_position, false, false,
                                   !(p.specifier_flags & dsf_no_specifiers));
    }
    name_locator locator = empty_name_locator;
    locator.position = current_token.position;
    // "Args..." in a function template: a function parameter pack (with no
    // pack in its type, the C ellipsis after an unnamed parameter).
    p.pack_declarator_allowed = cpp11_mode() && template_header_pending();
    if (p.pack_declarator_allowed && current_token.kind == tok_ellipsis &&
        (type_names_pending_pack(p.specifier_type) || next_token_kind() == tok_identifier)) {
      p.declares_pack = true;
      next_token();
    }
    bool has_declarator = token_can_start_declarator() || current_token.kind == tok_lbracket;
    if (has_declarator) {
      std::uint32_t dco = dco_name_allowed | dco_name_optional | dco_parameter;
      if (ctx->options & dco_typedef) dco |= dco_typedef;
      if (c_mode() && fe_settings.sw[opt_vla]) dco |= dco_vla_allowed | dco_vla_star_allowed;
      scan_declarator(dco, &p, nullptr, &locator, nullptr, nullptr);
    } else {
      p.declared_type = p.specifier_type;
      info->flags |= dif_unnamed_parameter;
    }
    p.name_position = locator.identifier ? locator.position : p.specifier_position;
    il_type* written_type = p.declared_type;
    finish_parameter_declaration(&p, index);
    if (p.storage_class_written == sc_unspecified) p.sclass = sc_auto;
    std::uint8_t qualifiers = get_type_qualifiers(p.declared_type, 1);
    il_type* param_type = p.declared_type;
    if (cpp_mode() && qualifiers) {
      // Top-level qualifiers do not take part in the routine's type.
      param_type = skip_unqualified_typerefs(param_type);
      while (param_type && param_type->kind == tk_typeref && param_type->typeref.qualifiers)
        param_type = param_type->typeref.referenced_type;
    }
    il_param_type* param = make_param_type_at(param_type, p.name_position);
    param->param_flags[1] = qualifiers;
    if (p.declares_pack) {
      if (type_names_pending_pack(param_type))
        param->param_flags[0] |= ptf0_is_pack;
      else
        error_at(2075, &p.name_position);
    }
    if (from_expansion) param->param_flags[0] |= ptf0_pack_element;
    param->ordinal = ++index;
    if (locator.identifier) param->name = locator.identifier->name;
    ignore_cleanup_on_parameter(p.declaration_attributes);
    attach_attributes(param, p.declaration_attributes, atk_parameter);
    if (p.ms_attribute_blocks)
      param->ms_attributes = apply_ms_attributes_to_entity(p.ms_attribute_blocks, mat_parameter, iek_param_type, param);
    // A variable outermost bound is evaluated on entry for its side effects.
    if (il_type* w = skip_typerefs(written_type); w && w->kind == tk_array && (w->array.array_flags & af_variable_length))
      param->second_type = written_type;
    append_param_type(routine, param);
    param_record* record = declare_parameter(info, &locator, false, true);
    if (record) {
      record->declared_type = p.declared_type;
      record->sclass = p.sclass;
      record->ordinal = static_cast<int>(param->ordinal) - 1;
      if (param->param_flags[0] & ptf0_is_pack) record->flags |= prf_pack;
    }
    run_deferred_decl_actions(false, &p);
    if (current_token.kind == tok_equal) {
      if (c_mode()) {
        error_at(348, &current_token.position);
        next_token();
        skip_to_stop_token();
      } else {
        const source_position at = current_token.position;
        scan_parameter_default(ctx, param);
        if (member_in_class && !member_default_seen && (param->param_flags[0] & ptf_has_default_arg)) {
          member_default_seen = true;
          member_default_position = at;
        }
      }
    } else if (member_default_seen && !misplaced_reported &&
               !(param->param_flags[0] & (ptf0_is_pack | ptf0_pack_element))) {
      error_at(307, &member_default_position);
      misplaced_reported = true;
    }
    if (accept_token(tok_comma)) continue;
    if (current_token.kind == tok_ellipsis && cpp_mode()) {
      next_token();
      rs->routine_type_flags |= rtf_has_ellipsis;
    }
    break;
  }
  lower_stop_token(tok_comma);
  if (ctx->info && c_mode()) keep_prototype_scope_names(ctx->info, prototype_depth);
  if (!ctx->info) {
    // No declaration keeps the parameters: their scope closes with the list.
    info->prototype_scope_depth = -1;
  }
  if (ctx->info) ctx->info->prototype_scope_depth = -1;
  open_parameter_lists.pop_back();
  return prototype_depth;
}

// The cv-qualifiers and the ref-qualifier of a member function ("&" is
// 0x40 and "&&" 0x80 of the supplement's byte).
void scan_member_function_qualifiers(il_routine_type_supplement* rs) {
  while (current_token.kind == tok_const || current_token.kind == tok_volatile) {
    std::uint8_t q = current_token.kind == tok_const ? tq_const : tq_volatile;
    if (rs->member_qualifiers & q) error_at(84, &current_token.position);
    rs->member_qualifiers |= q;
    next_token();
  }
  if (current_token.kind == tok_amp || current_token.kind == tok_amp_amp) {
    rs->byte = static_cast<std::uint8_t>((rs->byte & ~0xC0) | (current_token.kind == tok_amp ? 0x40 : 0x80));
    next_token();
  }
}

}  // namespace

il_type* adjust_parameter_type(il_type* type) {
  if (!type) return type;
  il_type* s = skip_typerefs(type);
  if (!s) return type;
  if (s->kind == tk_array) {
    std::uint8_t q = get_type_qualifiers(type, 1) | (s->array.array_flags & 0);
    il_type* element = s->array.element_type ? s->array.element_type : get_error_type();
    il_type* p = make_pointer_type(element);
    return q ? make_qualified_type(p, q) : p;
  }
  if (s->kind == tk_routine) return make_pointer_type(type);
  return type;
}

il_type* check_function_return_type(il_type* return_type, decl_parse_state* state, const source_position* position) {
  il_type* s = skip_typerefs(return_type);
  if (!s) return get_error_type();
  if (s->kind == tk_routine) {
    error_at(91, position);
    return get_error_type();
  }
  if (s->kind == tk_array) {
    error_at(92, position);
    return get_error_type();
  }
  if (cpp_mode() && fe_settings.sw[opt_vla] && array_type_is_variable_length(return_type, nullptr)) {
    error_at(1418, position);
    return get_error_type();
  }
  std::uint8_t q = get_type_qualifiers(return_type, 0);
  if (q && q != tq_restrict && !is_reference_type(return_type) && state && state->specifier_qualifiers &&
      !(cpp_mode() && (is_class_type(return_type) || is_template_param_type(return_type))))
    remark_at(817, state->qualifier_position.seq ? &state->qualifier_position : position);
  return return_type;
}

namespace {

// "-> type-id" (at "->"), read with the parameters visible; the declarator
// takes it as the return type when it is composed.
void scan_trailing_return_type(decl_parse_state* state, il_type* routine) {
  source_position position = current_token.position;
  next_token();
  decl_parse_state type_state;
  init_decl_parse_state(&type_state, false);
  scan_type_id(&type_state);
  // "-> auto" deduces the return type from the body only from C++14 on.
  // The placeholder stays (the body deduces it as before), so that the
  // definition is still read as one after the message.
  if (!cpp14_mode() && (type_state.type_flags & dtf_placeholder_declared) && type_state.declared_type &&
      !is_error_type(type_state.declared_type))
    error_at(1981, &type_state.auto_position);
  il_type* type = type_state.declared_type ? type_state.declared_type : get_error_type();
  if (state->trailing_return_type) return;  // the innermost declarator's is checked
  state->trailing_return_type = type;
  state->trailing_return_routine = routine;
  state->trailing_return_position = position;
}

}  // namespace

// "throw(types)" or "noexcept", "noexcept(constant)" (at its keyword):
// the routine type's exception specification.
void scan_exception_specification(il_routine_type_supplement* rs, il_type* open_class) {
  il_exception_specification* spec = make_exception_specification();
  if (current_token.kind == tok_noexcept) {
    next_token();
    spec->flags = 0x01;  // throws nothing
    if (current_token.kind == tok_lparen) {
      next_token();
      // A condition over the template's parameters is only known per instance.
      if (template_header_pending() && !((current_token.kind == tok_true || current_token.kind == tok_false) &&
                                         next_token_kind() == tok_rparen)) {
        defer_noexcept_condition(rs, spec, open_class);
        require_token(tok_rparen, 18);
        rs->exception_specification = spec;
        return;
      }
      if (instance_definition_pending()) {
        // An instance's declaration read again for its definition: the
        // instance's condition was read with its arguments already.
        for (int depth = 0; current_token.kind != tok_end_of_source; next_token()) {
          if (current_token.kind == tok_rparen && depth == 0) break;
          if (current_token.kind == tok_lparen) ++depth;
          if (current_token.kind == tok_rparen) --depth;
        }
        require_token(tok_rparen, 18);
        rs->exception_specification = spec;
        return;
      }
      raise_stop_token(tok_rparen);
      il_constant value;
      // A member's condition may name "this".
      const il_routine_type_supplement* outside = swap_declarator_member(rs);
      if (scan_static_assert_or_noexcept_condition(&value) && value.kind == ck_integer && constant_is_zero(&value))
        spec->flags = 0x10;  // noexcept(false): anything
      swap_declarator_member(outside);
      lower_stop_token(tok_rparen);
      require_token(tok_rparen, 18);
    }
    rs->exception_specification = spec;
    return;
  }
  source_position position = current_token.position;
  next_token();
  if (cpp11_mode()) remark_at(2540, &position);
  if (!require_token(tok_lparen, 126)) return;
  raise_stop_token(tok_rparen);
  raise_stop_token(tok_comma);
  il_exception_specification_type** tail = reinterpret_cast<il_exception_specification_type**>(&spec->operand);
  while (current_token.kind != tok_rparen && current_token.kind != tok_end_of_source) {
    source_position type_position = current_token.position;
    bool defined = false;
    il_type* type = scan_type_name(&defined);
    // "throw(T...)": each instance lists the pack's types.
    bool expansion = false;
    if (current_token.kind == tok_ellipsis) {
      if (type && !is_error_type(type) && !type_names_pending_pack(type)) {
        error_at(2075, &current_token.position);
        type = nullptr;
      }
      expansion = true;
      next_token();
    }
    if (expansion && type && !is_error_type(type)) {
      il_exception_specification_type* entry = make_exception_specification_type();
      entry->type = type;
      entry->flags = esf_pack_expansion;
      *tail = entry;
      tail = &entry->next;
    } else if (type && !is_error_type(type)) {
      type = adjust_parameter_type(type);
      bool repeated = false;
      for (auto* t = static_cast<il_exception_specification_type*>(spec->operand); t && !repeated; t = t->next)
        repeated = types_are_equivalent(t->type, type, 0);
      if (repeated) {
        remark_at(537, &type_position);
      } else {
        il_exception_specification_type* entry = make_exception_specification_type();
        entry->type = type;
        *tail = entry;
        tail = &entry->next;
      }
    }
    if (!accept_token(tok_comma)) break;
  }
  lower_stop_token(tok_comma);
  lower_stop_token(tok_rparen);
  require_token(tok_rparen, 18);
  rs->exception_specification = spec;
}

il_type* scan_function_declarator(decl_parse_state* state, function_declarator_context* ctx) {
  int prototype_depth = -1;
  source_position open_position = error_position = current_token.position;
  raise_stop_token(tok_rparen);
  il_type* routine = make_type(tk_routine);
  il_routine_type_supplement* rs = routine->routine.routine_supplement;
  // C has no language linkage: its routine types all compare alike.
  if (cpp_mode()) set_routine_type_linkage(rs, current_linkage_is_c ? 3 : 2);
  if (microsoft_mode() && c_mode() && current_token.kind == tok_comma &&
      next_token_kind() == tok_ellipsis)
    next_token();
  if (ctx->no_parameters) {
    rs->routine_type_flags |= rtf_prototyped;
  } else if (current_token.kind == tok_rparen) {
    if (cpp_mode()) rs->routine_type_flags |= rtf_prototyped;
  } else if (current_token.kind == tok_ellipsis && (cpp_mode() || next_token_kind() == tok_rparen)) {
    source_position position = current_token.position;
    next_token();
    if (ctx->is_destructor) error_at(409, &position);
    rs->routine_type_flags |= rtf_prototyped | rtf_has_ellipsis;
    if (c_mode() && strict_mode() && !(ctx->info && (ctx->info->flags2 & dif2_asm_function)))
      diag_at(strict_severity(), 670, &position);
  } else if (cpp_mode() || is_prototype_parameter_list()) {
    prototype_depth = scan_parameter_type_list(state, ctx, routine);
  } else {
    scan_identifier_list(state, ctx, routine);
  }
  (void)open_position;
  if (!ctx->no_parameters) require_token(tok_rparen, 18);
  lower_stop_token(tok_rparen);
  if (microsoft_mode() && (rs->routine_type_flags & rtf_has_ellipsis) && rs->calling_convention != 1)
    rs->calling_convention = 1;
  if (cpp_mode()) {
    // A lambda's "mutable": its exception specification and result type
    // that follow see the parameters as any others do.
    if (ctx->lambda && current_token.kind == tok_mutable) {
      ctx->mutable_seen = true;
      next_token();
    }
    // A type-id, a typedef or an alias may name a qualified function type
    // ("R(T) const", "R(T) &&" as a template argument); a declared function,
    // a parameter and a pointer or reference to the type may not.
    bool qualified_type_allowed = (!ctx->in_declaration || (ctx->options & dco_typedef)) && !ctx->nested &&
                                  ctx->declares_function && !(ctx->options & dco_parameter);
    bool qualifiers_allowed = ctx->member_class || qualified_type_allowed;
    auto at_ref_qualifier = [] {
      token_kind k = current_token.kind;
      return k == tok_amp || (k == tok_amp_amp && fe_settings.sw[opt_rvalue_refs]);
    };
    if (current_token.kind == tok_const || current_token.kind == tok_volatile || at_ref_qualifier()) {
      if (qualifiers_allowed) {
        scan_member_function_qualifiers(rs);
      } else {
        bool reported = false;
        if (current_token.kind == tok_const || current_token.kind == tok_volatile) {
          error_at(1769, &current_token.position);
          reported = true;
          while (current_token.kind == tok_const || current_token.kind == tok_volatile) next_token();
        }
        if (at_ref_qualifier()) {
          if (!reported) error_at(2607, &current_token.position);
          next_token();
        }
      }
    }
    // A member's noexcept condition is read once its class is complete,
    // as its body is.
    class_def_state* defining = ctx->member_class ? current_class_def_state() : nullptr;
    if (current_token.kind == tok_noexcept && next_token_kind() == tok_lparen && defining &&
        defining->cls == ctx->member_class && !template_header_pending()) {
      next_token();
      next_token();
      defer_member_noexcept_condition(rs);
      require_token(tok_rparen, 18);
    } else if (current_token.kind == tok_throw || current_token.kind == tok_noexcept) {
      // A member defined outside its class: "this" in its condition has
      // the class named by the declarator.
      il_type* had_this_class = rs->this_class;
      if (ctx->member_class && !rs->this_class && !(defining && defining->cls == ctx->member_class))
        rs->this_class = ctx->member_class;
      scan_exception_specification(rs, defining && defining->cls == ctx->member_class ? defining->cls : nullptr);
      rs->this_class = had_this_class;
    }
    // A lambda's attributes stand before its result type: the standard
    // ones belong to the call operator's type, GNU ones to the operator
    // (left in the state's declaration attributes for the caller).
    if (ctx->lambda && token_starts_attribute()) routine = scan_declarator_attributes(state, routine, false);
    if (current_token.kind == tok_arrow && fe_settings.sw[opt_auto_type]) {
      // A non-static member's return type may name "this" (its class, with
      // the member's qualifiers), in the class or outside it.
      il_type* had_this_class = rs->this_class;
      if (ctx->member_class && !rs->this_class && state->storage_class_written != sc_static)
        rs->this_class = ctx->member_class;
      const il_routine_type_supplement* outside = swap_declarator_member(rs->this_class ? rs : nullptr);
      scan_trailing_return_type(state, routine);
      swap_declarator_member(outside);
      rs->this_class = had_this_class;
    }
  }
  if (prototype_depth >= 0 && scope_stack_depth == prototype_depth) pop_scope();
  state->function_declarator_seen = true;
  return routine;
}

void keep_prototype_scope_names(decl_info* info, int depth) {
  if (depth < 0 || depth > scope_stack_depth || scope_stack[depth].kind != sck_func_prototype) return;
  symbol_list_node** tail = &info->prototype_names;
  while (*tail) tail = &(*tail)->next;
  for (fe_symbol* s = entry_names(&scope_stack[depth])->first; s; s = s->next_in_scope) {
    if (s->kind != sk_class_or_struct && s->kind != sk_union && s->kind != sk_enum && s->kind != sk_constant)
      continue;
    symbol_list_node* n = alloc_symbol_list_node();
    n->symbol = s;
    *tail = n;
    tail = &n->next;
  }
}

void enter_prototype_scope_names(const decl_info* info) {
  for (const symbol_list_node* n = info->prototype_names; n; n = n->next) {
    // A parameter of the same name was reported with the list.
    bool clash = false;
    for (const param_record* r = info->params; r && !clash; r = r->next)
      clash = r->symbol && r->symbol->identifier == n->symbol->identifier &&
              symbol_name_space[r->symbol->kind] == symbol_name_space[n->symbol->kind];
    if (clash) continue;
    // A copy, so that the prototype scope's list stays as it was and the
    // body's scope unbinds its own symbol when it ends.
    fe_symbol* c = alloc_symbol(n->symbol->kind, n->symbol->identifier, n->symbol->position);
    const fe_symbol fresh = *c;
    *c = *n->symbol;
    c->next_binding = fresh.next_binding;
    c->next_in_scope = fresh.next_in_scope;
    c->prev_in_scope = fresh.prev_in_scope;
    c->next_same_name = fresh.next_same_name;
    c->scope_number = fresh.scope_number;
    c->binding_depth = fresh.binding_depth;
    c->flags5 &= static_cast<std::uint8_t>(~sf5_on_member_chain);
    c->flags1 |= sf1_in_list;
    enter_symbol(scope_stack_depth, c, true);
  }
}

int parameter_list_level(int binding_depth) {
  int level = 0;
  for (int depth : open_parameter_lists) level += depth >= binding_depth;
  return level;
}
