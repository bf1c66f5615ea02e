/*
 * Folds offsetof and the type-trait builtins of an expression to constants.
 * evaluate_builtin_operation hands the node to fold_type_trait, which sends offsetof to a walk
 * over its designator, decides traits of several types itself, and leaves the one-type traits to
 * fold_class_property_trait, where class_trait or non_class_trait answers. A return of 1 means the
 * result is filled, with an integer, a template-dependent constant or an error constant; 0 means
 * nothing was folded. Template dependence is tested before a trait is decided, because a dependent
 * type has no answer until instantiation. The answers also depend on the language modes, the
 * emulated Microsoft version and the current scope stack.
 */
#include "cfe/types/type_traits_fold.h"

#include "cfe/diag/diag_entry.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/nesting.h"
#include "cfe/expr/expression_traits.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_type_copies.h"
#include "cfe/names/scope_stack.h"
#include "cfe/types/address_fold.h"
#include "cfe/types/class_properties.h"
#include "cfe/types/const_convert.h"
#include "cfe/types/const_fold.h"
#include "cfe/types/conversions.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/type_compare.h"
#include "cfe/types/type_sizes.h"
#include "cfe/types/type_walk.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// Callers need this step before they compare two types by pointer or read the class_part or
// integer member of a type.
il_type* bare(const il_type* t) { return skip_typerefs(t); }

// Null stands both for a missing node and for an operand that is not a type, so callers test only
// the pointer.
il_type* operand_type(const il_expr_node* n) {
  return n && n->kind == enk_type_operand ? n->type_operand.type : nullptr;
}

// Callers get here only past their dependent exits, so the operands of an operation put off until
// instantiation are not marked by it.
void mark_folded(il_expr_node* e) {
  for (il_expr_node* n = e->builtin.operands; n; n = n->next)
    if (n->kind == enk_type_operand) n->type_operand.flag |= 0x01;
}

// Accepts null, which lets two-type traits pass an absent second operand; outside C++ nothing
// counts as dependent.
bool dependent(const il_type* t) { return t && type_modes.cplusplus && is_dependent_type(t); }

void dependent_result(il_expr_node* e, il_constant* result) { make_template_param_constant(result, e); }

// The constant takes the type of the operation when that is integral, otherwise int. The integer
// kind is read through bare(), while result->type keeps the type as it was written.
void integer_result(il_expr_node* e, il_constant* result, bool keep_origin, uint64_t value) {
  il_type* type = e->type && is_integral_type(e->type) ? e->type : get_integer_type(ik_int);
  init_constant(result, ck_integer);
  set_integer_constant_value(result, target_integer_from_unsigned(value), bare(type)->integer.int_kind);
  result->type = type;
  if (keep_origin) result->origin_expression = e;
}

bool inside_template_class_scope() {
  if (!scope_stack) return false;
  // Searches from the innermost scope outward, down to entry 0. Function or block scopes in
  // between do not end the search, so a block in a member function of a dependent class still
  // counts.
  for (int i = scope_stack_depth; i >= 0; --i) {
    const scope_stack_entry& s = scope_stack[i];
    if (s.kind != sck_class_struct_union || !s.assoc_entity) continue;
    const il_type* cls = bare(static_cast<const il_type*>(s.assoc_entity));
    if (cls && is_class_type(cls) && (cls->class_part.class_flags[ccf_dependent] & 0x80)) return true;
  }
  return false;
}

bool is_const(const il_type* t) { return (get_type_qualifiers(t, 0) & tq_const) != 0; }

// Microsoft mode: the copy-assignment operators (assign) or copy
// constructors of a class; nothrow asks that none may throw. A class
// without user-written ones answers from its properties.
bool microsoft_copy_members(const il_type* cls, bool assign, bool nothrow, uint32_t props) {
  const il_class_type_supplement* s = cls->class_part.class_supplement;
  bool seen = false;
  bool all_nothrow = true;
  for (const il_routine* r = s ? s->member_functions : nullptr; r; r = r->next) {
    bool member = false;
    if (assign) {
      bool rvalue = false;
      uint8_t q = 0;
      // A move assignment operator is recognised by the same call, and the rvalue result filters
      // it out, so only copy assignment counts.
      member = is_copy_or_move_assignment_operator(&q, r, &rvalue) && !rvalue;
    } else {
      uint8_t q = 0;
      member = is_copy_constructor(r, cls, false, &q, false) != 0;
    }
    // Generated members must not set seen, or a class with only implicit copies would never reach
    // the property answer below.
    if (!member || (r->routine_flags[2] & rf2_compiler_generated)) continue;
    seen = true;
    // One member that may throw decides the nothrow answer. With two user-written copy
    // constructors, one nothrow and one not, tc_has_nothrow_copy gives 0 and tc_has_copy gives 1.
    if (!routine_type_is_nothrow(r->type)) all_nothrow = false;
  }
  if (!seen) return (props & (assign ? cp_has_assignment : cp_has_copy)) != 0;
  return nothrow ? all_nothrow : true;
}

// Takes the class twice: t as the operand was written, for its const qualifier, and cls as the
// bare class, for flags and kind. For a const class outside Microsoft mode the assignment traits
// therefore give 0, while the copy traits still follow props.
int class_trait(int code, il_type* t, const il_type* cls, uint32_t props) {
  const bool ms = type_modes.microsoft_mode;
  const uint8_t* flags = cls->class_part.class_flags;
  const int cli = cli_class_kind(cls);
  switch (code) {
    case tc_has_assign:
    case tc_has_nothrow_assign:
      if (ms) return microsoft_copy_members(cls, true, code == tc_has_nothrow_assign, props);
      return !is_const(t) && (props & cp_has_assignment);
    case tc_has_copy:
    case tc_has_nothrow_copy:
      if (ms) return microsoft_copy_members(cls, false, code == tc_has_nothrow_copy, props);
      return (props & cp_has_copy) != 0;
    case tc_has_nothrow_constructor:
      return (props & cp_nothrow_default_ctor) != 0;
    case tc_has_trivial_assign:
      return !is_const(t) && (props & cp_trivial_copy_assign);
    case tc_has_trivial_constructor:
      return (props & cp_trivial_default_ctor) != 0;
    case tc_has_trivial_copy:
      return (props & cp_trivial_copy_ctor) != 0;
    case tc_has_trivial_destructor:
      return (props & cp_trivial_destructor) != 0;
    case tc_has_user_destructor:
      return (props & cp_user_destructor) != 0;
    case tc_has_virtual_destructor:
      // A destructor marked as a finalizer one counts as virtual too.
      return (props & (cp_virtual_destructor | cp_finalizer_destructor)) != 0;
    case tc_is_abstract:
      return (flags[ccf_class] & 0x01) != 0;
    case tc_is_class:
      // A CLI class of any kind is not a plain class here; it answers to the value, ref or
      // interface class traits through kinds 1, 2 and 3.
      return !is_union_type(cls) && cli == 0;
    case tc_is_empty:
      // Outside Microsoft mode a union is never empty, even when its mark is set.
      if (is_union_type(cls) && !ms) return 0;
      return (flags[ccf_marks] & 0x40) != 0;
    case tc_is_pod:
      return (props & cp_pod) != 0;
    case tc_is_polymorphic:
      return (flags[ccf_class] & 0x08) && cli != 1;
    case tc_is_union:
      return is_union_type(cls);
    case tc_is_trivial:
      // Both properties are needed: a trivially copyable class whose default constructor is not
      // trivial gives 0.
      return (props & cp_trivially_copyable) && (props & cp_trivial_default_ctor);
    case tc_is_standard_layout:
      return (props & cp_standard_layout) != 0;
    case tc_is_trivially_copyable:
      return (props & cp_trivially_copyable) != 0;
    case tc_is_literal_type:
      return is_literal_type(t);
    case tc_has_trivial_move_constructor:
      return (props & cp_trivial_move_ctor) != 0;
    case tc_has_trivial_move_assign:
      return !is_const(t) && (props & cp_trivial_move_assign);
    case tc_has_nothrow_move_assign:
      return !is_const(t) && (props & cp_nothrow_move_assign);
    case tc_has_finalizer:
      return (props & cp_finalizer) != 0;
    case tc_is_delegate:
      return type_modes.cli_mode && is_delegate_class_type(cls);
    case tc_is_interface_class:
      return cli == 3;
    case tc_is_ref_array:
      return type_modes.cli_mode && (props & cp_cli_array_class);
    case tc_is_ref_class:
      // A CLI array class can be of kind 2 as well, so it is excluded here and answers to
      // tc_is_ref_array instead.
      return cli == 2 && !(props & cp_cli_array_class);
    case tc_is_sealed:
    case tc_is_final:
      return (props & cp_sealed) != 0;
    case tc_is_simple_value_class:
      return (props & cp_simple_value_class) != 0;
    case tc_is_value_class:
      return cli == 1;
    case tc_is_valid_winrt_type:
      return 1;
    // Codes that can't hold for a class end here, such as tc_is_enum.
    default:
      return 0;
  }
}

// Serves every operand that is not a class, including references, routines and void, so each group
// has to rule out the kinds it does not accept. Traits that only classes can have, such as
// tc_is_union, reach the default and give 0.
int non_class_trait(int code, il_type* t) {
  const bool ms = type_modes.microsoft_mode;
  const bool reference = is_reference_type(t);
  const bool routine = is_routine_type(t);
  switch (code) {
    case tc_has_assign:
    case tc_has_nothrow_assign:
    case tc_has_trivial_assign:
    case tc_has_trivial_move_assign:
    case tc_has_nothrow_move_assign:
      // Outside Microsoft mode int gives 1, while const int and int& give 0; in Microsoft mode the
      // whole group gives 0.
      return !(ms || reference || routine || is_const(t));
    case tc_has_copy:
    case tc_has_nothrow_copy:
    case tc_has_trivial_copy:
    case tc_has_trivial_destructor:
    case tc_has_trivial_move_constructor:
      // References are accepted here, unlike in the next group.
      return !ms && !routine;
    case tc_has_nothrow_constructor:
    case tc_has_trivial_constructor:
    case tc_is_pod:
    case tc_is_trivially_copyable:
      if ((ms && fe_settings.microsoft_version < 1800) || reference || routine) return 0;
      return !is_void_type(t);
    case tc_is_enum:
    case tc_is_simple_value_class:
    case tc_is_value_class:
      return is_enum_type(t);
    case tc_is_trivial:
    case tc_is_standard_layout:
      return is_object_type(t);
    case tc_is_literal_type:
      return is_literal_type(t);
    case tc_is_sealed:
    case tc_is_valid_winrt_type:
      // No class can derive from a non-class type, so it counts as sealed. tc_is_final is not in
      // this group and gives 0.
      return 1;
    default:
      return 0;
  }
}

il_type* without_array_levels(il_type* t) {
  // int[2][3] takes two steps to reach int. The guard ends the loop even if the element chain
  // never does.
  for (int guard = 0; t && is_array_type(t) && guard < 1000000; ++guard) t = array_element_type(t);
  return t;
}

// --- offsetof ---------------------------------------------------------------------------------------

struct offset_walk {
  const source_position* position;
  // Once this, not_constant or failed is set, the walk adds nothing more and unwinds.
  bool dependent = false;
  // The path has a part the walk can't turn into a number. No error has been reported for it, so
  // the operation may stay unfolded.
  bool not_constant = false;
  bool failed = false;  // an error was reported
  // Does not stop the walk; fold_offsetof reports it at the end, and only if no other flag is set.
  bool overflow = false;
};


// Adds in place and checks twice: for overflow of the target addition itself and for a sum outside
// the range of size_t. The flag is never cleared, so a later small addition can't hide an earlier
// overflow.
void add_offset(offset_walk* w, il_constant* offset, uint64_t amount) {
  int overflow = 0;
  add_target_integers(&offset->integer_value, target_integer_from_unsigned(amount), 0, &overflow);
  if (overflow || !value_within_kind_range(TARG_SIZE_T_INT_KIND, offset->integer_value, 0)) w->overflow = true;
}

// Adds the offsets of the designator path from the null object outward.
void add_designator_offsets(il_expr_node* e, il_constant* offset, offset_walk* w) {
  // Each level first walks its operand and then adds its own bytes. For a.b[2] with a at 8, b at 4
  // within a, and 4-byte elements, the offset grows from 0 to 8, 12 and 20.
  check_nesting_depth("expression");
  if (!e || w->dependent || w->not_constant || w->failed) return;
  if (e->kind == enk_constant) return;  // the null object pointer
  if (e->kind != enk_operation) {
    w->not_constant = true;
    return;
  }
  il_expr_node* operand = first_operand(e);
  switch (e->operation.op) {
    // These operations add no bytes of their own, so the offset is that of their operand.
    case eok_indirect:
    case eok_address_of:
    case eok_array_to_pointer:
    case eok_lvadj:
    case eok_refcast:
    case eok_cast:
    case eok_parens:
      add_designator_offsets(operand, offset, w);
      return;
    case eok_base_class_cast: {
      add_designator_offsets(operand, offset, w);
      // The inner walk may have given up; going on could report a second error for the same
      // designator.
      if (w->failed || w->not_constant || w->dependent) return;
      il_type* derived = operand ? operand->type : nullptr;
      il_type* base = e->type;
      // The cast may be applied to an object or to a pointer; either way the lookup needs the
      // class itself.
      if (derived && is_pointer_type(derived)) derived = pointed_to_type(derived);
      if (base && is_pointer_type(base)) base = pointed_to_type(base);
      il_base_class* b = derived && base ? find_base_class(bare(derived), bare(base)) : nullptr;
      if (!b) {
        w->not_constant = true;
        return;
      }
      // Where a virtual base lies depends on the complete object, so there is no constant offset.
      // Setting failed makes fold_offsetof return an error constant, since the error is already
      // reported.
      if (b->base_flags & bcf_virtual) {
        diag_at(ds_error, 1441, w->position);
        w->failed = true;
        return;
      }
      add_offset(w, offset, b->base_offset);
      return;
    }
    case eok_dot_field:
    case eok_points_to_field: {
      add_designator_offsets(operand, offset, w);
      if (w->failed || w->not_constant || w->dependent) return;
      il_expr_node* member = second_operand(e);
      if (!member || member->kind != enk_field) {
        w->not_constant = true;
        return;
      }
      const il_field* f = member->field;
      add_offset(w, offset, f->byte_offset);
      il_type* object_class = operand ? operand->type : nullptr;
      if (object_class && e->operation.op == eok_points_to_field) object_class = pointed_to_type(object_class);
      const il_type* outer = object_class ? bare(object_class) : nullptr;
      // A field's offset counts from its own class. For a member of an unnamed class the loop
      // climbs through the holding fields until it meets the class of the object, a named class or
      // no holder. With an int a followed by an unnamed struct of int x and y, y adds 4 and its
      // holder another 4, giving 8.
      for (const il_type* cls = class_of_field(f); cls && bare(cls) != outer && !cls->header.name;) {
        const il_field* holder = holder_of_unnamed_class(cls);
        if (!holder) break;
        add_offset(w, offset, holder->byte_offset);
        cls = class_of_field(holder);
      }
      return;
    }
    case eok_subscript: {
      il_expr_node* pointer = operand;
      il_expr_node* index = second_operand(e);
      // Covers the form with the index written first, as in 2[a]; after the swap the pointer is
      // walked and the index is read as a constant.
      if (e->operation.byte & opf2_pointer_second) std::swap(pointer, index);
      add_designator_offsets(pointer, offset, w);
      if (w->failed || w->not_constant || w->dependent) return;
      if (!index || index->kind != enk_constant || !index->constant) {
        w->not_constant = true;
        return;
      }
      const il_constant* i = index->constant;
      if (i->kind == ck_template_param) {
        w->dependent = true;
        return;
      }
      if (i->kind != ck_integer) {
        diag_at(ds_error, 1937, w->position);
        w->failed = true;
        return;
      }
      // The size must be set before it is read just below. An index of 3 over 8-byte elements adds
      // 24.
      set_type_size_and_alignment(e->type);
      if (add_scaled_index_to_offset(offset, i, bare(e->type)->size, false, false)) w->overflow = true;
      return;
    }
    default:
      // Anything else, such as a call, leaves the expression unfolded without an error here.
      w->not_constant = true;
      return;
  }
}

// Whether a subscript on the path has a template-dependent index.
bool path_has_dependent_index(const il_expr_node* e) {
  // Runs before the offset walk, which goes from the inside out and could stop at an inner virtual
  // base or non-constant part before it met a dependent index further out.
  for (int guard = 0; e && e->kind == enk_operation && guard < 1000000; ++guard) {
    if (e->operation.op == eok_subscript) {
      const il_expr_node* index = second_operand(e);
      const il_expr_node* pointer = first_operand(e);
      if (e->operation.byte & opf2_pointer_second) std::swap(index, pointer);
      if (index && index->kind == enk_constant && index->constant &&
          index->constant->kind == ck_template_param)
        return true;
      e = pointer;
    } else {
      e = first_operand(e);
    }
  }
  return false;
}

}  // namespace

// The operands are a type followed by the designator expression. Returns 1 with result filled, or
// 0 with *not_constant set and result left untouched.
int fold_offsetof(bool* not_constant, il_constant* result, il_expr_node* e, bool keep_origin,
                  const source_position* position) {
  *not_constant = false;
  il_expr_node* type_node = e->builtin.operands;
  il_type* type = operand_type(type_node);
  il_expr_node* designator = type_node ? type_node->next : nullptr;
  if (!type || !designator) {
    *not_constant = true;
    return 0;
  }
  if (dependent(type) || path_has_dependent_index(designator)) {
    dependent_result(e, result);
    return 1;
  }
  // The sum is built in a local constant, so a walk that gives up leaves nothing half done in
  // result.
  il_constant offset;
  init_constant(&offset, ck_integer);
  set_integer_constant_value(&offset, target_integer_from_unsigned(0), TARG_SIZE_T_INT_KIND);
  offset_walk w;
  w.position = position;
  add_designator_offsets(designator, &offset, &w);
  if (w.dependent) {
    dependent_result(e, result);
    return 1;
  }
  if (w.failed) {
    set_error_constant(result);
    return 1;
  }
  if (w.not_constant) {
    // The diagnostic does not change the outcome: the operation still counts as not constant.
    if (type_modes.gnu_cpp_mode) diag_at(ds_discretionary, 1937, position);
    *not_constant = true;
    return 0;
  }
  if (w.overflow) {
    diag_at(ds_error, 1269, position);
    set_error_constant(result);
    return 1;
  }
  mark_folded(e);
  // The copy comes before the type and origin are set, so that it can't overwrite them.
  copy_constant(result, &offset);
  if (e->type && is_integral_type(e->type)) result->type = e->type;
  if (keep_origin) result->origin_expression = e;
  return 1;
}

int fold_class_property_trait(il_expr_node* e, il_constant* result, bool keep_origin,
                              const source_position* position, bool needs_complete) {
  const int code = e->builtin.code;
  il_type* t = operand_type(e->builtin.operands);
  if (!t) return 0;
  // In C++ outside Microsoft mode, a trait used within a dependent class is put off even when its
  // operand is an ordinary type such as int.
  if (dependent(t) || (!type_modes.microsoft_mode && type_modes.cplusplus && inside_template_class_scope())) {
    dependent_result(e, result);
    return 1;
  }
  // Arrays answer as their elements, as g++ has it.
  if (code == tc_is_trivial || code == tc_is_standard_layout || code == tc_is_literal_type || code == tc_is_pod ||
      code == tc_is_trivially_copyable || code == tc_has_trivial_constructor || code == tc_has_trivial_copy ||
      code == tc_has_trivial_destructor || code == tc_has_nothrow_constructor || code == tc_has_nothrow_copy)
    t = without_array_levels(t);
  // A class with a boxed form answers as that form. The test is a range, so it relies on the order
  // of the trait codes from tc_is_sealed to tc_is_value_class.
  if (type_modes.cli_mode && code >= tc_is_sealed && code <= tc_is_value_class) {
    il_type* s = bare(t);
    if (is_class_type(s) && s->class_part.class_supplement && s->class_part.class_supplement->boxed_form)
      t = s->class_part.class_supplement->boxed_form;
  }
  int answer = 0;
  il_type* cls = bare(t);
  if (is_class_type(cls)) {
    if (needs_complete && is_incomplete_type(cls)) {
      diag_at(ds_error, 1455, position);
      // Returning 1 with an error constant tells the caller that the trait is settled, so it is
      // not taken for an unevaluated one.
      set_error_constant(result);
      return 1;
    }
    answer = class_trait(code, t, cls, class_properties(cls));
  } else {
    answer = non_class_trait(code, t);
  }
  mark_folded(e);
  integer_result(e, result, keep_origin, answer ? 1 : 0);
  return 1;
}

int fold_type_trait(il_expr_node* e, il_constant* result, bool keep_origin, const source_position* position,
                    bool* not_evaluated) {
  *not_evaluated = false;
  if (!e || e->kind != enk_builtin_operation) {
    *not_evaluated = true;
    return 0;
  }
  const int code = e->builtin.code;
  il_expr_node* first = e->builtin.operands;
  // A trait without a leading type operand becomes an error constant. offsetof is exempt because
  // its own fold checks both operands and reports them as not constant.
  if (code != tc_offsetof && (!first || !operand_type(first))) {
    init_constant(result, ck_error);
    return 1;
  }
  il_type* a = operand_type(first);
  il_type* b = first ? operand_type(first->next) : nullptr;
  // Shared frame of the two-type traits: it puts off dependent operands, then stores the decision
  // as 0 or 1. The second type may be null, so each decide function has to test for it.
  auto binary = [&](auto decide) -> int {
    if (dependent(a) || dependent(b)) {
      dependent_result(e, result);
      return 1;
    }
    mark_folded(e);
    integer_result(e, result, keep_origin, decide(a, b) ? 1 : 0);
    return 1;
  };
  switch (code) {
    case tc_offsetof: {
      bool not_constant = false;
      const int ok = fold_offsetof(&not_constant, result, e, keep_origin, position);
      *not_evaluated = !ok;
      return ok;
    }
    case tc_is_base_of:
      return binary([](il_type* base, il_type* derived) -> int {
        if (!base || !derived || !is_class_type(base) || !is_class_type(derived)) return 0;
        // A class counts as its own base, which the base class search is not asked to decide.
        // Comparing through bare() lets a typedef match its class.
        if (bare(base) == bare(derived)) return 1;
        return find_base_class(bare(derived), bare(base)) != nullptr;
      });
    case tc_is_convertible_to:
      return binary([position](il_type* from, il_type* to) -> int {
        if (!from || !to) return 0;
        if (type_modes.microsoft_mode) {
          const bool before_1800 = fe_settings.microsoft_version < 1800;
          // With exactly one rvalue reference among the two types, it is replaced by the type it
          // refers to, so int&& to int is asked as int to int. Two rvalue references give 0 in the
          // branch below.
          if (before_1800 && is_rvalue_reference_type(from) != is_rvalue_reference_type(to)) {
            if (is_rvalue_reference_type(from)) from = pointed_to_type(from);
            if (is_rvalue_reference_type(to)) to = pointed_to_type(to);
          } else if (before_1800 && is_rvalue_reference_type(from) && is_rvalue_reference_type(to)) {
            return 0;
          }
          // Routines and arrays can't be passed or returned by value, so the question is asked
          // about a reference to them.
          if (is_routine_type(from) || is_array_type(from)) from = make_reference_type(from);
          if (is_array_type(to)) to = make_reference_type(to);
          // A void target is settled here and never reaches the general test. Only void converts
          // to it, and only from version 1800 on.
          if (is_void_type(to)) return !before_1800 && is_void_type(from);
        }
        return trait_is_convertible(from, to, position);
      });
    case tc_types_compatible_p:
      return binary([](il_type* x, il_type* y) -> int {
        if (!x || !y) return 0;
        return x == y || types_are_compatible(x, y, 3);
      });
    case tc_is_constructible:
    case tc_is_nothrow_constructible:
    case tc_is_trivially_constructible:
      // The operands are the type to construct followed by the argument types; a single dependent
      // one puts off the whole trait.
      for (il_expr_node* n = first; n; n = n->next)
        if (dependent(operand_type(n))) {
          dependent_result(e, result);
          return 1;
        }
      mark_folded(e);
      // The argument list starts at first->next, which is null when default construction is asked
      // about.
      integer_result(e, result, keep_origin, trait_is_constructible(a, first->next, code, position) ? 1 : 0);
      return 1;
    case tc_is_destructible:
    case tc_is_nothrow_destructible:
    case tc_is_trivially_destructible:
      if (dependent(a)) {
        dependent_result(e, result);
        return 1;
      }
      mark_folded(e);
      integer_result(e, result, keep_origin, trait_is_destructible(a, code, position) ? 1 : 0);
      return 1;
    case tc_is_assignable:
    case tc_is_nothrow_assignable:
    case tc_is_trivially_assignable:
      if (dependent(a) || dependent(b)) {
        dependent_result(e, result);
        return 1;
      }
      mark_folded(e);
      integer_result(e, result, keep_origin, trait_is_assignable(a, b, code, position) ? 1 : 0);
      return 1;
    // These codes are not decided here; not_evaluated tells the caller to keep the operation as an
    // expression.
    case tc_intaddr:
    case tc_shuffle:
    case tc_complex:
      *not_evaluated = true;
      return 0;
    default:
      break;
  }
  // Relies on tc_is_valid_winrt_type being the highest code of the one-type traits. A trait
  // numbered above it needs its own case in the switch, or this limit has to move.
  if (code > tc_is_valid_winrt_type) {
    *not_evaluated = true;
    return 0;
  }
  // These traits can be answered for a class that is only declared. For such a class tc_is_class
  // gives an answer, while tc_is_empty reports an error and yields an error constant.
  const bool needs_complete = !(code == tc_is_class || code == tc_is_enum || code == tc_is_union ||
                                (code >= tc_is_delegate && code <= tc_is_ref_class) || code == tc_is_value_class ||
                                code == tc_is_valid_winrt_type);
  return fold_class_property_trait(e, result, keep_origin, position, needs_complete);
}

// True means result holds a constant, which may also be a dependent or an error one, so callers
// have to look at its kind. On false the node has to stay as an expression.
bool evaluate_builtin_operation(il_constant* result, bool keep_expression, il_expr_node* node,
                                const source_position* position) {
  bool not_evaluated = false;
  const int ok = fold_type_trait(node, result, keep_expression, position, &not_evaluated);
  return ok && !not_evaluated;
}
