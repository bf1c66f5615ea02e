// Static branch prediction: block frequencies guessed from the shape of
// the graph, marks on the likely edges, and the unlikely blocks moved to
// the end of the routine.
#include <cstdio>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/blockorder/block_order.h"
#include "com/ir/cflow.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

// Guesses how often blocks run, marks the likely side of two-way branches and moves unlikely
// blocks to the end of the list. Start_Prediction sizes two tables indexed by block number;
// Classify_Branch fills the hints, and Estimate_Frequencies passes weights along the edges, with
// Split_Weights dividing a block's weight over b->freq. Predict_Branches turns those shares into
// marks in branch_flags, which Move_Out_Of_Line reads together with the weights. The steps depend
// on each other in that order, which Move_Cold_Blocks keeps, and CFG_Preds must stay current
// throughout because predecessors are found there.
std::vector<uint32_t> weights;
std::vector<Branch_Hint> hints;
// Handed out for a block that is null or has no table slot. They are reset on each such lookup, so
// a write through the reference does not last.
uint32_t scratch_weight;
Branch_Hint scratch_hint;

constexpr uint32_t WEIGHT_LIMIT = 1u << 30;

bool verbose() { return Query_Trace_Flag(25, 1) != 0; }
std::FILE *out() { return trace_file ? trace_file : stdout; }

bool goto_like(const BB *b) { return b && (b->kind == BB_GOTO || b->kind == BB_DOHEAD || b->kind == BB_DOTAIL); }

int depth(const BB *b) { return b ? b->nest : 0; }

void prefer(BB *b, int flag, BB *preferred) {
  Branch_Hint &h = BB_Hint(b);
  h.flag[flag] = 1;
  h.preferred = preferred;
}

const LIST &preds_of(const BB *b) {
  static LIST none{nullptr, nullptr, 0, nullptr};
  if (!b || b->number < 0 || b->number >= CFG_Preds.count) return none;
  return CFG_Preds.lists[b->number];
}

bool is_pred(const BB *p, const BB *b) {
  const LIST &l = preds_of(b);
  for (LIST_LINK *k = l.first; k && k != List_End(); k = k->next)
    if (k->value == p->number) return true;
  return false;
}

// The type of the tree that defined the TN, else one by its size.
TY *ty_of_tn(const TN *tn) {
  if (tn->definer && tn->definer->source)
    if (TY *t = Tree_TY(tn->definer->source)) return t;
  if (tn->flags & TN_FLOAT) return BETYPE_TY(tn->size > 4 ? BETYPE_R8 : BETYPE_R4);
  return BETYPE_TY(tn->size > 4 ? BETYPE_I8 : BETYPE_I4);
}

// Gives the code to use once the operands have changed places: 3 to 10 swap in pairs, the rest
// stay. A literal on the left under code 3 is thus judged as one on the right under code 4.
int mirrored(int cond) {
  switch (cond) {
    case 3: return 4;
    case 4: return 3;
    case 5: return 6;
    case 6: return 5;
    case 7: return 8;
    case 8: return 7;
    case 9: return 10;
    case 10: return 9;
    default: return cond;
  }
}

bool cold(const BB *t) { return t && ((t->flags & BBF_UNLIKELY) || t->kind == BB_RETURN); }

int first_hint(const Branch_Hint &h) {
  for (int i = 0; i < HINT_COUNT; ++i)
    if (h.flag[i]) return i;
  return -1;
}

// Takes c out of the list but keeps its number, so the weight and edge tables still find it. If
// List_Pred_Of gives nothing, the list is walked to find the block before c.
void unlink_block(BB *c) {
  PU_IR &p = PU();
  BB *prev = List_Pred_Of(c);
  if (!prev) {
    for (BB *b = p.first_bb; b && b != c; b = b->next) prev = b;
    if (prev && prev->next != c) prev = nullptr;
  }
  if (prev) prev->next = c->next;
  else if (p.first_bb == c) p.first_bb = c->next;
  if (c->next) Set_List_Pred(c->next, prev);
  if (p.last_bb == c) p.last_bb = prev;
  c->next = nullptr;
}

}  // namespace

uint32_t &BB_Weight(const BB *b) {
  if (!b || b->number < 0 || (size_t)b->number >= weights.size()) return scratch_weight = 0, scratch_weight;
  return weights[(size_t)b->number];
}

Branch_Hint &BB_Hint(const BB *b) {
  if (!b || b->number < 0 || (size_t)b->number >= hints.size()) return scratch_hint = Branch_Hint{}, scratch_hint;
  return hints[(size_t)b->number];
}

void Start_Prediction() {
  int32_t bound = CFG_Bound();
  // The bound is raised to cover the number of every listed block; one outside the tables would
  // get the shared scratch entries instead.
  for (BB *b = PU().first_bb; b; b = b->next)
    if (b->number + 1 > bound) bound = b->number + 1;
  weights.assign((size_t)bound + 1, 0);
  hints.assign((size_t)bound + 1, Branch_Hint{});
}

void End_Prediction() {
  weights.clear();
  weights.shrink_to_fit();
  hints.clear();
  hints.shrink_to_fit();
}

void Classify_By_Compare(BB *b) {
  BB *T = b->target, *F = b->false_target;
  TN *left = b->left, *right = b->right;
  int cond = b->cond;
  const bool l_lit = left && (left->flags & TN_LIT), r_lit = right && (right->flags & TN_LIT);
  bool decided = false;
  if (cond >= 1 && cond <= 10 && l_lit != r_lit) {
    if (l_lit) {
      std::swap(left, right);
      cond = mirrored(cond);
    }
    if (!(left->flags & TN_FLOAT) && (right->flags & TN_HAS_VALUE)) {
      const int32_t v = right->value;
      BB *pref = nullptr;
      if (v == 0) {
        if (cond == 1 || cond == 2) {
          TY *ty = ty_of_tn(left);
          if (ty && ty->kind == KIND_POINTER) pref = cond == 1 ? F : T;
        } else if (cond == 3 || cond == 5 || cond == 7) {
          pref = T;
        } else if (cond == 4 || cond == 6) {
          pref = F;
        }
      } else if (v == 1) {
        if (cond == 5) pref = T;
        else if (cond == 4) pref = F;
      }
      if (!pref && v < 0) {
        // Code 6 prefers F for -1 alone: with -5 it finds no preference here, and the cold test
        // below decides.
        if (v == -1 && cond == 3) pref = T;
        else if (v == -1 && cond == 6) pref = F;
        else if (cond == 2 || cond == 3 || cond == 5) pref = T;
        else if (cond == 1) pref = F;
      }
      if (pref) {
        prefer(b, HINT_OPERAND, pref);
        decided = true;
      }
    }
  }
  if (decided) return;
  const bool ct = cold(T), cf = cold(F);
  if (ct != cf) prefer(b, HINT_CALL_OR_RETURN, ct ? F : T);
  else prefer(b, HINT_NO_PREFERENCE, nullptr);
}

void Classify_Branch(BB *b) {
  if (b->kind == BB_RETURN || b->kind == BB_VARGOTO) return;
  if (b->kind == BB_LOGIF) {
    BB *T = b->target, *F = b->false_target;
    if (T == F) return prefer(b, HINT_NO_PREFERENCE, nullptr);
    if (!T) return prefer(b, HINT_OPERAND, F);
    if (!F) return prefer(b, HINT_OPERAND, T);
    if (b->flags & BBF_LOOP_CLOSING) {
      const bool bt = T->number <= b->number, bf = F->number <= b->number;
      // Both successors lie backward, so the higher number wins: a block 9 that goes to 3 or 7
      // prefers 7.
      if (bt && bf) return prefer(b, HINT_BACKWARD, T->number > F->number ? T : F);
      if (bt) return prefer(b, HINT_BACKWARD, T);
      if (bf) return prefer(b, HINT_BACKWARD, F);
      return prefer(b, HINT_NO_PREFERENCE, nullptr);
    }
    const int db = depth(b), dt = depth(T), df = depth(F);
    if (db == dt && dt == df) {
      if (goto_like(T) && depth(T->target) > db) return prefer(b, HINT_INTO_DEEPER_LOOP, T);
      if (goto_like(F) && depth(F->target) > db) return prefer(b, HINT_INTO_DEEPER_LOOP, F);
      return Classify_By_Compare(b);
    }
    if (db < dt) {
      prefer(b, HINT_DEEPER, T);
      // With both flags set, HINT_INTO_DEEPER_LOOP governs the split, at the same share, while
      // HINT_DEEPER is what Estimate_Frequencies tests before it seeds the loop's weight.
      if (db == df) prefer(b, HINT_INTO_DEEPER_LOOP, T);
      return;
    }
    if (db < df) {
      prefer(b, HINT_DEEPER, F);
      if (db == dt) prefer(b, HINT_INTO_DEEPER_LOOP, F);
      return;
    }
    // Here neither successor is deeper and at least one is shallower. The shallower one is
    // recorded as preferred, yet it is the unlikely side: Split_Weights gives it one eighth.
    return prefer(b, HINT_LEAVES_LOOP, dt < db ? T : F);
  }
  if (goto_like(b) && b->target) {
    BB *t = b->target;
    if (t == b) return prefer(b, HINT_BACKWARD, t);
    if (depth(b) < depth(t)) return prefer(b, HINT_DEEPER, t);
    if (depth(t) < depth(b)) return prefer(b, HINT_LEAVES_LOOP, t);
  }
}

uint32_t Edge_Weight(const BB *p, const BB *s) {
  const uint32_t w = BB_Weight(p);
  switch (p->kind) {
    case BB_LOGIF:
      if (p->target != p->false_target) {
        if (s == p->target) return p->freq[0];
        if (s == p->false_target) return p->freq[1];
        return 1;
      }
      return s == p->target ? w : 1;
    // Each table entry is an equal share: weight 1000 with 2 of 5 entries leading to s gives 400.
    // A result of 0 becomes 1, so the edge still counts.
    case BB_VARGOTO: {
      uint64_t r;
      if (p->targets && p->ntargets > 0) {
        int n = 0;
        for (int32_t i = 0; i < p->ntargets; ++i)
          if (p->targets[i] == s) ++n;
        r = (uint64_t)w * (uint64_t)n / (uint64_t)p->ntargets;
      } else {
        int32_t succs = p->number < CFG_Succs.count ? CFG_Succs.lists[p->number].length : 0;
        r = succs > 0 ? w / (uint32_t)succs : w;
      }
      return r == 0 ? 1 : (uint32_t)r;
    }
    case BB_GOTO: case BB_DOHEAD: case BB_DOTAIL:
      return w;
    default:
      return 1;
  }
}

// The two shares of a branch add up to W, except that a branch without a hint, or with W at most
// 1, gets 1 and 1. With W 1000, HINT_OPERAND gives the preferred side 938 and the other 62;
// HINT_LEAVES_LOOP gives the preferred exit 125 and the other side 875.
void Split_Weights(BB *b) {
  const uint32_t W = BB_Weight(b);
  if (b->kind != BB_LOGIF) {
    b->freq[0] = W;
    b->freq[1] = 0;
    return;
  }
  const Branch_Hint &h = BB_Hint(b);
  const int flag = first_hint(h);
  if (flag < 0 || W <= 1) {
    b->freq[0] = b->freq[1] = 1;
    return;
  }
  // The share of the preferred successor and of the other one.
  uint32_t pref, other;
  switch (flag) {
    case HINT_LEAVES_LOOP: pref = W >> 3; other = W - pref; break;
    case HINT_CALL_OR_RETURN: other = W >> 2; pref = W - other; break;
    case HINT_OPERAND: other = W >> 4; pref = W - other; break;
    case HINT_NO_PREFERENCE: other = W >> 1; pref = W - other; break;
    default: other = W >> 3; pref = W - other; break;
  }
  // W is at least 2 here, so shifting 1 to an empty share keeps the sum: W 5 under
  // HINT_LEAVES_LOOP becomes 1 and 4.
  if (pref == 0) pref = 1, --other;
  if (other == 0) other = 1, --pref;
  const bool pref_is_false = h.preferred && h.preferred == b->false_target && b->false_target != b->target;
  b->freq[0] = pref_is_false ? other : pref;
  b->freq[1] = pref_is_false ? pref : other;
}

// Entries start at 1000, blocks without predecessors at 1, the rest at 0; sweeps over the list
// then repeat until nothing changes or the round limit is reached. Both freq values at 0 mean that
// a block has not been split yet, which the missing test relies on: Split_Weights leaves no such
// pair for a weight above 0.
void Estimate_Frequencies() {
  PU_IR &p = PU();
  for (BB *b = p.first_bb; b; b = b->next) {
    b->freq[0] = b->freq[1] = 0;
    BB_Weight(b) = (b->flags & BBF_ENTRY) ? 1000 : (preds_of(b).length == 0 ? 1 : 0);
    Classify_Branch(b);
  }
  const int32_t bound = CFG_Bound() > 0 ? CFG_Bound() : p.bb_count + 1;
  for (int32_t round = 0; round < bound; ++round) {
    bool changed = false;
    for (BB *b = p.first_bb; b; b = b->next) {
      const LIST &preds = preds_of(b);
      if (preds.length > 0) {
        uint64_t sum = 0;
        bool missing = false;
        for (LIST_LINK *k = preds.first; k && k != List_End(); k = k->next) {
          const BB *pr = BB_Of_Number((int32_t)k->value);
          if (!pr) continue;
          if (pr->freq[0] == 0 && pr->freq[1] == 0) {
            missing = true;
            continue;
          }
          sum += Edge_Weight(pr, b);
        }
        if (sum > WEIGHT_LIMIT) sum = WEIGHT_LIMIT;
        uint32_t &w = BB_Weight(b);
        // While a predecessor is still unknown the sum is incomplete, so it may raise the weight
        // but not lower it. This keeps a loop head's seed alive until its back edge has a weight;
        // after that the sum replaces it.
        if (missing ? sum > w : sum != w) {
          w = (uint32_t)sum;
          changed = true;
        }
      }
      if (BB_Weight(b) == 0) continue;
      Split_Weights(b);
      const Branch_Hint &h = BB_Hint(b);
      if (h.flag[HINT_DEEPER] && h.preferred && BB_Weight(h.preferred) == 0) {
        // Seeds a loop head whose back edge has no weight yet. Entered by a jump of weight 1000 it
        // gets 8000; if one eighth, 1000, leaves the loop and 7000 comes back, the next sum is
        // again 1000 + 7000 = 8000, so the seed is already the settled value.
        uint64_t bump = 8ull * Edge_Weight(b, h.preferred);
        BB_Weight(h.preferred) = bump > WEIGHT_LIMIT ? WEIGHT_LIMIT : (uint32_t)bump;
        changed = true;
      }
    }
    if (!changed) break;
  }
}

// Marks the heavier side when its share exceeds threshold percent of the total: 875 against 125 is
// marked at 80, as 800 < 875, but not at 90. Branches that already carry a mark keep it.
void Predict_Branches() {
  const int32_t threshold = ctrl_num(CTRL_branchthreshold);
  for (BB *b = PU().first_bb; b; b = b->next) {
    if (b->kind != BB_LOGIF || b->target == b->false_target || !b->target || !b->false_target) continue;
    if (b->branch_flags & (BB_PREDICT_TRUE | BB_PREDICT_FALSE)) continue;
    const uint64_t br0 = b->freq[0] ? b->freq[0] : 1, br1 = b->freq[1] ? b->freq[1] : 1;
    const uint64_t larger = br0 > br1 ? br0 : br1;
    if (verbose())
      std::fprintf(out(), "BB:%d: Comparison: (BB:%ld br0:%ld) vs (BB:%ld br1:%ld) => %f\n", b->number,
                   (long)b->target->number, (long)br0, (long)b->false_target->number, (long)br1,
                   (double)larger / (double)(br0 + br1));
    uint32_t mark = 0;
    if (br0 != br1 && (br0 + br1) * (uint64_t)threshold / 100 < larger) mark = br0 > br1 ? BB_PREDICT_TRUE : BB_PREDICT_FALSE;
    const Branch_Hint &h = BB_Hint(b);
    // A compare hint marks its side even when the threshold is missed: at 95, shares 938 and 62
    // fail because 950 is not below 938, yet the preferred side is marked.
    if (!mark && h.flag[HINT_OPERAND]) mark = h.preferred == b->target ? BB_PREDICT_TRUE : BB_PREDICT_FALSE;
    if (!mark) continue;
    b->branch_flags |= mark;
    if (verbose()) {
      if (mark == BB_PREDICT_TRUE)
        std::fprintf(out(), "Predict br: BB:%ld->BB:%ld IS taken (unlikely goto BB:%ld)\n", (long)b->number,
                     (long)b->target->number, (long)b->false_target->number);
      else
        std::fprintf(out(), "Predict br: BB:%ld->BB:%ld is NOT taken (likely goto BB:%ld)\n", (long)b->number,
                     (long)b->target->number, (long)b->false_target->number);
    }
  }
}

namespace {

// c must weigh less than seven eighths of b, so below 875 for 1000. When both weigh under 5, a
// compare hint against c is enough, unless the preferred side itself leads to c.
bool can_move_out(BB *b, BB *c) {
  const uint32_t wb = BB_Weight(b), wc = BB_Weight(c);
  if (wc < wb - wb / 8) return true;
  const Branch_Hint &h = BB_Hint(b);
  return wb < 5 && wc < 5 && h.flag[HINT_OPERAND] && c != h.preferred && h.preferred && !is_pred(h.preferred, c);
}

bool out_of_line(const BB *b) { return b->branch_flags & BB_OUT_OF_LINE; }

}  // namespace

// Unlinks blocks into chain and at the end appends them behind the last remaining block, in the
// order they were taken. The unlikely sides of marked branches go first, then blocks whose
// predecessors have all gone. Entry blocks and the first block stay in place.
int Move_Out_Of_Line() {
  PU_IR &p = PU();
  std::vector<BB *> chain;
  std::vector<BB *> order;
  // The walk uses a copy of the list because move clears the next link of the block it takes out.
  for (BB *b = p.first_bb; b; b = b->next) order.push_back(b);
  auto move = [&](BB *c) {
    unlink_block(c);
    c->branch_flags |= BB_OUT_OF_LINE;
    chain.push_back(c);
  };
  for (BB *b : order) {
    if (b->kind != BB_LOGIF || !(b->branch_flags & (BB_PREDICT_TRUE | BB_PREDICT_FALSE))) continue;
    if ((b->flags & BBF_LOOP_CLOSING) || !b->target || !b->false_target || b->target == b->false_target) continue;
    BB *c = (b->branch_flags & BB_PREDICT_TRUE) ? b->false_target : b->target;
    if (c == b || out_of_line(c) || (c->flags & BBF_ENTRY) || c == p.first_bb) continue;
    if (can_move_out(b, c)) {
      if (verbose())
        std::fprintf(out(), "BB:%ld-->BB:%ld|BB:%ld, Move BB:%ld out-of-line (prob:%f, src:trg %lu:%lu)\n",
                     (long)b->number, (long)b->target->number, (long)b->false_target->number, (long)c->number,
                     BB_Weight(b) ? (double)BB_Weight(c) / (double)BB_Weight(b) : 0.0,
                     (unsigned long)BB_Weight(b), (unsigned long)BB_Weight(c));
      move(c);
    } else if (verbose()) {
      std::fprintf(out(), "  BB:%ld-->BB:%ld, Abandon Move BB:%ld out-of-line; tots: cnd:%lu targ:%lu\n",
                   (long)b->number, (long)c->number, (long)c->number, (unsigned long)BB_Weight(b),
                   (unsigned long)BB_Weight(c));
    }
  }
  for (bool again = true; again;) {
    again = false;
    for (BB *b = p.first_bb; b; b = b->next) {
      if (out_of_line(b) || (b->flags & BBF_ENTRY) || b == p.first_bb) continue;
      // Stays true when there is no predecessor, so a block that nothing leads to is moved as
      // well.
      bool all_out = true;
      const LIST &preds = preds_of(b);
      for (LIST_LINK *k = preds.first; k && k != List_End(); k = k->next) {
        const BB *pr = BB_Of_Number((int32_t)k->value);
        if (pr && !out_of_line(pr)) all_out = false;
      }
      if (!all_out) continue;
      if (verbose())
        std::fprintf(out(), "Move BB:%ld out-of-line (count:%lu, preds already out-of-line)\n", (long)b->number,
                     (unsigned long)BB_Weight(b));
      move(b);
      again = true;
      // The move cleared b->next and may have made earlier blocks eligible, so the scan restarts
      // from the front. Each restart follows one more block marked BB_OUT_OF_LINE, which bounds
      // the loop.
      break;
    }
  }
  if (chain.empty()) return 0;
  BB *tail = p.last_bb;
  for (BB *c : chain) {
    if (tail) {
      Set_List_Pred(c, tail);
      tail->next = c;
    } else {
      p.first_bb = c;
    }
    tail = c;
  }
  tail->next = nullptr;
  p.last_bb = tail;
  return 1;
}

void Move_Cold_Blocks() {
  Build_CFG_Edges(false);
  Index_BBs();
  Start_Prediction();
  // At threshold 0 weights and hints stay zero, so can_move_out refuses every branch, and only the
  // sweep for blocks without in-line predecessors can move anything.
  if (ctrl_num(CTRL_branchthreshold) != 0) {
    Estimate_Frequencies();
    Predict_Branches();
  }
  Move_Out_Of_Line();
  End_Prediction();
  ARY_Free_List(&CFG_Succs);
  ARY_Free_List(&CFG_Preds);
}
