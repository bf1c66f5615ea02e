// The declaration services that lookup and the name scanners call:
// repeating a kept extern declaration, entering declared symbols, the
// builders of special function names, and the end-of-file processing of
// the declarations.
#include "cfe/decl/decl_services.h"
#include "cfe/decl/type_names.h"
#include "cfe/class/access_control.h"

#include <string>

#include "cfe/decl/attribute_handlers.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/scanner.h"
#include "cfe/lex/token_cache.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/tokens.h"
#include "cfe/decl/decl_state.h"
#include "cfe/names/class_lookup.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/name_locator.h"
#include "cfe/names/scope_contexts.h"
#include "cfe/names/scope_stack.h"
#include "cfe/names/symbol_enter.h"
#include "cfe/names/symbols.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

fe_symbol* redeclare_out_of_scope_extern(fe_symbol* trace, name_locator* locator) {
  auto* record = static_cast<symbol_extern_record*>(trace->data);
  void* entity = record ? reinterpret_cast<void*>(record->word) : nullptr;
  if (!entity || scope_stack_depth < 0) return nullptr;
  symbol_kind kind = trace->kind == sk_extern_routine ? sk_routine : sk_variable;
  fe_symbol* s = declare_symbol(locator->identifier, current_token.position, kind, declaration_scope_depth, true);
  s->data = entity;
  locator->symbol = s;
  return s;
}

fe_symbol* enter_declared_symbol(int kind, int depth, name_locator* locator, bool silent) {
  if (c_mode() && depth >= 0 && depth <= scope_stack_depth && scope_stack[depth].kind == sck_func_prototype)
    warning_at(232, &locator->position);
  return declare_symbol(locator->identifier, locator->position, static_cast<symbol_kind>(kind), depth, silent);
}

bool scan_conversion_function_name(il_type* object_type, bool, il_type** qualifier_slot) {
  source_position at = current_token.position;
  // The conversion type's names are looked up in the class that qualifies
  // the name (or of the object) first: "S::operator I" with S's member I.
  il_type* scope = qualifier_slot && *qualifier_slot ? *qualifier_slot : object_type;
  il_type* c = scope ? skip_typerefs(scope) : nullptr;
  struct reopened {
    bool open = false;
    ~reopened() {
      if (open) end_class_scope_reactivation();
    }
  } reopened_scope;
  if (c && is_class_type(c) && !is_incomplete_type(c) && c != innermost_class_scope_type())
    reopened_scope.open = reactivate_class_scopes_keeping_template_params(c);
  next_token();
  if (!token_starts_type_specifier(false)) return false;
  // The conversion type: specifiers, then pointer and reference operators
  // with their qualifiers (no parentheses or arrays).
  bool checks_before = check_access_in_reopened_classes_now(true);
  source_position type_at = current_token.position;
  il_type* type = scan_specifier_type_only(dso_type);
  check_access_in_reopened_classes_now(checks_before);
  // "operator auto" deduces its type from the body only from C++14 on (the
  // placeholder stays, so that the declaration reads on after the message).
  if (!cpp14_mode() && is_auto_placeholder_type(type)) error_at(1613, &type_at);
  for (;;) {
    if (current_token.kind == tok_star) {
      type = make_pointer_type(type);
      next_token();
      std::uint8_t q = 0;
      for (;; next_token()) {
        if (current_token.kind == tok_const) q |= tq_const;
        else if (current_token.kind == tok_volatile) q |= tq_volatile;
        else break;
      }
      if (q) type = make_qualified_type(type, q);
    } else if (current_token.kind == tok_amp && !is_reference_type(type)) {
      type = make_reference_type(type);
      next_token();
    } else if (current_token.kind == tok_amp_amp && !is_reference_type(type)) {
      type = make_rvalue_reference_type(type);
      next_token();
    } else {
      break;
    }
  }
  if (reopened_scope.open) end_class_scope_reactivation();
  reopened_scope.open = false;
  // The name becomes the current token; the token after the type is read
  // again after it.
  token_cache pushed;
  init_token_cache(&pushed, false);
  cache_current_token(&pushed);
  rescan_token_cache_ext(false, &pushed);
  make_conversion_locator(at, &current_token.locator, type);
  set_current_token_kind(tok_identifier);
  current_token.position = at;
  error_position = at;
  return true;
}

void make_operator_name_locator(source_position position, name_locator* locator, int operator_kind) {
  *locator = empty_name_locator;
  locator->position = position;
  locator->identifier = operator_identifier(operator_kind);
  locator->qual_flags |= lqf_operator;
  locator->special_type = static_cast<std::uintptr_t>(operator_kind);
}

void make_literal_operator_locator(const char* suffix, std::size_t length, name_locator* locator,
                                   source_position position) {
  std::string text = "operator \"\" ";
  text.append(suffix, length);
  *locator = empty_name_locator;
  locator->position = position;
  locator->identifier = intern_identifier(text.c_str(), text.size());
  if (length == 0 || suffix[0] != '_')
    diag_at(gnu_cpp_mode() || strict_mode() ? ds_warning : ds_remark, 2665, &position);
}

void make_destructor_name_locator(name_locator* locator, bool finalizer) {
  source_position position = locator->position;
  identifier_entry* id = destructor_identifier(locator->identifier, finalizer);
  *locator = empty_name_locator;
  locator->position = position;
  locator->identifier = id;
  locator->qual_flags |= finalizer ? lqf_finalizer : lqf_destructor;
}

void make_conversion_locator(source_position position, name_locator* locator, il_type* type) {
  *locator = empty_name_locator;
  if (is_error_type(type)) {
    locator->identifier = error_identifier();
    locator->position = error_position;
    locator->state_flags |= nls_in_error;
  } else {
    locator->identifier = conversion_function_identifier(type);
    locator->position = position;
  }
  locator->qual_flags |= lqf_conversion;
  locator->special_type = reinterpret_cast<std::uintptr_t>(type);
}

il_type* scan_type_id_argument() { return scan_type_name(nullptr); }

namespace {

// A C tentative definition whose type never became complete: an array of
// unknown bound gets one element (remark 1838), anything else is an error.
void finish_tentative_definitions() {
  if (!c_mode() || !file_scope_il_scope) return;
  for (il_variable* v = file_scope_il_scope->variables; v; v = v->next) {
    if (!(v->variable_flags[6] & vf6_tentative) || !v->type || is_error_type(v->type)) continue;
    if (!is_incomplete_type(v->type)) continue;
    if (is_unknown_bound_array_type(v->type)) {
      il_type* array = make_type(tk_array);
      array->array.element_type = skip_typerefs(v->type)->array.element_type;
      array->array.element_count = 1;
      set_type_size_and_alignment(array);
      v->type = array;
      if (v->header.symbol) remark_at_entity(1838, &v->header.position, v->header.symbol);
    } else {
      error_at_str(236, &v->header.position, v->header.name ? v->header.name : "");
      v->type = get_error_type();
    }
  }
}

}  // namespace

void end_of_file_declarations() {
  finish_tentative_definitions();
  resolve_alias_requests();
}
