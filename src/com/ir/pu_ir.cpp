#include "com/ir/pu_ir.h"

#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/ir/tn.h"

PU_IR &PU_Made() {
  // The state hangs off the current context, so a routine deferred with its
  // context finds its state again when the context is current once more.
  PU_Context *pu = Cur_PU;
  if (!pu) {
    SET_ERROR_SITE("pu_ir", __LINE__);
    Internal_Error("routine state used without a current program-unit context");
  }
  if (!pu->ir) pu->ir = new PU_IR{};
  return *pu->ir;
}

void Reset_PU_IR() {
  PU_IR &p = PU();
  // The tables that are zero-filled and reused from routine to routine
  // survive; everything else starts empty.
  PU_IR kept{};
  kept.tn_table = p.tn_table;
  kept.tn_stamp = p.tn_stamp;
  kept.tn_capacity = p.tn_capacity;
  kept.lit_list = p.lit_list;
  kept.lit_capacity = p.lit_capacity;
  kept.value_hash = p.value_hash;
  kept.sym_hash = p.sym_hash;
  kept.lit_buckets = p.lit_buckets;
  kept.ins_tables = p.ins_tables;
  kept.tns_made = p.tns_made;
  static uint32_t routines;
  kept.serial = ++routines;
  p = kept;
}

void Forget_PU_IR(PU_Context *pu_context) {
  if (!pu_context) return;
  // The reusable tables live on the heap, outside the context's pool.
  if (pu_context->ir) Release_TN_Tables(*pu_context->ir);
  delete pu_context->ir;
  pu_context->ir = nullptr;
}
