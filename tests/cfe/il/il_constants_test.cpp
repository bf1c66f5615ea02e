/*
 * Checks how constants are shared, compared, hashed and turned into other forms. Interning returns
 * one node for equal constants, but only under global mode switches, and it keeps constants that
 * refer to local entities in a table owned by the function. Equality and hashing must agree for
 * this to work, so both are tested apart from interning as well. The remaining tests cover strings
 * expanded into aggregates, integer readers and ranges, and the zero value for each kind of type.
 * Several tests change global switches and have to do so before the interning call that depends on
 * them.
 */
#include "cfe/il/il_constants.h"

#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il_fixture.h"

namespace {

class Constants : public IlFixture {
 protected:
  // Makes a new node on each call, so pointer comparisons in the tests tell whether interning
  // shared anything. The value is given as signed even for unsigned kinds; `ik` decides how the
  // bits are read.
  il_constant* int_const(int64_t v, integer_kind ik = ik_int) {
    il_constant* c = alloc_constant(ck_integer);
    set_integer_constant_value(c, target_integer_from_signed(v), ik);
    return c;
  }
  // `n` counts the terminator, so "hi" is passed with 3.
  il_constant* string_const(const char* s, size_t n) {
    il_constant* c = alloc_constant(ck_string);
    set_string_constant(c, s, n, 0);
    return c;
  }
};

TEST_F(Constants, InterningSharesOnlyInMultiUnitMode) {
  il_constant* a = int_const(42);
  il_constant* x = intern_constant(a);
  il_constant* y = intern_constant(int_const(42));
  EXPECT_NE(x, y);  // plain copies outside multi-unit mode
  EXPECT_TRUE(constants_equal(x, y));

  type_modes.multi_unit = true;
  il_constant* p = intern_constant(int_const(42));
  il_constant* q = intern_constant(int_const(42));
  // Two separate nodes with the value 42 yield one interned node. Outside multi-unit mode the same
  // calls returned two.
  EXPECT_EQ(p, q);
  EXPECT_NE(intern_constant(int_const(43)), p);
  // Same value, another type: a different constant.
  EXPECT_NE(intern_constant(int_const(42, ik_long)), p);
  EXPECT_TRUE(il_in_file_scope_region(p));

  clear_constant_hash_table();
  // The table was emptied, so 42 is entered again as a new node. `p` can still be compared because
  // clearing drops the table's entries and not the constant.
  EXPECT_NE(intern_constant(int_const(42)), p);
}

TEST_F(Constants, StringsInternOnlyWhenPooled) {
  type_modes.multi_unit = true;
  il_constant* a = intern_constant(string_const("hi", 3));
  il_constant* b = intern_constant(string_const("hi", 3));
  // Multi-unit mode alone does not share strings; equal text still gives two nodes until pooling
  // is switched on as well.
  EXPECT_NE(a, b);
  pool_string_literals = true;
  il_constant* c = intern_constant(string_const("hi", 3));
  il_constant* d = intern_constant(string_const("hi", 3));
  EXPECT_EQ(c, d);
  EXPECT_NE(intern_constant(string_const("ho", 3)), c);
  pool_string_literals = false;
}

TEST_F(Constants, LocalConstantsUseTheFunctionTable) {
  type_modes.multi_unit = true;
  il_constant** table = nullptr;
  // The global points at a pointer variable on this test's stack. The table itself starts as null
  // and is created by the first local constant that is interned.
  innermost_function_constant_table = &table;
  int routine_region = new_region();
  current_region = routine_region;
  il_variable* v = make_variable(sc_auto);
  v->type = get_integer_type(ik_int);
  il_constant* addr = alloc_constant(ck_address);
  // The address of an automatic variable made in a function's region is a local constant. Passing
  // true here also marks the variable as having its address taken.
  set_variable_address_constant(v, addr, true);
  EXPECT_TRUE(v->variable_flags[1] & vf1_address_taken);
  EXPECT_TRUE(constant_refers_to_local_entity(addr));
  il_constant* i1 = intern_constant(addr);
  il_constant* i2 = intern_constant(addr);
  EXPECT_EQ(i1, i2);
  // The shared node lives in the function's region. It must not be reachable from file-scope
  // tables, as it refers to a variable of that function.
  EXPECT_FALSE(il_in_file_scope_region(i1));
  ASSERT_NE(table, nullptr);
  clear_function_constant_table(&table);
  EXPECT_EQ(table, nullptr);
  EXPECT_NE(intern_constant(addr), i1);  // gone with the function's table
  // `table` goes out of scope with this test, so the global must stop pointing at it.
  innermost_function_constant_table = nullptr;
}

TEST_F(Constants, ZeroTests) {
  EXPECT_TRUE(constant_is_zero(int_const(0)));
  EXPECT_FALSE(constant_is_zero(int_const(1)));
  il_constant* converted = int_const(0);
  converted->flags1 |= cf1_type_converted;
  // A zero that carries the type-converted mark does not count as zero, although its bits are the
  // same.
  EXPECT_FALSE(constant_is_zero(converted));
  il_constant* f = alloc_constant(ck_float);
  EXPECT_TRUE(constant_is_zero(f));
  f->float_value.value = 0.5;
  EXPECT_FALSE(constant_is_zero(f));
}

TEST_F(Constants, EqualityByKind) {
  EXPECT_TRUE(constants_equal(int_const(-1), int_const(-1)));
  EXPECT_FALSE(constants_equal(int_const(-1), int_const(1)));
  // Constants of different kinds are unequal even when both stand for zero.
  EXPECT_FALSE(constants_equal(int_const(0), alloc_constant(ck_float)));
  EXPECT_TRUE(constants_equal(string_const("ab", 3), string_const("ab", 3)));
  EXPECT_FALSE(constants_equal(string_const("ab", 3), string_const("ac", 3)));

  // A signed -1 and an unsigned all-ones value differ.
  EXPECT_FALSE(constants_equal(int_const(-1, ik_long_long), int_const(-1, ik_unsigned_long_long)));

  il_constant* agg1 = alloc_constant(ck_aggregate);
  il_constant* agg2 = alloc_constant(ck_aggregate);
  // Each aggregate gets an element of its own. Elements are linked through their `next` field, so
  // one node cannot be part of two lists.
  append_aggregate_element(agg1, int_const(1));
  append_aggregate_element(agg2, int_const(1));
  EXPECT_TRUE(constants_equal(agg1, agg2));
  append_aggregate_element(agg2, int_const(2));
  // The first elements match and the second list is longer, so the comparison has to check that
  // both lists end together.
  EXPECT_FALSE(constants_equal(agg1, agg2));

  il_variable* v = make_variable(sc_static);
  v->type = get_integer_type(ik_int);
  il_constant* a1 = alloc_constant(ck_address);
  il_constant* a2 = alloc_constant(ck_address);
  set_variable_address_constant(v, a1, false);
  set_variable_address_constant(v, a2, false);
  EXPECT_TRUE(constants_equal(a1, a2));
  a2->address.offset = 4;
  EXPECT_FALSE(constants_equal(a1, a2));
}

TEST_F(Constants, HashesAreStableAndBucketsUnsigned) {
  // The name hash multiplies by 33 and adds the next character: for "ab" this is 97 * 33 + 98 =
  // 3299.
  EXPECT_EQ(hash_name("ab"), uint32_t('a') * 33 + 'b');
  EXPECT_EQ(hash_constant(int_const(7)), hash_constant(int_const(7)));
  EXPECT_NE(hash_constant(int_const(7)), hash_constant(int_const(8)));
  // The low word read as signed may be negative; interning still finds it.
  type_modes.multi_unit = true;
  il_constant* n = intern_constant(int_const(-5));
  EXPECT_EQ(intern_constant(int_const(-5)), n);
  EXPECT_EQ(hash_type(get_integer_type(ik_int)), 5u + 53u);
  // A pointer's hash builds on that of the type it points to: int hashes to 58, and `int*` to 58 +
  // 107 = 165.
  EXPECT_EQ(hash_type(make_pointer_type(get_integer_type(ik_int))), 58u + 107u);
}

TEST_F(Constants, StringBecomesAggregateOfCharacters) {
  il_constant* s = string_const("a\xff", 3);
  // Converts the node in place: the string constant itself becomes the aggregate. The three bytes
  // 'a', 0xff and the terminator turn into the elements 97, -1 and 0.
  append_string_characters(s);
  ASSERT_EQ(s->kind, ck_aggregate);
  il_constant* e = s->aggregate.first_record;
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(target_integer_as_signed(e->integer_value), 'a');
  ASSERT_NE(e->next, nullptr);
  EXPECT_EQ(target_integer_as_signed(e->next->integer_value), -1);  // plain char sign-extends
  ASSERT_NE(e->next->next, nullptr);  // the terminator is an element too
  EXPECT_EQ(e->next->next->integer_value.bits, 0u);
  EXPECT_EQ(e->next->next->next, nullptr);

  // Wide characters are read in target (big-endian) byte order.
  il_constant* w = alloc_constant(ck_string);
  set_string_constant(w, "\x12\x34\x00\x00", 4, 1);
  // The four bytes form two characters of two bytes each. The first pair, 0x12 then 0x34, gives
  // 0x1234; with the bytes swapped it would be 0x3412.
  append_string_characters(w);
  EXPECT_EQ(w->aggregate.first_record->integer_value.bits, 0x1234u);
}

TEST_F(Constants, AggregateFlagsPropagate) {
  il_constant* agg = alloc_constant(ck_aggregate);
  il_constant* inner = alloc_constant(ck_aggregate);
  inner->flags3 |= cf3_aggregate_has_gaps;
  // Appending passes the gap mark up to the outer aggregate, so a reader can test the outermost
  // node without walking the nested ones. A designator element sets its own mark in the same way.
  append_aggregate_element(agg, inner);
  EXPECT_TRUE(agg->flags3 & cf3_aggregate_has_gaps);
  append_aggregate_element(agg, alloc_constant(ck_designator));
  EXPECT_TRUE(agg->flags3 & cf3_has_designators);
}

TEST_F(Constants, IntegerConstantReadersAndRanges) {
  il_constant* m = int_const(-1);
  int flag = 0;
  // A negative value cannot be returned as unsigned, and the flag reports this. The returned
  // number is ignored here.
  constant_value_as_unsigned(m, &flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(compare_constant_with_unsigned(m, 0), -1);
  // The comparison goes by value and not by type: int 5 and unsigned 5 give 0.
  EXPECT_EQ(compare_integer_constants(int_const(5), int_const(5, ik_unsigned_int)), 0);
  EXPECT_TRUE(constants_within_kind_range(int_const(-128), int_const(127), ik_signed_char));
  EXPECT_FALSE(constants_within_kind_range(int_const(-129), int_const(0), ik_signed_char));
  EXPECT_TRUE(constant_is_kind_maximum(ik_short, int_const(32767)));
  // The count for a negative value includes the sign bit, so -128 fits in 8 bits. An unsigned 255
  // needs 8 as well, without a sign.
  EXPECT_EQ(bits_needed_for_constant(int_const(-128)), 8);
  EXPECT_EQ(bits_needed_for_constant(int_const(255, ik_unsigned_int)), 8);
  // The limit applies to the distance between the bounds: 0xFFFFF = 1048575 is accepted and one
  // more is refused.
  EXPECT_TRUE(case_range_length_is_allowed(int_const(0), int_const(0xFFFFF)));
  EXPECT_FALSE(case_range_length_is_allowed(int_const(0), int_const(0x100000)));
  EXPECT_STREQ(format_integer_constant(int_const(-7)), "-7");
  il_constant* bp = int_const(255, ik_unsigned_char);
  // The bit-pattern mark changes only the written form: 255 is then shown as 0xff.
  bp->flags1 |= cf1_bit_pattern;
  EXPECT_STREQ(format_integer_constant_as_written(bp), "0xff");
}

}  // namespace

namespace {

class ZeroValues : public IlFixture {};

TEST_F(ZeroValues, ByKindOfType) {
  il_constant* c = alloc_constant(ck_error);
  // A reference has no zero value. The setter returns 0 and must leave the constant as it was, so
  // callers have to check the result before using it.
  EXPECT_EQ(set_zero_value_constant(make_reference_type(get_integer_type(ik_int)), c), 0);
  EXPECT_EQ(c->kind, ck_error);  // untouched

  il_type* p = make_pointer_type(get_integer_type(ik_char));
  // The zero of a pointer is an integer constant whose type is the pointer type. The same node is
  // used again for the array below, so the setter also has to replace an earlier value.
  EXPECT_EQ(set_zero_value_constant(p, c), 1);
  EXPECT_EQ(c->kind, ck_integer);
  EXPECT_EQ(c->type, p);
  EXPECT_TRUE(constant_is_zero(c));

  il_type* arr = make_char_array_type(4);
  EXPECT_EQ(set_zero_value_constant(arr, c), 1);
  EXPECT_EQ(c->kind, ck_aggregate);
  // The zero array stores no elements for its four characters; the two flags checked next say that
  // the rest is to be filled with zeros.
  EXPECT_EQ(c->aggregate.first_record, nullptr);
  EXPECT_TRUE(c->flags3 & cf3_aggregate_has_gaps);
  EXPECT_TRUE(c->flags3 & cf3_needs_zero_fill);

  // A class with one direct base and a field: one element, the base's zero.
  il_type* base = make_type(tk_struct);
  il_type* derived = make_type(tk_struct);
  il_base_class* b = make_base_class();
  b->base = b->base_type = base;
  // The base needs the direct mark to match the case tested here, a class whose base is its own
  // and not inherited through another.
  b->base_flags = bcf_direct;
  derived->class_part.class_supplement->base_classes = b;
  derived->class_part.first_field = make_field();
  il_constant* z = alloc_constant(ck_error);
  EXPECT_EQ(set_zero_value_constant(derived, z), 1);
  ASSERT_NE(z->aggregate.first_record, nullptr);
  // The field adds no element. Only the base is spelled out, marked as a base's zero value, and
  // the fill flag covers what is left.
  EXPECT_EQ(z->aggregate.first_record->next, nullptr);
  EXPECT_TRUE(z->aggregate.first_record->flags4 & cf4_zero_value_base);
  EXPECT_TRUE(z->flags3 & cf3_needs_zero_fill);
}

}  // namespace
