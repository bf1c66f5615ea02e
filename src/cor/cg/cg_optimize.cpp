// Dead-operation and copy removal, and the folding of rotates under masks,
// on an expanded block.
#include "cor/cg/cg_optimize.h"

#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "com/driver/controls.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/machine_model.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

namespace {

// Operations with no effect beyond their result register: no carry, no
// condition field, no memory, no link or count register.  Only these go
// when their result is dead.
bool pure(int op) {
  switch (op) {
    case MOP_add: case MOP_addi: case MOP_addis: case MOP_li: case MOP_liu:
    case MOP_and: case MOP_andc: case MOP_or: case MOP_orc: case MOP_nor: case MOP_xor:
    case MOP_oril: case MOP_oriu: case MOP_xoril: case MOP_xoriu:
    case MOP_extsb: case MOP_extsb64: case MOP_extsh: case MOP_extsh64: case MOP_extsw:
    case MOP_neg: case MOP_subf: case MOP_muls: case MOP_mulld:
    case MOP_rlinm: case MOP_rldic: case MOP_rldicl: case MOP_rldicr:
    case MOP_sl: case MOP_sr: case MOP_sld: case MOP_srd: case MOP_sri: case MOP_sldi: case MOP_srdi:
    case MOP_fmr: case MOP_fneg: case MOP_fabs: case MOP_fabsf:
      return true;
    default:
      return false;
  }
}

bool reusable_load(int op);

// A TN whose value leaves the block: held in a register or a stack slot
// on exit, read by the block's end, or bound to a machine register.
bool kept(const TN *tn, const BB *bb) {
  if (tn->flags & (TN_DUMMY | TN_VOLATILE | TN_PARM | TN_FIXED_REG | TN_LIT)) return true;
  if (GRB_Exit_Record(bb, tn)) return true;
  for (const GSB *s = BB_GSB_List(bb); s; s = s->next)
    if (s->tn == tn && (s->flags & GRB_LIVE_OUT)) return true;
  return false;
}

void remove_dead_ops(BB *bb) {
  const bool trace = Query_Trace_Flag(17, 1) != 0;
  std::unordered_set<const TN *> live;
  for (const TN *t : {bb->left, bb->right, bb->ret[0], bb->ret[1], bb->ret[2]})
    if (t) live.insert(t);
  for (CGINS *c = bb->cg_last, *prev; c; c = prev) {
    prev = c->prev;
    const INS *ins = c->ins;
    TN *r = ins->result;
    if (r && !(c->part_flags & (CGP_PAIR_FIRST | CGP_PAIR_SECOND)) && pure(ins->opcode) && !live.count(r) &&
        !kept(r, bb)) {
      if (trace) {
        std::printf("<cgr> Removing dead operation:\n");
        Print_CGINS(stdout, c, TEXT_LISTING);
      }
      Remove_CGINS(bb, c, true);
      continue;
    }
    // A whole write ends the value's life above it; a pair half does not.
    if (r && !(c->part_flags & (CGP_PAIR_FIRST | CGP_PAIR_SECOND))) live.erase(r);
    for (int i = 0; i < ins->count; ++i)
      if (ins->ops[i]) live.insert(ins->ops[i]);
  }
}

// The source of a register copy (`or D,S,S`, `fmr D,S`), else null.
TN *copy_source(const INS *ins) {
  if (ins->opcode == MOP_fmr && ins->count == 1) return ins->ops[0];
  if (ins->opcode == MOP_or && ins->count == 2 && ins->ops[0] == ins->ops[1]) return ins->ops[0];
  return nullptr;
}

// A TN the copy may not rename through: machine registers, parameter
// registers and values that change behind the code's back.
bool pinned(const TN *tn) {
  return tn->flags & (TN_DUMMY | TN_VOLATILE | TN_PARM | TN_FIXED_REG | TN_LIT);
}

bool writes(const CGINS *v, const TN *tn) { return v->ins->result == tn; }

// Calls and inline assembly: nothing is known of what they read or change.
bool opaque(const CGINS *v) {
  return (v->part_flags & CGP_CALL_SITE) || v->ins->opcode == MOP_asm || v->ins->opcode == MOP_asmhazard;
}

// Copies D = S whose value stays in the block: later reads of D read S and
// the copy goes, when S keeps its value up to D's last read (no write of S,
// no inline assembly or marked call site in between; S is never a machine
// register, so the allocator keeps it across plain calls) and D is not
// wanted after the block.  Pair halves are left alone.
// Operations whose result may be moved to another TN: they write one
// register and read none of it.
bool retargetable(int op) {
  switch (op) {
    case MOP_fa: case MOP_fadds: case MOP_fs: case MOP_fsubs: case MOP_fm: case MOP_fmuls: case MOP_fd: case MOP_fdivs:
    case MOP_fmadd: case MOP_fmadds: case MOP_fmsub: case MOP_fmsubs: case MOP_fnmadd: case MOP_fnmadds:
    case MOP_fnmsub: case MOP_fnmsubs:
      return true;
    default:
      return pure(op) || reusable_load(op);
  }
}

bool reads(const CGINS *v, const TN *tn) {
  for (int i = 0; i < v->ins->count; ++i)
    if (v->ins->ops[i] == tn) return true;
  return false;
}

bool block_end_reads(const BB *bb, const TN *tn) {
  for (const TN *t : {bb->left, bb->right, bb->ret[0], bb->ret[1], bb->ret[2]})
    if (t == tn) return true;
  return false;
}

// Case 2 of copy removal: for a copy D = S whose source was computed in the
// block and is read nowhere after the copy, the computation writes D and
// the copy goes (a value that leaves the block in D, such as a loop's
// accumulator, is then made in place).  Between the computation and the
// copy nothing may read or write D, call, or touch D's register through a
// machine register or a value that enters the block in it.
bool write_into_target(BB *bb, CGINS *c, TN *d, TN *s) {
  const uint32_t pair = CGP_PAIR_FIRST | CGP_PAIR_SECOND;
  if (kept(s, bb) || block_end_reads(bb, s) || (d->flags & TN_VECTOR) != (s->flags & TN_VECTOR) ||
      (s->flags & TN_PARTIAL_WRITE))
    return false;
  const int t_out = GRB_Reg_On_Exit(bb, d), t_in = GRB_Reg_On_Entry(bb, d);
  CGINS *x = c->prev;
  for (; x && x->ins->result != s; x = x->prev) {
    const INS *v = x->ins;
    if ((x->part_flags & pair) || opaque(x) ||
        v->result == d || reads(x, d))
      return false;
    for (int i = -1; i < v->count; ++i) {
      const TN *u = i < 0 ? v->result : v->ops[i];
      if (!u || (u->flags & TN_LIT)) continue;
      if (u->flags & (TN_FIXED_REG | TN_PARM)) return false;
      const int r = GRB_Reg_On_Entry(bb, u);
      if (r && ((t_out && Regs_Overlap(r, t_out)) || (t_in && Regs_Overlap(r, t_in)))) return false;
    }
  }
  if (!x || (x->part_flags & pair) || !retargetable(x->ins->opcode)) return false;
  // S must be dead after the copy: not read before it is written again.
  for (CGINS *v = c->next; v; v = v->next) {
    if (reads(v, s)) return false;
    if (v->ins->result == s) break;
  }
  if (reusable_load(x->ins->opcode)) Set_CGINS_Old_Result(x, s);
  x->ins->result = d;
  for (CGINS *v = x->next; v != c; v = v->next)
    for (int i = 0; i < v->ins->count; ++i)
      if (v->ins->ops[i] == s) v->ins->ops[i] = d;
  x->origin = x->origin ? x->origin : c->origin;
  Remove_CGINS(bb, c, true);
  return true;
}

// For a copy D = S whose source is written (by W) before the last read of
// D, as in `v[i++]`: W moves down after that read, so the copy can go.
// W must be a plain computation that reads neither D nor a machine
// register, and nothing up to the read may read S or change W's operands.
bool sink_source_write(BB *bb, CGINS *c, TN *d, TN *s) {
  const uint32_t pair = CGP_PAIR_FIRST | CGP_PAIR_SECOND;
  CGINS *w = c->next;
  for (; w && !writes(w, s); w = w->next)
    if ((w->part_flags & pair) || opaque(w))
      return false;
  if (!w || (w->part_flags & pair) || !pure(w->ins->opcode) || reads(w, d)) return false;
  for (int i = 0; i < w->ins->count; ++i)
    if (w->ins->ops[i] && (w->ins->ops[i]->flags & (TN_FIXED_REG | TN_PARM | TN_DUMMY | TN_VOLATILE))) return false;
  CGINS *last = nullptr;
  for (CGINS *v = w->next; v; v = v->next) {
    if (reads(v, d)) last = v;
    if (writes(v, d)) break;
  }
  if (!last || !last->next || (Op_Desc_Of(last->ins->opcode) && (Op_Desc_Of(last->ins->opcode)->flags & MDF_BRANCH)))
    return false;
  for (CGINS *v = w->next;; v = v->next) {
    if ((v->part_flags & pair) || opaque(v) ||
        reads(v, s) || writes(v, s))
      return false;
    for (int i = 0; i < w->ins->count; ++i)
      if (w->ins->ops[i] && writes(v, w->ins->ops[i])) return false;
    if (v == last) break;
  }
  Remove_CGINS(bb, w, true);
  Insert_CGINS(w, bb, last, false);
  return true;
}

// The register the global allocator binds a TN to in the block (on entry
// or on exit), or the machine register of a parameter TN; 0 when none.
int bound_reg(const BB *bb, const TN *tn) {
  if (!tn || (tn->flags & TN_LIT)) return 0;
  if ((tn->flags & TN_PARM) && tn->reg > 0) return tn->reg;
  if (const int r = GRB_Reg_On_Exit(bb, tn)) return r;
  return GRB_Reg_On_Entry(bb, tn);
}

// Whether V overwrites the register that holds S in the block: edge
// colouring lets a global that dies in the block share its register with
// one made there, so a write of the other TN ends S's value as well.
bool clobbers_reg_of(const BB *bb, const CGINS *v, const TN *s, int s_in, int s_out) {
  const TN *r = v->ins->result;
  if (!r || r == s || (!s_in && !s_out)) return false;
  const int rr = bound_reg(bb, r);
  return rr && ((s_in && Regs_Overlap(rr, s_in)) || (s_out && Regs_Overlap(rr, s_out)));
}

// A copy D = S blocked only by W, a write of a global sharing S's register
// before D's last read LAST: W moves down after LAST when it is a plain
// computation that nothing up to LAST reads, whose operands and register
// hold still until then.
bool sink_register_clobber(BB *bb, CGINS *w, CGINS *last) {
  const uint32_t pair = CGP_PAIR_FIRST | CGP_PAIR_SECOND;
  if (!w || !last || w == last || (w->part_flags & pair) || !pure(w->ins->opcode) || !last->next) return false;
  const Op_Desc *ld = Op_Desc_Of(last->ins->opcode);
  if (ld && (ld->flags & MDF_BRANCH)) return false;
  const TN *r = w->ins->result;
  const int wr = bound_reg(bb, r);
  if (!r || !wr || block_end_reads(bb, r)) return false;
  for (int i = 0; i < w->ins->count; ++i)
    if (w->ins->ops[i] && (w->ins->ops[i]->flags & (TN_FIXED_REG | TN_PARM | TN_DUMMY | TN_VOLATILE))) return false;
  for (CGINS *v = w->next;; v = v->next) {
    if (!v || (v->part_flags & pair) || opaque(v) || reads(v, r) || writes(v, r)) return false;
    for (int i = 0; i < w->ins->count; ++i)
      if (w->ins->ops[i] && writes(v, w->ins->ops[i])) return false;
    const int vr = bound_reg(bb, v->ins->result);
    if (vr && Regs_Overlap(vr, wr)) return false;
    if (v == last) break;
  }
  Remove_CGINS(bb, w, true);
  Insert_CGINS(w, bb, last, false);
  return true;
}

void remove_copies(BB *bb) {
  const bool trace = Query_Trace_Flag(17, 2) != 0;
  const uint32_t pair = CGP_PAIR_FIRST | CGP_PAIR_SECOND;
  for (CGINS *c = bb->cg_first, *next; c; c = next) {
    next = c->next;
    TN *d = c->ins->result, *s = copy_source(c->ins);
    if (!d || !s || d == s || (c->part_flags & pair) || pinned(d) || pinned(s) || d->size != s->size ||
        (d->flags & TN_FLOAT) != (s->flags & TN_FLOAT))
      continue;
    if (kept(d, bb)) {
      if (write_into_target(bb, c, d, s) && trace)
        std::printf("<cgr> ... renamed TN%d to TN%d (2).\n", (int)s->number, (int)d->number);
      continue;
    }
    bool end_reads = block_end_reads(bb, d);
    const int s_in = GRB_Reg_On_Entry(bb, s), s_out = GRB_Reg_On_Exit(bb, s);
    // Find the reads of D up to its next write; S must hold still until the last.
    bool s_changed = false, ok = true, redefined = false;
    CGINS *end = nullptr;  // the first instruction not renamed
    CGINS *clobber = nullptr;  // the first write of S's register by another TN
    CGINS *last_read = nullptr;
    for (CGINS *v = next; v; v = v->next) {
      const bool reads_d = reads(v, d);
      if (reads_d) last_read = v;
      if (reads_d && (v->part_flags & pair)) { ok = false; break; }
      if (reads_d && s_changed) ok = false;
      if ((v->part_flags & pair) && (writes(v, d) || writes(v, s))) { ok = false; break; }
      if (writes(v, d)) { redefined = true; end = v->next; break; }
      if (writes(v, s) || opaque(v)) {
        s_changed = true;
        clobber = nullptr;
      } else if (!s_changed && clobbers_reg_of(bb, v, s, s_in, s_out)) {
        s_changed = true;
        clobber = v;
      }
      if (!ok && !clobber) break;
    }
    // Only a shared register stands in the way: move its write down.
    if (!ok && clobber && !(end_reads && !redefined) && sink_register_clobber(bb, clobber, last_read)) {
      if (trace) std::printf("<cgr> ... moved the write of TN%d below the last read of TN%d.\n",
                             (int)clobber->ins->result->number, (int)d->number);
      next = c;
      continue;
    }
    if (!ok && s_changed && !end_reads && sink_source_write(bb, c, d, s)) {
      next = c;  // look at the copy again
      continue;
    }
    if (!ok || (end_reads && (!redefined ? s_changed : false))) {
      if (write_into_target(bb, c, d, s) && trace)
        std::printf("<cgr> ... renamed TN%d to TN%d (2).\n", (int)s->number, (int)d->number);
      continue;
    }
    if (end_reads && redefined) end_reads = false;
    if (trace) std::printf("<cgr> ... renamed TN%d to TN%d (1).\n", (int)d->number, (int)s->number);
    for (CGINS *v = next; v != end; v = v->next) {
      for (int i = 0; i < v->ins->count; ++i)
        if (v->ins->ops[i] == d) v->ins->ops[i] = s;
      if (writes(v, d)) break;
    }
    if (end_reads) {
      for (TN **t : {&bb->left, &bb->right, &bb->ret[0], &bb->ret[1], &bb->ret[2]})
        if (*t == d) *t = s;
    }
    Remove_CGINS(bb, c, true);
  }
}

// The copy of S into D that replaces a load or an operation whose work is
// already done.
CGINS *copy_in_place_of(BB *bb, CGINS *c, TN *d, TN *s) {
  CGINS *copy = (s->flags & TN_FLOAT) ? New_CGINS(MOP_fmr, c->ins->source, d, d->size == 8 ? 8 : 4, false, 1, s)
                                       : New_CGINS(MOP_or, c->ins->source, d, d->size == 8 ? 8 : 4, false, 2, s, s);
  copy->origin = c->origin;
  copy->line = c->line;
  copy->position = c->position;
  Insert_CGINS(copy, bb, c, true);
  Remove_CGINS(bb, c, true);
  return copy;
}

// Bytes a scalar load or store moves; 0 for any other operation.
int access_bytes(int op) {
  switch (op) {
    case MOP_lbz: case MOP_lbzx: case MOP_stb: case MOP_stbx: return 1;
    case MOP_lha: case MOP_lhax: case MOP_lhz: case MOP_lhzx: case MOP_sth: case MOP_sthx: case MOP_sthbrx: return 2;
    case MOP_l: case MOP_lx: case MOP_lwa: case MOP_lwax: case MOP_lfs: case MOP_lfsx:
    case MOP_st: case MOP_stx: case MOP_stwbrx: case MOP_stfs: case MOP_stfsx: case MOP_stfiwx: return 4;
    case MOP_ld: case MOP_ldx: case MOP_lfd: case MOP_lfdx: case MOP_std: case MOP_stdx: case MOP_stdbrx:
    case MOP_stfd: case MOP_stfdx: return 8;
    default: return 0;
  }
}

// The loads whose repeats become register copies: integer and float
// loads of one register.
bool reusable_load(int op) {
  switch (op) {
    case MOP_lbz: case MOP_lbzx: case MOP_lha: case MOP_lhax: case MOP_lhz: case MOP_lhzx:
    case MOP_l: case MOP_lx: case MOP_lwa: case MOP_lwax: case MOP_ld: case MOP_ldx:
    case MOP_lfs: case MOP_lfsx: case MOP_lfd: case MOP_lfdx:
      return true;
    default:
      return false;
  }
}

bool known_offset(const TN *t) { return t && (t->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE); }

bool same_operand(const TN *a, const TN *b) {
  if (a == b) return true;
  return known_offset(a) && known_offset(b) && a->value == b->value;
}

bool volatile_access(const CGINS *c) {
  const TN *r = c->ins->result;
  if (r && (r->flags & (TN_VOLATILE | TN_VOLATILE_MEM))) return true;
  return c->ins->source && Is_Volatile_Access(c->ins->source);
}

// Whether the store St may change what the load Ld reads; both address
// operands of Ld hold their values from St to Ld.
bool store_may_change(const CGINS *st, const CGINS *ld) {
  const INS *s = st->ins, *l = ld->ins;
  if (s->count != 3 || volatile_access(st)) return true;
  const TN *sbase = s->ops[1], *soff = s->ops[2], *lbase = l->ops[0], *loff = l->ops[1];
  const int sw = access_bytes(s->opcode), lw = access_bytes(l->opcode);
  if (sbase == lbase && known_offset(soff) && known_offset(loff) && sw && lw)
    return (int64_t)soff->value < (int64_t)loff->value + lw && (int64_t)loff->value < (int64_t)soff->value + sw;
  // The back chain word at 0(sp), where formals in memory are reached
  // from, is written only by code the compiler makes through machine
  // registers; a program's pointer never reaches it.
  const TN *sp = Irb_TNs().stack;
  if (lbase == sp && known_offset(loff) && loff->value >= 0 && loff->value + lw <= 8)
    return sbase == sp || !sbase || (sbase->flags & (TN_FIXED_REG | TN_PARM | TN_LIT));
  return true;
}

bool writes_any(const CGINS *v, const TN *a, const TN *b, const TN *c) {
  const TN *r = v->ins->result;
  return r && (r == a || r == b || r == c);
}

// A load that repeats an earlier load of the same address in the block,
// with nothing in between that may change the memory, the address or the
// earlier result, becomes a copy of the earlier result (the copy removal
// that follows usually takes it away).  The look back stops at calls,
// inline assembly and operations the scheduler does not model, and after
// a bounded number of instructions.
int zero_above(const CGINS *c);

// The store whose value a load reads back unchanged, by load opcode.
int store_read_back_by(int load) {
  switch (load) {
    case MOP_ld: return MOP_std;
    case MOP_ldx: return MOP_stdx;
    case MOP_lfd: return MOP_stfd;
    case MOP_lfdx: return MOP_stfdx;
    case MOP_l: case MOP_lwa: return MOP_st;
    case MOP_lx: case MOP_lwax: return MOP_stx;
    case MOP_lbz: return MOP_stb;
    case MOP_lbzx: return MOP_stbx;
    case MOP_lhz: return MOP_sth;
    case MOP_lhzx: return MOP_sthx;
    default: return -1;
  }
}

// Whether loading back what `st` stored gives the stored register as it
// is: the value is already extended the way the load extends.
bool reads_back_unchanged(const CGINS *ld, const CGINS *st) {
  const TN *v = st->ins->ops[0];
  if ((v->flags & TN_FLOAT) != (ld->ins->result->flags & TN_FLOAT)) return false;
  const int op = ld->ins->opcode;
  if (op == MOP_ld || op == MOP_ldx || op == MOP_lfd || op == MOP_lfdx) return true;
  const CGINS *def = st->prev;
  while (def && def->ins->result != v) def = def->prev;
  if (!def || (def->part_flags & (CGP_PAIR_FIRST | CGP_PAIR_SECOND))) return false;
  if (op == MOP_lwa || op == MOP_lwax)
    return def->ins->opcode == MOP_lwa || def->ins->opcode == MOP_lwax || def->ins->opcode == MOP_extsw;
  return zero_above(def) <= 8 * access_bytes(op);
}

bool remove_repeated_loads(BB *bb) {
  bool changed = false;
  const bool trace = Query_Trace_Flag(17, 4) != 0 || Query_Trace_Flag(17, 2) != 0;
  const uint32_t pair = CGP_PAIR_FIRST | CGP_PAIR_SECOND;
  const uint32_t fixed = TN_DUMMY | TN_VOLATILE | TN_PARM | TN_FIXED_REG | TN_LIT;
  constexpr int kLookBack = 256;
  for (CGINS *m = bb->cg_first, *next; m; m = next) {
    next = m->next;
    INS *mi = m->ins;
    if (!mi || !reusable_load(mi->opcode) || mi->count != 2 || !mi->result || (m->part_flags & pair) ||
        (mi->result->flags & (TN_DUMMY | TN_VOLATILE)) || volatile_access(m))
      continue;
    const TN *base = mi->ops[0], *off = mi->ops[1];
    int steps = 0;
    for (CGINS *p = m->prev; p && steps < kLookBack; p = p->prev, ++steps) {
      const INS *pi = p->ins;
      if (!pi || opaque(p)) break;
      const Sched_Timing *t = Sched_Timing_Of(pi->opcode);
      if (!t) break;
      // An earlier load of the address, or a store to it whose value reads
      // back unchanged: its register holds what M would load.
      const bool load_match = pi->opcode == mi->opcode && pi->count == 2 && same_operand(pi->ops[0], base) &&
                              same_operand(pi->ops[1], off) && pi->result && pi->result != base &&
                              pi->result != off;
      const bool store_match = pi->opcode == store_read_back_by(mi->opcode) && pi->count == 3 &&
                               same_operand(pi->ops[1], base) && same_operand(pi->ops[2], off) && pi->ops[0] &&
                               reads_back_unchanged(m, p);
      if ((load_match || store_match) && !(p->part_flags & pair) && !volatile_access(p)) {
        TN *s = load_match ? pi->result : pi->ops[0];
        if (s->flags & fixed) break;
        bool kept_value = true;
        for (CGINS *v = p->next; v != m; v = v->next)
          if (v->ins->result == s) kept_value = false;
        if (!kept_value) break;
        if (trace) {
          std::printf("<cgdd> Attempting to remove %d: ", m->seq);
          Print_CGINS(stdout, m, TEXT_LISTING);
        }
        TN *d = mi->result;
        if (d == s) Remove_CGINS(bb, m, true);
        else copy_in_place_of(bb, m, d, s);
        changed = true;
        break;
      }
      if (writes_any(p, base, off, nullptr)) break;
      if (t->memory == 'S' && store_may_change(p, m)) break;
    }
  }
  return changed;
}

// Bits above which the result of an operation is known to be zero (64
// when nothing is known).
int zero_above(const CGINS *c) {
  const INS *ins = c->ins;
  auto lit = [&](int i) { return i < ins->count && known_offset(ins->ops[i]) ? (int)ins->ops[i]->value : -1; };
  switch (ins->opcode) {
    case MOP_lbz: case MOP_lbzx: return 8;
    case MOP_lhz: case MOP_lhzx: return 16;
    case MOP_l: case MOP_lx: return 32;
    case MOP_rldicl: return lit(1) == 0 && lit(2) >= 0 ? 64 - lit(2) : 64;
    case MOP_rlinm: {
      // rlwinm with a mask that does not wrap clears the high word.
      const int mb = lit(2), me = lit(3);
      return mb >= 0 && me >= mb ? 32 : 64;
    }
    default: return 64;
  }
}

// The width from which the result of an operation is known to be sign-
// extended (64 when nothing is known): a zero-extended value of k bits is
// also a sign-extended one of k + 1.
int sign_from(const CGINS *c) {
  switch (c->ins->opcode) {
    case MOP_extsb: case MOP_extsb64: return 8;
    case MOP_extsh: case MOP_extsh64: case MOP_lha: case MOP_lhax: return 16;
    case MOP_extsw: case MOP_lwa: case MOP_lwax: return 32;
    default: {
      const int z = zero_above(c);
      return z < 64 ? z + 1 : 64;
    }
  }
}

// The width a sign extension extends from, 0 for any other operation.
int sign_extension_width(int op) {
  switch (op) {
    case MOP_extsb: case MOP_extsb64: return 8;
    case MOP_extsh: case MOP_extsh64: return 16;
    case MOP_extsw: return 32;
    default: return 0;
  }
}

bool plain_register(const TN *t) { return t && !(t->flags & (TN_LIT | TN_FLOAT | TN_VECTOR)); }

// Drops extension C (D = ext S) whose operand S already holds the
// extended value: C goes when D is S (true, C then the operation before
// it), else it becomes a copy (false, C the copy).
bool drop_extension(BB *bb, CGINS *&c) {
  TN *d = c->ins->result, *s = c->ins->ops[0];
  if (d == s) {
    CGINS *prev = c->prev;
    Remove_CGINS(bb, c, true);
    c = prev;
    return true;
  }
  c = copy_in_place_of(bb, c, d, s);
  return false;
}

// A zero extension (rldicl D,S,0,k) of a value the block made with those
// bits already clear (an unsigned load, a rotate under a mask, an earlier
// extension), or a sign extension (extsb, extsh, extsw) of a value the
// block made already extended from that width or narrower (a signed load,
// an earlier extension, an unsigned load or mask of fewer bits) is a copy.
// The users then read S's upper half as the dropped extension left it, so
// a reload of S must make it so, whatever the type of its home: S is
// marked, and a word marked one way is never dropped the other way.
void remove_needless_extensions(BB *bb) {
  std::unordered_map<const TN *, CGINS *> definer;
  const uint32_t pair = CGP_PAIR_FIRST | CGP_PAIR_SECOND;
  for (CGINS *c = bb->cg_first; c; c = c ? c->next : bb->cg_first) {
    INS *ins = c->ins;
    const bool candidate = ins && ins->result && !(c->part_flags & pair) && ins->ops[0] && plain_register(ins->ops[0]) &&
                           !(ins->result->flags & (TN_DUMMY | TN_VOLATILE));
    if (candidate && ins->opcode == MOP_rldicl && ins->count == 3 && known_offset(ins->ops[1]) &&
        ins->ops[1]->value == 0 && known_offset(ins->ops[2]) && !(ins->ops[0]->flags & TN_UPPER_SIGNED)) {
      auto it = definer.find(ins->ops[0]);
      if (it != definer.end() && it->second && zero_above(it->second) <= 64 - ins->ops[2]->value) {
        TN *s = ins->ops[0];
        if (s->size <= 4) s->flags |= TN_UPPER_CLEAR;
        if (drop_extension(bb, c)) continue;
        ins = c->ins;
      }
    }
    const int width = candidate && ins->count == 1 ? sign_extension_width(ins->opcode) : 0;
    if (width && !pinned(ins->ops[0])) {
      auto it = definer.find(ins->ops[0]);
      TN *s = ins->ops[0];
      if (it != definer.end() && it->second && sign_from(it->second) <= width) {
        // A negative value needs a sign-extending reload; a value of
        // fewer bits than the word reads back the same either way.
        const bool negative = zero_above(it->second) == 64;
        if (!(negative && s->size <= 4 && (s->flags & TN_UPPER_CLEAR))) {
          if (negative && s->size <= 4) s->flags |= TN_UPPER_SIGNED;
          if (drop_extension(bb, c)) continue;
          ins = c->ins;
        }
      }
    }
    if (ins && ins->result) {
      // A copy holds what its source's definer made.
      const TN *from = (c->part_flags & pair) ? nullptr : copy_source(ins);
      auto it = from ? definer.find(from) : definer.end();
      definer[ins->result] = (c->part_flags & pair) ? nullptr : it != definer.end() ? it->second : c;
    }
    // An update form also writes its base.
    if (ins && (ins->opcode == MOP_lbzu || ins->opcode == MOP_lhzu || ins->opcode == MOP_lhau || ins->opcode == MOP_lu ||
                ins->opcode == MOP_ldu || ins->opcode == MOP_lbzux || ins->opcode == MOP_lhzux || ins->opcode == MOP_lhaux ||
                ins->opcode == MOP_lux || ins->opcode == MOP_ldux || ins->opcode == MOP_lwaux))
      for (int i = 0; i < ins->count; ++i) definer.erase(ins->ops[i]);
  }
}

// The low word of a result as a rotate of its source's low word under a
// mask (bit 0 the most significant, as rlwinm numbers them): low(result)
// = rotl32(low(src), sh) & mask, except the bits in `other`, which hold
// something else (the sign copies of srawi).  Only the low word of the
// source counts.
struct Word_Rotate {
  TN *src = nullptr;
  int sh = 0;
  uint32_t mask = 0, other = 0;
};

bool carry_read_after(const CGINS *c) {
  for (const CGINS *v = c->next; v; v = v->next)
    if (MOP_Reads_Carry(v->ins->opcode) || opaque(v)) return true;
  return false;
}

uint32_t word_run(int mb, int me) { return (~0u >> mb) & (~0u << (31 - me)); }
uint32_t rotl32(uint32_t w, int s) { return s & 31 ? (w << (s & 31)) | (w >> (32 - (s & 31))) : w; }

bool word_rotate_of(const CGINS *c, Word_Rotate *w) {
  const INS *ins = c->ins;
  auto lit = [&](int i) { return i < ins->count && known_offset(ins->ops[i]) ? (int)ins->ops[i]->value : -1; };
  if (!ins->result || ins->count < 2 || !plain_register(ins->ops[0]) || (c->part_flags & (CGP_PAIR_FIRST | CGP_PAIR_SECOND)))
    return false;
  const int n = lit(1);
  w->src = ins->ops[0];
  switch (ins->opcode) {
    case MOP_rlinm: {
      // A mask that wraps leaves the high word set.
      const int mb = lit(2), me = lit(3);
      if (ins->count != 4 || n < 0 || n > 31 || mb < 0 || me > 31 || mb > me) return false;
      *w = {ins->ops[0], n, word_run(mb, me), 0};
      return true;
    }
    case MOP_sri:  // srwi: rlwinm S,32-n,n,31
      if (ins->count != 2 || n < 0 || n > 31) return false;
      *w = {ins->ops[0], 32 - n, word_run(n, 31), 0};
      return true;
    case MOP_srai:
      if (ins->count != 2 || n < 0 || n > 31) return false;
      *w = {ins->ops[0], 32 - n, word_run(n, 31), n ? word_run(0, n - 1) : 0};
      return true;
    case MOP_sldi:  // its low word is slwi's
      if (ins->count != 2 || n < 0 || n > 31) return false;
      *w = {ins->ops[0], n, word_run(0, 31 - n), 0};
      return true;
    case MOP_rldicr: {
      // A doubleword shift left under a mask: the low word is the source's
      // low word's while no bit rotated in from the high word is kept.
      const int me = lit(2);
      if (ins->count != 3 || n < 0 || n > 31 || me < 32 || me - 32 > 31 - n) return false;
      *w = {ins->ops[0], n, word_run(0, me - 32), 0};
      return true;
    }
    default:
      return false;
  }
}

// A rotate under a mask (or srwi) of X, where X is a shift or another
// rotate under a mask of Y made earlier in the block and read nowhere else,
// becomes one rotate under a mask of Y: `(v >> 8) & 0xff` is one rlwinm,
// and the shift goes as dead.  Both forms leave the high word clear, and
// read only the low word of their operand.  Y must keep its value (and its
// register) from the shift to the mask.
void fold_rotates_under_masks(BB *bb) {
  constexpr int LOOK_BACK = 32;
  const uint32_t pair = CGP_PAIR_FIRST | CGP_PAIR_SECOND;
  for (CGINS *c = bb->cg_first; c; c = c->next) {
    Word_Rotate outer;
    if (c->ins->opcode != MOP_rlinm && c->ins->opcode != MOP_sri) continue;
    if (!word_rotate_of(c, &outer) || outer.other || pinned(outer.src) || pinned(c->ins->result)) continue;
    TN *x = outer.src;
    CGINS *d = c->prev;
    for (int k = 0; d && k < LOOK_BACK && !writes(d, x) && !opaque(d); d = d->prev, ++k) {}
    Word_Rotate inner;
    if (!d || !writes(d, x) || !word_rotate_of(d, &inner) || inner.src == x || pinned(inner.src)) continue;
    const uint32_t mask = rotl32(inner.mask, outer.sh) & outer.mask;
    if (!mask || (rotl32(inner.other, outer.sh) & outer.mask)) continue;
    int mb = 0, me = 31;
    while (!(mask & (0x80000000u >> mb))) ++mb;
    while (!(mask & (0x80000000u >> me))) --me;
    if (mask != word_run(mb, me)) continue;
    // Y holds still from D to C.
    TN *y = inner.src;
    const int y_in = GRB_Reg_On_Entry(bb, y), y_out = GRB_Reg_On_Exit(bb, y);
    bool ok = true;
    for (CGINS *v = d->next; v != c && ok; v = v->next)
      ok = !writes(v, y) && !opaque(v) && !(v->part_flags & pair) && !clobbers_reg_of(bb, v, y, y_in, y_out) &&
           !reads(v, x);
    if (!ok) continue;
    // C is X's only reader: past C, X is written again before it is read, or
    // leaves the block unread.
    bool x_dead = writes(c, x);
    for (CGINS *v = c->next; v && !x_dead && ok; v = v->next) {
      ok = !reads(v, x);
      x_dead = writes(v, x);
    }
    if (!ok || (!x_dead && (kept(x, bb) || block_end_reads(bb, x)))) continue;
    CGINS *folded = New_CGINS(MOP_rlinm, c->ins->source, c->ins->result, c->ins->result->size == 8 ? 8 : 4, false, 4, y,
                              Gen_Lit_TN((outer.sh + inner.sh) & 31, 4), Gen_Lit_TN(mb, 4), Gen_Lit_TN(me, 4));
    folded->origin = c->origin;
    folded->line = c->line;
    folded->position = c->position;
    Insert_CGINS(folded, bb, c, true);
    Remove_CGINS(bb, c, true);
    c = folded;
    // srawi also sets the carry: it goes here only when nothing reads that.
    if (d->ins->opcode == MOP_srai && !carry_read_after(d)) Remove_CGINS(bb, d, true);
  }
}

}  // namespace

void CG_Optimize(BB *bb) {
  if (!Opt_Step_Allowed("CG_Optimize")) return;
  if (Query_Trace_Flag(17, 1)) {
    std::printf("\n---------------------------------------------------------------------------\nBB:%d -- Before Dead Op Removal\n", bb->number);
    Print_CG_BB(stdout, bb, TEXT_LISTING);
  }
  fold_rotates_under_masks(bb);
  remove_dead_ops(bb);
  if (Query_Trace_Flag(17, 1)) {
    std::printf("\nBB:%d -- After Dead Op Removal\n", bb->number);
    Print_CG_BB(stdout, bb, TEXT_LISTING);
  }
  const bool reloads = remove_repeated_loads(bb);
  remove_needless_extensions(bb);
  // Renaming through copies goes with scheduling, which gains from the
  // shorter chains; -td16 turns it off.
  const bool rename = (ctrl_num(CTRL_sched) != 0 || Query_Trace_Flag(17, 64) != 0) && !Query_Trace_Flag(-3, 16);
  if (!rename) return;
  remove_copies(bb);
  // A load through an address register that was a repeated load itself
  // (the back-chain word) matches its twin only once the copy is gone.
  if (reloads && remove_repeated_loads(bb)) remove_copies(bb);
  if (Query_Trace_Flag(17, 2)) {
    std::printf("\nBB:%d -- After TN renaming (cgopt)\n", bb->number);
    Print_CG_BB(stdout, bb, TEXT_LISTING);
  }
}
