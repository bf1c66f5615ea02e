// Live ranges of the global allocator: their records, the first live
// range of every global (all blocks where it is live and reached), the
// colours each may take (the registers left to global allocation in all
// its blocks, preserved ones where it lives across a call) and the
// interference graph.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/gra/gra_lr.h"
#include "cor/ra/ira.h"
#include "cor/lra/lra_lr.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra.h"

namespace {

// storage owns the records and lrs lists them so that lrs[n]->number is n; the two grow together
// in New_LR. Build_LRs fills them one global at a time, giving each range its blocks and colours,
// and links the graph once they all exist. Pointers handed out stay valid until Free_LRs, since
// growing storage moves the owners and not the records.
std::vector<std::unique_ptr<LR>> storage;
std::vector<LR *> lrs;

// Where, inside a block with calls, each global is defined and read.
struct Ref_Pos {
  // Positions count instructions from the block's first, and -1 means none. last_early_use is the
  // last read of the value the block was entered with, so it stops moving at the first definition.
  int32_t first_def = -1, last_early_use = -1, last_def = -1;
};
struct Call_Block {
  // Filled in instruction order, so front() is the first call and back() the last.
  std::vector<int32_t> calls;
  std::unordered_map<int32_t, Ref_Pos> refs;
};
std::unordered_map<int32_t, Call_Block> call_blocks;

// Scans a block at its first request and keeps the result until Free_LRs, so changes made to the
// block's instructions in between are not seen. The returned reference survives later insertions,
// because unordered_map never moves its elements.
const Call_Block &call_block(int32_t b) {
  auto it = call_blocks.find(b);
  if (it != call_blocks.end()) return it->second;
  Call_Block &cb = call_blocks[b];
  BB *bb = Gra_Tables().bb_by_number[(size_t)b];
  int32_t pos = 0;
  for (INSCH *l = bb->first; l; l = l->next, ++pos) {
    const INS *ins = l->ins;
    if (ins) {
      if (Is_Call_INS(ins)) cb.calls.push_back(pos);
      for (int i = 0; i < ins->count; ++i) {
        const int32_t g = Global_Index(ins->ops[i]);
        if (g < 0) continue;
        Ref_Pos &r = cb.refs[g];
        // Operands are handled before the result, so an instruction that both reads and defines
        // the global still counts as a read of the incoming value.
        if (r.first_def < 0) r.last_early_use = pos;
      }
      const int32_t d = ins->result ? Global_Index(ins->result) : -1;
      if (d >= 0) {
        Ref_Pos &r = cb.refs[d];
        if (r.first_def < 0) r.first_def = pos;
        r.last_def = pos;
      }
    }
    if (l == bb->last) break;
  }
  // Reads made by the block's ending follow the same rule as operands: after a definition in the
  // block they no longer concern the incoming value.
  auto exit_use = [&](const TN *tn) {
    const int32_t g = Global_Index(tn);
    if (g < 0) return;
    Ref_Pos &r = cb.refs[g];
    if (r.first_def < 0) r.last_early_use = pos;
  };
  switch (bb->kind) {
    case BB_LOGIF: exit_use(bb->left); exit_use(bb->right); break;
    case BB_VARGOTO: exit_use(bb->selector); break;
    case BB_RETURN: for (TN *t : bb->ret) exit_use(t); break;
    default: break;
  }
  return cb;
}

}  // namespace

std::vector<LR *> &All_LRs() { return lrs; }

int Reg_Count(const Reg_Set &s) {
  int n = 0;
  for (int k = 0; k < 4; ++k) n += __builtin_popcount(s.w[k]);
  return n;
}

// The number is taken before the push, so it equals the record's index in lrs. The block set is
// sized for the block numbers known now, and set() ignores numbers beyond that size.
LR *New_LR(TN *tn, int32_t global) {
  storage.emplace_back(new LR());
  LR *lr = storage.back().get();
  lr->number = (int32_t)lrs.size();
  lr->tn = tn;
  lr->global = global;
  lr->bbs.init((size_t)Gra_Tables().bb_last + 1);
  for (int k = 0; k < 4; ++k) lr->unpreferred_colors.w[k] = ~0u;
  lrs.push_back(lr);
  if (Query_Trace_Flag(14, 128)) std::fprintf(trace_file, "<gra> allocating LR %d\n", lr->number);
  return lr;
}

void Add_BB_To_LR(LR *lr, int32_t b) {
  // The test keeps bb_list free of duplicates and n_bbs equal to its length. Adding 7, 3 and 7
  // gives the list 7, 3 with n_bbs 2, min_bb 3 and max_bb 7.
  if (lr->bbs.test((size_t)b)) return;
  lr->bbs.set((size_t)b);
  lr->bb_list.push_back(b);
  ++lr->n_bbs;
  lr->min_bb = std::min(lr->min_bb, b);
  lr->max_bb = std::max(lr->max_bb, b);
}

void Free_LRs() {
  lrs.clear();
  storage.clear();
  // The scans are keyed by block number alone, so entries left here would be taken for the blocks
  // of the next routine.
  call_blocks.clear();
}

Reg_Set BB_Call_Preserved(int32_t b) { return BB_Call_Preserved_Regs(Gra_Tables().bb_by_number[(size_t)b]); }

bool Live_Across_Call(int32_t g, int32_t b) {
  GRA_Tables &t = Gra_Tables();
  // The flag decides before any scan: a block without it counts as having no call, whatever its
  // instructions are.
  if (!t.has_call[(size_t)b]) return false;
  const Call_Block &cb = call_block(b);
  if (cb.calls.empty()) return false;
  const bool in = t.LIVE_REACH_IN[(size_t)b].test((size_t)g), out = t.LIVE_REACH_OUT[(size_t)b].test((size_t)g);
  auto it = cb.refs.find(g);
  const Ref_Pos none;
  const Ref_Pos &r = it == cb.refs.end() ? none : it->second;
  // The value passes through without being redefined, so every call of the block falls within its
  // life.
  if (in && out && r.first_def < 0) return true;
  // The comparison is strict, so a call that itself reads the value does not count. With calls at
  // 3 and 8, a last early read at 5 answers true, one at 3 does not.
  if (in && r.last_early_use >= 0 && cb.calls.front() < r.last_early_use) return true;
  // Strict again: a value that is the result of the last call is born there and does not live
  // across it.
  if (out && r.last_def >= 0 && cb.calls.back() > r.last_def) return true;
  return false;
}

Reg_Set Block_Colors(const LR *lr, int32_t b) {
  GRA_Tables &t = Gra_Tables();
  Reg_Set f = TN_File_Regs(lr->tn);
  const Reg_Set &free = t.GLOBAL_COLORS[(size_t)b];
  for (int k = 0; k < 4; ++k) f.w[k] &= free.w[k];
  // Only this block's calls narrow the set, so the same range can have more colours in one block
  // than in another.
  if (Live_Across_Call(lr->global, b)) {
    const Reg_Set p = BB_Call_Preserved(b);
    for (int k = 0; k < 4; ++k) f.w[k] &= p.w[k];
  }
  return f;
}

// A range keeps one register in all its blocks, so the sets are intersected and a single tight
// block can leave none. A range without blocks keeps every register of its file.
void Compute_Feasible_Colors(LR *lr) {
  Reg_Set f = TN_File_Regs(lr->tn);
  for (int32_t b : lr->bb_list) {
    const Reg_Set c = Block_Colors(lr, b);
    for (int k = 0; k < 4; ++k) f.w[k] &= c.w[k];
  }
  lr->feasible_colors = f;
  lr->n_avail_clrs = Reg_Count(f);
}

// Interference is judged by whole blocks: two ranges of the same file that share a block interfere
// even if their values are never live at the same moment there. The comparison of block bounds
// only saves the set test.
bool LRs_Interfere(const LR *a, const LR *b) {
  if (a->max_bb < b->min_bb || b->max_bb < a->min_bb) return false;
  if (TN_File(a->tn) != TN_File(b->tn)) return false;
  return a->bbs.intersects(b->bbs);
}

void Build_Interference_Graph() {
  GRA_Tables &t = Gra_Tables();
  const size_t nb = (size_t)t.bb_last + 1;
  std::vector<std::vector<LR *>> by_block(nb);
  std::vector<LR *> active;
  for (LR *lr : lrs) {
    // Inactive ranges are neither linked nor cleared, so they keep the neighbours and weight they
    // had before.
    if (!lr->active) continue;
    lr->neighbors.clear();
    lr->wght_ct = 0;
    active.push_back(lr);
    for (int32_t b : lr->bb_list) by_block[(size_t)b].push_back(lr);
  }
  // Two ways to the same graph: through the ranges of each block (cheap
  // while few ranges share a block), or range against range over sets of
  // blocks (cheap when many long ranges meet in a routine of many blocks,
  // where the first way grows with the square of the ranges per block).
  double per_block = 0;
  for (const auto &v : by_block) per_block += (double)v.size() * (double)v.size();
  // Estimates one set test per pair, each over nb / 64 + 1 words. With 100 ranges and 200 blocks
  // this is 100 * 100 / 2 * 4 = 20000; 8 ranges in each block cost 200 * 64 = 12800 and take the
  // first way, 12 in each cost 28800 and take the second.
  const double pairwise = (double)active.size() * (double)active.size() / 2 * (double)(nb / 64 + 1);
  if (per_block <= pairwise) {
    // seen[n] holds the number of the last range that took range n as a neighbour, so ranges
    // sharing several blocks are linked once and the table needs no clearing between ranges.
    std::vector<int32_t> seen(lrs.size(), -1);
    for (LR *lr : active) {
      const int file = TN_File(lr->tn);
      for (int32_t b : lr->bb_list)
        for (LR *o : by_block[(size_t)b]) {
          if (o == lr || seen[(size_t)o->number] == lr->number || TN_File(o->tn) != file) continue;
          seen[(size_t)o->number] = lr->number;
          // Only lr's side is recorded; the other side follows when the loop reaches o, which
          // finds lr in the same block.
          lr->neighbors.push_back(o);
          lr->wght_ct += o->n_regs;
        }
    }
    return;
  }
  std::vector<GSet> blocks(active.size());
  std::vector<int> file(active.size());
  for (size_t i = 0; i < active.size(); ++i) {
    blocks[i].init(nb);
    for (int32_t b : active[i]->bb_list) blocks[i].set((size_t)b);
    file[i] = TN_File(active[i]->tn);
  }
  for (size_t i = 0; i < active.size(); ++i)
    for (size_t j = i + 1; j < active.size(); ++j) {
      LR *a = active[i], *o = active[j];
      if (file[i] != file[j] || a->max_bb < o->min_bb || o->max_bb < a->min_bb) continue;
      if (!blocks[i].intersects(blocks[j])) continue;
      // Each pair is met once here, so both directions are entered together.
      a->neighbors.push_back(o);
      a->wght_ct += o->n_regs;
      o->neighbors.push_back(a);
      o->wght_ct += a->n_regs;
    }
}

// Only the neighbours' weights change. The neighbour lists stay whole, so Insert_LR_In_Graph can
// undo the removal exactly, provided the two calls alternate and n_regs and the lists do not
// change in between.
void Remove_LR_From_Graph(LR *lr) {
  if (Query_Trace_Flag(14, 32)) std::fprintf(trace_file, "Removing LR:%d, tn%d from graph\n", lr->number, lr->tn->number);
  for (LR *o : lr->neighbors) o->wght_ct -= lr->n_regs;
}

void Insert_LR_In_Graph(LR *lr) {
  for (LR *o : lr->neighbors) o->wght_ct += lr->n_regs;
}

void Build_LRs() {
  GRA_Tables &t = Gra_Tables();
  const int32_t first_user = Irb_TNs().first_user_tn;
  const std::vector<std::vector<int32_t>> live = Blocks_Per_Global(t.LIVE_REACH_IN, &t.LIVE_REACH_OUT);
  for (int32_t g = 0; g < t.gtn_count; ++g) {
    TN *tn = t.gtn_tn_list[(size_t)g];
    // Skipped globals get no record, so a range's number and its global's index can differ.
    if (!tn || tn->number < first_user || (tn->flags & TN_PARM)) continue;
    LR *lr = New_LR(tn, g);
    lr->flags |= LR_HAS_EDEF | LR_HAS_EUSE;
    for (int32_t b : live[(size_t)g]) {
      Add_BB_To_LR(lr, b);
      // Says only that some block of the range has a call; whether the value lives across it is
      // decided by Live_Across_Call.
      if (t.has_call[(size_t)b]) lr->flags |= LR_HAS_CALL;
      // Keeps the first defining block in the order of the global's block list.
      if (!lr->first_def_bb && t.EDEF[(size_t)b].test((size_t)g)) lr->first_def_bb = t.bb_by_number[(size_t)b];
    }
    if (Global_Is_Recomputable(g)) lr->flags |= LR_RECOMPUTABLE;
    lr->pref_reg = Find_Preferred_Reg(lr);
    if (lr->pref_reg > 0) lr->flags |= LR_PREF_PENDING;
    // Needs the complete block list, as each block can take registers away.
    Compute_Feasible_Colors(lr);
  }
  Build_Interference_Graph();
  if (Query_Trace_Flag(14, 16))
    for (LR *lr : lrs) print_LR(lr);
}

void Print_LR_Line(const char *label, const LR *lr) {
  std::fprintf(trace_file, "%s", label);
  // The label also selects the format: exactly "Coloring" adds the colour, which must have been
  // assigned by then.
  if (std::string(label) == "Coloring") std::fprintf(trace_file, "Creg:%d => \"%s\" ", lr->color, Reg_Name(lr->color));
  std::fprintf(trace_file, "LR%d, TN%d, %d bytes, %d BBs: ", lr->number, lr->tn->number, lr->tn->size, lr->n_bbs);
  if (lr->pref_reg > 0) std::fprintf(trace_file, "PrfReg:\"%s\" ", Reg_Name(lr->pref_reg));
  std::fprintf(trace_file, "%d..%d, %s, pri=%f,  #avail=%d ", lr->min_bb, lr->max_bb,
               lr->flags & LR_PARTIAL ? "is partial" : "is full", lr->priority, lr->n_avail_clrs);
  const char *name = TN_Var_Name(lr->tn);
  if (name) std::fprintf(trace_file, "(sym \"%s\")\n", name);
  else std::fprintf(trace_file, "(expression)\n");
}

void print_LR(const LR *lr) {
  std::fprintf(trace_file, "\n* * * LR:%d for global %d, TN%d (%d bytes), priority=%f%s", lr->number, lr->global,
               lr->tn->number, lr->tn->size, lr->priority, lr->flags & LR_HAS_CALL ? " (has CALL)" : " (no CALL)");
  if (lr->pref_reg > 0) std::fprintf(trace_file, " PrfReg:\"%s\"", Reg_Name(lr->pref_reg));
  std::fprintf(trace_file, " * * *\n");
  const char *name = TN_Var_Name(lr->tn);
  if (name) std::fprintf(trace_file, "The global TN is for the variable \"%s\"\n", name);
  else std::fprintf(trace_file, "The global TN is for an expression (no variable name)\n");
  // The shift turns a count of colours into a count of registers, the unit of wght_ct. With
  // wght_ct 12, 5 colours and log2_regs 1 the line shows 12-10 = 2.
  std::fprintf(trace_file, "difficulty lev: neighbors (wght_ct) - adjusted avail clrs = %d-%d = %d\n", lr->wght_ct,
               lr->n_avail_clrs << lr->log2_regs, lr->wght_ct - (lr->n_avail_clrs << lr->log2_regs));
  if (lr->flags & LR_COLORED) std::fprintf(trace_file, "    LR is colored with CREG[%d] => \"%s\"\n", lr->color, Reg_Name(lr->color));
  else std::fprintf(trace_file, "    LR is NOT colored\n");
  if (lr->flags & LR_RECOMPUTABLE) std::fprintf(trace_file, "    LR is for a value that is recomputable\n");
  std::fprintf(trace_file, "%s", lr->flags & LR_PARTIAL ? "    LR is a PARTIAL LR\n" : "    LR is a COMPLETE LR\n");
  std::fprintf(trace_file, "%d Feasible Colors\n", Reg_Count(lr->feasible_colors));
  if (!lr->n_bbs) {
    std::fprintf(trace_file, "LR DOES NOT CONTAIN ANY BASIC BLOCKS!!\n");
  } else {
    std::fprintf(trace_file, "%4d BBs in LR:\n", lr->n_bbs);
    GRA_Tables &t = Gra_Tables();
    for (int32_t b : lr->bb_list) {
      const BB *bb = t.bb_by_number[(size_t)b];
      std::fprintf(trace_file, "%s", t.has_call[(size_t)b] ? "CALL " : "     ");
      for (int i = 0; i < bb->nest && i < 20; ++i) std::fprintf(trace_file, "*");
      std::fprintf(trace_file, "  BB:%3d   %s%s\n", b, t.EUSE[(size_t)b].test((size_t)lr->global) ? " EUSE" : "  use",
                   t.EDEF[(size_t)b].test((size_t)lr->global) ? "  EDEF" : "");
    }
  }
  if (lr->neighbors.empty()) std::fprintf(trace_file, "LR DOES NOT CONTAIN ANY NEIGHBORS!!\n");
  else std::fprintf(trace_file, "LR has %d neighbors (weighted neighbor count is %d)\n", (int)lr->neighbors.size(), lr->wght_ct);
}
