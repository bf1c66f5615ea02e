#include "cfe/operand/class_conversions.h"

#include "cfe/class/implicit_members.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/names/symbols.h"
#include "cfe/operand/call_candidates.h"
#include "cfe/operand/class_construction.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/expr_list.h"
#include "cfe/operand/operand_conversions.h"
#include "cfe/operand/overload_candidates.h"
#include "cfe/operand/overload_ranking.h"
#include "cfe/operand/pointer_conversions.h"
#include "cfe/operand/routine_operands.h"
#include "cfe/operand/temporaries.h"
#include "cfe/types/types.h"
#include "com/driver/not_built.h"

namespace {

// While a converting constructor is tried as a user-defined conversion,
// its own parameter accepts no second user-defined conversion.
int nested_user_conversion = 0;

il_type* class_or_null(const il_type* t) {
  il_type* s = t ? skip_typerefs(t) : nullptr;
  return s && is_class_type(s) ? s : nullptr;
}

bool derives_from(const il_type* derived, const il_type* base, int depth) {
  if (depth > 1000) return false;
  il_class_type_supplement* s = derived->class_part.class_supplement;
  for (il_base_class* b = s ? s->base_classes : nullptr; b; b = b->next) {
    il_type* bc = class_or_null(b->base);
    if (!bc) continue;
    if (bc == base || derives_from(bc, base, depth + 1)) return true;
  }
  return false;
}

bool has_conversion_functions(const il_type* cls) {
  il_type* c = class_or_null(cls);
  il_class_type_supplement* s = c ? c->class_part.class_supplement : nullptr;
  for (il_routine* r = s && s->member_scope ? s->member_scope->routines : nullptr; r; r = r->next)
    if (r->special_kind == sfk_conversion) return true;
  return false;
}

// Whether a converting constructor of the class takes the operand (or a
// value of the type): user-defined rank, or none.
int converting_constructor_rank(const operand* o, il_type* source_type, il_type* cls, bool* ambiguous) {
  *ambiguous = false;
  if (nested_user_conversion || !class_has_constructors(cls)) return icr_no_conversion;
  operand value;
  if (o) {
    value = *o;
  } else {
    init_operand(&value, ok_expression);
    value.type = source_type;
    value.category = vc_prvalue;
  }
  expr_list_element* argument = make_operand_element(&value);
  overload_candidate* candidates = nullptr;
  ++nested_user_conversion;
  fe_symbol* set = class_constructors(cls);
  overload_set_iterator it;
  for (fe_symbol* f = overload_set_iter_begin(set, &it); f; f = overload_set_iter_next(&it))
    if (!routine_is_explicit(symbol_routine(f))) add_call_candidate(f, set, argument, false, &candidates);
  --nested_user_conversion;
  selection_outcome outcome{};
  select_best_candidate(&candidates, &outcome);
  int rank = icr_no_conversion;
  if (outcome.ambiguous) {
    *ambiguous = true;
    rank = icr_user_defined;
  } else if (candidates) {
    rank = icr_user_defined;
  }
  free_overload_candidates(candidates);
  free_list_element(argument);
  return rank;
}

}  // namespace

bool class_is_same_or_derived(const il_type* source, const il_type* target) {
  il_type* s = class_or_null(source);
  il_type* t = class_or_null(target);
  return s && t && (s == t || derives_from(s, t, 0));
}

int class_conversion_sequence(const operand* o, il_type* source_type, il_type* parameter_type,
                              implicit_conversion* r) {
  il_type* s = source_type ? source_type : o->type;
  if (o && source_type) o = nullptr;
  bool reference = is_reference_type(parameter_type);
  il_type* target = reference ? pointed_to_type(parameter_type) : parameter_type;
  il_type* sc = class_or_null(s);
  il_type* tc = class_or_null(target);
  r->rank = icr_no_conversion;
  if (sc && !tc) {
    // A class operand to a non-class type: its conversion functions.
    if (has_conversion_functions(sc)) subsystem_not_available("conversion functions in overload resolution");
    return r->rank;
  }
  bool lvalue = o ? operand_is_lvalue(o) : false;
  bool same = sc && sc == tc;
  bool derived = sc && tc && !same && derives_from(sc, tc, 0);
  r->standard.operand_is_lvalue = lvalue;
  if (reference) {
    bool rvalue_ref = is_rvalue_reference_type(parameter_type);
    std::uint8_t tq = get_type_qualifiers(target, 0) & (tq_const | tq_volatile);
    std::uint8_t sq = get_type_qualifiers(s, 0) & (tq_const | tq_volatile);
    bool binds_rvalue = reference_binds_rvalue(parameter_type);
    if ((same || derived) && !(sq & ~tq)) {
      // Direct binding: an lvalue to an lvalue reference, an rvalue to a
      // const or rvalue reference.
      bool ok = rvalue_ref ? !lvalue : (lvalue || binds_rvalue);
      if (ok) {
        r->rank = derived ? icr_conversion : icr_exact;
        if (tq != sq) r->standard.reference_qualification_added = 1;
        return r->rank;
      }
      if (rvalue_ref && lvalue && !same) return r->rank;
      return r->rank;
    }
    if (!binds_rvalue || (same || derived)) return r->rank;
    if (sc && has_conversion_functions(sc)) subsystem_not_available("conversion functions in overload resolution");
    if (!tc) return r->rank;
    bool ambiguous = false;
    r->rank = converting_constructor_rank(o, s, tc, &ambiguous);
    r->standard.ambiguous = ambiguous;
    return r->rank;
  }
  if (same || derived) {
    r->rank = derived ? icr_conversion : icr_exact;
    r->standard.class_copy = 1;
    return r->rank;
  }
  if (sc && has_conversion_functions(sc)) subsystem_not_available("conversion functions in overload resolution");
  bool ambiguous = false;
  r->rank = converting_constructor_rank(o, s, tc, &ambiguous);
  r->standard.ambiguous = ambiguous;
  return r->rank;
}

void convert_operand_to_class(operand* o, il_type* cls, bool direct, int message) {
  if (operand_is_error(o)) return;
  il_type* target = class_or_null(cls);
  il_type* source = class_or_null(o->type);
  source_position pos = o->position;
  if (source && source != target && derives_from(source, target, 0))
    subsystem_not_available("copies of derived class objects to their bases");
  if (source == target && class_copy_is_trivial(target)) {
    // A bitwise copy: the value itself.
    apply_operand_conversions(o, 0);
    return;
  }
  if (source && source != target && has_conversion_functions(source))
    subsystem_not_available("conversion functions");
  operand saved = *o;
  bool reported = false;
  il_dynamic_init* d = copy_initialize_class(target, o, direct ? unsigned(ccf_direct) : 0u, &pos, &reported);
  if (!d) {
    (void)message;
    if (!reported) {
      if (source == target)
        expr_diag_at_type(335, ds_error, &pos, target);
      else
        expr_diag_at_type_type(417, ds_error, &pos, saved.type, target);
    }
    make_error_operand(o);
    o->position = pos;
    return;
  }
  make_expression_operand(o, make_temp_init_node(target, d, false, false));
  o->position = pos;
}

void convert_class_operand_to_nonclass(operand* o, il_type* target, int message) {
  (void)message;
  if (operand_is_error(o)) return;
  if (has_conversion_functions(o->type)) subsystem_not_available("conversion functions");
  expr_diag_at_type_type(415, ds_error, &o->position, o->type, target);
  set_error_operand(o);
}
