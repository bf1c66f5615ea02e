// Section names of the storage segments, byte-string constants in data,
// and the element access trees and small services of the IR core.
#include "com/ir/sections.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/elem_access.h"
#include "com/ir/ir_services.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/tree_type.h"

namespace {

using namespace be_ir_test;

// The mapping is not one to one: segments 8 and 11 both give .rodata. The second argument is a
// symbol that may override the segment, and null means the segment alone decides.
TEST(Sections, NamesBySegmentAndThreadLocalData) {
  start_unit();
  struct Case {
    int segment;
    const char *want;
  };
  const Case cases[] = {{7, ".data"}, {9, ".rodata1"}, {14, ".lcomm"}, {8, ".rodata"}, {11, ".rodata"}};
  for (const Case &c : cases) EXPECT_STREQ(Seg_Section_Name(c.segment, nullptr), c.want) << c.segment;
  ST tls{};
  // With A_TLS set on the symbol, segment 7 no longer gives .data but a complete .section
  // directive, with its flags and type included.
  tls.flags_a = A_TLS;
  EXPECT_STREQ(Seg_Section_Name(7, &tls), ".section\t.tdata,\"awT\",@progbits");
  // The alignment is 4 until the trace flag is set and 8 after it, so the two checks cannot change
  // places.
  EXPECT_EQ(Default_Word_Align(), 4);
  set_trace_flag(-6, 14);
  EXPECT_EQ(Default_Word_Align(), 8);
}

// The expected outcome ends the process, so each segment number is tried in a forked child. The
// parent reads the result from the exit status.
TEST(Sections, ASmallDataSegmentIsAnInternalErrorNotASectionName) {
  for (int segment : {12, 13}) {
    // Output still buffered at the fork would exist in both processes and could appear twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      std::freopen("/dev/null", "w", stderr);
      start_unit();
      std::printf("%s\n", Seg_Section_Name(segment, nullptr));
      // Reaching this point means that a name came back. Status 0 makes the parent's check fail,
      // and _exit keeps the child from going on with the remaining tests.
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal does not count as the expected internal error; it has to exit by
    // itself with a nonzero status.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0) << "segment " << segment;
  }
}

// The length 6 takes in the terminating zero of "hello".
TEST(Sections, IdenticalByteStringsShareOneConstantWrittenOnce) {
  start_routine();
  ST *a = nullptr, *b = nullptr;
  std::string data = capture_data([&] {
    a = Const_String_ST(6, "hello");
    b = Const_String_ST(6, "hello");
  });
  EXPECT_EQ(a, b);
  EXPECT_EQ(ST_seg(a), 7);
  // find and rfind agree when .data occurs no more than once. The .ascii check below then shows
  // that the bytes were really written.
  EXPECT_EQ(data.find(".data"), data.rfind(".data")) << data;
  EXPECT_NE(data.find(".ascii"), std::string::npos) << data;
}

TY *int_ty() { return BETYPE_TY(BETYPE_I4); }

// Places struct members back to back without alignment padding: an int[3] followed by a double
// puts the double at offset 12 and gives size 20. Union members are all at offset 0. Each field is
// named "m", so printed trees differ only by offset and index.
TY *struct_of(std::initializer_list<TY *> members, bool is_union = false) {
  TY *s = New_TY_Of_Kind(0, 41, KIND_STRUCT);
  Alloc_TY_Ext(s);
  if (is_union) s->attr2 |= TYA2_UNION;
  FLD *last = nullptr;
  int32_t ofst = 0;
  for (TY *m : members) {
    // Add_TY_Field takes the preceding field in order to link the new one behind it, so last has
    // to be carried from one member to the next.
    last = Add_TY_Field(last, s, m, FLD_FIELD, "m", is_union ? 0 : ofst);
    ofst += m->size;
  }
  s->size = ofst;
  return s;
}

std::string expr(const ND *t) {
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  Print_Expr_C(f, t, 1);
  std::fclose(f);
  // open_memstream makes buf and len valid at a flush or close, so the copy comes after fclose.
  // The buffer belongs to the caller and is freed here.
  std::string s(buf, len);
  std::free(buf);
  return s;
}

TEST(ElementAccess, ScalarCountsAndAccessTrees) {
  start_routine();
  TY *arr3 = Make_Array_TY(int_ty(), 3, 4);
  TY *dbl = BETYPE_TY(BETYPE_R8);
  TY *s = struct_of({arr3, dbl});
  EXPECT_EQ(Scalar_Count(s), 4);
  TY *u = struct_of({int_ty(), Make_Array_TY(int_ty(), 2, 4)}, true);
  // The members hold one and two scalars. The count is 2, that of the larger member, not the sum
  // 3.
  EXPECT_EQ(Scalar_Count(u), 2);
  EXPECT_EQ(First_Scalar_Leaf(s), int_ty());
  ST *v = New_ST(0, 0);
  v->name = "v";
  v->ty = s;
  ND *id = Make_ID_Node(v);
  // Element 2 is the third int of the array; element 3 the double.
  EXPECT_EQ(expr(Nth_Scalar_Elem_Tree(2, id)), "v.m@0[2]");
  EXPECT_EQ(expr(Nth_Scalar_Elem_Tree(3, id)), "v.m@12");
  // The struct has the scalars 0 to 3, so 4 is the first index past the end and gives null.
  EXPECT_EQ(Nth_Scalar_Elem_Tree(4, id), nullptr);
  // The last scalar of a struct that ends in an array is its element 0.
  TY *t = struct_of({dbl, arr3});
  // The ID node made earlier is used again; the tree follows the type the symbol has now. The
  // double fills bytes 0 to 7, so the array starts at 8.
  v->ty = t;
  EXPECT_EQ(expr(Scalar_Elem_Tree(id)), "v.m@8[0]");
  EXPECT_STREQ(ID_Name(id), "v");
  v->username = "user_v";
  // The user name is found through the address node above the ID.
  EXPECT_STREQ(ID_Username(Make_Node_1(TO_ADDR, id, 1)), "user_v");
  EXPECT_EQ(Is_Unmangled_Name("_ZN3foo3barEv"), 0);
  EXPECT_EQ(Is_Unmangled_Name("_ZSt4cout"), 0);
  // The test is narrower than its name: _Z3fooi, the mangled foo(int), also gives 1, while the _ZN
  // and _ZSt forms above give 0.
  EXPECT_EQ(Is_Unmangled_Name("_Z3fooi"), 1);
  EXPECT_EQ(Is_Unmangled_Name("main"), 1);
}

TEST(IrServices, EvaluationOfTnsInTheCurrentBlock) {
  start_routine();
  Irb = IRB_State{};
  // Makes a TN together with the instruction that computes it. The definer link is what lets an
  // evaluation walk from a TN back to its operands; one-operand instructions pass null for b.
  auto def = [](int opcode, TN *a, TN *b) {
    TN *r = New_TN(4, false, false);
    INS *ins = Gen_INS(2);
    ins->opcode = opcode;
    ins->result = r;
    ins->ops[0] = a;
    ins->ops[1] = b;
    r->definer = ins;
    return r;
  };
  // Builds (3 + 4) * 2, with the 4 coming from a load of a literal, so folding has to pass through
  // three definitions to reach 14.
  TN *sum = def(OP_IADD, Gen_Lit_TN(3, 4), def(OP_ILDLIT, Gen_Lit_TN(4, 4), nullptr));
  TN *r = TN_Eval_In_BB(def(OP_IMPY, sum, Gen_Lit_TN(2, 4)), 0);
  ASSERT_TRUE(r->flags & TN_LIT);
  EXPECT_EQ(r->value, 14);
  // A chain of more than ten copies is followed ten steps only.
  TN *t = Gen_Lit_TN(1, 4);
  std::vector<TN *> chain;
  for (int i = 0; i < 12; ++i) chain.push_back(t = def(OP_COPY, t, nullptr));
  // The walk starts at chain[11]. chain[0] is itself a copy of the literal 1, so the result stops
  // one step short of the constant.
  EXPECT_EQ(TN_Eval_In_BB(chain.back(), 0), chain[0]);
  TN *opaque = New_TN(4, false, false);
  // Nothing defines opaque here, so the sum cannot become a literal.
  EXPECT_EQ(TN_Eval_In_BB(def(OP_IADD, opaque, Gen_Lit_TN(1, 4)), 0)->flags & TN_LIT, 0u);
}

TEST(IrServices, PhasesSymbolsAndMarkedEntries) {
  // Push_Phase returns the number that was current before, Pop_Phase the one being left. The
  // global starts from 0 so that the first push has a known result.
  Cur_Phase_Number = 0;
  EXPECT_EQ(Push_Phase(2), 0);
  EXPECT_EQ(Push_Phase(5), 2);
  EXPECT_EQ(Pop_Phase(), 5);
  EXPECT_EQ(Cur_Phase_Number, 2);
  EXPECT_EQ(Pop_Phase(), 2);
  Sym_Operand a{1, 0, "buf+8"}, b{1, 0, "(buf)+20"}, c{1, 0, "other+8"}, n1{3, 4, nullptr}, n2{3, 10, nullptr};
  int64_t diff = 0;
  EXPECT_EQ(Same_Symbol_Offset(&a, &b, &diff), 1);
  // The difference is the second offset minus the first, 20 - 8 = 12; the parentheses around buf
  // do not make it another symbol. The numeric operands below give 10 - 4 = 6 in the same way.
  EXPECT_EQ(diff, 12);
  EXPECT_EQ(Same_Symbol(&a, &c), 0);
  EXPECT_EQ(Same_Symbol_Offset(&n1, &n2, &diff), 1);
  EXPECT_EQ(diff, 6);
  EXPECT_EQ(Same_Symbol(&a, &n1), 0);
  // The entries are declared from last to first so that each can point to its successor: e1, e2,
  // e3, with only e2 marked.
  Marked_Entry e3{nullptr, 0, nullptr}, e2{nullptr, 0x20, &e3}, e1{nullptr, 0, &e2};
  EXPECT_EQ(Single_Marked_Entry(&e1), nullptr) << "only under debug flag 151";
  set_trace_flag(-6, 151);
  EXPECT_EQ(Single_Marked_Entry(&e1), &e2);
  e3.flags = 0x20;
  // With e2 and e3 both marked there is no single entry any more, and the result is null.
  EXPECT_EQ(Single_Marked_Entry(&e1), nullptr);
}

}  // namespace
