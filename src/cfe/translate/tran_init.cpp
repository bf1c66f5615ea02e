/*
 * Turns the initializer of a local object into the trees that store it. stmk_init_tree dispatches
 * on the kind of dynamic initializer and hands constants to aggregate_init, which picks between a
 * single assignment, a memcpy from a read-only image and an element-by-element build. The array
 * and class builders call aggregate_init again for their parts, and a run-time part comes back
 * through stmk_init_tree. The bytes a build leaves out go to clear_object_part, whose stores are
 * placed ahead of the build's own. The library symbols and an image counter sit in one shared
 * state until reset_tran_init empties it.
 */
#include "cfe/translate/tran_init.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/static_init.h"
#include "cfe/translate/tran_assign.h"
#include "cfe/translate/tran_call.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_types.h"
#include "cfe/translate/tran_vla.h"
#include "cfe/translate/vector_const.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/types.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/driver/string_pool.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

// Aggregates with at least this many scalar leaves are copied from a
// read-only image rather than built element by element.
constexpr int64_t image_threshold = 11;
// At most this many small stores clear a gap; larger gaps call memset.
constexpr int max_clear_pieces = 8;

// A null symbol means not yet made; file_images counts only the images named under the debug trace
// flag.
struct init_state {
  ST* memset = nullptr;
  ST* memcpy = nullptr;
  ST* alloca = nullptr;
  int32_t file_images = 0;
};
init_state S;

// A null type answers false, so false alone does not prove an aggregate.
bool is_scalar_like(const TY* t) { return t && (t->kind == KIND_SCALAR || t->kind == KIND_POINTER); }

ND* i4(int64_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }
ND* val(ND* x) { return Make_Node_1(TO_VAL, x, Cur_Src_Line); }
// Joins two statements in order and drops a null or no-op side, so callers can start from a null
// accumulator: block(null, s) is s itself. When both sides are empty the result is b, which may be
// null.
ND* block(ND* a, ND* b) {
  if (!a || a->opcode == TO_NOOP) return b;
  if (!b || b->opcode == TO_NOOP) return a;
  return Fold_Node_2(TO_BLOCK, a, b, Cur_Src_Line);
}

ND* zero_of(TY* t) { return Promote_Type(Make_Zero_Const_Node(BETYPE_I4), t); }

// The object is copied, so the caller can go on using its own tree in further stores.
ND* address_of(ND* object) { return Fold_Node_1(TO_ADDR, Copy_Tree(object), Cur_Src_Line); }

// The callee takes the first kid, so three arguments make a node of four.
ND* call3(ST* routine, ND* a, ND* b, ND* c) {
  ND* kids[4] = {Make_ID_Node(routine), val(a), val(b), val(c)};
  return Make_Node_N(TO_CALL, 4, kids, Cur_Src_Line);
}

TY* data_pointer_ty() { return Make_Ptr_TY(FETYPE_TY(FETYPE_VOID)); }

// Under debug trace flag 228 a name is like AGGR.CONST0, numbered by file_images. Otherwise it
// carries the routine's name: in routine f with owner_counter at 0 it is AGGR.CONST.f.0, and __G__
// stands in where no routine is current.
const char* image_name() {
  if (Query_Trace_Flag(TRACE_DEBUG, 228)) return strpool_printf("AGGR%cCONST%1d", '.', S.file_images++);
  const char* owner = tran.routine_name ? tran.routine_name : "__G__";
  return strpool_printf("AGGR%cCONST%c%s%c%1d", '.', '.', owner, '.', tran.owner_counter++);
}

// A copy of the object from a read-only image of `c` (zeros without one).
ND* image_copy(il_type* type, il_constant* c, ND* object) {
  ST* image = Emit_Readonly_Image(image_name(), type, c);
  const int64_t size = static_cast<int64_t>(skip_typerefs(type)->size);
  return call3(memcpy_st(), address_of(object), Fold_Node_1(TO_ADDR, Make_ID_Node(image), Cur_Src_Line), i4(size));
}

// Other unnamed fields take no value from the list. In struct { int a; int : 4; int b; } with {1,
// 2} the 2 must go to b, so the walk has to step over the field between.
bool is_named_member(const il_field* f) {
  return !(f->flag_byte & ffb_unnamed) || (f->field_flags[1] & ff1_anonymous_holder);
}
bool is_bit_field(const il_field* f) { return (f->field_flags[1] & ff1_bit_field) != 0; }

// The search starts at f itself; to move on, a caller passes f->next.
il_field* next_member(il_field* f) {
  while (f && !is_named_member(f)) f = f->next;
  return f;
}

// Byte ranges [from, to) of an object that nothing initialised, cleared
// first so that the stores that follow (bit-fields among them) land on
// zeros.
ND* clear_gaps(const std::vector<std::pair<int64_t, int64_t>>& covered, int64_t size, ND* object) {
  // Sorted because designators can name parts out of order, while the sweep below only moves
  // forward.
  std::vector<std::pair<int64_t, int64_t>> c = covered;
  std::sort(c.begin(), c.end());
  ND* clears = nullptr;
  // The first byte not yet accounted for. With size 16 and the ranges 4 to 8 and 8 to 12, the
  // sweep clears 0 to 4, moves to 12, and the test after the loop clears 12 to 16.
  int64_t at = 0;
  for (const auto& [from, to] : c) {
    if (from > at) clears = block(clears, clear_object_part(from - at, at, object));
    // The maximum keeps the sweep from moving back when a range ends inside an earlier one.
    at = std::max(at, to);
  }
  if (at < size) clears = block(clears, clear_object_part(size - at, at, object));
  return clears;
}

// An element with no value in the list gets no store here; its bytes stay out of covered and are
// cleared as part of a gap.
ND* array_init(il_type* t, il_constant* c, ND* object) {
  il_type* e = t->array.element_type;
  const int64_t esize = static_cast<int64_t>(skip_typerefs(e)->size);
  const uint64_t n = t->array.element_count;
  uint64_t end = 0;
  const array_slots at = array_elements(c, &end);
  ND* stores = nullptr;
  std::vector<std::pair<int64_t, int64_t>> covered;
  for (const auto& [i, value] : at) {
    // Leaving the loop, rather than skipping one slot, relies on the slots coming in ascending
    // index order.
    if (i >= n) break;
    ND* element = Make_Node_2(TO_ARRAYELT, Copy_Tree(object), i4(static_cast<int64_t>(i)), Cur_Src_Line);
    // An element may still be copied from an image of its own, even where the whole array could
    // not be.
    stores = block(stores, aggregate_init(e, value, element, true));
    const int64_t from = static_cast<int64_t>(i) * esize;
    // Neighbours are merged into one range. With 4-byte elements 0, 1 and 3 set, the ranges are 0
    // to 8 and 12 to 16, which leaves the single gap at 8.
    if (!covered.empty() && covered.back().second == from) covered.back().second = from + esize;
    else covered.push_back({from, from + esize});
  }
  return block(clear_gaps(covered, static_cast<int64_t>(t->size), object), stores);
}

// Values are gathered by member first and turned into stores afterwards, because a designator may
// come back to a member that already has a value. The result is null if a member has no FLD.
ND* class_init(il_type* t, il_constant* c, ND* object) {
  const bool is_union = t->kind == tk_union;
  il_field* f = next_member(t->class_part.first_field);
  if (is_union && f && is_bit_field(f) && (f->flag_byte & ffb_unnamed)) f = next_member(f->next);
  // Each member's value, in the order members are first named; a member
  // named again takes the parts joined.
  std::vector<std::pair<il_field*, il_constant*>> parts;
  for (il_constant* x = aggregate_first_element(c); x; x = x->next) {
    if (x->kind == ck_designator) {
      // A designator only moves the cursor. With {.b = 1, 2} the 1 goes to b and the 2 to the
      // member after b.
      f = x->designator.designated_field;
      continue;
    }
    if (!f) break;
    // A union holds the last member named: a later designator overrides.
    if (is_union && !parts.empty() && parts.front().first != f) parts.clear();
    auto same = std::find_if(parts.begin(), parts.end(), [f](const auto& p) { return p.first == f; });
    if (same != parts.end()) same->second = join_partial_inits(same->second, x, f->type);
    else parts.push_back({f, x});
    // A union's cursor is emptied after one value, so only a designator can bring in another.
    f = is_union ? nullptr : next_member(f->next);
  }
  ND* stores = nullptr;
  std::vector<std::pair<int64_t, int64_t>> covered;
  for (auto [member_field, x] : parts) {
    FLD* fld = Field_FLD(member_field);
    if (!fld) return nullptr;
    ND* member = Make_Node_2(TO_MOS, Copy_Tree(object), Make_FLD_Node(fld), Cur_Src_Line);
    stores = block(stores, aggregate_init(member_field->type, x, member, true));
    // A bit-field's bytes are left out of covered, so they count as a gap. If only a of { a : 3; b
    // : 5; } is set, the whole byte is cleared before the three bits are stored, and b reads as
    // zero.
    if (!is_bit_field(member_field)) {
      const int64_t from = static_cast<int64_t>(member_field->byte_offset);
      covered.push_back({from, from + static_cast<int64_t>(skip_typerefs(member_field->type)->size)});
    }
  }
  // In a union of a char and an int with the char set, bytes 1 to 3 are a gap, so they are cleared
  // too.
  return block(clear_gaps(covered, static_cast<int64_t>(t->size), object), stores);
}

}  // namespace

// Null means that no tree could be made; an object with nothing to initialise gives a no-op node
// instead.
ND* stmk_init_tree(il_type* type, il_dynamic_init* init, ND* lvalue) {
  switch (init->init_kind) {
    case dik_none: return Static_Noop();
    case dik_constant:
      return aggregate_init(type, static_cast<il_constant*>(init->value), lvalue, true);
    case dik_expression: {
      auto* node = static_cast<il_expr_node*>(init->value);
      // A call that can build its result directly in lvalue needs no assignment; only when that is
      // declined is the expression translated as a value and stored.
      if (ND* call = nullptr; tran_call_in_place(node, true, lvalue, &call)) return call;
      ND* value = tran_expr(node, TE_VALUE);
      return value ? make_assignment(lvalue, value, false) : nullptr;
    }
    case dik_nonconstant_aggregate:
      // Some part is known only at run time, so the object as a whole may not come from an image;
      // the builders allow images again for its parts.
      return aggregate_init(type, static_cast<il_constant*>(init->value), lvalue, false);
    default:
      Internal_Error("dik_%1d in stmk_init", static_cast<int>(init->init_kind));
  }
}

// The order of the tests matters: variable-length arrays first, as they have no constant size,
// then the image, member pointers, a missing constant, and last the constant's kind. A null c asks
// for zeros. The recursion follows the nesting of the initializer, which is why the depth is
// checked on entry.
ND* aggregate_init(il_type* type, il_constant* c, ND* lvalue, bool may_use_image) {
  check_nesting_depth("initializer");
  TY* t = tran_type(type);
  il_type* it = skip_typerefs(type);
  if (!t || !it) return nullptr;
  if (it->kind == tk_array && array_type_is_variable_length(it, nullptr)) {
    // GNU C++: the whole array is cleared (its size known at run time),
    // then the elements of the list, read against an array of its scalar
    // elements, are stored from its start.
    il_type* list_type = c ? skip_typerefs(c->type) : nullptr;
    // This is a size in bytes, not a number of elements.
    ND* count = vla_size_tree(it);
    if (!count || (c && (c->kind != ck_aggregate || !list_type || list_type->kind != tk_array)))
      subsystem_not_available("initializers of variable-length arrays");
    TY* bytes_ptr = Make_Ptr_TY(BETYPE_TY(BETYPE_U1));
    ND* start = Fold_Node_2(TO_TAS, Make_TY_Node(bytes_ptr), Fold_Node_1(TO_TAS_INT, address_of(Copy_Tree(lvalue)), Cur_Src_Line),
                            Cur_Src_Line);
    ND* clear = call3(memset_st(), start, i4(0), Promote_Type(count, BETYPE_TY(BETYPE_U4)));
    if (!c || list_type->size == 0) return clear;
    return Make_Node_2(TO_BLOCK, clear, aggregate_init(list_type, c, lvalue, false), Cur_Src_Line);
  }
  // Vectors stay out because one assignment of a vector constant builds them.
  if (may_use_image && !is_scalar_like(t) && it->kind != tk_vector) {
    bool runtime = false;
    // A missing constant takes an image of zeros at any size. Otherwise the written leaves decide:
    // int a[12] with 12 values is copied, with 3 values it is built. The count sets runtime, so
    // runtime has to be tested after it.
    if (!c || (c->kind == ck_aggregate && count_scalar_leaves(c, &runtime) >= image_threshold && !runtime))
      return image_copy(type, c, lvalue);
  }
  // A member pointer (lowered): the offset of a data member, or the pair
  // {f, d} of a member function copied from its image.
  if (it->kind == tk_ptr_to_member && c) {
    if (c->kind == ck_integer)
      return make_assignment(lvalue, i4(static_cast<int32_t>(c->integer_value.bits)), false);
    // The pair is copied whatever may_use_image says.
    if (c->kind == ck_aggregate) return image_copy(type, c, lvalue);
    // A run-time value ("return {o, f};" with f a parameter).
    if (c->kind == ck_dynamic_init) return stmk_init_tree(type, c->dynamic_init, lvalue);
    Internal_Error("member pointer initializer of kind %1d", static_cast<int>(c->kind));
  }
  // Scalars, vectors and aggregates that may not use an image are zeroed here.
  if (!c) {
    if (is_scalar_like(t)) return make_assignment(lvalue, zero_of(t), false);
    return clear_object_part(static_cast<int64_t>(it->size), 0, lvalue);
  }
  switch (c->kind) {
    case ck_integer:
    case ck_float:
    case ck_address:
    case ck_address_difference:
    case ck_ptr_to_member:
    case ck_vector: {
      ND* value = tran_expr(make_constant_node(c), TE_VALUE);
      return value ? make_assignment(lvalue, value, false) : nullptr;
    }
    case ck_string: {
      ND* copy = string_init(c, lvalue);
      const int64_t size = static_cast<int64_t>(it->size);
      const int64_t length = static_cast<int64_t>(c->string.length);
      // The length includes the terminator: "ab" in char[8] copies 3 bytes, and the 5 from offset
      // 3 are cleared.
      return length < size ? block(copy, clear_object_part(size - length, length, lvalue)) : copy;
    }
    case ck_dynamic_init: return stmk_init_tree(type, c->dynamic_init, lvalue);
    case ck_aggregate:
      switch (it->kind) {
        case tk_array: return array_init(it, c, lvalue);
        case tk_vector: {
          ND* value = Tran_Vector_Constant(c);
          return value ? make_assignment(lvalue, value, false) : nullptr;
        }
        case tk_class:
        case tk_struct:
        case tk_union: return class_init(it, c, lvalue);
        default:
          // A scalar in braces: its one value.
          if (aggregate_first_element(c)) return aggregate_init(type, aggregate_first_element(c), lvalue, may_use_image);
          // Empty braces around a scalar give zero.
          return make_assignment(lvalue, zero_of(t), false);
      }
    default:
      Internal_Error("unknown kind of constant (%d) %s", static_cast<int>(c->kind), "ck_?");
  }
}

// Counts the values written in the list, not the elements of the type. needs_runtime is only ever
// raised, so the caller must set it to false first.
int64_t count_scalar_leaves(const il_constant* c, bool* needs_runtime) {
  switch (c->kind) {
    case ck_dynamic_init: *needs_runtime = true; return 1;
    case ck_designator: return 0;
    case ck_aggregate: {
      int64_t n = 0;
      for (const il_constant* e = aggregate_first_element(c); e; e = e->next) n += count_scalar_leaves(e, needs_runtime);
      return n;
    }
    case ck_init_repeat: {
      const int64_t each = count_scalar_leaves(c->init_repeat.repeated, needs_runtime);
      const uint64_t count = c->init_repeat.count;
      // A repeat of 5 over an aggregate of two leaves counts 10; a repeat count above INT32_MAX
      // answers INT32_MAX without forming the product.
      return count > static_cast<uint64_t>(INT32_MAX) ? INT32_MAX : each * static_cast<int64_t>(count);
    }
    default: return 1;
  }
}

// The offset is in bytes from the start of the object. A scalar or pointer object takes one zero
// assignment, and the range is not looked at.
ND* clear_object_part(int64_t bytes, int64_t offset, ND* object) {
  TY* t = Tree_TY(object);
  if (is_scalar_like(t)) return make_assignment(object, zero_of(t), false);
  if (bytes <= 0) return Static_Noop();
  // The object's address is a multiple of its alignment (at most 8).
  const int64_t align = t && t->align > 0 ? std::min<int64_t>(t->align, 8) : 1;
  std::vector<std::pair<int64_t, int>> pieces;
  // The loop stops at nine pieces, one past the limit: enough to know that memset is wanted
  // without listing a large object.
  for (int64_t at = offset, left = bytes; left > 0 && pieces.size() <= max_clear_pieces;) {
    int size = 1;
    // Takes the widest store that position, alignment and remaining bytes allow. For 7 bytes at
    // offset 1 of a 4-aligned object the pieces are 1 byte at 1, 2 at 2 and 4 at 4.
    if (align >= 4 && at % 4 == 0 && left >= 4) size = 4;
    else if (align >= 2 && at % 2 == 0 && left >= 2) size = 2;
    pieces.push_back({at, size});
    at += size;
    left -= size;
  }
  if (pieces.size() <= max_clear_pieces) {
    ND* stores = nullptr;
    for (const auto& [at, size] : pieces) {
      const int op = size == 4 ? TO_BYTE4 : size == 2 ? TO_BYTE2 : TO_BYTE1;
      // The position stays a byte offset for each width; it is not scaled by the piece's size.
      ND* piece = Make_Node_2(op, Copy_Tree(object), i4(at), Cur_Src_Line);
      stores = block(stores, Make_Node_2(TO_LET, piece, i4(0), Cur_Src_Line));
    }
    return stores;
  }
  TY* bytes_ptr = Make_Ptr_TY(BETYPE_TY(BETYPE_U1));
  ND* base = Fold_Node_1(TO_TAS_INT, address_of(object), Cur_Src_Line);
  // The addition is done on an integer, so offset counts bytes whatever the object's type.
  ND* start = Fold_Node_2(TO_TAS, Make_TY_Node(bytes_ptr), Fold_Node_2(OP_IADD, base, i4(offset), Cur_Src_Line), Cur_Src_Line);
  return call3(memset_st(), start, i4(0), i4(bytes));
}

// Copies the string's bytes only; aggregate_init clears the rest of a longer array.
ND* string_init(il_constant* s, ND* array) {
  ST* text = Alloc_String_Constant(s);
  // Never more than the array holds: a string one terminator too long for
  // its array ("abc" into char[3]) keeps only what fits.
  TY* t = Tree_TY(array);
  int64_t length = static_cast<int64_t>(s->string.length);
  if (t && t->size > 0 && length > t->size) length = t->size;
  return call3(memcpy_st(), address_of(array), Fold_Node_1(TO_ADDR, Make_ID_Node(text), Cur_Src_Line), i4(length));
}

// The result is in bytes: for int a[n][3] with 4-byte int the walk multiplies n by 3, then by 4.
ND* vla_size_tree(il_type* array_type) {
  il_type* t = skip_typerefs(array_type);
  if (!t || t->kind != tk_array || !array_type_is_variable_length(t, nullptr)) return nullptr;
  ND* size = nullptr;
  // A product of many dimensions is saved to a temporary every so often:
  // the back end finds the type of a left-deep chain by walking it, at each
  // of its nodes.
  constexpr int saved_every = 256;
  ND* saves = nullptr;
  int dimensions = 0;
  for (; t && t->kind == tk_array; t = skip_typerefs(t->array.element_type)) {
    ND* count = (t->array.array_flags & af_variable_length) ? vla_bound_tree(t)
                                                           : i4(static_cast<int64_t>(t->array.element_count));
    if (!count) return nullptr;
    size = size ? Fold_Node_2(OP_IMPY, size, count, Cur_Src_Line) : count;
    // A constant product is a single node, so there is no chain to cut.
    if (++dimensions % saved_every == 0 && !Is_Const_Node(size)) {
      ND* temp = Gen_Radical_Var(BETYPE_TY(BETYPE_I4));
      // The assignment gets its own copy of the leaf, since temp itself goes on as the running
      // size.
      ND* save = make_assignment(Copy_Node(temp), size, false);
      // The saves stay in the order made, because each later one reads the temporary before it.
      saves = saves ? Make_Node_2(TO_COMMA, saves, save, Cur_Src_Line) : save;
      size = temp;
    }
  }
  // The walk has ended on the innermost element type here.
  const int64_t element = t ? static_cast<int64_t>(t->size) : 1;
  if (element != 1) size = Fold_Node_2(OP_IMPY, size, i4(element), Cur_Src_Line);
  return saves ? Make_Node_2(TO_COMMA, saves, size, Cur_Src_Line) : size;
}

// The symbol is made at the first call and shared by the later ones.
ST* memset_st() {
  if (!S.memset) S.memset = library_routine("memset", data_pointer_ty(), {data_pointer_ty(), BETYPE_TY(BETYPE_I4), BETYPE_TY(BETYPE_U4)}, true);
  return S.memset;
}
ST* memcpy_st() {
  if (!S.memcpy) S.memcpy = library_routine("memcpy", data_pointer_ty(), {data_pointer_ty(), data_pointer_ty(), BETYPE_TY(BETYPE_U4)}, true);
  return S.memcpy;
}
ST* alloca_st() {
  if (!S.alloca) S.alloca = library_routine("alloca", data_pointer_ty(), {BETYPE_TY(BETYPE_U4)}, true);
  return S.alloca;
}

// After this the next accessor call makes its symbol anew, and file_images starts again at 0.
void reset_tran_init() { S = init_state{}; }
