/*
 * Decides what may stand in a constant expression and reports what may not. The current expression
 * context drives it: whether constness is tracked, and whether a constant is required, determine
 * if an operation is refused, merely noted or ignored. Constexpr calls are handed to the evaluator
 * and replaced by their values, while pointer arithmetic and subscripts with constant indexes are
 * checked against array bounds. The bounds check recurses through nested arrays and keeps its last
 * few answers in a small shared table. In the bounds check, whatever cannot be judged passes
 * without complaint.
 */
#include "cfe/operand/constant_checks.h"

#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/names/scope_stack.h"
#include "cfe/operand/expr_context.h"
#include "cfe/operand/operand_modes.h"
#include "cfe/operand/pending_services.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/types.h"

bool in_template_definition() { return template_scope_depth >= 0; }

// Wanted only with C++11 constexpr, inside an expression that is no attribute argument and whose
// context asks for it. Within a template definition the bar is higher, and evaluation is wanted
// only where a constant is required.
bool constexpr_evaluation_wanted() {
  if (!op_cpp11_constexpr()) return false;
  expr_context* ctx = curr_expr_context;
  if (!ctx || ctx->attribute_argument) return false;
  if (!ctx->track_constness && !ctx->parser_byte_4) return false;
  if (!in_template_definition()) return true;
  return in_constant_expression_context();
}

bool in_constexpr_routine_body() {
  // Constexpr routines are C++11; their bodies are analysed with the
  // constant rules once constexpr routine definitions exist.
  return false;
}

// True means that a message was issued and the caller should give up on the operation. False
// covers both contexts that do not care and those where the operation is only noted.
bool report_nonconstant_operation(const source_position* pos, int message) {
  expr_context* ctx = curr_expr_context;
  if (!op_cpp11_constexpr() || !ctx || !ctx->track_constness || ctx->unevaluated) return false;
  // Set before the test of the context's kind, so that a context that tolerates the operation
  // still learns that its expression is not constant.
  ctx->nonconstant_seen = 1;
  if (ctx->kind > eck_constant_expression) return false;
  expr_error_at(message, pos);
  return true;
}

bool report_operator_not_constant(const source_position* pos) {
  return report_nonconstant_operation(pos, 57);
}

// An operand that is already an error is passed over with false. Otherwise true means that the
// construct was rejected, with the message at the operand if there is one and at pos if not.
bool check_nonconstant_construct(operand* o, il_type*, int message, const source_position* pos) {
  if (o && operand_is_error(o)) return false;
  if (strict_constant_context()) {
    if (o)
      operand_error(message, o);
    else
      expr_error_at(message, pos);
    return true;
  }
  if (report_nonconstant_operation(o ? &o->position : pos, message)) {
    // The reporting function knows only a position, so the operand has to be made an error here to
    // stop later steps from using it.
    if (o) set_error_operand(o);
    return true;
  }
  return false;
}

// A call of a constexpr function where a constant is needed: the
// constant evaluator runs it; its value replaces the call. The message
// that stopped the evaluation (a limit, a non-constant step) is given at
// the call.
bool try_constexpr_call(const source_position* pos, il_expr_node* call, operand* result) {
  // False leaves the call as it stands, to be made at run time. True means that result has been
  // replaced, either by the computed constant or by an error operand.
  if (!call) return false;
  il_constant value;
  init_constant(&value, ck_error);
  int message = 0;
  if (!evaluate_constexpr_call_at(pos, &message, &value, call, expression_form_needed(), false)) {
    // No message means that the evaluator simply did not take the call, which is no error at this
    // point.
    if (!message) return false;
    // The limit that stopped it is the reason given; no second message.
    if (expr_errors_permitted()) expr_error_at(message, pos);
    set_error_operand(result);
    return true;
  }
  // The position is carried over by hand, because the operand is made anew from the value.
  source_position position = result->position;
  make_constant_operand(result, &value);
  result->position = position;
  return true;
}

// The value counts only when the answer is true. An unsigned constant with its top bit set is
// refused, since 18446744073709551615 would otherwise be read as -1.
static bool integer_constant_node(const il_expr_node* n, int64_t* value) {
  if (!n || n->kind != enk_constant || !n->constant || n->constant->kind != ck_integer)
    return false;
  *value = static_cast<int64_t>(n->constant->integer_value.bits);
  if (!constant_is_signed(n->constant) && n->constant->integer_value.sign_bit()) return false;
  return true;
}

// Descends from the variable's type through its array levels to the one whose elements the pointer
// points to. With int a[2][3], 4-byte int and an int * at offset 4, int[2][3] does not fit, but
// int[3] does, and 4 lies within its 12 bytes.
bool address_constant_array(const il_constant* c, il_type** out_array_type) {
  if (c->kind != ck_address || c->address.base_kind != abk_variable) return false;
  if (!is_plain_pointer_type(c->type)) return false;
  auto* v = static_cast<il_variable*>(c->address.base);
  if (!v || !v->type) return false;
  il_type* pointee = pointed_to_type(c->type);
  int64_t offset = static_cast<int64_t>(c->address.offset);
  il_type* level = skip_typerefs(v->type);
  while (level && level->kind == tk_array) {
    il_type* element = array_element_type(level);
    if (types_are_equivalent(element, pointee, 0)) {
      uint64_t size = level->size;
      uint64_t element_size = skip_typerefs(element)->size;
      if (offset < 0 || static_cast<uint64_t>(offset) >= size) return false;
      // A whole element must remain after the offset. In a 12-byte int[3], offset 8 leaves 4 bytes
      // and passes, while offset 10 leaves 2 and fails.
      if (size - static_cast<uint64_t>(offset) < element_size) return false;
      *out_array_type = level;
      return true;
    }
    level = skip_typerefs(element);
  }
  return false;
}

// The array a pointer operand of constant arithmetic points into.
static bool pointer_operand_array(il_expr_node* pointer, il_type** array_type, bool* array_one_past,
                                  int* message) {
  *array_one_past = false;
  if (pointer->kind == enk_constant) {
    const il_constant* c = pointer->constant;
    if (c->kind == ck_address && c->address.base_kind == abk_constant) {
      auto* s = static_cast<const il_constant*>(c->address.base);
      // The start of a string literal counts as a pointer into the literal's own array; an address
      // further inside it is not recognised.
      if (s && s->kind == ck_string && c->address.offset == 0) {
        *array_type = s->type;
        return true;
      }
    }
    return address_constant_array(c, array_type);
  }
  if (pointer->kind == enk_operation && pointer->operation.op == eok_array_to_pointer) {
    il_expr_node* array = pointer->operation.operands;
    // This is the recursive step: for a[i][j] the row a[i] is checked first. Its failure passes
    // its message up, and a row one past the end is handed on through array_one_past.
    if (!check_constant_pointer_arithmetic(array, array_one_past, message)) return false;
    *array_type = skip_typerefs(array->type);
    return (*array_type)->kind == tk_array;
  }
  return false;
}

// The answers of the last few checks, by node. Each level of p[0][0]...
// is checked as it is made and then asks again about the level below
// through its array operand: the kept answer stops that from walking the
// whole chain at every level. An answer holds while the node keeps its
// operation, operands and type, and the context its constness.
namespace {
// The fields up to tracks are the key, and the rest is the answer. The message means something
// only when ok is false.
struct kept_check {
  const il_expr_node* node;
  uint8_t op;
  const il_expr_node* operands;
  const il_expr_node* second;
  const il_type* type;
  bool tracks;
  bool ok, one_past;
  int message;
};
constexpr int kept_checks_count = 4;
kept_check kept_checks[kept_checks_count];
// The slot to overwrite next. The table is used as a ring, so the oldest answer goes first.
int kept_checks_next;

// Comparing the address alone would not do, because a node can change in place. Unused slots hold
// a null node and never match, as lookups are made with a real one.
bool same_check(const kept_check& k, const il_expr_node* node, bool tracks) {
  const il_expr_node* operands = node->operation.operands;
  return k.node == node && k.op == node->operation.op && k.operands == operands &&
         k.second == (operands ? operands->next : nullptr) && k.type == node->type && k.tracks == tracks;
}

// Declared ahead because the two functions call each other: check_uncached reaches the caching one
// again through pointer_operand_array.
bool check_uncached(il_expr_node* node, bool* out_one_past_end, int* out_message);
}  // namespace

// Callers set the message to 0 beforehand, or read it only after a false answer, because it is
// written on failure alone.
bool check_constant_pointer_arithmetic(il_expr_node* node, bool* out_one_past_end,
                                       int* out_message) {
  if (!node || node->kind != enk_operation) return check_uncached(node, out_one_past_end, out_message);
  // Only an indirection, a subscript or a pointer's addition or subtraction
  // has anything to check (see check_uncached): the others, most
  // operations, need no kept answer.
  switch (node->operation.op) {
    case eok_indirect: case eok_vector_subscript: case eok_pointer_add: case eok_pointer_subtract: case eok_subscript:
      break;
    default:
      *out_one_past_end = false;
      return true;
  }
  const bool tracks = context_tracks_constness();
  for (const kept_check& k : kept_checks) {
    if (!same_check(k, node, tracks)) continue;
    *out_one_past_end = k.one_past;
    if (!k.ok) *out_message = k.message;
    return k.ok;
  }
  int message = 0;
  bool one_past = false;
  const bool ok = check_uncached(node, &one_past, &message);
  const il_expr_node* operands = node->operation.operands;
  // The slot is picked only after the check, since nested checks store their own answers during it
  // and move kept_checks_next on.
  kept_checks[kept_checks_next] = kept_check{node, node->operation.op, operands, operands ? operands->next : nullptr,
                                             node->type, tracks, ok, one_past, message};
  kept_checks_next = (kept_checks_next + 1) % kept_checks_count;
  *out_one_past_end = one_past;
  if (!ok) *out_message = message;
  return ok;
}

namespace {
bool check_uncached(il_expr_node* node, bool* out_one_past_end, int* out_message) {
  *out_one_past_end = false;
  if (!node || node->kind != enk_operation) return true;
  // An indirection is judged by the arithmetic beneath it, so *(a + 4) is checked as a + 4.
  if (node->operation.op == eok_indirect) {
    il_expr_node* inner = node->operation.operands;
    if (inner && inner->kind == enk_operation &&
        (inner->operation.op == eok_array_to_pointer || inner->operation.op == eok_pointer_add ||
         inner->operation.op == eok_pointer_subtract))
      node = inner;
  }
  if (!context_tracks_constness()) return true;
  uint8_t op = node->operation.op;
  il_expr_node* left = node->operation.operands;
  il_expr_node* right = left ? left->next : nullptr;
  int64_t index = 0;
  if (op == eok_vector_subscript) {
    if (!integer_constant_node(right, &index)) return true;
    il_type* vector = skip_typerefs(left->type);
    il_type* element = vector_element_type(vector);
    // The element count comes from the sizes: a 16-byte vector of 4-byte elements has 4, so
    // indexes 0 to 3 pass. The test for a zero size keeps the division from failing.
    uint64_t count = element && skip_typerefs(element)->size
                         ? vector->size / skip_typerefs(element)->size
                         : 0;
    if (index < 0 || static_cast<uint64_t>(index) >= count) {
      *out_message = 176;
      return false;
    }
    return true;
  }
  if (op != eok_pointer_add && op != eok_pointer_subtract && op != eok_subscript) return true;
  il_expr_node* pointer = left;
  il_expr_node* integer = right;
  // The integer can stand on either side, as in a + 2 and 2 + a. If neither side is a usable
  // integer constant there is nothing to compare, and the operation passes.
  if (!integer_constant_node(integer, &index)) {
    if (!integer_constant_node(pointer, &index)) return true;
    pointer = right;
  }
  int message = op == eok_subscript ? 176 : 171;
  il_type* array_type = nullptr;
  bool array_one_past = false;
  // Staying 0 tells an unknown array, which is let through, from a nested level that failed, whose
  // message is passed on.
  int inner_message = 0;
  if (!pointer_operand_array(pointer, &array_type, &array_one_past, &inner_message)) {
    if (inner_message) {
      *out_message = inner_message;
      return false;
    }
    return true;
  }
  il_type* element = array_element_type(array_type);
  // A pointer seen as another type than the array's element counts in other steps, so the bound
  // says nothing about it.
  if (!element || !types_are_equivalent(element, pointed_to_type(pointer->type), 0)) return true;
  if (op == eok_pointer_subtract) {
    // This value has no positive counterpart in 64 bits, so it is refused before the negation can
    // overflow.
    if (index == INT64_MIN) {
      *out_message = message;
      return false;
    }
    index = -index;
  }
  // After the negation above both directions use one rule: a - 1 becomes index -1 and is refused,
  // while a - (-2) becomes 2 and goes on to the bound.
  if (index < 0) {
    *out_message = message;
    return false;
  }
  // The row itself lies just past its outer array. For int a[2][3], a[2] is such a row: adding 0
  // stays one past the end, and adding 1 is an error.
  if (array_one_past) {
    if (index > 0) {
      *out_message = message;
      return false;
    }
    *out_one_past_end = true;
    return true;
  }
  il_type* a = skip_typerefs(array_type);
  if ((a->array.array_flags & af_variable_length) || is_unknown_bound_array_type(a)) return true;
  uint64_t bound = a->array.element_count;
  // Arrays declared with at most one element are not held to their bound. For a bound of 3, index
  // 2 is inside, 3 is allowed but marked as one past the end, and 4 is refused.
  if (bound > 1) {
    if (static_cast<uint64_t>(index) > bound) {
      *out_message = message;
      return false;
    }
    if (static_cast<uint64_t>(index) == bound) *out_one_past_end = true;
  }
  return true;
}

}  // namespace

// A missing or erroneous node counts as dependent, so callers that hold back on dependent types
// also hold back here.
bool node_type_is_dependent(const il_expr_node* node) {
  if (!node || node->kind == enk_error || is_error_type(node->type)) return true;
  return (skip_typerefs(node->type)->type_flags & tf_dependent) != 0;
}

bool operand_type_is_dependent(const operand* o) {
  // Tested before the template question, so an error operand answers true even outside a template,
  // where other operands answer false.
  if (operand_is_error(o)) return true;
  if (!in_template_definition()) return false;
  if (o->kind == ok_expression) return node_type_is_dependent(o->node);
  return o->type && (skip_typerefs(o->type)->type_flags & tf_dependent);
}
