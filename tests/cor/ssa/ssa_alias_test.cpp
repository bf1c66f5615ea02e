// Alias answers and memory dependences on hand-built accesses: constant
// offsets from one address, named globals, the stack against a pointer
// parameter, calls; the dependence of a load through a join, and around a
// loop where the address changes on the way back.
#include "cor/ssa/ssa_alias.h"

#include <gtest/gtest.h>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/cfg_graph.h"
#include "com/ir/opcodes.h"
#include "com/irb/irb.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memdep.h"
#include "cor/ssa/ssa_memory.h"

namespace {

using namespace be_ir_test;

// Appends to the end of block i, so the order of calls is the order of instructions. The stores
// below pass the value, the address and the offset as a, b and c, and a fresh TN as result.
INS *op3(Graph &g, int i, int opcode, TN *result, TN *a, TN *b, TN *c) {
  INS *x = Gen_INS(3);
  x->opcode = opcode;
  x->result = result;
  x->ops[0] = a;
  x->ops[1] = b;
  x->ops[2] = c;
  Add_INS_To_BB(false, g.bb[(size_t)i], x);
  return x;
}

// TN_PARM is what sets this TN apart from the plain ones New_TN gives; the cases about pointer
// parameters rest on it.
TN *param() {
  TN *t = New_TN(4, false, false);
  t->flags |= TN_PARM;
  return t;
}

// Call this only once the blocks of the Graph are complete. Each call replaces the global ctxt, so
// CNode pointers taken after an earlier call are dead.
void build_graph(const char *name) {
  // Rebuilt in place, so the object keeps its address but no nodes or blocks of the previous
  // routine. The memory bases and alias state live outside it and need their own resets.
  ctxt.~SSA_Context();
  new (&ctxt) SSA_Context();
  ctxt.routine = name;
  reset_memory_bases();
  reset_alias_state();
  build_bb_info();
  build_nodes();
  // A failed ASSERT leaves only this function; the calling test still runs on.
  ASSERT_EQ(ssa_unsupported_reason(), nullptr);
}

// The stack pointer of the routine: a TN the graph does not follow.
struct Stack_Pointer {
  // Read before the constructor body overwrites the global, which lets the destructor put the old
  // TN back. An instance must outlive the queries that depend on the frame.
  TN *saved = Irb_TNs().stack;
  TN *sp = New_TN(4, false, false);
  Stack_Pointer() { Irb_TNs().stack = sp; }
  ~Stack_Pointer() { Irb_TNs().stack = saved; }
};

TEST(SsaAlias, AnswersOfOneBlocksAccesses) {
  Graph g(1);
  Stack_Pointer sp;
  TN *p = param(), *q = param(), *v = New_TN(4, false, false);
  TN *lit0 = Gen_Lit_TN(0, 4), *lit2 = Gen_Lit_TN(2, 4), *lit4 = Gen_Lit_TN(4, 4), *lit16 = Gen_Lit_TN(16, 4);
  TN *g_sym = Gen_Sym_Lit_TN("g", false), *g4_sym = Gen_Sym_Lit_TN("((g)+4)", false);
  TN *h_sym = Gen_Sym_Lit_TN("h", false);
  TN *hi_g = New_TN(4, false, false), *hi_h = New_TN(4, false, false);
  // Indexes into m, in the order the accesses are emitted below with the OP_LOADHI left out. A new
  // access needs its name at the same position here.
  enum { P0, P4, P2, P0_AGAIN, STACK16, Q0, G, H, G4, CALL, COUNT };
  g.ins(0, OP_LOAD, New_TN(4, false, false), p, lit0);
  g.ins(0, OP_LOAD, New_TN(4, false, false), p, lit4);
  g.ins(0, OP_LOADHALF, New_TN(4, false, false), p, lit2);
  g.ins(0, OP_LOAD, New_TN(4, false, false), p, lit0);
  op3(g, 0, OP_STORE, New_TN(4, false, false), v, sp.sp, lit16);
  g.ins(0, OP_LOAD, New_TN(4, false, false), q, lit0);
  g.ins(0, OP_LOADHI, hi_g, g_sym);
  g.ins(0, OP_LOAD, New_TN(4, false, false), hi_g, g_sym);
  g.ins(0, OP_LOADHI, hi_h, h_sym);
  g.ins(0, OP_LOAD, New_TN(4, false, false), hi_h, h_sym);
  op3(g, 0, OP_STORE, New_TN(4, false, false), v, hi_g, g4_sym);
  g.ins(0, OP_CALL, New_TN(4, false, false), g_sym);
  g.ret(0);
  build_graph("accesses");
  std::vector<CNode *> m;
  // Block 0 of the Graph is block 1 of ctxt, because number 0 there is the exit pseudo-block.
  for (CNode *n : ctxt.blocks[1].nodes)
    if (n->opcode != OP_LOADHI) m.push_back(n);
  ASSERT_EQ(m.size(), (size_t)COUNT);
  struct Case {
    int t, p, want;
    const char *why;
  } cases[] = {
      {P4, P0, ALIAS_NONE, "p+4 and p+0, four bytes each"},
      {P2, P0, ALIAS_PARTIAL, "a half word at p+2 inside the word at p+0"},
      {P0_AGAIN, P0, ALIAS_MATCH, "the same address and size"},
      {P0, P0, ALIAS_MATCH, "the same node"},
      {STACK16, P0, ALIAS_NONE, "the routine's frame against a pointer parameter"},
      {Q0, P0, ALIAS_INTERFERE, "two pointer parameters of unknown type"},
      {H, G, ALIAS_NONE, "two different globals"},
      {G4, G, ALIAS_NONE, "g+4 and g through the same high part"},
      {STACK16, G, ALIAS_INTERFERE, "the frame against a global without types"},
      {CALL, P0, ALIAS_INTERFERE, "a call touches anything"},
      {CALL, STACK16, ALIAS_INTERFERE, "a call may reach the frame"},
  };
  // Each pair is put to both entry points with the arguments swapped, so an answer that depends on
  // the order of asking fails. For P2 against P0 the bytes are 2..3 within 0..3; for P4 they are
  // 4..7, which share none.
  for (const Case &c : cases) {
    EXPECT_EQ(get_alias_result2(m[(size_t)c.t], m[(size_t)c.p]), c.want) << c.why;
    EXPECT_EQ(alias_result(m[(size_t)c.p], m[(size_t)c.t]), c.want) << c.why << " (asked the other way)";
  }
  // Conflict needs more than overlap: these two loads match exactly, yet neither writes. In the
  // next two lines one access is a store, and the alias answer decides.
  EXPECT_FALSE(mem_nodes_conflict(m[P0], m[P0_AGAIN])) << "two loads never conflict";
  EXPECT_TRUE(mem_nodes_conflict(m[STACK16], m[G]));
  EXPECT_FALSE(mem_nodes_conflict(m[STACK16], m[P0]));
  // The nearest earlier load of the same bytes (bit 16 + 4r + k: result r
  // with a node of kind k ends the search; bit 4r + k fails it).
  const uint32_t load_match = 1u << (16 + 4 * ALIAS_MATCH + ACCESS_LOAD);
  EXPECT_EQ(prev_matching_mem_node(m[P0_AGAIN], m[P0_AGAIN], load_match), m[P0]) << "past p+2 and p+4";
  // The walk starts above the first argument and compares with the second. From Q0 it passes the
  // frame store, whose result ALIAS_NONE has no bit in the mask, and may then end on the reference
  // node itself.
  EXPECT_EQ(prev_matching_mem_node(m[Q0], m[P0_AGAIN], load_match), m[P0_AGAIN]);
  const uint32_t fail_on_store = 1u << (4 * ALIAS_NONE + ACCESS_STORE);
  EXPECT_EQ(prev_matching_mem_node(m[Q0], m[P0_AGAIN], load_match | fail_on_store), nullptr)
      << "the frame store comes first and fails the search";
}

TEST(SsaAlias, ParsesSymbolAddresses) {
  start_unit();
  reset_memory_bases();
  struct Case {
    const char *text, *base;
    int32_t offset;
  } cases[] = {{"x", "x", 0}, {"x+8", "x", 8}, {"((x)+12)", "x", 12}, {"((x)-4)", "x", -4},
               {"x@tprel", "x", 0}, {"a.b$c+0", "a.b$c", 0}};
  for (const Case &c : cases) {
    // A value no case expects, so the cases with offset 0 show that the parser really wrote it.
    int32_t off = 99;
    const Mem_Base *b = parse_symbol_address(c.text, &off);
    ASSERT_NE(b, nullptr) << c.text;
    EXPECT_EQ(b->name, c.base) << c.text;
    EXPECT_EQ(off, c.offset) << c.text;
  }
  int32_t off;
  for (const char *bad : {"x+", "x*2", "((x)+4]", "-4", ""}) EXPECT_EQ(parse_symbol_address(bad, &off), nullptr) << bad;
  EXPECT_EQ(parse_symbol_address("x+8", &off), parse_symbol_address("x", &off)) << "one record per object";
  // Unlike the parser, which returns the record of x and hands back 8 separately, this gives the
  // whole text a record of its own that points to x.
  const Mem_Base *plus = new_lit_string("x+8");
  EXPECT_EQ(plus->base, new_lit_string("x"));
  EXPECT_EQ(plus->offset, 8);
  EXPECT_TRUE(new_lit_string("..LNst3")->flags & MB_CONST_DATA);
}

// B0: store [p] ; if goto B1 else B2.  B1: store [p+4] (or [p]).  B2: -.
// B3: load [p].
struct Diamond_Stores {
  // Members are built in this order and destroyed in reverse, so the stack TN is restored before g
  // goes away.
  Graph g{4};
  Stack_Pointer sp;
  TN *p = param(), *v = New_TN(4, false, false), *c = New_TN(4, false, false);
  explicit Diamond_Stores(int offset_in_b1) {
    TN *lit0 = Gen_Lit_TN(0, 4);
    op3(g, 0, OP_STORE, New_TN(4, false, false), v, p, lit0);
    g.logif(0, c, 3, lit0, 1, 2);
    op3(g, 1, OP_STORE, New_TN(4, false, false), v, p, Gen_Lit_TN(offset_in_b1, 4));
    g.go(1, 3);
    g.go(2, 3);
    g.ins(3, OP_LOAD, New_TN(4, false, false), p, lit0);
    g.ret(3);
    build_graph("diamond");
  }
  // Takes ctxt numbers, one above the B numbers: B0 is 1 and B3 is 4. A block without nodes makes
  // at() throw.
  CNode *first(int block) { return ctxt.blocks[(size_t)block].nodes.at(0); }
};

TEST(SsaMemDep, LoadAfterAJoinFindsTheStoresOfBothPaths) {
  {
    // With offset 4 the store in B1 writes bytes 4..7 and the load reads 0..3, so the search
    // passes it and both paths reach the store in B0.
    Diamond_Stores d(4);
    Dep_Search s;
    const Mem_Dep *dep = mem_dependence(s, d.first(4));
    ASSERT_NE(dep, nullptr);
    ASSERT_EQ(dep->kind, DEP_JOIN);
    ASSERT_EQ(dep->edges.size(), 1u) << "both paths end at the entry's store: one entry";
    ASSERT_NE(dep->edges[0], nullptr);
    EXPECT_EQ(dep->edges[0]->found, d.first(1));
    EXPECT_EQ(dep->edges[0]->alias, ALIAS_MATCH);
    EXPECT_TRUE(same_dependences(dep));
  }
  {
    // With offset 0 the store in B1 covers the loaded word and ends its path there, while the path
    // through B2 still reaches B0. Entries follow the order of the edges into the join.
    Diamond_Stores d(0);
    Dep_Search s;
    const Mem_Dep *dep = mem_dependence(s, d.first(4));
    ASSERT_NE(dep, nullptr);
    ASSERT_EQ(dep->kind, DEP_JOIN);
    ASSERT_EQ(dep->edges.size(), 2u);
    EXPECT_EQ(dep->edges[0]->found, d.first(2)) << "the store on the first path";
    EXPECT_EQ(dep->edges[1]->found, d.first(1));
    EXPECT_FALSE(same_dependences(dep));
    // Forward from the entry's store: the first path overwrites it, the
    // second reads it.
    const Mem_Dep *fwd = mem_dependence(s, d.first(1));
    ASSERT_NE(fwd, nullptr);
    ASSERT_EQ(fwd->kind, DEP_JOIN);
    ASSERT_EQ(fwd->edges.size(), 2u);
    EXPECT_EQ(fwd->edges[0]->found, d.first(2));
    EXPECT_EQ(fwd->edges[1]->found, d.first(4));
  }
}

// B0: a = p; goto B1.  B1: x = load [a]; store [a] = x; a = a + 4;
// if goto B1 else B2.  B2: return.
TEST(SsaMemDep, AroundALoopTheAddressHasChanged) {
  Graph g(3);
  Stack_Pointer sp;
  TN *p = param(), *a = New_TN(4, false, false), *x = New_TN(4, false, false), *c = New_TN(4, false, false);
  TN *lit0 = Gen_Lit_TN(0, 4);
  g.ins(0, OP_COPY, a, p);
  g.go(0, 1);
  g.ins(1, OP_LOAD, x, a, lit0);
  op3(g, 1, OP_STORE, New_TN(4, false, false), x, a, lit0);
  // If p is 100, the first pass stores bytes 100..103 and the second loads 104..107. Both name a
  // with offset 0, so comparing operands alone would wrongly call them equal.
  g.ins(1, OP_IADD, a, a, Gen_Lit_TN(4, 4));
  g.logif(1, c, 3, lit0, 1, 2);
  g.ret(2);
  build_graph("loop");
  CNode *load = ctxt.blocks[2].nodes[0], *store = ctxt.blocks[2].nodes[1];
  Dep_Search s;
  const Mem_Dep *dep = mem_dependence(s, load);
  ASSERT_NE(dep, nullptr);
  ASSERT_EQ(dep->kind, DEP_JOIN);
  ASSERT_EQ(dep->edges.size(), 2u);
  // A path that finds no access leaves a null entry, and the entry keeps its place in the list;
  // test for null before reading one.
  EXPECT_EQ(dep->edges[0], nullptr) << "nothing stores before the loop";
  ASSERT_NE(dep->edges[1], nullptr);
  EXPECT_EQ(dep->edges[1]->found, store) << "the last iteration's store";
  EXPECT_TRUE(dep->edges[1]->address_changed);
  EXPECT_NE(dep->edges[1]->alias, ALIAS_MATCH) << "a[i-1] is not a[i]";
  // Within the iteration the store writes what the load read.
  const Mem_Dep *fwd = find_mem_dependence(s, load, load, 1);
  ASSERT_NE(fwd, nullptr);
  EXPECT_EQ(fwd->found, store);
  EXPECT_EQ(fwd->alias, ALIAS_MATCH);
  EXPECT_FALSE(fwd->address_changed);
}

}  // namespace
