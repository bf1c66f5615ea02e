// Intrinsics of machine operations as operations of the optimiser's own;
// the literal load-high set-up.
#include "cor/ssa/ssa_intrinsics.h"

#include <cstdint>
#include <cstring>

#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/be_types.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_permutes.h"
#include "pwr/cor/mop_codes.h"

namespace {

// Machine operations, whose first operand is a literal naming the operation, are replaced by
// opcodes the optimiser can reason about, through tables or through code for single cases. The
// work is done at two levels: convert_memory_intrinsic swaps the instruction under a node and
// leaves the node's kids null, while convert_intrinsic and literal_vector_offset need the kids in
// place and go through rebuild_node. Each rewrite first asks optimisation_allowed with one of the
// numbers below and reports the same number to optimisation_done. A separate walk over the blocks
// splits literals too large for a 16-bit displacement. A function that returns false has left its
// node as it was.
constexpr int T_CONSTANT_P = 174;
constexpr int T_CONVERT_INTRINSIC = 179;
constexpr int T_LVSL_CONSTANT = 181;
constexpr int T_LOAD_LITERAL_OFFSET = 131;
constexpr int T_STORE_LITERAL_OFFSET = 141;
constexpr int T_ADJUST_OFFSET = 438;
constexpr int T_LOADHI_LITERAL = 439;

// The same list is included once per table, each time with another macro defined, so a line in the
// list lands in the table of the macro it uses.
struct Op_Row {
  int mop, opcode;
};
constexpr Op_Row op_rows[] = {
#define INTRINSIC_OP(mop, op) {mop, op},
#include "cor/ssa/intrinsic_ops.def"
};
constexpr Op_Row convert_rows[] = {
#define INTRINSIC_CONVERT(mop, op) {mop, op},
#include "cor/ssa/intrinsic_ops.def"
};
constexpr Op_Row memory_rows[] = {
#define INTRINSIC_MEMORY(mop, op) {mop, op},
#include "cor/ssa/intrinsic_ops.def"
};
// The control is text: two hex digits for each of the 16 bytes, so it must hold at least 32
// digits, as convert_intrinsic reads that many without checking the length.
struct Permute_Row {
  int mop;
  const char *control;
};
constexpr Permute_Row permute_rows[] = {
#define INTRINSIC_PERMUTE(mop, control) {mop, control},
#include "cor/ssa/intrinsic_ops.def"
};

// The row of a machine operation in one of the tables, or null.
template <typename Row, size_t N>
const Row *row_of(const Row (&rows)[N], int mop) {
  // Linear search, so with two rows for one operation the earlier one wins.
  for (const Row &r : rows)
    if (r.mop == mop) return &r;
  return nullptr;
}
const Op_Row *op_row(int mop) { return row_of(op_rows, mop); }
const Op_Row *convert_row(int mop) { return row_of(convert_rows, mop); }
const Op_Row *memory_row(int mop) { return row_of(memory_rows, mop); }
const Permute_Row *permute_row(int mop) { return row_of(permute_rows, mop); }

// Both flags are required: a literal without a value has no number in tn->value to read.
bool value_leaf(const CNode *n) {
  return n && n->kind == NODE_LIT && (n->tn->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE);
}

// Gives -1 for a null instruction, another opcode or a first operand that is not a literal with a
// value, so callers must test for a negative result before they use the code.
int machine_operation(const INS *ins) {
  if (!ins || (ins->opcode != OP_MACHINE && ins->opcode != OP_VMACHINE) || ins->count < 1 || !ins->ops[0]) return -1;
  const TN *m = ins->ops[0];
  return (m->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE) ? (int)m->value : -1;
}

bool splat_operation(int mop) { return mop == MOP_vspltb || mop == MOP_vsplth || mop == MOP_vspltw; }
bool splat_immediate(int mop) { return mop == MOP_vspltisb || mop == MOP_vspltish || mop == MOP_vspltisw; }

// An operand past the end reads as null, which lets callers fetch operands first and check the
// count later.
CNode *kid(const CNode *c, size_t i) { return i < c->kids.size() ? c->kids[i] : nullptr; }

CNode *control_leaf(const Vec_Bytes &bytes) { return leaf_node(vector_literal_tn(bytes)); }

// A known 32-bit value: a literal leaf or the literal load of one.
bool known_value(const CNode *n, int32_t &v) {
  if (range_constant(n, v)) return true;
  // Looks through one literal load, and only a 4-byte integer one; a float or vector load of the
  // same literal is not a 32-bit number.
  if (n && n->kind == NODE_INS && n->opcode == OP_ILDLIT && n->kids.size() == 1 && n->tn && n->tn->size == 4 &&
      !(n->tn->flags & (TN_FLOAT | TN_VECTOR)))
    n = n->kids[0];
  if (!value_leaf(n)) return false;
  v = n->tn->value;
  return true;
}

// The 16 consecutive byte numbers from `shift`, when lvsl/lvsr reads an
// address whose low four bits are known.
bool lvs_shift(const CNode *c, int mop, int &shift) {
  CNode *a = kid(c, 1), *b = kid(c, 2);
  int32_t v, w;
  if (!a || !b) return false;
  if (known_value(a, v) && known_value(b, w)) {
    // The sum is unsigned so that it may wrap, which leaves the low four bits right. For 0x1004 +
    // 9 they are 13: lvsl starts at byte 13, lvsr at 16 - 13 = 3. With low bits 0, lvsr starts at
    // 16, not 0.
    const int low = (int)((uint32_t)v + (uint32_t)w) & 0xf;
    shift = mop == MOP_lvsl ? low : 16 - low;
    return true;
  }
  // At most one operand is known here, and the swap puts it in b. The other must have four low
  // bits that are known to be zero, so no carry can come from it and b alone decides the shift.
  if (known_value(a, v)) std::swap(a, b);
  if (a->bits_mask & 0xf) return false;
  int64_t low;
  // Masking also serves negative offsets: -4 gives 12, the low bits of an aligned address minus 4.
  if (known_value(b, v)) low = v & 0xf;
  else if ((b->bits_mask & 0xf) == 0) low = 0;
  else return false;
  shift = mop == MOP_lvsl ? (int)low : 16 - (int)low;
  return true;
}

}  // namespace

// The vector unit's loads and stores: the memory steps take a machine
// operation as one that may read and write any memory, and the volatile
// mark the IR builder gives them keeps them in place.
bool vmx_memory_operation(int mop) {
  switch (mop) {
    case MOP_lvx: case MOP_lvxl: case MOP_lvebx: case MOP_lvehx: case MOP_lvewx: case MOP_stvx: case MOP_stvxl:
    case MOP_stvebx: case MOP_stvehx: case MOP_stvewx:
      return true;
    default:
      return false;
  }
}

bool intrinsic_admitted(const INS *ins) {
  const int mop = machine_operation(ins);
  // Has to come before the next test, which turns away volatile results and OP_VMACHINE, the form
  // that stores take in convert_memory_intrinsic.
  if (mop >= 0 && vmx_memory_operation(mop) && ins->result && (ins->result->flags & TN_VOLATILE)) return true;
  if (mop < 0 || ins->opcode != OP_MACHINE || !ins->result || (ins->result->flags & (TN_VOLATILE | TN_DUMMY)))
    return false;
  // The vector unit's operations and predicates: those that touch memory
  // or the stream and status registers come marked volatile, or with no
  // value, from the IR builder; the rest compute their result alone.
  const bool vmx = (mop >= MOP_vaddubs && mop <= MOP_stvewx) || (mop >= MAC_VEC_ABS_B && mop <= MAC_VEC_ANY_NUMERIC_FP_PRED);
  // MOP_ccsrc reads the CR6 field of the record-form compare it names.
  return vmx || op_row(mop) || mop == MOP_cntlzw || mop == MOP_ccsrc || mop == MOP_constant_p;
}

// Runs on the instruction, not on the kids: the replacement takes over the old result, and the
// node's kids are sized anew but left null, to be filled from the new operands before anyone reads
// them.
bool convert_memory_intrinsic(CNode *c) {
  INS *old = c->insch ? c->insch->ins : nullptr;
  const int mop = machine_operation(old);
  const Op_Row *r = mop >= 0 ? memory_row(mop) : nullptr;
  if (!r || !old->result || !ctrl_num(CTRL_optintrinsics)) return false;
  const bool store = old->opcode == OP_VMACHINE;
  // A load has the operation and two address operands; a store has the value to be stored between
  // them, hence 4. A load whose result is not a full 16-byte vector is left alone.
  if (old->count != (store ? 4 : 3) || (!store && old->result->size != 16)) return false;
  // An access through a pointer to volatile keeps its place.
  const ND *tree = old->source;
  // The operand types are known only from the source tree, so without one a volatile pointer can't
  // be ruled out and the access stays a machine operation.
  if (!tree || (tree->opcode != OP_MACHINE && tree->opcode != OP_VMACHINE)) return false;
  for (uint32_t i = 1; i < tree->nkids; ++i) {
    const TY *t = Tree_TY(Kid(tree, i));
    if (t && t->kind == KIND_POINTER && TY_pointee(t) && TY_is_volatile(TY_pointee(t))) return false;
  }
  if (!optimisation_allowed(T_CONVERT_INTRINSIC)) return false;
  // One operand fewer, because the opcode now says what the operation literal said.
  INS *ins = Gen_INS(old->count - 1);
  ins->opcode = r->opcode;
  ins->source = old->source;
  ins->result = old->result;
  // The result is shared with the old instruction, so its definer must follow, or it would point
  // at an instruction no longer in the block.
  if (ins->result->definer == old) ins->result->definer = ins;
  // The address is the sum of the two operands: a literal goes second,
  // where the code generator looks for a displacement.
  TN *first = old->ops[store ? 2 : 1], *second = old->ops[store ? 3 : 2];
  // For example, operands (16, r) become (r, 16).
  if (first && (first->flags & (TN_LIT | TN_HAS_VALUE)) == (TN_LIT | TN_HAS_VALUE)) std::swap(first, second);
  int k = 0;
  if (store) ins->ops[k++] = old->ops[1];
  ins->ops[k++] = first;
  ins->ops[k++] = second;
  c->insch->ins = ins;
  c->opcode = ins->opcode;
  c->kids.assign((size_t)ins->count, nullptr);
  // The machine operation was volatile to stay in place; the load or store
  // is ordered by what its memory record says it touches.
  ins->result->flags &= ~(uint32_t)TN_VOLATILE;
  optimisation_done(c, T_CONVERT_INTRINSIC, __LINE__);
  return true;
}

// Tidies the address of a vector access that adds a loaded literal. A zero is put in as a plain
// literal, needing no register; another constant keeps its register but moves to second place.
bool literal_vector_offset(CNode *c) {
  if (c->kind != NODE_INS) return false;
  const bool store = c->opcode == OP_STOREQUAD || c->opcode == OP_STOREV1 || c->opcode == OP_STOREV2 ||
                     c->opcode == OP_STOREV4;
  if (!store && c->opcode != OP_LOADQUAD && c->opcode != OP_LOADV && c->opcode != OP_LOADVR) return false;
  const size_t f = store ? 1 : 0;
  if (c->kids.size() != f + 2 || (c->flags & NF_VOLATILE)) return false;
  for (size_t i = f; i < f + 2; ++i) {
    // The index expression names the other address operand: 1 - i for a load, 3 - i for a store,
    // whose kid 0 is the value. When both are constants nothing is done.
    CNode *k = c->kids[i], *other = c->kids[2 * f + 1 - i];
    if (!k || k->kind != NODE_INS || k->opcode != OP_ILDLIT || k->kids.size() != 1 || !value_leaf(k->kids[0]) ||
        !k->tn || k->tn->size != 4 || !other || other->kind == NODE_LIT ||
        (other->kind == NODE_INS && other->opcode == OP_ILDLIT))
      continue;
    // Another constant stays in its register (one for every access that
    // adds it), second.
    CNode *second = k->kids[0]->tn->value == 0 ? k->kids[0] : k;
    // Already in the wanted order. Without this test every call would rebuild the node and report
    // a change.
    if (second == k && i == f + 1) return false;
    const int t = store ? T_STORE_LITERAL_OFFSET : T_LOAD_LITERAL_OFFSET;
    if (!optimisation_allowed(t)) return false;
    optimisation_done(c, t, __LINE__);
    if (store) rebuild_node(c, c->opcode, {c->kids[0], other, second});
    else rebuild_node(c, c->opcode, {other, second});
    return true;
  }
  return false;
}

// Expects the operands as kids, with the operation literal as kid 0. The operand count is checked
// in most cases before a rewrite, since the new opcode has no place for extra operands.
bool convert_intrinsic(CNode *c) {
  if (c->kind != NODE_INS || c->opcode != OP_MACHINE || !value_leaf(kid(c, 0))) return false;
  const int mop = (int)c->kids[0]->tn->value;
  CNode *k1 = kid(c, 1), *k2 = kid(c, 2), *k3 = kid(c, 3);
  // __builtin_constant_p left by -Xdelayconstp: answered now, with or
  // without -Xoptintrinsics.
  if (mop == MOP_constant_p) {
    if (c->kids.size() != 2 || !c->tn || c->tn->size != 4 || !optimisation_allowed(T_CONSTANT_P)) return false;
    int32_t v;
    // The answer is final: a value not constant at this point gives 0, and since the node becomes
    // a literal load, later folding of the operand can't change it.
    const bool known = k1 && const32(k1, v);
    optimisation_done(c, T_CONSTANT_P, __LINE__);
    rebuild_node(c, OP_ILDLIT, {leaf_node(Gen_Lit_TN(known ? 1 : 0, 4))});
    return true;
  }
  if (!ctrl_num(CTRL_optintrinsics)) return false;
  const bool vector16 = c->tn->size == 16;
  if (const Op_Row *r = op_row(mop)) {
    if (!optimisation_allowed(T_CONVERT_INTRINSIC)) return false;
    optimisation_done(c, T_CONVERT_INTRINSIC, __LINE__);
    // The first null operand ends the list. Operands after the third are not carried over, so an
    // operation in this table can have at most three.
    if (!k1) rebuild_node(c, r->opcode, {});
    else if (!k2) rebuild_node(c, r->opcode, {k1});
    else if (!k3) rebuild_node(c, r->opcode, {k1, k2});
    else rebuild_node(c, r->opcode, {k1, k2, k3});
    return true;
  }
  if (const Op_Row *r = convert_row(mop)) {
    // The one-operand form has no room for the second operand, so only a literal zero there may be
    // dropped.
    if (!value_leaf(k2) || k2->tn->value != 0 || c->kids.size() != 3 || !vector16 ||
        !optimisation_allowed(T_CONVERT_INTRINSIC))
      return false;
    optimisation_done(c, T_CONVERT_INTRINSIC, __LINE__);
    rebuild_node(c, r->opcode, {k1});
    return true;
  }
  Vec_Bytes control{};
  bool permute = false;
  if (const Permute_Row *r = permute_row(mop)) {
    for (int i = 0; i < 16; ++i) {
      // The third byte ends the string for strtol; the digits "1f" give control byte 31.
      const char pair[3] = {r->control[2 * i], r->control[2 * i + 1], 0};
      control[(size_t)i] = (uint8_t)std::strtol(pair, nullptr, 16);
    }
    permute = k1 && k2 && c->kids.size() == 3;
  } else if (splat_operation(mop) && value_leaf(k2) && c->kids.size() == 3) {
    const int size = mop == MOP_vspltb ? 1 : mop == MOP_vsplth ? 2 : 4;
    control = splat_control(size, (int)k2->tn->value);
    // The element number was read from k2 on the line before, so k2 may now be overwritten. The
    // permute then gets the same vector as both inputs.
    k2 = k1;
    permute = true;
  } else if (mop == MOP_vsldoi && k1 && k2 && value_leaf(k3) && c->kids.size() == 4) {
    // Only the low four bits count, so the shift stays within 0 to 15.
    control = shift_control((int)(k3->tn->value & 0xf));
    permute = true;
  }
  if (permute) {
    if (!vector16 || !optimisation_allowed(T_CONVERT_INTRINSIC)) return false;
    optimisation_done(c, T_CONVERT_INTRINSIC, __LINE__);
    rebuild_node(c, OP_VPERM, {k1, k2, control_leaf(control)});
    return true;
  }
  if (splat_immediate(mop) && value_leaf(k1) && c->kids.size() == 2) {
    // The instruction's 5-bit signed immediate, spread over the element.
    const int32_t s = (int32_t)((uint32_t)k1->tn->value << 27) >> 27;
    // One 32-bit word can hold the pattern, as each element size divides it. An immediate of 31 is
    // -1 and gives 0xffffffff for all three sizes; 16 is -16 and gives 0xf0f0f0f0 for bytes,
    // 0xfff0fff0 for halfwords and 0xfffffff0 for words.
    const uint32_t word = mop == MOP_vspltisb ? ((uint32_t)s & 0xff) * 0x01010101u
                          : mop == MOP_vspltish ? ((uint32_t)s & 0xffff) * 0x00010001u
                                                : (uint32_t)s;
    if (!vector16 || !optimisation_allowed(T_CONVERT_INTRINSIC)) return false;
    optimisation_done(c, T_CONVERT_INTRINSIC, __LINE__);
    rebuild_node(c, OP_VLDLIT, {leaf_node(Gen_Lit_TN((int32_t)word, 4))});
    return true;
  }
  // Matches only when the operand is a copy of a 4-byte integer; the new operation then reads the
  // copy's source directly.
  if (mop == MOP_cntlzw && c->tn->size == 4 && k1 && k1->kind == NODE_INS && k1->opcode == OP_COPY &&
      k1->kids.size() == 1 && k1->kids[0] && k1->kids[0]->tn && k1->kids[0]->tn->size == 4 &&
      !(k1->kids[0]->tn->flags & (TN_FLOAT | TN_VECTOR)) && c->kids.size() == 2) {
    if (!optimisation_allowed(T_CONVERT_INTRINSIC)) return false;
    optimisation_done(c, T_CONVERT_INTRINSIC, __LINE__);
    rebuild_node(c, OP_LEAD0, {k1->kids[0]});
    return true;
  }
  int shift = 0;
  // With low address bits of 4, lvsl becomes the literal bytes 4 to 19 and lvsr the bytes 12 to
  // 27.
  if ((mop == MOP_lvsl || mop == MOP_lvsr) && vector16 && c->kids.size() == 3 && lvs_shift(c, mop, shift)) {
    if (!optimisation_allowed(T_LVSL_CONSTANT)) return false;
    optimisation_done(c, T_LVSL_CONSTANT, __LINE__);
    rebuild_node(c, OP_VLDLIT, {control_leaf(shift_control(shift))});
    return true;
  }
  return false;
}

void convert_literal_loadhi_to_ildlit() {
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB_Info &b = ctxt.blocks[i];
    // The walk goes by index and reads the size each time, because insert_before below adds a node
    // ahead of the current one.
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *n = b.nodes[j];
      if (n->kind != NODE_INS || (n->flags & NF_VOLATILE)) continue;
      if (n->opcode == OP_LOADHI && n->kids.size() == 1 && value_leaf(n->kids[0])) {
        if (!optimisation_allowed(T_LOADHI_LITERAL)) continue;
        // The high half as addis sets it: one more when the low half,
        // added later as a signed number, is negative.
        const uint32_t v = (uint32_t)n->kids[0]->tn->value;
        // 0x12348000 gives 0x12350000, to which the low half adds -0x8000; 0x12347fff gives
        // 0x12340000. Unsigned arithmetic lets 0xffff8000 wrap to 0, which is right, as the low
        // half alone then makes the value.
        const uint32_t high = (v & 0xffff0000u) + 2 * (v & 0x8000u);
        optimisation_done(n, T_LOADHI_LITERAL, __LINE__);
        rebuild_node(n, OP_ILDLIT, {leaf_node(Gen_Lit_TN((int32_t)high, 4))});
        continue;
      }
      int base_at, offset_at;
      switch (n->opcode) {
        case OP_LOAD: case OP_LOADBYTE: case OP_LOADUBYTE: case OP_LOADHALF: case OP_LOADUHALF:
        case OP_LOADDOUBLE:
          // Loads hold base and offset; stores hold the stored value first, which moves both by
          // one.
          base_at = 0, offset_at = 1;
          break;
        case OP_STORE: case OP_STOREBYTE: case OP_STOREUBYTE: case OP_STOREHALF: case OP_STOREUHALF:
        case OP_STOREDOUBLE:
          base_at = 1, offset_at = 2;
          break;
        default: continue;
      }
      if (n->kids.size() != (size_t)offset_at + 1) continue;
      CNode *base = n->kids[(size_t)base_at], *offset = n->kids[(size_t)offset_at];
      if (!base || !value_leaf(offset) || base->kind == NODE_LIT || !base->tn || base->tn->size != 4) continue;
      const int32_t v = offset->tn->value;
      // Such an offset already fits the signed 16-bit displacement.
      if (v >= -32768 && v <= 32767) continue;
      if (!optimisation_allowed(T_ADJUST_OFFSET)) continue;
      // An offset of 40000 gives low = -25536, leaving 65536 for the add. The remainder always has
      // a zero low half.
      const int32_t low = (int32_t)(int16_t)(v & 0xffff);
      optimisation_done(n, T_ADJUST_OFFSET, __LINE__);
      // base + (offset - low) into a new register, then the access at low.
      INS *add = Gen_INS(2);
      add->opcode = OP_UADD;
      add->source = n->insch->ins->source;
      add->ops[0] = base->tn;
      // Subtracted unsigned, since 0x7fff8000 less -0x8000 is 0x80000000, which overflows a signed
      // int.
      add->ops[1] = Gen_Lit_TN((int32_t)((uint32_t)v - (uint32_t)low), 4);
      add->result = New_TN(4, false, false);
      add->result->definer = add;
      CNode *a = insert_before(n, add);
      // The kids are set by hand in operand order, and must be there before attach_uses records
      // this node as their user.
      a->kids = {base, leaf_node(add->ops[1])};
      attach_uses(a);
      // The access has moved one place on; this steps to it, so that the loop goes on with the
      // node after it.
      ++j;
      if (offset_at == 1) rebuild_node(n, n->opcode, {a, leaf_node(Gen_Lit_TN(low, 4))});
      else rebuild_node(n, n->opcode, {n->kids[0], a, leaf_node(Gen_Lit_TN(low, 4))});
    }
  }
}

// Only a test, changing nothing. An elementwise operation gives the same result whether its inputs
// are permuted alike before it or its result is permuted after it.
bool is_word_swap_of_permutes(const CNode *c) {
  if (c->kind != NODE_INS || c->kids.size() != 2 || !elementwise_vector_opcode(c->opcode)) return false;
  const CNode *a = c->kids[0], *b = c->kids[1];
  for (const CNode *p : {a, b})
    if (!p || p->kind != NODE_INS || p->opcode != OP_VPERM || p->kids.size() != 3 || p->tn->size != 16 ||
        p->kids[0] != p->kids[1])
      return false;
  Vec_Bytes control, other;
  // Both controls must be known constants and equal; otherwise the elements paired by the
  // operation would differ from those of the unpermuted vectors.
  if (!node_vector_bytes(a->kids[2], control) || !node_vector_bytes(b->kids[2], other) || control != other)
    return false;
  // Words 0, 1, 2, 3 become 0, 2, 1, 3, so applying it twice restores the vector.
  static const Vec_Bytes swap = {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15};
  return control == swap;
}
