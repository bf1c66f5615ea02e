// Spill and reload instructions, and the lowering of special copies.
#include "cor/cg/spill_code.h"

#include "com/ir/acir.h"
#include "com/ir/betype.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/cg/cgins.h"
#include "cor/cg/target_rules.h"
#include "pwr/com/configur.h"
#include "pwr/cor/mop_codes.h"

// Raised by note_offset when a spill or reload is built with a displacement outside the signed
// 16-bit range; the instruction itself is still built as asked.
bool Large_Offset_Flag;
bool Special_Copies_Lowered;

namespace {

// Only literals with a known value can be tested: 32767 passes, 32768 raises the flag.
void note_offset(const TN *memory) {
  if (memory && (memory->flags & TN_LIT) && (memory->flags & TN_HAS_VALUE) &&
      (memory->value < -32768 || memory->value > 32767))
    Large_Offset_Flag = true;
}

}  // namespace

// Returns the head of a chain: for BETYPE_I1 two linked instructions, of which only the second
// defines tn, so the caller must insert both. The other types give one load.
CGINS *Targ_Reload_Op(TN *memory, int betype, TN *tn, ND *source, TN *base) {
  int op;
  switch (betype) {
    case BETYPE_I1: case BETYPE_U1: op = MOP_lbz; break;
    case BETYPE_I2: op = MOP_lha; break;
    case BETYPE_U2: op = MOP_lhz; break;
    // A signed word comes back sign-extended (pointer and unsigned homes are
    // U4), unless the code generator reads its upper half as clear.
    case BETYPE_I4: op = tn->flags & TN_UPPER_CLEAR ? MOP_l : MOP_lwa; break;
    case BETYPE_U4: op = tn->flags & TN_UPPER_SIGNED ? MOP_lwa : MOP_l; break;
    case BETYPE_I8: case BETYPE_U8: op = MOP_ld; break;
    // Without hardware floating point the value is loaded by the integer instruction of the same
    // width, matching the store in Targ_Spill_Op.
    case BETYPE_R4: op = Targ_HW_Float ? MOP_lfs : MOP_l; break;
    case BETYPE_R8: op = Targ_HW_Float ? MOP_lfd : MOP_ld; break;
    case BETYPE_V16: op = MOP_lv_rst; break;
    default: op = MOP_l; break;
  }
  // The vector forms have no displacement: the peephole rewrites them indexed.
  if (betype == BETYPE_V16) SX_Vector_Slot_Used = true;
  note_offset(memory);
  if (betype == BETYPE_I1) {
    // The byte comes back sign-extended, as every signed value in a register.
    CGINS *load = New_CGINS(MOP_lbz, source, nullptr, tn->size, false, 2, base, memory);
    // A stored -1 is the byte 0xff; lbz alone would bring back 255, and extsb makes it -1 again.
    CGINS *ext = New_CGINS(MOP_extsb, source, tn, tn->size, false, 1, load->ins->result);
    load->next = ext;
    ext->prev = load;
    return load;
  }
  return New_CGINS(op, source, tn, tn->size, false, 2, base, memory);
}

// Signed and unsigned types share a store because only the low bytes are written; the reload
// restores the upper bits. The operands are value, base, displacement, whereas a load has just
// base and displacement.
CGINS *Targ_Spill_Op(TN *memory, TN *tn, int betype, ND *source, TN *result, TN *base) {
  int op;
  switch (betype) {
    case BETYPE_I1: case BETYPE_U1: op = MOP_stb; break;
    case BETYPE_I2: case BETYPE_U2: op = MOP_sth; break;
    case BETYPE_I8: case BETYPE_U8: op = MOP_std; break;
    case BETYPE_R4: op = Targ_HW_Float ? MOP_stfs : MOP_st; break;
    case BETYPE_R8: op = Targ_HW_Float ? MOP_stfd : MOP_std; break;
    case BETYPE_V16: op = MOP_stv_spl; break;
    default: op = MOP_st; break;
  }
  if (betype == BETYPE_V16) SX_Vector_Slot_Used = true;
  note_offset(memory);
  return New_CGINS(op, source, result, 4, result == nullptr, 3, tn, base, memory);
}

namespace {

// OP_REGCOPY carries its destination as the second operand; it becomes the result of a plain copy.
// Once rewritten, an instruction matches neither case, so a second call changes nothing.
void lower(INS *ins) {
  if (ins->opcode == OP_REGCOPY && ins->count >= 2) {
    TN *x = ins->ops[0], *y = ins->ops[1];
    ins->opcode = OP_COPY;
    ins->count = 1;
    ins->ops[0] = x;
    ins->result = y;
    // A definer already recorded for y is kept.
    if (!y->definer) y->definer = ins;
  } else if (ins->opcode == OP_UCOPY) {
    ins->opcode = OP_COPY;
    ins->count = 1;
  }
}

}  // namespace

void Lower_Special_Copies() {
  for (BB *b = PU().first_bb; b; b = b->next)
    for (INSCH *l = b->first; l; l = l->next) {
      if (l->ins) lower(l->ins);
      if (l == b->last) break;
    }
  // Definers reachable only through their TN, not through a block's list, are lowered here too;
  // those handled by the first walk are already OP_COPY and are skipped.
  for (int32_t n = 2; n < Next_TN_Number(); ++n) {
    TN *tn = TN_By_Number(n);
    if (tn && tn->definer && (tn->definer->opcode == OP_REGCOPY || tn->definer->opcode == OP_UCOPY))
      lower(tn->definer);
  }
  Special_Copies_Lowered = true;
}
