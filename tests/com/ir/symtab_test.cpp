/*
 * Checks how symbols and types are created, found again and told apart. Much of it rests on
 * pointer identity: a second request for the same constant, name or derived type has to return the
 * same object, and a difference that matters has to return another. Apart from the plain name
 * look-ups, the tests first open a unit or routine through the test environment. Some end that
 * routine with Dealloc_Local_Mem and open a second one with start_routine(0, false), to see what
 * outlives a routine: global names and the label count do, local names do not.
 */
#include "com/ir/symtab.h"

#include <gtest/gtest.h>

#include <cstring>

#include "com/be_ir_test_env.h"
#include "com/ir/be_types.h"
#include "com/ir/tree_type.h"

namespace {

using namespace be_ir_test;

// The first argument of New_ST is the source line. Sorting by it would give b, c, a; the list has
// to keep the order of creation.
TEST(Symtab, LocalsAppendInCreationOrderWithoutSorting) {
  start_routine();
  ST *a = New_ST(30, 0);
  ST *b = New_ST(10, 0);
  ST *c = New_ST(20, 0);
  std::vector<ST *> order;
  // The routine's list may hold symbols made by the set-up, so only the three of this test are
  // collected.
  for (ST *s = PU().local_head; s; s = s->next)
    if (s == a || s == b || s == c) order.push_back(s);
  EXPECT_EQ(order, (std::vector<ST *>{a, b, c}));
  EXPECT_EQ(a->line, 30);
  EXPECT_EQ(ST_class(a), CLASS_VAR);
  EXPECT_LT(a->serial, b->serial);
}

TEST(Symtab, ConstantsAreSharedByBytesAndType) {
  start_routine();
  const char bytes[] = "Hello";
  TY *i1 = BETYPE_TY(BETYPE_I1), *u1 = BETYPE_TY(BETYPE_U1);
  ST *x = Enter_Const_ST(bytes, 5, i1);
  EXPECT_EQ(Enter_Const_ST(bytes, 5, i1), x);
  // The bytes are equal but the type is not, so this is a second constant.
  EXPECT_NE(Enter_Const_ST(bytes, 5, u1), x);
  // Different only in letter case: two constants.
  ST *y = Enter_Const_ST("hello", 5, i1);
  EXPECT_NE(y, x);
  EXPECT_EQ(Enter_Const_ST("hello", 5, i1), y);
  EXPECT_EQ(ST_class(x), CLASS_CONST);
  EXPECT_EQ(x->serial, 0);
  EXPECT_EQ(std::memcmp(x->name, bytes, 5), 0);
  // New_Const_ST does not search: it makes a new symbol even for bytes and a type already entered.
  // It also takes the length before the bytes.
  EXPECT_NE(New_Const_ST(5, bytes, i1), x);
}

TEST(Symtab, NamedLookupUsesFilterAndForgetsLocalsPerRoutine) {
  start_routine();
  ST *g = Find_Global_Named_ST("glob_var");
  // Looking up an unknown name does not fail; it enters a symbol of CLASS_NEW, and that class
  // tells the caller that nothing was there before.
  EXPECT_EQ(ST_class(g), CLASS_NEW);
  EXPECT_EQ(Find_Global_Named_ST("glob_var"), g);
  ST *l = Find_Local_Named_ST("loc_var");
  EXPECT_EQ(Find_Local_Named_ST("loc_var"), l);
  Dealloc_Local_Mem();
  start_routine(0, false);
  EXPECT_NE(Find_Local_Named_ST("loc_var"), l);
  EXPECT_EQ(Find_Global_Named_ST("glob_var"), g);
}

TEST(Symtab, LabelNumbersContinueAcrossRoutines) {
  start_routine();
  ST *a = New_Label_ST();
  Dealloc_Local_Mem();
  start_routine(0, false);
  ST *b = New_Label_ST();
  EXPECT_EQ(b->label_no, a->label_no + 1);
  // The name field of a label holds its number in binary, not text, so it must not be treated as a
  // string.
  EXPECT_EQ(*reinterpret_cast<const int32_t *>(b->name), b->label_no);
  EXPECT_EQ(First_Label_ST(), b);
}

TEST(Symtab, RemovingAGlobalUnlinksIt) {
  start_routine();
  ST *a = New_ST(0, 1);
  ST *b = New_ST(0, 1);
  ST *c = New_ST(0, 1);
  // The result is the successor of the removed symbol, which lets a walk over the list go on from
  // there.
  EXPECT_EQ(Remove_Global_ST(b), c);
  int state;
  bool seen_b = false, seen_a = false, seen_c = false;
  // state is the cursor of the walk: First_ST sets it up and Next_ST needs the same variable on
  // each step.
  for (ST *s = First_ST(&state); s; s = Next_ST(s, &state)) {
    seen_a |= s == a;
    seen_b |= s == b;
    seen_c |= s == c;
  }
  EXPECT_TRUE(seen_a && seen_c);
  EXPECT_FALSE(seen_b);
  // Removing a symbol that is no longer listed ends the process. The predicate accepts a signal as
  // well as a nonzero exit status, and the death test runs in a child, so this process goes on.
  EXPECT_EXIT(Remove_Global_ST(b), [](int s) { return !(WIFEXITED(s) && WEXITSTATUS(s) == 0); },
              "Internal Error: symtab");
}

TEST(Symtab, FramePseudoSymbolsAreTheirOwnBases) {
  start_routine();
  PU_IR &p = PU();
  ASSERT_NE(p.stack_st, nullptr);
  EXPECT_STREQ(p.stack_st->name, ".STACK.");
  // A base that points to itself ends the chain, so code that follows bases has to stop there and
  // not wait for null.
  EXPECT_EQ(p.stack_st->base, p.stack_st);
  EXPECT_EQ(ST_sclass(p.formal_st), SCLASS_FORMAL);
  EXPECT_EQ(ST_seg(p.formal_st), SEG_FORMAL);
  EXPECT_EQ(p.dfrd_st->ty, BETYPE_TY(BETYPE_I4));
  EXPECT_STREQ(Data_Seg_Base(4)->name, "CLRDATA.");
  EXPECT_TRUE(Is_Frame_Or_Data_Base(p.frame_st));
}

TEST(Symtab, NamesOfClassesAndStorage) {
  EXPECT_STREQ(Class_Name(CLASS_LABEL), "CLASS_LABEL");
  EXPECT_STREQ(Class_Name(12), "c");
  EXPECT_STREQ(Storage_Name(SCLASS_EXTERN), "EXTERN");
  EXPECT_STREQ(Storage_Name(0), "");
  EXPECT_STREQ(Formal_Kind_Name(FORMAL_REG), "??");
  EXPECT_STREQ(Formal_Kind_Name(FORMAL_CFORM), "CFORM");
}

TEST(BeTypes, ScalarTypesFollowTheElementTypeTable) {
  start_unit();
  EXPECT_EQ(BETYPE_TY(BETYPE_R16)->size, 16);
  // Alignment does not simply follow size: R16 and V16 are both 16 bytes long, but R16 is aligned
  // to 8.
  EXPECT_EQ(BETYPE_TY(BETYPE_R16)->align, 8);
  EXPECT_EQ(BETYPE_TY(BETYPE_V16)->align, 16);
  EXPECT_EQ(BETYPE_TY(BETYPE_I2)->size, 2);
  EXPECT_EQ(TY_BETYPE(BETYPE_TY(BETYPE_U8)), BETYPE_U8);
}

TEST(BeTypes, DerivedTypesAreShared) {
  start_routine();
  TY *i1 = BETYPE_TY(BETYPE_I1);
  TY *p = Make_Ptr_TY(i1);
  EXPECT_EQ(Make_Ptr_TY(i1), p);
  EXPECT_EQ(p->size, 4);
  EXPECT_EQ(TY_pointee(p), i1);
  TY *a = Find_Derived_TY(i1, 5);
  EXPECT_EQ(Find_Derived_TY(i1, 5), a);
  EXPECT_EQ(a->size, 5);
  // This function takes the last index, not the count: 5 means elements 0 to 5 and therefore 6
  // bytes, where Find_Derived_TY with 5 gives 5 bytes.
  EXPECT_EQ(Make_Array_TY_Incl(i1, 5)->size, 6);
  EXPECT_NE(Find_Derived_TY(i1, 6), a);
  EXPECT_TRUE(Is_Char_Array(a));
}

TEST(BeTypes, QualifiedCopiesLeadBackToTheirRoot) {
  start_routine();
  TY *i4 = BETYPE_TY(BETYPE_I4);
  TY *v = Unique_Volatile_TY(i4);
  EXPECT_TRUE(TY_is_volatile(v));
  EXPECT_EQ(Unq_TY_Root(v), i4);
  EXPECT_EQ(Unique_Volatile_TY(i4), v);
  EXPECT_TRUE(Has_Volatile(v));
  EXPECT_FALSE(Has_Volatile(i4));
  // A copy is needed because the typedef marks are written into the type itself; setting them on
  // i4 would change the shared scalar type.
  TY *td = Copy_TY(i4);
  td->attr |= TYA_TYPEDEF;
  td->tdef = i4;
  td->username = "myint";
  EXPECT_TRUE(Similar_Types(td, i4, 15));
  // 6159 is 15 with the bits 0x1800 added. With these the typedef copy no longer counts as similar
  // to its base type.
  EXPECT_FALSE(Similar_Types(td, i4, 6159));
}

TEST(BeTypes, RoutineTypesAreSharedBySignature) {
  start_routine();
  TY *i4 = BETYPE_TY(BETYPE_I4), *r8 = BETYPE_TY(BETYPE_R8);
  PARAM *p1 = New_Param_Rec(PARAMINFO, i4, "a");
  p1->next = New_Param_Rec(PARAMINFO, r8, "b");
  PARAM *p2 = New_Param_Rec(PARAMINFO, i4, "x");
  p2->next = New_Param_Rec(PARAMINFO, r8, "y");
  TY *f = Func_TY_For(p1, i4, 0);
  // Parameter names play no part in the match: (a, b) and (x, y) with equal types share one
  // routine type. The return type and the last argument do separate types, as the next two checks
  // show.
  EXPECT_EQ(Func_TY_For(p2, i4, 0), f);
  EXPECT_NE(Func_TY_For(p2, r8, 0), f);
  EXPECT_NE(Func_TY_For(p2, i4, 1), f);
  EXPECT_EQ(TY_ret(f), i4);
  ASSERT_NE(TY_params(f), nullptr);
  // As the type holds copies, later changes to the caller's records do not reach the shared type.
  EXPECT_NE(TY_params(f), p1);  // the records are copies
  EXPECT_EQ(TY_params(f)->next->ty, r8);
}

TEST(BeTypes, StructMembersAndBitFields) {
  start_routine();
  TY *s = New_TY_Of_Kind(0, FETYPE_STRUCT, KIND_STRUCT);
  TY *i4 = BETYPE_TY(BETYPE_I4);
  FLD *a = Add_TY_Field(nullptr, s, i4, FLD_FIELD, "a", 0);
  FLD *b = Add_TY_Field(a, s, Find_Derived_TY(BETYPE_TY(BETYPE_I1), 3), FLD_FIELD, "b", 4);
  EXPECT_EQ(TY_first_fld(s), a);
  EXPECT_EQ(a->next, b);
  // Only the first field counts here: the character array is the second, behind an int.
  EXPECT_FALSE(First_Field_Char_Array(s));
  FLD bf{};
  // A field 16 bits wide at bit 16 starts on a multiple of its width. At bit 8 it would cover bits
  // 8 to 23 and cross a 16-bit boundary.
  bf.flags = FLD_BITFIELD | (16u << FLDF_WIDTH_SHIFT) | (16u << FLDF_BITOFS_SHIFT);
  EXPECT_TRUE(FLD_Is_Aligned(&bf));
  bf.flags = FLD_BITFIELD | (16u << FLDF_WIDTH_SHIFT) | (8u << FLDF_BITOFS_SHIFT);
  EXPECT_FALSE(FLD_Is_Aligned(&bf));
  TY *u = New_TY_Of_Kind(0, FETYPE_UNION, KIND_STRUCT);
  // Unions have the same kind as structs; this attribute, set from the element type at creation,
  // is what tells them apart.
  EXPECT_TRUE(u->attr2 & TYA2_UNION);
}

}  // namespace
