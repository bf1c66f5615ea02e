// Inter-procedural register use.  The records are keyed by the routine's
// code label, which calls name at every level (ACIR and machine), and hold
// only routines of the file being compiled (one file-local routine per
// name): a same-named static routine of another unit never answers for it.
#include "cor/ra/ira.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/inline_asm.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "com/ir/tree.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/output/code_sections.h"
#include "cor/ra/ra.h"
#include "pwr/cor/mop_codes.h"

namespace {

std::unordered_map<std::string, Reg_Set> records;

Reg_Set default_clobbers() {
  Reg_Set s = Regs_Surviving_Calls();
  for (uint32_t &w : s.w) w = ~w;
  s.remove(0);
  return s;
}

void unite(Reg_Set &a, const Reg_Set &b) {
  for (int k = 0; k < 4; ++k) a.w[k] |= b.w[k];
}

// The code label a direct call names (an ACIR call or a machine branch
// and link), or null.
const char *direct_callee(const INS *call) {
  if (!call || call->count < 1 || !call->ops[0]) return nullptr;
  const TN *c = call->ops[0];
  if (!(c->flags & TN_LIT) || (c->flags & TN_HAS_VALUE) || !c->sym || c->sym[0] != '.' || Is_Asm_Pseudo_Name(c->sym))
    return nullptr;
  return c->sym;
}

bool overlaps(int r, int x) { return !Reg_Row(r).disjoint.has(x); }
bool single(int r) { return Reg_Row(r).usage & RU_SINGLE; }

// A register the allocators may give a value and calls destroy: the ones
// a routine that leaves them alone lets its callers keep values in.
bool candidate(int r) {
  const Reg_Desc &d = Reg_Row(r);
  const int rc = Reg_Rclass(r);
  return single(r) && d.ncomponents == 1 && (d.usage & RU_ALLOC_A) && !(d.usage & (RU_PRESERVED | RU_RESERVED)) &&
         (rc == RC_GPR || rc == RC_FPR || rc == RC_VREG);
}

// Registers a routine may change whatever its code names: those the
// allocators never give (the stack, TOC and thread pointers, the link and
// count registers, the condition fields), the scratch registers of the
// prologue, the machine macros and the linker's call stubs (r0, r11, r12,
// v0), and every call-preserved register (the routine saves those it
// uses; they are not its callers' concern).  A pair of candidates counts
// only through its halves.
Reg_Set always_clobbered() {
  Reg_Set s = {};
  for (int r = 1; r <= MD_REG_COUNT; ++r) {
    if (candidate(r)) continue;
    if (!single(r)) {
      bool of_candidates = false, other = false;
      for (int x = 1; x <= MD_REG_COUNT; ++x)
        if (single(x) && overlaps(r, x)) (candidate(x) ? of_candidates : other) = true;
      if (of_candidates && !other) continue;
    }
    s.add(r);
  }
  for (const char *name : {"r0", "r2", "r11", "r12", "r13", "v0"})
    if (int r = Reg_By_Name(name)) s.add(r);
  return s;
}

// The set with every single register that overlaps one of it, and every
// register that overlaps one of those.
Reg_Set close_over_overlaps(const Reg_Set &s) {
  Reg_Set singles = {};
  for (int x = 1; x <= MD_REG_COUNT; ++x) {
    if (!single(x)) continue;
    for (int r = 1; r <= MD_REG_COUNT; ++r)
      if (s.has(r) && overlaps(r, x)) {
        singles.add(x);
        break;
      }
  }
  Reg_Set out = s;
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    for (int x = 1; x <= MD_REG_COUNT; ++x)
      if (singles.has(x) && overlaps(r, x)) {
        out.add(r);
        break;
      }
  return out;
}

}  // namespace

void Init_IRA() { records.clear(); }

const Reg_Set *Find_IRA_Proc_Info(const char *label) {
  if (!label) return nullptr;
  auto it = records.find(label);
  return it == records.end() ? nullptr : &it->second;
}

Reg_Set Call_Clobbered_Regs(const INS *call) {
  if (!ira_in_use) return default_clobbers();
  const Reg_Set *r = Find_IRA_Proc_Info(direct_callee(call));
  if (!r) return default_clobbers();
  // The call-preserved registers stay the callee's to save.
  Reg_Set s = *r;
  const Reg_Set &kept = Regs_Surviving_Calls();
  for (int k = 0; k < 4; ++k) s.w[k] &= ~kept.w[k];
  return s;
}

Reg_Set BB_Call_Preserved_Regs(BB *bb) {
  if (!ira_in_use) return Regs_Surviving_Calls();
  Reg_Set clobbered = {};
  for (INSCH *l = bb->first; l; l = l == bb->last ? nullptr : l->next) {
    const INS *ins = l->ins;
    if (ins && (ins->opcode == OP_CALL || ins->opcode == OP_CALL2 || ins->opcode == OP_VCALL))
      unite(clobbered, Call_Clobbered_Regs(ins));
  }
  for (uint32_t &w : clobbered.w) w = ~w;
  return clobbered;
}

namespace {

// Whether no other unit's copy can stand in for the routine at link time:
// its callers may then keep values in the registers it leaves alone. Not
// the static constructors and destructors, nor a routine in a linkonce
// section (the linker keeps one section of that name from all objects)
// unless -Xlinkoncesafe vouches for it, nor one that prefers a comdat.
bool closed_proc(const ST *st) {
  if (std::strstr(st->name, "__sti__") || std::strstr(st->name, "__std__")) return false;
  if (ctrl_num(CTRL_linkoncesafe)) return true;
  if (std::strstr(routine_text_directive(st), "linkonce")) return false;
  return !(st->flags_a & A_PREFERS_COMDAT);
}

}  // namespace

void Record_PU_IRA_Info() {
  const ST *st = nullptr;
  int entries = 0;
  for (BB *bb = PU().first_bb; bb; bb = bb->next)
    if (bb->flags & BBF_ENTRY) {
      ++entries;
      st = bb->entry ? bb->entry->st : nullptr;
    }
  if (entries != 1 || !st || !st->name || ST_sclass(st) != SCLASS_STATIC) return;
  if (ST_is_weak(st) || (st->flags_a & A_VAGUE_LINKAGE)) return;
  const bool unique = closed_proc(st);
  if (Query_Trace_Flag(14, 0x4000) && !unique)
    std::fprintf(trace_file, "Procedure \"%s\" is %s and %s\n", st->name, "OPEN", "NOTUNIQUE");
  if (!unique) return;
  Reg_Set used = always_clobbered();
  for (int r = 1; r <= MD_REG_COUNT; ++r)
    if (reg_used[r]) used.add(r);
  for (BB *bb = PU().first_bb; bb; bb = bb->next) {
    for (CGINS *c = BB_First_CGINS(bb); c; c = c == BB_Last_CGINS(bb) ? nullptr : c->next) {
      if (!c->ins) continue;
      if (c->ins->opcode == MOP_asm) return;  // its clobbers are the text's
      const int n = c->ins->count < 5 ? c->ins->count : 5;
      for (int i = 0; i < n; ++i)
        if (int r = CGINS_Operand_Reg(c, i); r > 0) used.add(r);
      if (int r = CGINS_Operand_Reg(c, 5); r > 0) used.add(r);
      // What the callees change, the routine changes.
      if (c->part_flags & CGP_CALL_SITE) unite(used, Call_Clobbered_Regs(c->ins));
    }
  }
  const Reg_Set rec = close_over_overlaps(used);
  records[std::string(".") + st->name] = rec;
  if (Query_Trace_Flag(14, 0x4000)) {
    std::fprintf(trace_file, "Procedure \"%s\" is %s and %s\n", st->name, "CLOSED", "UNIQUE");
    std::fprintf(trace_file, "Registers used by \"%s\":", st->name);
    for (int r = 1; r <= MD_REG_COUNT; ++r)
      if (rec.has(r) && (Reg_Row(r).usage & RU_SINGLE)) std::fprintf(trace_file, " %s", Reg_Name(r));
    std::fprintf(trace_file, "\n");
  }
}
