// Hand-built control-flow graphs for the block tests: blocks in list
// order, the first an entry block.
#pragma once

#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/be_list.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"

namespace be_ir_test {

struct Graph {
  std::vector<BB *> bb;
  explicit Graph(int n) {
    start_routine();
    Irb = IRB_State{};
    for (int i = 0; i < n; ++i) bb.push_back(New_BB());
    bb[0]->flags |= BBF_ENTRY;
  }
  // Whoever builds the edge lists releases them; a test that builds them
  // and inspects the result leaves that to the graph.
  ~Graph() {
    ARY_Free_List(&CFG_Succs);
    ARY_Free_List(&CFG_Preds);
  }
  // `count` instructions without operands.
  void work(int i, int count = 1) {
    for (int k = 0; k < count; ++k) Add_INS_To_BB(false, bb[i], Gen_INS(0));
  }
  // One instruction result := opcode(a, b).
  INS *ins(int i, int opcode, TN *result, TN *a, TN *b = nullptr) {
    INS *x = Gen_INS(2);
    x->opcode = opcode;
    x->result = result;
    x->ops[0] = a;
    x->ops[1] = b;
    Add_INS_To_BB(false, bb[i], x);
    return x;
  }
  void go(int i, int t) {
    bb[i]->kind = BB_GOTO;
    bb[i]->target = bb[t];
  }
  void logif(int i, TN *l, int cond, TN *r, int t, int f) {
    BB *b = bb[i];
    b->kind = BB_LOGIF;
    b->left = l;
    b->right = r;
    b->cond = cond;
    b->target = bb[t];
    b->false_target = bb[f];
  }
  void ret(int i) { bb[i]->kind = BB_RETURN; }
  // Keeps the clean-up from merging the block into its predecessor.
  void keep(int i) {
    ST *l = New_Label_ST();
    l->flags_c |= C_ADDR_TAKEN;
    bb[i]->label = l;
  }
  std::vector<BB *> list() const {
    std::vector<BB *> v;
    for (BB *b = PU().first_bb; b; b = b->next) v.push_back(b);
    return v;
  }
  // The list as indices of `bb`.
  std::vector<int> order() const {
    std::vector<int> v;
    for (BB *b = PU().first_bb; b; b = b->next)
      for (size_t i = 0; i < bb.size(); ++i)
        if (bb[i] == b) v.push_back((int)i);
    return v;
  }
};

}  // namespace be_ir_test
