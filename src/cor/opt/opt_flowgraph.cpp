/*
 * Gives a routine's blocks numbers, derives the edges between them and answers the reachability
 * and safety questions the passes ask. Every function here that deals with the graph works on the
 * one global OFG, so a single routine's graph exists at a time. Opt_Alloc_Flowgraph must come
 * first, as it sizes the tables; Check_Flowgraph then fills the edge lists, and the walks over
 * successors mean something only after that. The tables are indexed by block number, so they fit
 * the block list only as it stood when they were set up.
 */
#include "cor/opt/opt_flowgraph.h"

#include <algorithm>

#include "com/ir/acir.h"
#include "com/ir/betype.h"
#include "com/ir/cflow.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"

Opt_Flowgraph OFG;

namespace {

// Keeps succs and preds mirror images and enters an edge once, so a multiway branch naming one
// target three times still counts as one predecessor there.
void add_edge(int32_t a, int32_t b) {
  auto add = [](std::vector<int32_t> &l, int32_t v) {
    if (std::find(l.begin(), l.end(), v) == l.end()) l.push_back(v);
  };
  add(OFG.succs[(size_t)a], b);
  add(OFG.preds[(size_t)b], a);
}

// Answers -1 for a null block and for a stale number: the table slot must hold this very block,
// which rejects a block that is not in the numbered list.
int32_t number_of(const BB *b) {
  if (!b || b->number < 1 || b->number > OFG.n || OFG.bbs[(size_t)b->number] != b) return -1;
  return b->number;
}

}  // namespace

int32_t Opt_Alloc_Flowgraph() {
  OFG = Opt_Flowgraph{};
  int32_t n = 0;
  for (BB *b = PU().first_bb; b; b = b->next) b->number = ++n;
  OFG.n = n;
  // Two slots beyond n serve the dummies: with n = 3 the indices run 0..4, 0 being the entry and 4
  // the exit.
  OFG.bbs.assign((size_t)n + 2, nullptr);
  for (BB *b = PU().first_bb; b; b = b->next) OFG.bbs[(size_t)b->number] = b;
  OFG.preds.assign((size_t)n + 2, {});
  OFG.succs.assign((size_t)n + 2, {});
  OFG.deleted.assign((size_t)n + 2, 0);
  // Assumed until Check_Flowgraph meets a return block; before that check the flag says nothing
  // about the routine.
  OFG.exitless = true;
  OFG.built = true;
  return n;
}

void Opt_Free_Flowgraph() { OFG = Opt_Flowgraph{}; }

// Stops at the first unknown block kind, so after a positive answer the edges of that block and
// the later ones are missing, and exitless may still be true although a return follows.
int32_t Check_Flowgraph(int32_t n) {
  const int32_t exit_bb = n + 1;
  bool any_entry = false;
  for (int32_t i = 1; i <= n; ++i) {
    BB *b = OFG.bbs[(size_t)i];
    if (b->flags & BBF_ENTRY) {
      any_entry = true;
      add_edge(0, i);
    }
    auto edge_to = [&](const BB *t) {
      const int32_t k = number_of(t);
      if (k > 0) add_edge(i, k);
    };
    switch (b->kind) {
      case BB_GOTO:
      case BB_DOHEAD:
      case BB_DOTAIL:
        if (!(b->flags & BBF_REMOVED)) edge_to(b->target);
        break;
      case BB_LOGIF:
        // A conditional branch with equal arms is rewritten in the block itself, so the change
        // outlives the flowgraph.
        if (b->target == b->false_target) {
          b->kind = BB_GOTO;
          b->false_target = nullptr;
          edge_to(b->target);
        } else {
          edge_to(b->target);
          edge_to(b->false_target);
        }
        break;
      case BB_VARGOTO:
        for (BB *t : Vargoto_Successors(b)) edge_to(t);
        break;
      case BB_RETURN:
        add_edge(i, exit_bb);
        OFG.exitless = false;
        break;
      default:
        return i;
    }
  }
  // Without a flagged entry block the first block serves as the entry; otherwise walks from block
  // 0 would reach nothing.
  if (!any_entry && n >= 1) add_edge(0, 1);
  return -1;
}

bool Flowgraph_Is_Connected() {
  std::vector<char> seen((size_t)OFG.n + 2, 0);
  std::vector<int32_t> work{0};
  seen[0] = 1;
  while (!work.empty()) {
    const int32_t b = work.back();
    work.pop_back();
    for (int32_t s : OFG.succs[(size_t)b])
      if (s != OFG.n + 1 && !seen[(size_t)s]) {
        seen[(size_t)s] = 1;
        work.push_back(s);
      }
  }
  for (int32_t i = 1; i <= OFG.n; ++i)
    if (!seen[(size_t)i]) return false;
  return true;
}

// Lists blocks in preorder: with 1 leading to 2 and 3, and 2 to 4, the list is 1, 2, 4, 3.
void Build_DFS_List() {
  OFG.dfs.clear();
  std::vector<char> seen((size_t)OFG.n + 2, 0);
  // Depth first from each entry block, successors in list order; an
  // explicit stack keeps deep graphs off the native one.
  for (int32_t e : OFG.succs[0]) {
    if (seen[(size_t)e]) continue;
    std::vector<std::pair<int32_t, size_t>> stack{{e, 0}};
    seen[(size_t)e] = 1;
    OFG.dfs.push_back(e);
    while (!stack.empty()) {
      auto &[b, next] = stack.back();
      const auto &ss = OFG.succs[(size_t)b];
      if (next >= ss.size()) {
        stack.pop_back();
        continue;
      }
      const int32_t s = ss[next++];
      if (s == OFG.n + 1 || seen[(size_t)s]) continue;
      seen[(size_t)s] = 1;
      OFG.dfs.push_back(s);
      // The push may reallocate the stack and leave b and next dangling, so it must stay their
      // last use in the round; next was already advanced through the reference.
      stack.push_back({s, 0});
    }
  }
}

void Opt_Remove_Edge(int32_t from, int32_t to) {
  auto drop = [](std::vector<int32_t> &l, int32_t v) { l.erase(std::remove(l.begin(), l.end(), v), l.end()); };
  drop(OFG.succs[(size_t)from], to);
  drop(OFG.preds[(size_t)to], from);
}

int Is_Unsafe_INS(int opcode, const INS *ins, const INS *tree_ins) {
  // Done where it did not run, it would raise flags the routine may read.
  if (Opcode_Keeps_Fenv_Order(opcode)) return 1;
  switch (opcode) {
    case OP_IDIV:
    case OP_IMOD:
    case OP_UDIV:
    case OP_UMOD: {
      const INS *d = ins ? ins : tree_ins;
      const TN *divisor = d && d->count > 1 ? d->ops[1] : nullptr;
      // Unsafe unless the divisor is a literal whose value is known and nonzero; a missing operand
      // also counts as unsafe.
      return divisor && (divisor->flags & TN_LIT) && (divisor->flags & TN_HAS_VALUE) && divisor->value != 0 ? 0 : 1;
    }
    case OP_RANGECHK:
    case OP_NULLCHK:
    case OP_ZEROCHK:
    case OP_CLOAD:
      return 1;
    default:
      break;
  }
  if (opcode >= OP_FDIVSSS && opcode <= OP_FDIVDDD) {
    const INS *d = ins ? ins : tree_ins;
    const TN *divisor = d && d->count > 1 ? d->ops[1] : nullptr;
    const ND *t = divisor ? TN_Value_Node(divisor) : nullptr;
    TCON c;
    // The masks drop the sign bit so that negative zero counts as zero: an R4 pattern 0x80000000
    // is nonzero as a word but masks to 0, and the division stays unsafe.
    if (t && Is_Const_Node(t, &c) && (c.betype == BETYPE_R4 || c.betype == BETYPE_R8) &&
        (c.value[0] != 0 || (c.betype == BETYPE_R8 && (c.value[1] & 0x7fffffffu) != 0)) &&
        !(c.betype == BETYPE_R4 && (c.value[0] & 0x7fffffffu) == 0))
      return 0;
    return 1;
  }
  return 0;
}

std::vector<bool> Opt_Reachable_Blocks() {
  std::vector<bool> r((size_t)OFG.n + 2, false);
  std::vector<int32_t> work{0};
  r[0] = true;
  while (!work.empty()) {
    const int32_t b = work.back();
    work.pop_back();
    for (int32_t s : OFG.succs[(size_t)b])
      if (s <= OFG.n && !r[(size_t)s] && !(s < (int32_t)OFG.deleted.size() && OFG.deleted[(size_t)s])) {
        r[(size_t)s] = true;
        work.push_back(s);
      }
  }
  return r;
}

ND *TN_To_Node(const TN *tn) {
  if (!tn) return nullptr;
  if (!(tn->flags & TN_LIT)) return tn->definer ? tn->definer->source : nullptr;
  if (!(tn->flags & TN_HAS_VALUE)) return nullptr;
  return Make_Int_Const_Node(tn->value, tn->size > 4 ? BETYPE_I8 : BETYPE_I4);
}

int64_t OPT_Work_Space(int32_t memlimit) {
  // Limits outside 1..2047 count as 2047, and 5 megabytes are held back: 0 gives 2042 * 1048576 =
  // 2141192192 bytes, while 3 gives a negative figure.
  const int64_t m = memlimit < 1 || memlimit > 2047 ? 2047 : memlimit;
  return (m - 5) * 1048576;
}

int64_t MGO_Work_Space(int32_t blocks, int32_t tns) { return 3 * (int64_t)blocks * tns; }
