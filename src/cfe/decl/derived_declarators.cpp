// Pointer operators, array declarators, calling conventions and the step
// that derives one type from another with its checks.
#include "cfe/decl/derived_declarators.h"
#include "cfe/decl/declarator_ids.h"
#include "cfe/template/deferred_expressions.h"
#include "cfe/template/function_templates.h"

#include "cfe/class/decl_records.h"
#include "cfe/class/lambda_closures.h"
#include "cfe/decl/attributes.h"
#include "cfe/decl/decl_modes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_declarators.h"
#include "cfe/diag/diag_entry.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/lex/token_routines.h"
#include "cfe/lex/scanner.h"
#include "cfe/names/qualified_names.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/target_int.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"
#include "cfe/types/type_sizes.h"
#include "cfe/expr/expr_entry.h"

namespace {

// An array bound in a generic lambda's signature read for its name: one
// over its parameters is kept as its expression.
il_constant* generic_signature_bound() {
  // The scan gets the address of "spelled" and may clear it. A null answer is no error in itself:
  // scan_array_declarator then reads the bound in the ordinary way.
  bool spelled = true;
  il_constant* c = scan_array_bound_of_generic_signature(&spelled);
  if (!spelled) generic_lambda_signature_unreadable();
  return c;
}

// This set must match the cases of qualifier_bit. A token accepted here but mapped to 0 there
// would be consumed by scan_modifiers and leave no trace.
bool is_qualifier_token(token_kind k) {
  return k == tok_const || k == tok_volatile || k == tok_restrict || k == tok_underscore_restrict ||
         k == tok_unaligned || k == tok_near || k == tok_far;
}

// Both spellings of restrict share one bit, so "restrict __restrict" counts as a repeated
// qualifier and gets warning 84.
std::uint8_t qualifier_bit(token_kind k) {
  switch (k) {
    case tok_const: return tq_const;
    case tok_volatile: return tq_volatile;
    case tok_restrict:
    case tok_underscore_restrict: return tq_restrict;
    case tok_unaligned: return tq_unaligned;
    case tok_near: return tq_near;
    case tok_far: return tq_far;
    default: return 0;
  }
}

// What scan_modifiers collects in one run. Zero or false means not written, and a position has
// meaning only when the field it belongs to is set. qualifiers_position is that of the first
// qualifier, while convention_position is that of the last convention accepted.
struct modifiers {
  std::uint8_t qualifiers = 0;
  source_position qualifiers_position{};
  int convention = 0;
  source_position convention_position{};
  bool w64 = false;
  source_position w64_position{};
  // Holds at most one of psf_ptr32 and psf_ptr64; a second, different width is reported and not
  // stored.
  std::uint8_t pointer_width = 0;
};

// The modifiers around a pointer operator.
void scan_modifiers(modifiers* m, bool after_star, bool after_member_pointer) {
  // The loop ends at the first token that is no modifier. Each branch that continues has to
  // consume its token first, or the loop would see the same token forever.
  for (;;) {
    token_kind k = current_token.kind;
    source_position position = current_token.position;
    if (is_qualifier_token(k)) {
      std::uint8_t bit = qualifier_bit(k);
      if (!m->qualifiers) m->qualifiers_position = position;
      // With the 16-bit switch on, near and far exclude each other and the first one written
      // stands: "near far" gives error 746 and keeps near. A repeated one gets 749 here instead of
      // the general 84.
      if ((bit == tq_near || bit == tq_far) && fe_settings.sw[opt_microsoft_16]) {
        std::uint8_t other = bit == tq_near ? tq_far : tq_near;
        if (m->qualifiers & other) {
          error_at(746, &position);
          next_token();
          continue;
        }
        if (m->qualifiers & bit) {
          warning_at(749, &position);
          next_token();
          continue;
        }
      } else if (m->qualifiers & bit) {
        warning_at(84, &position);
      }
      m->qualifiers |= bit;
      next_token();
      continue;
    }
    int convention = calling_convention_of_token(k);
    if (convention) {
      // Convention 6 exists only in C++/CLI mode. Elsewhere the keyword is reported and dropped,
      // and a convention read earlier stays in force.
      if (convention == 6 && !cli_mode()) {
        error_at(2413, &position);
        next_token();
        continue;
      }
      // The last convention written wins, even after the error: "__cdecl __stdcall" reports 649
      // and goes on with 3.
      if (m->convention == convention)
        remark_at(750, &position);
      else if (m->convention)
        error_at(649, &position);
      m->convention = convention;
      m->convention_position = position;
      next_token();
      continue;
    }
    switch (k) {
      case tok_declspec:
        warning_at(862, &position);
        next_token();
        if (current_token.kind == tok_lparen) {
          skip_balanced_tokens_ext(false);
          accept_token(tok_rparen);
        }
        continue;
      case tok_based:
        subsystem_not_available("__based pointers");
      case tok_ptr32:
      case tok_ptr64: {
        // Unlike conventions, the first width wins: after a star, "__ptr32 __ptr64" reports 1453
        // and keeps psf_ptr32.
        std::uint8_t bit = k == tok_ptr32 ? psf_ptr32 : psf_ptr64;
        if (!after_star && !after_member_pointer)
          error_at(1452, &position);
        else if (m->pointer_width & bit)
          warning_at(84, &position);
        else if (m->pointer_width & (psf_ptr32 | psf_ptr64))
          error_at(1453, &position);
        else
          m->pointer_width |= bit;
        next_token();
        continue;
      }
      case tok_sptr:
      case tok_uptr:
        if (after_member_pointer)
          error_at(1733, &position);
        else if (!after_star)
          error_at(1730, &position);
        next_token();
        continue;
      case tok_w64:
        if (!after_star && !after_member_pointer) error_at(1270, &position);
        m->w64 = true;
        m->w64_position = position;
        next_token();
        continue;
      case tok_mutable:
        warning_at(721, &position);
        next_token();
        continue;
      default:
        return;
    }
  }
}

// C has only the star. In GNU C++ mode "&&" is taken even with rvalue references switched off, and
// scan_ptr_operators then gives warning 2666 for it.
bool is_pointer_operator(token_kind k) {
  if (k == tok_star) return true;
  if (!cpp_mode()) return false;
  if (k == tok_amp || k == tok_ptr_to_member) return true;
  if (k == tok_amp_amp) return fe_settings.sw[opt_rvalue_refs] || gnu_cpp_mode();
  if (cli_mode() && (k == tok_caret || k == tok_percent)) return true;
  return false;
}

// "C::*" begins with a nested-name-specifier: scanned as a qualified name,
// it becomes the member-pointer token (a qualified declarator-id stays an
// identifier for the declarator-id).
bool at_pointer_operator(const decl_parse_state* state, bool nested) {
  // Without a type specifier a qualified name is the declarator-id of a
  // constructor, destructor or conversion function ("A::~A()").
  const bool typed = nested || (state && (state->specifier_flags & dsf_type_specifier));
  // "decltype(e)::C::*" too: after a type a decltype can only qualify.
  if (typed && (at_unscanned_qualifier() || (cpp_mode() && current_token.kind == tok_decltype)))
    scan_qualified_name(0, nullptr);
  return is_pointer_operator(current_token.kind);
}


// The element-type rules of an array.
il_type* check_array_element(il_type* element, il_type* array, const source_position* position) {
  il_type* s = skip_typerefs(element);
  if (!s) return get_error_type();
  // Complete objects leave here, so the switch below sees only incomplete types and types that are
  // no objects. The one complete element refused is a class with a flexible array member, which
  // GNU mode lets pass with a warning. An error type as the answer makes apply_declarator_op give
  // up the whole array.
  if (is_complete_object_type(element) && !(s->type_flags & tf_incomplete)) {
    if ((s->kind == tk_class || s->kind == tk_struct || s->kind == tk_union) &&
        (s->type_flags_3 & ctf3_has_flexible_array)) {
      if (gnu_mode()) {
        warning_at(1873, position);
      } else {
        error_at(1043, position);
        return get_error_type();
      }
    }
    return element;
  }
  switch (s->kind) {
    case tk_routine:
      error_at(89, position);
      return get_error_type();
    case tk_void:
      error_at(90, position);
      return get_error_type();
    case tk_class:
    case tk_struct:
    case tk_union:
      // An incomplete class is accepted as an element; its use is recorded together with the
      // array. apply_declarator_op computes no size for such an array, because the element's size
      // is not known yet.
      record_incomplete_class_use(s, 2, array, position);
      return element;
    case tk_array: {
      // An array of arrays of incomplete classes or enums is completed
      // later; an array of unknown bound is no element.
      if (is_unknown_bound_array_type(s)) break;
      // Only the innermost element decides: an array of arrays of an incomplete class passes,
      // whatever the number of dimensions.
      il_type* inner = s;
      while (inner->kind == tk_array) inner = skip_typerefs(inner->array.element_type);
      if (is_class_type(inner) || is_enum_type(inner)) return element;
      break;
    }
    case tk_integer:
      if (s->integer.enum_flags & ief_is_enum) {
        if (strict_mode() && c_mode()) diag_at(strict_severity(), 733, position);
        return element;
      }
      break;
    case tk_error:
      return element;
    default:
      break;
  }
  // Tested before the general message so that "int& a[3]" gets 252, which is about references, and
  // not 99.
  if (is_reference_type(element)) {
    error_at(252, position);
    return get_error_type();
  }
  error_at(99, position);
  return get_error_type();
}

}  // namespace

// These numbers are stored in routine types and compared as plain literals elsewhere:
// apply_calling_convention tests 1, 4 and 6, and scan_modifiers tests 6. Changing one here means
// changing those too. Zero doubles as "no convention written" in the modifiers and in each
// declarator_op.
int calling_convention_of_token(token_kind k) {
  switch (k) {
    case tok_cdecl: return 1;
    case tok_fastcall: return 2;
    case tok_stdcall: return 3;
    case tok_thiscall: return 4;
    case tok_vectorcall: return 5;
    case tok_clrcall: return 6;
    default: return 0;
  }
}

bool check_restrict_qualifier(il_type* type, const source_position* position) {
  il_type* s = skip_typerefs(type);
  // A missing or erroneous type passes, so that an earlier error does not bring a second message.
  if (!s || s->kind == tk_error) return true;
  if (s->kind == tk_pointer || s->kind == tk_ptr_to_member) {
    // restrict speaks of objects reached through a pointer, so a pointer or member pointer whose
    // target is a routine is refused with 646.
    il_type* target = s->kind == tk_pointer ? s->pointer.pointee : s->ptr_to_member.member_type;
    if (target && is_routine_type(target)) {
      error_at(646, position);
      return false;
    }
    return true;
  }
  // What a template parameter stands for is not known here, so restrict on it is let through.
  if (s->kind == tk_template_param) return true;
  error_at(645, position);
  return false;
}

// Every path answers the pointer it was given. The convention is written into the routine type's
// own supplement, so whatever else holds that routine type sees the change. A type that is no
// routine is left alone with a remark, or silently if it is already an error type.
il_type* apply_calling_convention(il_type* type, int convention, const source_position* position) {
  if (!convention) return type;
  if (!type) {
    remark_at(652, position);
    return type;
  }
  il_type* s = skip_typerefs(type);
  if (!s || s->kind != tk_routine) {
    if (!is_error_type(type)) remark_at(654, position);
    return type;
  }
  if (type->kind == tk_typeref && get_type_qualifiers(type, 1)) {
    error_at(648, position);
    return type;
  }
  il_routine_type_supplement* r = s->routine.routine_supplement;
  // A routine with an ellipsis gets convention 1 whatever was asked for, since a callee cannot
  // know how many argument bytes to pop. For "int __stdcall f(int, ...)" the request is 3: remark
  // 652 is given and 1 is stored. Requests for 4 and 6 are errors, but still leave 1 behind.
  if (r->routine_type_flags & rtf_has_ellipsis) {
    if (convention == 4) error_at(1463, position);
    else if (convention == 6) error_at(2414, position);
    else if (convention != 1) remark_at(652, position);
    r->calling_convention = 1;
    r->routine_type_flags_2 |= rtf2_explicit_convention;
    return type;
  }
  // A routine that already has convention 6 keeps it; a request for another one is dropped with a
  // warning.
  if (r->calling_convention == 6 && convention != 6) {
    warning_at(652, position);
    return type;
  }
  r->calling_convention = static_cast<std::uint8_t>(convention);
  r->routine_type_flags_2 |= rtf2_explicit_convention;
  return type;
}

void scan_ptr_operators(decl_parse_state* state, declarator_ops* ops, pointer_pending* pending, bool nested) {
  *pending = pointer_pending{};
  modifiers before;
  scan_modifiers(&before, false, false);
  std::uint8_t pending_qualifiers = before.qualifiers;
  source_position pending_qualifier_position = before.qualifiers_position;
  int pending_convention = before.convention;
  source_position pending_convention_position = before.convention_position;
  bool first = true;
  // Once an operator has been read, a type surely stands before the name. A qualified name is then
  // tried as a member pointer even without a type specifier in the state, as the second operator
  // of "int *C::*p" needs.
  while (at_pointer_operator(state, nested || !ops->empty())) {
    token_kind k = current_token.kind;
    declarator_op op{};
    op.position = current_token.position;
    // Marks the first operator this call reads. apply_declarator_op collapses a reference to a
    // reference only for that one, where the inner reference came with the type itself, as from a
    // typedef.
    op.first_operator = first;
    first = false;
    // What was written before the operator.
    std::uint8_t memory = pending_qualifiers & (tq_near | tq_far);
    std::uint8_t other = pending_qualifiers & static_cast<std::uint8_t>(~(tq_near | tq_far));
    if (other && !(microsoft_mode() && microsoft_version() < 1000)) {
      if (!ops->empty() || !nested) {
        warning_at(904, &pending_qualifier_position);
      }
    }
    (void)memory;
    pending_qualifiers = 0;
    // A convention belongs to the type its operator is applied to. In "int (__stdcall *p)(int)"
    // the 3 read before the star is stored in the star's step, and apply_declarator_op puts it on
    // the routine type before making the pointer. Clearing it keeps later operators from taking it
    // again.
    if (pending_convention) {
      op.calling_convention = pending_convention;
      op.convention_position = pending_convention_position;
      pending_convention = 0;
    }
    switch (k) {
      case tok_star: op.kind = dok_pointer; break;
      case tok_amp: op.kind = dok_reference; break;
      case tok_amp_amp:
        op.kind = dok_rvalue_reference;
        if (!fe_settings.sw[opt_rvalue_refs]) warning_at_if_enabled(2666, &op.position);
        break;
      case tok_caret:
      case tok_percent:
        subsystem_not_available("C++/CLI handles and tracking references");
      case tok_ptr_to_member:
        // "C::*": the scanner left the class in the token's qualifier.
        op.kind = dok_ptr_to_member;
        // Has to be read before next_token() below replaces the current token. A null class is not
        // reported here; apply_declarator_op turns it into the error type.
        op.member_class = static_cast<il_type*>(current_token.locator.qualifier);
        break;
      default: break;
    }
    next_token();
    modifiers after;
    scan_modifiers(&after, k == tok_star, false);
    // A convention after an operator is meant for what follows: the next operator or, after the
    // last one, the rest of the declarator. "int * __stdcall f()" thus warns and leaves 3 in
    // pending.
    if (after.convention) {
      warning_at(1790, &after.convention_position);
      pending_convention = after.convention;
      pending_convention_position = after.convention_position;
    }
    op.pointer_width = after.pointer_width;
    std::uint8_t q = after.qualifiers & static_cast<std::uint8_t>(~(tq_near | tq_far));
    if (q) {
      state->specifier_qualifiers = q;
      if (q != tq_restrict) state->qualifier_position = after.qualifiers_position;
      // A reference cannot be qualified itself: "int& const r" gets warning 514 and its step
      // carries no qualifiers, so no qualified reference type is made.
      if (op.kind == dok_reference || op.kind == dok_rvalue_reference) {
        warning_at(514, &after.qualifiers_position);
        q = 0;
      }
    }
    op.qualifiers = q;
    if (token_starts_attribute()) op.attributes = scan_attributes(7);
    pending->saw_pointer = true;
    ops->push_back(op);
  }
  // Still set only when the loop read no operator, since each pass clears it.
  if (pending_qualifiers) {
    std::uint8_t other = pending_qualifiers & static_cast<std::uint8_t>(~(tq_near | tq_far));
    if (other && (!ops->empty() || nested)) warning_at(904, &pending_qualifier_position);
  }
  // For "int __stdcall f(int)" no operator takes the convention, so the 3 written before the name
  // is handed on here.
  pending->calling_convention = pending_convention;
  pending->convention_position = pending_convention_position;
}

// The array type is made at once but has no element yet; apply_declarator_op fills that in when
// the type before it is known. A null "fresh" in the step means the bound was already reported as
// wrong, and apply_declarator_op then answers the error type without another message.
declarator_op scan_array_declarator(bool new_type_bound, bool vla_allowed,
                                    bool vla_star_allowed, bool is_parameter) {
  declarator_op op{};
  op.kind = dok_array;
  op.position = current_token.position;
  next_token();
  // Makes error recovery stop at the closing bracket. It is paired with lower_stop_token below, so
  // no return may be added in between.
  raise_stop_token(tok_rbracket);
  il_type* array = make_type(tk_array);
  op.fresh = array;
  // C99 array qualifiers and "static" in parameter arrays.
  bool c99_qualifiers = c99_rules() || (cpp_mode() && gnu_mode());
  bool saw_static = false;
  std::uint8_t qualifiers = 0;
  for (;;) {
    token_kind k = current_token.kind;
    // Outside a parameter "static" is not consumed: it ends the loop and is left to the bound's
    // scan.
    if (k == tok_static && c99_qualifiers && is_parameter) {
      saw_static = true;
      next_token();
      continue;
    }
    if (k == tok_const || k == tok_volatile || k == tok_restrict || k == tok_underscore_restrict ||
        k == tok_unaligned) {
      std::uint8_t bit = qualifier_bit(k);
      // The token is consumed in all three cases so that the bound can still be read. In a
      // parameter without the C99 rules only restrict is kept; const, volatile and __unaligned get
      // 751.
      if (!is_parameter) {
        error_at(bit == tq_restrict ? 645 : 751, &current_token.position);
      } else if (!c99_qualifiers && bit != tq_restrict) {
        error_at(751, &current_token.position);
      } else {
        qualifiers |= bit;
      }
      next_token();
      continue;
    }
    break;
  }
  op.qualifiers = qualifiers;
  (void)saw_static;
  if (current_token.kind == tok_rbracket) {
    // An array of unknown bound.
  } else if (current_token.kind == tok_star && next_token_kind() == tok_rbracket &&
             fe_settings.sw[opt_vla]) {
    // "[*]" is valid only in a function prototype's scope and not together with "static". The
    // depth is tested first because it indexes the scope stack.
    bool ok = vla_star_allowed && !saw_static && scope_stack_depth >= 0 &&
              scope_stack[scope_stack_depth].kind == sck_func_prototype;
    next_token();
    if (!ok) {
      error_at(892, &op.position);
      op.fresh = nullptr;
    } else {
      array->array.array_flags |= af_variable_length;
    }
  } else if (il_constant* computed = template_header_pending() && !new_type_bound && cpp_mode()
                                          ? scan_array_bound_of_template()
                                          : !new_type_bound && cpp_mode() && reading_generic_lambda_signature()
                                          ? generic_signature_bound()
                                          : nullptr) {
    // Computed from a function template's parameters: each candidate's.
    array->array.bound_flags = abf_constant_bound;
    array->array.bound_constant_ref = computed;
  } else {
    il_constant bound{};
    bool constant = false;
    il_expr_node* expression = nullptr;
    // Only this branch can give an expression that is no constant. In the other one "expression"
    // stays null, which the tests below use to tell the cases apart.
    if (vla_allowed || new_type_bound) {
      expression = scan_array_bound_expression(new_type_bound, &bound, &constant);
    } else {
      constant = scan_array_size_constant(&bound);
    }
    if (constant && bound.kind == ck_integer) {
      // The sign bit counts only for a signed constant. Negative bounds must be sorted out before
      // the size test, as their bits read as a huge unsigned value: -1 gives 95, while 0x100000000
      // with a 32-bit size_t gives 96.
      bool negative = constant_is_signed(&bound) && bound.integer_value.sign_bit();
      std::uint64_t value = bound.integer_value.bits;
      bool zero = value == 0 && !negative;
      bool member_array = microsoft_mode() && scope_stack_depth >= 0 &&
                          scope_stack[scope_stack_depth].kind == sck_class_struct_union;
      if (negative || (zero && !gnu_mode() && !member_array)) {
        error_at(95, &op.position);
        op.fresh = nullptr;
      } else if (value > targ_largest_size_t_value) {
        error_at(96, &op.position);
        op.fresh = nullptr;
      } else {
        array->array.element_count = value;
        // A zero gets here only in GNU mode or for a class member in Microsoft mode. The flag
        // tells "[0]" from "[]", which sets neither a count nor a flag.
        if (zero) {
          array->array.array_flags |= af_written_as_zero;
          if (gnu_mode() && strict_mode()) warning_at(1716, &op.position);
        }
      }
    } else if (!expression && bound.kind == ck_template_param) {
      // A bound that names a template parameter: the template's arguments
      // give its value.
      il_constant* ref = alloc_constant_in_file_scope(ck_error);
      copy_constant(ref, &bound);
      array->array.bound_flags = abf_constant_bound;
      array->array.bound_constant_ref = ref;
    } else if (!expression && bound.kind == ck_error) {
      // The bound's message was given; no second one for the array.
      op.fresh = nullptr;
    } else if (expression) {
      // A member of a C structure cannot have a size that varies. It gets a warning and is treated
      // as if zero had been written, and the expression is not kept.
      if (gnu_c_mode() && scope_stack_depth >= 0 && scope_stack[scope_stack_depth].kind == sck_class_struct_union) {
        warning_at(1169, &op.position);
        array->array.array_flags |= af_written_as_zero;
      } else {
        array->array.array_flags |= af_variable_length;
        array->array.bound_flags = abf_expression_bound;
        array->array.bound_expression = expression;
        if (gnu_mode() && strict_mode() && (cpp_mode() || !c99_rules())) warning_at(1703, &op.position);
      }
    }
  }
  if (!require_token(tok_rbracket, 17)) {
    // Recovery skipped to the stop token; a "]" there is consumed.
    if (current_token.kind == tok_rbracket) next_token();
  }
  lower_stop_token(tok_rbracket);
  error_position = op.position;
  if (token_starts_attribute()) op.attributes = scan_attributes(8);
  if (!op.fresh) op.fresh = nullptr;
  return op;
}

// Makes one derivation step from the type built so far. An erroneous type passes through silently,
// so one mistake gives one message. Arrays and routines are completed inside op.fresh itself and
// not copied, so a step must not be applied to two different types.
il_type* apply_declarator_op(declarator_op& op, il_type* type, decl_parse_state* state, bool is_parameter) {
  if (!type || is_error_type(type)) return get_error_type();
  const source_position* position = &op.position;
  // A routine step is left out because its convention belongs to the routine being made, not to
  // its return type; it is applied in the dok_routine case.
  if (op.calling_convention && op.kind != dok_routine)
    type = apply_calling_convention(type, op.calling_convention, &op.convention_position);
  il_type* result = nullptr;
  switch (op.kind) {
    case dok_pointer: {
      if (is_reference_type(type)) {
        error_at(249, position);
        // The result stays a pointer, to the error type, so the declarator keeps its shape after
        // the message.
        result = make_pointer_type(get_error_type());
        break;
      }
      bool qualified_routine = is_qualified_nonmember_routine_type(type) ||
                               (is_routine_type(type) && get_type_qualifiers(type, 1));
      if (type->kind == tk_typeref && qualified_routine && !cfront_mode())
        error_at(1004, position);
      result = make_pointer_type(type, op.pointer_width);
      break;
    }
    case dok_ptr_to_member: {
      il_type* cls = op.member_class;
      if (!cls || is_error_type(cls)) return get_error_type();
      // A template parameter is accepted as the class, since whether it is one shows only with its
      // argument.
      if (!is_class_type(cls) && !is_template_param_type(cls)) {
        error_at_type(1919, position, cls);
        return get_error_type();
      }
      if (is_void_type(type)) {
        error_at(2494, position);
        return get_error_type();
      }
      if (is_reference_type(type)) {
        error_at(2495, position);
        return get_error_type();
      }
      // The two makers take class and member type in opposite order.
      result = is_routine_type(type) ? make_ptr_to_member_function_type(cls, type)
                                     : make_ptr_to_member_type(type, cls);
      break;
    }
    case dok_reference:
    case dok_rvalue_reference: {
      bool rvalue = op.kind == dok_rvalue_reference;
      if (is_reference_type(type)) {
        // With "typedef int& R;", "R&&" collapses to int&. In "int& &" the second operator is not
        // the first one read, so it is error 250.
        if (op.first_operator) {
          result = collapse_reference_type(type, rvalue);
        } else {
          error_at(250, position);
          return get_error_type();
        }
        break;
      }
      if (is_void_type(type)) {
        error_at(251, position);
        return get_error_type();
      }
      if (type->kind == tk_typeref && is_qualified_nonmember_routine_type(type) && !cfront_mode())
        error_at(1004, position);
      result = rvalue ? make_rvalue_reference_type(type) : make_reference_type(type);
      break;
    }
    case dok_array: {
      if (!op.fresh) return get_error_type();
      il_type* element = check_array_element(type, op.fresh, position);
      if (is_error_type(element)) return get_error_type();
      op.fresh->array.element_type = element;
      if (is_complete_object_type(element)) {
        set_type_size_and_alignment(element);
        std::uint64_t size = element->size;
        std::uint32_t alignment = type_alignment(element);
        // Elements lie one after another, so a size that is no multiple of the alignment would
        // misplace the second one: size 6 with alignment 4 leaves 2 and is refused.
        if (size && alignment > 1 && size % alignment != 0 && !is_error_type(element)) {
          error_at(99, position);
          return get_error_type();
        }
        set_type_size_and_alignment(op.fresh);
      }
      result = op.fresh;
      break;
    }
    case dok_routine: {
      if (!op.fresh) return get_error_type();
      il_type* return_type = check_function_return_type(type, state, position);
      // In old C a float result is returned as double. The test looks through typedefs, so a
      // typedef of float is replaced as well.
      if (old_c_mode()) {
        il_type* s = skip_typerefs(return_type);
        if (s && s->kind == tk_float && s->floating.fkind == fk_float) return_type = get_float_type(fk_double);
      }
      op.fresh->routine.return_type = return_type;
      result = op.fresh;
      if (op.calling_convention)
        result = apply_calling_convention(result, op.calling_convention, &op.convention_position);
      break;
    }
    default:
      return get_error_type();
  }
  if (!result) return get_error_type();
  if (op.qualifiers) {
    std::uint8_t q = op.qualifiers;
    // The qualifiers of a parameter's array declarator belong to the pointer
    // the parameter becomes, where restrict is in place.
    if ((q & tq_restrict) && op.kind != dok_array && !check_restrict_qualifier(result, &op.position))
      q &= static_cast<std::uint8_t>(~tq_restrict);
    if (q && op.kind != dok_array && op.kind != dok_routine) result = make_qualified_type(result, q);
  }
  // Attributes come last so that they apply to the derived type with its qualifiers already on it.
  if (op.attributes) result = apply_type_attributes(result, op.attributes);
  (void)is_parameter;
  return result;
}

// Reads the attributes and sorts them into three groups: those for the declaration, those refused,
// and those applied to the type. When none of the last group remain, the type is answered
// unchanged.
il_type* scan_declarator_attributes(decl_parse_state* state, il_type* type, bool nested) {
  if (!token_starts_attribute()) return type;
  il_type* s = skip_typerefs(type);
  // The context follows the type the attributes stand after: 7, 8 and 9 for pointers, arrays and
  // routines, otherwise 5 or 10. The pointer and array scans above pass the same 7 and 8.
  int context = nested ? 5 : 10;
  if (s) {
    if (s->kind == tk_pointer || s->kind == tk_ptr_to_member) context = 7;
    else if (s->kind == tk_routine) context = 9;
    else if (s->kind == tk_array) context = 8;
  }
  il_attribute* list = scan_attributes(context);
  il_attribute* keep = nullptr;
  for (il_attribute* a = list; a;) {
    // Each attribute is taken off the list before it is appended to another, so its successor has
    // to be saved first.
    il_attribute* next = a->next;
    a->next = nullptr;
    if (a->byte == as_gnu && !is_type_attribute(a)) {
      append_attributes(&state->declaration_attributes, a);
    } else if (a->byte == as_declspec || (nested && a->byte == as_standard)) {
      // A refused attribute goes into neither list, so it has no effect on the type or the
      // declaration.
      error_at(2002, &a->position);
      a->attribute_kind = ak_ignored;
    } else {
      append_attributes(&keep, a);
    }
    a = next;
  }
  return keep ? apply_type_attributes(type, keep) : type;
}
