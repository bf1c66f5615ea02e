// Copy removal after register binding: a register copy whose source was
// computed in the block by an instruction that can write the copy's
// destination directly disappears (the instruction and the reads of its
// value, before the copy and after it, take the destination register),
// copies onto the same register
// go, and a copy that puts back a value the destination still holds goes.
#include "cor/peep/copy_removal.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/target_rules.h"
#include "cor/cg/machine_macro.h"
#include "cor/lra/lra_lr.h"
#include "cor/ra/global_bindings.h"
#include "cor/ra/peephole.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

namespace {

bool trace() { return Query_Trace_Flag(16, 1) != 0; }

bool is_call(const CGINS *c) { return c->part_flags & CGP_CALL_SITE; }

// The register an instruction writes through its result, or 0. A reload
// of a parameter register has a result flagged dummy yet writes the
// register all the same.
int written_reg(const CGINS *c) {
  const TN *r = c->ins ? c->ins->result : nullptr;
  if (!r || (r->flags & (TN_STORE | TN_LIT))) return 0;
  const Op_Desc *d = Op_Desc_Valid(c->ins->opcode) ? Op_Desc_Of(c->ins->opcode) : nullptr;
  if (d && (d->flags & (MDF_STORE | MDF_BRANCH))) return 0;
  return CGINS_Operand_Reg(c, 5);
}

// The register of a result that may be renamed, or 0.
int result_reg(const CGINS *c) {
  return c->ins && c->ins->result && (c->ins->result->flags & TN_DUMMY) ? 0 : written_reg(c);
}

bool reads_reg(const CGINS *c, int reg) {
  for (int i = 0; i < c->ins->count && i < 5; ++i) {
    const TN *t = c->ins->ops[i];
    if (t && !(t->flags & TN_LIT) && CGINS_Operand_Reg(c, i) == reg) return true;
  }
  return false;
}

bool clobbers(const CGINS *c, int reg) {
  Reg_Set regs;
  return CGINS_Clobbers(c, &regs) && regs.has(reg);
}

// The register leaves the block holding a value someone still reads.
bool live_at_exit(BB *bb, int reg) {
  for (GRB *g = BB_GRB_List(bb); g; g = g->next)
    if ((g->flags & GRB_LIVE_OUT) && g->reg == reg) return true;
  return bb->kind == BB_RETURN && (Reg_Row(reg).usage & RU_FORMAL_RESULT);
}

// The register operands of the readers that name `was` name `now`.
void read_instead(const std::vector<CGINS *> &readers, int was, int now) {
  for (CGINS *x : readers)
    for (int i = 0; i < x->ins->count && i < 5; ++i)
      if (x->ins->ops[i] && !(x->ins->ops[i]->flags & TN_LIT) && CGINS_Operand_Reg(x, i) == was)
        x->regs[i] = (uint8_t)now;
}

bool same_file(int a, int b) { return Reg_Rclass(a) == Reg_Rclass(b); }

// The register an access that updates its base writes there, or 0.
int updated_base_reg(const CGINS *c) {
  return Updated_Base_TN(c->ins) ? CGINS_Operand_Reg(c, Op_Is_Store(c->ins->opcode) ? 1 : 0) : 0;
}

bool writes_reg(const CGINS *c, int reg) { return written_reg(c) == reg || updated_base_reg(c) == reg; }

// Integer operations that act on their register operands and result alone:
// no memory, no carry or condition field, no tied operand.
bool plain_alu(int op) {
  switch (op) {
    case MOP_add: case MOP_addi: case MOP_addis: case MOP_subf: case MOP_neg: case MOP_and: case MOP_andc:
    case MOP_or: case MOP_nor: case MOP_xor: case MOP_oril: case MOP_xoril: case MOP_extsb: case MOP_extsh:
    case MOP_extsw: case MOP_rlinm: case MOP_rldicl: case MOP_rldicr: case MOP_sldi: case MOP_srdi: case MOP_sld:
    case MOP_srd: case MOP_sl: case MOP_sr: case MOP_sri: case MOP_muli: case MOP_muls: case MOP_mulld:
    case MOP_cntlzw:
      return true;
    default:
      return false;
  }
}

// Loads that write their result alone (no update of the base).
bool plain_load(int op) {
  switch (op) {
    case MOP_l: case MOP_lx: case MOP_lwa: case MOP_lwax: case MOP_ld: case MOP_ldx: case MOP_lbz: case MOP_lbzx:
    case MOP_lha: case MOP_lhax: case MOP_lhz: case MOP_lhzx:
      return true;
    default:
      return false;
  }
}

// The reads of the source after the copy, up to its next write, which
// read the destination instead once the definition writes it: the
// destination must keep the value (no write of it, no call that clobbers
// it) until the last of them, and the source's value must die there, not
// leave the block nor reach a call in an argument register (the call may
// read it: an earlier rename may have left a parameter's value there
// under another TN). A reader that updates
// its base, or writes the source or the destination through a register it
// also reads (two-address forms), keeps the copy; so does the zero
// register, which an address or an add reads as zero.
bool later_reads(BB *bb, CGINS *copy, int to, int from, std::vector<CGINS *> *out) {
  const int zero = Reg_By_Name("r0");
  const bool argument = Reg_Row(from).usage & RU_ACTUAL_PARM;
  bool to_changed = false;
  for (CGINS *x = copy == BB_Last_CGINS(bb) ? nullptr : copy->next; x;
       x = x == BB_Last_CGINS(bb) ? nullptr : x->next) {
    if (is_call(x)) {
      if (argument) return false;
      if (clobbers(x, from)) return true;
      if (clobbers(x, to)) to_changed = true;
      continue;
    }
    if (reads_reg(x, from)) {
      if (to_changed || from == zero || to == zero || x->ins->opcode == MOP_tmp_gpr ||
          Is_Machine_Macro(x->ins->opcode) || updated_base_reg(x) == from || clobbers(x, to))
        return false;
      const int w = written_reg(x);
      if ((w == from || w == to) && !plain_alu(x->ins->opcode) && !plain_load(x->ins->opcode)) return false;
      out->push_back(x);
    }
    if (writes_reg(x, from) || clobbers(x, from)) return true;
    if (writes_reg(x, to) || clobbers(x, to)) to_changed = true;
  }
  return !live_at_exit(bb, from);
}

// Source rename: the definition of the copy's source writes the copy's
// destination instead, and the reads of the source from the definition to
// the last one take the destination.
bool movable(const CGINS *c);
bool plain_compare(int op);

// Operations whose only effects are their named registers (no carry, no
// record form, no tied operand) and loads.
bool plain_op(const CGINS *c) {
  const int op = c->ins->opcode;
  return plain_alu(op) || plain_load(op) || plain_compare(op);
}

// Whether a, after b, may go before it: each a plain operation, a reads
// nothing b writes and writes nothing b reads or writes, and two loads keep
// their order.
bool independent(const CGINS *a, const CGINS *b) {
  if (!plain_op(a) || !plain_op(b)) return false;
  if (plain_load(a->ins->opcode) && plain_load(b->ins->opcode)) return false;
  const int wb = written_reg(b), wa = written_reg(a);
  if (wb && reads_reg(a, wb)) return false;
  return !wa || (!reads_reg(b, wa) && wa != wb);
}

// The reads of the copy's destination between the definition of its
// source and the copy, which must move above the definition before that
// writes the destination: at most two, within ten instructions of the
// definition, each independent of the instructions it passes.
bool hoistable_over_def(CGINS *def, const std::vector<CGINS *> &to_readers) {
  if (to_readers.empty()) return true;
  if (to_readers.size() > 2) return false;
  for (CGINS *r : to_readers) {
    if (!movable(r)) return false;
    int n = 0;
    for (CGINS *y = def; y != r; y = y->next) {
      if (++n > 10) return false;
      if (std::find(to_readers.begin(), to_readers.end(), y) != to_readers.end()) continue;
      if (!independent(r, y)) return false;
    }
  }
  return true;
}

bool rename_source(BB *bb, CGINS *copy, int to, int from) {
  std::vector<CGINS *> readers, to_readers;
  CGINS *def = nullptr;
  for (CGINS *x = copy->prev; x; x = x == BB_First_CGINS(bb) ? nullptr : x->prev) {
    if (is_call(x) || clobbers(x, from) || clobbers(x, to)) return false;
    if (written_reg(x) == to) return false;
    if (written_reg(x) == from) {
      if (result_reg(x) != from) return false;
      // The definition may read the destination's old value as an operand
      // when it writes its result apart from its operands.
      if (reads_reg(x, to) && !plain_alu(x->ins->opcode) && !plain_load(x->ins->opcode)) return false;
      def = x;
      break;
    }
    if (reads_reg(x, to)) {
      // A read of the destination's old value moves above the definition,
      // if it can (and reads nothing the definition makes).
      if (reads_reg(x, from)) return false;
      to_readers.insert(to_readers.begin(), x);
      continue;
    }
    if (reads_reg(x, from)) readers.push_back(x);
  }
  // A two-address definition reads the register it writes (an insert
  // into its target): writing another one would lose the target.
  if (!def || def->ins->opcode == MOP_tmp_gpr || Is_Machine_Macro(def->ins->opcode) ||
      Tied_Operand(def->ins->opcode) >= 0)
    return false;
  if (!hoistable_over_def(def, to_readers)) return false;
  std::vector<CGINS *> later;
  if (!later_reads(bb, copy, to, from, &later)) return false;
  // An operation whose result register is also an operand it reads keeps
  // one register for both.
  if (!later.empty() && reads_reg(def, from) && !plain_alu(def->ins->opcode) && !plain_load(def->ins->opcode))
    return false;
  if (!Opt_Step_Allowed("peephole_copy_removal")) return false;
  if (trace()) std::fprintf(trace_file, "BB:%d (nest %d) (%d USE) Delete copy instruction:\n", bb->number, bb->nest,
                            (int)readers.size() + 1);
  for (CGINS *r : to_readers) {
    if (trace()) std::fprintf(trace_file, "BB:%d: a read of the copy's destination moved above the definition\n", bb->number);
    Remove_CGINS(bb, r, true);
    Insert_CGINS(r, bb, def, true);
  }
  def->regs[5] = (uint8_t)to;
  // The debug information follows the value to the copy's destination
  // (the first such TN: later renames move it on to another register).
  if (!CGINS_Old_Result(def)) Set_CGINS_Old_Result(def, copy->ins->result);
  read_instead(readers, from, to);
  read_instead(later, from, to);
  Remove_CGINS(bb, copy, true);
  return true;
}

// Destination rename: the reads of the copy's destination after it take
// the source register instead, when the source is not written before the
// last of them and the destination's value is not read after it (nor
// leaves the block); the copy goes. The copy of a counter tested after
// its step (c-- in a condition) then leaves the test reading the counter
// before the step. A read by an instruction that also writes the
// destination keeps the copy unless it is a plain three-address operation
// or load (a two-address operation reads its result register); so do a
// call in between (it reads argument registers unseen) and a source of
// r0, which an address operand reads as zero.
bool rename_destination(BB *bb, CGINS *copy, int to, int from) {
  if (from == Reg_By_Name("r0") || to == Reg_By_Name("r0")) return false;
  std::vector<CGINS *> readers;
  bool source_gone = false, overwritten = false;
  for (CGINS *x = copy == BB_Last_CGINS(bb) ? nullptr : copy->next; x;
       x = x == BB_Last_CGINS(bb) ? nullptr : x->next) {
    if (is_call(x) || x->ins->opcode == MOP_tmp_gpr || Is_Machine_Macro(x->ins->opcode)) return false;
    const bool reads = reads_reg(x, to);
    if (reads) {
      if (source_gone || clobbers(x, to) || updated_base_reg(x) == to) return false;
      if (written_reg(x) == to && !plain_alu(x->ins->opcode) && !plain_load(x->ins->opcode)) return false;
      readers.push_back(x);
    }
    if (writes_reg(x, from) || clobbers(x, from)) source_gone = true;
    if (writes_reg(x, to) || clobbers(x, to)) {
      overwritten = true;
      break;
    }
  }
  if (readers.empty() || (!overwritten && live_at_exit(bb, to))) return false;
  if (!Opt_Step_Allowed("peephole_copy_removal")) return false;
  if (trace())
    std::fprintf(trace_file, "BB:%d (nest %d) (%d USE) Delete copy instruction (destination renamed):\n", bb->number,
                 bb->nest, (int)readers.size());
  read_instead(readers, to, from);
  Remove_CGINS(bb, copy, true);
  return true;
}

// Compares of general registers into a condition field.
bool plain_compare(int op) {
  switch (op) {
    case MOP_cmp: case MOP_cmpi: case MOP_cmpl: case MOP_cmpli: case MOP_cmpd: case MOP_cmpdi: case MOP_cmpld:
    case MOP_cmpldi:
      return true;
    default:
      return false;
  }
}

bool movable(const CGINS *c) {
  const uint32_t pair = CGP_PAIR_FIRST | CGP_PAIR_SECOND;
  return c->ins && !(c->part_flags & (pair | CGP_CALL_SITE)) && c->ins->result &&
         !(c->ins->result->flags & TN_VOLATILE) && written_reg(c) > 0;
}

// The first read of the copy's destination comes after a write of its
// source, as in v[i++] or k-- > 3 (the old value copied, the counter
// stepped, then the element loaded or the compare made through the copy):
// when only plain integer operations stand between the copy and that read
// (an operation, a load or a compare), none of them reading what it writes
// nor writing what it reads, the read moves up to just after the copy,
// where the destination rename can take the source instead.  Answers the instruction the read followed, null when it stays.
CGINS *hoist_first_read(BB *bb, CGINS *copy, int to, int from) {
  if (from == Reg_By_Name("r0") || to == Reg_By_Name("r0") || copy == BB_Last_CGINS(bb)) return nullptr;
  bool source_written = false;
  CGINS *r = nullptr;
  for (CGINS *x = copy->next; x; x = x == BB_Last_CGINS(bb) ? nullptr : x->next) {
    if (reads_reg(x, to)) {
      r = x;
      break;
    }
    if (x == BB_Last_CGINS(bb) || !movable(x) || !plain_alu(x->ins->opcode) || written_reg(x) == to) return nullptr;
    if (written_reg(x) == from) source_written = true;
  }
  if (!r || !source_written || r == copy->next || r == BB_Last_CGINS(bb) || !movable(r)) return nullptr;
  if (!plain_alu(r->ins->opcode) && !plain_load(r->ins->opcode) && !plain_compare(r->ins->opcode)) return nullptr;
  const int w = written_reg(r);
  if (w == from) return nullptr;
  for (CGINS *x = copy->next; x != r; x = x->next) {
    const int xw = written_reg(x);
    if (xw == w || reads_reg(r, xw) || reads_reg(x, w)) return nullptr;
  }
  if (!Opt_Step_Allowed("peephole_copy_removal")) return nullptr;
  CGINS *was_after = r->prev;
  Remove_CGINS(bb, r, true);
  Insert_CGINS(r, bb, copy, false);
  return was_after;
}

bool peephole_copy_removal(BB *bb) {
  bool any = false;
  for (CGINS *c = BB_First_CGINS(bb), *next; c; c = next) {
    next = c == BB_Last_CGINS(bb) ? nullptr : c->next;
    if (!Is_Copy_CGINS(c)) continue;
    const TN *src = c->ins->ops[0], *dst = c->ins->result;
    if ((src->flags & TN_VOLATILE) || (dst->flags & TN_VOLATILE)) continue;
    const int to = CGINS_Operand_Reg(c, 5), from = CGINS_Operand_Reg(c, 0);
    if (!to || !from) continue;
    if (to == from) {
      Remove_CGINS(bb, c, true);
      any = true;
      continue;
    }
    if (!same_file(to, from) || !LRA_Reg_Allocatable(to) || !LRA_Reg_Allocatable(from)) continue;
    if (rename_source(bb, c, to, from) || rename_destination(bb, c, to, from)) {
      any = true;
      continue;
    }
    // Moved up, the read may let the destination rename take the copy;
    // if it does not, it goes back where it was.
    if (CGINS *was_after = hoist_first_read(bb, c, to, from)) {
      CGINS *moved = c->next;
      if (rename_destination(bb, c, to, from)) {
        if (trace()) std::fprintf(trace_file, "BB:%d: the read moved up to the copy\n", bb->number);
        any = true;
        next = moved;
        continue;
      }
      Remove_CGINS(bb, moved, true);
      Insert_CGINS(moved, bb, was_after, false);
    }
  }
  return any;
}

// Copies that put into a register the value it already holds.
void remove_copy_back(BB *bb) {
  int32_t vn[MD_REG_COUNT + 1] = {};
  int32_t next_vn = 1;
  for (GRB *g = BB_GRB_List(bb); g; g = g->next)
    if ((g->flags & GRB_LIVE_IN) && g->reg > 0 && g->reg <= MD_REG_COUNT) vn[g->reg] = next_vn++;
  Reg_Set regs;
  for (CGINS *c = BB_First_CGINS(bb), *next; c; c = next) {
    next = c == BB_Last_CGINS(bb) ? nullptr : c->next;
    if (CGINS_Clobbers(c, &regs))
      for (int r = 1; r <= MD_REG_COUNT; ++r)
        if (regs.has(r)) vn[r] = 0;
    // An access that updates its base changes that register too.
    if (const int r = updated_base_reg(c); r > 0 && r <= MD_REG_COUNT) vn[r] = next_vn++;
    const int d = written_reg(c);
    if (!d || d > MD_REG_COUNT) continue;
    if (Is_Copy_CGINS(c)) {
      const int s = CGINS_Operand_Reg(c, 0);
      if (s > 0 && s <= MD_REG_COUNT) {
        if (vn[s] && vn[s] == vn[d] && !(c->ins->result->flags & TN_VOLATILE) &&
            Opt_Step_Allowed("remove_copy_back")) {
          if (trace())
            std::fprintf(trace_file, "BB:%d (nest %d) Delete copy-back instruction:\n", bb->number, bb->nest);
          Remove_CGINS(bb, c, true);
          continue;
        }
        if (!vn[s]) vn[s] = next_vn++;
        vn[d] = vn[s];
        continue;
      }
    }
    vn[d] = next_vn++;
  }
}

}  // namespace

void Peephole_Copy_Removal(BB *bb) {
  if (!Opt_Step_Allowed("do Peephole_Copy_Removal")) return;
  for (int pass = 0; pass < 4 && peephole_copy_removal(bb); ++pass) {
  }
  remove_copy_back(bb);
}
