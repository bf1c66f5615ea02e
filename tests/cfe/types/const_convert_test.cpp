/*
 * Checks how constants change when converted to another type: the new value and kind, and the
 * message handed back. Each test builds a constant, converts it in place and then inspects that
 * same node, so a constant converted twice starts the second time from the first result. Messages
 * come back in a constant_message, where number 0 means nothing to report. Several tests switch to
 * GNU C or C++ partway through, so the checks before and after the switch cannot be reordered.
 */
#include "cfe/types/const_convert.h"

#include <cmath>

#include "cfe/il/il_decls.h"
#include "cfe/types/layout_fixture.h"

namespace {

class ConstConvert : public LayoutFixture {
 protected:
  // The bit_pattern flag marks a value meant as raw bits. In the table below it makes 0xFFFFFFFF
  // to int silent, where the same value without it gives message 68.
  static il_constant* integer(int64_t v, il_type* type, bool bit_pattern = false) {
    il_constant* c = alloc_constant(ck_integer);
    c->type = type;
    c->integer_value = target_integer_from_signed(v);
    if (bit_pattern) c->flags1 |= cf1_bit_pattern;
    return c;
  }
  static il_constant* floating(double v, il_type* type) {
    il_constant* c = alloc_constant(ck_float);
    c->type = type;
    c->float_value.value = v;
    return c;
  }
  // Converts and answers the message handed back.
  static constant_message convert(il_constant* c, il_type* to, bool implicit, int* not_constant = nullptr,
                                  unsigned flags = ccf_all) {
    // A fresh message for each call keeps an earlier result from being mistaken for this one. The
    // local nc takes the not-constant answer when the caller passes no place for it.
    constant_message m;
    int nc = 0;
    convert_constant(c, to, implicit, flags, 0, not_constant ? not_constant : &nc, &m, &null_source_position);
    return m;
  }
  // Reads the stored 64 bits as signed. An unsigned 32-bit result therefore shows as 4294967295,
  // while an unsigned long long with all bits set shows as -1.
  static int64_t value(const il_constant* c) { return static_cast<int64_t>(c->integer_value.bits); }
};

TEST_F(ConstConvert, IntegerConversionsAndTheirMessages) {
  struct row {
    const char* what;
    int64_t value;
    il_type* from;
    il_type* to;
    bool implicit;
    bool bit_pattern;
    int64_t expected;
    int message;
  };
  il_type* i = t_int();
  il_type* u = get_integer_type(ik_unsigned_int);
  il_type* sc = get_integer_type(ik_signed_char);
  il_type* uc = get_integer_type(ik_unsigned_char);
  // Narrowing keeps the low bits: 200 - 256 = -56 as signed char, and 300 - 256 = 44 as unsigned
  // char. The message depends on how the conversion is made: 200 to signed char gives 69 when
  // implicit and none as a cast.
  const row rows[] = {
      {"200 to signed char", 200, i, sc, true, false, -56, 69},
      {"-1 to unsigned", -1, i, u, true, false, 4294967295, 68},
      {"0xFFFFFFFF to int", 4294967295, u, i, true, true, -1, 0},
      {"4294967295 to int", 4294967295, u, i, true, false, -1, 68},
      {"(signed char)200", 200, i, sc, false, false, -56, 0},
      {"-56 to unsigned char", -56, i, uc, true, false, 200, 68},
      {"300 to unsigned char", 300, i, uc, true, false, 44, 69},
      {"7 to long long", 7, i, get_integer_type(ik_long_long), true, false, 7, 0},
      {"-1 to unsigned long long", -1, i, get_integer_type(ik_unsigned_long_long), true, false, -1, 68},
  };
  for (const row& r : rows) {
    il_constant* c = integer(r.value, r.from, r.bit_pattern);
    constant_message m = convert(c, r.to, r.implicit);
    EXPECT_EQ(c->kind, ck_integer) << r.what;
    EXPECT_EQ(value(c), r.expected) << r.what;
    EXPECT_EQ(m.number, r.message) << r.what;
    EXPECT_EQ(c->type, r.to) << r.what;
  }
  // Conversion to bool tests against zero instead of cutting bits, so 5 becomes 1.
  il_constant* b = integer(5, i);
  convert(b, get_bool_type(), true);
  EXPECT_EQ(value(b), 1);
}

TEST_F(ConstConvert, FloatingToIntegerRangeAndSaturation) {
  // 1e10 is beyond the int maximum of 2147483647.
  il_constant* big = floating(1e10, get_float_type(fk_double));
  constant_message m = convert(big, t_int(), false);
  EXPECT_EQ(m.number, 174);
  EXPECT_EQ(m.severity, ds_error);
  EXPECT_EQ(big->kind, ck_error);  // reported as an error: the error constant
  // (unsigned)-0.5 is 0, without a message.
  il_constant* half = floating(-0.5, get_float_type(fk_double));
  m = convert(half, get_integer_type(ik_unsigned_int), false);
  EXPECT_EQ(m.number, 0);
  EXPECT_EQ(value(half), 0);
  // The fraction is dropped before the range is checked: -0.5 becomes 0 and fits unsigned, but
  // -1.5 becomes -1 and does not.
  il_constant* neg = floating(-1.5, get_float_type(fk_double));
  m = convert(neg, get_integer_type(ik_unsigned_int), false);
  EXPECT_EQ(m.number, 174);
  il_constant* trunc = floating(-7.9, get_float_type(fk_double));
  convert(trunc, t_int(), false);
  EXPECT_EQ(value(trunc), -7);
  // In GNU C the same overflow is just a warning, and the constant stays an integer, held at the
  // int maximum.
  gnu_c();
  il_constant* sat = floating(1e10, get_float_type(fk_double));
  m = convert(sat, t_int(), false);
  EXPECT_EQ(m.number, 174);
  EXPECT_EQ(m.severity, ds_warning);
  EXPECT_EQ(value(sat), 2147483647);
}

TEST_F(ConstConvert, FloatingKindsComplexAndImaginary) {
  // A real value has no imaginary part, so 3 becomes an imaginary 0.
  il_constant* c = integer(3, t_int());
  convert(c, get_imaginary_type(fk_double), true);
  EXPECT_EQ(c->kind, ck_imaginary);
  EXPECT_EQ(c->float_value.value, 0.0);
  il_constant* z = integer(3, t_int());
  convert(z, get_complex_type(fk_double), true);
  ASSERT_EQ(z->kind, ck_complex);
  EXPECT_EQ(z->complex_value->real.value, 3.0);
  // Starts from the complex constant made just above; going back to a real type keeps the real
  // part.
  convert(z, get_float_type(fk_float), true);
  EXPECT_EQ(z->kind, ck_float);
  EXPECT_EQ(z->float_value.value, 3.0);
  // 1e300 is far above the float maximum of about 3.4e38, whereas 0.1 below fits and is merely
  // rounded to float precision.
  il_constant* d = floating(1e300, get_float_type(fk_double));
  constant_message m = convert(d, get_float_type(fk_float), true);
  EXPECT_EQ(m.number, 222);
  il_constant* r = floating(0.1, get_float_type(fk_double));
  convert(r, get_float_type(fk_float), true);
  EXPECT_EQ(r->float_value.value, static_cast<double>(0.1f));
  // As unsigned long long, -1 is 2^64 - 1. Float cannot hold that exactly and rounds to 2^64;
  // reading the bits as signed would give -1 instead.
  il_constant* big = integer(-1, get_integer_type(ik_unsigned_long_long));
  convert(big, get_float_type(fk_float), true);
  EXPECT_EQ(big->float_value.value, 18446744073709551616.0);
}

TEST_F(ConstConvert, PointersAndNullPointerConstants) {
  il_type* pc = make_pointer_type(t_char());
  // A non-zero integer draws message 153 when converted to a pointer implicitly. The explicit cast
  // is silent but leaves cf1_type_converted on the constant, and zero passes without a message
  // even implicitly.
  il_constant* five = integer(5, t_int());
  constant_message m = convert(five, pc, true);
  EXPECT_EQ(m.number, 153);
  il_constant* cast = integer(5, t_int());
  EXPECT_EQ(convert(cast, pc, false).number, 0);
  EXPECT_TRUE(cast->flags1 & cf1_type_converted);
  il_constant* zero = integer(0, t_int());
  EXPECT_EQ(convert(zero, pc, true).number, 0);
  EXPECT_TRUE(pointer_constant_is_zero(zero));
  EXPECT_TRUE(constant_is_null_pointer_value(zero));
  // (void*)0 stays a null pointer constant in C, not in C++.
  il_constant* v = integer(0, t_int());
  convert(v, make_pointer_type(get_void_type()), false);
  EXPECT_TRUE(is_null_pointer_constant(v));
  // A zero cast to char* is a null pointer value but no longer a null pointer constant, even in C.
  il_constant* cp = integer(0, t_int());
  convert(cp, pc, false);
  EXPECT_FALSE(is_null_pointer_constant(cp));
  cplusplus();
  il_constant* vv = integer(0, t_int());
  convert(vv, make_pointer_type(get_void_type()), false);
  EXPECT_FALSE(is_null_pointer_constant(vv));
  EXPECT_TRUE(is_null_pointer_constant(integer(0, t_int())));
  EXPECT_FALSE(is_null_pointer_constant(integer(1, t_int())));
}

TEST_F(ConstConvert, AddressConstants) {
  il_variable* x = make_variable(sc_static);
  x->type = t_int();
  il_constant* a = alloc_constant(ck_address);
  set_variable_address_constant(x, a, false);
  // A short is too narrow to hold an address, so this is an error even as an explicit conversion.
  // Unsigned int is wide enough, and the constant stays an address.
  constant_message m = convert(a, get_integer_type(ik_short), false);
  EXPECT_EQ(m.number, 69);
  EXPECT_EQ(m.severity, ds_error);
  il_constant* same = alloc_constant(ck_address);
  set_variable_address_constant(x, same, false);
  EXPECT_EQ(convert(same, get_integer_type(ik_unsigned_int), false).number, 0);
  EXPECT_EQ(same->kind, ck_address);
  EXPECT_TRUE(constant_is_compile_time_value(same));
  // The constant refers to the variable and does not copy its storage class, so changing x
  // afterwards changes the answer for the same constant.
  x->sclass = sc_extern;
  EXPECT_FALSE(constant_is_compile_time_value(same));
}

TEST_F(ConstConvert, VectorsKeepTheirBytes) {
  il_constant* v = alloc_constant(ck_vector);
  v->type = get_vector_type(vk_unsigned_char);
  for (int k = 0; k < 16; ++k) v->vector_bytes[k] = static_cast<uint8_t>(k);
  // Between vector types the 16 bytes are reinterpreted, not converted element by element, so
  // bytes 0 and 1 stay as they were.
  convert(v, get_vector_type(vk_unsigned_short), false);
  ASSERT_EQ(v->kind, ck_vector);
  EXPECT_EQ(v->vector_bytes[0], 0);
  EXPECT_EQ(v->vector_bytes[1], 1);
  // A scalar is copied into all eight elements, high byte first. Byte 14 begins the last element
  // and so holds 0x12 again.
  il_constant* s = integer(0x1234, t_int());
  convert(s, get_vector_type(vk_unsigned_short), true);
  ASSERT_EQ(s->kind, ck_vector);
  EXPECT_EQ(s->vector_bytes[0], 0x12);
  EXPECT_EQ(s->vector_bytes[1], 0x34);
  EXPECT_EQ(s->vector_bytes[14], 0x12);
}

TEST_F(ConstConvert, CheckedIntegerValues) {
  il_constant* c = integer(0, get_integer_type(ik_short));
  constant_message m;
  // With the flags true, false the value wraps to 16 bits and message 61 is given. With false,
  // true below, -40000 is held at the short minimum, -32768, without a message.
  set_checked_integer_value(c, target_integer_from_signed(40000), true, false, &m);
  EXPECT_EQ(m.number, 61);
  EXPECT_EQ(value(c), 40000 - 65536);
  il_constant* s = integer(0, get_integer_type(ik_short));
  constant_message none;
  set_checked_integer_value(s, target_integer_from_signed(-40000), false, true, &none);
  EXPECT_EQ(none.number, 0);
  EXPECT_EQ(value(s), -32768);
}

}  // namespace
