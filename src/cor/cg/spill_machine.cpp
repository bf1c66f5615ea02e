// Machine spill code on frame homes, for the register binder: the home's
// base and offset, and the load and store instructions.  Apart from the
// ACIR builders so that a test standing in for those still links.
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_services.h"
#include "cor/cg/cgins.h"
#include "cor/cg/spill_code.h"

namespace {

int home_betype(const ND *home) {
  const TY *ty = home->st ? home->st->ty : nullptr;
  return ty ? TY_BETYPE(ty) : 0;
}

}  // namespace

void Spill_Addr_Operands(ND *home, bool store, TN **base, TN **offset) {
  const Mem_Ops m = Mem_Opcodes(home);
  int scale;
  *base = *offset = nullptr;
  Mem_Operands(home, store ? m.store : m.load, base, offset, &scale);
  TN *stack = Irb_TNs().stack, *frame = Irb_TNs().frame;
  // A home at displacement 0 comes back as the bare base register.
  if (!*base && *offset && (*offset == stack || *offset == frame)) {
    *base = *offset;
    *offset = Gen_Lit_TN(0, 4);
  }
  const bool direct = *offset && ((*offset)->flags & TN_LIT) && (!*base || *base == stack || *base == frame);
  if (!direct) subsystem_not_available("spill code for a home out of direct reach of the frame");
}

CGINS *Gen_Spill_Load_Machine(ND *home, TN *tn, TN *base, TN *offset) {
  CGINS *first = Targ_Reload_Op(offset, home_betype(home), tn, home, base);
  for (CGINS *c = first; c; c = c->next) c->origin = nullptr;
  return first;
}

CGINS *Gen_Spill_Store_Machine(ND *home, TN *tn, TN *base, TN *offset) {
  CGINS *c = Targ_Spill_Op(offset, tn, home_betype(home), home, nullptr, base);
  c->origin = nullptr;
  return c;
}

