#include "cor/opt/flow_sensitive.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/opt/alias.h"
#include "cor/opt/flow_free.h"
#include "cor/opt/mri.h"
#include "cor/opt/opt_flowgraph.h"
#include "cor/opt/opt_ins.h"
#include "cor/opt/optimizer.h"

FSA_Vectors FSA;

namespace {

// What changes what: the use lists and the sets that stores and calls kill.
struct Kill_Model {
  size_t width = 0;
  Bits memory;          // loads and what a store or call without alias record may change
  Bits clobbered;       // registers a call changes (Call_Changes_Register)
  Bits assigned;        // TNs written other than by their own computation
  std::vector<std::vector<int32_t>> users;
  std::unordered_map<int32_t, std::vector<int32_t>> closure;
  Bits memory_kill, call_kill;  // closed over the use lists
  // What a call with that MOD vector kills, by vector (closed as well).
  std::unordered_map<const BV *, Bits> call_kills;
};
Kill_Model K;

constexpr uint32_t NOT_CANDIDATE = TN_LIT | TN_STORE | TN_DUMMY | TN_VOLATILE | TN_RADICAL | TN_FIXED_REG | TN_PARM |
                                   TN_PARTIAL_WRITE | TN_VOLATILE_MEM | TN_CALL | TN_ARG | TN_WRITE_HAZARD;


bool real(const TN *t) { return t && !(t->flags & TN_LIT) && t->number > 1; }

const BV *alias_set(const TN *t) { return t && (t->flags & TN_XTN) && t->xtn ? t->xtn->aliases : nullptr; }

// Every TN computed, at any depth, from t; t first.
const std::vector<int32_t> &closure_of(int32_t t) {
  auto it = K.closure.find(t);
  if (it != K.closure.end()) return it->second;
  std::vector<int32_t> out{t};
  std::unordered_set<int32_t> seen{t};
  for (size_t k = 0; k < out.size(); ++k) {
    const int32_t m = out[k];
    if ((size_t)m >= K.users.size()) continue;
    for (int32_t u : K.users[(size_t)m])
      if (seen.insert(u).second) out.push_back(u);
  }
  return K.closure.emplace(t, std::move(out)).first->second;
}

void close_into(Bits &to, const Bits &from) {
  from.each([&](size_t t) {
    for (int32_t c : closure_of((int32_t)t)) to.set((size_t)c);
  });
}

// A call kills the registers it changes and every memory TN but those its
// MOD vector leaves out whose loads may also run before it: a load must
// not move above a call that may leave the routine unless it cannot fault.
const Bits &call_kill_of(const INS *I) {
  if (I->opcode == OP_MACHINE || I->opcode == OP_VMACHINE) return K.call_kill;
  const BV *mod = Call_MOD_Vec(I->result);
  if (!mod) return K.call_kill;
  auto [it, fresh] = K.call_kills.try_emplace(mod);
  if (fresh) {
    Bits changed = K.clobbered;
    K.memory.each([&](size_t t) {
      if (!Call_Spares_Place(mod, TN_By_Number((int32_t)t))) changed.set(t);
    });
    close_into(it->second, changed);
  }
  return it->second;
}

// Runs one block's instructions and ending: use(t) for every TN read,
// comp(h) for a candidate's computation, kill(t) for every TN whose value
// (or whose operands' values) the instruction changes.
template <class Use, class Comp, class Kill>
void walk(const BB *bb, const std::vector<INS *> &s, Use use, Comp comp, Kill kill) {
  auto kill_tn = [&](const TN *t) {
    if (!real(t)) return;
    for (int32_t c : closure_of(t->number)) kill((size_t)c);
  };
  auto kill_set = [&](const Bits &set) { set.each([&](size_t c) { kill(c); }); };
  for (const INS *I : s) {
    const int op = I->opcode;
    TN *c = I->result;
    const int reads = op == OP_REGCOPY ? 1 : I->count;
    for (int i = 0; i < reads; ++i)
      if (real(I->ops[i])) use((size_t)I->ops[i]->number);
    if (op == OP_REGCOPY) {
      if (I->count >= 2) kill_tn(I->ops[1]);
      continue;
    }
    if (c && real(c) && FSA.cands.test((size_t)c->number)) {
      comp((size_t)c->number);
      continue;
    }
    kill_tn(c);
    if (c && (c->flags & TN_STORE)) {
      if ((c->flags & TN_XTN) && c->xtn && c->xtn->object) kill_tn(static_cast<const TN *>(c->xtn->object));
      if (const BV *set = alias_set(c)) {
        for (int32_t i = BV_Next_Set_From(set, 0); i >= 0; i = BV_Next_Set_From(set, i + 1)) kill_tn(TN_By_Number(i));
      } else {
        kill_set(K.memory_kill);
      }
    } else if (Is_Call_Or_Asm(op)) {
      kill_set(call_kill_of(I));
      for (int i = 0; i < I->count; ++i) kill_tn(I->ops[i]);
    } else if (MINS_Stores(I) || MINS_Has_Side_Effect(I)) {
      kill_set(K.memory_kill);
    }
  }
  switch (bb->kind) {
    case BB_LOGIF:
      if (real(bb->left)) use((size_t)bb->left->number);
      if (real(bb->right)) use((size_t)bb->right->number);
      break;
    case BB_VARGOTO:
      if (real(bb->selector)) use((size_t)bb->selector->number);
      break;
    case BB_RETURN:
      for (const TN *t : bb->ret)
        if (real(t)) use((size_t)t->number);
      break;
    case BB_DOTAIL:
      if (real(bb->doivar)) {
        use((size_t)bb->doivar->number);
        kill_tn(bb->doivar);
      }
      break;
    default:
      break;
  }
}

void build_model(const Bits &exclude) {
  K = Kill_Model{};
  const int32_t n_tns = Next_TN_Number();
  K.width = (size_t)n_tns + 1;
  K.users.assign(K.width, {});
  for (int32_t i = 2; i < n_tns; ++i) {
    const TN *t = TN_By_Number(i);
    if (!t) continue;
    if ((t->flags & (TN_LOAD | TN_VOLATILE_MEM)) || ((t->flags & TN_RADICAL) && (t->flags & TN_ARG))) K.memory.set((size_t)i);
    if (Call_Changes_Register(t)) K.clobbered.set((size_t)i);
  }
  FSA.def.assign(K.width, nullptr);
  std::unordered_set<const INS *> seen;
  for (int32_t b = 1; b < FSA.nb - 1; ++b) {
    const BB *bb = OFG.bbs[(size_t)b];
    for (INS *I : FSA.seq[(size_t)b]) {
      TN *c = I->result;
      if (real(c)) {
        INS *&d = FSA.def[(size_t)c->number];
        if (!d) d = I;
        else if (!Same_Computation(d, I)) K.assigned.set((size_t)c->number);
      }
      if (I->opcode == OP_REGCOPY && I->count >= 2 && real(I->ops[1])) K.assigned.set((size_t)I->ops[1]->number);
      if (c && (c->flags & TN_STORE) && (c->flags & TN_XTN) && c->xtn && c->xtn->object)
        if (const TN *m = static_cast<const TN *>(c->xtn->object); real(m)) K.assigned.set((size_t)m->number);
      if (Is_Call_Or_Asm(I->opcode))
        for (int i = 0; i < I->count; ++i)
          if (real(I->ops[i])) K.assigned.set((size_t)I->ops[i]->number);
      if (!seen.insert(I).second || !real(c)) continue;
      const int reads = I->opcode == OP_REGCOPY ? 1 : I->count;
      for (int i = 0; i < reads; ++i)
        if (real(I->ops[i])) K.users[(size_t)I->ops[i]->number].push_back(c->number);
    }
    if (bb->kind == BB_DOTAIL && real(bb->doivar)) K.assigned.set((size_t)bb->doivar->number);
  }
  close_into(K.memory_kill, K.memory);
  K.call_kill = K.memory_kill;
  close_into(K.call_kill, K.clobbered);
  FSA.cands = Bits{};
  for (int32_t i = 2; i < n_tns; ++i) {
    const INS *d = FSA.def[(size_t)i];
    const TN *t = TN_By_Number(i);
    if (!d || !t || d->result != t || (t->flags & NOT_CANDIDATE) || K.assigned.test((size_t)i) ||
        exclude.test((size_t)i))
      continue;
    if ((t->flags & TN_XTN) && t->xtn && (t->xtn->flags & XTN_VOL)) continue;
    if (Never_Moves(d) || Is_Unsafe_INS(d->opcode, d, nullptr)) continue;
    FSA.cands.set((size_t)i);
  }
}

void sized(std::vector<Bits> &v, bool ones) {
  v.assign((size_t)FSA.nb, {});
  for (Bits &b : v) b.assign(K.width, ones);
}

void local_sets(const std::vector<std::vector<INS *>> &seq) {
  sized(FSA.transp, true);
  sized(FSA.ant_loc, false);
  sized(FSA.av_loc, false);
  Bits killed, seen;
  for (int32_t b = 1; b < FSA.nb - 1; ++b) {
    killed.assign(K.width, false);
    seen.assign(K.width, false);
    Bits &transp = FSA.transp[(size_t)b], &ant = FSA.ant_loc[(size_t)b], &av = FSA.av_loc[(size_t)b];
    walk(
        OFG.bbs[(size_t)b], seq[(size_t)b], [](size_t) {},
        [&](size_t h) {
          if (!seen.test(h)) {
            seen.set(h);
            if (!killed.test(h)) ant.set(h);
          }
          av.set(h);
          killed.clear(h);
        },
        [&](size_t p) {
          transp.clear(p);
          av.clear(p);
          killed.set(p);
        });
  }
}

void and_into(Bits &to, const Bits &a) {
  for (size_t k = 0; k < to.w.size(); ++k) to.w[k] &= k < a.w.size() ? a.w[k] : 0;
}

// Forward, with intersection: Av_Out = (Av_In & Transp) | Av_Loc.
void solve_av() {
  sized(FSA.av_in, true);
  sized(FSA.av_out, true);
  FSA.av_in[0].clear_all();
  FSA.av_out[0].clear_all();
  Bits in;
  for (bool changed = true; changed;) {
    changed = false;
    for (int32_t b : OFG.dfs) {
      in.assign(K.width, !OFG.preds[(size_t)b].empty());
      for (int32_t p : OFG.preds[(size_t)b]) and_into(in, FSA.av_out[(size_t)p]);
      Bits out = in;
      for (size_t k = 0; k < out.w.size(); ++k)
        out.w[k] = (out.w[k] & FSA.transp[(size_t)b].w[k]) | FSA.av_loc[(size_t)b].w[k];
      if (in != FSA.av_in[(size_t)b] || out != FSA.av_out[(size_t)b]) changed = true;
      FSA.av_in[(size_t)b] = std::move(in);
      FSA.av_out[(size_t)b] = std::move(out);
    }
  }
}

// Backward, with intersection: where a computation may be placed.
void solve_xpp() {
  const int32_t exit_bb = FSA.nb - 1;
  sized(FSA.xpp_in, true);
  sized(FSA.xpp_out, true);
  std::vector<char> fixed_in((size_t)FSA.nb, 0), fixed_out((size_t)FSA.nb, 0);
  FSA.xpp_out[0].clear_all();
  FSA.xpp_in[(size_t)exit_bb].clear_all();
  for (int32_t s : OFG.succs[0]) {
    FSA.xpp_in[(size_t)s].clear_all();
    fixed_in[(size_t)s] = 1;
  }
  for (int32_t p : OFG.preds[(size_t)exit_bb]) {
    FSA.xpp_out[(size_t)p].clear_all();
    fixed_out[(size_t)p] = 1;
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t k = OFG.dfs.size(); k-- > 0;) {
      const size_t b = (size_t)OFG.dfs[k];
      if (!fixed_out[b]) {
        Bits out;
        out.assign(K.width, !OFG.succs[b].empty());
        for (int32_t s : OFG.succs[b]) and_into(out, FSA.xpp_in[(size_t)s]);
        if (out != FSA.xpp_out[b]) changed = true;
        FSA.xpp_out[b] = std::move(out);
      }
      if (fixed_in[b]) continue;
      Bits in = FSA.xpp_out[b];
      for (size_t w = 0; w < in.w.size(); ++w) in.w[w] = (in.w[w] & FSA.transp[b].w[w]) | FSA.ant_loc[b].w[w];
      for (int32_t p : OFG.preds[b]) {
        Bits either = FSA.xpp_out[(size_t)p];
        for (size_t w = 0; w < either.w.size(); ++w) either.w[w] |= FSA.av_out[(size_t)p].w[w];
        and_into(in, either);
      }
      if (in != FSA.xpp_in[b]) changed = true;
      FSA.xpp_in[b] = std::move(in);
    }
  }
}

// Backward, with union: where a placement is possible along some path.
void solve_ypp() {
  const int32_t exit_bb = FSA.nb - 1;
  sized(FSA.ypp_in, false);
  sized(FSA.ypp_out, false);
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t k = OFG.dfs.size(); k-- > 0;) {
      const size_t b = (size_t)OFG.dfs[k];
      Bits out;
      out.assign(K.width, false);
      for (int32_t s : OFG.succs[b])
        if (s != exit_bb)
          for (size_t w = 0; w < out.w.size(); ++w) out.w[w] |= FSA.ypp_in[(size_t)s].w[w];
      Bits in = out;
      for (size_t w = 0; w < in.w.size(); ++w)
        in.w[w] = (FSA.transp[b].w[w] & out.w[w] & ~FSA.av_loc[b].w[w] & FSA.av_out[b].w[w]) | FSA.xpp_in[b].w[w];
      if (in != FSA.ypp_in[b] || out != FSA.ypp_out[b]) changed = true;
      FSA.ypp_in[b] = std::move(in);
      FSA.ypp_out[b] = std::move(out);
    }
  }
}

void trace(const char *what) {
  if (Query_Trace_Flag(10, 1)) std::fprintf(trace_file ? trace_file : stdout, "OPT: %s Completed\n", what);
}

}  // namespace

bool FSA_Reads_Available(const std::vector<std::vector<INS *>> &seq, Bits &stale) {
  local_sets(seq);
  solve_av();
  bool all = true;
  Bits avail;
  for (int32_t b = 1; b < FSA.nb - 1; ++b) {
    avail = FSA.av_in[(size_t)b];
    walk(
        OFG.bbs[(size_t)b], seq[(size_t)b],
        [&](size_t t) {
          if (FSA.cands.test(t) && !avail.test(t)) {
            stale.set(t);
            all = false;
          }
        },
        [&](size_t h) { avail.set(h); }, [&](size_t p) { avail.clear(p); });
  }
  return all;
}

namespace {

// Each block's instructions, and where each TN was first met.
void collect_blocks() {
  FSA.seq.assign((size_t)FSA.nb, {});
  FSA.def_scope.assign((size_t)Next_TN_Number() + 1, nullptr);
  FSA.def_line.assign((size_t)Next_TN_Number() + 1, 0);
  for (int32_t b = 1; b < FSA.nb - 1; ++b) {
    BB *bb = OFG.bbs[(size_t)b];
    for (INSCH *l = bb->first; l; l = l->next) {
      if (l->ins) {
        FSA.seq[(size_t)b].push_back(l->ins);
        if (const TN *c = l->ins->result; real(c) && !FSA.def_scope[(size_t)c->number]) {
          FSA.def_scope[(size_t)c->number] = l->scope;
          FSA.def_line[(size_t)c->number] = l->line;
        }
      }
      if (l == bb->last) break;
    }
  }
}

// One TN stands for every load of a variable, and a load's value may be
// read after a store changed the variable (an operand evaluated before a
// store in the same expression). Such a read would keep every load of the
// variable where it is. The reads get a TN of their own instead: a copy
// of t right after every computation of t, read wherever t was read. t is
// then read only just after it is computed, so its computations may move,
// and the copies keep the values the reads saw.
void split_stale_reads(const Bits &stale) {
  std::vector<TN *> copy_of(K.width, nullptr);
  std::vector<INS *> copy_ins(K.width, nullptr);
  stale.each([&](size_t t) {
    TN *old = TN_By_Number((int32_t)t);
    TN *fresh = New_TN(old->size, (old->flags & TN_FLOAT) != 0, (old->flags & TN_VECTOR) != 0);
    copy_of[t] = fresh;
    copy_ins[t] = Gen_Op_INS(FSA.def[t]->source, OP_REGCOPY, nullptr, old->size, true, true, 2, old, fresh);
    copy_ins[t]->result->flags |= TN_DUMMY;
  });
  auto redirect = [&](TN *&t) {
    if (real(t) && (size_t)t->number < copy_of.size() && copy_of[(size_t)t->number]) t = copy_of[(size_t)t->number];
  };
  std::unordered_set<INS *> done;
  for (int32_t b = 1; b < FSA.nb - 1; ++b) {
    for (INS *I : FSA.seq[(size_t)b]) {
      if (!done.insert(I).second) continue;
      const int reads = I->opcode == OP_REGCOPY ? 1 : I->count;
      for (int i = 0; i < reads; ++i) redirect(I->ops[i]);
    }
    BB *bb = OFG.bbs[(size_t)b];
    switch (bb->kind) {
      case BB_LOGIF: redirect(bb->left); redirect(bb->right); break;
      case BB_VARGOTO: redirect(bb->selector); break;
      case BB_RETURN: for (TN *&t : bb->ret) redirect(t); break;
      default: break;
    }
    for (INSCH *l = bb->first; l; l = l->next) {
      const TN *c = l->ins ? l->ins->result : nullptr;
      if (real(c) && (size_t)c->number < copy_ins.size() && copy_ins[(size_t)c->number]) {
        const bool last = l == bb->last;
        INSCH *made = Insert_INS(copy_ins[(size_t)c->number], l, bb, false, nullptr);
        made->line = l->line;
        made->scope = l->scope;
        if (last) bb->last = made;
        l = made;
      }
      if (l == bb->last) break;
    }
  }
}

}  // namespace

bool Flow_Sensitive_Analysis(const Bits &exclude) {
  FSA = FSA_Vectors{};
  FSA.nb = OFG.n + 2;
  // Nine vectors a block over every TN: a routine too large for them
  // keeps its code as it is.
  if ((uint64_t)FSA.nb * ((uint64_t)Next_TN_Number() + 1) > 200000000ull) return false;
  collect_blocks();
  build_model(exclude);
  // A candidate read where its value is not available keeps its place
  // when its reads cannot be given their own TN; without it, its
  // computation changes the TNs computed from it. Until nothing changes.
  int splits = 0;
  for (int round = 0;; ++round) {
    if (FSA.cands.empty() || round == 16) {
      Free_FSA();
      return false;
    }
    Bits stale;
    if (FSA_Reads_Available(FSA.seq, stale)) break;
    if (splits < 4 && exclude.empty() && !OPT_Switches.No_MGO) {
      ++splits;
      split_stale_reads(stale);
      collect_blocks();
      build_model(exclude);
      continue;
    }
    stale.each([](size_t t) { FSA.cands.clear(t); });
  }
  trace("Computation of Av_In/Out Vectors");
  trace("Recomputation of Transp Vectors");
  solve_xpp();
  trace("Computation of Xpp_In/Out Vectors");
  solve_ypp();
  trace("Computation of Ypp_In/Out Vectors");
  return true;
}

const std::vector<int32_t> &FSA_Users(int32_t t) {
  static const std::vector<int32_t> none;
  return t >= 0 && (size_t)t < K.users.size() ? K.users[(size_t)t] : none;
}

void Free_FSA() {
  FSA = FSA_Vectors{};
  K = Kill_Model{};
}
