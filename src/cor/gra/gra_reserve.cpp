// Register reservation for the local allocator and the priority table.
// Block by block the registers of each register file are split between
// global and local allocation by weighing the block's peak number of live
// local values against the globals that live in it; the same scan counts
// every reference of a global, which the priority table keeps weighted by
// the block's loop nesting.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/gra/gra.h"
#include "cor/lra/lra_lr.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"

namespace {

constexpr int FILES = 3;
constexpr size_t DENSE_LIMIT = 512000;  // bytes of a dense table of 4-byte entries

bool trace(uint32_t mask) { return Query_Trace_Flag(13, mask) != 0; }

Reg_Set file_regs[FILES];

int count(const Reg_Set &s) {
  int n = 0;
  for (int k = 0; k < 4; ++k) n += __builtin_popcount(s.w[k]);
  return n;
}

// A value the block's own allocation must hold: a local TN, or a global
// that does not cross the block's boundary.
bool is_local_here(const TN *tn, const GSet &in, const GSet &out) {
  if (!tn || (tn->flags & (TN_LIT | TN_DUMMY | TN_FIXED_REG | TN_PARM))) return false;
  const int32_t g = Global_Index(tn);
  return g < 0 || (!in.test((size_t)g) && !out.test((size_t)g));
}

// Takes n registers of the file out of the block's colours for the local
// allocator: first those no dedicated global (an incoming parameter
// register) holds in the block, then any.
void reserve(Reg_Set &colors, const Reg_Set &dedicated, int file, int n, bool from_top) {
  std::vector<int> order;
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (file_regs[file].has(r)) order.push_back(r);
  if (from_top) std::reverse(order.begin(), order.end());
  for (int pass = 0; pass < 2; ++pass)
    for (int r : order) {
      if (n <= 0) return;
      if (!colors.has(r) || (pass == 0 && dedicated.has(r))) continue;
      colors.remove(r);
      --n;
      if (trace(0x4)) std::fprintf(trace_file, "reserve CRDT[%2d]: \"%s\"\n", r, Reg_Name(r));
    }
}

// The registers global allocation may give: those the machine description
// lets it allocate, in the three register files.
void init_file_regs(Reg_Set &all) {
  Init_LRA_Reg_Sets();
  all = Reg_Set{};
  for (auto &f : file_regs) f = Reg_Set{};
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    if (!LRA_Reg_Allocatable(r) || !(Reg_Row(r).usage & RU_ALLOC_B)) continue;
    all.add(r);
    const int rc = Reg_Rclass(r);
    file_regs[rc == RC_GPR ? 0 : rc == RC_FPR ? 1 : 2].add(r);
  }
}

// A block's demand on each register file: the peak of its live local
// values (peak), the globals crossing it (requests), of those the ones it
// does not reference (pass) and the registers parameter globals hold
// (dedicated); refs counts each global's references, n the instructions.
struct Block_Demand {
  int peak[FILES] = {}, requests[FILES] = {}, pass[FILES] = {}, n = 0;
  Reg_Set dedicated{};
};

void scan_block(const BB *bb, const GSet &in, const GSet &out, std::unordered_map<const TN *, bool> &live,
                std::unordered_map<int32_t, int32_t> &refs, Block_Demand &d) {
  GRA_Tables &t = Gra_Tables();
  live.clear();
  refs.clear();
  int pressure[FILES] = {};
  auto use = [&](const TN *tn) {
    if (!tn || (tn->flags & TN_LIT)) return;
    if (is_local_here(tn, in, out)) {
      if (live.emplace(tn, true).second) {
        const int f = TN_File(tn);
        d.peak[f] = std::max(d.peak[f], ++pressure[f]);
      }
    } else if (int32_t g = Global_Index(tn); g >= 0) {
      ++refs[g];
    }
  };
  switch (bb->kind) {
    case BB_LOGIF: use(bb->left); use(bb->right); break;
    case BB_VARGOTO: use(bb->selector); break;
    case BB_RETURN: for (TN *x : bb->ret) use(x); break;
    default: break;
  }
  for (INSCH *l = bb->last; l; l = l->prev) {
    const INS *ins = l->ins;
    if (ins) {
      ++d.n;
      TN *r = ins->result;
      if (r && is_local_here(r, in, out)) {
        if (live.erase(r)) --pressure[TN_File(r)];
      } else if (r) {
        if (int32_t g = Global_Index(r); g >= 0) ++refs[g];
      }
      for (int i = 0; i < ins->count; ++i) use(ins->ops[i]);
    }
    if (l == bb->first) break;
  }
  // Globals crossing the block, and those it passes through untouched.
  GSet crossing = in;
  crossing.unite(out);
  crossing.each([&](size_t g) {
    const TN *tn = t.gtn_tn_list[g];
    if (tn->flags & TN_PARM) {
      if (tn->reg > 0) d.dedicated.add(tn->reg);
      return;
    }
    const int f = TN_File(tn);
    ++d.requests[f];
    if (!refs.count((int32_t)g)) ++d.pass[f];
  });
}

// The expansion into machine instructions brings further short-lived
// values: the estimate of local demand grows with the block.
int local_requests(const Block_Demand &d, int f) {
  const int n = d.n;
  const int scale_num = n < 50 ? 4 : n < 100 ? 5 : n < 200 ? 6 : n < 400 ? 7 : 8;
  return d.peak[f] * scale_num / 4;
}

// Whether the block has an operation the code generator writes as a fixed
// machine instruction or macro (the intrinsics).
bool holds_machine_operation(const BB *bb) {
  for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next)
    if (l->ins && (l->ins->opcode == OP_MACHINE || l->ins->opcode == OP_VMACHINE)) return true;
  return false;
}

}  // namespace

bool LRA_Reservation_Needed(const BB *bb) {
  GRA_Tables &t = Gra_Tables();
  Reg_Set all;
  init_file_regs(all);
  std::unordered_map<const TN *, bool> live;
  std::unordered_map<int32_t, int32_t> refs;
  Block_Demand d;
  const size_t b = (size_t)bb->number;
  scan_block(bb, t.LIVE_REACH_IN[b], t.LIVE_REACH_OUT[b], live, refs, d);
  for (int f = 0; f < FILES; ++f) {
    int L = local_requests(d, f);
    const int G = d.requests[f], S = count(file_regs[f]);
    if (L < 3 && G + 3 >= S) L = 3;
    if (G > 0 && L > 0 && L + G > S) return true;
  }
  return false;
}

namespace {

}  // namespace

Reg_Set TN_File_Regs(const TN *tn) {
  Reg_Set s = file_regs[TN_File(tn)];
  for (int k = 0; k < 4; ++k) s.w[k] &= Gra_Tables().all_potential.w[k];
  return s;
}

double Priority_Entry(int32_t global, int32_t bb_number) {
  GRA_Tables &t = Gra_Tables();
  if (t.dense) return t.dense_table[(size_t)bb_number * (size_t)t.gtn_count + (size_t)global];
  const auto &row = t.sparse_table[(size_t)bb_number];
  auto it = std::lower_bound(row.begin(), row.end(), std::make_pair(global, -1.0),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
  if (it == row.end() || it->first != global) return 0;
  return it->second * t.bb_weight[(size_t)bb_number];
}

void Reserve_LRA_Registers() {
  GRA_Tables &t = Gra_Tables();
  // The registers global allocation may give: those the machine
  // description lets it allocate, in the three register files.
  init_file_regs(t.all_potential);
  // The vector predicates' scratch stays with the local allocator.
  if (int r = Reg_By_Name("v0")) t.all_potential.remove(r);
  const size_t nb = (size_t)t.bb_last + 1;
  t.GLOBAL_COLORS.assign(nb, t.all_potential);
  // The machine macros work in r11, which no global may hold through a
  // block that has one.
  if (int r11 = Reg_By_Name("r11"))
    for (BB *bb = PU().first_bb; bb; bb = bb->next)
      if (holds_machine_operation(bb)) t.GLOBAL_COLORS[(size_t)bb->number].remove(r11);
  t.EXIT_HELD.assign(nb, Reg_Set{});
  t.bb_weight.assign(nb, 1.0);
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    t.bb_weight[(size_t)bb->number] = std::pow(10.0, std::min<int>(bb->nest, 9));
  const size_t gtn = (size_t)t.gtn_count;
  t.dense = nb * gtn * 4 <= DENSE_LIMIT;
  if (t.dense) {
    t.dense_table.assign(nb * gtn, 0.0);
    t.sparse_table.clear();
  } else {
    t.dense_table.clear();
    t.sparse_table.assign(nb, {});
  }
  if (trace(0x1) || Query_Trace_Flag(-4, 0x2))
    std::fprintf(trace_file, "\t(priority array size needed is %ld bytes)\n", (long)(nb * gtn * 4));
  int shared[FILES];
  for (int f = 0; f < FILES; ++f) shared[f] = count(file_regs[f]);
  std::unordered_map<const TN *, bool> live;
  std::unordered_map<int32_t, int32_t> refs;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    const size_t b = (size_t)bb->number;
    const GSet &in = t.LIVE_REACH_IN[b], &out = t.LIVE_REACH_OUT[b];
    Block_Demand d;
    scan_block(bb, in, out, live, refs, d);
    const bool innermost = bb->kind == BB_LOGIF && (bb->target == bb || bb->false_target == bb);
    for (int f = 0; f < FILES; ++f) {
      int L = local_requests(d, f), G = d.requests[f];
      const int S = shared[f];
      if (L < 3 && G + 3 >= S) L = 3;
      if (G <= 0 || L <= 0 || L + G <= S) {
        if (trace(0x4))
          std::fprintf(trace_file, "No Register GRA/LRA Splitting needed in BB:%d for group %d\n", bb->number, f);
        continue;
      }
      if (d.pass[f] > 0) G = std::max(0, innermost ? G - d.pass[f] : G - d.pass[f] / 3);
      int R = G + L > 0 ? (L * S + (L + G) / 2) / (L + G) : L;
      if (R < L && innermost && S - L >= 2) R = L;
      if (R <= 0) R = 1;
      if (trace(0x4))
        std::fprintf(trace_file, "GRA/LRA Splitting for BB:%d, group %d, reserve %d regs for LRA\n", bb->number, f,
                     R);
      reserve(t.GLOBAL_COLORS[b], d.dedicated, f, R, PU().leaf || Query_Trace_Flag(13, 0x200));
    }
    // The block's priority entries.
    if (t.dense) {
      for (auto &[g, c] : refs) t.dense_table[b * gtn + (size_t)g] = c * t.bb_weight[b];
    } else {
      auto &row = t.sparse_table[b];
      GSet named = t.EDEF[b];
      named.unite(t.EUSE[b]);
      named.each([&](size_t g) {
        auto it = refs.find((int32_t)g);
        row.push_back({(int32_t)g, it == refs.end() ? 0.0 : (double)it->second});
      });
    }
  }
}
