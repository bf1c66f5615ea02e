// Member pointers in C form. Values of data-member-pointer type are ints;
// member-function pointers are 8-byte objects whose two words are read
// at offsets 0 (f) and 4 (d) through their address, so that any lvalue of
// the type (a variable, a member, a copy in a temporary) serves.
#include "cfe/lower/member_pointers.h"

#include <unordered_map>

#include "cfe/decl/entity_flags.h"
#include "cfe/il/expr_nodes.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/lower/lower_helpers.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/types.h"

namespace {

// Strips typerefs and answers the member pointer type itself, or null for other types, so callers
// use it both as a test and to reach ptr_to_member.
const il_type* member_pointer_of(const il_type* type) {
  const il_type* t = skip_typerefs(type);
  return t && t->kind == tk_ptr_to_member ? t : nullptr;
}

il_type* int_type() { return lowered_int_type(); }

// The value is cut to 32 bits, the width of a lowered data member pointer and of the d word.
il_expr_node* int_node(int64_t value) { return make_int_constant_node(static_cast<int32_t>(value), ik_int); }

// Relinks a and b as the operand list, overwriting both next fields. A caller that still needs
// what followed a or b must read it first, and a node already used in one tree cannot be passed
// again.
il_expr_node* binary(operator_kind op, il_type* type, il_expr_node* a, il_expr_node* b) {
  a->next = b;
  b->next = nullptr;
  return make_operation_node(op, type, a);
}

il_expr_node* assign(il_expr_node* target, il_expr_node* value) {
  return binary(eok_assign, target->type, target, value);
}

// A null first means nothing has been saved yet, so a save chain can start as null and yield the
// bare second expression when it stays empty.
il_expr_node* comma(il_expr_node* first, il_expr_node* second) {
  return first ? make_comma_node(first, second) : second;
}

// The value of an expression saved in a temporary: (t = e) with t's
// variable answered; the expression's value is then read from t.
il_variable* save_value(il_expr_node* e, il_type* type, il_expr_node** save) {
  il_variable* t = make_temporary(type);
  // The operand may still be linked to its siblings; it must be cut loose before it becomes the
  // right side of the assignment. The assignment goes to the end of *save, so saved expressions
  // are evaluated in the order of the save_value calls.
  e->next = nullptr;
  *save = comma(*save, assign(make_variable_lvalue_node(t), e));
  return t;
}

// A char pointer temporary holding the address of the member-function
// pointer the expression designates or yields (an rvalue is copied into a
// temporary of its type first).
il_variable* member_function_pointer_address(il_expr_node* e, il_expr_node** save) {
  e->next = nullptr;
  il_expr_node* address;
  // An lvalue is not copied: its words are read later through the address. An rvalue has no
  // address, so its value goes into a temporary first.
  if (expr_is_glvalue(e)) {
    address = make_address_of_node(e);
  } else {
    il_variable* copy = save_value(e, e->type, save);
    address = make_variable_address_node(copy);
  }
  // The address is itself saved, so the expression and its side effects run once however often f
  // and d are read from the result.
  return save_value(cast_to(address, lowered_char_pointer_type()), lowered_char_pointer_type(), save);
}

// Builds new nodes on each call, which lets f_of(p) and d_of(p) appear several times in one tree
// although a node has just one next link.
il_expr_node* word_at(il_variable* address, int64_t offset) {
  return object_at_offset(make_variable_rvalue_node(address), static_cast<uint64_t>(offset), int_type());
}
il_expr_node* f_of(il_variable* address) { return word_at(address, 0); }
il_expr_node* d_of(il_variable* address) { return word_at(address, 4); }

// The byte offset of a base class in a derived class, for a conversion of
// member pointers between them.
int64_t base_offset(il_type* derived, il_type* base) {
  // The first argument must be the derived class; the offset answered is not negative, and callers
  // negate it for the opposite direction. The code below relies on not_lowered not returning,
  // since b is dereferenced after the null test.
  il_base_class* b = find_base_class(skip_typerefs(derived), skip_typerefs(base));
  if (!b) not_lowered("member pointer conversions between unrelated classes");
  // The place of a virtual base depends on the complete object, so no constant offset can stand
  // for it.
  if (b->base_flags & bcf_virtual) not_lowered("member pointer conversions through virtual bases");
  return static_cast<int64_t>(b->base_offset);
}

il_constant* int_constant(int64_t value) {
  il_constant* c = alloc_constant_in_file_scope(ck_integer);
  // The high word repeats the sign: -1 becomes 0xffffffff in both words, 8 becomes 8 and 0. The
  // value must fit in 32 bits.
  set_integer_constant(c, static_cast<uint32_t>(value), value < 0 ? 0xffffffffu : 0u, ik_int);
  c->type = int_type();
  return c;
}

// p.*pm, p->*pm of a data member: *(T *)((char *)&object + pm).
void lower_data_member_access(il_expr_node* e) {
  il_expr_node* object = first_operand(e);
  // The second operand is fetched before the links are cleared, as it is reachable only through
  // object->next.
  il_expr_node* pm = object->next;
  object->next = nullptr;
  pm->next = nullptr;
  // The left side of .* designates the object, so its address is taken; the left side of ->* is
  // already a pointer.
  il_expr_node* address = e->operation.op == eok_dot_pm ? make_address_of_node(object) : object;
  // The addition is done on a char pointer so that pm counts bytes. With pm 8 and an int member
  // the result is *(int *)((char *)&object + 8).
  il_expr_node* bytes = binary(eok_pointer_add, lowered_char_pointer_type(),
                               cast_to(address, lowered_char_pointer_type()), cast_to(pm, int_type()));
  il_expr_node* member = make_indirection_node(cast_to(bytes, make_pointer_type(e->type)));
  replace_expr_node(e, member);
}

// == and != of member-function pointers: equal when f is equal and either
// null or d equal too.
void lower_member_function_comparison(il_expr_node* e) {
  const bool equal = e->operation.op == eok_eq;
  il_expr_node* a = first_operand(e);
  // b must be read before a's address is taken, because that clears a->next.
  il_expr_node* b = a->next;
  il_expr_node* save = nullptr;
  // Both operands are saved through the same chain, a before b, and so are evaluated once each
  // even though f of a is read twice in the test.
  il_variable* pa = member_function_pointer_address(a, &save);
  il_variable* pb = member_function_pointer_address(b, &save);
  il_type* result = e->type;
  il_expr_node* test;
  // When f is 0 in both, d is ignored: the pairs (0, 0) and (0, 8) give same_f true and null true,
  // so they compare equal. Otherwise the same f with another d means another adjustment of this,
  // and the pointers differ.
  if (equal) {
    il_expr_node* same_f = binary(eok_eq, result, f_of(pa), f_of(pb));
    il_expr_node* null = binary(eok_eq, result, f_of(pa), int_node(0));
    il_expr_node* same_d = binary(eok_eq, result, d_of(pa), d_of(pb));
    test = binary(eok_land, result, same_f, binary(eok_lor, result, null, same_d));
  } else {
    // The exact negation of the test above: for (0, 0) and (0, 8), other_f and not_null are both
    // false, so != yields false.
    il_expr_node* other_f = binary(eok_ne, result, f_of(pa), f_of(pb));
    il_expr_node* not_null = binary(eok_ne, result, f_of(pa), int_node(0));
    il_expr_node* other_d = binary(eok_ne, result, d_of(pa), d_of(pb));
    test = binary(eok_lor, result, other_f, binary(eok_land, result, not_null, other_d));
  }
  replace_expr_node(e, comma(save, test));
}

// A conversion between the member pointers of a base and a derived class
// moves the offset (d for a function) by the base's offset; a null data
// member pointer stays null.
void lower_member_pointer_cast(il_expr_node* e) {
  il_expr_node* operand = first_operand(e);
  operand->next = nullptr;
  il_type* from = ptr_to_member_class_type(operand->type);
  il_type* to = ptr_to_member_class_type(e->type);
  // For the base class cast the target is the derived class and the offset is added; for the other
  // cast it is subtracted. With the base at offset 8 in the derived class, a data member pointer
  // of 4 becomes 12, and 12 goes back to 4.
  const int64_t offset = e->operation.op == eok_pm_base_class_cast ? base_offset(to, from) : -base_offset(from, to);
  if (is_member_function_pointer_type(e->type)) {
    il_expr_node* save = nullptr;
    // The offset is added to a copy, so the variable the operand may designate keeps its value.
    il_variable* copy = save_value(operand, e->type, &save);
    if (offset != 0) {
      il_variable* address = save_value(cast_to(make_variable_address_node(copy), lowered_char_pointer_type()),
                                        lowered_char_pointer_type(), &save);
      // d is moved without testing f. A null pointer may thus end up with a nonzero d, yet it
      // still counts as null, because comparisons and truth tests look at f first.
      save = comma(save, binary(eok_add_assign, int_type(), d_of(address), int_node(offset)));
    }
    replace_expr_node(e, comma(save, make_variable_rvalue_node(copy)));
    return;
  }
  // Without an offset, null and other values alike stay as they are, and no test is needed.
  if (offset == 0) {
    replace_expr_node(e, cast_to(operand, int_type()));
    return;
  }
  il_expr_node* save = nullptr;
  // The operand is used in the test and in the sum, so it is evaluated once into a temporary.
  il_variable* p = save_value(cast_to(operand, int_type()), int_type(), &save);
  // Builds t != -1 ? t + offset : -1. Without the test, a null pointer moved by 8 would become 7,
  // which no longer reads as null.
  il_expr_node* test = binary(eok_ne, int_type(), make_variable_rvalue_node(p), int_node(-1));
  il_expr_node* moved = binary(eok_add, int_type(), make_variable_rvalue_node(p), int_node(offset));
  // The three operands of ?: are one list: condition, value when true, value when false.
  test->next = moved;
  moved->next = int_node(-1);
  replace_expr_node(e, comma(save, make_operation_node(eok_question, int_type(), test)));
}

// The truth value of a member pointer: not null.
il_expr_node* not_null(il_expr_node* operand, il_type* result) {
  operand->next = nullptr;
  // A data member pointer is null at -1 and not at 0, since 0 is the offset of a member at the
  // start of its class.
  if (is_data_member_pointer_type(operand->type))
    return binary(eok_ne, result, cast_to(operand, int_type()), int_node(-1));
  il_expr_node* save = nullptr;
  il_variable* p = member_function_pointer_address(operand, &save);
  // Only f decides; d may hold anything in a null member-function pointer.
  return comma(save, binary(eok_ne, result, f_of(p), int_node(0)));
}

// Tells which fields take an element of an initializer: an unnamed one does so only when it is
// marked as an anonymous holder. Fields that fail this test are skipped without using up a written
// value.
bool is_named_member(const il_field* f) {
  return !(f->flag_byte & ffb_unnamed) || (f->field_flags[1] & ff1_anonymous_holder);
}

// Whether zero bits are not the value of the type's zero-initialization:
// it is, or holds, a pointer to a data member (whose null value is -1).
// A class's answer is kept: its list holds every base subobject, and a
// hierarchy that repeats its bases has exponentially many of them, so only
// the direct bases are asked and each class is asked once.
std::unordered_map<const il_type*, bool> class_contains_data_member_pointer;

bool contains_data_member_pointer(const il_type* type, int depth = 0) {
  const il_type* t = skip_typerefs(type);
  if (!t || depth > 200) return false;
  // Member-function pointers answer false: their null is f equal to 0, which zero bits already
  // give.
  if (t->kind == tk_ptr_to_member) return !is_routine_type(t->ptr_to_member.member_type);
  if (t->kind == tk_array) return contains_data_member_pointer(t->array.element_type, depth + 1);
  // The walk does not go through ordinary pointers, so a class that points to itself does not make
  // it recurse.
  if (t->kind != tk_class && t->kind != tk_struct && t->kind != tk_union) return false;
  auto known = class_contains_data_member_pointer.find(t);
  if (known != class_contains_data_member_pointer.end()) return known->second;
  bool found = false;
  for (const il_field* f = t->class_part.first_field; f && !found; f = f->next)
    found = is_named_member(f) && contains_data_member_pointer(f->type, depth + 1);
  if (const il_class_type_supplement* sup = t->class_part.class_supplement)
    for (const il_base_class* b = sup->base_classes; b && !found; b = b->next)
      found = (b->base_flags & bcf_direct) && contains_data_member_pointer(b->base, depth + 1);
  // Stored through a new lookup: the recursion above may have added entries, which can invalidate
  // an iterator taken before it.
  class_contains_data_member_pointer[t] = found;
  return found;
}

// The initializer of an object of the type with every data member pointer
// it leaves to zero-initialization made explicit (-1); c is the written
// value (null: none).
il_constant* complete_initializer(il_type* type, il_constant* c) {
  il_type* t = skip_typerefs(type);
  // A type without data member pointers keeps its written value, changed only in place. The answer
  // can therefore be null here when nothing was written, and a caller that needs an element must
  // supply one.
  if (!contains_data_member_pointer(t)) {
    if (c) lower_member_pointer_constant(c);
    return c;
  }
  if (t->kind == tk_ptr_to_member) {
    if (!c) return int_constant(-1);
    lower_member_pointer_constant(c);
    return c;
  }
  // The elements are redistributed one by one below, which needs an aggregate to take them from.
  if (c && c->kind != ck_aggregate) not_lowered("initializers of this form for objects holding member pointers");
  // Elements are matched to members by position alone; a designator or a repeat count would shift
  // every value after it.
  for (il_constant* e = c ? aggregate_first_element(c) : nullptr; e; e = e->next)
    if (e->kind == ck_designator || e->kind == ck_init_repeat)
      not_lowered("designated or repeated initializers of objects holding member pointers");
  if (t->kind == tk_class || t->kind == tk_struct) {
    // The new aggregate is built from the class's own fields, so a base subobject would get no
    // element.
    if (const il_class_type_supplement* sup = t->class_part.class_supplement)
      if (sup->base_classes) not_lowered("initializers of derived classes holding member pointers");
  }
  il_constant* result = alloc_constant_in_file_scope(ck_aggregate);
  result->type = type;
  il_constant* given = c ? aggregate_first_element(c) : nullptr;
  // Detaches the next written element, so that appending it to the result does not drag its old
  // successors along. It answers null once the written ones run out, which asks
  // complete_initializer for the zero-initialized value.
  auto take = [&]() {
    il_constant* e = given;
    if (e) {
      given = e->next;
      e->next = nullptr;
    }
    return e;
  };
  if (t->kind == tk_array) {
    if (t->array.element_count == 0) not_lowered("arrays of unknown size holding member pointers");
    // For an array of three data member pointers initialized with one offset 4, the elements
    // become 4, -1, -1.
    for (uint64_t i = 0; i < t->array.element_count; ++i)
      append_aggregate_element(result, complete_initializer(t->array.element_type, take()));
  } else if (t->kind == tk_union) {
    // A union's initializer sets one member, the first one that counts as named.
    il_field* first = t->class_part.first_field;
    while (first && !is_named_member(first)) first = first->next;
    if (first) append_aggregate_element(result, complete_initializer(first->type, take()));
  } else {
    for (il_field* f = t->class_part.first_field; f; f = f->next) {
      if (!is_named_member(f)) continue;
      // A bit-field cannot hold a member pointer, so its written value is taken unchanged, or 0
      // stands in its place.
      if (f->field_flags[1] & ff1_bit_field) {
        il_constant* e = take();
        append_aggregate_element(result, e ? e : int_constant(0));
        continue;
      }
      il_constant* e = complete_initializer(f->type, take());
      // Nothing was written and the field holds no data member pointer. It still needs an element,
      // or later values would move up to the wrong field: an empty aggregate for a class or array,
      // a zero for a scalar. So struct { int a; int S::*p; } with no initializer becomes { 0, -1
      // }.
      if (!e) {
        e = alloc_constant_in_file_scope(ck_aggregate);
        e->type = f->type;
        if (!is_class_type(f->type) && !is_array_type(f->type)) {
          e = int_constant(0);
          e->type = f->type;
        }
      }
      append_aggregate_element(result, e);
    }
  }
  return result;
}

}  // namespace

// The answer may be a new constant that has taken over the elements of c, so the caller must store
// it in place of c. Null comes back only when c is null and zero bits are right for the type.
il_constant* lower_member_pointer_initializer(il_type* type, il_constant* c) {
  if (!contains_data_member_pointer(type)) {
    if (c) lower_member_pointer_constant(c);
    return c;
  }
  return complete_initializer(type, c);
}

bool is_data_member_pointer_type(const il_type* type) {
  const il_type* t = member_pointer_of(type);
  return t && !is_routine_type(t->ptr_to_member.member_type);
}

bool is_member_function_pointer_type(const il_type* type) {
  const il_type* t = member_pointer_of(type);
  return t && is_routine_type(t->ptr_to_member.member_type);
}

// Rewrites the constant in place, so pointers to it stay valid. Constants of other kinds are left
// alone, which makes a second pass over an already lowered value harmless.
void lower_member_pointer_constant(il_constant* c) {
  if (c->kind == ck_aggregate) {
    // An element that becomes a pair keeps its next link, so this walk goes on to the elements
    // after it.
    for (il_constant* e = aggregate_first_element(c); e; e = e->next) lower_member_pointer_constant(e);
    return;
  }
  if (c->kind == ck_init_repeat && c->init_repeat.repeated) {
    lower_member_pointer_constant(c->init_repeat.repeated);
    return;
  }
  if (c->kind != ck_ptr_to_member) return;
  // Bit 0x02 tells a member function from a data member; the null pointer of either kind has no
  // member. Bit 0x01 says that the stored offset is to be negated.
  const bool routine = (c->ptr_to_member_flags & 0x02) != 0;
  void* member = c->ptr_to_member.member;
  int64_t offset = static_cast<int64_t>(c->ptr_to_member.offset);
  if (c->ptr_to_member_flags & 0x01) offset = -offset;
  il_type* type = c->type;
  if (!routine) {
    // Null gives -1 in both words; an offset of -4 gives 0xfffffffc with a high word of
    // 0xffffffff. The type is put back afterwards so that the constant keeps its member pointer
    // type.
    set_integer_constant(c, member ? static_cast<uint32_t>(offset) : 0xffffffffu,
                         member ? (offset < 0 ? 0xffffffffu : 0u) : 0xffffffffu, ik_int);
    c->type = type;
    return;
  }
  il_constant* f;
  il_routine* r = static_cast<il_routine*>(member);
  if (!r) {
    f = int_constant(0);
  } else if (r->routine_flags[0] & rf0_virtual) {
    if (r->virtual_index < 0) not_lowered("pointers to virtual functions of this form");
    // A virtual function is its byte offset in the table plus 1. With 4-byte entries, index 2
    // gives 9: the odd value marks it as virtual, and the call subtracts the 1 to reach byte 8.
    // The 1 also keeps index 0 apart from null.
    f = int_constant(1 + static_cast<int64_t>(r->virtual_index) *
                             static_cast<int64_t>(skip_typerefs(table_entry_type())->size));
  } else {
    f = alloc_constant_in_file_scope(ck_address);
    set_routine_address_constant(r, f, true);
    f->type = lowered_void_pointer_type();
    // The constant uses the routine by address without any call to it, so the reference is
    // recorded here.
    r->header.flags1 |= ehf1_referenced;
  }
  // The pair replaces c in place: c keeps its place in the list of the
  // aggregate around it (the elements after it).
  il_constant* const next = c->next;
  // All that is needed from the old value (member, offset, flags, type) has been read above, since
  // c is about to be set up afresh as an aggregate.
  init_constant(c, ck_aggregate);
  c->next = next;
  c->type = type;
  append_aggregate_element(c, f);
  // A null pointer gets d equal to 0 whatever offset the constant carried.
  append_aggregate_element(c, int_constant(r ? offset : 0));
}

// Answers true when e has been lowered here. False means that no member pointer form was
// recognized and e is unchanged.
bool lower_member_pointer_operation(il_expr_node* e) {
  const int op = e->operation.op;
  il_expr_node* first = first_operand(e);
  switch (op) {
    case eok_dot_pm:
    case eok_points_to_pm:
      lower_data_member_access(e);
      return true;
    case eok_pm_base_class_cast:
    case eok_pm_derived_class_cast:
      lower_member_pointer_cast(e);
      return true;
    case eok_eq:
    case eok_ne:
      // Testing the first operand is enough to choose the form; the second is then treated as
      // having the same representation.
      if (is_member_function_pointer_type(first->type)) {
        lower_member_function_comparison(e);
        return true;
      }
      if (is_data_member_pointer_type(first->type)) {
        // Offsets compare as ints.
        il_expr_node* second = first->next;
        first->next = nullptr;
        // The comparison node stays, with its operator and result type; only its operands are
        // replaced.
        e->operation.operands = cast_to(first, int_type());
        e->operation.operands->next = cast_to(second, int_type());
        return true;
      }
      return false;
    case eok_bool_cast:
    case eok_not:
      if (!member_pointer_of(first->type)) return false;
      if (op == eok_not) {
        il_expr_node* test = not_null(first, e->type);
        // !pm becomes (pm is not null) == 0, which reuses the one null test for both kinds of
        // pointer.
        replace_expr_node(e, binary(eok_eq, e->type, test, int_node(0)));
      } else {
        replace_expr_node(e, not_null(first, e->type));
      }
      return true;
    case eok_cast:
      if (member_pointer_of(first->type) && !member_pointer_of(e->type)) {
        // "(void)pm": the member pointer is evaluated and discarded.
        if (is_void_type(e->type)) {
          // The cast to void stays around an int test, so the operand's side effects still happen.
          e->operation.operands = not_null(first, int_type());
          return true;
        }
        if (!is_bool_type(e->type)) not_lowered("casts of member pointers to other types");
        replace_expr_node(e, not_null(first, e->type));
        return true;
      }
      if (member_pointer_of(e->type)) {
        // Between member pointer types of the same representation.
        if (!member_pointer_of(first->type) ||
            is_member_function_pointer_type(first->type) != is_member_function_pointer_type(e->type))
          not_lowered("casts to member pointers from other types");
        first->next = nullptr;
        il_type* type = e->type;
        // Replacing e by its operand also brings the operand's type, so the type of the cast is
        // kept aside and put back.
        replace_expr_node(e, first);
        e->type = type;
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Turns e into the saves followed by the call, and answers the call node now inside e, so that the
// caller can go on working on the call itself.
il_expr_node* lower_member_pointer_call(il_expr_node* e, void (*routine_type_with_this)(il_type*)) {
  const bool dot = e->operation.op == eok_dot_pm_call;
  // The operand list is the member pointer, the object, then the arguments. The links are read
  // here, before the steps below overwrite them.
  il_expr_node* pm = first_operand(e);
  il_expr_node* object = pm->next;
  il_expr_node* arguments = object->next;
  object->next = nullptr;
  const il_type* pm_type = member_pointer_of(pm->type);
  il_type* routine_type = pm_type->ptr_to_member.member_type;
  // The callback must run before the pointer type is made and the call built, as both use this
  // routine type.
  routine_type_with_this(routine_type);
  il_type* function_pointer = make_pointer_type(routine_type);
  il_expr_node* save = nullptr;
  // The member pointer is saved before the object expression, so it is evaluated first.
  il_variable* p = member_function_pointer_address(pm, &save);
  // this = (char *)&object + d
  il_expr_node* address = dot ? make_address_of_node(object) : object;
  il_expr_node* adjusted = binary(eok_pointer_add, lowered_char_pointer_type(),
                                  cast_to(address, lowered_char_pointer_type()), d_of(p));
  // this is used twice, to find the table and as the first argument; saving it evaluates the
  // object expression once.
  il_variable* self = save_value(adjusted, lowered_char_pointer_type(), &save);
  // f & 1 ? *(fn *)(*(char **)this + f - 1) : (fn)f
  il_variable* f = save_value(f_of(p), int_type(), &save);
  il_expr_node* is_virtual = binary(eok_and, int_type(), make_variable_rvalue_node(f), int_node(1));
  // The table pointer is read at offset 0 of the adjusted this, so d has to be applied before the
  // lookup.
  il_expr_node* table = object_at_offset(make_variable_rvalue_node(self), 0, lowered_char_pointer_type());
  // f - 1 is already a byte offset, hence the char pointer: with f equal to 9 the slot lies 8
  // bytes into the table.
  il_expr_node* slot = binary(eok_pointer_add, lowered_char_pointer_type(), table,
                              binary(eok_subtract, int_type(), make_variable_rvalue_node(f), int_node(1)));
  il_expr_node* through_table = make_indirection_node(cast_to(slot, make_pointer_type(function_pointer)));
  il_expr_node* direct = cast_to(make_variable_rvalue_node(f), function_pointer);
  // Only the chosen arm of ?: is evaluated, so for an even f the object's table pointer is never
  // read, and the class need not have one.
  is_virtual->next = through_table;
  through_table->next = direct;
  direct->next = nullptr;
  il_expr_node* function = make_operation_node(eok_question, function_pointer, is_virtual);
  // The type comes from the class of the member pointer and not from the object expression, whose
  // address has already been adjusted by d.
  il_type* this_type = make_pointer_type(ptr_to_member_class_type(pm->type));
  il_expr_node* self_argument = cast_to(make_variable_rvalue_node(self), this_type);
  self_argument->next = arguments;
  function->next = self_argument;
  // The same call (result type and marks), through the function pointer.
  il_expr_node* call = make_int_constant_node(0, ik_int);
  replace_expr_node(call, e);
  call->operation.op = eok_call;
  call->operation.operands = function;
  replace_expr_node(e, comma(save, call));
  return call;
}

// A member-function pointer constant is a pair, and its words are read through an address, so it
// is placed in a file scope variable. Data member pointers are plain ints and stay constants.
void lower_member_pointer_value(il_expr_node* e) {
  if (e->kind == enk_constant && e->constant && is_member_function_pointer_type(e->type)) {
    // A constant object of the value.
    il_constant* value = e->constant;
    lower_member_pointer_constant(value);
    il_variable* v = make_file_scope_temporary(e->type);
    v->init_kind = 1;
    v->init_value = value;
    replace_expr_node(e, make_variable_rvalue_node(v));
  }
}

il_expr_node* null_member_pointer(il_type* type) {
  il_constant* c = alloc_constant_in_file_scope(ck_ptr_to_member);
  if (is_member_function_pointer_type(type)) c->ptr_to_member_flags |= 0x02;
  // The type must be set before the lowering, which carries it over to the rewritten constant. The
  // result is -1 for a data member and the pair (0, 0) for a function.
  c->type = type;
  lower_member_pointer_constant(c);
  il_expr_node* e = make_constant_node(c);
  lower_member_pointer_value(e);
  return e;
}

void lower_member_pointer_variable(il_variable* v) {
  // Automatic and register variables are left out: only objects with static initialization have
  // their zero bits replaced here.
  if (!contains_data_member_pointer(v->type) || v->sclass == sc_auto || v->sclass == sc_register) return;
  if (v->init_kind == 1 && v->init_value) {
    v->init_value = complete_initializer(v->type, static_cast<il_constant*>(v->init_value));
  } else if (v->init_kind == 3 || (v->init_kind == 0 && v->sclass != sc_extern)) {
    v->init_kind = 1;
    v->init_value = complete_initializer(v->type, nullptr);
  }
}

// Handles the static variables of a function's blocks, whose initial values are kept in records of
// the scope instead of in the variable.
void lower_local_static_member_pointers(il_scope* scope) {
  for (il_local_static_variable_init* r = scope->local_static_inits; r; r = r->next) {
    il_variable* v = r->variable;
    if (!v || !r->value) continue;
    if (r->kind == 1) {
      r->value = lower_member_pointer_initializer(v->type, static_cast<il_constant*>(r->value));
    } else if (r->kind == 2) {
      auto* d = static_cast<il_dynamic_init*>(r->value);
      // Only a dynamic initialization that stores a constant has a value to complete; other kinds
      // are left as they are.
      if (d->init_kind == dik_constant && d->value)
        d->value = lower_member_pointer_initializer(v->type, static_cast<il_constant*>(d->value));
    }
  }
  for (il_scope* nested = scope->nested_scopes; nested; nested = nested->next) lower_local_static_member_pointers(nested);
}
