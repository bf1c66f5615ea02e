// Machine spill code on frame homes, for the register binder: the home's
// base and offset, and the load and store instructions.  Apart from the
// ACIR builders so that a test standing in for those still links.
#include "com/driver/not_built.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/opcodes.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/pu_ir.h"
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

// A frame slot beyond a 16-bit displacement: the stack or frame TN and the
// whole offset as a literal.  Going through the IR builder would add the
// offset with instructions appended to its current block, which is not the
// block being patched; the code generator reaches such a displacement
// through a scratch register instead.
bool far_frame_home(const ND *home, TN **base, TN **offset) {
  const ST *s = home->opcode == TK_ID ? home->st : nullptr;
  if (!s || !s->base || s->ofst == ST_UNALLOCATED || (s->ofst >= -32768 && s->ofst <= 32767)) return false;
  const PU_IR &p = PU();
  TN *b = s->base == p.stack_st ? Irb_TNs().stack : s->base == p.frame_st ? Irb_TNs().frame : nullptr;
  if (!b) return false;
  *base = b;
  *offset = Gen_Lit_TN(s->ofst, 4);
  return true;
}

}  // namespace

void Spill_Addr_Operands(ND *home, bool store, TN **base, TN **offset) {
  const Mem_Ops m = Mem_Opcodes(home);
  int scale;
  *base = *offset = nullptr;
  if (far_frame_home(home, base, offset)) return;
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

