// Multiplication and division by constants.
#include "cor/cg/muldiv.h"

#include <cstdio>

#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/cg/cgins.h"
#include "cor/cg/expand.h"
#include "pwr/cor/mop_codes.h"

namespace {

// ---------------------------------------------------------------------------
// Multiplication.

constexpr int64_t UNKNOWN = 0x12121212;
// These numbers index both arrays of Mpy_State and are packed into the four-bit fields of the
// table steps, so each must stay below 16.
enum { SLOT_ZERO, SLOT_X, SLOT_R, SLOT_T1, SLOT_T2 };

// The registers of one multiplication, with the multiple of x that each holds beside it. mpy_op
// updates both together, which lets Mpy_By_Const compare the finished product with n.
struct Mpy_State {
  TN *slot[5];
  int64_t value[5];
  CGINS *origin;
  int size;
};
// Shared by slot_tn, emit and mpy_op, so one multiplication must be finished before the next
// resets it.
Mpy_State ms;

bool switches_read, shift_add_ok, mpy_trace;

// The flags are read once, at the first question or multiplication; a later change to them has no
// effect.
void read_switches() {
  if (switches_read) return;
  switches_read = true;
  shift_add_ok = !Query_Trace_Flag(-6, 6);
  mpy_trace = Query_Trace_Flag(15, 4) != 0;
}

// A temporary gets its register at its first use as a destination, so sequences that stay within R
// create none.
TN *slot_tn(int s) {
  if (!ms.slot[s]) ms.slot[s] = New_TN(ms.size, false, false);
  return ms.slot[s];
}

void emit(int op, TN *result, TN *a, TN *b) {
  CGINS *cg = New_CGINS(op, ms.origin ? ms.origin->ins->source : nullptr, result, ms.size, false, 2, a, b);
  cg->origin = ms.origin;
  if (ms.origin) cg->position = ms.origin->position;
  // An oril with 0 leaves its operand unchanged, so it is marked as a copy.
  if (op == MOP_oril) cg->part_flags |= CGP_PLAIN_COPY;
  Expand_And_Append(cg);
}

// dest = a OP b; b of a shift is the shift count.
void mpy_op(int a, int b_slot_or_shift, int dest, int op) {
  TN *d = slot_tn(dest);
  TN *ta = a >= 0 ? ms.slot[a] : nullptr;
  // For a shift the second argument is a count, so this must come before the tests that read it as
  // a slot: a count of 0 would look like SLOT_ZERO.
  if (op == MOP_sldi) {
    int k = b_slot_or_shift;
    emit(MOP_sldi, d, ta, Gen_Lit_TN(k, 4));
    // The shift is done unsigned because the tracked multiple may be negative.
    ms.value[dest] = (int64_t)((uint64_t)ms.value[a] << k);
    return;
  }
  int b = b_slot_or_shift;
  if (a == SLOT_ZERO && b == SLOT_ZERO) Internal_Error("0 op 0");
  if (a == SLOT_ZERO) {
    if (op != MOP_a && op != MOP_sf) Internal_Error("%s != (add or sub)", Op_Name(op));
    if (op == MOP_sf) {
      // sfi computes literal minus register, here 0 - b, while sf in this code is first operand
      // minus second.
      emit(MOP_sfi, d, ms.slot[b], Gen_Lit_TN(0, 4));
      ms.value[dest] = -ms.value[b];
    } else {
      emit(MOP_oril, d, ms.slot[b], Gen_Lit_TN(0, 4));
      ms.value[dest] = ms.value[b];
    }
    return;
  }
  // Adding, subtracting or oring zero leaves a, so the operation asked for is replaced by a copy.
  if (b == SLOT_ZERO) {
    emit(MOP_oril, d, ta, Gen_Lit_TN(0, 4));
    ms.value[dest] = ms.value[a];
    return;
  }
  emit(op, d, ta, ms.slot[b]);
  if (op == MOP_a) ms.value[dest] = ms.value[a] + ms.value[b];
  else if (op == MOP_sf) ms.value[dest] = ms.value[a] - ms.value[b];
  else if (op == MOP_or) ms.value[dest] = ms.value[a] | ms.value[b];
  else Internal_Error("Unexpected op %s in mpy_exp", Op_Name(op));
}

int bit(int64_t n, int k) { return (int)((n >> (k > 63 ? 63 : k)) & 1); }

// The recoding of n along its bits: runs of ones become one subtract and
// one add.
void shift_add(int32_t n32) {
  // Widening repeats the sign above bit 31. The run that reaches the top of a negative n therefore
  // stays open and needs no closing add.
  const int64_t n = n32;
  bool r_has = false, run = false;
  // Bit 0 needs no shift: R starts as -x if a run of ones begins here, as x if the one stands
  // alone.
  if (bit(n, 0)) {
    if (bit(n, 1)) {
      mpy_op(SLOT_ZERO, SLOT_X, SLOT_R, MOP_sf);
      run = true;
    } else {
      mpy_op(SLOT_X, SLOT_ZERO, SLOT_R, MOP_or);
    }
    r_has = true;
  }
  bool t1_has = false;
  // Bits passed since T1 was last shifted. T1 is shifted on from its previous place, not from x
  // each time.
  int distance = 0;
  for (int k = 1; k <= 32; ++k) {
    ++distance;
    int b = bit(n, k), next = bit(n, k + 1);
    int action = 0;  // 1 subtract, 2 add
    // A run of ones from bit i up to bit j-1 is 2^j - 2^i: subtract at its start, add just past
    // its end. A lone zero inside a run would add 2^k and subtract 2^(k+1), which is one subtract
    // of 2^k with the run left open. For 1000: add 8x at bit 3, subtract 32x at bit 5, add 1024x
    // at bit 10, so R goes 8, -24, 1000.
    if (!run && b && next) action = 1, run = true;
    else if (!run && b && !next) action = 2;
    else if (run && !b && next) action = 1;
    else if (run && !b && !next) action = 2, run = false;
    if (!action) continue;
    mpy_op(t1_has ? SLOT_T1 : SLOT_X, distance, SLOT_T1, MOP_sldi);
    t1_has = true;
    distance = 0;
    // Before R has a value, the subtract is made from zero and becomes a negation.
    if (action == 1) mpy_op(r_has ? SLOT_R : SLOT_ZERO, SLOT_T1, SLOT_R, MOP_sf);
    else if (r_has) mpy_op(SLOT_R, SLOT_T1, SLOT_R, MOP_a);
    else mpy_op(SLOT_T1, SLOT_ZERO, SLOT_R, MOP_or);
    r_has = true;
  }
}

// The cost counted along the bits of n (bits above 31 repeat the sign):
// 1 for bit 0, then 2 for each bit 1..32 that differs from the run state,
// which becomes the next bit there. The bits that differ are found by a
// scan, not tested one by one: every multiplication by a constant beyond
// the table asks.
int shift_add_cost(int32_t n32) {
  const uint64_t u = (uint64_t)(int64_t)n32;
  int cost = (int)(u & 1);
  // A run is open after bit 0 only if bits 0 and 1 are both set, as in shift_add.
  uint64_t run = u & (u >> 1) & 1;
  for (int k = 1;;) {
    // Inside a run the next zero matters, outside it the next one. For 1000 the stops are bits 3,
    // 5 and 10, a cost of 6.
    const uint64_t differs = (run ? ~u : u) >> k;
    // This also keeps zero from __builtin_ctzll, whose result is then undefined.
    if (!differs) break;
    k += __builtin_ctzll(differs);
    if (k > 32) break;
    cost += 2;
    run = (u >> (k + 1)) & 1;
    ++k;
  }
  return cost;
}

// The multiplier table: for each n in -512..512 a shortest sequence of at
// most three steps over R and T1, found by a search in a fixed order (R
// before T1; add, subtract, then shifts). A step is destination << 12 |
// first << 8 | operation << 4 | second, the operation 1 add, 2 subtract,
// k > 2 a shift left by k - 2. The table is program data: the search runs
// when the compiler is built, where it ran on the first multiplication of
// every compilation (7 million instructions, half of compiling a small
// routine).
constexpr int TABLE_LIMIT = 512;
constexpr int TABLE_DEPTH = 3;
// The largest shift whose operation code, 2 + 13 = 15, still fits the four-bit field.
constexpr int MAX_TABLE_SHIFT = 13;

struct Table_Row {
  uint16_t steps[TABLE_DEPTH];
  int8_t length;  // 0 none
};

// The row for n is at index n + TABLE_LIMIT.
struct Mpy_Table {
  Table_Row rows[2 * TABLE_LIMIT + 1];
};

// The multiples held by the slots and the steps taken on the current path.
struct Search {
  int64_t value[5];
  uint16_t steps[TABLE_DEPTH];
};

// A row is set by the first sequence the search meets for its value.
constexpr void record(Mpy_Table &table, const Search &s, int64_t v, int limit) {
  if (v < -TABLE_LIMIT || v > TABLE_LIMIT) return;
  Table_Row &row = table.rows[v + TABLE_LIMIT];
  // Earlier limits are searched first, so keeping the first entry keeps a shortest one.
  if (row.length) return;
  row.length = (int8_t)limit;
  for (int i = 0; i < limit; ++i) row.steps[i] = s.steps[i];
}

// Depth-first: each step is tried on the slots, followed to the limit, then undone. Only sequences
// of exactly limit steps are recorded.
constexpr void search(Mpy_Table &table, Search &s, int depth, int limit) {
  if (depth == limit) return;
  constexpr int dests[] = {SLOT_R, SLOT_T1};
  constexpr int sources[] = {SLOT_X, SLOT_R, SLOT_T1};
  for (int dest : dests) {
    // A last step only counts when it writes the result: one into the
    // temporary would be recorded nowhere.
    if (depth + 1 == limit && dest != SLOT_R) continue;
    // visit overwrites this slot, which may also be a source; restoring it gives the next
    // candidate the same starting values.
    const int64_t saved = s.value[dest];
    auto visit = [&](int64_t v, uint16_t step) {
      s.value[dest] = v;
      s.steps[depth] = step;
      if (depth + 1 == limit && dest == SLOT_R) record(table, s, v, limit);
      search(table, s, depth + 1, limit);
      s.value[dest] = saved;
    };
    for (int op = 1; op <= 2 + MAX_TABLE_SHIFT; ++op) {
      for (int a : sources) {
        // A slot not yet written on this path cannot be a source.
        if (s.value[a] == UNKNOWN) continue;
        if (op > 2) {
          visit(s.value[a] << (op - 2), (uint16_t)(dest << 12 | a << 8 | op << 4));
          continue;
        }
        // The zero slot is not among the sources, so negation is tried separately.
        if (op == 2) visit(-s.value[a], (uint16_t)(dest << 12 | SLOT_ZERO << 8 | op << 4 | a));
        for (int b : sources) {
          // Addition gives the same value in either order, so one order is enough; subtraction
          // needs both.
          if (s.value[b] == UNKNOWN || (op == 1 && b < a)) continue;
          int64_t v = op == 1 ? s.value[a] + s.value[b] : s.value[a] - s.value[b];
          visit(v, (uint16_t)(dest << 12 | a << 8 | op << 4 | b));
        }
      }
    }
  }
}

constexpr Mpy_Table build_mpy_table() {
  Mpy_Table table{};
  // Growing the limit one step at a time is what makes the first sequence found a shortest one.
  for (int limit = 1; limit <= TABLE_DEPTH; ++limit) {
    Search s{};
    s.value[SLOT_ZERO] = 0;
    s.value[SLOT_X] = 1;
    s.value[SLOT_R] = s.value[SLOT_T1] = s.value[SLOT_T2] = UNKNOWN;
    search(table, s, 0, limit);
  }
  return table;
}

constexpr Mpy_Table mpy_table = build_mpy_table();

// Null sends the caller on to shift_add; 0 and 1 are left to the callers' own cases.
const Table_Row *table_row(int32_t n) {
  if (n < -TABLE_LIMIT || n > TABLE_LIMIT || n == 1 || n == 0) return nullptr;
  const Table_Row &row = mpy_table.rows[n + TABLE_LIMIT];
  return row.length ? &row : nullptr;
}

// Replays the packed steps through mpy_op. The row for 3 is 0x2111, 0x2112: R = x + x, then R = x
// + R.
void run_table(const Table_Row &row) {
  for (int i = 0; i < row.length; ++i) {
    uint16_t st = row.steps[i];
    int dest = st >> 12, a = (st >> 8) & 15, op = (st >> 4) & 15, b = st & 15;
    if (op > 2) mpy_op(a, op - 2, dest, MOP_sldi);
    else mpy_op(a, b, dest, op == 1 ? MOP_a : MOP_sf);
  }
}

bool power_of_two(int64_t n) { return n > 0 && (n & (n - 1)) == 0; }
int log2_of(uint64_t n) {
  int k = 0;
  while (n > 1) n >>= 1, ++k;
  return k;
}

}  // namespace

// Returns -1 when shift/add is switched off or too long. Mpy_By_Const tests neither, so that
// decision rests with the caller.
int Mpy_Cost(int32_t n) {
  read_switches();
  if (!shift_add_ok) return -1;
  if (n == 0 || n == 1 || power_of_two(n)) return 1;
  if (const Table_Row *row = table_row(n)) {
    if (mpy_trace) std::printf("MPY(%1d) can be done from internal table\n", n);
    return row->length;
  }
  int cost = shift_add_cost(n);
  if (cost == 2) return 1;
  if (cost > 25) return -1;
  if (mpy_trace) std::printf("MPY(%1d) can be done in %d shift/adds\n", n, cost);
  return cost;
}

// Steps write straight into the result register and may read x afterwards, so x must not share
// that register when the sequence has several steps.
void Mpy_By_Const(CGINS *cg, TN *x, int32_t n) {
  read_switches();
  ms = Mpy_State{};
  ms.origin = cg;
  ms.size = cg->ins->result->size;
  ms.slot[SLOT_ZERO] = CG_Lit_Zero();
  ms.slot[SLOT_X] = x;
  ms.slot[SLOT_R] = cg->ins->result;
  ms.value[SLOT_ZERO] = 0;
  ms.value[SLOT_X] = 1;
  ms.value[SLOT_R] = ms.value[SLOT_T1] = ms.value[SLOT_T2] = UNKNOWN;
  // A zero factor on either side gives zero, loaded without reading x.
  if (n == 0 || x == CG_Lit_Zero()) {
    CGINS *li = New_CGINS(MOP_li, cg->ins->source, ms.slot[SLOT_R], ms.size, false, 1, Gen_Lit_TN(0, 4));
    li->origin = cg;
    Expand_And_Append(li);
    return;
  }
  if (n == 1) {
    mpy_op(SLOT_X, SLOT_ZERO, SLOT_R, MOP_or);
    return;
  }
  if (power_of_two(n)) {
    mpy_op(SLOT_X, log2_of((uint64_t)n), SLOT_R, MOP_sldi);
    return;
  }
  if (const Table_Row *row = table_row(n)) {
    if (mpy_trace) std::printf("DOING MPY(%1d) from internal table\n", n);
    run_table(*row);
  } else {
    if (mpy_trace) std::printf("DOING MPY(%1d) by shift/add\n", n);
    shift_add(n);
  }
  // Values are tracked in 64 bits: a 32-bit product wraps the same way.
  int64_t want = (int64_t)n, got = ms.value[SLOT_R];
  // Catches a wrong table row or recoding at compile time, before a wrong product can reach the
  // program.
  if (got != want) Internal_Error("mpy_exp(%1d) not done correctly. %1d", n, (int)got);
}

// ---------------------------------------------------------------------------
// Division.

Magic Signed_Magic(int64_t d, int size) {
  // d must not be 0, 1 or -1, which both callers handle first, along with powers of two. For d = 3
  // in 32 bits the result is multiplier 0x55555556 with shift 0.
  const int bits = size == 8 ? 64 : 32;
  const uint64_t two = (uint64_t)1 << (bits - 1);
  const uint64_t mask = bits == 64 ? ~(uint64_t)0 : 0xffffffffu;
  uint64_t ud = (uint64_t)d & mask;
  uint64_t ad = d < 0 ? (uint64_t)(-(d)) & mask : ud;
  uint64_t t = two + (ud >> (bits - 1));
  // The largest dividend magnitude that leaves remainder |d| - 1, the hardest case for the
  // multiplier to get right.
  uint64_t anc = t - 1 - t % ad;
  int p = bits - 1;
  // Quotients and remainders of 2^p by anc and |d|. The loop doubles them as p grows, so 2^p
  // itself need not fit in a word.
  uint64_t q1 = two / anc, r1 = two - q1 * anc;
  uint64_t q2 = two / ad, r2 = two - q2 * ad;
  uint64_t delta;
  do {
    ++p;
    q1 = (2 * q1) & mask;
    r1 = (2 * r1) & mask;
    if (r1 >= anc) ++q1, r1 -= anc;
    q2 = (2 * q2) & mask;
    r2 = (2 * r2) & mask;
    if (r2 >= ad) ++q2, r2 -= ad;
    delta = ad - r2;
  } while (q1 < delta || (q1 == delta && r1 == 0));
  uint64_t m = (q2 + 1) & mask;
  if (d < 0) m = (0 - m) & mask;
  // Sign-extended from 32 bits, because Expand_Div_By_Const tests the multiplier's sign to choose
  // its correction.
  int64_t sm = bits == 64 ? (int64_t)m : (int64_t)(int32_t)(uint32_t)m;
  return Magic{sm, p - bits, false};
}

Magic Unsigned_Magic(uint64_t d, int size) {
  const int bits = size == 8 ? 64 : 32;
  const uint64_t mask = bits == 64 ? ~(uint64_t)0 : 0xffffffffu;
  const uint64_t two = (uint64_t)1 << (bits - 1);
  d &= mask;
  // Set when the multiplier needs one bit more than the word; m then holds only the low bits and
  // the expansion must add the dividend back.
  bool a = false;
  uint64_t nc = (mask - ((0 - d) & mask) % d) & mask;
  int p = bits - 1;
  uint64_t q1 = two / nc, r1 = two - q1 * nc;
  uint64_t q2 = (two - 1) / d, r2 = (two - 1) - q2 * d;
  uint64_t delta;
  do {
    ++p;
    // Comparing with nc - r1 instead of doubling r1 first avoids losing the top bit in 64 bits.
    if (r1 >= ((nc - r1) & mask)) q1 = (2 * q1 + 1) & mask, r1 = (2 * r1 - nc) & mask;
    else q1 = (2 * q1) & mask, r1 = (2 * r1) & mask;
    if (r2 + 1 >= d - r2) {
      if (q2 >= two - 1) a = true;
      q2 = (2 * q2 + 1) & mask;
      r2 = (2 * r2 + 1 - d) & mask;
    } else {
      if (q2 >= two) a = true;
      q2 = (2 * q2) & mask;
      r2 = (2 * r2 + 1) & mask;
    }
    delta = d - 1 - r2;
  } while (p < 2 * bits && (q1 < delta || (q1 == delta && r1 == 0)));
  uint64_t m = (q2 + 1) & mask;
  int64_t sm = bits == 64 ? (int64_t)m : (int64_t)(int32_t)(uint32_t)m;
  return Magic{sm, p - bits, a};
}

// Returns false for the divisors that Expand_Div_By_Const expands without a multiplier; the tests
// in both must stay in step.
bool Div_Magic_Multiplier(int32_t c, bool is_signed, int size, int64_t *multiplier) {
  size = size == 8 ? 8 : 4;
  if (c == 0 || c == 1 || (c == -1 && is_signed)) return false;
  const uint64_t mag = c < 0 ? (uint64_t)(-(int64_t)c) : (uint64_t)c;
  // In an unsigned division a negative c stands for a large value, not its magnitude: -4 in 32
  // bits is 4294967292, no power of two.
  if ((mag & (mag - 1)) == 0 && (c > 0 || is_signed)) return false;
  if (is_signed) {
    *multiplier = Signed_Magic(c, size).multiplier;
    return true;
  }
  const uint64_t ud = size == 8 ? (uint64_t)(int64_t)c : (uint64_t)(uint32_t)c;
  *multiplier = Unsigned_Magic(ud, size).multiplier;
  return true;
}

namespace {

CGINS *div_origin;

// The magic number: the division's third operand when it has one.
TN *magic_register(const INS *ins, int64_t multiplier, int size) {
  // The operand is used as it stands, so it must already hold the multiplier for the same divisor,
  // size and signedness.
  if (ins->count > 2 && ins->ops[2] && !(ins->ops[2]->flags & TN_LIT)) return ins->ops[2];
  return size == 8 ? Load_Lit_64(multiplier) : Load_Lit_32((int32_t)multiplier, size);
}

// With a null result, the register to use is the one returned; a null b makes a one-operand
// instruction.
TN *div_op(int op, TN *result, int size, TN *a, TN *b) {
  CGINS *cg = New_CGINS(op, div_origin->ins->source, result, size, false, b ? 2 : 1, a, b);
  cg->origin = div_origin;
  cg->position = div_origin->position;
  Expand_And_Append(cg);
  return cg->ins->result;
}

}  // namespace

void Expand_Div_By_Const(CGINS *cg) {
  div_origin = cg;
  INS *ins = cg->ins;
  TN *x = ins->ops[0];
  TN *res = ins->result;
  const int size = res->size == 8 ? 8 : 4;
  const bool is_signed = ins->opcode == OP_IDIV;
  const int64_t c = (int64_t)ins->ops[1]->value;
  const int mulh = size == 8 ? (is_signed ? MOP_mulhd : MOP_mulhdu) : (is_signed ? MOP_mulhw : MOP_mulhwu);
  const int srl = size == 8 ? MOP_srdi : MOP_sri;
  const int sra = size == 8 ? MOP_sradi : MOP_srai;
  TN *zero = CG_Lit_Zero();
  auto lit = [](int64_t v) { return Gen_Lit_TN((int32_t)v, 4); };
  // Division by zero keeps a real divide instruction, with the zero divisor in a register.
  if (c == 0) {
    TN *z = Load_Lit_32(0, size);
    div_op(size == 8 ? (is_signed ? MOP_divd : MOP_divdu) : (is_signed ? MOP_divs : MOP_divu), res, size, x, z);
    return;
  }
  if (c == 1) {
    div_op(MOP_oril, res, size, x, zero);
    return;
  }
  if (c == -1 && is_signed) {
    div_op(MOP_sfi, res, size, x, zero);
    return;
  }
  const uint64_t mag = c < 0 ? (uint64_t)(-c) : (uint64_t)c;
  if ((mag & (mag - 1)) == 0 && (c > 0 || is_signed)) {
    int k = 0;
    while (((uint64_t)1 << k) != mag) ++k;
    if (!is_signed) {
      div_op(srl, res, size, x, lit(k));
      return;
    }
    // The shift rounds down and sets the carry when x is negative and one bits are lost; addze
    // adds that carry to round toward zero. For -7 / 4: -2 with carry 1 gives -1. Nothing that
    // changes the carry may come between the two.
    TN *t = div_op(sra, nullptr, size, x, lit(k));
    if (c > 0) {
      div_op(MOP_addze, res, size, t, nullptr);
      return;
    }
    TN *r = div_op(MOP_addze, nullptr, size, t, nullptr);
    div_op(MOP_sfi, res, size, r, zero);
    return;
  }
  if (is_signed) {
    Magic m = Signed_Magic(c, size);
    TN *mt = magic_register(ins, m.multiplier, size);
    TN *t = div_op(mulh, nullptr, size, mt, x);
    // mulh reads a multiplier with its top bit set as 2^size-in-bits too small, which takes x off
    // the high half; this puts it back. For 21 / 7: -9 + 21 = 12, shifted right by 2 is 3.
    if (c > 0 && m.multiplier < 0) t = div_op(MOP_a, nullptr, size, t, x);
    if (c < 0 && m.multiplier > 0) t = div_op(MOP_sf, nullptr, size, t, x);
    if (m.shift > 0) t = div_op(sra, nullptr, size, t, lit(m.shift));
    // The sign bit adds 1 to a negative quotient, turning rounding down into rounding toward zero:
    // -7 / 3 gives -3, then -2.
    TN *u = div_op(srl, nullptr, size, t, lit(size == 8 ? 63 : 31));
    div_op(MOP_a, res, size, t, u);
    return;
  }
  const uint64_t ud = size == 8 ? (uint64_t)c : (uint64_t)(uint32_t)c;
  Magic m = Unsigned_Magic(ud, size);
  TN *mt = magic_register(ins, m.multiplier, size);
  TN *t = div_op(mulh, nullptr, size, mt, x);
  int shift = m.shift;
  if (m.add) {
    // t + x could overflow the word, so (x - t) / 2 + t forms half the sum, and one shift is
    // already done. For 21 / 7: t = 3, 18 / 2 + 3 = 12, shifted right by 2 is 3.
    TN *diff = div_op(MOP_sf, nullptr, size, x, t);
    TN *half = div_op(srl, nullptr, size, diff, lit(1));
    t = div_op(MOP_a, nullptr, size, half, t);
    shift -= 1;
  }
  div_op(srl, res, size, t, lit(shift));
}
