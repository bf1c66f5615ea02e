// The machine model of the Yor core: issue is in order; each operation
// reserves units for successive cycles (a ring of 256 cycle words) and its
// result reaches a consumer after the latency of the arc between them.
#include "pwr/cor/machine_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/cg/cgins.h"
#include "cor/cg/machine_macro.h"
#include "pwr/cor/md/md.h"

namespace {

// One step of a reservation: the units in the mask are held for each of the given cycles. A zero
// mask holds nothing but still lets its cycles pass before the next entry starts.
struct Res_Entry {
  int cycles;
  uint32_t units;
};

Res_Entry res_table[22] = {};
std::vector<Sched_Timing> timing_rows;
std::vector<std::string> fixed_ops;
// Points into timing_rows, so that vector must not grow once these pointers are taken. A null
// entry means the opcode has no timing row and the callers use a default by class.
std::vector<const Sched_Timing *> by_opcode;  // index opcode; built once
bool tables_built = false;

// Fills the tables by including the .def file with its row macros defined as table writes.
// Sched_Timing_Of calls this on each lookup, so the flag makes later calls return at once.
void build_tables() {
  if (tables_built) return;
  tables_built = true;
#define SCHED_RES(i, c, u) res_table[i] = Res_Entry{c, u};
#define SCHED_OP(m, mem, first, count, lat, rd) \
  timing_rows.push_back(Sched_Timing{m, mem, (uint8_t)(first), (uint8_t)(count), (uint8_t)(lat), (uint8_t)(rd), '-'});
#define SCHED_FIXED(name) fixed_ops.push_back(name);
#define SCHED_CARRY(m, use) carry_rows.emplace_back(m, use);
  std::vector<std::pair<std::string, char>> carry_rows;
#include "pwr/cor/md/sched_timing.def"
#undef SCHED_RES
#undef SCHED_OP
#undef SCHED_FIXED
#undef SCHED_CARRY
  // Carry rows are collected first and applied once the timing rows are complete, so their order
  // in the .def file does not matter. Each timing row with the same mnemonic receives the value.
  for (const auto &c : carry_rows)
    for (Sched_Timing &t : timing_rows)
      if (c.first == t.mnemonic) t.carry = c.second;
  std::unordered_map<std::string, const Sched_Timing *> by_mnemonic;
  // Taking addresses is possible here because timing_rows has its final size. If a mnemonic occurs
  // twice, the later row wins.
  for (const Sched_Timing &t : timing_rows) by_mnemonic[t.mnemonic] = &t;
  by_opcode.assign(MD_LAST_OPCODE + 1, nullptr);
  for (int op = FIRST_MACHINE_OP; op <= MD_LAST_OPCODE; ++op) {
    const Op_Desc *d = Op_Desc_Of(op);
    if (!d || (d->flags & MDF_KIND_MASK) != 1 || !d->mnemonic) continue;
    // Branches and calls stay without a row, which lets entries_of give them the branch or serial
    // reservation.
    if (d->flags & (MDF_BRANCH | MDF_CALL)) continue;
    if (d->variant & MDV_UPDATE_FORM) continue;
    // Names listed as fixed are matched against the descriptor's name, not its mnemonic, so one
    // operation can be left out while others sharing its mnemonic keep their row.
    if (d->name && std::find(fixed_ops.begin(), fixed_ops.end(), d->name) != fixed_ops.end()) continue;
    auto it = by_mnemonic.find(d->mnemonic);
    if (it != by_mnemonic.end()) by_opcode[op] = it->second;
  }
}

// Reservation entries for operations without a timing row.
constexpr int RES_NONE = 15, RES_INT = 1, RES_BRANCH = 18, RES_SERIAL = 20;

// Model state of the block being simulated.
int cc = 0, ltc = 0;
// The instruction that ltc was computed for. Model_Issue reuses ltc only when this matches the
// instruction being issued, and clears it afterwards.
const CGINS *last_trial = nullptr;
// Busy units per cycle, indexed by cycle & 255: cycle 300 uses word 44. A word can serve a later
// lap only because Model_Issue zeroes the cycles it moves past.
uint32_t unit_ring[256];
std::vector<int> issue_cycle;
// What the model works out for an instruction once per block and pass: the
// scheduler asks about every ready instruction at every pick.
struct Insn_Facts {
  int8_t plain_pseudo = -1;  // a pseudo operation that is no machine macro (-1: not known yet)
  int8_t bonus_kind = -1;    // see Model_Bonus
  bool entries_known = false;
  // Needed because issue_cycle starts at 0, which is also a valid issue cycle.
  bool issued = false;
  int first = 0, count = 0;  // reservation entries
  // Stays -1 until every numbered predecessor has issued, since an unissued one could still raise
  // it.
  int ready = -1;            // cycle its predecessors' results reach it
};
// Has the same size as issue_cycle, so seq_ok guards both. The cached answers hold until
// Model_Reset; changing an instruction's opcode or predecessors before then would leave them
// stale.
std::vector<Insn_Facts> facts;  // by sequence number
// Bytes issued since Model_Reset. The model tests bit 4 of it, which tells the first word of an
// 8-byte pair from the second.
uint32_t code_offset = 0;
// When set, arc latencies and the cycles of table reservations are halved, rounding up.
bool halve = false;
// Bit 0x8000 prints what delays an instruction, bit 0x4000 prints trial and issue steps.
uint32_t trace_mask = 0;

Sched_Weights weights;
int model = 2;
// Condition-register latencies of the hand-written model (0: off).
bool cr_latencies = false;
int cr_int_use = 3, cr_int_group = 3, cr_float_use = 5, cr_float_group = 5;

int opcode_of(const CGINS *cg) { return cg && cg->ins ? cg->ins->opcode : 0; }

const Op_Desc *desc_of(const CGINS *cg) {
  const int op = opcode_of(cg);
  return Op_Desc_Valid(op) ? Op_Desc_Of(op) : nullptr;
}

// Gives an empty string instead of null, so callers can compare without a check.
const char *mnemonic_of(const CGINS *cg) {
  const Op_Desc *d = desc_of(cg);
  return d && d->mnemonic ? d->mnemonic : "";
}

// Pseudo operations: no unit, no bytes.
bool pseudo_opcode(const CGINS *cg) {
  const int op = opcode_of(cg);
  if (op < FIRST_MACHINE_OP) return true;
  // Must come before the mnemonic test: a macro expands to real instructions and counts as an
  // operation even if its mnemonic looks like a pseudo one.
  if (Is_Machine_Macro(op)) return false;
  const char *m = mnemonic_of(cg);
  return !*m || *m == '#' || *m == '.' || op == 707 /* nop */;
}

// pseudo_opcode by opcode, worked out once (-1: not yet): the model asks
// several times for every instruction it issues.
int8_t pseudo_known[MD_LAST_OPCODE + 1];
bool pseudo_table_cleared = false;

bool is_pseudo(const CGINS *cg) {
  const int op = opcode_of(cg);
  if (op < 0 || op > MD_LAST_OPCODE) return pseudo_opcode(cg);
  // The array starts zeroed, and 0 would read as "known, not pseudo", so it is set to -1 before
  // first use.
  if (!pseudo_table_cleared) {
    std::memset(pseudo_known, -1, sizeof pseudo_known);
    pseudo_table_cleared = true;
  }
  int8_t &known = pseudo_known[op];
  if (known < 0) known = pseudo_opcode(cg);
  return known;
}

// A timing row decides when there is one. Otherwise a single entry is chosen by class, with the
// pseudo test first; moves to and from special registers, recognised by the "mt" and "mf"
// prefixes, are serial, and whatever is left counts as a plain integer operation.
void entries_of(const CGINS *cg, int *first, int *count) {
  if (const Sched_Timing *t = Sched_Timing_Of(opcode_of(cg))) {
    *first = t->first;
    *count = t->count;
    return;
  }
  *count = 1;
  const Op_Desc *d = desc_of(cg);
  if (is_pseudo(cg)) *first = RES_NONE;
  else if (d && (d->flags & MDF_CALL)) *first = RES_SERIAL;
  else if (d && (d->flags & MDF_BRANCH)) *first = RES_BRANCH;
  else if (!std::strcmp(mnemonic_of(cg), "mfcr") || !std::strcmp(mnemonic_of(cg), "sc") ||
           !std::strncmp(mnemonic_of(cg), "mt", 2) || !std::strncmp(mnemonic_of(cg), "mf", 2))
    *first = RES_SERIAL;
  else *first = RES_INT;
}

int entry_cycles(int e) {
  const int n = res_table[e].cycles;
  // Rounding up keeps a one-cycle entry at one cycle: 1 stays 1, 3 becomes 2, 19 becomes 10.
  return halve ? (n + 1) / 2 : n;
}

// Entries follow one another in time. From cycle 10, a one-cycle entry followed by a two-cycle
// entry tests cycle 10, then cycles 11 and 12. It must walk exactly as reserve_at does, or a start
// found free here would be reserved differently.
bool fits_at(int c, int first, int count) {
  int pos = c;
  for (int e = first; e < first + count; ++e) {
    const uint32_t u = res_table[e].units;
    const int n = entry_cycles(e);
    if (u)
      for (int k = 0; k < n; ++k)
        if (unit_ring[(pos + k) & 255] & u) return false;
    pos += n;
  }
  return true;
}

void reserve_at(int c, int first, int count) {
  int pos = c;
  for (int e = first; e < first + count; ++e) {
    const int n = entry_cycles(e);
    for (int k = 0; k < n; ++k) unit_ring[(pos + k) & 255] |= res_table[e].units;
    pos += n;
  }
}

// Instructions without a number, or numbered past the count given to Model_Reset, are still
// modelled, but without cached facts or a recorded issue cycle.
bool seq_ok(const CGINS *cg) { return cg->seq >= 0 && (size_t)cg->seq < issue_cycle.size(); }

// A pseudo operation that issues without a unit, through the block's facts.
bool no_unit(const CGINS *cg) {
  int8_t *known = seq_ok(cg) ? &facts[(size_t)cg->seq].plain_pseudo : nullptr;
  if (known && *known >= 0) return *known;
  // The macro test matters for opcodes below FIRST_MACHINE_OP, which pseudo_opcode accepts before
  // it looks at macros.
  const bool v = is_pseudo(cg) && !Is_Machine_Macro(opcode_of(cg));
  if (known) *known = v;
  return v;
}

// entries_of through the block's facts.
void entries(const CGINS *cg, int *first, int *count) {
  if (!seq_ok(cg)) return entries_of(cg, first, count);
  Insn_Facts &f = facts[(size_t)cg->seq];
  if (!f.entries_known) {
    entries_of(cg, &f.first, &f.count);
    f.entries_known = true;
  }
  *first = f.first;
  *count = f.count;
}

bool is_load(const CGINS *cg) {
  // The memory letter of a timing row takes precedence over the opcode's general load property.
  const Sched_Timing *t = Sched_Timing_Of(opcode_of(cg));
  return t ? t->memory == 'L' : Op_Is_Load(opcode_of(cg));
}
bool is_store(const CGINS *cg) {
  const Sched_Timing *t = Sched_Timing_Of(opcode_of(cg));
  return t ? t->memory == 'S' : Op_Is_Store(opcode_of(cg));
}

int result_latency(const CGINS *cg) {
  const Sched_Timing *t = Sched_Timing_Of(opcode_of(cg));
  if (t) return t->latency;
  return is_pseudo(cg) ? 0 : 1;
}

// How many cycles after issue the instruction reads its operands. It is subtracted from the
// producer's latency: a result with latency 5 read at cycle 2 needs a distance of 3.
int read_cycle(const CGINS *cg) {
  const Sched_Timing *t = Sched_Timing_Of(opcode_of(cg));
  return t ? t->read_cycle : 0;
}

bool is_mnemonic(const CGINS *cg, std::initializer_list<const char *> names) {
  const char *m = mnemonic_of(cg);
  for (const char *n : names)
    if (!std::strcmp(m, n)) return true;
  return false;
}

// The immediate of a "mulli" (its last operand), or a value outside the
// 16-bit range when it is not a literal.
long mulli_immediate(const CGINS *cg) {
  const INS *ins = cg->ins;
  // 1 << 20 lies outside both immediate ranges, so an unknown multiplier gets the longest timing.
  if (ins->count < 2 || !ins->ops[ins->count - 1]) return 1L << 20;
  const TN *t = ins->ops[ins->count - 1];
  return (t->flags & TN_LIT) && (t->flags & TN_HAS_VALUE) ? t->value : 1L << 20;
}

// Hardware number of the condition field an instruction writes (0 when
// it is not bound yet).
int crf_number(const CGINS *cg) {
  const int r = cg->regs[5];
  return r > 0 && r <= MD_REG_COUNT ? Reg_Row(r).number : 0;
}

// Model 1: one byte of unit bits per cycle.
std::vector<uint8_t> model1_units(const CGINS *cg) {
  // Element k holds the units needed k cycles after issue. An empty vector fits at any cycle and
  // reserves nothing.
  if (opcode_of(cg) == OP_ADDR_UPDATE) return {};
  // Condition fields share four bits by number modulo 4: fields 1 and 5 both give 0x08.
  const uint8_t m = (uint8_t)(0x04 << (crf_number(cg) & 3));
  // The compare needs its execution unit for one cycle but its field bit for three. After a
  // compare at cycle 10, another one into the same field group can start at 13 at the earliest.
  if (is_mnemonic(cg, {"cmpw", "cmpwi", "cmplw", "cmplwi"})) return {(uint8_t)(0x01 | m), m, m};
  if (is_mnemonic(cg, {"fcmpo", "fcmpu"})) return {(uint8_t)(0x02 | m), m, m};
  if (is_mnemonic(cg, {"divw", "divw.", "fdiv"})) return std::vector<uint8_t>(19, 0x02);
  if (is_mnemonic(cg, {"fadd", "fabs", "fmul", "fmadd", "fmr", "fmsub", "fnabs", "fneg", "fnmadd", "fnmsub", "frsp",
                       "fsub"}))
    return {0x02};
  if (is_mnemonic(cg, {"mulli"})) {
    const long v = mulli_immediate(cg);
    // A multiplier of 100 takes 3 cycles, 1000 takes 4, and 40000 or a non-literal takes 5. The
    // same ranges appear in model1_latency, where each result is one cycle longer; keep the two in
    // step.
    return std::vector<uint8_t>(v >= -128 && v <= 128 ? 3 : v >= -32768 && v <= 32767 ? 4 : 5, 0x01);
  }
  if (is_mnemonic(cg, {"mullw", "mullw."})) return std::vector<uint8_t>(5, 0x01);
  // A floating-point store needs both units in the same cycle, so it conflicts with work on
  // either.
  if (is_mnemonic(cg, {"stfd", "stfdu", "stfdx", "stfdux", "stfs", "stfsu", "stfsx", "stfsux"})) return {0x03};
  return {0x01};
}

bool model1_fits(int c, const std::vector<uint8_t> &u) {
  for (size_t k = 0; k < u.size(); ++k)
    if (unit_ring[(c + (int)k) & 255] & u[k]) return false;
  return true;
}

bool sets_lock1(const CGINS *cg) {
  const char *m = mnemonic_of(cg);
  const size_t n = std::strlen(m);
  return is_mnemonic(cg, {"cmpw", "cmpwi", "cmplw", "cmplwi", "cmpd", "cmpdi", "cmpld", "cmpldi", "fcmpo", "fcmpu"}) ||
         (n > 1 && m[n - 1] == '.' && std::strcmp(m, "stwcx.") && std::strcmp(m, "stdcx."));
}
bool uses_lock1(const CGINS *cg) {
  const Op_Desc *d = desc_of(cg);
  return (d && (d->flags & MDF_BRANCH) && is_mnemonic(cg, {"bc", "bclr", "bcctr", "bclrl", "bcctrl"})) ||
         is_mnemonic(cg, {"mfcr"});
}
// The condition field a conditional branch or mfcr reads (its first
// operand's register), 0 when not bound.
int crf_read(const CGINS *cg) {
  if (is_mnemonic(cg, {"mfcr"})) return 0;
  // The second register is preferred and the first is used when that is unset. A register of
  // another class gives 0, the same answer as field 0.
  const int r = cg->regs[1] ? cg->regs[1] : cg->regs[0];
  return r > 0 && r <= MD_REG_COUNT && Reg_Rclass(r) == RC_CRF ? Reg_Row(r).number : 0;
}

bool is_fp_arith(const CGINS *cg) {
  return is_mnemonic(cg, {"fadd", "fabs", "fmul", "fmadd", "fmr", "fmsub", "fnabs", "fneg", "fnmadd", "fnmsub", "frsp",
                          "fsub", "fcmpo", "fcmpu", "fdiv"});
}
bool is_fp_store(const CGINS *cg) {
  return is_mnemonic(cg, {"stfd", "stfdu", "stfdx", "stfdux", "stfs", "stfsu", "stfsx", "stfsux"});
}
bool is_int_load(const CGINS *cg) {
  return is_mnemonic(cg, {"lwz", "lwzx", "lwzu", "lwzux", "lbz", "lbzx", "lbzu", "lbzux", "lha", "lhax", "lhau", "lhaux",
                          "lhz", "lhzx", "lhzu", "lhzux", "lhbrx", "lwbrx", "lmw", "lswi", "lsx"});
}

int model1_latency(const CGINS *p, const CGINS *s, int kind) {
  // Condition-register latencies come before the arc kind. If the pair shares no field group, lat
  // stays 0 and the kind decides below.
  if (cr_latencies && sets_lock1(p)) {
    const int f = crf_number(p);
    const bool fl = is_mnemonic(p, {"fcmpo", "fcmpu"});
    int lat = 0;
    if (sets_lock1(s) && ((crf_number(s) ^ f) & 3) == 0) lat = fl ? cr_float_group : cr_int_group;
    else if (uses_lock1(s)) {
      const int u = crf_read(s);
      if (u == f) lat = fl ? cr_float_use : cr_int_use;
      // The same field is also the same group, so the larger value applies: with use 3 and group
      // 5, a branch on the field just set waits 5.
      if (((u ^ f) & 3) == 0) lat = std::max(lat, fl ? cr_float_group : cr_int_group);
    }
    if (lat > 0) return lat;
  }
  // Such an arc into an operation with a floating-point result is timed like a register arc
  // instead of taking the default of 1.
  if (kind == 3 && !is_store(p) && (desc_of(s) && (desc_of(s)->variant & MDV_FLOAT_RESULT))) kind = 1;
  switch (kind) {
    case 1: {
      if (opcode_of(p) == OP_ADDR_UPDATE || opcode_of(s) == OP_ADDR_UPDATE || is_pseudo(p)) return 0;
      if (is_mnemonic(p, {"divw", "divw.", "fdiv"})) return 20;
      if (is_mnemonic(p, {"mulli"})) {
        const long v = mulli_immediate(p);
        return v >= -128 && v <= 128 ? 4 : v >= -32768 && v <= 32767 ? 5 : 6;
      }
      if (is_mnemonic(p, {"mullw", "mullw."})) return 6;
      if (is_fp_store(s)) return is_mnemonic(p, {"frsp"}) ? 1 : 2;
      if (is_fp_arith(s)) {
        if (is_int_load(p) || is_load(p)) return 1;
        // Operands are compared by TN identity: a result used as the consumer's first operand
        // costs 3, in another position 2.
        if (s->ins->count >= 2 && p->ins->result && s->ins->ops[0] == p->ins->result) return 3;
        return 2;
      }
      return 2;
    }
    case 14:
    case 15:
      return std::max(0, result_latency(p) - read_cycle(s));
    case 7:
    case 8:
    case 9:
    case 10:
    case 18:
      return 0;
    default:
      return 1;
  }
}

void trace_insn(const char *what, const CGINS *cg) {
  std::printf("      %s cc=%d ltc=%d : %s\n", what, cc, ltc, mnemonic_of(cg));
}

}  // namespace

const Sched_Timing *Sched_Timing_Of(int opcode) {
  build_tables();
  if (opcode < 0 || opcode > MD_LAST_OPCODE || !Op_Desc_Valid(opcode)) return nullptr;
  return by_opcode[(size_t)opcode];
}

// Picks the model and its defaults first, then applies the given parameters. Defaults are assigned
// again on each call, so an earlier override does not linger.
int Select_Machine_Model() {
  build_tables();
  model = compiler_params[6].given && compiler_params[6].value == 1 ? 1 : 2;
  weights = model == 1 ? Sched_Weights{25, 2, 20, 25, 1, 30, 1} : Sched_Weights{20, 3, 10, 25, 2, 30, 1};
  cr_latencies = model == 1 && !Query_Trace_Flag(-6, 59);
  cr_int_use = cr_int_group = 3;
  cr_float_use = cr_float_group = 5;
  // Parameter 15 sets both integer latencies and 16 then replaces the group one: 15 = 4 alone
  // gives 4 and 4, adding 16 = 6 gives 4 and 6. Parameters 17 and 18 do the same for
  // floating-point compares.
  if (compiler_params[15].given) cr_int_use = cr_int_group = compiler_params[15].value;
  if (compiler_params[16].given) cr_int_group = compiler_params[16].value;
  if (compiler_params[17].given) cr_float_use = cr_float_group = compiler_params[17].value;
  if (compiler_params[18].given) cr_float_group = compiler_params[18].value;
  auto over = [](int param, int &w) {
    if (compiler_params[param].given) w = compiler_params[param].value;
  };
  over(1, weights.w_delay);
  over(2, weights.w_cp);
  over(3, weights.p_base);
  over(4, weights.w_norelease);
  over(5, weights.w_release);
  over(11, weights.w_rdelay);
  over(12, weights.w_rcp);
  return model;
}

const Sched_Weights &Machine_Model_Weights() { return weights; }

// Must run before each block is simulated. The count has to exceed the highest sequence number for
// every instruction to be tracked; a negative count is taken as 0.
void Model_Reset(int pass, int count) {
  cc = ltc = 0;
  last_trial = nullptr;
  std::memset(unit_ring, 0, sizeof unit_ring);
  issue_cycle.assign((size_t)std::max(count, 0), 0);
  facts.assign(issue_cycle.size(), Insn_Facts{});
  code_offset = 0;
  halve = ctrl_num(CTRL_threads) != 1;
  const int group = pass == 1 ? 19 : 27;
  trace_mask = (trace_phase_mask(group) & 0xC000) ? Query_Trace_Flag(group, 0xC000) : 0;
}

// Finds the earliest cycle at which the instruction could issue and returns its distance from cc.
// It reserves nothing, so several candidates can be tried in turn; the last one leaves its cycle
// in ltc.
int Model_Trial_Issue(const CGINS *cg) {
  last_trial = cg;
  if (no_unit(cg)) {
    if (model == 2) ltc = cc;
    return 0;
  }
  int start = cc;
  // With delay tracing on, the cached cycle is bypassed so that the predecessor walk runs and
  // prints its messages.
  Insn_Facts *f = seq_ok(cg) && !(trace_mask & 0x8000) ? &facts[(size_t)cg->seq] : nullptr;
  if (f && f->ready >= 0) {
    start = std::max(start, f->ready);
  } else {
    // Once every predecessor has issued, the cycle their results reach
    // this instruction stays as it is.
    int ready_at = 0;
    bool all_issued = true;
    for (const DEPLST *a = CGINS_Preds(cg); a; a = a->next_in) {
      // Predecessors outside the tracked range have no recorded issue cycle and impose no delay.
      if (!seq_ok(a->from)) continue;
      all_issued &= facts[(size_t)a->from->seq].issued;
      // A predecessor issued at cycle 7 with latency 5 allows cycle 12; with cc at 9 the delay is
      // 3.
      const int ready = issue_cycle[(size_t)a->from->seq] + Model_Latency(a->from, cg, a->kind);
      ready_at = std::max(ready_at, ready);
      if (ready > start) {
        start = ready;
        if (trace_mask & 0x8000) std::printf("     delayed to %1d : by %s\n", start, mnemonic_of(a->from));
      }
    }
    // ready_at is kept apart from start because start includes the current cycle, which moves on
    // between trials.
    if (f && all_issued) f->ready = ready_at;
  }
  // A conflict moves the start one cycle on; the ring is long enough for
  // the longest reservation, so a free start exists within its length.
  if (model == 1) {
    const std::vector<uint8_t> units = model1_units(cg);
    for (int guard = 0; guard < 256 && !model1_fits(start, units); ++guard) {
      ++start;
      if (trace_mask & 0x8000) std::printf("     delayed to %1d:by res_conf \n", start);
    }
  } else {
    int first, count;
    entries(cg, &first, &count);
    for (int guard = 0; guard < 256 && !fits_at(start, first, count); ++guard) ++start;
  }
  ltc = start;
  if (trace_mask & 0x4000) std::printf("      EXIT  md_trial_issue: tc(%1d)-cc(%1d) = %1d\n", ltc, cc, ltc - cc);
  return ltc - cc;
}

void Model_Issue(const CGINS *cg) {
  if (trace_mask & 0x4000) trace_insn("ENTER md_issue      ", cg);
  // An operation without a unit takes the current cycle and leaves cc, the ring and the code
  // offset alone, but its issue is recorded so that its successors can settle their ready cycle.
  if (no_unit(cg)) {
    if (seq_ok(cg)) {
      issue_cycle[(size_t)cg->seq] = cc;
      facts[(size_t)cg->seq].issued = true;
    }
    return;
  }
  // If another candidate was tried last, ltc belongs to that one and must be computed again.
  if (last_trial != cg) Model_Trial_Issue(cg);
  if (seq_ok(cg)) {
    issue_cycle[(size_t)cg->seq] = ltc;
    facts[(size_t)cg->seq].issued = true;
  }
  // Frees the words of passed cycles before cc moves: going from 10 to 13 clears 10, 11 and 12,
  // which then stand for 266 to 268. The word of ltc is kept, since other instructions may already
  // occupy that cycle. The bound stops after one lap of the ring.
  for (int c = cc; c < ltc && c < cc + 256; ++c) unit_ring[c & 255] = 0;
  cc = ltc;
  if (model == 1) {
    const std::vector<uint8_t> units = model1_units(cg);
    for (size_t k = 0; k < units.size(); ++k) unit_ring[(ltc + (int)k) & 255] |= units[k];
  } else {
    int first, count;
    entries(cg, &first, &count);
    reserve_at(ltc, first, count);
    // An instruction at an odd word closes its cycle.
    if (code_offset & 4) unit_ring[ltc & 255] |= 0x1F;
  }
  // Advanced after the odd-word test above, which must see the offset where this instruction
  // starts.
  code_offset += (uint32_t)Model_Insn_Size(cg);
  // The cycle and the ring have changed, so an earlier trial no longer holds, even for the same
  // instruction.
  last_trial = nullptr;
  if (trace_mask & 0x4000) std::printf("======ISSUE md_issue       cc=%1d ltc=%1d : %s\n", cc, ltc, mnemonic_of(cg));
}

// Gives 0 for an instruction that is untracked or has not issued, as well as for one issued at
// cycle 0.
int Model_Issue_Cycle(const CGINS *cg) { return seq_ok(cg) ? issue_cycle[(size_t)cg->seq] : 0; }

// The least distance in cycles between the issue of p and of s for an arc of this kind. Both
// models clamp negative values to 0 before any halving.
int Model_Latency(const CGINS *p, const CGINS *s, int kind) {
  if (model == 1) {
    const int lat = model1_latency(p, s, kind);
    return halve ? (std::max(lat, 0) + 1) / 2 : std::max(lat, 0);
  }
  int lat;
  switch (kind) {
    case 1: {  // REG-IN
      const bool s_load = is_load(s), s_store = is_store(s);
      // Operand 0 of a store is the value stored. A result arriving there is timed as data; one
      // used in another operand is part of the address and takes the address latency.
      const bool feeds_value = s_store && s->ins->count > 0 && p->ins->result && s->ins->ops[0] == p->ins->result;
      if (s_load || (s_store && !feeds_value)) {
        // The predecessor computes an address.
        lat = is_load(p) ? ctrl_num(CTRL_sched_load_addr) - 5 : 5;
      } else {
        lat = result_latency(p) - read_cycle(s);
        // The load and store controls are centred on 10: 10 changes nothing, 12 adds two cycles, 8
        // takes two away.
        if (is_load(p)) lat += ctrl_num(CTRL_sched_load) - 10;
        else if (s_store) lat += ctrl_num(CTRL_sched_store) - 10;
      }
      break;
    }
    case 4: {  // MEM-IN
      const INS *pi = p->ins, *si = s->ins;
      // A store's operands are value, base and offset, a load's are base and offset. When both
      // base and offset are the same TNs, the load reads what was just stored and is kept 21
      // cycles away; a pair not recognised this way gets 1.
      lat = (is_store(p) && is_load(s) && pi->count == 3 && si->count == 2 && pi->ops[1] == si->ops[0] &&
             pi->ops[2] == si->ops[1])
                ? 21
                : 1;
      break;
    }
    case 10:  // BRANCH
      lat = (!std::strcmp(mnemonic_of(p), "mtctr") && !std::strcmp(mnemonic_of(s), "bcctr")) ? 20 : 1;
      break;
    case 14:
    case 15: {  // LOCK1, LOCK2
      const char *m = mnemonic_of(p);
      const bool slow = !std::strcmp(m, "fcmpo") || !std::strcmp(m, "fcmpu") || !std::strncmp(m, "vcmp", 4);
      // Floating-point and vector compares deliver their condition late; the "vcmp" prefix covers
      // the vector forms.
      lat = slow ? 18 : 1;
      break;
    }
    case 7:   // PR-CALL
    case 8:   // PO-CALL
    case 9:   // RETURN
    case 18:  // BLOCKAGE
      lat = 0;
      break;
    default:
      lat = 1;
      break;
  }
  if (lat < 0) lat = 0;
  // Rounds up so that a real dependence keeps at least one cycle: 21 becomes 11, 5 becomes 3, 1
  // stays 1.
  if (halve) lat = (lat + 1) / 2;
  return lat;
}

// Steers unit 0 operations to the first word of an 8-byte pair: they score 10 there and -10 at the
// second word. A nop scores far below either.
int Model_Bonus(const CGINS *cg) {
  // 0 no bonus, 1 a nop, 2 an operation on unit 0 (paired by word).
  auto kind_of = [](const CGINS *c) -> int8_t {
    if (opcode_of(c) == 707) return 1;
    int first, count;
    entries(c, &first, &count);
    for (int e = first; e < first + count; ++e)
      if (res_table[e].units & 0x01) return 2;
    return 0;
  };
  int8_t kind;
  if (!seq_ok(cg)) {
    kind = kind_of(cg);
  } else {
    int8_t &known = facts[(size_t)cg->seq].bonus_kind;
    // The kind is cached, but the score is worked out on each call because code_offset changes
    // with each issue.
    if (known < 0) known = kind_of(cg);
    kind = known;
  }
  return kind == 1 ? -10000 : kind == 2 ? ((code_offset & 4) ? -10 : 10) : 0;
}

int Model_Insn_Size(const CGINS *cg) {
  const int op = opcode_of(cg);
  // Tested before the pseudo case so that a macro counts the bytes of its whole expansion.
  if (Is_Machine_Macro(op)) return 4 * Machine_Macro_Size(cg);
  if (is_pseudo(cg)) return 0;
  const Op_Desc *d = desc_of(cg);
  // A "bl" counts a second word unless CTRL_notocrestore is set. With 8 bytes the next instruction
  // keeps the same place in its pair, with 4 it moves to the other one.
  if (d && (d->flags & MDF_CALL) && !std::strcmp(mnemonic_of(cg), "bl"))
    return ctrl_num(CTRL_notocrestore) ? 4 : 8;
  return 4;
}
