// Location expressions: the address of a static variable, a thread-local
// address, a place in the frame, the register of a variable that lives in
// one, the frame base, and the DWARF numbering of the registers.  The
// location lists of optimised code are in dwarf_loclists.cpp.
#include <cstdio>
#include <string>

#include "com/ir/be_types.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "cor/cg/frame_code.h"
#include "cor/dwarf/dwarf_records.h"
#include "cor/dwarf/dwarf_state.h"
#include "cor/ra/ra.h"
#include "cor/ra/ra_util.h"
#include "pwr/cor/md/md.h"

extern FILE *trace_file;

namespace {

enum : int {
  DW_OP_addr = 0x03, DW_OP_deref = 0x06, DW_OP_plus_uconst = 0x23, DW_OP_lit0 = 0x30, DW_OP_reg0 = 0x50,
  DW_OP_breg0 = 0x70, DW_OP_regx = 0x90, DW_OP_bregx = 0x92, DW_OP_GNU_push_tls_address = 0xe0,
};

// Where a variable lives in memory.
struct Home {
  enum Kind { NONE, FRAME, BACK_CHAIN, STATIC, TLS, REGISTER } kind = NONE;
  int dwarf_reg = 0;   // FRAME, REGISTER
  int32_t offset = 0;  // FRAME, BACK_CHAIN, STATIC (from the symbol)
  const ST *symbol = nullptr;  // STATIC, TLS
  const ST *held = nullptr;    // FRAME, BACK_CHAIN: the ST whose slot it is
};

bool static_storage(const ST *st) {
  const uint32_t sc = ST_sclass(st);
  return sc == SCLASS_COMMON || sc == SCLASS_EXTERN || sc == SCLASS_STATIC || sc == SCLASS_DEFINED;
}

Home home_of(const ST *st, int depth) {
  Home h;
  if (!st || depth > 8) return h;
  const PU_IR &p = PU();
  // A static variable, or a routine's static local (saved, its own
  // symbol's base): the symbol's address.
  if (ST_class(st) == CLASS_VAR &&
      (static_storage(st) || (ST_sclass(st) == SCLASS_SAVED && st->base == st && st->name))) {
    h.kind = (st->flags_a & A_TLS) ? Home::TLS : Home::STATIC;
    h.symbol = st;
    return h;
  }
  if (ST_sclass(st) == SCLASS_FORMAL && ST_formal_kind(st) == FORMAL_CFORM) return home_of(ST_cform(st), depth + 1);
  // A register formal: the home its register was given, if any.
  // The allocators' word of a TN is a memory home only under the simple
  // allocator; the full allocators keep registers there.
  const bool homes = simple_mode;
  if (ST_sclass(st) == SCLASS_FORMAL && ST_formal_kind(st) == FORMAL_REG) {
    ND *home = ST_reg_tn(st) && homes ? TN_Home(ST_reg_tn(st)) : nullptr;
    if (home && home->opcode == TK_ID && home->st && home->st != st) return home_of(home->st, depth + 1);
    return h;
  }
  const ST *b = st->base;
  if (b && st->ofst != ST_UNALLOCATED) {
    if (b == p.stack_st) {
      h.kind = Home::FRAME;
      h.dwarf_reg = 1;
      h.offset = st->ofst;
      h.held = st;
      return h;
    }
    if (b == p.frame_st || b == p.base_frame_st) {
      h.kind = Home::FRAME;
      h.dwarf_reg = Frame_Register_Dwarf();
      h.offset = st->ofst;
      h.held = st;
      return h;
    }
    if (b == p.formal_st) {
      h.kind = Home::BACK_CHAIN;
      h.offset = st->ofst;
      h.held = st;
      return h;
    }
    if (b != st && ST_class(b) == CLASS_VAR && static_storage(b)) {
      h.kind = (b->flags_a & A_TLS) ? Home::TLS : Home::STATIC;
      h.symbol = b;
      h.offset = st->ofst;
      return h;
    }
  }
  // A variable carried in a TN that global detection gave a home.
  if (st->tn && homes) {
    ND *home = TN_Home(st->tn);
    if (home && home->opcode == TK_ID && home->st && home->st != st) return home_of(home->st, depth + 1);
  }
  return h;
}

void expression(const Home &h) {
  switch (h.kind) {
    case Home::STATIC:
      DbgData(DW_OP_addr, ".byte", "DW_OP_addr");
      DbgRef(nullptr, 0, h.offset, h.symbol->name, 0, true, h.offset != 0);
      break;
    case Home::TLS: {
      DbgData(DW_OP_addr, ".byte", "DW_OP_addr");
      const std::string sym = std::string(h.symbol->name) + "@dtprel";
      DbgRef(nullptr, 0, h.offset, sym.c_str(), 0, true, h.offset != 0);
      DbgData(DW_OP_GNU_push_tls_address, ".byte", "DW_OP_GNU_push_tls_address");
      break;
    }
    case Home::FRAME:
      DbgData(DW_OP_bregx, ".byte", "DW_OP_bregx");
      DbgULEB((uint32_t)h.dwarf_reg, "(reg_id)");
      DbgSLEB(h.offset, nullptr);
      break;
    case Home::BACK_CHAIN:
      // The argument area hangs from the caller's stack pointer, the low
      // word of the back chain at 0(sp).
      DbgData(DW_OP_breg0 + 1, ".byte", "DW_OP_breg1");
      DbgSLEB(4, nullptr);
      DbgData(DW_OP_deref, ".byte", "DW_OP_deref");
      DbgData(DW_OP_plus_uconst, ".byte", "DW_OP_plus_uconst");
      DbgULEB((uint32_t)h.offset, nullptr);
      break;
    case Home::REGISTER:
      if (h.dwarf_reg < 32) {
        DbgData(DW_OP_reg0 + h.dwarf_reg, ".byte", "DW_OP_reg");
      } else {
        DbgData(DW_OP_regx, ".byte", "DW_OP_regx");
        DbgULEB((uint32_t)h.dwarf_reg, "(reg_id)");
      }
      break;
    case Home::NONE:
      DbgData(DW_OP_lit0, ".byte", "DW_OP_lit0");
      break;
  }
}

}  // namespace

int Register_To_Dwarf(int reg) {
  const int n = Reg_Row(reg).number;
  switch (Reg_Rclass(reg)) {
    case RC_GPR: case RC_DREG: case RC_REG64: case RC_REG0: case RC_IREG: return n;
    case RC_FPR: return 32 + n;
    case RC_VREG: return 1124 + n;
    default: return 80 + n;
  }
}

int Frame_Register_Dwarf() { return CG_Frame.uses_fp ? 31 : 1; }

bool HasReliableLocation(const ST *st) {
  const bool reliable = home_of(st, 0).kind != Home::NONE;
  if (!reliable && Loc_Lists_On() && Dw.loc_diagnostics && ST_class(st) != CLASS_FUNC)
    std::fprintf(trace_file ? trace_file : stdout, "LocFail: PU %s ST %s does not have reliable location\n",
                 Dr.current && Dr.current->name ? Dr.current->name : "UNKNOWN", st->name ? st->name : "UNKNOWN");
  return reliable;
}

void EmitRegisterLocationExpr(int reg, bool object_at_address, int32_t offset) {
  const int32_t b = Dw_Next_Block();
  DbgBlockLength4(b, "..Lx.b", "..Lx.e");
  DbgLabel(b, "..Lx.b", 0);
  Home h;
  h.kind = Home::REGISTER;
  h.dwarf_reg = Register_To_Dwarf(reg);
  if (object_at_address) {
    // The register holds the object's address: the object is at offset 0
    // from it.
    h.kind = Home::FRAME;
    h.offset = offset;
  }
  expression(h);
  DbgLabel(b, "..Lx.e", 0);
}

void EmitLocationExpr(ST *st) {
  const int32_t b = Dw_Next_Block();
  DbgBlockLength4(b, "..Lx.b", "..Lx.e");
  DbgLabel(b, "..Lx.b", 0);
  Home h = home_of(st, 0);
  // A narrow integer formal arrives widened and its slot holds the wide
  // value: on this big-endian target the declared value is its low-order
  // end.
  const TY *declared = st && ST_debug(st) ? static_cast<const TY *>(ST_debug(st)) : st ? st->ty : nullptr;
  const TY *slot = h.held ? h.held->ty : nullptr;
  if ((h.kind == Home::FRAME || h.kind == Home::BACK_CHAIN) && declared && slot && declared->kind == KIND_SCALAR &&
      slot->kind == KIND_SCALAR && BETYPE_Is_Integer(TY_BETYPE(declared)) && BETYPE_Is_Integer(TY_BETYPE(slot)) &&
      declared->size < slot->size)
    h.offset += (int32_t)(slot->size - declared->size);
  expression(h);
  if (st && (st->flags_c & C_OBJECT_AT_ADDRESS) && (h.kind == Home::FRAME || h.kind == Home::BACK_CHAIN))
    DbgData(DW_OP_deref, ".byte", "DW_OP_deref");
  DbgLabel(b, "..Lx.e", 0);
}


bool EmitPointeeMemberExpr(const ST *st, int32_t offset) {
  const Home h = home_of(st, 0);
  if (h.kind == Home::NONE || h.kind == Home::REGISTER) return false;
  const int32_t b = Dw_Next_Block();
  DbgBlockLength4(b, "..Lx.b", "..Lx.e");
  DbgLabel(b, "..Lx.b", 0);
  expression(h);
  DbgData(DW_OP_deref, ".byte", "DW_OP_deref");
  if (offset) {
    DbgData(DW_OP_plus_uconst, ".byte", "DW_OP_plus_uconst");
    DbgULEB((uint32_t)offset, nullptr);
  }
  DbgLabel(b, "..Lx.e", 0);
  return true;
}
