// Inline assembly: the call of the asm pseudo routine that the translator
// made (com/ir/inline_asm.h) becomes a call bracket whose pushes copy the
// operands into their registers; the code generator writes the text in
// place of the call, and the register outputs come back from their slots
// of the output block afterwards.
#include <cstdio>
#include <vector>

#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/inline_asm.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace {

// The register of an operand: the call's parameter-register TN where the
// convention has one, else a TN bound to the register alone (floating
// values travel in general registers under this convention), which the
// pseudo call names among its operands so that it stays live up to it.
TN *operand_register(int kind, int slot, std::vector<TN *> &named) {
  const int rclass = kind == ASMK_FPR ? RPC_DOUBLE : kind == ASMK_VR ? RPC_VECTOR : RPC_SINGLE;
  const Reg_Param_Set &row = Reg_Param_Row(rclass);
  if (slot < row.nparams && row.slot[slot].actual) return row.slot[slot].actual;
  char name[8];
  std::snprintf(name, sizeof name, "%c%d", kind == ASMK_FPR ? 'f' : kind == ASMK_VR ? 'v' : 'r',
                slot + (kind == ASMK_FPR ? 1 : kind == ASMK_VR ? 2 : 3));
  TN *tn = New_TN(kind == ASMK_VR ? 16 : 8, kind == ASMK_FPR, kind == ASMK_VR);
  tn->flags |= TN_PARM;
  tn->reg = (int16_t)Reg_By_Name(name);
  named.push_back(tn);
  return tn;
}

void push(ND *node, TN *value, TN *reg) {
  INS *ins = Gen_Op_INS(node, OP_PUSHARG, nullptr, 4, true, true, 3, value, Gen_Lit_TN(reg->number, 4),
                        Gen_Lit_TN(-reg->number, 4));
  Append_INS(ins);
  ins->result->flags |= TN_ARG | TN_DUMMY;
  value->flags &= ~TN_LIVE;
}

// A general-register value as wide as the register: narrower integers are
// extended as their type says.
TN *widen(ND *node, TN *v, TY *ty) {
  if (!Targ_GPR64 || v->size >= 8 || !ty) return v;
  const int op = Ext_Opcode_If_Needed(ty, v);
  if (!op) return v;
  INS *e = Gen_Op_INS(node, op, nullptr, 4, false, true, 1, v);
  Append_INS(e);
  return e->result;
}

// The value of an output's slot, read as its type.
ND *slot_value(ND *block, const Inline_Asm_Operand &r, int32_t line) {
  int op;
  switch (r.size) {
    case 1: op = TO_BYTE1; break;
    case 2: op = TO_BYTE2; break;
    case 4: op = r.is_float ? TO_BYTE4F : TO_BYTE4; break;
    case 16: op = TO_BYTE16; break;
    default: op = r.is_float ? TO_BYTE8F : TO_BYTE8; break;
  }
  ND *v = Make_Node_2(op, Copy_Node(block), Make_Int_Const_Node(r.offset, BETYPE_I4), line);
  return r.ty ? Promote_Type(v, r.ty) : v;
}

}  // namespace

void Irb_Inline_Asm(ND *call, const Inline_Asm *a) {
  const int n = a->noperands;
  std::vector<TN *> values((size_t)n, nullptr);
  // Operands in order: values of inputs, addresses of memory operands and
  // of register outputs.
  for (int i = 0; i < n; ++i) {
    const Inline_Asm_Operand &r = a->ops[i];
    if (r.kind == ASMK_IMM || (r.output && r.to_variable)) continue;
    ND *kid = Kid(call, (uint32_t)i + 2);
    TN *v = Irb_Expr(kid);
    if (r.pushed && r.kind == ASMK_GPR) v = widen(kid, v, Tree_TY(kid));
    v->flags |= TN_LIVE;
    values[(size_t)i] = v;
  }
  ND *block = nullptr;
  TN *block_address = nullptr;
  if (a->block_size > 0) {
    block = Gen_Stack_Temp(Find_Derived_TY(BETYPE_TY(BETYPE_V16), (a->block_size + 15) / 16), true);
    block_address = Irb_Expr(Make_Node_1(TO_ADDR, Copy_Node(block), call->line));
    block_address->flags |= TN_LIVE;
  }
  INS *init = Gen_Op_INS(Copy_Node(call), OP_INITCALL, nullptr, 4, true, true, 0);
  Append_INS(init);
  init->result->flags |= TN_CALL | TN_DUMMY;
  std::vector<TN *> named;
  for (int i = 0; i < n; ++i) {
    const Inline_Asm_Operand &r = a->ops[i];
    if (r.pushed)
      push(Kid(call, (uint32_t)i + 2), values[(size_t)i], operand_register(r.kind == ASMK_MEM ? static_cast<int>(ASMK_GPR) : r.kind, r.slot, named));
  }
  if (block_address) push(call, block_address, operand_register(ASMK_GPR, a->block_slot, named));
  const char *name = a->has_operands ? ASM_GNU_PSEUDO_NAME : ASM_PSEUDO_NAME;
  INS *ins = Gen_INS((int)named.size() + 1);
  ins->opcode = OP_VCALL;
  ins->count = (int16_t)(named.size() + 1);
  ins->source = call;
  ins->ops[0] = Gen_Sym_Lit_TN(name, false);
  for (size_t k = 0; k < named.size(); ++k) ins->ops[k + 1] = named[k];
  New_INS_Result_TN(4, ins);
  Irb_Record_INS(ins);
  Append_INS(ins);
  ins->result->flags |= TN_CALL | TN_DUMMY;
  if (a->clobbers_lr) PU().leaf = false;
  // The register outputs, from their slots to their objects.
  for (int i = 0; i < n; ++i) {
    const Inline_Asm_Operand &r = a->ops[i];
    if (!r.output || r.kind == ASMK_MEM || r.kind == ASMK_IMM || !r.ty) continue;
    ND *target;
    if (r.to_variable) {
      target = Copy_Tree(Kid(call, (uint32_t)i + 2));
    } else {
      target = Make_Node_1(TO_DEREF, Make_Convert_Node(Make_Ptr_TY(r.ty), Make_TN_Node(values[(size_t)i])), call->line);
      values[(size_t)i]->flags &= ~TN_LIVE;
    }
    Irb_Stmt(Make_Node_2(TO_LET, target, slot_value(block, r, call->line), call->line));
  }
}
