// Prologue and epilogue saves and restores, save area and frame size.
#include "cor/cg/frame_code.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/opt_gate.h"
#include "com/ir/acir.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "pwr/cor/mop_codes.h"

CG_Frame_Info CG_Frame;
BB *CG_Prologue_BB;
BB *CG_Epilogue_BB;
CGINS *Last_Prologue_Save;
int32_t LR_Save_Offset;
int32_t Gpr_Save_Offset[32], Fpr_Save_Offset[32], Vr_Save_Offset[32];
CGINS *Mc_Save_Gpr_Call, *Mc_Save_Gpr_Ptr, *Mc_Save_Fpr_Call;
CGINS *Mc_Rest_Gpr_Call, *Mc_Rest_Gpr_Ptr, *Mc_Rest_Fpr_Call;
CGINS *Mc_Mflr;
bool Mc_Used, Mc_Epilogue_Branches;

namespace {

uint32_t reg_tn_owner;  // the routine serial the cached TNs and blocks belong to
std::map<std::string, TN *> reg_tns;

int32_t round16(int32_t v) { return (v + 15) & ~15; }
bool fits16(int32_t v) { return v >= -32768 && v <= 32767; }

// The hardware number of a register row of the file (r, f or v), or -1.
int hw_number(int row, char file) {
  const char *name = Reg_Name(row);
  if (!name || name[0] != file || !name[1]) return -1;
  for (const char *p = name + 1; *p; ++p)
    if (*p < '0' || *p > '9') return -1;
  return std::atoi(name + 1);
}

TN *lit(int32_t v) { return Gen_Lit_TN(v, 4); }

// A register reserved for the program (-Xreserve, a global register
// variable): inside the saved range it keeps its slot but is neither saved
// nor restored, so what the routine or its callees write there stays.
bool reserved_for_program(const std::string &name) {
  const int row = find_reg_named(name.c_str());
  return row > 0 && (Reg_Row(row).usage & RU_USER_RESERVED);
}

CGINS *append(BB *bb, CGINS *cg) {
  Insert_CGINS(cg, bb, nullptr, false);
  return cg;
}

// r = v for any 32-bit v (a frame offset past 32 KiB takes two instructions).
void load_constant(BB *bb, TN *r, int32_t v) {
  if (fits16(v)) {
    append(bb, New_Fixed_CGINS(MOP_li, r, 1, lit(v)));
    return;
  }
  append(bb, New_Fixed_CGINS(MOP_liu, r, 1, lit(v >> 16)));
  if (v & 0xffff) append(bb, New_Fixed_CGINS(MOP_oril, r, 2, r, lit(v & 0xffff)));
}

BB *fresh_pseudo_block(BB *&bb) {
  if (!bb || reg_tn_owner != PU().serial) bb = Alloc_BB();
  *bb = BB{};
  bb->number = -1;
  return bb;
}

}  // namespace

TN *CG_Reg_TN(const char *name, int size) {
  if (reg_tn_owner != PU().serial) {
    reg_tns.clear();
    reg_tn_owner = PU().serial;
    CG_Prologue_BB = CG_Epilogue_BB = nullptr;
  }
  std::string key = std::string(name) + ":" + std::to_string(size);
  auto it = reg_tns.find(key);
  if (it != reg_tns.end()) return it->second;
  int row = find_reg_named(name);
  bool is_float = name[0] == 'f';
  bool is_vector = name[0] == 'v' && name[1] != 'r';
  TN *tn = New_TN(size, is_float, is_vector);
  tn->flags |= TN_PARM;
  tn->reg = (int16_t)row;
  reg_tns[key] = tn;
  return tn;
}

bool Frame_Fits(int32_t frame_size, bool leaf, bool lr_in_use) {
  int32_t extra = !leaf ? 16 : lr_in_use ? 8 : 0;
  return fits16(frame_size + extra) && fits16(-frame_size);
}

void Reset_Frame_Description() {
  Last_Prologue_Save = nullptr;
  LR_Save_Offset = -1;
  for (int i = 0; i < 32; ++i) Gpr_Save_Offset[i] = Fpr_Save_Offset[i] = Vr_Save_Offset[i] = -1;
}

void CG_Reset_Millicode_Slots() {
  Mc_Save_Gpr_Call = Mc_Save_Gpr_Ptr = Mc_Save_Fpr_Call = nullptr;
  Mc_Rest_Gpr_Call = Mc_Rest_Gpr_Ptr = Mc_Rest_Fpr_Call = nullptr;
  Mc_Mflr = nullptr;
  Mc_Used = false;
}

int32_t Gen_Save_Restore_Code(const Save_Needed &save_needed, BB *call_bb) {
  (void)call_bb;
  CG_Reg_TN("sp", 8);  // settles the per-routine state before the pseudo-blocks are made
  Reset_Frame_Description();
  CG_Reset_Millicode_Slots();
  Mc_Epilogue_Branches = false;
  BB *pro = fresh_pseudo_block(CG_Prologue_BB);
  BB *epi = fresh_pseudo_block(CG_Epilogue_BB);
  CG_Prologue_BB = pro;
  CG_Epilogue_BB = epi;
  Reg_Set needed = save_needed.regs;
  if (CG_Frame.uses_fp) needed.add(find_reg_named("r31"));
  if (!CG_Frame.lr_needed) CG_Frame.leaf = true;
  int g = 32, f = 32, v = 32;
  for (int row = 1; row <= MD_REG_COUNT; ++row) {
    if (!needed.has(row) || (Reg_Row(row).usage & RU_USER_RESERVED)) continue;
    int n;
    if ((n = hw_number(row, 'r')) >= 0 && n < g) g = n;
    else if ((n = hw_number(row, 'f')) >= 0 && n < f) f = n;
    else if ((n = hw_number(row, 'v')) >= 0 && n < v) v = n;
  }
  int32_t S = 8 * (32 - g) + 8 * (32 - f);
  if (v < 32) S = round16(S + 16 * (32 - v));
  int32_t size = CG_Frame.frame_size;
  // Room to move the frame pointer up to the locals' alignment.
  if (CG_Frame.uses_fp && CG_Frame.realign_amount > 0) size += CG_Frame.realign_amount;
  if (S == 0 && !CG_Frame.save_cr && CG_Frame.leaf) {
    if (size == CG_Frame.base_frame_size && !PU().needs_back_chain) size = 0;
    size = round16(size);
    CG_Frame.frame_size = size;
    return size;
  }
  // A cold routine (and with -Xsaverestorefuncs any but a hot one) saves
  // and restores its registers through the out-of-line routines: each gate
  // is asked once, in this order, for the register files that have saves.
  bool mc_gpr_save = false, mc_gpr_rest = false, mc_fpr_save = false, mc_fpr_rest = false;
  if (const ST *pu = Cur_PU ? Cur_PU->pu_st : nullptr; pu && !(pu->flags_c & 0x100000)) {
    const bool cold = pu->flags_b & 0x1, hot = pu->flags_b & 0x10000;
    if (cold || (ctrl_num(CTRL_saverestorefuncs) != 0 && !hot)) {
      if (g < 32) {
        mc_gpr_save = Opt_Step_Allowed("GPR save replaced with millicode");
        mc_gpr_rest = Opt_Step_Allowed("GPR restore replaced with millicode");
      }
      if (f < 32) {
        mc_fpr_save = Opt_Step_Allowed("FPR save replaced with millicode");
        mc_fpr_rest = Opt_Step_Allowed("FPR restore replaced with millicode");
      }
    }
  }
  // The general-register routines find their slots below the floating
  // area only through r12, which is set when the floating registers go
  // through millicode too: with floating saves inline, the general ones
  // stay inline as well.
  if (f < 32 && !mc_fpr_save) mc_gpr_save = false;
  if (f < 32 && !mc_fpr_rest) mc_gpr_rest = false;
  Mc_Used = mc_gpr_save || mc_fpr_save;
  // A routine that calls a save or restore routine is no leaf: its link
  // register has a slot, which the restore routines return through.
  if (Mc_Used || mc_gpr_rest || mc_fpr_rest) CG_Frame.leaf = false;
  const int32_t F = round16(S + size);
  CG_Frame.frame_size = F;
  const bool sp_base = Frame_Fits(F, CG_Frame.leaf, CG_Frame.save_cr) && !CG_Frame.uses_fp;
  TN *sp = CG_Reg_TN("sp", 8);
  TN *base = sp_base ? sp : CG_Reg_TN("r11", 8);
  const int32_t bias = sp_base ? F : 0;
  const int32_t fpr_area = bias - 8 * (32 - f);
  const int32_t gpr_area = fpr_area - 8 * (32 - g);
  const int32_t lr_slot = sp_base ? F + 16 : 16;
  // The condition register goes to the caller's linkage area like the link
  // register: the routine's own slot at 8(sp) belongs to its callees.
  const int32_t cr_slot = bias + 8;
  const int32_t vr_area = F - S;
  TN *r0 = CG_Reg_TN("r0", 8);
  TN *r12 = CG_Reg_TN("r12", 8);
  if (v < 32) {
    // With a frame pointer sp may have moved (alloca) and r31 been realigned:
    // the restores count from the caller's sp in r11.
    load_constant(epi, r0, CG_Frame.uses_fp ? vr_area - F : vr_area);
    TN *vbase = CG_Frame.uses_fp ? CG_Reg_TN("r11", 8) : sp;
    for (int n = v; n < 32; ++n) {
      const std::string name = "v" + std::to_string(n);
      if (!reserved_for_program(name)) append(epi, New_Fixed_CGINS(MOP_lvx, CG_Reg_TN(name.c_str(), 16), 2, r0, vbase));
      if (n < 31) append(epi, New_Fixed_CGINS(MOP_ai, r0, 2, r0, lit(16)));
    }
  }
  if (!CG_Frame.leaf) {
    TN *lr = CG_Reg_TN("l8", 8);
    // The save routines are called before the stack allocation: the link
    // register is read ahead of them and r0 carries it past.
    CGINS *mflr = New_Fixed_CGINS(MOP_mflr, r0, 1, lr);
    if (Mc_Used) Mc_Mflr = mflr;
    else append(pro, mflr);
    Last_Prologue_Save = append(pro, New_Fixed_CGINS(MOP_std, nullptr, 3, r0, base, lit(lr_slot)));
    LR_Save_Offset = lr_slot - bias;
    // A restore routine entered by a branch reloads the link register
    // itself.
    if (!((mc_gpr_rest || mc_fpr_rest) && Opt_Step_Allowed("Not emitting LR Restore"))) {
      append(epi, New_Fixed_CGINS(MOP_ld, r0, 2, base, lit(lr_slot)));
      append(epi, New_Fixed_CGINS(MOP_mtlr, lr, 1, r0));
    }
  }
  if (CG_Frame.save_cr) {
    TN *cr = CG_Reg_TN("c0", 4);
    append(pro, New_Fixed_CGINS(MOP_mfcr, r12, 1, cr));
    Last_Prologue_Save = append(pro, New_Fixed_CGINS(MOP_std, nullptr, 3, r12, base, lit(cr_slot)));
    append(epi, New_Fixed_CGINS(MOP_ld, r12, 2, base, lit(cr_slot)));
    append(epi, New_Fixed_CGINS(MOP_mtcr, cr, 1, r12));
  }
  for (int n = f, off = fpr_area; n < 32; ++n, off += 8) {
    if (reserved_for_program("f" + std::to_string(n))) continue;
    TN *fr = CG_Reg_TN(("f" + std::to_string(n)).c_str(), 8);
    if (!mc_fpr_save) Last_Prologue_Save = append(pro, New_Fixed_CGINS(MOP_stfd, nullptr, 3, fr, base, lit(off)));
    Fpr_Save_Offset[n] = off - bias;
    if (!mc_fpr_rest) append(epi, New_Fixed_CGINS(MOP_lfd, fr, 2, base, lit(off)));
  }
  for (int n = g, off = gpr_area; n < 32; ++n, off += 8) {
    if (reserved_for_program("r" + std::to_string(n))) continue;
    TN *gr = CG_Reg_TN(("r" + std::to_string(n)).c_str(), 8);
    if (!mc_gpr_save) Last_Prologue_Save = append(pro, New_Fixed_CGINS(MOP_std, nullptr, 3, gr, base, lit(off)));
    Gpr_Save_Offset[n] = off - bias;
    if (!mc_gpr_rest) append(epi, New_Fixed_CGINS(MOP_ld, gr, 2, base, lit(off)));
  }
  if (v < 32) {
    if (fits16(vr_area)) {
      append(pro, New_Fixed_CGINS(MOP_addi, r0, 2, sp, lit(vr_area)));
    } else {
      load_constant(pro, r0, vr_area);
      append(pro, New_Fixed_CGINS(MOP_add, r0, 2, sp, r0));
    }
    for (int n = v; n < 32; ++n) {
      const std::string name = "v" + std::to_string(n);
      if (!reserved_for_program(name)) {
        TN *vr = CG_Reg_TN(name.c_str(), 16);
        // The index field reads r0 as zero: it is written as the literal 0.
        Last_Prologue_Save = append(pro, New_Fixed_CGINS(MOP_stvx, nullptr, 3, vr, lit(0), r0));
        Vr_Save_Offset[n] = vr_area + 16 * (n - v) - bias;
      }
      if (n < 31) append(pro, New_Fixed_CGINS(MOP_ai, r0, 2, r0, lit(16)));
    }
  }
  // The calls, placed by emission: the saves ahead of the stack
  // allocation, the restores after its release (both address the slots
  // down from the caller's stack pointer).
  auto call = [&](int mop, const std::string &name) {
    return New_Fixed_CGINS(mop, New_TN(4, false, false), 1, Gen_Sym_Lit_TN(Copy_Str_Global(name.c_str()), false));
  };
  const int32_t fpr_bytes = 256 - 8 * f;
  if (mc_gpr_save) {
    Mc_Save_Gpr_Call = call(MOP_bl, "._savegpr" + std::to_string(mc_fpr_save ? 1 : 0) + "_" + std::to_string(g));
    if (mc_fpr_save) Mc_Save_Gpr_Ptr = New_Fixed_CGINS(MOP_si, r12, 2, sp, lit(fpr_bytes));
  }
  if (mc_fpr_save) Mc_Save_Fpr_Call = call(MOP_bl, "._savefpr_" + std::to_string(f));
  if (mc_gpr_rest) {
    Mc_Rest_Gpr_Call = call(mc_fpr_rest ? MOP_bl : MOP_b, "._restgpr" + std::to_string(mc_fpr_rest ? 1 : 0) + "_" + std::to_string(g));
    if (mc_fpr_rest) Mc_Rest_Gpr_Ptr = New_Fixed_CGINS(MOP_si, r12, 2, sp, lit(fpr_bytes));
    Mc_Epilogue_Branches = true;
  }
  if (mc_fpr_rest) {
    Mc_Rest_Fpr_Call = call(MOP_b, "._restfpr_" + std::to_string(f));
    Mc_Epilogue_Branches = true;
  }
  return F;
}

void Append_Frame_Pointer_Setup(std::vector<CGINS *> &frame_list) {
  TN *sp = CG_Reg_TN("sp", 8);
  TN *fp = CG_Reg_TN("r31", 8);
  const int32_t pad = CG_Frame.realign_amount;
  if (pad <= 0) {
    frame_list.push_back(New_Fixed_CGINS(MOP_or, fp, 2, sp, sp));
    return;
  }
  // sp is 16-aligned: sp + (a - 16) rounded down to a is the first
  // a-aligned address at or above sp, and the frame holds the pad.
  const int32_t a = pad + 16;
  int bits = 0;
  while (bits < 31 && (int32_t(1) << bits) < a) ++bits;
  if ((int32_t(1) << bits) != a) {
    SET_ERROR_SITE("frame_code", __LINE__);
    Internal_Error("must support Strongly Aligned variable with %d alignment", a);
    return;
  }
  if (fits16(pad)) {
    frame_list.push_back(New_Fixed_CGINS(MOP_addi, fp, 2, sp, lit(pad)));
  } else {
    frame_list.push_back(New_Fixed_CGINS(MOP_liu, fp, 1, lit(pad >> 16)));
    if (pad & 0xffff) frame_list.push_back(New_Fixed_CGINS(MOP_oril, fp, 2, fp, lit(pad & 0xffff)));
    frame_list.push_back(New_Fixed_CGINS(MOP_add, fp, 2, sp, fp));
  }
  frame_list.push_back(New_Fixed_CGINS(MOP_rldicr, fp, 3, fp, lit(0), lit(63 - bits)));
}
