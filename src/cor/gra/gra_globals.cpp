// Global TN discovery and the data-flow analyses over the globals: which
// TNs carry a value across a block boundary, their dense numbering, the
// flow graph and block orders, and per block the globals it defines, reads
// before defining, reads at all, and those live and reached by a
// definition on its entry and exit.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/opcodes.h"
#include "com/ir/profile_store.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_services.h"
#include "com/driver/opt_gate.h"
#include "cor/gra/gra.h"
#include "cor/ra/bb_tn_use.h"
#include "cor/ra/eh_edges.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"
#include "cor/ssa/bb_graph.h"
#include "cor/ssa/ssa_uninitialized.h"
#include "pwr/cor/count_loops.h"

namespace {

GRA_Tables tables;

bool trace(uint32_t mask) { return Query_Trace_Flag(13, mask) != 0; }

// The TNs a block's exit reads.
template <class F>
void each_exit_read(const BB *bb, F f) {
  switch (bb->kind) {
    case BB_LOGIF:
      if (bb->left) f(bb->left);
      if (bb->right) f(bb->right);
      break;
    case BB_VARGOTO:
      if (bb->selector) f(bb->selector);
      break;
    case BB_RETURN:
      for (TN *t : bb->ret)
        if (t) f(t);
      break;
    case BB_DOTAIL:
      if (bb->doivar) f(bb->doivar);
      break;
    default:
      break;
  }
}

template <class F>
void each_ins(BB *bb, F f) {
  for (INSCH *l = bb->first; l; l = l->next) {
    INSCH *next = l == bb->last ? nullptr : l->next;
    if (l->ins) f(l);
    if (!next) break;
  }
}

void build_flow_graph() {
  GRA_Tables &t = tables;
  t.bb_last = Renumber_BBs(true) - 1;
  PU().bb_count = t.bb_last + 1;
  t.bb_by_number.assign((size_t)t.bb_last + 1, nullptr);
  for (BB *bb = PU().first_bb; bb; bb = bb->next) t.bb_by_number[(size_t)bb->number] = bb;
  t.succs.assign((size_t)t.bb_last + 1, {});
  t.preds.assign((size_t)t.bb_last + 1, {});
  auto link = [&](BB *from, BB *to) {
    if (!to || to->number <= 0 || to->number > t.bb_last) return;
    auto &s = t.succs[(size_t)from->number];
    if (std::find(s.begin(), s.end(), to->number) != s.end()) return;
    s.push_back(to->number);
    t.preds[(size_t)to->number].push_back(from->number);
  };
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    switch (bb->kind) {
      case BB_GOTO:
        if (!(bb->flags & BBF_REMOVED)) link(bb, bb->target);
        break;
      case BB_DOHEAD: case BB_DOTAIL:
        link(bb, bb->target);
        break;
      case BB_LOGIF:
        link(bb, bb->target);
        link(bb, bb->false_target);
        break;
      case BB_VARGOTO:
        for (BB *s : Vargoto_Successors(bb)) link(bb, s);
        break;
      default:
        break;
    }
  }
  // Depth-first orders from the entries.
  t.dfs_entries.clear();
  t.dfs_exits.clear();
  std::vector<char> seen((size_t)t.bb_last + 1, 0);
  std::vector<std::pair<int32_t, size_t>> stack;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (!(bb->flags & BBF_ENTRY) || seen[(size_t)bb->number]) continue;
    seen[(size_t)bb->number] = 1;
    t.dfs_entries.push_back(bb->number);
    stack.push_back({bb->number, 0});
    while (!stack.empty()) {
      auto &top = stack.back();
      const auto &s = t.succs[(size_t)top.first];
      if (top.second < s.size()) {
        const int32_t n = s[top.second++];
        if (!seen[(size_t)n]) {
          seen[(size_t)n] = 1;
          t.dfs_entries.push_back(n);
          stack.push_back({n, 0});
        }
      } else {
        t.dfs_exits.push_back(top.first);
        stack.pop_back();
      }
    }
  }
}

// Loop nest levels from the flow graph's natural loops, for routines whose
// blocks carry none (the global optimiser that records them is not run).
void compute_nest_levels() {
  GRA_Tables &t = tables;
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    if (bb->nest) return;
  const size_t n = (size_t)t.bb_last + 1;
  // Dominators over the reachable blocks, in reverse postorder.
  std::vector<int32_t> rpo(t.dfs_exits.rbegin(), t.dfs_exits.rend());
  std::vector<int32_t> order(n, -1);
  for (size_t i = 0; i < rpo.size(); ++i) order[(size_t)rpo[i]] = (int32_t)i;
  std::vector<int32_t> entries;
  for (int32_t b : t.dfs_entries)
    if (t.bb_by_number[(size_t)b]->flags & BBF_ENTRY) entries.push_back(b);
  std::vector<int32_t> idom = immediate_dominators(t.succs, t.preds, entries);
  // Pre and post numbers of the dominator tree answer "h dominates b" at
  // once, where walking up the tree is long in a long chain of blocks.
  std::vector<std::vector<int32_t>> kids(n);
  for (int32_t b : rpo)
    if (idom[(size_t)b] >= 0) kids[(size_t)idom[(size_t)b]].push_back(b);
  std::vector<int32_t> pre(n, -1), post(n, -1);
  int32_t clock = 0;
  std::vector<std::pair<int32_t, size_t>> stack;
  for (int32_t b : rpo) {
    if (idom[(size_t)b] >= 0) continue;
    pre[(size_t)b] = clock++;
    stack.push_back({b, 0});
    while (!stack.empty()) {
      auto &[x, i] = stack.back();
      if (i < kids[(size_t)x].size()) {
        const int32_t c = kids[(size_t)x][i++];
        pre[(size_t)c] = clock++;
        stack.push_back({c, 0});
        continue;
      }
      post[(size_t)x] = clock++;
      stack.pop_back();
    }
  }
  auto dominates = [&](int32_t h, int32_t b) {
    return pre[(size_t)h] >= 0 && pre[(size_t)h] <= pre[(size_t)b] && post[(size_t)b] <= post[(size_t)h];
  };
  std::vector<int32_t> depth(n, 0);
  std::vector<char> in_loop(n);
  std::vector<int32_t> work, body;
  for (int32_t b : rpo)
    for (int32_t h : t.succs[(size_t)b]) {
      // A dominator comes first in reverse postorder: only the edges going
      // back in that order can close a loop (the dominator walk is long in
      // a long chain of blocks).
      if (order[(size_t)h] < 0 || order[(size_t)h] > order[(size_t)b] || !dominates(h, b)) continue;
      // The natural loop of the back edge b -> h.
      body.assign(1, h);
      in_loop[(size_t)h] = 1;
      work.assign(1, b);
      while (!work.empty()) {
        const int32_t x = work.back();
        work.pop_back();
        if (in_loop[(size_t)x]) continue;
        in_loop[(size_t)x] = 1;
        body.push_back(x);
        for (int32_t p : t.preds[(size_t)x])
          if (order[(size_t)p] >= 0) work.push_back(p);
      }
      for (int32_t x : body) {
        if (x >= 1) ++depth[(size_t)x];
        in_loop[(size_t)x] = 0;
      }
    }
  for (BB *bb = PU().first_bb; bb; bb = bb->next) bb->nest = (uint16_t)std::min<int32_t>(depth[(size_t)bb->number], 100);
}

bool candidate_tn(const TN *tn) { return tn && !(tn->flags & (TN_LIT | TN_DUMMY)) && !(tn->flags & TN_FIXED_REG); }

void discover_globals() {
  GRA_Tables &t = tables;
  const size_t ntns = (size_t)PU().next_tn_number + 1;
  t.tn_gtn_map.assign(ntns + ntns / 5, -1);
  std::vector<uint32_t> defined(ntns, 0);
  uint32_t stamp = 0;
  auto mark = [&](const TN *tn) {
    if ((size_t)tn->number < t.tn_gtn_map.size()) t.tn_gtn_map[(size_t)tn->number] = 0;
  };
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    ++stamp;
    each_ins(bb, [&](INSCH *l) {
      const INS *ins = l->ins;
      for (int i = 0; i < ins->count; ++i) {
        const TN *tn = ins->ops[i];
        if (candidate_tn(tn) && (size_t)tn->number < ntns && defined[(size_t)tn->number] != stamp) mark(tn);
      }
      if (ins->result && (size_t)ins->result->number < ntns) defined[(size_t)ins->result->number] = stamp;
    });
    each_exit_read(bb, [&](const TN *tn) {
      if (tn && !(tn->flags & TN_LIT) && (size_t)tn->number < ntns && defined[(size_t)tn->number] != stamp) mark(tn);
    });
  }
  t.gtn_tn_list.clear();
  for (size_t n = 1; n < t.tn_gtn_map.size(); ++n) {
    if (t.tn_gtn_map[n] != 0) continue;
    t.tn_gtn_map[n] = (int32_t)t.gtn_tn_list.size();
    t.gtn_tn_list.push_back(TN_By_Number((int32_t)n));
  }
  t.gtn_count = (int32_t)t.gtn_tn_list.size();
  if (trace(0x80)) {
    std::fprintf(trace_file, "\nGlobal TNs:\n");
    for (int32_t g = 0; g < t.gtn_count; ++g) {
      const TN *tn = t.gtn_tn_list[(size_t)g];
      const char *name = TN_Var_Name(tn);
      std::fprintf(trace_file, "  global %3d:  TN%-4d  %2d bytes  ", g, tn->number, tn->size);
      if (name) std::fprintf(trace_file, "(symbol \"%s\")\n", name);
      else std::fprintf(trace_file, "(expression)\n");
    }
  }
}

void local_sets() {
  GRA_Tables &t = tables;
  const size_t nb = (size_t)t.bb_last + 1;
  for (auto *v : {&t.EDEF, &t.EUSE, &t.ALLUSE}) {
    v->resize(nb);  // the sets of the last round keep their heap blocks
    for (GSet &s : *v) s.init((size_t)t.gtn_count);
  }
  t.has_call.assign(nb, false);
  t.any_call.assign(nb, false);
  // A block counts as holding calls when one of its calls is not rare: a
  // value live across rare calls only may take a register calls destroy,
  // and is saved around them there (Isolate_Value_Around_Calls).  The
  // exception branch block's call always counts: its value flows to the
  // landing pad straight from the call.
  const bool classify = !Query_Trace_Flag(14, 0x8000);
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    const size_t b = (size_t)bb->number;
    GSet &edef = t.EDEF[b], &euse = t.EUSE[b], &all = t.ALLUSE[b];
    each_exit_read(bb, [&](const TN *tn) {
      const int32_t g = Global_Index(tn);
      if (g >= 0) {
        euse.set((size_t)g);
        all.set((size_t)g);
      }
    });
    for (INSCH *l = bb->last; l; l = l->prev) {
      const INS *ins = l->ins;
      if (ins) {
        if (Is_Call_INS(ins)) {
          if (!classify || !Is_Rare_Call(ins) || Is_EH_Branch_BB(bb)) t.has_call[b] = true;
          t.any_call[b] = true;
        }
        const int32_t r = ins->result ? Global_Index(ins->result) : -1;
        if (r >= 0) {
          edef.set((size_t)r);
          euse.reset((size_t)r);
        }
        for (int i = 0; i < ins->count; ++i) {
          const int32_t g = ins->ops[i] ? Global_Index(ins->ops[i]) : -1;
          if (g >= 0) {
            euse.set((size_t)g);
            all.set((size_t)g);
          }
        }
      }
      if (l == bb->first) break;
    }
  }
}

void data_flow() {
  GRA_Tables &t = tables;
  const size_t nb = (size_t)t.bb_last + 1;
  std::vector<GSet> live_in(nb), live_out(nb), reach_in(nb), reach_out(nb);
  for (size_t b = 0; b < nb; ++b)
    for (GSet *s : {&live_in[b], &live_out[b], &reach_in[b], &reach_out[b]}) s->init((size_t)t.gtn_count);
  std::vector<char> reachable(nb, 0);
  for (int32_t b : t.dfs_entries) reachable[(size_t)b] = 1;
  // Dedicated pointer TNs are live everywhere and defined at the entries.
  std::vector<int32_t> dedicated;
  for (int32_t g = 0; g < t.gtn_count; ++g)
    if (Is_Special_PU_TN(t.gtn_tn_list[(size_t)g])) dedicated.push_back(g);
  for (size_t b = 1; b < nb; ++b) {
    // An unreachable block keeps its local sets: nothing reaches its
    // reads, which get definitions of their own.
    if (!reachable[b]) continue;
    live_in[b] = t.EUSE[b];
    for (int32_t g : dedicated) {
      live_in[b].set((size_t)g);
      live_out[b].set((size_t)g);
    }
  }
  int passes = 0;
  GSet out;  // one scratch set: a copy per block and pass was a heap block each
  for (bool changed = true; changed;) {
    changed = false;
    ++passes;
    for (int32_t b : t.dfs_exits) {
      const auto &s = t.succs[(size_t)b];
      if (s.empty()) continue;
      out = live_out[(size_t)b];
      for (int32_t x : s) out.unite(live_in[(size_t)x]);
      if (out == live_out[(size_t)b]) continue;
      live_out[(size_t)b] = out;
      out.subtract(t.EDEF[(size_t)b]);
      live_in[(size_t)b].unite(out);
      changed = true;
    }
  }
  if (trace(0x80)) std::fprintf(trace_file, "LIVENESS calculation: %d iterations\n", passes);
  for (size_t b = 1; b < nb; ++b) reach_out[b] = t.EDEF[b];
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    const size_t b = (size_t)bb->number;
    for (GRB *g = BB_GRB_List(bb); g; g = g->next) {
      const int32_t x = Global_Index(g->tn);
      if (x < 0) continue;
      if (g->flags & GRB_LIVE_IN) reach_in[b].set((size_t)x);
      if (g->flags & GRB_LIVE_OUT) reach_out[b].set((size_t)x);
    }
    if (bb->flags & BBF_ENTRY) {
      for (int32_t g = 0; g < t.gtn_count; ++g)
        if (t.gtn_tn_list[(size_t)g]->number < Irb_TNs().first_user_tn) {
          reach_in[b].set((size_t)g);
          reach_out[b].set((size_t)g);
        }
    }
  }
  // Only the definitions that reach a block where the global is live are
  // kept, so a reachable block's sets stay within its live sets: in a long
  // chain of blocks every definition reaches every block after it, which
  // was blocks x globals bits. Nothing is lost: a global live into a block
  // is live along any path back to the definitions that reach it, up to
  // the first of them. An unreachable block's definitions still reach its
  // successors whole (its live sets are empty).
  for (int32_t b : t.dfs_entries) {
    reach_in[(size_t)b].intersect(live_in[(size_t)b]);
    reach_out[(size_t)b].intersect(live_out[(size_t)b]);
  }
  passes = 0;
  for (bool changed = true; changed;) {
    changed = false;
    ++passes;
    for (int32_t b : t.dfs_entries) {
      GSet &in = reach_in[(size_t)b];
      out = in;
      for (int32_t p : t.preds[(size_t)b]) out.unite(reach_out[(size_t)p]);
      out.intersect(live_in[(size_t)b]);
      if (!(out == in)) {
        in = out;
        changed = true;
      }
      out.intersect(live_out[(size_t)b]);
      changed |= reach_out[(size_t)b].unite(out);
    }
  }
  if (trace(0x80)) std::fprintf(trace_file, "REACHING calculation: %d iterations\n", passes);
  // The reaching sets become the tables' sets (no copy per block).
  t.LIVE_REACH_IN.swap(reach_in);
  t.LIVE_REACH_OUT.swap(reach_out);
  for (size_t b = 0; b < nb; ++b) {
    t.LIVE_REACH_IN[b].intersect(live_in[b]);
    t.LIVE_REACH_OUT[b].intersect(live_out[b]);
    t.EDEF[b].intersect(t.LIVE_REACH_OUT[b]);
  }
}

// The named variable a global TN keeps, for the warnings about reads
// before a definition; nullptr for a compiler temporary or a parameter.
const ST *warned_variable(const TN *tn, std::string &name) {
  if (!(tn->flags & TN_RADICAL) || (tn->flags & TN_PARM)) return nullptr;
  const ND *value = TN_Value_Node(const_cast<TN *>(tn));
  const ST *st = value && value->opcode == TK_ID ? value->st : nullptr;
  if (!st || ST_sclass(st) != SCLASS_LOCAL || !uninitialized_report_name(st, name)) return nullptr;
  return st;
}

// With -Xuninitwarn: a variable read where a definition reaches it on no
// path, or not on every path from the entry, is reported at the read
// (once a variable and line).
void warn_uninitialized_reads() {
  if (!ctrl_num(CTRL_uninitwarn)) return;
  GRA_Tables &t = tables;
  const size_t nb = (size_t)t.bb_last + 1;
  std::vector<GSet> defs(nb), avail_in(nb), avail_out(nb);
  GSet all;
  all.init((size_t)t.gtn_count);
  for (int32_t g = 0; g < t.gtn_count; ++g) all.set((size_t)g);
  for (size_t b = 1; b < nb; ++b) {
    defs[b].init((size_t)t.gtn_count);
    if (BB *bb = t.bb_by_number[b])
      each_ins(bb, [&](INSCH *l) {
        if (int32_t g = l->ins->result ? Global_Index(l->ins->result) : -1; g >= 0) defs[b].set((size_t)g);
      });
  }
  // Availability forward from the entries, which have nothing defined.
  // Every set starts full; a block not yet visited stands for its full
  // set without holding one (blocks x globals bits in a routine of many
  // blocks and globals).
  std::vector<char> visited(nb, 0);
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = t.dfs_exits.rbegin(); it != t.dfs_exits.rend(); ++it) {
      const size_t b = (size_t)*it;
      BB *bb = t.bb_by_number[b];
      GSet in;
      in.init((size_t)t.gtn_count);
      if (!(bb->flags & BBF_ENTRY)) {
        bool first = true;
        for (int32_t p : t.preds[b]) {
          if (!visited[(size_t)p]) continue;
          if (first) in = avail_out[(size_t)p];
          else in.intersect(avail_out[(size_t)p]);
          first = false;
        }
        if (first) in = all;
      }
      GSet out = in;
      out.unite(defs[b]);
      if (!visited[b] || !(out == avail_out[b]) || !(in == avail_in[b])) changed = true;
      visited[b] = 1;
      avail_in[b] = std::move(in);
      avail_out[b] = std::move(out);
    }
  }
  std::set<std::pair<const ST *, int32_t>> reported;
  for (int32_t bn : t.dfs_entries) {
    const size_t b = (size_t)bn;
    BB *bb = t.bb_by_number[b];
    GSet unsure = t.EUSE[b];
    unsure.subtract(avail_in[b]);
    unsure.each([&](size_t g) {
      const TN *tn = t.gtn_tn_list[g];
      std::string name;
      const ST *st = warned_variable(tn, name);
      if (!st) return;
      // The position of the block's first read of it.
      int32_t pos = 0;
      for (INSCH *l = bb->first; l && !pos; l = l == bb->last ? nullptr : l->next) {
        const INS *ins = l->ins;
        if (!ins) continue;
        for (int i = 0; i < ins->count && !pos; ++i)
          if (ins->ops[i] == tn) pos = Get_ND_Line(ins->source, l) ? Get_ND_Line(ins->source, l) : l->line;
      }
      if (!pos) pos = bb->first_line > 0 ? bb->first_line : st->line;
      if (!reported.insert({st, pos}).second) return;
      Msg_At_Pos_Va(pos, 1669, name.c_str(), Cur_PU_Name(), "");
    });
  }
}

// Reads that no definition reaches: a definition without code at the
// block's head gives them one.  Answers whether any was inserted.
bool handle_exposed_uses() {
  GRA_Tables &t = tables;
  bool inserted = false;
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    const size_t b = (size_t)bb->number;
    GSet bad = t.EUSE[b];
    bad.subtract(t.LIVE_REACH_IN[b]);
    bad.each([&](size_t g) {
      TN *tn = t.gtn_tn_list[g];
      if (tn->flags & TN_PARM) return;
      if (trace(0x20)) std::fprintf(trace_file, "Exposed USE warning for TN%d in BB:%d:\n", tn->number, bb->number);
      ND *value = TN_Value_Node(tn);
      INS *def = Gen_Op_INS(value, OP_EXPOSED_USE, tn, tn->size, true, false, 0);
      Add_INS_To_BB(true, bb, def);
      t.EUSE[b].reset(g);
      inserted = true;
    });
  }
  return inserted;
}

void print_sets() {
  GRA_Tables &t = tables;
  auto dump = [&](const char *title, std::vector<GSet> &v, const char *label) {
    std::fprintf(trace_file, "\n * * * * *  %s  * * * * *", title);
    for (int32_t b = 1; b <= t.bb_last; ++b) {
      std::fprintf(trace_file, "\n");
      std::fprintf(trace_file, label, b);
      std::fprintf(trace_file, ":");
      v[(size_t)b].each([&](size_t g) { std::fprintf(trace_file, " %d", (int)g); });
    }
    std::fprintf(trace_file, "\n");
  };
  dump("EDEF/EUSE and USE bitvectors:", t.EDEF, "Exposed DEF [%d]");
  dump("EDEF/EUSE and USE bitvectors:", t.EUSE, "Exposed USE [%d]");
  dump("EDEF/EUSE and USE bitvectors:", t.ALLUSE, "All USE [%d]");
  dump("Live Reaching bitvectors:", t.LIVE_REACH_IN, "Live Reach In  [%d]");
  dump("Live Reaching bitvectors:", t.LIVE_REACH_OUT, "Live Reach Out [%d]");
}

}  // namespace

GRA_Tables &Gra_Tables() { return tables; }

void Release_Gra_Tables() { tables = GRA_Tables{}; }

int32_t Global_Index(const TN *tn) {
  if (!tn || tn->number <= 0 || (size_t)tn->number >= tables.tn_gtn_map.size()) return -1;
  return tables.tn_gtn_map[(size_t)tn->number];
}

std::vector<std::vector<int32_t>> Blocks_Per_Global(const std::vector<GSet> &sets, const std::vector<GSet> *also) {
  const GRA_Tables &t = tables;
  std::vector<std::vector<int32_t>> blocks((size_t)t.gtn_count);
  std::vector<int32_t> listed((size_t)t.gtn_count, 0);  // the last block listed for the global
  for (int32_t b = 1; b <= t.bb_last && (size_t)b < sets.size(); ++b) {
    auto add = [&](size_t g) {
      if (g >= blocks.size() || listed[g] == b) return;
      listed[g] = b;
      blocks[g].push_back(b);
    };
    sets[(size_t)b].each(add);
    if (also && (size_t)b < also->size()) (*also)[(size_t)b].each(add);
  }
  return blocks;
}

bool Is_Call_INS(const INS *ins) {
  const int op = ins->opcode;
  if (op != OP_CALL && op != OP_CALL2 && op != OP_VCALL) return false;
  // A call of the inline-asm marker routine clobbers nothing unless
  // `asmreg` says so.
  if (!asm_regs_mode && ins->count > 0 && ins->ops[0] && (ins->ops[0]->flags & TN_LIT) &&
      !(ins->ops[0]->flags & TN_HAS_VALUE) && ins->ops[0]->sym && std::strcmp(ins->ops[0]->sym, ".i4.asm.") == 0)
    return false;
  return true;
}

bool Is_Rare_Call(const INS *ins) {
  if (ins->count < 1 || !ins->ops[0]) return false;
  const auto &known = PU().callee_sts;
  const auto it = known.find(ins->ops[0]);
  const ST *callee = it == known.end() ? nullptr : it->second;
  if (!callee || !callee->name) return false;
  if (callee->flags_b & 0x1) return true;
  const PGO_Record *r = PGO_Find_Routine_Named(callee->name);
  const double share = r ? PGO_Entry_Fraction(r) : -1;
  return share >= 0 && share < 0.03;
}

int TN_File(const TN *tn) {
  if (tn->size == 16) return 2;
  if (tn->flags & (TN_FLOAT | TN_VECTOR)) return 1;
  return 0;
}

void Print_Reaching_Summary(const TN *tn) {
  GRA_Tables &t = tables;
  const int32_t g = Global_Index(tn);
  if (g < 0) {
    std::fprintf(trace_file, "print_reaching_summary: TN%d is not global\n", tn->number);
    return;
  }
  std::fprintf(trace_file, "\nLive-Reaching Summary for TN%d (global %d):\n", tn->number, g);
  std::fprintf(trace_file, "  BB  EDEF  EUSE  LIVEIN  LIVEOUT\n");
  for (int32_t b = 1; b <= t.bb_last; ++b) {
    std::fprintf(trace_file, "%4d", b);
    std::fprintf(trace_file, "%s", t.EDEF[(size_t)b].test((size_t)g) ? "   D" : "    ");
    std::fprintf(trace_file, "%s", t.EUSE[(size_t)b].test((size_t)g) ? "     U" : t.ALLUSE[(size_t)b].test((size_t)g) ? "     u" : "      ");
    std::fprintf(trace_file, "%s", t.LIVE_REACH_IN[(size_t)b].test((size_t)g) ? "      LI" : "        ");
    std::fprintf(trace_file, "%s", t.LIVE_REACH_OUT[(size_t)b].test((size_t)g) ? "      LO" : "        ");
    std::fprintf(trace_file, "\n");
  }
}

void Find_Globals() {
  const bool progress = trace(0x1) || Query_Trace_Flag(-4, 0x1);
  if (progress) std::fprintf(trace_file, "Begin Find_Globals\n");
  if (ctrl_num(CTRL_prof)) {
    PU().leaf = false;  // the profiling call
    Emit_Profiling_Prologue();
  }
  Split_After_No_Return_Calls();
  Narrow_Store_Values();
  Delete_Dead_Frame_Stores();
  build_flow_graph();
  compute_nest_levels();
  // Counted loops take the count register; the pass may add guard blocks.
  Count_Register_Loops();
  build_flow_graph();
  // Dead code goes first (each round may make more values dead), then
  // reads no definition reaches get one; the analyses follow every change.
  bool warned = false, hoisted = false;
  for (int round = 0; round < 8; ++round) {
    discover_globals();
    local_sets();
    data_flow();
    if (round < 6 && Dead_Code_Elimination()) continue;
    if (round < 6 && Move_Edefs_To_Uses()) continue;
    if (round < 6 && Coalesce_Global_Copies()) continue;
    if (round < 6 && Rename_Locals_Into_Dead_Globals()) continue;
    // Once: a rewritten branch compares nothing more.
    if (!hoisted && round < 6) {
      hoisted = true;
      if (Hoist_Compares_To_CR_Fields()) continue;
    }
    if (!warned && !uninitialized_refs_checked()) warn_uninitialized_reads();
    warned = true;
    if (!handle_exposed_uses()) break;
  }
  if (trace(0x80)) print_sets();
  Reserve_LRA_Registers();
  Delete_Redundant_Literal_Loads();
  if (progress) std::fprintf(trace_file, "Find_Globals Completed\n");
}

namespace {

// A TN the sinking may read or define: a plain register value.
bool sinkable_tn(const TN *tn) {
  return tn && !(tn->flags & (TN_DUMMY | TN_VOLATILE | TN_VOLATILE_MEM | TN_PARM | TN_FIXED_REG | TN_LOAD | TN_STORE |
                              TN_XTN)) &&
         !Is_Special_PU_TN(tn);
}

// The TNs bound to a register or a slot at some block boundary, gathered
// once per pass (the passes that ask do not change bindings): asking each
// global TN of every block made a routine of many blocks quadratic.
std::unordered_set<const TN *> bound_tns;

void collect_bound_tns() {
  bound_tns.clear();
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    for (GRB *g = BB_GRB_List(bb); g; g = g->next)
      if (g->flags & (GRB_LIVE_IN | GRB_LIVE_OUT | GRB_MEM_VALID)) bound_tns.insert(g->tn);
    for (GSB *s = BB_GSB_List(bb); s; s = s->next) bound_tns.insert(s->tn);
  }
}

bool bound_anywhere(const TN *tn) { return bound_tns.count(tn) != 0; }

bool reads(const INS *ins, const TN *tn) {
  for (int i = 0; i < ins->count; ++i)
    if (ins->ops[i] == tn) return true;
  return false;
}

bool exit_reads(const BB *bb, const TN *tn) {
  bool r = false;
  each_exit_read(bb, [&](const TN *t) { r |= t == tn; });
  return r;
}

// Whether the instruction reads memory (address computations do not).
bool reads_memory(const INS *ins) {
  if (ins->opcode >= FIRST_MACHINE_OP) return true;
  switch (ins->opcode) {
    case OP_LOADADDR: case OP_LOADADDR_SCALED: case OP_LOADLO: case OP_LOADHI: return false;
    default: break;
  }
  const char *name = Op_Name(ins->opcode);
  return name && (std::strncmp(name, "OP_LOAD", 7) == 0 || std::strncmp(name, "OP_CLOAD", 8) == 0);
}

// What a load may not move past: stores, calls and whatever else must
// stay (machine operations, volatile accesses).
bool memory_barrier(const INS *ins) { return Is_Call_INS(ins) || GRA_Always_Needed(ins); }

// Where each global TN is defined and read, for turning down at once the
// TNs that cannot sink without scanning the whole routine for each (which
// made a routine of many blocks quadratic).
// A move changes only the sites of the moved definition's TN and operands,
// which are updated in place (a new scan of the routine after every move
// grew with moves x instructions).
struct Sink_Site {
  int32_t defs = 0;
  BB *def_bb = nullptr;
  std::vector<std::pair<BB *, int32_t>> readers;  // blocks whose instructions read it, with the reads in each
  bool exit_read = false;
  BB *read_bb() const { return readers.size() == 1 ? readers[0].first : nullptr; }
  bool read_elsewhere() const { return exit_read || readers.size() > 1; }  // read in a second block or at an exit
  void count_reads(BB *bb, int32_t n) {
    for (size_t i = 0; i < readers.size(); ++i)
      if (readers[i].first == bb) {
        if ((readers[i].second += n) <= 0) {
          readers[i] = readers.back();
          readers.pop_back();
        }
        return;
      }
    if (n > 0) readers.push_back({bb, n});
  }
};
int32_t global_of(const TN *tn);

// What the blocks a definition would sink across write: the results of
// their instructions and whether one is a memory barrier, gathered when a
// sink first crosses the block and kept up to date by the moves (each
// candidate scanning every block in between made a routine of many blocks
// quadratic).
struct Block_Writes {
  bool known = false;
  bool barrier = false;
  std::unordered_set<const TN *> results;
};
const Block_Writes &writes_of(BB *b, std::vector<Block_Writes> &all) {
  Block_Writes &w = all[(size_t)b->number];
  if (!w.known) {
    w.known = true;
    each_ins(b, [&](INSCH *l) {
      w.barrier |= memory_barrier(l->ins);
      if (l->ins->result) w.results.insert(l->ins->result);
    });
  }
  return w;
}

// One definition sunk: D, alone defining q in block P, moves to the only
// block U that reads q, in front of U's first read. The site says where q
// is defined and read now.
bool sink_one(int32_t g, std::vector<Sink_Site> &sites, std::vector<Block_Writes> &writes) {
  Sink_Site &site = sites[(size_t)g];
  // The reads of q: none in P or at any exit, and the instructions of
  // exactly one other block.
  if (site.defs != 1 || !site.read_bb() || site.read_elsewhere() || site.read_bb() == site.def_bb) return false;
  GRA_Tables &t = tables;
  TN *q = t.gtn_tn_list[(size_t)g];
  if (!sinkable_tn(q) || bound_anywhere(q)) return false;
  BB *P = site.def_bb, *U = site.read_bb();
  INSCH *D = nullptr;
  each_ins(P, [&](INSCH *l) {
    if (l->ins->result == q) D = l;
  });
  if (!D || GRA_Always_Needed(D->ins) || Is_Call_INS(D->ins)) return false;
  const INS *d = D->ins;
  for (int i = 0; i < d->count; ++i) {
    const TN *o = d->ops[i];
    if (!o) return false;
    if (o->flags & TN_LIT) continue;
    if (!sinkable_tn(o) || Global_Index(o) < 0 || o == q) return false;
  }
  if (!U || P->nest < U->nest) return false;
  // D must not stand inside a call sequence of P.
  bool in_call = false, inside = false;
  each_ins(P, [&](INSCH *l) {
    if (l->ins->opcode == OP_INITCALL) in_call = true;
    else if (Is_Call_INS(l->ins) || l->ins->opcode == OP_CALL || l->ins->opcode == OP_CALL2 || l->ins->opcode == OP_VCALL)
      in_call = false;
    if (l == D) inside = in_call;
  });
  if (inside) return false;
  // The blocks between: reached backwards from U, stopping at P; every path
  // into U must come through P.
  std::vector<char> seen((size_t)t.bb_last + 1, 0);
  std::vector<BB *> between, work{U};
  seen[(size_t)U->number] = 1;
  while (!work.empty()) {
    BB *b = work.back();
    work.pop_back();
    if (b->number < 0 || (size_t)b->number >= t.preds.size()) return false;
    if (b != U && (b->flags & BBF_ENTRY)) return false;
    const auto &ps = t.preds[(size_t)b->number];
    if (ps.empty()) return false;  // an entry or an unreachable start
    for (int32_t pn : ps) {
      BB *pb = t.bb_by_number[(size_t)pn];
      if (!pb) return false;
      if (pb == P) continue;
      if (pb == U) continue;  // around a loop back into U
      if (seen[(size_t)pn]) continue;
      seen[(size_t)pn] = 1;
      between.push_back(pb);
      work.push_back(pb);
    }
  }
  // The insertion point: U's first read of q, or the start of the call
  // sequence that read belongs to.
  INSCH *at = nullptr, *seq = nullptr;
  each_ins(U, [&](INSCH *l) {
    if (at) return;
    if (l->ins->opcode == OP_INITCALL) seq = l;
    else if (l->ins->opcode == OP_CALL || l->ins->opcode == OP_CALL2 || l->ins->opcode == OP_VCALL) seq = nullptr;
    if (reads(l->ins, q)) at = seq ? seq : l;
  });
  if (!at) return false;
  // No operand of D may change on the way.
  // (A load moved past a store or a call could read another value.)
  const bool load = reads_memory(d);
  auto redefines = [&](const INS *ins) {
    if (load && memory_barrier(ins)) return true;
    for (int i = 0; i < d->count; ++i)
      if (ins->result && ins->result == d->ops[i]) return true;
    return false;
  };
  bool bad = false, after = false;
  each_ins(P, [&](INSCH *l) {
    if (after && redefines(l->ins)) bad = true;
    if (l == D) after = true;
  });
  for (BB *b : between) {
    const Block_Writes &w = writes_of(b, writes);
    bad |= load && w.barrier;
    for (int i = 0; i < d->count; ++i) bad |= w.results.count(d->ops[i]) != 0;
  }
  bool before = true;
  each_ins(U, [&](INSCH *l) {
    if (l == at) before = false;
    if (before && redefines(l->ins)) bad = true;
  });
  // Around a loop through U: U's instructions after the read run again.
  if (seen[(size_t)U->number] && std::find_if(t.preds[(size_t)U->number].begin(), t.preds[(size_t)U->number].end(),
                                                [&](int32_t pn) { return t.bb_by_number[(size_t)pn] != P; }) !=
                                       t.preds[(size_t)U->number].end())
    each_ins(U, [&](INSCH *l) { bad |= redefines(l->ins); });
  if (bad || !Opt_Step_Allowed("move_edefs_to_uses")) return false;
  INS *moved = D->ins;
  const int32_t line = D->line;
  Delete_INS(P, D);
  INSCH *l = Insert_INS(moved, at, U, true, nullptr);
  // q had this one definition.
  for (BB *b : {P, U})
    if (b->number >= 0 && (size_t)b->number < writes.size() && writes[(size_t)b->number].known) {
      if (b == P) writes[(size_t)b->number].results.erase(q);
      else writes[(size_t)b->number].results.insert(q);
    }
  if (l) l->line = line;
  site.def_bb = U;
  for (int i = 0; i < moved->count; ++i)
    if (const int32_t o = global_of(moved->ops[i]); o >= 0) {
      sites[(size_t)o].count_reads(P, -1);
      sites[(size_t)o].count_reads(U, 1);
    }
  return true;
}

int32_t global_of(const TN *tn) {
  const int32_t g = Global_Index(tn);
  return g >= 0 && g < tables.gtn_count && tables.gtn_tn_list[(size_t)g] == tn ? g : -1;
}

void find_sink_sites(std::vector<Sink_Site> &sites) {
  sites.assign((size_t)tables.gtn_count, Sink_Site{});
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    auto read = [&](const TN *tn) {
      const int32_t g = global_of(tn);
      if (g < 0) return;
      auto &r = sites[(size_t)g].readers;
      if (r.empty() || r.back().first != bb) r.push_back({bb, 0});
      ++r.back().second;
    };
    each_ins(bb, [&](INSCH *l) {
      if (int32_t g = global_of(l->ins->result); g >= 0) ++sites[(size_t)g].defs, sites[(size_t)g].def_bb = bb;
      for (int i = 0; i < l->ins->count; ++i) read(l->ins->ops[i]);
    });
    each_exit_read(bb, [&](const TN *tn) {
      if (int32_t g = global_of(tn); g >= 0) sites[(size_t)g].exit_read = true;
    });
  }
}

}  // namespace

Reg_Set BB_Exit_Fixed_Regs(const BB *bb) {
  Reg_Set regs{};
  each_exit_read(bb, [&](const TN *tn) {
    if (tn && (tn->flags & TN_PARM) && tn->reg > 0) regs.add(tn->reg);
  });
  return regs;
}

void Note_Exit_Held(int32_t g, const TN *tn, int reg, int32_t b) {
  GRA_Tables &t = tables;
  if (t.LIVE_REACH_OUT[(size_t)b].test((size_t)g) || exit_reads(t.bb_by_number[(size_t)b], tn))
    t.EXIT_HELD[(size_t)b].add(reg);
}

bool Move_Edefs_To_Uses() {
  if (trace(0x4000)) return false;
  bool moved = false;
  collect_bound_tns();
  std::vector<Sink_Site> sites;
  find_sink_sites(sites);
  std::vector<Block_Writes> writes((size_t)tables.bb_last + 1);
  for (int32_t g = 0; g < tables.gtn_count; ++g) moved |= sink_one(g, sites, writes);
  return moved;
}

namespace {

// Global copy coalescing: a copy p := q at the end of q's definitions in a
// block makes the reads of p that only the copy reaches read q instead, so
// that p (often dead then) and q need not live side by side.

bool coalescible_tn(const TN *tn) { return sinkable_tn(tn) && !bound_anywhere(tn); }

bool block_defines(BB *bb, const TN *tn) {
  for (INSCH *l = bb->first; l; l = l->next)
    if (l->ins && l->ins->result == tn) return true;
  return false;
}

// An instruction that changes: its own copy first (instructions are
// shared between links).
bool replace_reads(INSCH *l, const TN *from, TN *to) {
  if (!reads(l->ins, from)) return false;
  INS *copy = Dup_INS(l->ins);
  for (int i = 0; i < copy->count; ++i)
    if (copy->ops[i] == from) copy->ops[i] = to;
  l->ins = copy;
  return true;
}

bool replace_exit_reads(BB *bb, const TN *from, TN *to) {
  bool changed = false;
  auto swap = [&](TN *&t) {
    if (t == from) {
      t = to;
      changed = true;
    }
  };
  switch (bb->kind) {
    case BB_LOGIF: swap(bb->left); swap(bb->right); break;
    case BB_VARGOTO: swap(bb->selector); break;
    case BB_RETURN: for (TN *&r : bb->ret) swap(r); break;
    case BB_DOTAIL: swap(bb->doivar); break;
    default: break;
  }
  return changed;
}

// q's live range from block i: the blocks reached through successors while
// q is live-reaching out and through predecessors while it is
// live-reaching in; false when another block defines q.
// in_range holds exactly the blocks of range on entry and on return.
bool q_range(int32_t g, int32_t i, const TN *q, std::vector<int32_t> &range, std::vector<char> &in_range) {
  GRA_Tables &t = tables;
  for (int32_t b : range) in_range[(size_t)b] = 0;
  range.assign(1, i);
  in_range[(size_t)i] = 1;
  for (size_t k = 0; k < range.size(); ++k) {
    const int32_t b = range[k];
    auto visit = [&](int32_t x) {
      if (in_range[(size_t)x]) return true;
      if (block_defines(t.bb_by_number[(size_t)x], q)) return false;
      in_range[(size_t)x] = 1;
      range.push_back(x);
      return true;
    };
    if (t.LIVE_REACH_OUT[(size_t)b].test((size_t)g))
      for (int32_t s : t.succs[(size_t)b])
        if (t.LIVE_REACH_IN[(size_t)s].test((size_t)g) && !visit(s)) return false;
    if (b != i && t.LIVE_REACH_IN[(size_t)b].test((size_t)g))
      for (int32_t p : t.preds[(size_t)b])
        if (t.LIVE_REACH_OUT[(size_t)p].test((size_t)g) && !visit(p)) return false;
  }
  return true;
}

// Scratch of the pass, sized once: the per-global work stays proportional
// to the blocks that define the global (a walk over every block for each
// global made a routine of many blocks quadratic).
struct Coalesce_Scratch {
  std::vector<std::vector<BB *>> defining;  // per global: its defining blocks in block order
  std::vector<int32_t> visited;                // the global that last visited each block
  std::vector<int32_t> range;
  std::vector<char> in_range;
};

bool coalesce_one(int32_t g, Coalesce_Scratch &cs) {
  GRA_Tables &t = tables;
  TN *q = t.gtn_tn_list[(size_t)g];
  if (!coalescible_tn(q)) return false;
  std::vector<int32_t> &range = cs.range;
  std::vector<char> &in_range = cs.in_range;
  for (BB *bb : cs.defining[(size_t)g]) {
    const int32_t i = bb->number;
    if (cs.visited[(size_t)i] == g) continue;
    cs.visited[(size_t)i] = g;
    // The copy p := q after q's last definition, p's last definition here.
    INSCH *copy = nullptr;
    for (INSCH *l = bb->first; l; l = l->next) {
      if (!l->ins || !l->ins->result) continue;
      if (l->ins->result == q) copy = nullptr;
      else if (l->ins->opcode == OP_COPY && l->ins->count == 1 && l->ins->ops[0] == q) copy = l;
      else if (copy && l->ins->result == copy->ins->result) copy = nullptr;
    }
    if (!copy) continue;
    TN *p = copy->ins->result;
    const int32_t pg = Global_Index(p);
    if (pg < 0 || !t.EDEF[(size_t)i].test((size_t)pg) || !coalescible_tn(p) || p->size != q->size ||
        (p->flags & (TN_FLOAT | TN_VECTOR)) != (q->flags & (TN_FLOAT | TN_VECTOR)) || TN_Rclass(p) != TN_Rclass(q))
      continue;
    if (t.LIVE_REACH_IN[(size_t)i].test((size_t)g) || !q_range(g, i, q, range, in_range)) continue;
    for (int32_t b : range) cs.visited[(size_t)b] = g;
    // Every way into the range other than through i passes i's copy, and
    // no other block of the range defines p: p equals q all over it.
    bool sound = true;
    for (int32_t b : range) {
      if (b == i) continue;
      BB *x = t.bb_by_number[(size_t)b];
      if (block_defines(x, p)) sound = false;
      for (int32_t pr : t.preds[(size_t)b])
        if (!in_range[(size_t)pr] || !t.LIVE_REACH_OUT[(size_t)pr].test((size_t)g)) sound = false;
    }
    bool read_in_range = false;
    for (int32_t b : range) {
      BB *x = t.bb_by_number[(size_t)b];
      for (INSCH *l = b == i ? copy->next : x->first; l && !read_in_range; l = l->next)
        read_in_range = l->ins && reads(l->ins, p);
      read_in_range = read_in_range || exit_reads(x, p);
    }
    if (!sound) continue;
    // p leaves the block anyway (a loop's variable that the copy sets for
    // the next iteration): reads of q past the copy read p, and q, no
    // longer leaving the block, needs no register beside p's there.
    const bool backward = !read_in_range && t.LIVE_REACH_OUT[(size_t)i].test((size_t)pg) &&
                          t.LIVE_REACH_OUT[(size_t)i].test((size_t)g);
    if ((!read_in_range && !backward) ||
        !Opt_Step_Allowed(backward ? "global_copy_coalescing_into_copy" : "global_copy_coalescing"))
      continue;
    TN *from_tn = backward ? q : p, *to_tn = backward ? p : q;
    if (trace(0x80)) {
      std::fprintf(trace_file, "Global #%-3d is TN%-3d (has duplicate TN%ld)\n", g, q->number, (long)p->number);
      std::fprintf(trace_file, "\t(Replace Exposed USEs of TN%-3ld with TN%ld)\n", (long)from_tn->number,
                   (long)to_tn->number);
    }
    for (int32_t b : range) {
      BB *x = t.bb_by_number[(size_t)b];
      INSCH *from = b == i ? copy->next : x->first;
      for (INSCH *l = from; l; l = l->next)
        if (l->ins) replace_reads(l, from_tn, to_tn);
      replace_exit_reads(x, from_tn, to_tn);
    }
    return true;
  }
  return false;
}

// Globals equal under two names: a p whose every definition is a copy
// making it equal to another global q (p := q after q's definition, or
// p := x beside q := x, or the load of a literal q is loaded by too) and
// that is read only where it still equals q (the SSA optimiser leaves such
// pairs for a loop's variable and the value the loop leaves behind it, and
// a literal hoisted out of several loops is loaded once for each).  Its reads read q, and its copies, read by
// nothing then, go: one register where the two took two and a copy.

struct Equal_State {
  bool eq = false;              // p equals q here
  const TN *p_src = nullptr;    // the TN p was last copied from in the block, while unchanged
  const TN *q_src = nullptr;
  const INS *p_lit = nullptr;   // the literal load p was last set by in the block, while its operands hold
  const INS *q_lit = nullptr;
};

// A load of a literal (a word, a float or double from the routine's
// literal pool, a symbol's high half): the same operands, the same value.
bool literal_load(const INS *ins) {
  switch (ins->opcode) {
    case OP_ILDLIT: case OP_FLDLIT: case OP_DLDLIT: case OP_LLDLIT: case OP_LOADHI:
      return ins->count > 0;
    default:
      return false;
  }
}

bool same_literal_tn(const TN *a, const TN *b) {
  if (a == b) return true;
  if (!a || !b || !(a->flags & TN_LIT) || !(b->flags & TN_LIT) || a->size != b->size) return false;
  // A literal holds a value (TN_HAS_VALUE) or names a symbol.
  const bool av = a->flags & TN_HAS_VALUE, bv = b->flags & TN_HAS_VALUE;
  if (av != bv) return false;
  if (av) return a->value == b->value;
  return a->sym && b->sym && std::strcmp(a->sym, b->sym) == 0;
}

bool same_literal_load(const INS *a, const INS *b) {
  if (!a || !b || a->opcode != b->opcode || a->count != b->count) return false;
  for (int i = 0; i < a->count; ++i)
    if (!same_literal_tn(a->ops[i], b->ops[i])) return false;
  return true;
}

bool load_reads(const INS *ld, const TN *tn) { return ld && reads(ld, tn); }

// The instruction's effect on the pair; false when it reads p where p may
// differ from q.
bool equal_step(const INS *ins, const TN *p, const TN *q, Equal_State &st) {
  if (!st.eq && reads(ins, p)) return false;
  const TN *r = ins->result;
  if (!r) return true;
  const bool copy = ins->opcode == OP_COPY && ins->count == 1;
  const TN *src = copy ? ins->ops[0] : nullptr;
  const INS *lit = literal_load(ins) ? ins : nullptr;
  if (r == p) {
    st.eq = (copy && (src == q || (src && src == st.q_src))) || (lit && same_literal_load(lit, st.q_lit));
    st.p_src = src;
    st.p_lit = lit;
  } else if (r == q) {
    st.eq = (copy && (src == p || (src && src == st.p_src))) || (lit && same_literal_load(lit, st.p_lit));
    st.q_src = src;
    st.q_lit = lit;
  } else {
    if (r == st.p_src) st.p_src = nullptr;
    if (r == st.q_src) st.q_src = nullptr;
  }
  if (st.p_src == p || st.p_src == q) st.p_src = nullptr;
  if (st.q_src == p || st.q_src == q) st.q_src = nullptr;
  if (load_reads(st.p_lit, r) && st.p_lit != ins) st.p_lit = nullptr;
  if (load_reads(st.q_lit, r) && st.q_lit != ins) st.q_lit = nullptr;
  return true;
}

// Runs the block from `eq` on entry: its state at the end, or false in
// ok when a read of p (or the exit's) meets p unequal to q.
// An exception-region branch block leaves for its landing pad at a call:
// its end state holds only where it held at each call too.
bool equal_through(BB *bb, const TN *p, const TN *q, bool eq, bool &ok) {
  Equal_State st;
  st.eq = eq;
  const bool eh = Is_EH_Branch_BB(bb);
  bool at_calls = true;
  each_ins(bb, [&](INSCH *l) {
    if (eh && Is_Call_INS(l->ins)) at_calls = at_calls && st.eq;
    if (!equal_step(l->ins, p, q, st)) ok = false;
  });
  if (!st.eq && exit_reads(bb, p)) ok = false;
  return st.eq && at_calls;
}

bool equal_sound(const TN *p, const TN *q) {
  return coalescible_tn(p) && coalescible_tn(q) && p != q && p->size == q->size &&
         (p->flags & (TN_FLOAT | TN_VECTOR)) == (q->flags & (TN_FLOAT | TN_VECTOR)) && TN_Rclass(p) == TN_Rclass(q);
}

// Scratch of the equal-names search, sized once per pass: each pair's
// work stays proportional to the blocks that name p and the blocks their
// entry states depend on (a solve over every block for each pair made a
// switch of many cases quadratic).
struct Equal_Scratch {
  std::vector<char> reached;              // by block: an entry reaches it
  std::vector<int32_t> run;               // the pair each block was last run for
  std::vector<char> out_true, out_false;  // the block's end state from "equal" / "unequal" on entry
  std::vector<int32_t> dep;               // the pair whose dependence set holds each block
  std::vector<char> var;                  // in the dependence set: the end state follows the entry state
  std::vector<char> out;                  // in the dependence set: the end state found
  int32_t pair = 0;
};

bool merge_equal_global(TN *p, TN *q, std::vector<int32_t> &p_blocks, Equal_Scratch &es) {
  GRA_Tables &t = tables;
  std::sort(p_blocks.begin(), p_blocks.end());
  p_blocks.erase(std::unique(p_blocks.begin(), p_blocks.end()), p_blocks.end());
  const int32_t pair = ++es.pair;
  // A block's run is monotone in its entry state, and one that names
  // neither p nor q passes its entry state on.  Only a read of p can fail:
  // a block where one fails from "equal" fails anyway, and only the blocks
  // whose reads hold from "equal" but not from "unequal" ask for their
  // entry state.
  auto run = [&](int32_t b, bool &ok_true, bool &ok_false) {
    BB *bb = t.bb_by_number[(size_t)b];
    es.run[(size_t)b] = pair;
    es.out_true[(size_t)b] = equal_through(bb, p, q, true, ok_true);
    es.out_false[(size_t)b] = equal_through(bb, p, q, false, ok_false);
  };
  bool read = false;
  std::vector<int32_t> asked;
  for (int32_t b : p_blocks) {
    BB *bb = t.bb_by_number[(size_t)b];
    // Blocks no entry reaches stay as they are: p keeps its reads there.
    if (!es.reached[(size_t)b]) return false;
    bool ok_true = true, ok_false = true;
    run(b, ok_true, ok_false);
    if (!ok_true) return false;
    if (!ok_false) asked.push_back(b);
    each_ins(bb, [&](INSCH *l) { read = read || reads(l->ins, p); });
    read = read || exit_reads(bb, p);
  }
  auto is_entry = [&](int32_t b) {
    return (t.bb_by_number[(size_t)b]->flags & BBF_ENTRY) || t.preds[(size_t)b].empty();
  };
  // Equal at the end of each block is the greatest solution, from "equal"
  // everywhere but the entries (available-value style), over the blocks
  // those entry states depend on: back from their preds through every
  // block whose end state follows its entry state.  A block no entry
  // reaches keeps "equal".
  std::vector<int32_t> work, deps;
  std::vector<std::pair<int32_t, int32_t>> edges;  // a pred, a block whose end state follows it
  auto depend = [&](int32_t b) {
    if (es.dep[(size_t)b] == pair) return;
    es.dep[(size_t)b] = pair;
    deps.push_back(b);
    work.push_back(b);
  };
  for (int32_t b : asked) {
    if (is_entry(b)) return false;
    for (int32_t pr : t.preds[(size_t)b]) depend(pr);
  }
  while (!work.empty()) {
    const int32_t b = work.back();
    work.pop_back();
    bool var = false, out = true;
    if (es.reached[(size_t)b]) {
      bool ok_true = true, ok_false = true;
      if (es.run[(size_t)b] != pair) run(b, ok_true, ok_false);
      if (is_entry(b)) {
        out = es.out_false[(size_t)b];
      } else if (es.out_true[(size_t)b] == es.out_false[(size_t)b]) {
        out = es.out_true[(size_t)b];
      } else {
        var = true;
        for (int32_t pr : t.preds[(size_t)b]) {
          edges.emplace_back(pr, b);
          depend(pr);
        }
      }
    }
    es.var[(size_t)b] = var;
    es.out[(size_t)b] = out;
  }
  // "Unequal" spreads from the blocks that end so whatever their entry
  // state to the blocks that follow theirs.
  std::sort(edges.begin(), edges.end());
  for (int32_t b : deps)
    if (!es.out[(size_t)b]) work.push_back(b);
  while (!work.empty()) {
    const int32_t b = work.back();
    work.pop_back();
    auto it = std::lower_bound(edges.begin(), edges.end(), std::make_pair(b, (int32_t)-1));
    for (; it != edges.end() && it->first == b; ++it) {
      const int32_t s = it->second;
      if (es.var[(size_t)s] && es.out[(size_t)s]) {
        es.out[(size_t)s] = 0;
        work.push_back(s);
      }
    }
  }
  for (int32_t b : asked)
    for (int32_t pr : t.preds[(size_t)b])
      if (!es.out[(size_t)pr]) return false;
  if (!read || !Opt_Step_Allowed("global_copy_coalescing_equal_names")) return false;
  if (trace(0x80)) {
    std::fprintf(trace_file, "Global #%-3d is TN%-3d (has duplicate TN%ld)\n", Global_Index(q), q->number,
                 (long)p->number);
    std::fprintf(trace_file, "\t(Replace Exposed USEs of TN%-3ld with TN%ld)\n", (long)p->number, (long)q->number);
  }
  // p is read only in its own blocks.
  for (int32_t b : p_blocks) {
    BB *x = t.bb_by_number[(size_t)b];
    each_ins(x, [&](INSCH *l) {
      if (l->ins->result != p) replace_reads(l, p, q);
    });
    replace_exit_reads(x, p, q);
  }
  return true;
}

bool merge_equal_globals() {
  GRA_Tables &t = tables;
  const size_t n = (size_t)t.gtn_count;
  // Per global: the blocks naming it, whether every definition is a copy,
  // and the global it is copied from (the first one found).
  std::vector<std::vector<int32_t>> touched(n);
  std::vector<char> all_copies(n, 1);
  std::vector<TN *> partner(n, nullptr);
  // The first global each literal load sets, by opcode and operands.
  std::unordered_map<std::string, TN *> loads;
  auto load_key = [](const INS *ins) {
    std::string k = std::to_string(ins->opcode);
    for (int i = 0; i < ins->count; ++i) {
      const TN *o = ins->ops[i];
      char buf[64];
      const bool lit = o && (o->flags & TN_LIT), value = lit && (o->flags & TN_HAS_VALUE);
      if (value) std::snprintf(buf, sizeof buf, "|V%d,%d", (int)o->size, (int)o->value);
      else if (lit) std::snprintf(buf, sizeof buf, "|S%d,", (int)o->size);
      else std::snprintf(buf, sizeof buf, "|T%p", (const void *)o);
      k += buf;
      if (lit && !value && o->sym) k += o->sym;
    }
    return k;
  };
  for (int32_t b : t.dfs_entries) {
    BB *bb = t.bb_by_number[(size_t)b];
    auto note = [&](const TN *tn) {
      const int32_t g = global_of(tn);
      if (g >= 0 && (touched[(size_t)g].empty() || touched[(size_t)g].back() != b)) touched[(size_t)g].push_back(b);
    };
    each_ins(bb, [&](INSCH *l) {
      const INS *ins = l->ins;
      for (int i = 0; i < ins->count; ++i) note(ins->ops[i]);
      note(ins->result);
      const int32_t g = global_of(ins->result);
      if (g < 0) return;
      if (literal_load(ins)) {
        auto it = loads.emplace(load_key(ins), ins->result).first;
        if (!partner[(size_t)g] && it->second != ins->result) partner[(size_t)g] = it->second;
        return;
      }
      if (ins->opcode != OP_COPY || ins->count != 1) {
        all_copies[(size_t)g] = 0;
        return;
      }
      if (!partner[(size_t)g] && global_of(ins->ops[0]) >= 0) partner[(size_t)g] = ins->ops[0];
    });
    each_exit_read(bb, note);
  }
  bool changed = false;
  Equal_Scratch es;
  const size_t blocks = (size_t)t.bb_last + 1;
  es.reached.assign(blocks, 0);
  for (int32_t b : t.dfs_entries) es.reached[(size_t)b] = 1;
  es.run.assign(blocks, 0);
  es.dep.assign(blocks, 0);
  es.out_true.assign(blocks, 0);
  es.out_false.assign(blocks, 0);
  es.var.assign(blocks, 0);
  es.out.assign(blocks, 0);
  for (size_t g = 0; g < n; ++g) {
    TN *p = t.gtn_tn_list[g], *q = partner[g];
    if (!all_copies[g] || !q || !equal_sound(p, q)) continue;
    if (merge_equal_global(p, q, touched[g], es)) {
      changed = true;
      // q now names p's blocks too.
      auto &qt = touched[(size_t)global_of(q)];
      qt.insert(qt.end(), touched[g].begin(), touched[g].end());
    }
  }
  return changed;
}

}  // namespace

bool Coalesce_Global_Copies() {
  if (trace(0x100)) return false;
  collect_bound_tns();
  GRA_Tables &t = tables;
  Coalesce_Scratch cs;
  cs.defining.resize((size_t)t.gtn_count);
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    t.EDEF[(size_t)bb->number].each([&](size_t g) {
      if (g < (size_t)t.gtn_count) cs.defining[g].push_back(bb);
    });
  cs.visited.assign((size_t)t.bb_last + 1, -1);
  cs.in_range.assign((size_t)t.bb_last + 1, 0);
  bool changed = false;
  for (int32_t g = 0; g < t.gtn_count; ++g) changed |= coalesce_one(g, cs);
  return merge_equal_globals() || changed;
}

namespace {

// A TN the renaming may touch: a plain register value that is no user
// variable's (a variable keeps its own TN for its debug locations).
bool renamable_tn(const TN *tn) {
  if (!sinkable_tn(tn) || (tn->flags & (TN_ARG | TN_INVARIANT | TN_PARTIAL_WRITE | TN_WRITE_HAZARD | TN_SWITCHVAR)))
    return false;
  const char *name = TN_Var_Name(tn);
  return !name || name[0] == '.';
}

// Whether g's register may hold t's value: the same kind of value. (A
// word's home type only picks the reload's extension; what users rely on
// in the upper half is marked on the TN, and the marks are kept for every
// value a TN holds.)
bool same_register_value(const TN *t, const TN *g) {
  constexpr uint32_t kind = TN_FLOAT | TN_VECTOR | TN_UPPER_CLEAR | TN_UPPER_SIGNED;
  return t->size == g->size && (t->flags & kind) == (g->flags & kind) && TN_Rclass(t) == TN_Rclass(g);
}

// An operation the code generator makes as one instruction that reads
// its operands before it writes its result, so that the result may take an
// operand's register: adds, subtracts and logic of registers or of a
// literal that fits the immediate form, rotates under a mask, copies.
// (Longer expansions may use the result as a scratch register before the
// last read of an operand: a multiply by seven as a shift and a subtract.)
bool reads_before_it_writes(const INS *ins) {
  auto reg = [](const TN *tn) { return tn && !(tn->flags & TN_LIT); };
  auto lit_in = [](const TN *tn, int32_t lo, int32_t hi) {
    return tn && (tn->flags & TN_LIT) && (tn->flags & TN_HAS_VALUE) && tn->value >= lo && tn->value <= hi;
  };
  if (ins->count < 1 || !reg(ins->ops[0])) return false;
  switch (ins->opcode) {
    case OP_COPY:
      return ins->count == 1;
    case OP_IADD: case OP_UADD: case OP_ISUB: case OP_USUB:
      return ins->count == 2 && (reg(ins->ops[1]) || lit_in(ins->ops[1], -32767, 32767));
    case OP_BAND: case OP_BOR: case OP_BXOR:
      return ins->count == 2 && (reg(ins->ops[1]) || lit_in(ins->ops[1], 0, 65535));
    case OP_RLINM:
      return ins->count == 4 && lit_in(ins->ops[1], 0, 63) && lit_in(ins->ops[2], 0, 63) && lit_in(ins->ops[3], 0, 63);
    default:
      return false;
  }
}

bool call_sequence(const INS *ins) {
  return Is_Call_INS(ins) || ins->opcode == OP_INITCALL || ins->opcode == OP_PUSHARG;
}

}  // namespace

// A value t := op(g, ...) made in a block from a global g whose value dies
// there (nothing reads g again before g is set anew, after t's last read)
// is made in g itself. A global holds its register throughout a block it
// lives in, so such values cost the block no register of their own; left
// apart, the values of a round of updates to many loop variables (each
// made from the variable's old value, all live side by side before they
// are copied back) count as local pressure on top of the globals that
// cross the block, and the registers reserved for them leave the globals
// in memory. Blocks with calls keep their TNs: the call-clobber rules
// look at where a global enters and leaves a block, not at values that
// live between its definitions. Only blocks whose locals would take
// registers from the globals are rewritten.
bool Rename_Locals_Into_Dead_Globals() {
  collect_bound_tns();
  GRA_Tables &t = tables;
  bool changed = false;
  std::vector<INSCH *> code;
  // Per TN of the block, the positions of its reads and of its
  // definitions, in order (one pass over the block: a scan of the block
  // for each value made a long block quadratic).
  std::unordered_map<const TN *, std::vector<int>> read_at, set_at;
  auto first_after = [](const std::vector<int> *v, int k) {
    if (!v) return -1;
    auto it = std::upper_bound(v->begin(), v->end(), k);
    return it == v->end() ? -1 : *it;
  };
  auto find = [](std::unordered_map<const TN *, std::vector<int>> &m, const TN *tn) -> std::vector<int> * {
    auto it = m.find(tn);
    return it == m.end() ? nullptr : &it->second;
  };
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (bb->kind == BB_VARGOTO) continue;
    code.clear();
    bool calls = false;
    each_ins(bb, [&](INSCH *l) {
      code.push_back(l);
      calls = calls || call_sequence(l->ins);
    });
    // Where the local values fit beside the globals nothing is gained, and
    // the references the globals take over would raise their priorities.
    if (calls || code.size() < 2 || !LRA_Reservation_Needed(bb)) continue;
    const size_t b = (size_t)bb->number;
    read_at.clear();
    set_at.clear();
    for (int j = 0; j < (int)code.size(); ++j) {
      const INS *x = code[j]->ins;
      for (int i = 0; i < x->count; ++i)
        if (x->ops[i]) {
          std::vector<int> &r = read_at[x->ops[i]];
          if (r.empty() || r.back() != j) r.push_back(j);
        }
      if (x->result) set_at[x->result].push_back(j);
    }
    for (int k = 0; k < (int)code.size(); ++k) {
      const INS *d = code[k]->ins;
      TN *v = d->result;
      if (!v || Global_Index(v) >= 0 || !renamable_tn(v) || !reads_before_it_writes(d) || GRA_Always_Needed(d) ||
          exit_reads(bb, v))
        continue;
      // v: made here only, read only after it is made; u its last read.
      const std::vector<int> *vs = find(set_at, v), *vr = find(read_at, v);
      if (!vs || vs->size() != 1 || !vr || vr->front() <= k) continue;
      const int u = vr->back();
      for (int i = 0; i < d->count; ++i) {
        TN *g = d->ops[i];
        const int32_t gi = g ? Global_Index(g) : -1;
        if (gi < 0 || g == v || !coalescible_tn(g) || !renamable_tn(g) || !same_register_value(v, g)) continue;
        // g's value dies at d: the next reference of g sets it, past u.
        const int r = first_after(find(read_at, g), k), w = first_after(find(set_at, g), k);
        if ((r >= 0 && (w < 0 || r <= w)) || (w >= 0 && w <= u)) continue;
        if (w < 0 && (t.LIVE_REACH_OUT[b].test((size_t)gi) || exit_reads(bb, g))) continue;
        if (!Opt_Step_Allowed("local_renamed_into_dead_global")) return changed;
        if (trace(0x80))
          std::fprintf(trace_file, "BB:%d: TN%d made in TN%d (global #%d), whose value dies there\n", bb->number,
                       v->number, g->number, gi);
        INS *copy = Dup_INS(d);
        copy->result = g;
        code[k]->ins = copy;
        for (int j = k + 1; j <= u; ++j) replace_reads(code[j], v, g);
        // g is now set at k and read where v was (all before its next
        // reference, so the lists stay in order).
        std::vector<int> &gs = set_at[g], &gr = read_at[g];
        gs.insert(std::upper_bound(gs.begin(), gs.end(), k), k);
        const std::vector<int> moved = *find(read_at, v);
        gr.insert(std::upper_bound(gr.begin(), gr.end(), k), moved.begin(), moved.end());
        read_at.erase(v);
        set_at.erase(v);
        changed = true;
        break;
      }
    }
  }
  return changed;
}
