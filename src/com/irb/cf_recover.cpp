// Conditional jumps that skip just one more conditional jump
// (if (a) goto L; if (b) goto M; L:) are joined into one jump on a
// short-circuit condition (if (!a && b) goto M; L:).  Each window of
// three statements is printed as it is examined.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "com/ir/print/tree_print.h"
#include "com/ir/tree.h"
#include "com/irb/scalar_cleanup.h"

namespace {

bool two_kid_if(const ND *n) { return n->opcode == TO_LOGIF && n->nkids == 2; }

bool goto_label(const ND *n) { return n->opcode == TO_GOTO && n->nkids == 1 && Kid(n, 0)->opcode == TK_LABEL; }

// The window at kid k: 0..6 as it fails (or 7 for a label third), after
// joining the two jumps when the label is the first one's target.
int recover_window(ND *seq, uint32_t k) {
  ND *a = Kid(seq, k), *b = Kid(seq, k + 1), *c = Kid(seq, k + 2);
  if (a->opcode != TO_LOGIF) return 0;
  if (a->nkids != 2) return 1;
  if (!goto_label(Kid(a, 1))) return 2;
  if (b->opcode != TO_LOGIF) return 3;
  if (!two_kid_if(b)) return 4;
  if (Kid(b, 1)->opcode != TO_GOTO) return 5;
  if (c->opcode != TK_LABEL) return 6;
  if (c->st == Kid(Kid(a, 1), 0)->st) {
    std::printf("recover_cfops DONE\n");
    ND *skip = Fold_Node_1(TO_CFNOT, Kid(a, 0), a->line);
    ND *both = Fold_Node_2(TO_CFAND, skip, Kid(b, 0), b->line);
    *Kid(b, 0) = *both;
    *a = *Static_Nil();
  }
  return 7;
}

}  // namespace

void recover_cfops(ND *root) {
  for (ND *seq : Sequences_Inside_Out(root, true, 4)) {
    for (uint32_t k = 0; k + 4 <= seq->nkids; ++k) {
      XPRINT(Kid(seq, k), "REC-CF a");
      XPRINT(Kid(seq, k + 1), "REC-CF b");
      XPRINT(Kid(seq, k + 2), "REC-CF c");
      const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(Kid(seq, k)));
      const int r = recover_window(seq, k);
      std::printf("recover_cfops %x r=%d\n", address, r);
    }
  }
  std::fflush(stdout);
}
