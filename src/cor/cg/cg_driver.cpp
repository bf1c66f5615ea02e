// The code-generation driver.
#include "cor/cg/cg_driver.h"

#include "com/driver/errors.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "cor/cg/emit.h"
#include "cor/cg/expand.h"
#include "cor/ra/lra.h"

void Code_Generation() {
  Init_CG_Expand_PU();
  for (BB *b = PU().first_bb; b; b = b->next) {
    CG_Expand(b);
    CG_LRA(b);
  }
  Cleanup_LRA();
  Emit_PU_Code();
  Finish_CG_Expand_PU();
}

void Emit_CG_File_Trailer() {}
