// Live-range splitting of the global allocator.  A global's first range
// holds every block where it lives; the pieces of it that the value never
// passes between become ranges of their own, each coloured alone.  A range
// that found no colour is not simply spilled: a region of its blocks
// around its most deeply nested use, kept within that use's loop nest and
// the two levels below, is grown while some register stays free in all its
// blocks; the region is coloured and the rest tried again.  Split pieces
// meet in the global's memory home: a coloured piece loads the value at
// the top of each block it enters from another piece and, when it defines
// the value, stores it at the end of each block it leaves for another
// piece; a piece that is spilled stores after its definitions and loads
// before its uses, as a whole spilled range does.
#include <algorithm>
#include <cstdio>

#include "com/driver/errors.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/gra/gra_lr.h"
#include "cor/ra/eh_edges.h"
#include "pwr/cor/md/md.h"

namespace {

int32_t split_count;
bool full_spill_mode;
constexpr int max_split_steps = 64;

bool live_in(int32_t g, int32_t b) { return Gra_Tables().LIVE_REACH_IN[(size_t)b].test((size_t)g); }
bool live_out(int32_t g, int32_t b) { return Gra_Tables().LIVE_REACH_OUT[(size_t)b].test((size_t)g); }

GSet new_block_set() {
  GSet s;
  s.init((size_t)Gra_Tables().bb_last + 1);
  return s;
}

int lowest(const Reg_Set &s) {
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (s.has(r)) return r;
  return -1;
}

void intersect(Reg_Set &a, const Reg_Set &b) {
  for (int k = 0; k < 4; ++k) a.w[k] &= b.w[k];
}

// HAS_EDEF, HAS_EUSE, HAS_CALL and the first defining block from the
// range's blocks.
void recount(LR *lr) {
  GRA_Tables &t = Gra_Tables();
  lr->flags &= ~(LR_HAS_EDEF | LR_HAS_EUSE | LR_HAS_CALL);
  lr->first_def_bb = nullptr;
  for (int32_t b : lr->bb_list) {
    if (t.EDEF[(size_t)b].test((size_t)lr->global)) {
      lr->flags |= LR_HAS_EDEF;
      if (!lr->first_def_bb) lr->first_def_bb = t.bb_by_number[(size_t)b];
    }
    if (t.EUSE[(size_t)b].test((size_t)lr->global)) lr->flags |= LR_HAS_EUSE;
    if (t.has_call[(size_t)b]) lr->flags |= LR_HAS_CALL;
  }
}

void set_blocks(LR *lr, const std::vector<int32_t> &blocks) {
  lr->bbs = new_block_set();
  lr->bb_list.clear();
  lr->n_bbs = 0;
  lr->min_bb = 0x7fffffff;
  lr->max_bb = 0;
  for (int32_t b : blocks) Add_BB_To_LR(lr, b);
}

// The flags a piece split off a range takes from it.
uint32_t piece_flags(const LR *lr) { return lr->flags & (LR_MEM_CONSTANT | LR_RECOMPUTABLE | LR_MEM_IMAGE | LR_PARTIAL); }

// Moves the blocks of `set` out of the range into a new one.
LR *Split_LR_BBs(LR *lr, const GSet &set) {
  const bool trace = Query_Trace_Flag(14, 8);
  if (trace) {
    std::fprintf(trace_file, "<gra>: splitting specified BBs from LR:%d, tn%d\n", lr->number, lr->tn->number);
    std::fprintf(trace_file, "The BBs to be moved to the new LR:");
    set.each([](size_t b) { std::fprintf(trace_file, " %d", (int)b); });
    std::fprintf(trace_file, "\n");
    Print_LR_Line("\nThe Original LR: ", lr);
  }
  LR *clone = New_LR(lr->tn, lr->global);
  clone->flags = piece_flags(lr);
  std::vector<int32_t> kept, moved;
  for (int32_t b : lr->bb_list) (set.test((size_t)b) ? moved : kept).push_back(b);
  set_blocks(lr, kept);
  set_blocks(clone, moved);
  recount(lr);
  recount(clone);
  if (trace) {
    std::fprintf(trace_file, "<gra>: the new (split-off) LR for tn%d is LR:%d\n", lr->tn->number, clone->number);
    Print_LR_Line("The Modified Input LR: ", lr);
    Print_LR_Line("The New (Result) LR: ", clone);
  }
  return clone;
}

// By block number: the piece of the range being split that holds the
// block (1, 2, ...), 0 outside it; every entry is 0 again between calls.
std::vector<int32_t> piece_of;

// Splits the range into its connected pieces, the blocks the value passes
// between (into or out of each other's ends while live at both); answers
// whether it was more than one. The pieces are found in one walk and split
// off in the order of their first blocks in the range's list, the last
// piece staying in the range: the ranges, their numbers and their block
// lists are those of splitting off the piece of the first block one at a
// time, which walked the rest of the range again for every piece: the
// pieces times the blocks for a range of many pieces.
bool split_into_actual_lrs(LR *lr) {
  GRA_Tables &t = Gra_Tables();
  const int32_t g = lr->global;
  if (lr->bb_list.empty()) Internal_Error("Invalid bbno in split_into_actual_lrs");
  if (piece_of.size() < (size_t)t.bb_last + 1) piece_of.resize((size_t)t.bb_last + 1, 0);
  int32_t pieces = 0;
  std::vector<int32_t> work;
  for (int32_t start : lr->bb_list) {
    if (piece_of[(size_t)start]) continue;
    piece_of[(size_t)start] = ++pieces;
    work.push_back(start);
    while (!work.empty()) {
      const int32_t b = work.back();
      work.pop_back();
      auto reach = [&](int32_t o) {
        if (piece_of[(size_t)o] || !lr->bbs.test((size_t)o)) return;
        piece_of[(size_t)o] = pieces;
        work.push_back(o);
      };
      if (live_in(g, b))
        for (int32_t p : t.preds[(size_t)b])
          if (live_out(g, p)) reach(p);
      if (live_out(g, b))
        for (int32_t s : t.succs[(size_t)b])
          if (live_in(g, s)) reach(s);
    }
  }
  std::vector<std::vector<int32_t>> blocks((size_t)pieces);
  for (int32_t b : lr->bb_list) {
    blocks[(size_t)piece_of[(size_t)b] - 1].push_back(b);
    piece_of[(size_t)b] = 0;
  }
  if (pieces == 1) return false;
  if (Query_Trace_Flag(14, 8)) {
    // The trace shows the range as each piece leaves it.
    for (int32_t k = 0; k + 1 < pieces; ++k) {
      GSet set = new_block_set();
      for (int32_t b : blocks[(size_t)k]) set.set((size_t)b);
      Split_LR_BBs(lr, set);
    }
    return true;
  }
  const uint32_t flags = piece_flags(lr);
  for (int32_t k = 0; k + 1 < pieces; ++k) {
    LR *clone = New_LR(lr->tn, lr->global);
    clone->flags = flags;
    set_blocks(clone, blocks[(size_t)k]);
    recount(clone);
  }
  set_blocks(lr, blocks.back());
  recount(lr);
  return true;
}

// What splitting needs to know of a range.
struct Split_Analysis {
  int32_t nest_min = 0, nest_max = 0;
  bool single_nest = true;
  int32_t n_edef = 0, n_euse = 0, def_nest = 0, use_nest = 0;
  int32_t use_bb = 0, start_bb = 0;
  int split_case = 1;
};

// The block to grow a region from: the use of highest nest when a colour
// is free there, else the referencing block of highest nest that has one.
int32_t Choose_Split_Start_BB(const LR *lr, int32_t use_bb) {
  GRA_Tables &t = Gra_Tables();
  auto usable = [&](int32_t b) { return Reg_Count(Block_Colors(lr, b)) > 0; };
  if (use_bb && usable(use_bb)) return use_bb;
  int32_t best = 0, best_nest = -1;
  for (int32_t b : lr->bb_list) {
    const bool ref = t.EDEF[(size_t)b].test((size_t)lr->global) || t.EUSE[(size_t)b].test((size_t)lr->global);
    const int32_t nest = t.bb_by_number[(size_t)b]->nest;
    if (ref && nest >= best_nest && usable(b)) {
      best = b;
      best_nest = nest;
    }
  }
  return best;
}

Split_Analysis Analyze_LR_For_Split(LR *lr) {
  GRA_Tables &t = Gra_Tables();
  Split_Analysis a;
  bool first = true;
  for (int32_t b : lr->bb_list) {
    const int32_t nest = t.bb_by_number[(size_t)b]->nest;
    if (first) a.nest_min = a.nest_max = nest;
    else if (nest != a.nest_min || nest != a.nest_max) a.single_nest = false;
    a.nest_min = std::min(a.nest_min, nest);
    a.nest_max = std::max(a.nest_max, nest);
    first = false;
    if (t.EDEF[(size_t)b].test((size_t)lr->global)) {
      ++a.n_edef;
      a.def_nest = nest;
    }
    if (t.EUSE[(size_t)b].test((size_t)lr->global)) {
      ++a.n_euse;
      if (!a.use_bb || nest > a.use_nest) {
        a.use_bb = b;
        a.use_nest = nest;
      }
    }
  }
  lr->feasible_colors = TN_File_Regs(lr->tn);
  a.start_bb = Choose_Split_Start_BB(lr, a.use_bb);
  a.split_case = a.n_edef == 0 ? (a.n_euse == 0 ? 1 : 2)
                 : a.n_euse == 0 ? 3
                 : a.n_edef == 1 ? (a.n_euse == 1 ? 4 : 5)
                 : a.n_euse == 1 ? 6 : 7;
  if (Query_Trace_Flag(14, 4)) {
    std::fprintf(trace_file, "\nLR%d (TN%d, %d bytes) to be spilled has %d DEFs, %d USEs (%d BBs: %d..%d)\n", lr->number,
                 lr->tn->number, lr->tn->size, a.n_edef, a.n_euse, lr->n_bbs, lr->min_bb, lr->max_bb);
    std::fprintf(trace_file, "\tnest_min = %d, nest_max = %d\n", a.nest_min, a.nest_max);
    std::fprintf(trace_file, "\tsingle nest is %s, start wave with BB:%d\n", a.single_nest ? "TRUE" : "FALSE", a.start_bb);
  }
  return a;
}

// The blocks a region grown from `start` may take: those next to it by
// number whose nest lies between its own and two levels below.
GSet Mark_Nest_Window(int32_t start) {
  GRA_Tables &t = Gra_Tables();
  GSet window = new_block_set();
  const int32_t a = t.bb_by_number[(size_t)start]->nest, low = a > 1 ? a - 2 : 0;
  if (a == low) {
    for (int32_t b = 1; b <= t.bb_last; ++b) window.set((size_t)b);
    return window;
  }
  window.set((size_t)start);
  for (int step : {-1, 1})
    for (int32_t b = start + step; b >= 1 && b <= t.bb_last; b += step) {
      const int32_t nest = t.bb_by_number[(size_t)b]->nest;
      if (nest < low || nest > a) break;
      window.set((size_t)b);
      if (Query_Trace_Flag(14, 4))
        std::fprintf(trace_file, nest == low ? "\tadd BB:%d at level %d (break)\n" : "\tadd BB:%d at level %d\n", b, nest);
      if (nest == low) break;
    }
  return window;
}

// Grows the region in waves through the range's blocks in the window while
// some register stays free in all of them; answers the region's colours.
Reg_Set Grow_Split_Region(const LR *lr, int32_t start, GSet &window, GSet &region, int32_t &n) {
  GRA_Tables &t = Gra_Tables();
  Reg_Set f = Block_Colors(lr, start);
  region.set((size_t)start);
  n = 1;
  std::vector<int32_t> frontier{start}, next;
  while (!frontier.empty()) {
    next.clear();
    for (int32_t b : frontier)
      for (const auto *side : {&t.preds[(size_t)b], &t.succs[(size_t)b]})
        for (int32_t o : *side) {
          if (!window.test((size_t)o) || !lr->bbs.test((size_t)o) || region.test((size_t)o)) continue;
          Reg_Set with = f;
          intersect(with, Block_Colors(lr, o));
          if (!Reg_Count(with)) {
            window.reset((size_t)o);
            continue;
          }
          f = with;
          region.set((size_t)o);
          next.push_back(o);
          ++n;
        }
    frontier.swap(next);
  }
  return f;
}

// The boundary of a piece: blocks it enters from another piece, blocks it
// leaves for another one.
struct Boundary {
  std::vector<int32_t> loads, stores;
};

bool stores_defs(const LR *lr) { return !(lr->flags & (LR_RECOMPUTABLE | LR_MEM_CONSTANT)); }

// The boundary of the blocks `set` (in `blocks`) of the range's global;
// the blocks of `ends` load the value at their end.
Boundary boundary_of(const LR *lr, const GSet &set, const std::vector<int32_t> &blocks, const GSet &ends) {
  GRA_Tables &t = Gra_Tables();
  const int32_t g = lr->global;
  Boundary bd;
  bool defs = false;
  for (int32_t b : blocks) defs |= t.EDEF[(size_t)b].test((size_t)g);
  const bool store = defs && stores_defs(lr);
  GSet stored = new_block_set();
  for (int32_t b : blocks) {
    bool enters = false, leaves = false;
    if (live_in(g, b))
      for (int32_t p : t.preds[(size_t)b]) enters |= live_out(g, p) && !set.test((size_t)p);
    if (live_out(g, b))
      for (int32_t s : t.succs[(size_t)b]) leaves |= live_in(g, s) && !set.test((size_t)s);
    if (enters || ends.test((size_t)b)) bd.loads.push_back(b);
    if (leaves && store) stored.set((size_t)b);
  }
  // The load at the top of a block entered from another piece also runs
  // when the block is reached from inside the piece: a value the piece
  // defined must be in the home by then, so the blocks of the piece that
  // lead there store it too.
  if (store)
    for (int32_t b : bd.loads)
      for (int32_t p : t.preds[(size_t)b])
        if (live_out(g, p) && set.test((size_t)p)) stored.set((size_t)p);
  for (int32_t b : blocks)
    if (stored.test((size_t)b)) bd.stores.push_back(b);
  return bd;
}

Boundary boundary_of(const LR *lr) { return boundary_of(lr, lr->bbs, lr->bb_list, lr->end_loads); }

// What the boundary's loads and stores cost, less the weighted references
// of the blocks that a register saves.
double net_cost(const LR *lr, const Boundary &bd, const std::vector<int32_t> &blocks) {
  GRA_Tables &t = Gra_Tables();
  double cost = 0;
  for (int32_t b : bd.loads) cost += t.bb_weight[(size_t)b];
  for (int32_t b : bd.stores) cost += t.bb_weight[(size_t)b];
  const bool stores = stores_defs(lr);
  for (int32_t b : blocks) {
    const bool def = stores && t.EDEF[(size_t)b].test((size_t)lr->global);
    const bool use = t.EUSE[(size_t)b].test((size_t)lr->global);
    cost -= (def + use) * t.bb_weight[(size_t)b];
  }
  return cost;
}

// A block that holds the value only at its exit can load it at its end:
// a block without a reference of the global, whose value comes from no
// block of the region (so it is in memory there), and whose exit expands
// into nothing that needs registers of its own (a switch's table jump, a
// return).
bool may_load_at_end(const LR *lr, const GSet &region, int32_t b) {
  GRA_Tables &t = Gra_Tables();
  const int32_t g = lr->global;
  const BB *bb = t.bb_by_number[(size_t)b];
  if (bb->kind == BB_VARGOTO || bb->kind == BB_RETURN || !live_out(g, b)) return false;
  if (t.EDEF[(size_t)b].test((size_t)g) || t.EUSE[(size_t)b].test((size_t)g)) return false;
  for (int32_t p : t.preds[(size_t)b])
    if (live_out(g, p) && region.test((size_t)p)) return false;
  return true;
}

// The registers the value may take from the end of the block on: any of
// its file but those holding a global that lives on past the block or
// that the exit reads, and the fixed registers the exit reads.  The
// values that die inside the block and the block's own local values are
// done with them by then (the local allocator keeps its values off the
// register from the load on).
Reg_Set end_colors(const LR *lr, int32_t b) {
  GRA_Tables &t = Gra_Tables();
  Reg_Set f = TN_File_Regs(lr->tn);
  const Reg_Set &held = t.EXIT_HELD[(size_t)b];
  const Reg_Set fixed = BB_Exit_Fixed_Regs(t.bb_by_number[(size_t)b]);
  for (int k = 0; k < 4; ++k) f.w[k] &= ~(held.w[k] | fixed.w[k]);
  return f;
}

// A region grown within its nest window loads the value at the top of a
// loop it covers and stores it on the way out: blocks of lower nest next
// to its entries and exits join it when some register of the region stays
// free there and its loads and stores then cost less, so that they run
// outside the loop.  A pre-header with no register free throughout joins
// as a block the region holds only from its end (`ends`), when a register
// of the region is free at its exit.  No block that leads to such a block
// joins after it: the value would reach its top in the register.
Reg_Set Extend_Split_Region(const LR *lr, GSet &region, GSet &ends, int32_t &n, Reg_Set colors) {
  GRA_Tables &t = Gra_Tables();
  const int32_t g = lr->global;
  if (Query_Trace_Flag(14, 2048)) return colors;
  auto nest = [&](int32_t b) { return t.bb_by_number[(size_t)b]->nest; };
  auto blocks_of = [&](const GSet &set) {
    std::vector<int32_t> v;
    for (int32_t b : lr->bb_list)
      if (set.test((size_t)b)) v.push_back(b);
    return v;
  };
  std::vector<int32_t> blocks = blocks_of(region);
  double cost = net_cost(lr, boundary_of(lr, region, blocks, ends), blocks);
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t b : lr->bb_list) {
      if (region.test((size_t)b) || Is_EH_Branch_BB(t.bb_by_number[(size_t)b])) continue;
      bool edge = false, into_end = false;
      if (live_out(g, b))
        for (int32_t s : t.succs[(size_t)b]) {
          edge |= region.test((size_t)s) && live_in(g, s) && nest(b) < nest(s);
          into_end |= live_in(g, s) && ends.test((size_t)s);
        }
      if (live_in(g, b))
        for (int32_t p : t.preds[(size_t)b]) edge |= region.test((size_t)p) && live_out(g, p) && nest(b) < nest(p);
      if (!edge || into_end) continue;
      Reg_Set with = colors;
      intersect(with, Block_Colors(lr, b));
      bool at_end = false;
      if (!Reg_Count(with) && may_load_at_end(lr, region, b)) {
        with = colors;
        intersect(with, end_colors(lr, b));
        at_end = true;
      }
      if (!Reg_Count(with)) continue;
      region.set((size_t)b);
      if (at_end) ends.set((size_t)b);
      std::vector<int32_t> grown = blocks_of(region);
      const double c = net_cost(lr, boundary_of(lr, region, grown, ends), grown);
      // Each block held only from its end is an optimisation step that
      // bisection may refuse.
      if (c >= cost || (at_end && !Opt_Step_Allowed("GRA load at block end"))) {
        region.reset((size_t)b);
        ends.reset((size_t)b);
        continue;
      }
      if (Query_Trace_Flag(14, 4))
        std::fprintf(trace_file, "	extend to BB:%d at level %d%s (cost %g -> %g)\n", b, nest(b),
                     at_end ? ", held from its end" : "", cost, c);
      cost = c;
      colors = with;
      blocks.swap(grown);
      ++n;
      changed = true;
    }
  }
  return colors;
}

// Blocks of a piece where its register would hold the value for nothing:
// blocks without a reference that pass the value on to no block of the
// piece, when the piece has nothing to store or the value did not come
// from the piece either (it would only go back to memory).  A block that
// hands the value on to the piece stays: without it the blocks after it
// load the value, more often or inside a loop.
GSet pass_through_blocks(const LR *lr) {
  GRA_Tables &t = Gra_Tables();
  const int32_t g = lr->global;
  bool defs = false;
  for (int32_t b : lr->bb_list) defs |= t.EDEF[(size_t)b].test((size_t)g);
  const bool store = defs && stores_defs(lr);
  GSet kept = lr->bbs, gone = new_block_set();
  // A block that goes can let its neighbours go: they are looked at again.
  std::vector<int32_t> work(lr->bb_list.rbegin(), lr->bb_list.rend());
  while (!work.empty()) {
    const int32_t b = work.back();
    work.pop_back();
    if (!kept.test((size_t)b) || t.EDEF[(size_t)b].test((size_t)g) || t.EUSE[(size_t)b].test((size_t)g)) continue;
    bool from_piece = false, to_piece = false;
    if (live_in(g, b))
      for (int32_t p : t.preds[(size_t)b]) from_piece |= live_out(g, p) && kept.test((size_t)p);
    if (live_out(g, b))
      for (int32_t s : t.succs[(size_t)b]) to_piece |= live_in(g, s) && kept.test((size_t)s);
    if (to_piece || (from_piece && store)) continue;
    kept.reset((size_t)b);
    gone.set((size_t)b);
    for (const auto *side : {&t.preds[(size_t)b], &t.succs[(size_t)b]})
      for (int32_t o : *side)
        if (kept.test((size_t)o)) work.push_back(o);
  }
  return gone;
}

// Takes the blocks of `set` out of the piece into a spilled range of their
// own (blocks without references: no spill code goes there); answers
// false when that would leave the piece empty.
bool spill_out(LR *lr, const GSet &set, const char *why) {
  if (!set.any()) return true;
  if (set == lr->bbs) return false;
  if (Query_Trace_Flag(14, 4)) {
    std::fprintf(trace_file, "\tLR%d: %s BBs", lr->number, why);
    set.each([](size_t b) { std::fprintf(trace_file, " %d", (int)b); });
    std::fprintf(trace_file, "\n");
  }
  Full_Spill_LR(Split_LR_BBs(lr, set));
  return true;
}

// The blocks of a piece outside the stretch of block numbers from its
// first reference to its last: a piece grown far beyond its references
// loads and stores the value at many more entries and exits than the
// references it saves.
GSet outside_references(const LR *lr) {
  GRA_Tables &t = Gra_Tables();
  int32_t first = 0x7fffffff, last = 0;
  for (int32_t b : lr->bb_list)
    if (t.EDEF[(size_t)b].test((size_t)lr->global) || t.EUSE[(size_t)b].test((size_t)lr->global)) {
      first = std::min(first, b);
      last = std::max(last, b);
    }
  GSet out = new_block_set();
  for (int32_t b : lr->bb_list)
    if (b < first || b > last) out.set((size_t)b);
  return out;
}

// Colours a piece with `colors` when keeping it in a register costs less
// than the references it saves, with the loads and stores at its
// boundary; answers false, leaving the rest of the piece alone,
// otherwise.  Blocks where the register would only pass the value through
// are spilled out of the piece first, which leaves their register to
// other values; a piece that does not pay is trimmed to the stretch of its
// references and tried again.
bool color_piece(LR *lr, Reg_Set colors) {
  GRA_Tables &t = Gra_Tables();
  const int reg = lowest(colors);
  if (reg <= 0 || !spill_out(lr, pass_through_blocks(lr), "no reference in")) return false;
  Boundary bd = boundary_of(lr);
  double net = net_cost(lr, bd, lr->bb_list);
  auto pays = [&] { return (bd.loads.empty() && bd.stores.empty()) || net < 0; };
  if (!pays()) {
    const GSet out = outside_references(lr);
    GSet trimmed = lr->bbs;
    trimmed.subtract(out);
    std::vector<int32_t> blocks;
    for (int32_t b : lr->bb_list)
      if (trimmed.test((size_t)b)) blocks.push_back(b);
    const Boundary tb = boundary_of(lr, trimmed, blocks, lr->end_loads);
    if (out.any() && net_cost(lr, tb, blocks) < 0 && spill_out(lr, out, "trimmed")) {
      if (!spill_out(lr, pass_through_blocks(lr), "no reference in")) return false;
      bd = boundary_of(lr);
      net = net_cost(lr, bd, lr->bb_list);
    }
  }
  if (!pays()) {
    if (Query_Trace_Flag(14, 4)) std::fprintf(trace_file, "\tLR%d: boundary cost less references %g\n", lr->number, net);
    return false;
  }
  lr->feasible_colors = colors;
  lr->n_avail_clrs = Reg_Count(colors);
  if (Query_Trace_Flag(14, 4) || Query_Trace_Flag(14, 8)) Print_LR_Line("Coloring piece ", lr);
  Assign_LR_Color(lr, reg);
  for (int32_t b : bd.loads) {
    if (lr->end_loads.test((size_t)b)) Reload_LR_At_End(lr, t.bb_by_number[(size_t)b]);
    else Reload_LR_At_Top(lr, t.bb_by_number[(size_t)b]);
    if (!lr->reloaded.made()) lr->reloaded = new_block_set();
    lr->reloaded.set((size_t)b);
  }
  for (int32_t b : bd.stores) Store_LR_At_End(lr, t.bb_by_number[(size_t)b]);
  return true;
}

// One split step: grows a region from the start block and colours it, or
// spills it when that does not pay.  The rest of the range may fall apart
// into pieces the value never passes between: each is coloured as a whole
// when that pays (alone, it need not share a colour or a cost with the
// others), else it goes on the deferred list to be split again.
void split_step(LR *lr, int32_t start, std::vector<LR *> &deferred) {
  GSet window = Mark_Nest_Window(start);
  GSet region = new_block_set(), ends = new_block_set();
  int32_t n = 0;
  Reg_Set colors = Grow_Split_Region(lr, start, window, region, n);
  colors = Extend_Split_Region(lr, region, ends, n, colors);
  if (n == lr->n_bbs) {
    lr->end_loads = ends;
    if (!color_piece(lr, colors)) Full_Spill_LR(lr);
    return;
  }
  LR *piece = Split_LR_BBs(lr, region);
  piece->end_loads = ends;
  if (!color_piece(piece, colors)) Full_Spill_LR(piece);
  const size_t first_new = All_LRs().size();
  split_into_actual_lrs(lr);
  std::vector<LR *> rest{lr};
  for (size_t i = first_new; i < All_LRs().size(); ++i) rest.push_back(All_LRs()[i]);
  for (LR *r : rest) {
    Compute_Feasible_Colors(r);
    if (r->n_avail_clrs < 1 || !color_piece(r, r->feasible_colors)) deferred.push_back(r);
  }
}

bool touches_eh_branch(const LR *lr) {
  GRA_Tables &t = Gra_Tables();
  for (int32_t b : lr->bb_list)
    if (Is_EH_Branch_BB(t.bb_by_number[(size_t)b])) return true;
  return false;
}

void split_and_color_lr(LR *lr) {
  if (Query_Trace_Flag(14, 1))
    std::fprintf(trace_file, "\t<gra> split_and_color_lr (%s): LR%d (TN%d)\n",
                 full_spill_mode ? "full-spill" : "normal-split/spill", lr->number, lr->tn->number);
  if (Query_Trace_Flag(14, 8) || Query_Trace_Flag(14, 4)) Print_LR_Line("split_and_color_lr ", lr);
  // The continuation of a call that may throw takes nothing but the call
  // sequence: no boundary code goes there.  Each split is an optimisation
  // step that bisection may refuse.
  if (full_spill_mode || touches_eh_branch(lr) || !Opt_Step_Allowed("GRA split LR")) {
    Full_Spill_LR(lr);
    return;
  }
  lr->flags |= LR_PARTIAL;
  // Each step takes at least its start block out of the range; a bound on
  // the steps keeps a range of many blocks from costing their square.
  std::vector<LR *> deferred{lr};
  for (int steps = 0; !deferred.empty(); ++steps) {
    LR *next = deferred.back();
    deferred.pop_back();
    const Split_Analysis a = Analyze_LR_For_Split(next);
    if (!a.start_bb || steps >= max_split_steps || (a.n_edef + a.n_euse < 2 && a.use_nest == 0 && a.def_nest == 0) ||
        (a.split_case == 4 && a.single_nest)) {
      Full_Spill_LR(next);
      continue;
    }
    split_step(next, a.start_bb, deferred);
  }
}

}  // namespace

void Reset_LR_Splitting() {
  split_count = 0;
  full_spill_mode = Query_Trace_Flag(-3, 512) != 0;
}

void Simple_To_Actual_LRs() {
  if (Query_Trace_Flag(14, 1)) std::fprintf(trace_file, "Begin Simple-to-Actual LR splitting.\n");
  const int32_t first_user = Irb_TNs().first_user_tn;
  int modified = 0;
  const size_t count = All_LRs().size();
  for (size_t i = 0; i < count; ++i) {
    LR *lr = All_LRs()[i];
    if (!lr->active || lr->tn->number < first_user || (lr->tn->flags & TN_PARM)) continue;
    modified += split_into_actual_lrs(lr);
  }
  if (modified) {
    for (LR *lr : All_LRs()) {
      if (!lr->active) continue;
      Compute_Feasible_Colors(lr);
      lr->pref_reg = Find_Preferred_Reg(lr);
      if (lr->pref_reg > 0) lr->flags |= LR_PREF_PENDING;
    }
    Build_Interference_Graph();
  }
  if (Query_Trace_Flag(14, 1)) std::fprintf(trace_file, "Simple-to-Actual: %d LRs modified\n", modified);
}

void Spill_LRs_In_Spill_List(std::vector<LR *> &spill_list) {
  if (spill_list.empty()) return;
  if (Query_Trace_Flag(14, 1))
    std::fprintf(trace_file, "(%s) Spill of the LRs that are in the spill-list\n", full_spill_mode ? "Full" : "Partial");
  GRA_Tables &t = Gra_Tables();
  // Large routines split little.
  const int32_t limit = t.bb_last > 350 && t.gtn_count > 700 ? 25 : 1000;
  for (LR *lr : spill_list) {
    if (!full_spill_mode && ++split_count > limit) full_spill_mode = true;
    split_and_color_lr(lr);
  }
  spill_list.clear();
}
