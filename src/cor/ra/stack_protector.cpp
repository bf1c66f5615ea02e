// The stack protector: at the routine's entry the guard value is loaded
// and stored into a canary slot above the locals; at every return the
// guard and the canary are loaded again and checked.  The instructions are
// abstract uses that the code generator expands by their marker symbols;
// every TN they use lives in one block.
#include <cstring>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/betype.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"

namespace {

ND *canary_home;
int32_t canary_serial = -1;
TN *ssp_tns[4];  // guard value, loaded canary, canary store, check

// A local the routine's own code could overrun: an array, a structure
// (it may hold one), or a scalar whose address is taken.
bool overrunnable_locals() {
  for (const ST *st = PU().local_head; st; st = st->next) {
    if (ST_sclass(st) != SCLASS_LOCAL || !st->ty) continue;
    if (st->ty->kind == KIND_ARRAY || st->ty->kind == KIND_STRUCT || (st->flags_c & C_ADDR_TAKEN)) return true;
  }
  return PU().alloca_used;
}

INS *abstract_use(ND *source, TN *result, int n, TN *a, TN *b = nullptr, TN *c = nullptr) {
  INS *ins = Gen_INS(n);
  ins->opcode = OP_ABSTRACT_USE;
  ins->count = (int16_t)n;
  ins->source = source;
  ins->result = result;
  TN *ops[3] = {a, b, c};
  for (int i = 0; i < n; ++i) ins->ops[i] = ops[i];
  Irb_Record_INS(ins);
  return ins;
}

}  // namespace

bool SSP_Wanted() {
  // The protector is the user's request: the `ssp` control given on the
  // command line or by a pragma ("all" for every routine, "strong" for
  // routines with locals their own code could overrun).
  if (!ctrl_was_set(CTRL_ssp)) return false;
  // A routine marked safebuffers asks for no checks of its buffers.
  if (Cur_PU && Cur_PU->no_stack_protector) return false;
  bool all = false;
  for (const ctrl_list_node *n = ctrl_items(CTRL_ssp); n; n = n->next)
    if (n->text && std::strcmp(n->text, "all") == 0) all = true;
  return all || overrunnable_locals();
}

ND *SSP_Canary_Home() { return canary_serial == (int32_t)PU().serial ? canary_home : nullptr; }

void Reserve_SSP_Canary() {
  // Made before any other temporary of the allocators: the slot lies right
  // above the locals, where an overrun of them reaches it first.
  canary_home = New_CG_Temp_ST(BETYPE_TY(BETYPE_U4));
  canary_serial = (int32_t)PU().serial;
}

bool Is_SSP_TN(const TN *tn) { return tn && (tn == ssp_tns[0] || tn == ssp_tns[1] || tn == ssp_tns[3]); }

void Insert_Stack_Protector() {
  TN *guard = Gen_Sym_Lit_TN("__stack_chk_guard", false);
  TN *canary = Gen_Sym_Lit_TN(".ssp.canary.", false);
  TN *check = Gen_Sym_Lit_TN(".ssp.check.", false);
  TN *frame = Frame_Base_TN();
  ND *zero = Make_Zero_Const_Node(BETYPE_U4);
  const int size = guard->size > 0 ? guard->size : 4;
  auto volatile_tn = [&](uint32_t more) {
    TN *t = New_TN(size, false, false);
    t->flags |= TN_VOLATILE | more;
    return t;
  };
  BB *entry = PU().first_bb;
  if (!entry) return;
  TN *g = volatile_tn(0);
  INS *load_guard = abstract_use(zero, g, 1, guard);
  INS *store = abstract_use(zero, volatile_tn(TN_DUMMY), 3, g, frame, canary);
  ssp_tns[0] = g;
  ssp_tns[2] = store->result;
  Add_INS_To_BB(true, entry, store);
  Add_INS_To_BB(true, entry, load_guard);
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    if (bb->kind != BB_RETURN) continue;
    TN *f = volatile_tn(0);
    ssp_tns[1] = f;
    Add_INS_To_BB(false, bb, abstract_use(zero, g, 1, guard));
    Add_INS_To_BB(false, bb, abstract_use(zero, f, 2, frame, canary));
    INS *chk = abstract_use(zero, volatile_tn(TN_DUMMY), 3, g, f, check);
    ssp_tns[3] = chk->result;
    Add_INS_To_BB(false, bb, chk);
  }
}
