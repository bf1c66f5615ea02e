/*
 * Exercises the front end's type conversion rules: promotions, implicit conversions, narrowing,
 * casts and aliasing. The tests build types and constants with the fixture's helpers, pass them to
 * a conversion function, then check the return value and what the call left in an info record or a
 * message number. Some tests change the language mode partway through, after which the same call
 * can give a different answer, so the order of checks within a test matters.
 */
#include "cfe/types/conversions.h"

#include "cfe/types/const_convert.h"
#include "cfe/types/layout_fixture.h"

namespace {

class Conversions : public LayoutFixture {
 protected:
  // The value is not checked against the type, so the caller must pass one that fits; narrowing
  // tests pair 300 with int, not with the unsigned char target.
  static il_constant* integer(int64_t v, il_type* type) {
    il_constant* c = alloc_constant(ck_integer);
    c->type = type;
    c->integer_value = target_integer_from_signed(v);
    return c;
  }
  // The value is kept as the double passed in; fk only picks the type and rounds nothing.
  static il_constant* floating(double v, float_kind fk) {
    il_constant* c = alloc_constant(ck_float);
    c->type = get_float_type(fk);
    c->float_value.value = v;
    return c;
  }
  static il_type* ptr(il_type* t) { return make_pointer_type(t); }
  static il_type* cq(il_type* t) { return make_qualified_type(t, tq_const); }
};

TEST_F(Conversions, Promotions) {
  struct row {
    const char* what;
    il_type* from;
    integer_kind to;
  };
  const row rows[] = {
      {"char (signed)", t_char(), ik_int},
      {"signed char", get_integer_type(ik_signed_char), ik_int},
      {"unsigned char", get_integer_type(ik_unsigned_char), ik_int},
      {"short", get_integer_type(ik_short), ik_int},
      {"unsigned short", get_integer_type(ik_unsigned_short), ik_int},
      {"bool", get_bool_type(), ik_int},
      {"unsigned int", get_integer_type(ik_unsigned_int), ik_unsigned_int},
      {"long long", get_integer_type(ik_long_long), ik_long_long},
  };
  for (const row& r : rows) {
    // Typerefs are stripped first because integer.int_kind is read straight from the resulting
    // node.
    il_type* p = skip_typerefs(integral_promotion_type(r.from));
    EXPECT_EQ(p->integer.int_kind, r.to) << r.what;
  }
  // These compare il_type pointers, so they also need the getters to return the same node each
  // time for one kind.
  EXPECT_EQ(default_argument_promoted_type(get_float_type(fk_float)), get_float_type(fk_double));
  EXPECT_EQ(default_argument_promoted_type(get_imaginary_type(fk_float)), get_imaginary_type(fk_double));
  // K&R C keeps unsignedness: unsigned short becomes unsigned int here, but int in the table
  // above. The modes are reloaded so that the new dialect takes effect.
  fe_settings.language_dialect = dialect_knr_c;
  load_type_modes();
  EXPECT_EQ(integral_promotion_type(get_integer_type(ik_unsigned_short)), get_integer_type(ik_unsigned_int));
  fe_settings.language_dialect = dialect_c;
  // With plain char unsigned its values reach 255, which int still holds, so the promotion stays
  // int.
  fe_settings.sw[opt_signed_chars] = 0;
  EXPECT_EQ(integral_promotion_type(t_char()), get_integer_type(ik_int));
  fe_settings.sw[opt_signed_chars] = 1;
  cplusplus();
  il_type* wchar = get_distinct_wchar_t_type();
  EXPECT_EQ(integral_promotion_type(wchar), get_integer_type(ik_int));
}

TEST_F(Conversions, BooleanAndArithmeticTargets) {
  conversion_info info;
  // The 515 is a message number chosen by the caller; the last check of this test expects it back
  // in info.message. Converting int to bool succeeds without setting info.boolean, which the
  // pointer and pointer-to-member sources below do set.
  EXPECT_TRUE(standard_conversion_possible(t_int(), nullptr, nullptr, get_bool_type(), 515, 0, &info));
  EXPECT_FALSE(info.boolean);
  EXPECT_TRUE(standard_conversion_possible(ptr(t_int()), nullptr, nullptr, get_bool_type(), 515, 0, &info));
  EXPECT_TRUE(info.boolean);
  il_type* cls = make_class(tk_struct, {});
  EXPECT_TRUE(standard_conversion_possible(make_ptr_to_member_type(t_int(), cls), nullptr, nullptr,
                                           get_bool_type(), 515, 0, &info));
  EXPECT_TRUE(info.boolean);
  EXPECT_TRUE(standard_conversion_possible(t_int(), nullptr, nullptr, t_int(), 515, 0, &info));
  EXPECT_FALSE(info.not_identity);
  EXPECT_TRUE(standard_conversion_possible(t_char(), nullptr, nullptr, get_float_type(fk_double), 515, 0, &info));
  EXPECT_TRUE(info.not_identity);
  // In GNU C a pointer converts to an integer with the caller's message.
  EXPECT_FALSE(standard_conversion_possible(ptr(t_int()), nullptr, nullptr, t_int(), 515, 0, &info));
  gnu_c();
  EXPECT_TRUE(standard_conversion_possible(ptr(t_int()), nullptr, nullptr, t_int(), 515, 0, &info));
  EXPECT_EQ(info.message, 515);
}

TEST_F(Conversions, PointerConversions) {
  conversion_info info;
  il_type* pv = ptr(get_void_type());
  il_type* pi = ptr(t_int());
  EXPECT_TRUE(standard_conversion_possible(pi, nullptr, nullptr, pv, 515, 0, &info));
  EXPECT_TRUE(info.pointer_to_void_or_null);
  EXPECT_TRUE(standard_conversion_possible(pv, nullptr, nullptr, pi, 515, 0, &info));  // C
  // Adding const to the pointee is allowed and recorded in qualification_added; the reverse
  // direction, which would drop const, is refused.
  EXPECT_TRUE(standard_conversion_possible(pi, nullptr, nullptr, ptr(cq(t_int())), 515, 0, &info));
  EXPECT_TRUE(info.qualification_added);
  EXPECT_FALSE(standard_conversion_possible(ptr(cq(t_int())), nullptr, nullptr, pi, 515, 0, &info));
  // A null pointer constant converts to any pointer.
  EXPECT_TRUE(standard_conversion_possible(t_int(), nullptr, integer(0, t_int()), pi, 515, 0, &info));
  cplusplus();
  // The same void* to int* call passed above in C. C++ allows only the direction towards void*
  // implicitly.
  EXPECT_FALSE(standard_conversion_possible(pv, nullptr, nullptr, pi, 515, 0, &info));
  EXPECT_TRUE(standard_conversion_possible(pi, nullptr, nullptr, pv, 515, 0, &info));
  il_type* pc = ptr(t_char());
  // char** to const char** must fail: through the result one could store the address of a const
  // char in a char*, then write to it. The next line also makes the middle level const, which
  // blocks that store, so the conversion is accepted.
  EXPECT_FALSE(standard_conversion_possible(ptr(pc), nullptr, nullptr, ptr(ptr(cq(t_char()))), 515, 0, &info));
  EXPECT_TRUE(standard_conversion_possible(ptr(pc), nullptr, nullptr, ptr(cq(ptr(cq(t_char())))), 515, 0, &info));
  EXPECT_TRUE(info.qualification_added);
}

TEST_F(Conversions, DerivedToBasePointers) {
  cplusplus();
  il_type* a = make_class(tk_class, {{t_int(), "x"}}, 0, false, 0, "A");
  il_type* b = make_class(tk_class, {{t_int(), "y"}}, 0, false, 0, "B");
  layout_class(a);
  // The base record is linked by hand, and before layout_class(b), so that B is laid out with A
  // inside it. A is laid out first because its size has to be known by then.
  il_base_class* r = make_base_class();
  r->base = r->base_type = a;
  r->base_flags = bcf_direct;
  b->class_part.class_supplement->base_classes = r;
  layout_class(b);
  conversion_info info;
  EXPECT_TRUE(standard_conversion_possible(ptr(b), nullptr, nullptr, ptr(a), 515, 0, &info));
  // info.base is the base class record itself, not the class type, so a caller can read the flags
  // of the path taken.
  EXPECT_EQ(info.base, r);
  EXPECT_FALSE(standard_conversion_possible(ptr(a), nullptr, nullptr, ptr(b), 515, 0, &info));
  // An ambiguous base is still the conversion's target; the conversion
  // itself reports the ambiguity.
  r->base_flags |= bcf_ambiguous;
  EXPECT_TRUE(standard_conversion_possible(ptr(b), nullptr, nullptr, ptr(a), 515, 0, &info));
  EXPECT_EQ(info.base, r);
}

TEST_F(Conversions, NarrowingInBracedInitialization) {
  struct row {
    const char* what;
    il_type* source;
    il_type* target;
    // Null means that only the source type is known, so the answer has to cover each value of that
    // type.
    il_constant* constant;
    int message;
  };
  il_type* d = get_float_type(fk_double);
  il_type* f = get_float_type(fk_float);
  il_type* uc = get_integer_type(ik_unsigned_char);
  // A message of 0 means no narrowing. In these rows 2520 goes with cases settled by the types
  // alone, which is why 3.0 to int gets it although the value is whole. 2521 marks a constant out
  // of range (300 > 255), and 2523 one in range but inexact: 2^24 + 1 = 16777217 needs 25
  // significant bits and float has 24.
  const row rows[] = {
      {"double to int", d, t_int(), nullptr, 2520},
      {"the constant 3.0 to int", d, t_int(), floating(3.0, fk_double), 2520},
      {"300 to unsigned char", t_int(), uc, integer(300, t_int()), 2521},
      {"5 to unsigned char", t_int(), uc, integer(5, t_int()), 0},
      {"int to unsigned char", t_int(), uc, nullptr, 2520},
      {"int to unsigned int", t_int(), get_integer_type(ik_unsigned_int), nullptr, 2520},
      {"char to long", t_char(), get_integer_type(ik_long), nullptr, 0},
      {"double constant that fits float", d, f, floating(0.5, fk_double), 0},
      {"double constant beyond float", d, f, floating(1e300, fk_double), 2521},
      {"int constant exact in float", t_int(), f, integer(1 << 24, t_int()), 0},
      {"int constant inexact in float", t_int(), f, integer((1 << 24) + 1, t_int()), 2523},
  };
  for (const row& r : rows) {
    // Starting from -1 makes the rows expecting 0 pass only if the call writes the message itself.
    int message = -1;
    check_narrowing_conversion(r.constant, r.source, r.target, &message);
    EXPECT_EQ(message, r.message) << r.what;
  }
}

TEST_F(Conversions, CastsBetweenPointersAndIntegers) {
  int message = 0, warning = 0;
  il_type* pf = ptr(get_float_type(fk_float));
  il_type* pi = ptr(t_int());
  // A true result only says that the cast is permitted; it can still carry a message, as here
  // between unrelated pointees.
  EXPECT_TRUE(explicit_conversion_possible(pf, nullptr, pi, &message, &warning, false));
  EXPECT_EQ(message, 1785);
  EXPECT_TRUE(explicit_conversion_possible(ptr(get_integer_type(ik_unsigned_int)), nullptr, pi, &message,
                                           &warning, false));
  // The variable held 1785 before this call, so 0 shows that the call clears an earlier message.
  EXPECT_EQ(message, 0);
  EXPECT_TRUE(explicit_conversion_possible(ptr(get_vector_type(vk_unsigned_char)), nullptr, pf, &message,
                                           &warning, false));
  EXPECT_EQ(message, 0);
  // The source type comes first. The integer type affects the message: short and int give
  // different numbers for the same pointer target, yet both casts are permitted.
  EXPECT_TRUE(pointer_integer_cast_check(get_integer_type(ik_short), pi, &message, &warning));
  EXPECT_EQ(message, 769);
  EXPECT_TRUE(pointer_integer_cast_check(t_int(), pi, &message, &warning));
  EXPECT_EQ(message, 1390);
  EXPECT_TRUE(pointer_integer_cast_check(pi, get_integer_type(ik_long_long), &message, &warning));
  EXPECT_EQ(message, 1067);
  // A double is not an integer type, so the check refuses the pair and message is not examined.
  EXPECT_FALSE(pointer_integer_cast_check(pi, get_float_type(fk_double), &message, &warning));
}

TEST_F(Conversions, StrictAliasing) {
  // True means a violation. Signed and unsigned variants of one type may alias, and char may alias
  // anything, so only the float pairing is reported among these scalar cases.
  EXPECT_TRUE(cast_violates_strict_aliasing(t_int(), get_float_type(fk_float)));
  EXPECT_FALSE(cast_violates_strict_aliasing(t_int(), get_integer_type(ik_unsigned_int)));
  EXPECT_FALSE(cast_violates_strict_aliasing(t_int(), t_char()));
  EXPECT_FALSE(cast_violates_strict_aliasing(get_vector_type(vk_unsigned_char), get_float_type(fk_double)));
  EXPECT_FALSE(cast_violates_strict_aliasing(get_vector_type(vk_float), get_float_type(fk_double)));
  // The float vector passes against double above but not against int, so its element type does
  // count.
  EXPECT_TRUE(cast_violates_strict_aliasing(get_vector_type(vk_float), t_int()));
  // A structure of one scalar type stands for that type.
  il_type* s = make_class(tk_struct, {{get_float_type(fk_float), "a"}, {get_float_type(fk_float), "b"}});
  layout_class(s);
  EXPECT_FALSE(cast_violates_strict_aliasing(s, get_float_type(fk_float)));
  EXPECT_TRUE(cast_violates_strict_aliasing(s, t_int()));
}

}  // namespace
