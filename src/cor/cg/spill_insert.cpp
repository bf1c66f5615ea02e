// The ACIR spill builders: a reload of a TN from its memory home and a
// store of it there.  Both live in one file so a test can stand in for them.
// Homes are frame slots (spill temporaries, the homes of formals), reached
// from the stack or frame pointer with a literal displacement; anything
// needing address arithmetic would have to be built in the irb's current
// block, which is not the block being patched, so it stops clearly.
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_services.h"

namespace {

struct Home_Access {
  int opcode;
  TN *base, *offset;
};

Home_Access home_access(ND *home, bool store) {
  const Mem_Ops m = Mem_Opcodes(home);
  Home_Access a{store ? m.store : m.load, nullptr, nullptr};
  if (!m.size) subsystem_not_available("spill code for a home out of direct reach of the frame");
  Spill_Addr_Operands(home, store, &a.base, &a.offset);
  return a;
}

}  // namespace

void Insert_Spill_Reload(TN *tn, BB *bb, INSCH *before, ND *home) {
  const Home_Access a = home_access(home, false);
  INS *ins = a.base ? Gen_Op_INS(home, a.opcode, tn, tn->size, true, false, 2, a.base, a.offset)
                    : Gen_Op_INS(home, a.opcode, tn, tn->size, true, false, 1, a.offset);
  ins->result->flags |= TN_LOAD;
  // No place given: at the block end, where exit values are loaded.
  Insert_INS(ins, before, bb, before != nullptr, nullptr);
}

void Insert_Spill_Save(ND *home, TN *tn, INSCH *after, BB *bb, ND *) {
  const Home_Access a = home_access(home, true);
  INS *ins = a.base ? Gen_Op_INS(home, a.opcode, nullptr, tn->size, true, false, 3, tn, a.base, a.offset)
                    : Gen_Op_INS(home, a.opcode, nullptr, tn->size, true, false, 2, tn, a.offset);
  ins->result->flags |= TN_STORE | TN_DUMMY;
  // No place given: at the block start, where incoming registers are stored.
  Insert_INS(ins, after, bb, after == nullptr, nullptr);
}
