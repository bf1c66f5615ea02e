// Strength reduction on the SSA graph. An expression combining a basic
// induction variable with a loop-invariant value gets an induction
// variable of its own: its first value is computed once before the loop
// and it is stepped next to the old one. The graph keeps one TN per value
// name, so the new variable is a new TN defined right before each
// definition of the old cycle, with phis where the old cycle has them.
// Every new definition is checked to reach exactly the uses it stands for
// before anything else changes; a cycle that does not fit is left alone.
#include "cor/ssa/ssa_strength.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_blocks.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_copies.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"

namespace {

constexpr int T_TREE_CANCELS = 52;
constexpr int T_TREE_MULTIPLY = 53;
constexpr int T_TREE_ADD = 54;
constexpr int T_TREE_SHORTENED = 55;
constexpr int T_TREE_COPY = 56;
constexpr int T_SR_MULTIPLY = 327;
constexpr int T_SR_SHIFT = 328;
constexpr int T_SR_ADD = 329;
constexpr int T_SR_LOAD = 330;
constexpr int T_SR_EXTEND = 333;
constexpr int T_SR_DFRD = 391;
constexpr int T_WALKS_COMPARED = 254;

constexpr size_t MAX_CYCLE = 16;        // the initial value and 15 cycle nodes
constexpr size_t MAX_VISITED = 0x4000;  // nodes one cycle search may visit

bool address_literal(const CNode *x) {
  return x && x->kind == NODE_LIT && (x->tn->flags & (TN_LIT | TN_HAS_VALUE)) == TN_LIT && x->tn->sym;
}
bool integer_value(const TN *t) { return t && !(t->flags & (TN_FLOAT | TN_VECTOR)); }
bool fits_imm16(int64_t v) { return v >= -32768 && v <= 32767; }
bool in_range(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

BB_Info *block_of(const CNode *n) { return node_kind_has_block(n->kind) && n->bb ? n->bb : entry_block(); }

bool in_loop(const CNode *n, int loop) {
  const std::vector<int> &blocks = ctxt.loops.loops[(size_t)loop].blocks;
  return std::binary_search(blocks.begin(), blocks.end(), block_of(n)->index);
}

bool is_add_sub(int op) { return op == OP_IADD || op == OP_UADD || op == OP_ISUB || op == OP_USUB; }
bool is_multiply(int op) { return op == OP_IMPY || op == OP_UMPY; }

bool literal_value(const CNode *x, int32_t &v) {
  if (!is_literal_leaf(x)) return false;
  v = x->tn->value;
  return true;
}

// The amount of a left shift by a constant: a shift by a literal, or a
// rotate whose mask clears exactly the bits rotated in.
bool left_shift_amount(const CNode *n, int32_t &amount) {
  if ((n->opcode == OP_LSHL || n->opcode == OP_ASHL) && n->kids.size() == 2) return literal_value(n->kids[1], amount);
  int32_t sh, mb, me;
  if (n->tn->size == 4 && rlinm_fields(n, sh, mb, me) && mb == 0 && me == 31 - sh && sh >= 0) {
    amount = sh;
    return true;
  }
  return false;
}

// The extensions an induction variable may lose when the user asserts
// that its counters never wrap: the zero extension of a halfword as a
// rotate, the halfword extensions, and the word extensions.
bool extension_form(const CNode *n, int32_t &mb, int32_t &me) {
  mb = me = 0;
  int32_t sh;
  if (n->opcode == OP_RLINM) return n->tn->size == 4 && rlinm_fields(n, sh, mb, me) && sh == 0 && mb <= 16 && me == 31;
  return n->opcode == OP_SEXT24 || n->opcode == OP_ZEXT24 || n->opcode == OP_COPY4S || n->opcode == OP_COPY4Z;
}

// A word extension of a word: it changes none of the 32 bits a word
// reduction computes with, only the register's upper word.
bool word_extension(const CNode *n) {
  return (n->opcode == OP_COPY4S || n->opcode == OP_COPY4Z) && n->tn && n->tn->size == 4 && n->kids.size() == 1 &&
         n->kids[0] && n->kids[0]->tn && n->kids[0]->tn->size == 4;
}

struct Induction_Record {
  int loop = -1;
  int outside_count = 0;
  size_t count = 1;
  int size = 0;
  int ext_opcode = 0;
  int32_t ext_mb = 0, ext_me = 0;
  bool extend_mode = false;
  // An access walk: the new variable is an address, read in the whole
  // register, so the cycle's word extensions (all of one kind, word_ext)
  // apply to its first value and are no steps.
  bool address = false;
  int word_ext = 0;
  int op = 0;
  CNode *other = nullptr;
  BB_Info *entry = nullptr;
  CNode *nodes[MAX_CYCLE] = {};
  CNode *new_nodes[MAX_CYCLE] = {};
  // x off the cycle as base + offset: a counter plus a literal (x - 1 of
  // a loop over x) that no node of the cycle reads. The new variable
  // stands for base + offset and starts there.
  CNode *base = nullptr;
  int32_t offset = 0;

  int index_of(const CNode *n) const {
    for (size_t i = 0; i < count; ++i)
      if (nodes[i] == n) return (int)i;
    return -1;
  }
};

int correct_sign = 0;  // control assumecorrectsign for the routine

struct Cycle_Walk {
  Induction_Record &r;
  std::unordered_set<const CNode *> marks;

  // An instruction the cycle may hold: a step by a literal, a plain copy,
  // or in extend mode an extension (all of one kind).
  bool acceptable(const CNode *n) {
    int32_t mb, me;
    if (r.extend_mode && correct_sign != 0 && n->kids.size() >= 1 && extension_form(n, mb, me)) {
      if (r.ext_opcode == 0) {
        r.ext_opcode = n->opcode;
        r.ext_mb = mb;
        r.ext_me = me;
        return true;
      }
      return r.ext_opcode == n->opcode && r.ext_mb == mb && r.ext_me == me;
    }
    if (is_add_sub(n->opcode))
      return n->kids.size() == 2 && n->kids[0] && n->kids[0]->kind != NODE_LIT && is_literal_leaf(n->kids[1]);
    // Outside extend mode a word extension is a copy.
    const bool extension = !r.extend_mode && word_extension(n);
    if (extension && r.address) {
      if (r.word_ext && r.word_ext != n->opcode) return false;
      r.word_ext = n->opcode;
    }
    if ((n->opcode == OP_COPY && is_simple_copy(n)) || extension) {
      const CNode *k = n->kids[0];
      // A copy may read the counter's phi (the value before a step made
      // further on in the block).
      if (k->kind == NODE_PHI) return true;
      return k->kind == NODE_INS && !is_multiply(k->opcode) && k->opcode != OP_CALL && k->opcode != OP_CALL2 &&
             k->opcode != OP_MACHINE && k->opcode != OP_ABSTRACT_USE;
    }
    return false;
  }

  bool visit(CNode *n, BB_Info *via, size_t depth) {
    if (!n) return false;
    if (marks.count(n)) return true;
    if (marks.size() >= MAX_VISITED) return false;
    BB_Info *b = block_of(n);
    if (!in_loop(n, r.loop)) {
      ++r.outside_count;
      r.nodes[0] = n;
      r.entry = via;
      return r.outside_count == 1;
    }
    // A definition inside an inner loop steps more than once per
    // iteration of this one.
    if (ctxt.loops.innermost[(size_t)b->index] != r.loop) return false;
    if (n->kind == NODE_INS) {
      if (!acceptable(n)) return false;
    } else if (n->kind != NODE_PHI) {
      return false;
    }
    if (!tn_followed(n->tn) || n->tn->size != r.size || !integer_value(n->tn) || (n->flags & NF_VOLATILE))
      return false;
    // Every node on the way is recorded: a longer chain cannot fit.
    if (depth >= MAX_CYCLE) return false;
    marks.insert(n);
    for (size_t i = 0; i < n->kids.size(); ++i) {
      CNode *k = n->kids[i];
      BB_Info *way = nullptr;
      if (n->kind == NODE_PHI) {
        const auto &preds = ctxt.graph.preds[(size_t)b->index];
        if (i >= preds.size()) return false;
        way = &ctxt.blocks[(size_t)preds[i]];
      } else if (k && k->kind == NODE_LIT) {
        continue;
      }
      if (!visit(k, way, depth + 1)) return false;
    }
    if (r.count >= MAX_CYCLE) return false;
    r.nodes[r.count] = n;
    r.new_nodes[r.count] = nullptr;
    ++r.count;
    return true;
  }
};

// Whether the value of the node still holds at the end of block b.
bool holds_at_end(const CNode *n, BB_Info *b) {
  if (n->kind == NODE_LIT) return (n->tn->flags & TN_LIT) != 0;
  if (!tn_followed(n->tn)) return false;
  if (node_kind_has_block(n->kind) && !dominates(n->bb, b)) return false;
  return reaching_def_at_end(b, n->tn, false) == n;
}

// Whether x lies on a reducible induction cycle of the record's loop.
bool analyse_induction_cycle(CNode *x, bool extend_mode, Induction_Record &r) {
  if (!x || x->kind == NODE_LIT) return false;
  r.outside_count = 0;
  r.count = 1;
  r.nodes[0] = r.new_nodes[0] = nullptr;
  r.ext_opcode = 0;
  r.ext_mb = r.ext_me = 0;
  r.extend_mode = extend_mode;
  r.word_ext = 0;
  r.entry = nullptr;
  r.base = x;
  r.offset = 0;
  Cycle_Walk walk{r, {}};
  if (!walk.visit(x, nullptr, 0)) return false;
  if (r.count < 2 || !r.nodes[0] || !r.entry || r.index_of(x) < 1) return false;
  // An add of a literal that the cycle does not read would step the new
  // variable a second time: it leaves the cycle and its literal goes into
  // the first value. (x is visited first, so it is the last recorded.)
  if (is_add_sub(x->opcode) && r.nodes[r.count - 1] == x) {
    bool on_cycle = false;
    for (const CNode *u : x->users) on_cycle |= r.index_of(u) >= 1;
    if (!on_cycle) {
      CNode *k = x->kids[0];
      int32_t lit;
      if (r.extend_mode || r.index_of(k) < 1 || !literal_value(x->kids[1], lit) ||
          ((x->opcode == OP_ISUB || x->opcode == OP_USUB) && lit == INT32_MIN))
        return false;
      r.base = k;
      r.offset = x->opcode == OP_ISUB || x->opcode == OP_USUB ? -lit : lit;
      --r.count;
      r.nodes[r.count] = nullptr;
    }
  }
  // The new variable is stepped next to the old one wherever the old one
  // steps: with steps in several blocks (an interpreter's stack pointer
  // moved by each case) every path pays for every reduced variable while
  // only some read them, so such a cycle is left alone.
  const BB_Info *step_block = nullptr;
  for (size_t i = 1; i < r.count; ++i) {
    const CNode *n = r.nodes[i];
    if (n->kind != NODE_INS || n->opcode == OP_COPY || (r.address && word_extension(n))) continue;
    if (step_block && block_of(n) != step_block) return false;
    step_block = block_of(n);
  }
  if (!step_block) return false;
  const CNode *init = r.nodes[0];
  if (init->kind != NODE_LIT && (init->tn->size != r.size || !integer_value(init->tn))) return false;
  return holds_at_end(init, r.entry);
}

// The new nodes of one reduction, removed again when the checks fail.
struct Build {
  std::vector<CNode *> made;
  std::vector<TN *> tns;
  ND *source = nullptr;

  TN *tn_like(const TN *t) {
    TN *n = gen_tn_like(t);
    tns.push_back(n);
    return n;
  }
  INS *ins(int opcode, TN *result, std::initializer_list<CNode *> kids) {
    INS *i = Gen_INS((int)kids.size());
    i->opcode = opcode;
    i->source = source;
    i->result = result;
    int k = 0;
    for (CNode *kid : kids) i->ops[k++] = kid ? kid->tn : nullptr;
    return i;
  }
  CNode *keep(CNode *n, std::initializer_list<CNode *> kids) {
    n->kids.assign(kids.begin(), kids.end());
    attach_uses(n);
    made.push_back(n);
    return n;
  }
  CNode *before(CNode *at, int opcode, TN *result, std::initializer_list<CNode *> kids) {
    return keep(insert_before(at, ins(opcode, result, kids)), kids);
  }
  CNode *at_end(BB_Info *b, int opcode, TN *result, std::initializer_list<CNode *> kids) {
    return keep(insert_at_end(b, ins(opcode, result, kids)), kids);
  }
  CNode *at_start(BB_Info *b, int opcode, TN *result, std::initializer_list<CNode *> kids) {
    return keep(insert_at_start(b, ins(opcode, result, kids)), kids);
  }

  // Every new instruction reads the definitions it was given.
  bool reads_what_it_should() const {
    for (CNode *n : made)
      for (CNode *k : n->kids) {
        if (!k) return false;
        if (tn_followed(k->tn) && reaching_def(n, k->tn, false) != k) return false;
      }
    return true;
  }

  std::vector<CNode *> phis_of_new_tns() const {
    std::vector<CNode *> out;
    for (size_t i = 1; i < ctxt.blocks.size(); ++i)
      for (CNode *p : ctxt.blocks[i].phis)
        if (std::find(tns.begin(), tns.end(), p->tn) != tns.end()) out.push_back(p);
    return out;
  }

  void undo(bool happened) {
    std::vector<CNode *> phis = phis_of_new_tns();
    for (CNode *p : phis) {
      detach_uses(p);
      p->kids.clear();
    }
    for (CNode *n : made) {
      detach_uses(n);
      n->kids.clear();
    }
    for (CNode *p : phis) {
      p->users.clear();
      delete_phi_node(p);
    }
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      (*it)->users.clear();
      delete_insch_node(*it);
    }
    ctxt.optimisation_happens = happened;
  }
};

// The copies and extensions from x down to its cycle (none of them read by
// the cycle) are flagged in tail; answers the cycle node they read.
CNode *walk_tail(const Induction_Record &r, CNode *x, bool *tail) {
  CNode *t = x;
  for (; t && t->kind == NODE_INS && (t->opcode == OP_COPY || word_extension(t)); t = t->kids[0]) {
    const int i = r.index_of(t);
    if (i < 1) break;
    bool cycle_user = false;
    for (const CNode *u : t->users) {
      const int j = r.index_of(u);
      cycle_user |= j >= 1 && !tail[j];
    }
    if (cycle_user) break;
    tail[i] = true;
  }
  return t;
}

// The copy of the new node placed right after it, for readers further on
// where its TN may have stepped again.
CNode *safe_copy_after(Build &bd, CNode *n, const TN *like) {
  TN *t = bd.tn_like(like);
  if (n->kind == NODE_PHI) return bd.at_start(n->bb, OP_COPY, t, {n});
  const auto &list = n->bb->nodes;
  if ((size_t)n->order + 1 < list.size()) return bd.before(list[(size_t)n->order + 1], OP_COPY, t, {n});
  return bd.at_end(n->bb, OP_COPY, t, {n});
}

// A copy of n's value for a reader at `at`: right before the first
// definition of n's TN in at's block that n's value reaches (the new
// variable's step, ahead of the reader), else right after n. A copy at a
// loop's header would keep the header from being left empty.
CNode *copy_for_reader(Build &bd, CNode *n, CNode *at, const TN *like) {
  if (at->kind == NODE_INS && at->bb && n->tn)
    for (CNode *d : at->bb->nodes) {
      if (d == at) break;
      if (d->kind == NODE_INS && d->tn == n->tn && reaching_def(d, n->tn, false) == n)
        return bd.before(d, OP_COPY, bd.tn_like(like), {n});
    }
  return safe_copy_after(bd, n, like);
}

// Builds the new induction variable standing for x combined with `other`
// by `opcode` (none: x itself, in extend mode). Answers the new node of x,
// or through a copy of it when `through_copy`; null when the new cycle
// would not read what the old one does (nothing is left changed then).
CNode *build_reduced_iv(CNode *other, int opcode, Induction_Record &r, CNode *at, CNode *x, bool through_copy,
                        Build &bd) {
  r.op = opcode;
  r.other = other;
  const bool happened = ctxt.optimisation_happens;
  bd.source = at->insch->ins->source;
  TN *T = bd.tn_like(x->tn);
  CNode *init = r.nodes[0];
  if (r.offset != 0 && is_literal_leaf(init)) {
    init = literal_leaf((int32_t)((uint32_t)init->tn->value + (uint32_t)r.offset));
  } else if (r.offset != 0) {
    init = bd.at_end(r.entry, OP_IADD, bd.tn_like(x->tn), {init, literal_leaf(r.offset)});
  }
  if (init->kind == NODE_LIT && is_literal_leaf(init)) init = bd.at_end(r.entry, OP_ILDLIT, bd.tn_like(x->tn), {init});
  if (r.address && r.word_ext) init = bd.at_end(r.entry, r.word_ext, bd.tn_like(x->tn), {init});
  // A multiplier without an immediate form is loaded once before the loop.
  CNode *oper = other;
  if (other && is_literal_leaf(other) && is_multiply(opcode) && !fits_imm16(other->tn->value))
    oper = bd.at_end(r.entry, OP_ILDLIT, bd.tn_like(x->tn), {other});
  CNode *first;
  if (other) {
    first = bd.at_end(r.entry, opcode, T, {init, oper});
  } else if (r.ext_opcode == OP_RLINM) {
    first = bd.at_end(r.entry, OP_RLINM, T, {init, literal_leaf(0), literal_leaf(r.ext_mb), literal_leaf(r.ext_me)});
  } else if (r.ext_opcode) {
    first = bd.at_end(r.entry, r.ext_opcode, T, {init});
  } else {
    first = bd.at_end(r.entry, OP_COPY, T, {init});
  }
  r.new_nodes[0] = first;

  // The tail, the copies and extensions from x down to the cycle, makes no
  // definitions: a new one off the cycle, in a block the cycle passes by,
  // would reach the cycle's phis on some paths. The tail reads the new
  // node of the cycle node it reads.
  bool tail[MAX_CYCLE] = {};
  walk_tail(r, x, tail);
  // New definitions before the old ones; their kids once the phis exist.
  std::vector<std::pair<CNode *, CNode *>> step_of(MAX_CYCLE, {nullptr, nullptr});
  for (size_t i = 1; i < r.count; ++i) {
    CNode *n = r.nodes[i];
    if (n->kind != NODE_INS || tail[i]) continue;
    CNode *step = nullptr;
    if (is_add_sub(n->opcode)) {
      step = n->kids[1];
      const int64_t lit = step->tn->value;
      // The step scaled like the value: a literal when both are known, the
      // multiplier itself for a step of one, else computed in the loop.
      int64_t scaled = 0;
      bool known = false;
      const bool additive = opcode == OP_IADD || opcode == OP_ISUB || opcode == OP_USUB;
      if (!additive && is_literal_leaf(other)) {
        const int64_t o = other->tn->value;
        known = is_multiply(opcode) ? (scaled = lit * o, true) : (o >= 0 && o <= 31 && (scaled = lit * ((int64_t)1 << o), true));
        known = known && scaled >= INT32_MIN && scaled <= INT32_MAX;
      }
      if (known) {
        step = literal_leaf((int32_t)scaled);
      } else if (is_multiply(opcode) && lit == 1) {
        step = oper;
      } else if (!additive) {
        CNode *lit = bd.before(n, OP_ILDLIT, bd.tn_like(x->tn), {n->kids[1]});
        step = bd.before(n, opcode, bd.tn_like(x->tn), {lit, oper});
      }
    }
    INS *ins = Gen_INS(step ? 2 : 1);
    ins->opcode = step ? n->opcode : OP_COPY;
    ins->source = bd.source;
    ins->result = T;
    ins->ops[0] = T;
    if (step) ins->ops[1] = step->tn;
    CNode *nn = insert_before(n, ins);
    bd.made.push_back(nn);
    r.new_nodes[i] = nn;
    step_of[i] = {nn, step};
  }
  bool ok = true;
  for (size_t i = 1; i < r.count && ok; ++i)
    if (r.nodes[i]->kind == NODE_PHI) {
      CNode *p = find_phi_node(r.nodes[i]->bb, T, true);
      if (!p) ok = false;
      r.new_nodes[i] = p;
    }
  // Kids: the new node of each old kid.
  for (size_t i = 1; i < r.count && ok; ++i) {
    CNode *n = r.nodes[i];
    if (n->kind != NODE_INS || tail[i]) continue;
    const int k = r.index_of(n->kids[0]);
    if (k < 0 || !r.new_nodes[k]) {
      ok = false;
      break;
    }
    CNode *nn = step_of[i].first;
    if (step_of[i].second) nn->kids = {r.new_nodes[k], step_of[i].second};
    else nn->kids = {r.new_nodes[k]};
    attach_uses(nn);
  }
  for (size_t i = 1; i < r.count && ok; ++i) {
    CNode *n = r.nodes[i];
    if (n->kind != NODE_PHI) continue;
    CNode *p = r.new_nodes[i];
    populate_phi_node(p);
    if (p->kids.size() != n->kids.size()) ok = false;
    for (size_t j = 0; ok && j < n->kids.size(); ++j) {
      const int k = r.index_of(n->kids[j]);
      if (k < 0 || p->kids[j] != r.new_nodes[k]) ok = false;
    }
  }
  populate_new_phis();
  // Kids are recorded before their users.
  for (size_t i = 1; i < r.count && ok; ++i)
    if (tail[i]) {
      const int k = r.index_of(r.nodes[i]->kids[0]);
      ok = k >= 0 && r.new_nodes[k];
      if (ok) r.new_nodes[i] = r.new_nodes[k];
    }
  CNode *result = ok ? r.new_nodes[r.index_of(r.base)] : nullptr;
  if (result && through_copy) result = copy_for_reader(bd, result, at, x->tn);
  if (!ok || !bd.reads_what_it_should()) {
    bd.undo(happened);
    return nullptr;
  }
  return result;
}

// Lines of the new instructions: none of them is a source statement.
void clear_lines(const Build &bd) {
  for (CNode *n : bd.made)
    if (n->kind == NODE_INS && n->insch) n->insch->line = 0;
}

// The reduction of an arithmetic node s: x (the induction variable)
// combined with `other` by `opcode`; s becomes a copy of the new variable.
// The reductions made by this step, by counter, operation and invariant:
// the same product of a counter met again reads the variable made for the
// first one instead of a variable of its own (each would hold a register
// through the loop).
struct Reduced_Key {
  const CNode *x;
  int opcode;
  const CNode *other;
  int64_t literal;
  bool operator==(const Reduced_Key &k) const {
    return x == k.x && opcode == k.opcode && other == k.other && literal == k.literal;
  }
};
std::vector<std::pair<Reduced_Key, CNode *>> reduced;

Reduced_Key key_of(const CNode *x, int opcode, const CNode *other) {
  if (is_literal_leaf(other)) return {x, opcode, nullptr, other->tn->value};
  return {x, opcode, other, 0};
}

bool reduce_expression(CNode *s, CNode *x, CNode *other, int opcode, int number, Induction_Record &r) {
  if (!optimisation_allowed(number)) return false;
  if (other && other->kind != NODE_LIT && (other->tn->size != r.size || !holds_at_end(other, r.entry))) return false;
  const Reduced_Key key = key_of(x, opcode, other);
  for (auto &[k, c] : reduced)
    if (k == key && c->kind == NODE_INS && c->opcode == OP_COPY && node_precedes(c, s) &&
        c->tn->size == s->tn->size && ((c->tn->flags ^ s->tn->flags) & (TN_FLOAT | TN_VECTOR)) == 0) {
      optimisation_done(s, number, __LINE__);
      rewrite_as_copy(s, c);
      return true;
    }
  Build bd;
  CNode *c = build_reduced_iv(other, opcode, r, s, x, true, bd);
  if (!c) return false;
  optimisation_done(s, number, __LINE__);
  rewrite_as_copy(s, c);
  clear_lines(bd);
  reduced.push_back({key, c});
  return true;
}

bool load_opcode(int op) {
  switch (op) {
    case OP_LOAD: case OP_LOADBYTE: case OP_LOADUBYTE: case OP_LOADHALF: case OP_LOADUHALF: case OP_LOADDOUBLE:
    case OP_LOADQUAD:
      return true;
    default:
      return false;
  }
}
bool store_opcode(int op) {
  switch (op) {
    case OP_STORE: case OP_STOREBYTE: case OP_STOREHALF: case OP_STOREDOUBLE: case OP_STOREQUAD:
      return true;
    default:
      return false;
  }
}

// The access walks made by this step: the cycle node the accesses' offset
// reads, the invariant, the extension and the new variable's node there.
struct Walk {
  const CNode *anchor;
  const CNode *inv;
  int word_ext;
  CNode *walk;
  // Each node of the counter's cycle and the node of the walk made for it.
  std::vector<std::pair<const CNode *, CNode *>> mirror;
  // The counter steps once a pass, by a signed add of 1 or -1.
  bool unit_step = false;
  // The walk stands for base + counter + offset.
  int32_t offset = 0;
  // Blocks where an access reads the walk.
  std::vector<const BB_Info *> accessed_in;
};
std::vector<Walk> walks;

// Whether the counter of the record steps once per pass by a signed add or
// subtract of 1 (its accesses then walk byte by byte, never more than one
// step past an address they read).
bool unit_signed_step(const Induction_Record &r) {
  int steps = 0;
  for (size_t i = 1; i < r.count; ++i) {
    const CNode *n = r.nodes[i];
    if (n->kind != NODE_INS || !is_add_sub(n->opcode)) continue;
    int32_t lit;
    if ((n->opcode != OP_IADD && n->opcode != OP_ISUB) || !literal_value(n->kids[1], lit) || (lit != 1 && lit != -1))
      return false;
    ++steps;
  }
  return steps == 1;
}

// A load or store whose address is base + offset with one of them an
// induction variable and the other invariant reads its address from a
// new induction variable.
bool reduce_access(CNode *s, Induction_Record &r) {
  const size_t at = store_opcode(s->opcode) ? 1 : 0;
  if (s->kids.size() != at + 2) return false;
  CNode *base = s->kids[at], *off = s->kids[at + 1];
  if (!base || !off || off->kind == NODE_LIT || base->tn->size != off->tn->size) return false;
  if (!integer_value(base->tn) || !integer_value(off->tn)) return false;
  r.size = base->tn->size;
  CNode *iv = nullptr, *inv = nullptr;
  if (in_loop(base, r.loop) && !in_loop(off, r.loop)) iv = base, inv = off;
  else if (in_loop(off, r.loop) && !in_loop(base, r.loop)) iv = off, inv = base;
  else return false;
  if (inv->kind == NODE_LIT && !is_literal_leaf(inv)) return false;
  r.address = true;
  if (!optimisation_allowed(T_SR_LOAD) || !analyse_induction_cycle(iv, false, r)) return false;
  if (inv->kind != NODE_LIT && !holds_at_end(inv, r.entry)) return false;
  // Accesses of one counter's value (through copies and extensions) with
  // one invariant share one walk.
  bool tail[MAX_CYCLE] = {};
  const CNode *anchor = walk_tail(r, iv, tail);
  Build bd;
  CNode *u = nullptr;
  for (const Walk &w : walks)
    if (w.anchor == anchor && w.inv == inv && w.word_ext == r.word_ext && w.walk->tn) u = w.walk;
  size_t w = 0;
  while (w < walks.size() && walks[w].walk != u) ++w;
  if (!u) {
    u = build_reduced_iv(inv, OP_IADD, r, s, iv, false, bd);
    if (!u) return false;
    walks.push_back({anchor, inv, r.word_ext, u, {}, unit_signed_step(r), r.offset, {}});
    for (size_t i = 1; i < r.count; ++i)
      if (r.new_nodes[i]) walks.back().mirror.push_back({r.nodes[i], r.new_nodes[i]});
    w = walks.size() - 1;
  }
  // The load reads the new variable where it is; past a later step, a
  // copy made right after it.
  if (reaching_def(s, u->tn, false) != u) {
    const bool happened = ctxt.optimisation_happens;
    CNode *c = copy_for_reader(bd, u, s, u->tn);
    if (!bd.reads_what_it_should() || reaching_def(s, c->tn, false) != c) {
      bd.undo(happened);
      return false;
    }
    u = c;
  }
  optimisation_done(s, T_SR_LOAD, __LINE__);
  walks[w].accessed_in.push_back(s->bb);
  detach_uses(s);
  const INS *old = s->insch->ins;
  INS *ins = Gen_INS((int)at + 1);
  ins->opcode = old->opcode;
  ins->source = old->source;
  ins->result = old->result;
  if (at) ins->ops[0] = old->ops[0];
  ins->ops[at] = u->tn;
  s->insch->ins = ins;
  if (at) s->kids = {s->kids[0], u};
  else s->kids = {u};
  s->hash_valid = false;
  attach_uses(s);
  ctxt.optimisation_happens = true;
  if (ctxt.trace_word & SSA_TRACE_EDITS) trace_node("strength_reduction", 0, s);
  clear_lines(bd);
  return true;
}

// An add of a literal to a counter is cheap and stays while the counter
// has other readers. When it is the only reader outside the counter's
// cycle (i * K + C once i * K has a variable of its own), a variable that
// starts C further on and steps as the counter does stands for the sum:
// the add leaves the loop and the old cycle dies. Only a cycle of steps,
// copies and phis qualifies, so the new variable holds in every bit of the
// register what the add gave; a literal start must not wrap.
bool reduce_literal_offset(CNode *s, int loop, Induction_Record &r) {
  if (!in_loop(s->kids[0], loop) || !optimisation_allowed(T_SR_ADD)) return false;
  // An access takes the literal as its displacement for nothing (and the
  // update forms' phi of the address before a step reads just such a sum).
  for (const CNode *u : s->users)
    if ((load_opcode(u->opcode) || store_opcode(u->opcode)) && !(store_opcode(u->opcode) && u->kids[0] == s &&
                                                                  std::count(u->kids.begin(), u->kids.end(), s) == 1))
      return false;
  r.address = false;
  if (!analyse_induction_cycle(s, false, r) || r.base == s || r.offset == 0) return false;
  for (size_t i = 1; i < r.count; ++i) {
    const CNode *n = r.nodes[i];
    if (n->kind == NODE_INS && !is_add_sub(n->opcode) && n->opcode != OP_COPY) return false;
    for (const CNode *u : n->users)
      if (u != s && r.index_of(u) < 1) return false;
  }
  const CNode *init = r.nodes[0];
  if (is_literal_leaf(init) && !in_range((int64_t)(int32_t)init->tn->value + r.offset)) return false;
  Build bd;
  CNode *c = build_reduced_iv(nullptr, OP_IADD, r, s, s, true, bd);
  if (!c) return false;
  optimisation_done(s, T_SR_ADD, __LINE__);
  rewrite_as_copy(s, c);
  clear_lines(bd);
  return true;
}

// A left shift made by a rotate and mask reduces too.
bool arithmetic_candidate(const CNode *s) {
  return (!node_pinned(s) || free_rotate(s)) && integer_value(s->tn) && s->kids.size() >= 2 && s->kids[0] &&
         s->kids[1];
}

void reduce_node(CNode *s, int loop) {
  Induction_Record r;
  r.loop = loop;
  r.size = s->tn ? s->tn->size : 0;
  if (load_opcode(s->opcode) || store_opcode(s->opcode)) {
    if (!(s->flags & NF_VOLATILE)) reduce_access(s, r);
    return;
  }
  if (!arithmetic_candidate(s)) return;
  CNode *k0 = s->kids[0], *k1 = s->kids[1];
  auto iv = [&](CNode *k) { return in_loop(k, loop) && analyse_induction_cycle(k, false, r); };
  auto inv = [&](CNode *k) { return !in_loop(k, loop); };
  switch (s->opcode) {
    case OP_IADD: case OP_UADD:
      if (s->kids.size() != 2) return;
      // A sum is read in the whole register (an address): the counter's
      // word extensions go into the new variable's first value.
      r.address = true;
      if (address_literal(k1)) {
        if (optimisation_allowed(T_SR_DFRD) && iv(k0)) reduce_expression(s, k0, k1, OP_IADD, T_SR_DFRD, r);
        return;
      }
      if (is_literal_leaf(k1)) {
        reduce_literal_offset(s, loop, r);
        return;
      }
      if (inv(k1) && iv(k0)) reduce_expression(s, k0, k1, OP_IADD, T_SR_ADD, r);
      else if (inv(k0) && iv(k1)) reduce_expression(s, k1, k0, OP_IADD, T_SR_ADD, r);
      return;
    case OP_ISUB: case OP_USUB:
      // A counter less an invariant (d[o - dist]) steps as the counter
      // does; an invariant less a counter would step the other way.
      if (s->kids.size() != 2) return;
      if (is_literal_leaf(k1)) {
        reduce_literal_offset(s, loop, r);
        return;
      }
      if (inv(k1) && iv(k0)) reduce_expression(s, k0, k1, s->opcode, T_SR_ADD, r);
      return;
    case OP_IMPY: case OP_UMPY:
      if (s->kids.size() != 2) return;
      if (inv(k1) && iv(k0)) reduce_expression(s, k0, k1, s->opcode, T_SR_MULTIPLY, r);
      else if (inv(k0) && iv(k1)) reduce_expression(s, k1, k0, s->opcode, T_SR_MULTIPLY, r);
      return;
    case OP_LSHL: case OP_ASHL: case OP_RLINM: {
      int32_t n;
      if (!left_shift_amount(s, n) || n < 0 || n > 31) return;
      if (iv(k0)) reduce_expression(s, k0, literal_leaf(n), OP_LSHL, T_SR_SHIFT, r);
      return;
    }
    default:
      return;
  }
}

// With assumecorrectsign the extension of a counter inside its loop goes:
// the new variable starts extended and steps in the register's width.
void reduce_extension(CNode *f, int loop) {
  int32_t mb, me;
  if (f->kids.empty() || !f->kids[0] || node_pinned(f) || !extension_form(f, mb, me)) return;
  // Without value ranges no value is known to keep its sign: only the
  // unconditional setting reduces.
  if (correct_sign <= 1) return;
  if (!in_loop(f->kids[0], loop)) return;
  Induction_Record r;
  r.loop = loop;
  r.size = f->tn->size;
  if (!optimisation_allowed(T_SR_EXTEND) || !analyse_induction_cycle(f, true, r)) return;
  Build bd;
  CNode *h = build_reduced_iv(nullptr, OP_IADD, r, f, f, true, bd);
  if (!h) return;
  optimisation_done(f, T_SR_EXTEND, __LINE__);
  rewrite_as_copy(f, h);
  clear_lines(bd);
}

template <class F>
void each_loop_node(F f) {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    const int loop = ctxt.loops.innermost[i];
    if (loop < 0 || !block_reached(&b)) continue;
    const std::vector<CNode *> list = b.nodes;
    for (CNode *n : list)
      if (n->kind == NODE_INS && n->bb == &b) f(n, loop);
  }
}

// --- add and multiply trees -------------------------------------------------

struct Linear_Form {
  CNode *common = nullptr;
  int64_t add = 0, mpy = 0;
  long num_commons = 0, num_adds = 0, num_mpys = 0, zero_exts = 0, sign_exts = 0;
};


bool term(CNode *n, int64_t m, Linear_Form &f) {
  if (f.common && f.common != n) return false;
  if (!f.common) ++f.num_commons;
  f.common = n;
  f.mpy += m;
  return in_range(f.mpy);
}

// Only 4-byte values: an extension on the way leaves the low word alone.
bool walk(CNode *n, int64_t m, int depth, Linear_Form &f) {
  if (!n || depth > 5 || !n->tn || n->tn->size != 4 || !integer_value(n->tn)) return false;
  if (n->kind != NODE_INS) return term(n, m, f);
  const int op = n->opcode;
  int32_t v;
  if (n->kids.size() == 2 && n->kids[0] && n->kids[1] && const32(n->kids[1], v)) {
    if (op == OP_IADD || op == OP_UADD || op == OP_ISUB || op == OP_USUB) {
      if (!walk(copy_chain_root(n->kids[0]), m, depth + 1, f)) return false;
      f.add += (op == OP_IADD || op == OP_UADD ? 1 : -1) * (int64_t)v * m;
      ++f.num_adds;
      return in_range(f.add);
    }
    if (is_multiply(op)) {
      f.mpy += m * ((int64_t)v - 1);
      ++f.num_mpys;
      return in_range(f.mpy) && term(copy_chain_root(n->kids[0]), m, f);
    }
    return term(n, m, f);
  }
  if (is_add_sub(op) && n->kids.size() == 2 && n->kids[0] && n->kids[1]) {
    const int64_t m1 = op == OP_ISUB || op == OP_USUB ? -m : m;
    ++f.num_adds;
    return walk(copy_chain_root(n->kids[0]), m, depth + 1, f) && walk(copy_chain_root(n->kids[1]), m1, depth + 1, f);
  }
  if ((op == OP_COPY4Z || op == OP_COPY4S) && n->kids.size() == 1 && n->kids[0]) {
    ++(op == OP_COPY4Z ? f.zero_exts : f.sign_exts);
    return walk(copy_chain_root(n->kids[0]), m, depth + 1, f);
  }
  return term(n, m, f);
}

bool signed_opcode(int op) { return op == OP_IADD || op == OP_ISUB || op == OP_IMPY || op == OP_IDIV; }

// --- values read after a loop ------------------------------------------------

// A phi at a loop's exit that merges one computation of the values an
// iterator's phi there merges (the offset i * 4 from the test before the
// loop and from its last iteration) is that computation of the iterator's
// phi: made after the loop, the loop's own copy of it no longer lives past
// the loop, and once its users in the loop are reduced it leaves the loop
// with the variable the reduction would otherwise keep stepping for it.
constexpr int T_RESULT_HOISTED = 161;
constexpr int MAX_RESULT_DEPTH = 4;  // operations of one merged computation
constexpr int MAX_SCALED_STEPS = 64;

bool same_literal(const CNode *a, const CNode *b) {
  return is_literal_leaf(a) && is_literal_leaf(b) && a->tn->value == b->tn->value && a->tn->size == b->tn->size;
}

// A word value with the copies and word extensions on its way looked
// through: none of them changes the low word.
const CNode *low_word_root(const CNode *n) {
  for (int i = 0; i < 16 && n->kind == NODE_INS && ((n->opcode == OP_COPY && is_simple_copy(n)) || word_extension(n));
       ++i)
    n = n->kids[0];
  return n;
}

// The factor c of a word multiply by a literal or a left shift whose
// operand's low word is x's.
bool scaled_form(const CNode *n, const CNode *x, int32_t &c) {
  if (n->kind != NODE_INS || n->kids.size() < 2 || !n->kids[0] || !n->kids[1] || !n->tn || n->tn->size != 4)
    return false;
  if (!x->tn || x->tn->size != 4 || low_word_root(n->kids[0]) != low_word_root(x)) return false;
  int32_t k;
  if (is_multiply(n->opcode) && n->kids.size() == 2 && const32(n->kids[1], k)) {
    c = k;
    return true;
  }
  if (left_shift_amount(n, k) && k >= 0 && k <= 30) {
    c = (int32_t)1 << k;
    return true;
  }
  return false;
}

// Whether b's low word is c times a's wherever both are the current
// values (b and a read at one point: the end of one block). Phis of one
// block are taken to keep the relation while their kids are checked: the
// kids' values come from the iteration before.
struct Scaled_Proof {
  std::vector<std::pair<const CNode *, const CNode *>> assumed;
  int steps = 0;
};
bool scaled(const CNode *b, const CNode *a, int32_t c, Scaled_Proof &pf) {
  if (!b || !a || ++pf.steps > MAX_SCALED_STEPS) return false;
  b = low_word_root(b);
  a = low_word_root(a);
  if (!b->tn || !a->tn || b->tn->size != 4 || a->tn->size != 4 || !integer_value(b->tn) || !integer_value(a->tn))
    return false;
  if ((b->flags | a->flags) & NF_VOLATILE) return false;
  int32_t vb, va;
  if (const32(b, vb) && const32(a, va)) return (uint32_t)vb == (uint32_t)va * (uint32_t)c;
  int32_t k;
  if (scaled_form(b, a, k)) return k == c;
  if (b->kind == NODE_INS && a->kind == NODE_INS && is_add_sub(b->opcode) && is_add_sub(a->opcode) &&
      b->kids.size() == 2 && a->kids.size() == 2 && b->kids[0] && a->kids[0] && const32(b->kids[1], vb) &&
      const32(a->kids[1], va)) {
    const uint32_t sb = b->opcode == OP_ISUB || b->opcode == OP_USUB ? 0u - (uint32_t)vb : (uint32_t)vb;
    const uint32_t sa = a->opcode == OP_ISUB || a->opcode == OP_USUB ? 0u - (uint32_t)va : (uint32_t)va;
    return sb == sa * (uint32_t)c && scaled(b->kids[0], a->kids[0], c, pf);
  }
  if (b->kind == NODE_PHI && a->kind == NODE_PHI && b->bb == a->bb && b->kids.size() == a->kids.size()) {
    for (const auto &pr : pf.assumed)
      if (pr.first == b && pr.second == a) return true;
    pf.assumed.push_back({b, a});
    for (size_t j = 0; j < b->kids.size(); ++j)
      if (!scaled(b->kids[j], a->kids[j], c, pf)) return false;
    return true;
  }
  return false;
}

// How one node of the first merged computation is made again after the
// loop: the iterator's phi for its value there, the node itself (one value
// on every way in), the same operation of the kids made again, or the
// multiply or shift of the iterator's phi (the others compute the same low
// word otherwise, through a variable scaled with the iterator).
enum Remake { REMAKE_ITERATOR, REMAKE_SAME, REMAKE_OPERATION, REMAKE_SCALED };
struct Result_Match {
  std::vector<std::pair<const CNode *, Remake>> how;
  bool set(const CNode *a, Remake r) {
    for (const auto &[n, h] : how)
      if (n == a) return h == r;
    how.push_back({a, r});
    return true;
  }
  Remake of(const CNode *a) const {
    for (const auto &[n, h] : how)
      if (n == a) return h;
    return REMAKE_SAME;
  }
};

// Whether b computes from qb what a computes from qa. `low_word`: the
// user reads only the low word.
bool like_computations(const CNode *a, const CNode *b, const CNode *qa, const CNode *qb, int depth, bool low_word,
                       Result_Match &m) {
  if (!a || !b) return false;
  if (a == qa && b == qb) return m.set(a, REMAKE_ITERATOR);
  if (a == b) return a->kind != NODE_EXPOSED && !(a->flags & NF_VOLATILE) && m.set(a, REMAKE_SAME);
  if (same_literal(a, b)) return m.set(a, REMAKE_SAME);
  // A copy on one side only (one way's copy was folded into its source).
  const bool copy_a = is_simple_copy(a), copy_b = is_simple_copy(b);
  if (copy_b && !copy_a) return like_computations(a, b->kids[0], qa, qb, depth, low_word, m);
  if (copy_a && !copy_b) {
    const size_t mark = m.how.size();
    if (depth < MAX_RESULT_DEPTH && m.set(a, REMAKE_OPERATION) &&
        like_computations(a->kids[0], b, qa, qb, depth + 1, low_word, m))
      return true;
    m.how.resize(mark);
    return false;
  }
  if (depth >= MAX_RESULT_DEPTH || a->kind != NODE_INS || b->kind != NODE_INS) return false;
  if ((node_pinned(a) && !free_rotate(a)) || (node_pinned(b) && !free_rotate(b))) return false;
  if (!integer_value(a->tn) || !integer_value(b->tn) || a->tn->size != b->tn->size) return false;
  const size_t mark = m.how.size();
  if (a->opcode == b->opcode && a->kids.size() == b->kids.size() && a->opcode != OP_ILDLIT && a->opcode != OP_LOADHI) {
    const bool kid_low_word = word_extension(a) || (low_word && a->opcode == OP_COPY);
    bool ok = m.set(a, REMAKE_OPERATION);
    for (size_t k = 0; k < a->kids.size() && ok; ++k)
      ok = like_computations(a->kids[k], b->kids[k], qa, qb, depth + 1, kid_low_word, m);
    if (ok) return true;
    m.how.resize(mark);
  }
  int32_t c;
  Scaled_Proof pf;
  return low_word && scaled_form(a, qa, c) && scaled(b, qb, c, pf) && m.set(a, REMAKE_SCALED);
}

bool block_in_loop(const BB_Info *b, int loop) {
  const std::vector<int> &blocks = ctxt.loops.loops[(size_t)loop].blocks;
  return std::binary_search(blocks.begin(), blocks.end(), b->index);
}

// The computation a made again of q before `at` (or at the end of block
// e); its last operation writes `result`.
CNode *remake(Build &bd, const Result_Match &m, const CNode *a, CNode *q, CNode *at, BB_Info *e, TN *result) {
  const Remake how = m.of(a);
  if (how == REMAKE_ITERATOR) return q;
  if (how == REMAKE_SAME) return const_cast<CNode *>(a);
  std::vector<CNode *> kids;
  if (how == REMAKE_SCALED) {
    kids.assign(a->kids.begin(), a->kids.end());
    kids[0] = q;
  } else {
    for (const CNode *k : a->kids) kids.push_back(remake(bd, m, k, q, at, e, nullptr));
  }
  TN *t = result ? result : bd.tn_like(a->tn);
  INS *ins = copy_of_computation(a, t);
  for (size_t k = 0; k < kids.size(); ++k) ins->ops[k] = kids[k]->tn;
  CNode *n = at ? insert_before(at, ins) : insert_at_end(e, ins);
  n->kids = kids;
  attach_uses(n);
  bd.made.push_back(n);
  return n;
}

// Whether the loop's users of k, besides the phi p, are addresses that
// strength reduction gives variables of their own: an access's address,
// or a sum with a value from outside the loop.
bool reduced_away(const CNode *k, const CNode *p, int loop) {
  for (const CNode *u : k->users) {
    if (u == p) continue;
    if (u->kind != NODE_INS) return false;
    if (load_opcode(u->opcode) || store_opcode(u->opcode)) {
      if (store_opcode(u->opcode) && !u->kids.empty() && u->kids[0] == k) return false;
      continue;
    }
    if ((u->opcode == OP_IADD || u->opcode == OP_UADD) && u->kids.size() == 2) {
      const CNode *other = u->kids[0] == k ? u->kids[1] : u->kids[0];
      if (other && other != k && !in_loop(other, loop)) continue;
    }
    return false;
  }
  return true;
}

// The TNs of the first merged computation's nodes: the iterator is one.
void computation_tns(const CNode *n, int depth, std::vector<TN *> &out) {
  if (!n || (n->kind != NODE_INS && n->kind != NODE_PHI)) return;
  for (const CNode *x : {n, low_word_root(n)})
    if (tn_followed(x->tn) && integer_value(x->tn) && std::find(out.begin(), out.end(), x->tn) == out.end())
      out.push_back(x->tn);
  if (n->kind == NODE_INS && depth < MAX_RESULT_DEPTH)
    for (const CNode *k : n->kids) computation_tns(k, depth + 1, out);
}

bool merged_result_of_iterator(CNode *p) {
  BB_Info *e = p->bb;
  if (!tn_followed(p->tn) || !integer_value(p->tn) || p->kids.size() < 2 || p->users.empty()) return false;
  // Worth it only where a merged value comes from a loop the exit leaves
  // and the loop no longer needs it once strength reduction is done.
  bool from_loop = false;
  for (const CNode *k : p->kids) {
    if (!k || k->kind != NODE_INS) return false;
    const int l = ctxt.loops.innermost[(size_t)k->bb->index];
    from_loop |= l >= 0 && !block_in_loop(e, l) && reduced_away(k, p, l);
  }
  if (!from_loop) return false;
  // Every user reads the new definition of the phi's TN instead.
  for (const CNode *u : p->users) {
    const int end_kind = u->kind == NODE_END ? (int)u->bb->acir_bb->kind : (int)BB_LOGIF;
    if (end_kind != BB_LOGIF && end_kind != BB_VARGOTO && end_kind != BB_RETURN) return false;
  }
  std::vector<TN *> tns;
  computation_tns(p->kids[0], 0, tns);
  const auto &preds = ctxt.graph.preds[(size_t)e->index];
  for (TN *t : tns) {
    if (t == p->tn) continue;
    // The iterator's values at the ends of the ways in: its phi's kids, or
    // where it has none yet (no use after the loop), its definitions there.
    CNode *q = find_phi_node(e, t, false);
    std::vector<CNode *> qk;
    if (q) {
      qk = q->kids;
    } else {
      for (int pr : preds) qk.push_back(reaching_def_at_end(&ctxt.blocks[(size_t)pr], t, false));
    }
    if (qk.size() != p->kids.size() || !qk[0] || p->kids[0] == qk[0]) continue;
    Result_Match m;
    bool like = true;
    for (size_t j = 1; j < p->kids.size() && like; ++j)
      if (p->kids[j] != p->kids[0] || qk[j] != qk[0])
        like = qk[j] && p->kids[j] != qk[j] && like_computations(p->kids[0], p->kids[j], qk[0], qk[j], 0, false, m);
    // The top is an operation made again: the merged values differ.
    if (!like || m.of(p->kids[0]) == REMAKE_SAME || m.of(p->kids[0]) == REMAKE_ITERATOR) continue;
    if (!optimisation_allowed(T_RESULT_HOISTED)) return false;
    const bool happened = ctxt.optimisation_happens;
    const bool made_phi = !q;
    if (made_phi) {
      q = find_phi_node(e, t, true);
      if (!q) continue;
      populate_new_phis();
      if (q->kids != qk) {
        detach_uses(q);
        delete_phi_node(q);
        ctxt.optimisation_happens = happened;
        continue;
      }
    }
    Build bd;
    bd.source = p->kids[0]->insch->ins->source;
    CNode *at = e->nodes.empty() ? nullptr : e->nodes.front();
    CNode *r = remake(bd, m, p->kids[0], q, at, e, p->tn);
    if (!bd.reads_what_it_should()) {
      bd.undo(happened);
      if (made_phi && q->users.empty()) delete_phi_node(q);
      ctxt.optimisation_happens = happened;
      continue;
    }
    optimisation_done(p, T_RESULT_HOISTED, __LINE__);
    const std::vector<CNode *> users = p->users;
    for (CNode *u : users)
      for (size_t k = 0; k < u->kids.size(); ++k)
        if (u->kids[k] == p) change_kid(u, (int)k, r);
    if (p->users.empty()) delete_phi_node(p);
    clear_lines(bd);
    return true;
  }
  return false;
}

void merged_results_of_iterators() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    if (b.phis.empty() || !block_reached(&b)) continue;
    const std::vector<CNode *> phis = b.phis;
    for (CNode *p : phis)
      if (p->kind == NODE_PHI) merged_result_of_iterator(p);
  }
}

// The walk whose counter's cycle holds n, and the walk's node for it.
Walk *walk_of(const CNode *n, CNode **mirror) {
  for (Walk &w : walks)
    for (const auto &[old, made] : w.mirror)
      if (old == n && made->kind != NODE_FREE && made->tn) {
        *mirror = made;
        return &w;
      }
  return nullptr;
}

// A loop's test of two int counters against each other (i < j of two
// counters walking towards each other through one array) compares their
// walks instead: both counters then go. With both walks over one base
// and b reading them after accesses through each in every pass, the
// walks are base + i and base + j, addresses within a step of an object,
// so they compare unsigned as the counters compare signed (a counter that
// overflowed would have broken the program already). Only a byte walk
// (a step of one) is sure to stay within a step of what it reads.
void compare_walks() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    const int loop = ctxt.loops.innermost[i];
    if (loop < 0 || !block_reached(&b) || !b.end || !b.acir_bb || b.acir_bb->kind != BB_LOGIF ||
        b.end->kids.size() != 2)
      continue;
    static const int unsigned_of[] = {0, CC_EQ, CC_NE, CC_UGT, CC_ULT, CC_UGE, CC_ULE};
    const int cc = b.acir_bb->cond;
    if (cc < CC_EQ || cc > CC_LE) continue;
    CNode *ma = nullptr, *mb = nullptr;
    Walk *wa = walk_of(b.end->kids[0], &ma), *wb = walk_of(b.end->kids[1], &mb);
    if (!wa || !wb || wa == wb || wa->inv != wb->inv || wa->offset != wb->offset || !wa->unit_step || !wb->unit_step ||
        wa->word_ext != OP_COPY4S || wb->word_ext != OP_COPY4S)
      continue;
    auto accessed_here = [&](const Walk *w) {
      return std::find(w->accessed_in.begin(), w->accessed_in.end(), &b) != w->accessed_in.end();
    };
    if (!accessed_here(wa) || !accessed_here(wb) || !in_loop(ma, loop) || !in_loop(mb, loop)) continue;
    if (reaching_def_at_end(&b, ma->tn, false) != ma || reaching_def_at_end(&b, mb->tn, false) != mb) continue;
    if (ma->tn->size != 4 || mb->tn->size != 4 || !optimisation_allowed(T_WALKS_COMPARED)) continue;
    optimisation_done(b.end, T_WALKS_COMPARED, __LINE__);
    change_kid(b.end, 0, ma);
    change_kid(b.end, 1, mb);
    b.acir_bb->cond = unsigned_of[cc];
    b.acir_bb->cmp_tree = nullptr;
    ctxt.optimisation_happens = true;
    if (ctxt.trace_word & SSA_TRACE_EDITS) trace_node("compare_walks", 0, b.end);
  }
}

}  // namespace

void strength_reduction() {
  if (ctxt.loops.loops.empty()) return;
  if (trace_on()) std::printf("strength_reduction\n");
  reduced.clear();
  walks.clear();
  correct_sign = assumecorrectsign_value_for_pu();
  merged_results_of_iterators();
  if (correct_sign != 0) each_loop_node([](CNode *f, int loop) { reduce_extension(f, loop); });
  each_loop_node([](CNode *s, int loop) { reduce_node(s, loop); });
  if (!walks.empty()) compare_walks();
}

bool find_mpy_add(CNode *c) {
  if (!c || c->kind != NODE_INS || !c->tn || c->tn->size != 4 || !is_add_sub(c->opcode)) return false;
  Linear_Form f;
  if (!walk(c, 1, 0, f)) return false;
  const long exts = f.zero_exts + f.sign_exts;
  const long num_new = f.mpy == 0 ? 1 : (f.add != 0) + (f.mpy != 1) + (exts ? 1 : 0);
  const long num_old = f.num_adds + f.num_mpys + exts;
  if (ctxt.trace_word & SSA_TRACE_ANALYSIS) {
    std::printf("find_mpy_add: add=%ld mpy=%ld num_commons=%ld num_adds=%ld num_mpys=%ld num_old=%ld num_new=%ld\n",
                (long)f.add, (long)f.mpy, f.num_commons, f.num_adds, f.num_mpys, num_old, num_new);
    trace_node("find_mpy_add", 0, c);
  }
  if (num_new >= num_old || !f.common || (f.common->kind != NODE_INS && f.common->kind != NODE_PHI)) return false;
  if (f.mpy == 0) {
    if (!optimisation_allowed(T_TREE_CANCELS)) return false;
    fold_rebuild(c, T_TREE_CANCELS, OP_ILDLIT, {literal_leaf((int32_t)f.add)});
    return true;
  }
  if (f.add == INT32_MIN) return false;
  const int n = f.add == 0 ? (f.mpy == 1 ? T_TREE_COPY : T_TREE_MULTIPLY)
                           : (f.mpy == 1 ? T_TREE_ADD : T_TREE_SHORTENED);
  if (!optimisation_allowed(n)) return false;
  const bool sgn = signed_opcode(c->opcode);
  Build bd;
  bd.source = c->insch->ins->source;
  CNode *r = safe_copy_after(bd, f.common, c->tn);
  if (f.mpy != 1) {
    CNode *m = literal_leaf((int32_t)f.mpy);
    if (!fits_imm16(f.mpy)) m = bd.before(c, OP_ILDLIT, bd.tn_like(c->tn), {m});
    r = bd.before(c, sgn ? OP_IMPY : OP_UMPY, bd.tn_like(c->tn), {r, m});
  }
  if (f.add != 0) {
    const int op = f.add > 0 ? (sgn ? OP_IADD : OP_UADD) : (sgn ? OP_ISUB : OP_USUB);
    r = bd.before(c, op, bd.tn_like(c->tn), {r, literal_leaf((int32_t)(f.add > 0 ? f.add : -f.add))});
  }
  const int final_op = f.zero_exts ? OP_COPY4Z : f.sign_exts ? OP_COPY4S : OP_COPY;
  fold_rebuild(c, n, final_op, {r});
  return true;
}
