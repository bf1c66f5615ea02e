/*
 * Lays out stack frames for small hand-built routines and checks the offsets, bases and segment
 * sizes that result. A test opens a routine or unit, gives symbols or temporaries their homes, and
 * then, where the case calls for it, runs a later pass that adjusts, commits or repacks them.
 * Expected offsets build on the allocations before them, so the order of calls is part of what is
 * checked. The current routine, the segment sizes and the trace flags are shared state, and the
 * two tests that install their own segment rows finish with install_segments.
 */
#include "com/ir/frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "com/be_ir_test_env.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"

namespace {

using namespace be_ir_test;

ST *local(const char *name, TY *ty, bool addr_taken = false) {
  ST *st = New_ST(0, 0);
  st->name = name;
  st->ty = ty;
  if (addr_taken) st->flags_c |= C_ADDR_TAKEN;
  return st;
}

TY *ty(int betype) { return BETYPE_TY(betype); }
// The descriptor holds a pointer to the size, so this reads the value current at the call; tests
// also write through the same pointer.
int32_t seg_size(int seg) { return *Seg_Desc(seg)->size; }

TEST(FrameLayout, LocalsGetAlignedHomesInOrder) {
  start_routine(0);
  TY *chars7 = Find_Derived_TY(ty(BETYPE_I1), 7);
  struct Case { const char *name; TY *type; int32_t ofst; };
  // Offsets accumulate, so the rows cannot be reordered alone: c ends at 13 and d rounds up to 16,
  // h ends at 26 and q rounds up to 32, and q's 16 bytes put b at 48.
  const Case cases[] = {
      {"buf", chars7, 0},                    // 7 bytes padded to 8, word aligned
      {"i", ty(BETYPE_I4), 8},
      {"c", ty(BETYPE_I1), 12},
      {"d", ty(BETYPE_R8), 16},
      {"h", ty(BETYPE_I2), 24},
      {"q", ty(BETYPE_V16), 32},
      {"b", Find_Derived_TY(ty(BETYPE_U1), 3), 48},
  };
  for (const Case &c : cases) {
    ST *st = local(c.name, c.type);
    EXPECT_EQ(Allocate_As_Stack_Var(st, 0), c.ofst) << c.name;
    EXPECT_EQ(st->base, PU().stack_st) << c.name;
    EXPECT_EQ(ST_sclass(st), SCLASS_LOCAL);
    EXPECT_EQ(ST_seg(st), SEG_LOCAL_VAR);
  }
  // The last array starts at 48 and its 3 bytes are padded to 4, giving 52; the total is not
  // rounded up further here.
  EXPECT_EQ(seg_size(SEG_LOCAL_VAR), 52);
  // The padded char arrays carry the mark.
  int padded = 0;
  for (ST *s = PU().local_head; s; s = s->next)
    if (s->flags_c & C_PADDED) ++padded;
  // These are buf (7 to 8) and b (3 to 4); the single char c is a scalar and gets no padding.
  EXPECT_EQ(padded, 2);
}

// With start_routine(2) a plain I4 stays on BOUR_ST without an offset, while an address-taken one
// needs memory. The R16 gets a home even though its address is not taken, at 8 because t ends at 4
// and R16 aligns to 8.
TEST(FrameLayout, RegisterCandidatesGetNoHome) {
  start_routine(2);
  ST *i = local("i", ty(BETYPE_I4));
  ST *taken = local("t", ty(BETYPE_I4), true);
  ST *quad = local("q", ty(BETYPE_R16));
  Allocate_As_Stack_Var(i, 0);
  Allocate_As_Stack_Var(taken, 0);
  Allocate_As_Stack_Var(quad, 0);
  EXPECT_EQ(i->base, BOUR_ST());
  EXPECT_EQ(i->ofst, ST_UNALLOCATED);
  EXPECT_EQ(taken->base, PU().stack_st);
  EXPECT_EQ(taken->ofst, 0);
  EXPECT_EQ(quad->ofst, 8);
}

TEST(FrameLayout, NonLeafRoutinesGetAnArgumentArea) {
  start_routine(0);
  PU().leaf = false;
  PU().actual_arg_size = 20;
  Local_Var_Offset_Adj();
  // A small area is raised to a minimum of 64 bytes; above that the size is rounded up, as with 70
  // becoming 72 below.
  EXPECT_EQ(PU().actual_arg_size, 64);
  start_routine(0);
  PU().leaf = false;
  PU().actual_arg_size = 70;
  Local_Var_Offset_Adj();
  EXPECT_EQ(PU().actual_arg_size, 72);
  EXPECT_EQ(seg_size(SEG_ACTUAL_ARG), 72);
  EXPECT_FALSE(SSP_Decision());
  EXPECT_EQ(PU().ssp_needed, 0);
}

// The primary rows address homes from the stack base and the alternate rows from the frame base. A
// local aligned to 32 makes the adjustment pass switch to the alternates, so even the ordinary i
// ends up on frame_st.
TEST(FrameLayout, OveralignedLocalsNeedAFramePointer) {
  start_unit();
  Seg_Row prim[SEG_COUNT] = {}, alt[SEG_COUNT] = {};
  prim[SEG_LOCAL_VAR] = {SB_STACK, 1, 1, 0, 0, 0, SEGF_BIASED | SEGF_UP | SEGF_HAS_ALT, 0};
  prim[SEG_TEMP_VAR] = {SB_STACK, 1, 1, 0, 0, 0, SEGF_BIASED | SEGF_UP | SEGF_HAS_ALT, 0};
  alt[SEG_LOCAL_VAR] = {SB_FRAME, 2, 1, 0, 0, 0, SEGF_BIASED | SEGF_UP, 0};
  alt[SEG_TEMP_VAR] = {SB_FRAME, 2, 1, 0, 0, 0, SEGF_BIASED | SEGF_UP, 0};
  Set_Target_Segments(prim, alt, Target_Frame_Facts{1, 32767, 48, true});
  start_routine(0, false);
  PU().leaf = true;
  // The type is copied before its size and alignment change, because BETYPE_TY hands out the
  // shared V16 type.
  TY *wide = Copy_TY(ty(BETYPE_V16));
  wide->size = 32;
  wide->align = 32;
  ST *i = local("i", ty(BETYPE_I4));
  ST *w = local("w", wide);
  Allocate_As_Stack_Var(i, 0);
  Allocate_As_Stack_Var(w, 0);
  EXPECT_EQ(w->ofst, 32);
  EXPECT_EQ(PU().max_align, 32);
  Local_Var_Offset_Adj();
  EXPECT_TRUE(PU().uses_fp);
  // The realignment is the largest alignment less 16: 32 - 16 = 16 here, and 64 - 16 = 48 in the
  // next test.
  EXPECT_EQ(PU().realign_amount, 16);
  EXPECT_EQ(i->base, PU().frame_st);
  EXPECT_EQ(w->base, PU().frame_st);
  EXPECT_EQ(w->ofst % 32, 0);
  install_segments();
}

// Rows shaped like the target's: homes from 48 on both bases, the outgoing
// argument area between the linkage area and the homes.
TEST(FrameLayout, FramePointerHomesStayAboveTheArgumentArea) {
  start_unit();
  Seg_Row prim[SEG_COUNT] = {}, alt[SEG_COUNT] = {};
  const uint32_t homes = SEGF_BIASED | SEGF_UP | SEGF_ARGS_BELOW | SEGF_HAS_ALT;
  prim[SEG_LOCAL_VAR] = {SB_STACK, 1, 1, 48, 0, 0, homes, 0};
  prim[SEG_ACTUAL_ARG] = {SB_STACK, 1, 2, 48, 0, 0, SEGF_BIASED | SEGF_UP, 0};
  prim[SEG_TEMP_VAR] = {SB_STACK, 1, 1, 48, 0, 0, homes, 0};
  alt[SEG_LOCAL_VAR] = {SB_FRAME, 2, 4, 48, 0, 0, homes, 0};
  alt[SEG_TEMP_VAR] = {SB_FRAME, 2, 4, 48, 0, 0, homes, 0};
  Set_Target_Segments(prim, alt, Target_Frame_Facts{1, 32767, 48, true});
  start_routine(0, false);
  PU().leaf = false;
  PU().actual_arg_size = 100;
  TY *wide = Copy_TY(ty(BETYPE_V16));
  wide->size = 32;
  wide->align = 64;
  ST *i = local("i", ty(BETYPE_I4));
  ST *w = local("w", wide);
  Allocate_As_Stack_Var(i, 0);
  Allocate_As_Stack_Var(w, 0);
  Local_Var_Offset_Adj();
  ASSERT_TRUE(PU().uses_fp);
  EXPECT_EQ(PU().realign_amount, 48);
  // The area starts at 48 and the requested 100 bytes are rounded up to 104, so homes may begin at
  // 152. For w, aligned to 64, the first offset that fits is 192.
  const int32_t args_end = 48 + PU().actual_arg_size;
  EXPECT_EQ(args_end, 152);
  EXPECT_EQ(i->base, PU().frame_st);
  EXPECT_GE(i->ofst, args_end);
  EXPECT_GE(w->ofst, args_end);
  EXPECT_EQ(w->ofst % 64, 0);
  // A temporary made after the pass lands past both homes.
  ND *t = Gen_Temp_Var(ty(BETYPE_R8), ty(BETYPE_R8));
  EXPECT_EQ(t->st->base, PU().frame_st);
  EXPECT_GE(t->st->ofst, std::max(i->ofst + 4, w->ofst + 32));
  install_segments();
}

// With the trace flag set, a large temporary area reserves a fifth of its size at level 2 (40000
// gives 8000) and a twentieth at level 0 (2000), while 20000 bytes reserve nothing. With the flag
// cleared, the 40000 case reserves nothing either.
TEST(FrameLayout, ReservedAreaForTemporaries) {
  set_trace_flag(-6, 79);
  struct Case { int32_t temps; int reg; int32_t reserved; };
  const Case cases[] = {{40000, 2, 8000}, {30000, 2, 6000}, {20000, 2, 0}, {40000, 0, 2000}};
  for (const Case &c : cases) {
    start_routine(c.reg);
    *Seg_Desc(SEG_TEMP_VAR)->size = c.temps;
    EXPECT_EQ(Reserved_Stack_Size(), c.reserved) << c.temps << " reg " << c.reg;
  }
  clear_trace_flag(-6, 79);
  start_routine(2);
  *Seg_Desc(SEG_TEMP_VAR)->size = 40000;
  EXPECT_EQ(Reserved_Stack_Size(), 0);
}

TEST(FrameLayout, TemporariesAreLaidOutBySizeClass) {
  // The sizes are requested out of order on purpose: placing them as they come would put d at 8, h
  // at 16 and c2 at 18.
  start_routine(0);
  ND *c1 = Gen_Temp_Var(ty(BETYPE_I1), ty(BETYPE_I1));
  ND *d = Gen_Temp_Var(ty(BETYPE_R8), ty(BETYPE_R8));
  ND *h = Gen_Temp_Var(ty(BETYPE_I2), ty(BETYPE_I2));
  ND *c2 = Gen_Temp_Var(ty(BETYPE_U1), ty(BETYPE_U1));
  EXPECT_STREQ(c1->st->name, ".temp1");
  Layout_Temps(0);
  // Bytes first, then halves on an even offset, then the rest by size class.
  EXPECT_EQ(c1->st->ofst, 0);
  EXPECT_EQ(c2->st->ofst, 1);
  EXPECT_EQ(h->st->ofst, 2);
  EXPECT_EQ(d->st->ofst, 8);
  EXPECT_EQ(seg_size(SEG_TEMP_VAR), 16);
}

TEST(FrameLayout, TooLargeFramesAreReportedOnce) {
  start_routine(0);
  int before = be_error_count;
  TY *huge = Copy_TY(Find_Derived_TY(ty(BETYPE_I4), 4));
  huge->size = 0x60000000;
  huge->align = 4;
  // Two of these already total 0xC0000000 bytes, beyond a signed 32-bit size, so the later
  // allocations must not add further errors.
  for (int i = 0; i < 3; ++i) Allocate_As_Stack_Var(local("big", huge), 0);
  EXPECT_TRUE(PU().frame_error);
  EXPECT_EQ(be_error_count, before + 1);
}

TEST(FrameLayout, DeferredLocalsAndTheirCommit) {
  start_routine(2);
  ST *pu = New_Func_ST(0);
  pu->name = "f";
  // The routine symbol is attached before Init_PU_Frame_Syms, and it is the symbol that carries
  // the A_DEFERRED_LOCALS mark checked below.
  Cur_PU->pu_st = pu;
  Init_PU_Frame_Syms();
  ASSERT_TRUE(PU().deferred_mode);
  ST *a = local("a", ty(BETYPE_I4), true);
  ST *b = local("b", ty(BETYPE_R8), true);
  Allocate_As_Stack_Var(a, 0);
  Allocate_As_Stack_Var(b, 0);
  EXPECT_TRUE(a->flags_c & C_DEFERRED);
  EXPECT_TRUE(pu->flags_a & A_DEFERRED_LOCALS);
  EXPECT_EQ(b->ofst, 8);
  EXPECT_EQ(seg_size(SEG_LOCAL_VAR), 0);  // provisional homes take no frame space yet
  // Committing allocates for real: a takes 0..3, b rounds up to 8, and the segment grows from 0 to
  // 16.
  Commit_Deferred_Locals();
  EXPECT_FALSE(a->flags_c & C_DEFERRED);
  EXPECT_FALSE(pu->flags_a & A_DEFERRED_LOCALS);
  EXPECT_EQ(a->ofst, 0);
  EXPECT_EQ(b->ofst, 8);
  EXPECT_EQ(seg_size(SEG_LOCAL_VAR), 16);
  Cur_PU->pu_st = nullptr;
}

TEST(FrameLayout, RepackingDropsUnreferencedLocals) {
  start_routine(0);
  ST *a = local("a", ty(BETYPE_I4), true);
  ST *b = local("b", ty(BETYPE_R8), true);
  ST *c = local("c", ty(BETYPE_I4), true);
  for (ST *s : {a, b, c}) Allocate_As_Stack_Var(s, 0);
  // Here a is at 0, b at 8 and c at 16, so c ends at 20.
  EXPECT_EQ(seg_size(SEG_LOCAL_VAR), 20);
  int n = Count_Frame_Items(false);
  ASSERT_EQ(n, 3);
  Stack_Item items[3];
  ASSERT_TRUE(Fill_Frame_Items(items, n, 0, false));
  for (Stack_Item &it : items)
    if (it.st != b) it.flags |= ITEM_REFERENCED | ITEM_EXPR;
  // Dropping comes before repacking: b loses its home and its address-taken mark, and then c can
  // move down from 16 to 4.
  EXPECT_EQ(Drop_Unreferenced(n, items), 1);
  EXPECT_EQ(b->base, BOUR_ST());
  EXPECT_FALSE(b->flags_c & C_ADDR_TAKEN);
  EXPECT_EQ(Repack_Locals(items, n), 1);
  EXPECT_EQ(a->ofst, 0);
  EXPECT_EQ(c->ofst, 4);
  EXPECT_EQ(seg_size(SEG_LOCAL_VAR), 8);
}

TEST(FrameLayout, StaticDataAndSwitchTables) {
  start_routine(0);
  ST *s = New_ST(0, 1);
  s->name = "counter";
  s->ty = ty(BETYPE_R8);
  Set_ST_sclass(s, SCLASS_STATIC);
  std::string out = capture_data([&] { Place_Static_Var(s); });
  EXPECT_EQ(out, "\t.data\n\t.space\t8\n");
  EXPECT_TRUE(s->flags_a & A_EMITTED);
  ND *lbl = nullptr;
  out = capture_data([&] { lbl = New_Data_Label_ST(ty(BETYPE_I4)); });
  // The label follows the 8 bytes of counter in the same data section.
  EXPECT_EQ(lbl->st->ofst, 8);
  EXPECT_EQ(out, "\t.data\n\t.space\t4\n");
  ND *sw = Gen_Switch_Table_ST(5);
  EXPECT_EQ(std::strncmp(sw->st->name, ".CSW_", 5), 0);
  // Five entries of 4 bytes each.
  EXPECT_EQ(sw->st->ty->size, 20);
  EXPECT_EQ(ST_sclass(sw->st), SCLASS_EXTERN);
}

}  // namespace
