// Exception regions of the IR builder. A TO_TRY's first kid names its
// landing label and caught types (or, for a landing label flagged 0x100,
// marks a region whose exceptions terminate the program); its second kid
// is the protected code, the rest is built outside the region. A
// TO_CLEANUP marker makes a landing label current for the calls that
// follow: the try's own landing label with the try's action, any other
// with a cleanup action chained to it (outside a try, action 0: only a
// cleanup).
#include "com/irb/irb_eh.h"

#include <cstring>

#include "com/irb/eh_tables.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/inline_asm.h"
#include "com/ir/opcodes.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "com/driver/memmgt.h"

namespace {

constexpr uint32_t ST_CANNOT_THROW = 0x10000000;
constexpr uint32_t LABEL_TERMINATES = 0x100;

EH_PU_Tables tables;

struct Try_Region {
  ST *landing;
  int32_t action;
};

// What the calls built now belong to.
struct Call_Region {
  ST *pad = nullptr;
  int32_t region = EH_REGION_NO_PAD;
};

std::vector<Try_Region> tries;
Call_Region current;

int32_t find_action(int32_t filter, int32_t next) {
  for (size_t i = 1; i < tables.actions.size(); ++i)
    if (tables.actions[i].filter == filter && tables.actions[i].next == next) return (int32_t)i;
  tables.actions.push_back({filter, next});
  return (int32_t)tables.actions.size() - 1;
}

int32_t type_index(ND *leaf) {
  ST *st = leaf && leaf->opcode == TK_ID ? leaf->st : nullptr;
  for (size_t i = 1; i < tables.types.size(); ++i)
    if (tables.types[i] == st) return (int32_t)i;
  tables.types.push_back(st);
  return (int32_t)tables.types.size() - 1;
}

// The type index leaves of the handlers' tests become constants.
void replace_type_indexes(ND *n) {
  if (!n) return;
  if (n->opcode == TO_EHTYIDX) {
    ND *leaf = n->nkids ? Kid(n, 0) : nullptr;
    *n = *Make_Int_Const_Node(type_index(leaf), BETYPE_I4);
    return;
  }
  if (n->opcode == TK_ID || n->opcode == TK_LABEL) return;
  for (uint32_t i = 0; i < n->nkids; ++i) replace_type_indexes(Kid(n, i));
}

ST *callee_st(const ND *call) {
  const ND *f = call && call->nkids ? Kid(call, 0) : nullptr;
  if (f && f->opcode == TO_ADDR && f->nkids) f = Kid(f, 0);
  return f && f->opcode == TK_ID ? f->st : nullptr;
}

}  // namespace

EH_PU_Tables &EH_Tables() { return tables; }

void Irb_EH_Reset() {
  tables = EH_PU_Tables{};
  tables.actions.push_back({0, -1});
  tables.types.push_back(nullptr);
  tries.clear();
  current = Call_Region{};
}

void Irb_Try(ND *node) {
  ND *desc = Kid(node, 0);
  ND *first = desc->nkids ? Kid(desc, 0) : nullptr;
  ST *landing = first && first->opcode == TK_LABEL ? first->st : nullptr;
  if (!landing || desc->opcode != TO_HANDLERS) {
    SET_ERROR_SITE("irb_eh", 1);
    Internal_Error("a try region without its landing label");
  }
  tables.used = true;
  const Call_Region saved = current;
  if (landing->flags_a & LABEL_TERMINATES) {
    // Only the protected code is built: nothing reaches the rest.
    current = Call_Region{nullptr, EH_REGION_TERMINATE};
    if (node->nkids > 1) Irb_Stmt(Kid(node, 1));
    current = saved;
    return;
  }
  const int32_t outer = tries.empty() ? -1 : tries.back().action;
  int32_t action = outer;
  for (uint32_t i = desc->nkids; i-- > 1;) action = find_action(type_index(Kid(desc, i)), action);
  tries.push_back({landing, action});
  current = Call_Region{landing, action};
  if (node->nkids > 1) Irb_Stmt(Kid(node, 1));
  tries.pop_back();
  current = saved;
  for (uint32_t i = 2; i < node->nkids; ++i) {
    replace_type_indexes(Kid(node, i));
    Irb_Stmt(Kid(node, i));
  }
}

void Irb_Cleanup(ND *node) {
  if (current.region == EH_REGION_TERMINATE) return;
  ND *k = node->nkids ? Kid(node, 0) : nullptr;
  ST *label = k && k->opcode == TK_LABEL ? k->st : nullptr;
  const Try_Region *t = tries.empty() ? nullptr : &tries.back();
  // A marker may name the try region (by its landing label; none) its
  // state belongs to, outside the current one. A region not built (its
  // body cannot throw) holds no call that may.
  const uint32_t region_kid = label ? 2 : 1;
  if (node->nkids > region_kid) {
    ND *r = Kid(node, region_kid);
    ST *region = r->opcode == TK_LABEL ? r->st : nullptr;
    size_t i = tries.size();
    while (region && i > 0 && tries[i - 1].landing != region) --i;
    if (!region) t = nullptr;
    else if (i > 0) t = &tries[i - 1];
  }
  if (!label) {
    current = t ? Call_Region{t->landing, t->action} : Call_Region{};
    return;
  }
  tables.used = true;
  if (t && label == t->landing) current = Call_Region{label, t->action};
  else current = Call_Region{label, t ? find_action(0, t->action) : 0};
}

void Irb_Rethrow(ND *node) {
  // One symbol per unit: the lookup makes it the first time.
  ST *unwind_resume = Extern_Routine_ST("_Unwind_Resume");
  ND *env = Copy_Node(Kid(node, 0));
  ND *call = Make_Node_2(TO_CALL, Make_ID_Node(unwind_resume), Make_Node_1(TO_VAL, env, node->line), node->line);
  Irb_Call(call, false, nullptr);
  Irb_Return(nullptr);
}

bool Irb_Landing_Copy(ND *node) {
  ND *value = node->nkids > 1 ? Kid(node, 1) : nullptr;
  if (!value || value->opcode != OP_ABSTRACT_USE || !value->nkids) return false;
  ND *arg = Kid(value, 0);
  ST *st = arg->opcode == TK_ID ? arg->st : nullptr;
  if (!st || !ST_reg_tn(st)) return false;
  // The register the unwinder set, as a TN of its own bound to that
  // register (not the routine's formal, whose value lives elsewhere once
  // the entry is left), defined where the pad starts.
  TN *slot = ST_reg_tn(st);
  TN *reg = New_TN(slot->size, false, false);
  reg->flags |= TN_PARM | TN_VOLATILE;
  reg->reg = slot->reg;
  INS *def = Gen_Op_INS(Copy_Node(arg), OP_PLACEHOLDER, reg, reg->size, true, false, 0);
  Append_INS(def);
  Irb_Assign(nullptr, Kid(node, 0), reg);
  return true;
}

void Irb_EH_Call_Built(ND *call) {
  ST *callee = callee_st(call);
  const bool system_call = callee && callee->name && std::strstr(callee->name, "__system_call_");
  // -Xignoreeh: the routine's calls are taken not to throw (read at each
  // call: a pragma for the routine reaches the builder at its top).
  if (ctrl_num(CTRL_ignoreeh) || (callee && (callee->flags_a & ST_CANNOT_THROW)) || (callee && callee->name && Is_Asm_Pseudo_Name(callee->name)) ||
      system_call) {
    tables.calls[call] = {nullptr, EH_REGION_NO_THROW};
    return;
  }
  tables.calls[call] = {current.pad, current.region};
  if (!current.pad) return;
  // The call ends its block: on to the next block, or to the landing pad.
  BB *bb = Irb.cur_bb;
  bb->kind = BB_VARGOTO;
  bb->selector = Irb_TNs().stack;
  bb->list_var = nullptr;
  bb->ntargets = 2;
  bb->targets = (BB **)mem_alloc_pu(sizeof(BB *) * 2);
  BB *next = New_BB();
  bb->targets[0] = next;
  Irb_Target_From_Label(&bb->targets[1], current.pad);
}
