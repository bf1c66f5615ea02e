// Loop twisting: a small count-register loop whose top block ends in a
// conditional branch is laid out again so that the count-register branch
// closes a copy of the loop that starts after the top's test.  The top
// jumps to a copy of itself (bm) that ends in the count branch to a block
// with the top's test (bt), followed by copies of the rest of the loop;
// when the count runs out, a block with the top's own test (bx) leads into
// the original rest of the loop, which now leaves it.  Runs only under
// debug flag -6/60, after every block has its registers.
#include "pwr/cor/peephole.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "com/driver/context.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/emit.h"
#include "cor/ra/global_bindings.h"
#include "pwr/cor/mop_codes.h"

namespace {

constexpr int MAP_MAX = 50;     // blocks one twist copies
constexpr int SMALL_LIMIT = 20;  // instructions of a small loop

struct Copy_Map {
  BB *from[MAP_MAX];
  BB *to[MAP_MAX];
  int n = 0;
};

int32_t next_number;
bool dump_on;

bool is_label_branch(int op) { return op == MOP_b || op == MOP_bc || op == MOP_bcctrnz || op == MOP_bcctrz; }

TN **label_slot(CGINS *c) {
  const int op = c->ins->opcode;
  if (!is_label_branch(op)) return nullptr;
  const int i = op == MOP_b ? 0 : 3;
  if (c->ins->count <= i) return nullptr;
  TN *t = c->ins->ops[i];
  return t && (t->flags & TN_LIT) && t->sym ? &c->ins->ops[i] : nullptr;
}

void print_blocks(const char *when) {
  for (BB *b = PU().first_bb; b; b = b->next) {
    std::printf("===== BB%1ld %s twist_loop  ===== ", (long)b->number, when);
    if (b->kind == BB_GOTO || b->kind == BB_DOHEAD || b->kind == BB_DOTAIL)
      std::printf("BB%1ld", b->target ? (long)b->target->number : 0L);
    else if (b->kind == BB_LOGIF)
      std::printf("BB%1ld BB%1ld", b->target ? (long)b->target->number : 0L,
                  b->false_target ? (long)b->false_target->number : 0L);
    std::printf("\n");
    Print_CG_BB(stdout, b, TEXT_LISTING_REGS);
  }
}

// Blocks between top and bottom (both included) in layout order, or 0 when
// the bottom does not follow the top.
int loop_blocks(BB *top, BB *bottom) {
  int n = 0;
  for (BB *b = top; b; b = b->next) {
    ++n;
    if (b == bottom) return n;
  }
  return 0;
}

bool in_loop(const BB *b, BB *top, BB *bottom) {
  for (BB *x = top; x; x = x->next) {
    if (x == b) return true;
    if (x == bottom) break;
  }
  return false;
}

int cgins_count(BB *bb) {
  int n = 0;
  for (CGINS *c = bb->cg_first; c; c = c->next) ++n;
  return n;
}

// The rebuilt loop keeps every path only when control enters it at the top
// and leaves the top only through its test: a jump from outside into the
// rest of the loop would reach the rest's original, which no longer loops,
// and a jump back to the top other than the count branch would pass the
// count register again.
bool enters_only_at_top(BB *top, BB *bottom, CGINS *count_branch, CGINS *test) {
  for (BB *b = PU().first_bb; b; b = b->next) {
    const bool inside = in_loop(b, top, bottom);
    for (CGINS *c = b->cg_first; c; c = c->next) {
      TN **slot = label_slot(c);
      if (!slot) continue;
      BB *to = Label_Block(*slot);
      if (!to) return false;
      if (!inside && to != top && in_loop(to, top, bottom)) return false;
      if (inside && to == top && c != count_branch) return false;
      if (c == test && to == top) return false;
    }
    if (b->kind == BB_VARGOTO)
      for (int i = 0; i < b->ntargets; ++i)
        if (b->targets && b->targets[i] && b->targets[i] != top && in_loop(b->targets[i], top, bottom)) return false;
  }
  return true;
}

BB *New_Block_Like(BB *like) {
  BB *b = Alloc_BB();
  if (like) *b = *like;
  else std::memset(b, 0, sizeof *b);
  b->number = b->order = next_number++;
  ++PU().bb_count;
  b->next = nullptr;
  b->cg_first = b->cg_last = nullptr;
  b->first = b->last = nullptr;
  // A copy is no entry and carries no source label of its own.
  b->flags &= ~(uint32_t)BBF_ENTRY;
  b->entry = nullptr;
  b->label = nullptr;
  b->pgo_index = 0;  // the original keeps the block's profile count
  return b;
}

BB *Map_Block(BB *b, const Copy_Map &m) {
  for (int i = 0; i < m.n; ++i)
    if (m.from[i] == b) return m.to[i];
  return b;
}

void append(BB *bb, CGINS *c) {
  Forget_CGINS_Arcs(c);
  Insert_CGINS(c, bb, BB_Last_CGINS(bb), false);
}

void map_successors(BB *b, const Copy_Map &m) {
  if (b->target) b->target = Map_Block(b->target, m);
  if (b->false_target) b->false_target = Map_Block(b->false_target, m);
}

// Copies first..last into new blocks chained in layout order; answers the
// first copy and sets *last_copy.
BB *Copy_Blocks(BB *first, Copy_Map &m, BB *last, BB **last_copy) {
  BB *head = nullptr, *tail = nullptr;
  const int start = m.n;
  for (BB *b = first;; b = b->next) {
    BB *c = New_Block_Like(b);
    for (CGINS *i = b->cg_first; i; i = i->next) append(c, Copy_CGINS(i));
    m.from[m.n] = b;
    m.to[m.n++] = c;
    if (tail) tail->next = c;
    else head = c;
    tail = c;
    if (b == last) break;
  }
  for (int k = start; k < m.n; ++k) {
    BB *c = m.to[k];
    for (CGINS *i = c->cg_first; i; i = i->next)
      if (TN **slot = label_slot(i)) *slot = Block_Label(Map_Block(Label_Block(*slot), m));
    map_successors(c, m);
  }
  *last_copy = tail;
  return head;
}

void add_live_out_bindings(BB *to, BB *from) {
  for (GRB *g = BB_GRB_List(from); g; g = g->next)
    if (g->flags & GRB_LIVE_OUT) Build_GRB(g->tn, g->reg, to, true, true);
  for (GSB *g = BB_GSB_List(from); g; g = g->next)
    if (g->flags & GRB_LIVE_OUT) Build_GSB(g->tn, true, g->offset, to, true);
}

void twist_loop(BB *B, BB *T) {
  if (dump_on) std::printf("===== twist_loop BB%1ld .. BB%1ld ===== %1ld\n", (long)T->number, (long)B->number, (long)CG_Label_Base);
  CGINS *count_branch = BB_Last_CGINS(B);
  CGINS *test = BB_Last_CGINS(T);
  BB *X = Label_Block(*label_slot(test));
  BB *rest = T->next;  // the top's layout successor
  BB *bt = New_Block_Like(nullptr);
  Remove_CGINS(B, count_branch, true);
  Remove_CGINS(T, test, true);
  Copy_Map m;
  BB *rest_copy_end = nullptr, *bm = nullptr;
  BB *rest_copy = Copy_Blocks(rest, m, B, &rest_copy_end);
  Copy_Blocks(T, m, T, &bm);
  BB *bx = New_Block_Like(nullptr);
  if (dump_on) std::printf("bt=BB%1ld  bm=%1ld bx=%1ld\n", (long)bt->number, (long)bm->number, (long)bx->number);
  // Layout: T, bt, the copies of the rest, bm, bx, the original rest.
  T->next = bt;
  bt->next = rest_copy;
  rest_copy_end->next = bm;
  bm->next = bx;
  bx->next = rest;
  // T jumps to bm.
  while (CGINS *c = BB_First_CGINS(T)) Remove_CGINS(T, c, true);
  append(T, New_Fixed_CGINS(MOP_b, nullptr, 1, Block_Label(bm)));
  T->kind = BB_GOTO;
  T->target = bm;
  T->false_target = nullptr;
  // bt: the top's test for the copies.
  CGINS *bt_test = Copy_CGINS(test);
  *label_slot(bt_test) = Block_Label(Map_Block(X, m));
  append(bt, bt_test);
  add_live_out_bindings(bt, T);
  bt->kind = BB_LOGIF;
  bt->target = Map_Block(X, m);
  bt->false_target = Map_Block(rest, m);
  // bm: the top's body and the count branch back to bt.
  bm->reg_homes = nullptr;
  bm->spilled = nullptr;
  for (GRB *g = BB_GRB_List(T); g; g = g->next)
    Build_GRB(g->tn, g->reg, bm, g->flags & GRB_LIVE_IN, g->flags & GRB_LIVE_OUT);
  for (GSB *g = BB_GSB_List(T); g; g = g->next)
    Build_GSB(g->tn, g->flags & GRB_LIVE_IN, g->offset, bm, g->flags & GRB_LIVE_OUT);
  *label_slot(count_branch) = Block_Label(bt);
  append(bm, count_branch);
  bm->kind = BB_LOGIF;
  bm->target = bt;
  bm->false_target = bx;
  // bx: the top's own test, into the original rest, which leaves the loop.
  append(bx, test);
  add_live_out_bindings(bx, T);
  bx->kind = BB_LOGIF;
  bx->target = X;
  bx->false_target = rest;
  B->kind = BB_GOTO;
  B->target = B->next;
  for (BB *b : {bt, bm, bx}) b->flags |= 0x800;
}

}  // namespace

TN *Block_Label(BB *bb) { return BB_Label_TN(bb); }

BB *Label_Block(const TN *label) {
  if (!label || !label->sym || std::strncmp(label->sym, "..L.", 4) != 0) return nullptr;
  char *end = nullptr;
  const long n = std::strtol(label->sym + 4, &end, 10);
  if (end == label->sym + 4 || *end) return nullptr;
  for (BB *b = PU().first_bb; b; b = b->next)
    if (b->number + CG_Label_Base == n) return b;
  return nullptr;
}

BB *Loop_Branch_Target(BB *bb) {
  CGINS *last = BB_Last_CGINS(bb);
  if (!last || last->ins->opcode != MOP_bcctrnz) return nullptr;
  TN *cond = last->ins->ops[0];
  if (!cond || !(cond->flags & TN_LIT) || (cond->value & 0x1E) != 0x10) return nullptr;
  TN **slot = label_slot(last);
  BB *top = slot ? Label_Block(*slot) : nullptr;
  return top == bb->next ? nullptr : top;
}

bool Loop_Is_Small(BB *top, BB *bottom) {
  const int blocks = loop_blocks(top, bottom);
  // Every block of the loop and the top again are copied.
  if (blocks == 0 || blocks + 1 > MAP_MAX) return false;
  int size = 0;
  for (BB *b = top;; b = b->next) {
    if (b->kind == BB_XX || b->kind == BB_VARGOTO) return false;
    // Entry blocks, landing pads and labels whose address is taken stay
    // single.
    if ((b->flags & (BBF_ENTRY | BBF_LANDING)) || (b->label && (b->label->flags_c & C_ADDR_TAKEN))) return false;
    for (CGINS *c = b->cg_first; c; c = c->next)
      if (c->part_flags & CGP_CALL_SITE) return false;
    if (b == bottom) break;
    size += cgins_count(b);
  }
  return size < SMALL_LIMIT;
}

void Twist_Loops() {
  dump_on = Query_Trace_Flag(16, 4) != 0;
  if (dump_on) print_blocks("before");
  next_number = 0;
  for (BB *b = PU().first_bb; b; b = b->next)
    if (b->number >= next_number) next_number = b->number + 1;
  bool twisted = false;
  for (BB *B = PU().first_bb; B;) {
    BB *after = B->next;
    BB *T = Loop_Branch_Target(B);
    if (T && T != B && T->kind == BB_LOGIF && Loop_Is_Small(T, B)) {
      CGINS *test = BB_Last_CGINS(T);
      TN **slot = test && test->ins->opcode == MOP_bc ? label_slot(test) : nullptr;
      bool one_branch = slot != nullptr;
      for (CGINS *c = BB_First_CGINS(T); c && one_branch; c = c->next)
        if (c != test && label_slot(c)) one_branch = false;
      if (one_branch && Label_Block(*slot) && enters_only_at_top(T, B, BB_Last_CGINS(B), test)) {
        twist_loop(B, T);
        twisted = true;
      }
    }
    B = after;
  }
  if (twisted && dump_on) print_blocks("after");
}

namespace {

// The blocks of the routine by label number, and those a branch, a jump
// or a computed goto's table names. (Asking a block for its label marks
// it as labelled: the labels are read from the branches instead.)
struct Label_Uses {
  std::unordered_map<long, BB *> block_of;
  std::unordered_set<const BB *> targets;
  BB *block(const TN *label) const {
    if (!label || !label->sym || std::strncmp(label->sym, "..L.", 4) != 0) return nullptr;
    char *end = nullptr;
    const long n = std::strtol(label->sym + 4, &end, 10);
    if (end == label->sym + 4 || *end) return nullptr;
    auto it = block_of.find(n);
    return it == block_of.end() ? nullptr : it->second;
  }
};

Label_Uses label_uses() {
  Label_Uses u;
  for (BB *b = PU().first_bb; b; b = b->next) u.block_of.emplace((long)b->number + CG_Label_Base, b);
  for (BB *b = PU().first_bb; b; b = b->next) {
    for (CGINS *c = b->cg_first; c; c = c->next)
      if (TN **slot = label_slot(c))
        if (BB *t = u.block(*slot)) u.targets.insert(t);
    if (b->kind == BB_VARGOTO && b->targets)
      for (int i = 0; i < b->ntargets; ++i) u.targets.insert(b->targets[i]);
  }
  return u;
}

}  // namespace

// A conditional branch to the block after a block that only jumps elsewhere
// (the empty arm of a select once its copy is gone: sqrt's library call
// when the hardware square root is a NaN) branches there on the opposite
// bit and the jump goes: "bne L1; b L2; L1:" becomes "beq L2; L1:". A
// branch on a condition bit inverts exactly (a floating compare's
// unordered result only sets other bits). The jump's block must be
// entered only by falling into it: no branch, table, taken address,
// landing pad or entry names it.
void Branches_Over_Jumps() {
  // Made once: an inversion only drops the jump's use of its block and
  // gives the branch the jump's target, which was named already.
  const Label_Uses uses = label_uses();
  for (BB *a = PU().first_bb; a; a = a->next) {
    BB *j = a->next;
    CGINS *bc = a->cg_last;
    if (!j || !j->next || !bc || bc->ins->opcode != MOP_bc || bc->ins->count < 4) continue;
    const TN *bo_tn = bc->ins->ops[0];
    TN **to = label_slot(bc);
    // Branches that leave the count register alone (BO has 4 set).
    if (!to || !bo_tn || !(bo_tn->flags & TN_LIT) || !(bo_tn->value & 4) || (bo_tn->value & 16)) continue;
    CGINS *jump = j->cg_first;
    if (!jump || jump != j->cg_last || jump->ins->opcode != MOP_b || uses.block(*to) != j->next) continue;
    TN **away = label_slot(jump);
    BB *x = away ? uses.block(*away) : nullptr;
    if (!x || x == j || uses.targets.count(j) || (j->flags & BBF_LANDING) || j->entry ||
        (j->label && (j->label->flags_c & C_ADDR_TAKEN)) || !Opt_Step_Allowed("branch over a jump inverted"))
      continue;
    int bo = bo_tn->value & 31;
    bo ^= (bo & 2) ? 9 : 8;  // a predicted branch keeps its prediction for the target
    bc->ins->ops[0] = Gen_Lit_TN(bo, 4);
    *to = *away;
    Remove_CGINS(j, jump, true);
  }
}

// The adds and subtracts the expansions of multiplies and divides by
// constants and of selects make set the carry bit (addc, subfc); where no
// instruction of the routine reads the carry (adde, addme, addze, subfe,
// subfme, subfze, a special-register move, inline assembly) they become
// the plain add and subf, which leave it alone: its update is work of its
// own (an emulator computes it with a compare for every such instruction).
// The carry is not kept across calls, so a callee reads none it was given.
void Drop_Unread_Carries() {
  for (BB *b = PU().first_bb; b; b = b->next)
    for (CGINS *c = b->cg_first; c; c = c->next) {
      if (MOP_Reads_Carry(c->ins->opcode)) return;
      switch (c->ins->opcode) {
        case MOP_mfspr: case MOP_mtspr: case MOP_asm: case MOP_asmhazard: case MOP_asmstart: case MOP_asmend:
          return;
        default:
          break;
      }
    }
  for (BB *b = PU().first_bb; b; b = b->next)
    for (CGINS *c = b->cg_first; c; c = c->next) {
      const int op = c->ins->opcode;
      if ((op != MOP_a && op != MOP_sf) || c->ins->count != 2 || !Opt_Step_Allowed("unread carry dropped")) continue;
      INS *ins = Dup_INS(c->ins);
      if (op == MOP_a) {
        ins->opcode = MOP_add;
      } else {
        // subfc writes a - b of its operands (a, b); subf takes them the
        // hardware's way round, (b, a).
        ins->opcode = MOP_subf;
        std::swap(ins->ops[0], ins->ops[1]);
        std::swap(c->regs[0], c->regs[1]);
      }
      c->ins = ins;
    }
}

void Post_Peephole_Opt() {
  if (Cur_PU_Is_Optimised()) Branches_Over_Jumps();
  if (Cur_PU_Is_Optimised()) Drop_Unread_Carries();
  if (Query_Trace_Flag(-6, 60)) Twist_Loops();
}
