// Member declarations: the specifiers of one member declaration and each
// of its declarators, sorted into the kinds of member they declare.
#include "cfe/class/member_decls.h"

#include "cfe/class/anonymous_unions.h"
#include "cfe/class/data_members.h"
#include "cfe/class/decl_records.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_loop.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/decl_specifiers.h"
#include "cfe/decl/declarators.h"
#include "cfe/decl/function_decls.h"
#include "cfe/decl/pending_pragmas.h"
#include "cfe/decl/typedefs.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_routines.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

std::uint32_t member_specifier_options(decl_parse_state* state) {
  std::uint32_t o = c_mode() ? 0x2806u : 0x28B7u;
  if (cpp11_attributes_enabled) o |= dso_std_attributes;
  if (gnu_mode()) o |= dso_gnu_attributes | dso_empty_ok;
  if (state->decl_context & dcx_extension_seen) o |= dso_context_bit | dso_empty_ok;
  return o;
}

// A declaration whose specifiers are followed by ";".
void check_member_without_declarator(class_def_state* cs, decl_parse_state* state) {
  bool tag_declared = (state->specifier_flags & dsf_tag_only) != 0;
  bool tag_defined = (state->specifier_flags & dsf_definition) != 0;
  if (state->storage_class_written == sc_unspecified && detect_anonymous_member(state)) {
    name_locator name = empty_name_locator;
    name.position = current_token.position;
    state->member_kind |= mdk_anonymous_member;
    state->declared_type = state->specifier_type;
    declare_field_with_initializer(cs, &name, state, false);
    return;
  }
  if (cpp_mode()) {
    if (state->storage_class_written == sc_typedef && !tag_declared) {
      diag_at(strict_or(ds_warning), 376, &current_token.position);
    } else if (!tag_declared) {
      diag_at(tag_defined ? strict_or(ds_warning) : ds_error, 64, &current_token.position);
    }
  } else if (!old_c_mode()) {
    if (tag_defined) {
      diag_at(strict_or(ds_warning), 40, &current_token.position);
    } else if (!tag_declared) {
      if (gnu_c_mode() && state->declaration_attributes)
        warning_at(2433, &current_token.position);
      else
        diag_at(strict_or(ds_warning), 64, &current_token.position);
    }
  }
  reject_pending_pragmas();
}

}  // namespace

bool parse_member_declaration(class_def_state* cs) {
  decl_parse_state state;
  start_decl_parse_state(&state);
  state.start_position = current_token.position;
  state.member_class = cs->cls;
  state.parse_flags |= dpf_member_declaration;
  il_attribute* leading = token_starts_attribute() && cpp_mode() ? scan_attributes(1) : nullptr;
  if (gnu_mode() && current_token.kind == tok_extension) {
    next_token();
    state.decl_context |= dcx_extension_seen;
  }
  raise_stop_token(tok_colon);
  scan_decl_specifiers(member_specifier_options(&state), &state, nullptr);
  lower_stop_token(tok_colon);
  append_attributes(&state.declaration_attributes, leading);
  if ((state.specifier_flags & dsf_no_specifiers) && current_token.kind != tok_colon &&
      !(state.specifier_flags & dsf_type_specifier) && !token_can_start_declarator()) {
    error_at(40, &current_token.position);
    error_at(65, &current_token.position);
    discard_pending_pragmas();
    skip_to_stop_token();
    accept_token(tok_semicolon);
    return true;
  }
  if (current_token.kind == tok_semicolon) {
    check_member_without_declarator(cs, &state);
    run_deferred_decl_actions(false, &state);
    return false;
  }
  bool first = true;
  for (;;) {
    if (!first) {
      run_deferred_decl_actions(true, &state);
      reset_declarator_state(&state);
    }
    first = false;
    raise_stop_token(tok_comma);
    name_locator name = empty_name_locator;
    name.position = current_token.position;
    bool bit_field = false;
    // Each declarator of the list is named or not on its own.
    state.member_kind &= ~mdk_unnamed_bit_field;
    if (current_token.kind == tok_colon) {
      // An unnamed bit field.
      state.member_kind |= mdk_unnamed_bit_field;
      state.declared_type = state.specifier_type;
      bit_field = true;
    } else {
      if (!(state.specifier_flags & dsf_type_specifier) && !token_can_start_declarator()) {
        error_here_and_skip(170);
        accept_token(tok_semicolon);
        discard_pending_pragmas();
        lower_stop_token(tok_comma);
        run_deferred_decl_actions(false, &state);
        return true;
      }
      // "C(" inside class C declares a constructor.
      if (cpp_mode() && current_token.kind == tok_lparen && state.specifier_type &&
          skip_typerefs(state.specifier_type) == cs->cls)
        subsystem_not_available("constructors");
      std::uint32_t options = c_mode() ? (dco_name_allowed | dco_nonstatic_member) : 0x10201u;
      if (gnu_c_mode() && function_scope_depth >= 0) options |= dco_vla_allowed;
      decl_info info;
      init_decl_info(&info);
      scan_declarator(options, &state, cs->cls, &name, &info, nullptr);
      release_decl_list(info.params);
      if (current_token.kind == tok_attribute)
        append_attributes(&state.trailing_attributes, scan_gnu_attribute_list(10));
      bit_field = current_token.kind == tok_colon;
    }
    if (state.storage_class_written == sc_typedef) {
      declare_typedef(&name, &state, cs->cls);
    } else if (cpp_mode() && is_routine_type(state.declared_type)) {
      subsystem_not_available("member functions");
    } else {
      if (!(state.specifier_flags & dsf_type_specifier) && !bit_field)
        check_missing_type_specifier(state.declared_type, false, &state.specifier_position, false, false,
                                     !(state.specifier_flags & dsf_no_specifiers));
      declare_field_with_initializer(cs, &name, &state, bit_field);
      if (cpp_mode() && current_token.kind == tok_equal) {
        error_here_and_skip(322);
      }
    }
    lower_stop_token(tok_comma);
    if (current_token.kind == tok_attribute) scan_gnu_attribute_list(10);
    if (!accept_token(tok_comma)) break;
    if (gnu_cpp_mode() && gnu_version() >= 30400 && current_token.kind == tok_semicolon) {
      warning_at(229, &current_token.position);
      break;
    }
  }
  run_deferred_decl_actions(false, &state);
  return false;
}
