// What the debug information describes: the type walk, the per-scope
// type lists, the debug name tables and the symbol queues.
#include "com/ir/debug/debug_info.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/pu_ir.h"

namespace {

using namespace be_ir_test;

// In the walks below, a type without E is passed through but does not receive D.
constexpr uint16_t E = TYB_DEBUG_NEEDED, D = TYB_DEBUG_PENDING;

TEST(DebugTypeWalk, MarksWhatANeededTypeNeeds) {
  start_unit();
  Free_Scope_Type_Lists();
  TY *i4 = BETYPE_TY(BETYPE_I4);
  TY *ptr = Make_Ptr_TY(i4);
  TY *arr = Make_Array_TY(ptr, 4, 4);
  arr->betype |= E;
  // The basic types are shared, so bits left on them by earlier work have to be cleared before the
  // walk is judged by them.
  i4->betype &= ~(E | D);
  ptr->betype &= ~(E | D);
  Debug_Type_Walk(arr, 1);
  EXPECT_TRUE(arr->betype & D);
  // The element is walked but, not being needed, not marked walked.
  EXPECT_FALSE(ptr->betype & D);
  ptr->betype |= E;
  // Cleared so that the second walk starts from an unmarked array. Only the element's E bit
  // differs from the first walk.
  arr->betype &= ~D;
  Debug_Type_Walk(arr, 1);
  EXPECT_TRUE(ptr->betype & D);
  // With every type sent to debug output the pointee is needed too.
  Debug_All_Types = true;
  TY *other = Make_Ptr_TY(BETYPE_TY(BETYPE_U2));
  Debug_Type_Walk(other, 1);
  EXPECT_TRUE(BETYPE_TY(BETYPE_U2)->betype & E);
  // The switch is global and would otherwise change the walk that follows.
  Debug_All_Types = false;
  // A type whose class members are still to come stops the walk.
  TY *pending = Make_Ptr_TY(BETYPE_TY(BETYPE_I8));
  pending->betype |= E;
  pending->attr2 |= TYA2_MEMBERS_PENDING;
  BETYPE_TY(BETYPE_I8)->betype &= ~(E | D);
  // Both the pointer and its pointee are marked needed, so only the pending members can explain
  // why the pointee stays unwalked.
  BETYPE_TY(BETYPE_I8)->betype |= E;
  Debug_Type_Walk(pending, 1);
  EXPECT_TRUE(pending->betype & D);
  EXPECT_FALSE(BETYPE_TY(BETYPE_I8)->betype & D);
}

TEST(ScopeTypeLists, SlotsGrowAndChunksFill) {
  start_unit();
  Init_Scope_Type_Lists();
  EXPECT_EQ(Scope_Type_List_Slots(), 512);
  std::vector<TY *> tys;
  for (int i = 0; i < 2045; ++i) {
    TY *t = New_TY(1, 0);
    t->kind = KIND_SCALAR;
    t->scope = 3;
    Add_To_Scope_Type_List(t);
    tys.push_back(t);
  }
  // A chunk holds 2044 entries, so 2045 of them take two chunks.
  EXPECT_EQ(Scope_Type_List_Count(3), 2045);
  EXPECT_EQ(Scope_Type_List_Chunks(3), 2) << "the 2045th TY starts a new chunk";
  EXPECT_TRUE(tys[0]->attr & TYA_SCOPE_LISTED);
  Add_To_Scope_Type_List(tys[0]);
  EXPECT_EQ(Scope_Type_List_Count(3), 2045) << "a listed TY is not listed again";
  TY *far = New_TY(1, 0);
  far->kind = KIND_SCALAR;
  far->scope = 700;
  Add_To_Scope_Type_List(far);
  // Scope 700 lies beyond the first 512 slots, so adding to it makes the table grow.
  EXPECT_EQ(Scope_Type_List_Slots(), 1024);
  Free_Scope_Type_Lists();
}

TEST(DebugNames, NumbersPerTableAndTheLocalTable) {
  Reset_Debug_Info();
  int a = Intern_Debug_Name("alpha");
  int b = Intern_Debug_Name("beta");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(Intern_Debug_Name("alpha"), 1);
  // A null name is accepted and interned like others: it gets a number, and asking again gives the
  // same one.
  int null_number = Intern_Debug_Name(nullptr);
  EXPECT_EQ(Intern_Debug_Name(nullptr), null_number);
  Push_Name_Table();
  // The pushed table does not see the outer "alpha", which is number 1, so the name gets a new
  // number.
  int local = Intern_Debug_Name("alpha");
  EXPECT_GT(local, null_number) << "the local table numbers on";
  Pop_Name_Table();
  EXPECT_EQ(Intern_Debug_Name("gamma"), local) << "the counter is back where the push left it";
  Init_Debug_Name_Formats();
  EXPECT_STREQ(Debug_Name_Format(false), "GS.%1d.%s");
  EXPECT_STREQ(Debug_Name_Format(true), "LS.%1d.%s");
  // Both formats open with three characters, "GS." or "LS.", ahead of the number.
  EXPECT_EQ(Debug_Name_Prefix_Length(), 3);
}

TEST(DebugQueues, LocalsVariablesAndFormals) {
  start_routine();
  Reset_Debug_Info();
  std::vector<ST *> sts;
  for (int i = 0; i < 300; ++i) sts.push_back(New_ST(0, 0));
  for (ST *st : sts) Queue_Debug_Local(st);
  int n = 0;
  For_Each_Queued_Local([&](ST *) { ++n; });
  EXPECT_EQ(n, 300);
  EXPECT_TRUE(Is_Queued_Local(sts[299]));
  Clear_Queued_Locals();
  EXPECT_FALSE(Is_Queued_Local(sts[0]));
  Queue_Debug_Var(sts[1]);
  EXPECT_TRUE(sts[1]->flags_c & C_DEBUG_QUEUED);
  Add_Debug_Formal(sts[2]);
  Add_Debug_Formal(sts[3]);
  // Formals come back last in, first out, and each call takes one off until null signals the end.
  EXPECT_EQ(Next_Debug_Formal(), sts[3]);
  EXPECT_EQ(Next_Debug_Formal(), sts[2]);
  EXPECT_EQ(Next_Debug_Formal(), nullptr);
  Debug_Link_List list{};
  Add_Debug_Link(&list, sts[4], nullptr, nullptr, 0);
  Add_Debug_Link(&list, nullptr, "text", nullptr, 1);
  EXPECT_EQ(list.count, 2);
  // The stored flags are not the bare argument: the symbol entry passed 0 holds 2, and the text
  // entry passed 1 holds 9.
  EXPECT_EQ(list.head->flags, 2u);
  EXPECT_EQ(list.tail->flags, 9u);
  EXPECT_TRUE(sts[4]->flags_b & 0x1000000);
}

TEST(DebugEmit, WithoutTheWriterDescribingEndsTheRun) {
  // Flushed before the fork, because freopen in the child would write out inherited buffers and
  // repeat the parent's output.
  std::fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    std::freopen("/dev/null", "w", stdout);
    start_unit();
    TY *t = BETYPE_TY(BETYPE_I4);
    Set_FETYPE_TY(21, t);
    t->betype |= E | D;
    Emit_File_Types(nullptr);
    // Reached only if Emit_File_Types returns, in which case status 0 fails the check for 4 below.
    // _exit also keeps the child from running the parent's exit handlers.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit status, so this must hold before the status is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 4);
}

}  // namespace
