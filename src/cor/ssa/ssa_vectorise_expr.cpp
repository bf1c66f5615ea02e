// Vector forms of scalar expressions on the SSA graph.
#include "cor/ssa/ssa_vectorise_expr.h"

#include <cstdio>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_fp_fold.h"
#include "com/irb/irb.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memory.h"
#include "cor/ssa/ssa_permutes.h"
#include "cor/ssa/ssa_ranges.h"
#include "cor/ssa/ssa_vector_opts.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

namespace {

// The number handed to optimisation_allowed and optimisation_done. When it is refused,
// vectorise_operand skips the vector build for instructions and the entry-block search for
// live-ins, and falls back on generic_move.
constexpr int T_VMX_EQUIVALENT = 176;
// Limit on the nodes one can_vectorise_node walk may mark. A walk that reaches it answers no,
// which bounds both the time and the depth of the recursion.
constexpr size_t NUM_VISITED_NODES = 16384;


bool trace() { return (ctxt.trace_word & 0x2) != 0; }

// Opcodes without a valid descriptor must not be built. The callers either choose another
// sequence, as OP_BNOT does without OP_VBNOT, or give up with null.
bool provided(int opcode) { return Op_Desc_Valid(opcode); }

bool word_tn(const CNode *n) { return n && n->tn && n->tn->size == 4; }

// Both flags are required: a literal may lack a known value, and then tn->value must not be read.
// vectorise_lit takes such a literal through a scalar register instead.
bool value_literal(const CNode *n) {
  return n && n->kind == NODE_LIT && (n->tn->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE);
}

bool is_load(int op) {
  return op == OP_LOAD || op == OP_LOADBYTE || op == OP_LOADUBYTE || op == OP_LOADHALF || op == OP_LOADUHALF;
}

// The conditional moves (yes, no, left, right) and their vector compare.
struct Select_Row {
  int compare;
  bool swap_operands;  // compare (right, left)
  bool swap_arms;      // the compare holds for "no"
};

// Rows are indexed by the distance from the first opcode of each range, so the order of the
// opcodes and the order of the rows must change together. Row 0 of int_rows expresses left < right
// as right > left; row 2 expresses left <= right by testing left > right and exchanging the arms.
bool select_row(int op, Select_Row &r) {
  static const Select_Row float_rows[6] = {{OP_VFGTSS, true, false},  {OP_VFGTSS, false, false},
                                           {OP_VFGTSS, false, true},  {OP_VFGTSS, true, true},
                                           {OP_VFEQSS, false, false}, {OP_VFEQSS, false, true}};
  static const Select_Row int_rows[10] = {{OP_VIGT, true, false}, {OP_VIGT, false, false}, {OP_VIGT, false, true},
                                          {OP_VIGT, true, true},  {OP_VIEQ, false, false}, {OP_VIEQ, false, true},
                                          {OP_VUGT, true, false}, {OP_VUGT, false, false}, {OP_VUGT, false, true},
                                          {OP_VUGT, true, true}};
  if (op >= OP_FMOV_FLTSS && op <= OP_FMOV_FNESS) return r = float_rows[op - OP_FMOV_FLTSS], true;
  if (op >= OP_MOV_FLTSS && op <= OP_MOV_FNESS) return r = float_rows[op - OP_MOV_FLTSS], true;
  if (op >= OP_FMOV_ILT && op <= OP_FMOV_UGE) return r = int_rows[op - OP_FMOV_ILT], true;
  if (op >= OP_MOV_ILT && op <= OP_MOV_UGE) return r = int_rows[op - OP_MOV_ILT], true;
  return false;
}

// The scalar operators with a two-operand vector form.
int two_operand_form(int op) {
  // Zero means there is no such form. Callers use the result directly as a condition, so a vector
  // opcode returned here has to be non-zero.
  switch (op) {
    case OP_IADD: return OP_VIADD;
    case OP_ISUB: return OP_VISUB;
    case OP_UADD: return OP_VUADD;
    case OP_USUB: return OP_VUSUB;
    case OP_BAND: return OP_VBAND;
    case OP_BOR: return OP_VBOR;
    case OP_BANDN: return OP_VBANDN;
    case OP_BXOR: return OP_VBXOR;
    case OP_BNOR: return OP_VBNOR;
    case OP_LSHL: case OP_ASHL: return OP_VLSHL;
    case OP_LSHR: return OP_VLSHR;
    case OP_ASHR: return OP_VASHR;
    case OP_FADDSSS: return OP_VFADDSSS;
    case OP_FSUBSSS: return OP_VFSUBSSS;
    default: return 0;
  }
}

int conversion_form(int op) {
  switch (op) {
    case OP_FLOATSS: return OP_VFLOATSS;
    case OP_FLOATSUS: return OP_VFLOATSUS;
    case OP_TRUNCSS: return OP_VTRUNCSS;
    case OP_TRUNCUSS: return OP_VTRUNCUSS;
    default: return 0;
  }
}

// The float operations whose vector forms flush subnormal operands and
// results to zero: the unit runs as the system starts it, in its non-IEEE
// mode (VSCR[NJ] set), and nothing here changes that process-wide state.
// Moves, sign flips and conversions to and from integers give the scalar
// unit's results in either mode.
bool flushes_subnormals(int op) {
  // Integer and float selects share select_row, so the compare opcode in the row is what tells the
  // float ones apart.
  Select_Row row;
  return op == OP_FADDSSS || op == OP_FSUBSSS || op == OP_FMPYSSS || op == OP_FNEGMPY_SUBSSS || op == OP_FSEL ||
         (select_row(op, row) && (row.compare == OP_VFGTSS || row.compare == OP_VFEQSS));
}

// Nodes seen in the current accept walk. A mark means visited, not accepted: a cycle through a phi
// gets a provisional yes, which is sound because one refusal anywhere fails the whole walk.
// can_vectorise_node must clear the set before each walk.
std::unordered_set<const CNode *> marks;

bool accept(CNode *n, const CNode *parent);

// Only the first count operands are walked, and a missing or null one refuses. OP_RLINM passes 1,
// so its shift and mask operands are left for rotate_form to check.
bool kids_accepted(CNode *n, size_t count) {
  if (n->kids.size() < count) return false;
  for (size_t i = 0; i < count; ++i)
    if (!n->kids[i] || !accept(n->kids[i], n)) return false;
  return true;
}

// Recursive test of whether the expression rooted at n can be formed in vector registers. It
// changes nothing in the graph. The volatile test precedes the marks lookup, and the marks lookup
// precedes the budget test, so nodes already seen cost nothing more.
bool accept(CNode *n, const CNode *parent) {
  if (n->flags & NF_VOLATILE) return false;
  if (marks.count(n)) return true;
  if (n->kind == NODE_LIT) return value_literal(n);
  // Live-in values can be splatted at the start of the entry block; the stack TN is the exception.
  if (n->kind == NODE_LIVE_IN) return n->tn != Irb_TNs().stack;
  if (marks.size() >= NUM_VISITED_NODES) return false;
  marks.insert(n);
  if (n->kind == NODE_PHI) {
    // A phi without NF_POPULATED is refused before its operands are looked at.
    if (!(n->flags & NF_POPULATED)) return false;
    for (CNode *k : n->kids)
      if (!k || !accept(k, n)) return false;
    return true;
  }
  if (n->kind != NODE_INS) return false;
  // An operand that passes this loop test is accepted whatever its opcode or size, and its own
  // inputs are not walked. vectorise_operand can still fall back on generic_move for it, which
  // takes 4 and 8 byte values.
  if (parent && parent->kind == NODE_INS && strictly_inside(loop_of(parent), loop_of(n))) return true;
  if (!word_tn(n)) return false;
  const int op = n->opcode;
  // The vector unit rounds to nearest and raises no flags: under
  // FENV_ACCESS a floating-point operation stays where the mode reaches it.
  if (Opcode_Keeps_Fenv_Order(op)) return false;
  // Flushing changes results for subnormal values, so these operations are allowed only under fast
  // math.
  if (flushes_subnormals(op) && !ssa_fast_math()) return false;
  if (two_operand_form(op) || op == OP_IMPY || op == OP_UMPY || op == OP_BNAND || op == OP_BORN ||
      op == OP_BXORN || op == OP_FMPYSSS)
    return kids_accepted(n, 2);
  if (conversion_form(op) || op == OP_INEGATE || op == OP_FNEGATESS || op == OP_SEXT14 || op == OP_SEXT24 ||
      op == OP_ZEXT14 || op == OP_ZEXT24 || op == OP_BNOT || op == OP_RLINM || op == OP_COPY || op == OP_REGCOPY ||
      op == OP_COPY4S || op == OP_COPY4Z)
    return kids_accepted(n, 1);
  if (op == OP_FNEGMPY_SUBSSS) return kids_accepted(n, 3);
  Select_Row row;
  // All the compares and the select are required whichever row applies. The four operands are yes,
  // no, left and right.
  if (select_row(op, row))
    return provided(OP_VFGTSS) && provided(OP_VFEQSS) && provided(OP_VIGT) && provided(OP_VUGT) &&
           provided(OP_VIEQ) && provided(OP_VSEL) && kids_accepted(n, 4);
  // The address operands are not walked, because load_form gives the vector load the same scalar
  // base and index.
  if (is_load(op)) {
    Mem_Access m;
    return describe_memory_access(n, m) && !(m.flags & MA_VOLATILE);
  }
  if (op == OP_ILDLIT) return n->kids.size() == 1 && value_literal(n->kids[0]);
  // These are accepted without walking their operands; build makes its own checks on them.
  return op == OP_FLDLIT || op == OP_VECTORTOSCALAR || op == OP_FSEL;
}

// Where a new node goes: before an instruction, at the end of the block of
// a block end.
CNode *place(CNode *anchor, INS *ins) {
  if (anchor->kind == NODE_END) return insert_at_end(anchor->bb, ins);
  return insert_before(anchor, ins);
}

// Right after node n: an instruction's next node, the start of a phi's
// block, the start of the entry block for a live-in value.
CNode *place_after(CNode *n, INS *ins) {
  if (n->kind == NODE_PHI) return insert_at_start(n->bb, ins);
  if (n->kind != NODE_INS) return insert_at_start(entry_block(), ins);
  BB_Info *b = n->bb;
  if ((size_t)n->order + 1 < b->nodes.size()) return insert_before(b->nodes[(size_t)n->order + 1], ins);
  return insert_at_end(b, ins);
}

// Builds the instruction only; the graph operands and use lists are set by finish. Each kid must
// have a TN, and the result must be a new TN because its definer is overwritten here.
INS *new_ins(int opcode, std::initializer_list<CNode *> kids, TN *result, const CNode *source) {
  INS *ins = Gen_INS((int)kids.size());
  ins->opcode = opcode;
  ins->source = source && source->kind == NODE_INS && source->insch ? source->insch->ins->source : nullptr;
  int i = 0;
  for (CNode *k : kids) ins->ops[i++] = k->tn;
  ins->result = result;
  result->definer = ins;
  return ins;
}

// The list must be the one given to new_ins, in the same order, or the graph and the instruction
// would disagree about the operands.
CNode *finish(CNode *c, std::initializer_list<CNode *> kids) {
  c->kids.assign(kids.begin(), kids.end());
  attach_uses(c);
  ctxt.optimisation_happens = true;
  return c;
}

// A scalar moved into element 0 (and every other) of a vector.
CNode *scalar_to_vector_after(CNode *n) {
  // The 4 is the element size in bytes. The live-in search in vectorise_operand recognises an
  // existing splat by this same operand pair.
  CNode *four = literal_leaf(4);
  return finish(place_after(n, new_ins(OP_SCALARTOVECTOR, {n, four}, new_vector_tn(), n)), {n, four});
}

// The value of r usable at `anchor`: r itself when its TN still holds it
// there, else a copy made right after r.
CNode *safe_copy(CNode *anchor, CNode *r) {
  // A null r comes straight back, so vectorise_operand can pass a failed result through.
  if (!r || value_available_at(r, anchor)) return r;
  TN *t = gen_tn_like(r->tn);
  CNode *c = place_after(r, new_copy_ins(t, r->tn));
  return finish(c, {r});
}

// Only two instructions are compared by position. With a phi or another kind of node involved, the
// answer is block dominance alone.
bool dominates_node(const CNode *a, const CNode *b) {
  if (a->kind == NODE_INS && b->kind == NODE_INS) return node_precedes(a, b);
  return dominates(a->bb, b->bb);
}

// Declared early because vectorise_operand, vectorise_insch_node and build call one another
// recursively.
CNode *vectorise_insch_node(CNode *dest, CNode *n);

// The splat of the 32-bit x made before n.
CNode *splat(CNode *at, int32_t x) { return new_vector_node(at, OP_VLDLIT, {literal_leaf(x)}, new_vector_tn()); }

CNode *vectorise_lit(CNode *lit, CNode *anchor) {
  if (trace()) trace_node("vectorise_lit", 0, lit);
  // A known value is splatted directly. Any other literal is first loaded into a scalar register,
  // then splatted with its own size as the element size.
  if (value_literal(lit)) return splat(anchor, lit->tn->value);
  CNode *x = new_vector_node(anchor, OP_ILDLIT, {lit}, New_TN(4, false, false));
  CNode *size = literal_leaf(lit->tn->size);
  return new_vector_node(anchor, OP_SCALARTOVECTOR, {x, size}, new_vector_tn());
}

// Recognises operations that only extend the low part of a word. The OP_RLINM case has shift 0 and
// a mask ending at bit 31: a mask start of 24 keeps the low 8 bits, and 16 keeps the low 16.
// vectorise_operand leaves these nodes as scalar code for their other users.
bool is_extension(const CNode *n) {
  switch (n->opcode) {
    case OP_COPY4S: case OP_COPY4Z: case OP_SEXT14: case OP_SEXT24: case OP_ZEXT14: case OP_ZEXT24: return true;
    case OP_RLINM:
      return word_tn(n) && n->kids.size() == 4 && value_literal(n->kids[1]) && n->kids[1]->tn->value == 0 &&
             value_literal(n->kids[2]) && n->kids[2]->tn->value <= 24 && value_literal(n->kids[3]) &&
             n->kids[3]->tn->value == 31;
    default: return false;
  }
}

CNode *generic_move(CNode *anchor, CNode *n) {
  if (trace()) {
    std::printf("vectorise_operand %s using s2v_op\n", n->kind == NODE_INS ? Op_Name(n->opcode) : "0");
    trace_node("dest", 0, anchor);
    trace_node("node", 0, n);
  }
  // Fallback for any node with a 4 or 8 byte TN: the scalar is computed as before and splatted
  // right after its definition. Other sizes give null.
  if (!n->tn || (n->tn->size != 4 && n->tn->size != 8)) return nullptr;
  CNode *x = n;
  // An 8 byte value is narrowed to one word first, by rounding to single for a float and by a
  // plain copy for an integer.
  if (n->tn->size == 8) {
    const bool flt = n->tn->flags & TN_FLOAT;
    TN *t = New_TN(4, flt, false);
    x = finish(place_after(n, new_ins(flt ? OP_FDTOS : OP_COPY, {n}, t, n)), {n});
  }
  CNode *r = scalar_to_vector_after(x);
  if (n->kind == NODE_INS) n->vector_equivalent = r;
  return r;
}

}  // namespace

// The flags hold the alignment as a power of two, so a field of 3 means 8 bytes. A missing TN or
// TN_UNALIGNED counts as 1, the weakest promise.
int access_alignment(const CNode *n) {
  if (!n->tn || (n->tn->flags & TN_UNALIGNED)) return 1;
  return 1 << ((n->tn->flags & TN_ALIGN_MASK) >> TN_ALIGN_SHIFT);
}

TN *new_vector_tn() {
  TN *t = New_TN(16, false, true);
  t->flags |= TN_VECTOR;
  return t;
}

// The node goes before the anchor, or at the end of the block when the anchor is a block end, so
// every kid must already hold its value at that point.
CNode *new_vector_node(CNode *anchor, int opcode, std::initializer_list<CNode *> kids, TN *result,
                       const CNode *source) {
  return finish(place(anchor, new_ins(opcode, kids, result, source)), kids);
}

CNode *machine_op_leaf(int mop) { return literal_leaf(mop); }

// Both sources are v, so a control index into either half of the source pair selects the same
// byte.
CNode *vector_splat_of(CNode *anchor, CNode *v, int element, int size) {
  CNode *control = leaf_node(vector_literal_tn(splat_control(size, element)));
  return new_vector_node(anchor, OP_VPERM, {v, v, control}, new_vector_tn());
}

// The operands after the vector are the element size, 4, and the index, 0. The new TN takes its
// float flag from like, so the result lands in the matching register class.
CNode *element_zero(CNode *anchor, CNode *v, const CNode *like) {
  TN *t = New_TN(4, (like->tn->flags & TN_FLOAT) != 0, false);
  return new_vector_node(anchor, OP_VECTORTOSCALAR, {v, literal_leaf(4), literal_leaf(0)}, t, like);
}

// The field can still point at a node that has since been freed, so read it through this function
// and not directly.
CNode *vector_equivalent(const CNode *n) {
  CNode *e = n->vector_equivalent;
  return e && e->kind != NODE_FREE ? e : nullptr;
}

void clear_vector_equivalents() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *n : ctxt.blocks[i].nodes) n->vector_equivalent = nullptr;
}

bool not_vector_candidate(const CNode *n) {
  return n->kind == NODE_LIT || n->kind == NODE_LIVE_IN || !word_tn(n);
}

// A yes is not a promise that build succeeds: a literal second operand of an add is accepted here
// but refused there, and vectorise_operand then splats the scalar result. The root has no parent,
// so the loop test in accept does not apply to it.
bool can_vectorise_node(CNode *n) {
  if (!word_tn(n)) return false;
  marks.clear();
  const bool ok = accept(n, nullptr);
  marks.clear();
  return ok;
}

// Returns a vector node with the value of n in element 0, usable at anchor, or null when no route
// works. Literals are splatted, instructions are rebuilt in vector form, live-ins are splatted in
// the entry block, and phis stay scalar and are moved after their block's start.
CNode *vectorise_operand(CNode *anchor, CNode *n) {
  CNode *r = nullptr;
  if (n->kind == NODE_LIT) {
    r = vectorise_lit(n, anchor);
  } else if (n->kind == NODE_INS) {
    if (optimisation_allowed(T_VMX_EQUIVALENT)) {
      optimisation_done(n, T_VMX_EQUIVALENT, __LINE__);
      // The vector form is built beside n, not at the anchor, so its operands are read where n
      // read them. The safe_copy at the end covers a TN that is redefined before the anchor.
      r = vectorise_insch_node(anchor, n);
      if (trace() && r) trace_node("vectorise_insch result", 0, r);
      // Other users of n read element 0 of the vector result.
      if (r && n->users.size() > 1 && n->opcode != OP_VECTORTOSCALAR && r->opcode != OP_SCALARTOVECTOR &&
          r->opcode != OP_SCALARTOVECTOR8 && dominates_node(r, n) && word_tn(n) && !is_extension(n))
      {
        // Rewriting n in place keeps its users and drops the duplicate scalar work. The result
        // must come before n and must not be a splat, since a splat made by generic_move is itself
        // computed from n and the two would depend on each other.
        rebuild_node(n, OP_VECTORTOSCALAR, {r, literal_leaf(4), literal_leaf(0)}, "vectortoscalar");
        // The extension flags described the replaced instruction and do not carry over to an
        // element read from a vector.
        n->flags &= ~(NF_SIGN_EXTENDED | NF_ZERO_EXTENDED);
      }
    }
  } else if (n->kind == NODE_LIVE_IN) {
    if (optimisation_allowed(T_VMX_EQUIVALENT)) {
      optimisation_done(n, T_VMX_EQUIVALENT, __LINE__);
      BB_Info *e = entry_block();
      for (CNode *c : e->nodes) {
        // The search stops at the anchor, because a splat further down the entry block is not yet
        // computed there.
        if (c == anchor) break;
        if (c->opcode == OP_SCALARTOVECTOR && c->kids.size() == 2 && c->kids[0] == n && value_literal(c->kids[1]) &&
            c->kids[1]->tn->value == 4) {
          r = c;
          break;
        }
      }
      if (!r) {
        CNode *four = literal_leaf(4);
        r = finish(insert_at_start(e, new_ins(OP_SCALARTOVECTOR, {n, four}, new_vector_tn(), nullptr)), {n, four});
      }
      if (trace()) trace_node("vectorised formal", 0, r);
    }
  } else if (n->kind == NODE_PHI) {
    if (trace()) trace_node("vectorising phi", 0, n);
    // A phi with one operand merges nothing, so the operand is used in its place.
    if (n->kids.size() == 1 && n->kids[0]) {
      r = vectorise_operand(anchor, n->kids[0]);
    } else {
      CNode *e = vector_equivalent(n);
      // The recorded equivalent is reused only if it is a full 16 byte vector computed on every
      // path to the anchor.
      if (e && e->kind != NODE_LIVE_IN && e != anchor && e->tn->size == 16 && dominates_node(e, anchor)) {
        r = e;
      } else if (word_tn(n)) {
        r = scalar_to_vector_after(n);
        n->vector_equivalent = r;
      }
      if (trace() && r) trace_node("vectorise phi result", 0, r);
    }
  }
  // Reached when the gate refused, when build returned null, or when a phi is not 4 bytes wide.
  if (!r) r = generic_move(anchor, n);
  return safe_copy(anchor, r);
}

namespace {

// The amount of a vector shift by a constant: the low five bits of each
// element count, so an amount above 15 is splatted as amount - 32 (which
// one splat-immediate makes).
CNode *shift_amount(CNode *at, int s) { return splat(at, s <= 15 ? s : s - 32); }

CNode *load_form(CNode *n) {
  Mem_Access m;
  // A volatile or undescribed access stays scalar, so that its width and count are not changed.
  if (!describe_memory_access(n, m) || (m.flags & MA_VOLATILE) || n->kids.empty()) return nullptr;
  int element = OP_LOADV4, shift = 0, size = 4;
  bool sign = false;
  switch (n->opcode) {
    case OP_LOAD: break;
    case OP_LOADBYTE: sign = true; [[fallthrough]];
    case OP_LOADUBYTE: element = OP_LOADV1, shift = 24, size = 1; break;
    case OP_LOADHALF: sign = true; [[fallthrough]];
    case OP_LOADUHALF: element = OP_LOADV2, shift = 16, size = 2; break;
    default: return nullptr;
  }
  TN *t = new_vector_tn();
  // The memory description and alignment are copied from the scalar load, so the new load still
  // says what it accesses.
  t->flags |= TN_LOAD | (n->tn->flags & (TN_XTN | TN_ALIGN_MASK));
  if (n->tn->flags & TN_XTN) t->xtn = n->tn->xtn;
  // The alignment needed is that of the element: a halfword load known to be 2-aligned uses
  // OP_LOADV2, one aligned to 1 becomes OP_LOADQUAD marked TN_UNALIGNED. A byte load always
  // passes, since the alignment is at least 1.
  const bool aligned = access_alignment(n) >= size;
  if (!aligned) t->flags |= TN_UNALIGNED;
  CNode *base = n->kids[0];
  CNode *l = n->kids.size() > 1 ? new_vector_node(n, aligned ? element : OP_LOADQUAD, {base, n->kids[1]}, t, n)
                                 : new_vector_node(n, aligned ? element : OP_LOADQUAD, {base}, t, n);
  request_vector(n);
  if (!shift) return l;
  // The element sits in the high bytes of word 0: shifted down, with the
  // sign for the signed loads.
  return new_vector_node(n, sign ? OP_VASHR : OP_VLSHR, {l, shift_amount(n, shift)}, new_vector_tn());
}

// Bit 0 is the most significant, as in rlwinm. Masks that wrap round (mb > me) are refused. Plain
// shifts and a plain mask are tried before the general rotate and mask.
CNode *rotate_form(CNode *n, CNode *a) {
  if (n->kids.size() != 4 || !value_literal(n->kids[1]) || !value_literal(n->kids[2]) || !value_literal(n->kids[3]))
    return nullptr;
  const int sh = n->kids[1]->tn->value & 31, mb = n->kids[2]->tn->value, me = n->kids[3]->tn->value;
  if (mb > me || mb < 0 || me > 31) return nullptr;
  // Ones from bit mb to bit me. For mb 16 and me 23 the first shift is 24, giving 0xff, and the
  // second is 8, giving 0xff00.
  const uint32_t mask = (0xffffffffu >> (mb + 31 - me)) << (31 - me);
  // A right shift in disguise: sh 24, mb 8, me 31 is a logical shift right by 8.
  if ((32 - sh) % 32 == mb && me == 31) return new_vector_node(n, OP_VLSHR, {a, shift_amount(n, (32 - sh) % 32)}, new_vector_tn());
  // A left shift: sh 8, mb 0, me 23 clears the low 8 bits that the rotate would have filled.
  if (mb == 0 && sh + me == 31) return new_vector_node(n, OP_VLSHL, {a, shift_amount(n, sh)}, new_vector_tn());
  if (sh == 0) return new_vector_node(n, OP_VBAND, {a, splat(n, (int32_t)mask)}, new_vector_tn());
  if (!provided(OP_VROTL)) return nullptr;
  CNode *r = new_vector_node(n, OP_VROTL, {a, splat(n, sh < 16 ? sh : sh - 32)}, new_vector_tn());
  if (mb == 0 && me == 31) return r;
  return new_vector_node(n, OP_VBAND, {r, splat(n, (int32_t)mask)}, new_vector_tn());
}

// INT32_MIN and INT32_MAX are taken as unknown bounds, so a range that touches either is refused
// even when it is real.
bool within(const CNode *k, int32_t lo, int32_t hi) {
  return k && k->min != INT32_MIN && k->max != INT32_MAX && k->min >= lo && k->max <= hi;
}

CNode *multiply_form(CNode *n, CNode *a, CNode *b) {
  auto v = [&](int op, std::initializer_list<CNode *> kids) { return new_vector_node(n, op, kids, new_vector_tn()); };
  // Cheapest form first: a full word multiply, then one halfword multiply when the ranges of the
  // scalar operands prove both fit, then the five-step sequence below.
  if (provided(OP_VIMPY)) return v(OP_VIMPY, {a, b});
  const CNode *k0 = n->kids[0], *k1 = n->kids[1];
  if (n->opcode == OP_UMPY && within(k0, 0, 0xffff) && within(k1, 0, 0xffff)) return v(OP_VUMPY2, {a, b});
  if (n->opcode == OP_IMPY && within(k0, -0x8000, 0x7fff) && within(k1, -0x8000, 0x7fff)) return v(OP_VIMPY2, {a, b});
  if (!provided(OP_VROTL)) return nullptr;
  // Low halves multiplied, plus the two cross products shifted up.
  CNode *h = splat(n, -16), *z = splat(n, 0);
  // Rotating b by 16 swaps its halves, so the dot product pairs each high half with the other
  // operand's low half. For a = 0x00020003 and b = 0x00040005 the low product is 3*5 = 15, the
  // cross sum is 2*5 + 3*4 = 22, and the result is 0x0016000f. The product of the two high halves
  // lies above bit 31 and is left out.
  CNode *r = v(OP_VROTL, {b, h});
  CNode *p = v(OP_VUMPY2, {a, b});
  CNode *q = v(n->opcode == OP_UMPY ? OP_VUDOT2 : OP_VIDOT2, {a, r, z});
  CNode *s = v(OP_VLSHL, {q, h});
  return v(OP_VUADD, {s, p});
}

// Emits the vector form of n just before n and returns its last node, or null if there is none.
// Operands go through vectorise_operand, so a whole expression is converted from the leaves
// upwards.
CNode *build(CNode *n) {
  const int op = n->opcode;
  auto V = [&](size_t k) { return k < n->kids.size() && n->kids[k] ? vectorise_operand(n, n->kids[k]) : nullptr; };
  // Returns null if any operand is null, so a failure inside a nested step passes outwards without
  // a check in every case.
  auto v = [&](int vop, std::initializer_list<CNode *> kids) {
    for (CNode *k : kids)
      if (!k) return (CNode *)nullptr;
    return new_vector_node(n, vop, kids, new_vector_tn());
  };
  if (const int vop = two_operand_form(op)) {
    if (n->kids.size() != 2 || !n->kids[0] || !n->kids[1]) return nullptr;
    // The vector operations take no immediate: a literal operand refuses.
    if (n->kids[1]->kind == NODE_LIT) return nullptr;
    CNode *a = V(0);
    return v(vop, {a, V(1)});
  }
  // The elements are 32 bits wide, so a conversion from a wider operand is refused.
  if (const int vop = conversion_form(op)) return word_tn(n->kids[0]) ? v(vop, {V(0)}) : nullptr;
  switch (op) {
    case OP_BNAND: {
      CNode *t = v(OP_VBAND, {V(0), V(1)});
      // NOR of a value with itself is its complement, which turns the AND into NAND.
      return v(OP_VBNOR, {t, t});
    }
    case OP_BORN: case OP_BXORN: {
      CNode *a = V(0), *b = V(1);
      CNode *t = v(OP_VBNOR, {b, b});
      return v(op == OP_BORN ? OP_VBOR : OP_VBXOR, {a, t});
    }
    case OP_BNOT:
      if (provided(OP_VBNOT)) return v(OP_VBNOT, {V(0)});
      return v(OP_VBXOR, {splat(n, -1), V(0)});
    case OP_INEGATE: return v(OP_VISUB, {splat(n, 0), V(0)});
    // Flipping the sign bit also negates zero correctly, where subtracting from zero would give +0
    // for +0.
    case OP_FNEGATESS: return v(OP_VBXOR, {splat(n, (int32_t)0x80000000u), V(0)});
    case OP_FMPYSSS:
      if (provided(OP_VFMPYSSS)) return v(OP_VFMPYSSS, {V(0), V(1)});
      if (provided(OP_VFMPY_ADDSSS)) return v(OP_VFMPY_ADDSSS, {V(0), V(1), splat(n, 0)});
      return nullptr;
    case OP_FNEGMPY_SUBSSS:
      if (!provided(OP_VFNEGMPY_SUBSSS)) return nullptr;
      return v(OP_VFNEGMPY_SUBSSS, {V(0), V(1), V(2)});
    case OP_SEXT14: case OP_SEXT24: {
      // Moves the sign bit of the byte or halfword to the top and shifts back arithmetically: byte
      // 0x80 becomes 0x80000000, then 0xffffff80.
      const int s = op == OP_SEXT14 ? 24 : 16;
      CNode *t = v(OP_VLSHL, {V(0), shift_amount(n, s)});
      return v(OP_VASHR, {t, shift_amount(n, s)});
    }
    case OP_ZEXT14: return v(OP_VBAND, {V(0), splat(n, 0xff)});
    case OP_ZEXT24: return v(OP_VBAND, {V(0), splat(n, 0xffff)});
    case OP_RLINM: {
      CNode *a = V(0);
      return a ? rotate_form(n, a) : nullptr;
    }
    case OP_IMPY: case OP_UMPY: {
      if (n->kids.size() != 2 || !n->kids[0] || !n->kids[1]) return nullptr;
      CNode *a = V(0), *b = V(1);
      return a && b ? multiply_form(n, a, b) : nullptr;
    }
    case OP_FSEL: {
      if (!optimisation_allowed(T_VMX_EQUIVALENT)) return nullptr;
      optimisation_done(n, T_VMX_EQUIVALENT, __LINE__);
      CNode *a = V(0), *b = V(1), *c = V(2);
      // The mask is all ones where a >= 0 and selects b there. A NaN compares false and gives c,
      // as the scalar select does.
      CNode *m = v(OP_MACHINE, {machine_op_leaf(MOP_vcmpgefp), a, splat(n, 0)});
      return v(OP_VSEL, {c, b, m});
    }
    case OP_ILDLIT: case OP_FLDLIT:  // an OP_FLDLIT may carry the read-only data base
      if (literal_value_kids(n) != 1 || !value_literal(n->kids[0]))
        return nullptr;
      return splat(n, n->kids[0]->tn->value);
    case OP_COPY: case OP_REGCOPY: case OP_COPY4S: case OP_COPY4Z: return v(OP_COPY, {V(0)});
    case OP_VECTORTOSCALAR: {
      if (n->kids.size() != 3 || !n->kids[0] || !value_literal(n->kids[1]) || !value_literal(n->kids[2])) return nullptr;
      const int s = n->kids[1]->tn->value, i = n->kids[2]->tn->value;
      // The index must lie within 16 bytes: size 2 allows 0 to 7.
      if ((s != 1 && s != 2 && s != 4) || i < 0 || i >= 16 / s || !n->kids[0]->tn || n->kids[0]->tn->size != 16)
        return nullptr;
      CNode *src = safe_copy(n, n->kids[0]);
      CNode *p = vector_splat_of(n, src, i, s);
      if (s == 4) return p;
      // The splat fills each word with copies of the byte or halfword, so the shift leaves one,
      // zero-extended: 0xabababab becomes 0xab.
      return v(OP_VLSHR, {p, shift_amount(n, s == 1 ? 24 : 16)});
    }
    default: break;
  }
  Select_Row row;
  if (select_row(op, row)) {
    if (n->kids.size() != 4) return nullptr;
    CNode *left = V(2), *right = V(3);
    CNode *m = row.swap_operands ? v(row.compare, {right, left}) : v(row.compare, {left, right});
    CNode *no = V(1), *yes = V(0);
    // OP_VSEL takes its second operand where the mask is ones. For signed left < right with 3 and
    // 5, the swapped compare 5 > 3 gives ones and picks yes. For left <= right, 3 > 5 gives zeros,
    // and the swapped arms again pick yes.
    return row.swap_arms ? v(OP_VSEL, {yes, no, m}) : v(OP_VSEL, {no, yes, m});
  }
  if (is_load(op)) return load_form(n);
  return nullptr;
}

CNode *vectorise_insch_node(CNode *dest, CNode *n) {
  ctxt.optimisation_happens = true;
  if (n->kind != NODE_INS || !word_tn(n)) return nullptr;
  if (CNode *e = vector_equivalent(n)) {
    const BB_Info *at = dest->kind == NODE_INS || dest->kind == NODE_END ? dest->bb : entry_block();
    // The earlier vector is reused only if its TN still holds that node's value at dest; otherwise
    // the vector form is built again.
    if (e->kind == NODE_INS && e->tn->size == 16 && dominates(e->bb, at) && reaching_def(dest, e->tn, false) == e)
      return e;
  }
  n->vector_equivalent = nullptr;
  CNode *r = build(n);
  // A null is recorded too; generic_move then replaces it with the splat it makes, so later users
  // find that splat through vector_equivalent.
  n->vector_equivalent = r;
  return r;
}

}  // namespace
