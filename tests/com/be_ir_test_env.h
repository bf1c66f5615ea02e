// Shared set-up of the back-end IR core tests: a unit with its scalar types
// and pseudo-symbols, a frame layout like the target's, and a fresh routine
// per test.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "com/ir/be_types.h"
#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/ir/frame.h"
#include "com/driver/memmgt.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace be_ir_test {

// Locals and temporaries grow upward from ".STACK." and share one running
// size; the outgoing arguments have their own; formals start at 48 from
// ".FORMAL."; data and read-only data keep unit-wide sizes.
inline void install_segments() {
  Seg_Row prim[SEG_COUNT] = {};
  Seg_Row alt[SEG_COUNT] = {};
  prim[SEG_LOCAL_VAR] = {SB_STACK, 1, 1, 0, 0, 0, SEGF_BIASED | SEGF_UP, 0};
  prim[SEG_TEMP_VAR] = {SB_STACK, 1, 1, 0, 0, 0, SEGF_BIASED | SEGF_UP, 0};
  prim[SEG_ACTUAL_ARG] = {SB_STACK, 2, 2, 0, 0, 0, SEGF_UP, 0};
  prim[SEG_FORMAL] = {SB_FORMAL, 3, 3, 48, 0, 0, SEGF_UP, 0};
  prim[SEG_DATA] = {SB_CLDATA, 7, 8, 0, 0, 0, SEGF_UP, 0};
  prim[SEG_RODATA] = {SB_CLRDATA, 10, 9, 0, 0, 0, SEGF_UP, 0};
  Set_Target_Segments(prim, alt, Target_Frame_Facts{1, 32767, 48, true});
}

// A fresh unit for every test: other tests of the program may release the
// memory pools the previous unit lived in.
inline void start_unit() {
  if (ctrl_table[CTRL_maxbbsize].cur.num == 0) init_ctrl_table("korvoyorcf");
  // Other tests of the program may have switched the PU pool away.
  if (!Cur_PU) create_pu_context();
  else set_cur_pu_context(Cur_PU);
  install_segments();
  Init_Stab();
  Init_Trees();
}

// A fresh routine, in a fresh unit unless asked to stay in the current
// one; `reg` is the routine's value of the control `reg`.
inline void start_routine(int reg = 0, bool new_unit = true) {
  if (new_unit) start_unit();
  Reset_PU_IR();
  if (Cur_PU) Cur_PU->ra_level = reg;
  Init_PU_Frame_Syms();
  Init_TN_Tables();
}

// What `fn` writes to the stream it is given.
template <typename F>
std::string capture_stream(F fn) {
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  fn(f);
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  return s;
}

// Captures what `fn` writes to the assembly data stream.
template <typename F>
std::string capture_data(F fn) {
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  Set_Asm_Data_Stream(f);
  fn();
  std::fclose(f);
  Set_Asm_Data_Stream(nullptr);
  std::string s(buf, len);
  std::free(buf);
  return s;
}

// The 64-bit core with floating point and VMX, its machine description
// installed: the target the IR builder and code generator tests build for.
inline void set_up_vmx_target() {
  Targ_GPR64 = 1;
  Targ_GPR_Bytes = 8;
  Targ_HW_Float = 1;
  Targ_FP_Regs_Enabled = 1;
  Targ_Vector = 1;
  Targ_Slot_Bytes = 4;
  Targ_Copy4S = 1;
  Init_Machine_Description();
  MD_Processor_Mask = 0x600;
}

// Sets a control for the duration of a scope.
struct Ctrl_Setting {
  int id;
  int32_t saved;
  Ctrl_Setting(int id_, int32_t v) : id(id_), saved(ctrl_table[id_].cur.num) { ctrl_table[id].cur.num = v; }
  ~Ctrl_Setting() { ctrl_table[id].cur.num = saved; }
};

}  // namespace be_ir_test
