// Per-routine machine-description set-up.
#include "pwr/cor/md/mdt_setup.h"

#include <cstdio>

#include "com/driver/context.h"
#include "com/driver/trace.h"
#include "com/ir/frame.h"
#include "com/ir/seg_desc.h"
#include "com/ir/tn.h"
#include "com/irb/irb.h"
#include "pwr/cor/md/md.h"

namespace {

// Keeps the register tables as they first stood and lays each routine's changes over them.
// MDT_Setup takes the snapshot on its first call, strikes the global registers out of the tables,
// then ties the routine's special TNs to their registers and dumps the segments if traced.
// Reset_MDT_For_PU copies the snapshot back, which also undoes the striking out. The set of global
// registers itself survives that reset, so Reserve_Global_Regs has to run again before anything
// allocates registers from the restored tables.
Reg_Set saved_alloc[2];
// A routine with a frame pointer takes r31 out of the callee-saved and
// allocatable rows; the next routine gets them back.
uint32_t saved_usage[MD_REG_COUNT + 1];
// Rows are numbered from 1, so slot 0 here and in saved_usage stays unused.
Reg_Set saved_members[MD_RCLASS_COUNT + 1];
// Set once and never cleared, so a later set-up can't record tables that a routine has already
// changed.
bool saved;
Reg_Set global_regs;

// Whether row r shares storage with one of the global registers (a pair
// row holding one of them too).
bool holds_global_reg(int r) {
  if (global_regs.has(r)) return true;
  const Reg_Desc &d = Reg_Row(r);
  // A row of at most one component has no other storage to compare, so the direct test above
  // settles it.
  if (d.ncomponents <= 1) return false;
  for (int k = 0; k < 4; ++k)
    if (d.components.w[k] & global_regs.w[k]) return true;
  return false;
}

}  // namespace

// Running this twice does no harm: it only removes members and sets or clears fixed bits.
void Reserve_Global_Regs() {
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    if (!holds_global_reg(r)) continue;
    Allocatable_Regs(0).remove(r);
    Allocatable_Regs(1).remove(r);
    Reg_Desc &d = Reg_Row(r);
    // Dropping RU_PRESERVED along with the allocation bits keeps the register from counting as one
    // a routine must save.
    d.usage = (d.usage & ~(uint32_t)(RU_ALLOC_A | RU_ALLOC_B | RU_PRESERVED)) | RU_USER_RESERVED;
    for (int c = 1; c <= MD_RCLASS_COUNT; ++c) Rclass_Row(c).members.remove(r);
  }
}

namespace {

// A null TN, or a name that yields row 0, leaves both tables and TN untouched.
void bind(TN *tn, const char *reg_name) {
  int r = Reg_By_Name(reg_name);
  if (!tn || !r) return;
  Reg_Desc &d = Reg_Row(r);
  // The first TN keeps the row. With both return-address TNs present, each gets l8 as its reg, but
  // the row points to ret_addr; ret_addr2 gets the row only when ret_addr is null.
  if (!d.bound_tn) d.bound_tn = tn;
  tn->reg = (int16_t)r;
  tn->flags |= TN_PARM;
}

std::FILE *out() { return trace_file ? trace_file : stdout; }

const char *seg_name(int s) {
  static const char *const names[] = {"",
                                      "Local Variables",
                                      "Local Static Variables",
                                      "Formal Arguments",
                                      "Actual Arguments",
                                      "Compiler-Generated Temporary Variables",
                                      "Return Address",
                                      "Local Data",
                                      "Local Read-Only Data",
                                      "Read-Only String Data",
                                      "Read-Only CONST Data",
                                      "Read-Only Literal Data"};
  return s >= 1 && s <= 11 ? names[s] : "unknown";
}

// The routine-record names of a base symbol and of the size it grows.
const char *base_name(Seg_Base_Sym b) {
  switch (b) {
    case SB_NONE: return "(null)";
    case SB_STACK: return "PU_StackSym";
    case SB_FRAME: return "PU_FrameSym";
    case SB_BASE_FRAME: return "PU_BaseFrameSym";
    case SB_CLDATA: return "Data_Sym";
    case SB_CLRDATA: return "Rdata_Sym";
    case SB_SDATA: return "Near_Data_Sym";
    case SB_SDATA2: return "Near_Data2_Sym";
    case SB_BSS: return "Bss_Sym";
    case SB_STRINGDATA: return "String_Sym";
    case SB_CONSTDATA: return "Const_Sym";
    case SB_LITERALDATA: return "Literal_Sym";
    default: return "(unknown)";
  }
}
const char *size_name(Seg_Base_Sym b) {
  switch (b) {
    case SB_NONE: return "(null)";
    case SB_STACK: return "PU_StackSize";
    case SB_FRAME: case SB_BASE_FRAME: return "PU_FrameSize";
    case SB_CLDATA: return "PU_DataSize";
    case SB_CLRDATA: return "PU_RdataSize";
    case SB_SDATA: return "PU_NearDataSize";
    case SB_SDATA2: return "PU_NearData2Size";
    case SB_BSS: return "PU_BssSize";
    case SB_STRINGDATA: return "PU_StringSize";
    case SB_CONSTDATA: return "PU_ConstSize";
    default: return "PU_LiteralSize";
  }
}

TN *base_tn(Seg_Base_Sym b) {
  const Irb_PU_TNs &t = Irb_TNs();
  // Other bases, SB_BASE_FRAME included, have no TN here and print as NULL.
  return b == SB_STACK ? t.stack : b == SB_FRAME ? t.frame : nullptr;
}

void print_descriptor(int s, const Seg_Descriptor *d) {
  std::FILE *f = out();
  const char *pu = Cur_PU_Name();
  std::fprintf(f, "%s (segment %d) %s:\n", seg_name(s), s, Cur_PU ? "in Front End" : "<init_phase>");
  std::fprintf(f, "  Cur PU: '%s'\n", pu ? pu : "<no PU>");
  // A missing descriptor prints as base "(null)", offset 0 and no allocation.
  const Seg_Base_Sym b = d ? d->base_sym : SB_NONE;
  std::fprintf(f, "\tbase is %s\n", base_name(b));
  std::fprintf(f, "\tseg_dmy_name for init is %s\n", base_name(b));
  TN *tn = base_tn(b);
  if (tn) std::fprintf(f, "\ttn is TN%d\n", (int)tn->number);
  else std::fprintf(f, "\ttn is (TN is NULL)\n");
  if (tn && (tn->flags & TN_PARM) && tn->reg > 0)
    std::fprintf(f, "\t\tTN is always bound to reg %d => %s\n", (int)tn->reg, Reg_Name(tn->reg));
  std::fprintf(f, "\tfirst offset is %d\n", d ? (int)d->start : 0);
  std::fprintf(f, "\tcurrent offset is %s\n", d && d->size ? size_name(b) : "(null)");
  std::fprintf(f, "\tdeferred offset is %s\n", s == SEG_FORMAL ? "PU_FrameLenSym" : "(null)");
  const uint32_t flags = d ? d->flags : 0;
  // SEGF_UP is tested first, so it decides when both direction flags are set.
  std::fprintf(f, (flags & SEGF_UP) ? "\t\tAlloc via INCR\n" : (flags & SEGF_NEGATED) ? "\t\tAlloc via DECR\n"
                                                                                 : "\t\tunique item (no allocation)\n");
  std::fprintf(f, "\n");
}

void dump_segments() {
  const char *pu = Cur_PU_Name();
  if (pu) std::fprintf(out(), "\nInit_Seg_Descriptor_Tables() (function '%s') in %s End\n", pu, "Front");
  else std::fprintf(out(), "\nInit_Seg_Descriptor_Tables() (no function name) in %s End\n", "Front");
  for (int s = 1; s < SEG_COUNT; ++s) {
    std::fprintf(out(), "Primary:\n");
    print_descriptor(s, Seg_Desc(s));
    const Seg_Descriptor *alt = Alt_Seg_Desc(s);
    // The alternate needs both the primary's flag and a descriptor of its own.
    if (Seg_Desc(s) && (Seg_Desc(s)->flags & SEGF_HAS_ALT) && alt) {
      std::fprintf(out(), "Alternate:\n");
      print_descriptor(s, alt);
    }
  }
}

}  // namespace

void MDT_Setup() {
  // The copy must precede Reserve_Global_Regs, or the reserved registers would stay lost for every
  // later routine.
  if (!saved) {
    saved = true;
    saved_alloc[0] = Allocatable_Regs(0);
    saved_alloc[1] = Allocatable_Regs(1);
    for (int r = 1; r <= MD_REG_COUNT; ++r) saved_usage[r] = Reg_Row(r).usage;
    for (int c = 1; c <= MD_RCLASS_COUNT; ++c) saved_members[c] = Rclass_Row(c).members;
  }
  Reserve_Global_Regs();
  MDT_Bind_Dedicated_Regs();
  // Dumped last because print_descriptor reads the reg and TN_PARM that binding sets.
  if (Query_Trace_Flag(-1, 24)) dump_segments();
}

void MDT_Bind_Dedicated_Regs() {
  // bind keeps a TN it finds in a row, so the previous routine's must be cleared first.
  for (int r = 1; r <= MD_REG_COUNT; ++r) Reg_Row(r).bound_tn = nullptr;
  const Irb_PU_TNs &s = Irb_TNs();
  bind(s.stack, "sp");
  bind(s.frame, "r31");
  bind(s.r11, "r11");
  bind(s.ret_addr, "l8");
  bind(s.ret_addr2, "l8");
  bind(s.count, "c9");
  bind(s.toc, "rtoc");
  bind(s.r13, "r13");
}

void Reset_MDT_For_PU() {
  // Without a snapshot the saved usage words are still zero, and copying them would wipe the
  // tables.
  if (!saved) return;
  Allocatable_Regs(0) = saved_alloc[0];
  Allocatable_Regs(1) = saved_alloc[1];
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    // Bindings aren't part of the snapshot; they are simply dropped, while the TNs keep their reg
    // and flags.
    Reg_Row(r).bound_tn = nullptr;
    Reg_Row(r).usage = saved_usage[r];
  }
  for (int c = 1; c <= MD_RCLASS_COUNT; ++c) Rclass_Row(c).members = saved_members[c];
}

// Empties the set only; rows already reserved stay so until Reset_MDT_For_PU.
void Clear_Global_Registers() { global_regs = Reg_Set{}; }

void Reserve_Global_Register(const char *reg_name) {
  // Only records the register; the tables change at the next Reserve_Global_Regs. An unknown name
  // gives 0 and is ignored.
  if (int r = Reg_By_Name(reg_name)) global_regs.add(r);
}
