// Nested assignments whose inner value reads its own target
// (p = x = x * 2 + y): the value is computed into a temporary first, so
// that the inner variable's old and new values need not live together.
#include <vector>

#include "com/ir/frame.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "com/irb/scalar_cleanup.h"

namespace {

bool reads(const ND *value, const ST *x) {
  std::vector<const ND *> work{value};
  while (!work.empty()) {
    const ND *n = work.back();
    work.pop_back();
    if (n->opcode == TK_ID && n->st == x) return true;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return false;
}

}  // namespace

void Split_Self_Assignments(ND *root) {
  std::vector<ND *> work{root};
  while (!work.empty()) {
    ND *n = work.back();
    work.pop_back();
    if (n->opcode == TO_LET && n->nkids == 2 && Kid(n, 1)->opcode == TO_LET && Kid(n, 1)->nkids == 2) {
      ND *inner = Kid(n, 1);
      ND *x = Kid(inner, 0);
      ND *e = Kid(inner, 1);
      TY *ty = Tree_TY(e);
      if (ID_Can_Be_Radical(x) && ty && reads(e, x->st)) {
        const int32_t line = n->line;
        ND *t = Gen_Radical_Var(ty);
        ND *first = Make_Node_2(TO_LET, t, e, line);
        ND *again = Make_Node_2(TO_LET, Kid(n, 0), Make_Node_2(TO_LET, x, t, line), line);
        *n = *Make_Node_2(TO_COMMA, first, again, line);
        // The value may hold further nested assignments.
        work.push_back(Kid(Kid(n, 0), 1));
        continue;
      }
    }
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
}
