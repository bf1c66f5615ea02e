/*
 * Replaces uses of a copied register with the copy's source, first inside each block and then, if
 * the flowgraph is built, across blocks where the copy is available on entry. Glob_Copy_Prop
 * gathers candidates and runs copy_prop_block on the blocks in local mode, which rewrites operands
 * and fills the Gen and Kill sets; global_iterations then alternates solve_available with a global
 * block pass until no new copies appear or a limit is reached. Working state lives in the single
 * C, indexed by TN number, built at the start of a run and dropped at its end. A known value holds
 * only while its version stamp still matches.
 */
#include "cor/opt/copy_prop.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/print/ins_print.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "cor/opt/alias.h"
#include "cor/opt/opt_bits.h"
#include "cor/opt/opt_flowgraph.h"
#include "pwr/com/irb/targ_hooks.h"

namespace {

// Candidates are named by a TN number (their id): a register copy's result
// TN, a store's result TN, or a dummy TN made for a plain copy's link.
struct Copy_State {
  bool make_copy = false;
  TN *sp = nullptr;
  std::vector<BB *> blocks;  // 1..n; 0 unused
  // Per id.
  std::vector<TN *> src, dst;
  // // Set for store candidates only; null marks a register copy, whose stamp covers just its
  // source and destination.
  std::vector<const INS *> store_ins;
  // // For a copy made by direct_copy, the ids it was derived from. kill_new_cands reads them to
  // find blocks that break the new copy, then clears them.
  std::vector<std::vector<int32_t>> deps;
  // // stamp is the version sum at which the candidate was last known good; init_stamp is that sum
  // at block entry, when every version is 1.
  std::vector<uint32_t> stamp, init_stamp;
  // Per TN. Versions count kills in the current block pass; 32 bits, so a
  // stale copy never matches again through a wrapped counter.
  std::vector<TN *> value;
  // // Id of the candidate that established value. It and value_node may be stale, and mean
  // something only while value is non-null.
  std::vector<int32_t> giver;
  std::vector<ND *> value_node;
  std::vector<uint32_t> version;
  // // Ids made by direct_copy that have no Kill bits outside their own block yet.
  std::vector<int32_t> worklist;
  Bits copies, stores, all, fresh, seen;
  // // Per block, indexed by position in blocks, with one bit per id. def is the exception: its
  // bits are TN numbers of copy destinations.
  std::vector<Bits> gen, kill, in, out, def;
  std::unordered_map<const INSCH *, int32_t> copy_id;  // a plain copy's dummy id
  std::vector<TN *> clobbered;  // register-bound TNs a call may change
};
Copy_State C;

std::FILE *tf() { return trace_file ? trace_file : stdout; }

// // Makes index n usable in every per-id and per-TN array; they share one numbering, so they grow
// together. Growth at least doubles: with 100 entries, n = 100 gives 200. New versions start at 1,
// matching reset_block_state. Growing reallocates, so don't hold a reference into these arrays
// across a call.
void fit(int32_t n) {
  const size_t m = (size_t)n + 1;
  if (C.version.size() >= m) return;
  const size_t want = std::max(m, C.version.size() * 2);
  C.src.resize(want, nullptr);
  C.dst.resize(want, nullptr);
  C.store_ins.resize(want, nullptr);
  C.deps.resize(want);
  C.stamp.resize(want, 0);
  C.init_stamp.resize(want, 0);
  C.value.resize(want, nullptr);
  C.giver.resize(want, 0);
  C.value_node.resize(want, nullptr);
  C.version.resize(want, 1);
}

bool is_lit(const TN *t) { return t->flags & TN_LIT; }
uint32_t ver(const TN *t) { return t ? C.version[(size_t)t->number] : 0; }

// // Records that t changed: its own known value goes, and every copy stamped with t's old version
// becomes invalid without being searched for. Literals and TNs numbered 0 or 1 are ignored.
void kill(TN *t) {
  if (!t || is_lit(t) || t->number <= 1) return;
  fit(t->number);
  ++C.version[(size_t)t->number];
  C.value[(size_t)t->number] = nullptr;
}
void kill_set(const BV *set) {
  if (!set) return;
  for (int32_t i = BV_Next_Set_From(set, 0); i >= 0; i = BV_Next_Set_From(set, i + 1)) kill(TN_By_Number(i));
}

bool source_ok(const TN *t) { return t != C.sp && !(t->flags & (TN_ARG | TN_CALL | TN_PARM)); }
// // A store's value serves only to recognise a repeated store in store_link; the substitution
// code refuses it, so a memory TN is not replaced by the register stored into it.
bool giver_is_store(int32_t g) {
  const TN *t = TN_By_Number(g);
  return t && (t->flags & TN_STORE);
}
TN *memory_tn(const TN *r) { return (r->flags & TN_XTN) && r->xtn ? static_cast<TN *>(r->xtn->object) : nullptr; }
const BV *alias_set(const TN *t) { return (t->flags & TN_XTN) && t->xtn ? t->xtn->aliases : nullptr; }

// // Sums the versions of everything the candidate depends on. Versions only rise during a block
// pass, so one kill of any part makes the sum differ from the stamp. For b = a with both at 1 the
// stamp is 2; kill(a) gives 3 and the copy is dead. For a store, operands after the first count
// too, so a changed address operand also invalidates it.
uint32_t current_stamp(int32_t c) {
  uint32_t s = ver(C.src[(size_t)c]) + ver(C.dst[(size_t)c]);
  if (const INS *st = C.store_ins[(size_t)c])
    for (int i = 1; i < st->count; ++i)
      if (st->ops[i] && !is_lit(st->ops[i])) s += ver(st->ops[i]);
  return s;
}
bool valid(int32_t c) { return c > 0 && (size_t)c < C.stamp.size() && current_stamp(c) == C.stamp[(size_t)c]; }

// The source tree that stands for a TN's value in a rebuilt instruction.
ND *node_of(TN *t) {
  if (ND *n = TN_To_Node(t)) return n;
  return Make_TN_Node(t);
}

void set_value(TN *d, TN *s, int32_t giver, ND *node) {
  C.value[(size_t)d->number] = s;
  C.giver[(size_t)d->number] = giver;
  C.value_node[(size_t)d->number] = node;
}

// The dummy id of a plain copy's link, made on first use.
int32_t copy_id_of(const INSCH *l) {
  // // The key is the link, not its instruction, so code that replaces or deletes a link's
  // instruction must erase the entry first; otherwise the new instruction would inherit the old
  // id.
  auto it = C.copy_id.find(l);
  if (it != C.copy_id.end()) return it->second;
  TN *t = New_TN(4, false, false);
  t->flags |= TN_DUMMY;
  t->definer = l->ins;
  fit(t->number);
  C.copy_id[l] = t->number;
  return t->number;
}

// Source, destination and id of a copy link; false when it is no copy.
bool copy_parts(const INSCH *l, TN **s, TN **d, int32_t *id, bool make_id) {
  const INS *I = l->ins;
  if (I->opcode == OP_REGCOPY && I->count >= 2 && I->result) {
    *s = I->ops[0];
    *d = I->ops[1];
    *id = I->result->number;
  } else if (I->opcode == OP_COPY && I->count >= 1 && I->result) {
    *s = I->ops[0];
    *d = I->result;
    *id = make_id ? copy_id_of(l) : 0;
  } else {
    // // The outputs are left unset here, so callers must test the answer before reading them.
    return false;
  }
  return *s && *d;
}

void find_copy_cands() {
  for (size_t b = 1; b < C.blocks.size(); ++b) {
    BB *bb = C.blocks[b];
    if (bb->flags & BBF_ENTRY) C.in[b].clear_all();
    for (INSCH *l = bb->first; l; l = l->next) {
      const INS *I = l->ins;
      TN *s, *d;
      int32_t id;
      if (I && copy_parts(l, &s, &d, &id, false)) {
        // // A self copy or a literal source is no candidate here, and the stack TN is neither
        // propagated nor replaced.
        if (!is_lit(s) && d != C.sp && d != s && source_ok(s)) {
          if (I->opcode == OP_COPY) id = copy_id_of(l);
          fit(id);
          C.copies.set((size_t)id);
          C.src[(size_t)id] = s;
          C.dst[(size_t)id] = d;
        }
      } else if (I && I->result && (I->result->flags & TN_STORE) && I->count >= 1) {
        TN *m = memory_tn(I->result);
        s = I->ops[0];
        if (m && m != C.sp && m != s && s && source_ok(s)) {
          id = I->result->number;
          fit(id);
          C.stores.set((size_t)id);
          C.src[(size_t)id] = s;
          C.dst[(size_t)id] = m;
          C.store_ins[(size_t)id] = I;
        }
      }
      if (l == bb->last) break;
    }
  }
  C.all = C.copies;
  C.stores.each([](size_t c) { C.all.set(c); });
}

// // Must agree with current_stamp when every version is 1, so that an untouched candidate counts
// as valid in a block. A register copy gives 1 + 1 = 2. A store of s through base p with a literal
// offset gives 1 for the object, 1 for s and 1 for p, so 3.
void initial_stamps() {
  std::fill(C.init_stamp.begin(), C.init_stamp.end(), 0u);
  C.all.each([](size_t c) {
    if (const INS *st = C.store_ins[c]) {
      uint32_t s = 1;  // the stored object
      for (int i = 0; i < st->count; ++i)
        if (st->ops[i] && !is_lit(st->ops[i])) s += 1;
      C.init_stamp[c] = s;
    } else {
      C.init_stamp[c] = 2;
    }
  });
}

// // Forgets all values and makes every candidate valid again. Needed before each block pass,
// since versions and stamps are comparable only within one pass.
void reset_block_state() {
  std::fill(C.value.begin(), C.value.end(), nullptr);
  std::fill(C.version.begin(), C.version.end(), 1u);
  std::copy(C.init_stamp.begin(), C.init_stamp.end(), C.stamp.begin());
}

// Operand substitution of one instruction: the new operands and the tree
// to rebuild it with; false when nothing changes or it may not be rebuilt.
bool subst_copy_opnds(const INS *I, TN **ops, ND **tree) {
  const ND *src = I->source;
  // // The tree must have one kid per operand so that kid i stands for operand i; five is the size
  // of the arrays here and in rebuild_link.
  if (!src || (int)src->nkids != I->count || I->count < 1 || I->count > 5) return false;
  const ND *kids[5];
  bool changed = false;
  for (int i = 0; i < I->count; ++i) {
    TN *t = I->ops[i];
    if (!t) return false;
    if (is_lit(t)) {
      if (!(t->flags & TN_HAS_VALUE)) return false;
      ND *n = TN_To_Node(t);
      if (!n) return false;
      kids[i] = n;
      ops[i] = t;
      continue;
    }
    fit(t->number);
    TN *v = C.value[(size_t)t->number];
    const int32_t g = C.giver[(size_t)t->number];
    // // Example: after b = a, the operands of b + 4 become a and 4, with a's node as the first
    // kid. If a or b has changed since, valid(g) fails and b stays.
    if (v && !giver_is_store(g) && valid(g)) {
      kids[i] = C.value_node[(size_t)t->number];
      ops[i] = v;
      changed = true;
    } else {
      kids[i] = Kid(src, (uint32_t)i);
      ops[i] = t;
    }
  }
  if (!changed) return false;
  *tree = Make_Node_N(src->opcode, (uint32_t)I->count, kids, src->line);
  return true;
}

// Register-bound TNs a call changes, and the memory it may write: with a
// MOD vector (a call or the start of its sequence) the places it names and
// every other memory TN but the loads it leaves out.
void kill_for_call(const INS *I) {
  TN *r = I->result;
  if (r && !(r->flags & TN_DUMMY)) kill(r);
  const bool call = I->opcode == OP_CALL || I->opcode == OP_CALL2 || I->opcode == OP_VCALL || I->opcode == OP_INITCALL;
  const BV *mod = call ? Call_MOD_Vec(r) : nullptr;
  if (r) kill_set(mod ? mod : alias_set(r));
  for (TN *t : C.clobbered) kill(t);
  // A second result or an effect through an operand.
  for (int i = 0; i < I->count; ++i) kill(I->ops[i]);
  C.stores.each([&](size_t c) {
    if (!Call_Spares_TN(mod, C.dst[c])) kill(C.dst[c]);
  });
}

// // Turns d = s, where s is known to hold q, into d = q, so that s may lose a use. The new copy
// is a candidate of its own under the fresh id n, and it invalidates the old candidate id by
// raising d's version or, if killed is set, through the alias kills already done.
void direct_copy(size_t b, INSCH *l, TN *q, TN *d, int32_t g, int32_t id, TN *s, bool killed, bool global) {
  INS *I = l->ins;
  INS *made = Gen_Op_INS(I->source, OP_REGCOPY, nullptr, d->size, true, true, 2, q, d);
  made->result->flags |= TN_DUMMY;
  const int32_t n = made->result->number;
  fit(n);
  // // The link's old dummy id must go before its instruction changes; with make_copy the link is
  // then tied to n instead.
  C.copy_id.erase(l);
  l->ins = made;
  if (C.make_copy) {
    INS *copy = Gen_Op_INS(I->source, OP_COPY, d, d->size, true, true, 1, q);
    if (!d->definer) d->definer = copy;
    l->ins = copy;
    C.copy_id[l] = n;
  }
  if (!killed) ++C.version[(size_t)d->number];
  C.fresh.set((size_t)n);
  C.init_stamp[(size_t)n] = 2;
  set_value(d, q, n, C.value_node[(size_t)s->number]);
  C.stamp[(size_t)n] = ver(q) + ver(d);
  C.src[(size_t)n] = q;
  C.dst[(size_t)n] = d;
  C.worklist.push_back(n);
  // // d = q rests on s = q (g) and d = s (id): a block that changes q or d breaks one of them.
  // g's own dependencies come along because g may itself be a derived copy.
  std::vector<int32_t> deps{g};
  deps.insert(deps.end(), C.deps[(size_t)g].begin(), C.deps[(size_t)g].end());
  deps.push_back(id);
  C.deps[(size_t)n] = std::move(deps);
  // // The local pass already fixed this block's Gen and Kill, so the replaced candidate has to be
  // moved from one to the other by hand.
  if (global) {
    C.gen[b].clear((size_t)id);
    C.kill[b].set((size_t)id);
  }
}

// // Handles one copy in three ways: it is deleted when d already holds s, shortened by
// direct_copy when s itself is a known copy, or else recorded as d's new value. The order matters,
// since the first two tests must see the state before d is redefined.
void copy_link(BB *bb, size_t b, INSCH *l, bool global) {
  TN *s, *d;
  int32_t id;
  copy_parts(l, &s, &d, &id, true);
  fit(id);
  fit(std::max(s->number, d->number));
  // // A literal source, or a change of size or between float and non-float, is not propagated;
  // the link only counts as a definition of d.
  if (is_lit(s) || s->size != d->size || ((s->flags ^ d->flags) & TN_FLOAT)) {
    kill(d);
    C.def[b].set((size_t)d->number);
    return;
  }
  bool killed = false;
  // // Changing d changes whatever overlaps it. If s is among those TNs, d = s cannot be relied on
  // afterwards, so no value is recorded. Otherwise killed suppresses a second bump of d, which
  // relies on d being in its own alias set.
  if (const BV *set = alias_set(d)) {
    kill_set(set);
    if (!is_lit(s) && s->number < set->bits && BV_Test(s->number, set)) {
      C.def[b].set((size_t)d->number);
      return;
    }
    killed = true;
  }
  bool redundant = false;
  TN *dv = C.value[(size_t)d->number];
  if (dv == s && C.giver[(size_t)d->number] == id && valid(id)) redundant = true;
  else if (dv && dv != s) kill(d);
  TN *q = C.value[(size_t)s->number];
  const int32_t g = C.giver[(size_t)s->number];
  bool direct = false;
  // // After s = d, the copy d = s changes nothing, provided neither has been altered in between.
  if (q == d && !giver_is_store(g)) redundant = valid(g);
  else if (q && q != d && !giver_is_store(g) && valid(g)) direct = true;
  if (redundant) {
    C.copy_id.erase(l);
    Delete_INS(bb, l);
    // // The deleted copy can no longer make id available from this block, so the next solve must
    // not find it in Gen.
    if (global) C.gen[b].clear((size_t)id);
    return;
  }
  if (direct) {
    direct_copy(b, l, q, d, g, id, s, killed, global);
    return;
  }
  C.def[b].set((size_t)d->number);
  if (!killed) ++C.version[(size_t)d->number];
  // // In global mode only facts from block entry and new direct copies are followed; the local
  // pass has already used the block's own copies.
  if (global || d == C.sp || !source_ok(s)) {
    C.value[(size_t)d->number] = nullptr;
    return;
  }
  // // Stamped after the bump: with d at 2 and s at 1 the stamp is 3, and the next change of
  // either makes it 4.
  set_value(d, s, id, node_of(s));
  C.stamp[(size_t)id] = ver(d) + ver(s);
}

// // Deletes a store when the same value is already in the same place by the same candidate, with
// no operand or memory change since; volatile stores stay. Any other store kills its alias set and
// its object, and in local mode becomes the object's new value.
void store_link(BB *bb, size_t b, INSCH *l, bool global) {
  const INS *I = l->ins;
  TN *r = I->result;
  TN *m = memory_tn(r);
  TN *s = I->ops[0];
  fit(r->number);
  if (m) fit(m->number);
  // // valid() also covers the address operands, so a store through a changed base is kept.
  if (m && s && !(r->flags & TN_VOLATILE) && C.value[(size_t)m->number] == s &&
      C.giver[(size_t)m->number] == r->number && valid(r->number)) {
    Delete_INS(bb, l);
    if (global) C.gen[b].clear((size_t)r->number);
    return;
  }
  // // Taken before the kills: if the store may overwrite s itself, memory and s need not agree
  // afterwards, so nothing is recorded.
  bool s_in = false;
  if (const BV *set = alias_set(r)) {
    s_in = s && !is_lit(s) && s->number < set->bits && BV_Test(s->number, set);
    kill_set(set);
  }
  kill(m);
  if (global || !m || m == C.sp || !s || s == m || is_lit(s) || !source_ok(s) || s_in) return;
  set_value(m, s, r->number, node_of(s));
  C.stamp[(size_t)r->number] = current_stamp(r->number);
}

// // Swaps in a duplicate of the instruction with substituted operands. The old one stays whenever
// no operand has a usable value or Cor_Irb_Expr declines the result.
void rebuild_link(INSCH *l) {
  const INS *I = l->ins;
  TN *ops[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  ND *tree = nullptr;
  if (!subst_copy_opnds(I, ops, &tree)) return;
  INS *made = Cor_Irb_Expr(tree, I, ops);
  if (!made) return;
  C.copy_id.erase(l);
  l->ins = made;
  for (int i = 0; i < made->count; ++i)
    if (made->result && made->ops[i] == made->result) {
      ++C.version[(size_t)made->result->number];
      break;
    }
}

// // Applies the effects of every link that is neither a copy nor a store. Only the default case
// goes on to substitute operands; loads, address and literal loads, calls, asm statements,
// argument pushes and returns keep theirs.
void other_link(INSCH *l) {
  const INS *I = l->ins;
  TN *r = I->result;
  const int op = I->opcode;
  if ((r && (r->flags & TN_LOAD)) || op == OP_LOADADDR || op == OP_ILDLIT || op == OP_FLDLIT) {
    kill(r);
    return;
  }
  switch (op) {
    case OP_CALL: case OP_CALL2: case OP_VCALL: case OP_INITCALL:
      kill_for_call(I);
      return;
    case OP_MACHINE: case OP_VMACHINE:
      // An asm statement may write the TNs it names and any memory.
      kill_for_call(I);
      return;
    case OP_PUSHARG: case OP_RETURN: case OP_ABSTRACT_USE: case OP_NOOP_START: case OP_NOOP_STOP:
      if (r && !(r->flags & TN_DUMMY)) kill(r);
      return;
    default:
      break;
  }
  // // The result is killed before operands are looked up, so an operand known to equal r is not
  // replaced by r: after t = r, the instruction r = t + 1 keeps t.
  kill(r);
  if (MINS_Stores(I) || MINS_Has_Side_Effect(I)) kill_for_call(I);
  rebuild_link(l);
}

void subst_branch_operand(TN *&t) {
  if (!t || is_lit(t)) return;
  fit(t->number);
  TN *v = C.value[(size_t)t->number];
  const int32_t g = C.giver[(size_t)t->number];
  // // A value defined by an OP_MACHINE instruction is left out, so the branch keeps its own
  // operand.
  if (!v || (v->definer && v->definer->opcode == OP_MACHINE) || giver_is_store(g) || !valid(g)) return;
  t = v;
}

// One pass over a block; answers whether new direct copies were made in
// the global mode.
bool copy_prop_block(size_t b, bool global) {
  BB *bb = C.blocks[b];
  C.fresh.clear_all();
  // // The successor is taken first because handling a link may delete it.
  for (INSCH *l = bb->first; l;) {
    INSCH *next = l == bb->last ? nullptr : l->next;
    if (const INS *I = l->ins) {
      TN *s, *d;
      int32_t id;
      if ((I->opcode == OP_REGCOPY || I->opcode == OP_COPY) && copy_parts(l, &s, &d, &id, false)) copy_link(bb, b, l, global);
      else if (I->result && (I->result->flags & TN_STORE) && I->count >= 1) store_link(bb, b, l, global);
      else other_link(l);
    }
    l = next;
  }
  // // The terminator reads its operands after the last link, so it sees the values as they stand
  // at the block's end.
  switch (bb->kind) {
    case BB_LOGIF:
      subst_branch_operand(bb->left);
      subst_branch_operand(bb->right);
      break;
    case BB_VARGOTO:
      subst_branch_operand(bb->selector);
      break;
    case BB_RETURN:
      for (TN *&t : bb->ret) subst_branch_operand(t);
      break;
    case BB_DOTAIL:
      kill(bb->doivar);
      break;
    default:
      break;
  }
  // // New copies join all before the Gen and Kill step below, so the local pass can put them in
  // Gen too.
  C.fresh.each([](size_t c) { C.all.set(c); });
  auto has_value = [](size_t c) { return C.dst[c] && C.value[(size_t)C.dst[c]->number]; };
  if (!global) {
    C.all.each([&](size_t c) {
      // // A candidate whose value holds at the end is generated, and one whose stamp is stale is
      // killed. One that is valid but has no value was not touched, so it gets neither bit and
      // passes through. Fresh copies that fail are left to kill_new_cands.
      if (has_value(c) && valid((int32_t)c)) C.gen[b].set(c);
      else if (!C.fresh.test(c) && !valid((int32_t)c)) C.kill[b].set(c);
    });
    return false;
  }
  if (C.fresh.empty()) return false;
  // // Only the new ids are added; the Gen bits of older candidates stay as the local pass and the
  // edits above left them.
  C.fresh.each([&](size_t c) {
    if (has_value(c) && valid((int32_t)c)) C.gen[b].set(c);
  });
  return true;
}

// Kill bits of the candidates made since the last iteration.
void kill_new_cands() {
  for (int32_t c : C.worklist) {
    if (giver_is_store(c)) C.stores.set((size_t)c);
    else C.copies.set((size_t)c);
    const TN *s = C.src[(size_t)c], *d = C.dst[(size_t)c];
    for (size_t b = 1; b < C.blocks.size(); ++b) {
      // // A block that generates the copy has it at its end, whatever happened earlier in the
      // block.
      if (C.gen[b].test((size_t)c)) continue;
      bool k = C.def[b].test((size_t)s->number) || C.def[b].test((size_t)d->number);
      if (!k)
        C.gen[b].each([&](size_t g) {
          if (C.dst[g] == s || C.dst[g] == d) k = true;
        });
      // // Calls, aliases and ordinary results set no def bit either; they show only in the Kill
      // bits. The copy is therefore also dropped where a dependency, or any candidate with the
      // same destination as one, is killed. This can drop too much, which costs only a missed
      // substitution.
      for (size_t j = 0; !k && j < C.deps[(size_t)c].size(); ++j) {
        const int32_t e = C.deps[(size_t)c][j];
        if (C.kill[b].test((size_t)e)) k = true;
        else
          C.kill[b].each([&](size_t x) {
            if (C.dst[x] == C.dst[(size_t)e]) k = true;
          });
      }
      if (k) C.kill[b].set((size_t)c);
    }
  }
  C.worklist.clear();
  for (auto &d : C.deps) d.clear();
  for (auto &d : C.def) d.clear_all();
}

// Available copies: In is the intersection of the predecessors' Out
// (empty from the routine's outside), Out = Gen + (In - Kill).
void solve_available(const std::vector<int32_t> &number_of, const std::vector<bool> &reach) {
  const size_t words = (C.version.size() + 63) / 64;
  for (size_t b = 1; b < C.blocks.size(); ++b)
    for (Bits *v : {&C.gen[b], &C.kill[b], &C.in[b], &C.out[b]}) v->grow(words * 64);
  for (bool again = true; again;) {
    again = false;
    for (int32_t i : OFG.dfs) {
      const size_t b = (size_t)number_of[(size_t)i];
      if (!b || !reach[(size_t)i]) continue;
      Bits in;
      // // Starts full because the loop only removes bits. Flowgraph number 0 stands for the
      // routine's outside and empties the set, while an unreachable predecessor is skipped and
      // cannot block a copy.
      in.assign(words * 64, true);
      for (int32_t p : OFG.preds[(size_t)i]) {
        if (p == 0) {
          in.clear_all();
          break;
        }
        const size_t pb = (size_t)number_of[(size_t)p];
        if (!pb || !reach[(size_t)p]) continue;
        for (size_t k = 0; k < words; ++k) in.w[k] &= C.out[pb].w[k];
      }
      Bits out;
      out.assign(words * 64, false);
      for (size_t k = 0; k < words; ++k) out.w[k] = C.gen[b].w[k] | (in.w[k] & ~C.kill[b].w[k]);
      if (in != C.in[b] || out != C.out[b]) {
        C.in[b] = std::move(in);
        C.out[b] = std::move(out);
        again = true;
      }
    }
  }
}

// // Repeats solving and rewriting, since each new direct copy may enable more. The limit is 5
// rounds, or 5 times a non-zero xopt if the step is allowed: xopt = 2 gives 10. The answer is the
// round count, negated when the limit cut the work short.
int global_iterations() {
  const int32_t xopt = ctrl_num(CTRL_xopt);
  const int limit = xopt && Opt_Step_Allowed("xopt\t( Glob_Copy_Prop:818 )") ? 5 * xopt : 5;
  // // Maps flowgraph numbers to positions in C.blocks, which can differ because missing blocks
  // are left out; 0 means no such block.
  std::vector<int32_t> number_of((size_t)OFG.n + 2, 0);
  for (size_t b = 1; b < C.blocks.size(); ++b)
    if (C.blocks[b]->number >= 1 && C.blocks[b]->number <= OFG.n) number_of[(size_t)C.blocks[b]->number] = (int32_t)b;
  const std::vector<bool> reach = Opt_Reachable_Blocks();
  bool changed = true;
  int k = 0;
  while (changed && k < limit) {
    ++k;
    kill_new_cands();
    // // Back to full sets: a bit for a new candidate that began at 0 in Out would stay 0 around a
    // loop, even if the copy held on every path.
    if (k > 1)
      for (size_t b = 1; b < C.blocks.size(); ++b) {
        C.in[b].assign(C.version.size(), true);
        C.out[b].assign(C.version.size(), true);
      }
    solve_available(number_of, reach);
    changed = false;
    for (size_t b = 1; b < C.blocks.size(); ++b) {
      BB *bb = C.blocks[b];
      const int32_t num = bb->number;
      // // Nothing is known on entry to these blocks, and the local pass has already done all that
      // can be done from inside them.
      if ((bb->flags & BBF_ENTRY) || C.in[b].empty()) continue;
      if (num < 1 || num > OFG.n || !reach[(size_t)num]) continue;
      reset_block_state();
      C.seen.clear_all();
      C.in[b].each([](size_t c) {
        TN *d = C.dst[c];
        if (!d || !C.all.test(c)) return;
        if (!C.seen.test((size_t)d->number)) {
          C.seen.set((size_t)d->number);
          set_value(d, C.src[c], (int32_t)c, node_of(C.src[c]));
        } else {
          // // Two available copies name the same destination, so neither is chosen; seen keeps a
          // third from setting the value again.
          C.value[(size_t)d->number] = nullptr;
        }
      });
      if (copy_prop_block(b, true)) changed = true;
    }
  }
  return changed ? -k : k;
}

}  // namespace

// // The block count is widened first, so sum and product are computed in 64 bits: 100 blocks and
// 1000 TNs give 152 * 1000 = 152000.
int64_t Copy_Prop_Work_Space(int32_t blocks, int32_t tns) { return ((int64_t)blocks + 52) * tns; }

// // Builds ins anew with the given operands and tree, working on a duplicate. Null tells the
// caller to keep the original; a null operand is an internal error. ops must hold at least
// ins->count entries.
INS *Cor_Irb_Expr(ND *tree, const INS *ins, TN *const *ops) {
  for (int i = 0; i < ins->count; ++i)
    if (!ops[i]) {
      if (Query_Trace_Flag(-4, 4)) {
        std::fprintf(tf(), "Generating new instruction to replace:\n");
        Print_INS_Body(ins);
        std::fprintf(tf(), "\nNew Operand number %d is NULL\n", i);
      }
      SET_ERROR_SITE("copy_prp", 0);
      Internal_Error("Cor_Irb_Expr: new operand %d is NULL (orig opnd TN%ld)", i,
                     (long)(ins->ops[i] ? ins->ops[i]->number : 0));
    }
  // // A two-operand instruction may take a literal only in second place, and only with a known
  // value that fits its immediate field.
  if (ins->count == 2) {
    if (is_lit(ops[0])) return nullptr;
    if (is_lit(ops[1]) && (!(ops[1]->flags & TN_HAS_VALUE) || !Targ_Imm_Fits_Op(ins->opcode, ops[1]->value)))
      return nullptr;
  }
  INS *made = Dup_INS(ins);
  made->source = tree;
  for (int i = 0; i < ins->count; ++i) made->ops[i] = ops[i];
  return made;
}

// // Runs the whole pass: size the sets, find candidates, do the local pass, then the global one
// unless local_only is set or the flowgraph is not built. make_copy selects OP_COPY rather than
// OP_REGCOPY for the copies direct_copy makes.
void Glob_Copy_Prop(int make_copy, int local_only) {
  C = Copy_State{};
  C.make_copy = make_copy != 0;
  C.sp = Irb_TNs().stack;
  C.blocks.push_back(nullptr);
  // // Slot 0 stays empty so that positions start at 1 and 0 can mean no block.
  if (OFG.built) {
    for (int32_t i = 1; i <= OFG.n; ++i)
      if (OFG.bbs[(size_t)i]) C.blocks.push_back(OFG.bbs[(size_t)i]);
  } else {
    for (BB *b = PU().first_bb; b; b = b->next) C.blocks.push_back(b);
  }
  fit(Next_TN_Number());
  const size_t nb = C.blocks.size();
  C.gen.assign(nb, {});
  C.kill.assign(nb, {});
  C.def.assign(nb, {});
  C.in.assign(nb, {});
  C.out.assign(nb, {});
  // // Full sets are the starting point of the first solve; find_copy_cands then empties In for
  // entry blocks, so it must come after this.
  for (size_t b = 1; b < nb; ++b) {
    C.in[b].assign(C.version.size(), true);
    C.out[b].assign(C.version.size(), true);
  }
  find_copy_cands();
  if (C.all.empty()) {
    C = Copy_State{};
    return;
  }
  // // Collected once, so that kill_for_call need not scan every TN at each call.
  for (int32_t i = 2; i < Next_TN_Number(); ++i)
    if (TN *t = TN_By_Number(i); Call_Changes_Register(t))
      C.clobbered.push_back(t);
  initial_stamps();
  for (size_t b = 1; b < nb; ++b) {
    if (!C.blocks[b]->first) continue;
    reset_block_state();
    copy_prop_block(b, false);
  }
  int iterations = 0;
  bool stopped = false;
  if (!local_only && OFG.built) {
    const int k = global_iterations();
    stopped = k < 0;
    iterations = k < 0 ? -k : k;
  }
  if (Query_Trace_Flag(10, 1)) {
    if (stopped) std::fprintf(tf(), "OPT: Global Copy Propagation stopped after %d-th iteration\n", iterations);
    else std::fprintf(tf(), "OPT: Global Copy Propagation done in %d iterations\n", iterations);
  }
  // // Drops the pointers to blocks, links and TNs, so nothing stale is left for the next run.
  C = Copy_State{};
}
