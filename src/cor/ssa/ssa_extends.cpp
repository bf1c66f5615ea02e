// Extension removal on the SSA graph: first the extensions whose operand's
// register already holds the extended value (from the value ranges), then
// those whose extended bits no user reads (from the bits used). Copy
// removal then reads past them.
#include "cor/ssa/ssa_extends.h"

#include <cstdint>
#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/cg/muldiv.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_loops.h"
#include "cor/ssa/ssa_memory.h"
#include "cor/ssa/ssa_permutes.h"
#include "cor/ssa/ssa_ranges.h"

// The first value of a chain of same-size copies (at most 100 steps).
CNode *copy_chain_root(const CNode *x) {
  for (int steps = 0; steps < 100 && x && x->kind == NODE_INS && x->opcode == OP_COPY && x->kids.size() == 1 &&
                      x->kids[0] && x->kids[0]->tn && x->kids[0]->tn->size == x->tn->size;
       ++steps)
    x = x->kids[0];
  return const_cast<CNode *>(x);
}

// The literal rotate, mask begin and mask end of an OP_RLINM.
bool rlinm_fields(const CNode *n, int32_t &sh, int32_t &mb, int32_t &me) {
  if (n->opcode != OP_RLINM || n->kids.size() != 4) return false;
  for (int i = 1; i < 4; ++i)
    if (!is_literal_leaf(n->kids[(size_t)i])) return false;
  sh = n->kids[1]->tn->value;
  mb = n->kids[2]->tn->value;
  me = n->kids[3]->tn->value;
  return true;
}

namespace {

constexpr int T_SIGN_EXTEND_REDUNDANT = 18;
constexpr int T_SHORT_EXTEND = 21;
constexpr int T_EXTEND_MIGRATED = 57;
constexpr int T_EXTEND_MIGRATED_TO_JOIN = 58;
constexpr int T_BYTE_EXTEND = 22;
constexpr int T_RLINM_ZERO_EXTEND = 91;
constexpr int T_MASKED_SIGN_EXTEND = 122;
constexpr int T_LIMITED_SIGN_EXTEND = 123;
constexpr int T_MASKED_ZERO_EXTEND = 124;
constexpr int T_ZERO_EXTEND_LIMITED = 125;
constexpr int T_DIVISION_MADE_UNSIGNED = 175;
constexpr int T_WORD_ZERO_EXTEND = 186;
constexpr int T_ZERO_BYTE_EXTEND = 150;
constexpr int T_ZERO_SHORT_EXTEND = 152;
constexpr int T_COMMON_SUBEXPRESSION = 256;

bool is_sign_extension(int op) { return op == OP_COPY4S || op == OP_SEXT48; }
bool is_zero_extension(int op) { return op == OP_COPY4Z || op == OP_ZEXT48; }
bool is_halfword_extension(int op) {
  return op == OP_SEXT24 || op == OP_SEXT28 || op == OP_ZEXT24 || op == OP_ZEXT28;
}
bool is_byte_extension(int op) {
  return op == OP_SEXT12 || op == OP_SEXT14 || op == OP_SEXT18 || op == OP_ZEXT12 || op == OP_ZEXT14 || op == OP_ZEXT18;
}

bool bounded(const CNode *k) {
  return k->min != INT32_MIN && k->max != INT32_MAX && (k->flags & NF_SIGN_EXTENDED);
}

// A rotate that only clears the upper `width` bits of its operand's low
// `bits`: shift 0, mask from bits - width to bits - 1.
bool rlinm_clears_to(const CNode *n, int width) {
  int32_t sh, mb, me;
  const int bits = 8 * n->tn->size;
  return rlinm_fields(n, sh, mb, me) && sh == 0 && mb == bits - width && me == bits - 1;
}

// The copy keeps the node's TN: the operand must have its size and kind.
bool compatible(const CNode *n, const CNode *kid) {
  return kid && kid->tn && kid->tn->size == n->tn->size &&
         ((kid->tn->flags ^ n->tn->flags) & (TN_FLOAT | TN_VECTOR)) == 0;
}

bool candidate(const CNode *n) {
  return n->kind == NODE_INS && !n->kids.empty() && !(n->flags & NF_VOLATILE) && !node_pinned(n) &&
         compatible(n, n->kids[0]);
}

// An extension to a doubleword of a word call result (through same-size
// copies): the callee extended the result to the whole register, so when
// the ranges show it already extended the copy widens it as it stands.
bool widens_call_result(const CNode *n) {
  const CNode *kid = n->kids.empty() ? nullptr : n->kids[0];
  return n->kind == NODE_INS && n->kids.size() == 1 && n->tn && n->tn->size == 8 && kid && kid->tn &&
         kid->tn->size == 4 && !(n->flags & NF_VOLATILE) && !node_pinned(n) &&
         ((kid->tn->flags | n->tn->flags) & (TN_FLOAT | TN_VECTOR)) == 0 && is_call_result(copy_chain_root(kid));
}

void replace(CNode *n, int t) {
  optimisation_done(n, t, __LINE__);
  rewrite_as_copy(n, n->kids[0]);
}

// From the ranges: an extension of a value its register already holds
// extended.
int range_rule(const CNode *n) {
  const CNode *kid = n->kids[0];
  if (is_sign_extension(n->opcode) && n->kids.size() == 1) {
    if (bounded(kid)) return T_LIMITED_SIGN_EXTEND;
    if (kid->flags & NF_SIGN_EXTENDED) return T_SIGN_EXTEND_REDUNDANT;
  }
  if (is_zero_extension(n->opcode) && n->kids.size() == 1 && (kid->flags & NF_ZERO_EXTENDED))
    return T_ZERO_EXTEND_LIMITED;
  // A byte or halfword extension of a value whose whole register already
  // holds a number in the narrow type's range.
  if (n->kids.size() == 1 && bounded(kid)) {
    switch (n->opcode) {
      case OP_ZEXT12: case OP_ZEXT14: case OP_ZEXT18:
        if (kid->min >= 0 && kid->max <= 0xff) return T_ZERO_BYTE_EXTEND;
        break;
      case OP_SEXT12: case OP_SEXT14: case OP_SEXT18:
        if (kid->min >= -0x80 && kid->max <= 0x7f) return T_BYTE_EXTEND;
        break;
      case OP_ZEXT24: case OP_ZEXT28:
        if (kid->min >= 0 && kid->max <= 0xffff) return T_ZERO_SHORT_EXTEND;
        break;
      case OP_SEXT24: case OP_SEXT28:
        if (kid->min >= -0x8000 && kid->max <= 0x7fff) return T_SHORT_EXTEND;
        break;
      default:
        break;
    }
  }
  int32_t sh, mb, me;
  if (n->tn->size == 4 && rlinm_fields(n, sh, mb, me) && sh == 0 && mb > 1 && mb <= 31 && me == 31) {
    const CNode *root = copy_chain_root(kid);
    if (root && root->kind != NODE_LIVE_IN && (kid->flags & NF_ZERO_EXTENDED) && bounded(kid) && kid->min >= 0 &&
        (int64_t)kid->max < ((int64_t)1 << (32 - mb)))
      return T_RLINM_ZERO_EXTEND;
  }
  return 0;
}

// From the bits used: an extension of bits no user reads.
int bits_rule(const CNode *n) {
  const int b = n->bits_used;
  const bool single = n->kids.size() == 1;
  if (single && is_sign_extension(n->opcode) && b <= 32) return T_MASKED_SIGN_EXTEND;
  if (single && n->opcode == OP_COPY4Z && b <= 32) return T_MASKED_ZERO_EXTEND;
  if (single && n->opcode == OP_ZEXT48 && b <= 32) return T_WORD_ZERO_EXTEND;
  if (b <= 16 && ((single && is_halfword_extension(n->opcode)) || rlinm_clears_to(n, 16))) return T_SHORT_EXTEND;
  if (b <= 8 && ((single && is_byte_extension(n->opcode)) || rlinm_clears_to(n, 8))) return T_BYTE_EXTEND;
  return 0;
}

bool in_loop_blocks(const Loop_Shape &loop, const BB_Info *b) {
  const Loop_Info &l = ctxt.loops.loops[(size_t)loop.number - 1];
  return b && std::find(l.blocks.begin(), l.blocks.end(), b->index) != l.blocks.end();
}

// The blocks outside the loop all of whose predecessors are in the loop.
std::vector<BB_Info *> own_exit_blocks(const Loop_Shape &loop) {
  std::vector<BB_Info *> exits;
  for (int i : ctxt.loops.loops[(size_t)loop.number - 1].blocks)
    for (int s : ctxt.graph.succs[(size_t)i]) {
      BB_Info *e = &ctxt.blocks[(size_t)s];
      if (s == 0 || in_loop_blocks(loop, e) || std::find(exits.begin(), exits.end(), e) != exits.end()) continue;
      bool own = true;
      for (int p : ctxt.graph.preds[(size_t)s]) own &= in_loop_blocks(loop, &ctxt.blocks[(size_t)p]);
      if (own) exits.push_back(e);
    }
  return exits;
}

BB_Info *exit_over(const std::vector<BB_Info *> &exits, const BB_Info *b) {
  for (BB_Info *e : exits)
    if (dominates(e, b)) return e;
  return nullptr;
}

// A new extension of `of` (opcode of the extension `like`) into `of`'s TN at
// the start of block b.
CNode *extension_at_start(BB_Info *b, const CNode *like, CNode *of) {
  INS *i = Gen_INS(1);
  i->opcode = like->opcode;
  i->source = like->insch ? like->insch->ins->source : nullptr;
  i->result = of->tn;
  i->ops[0] = of->tn;
  CNode *e = insert_at_start(b, i);
  e->kids = {of};
  attach_uses(e);
  return e;
}


// The uses after a loop of its values that read more than their low word,
// when the extension that made them moves out of the loop: a use reached
// through an exit block of the loop's own (every predecessor in the loop)
// reads an extension made at the start of that block; a phi after the
// loop that merges the value from a loop block (an early exit straight
// into a join) has its own result extended after it, which also holds for
// its other operands (extending an extended value changes nothing).
struct Exit_Use {
  CNode *user;
  int slot;
  CNode *of;
  BB_Info *exit;
};
struct Exit_Uses {
  std::vector<Exit_Use> uses;
  std::vector<CNode *> joins;  // phis after the loop extended after themselves
  // Reads of the low word alone: they need no extension, but one made for
  // the other uses at the start of their exit block redefines the TN, so
  // they read it from there.
  std::vector<Exit_Use> low;
};

// Notes u's reads of x (u outside the loop); false when an extension of x
// cannot be put in front of them.
bool note_exit_use(const std::vector<BB_Info *> &exits, CNode *x, CNode *u, Exit_Uses &out) {
  if (bits_demanded(u, x) <= 32) {
    const auto &preds = ctxt.graph.preds[(size_t)u->bb->index];
    for (size_t k = 0; k < u->kids.size(); ++k) {
      if (u->kids[k] != x) continue;
      // A phi reads its kid at the end of the predecessor it comes through.
      const BB_Info *at = u->kind != NODE_PHI ? u->bb : k < preds.size() ? &ctxt.blocks[(size_t)preds[k]] : nullptr;
      if (BB_Info *e = at ? exit_over(exits, at) : nullptr) out.low.push_back({u, (int)k, x, e});
    }
    return true;
  }
  if (u->kind == NODE_PHI) {
    const auto &preds = ctxt.graph.preds[(size_t)u->bb->index];
    for (size_t k = 0; k < u->kids.size(); ++k) {
      if (u->kids[k] != x) continue;
      BB_Info *from = k < preds.size() ? &ctxt.blocks[(size_t)preds[k]] : nullptr;
      BB_Info *e = from ? exit_over(exits, from) : nullptr;
      if (e) out.uses.push_back({u, (int)k, x, e});
      else if (!u->tn || u->tn->size != 4) return false;
      else if (std::find(out.joins.begin(), out.joins.end(), u) == out.joins.end()) out.joins.push_back(u);
    }
    return true;
  }
  BB_Info *e = exit_over(exits, u->bb);
  if (!e) return false;
  for (size_t k = 0; k < u->kids.size(); ++k)
    if (u->kids[k] == x) out.uses.push_back({u, (int)k, x, e});
  return true;
}

// The extensions (opcode of `like`) the noted uses read: one per exit
// block and value.
void make_exit_extensions(const CNode *like, const Exit_Uses &out) {
  std::vector<std::pair<std::pair<BB_Info *, CNode *>, CNode *>> made;
  for (const Exit_Use &w : out.uses) {
    CNode *e = nullptr;
    for (const auto &m : made)
      if (m.first.first == w.exit && m.first.second == w.of) e = m.second;
    if (!e) {
      e = extension_at_start(w.exit, like, w.of);
      made.push_back({{w.exit, w.of}, e});
    }
    change_kid(w.user, w.slot, e);
  }
  for (const Exit_Use &w : out.low)
    for (const auto &m : made)
      if (m.first.first == w.exit && m.first.second == w.of && w.user != m.second) change_kid(w.user, w.slot, m.second);
  for (CNode *j : out.joins) {
    std::vector<CNode *> readers(j->users.begin(), j->users.end());
    CNode *e = extension_at_start(j->bb, like, j);
    for (CNode *r : readers)
      for (size_t k = 0; k < r->kids.size(); ++k)
        if (r->kids[k] == j) change_kid(r, (int)k, e);
  }
}

// Address walks. A pointer stepped through a loop by a constant of at most
// 0x7fff keeps a register equal to the zero extension of its 32 bits for as
// long as the walk stays on one side of the 4 GiB boundary: the adds are
// 64-bit and it starts zero-extended. The zero extension in front of a load
// or store of such a pointer can then go, provided the access happens in
// every iteration (its block dominates the latch): the first access is then
// at the starting value, each later one s bytes from the one before, so a
// walk that crossed the boundary would first have accessed the lowest
// 64 KiB of the address space, which are never mapped (the program stops
// there). The extension of the starting value moves to the block entering
// the loop, where it runs once.
bool plain_copy_of(const CNode *x, const CNode *of) {
  for (int steps = 0; steps < 100 && x != of; ++steps) {
    if (!x || x->kind != NODE_INS || x->opcode != OP_COPY || x->kids.size() != 1) return false;
    x = x->kids[0];
  }
  return x == of;
}

// A displacement the access adds to its base in 64 bits: a literal of
// -0x8000 to 0x7fff, or the low half of a symbol's address.
bool small_displacement(const CNode *d) {
  if (!d || d->kind != NODE_LIT || !d->tn || !(d->tn->flags & TN_LIT)) return false;
  if (d->tn->flags & TN_HAS_VALUE) return d->tn->value >= -0x8000 && d->tn->value <= 0x7fff;
  return d->tn->sym != nullptr;
}

// Every use of z is the base address of a load or store, with at most a
// small displacement, made in every iteration that goes round (its block
// dominates the latch): the accesses then first meet the 4 GiB boundary
// at a base below 0x8000 (the step is at most 0x7fff), so at an address
// below 0x10000 or below 0 (the displacement is -0x8000 to 0x7fff), where
// no object lies. (An access skipped in some iterations could first read
// a walk that went past 4 GiB and came back round to real data.)
bool only_addressed(const CNode *z, const BB_Info *latch) {
  if (z->users.empty()) return false;
  for (const CNode *u : z->users) {
    Mem_Access m;
    if (!u || u->kind != NODE_INS || !u->bb || !dominates(u->bb, latch) || !describe_memory_access(u, m) ||
        m.kind == ACCESS_CALL || m.addr_kid < 0 ||
        (m.addr2_kid >= 0 && !small_displacement(u->kids[(size_t)m.addr2_kid])) || (m.flags & MA_VOLATILE))
      return false;
    for (size_t i = 0; i < u->kids.size(); ++i)
      if (u->kids[i] == z && (int)i != m.addr_kid) return false;
  }
  return true;
}

// Every use of z is the index register of a load or store. An index is
// a byte offset within one object, and objects are below 2 GiB: wherever
// the access is made, the offset's 32-bit value and its 64-bit sum agree.
bool only_indexed(const CNode *z) {
  if (z->users.empty()) return false;
  for (const CNode *u : z->users) {
    Mem_Access m;
    if (!u || !describe_memory_access(u, m) || m.kind == ACCESS_CALL || m.addr_kid < 0 || m.addr2_kid < 0 ||
        (m.flags & MA_VOLATILE))
      return false;
    for (size_t i = 0; i < u->kids.size(); ++i)
      if (u->kids[i] == z && (int)i != m.addr2_kid) return false;
  }
  return true;
}

// Makes the walk start zero-extended: it already is, its copy (used only
// by the phi) becomes the extension, or an extension of the phi's TN is
// added at the end of the block entering the loop. False when none can be.
// (An index walk starts sign-extended in the same ways.)
bool extend_start(const Loop_Shape &loop, CNode *phi, CNode *start, bool sign) {
  const int op = sign ? OP_SEXT48 : OP_ZEXT48;
  if (start->kind == NODE_INS && (sign ? is_sign_extension(start->opcode) : is_zero_extension(start->opcode)))
    return true;
  if (start->kind == NODE_INS && start->opcode == OP_COPY && start->kids.size() == 1 && start->users.size() == 1 &&
      candidate(start)) {
    rewrite_as_unary(start, op, start->kids[0]);
    return true;
  }
  size_t slot = 0;
  while (slot < phi->kids.size() && phi->kids[slot] != start) ++slot;
  if (slot == phi->kids.size() || !loop.entry_pred->acir_bb) return false;
  INS *i = Gen_INS(1);
  i->opcode = op;
  i->source = start->kind == NODE_INS && start->insch ? start->insch->ins->source : nullptr;
  i->result = phi->tn;
  i->ops[0] = phi->tn;
  CNode *z = insert_at_end(loop.entry_pred, i);
  z->kids = {start};
  attach_uses(z);
  return change_kid(phi, (int)slot, z);
}

// A walk whose next value is itself the zero extension of the step
// (p = zext(p + s), the phi reading it): the extension goes when the
// loop's accesses through the walk, made in every iteration, all use the
// next value or all the walk itself (for the same reason as above), and
// its other uses in the loop read only the low word; the start is
// extended once before the loop. The walk read after the loop (a pointer
// returned or stored once it is done) reads an extension made on the way
// out: its last step is never accessed, and nothing here shows that it
// stays below 4 GiB.
bool extended_step_walk(const Loop_Shape &loop, CNode *phi) {
  if (phi->kids.size() != 2 || !phi->tn || phi->tn->size != 4) return false;
  const auto &preds = ctxt.graph.preds[(size_t)loop.header->index];
  if (preds.size() != 2) return false;
  const size_t back = preds[0] == loop.latch->index ? 0 : 1;
  if (preds[back] != loop.latch->index || preds[1 - back] != loop.entry_pred->index) return false;
  CNode *z = phi->kids[back], *start = phi->kids[1 - back];
  if (!z || !start || z->kind != NODE_INS || !is_zero_extension(z->opcode) || z->kids.size() != 1 || !candidate(z) ||
      !z->bb || !dominates(z->bb, loop.latch) || z->tn != phi->tn)
    return false;
  CNode *inc = z->kids[0];
  if (!inc || inc->kind != NODE_INS || inc->kids.size() != 2 || inc->users.size() != 1 ||
      (inc->opcode != OP_IADD && inc->opcode != OP_UADD && inc->opcode != OP_ISUB && inc->opcode != OP_USUB) ||
      !plain_copy_of(inc->kids[0], phi) || !is_literal_leaf(inc->kids[1]) || !(inc->kids[1]->tn->flags & TN_HAS_VALUE) ||
      inc->kids[1]->tn->value == 0 || inc->kids[1]->tn->value < -0x7fff || inc->kids[1]->tn->value > 0x7fff)
    return false;
  // The copies between the phi and the step read nothing else.
  CNode *chain = inc;
  for (CNode *k = inc->kids[0]; k != phi; k = k->kids[0]) {
    if (k->users.size() != 1) return false;
    chain = k;
  }
  std::vector<BB_Info *> exits = own_exit_blocks(loop);
  Exit_Uses out;
  int through_next = 0, through_walk = 0;
  // The values to look at, each a plain copy of the next value or the walk
  // (true) or the value itself.
  std::vector<std::pair<CNode *, bool>> values = {{z, true}, {phi, false}};
  for (size_t v = 0; v < values.size(); ++v) {
    if (values.size() > 100) return false;
    CNode *x = values[v].first;
    const bool next = values[v].second;
    for (CNode *u : x->users) {
      if (u == phi || u == chain) continue;
      if (!u || !node_kind_has_block(u->kind) || !u->bb) return false;
      if (!in_loop_blocks(loop, u->bb)) {
        if (!note_exit_use(exits, x, u, out)) return false;
        continue;
      }
      if (u->kind == NODE_INS && u->opcode == OP_COPY && u->kids.size() == 1 && candidate(u) &&
          std::find(values.begin(), values.end(), std::make_pair(u, next)) == values.end()) {
        values.push_back({u, next});
        continue;
      }
      // An access through the value (as its base only), or a use of its
      // low word (a store of the pointer itself, a compare).
      Mem_Access m;
      if (u->kind == NODE_INS && describe_memory_access(u, m) && m.addr_kid >= 0 &&
          m.addr_kid < (int)u->kids.size() && u->kids[(size_t)m.addr_kid] == x) {
        if (!dominates(u->bb, loop.latch) || m.kind == ACCESS_CALL || (m.flags & MA_VOLATILE) ||
            (m.addr2_kid >= 0 && !small_displacement(u->kids[(size_t)m.addr2_kid])))
          return false;
        for (size_t i = 0; i < u->kids.size(); ++i)
          if (u->kids[i] == x && (int)i != m.addr_kid) return false;
        ++(next ? through_next : through_walk);
        continue;
      }
      if (bits_demanded(u, x) > 32) return false;
    }
  }
  if ((through_next == 0) == (through_walk == 0)) return false;
  if (!optimisation_allowed(T_WORD_ZERO_EXTEND) || !extend_start(loop, phi, start, false)) return false;
  make_exit_extensions(z, out);
  replace(z, T_WORD_ZERO_EXTEND);
  return true;
}

void remove_walk_extends() {
  for (const Loop_Shape &loop : loop_shapes()) {
    // One back edge and one way in, which the start's extension can end
    // (a loop with more exits than the latch's too).
    if (!loop.latch || !loop.entry_pred || ctxt.graph.succs[(size_t)loop.entry_pred->index].size() != 1) continue;
    for (CNode *phi : loop.header->phis) {
      if (extended_step_walk(loop, phi)) continue;
      Iter_Info it;
      if (!cnode_is_iterator(loop, phi, it) || it.phi != phi || it.step == 0 || it.step < -0x7fff ||
          it.step > 0x7fff || !phi->tn || phi->tn->size != 4)
        continue;
      // The register must step by exactly s: 64-bit adds and plain copies,
      // no extension on the way round.
      const CNode *inc = it.increment;
      const CNode *back = phi->kids[0] == it.initial ? phi->kids[1] : phi->kids[0];
      const bool add = inc->opcode == OP_IADD || inc->opcode == OP_UADD;
      if ((!add && inc->opcode != OP_ISUB && inc->opcode != OP_USUB) || !plain_copy_of(inc->kids[0], phi) ||
          !plain_copy_of(back, inc))
        continue;
      CNode *start = it.initial;
      bool extended = false;
      // The extensions `pick` chooses among the users of the walk's values
      // go under transformation t; the start is extended once before the
      // first of them (sign-extended or zero-extended).
      auto drop_extensions = [&](std::initializer_list<CNode *> values, auto pick, int t, bool sign) {
        std::vector<CNode *> drop;
        for (CNode *v : values) {
          if (!v) continue;
          for (CNode *z : v->users)
            if (z && z->kind == NODE_INS && z->kids.size() == 1 && candidate(z) && pick(z) &&
                std::find(drop.begin(), drop.end(), z) == drop.end())
              drop.push_back(z);
        }
        for (CNode *z : drop) {
          if (!optimisation_allowed(t)) continue;
          if (!extended && !extend_start(loop, phi, start, sign)) break;
          extended = true;
          replace(z, t);
        }
      };
      // The walk itself (or a plain copy of it, read past the step), or
      // (stepping up) its next value: the first access is then s bytes
      // above the start, and a crossing would again first access the
      // lowest addresses.
      CNode *copy = nullptr;
      for (CNode *u : phi->users)
        if (u && u != it.increment && u->kind == NODE_INS && u->opcode == OP_COPY && plain_copy_of(u, phi)) copy = u;
      drop_extensions({phi, copy, it.step > 0 ? it.increment : nullptr}, [&](const CNode *z) {
        return is_zero_extension(z->opcode) && z->bb && dominates(z->bb, loop.latch) && only_addressed(z, loop.latch);
      }, T_WORD_ZERO_EXTEND, false);
      if (extended) continue;
      // An index walk: its sign extensions in front of the accesses go.
      drop_extensions({phi, it.increment}, [](const CNode *z) {
        return is_sign_extension(z->opcode) && only_indexed(z);
      }, T_MASKED_SIGN_EXTEND, true);
    }
  }
}

// Extensions carried round a loop. A value extended at the end of every
// iteration (an int or unsigned sum or counter read after the loop) whose
// phi feeds only uses inside the loop that read its low word needs the
// extension only where it leaves: the extension becomes a copy and is made
// once for the users after the loop (make_exit_extensions); a use that
// reads only the low word needs nothing.
void migrate_loop_extends() {
  for (const Loop_Shape &loop : loop_shapes()) {
    if (!loop.latch || !loop.header) continue;
    std::vector<BB_Info *> exits;
    bool exits_known = false;
    for (CNode *phi : loop.header->phis) {
      if (phi->kids.size() != 2 || !phi->tn || phi->tn->size != 4) continue;
      CNode *c = nullptr;
      for (CNode *k : phi->kids)
        if (k && k->kind == NODE_INS && in_loop_blocks(loop, k->bb)) c = k;
      if (!c || (!is_sign_extension(c->opcode) && !is_zero_extension(c->opcode)) || c->kids.size() != 1 ||
          !candidate(c) || c->tn != phi->tn)
        continue;
      if (!exits_known) exits = own_exit_blocks(loop), exits_known = true;
      // Uses of c and of the phi: inside the loop (but for the phi's read of
      // c) they read only the low word.
      Exit_Uses out;
      bool ok = true;
      for (CNode *x : {c, phi}) {
        for (CNode *u : x->users) {
          if (x == c && u == phi) continue;
          if (!u || !node_kind_has_block(u->kind) || !u->bb) {
            ok = false;
            break;
          }
          ok = in_loop_blocks(loop, u->bb) ? bits_demanded(u, x) <= 32 : note_exit_use(exits, x, u, out);
          if (!ok) break;
        }
        if (!ok) break;
      }
      if (!ok || !optimisation_allowed(out.joins.empty() ? T_EXTEND_MIGRATED : T_EXTEND_MIGRATED_TO_JOIN)) continue;
      make_exit_extensions(c, out);
      optimisation_done(c, out.joins.empty() ? T_EXTEND_MIGRATED : T_EXTEND_MIGRATED_TO_JOIN, __LINE__);
      rewrite_as_copy(c, c->kids[0]);
    }
  }
}

// A signed word division or remainder of a value never negative by a
// positive literal gives what the unsigned one gives, and the unsigned
// expansion is shorter: no sign fix-up (and for a power of two no
// carry), unless its magic number needs the extra bit.
bool unsigned_division_suffices(const CNode *n) {
  if (n->kind != NODE_INS || (n->opcode != OP_IDIV && n->opcode != OP_IMOD) || n->kids.size() != 2 || !n->tn ||
      n->tn->size != 4 || (n->tn->flags & (TN_FLOAT | TN_VECTOR)) || (n->flags & NF_VOLATILE))
    return false;
  const CNode *x = n->kids[0], *c = n->kids[1];
  if (!x || !c || !is_literal_leaf(c) || !x->tn || x->tn->size != 4 || !(x->flags & NF_SIGN_EXTENDED) ||
      x->min < 0 || x->max < x->min)
    return false;
  const int32_t d = c->tn->value;
  if (d < 2) return false;
  return (d & (d - 1)) == 0 || !Unsigned_Magic((uint64_t)(uint32_t)d, 4).add;
}

void make_divisions_unsigned() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *n : std::vector<CNode *>(ctxt.blocks[i].nodes)) {
      if (!unsigned_division_suffices(n) || !optimisation_allowed(T_DIVISION_MADE_UNSIGNED)) continue;
      optimisation_done(n, T_DIVISION_MADE_UNSIGNED, __LINE__);
      const int32_t d = n->kids[1]->tn->value;
      // The code generator expands an unsigned remainder by a multiply
      // back: by a power of two it is the mask the front end makes of one.
      if (n->opcode == OP_IMOD && (d & (d - 1)) == 0)
        rebuild_node(n, OP_BAND, {n->kids[0], leaf_node(Gen_Lit_TN(d - 1, 4))}, "unsigned division");
      else
        rebuild_node(n, n->opcode == OP_IDIV ? OP_UDIV : OP_UMOD, {n->kids[0], n->kids[1]}, "unsigned division");
      compute_range(n);
    }
}

// Whether the register of x is the base of a load or store made whenever
// z's block runs, before z or after it with nothing between that may not
// come back: its own address, or that plus 0 to 0x7fff. The access then
// reads x's whole register as an address, so it holds the zero-extended
// pointer (an object lies at or above 0x10000 and below 4 GiB, and such a
// displacement cannot carry a register with upper bits set into that
// range). The walks whose extension went read through their register so.
bool addressed_directly(const CNode *x, const CNode *z) {
  if (!x || x->kind == NODE_LIT || !x->tn || x->tn->size != 4 || !z->bb) return false;
  for (const CNode *u : x->users) {
    Mem_Access m;
    if (!u || u == z || u->kind != NODE_INS || !u->bb || !describe_memory_access(u, m) || m.kind == ACCESS_CALL ||
        (m.flags & MA_VOLATILE) || m.addr_kid < 0 || (size_t)m.addr_kid >= u->kids.size() ||
        u->kids[(size_t)m.addr_kid] != x)
      continue;
    if (m.addr2_kid >= 0) {
      const CNode *d = (size_t)m.addr2_kid < u->kids.size() ? u->kids[(size_t)m.addr2_kid] : nullptr;
      if (!is_literal_leaf(d) || !(d->tn->flags & TN_HAS_VALUE) || d->tn->value < 0 || d->tn->value > 0x7fff) continue;
    }
    if (u->bb != z->bb) {
      if (dominates(u->bb, z->bb)) return true;
      continue;
    }
    const std::vector<CNode *> &nodes = z->bb->nodes;
    auto at = [&](const CNode *n) { return (size_t)(std::find(nodes.begin(), nodes.end(), n) - nodes.begin()); };
    const size_t iu = at(u), iz = at(z);
    if (iu == nodes.size() || iz == nodes.size()) continue;
    if (iu < iz) return true;
    bool leaves = false;
    for (size_t i = iz + 1; i < iu && !leaves; ++i) {
      const int op = nodes[i]->opcode;
      leaves = op == OP_CALL || op == OP_CALL2 || op == OP_VCALL || op == OP_MACHINE || op == OP_VMACHINE;
    }
    if (!leaves) return true;
  }
  return false;
}

// Zero extensions of a pointer that is also read as an address as it
// stands (a walk read at its own place and a negative displacement).
void remove_extends_of_addresses() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *n : ctxt.blocks[i].nodes)
      if (n->opcode == OP_ZEXT48 && n->kids.size() == 1 && candidate(n) && addressed_directly(n->kids[0], n) &&
          optimisation_allowed(T_WORD_ZERO_EXTEND))
        replace(n, T_WORD_ZERO_EXTEND);
}

// The zero extensions of one word in a block, to a doubleword (zext48)
// and in its own register (copy4z), leave the same register: the later
// one is a copy of the earlier (an unsigned word forwarded from a store,
// used as itself and widened). A word that holds its zero extension so
// must not come back sign-extended from a reload.
void share_zero_extensions() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    std::unordered_map<const CNode *, CNode *> extended;  // word -> its first extension
    for (CNode *n : ctxt.blocks[i].nodes) {
      if (n->kind != NODE_INS || n->kids.size() != 1 || !n->kids[0] || !n->tn || (n->flags & NF_VOLATILE) ||
          node_pinned(n))
        continue;
      const CNode *kid = n->kids[0];
      if (!kid->tn || kid->tn->size != 4 || ((kid->tn->flags | n->tn->flags) & (TN_FLOAT | TN_VECTOR))) continue;
      if (!(n->opcode == OP_COPY4Z && n->tn->size == 4) && !(n->opcode == OP_ZEXT48 && n->tn->size == 8)) continue;
      const auto it = extended.emplace(kid, n).first;
      CNode *first = it->second;
      if (first == n || first->opcode == n->opcode || reaching_def(n, first->tn, false) != first ||
          !optimisation_allowed(T_COMMON_SUBEXPRESSION))
        continue;
      (first->tn->size == 4 ? first->tn : n->tn)->flags |= TN_UPPER_CLEAR;
      optimisation_done(n, T_COMMON_SUBEXPRESSION, __LINE__);
      rewrite_as_copy(n, first);
    }
  }
}

}  // namespace

void remove_extends() {
  remove_walk_extends();
  share_zero_extensions();
  remove_extends_of_addresses();
  if (ctxt.live_insns < 5000) {
    if (ctxt.trace_word & SSA_TRACE_STEPS) std::printf("remove_extends pass 1: min/max\n");
    calc_min_max();
    if (ctxt.trace_word & SSA_TRACE_ANALYSIS) dump_routine();
    make_divisions_unsigned();
    for (size_t i = 1; i < ctxt.blocks.size(); ++i)
      for (CNode *n : ctxt.blocks[i].nodes) {
        if (!candidate(n) && !widens_call_result(n)) continue;
        const int t = range_rule(n);
        if (t == 0 || !optimisation_allowed(t)) continue;
        replace(n, t);
        compute_range(n);
      }
  }
  if (ctxt.trace_word & SSA_TRACE_STEPS) std::printf("remove_extends pass 2: num_bits_used\n");
  calc_num_bits_used();
  if (ctxt.trace_word & SSA_TRACE_ANALYSIS) dump_routine();
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *n : ctxt.blocks[i].nodes) {
      if (!candidate(n)) continue;
      const int t = bits_rule(n);
      if (t == 0 || !optimisation_allowed(t)) continue;
      replace(n, t);
    }
  migrate_loop_extends();
}
