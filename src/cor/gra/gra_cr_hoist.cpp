// Compares hoisted into condition-register fields.  A conditional branch
// whose operands are both ready in an earlier block gets its comparison
// computed there, into a condition field other than c0, and tests that
// field; when the earlier block ends in a branch on the same comparison,
// that branch tests the field too, so the pair costs one compare.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/gra/gra.h"
#include "pwr/cor/md/md.h"

namespace {

// Fields by mask bit: bit k of a block's mask is field table[k].
const char *const field_names[8] = {"c0", "c1", "c6", "c7", "c4", "c2", "c3", "c5"};
constexpr uint8_t WIDE_MASK = 0xFE, NARROW_MASK = 0x0E;
// Across a call only the fields the calling convention keeps: c4, c2 and
// c3 (c5 is not kept by the library's callees).
constexpr uint8_t WIDE_CALL_MASK = 0x70;
constexpr int BIT_C4 = 4;
constexpr int CC_BASE = 40;  // "CC==" is 41: the field form of "==" (1)
constexpr size_t MAX_PATH_BLOCKS = 256;

template <class F>
void each_ins(BB *bb, F f) {
  for (INSCH *l = bb->first; l; l = l->next) {
    if (l->ins) f(l->ins);
    if (l == bb->last) break;
  }
}

bool is_lit(const TN *tn) { return tn && (tn->flags & TN_LIT); }

bool defines(BB *bb, const TN *tn) {
  bool found = false;
  each_ins(bb, [&](INS *ins) { found = found || ins->result == tn; });
  return found;
}

struct Candidate {
  BB *b, *c;
  TN *left, *right;
  int cond;  // 1 .. 6
  TN *field = nullptr;
  int bit = -1;
  TN *cmp_left = nullptr, *cmp_right = nullptr;  // as the field's compare reads them
};

struct Hoister {
  GRA_Tables &t;
  bool wide;
  std::vector<uint8_t> mask;               // by block number: the fields still free
  // By block number and field bit (eight to a block, in one list: a list
  // a block was a heap block each): the TN held there.
  std::vector<TN *> holder;
  TN *&holder_of(int32_t x, size_t bit) { return holder[(size_t)x * 8 + bit]; }
  std::vector<int> regs;                   // by field bit: register row, 0 when missing
  std::vector<Candidate> done;
  // Earlier hoists by compare block and compared operands: the fields a
  // later branch on the same comparison may share.
  std::map<std::tuple<const BB *, const TN *, const TN *>, std::vector<size_t>> done_by_compare;
  std::vector<std::vector<int32_t>> defining_blocks;  // by global: EDEF, or live-reaching out of an entry
  std::vector<char> in_path;                         // by block number: scratch of path()

  explicit Hoister(GRA_Tables &tables) : t(tables) {}

  // Where the global's value comes from for the branch block b: its block
  // and whether b's predecessor structure pins it exactly.
  bool source_of(TN *tn, BB *b, int32_t &src, bool &exact) {
    const int32_t g = Global_Index(tn);
    if (g < 0) return false;
    const auto &pr = t.preds[(size_t)b->number];
    auto defining = [&](int32_t d) {
      return t.EDEF[(size_t)d].test((size_t)g) ||
             ((t.bb_by_number[(size_t)d]->flags & BBF_ENTRY) && t.LIVE_REACH_OUT[(size_t)d].test((size_t)g));
    };
    if (pr.size() == 1 && defining(pr[0])) {
      src = pr[0], exact = true;
      return true;
    }
    const std::vector<int32_t> &defs = defining_blocks[(size_t)g];
    if (defs.size() == 1) {
      src = defs[0], exact = false;
      return true;
    }
    if (defs.empty() || pr.size() != 2) return false;
    const int32_t p1 = pr[0], p2 = pr[1];
    const auto &q1 = t.preds[(size_t)p1], &q2 = t.preds[(size_t)p2];
    auto through = [&](int32_t p) {
      return t.LIVE_REACH_OUT[(size_t)p].test((size_t)g) && !defines(t.bb_by_number[(size_t)p], tn);
    };
    if (q1.size() == 1 && q2.size() == 1 && q1[0] == q2[0] && through(p1) && through(p2)) {
      src = q1[0], exact = true;
      return true;
    }
    if (q2.size() == 1 && q2[0] == p1) {
      src = p1, exact = true;
      return true;
    }
    if (q1.size() == 1 && q1[0] == p2) {
      src = p2, exact = true;
      return true;
    }
    return false;
  }

  bool find_compare_block(BB *b, Candidate &cand) {
    int32_t s[2] = {0, 0};
    bool exact[2] = {false, false}, global[2] = {false, false};
    TN *ops[2] = {b->left, b->right};
    for (int i = 0; i < 2; ++i) {
      if (is_lit(ops[i])) continue;
      if (!source_of(ops[i], b, s[i], exact[i])) return false;
      global[i] = true;
    }
    int32_t c;
    if (!global[0] || !global[1] || s[0] == s[1]) {
      c = global[0] ? s[0] : s[1];
    } else if (exact[0] && exact[1]) {
      return false;
    } else if (exact[0] || exact[1]) {
      c = exact[0] ? s[0] : s[1];
    } else {
      auto both_out = [&](int32_t blk) {
        return t.LIVE_REACH_OUT[(size_t)blk].test((size_t)Global_Index(ops[0])) &&
               t.LIVE_REACH_OUT[(size_t)blk].test((size_t)Global_Index(ops[1]));
      };
      const int32_t lo = std::min(s[0], s[1]), hi = std::max(s[0], s[1]);
      if (both_out(lo)) c = lo;
      else if (both_out(hi)) c = hi;
      else return false;
    }
    BB *cb = t.bb_by_number[(size_t)c];
    if (cb == b || cb->nest > b->nest) return false;
    cand.c = cb;
    return true;
  }

  // The blocks from c's exit to b (b included, c not): the blocks from
  // which b is reached without passing c.  Empty when one of them is an
  // entry or is not reached from c (the region has a way in other than
  // c), when one redefines an operand (the field would not hold the
  // branch's comparison), or when there are more than MAX_PATH_BLOCKS of
  // them (the walks stay short in routines of many blocks).
  std::vector<int32_t> path(const Candidate &cand) {
    const int32_t c = cand.c->number;
    std::vector<int32_t> blocks{cand.b->number};
    in_path[(size_t)cand.b->number] = 1;
    bool ok = true;
    for (size_t k = 0; k < blocks.size() && ok; ++k)
      for (int32_t p : t.preds[(size_t)blocks[k]]) {
        if (p == c || in_path[(size_t)p]) continue;
        if (blocks.size() >= MAX_PATH_BLOCKS || (t.bb_by_number[(size_t)p]->flags & BBF_ENTRY)) {
          ok = false;
          break;
        }
        in_path[(size_t)p] = 1;  // 3 once reached from c below
        blocks.push_back(p);
      }
    // Every block of the region is reached from c through the region.
    std::vector<int32_t> work;
    size_t reached = 0;
    if (ok) {
      for (int32_t s : t.succs[(size_t)c])
        if (in_path[(size_t)s] == 1) in_path[(size_t)s] = 3, work.push_back(s), ++reached;
      while (!work.empty()) {
        const int32_t x = work.back();
        work.pop_back();
        for (int32_t s : t.succs[(size_t)x])
          if (in_path[(size_t)s] == 1) in_path[(size_t)s] = 3, work.push_back(s), ++reached;
      }
      ok = reached == blocks.size();
    }
    for (int32_t x : blocks) {
      in_path[(size_t)x] = 0;
      BB *bb = t.bb_by_number[(size_t)x];
      if (ok && (defines(bb, cand.left) || defines(bb, cand.right))) ok = false;
    }
    if (!ok) blocks.clear();
    return blocks;
  }

  bool usable(const std::vector<int32_t> &blocks, int bit, const TN *tn) {
    for (int32_t x : blocks) {
      const bool free_here = mask[(size_t)x] & (1u << bit);
      if (!free_here && holder_of(x, (size_t)bit) != tn) return false;
    }
    return true;
  }

  TN *make_field_tn(int reg) {
    TN *tn = New_TN(Irb_TNs().stack ? Irb_TNs().stack->size : 8, false, false);
    tn->flags |= TN_PARM;
    tn->reg = (int16_t)reg;
    tn->definer = Gen_Op_INS(nullptr, OP_PLACEHOLDER, tn, 4, true, false, 0);
    return tn;
  }

  // The field a new candidate takes; -1 when none is free on all blocks.
  int choose_field(const std::vector<int32_t> &blocks, bool c_is_logif) {
    uint32_t m = wide ? WIDE_MASK : NARROW_MASK;
    for (int32_t x : blocks) m &= mask[(size_t)x];
    for (int k = 0; k < 8; ++k)
      if (!regs[(size_t)k]) m &= ~(1u << k);
    if (c_is_logif && (m & ~(1u << BIT_C4))) m &= ~(1u << BIT_C4);
    for (int k = 0; k < 8; ++k)
      if (m & (1u << k)) return k;
    return -1;
  }

  bool hoist(Candidate &cand) {
    BB *b = cand.b, *c = cand.c;
    // An earlier rewrite may have changed the branch.
    if (b->kind != BB_LOGIF || b->cond != cand.cond || b->left != cand.left || b->right != cand.right) return false;
    std::vector<int32_t> blocks = path(cand);
    if (blocks.empty()) return false;
    std::vector<int32_t> held = blocks;
    held.push_back(c->number);
    // The field holds the compare with a literal second: the branch tests
    // it with the operands' exchanged condition then.
    static const int swapped[7] = {0, 1, 2, 4, 3, 6, 5};
    TN *l = cand.left, *r = cand.right;
    int cond = cand.cond;
    if (is_lit(l)) std::swap(l, r), cond = swapped[cond];
    bool reused = false;
    auto &same = done_by_compare[{c, l, r}];
    for (size_t i : same) {
      const Candidate &d = done[i];
      if (!usable(held, d.bit, d.field)) continue;
      cand.field = d.field, cand.bit = d.bit, reused = true;
      break;
    }
    cand.cmp_left = l, cand.cmp_right = r;
    if (!reused) {
      const int bit = choose_field(held, c->kind == BB_LOGIF);
      if (bit < 0 || !Opt_Step_Allowed("Condition-field compare hoisting")) return false;
      cand.bit = bit;
      cand.field = make_field_tn(regs[(size_t)bit]);
      if (Reg_Row(regs[(size_t)bit]).usage & RU_PRESERVED) PU().holds_preserved_cr_field = true;
      INS *cmp = Gen_Op_INS(b->cmp_tree, OP_ICMP, cand.field, 4, true, false, 2, l, r);
      Add_INS_To_BB(false, c, cmp);
      // The compare block's own branch on the same comparison tests the
      // field as well.
      if (c->kind == BB_LOGIF && c->cond >= 1 && c->cond <= 6) {
        if (c->left == l && c->right == r) c->cond += CC_BASE;
        else if (c->left == r && c->right == l) c->cond = swapped[c->cond] + CC_BASE;
        if (c->cond > CC_BASE) c->left = Irb_TNs().zero_lit, c->right = cand.field;
      }
    }
    for (int32_t x : held) {
      mask[(size_t)x] &= (uint8_t) ~(1u << cand.bit);
      holder_of(x, (size_t)cand.bit) = cand.field;
    }
    b->cond = cond + CC_BASE;
    b->left = Irb_TNs().zero_lit;
    b->right = cand.field;
    same.push_back(done.size());
    done.push_back(cand);
    return true;
  }
};

bool runs_here() {
  if (PU().reg == 0 || ctrl_num(CTRL_mopt) < 3 || Query_Trace_Flag(-6, 55)) return false;
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    if (bb->kind == BB_VARGOTO && bb->selector && bb->selector == Irb_TNs().stack) return false;
  return Irb_TNs().zero_lit != nullptr;
}

// A block whose code may write condition fields the code generator does
// not know of: inline assembly and machine operations.
bool writes_unknown_fields(BB *bb) {
  bool found = false;
  each_ins(bb, [&](INS *ins) {
    const int op = ins->opcode;
    if (op == OP_MACHINE || op == OP_VMACHINE) found = true;
    if ((op == OP_CALL || op == OP_CALL2 || op == OP_VCALL) && !Is_Call_INS(ins)) found = true;
  });
  return found;
}

}  // namespace

bool Hoist_Compares_To_CR_Fields() {
  if (!runs_here()) return false;
  GRA_Tables &t = Gra_Tables();
  Hoister h(t);
  h.regs.assign(8, 0);
  for (int k = 0; k < 8; ++k) {
    const int r = Reg_By_Name(field_names[k]);
    if (r > 0 && Reg_Row(r).name && Reg_Row(r).name[0] == 'c') h.regs[(size_t)k] = r;
  }
  int double_branches = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    if (bb->kind == BB_LOGIF && bb->cond >= 31 && bb->cond <= 36) ++double_branches;
  h.wide = !Query_Trace_Flag(-6, 56) && double_branches >= 4;
  const size_t n = (size_t)t.bb_last + 1;
  h.mask.assign(n, 0);
  h.in_path.assign(n, 0);
  h.defining_blocks = Blocks_Per_Global(t.EDEF);
  for (int32_t x = 1; x <= t.bb_last; ++x) {
    const BB *bb = t.bb_by_number[(size_t)x];
    if (!bb || !(bb->flags & BBF_ENTRY)) continue;
    t.LIVE_REACH_OUT[(size_t)x].each([&](size_t g) {
      auto &d = h.defining_blocks[g];
      if (std::find(d.begin(), d.end(), x) == d.end()) d.insert(std::lower_bound(d.begin(), d.end(), x), x);
    });
  }
  h.holder.assign(n * 8, nullptr);
  std::vector<Candidate> cands;
  for (int32_t x = 1; x <= t.bb_last; ++x) {
    BB *bb = t.bb_by_number[(size_t)x];
    if (!bb) continue;
    const bool call = t.any_call[(size_t)x];
    uint8_t m = h.wide ? (call ? WIDE_CALL_MASK : WIDE_MASK) : (call ? 0 : NARROW_MASK);
    if (writes_unknown_fields(bb)) m = 0;
    h.mask[(size_t)x] = m;
    // Hoistable: a signed integer comparison of two register-sized values,
    // one of them a global, neither made in the branch block.
    if (bb->kind != BB_LOGIF || (bb->flags & BBF_ENTRY) || bb->cond < 1 || bb->cond > 6) continue;
    TN *l = bb->left, *r = bb->right;
    if (!l || !r || (is_lit(l) && is_lit(r))) continue;
    if ((l->flags | r->flags) & (TN_FLOAT | TN_VECTOR | TN_DUMMY | TN_VOLATILE | TN_VOLATILE_MEM)) continue;
    if ((!is_lit(l) && l->size > 8) || (!is_lit(r) && r->size > 8)) continue;
    if (is_lit(l) ? !(l->flags & TN_HAS_VALUE) : is_lit(r) && !(r->flags & TN_HAS_VALUE)) continue;
    if ((!is_lit(l) && Global_Index(l) < 0) || (!is_lit(r) && Global_Index(r) < 0)) continue;
    if ((!is_lit(l) && defines(bb, l)) || (!is_lit(r) && defines(bb, r))) continue;
    Candidate cand{bb, nullptr, l, r, bb->cond};
    if (h.find_compare_block(bb, cand)) cands.push_back(cand);
  }
  if (cands.size() > 4)
    std::stable_sort(cands.begin(), cands.end(), [](const Candidate &a, const Candidate &b) {
      if (a.b->nest != b.b->nest) return a.b->nest > b.b->nest;
      return std::abs(a.b->number - a.c->number) < std::abs(b.b->number - b.c->number);
    });
  bool changed = false;
  for (Candidate &cand : cands) changed |= h.hoist(cand);
  return changed;
}
