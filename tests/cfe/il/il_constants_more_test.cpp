// The shared-type registry across units and the constant setters and copies
// that build on the IL copier.
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il_fixture.h"

namespace {

// Tests here record basic types of the primary unit. TearDown forgets them before the base class
// cleans up, so that a later test does not pick up type pointers that belong to this one.
class ConstantsMore : public IlFixture {
 protected:
  void TearDown() override {
    forget_primary_basic_types();
    IlFixture::TearDown();
  }
};

TEST_F(ConstantsMore, BasicTypeCachesRebuildFromThePrimaryUnit) {
  forget_primary_basic_types();
  in_primary_tu = 1;
  il_type* primary_int = get_integer_type(ik_int);
  il_type* primary_bool = get_bool_type();
  // Emptying the caches makes the next request build a new int, which is why the secondary type
  // differs from the primary one. The rebuild further down must bring back the very same primary
  // nodes, so the checks compare pointers.
  clear_basic_type_caches();  // a secondary unit starts
  in_primary_tu = 0;
  il_type* secondary_int = get_integer_type(ik_int);
  EXPECT_NE(secondary_int, primary_int);
  rebuild_basic_type_caches();
  EXPECT_EQ(get_integer_type(ik_int), primary_int);
  EXPECT_EQ(get_bool_type(), primary_bool);
  in_primary_tu = 1;
}

TEST_F(ConstantsMore, CopiesSettersAndRetargeting) {
  il_constant* agg = alloc_constant(ck_aggregate);
  agg->type = get_integer_type(ik_int);
  for (int i = 0; i < 3; ++i) {
    il_constant* e = alloc_constant(ck_integer);
    set_integer_constant(e, static_cast<uint32_t>(i), 0, ik_int);
    append_aggregate_element(agg, e);
  }
  il_constant* copy = duplicate_constant(agg);
  ASSERT_NE(copy, agg);
  // The copy owns its element list: the first records differ as pointers, yet the two aggregates
  // compare equal by value.
  EXPECT_NE(copy->aggregate.first_record, agg->aggregate.first_record);
  EXPECT_TRUE(constants_equal(copy, agg));

  il_variable* x = make_variable(sc_static);
  x->type = get_integer_type(ik_int);
  il_variable* y = make_variable(sc_static);
  y->type = get_integer_type(ik_int);
  il_constant* a = alloc_constant(ck_address);
  set_variable_address_constant(x, a, false);
  // Gives the address an offset and a converted type, both of which must survive. Retargeting from
  // `x` to `y` replaces only the base, so the offset stays 8 and the type stays `char*`; it also
  // marks `y` as having its address taken.
  a->address.offset = 8;
  il_type* converted = make_pointer_type(get_integer_type(ik_char));
  a->type = converted;
  a->flags1 |= cf1_type_converted;
  retarget_variable_address_constant(a, y);
  EXPECT_EQ(a->address.base, y);
  EXPECT_EQ(a->address.offset, 8u);
  EXPECT_EQ(a->type, converted);
  EXPECT_TRUE(y->variable_flags[1] & vf1_address_taken);

  il_type* cls = make_type(tk_struct);
  il_scope* members = make_scope(sck_class_struct_union, 1, cls);
  il_field* f = make_field();
  f->type = get_integer_type(ik_short);
  // The class of the member pointer is reached through the field's parent scope, which was made
  // for `cls`. The byte offset 6 becomes the constant's offset.
  f->header.parent_scope = members;
  f->byte_offset = 6;
  il_constant* pm = alloc_constant(ck_error);
  set_data_member_pointer_constant(pm, f);
  EXPECT_EQ(pm->kind, ck_ptr_to_member);
  EXPECT_EQ(pm->ptr_to_member.offset, 6u);
  EXPECT_EQ(ptr_to_member_class_type(pm->type), cls);
  EXPECT_EQ(ptr_to_member_member_type(pm->type), f->type);
}

}  // namespace
