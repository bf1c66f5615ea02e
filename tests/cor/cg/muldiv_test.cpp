// Multiplication and division by constants: the assembly text of each
// sequence is run by a small PowerPC evaluator over random operands and
// compared with the real operation.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>

#include "cg_test_support.h"
#include "com/ir/opcodes.h"
#include "cor/cg/expand.h"
#include "cor/cg/muldiv.h"

namespace {

using namespace cg_test;

// Evaluates assembly lines over the 32 general registers and the carry.
// Words the architecture leaves undefined (the high half of 32-bit
// multiply-high and divide results) are filled with garbage.
struct Evaluator {
  // All registers start at zero, and a test then sets just the operands.
  uint64_t r[32] = {};
  // Carries a bit from one instruction to a later one, as from srawi to addze.
  bool ca = false;
  uint32_t cr0 = 0;  // lt, gt, eq as 8, 4, 2
  // Set when an instruction is not modelled, so a test can print the offending line.
  std::string error;

  static int reg(const std::string &t) {
    if (t.rfind("%r", 0) == 0) return std::atoi(t.c_str() + 2);
    return 0;  // the literal 0 in a base position
  }
  // Base 0 lets strtoll take decimal, negative and 0x forms alike.
  static int64_t imm(const std::string &t) { return std::strtoll(t.c_str(), nullptr, 0); }

  // Splits one line into a mnemonic and its comma-separated operands, then applies it to the
  // registers. The destination is operand 0, except in compares, where that is the condition
  // field.
  bool run(const std::string &line) {
    std::string mn, rest;
    std::istringstream in(line);
    in >> mn;
    std::getline(in, rest);
    std::vector<std::string> a;
    std::string cur;
    for (char ch : rest) {
      if (ch == ',') {
        a.push_back(cur);
        cur.clear();
      } else if (ch != ' ' && ch != '\t') {
        cur += ch;
      }
    }
    // The last operand has no comma after it, so it is still in the buffer when the loop ends.
    if (!cur.empty()) a.push_back(cur);
    // Gives the real register, r0 included. The next helper is for addi and addis, where a base of
    // 0 means the value zero and not the contents of r0.
    auto R = [&](size_t i) -> uint64_t & { return r[reg(a[i])]; };
    auto RA0 = [&](size_t i) -> uint64_t { return reg(a[i]) == 0 ? 0 : r[reg(a[i])]; };
    // Sits above bit 31, so a sequence that wrongly relies on a clean high half gives a wrong
    // answer instead of passing by luck.
    const uint64_t garbage = 0xdeadbeefull << 32;
    auto lo32 = [](uint64_t v) { return (uint64_t)(uint32_t)v; };
    auto s32 = [](uint64_t v) { return (int64_t)(int32_t)(uint32_t)v; };
    if (mn == "addc" || mn == "add") {
      // The sources are copied before the destination is written, because they may be the same
      // register. The sum wrapped exactly when it is smaller than one of its operands.
      uint64_t x = R(1), y = R(2);
      R(0) = x + y;
      ca = R(0) < x;
    } else if (mn == "subfc" || mn == "subf") {
      // The order is reversed against the text: the first source is subtracted from the second.
      // The carry means that no borrow was needed.
      uint64_t x = R(1), y = R(2);
      R(0) = y - x;
      ca = y >= x;
    } else if (mn == "subfic") {
      // The immediate minus the register, so an immediate of 0 negates, which is how division by
      // -8 ends.
      uint64_t x = R(1), v = (uint64_t)imm(a[2]);
      R(0) = v - x;
      ca = v >= x;
    } else if (mn == "addze") {
      R(0) = R(1) + (ca ? 1 : 0);
    } else if (mn == "addi") {
      R(0) = RA0(1) + (uint64_t)imm(a[2]);
    } else if (mn == "addis") {
      // The immediate is signed and widened to 64 bits before the shift, so -1 gives
      // 0xffffffffffff0000.
      R(0) = RA0(1) + ((uint64_t)imm(a[2]) << 16);
    } else if (mn == "ori") {
      // Logical immediates are zero-extended, so the mask undoes the sign that a negative spelling
      // would bring.
      R(0) = R(1) | (uint64_t)(imm(a[2]) & 0xffff);
    } else if (mn == "oris") {
      R(0) = R(1) | ((uint64_t)(imm(a[2]) & 0xffff) << 16);
    } else if (mn == "or") {
      R(0) = R(1) | R(2);
    } else if (mn == "sldi") {
      R(0) = R(1) << imm(a[2]);
    } else if (mn == "srdi") {
      R(0) = R(1) >> imm(a[2]);
    } else if (mn == "srwi") {
      // A 32-bit shift ignores the high half of its source, so that half is cleared first.
      R(0) = lo32(R(1)) >> imm(a[2]);
    } else if (mn == "srawi") {
      int n = (int)imm(a[2]);
      int64_t v = s32(R(1));
      // The carry is set when a negative value loses one bits. Dividing -9 by 8: the shift by 3
      // gives -2, the lost bits are 111, so the carry is 1 and addze makes it -1, rounded toward
      // zero.
      ca = v < 0 && n > 0 && (lo32(R(1)) & ((1ull << n) - 1)) != 0;
      R(0) = (uint64_t)(v >> n);
    } else if (mn == "sradi") {
      int n = (int)imm(a[2]);
      int64_t v = (int64_t)R(1);
      ca = v < 0 && n > 0 && (R(1) & ((1ull << n) - 1)) != 0;
      R(0) = (uint64_t)(v >> n);
    } else if (mn == "mulhw") {
      // Both factors are 32 bits, so the full product fits in 64 bits and its upper word can be
      // shifted down.
      int64_t p = s32(R(1)) * s32(R(2));
      R(0) = garbage | lo32((uint64_t)(p >> 32));
    } else if (mn == "mulhwu") {
      uint64_t p = lo32(R(1)) * lo32(R(2));
      R(0) = garbage | (p >> 32);
    } else if (mn == "mulhd") {
      // The 64-bit high product needs a 128-bit intermediate.
      __int128 p = (__int128)(int64_t)R(1) * (int64_t)R(2);
      R(0) = (uint64_t)(p >> 64);
    } else if (mn == "mulhdu") {
      unsigned __int128 p = (unsigned __int128)R(1) * R(2);
      R(0) = (uint64_t)(p >> 64);
    } else if (mn == "mullw") {
      R(0) = (uint64_t)(s32(R(1)) * s32(R(2)));
    } else if (mn == "mulld") {
      R(0) = R(1) * R(2);
    } else if (mn == "mulli") {
      R(0) = R(1) * (uint64_t)imm(a[2]);
    } else if (mn == "divw" || mn == "divwu" || mn == "divd" || mn == "divdu") {
      // A zero divisor yields a filler value, since dividing by it here would stop the test
      // program. The 32-bit signed quotient is computed in 64 bits, so INT_MIN / -1 cannot
      // overflow.
      uint64_t x = R(1), y = R(2);
      if (mn == "divw") R(0) = s32(y) ? garbage | lo32((uint64_t)(s32(x) / s32(y))) : garbage;
      else if (mn == "divwu") R(0) = lo32(y) ? garbage | (lo32(x) / lo32(y)) : garbage;
      else if (mn == "divd") R(0) = y ? (uint64_t)((int64_t)x / (int64_t)y) : 0;
      else R(0) = y ? x / y : 0;
    } else if (mn.rfind("cmp", 0) == 0) {
      // The kind of compare is read from its spelling: in cmplwi the fourth letter l means
      // unsigned, the missing d means 32 bits and the final i means an immediate.
      const bool logical = mn[3] == 'l', dword = mn.find('d') != std::string::npos;
      const bool immediate = mn.back() == 'i';
      uint64_t x = r[reg(a[1])], y = immediate ? (uint64_t)imm(a[2]) : r[reg(a[2])];
      if (!dword) {
        x = logical ? lo32(x) : (uint64_t)s32(x);
        // For a word compare both sides are cut to 32 bits, and an unsigned immediate is taken as
        // 16 bits without a sign.
        y = logical ? (immediate ? y & 0xffff : lo32(y)) : (uint64_t)s32(y);
      }
      bool lt = logical ? x < y : (int64_t)x < (int64_t)y;
      cr0 = x == y ? 2 : lt ? 8 : 4;
    } else if (mn == "mfcr") {
      // The first condition field occupies the top four bits of the 32-bit word, so "less than",
      // 8, lands in bit 31 counted from the low end.
      R(0) = (uint64_t)cr0 << 28;
    } else if (mn == "rlwinm") {
      uint32_t v = (uint32_t)R(1);
      int sh = (int)imm(a[2]), mb = (int)imm(a[3]), me = (int)imm(a[4]);
      // A rotation by 0 is kept apart, since shifting a 32-bit value by 32 is undefined in C++.
      uint32_t rot = sh ? (v << sh) | (v >> (32 - sh)) : v;
      uint32_t mask = 0;
      // Bit 0 is the highest here. From 24 to 31 the mask is 0xff; from 30 to 1 it wraps and gives
      // 0xc0000003.
      for (int b = mb;; b = (b + 1) % 32) {  // the run may wrap past bit 31
        mask |= 0x80000000u >> b;
        if (b == me) break;
      }
      R(0) = rot & mask;
    } else if (mn == "rldicl") {
      int sh = (int)imm(a[2]), mb = (int)imm(a[3]);
      uint64_t v = R(1), rot = sh ? (v << sh) | (v >> (64 - sh)) : v;
      // Clears the top mb bits after the rotation, so a rotation of 0 with 32 keeps the low word.
      R(0) = rot & (~0ull >> mb);
    } else if (mn == "andi.") {
      R(0) = R(1) & (uint64_t)(imm(a[2]) & 0xffff);
    } else if (mn == "andis.") {
      R(0) = R(1) & ((uint64_t)(imm(a[2]) & 0xffff) << 16);
    } else if (mn == "and" || mn == "nand" || mn == "nor" || mn == "andc" || mn == "orc" || mn == "eqv" ||
               mn == "xor") {
      uint64_t x = R(1), y = R(2);
      R(0) = mn == "and" ? x & y : mn == "nand" ? ~(x & y) : mn == "nor" ? ~(x | y) : mn == "andc" ? x & ~y
             : mn == "orc" ? x | ~y : mn == "eqv" ? ~(x ^ y) : x ^ y;
    } else if (mn == "xoris") {
      R(0) = R(1) ^ ((uint64_t)(imm(a[2]) & 0xffff) << 16);
    } else if (mn == "xori") {
      R(0) = R(1) ^ (uint64_t)(imm(a[2]) & 0xffff);
    } else {
      // An unmodelled instruction fails the run, so a new form used by the expansion must be added
      // here before its result can be checked.
      error = "unknown instruction: " + line;
      return false;
    }
    return true;
  }
};

struct Sequence {
  std::vector<std::string> lines;
  // The numbers of the registers that hold the operand at the start and the result at the end.
  int x_reg = 0, r_reg = 0;
};

// The sequence for x OP c into a register of its own; with `direct` the
// multiplication is expanded by shifts and adds whatever its cost.
Sequence build(int opcode, int size, int32_t c, bool direct = false) {
  start_cg_routine();
  Init_CG_Expand_PU();
  TN *x = New_TN(size, false, false);
  TN *res = New_TN(size, false, false);
  CGINS *cg = New_CGINS(opcode, nullptr, res, size, false, 2, x, Gen_Lit_TN(c, 4));
  // The output is emptied first, so that the next Take_Output returns just the instructions of
  // this expansion.
  Take_Output();
  if (direct) Mpy_By_Const(cg, x, c);
  else Expand_Operator(cg);
  CGINS *list = Take_Output();
  // Registers are handed out in list order, and the shape tests depend on it: the operand gets r3,
  // the result r4, and temporaries start at r5.
  Hand_Binder binder({"r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10", "r14", "r15", "r16", "r17", "r18", "r19",
                      "r20", "r21", "r22", "r23", "r24", "r25"});
  Sequence s;
  // The operand and then the result are bound before the list, which fixes their registers
  // whatever the order of use in the sequence.
  s.x_reg = Reg_Row(binder.reg_for(x)).number;
  s.r_reg = Reg_Row(binder.reg_for(res)).number;
  binder.bind(list);
  s.lines = asm_lines(list);
  return s;
}

std::string joined(const Sequence &s) {
  std::string out;
  for (const std::string &l : s.lines) out += l + "\n";
  return out;
}

// Each run starts with a new evaluator, so no register or carry survives from an earlier operand.
// On failure the error is set and the returned 0 means nothing.
uint64_t run(const Sequence &s, uint64_t x, std::string *error) {
  Evaluator e;
  e.r[s.x_reg] = x;
  for (const std::string &l : s.lines)
    if (!e.run(l)) {
      *error = e.error;
      return 0;
    }
  return e.r[s.r_reg];
}

// The list mixes 0, 1, -1, powers of two and their neighbours, negative values and the extremes.
// Unsigned values above INT_MAX are written as casts, since the literal operand is a signed 32-bit
// number.
const int32_t constants[] = {0,  1,    -1,   2,        4,         8,     1024,   1 << 30, -2,         -8,
                             -3, -7,   3,    7,        10,        641,   100,    1019,    12345,      -100000,
                             INT_MIN, INT_MAX, (int32_t)0xFFFFFFFBu, (int32_t)0x80000001u, (int32_t)4000000000u,
                             (int32_t)0xAAAAAAABu, 25, 6, 5, 511, 512, -512, 65535, 65536};

std::vector<int64_t> operands(int size, bool is_signed) {
  // The seed is fixed, so a failure can be repeated with the same operands.
  std::mt19937_64 rng(1234);
  std::vector<int64_t> v = {0, 1, -1, 2, 3, 7, 100, INT_MIN, INT_MAX, INT_MIN + 1, -7, 641 * 3, 0x7ffffffe};
  if (size == 8) {
    v.push_back(INT64_MIN);
    v.push_back(INT64_MAX);
    v.push_back(INT64_MIN + 1);
  }
  for (int i = 0; i < 300; ++i) v.push_back((int64_t)rng());
  std::vector<int64_t> out;
  for (int64_t x : v) {
    // A 4-byte operand is put in the register extended by its signedness: -1 becomes all ones for
    // the signed operations and 0x00000000ffffffff for unsigned division.
    if (size == 4) x = is_signed ? (int64_t)(int32_t)x : (int64_t)(uint32_t)x;
    out.push_back(x);
  }
  return out;
}

TEST(MulDivByConstant, SequencesComputeTheRealOperation) {
  for (int size : {4, 8}) {
    for (int variant = 0; variant < 4; ++variant) {
      // The multiplication twice: as expansion chooses, and by shifts and
      // adds whatever the cost.
      const int opcode = variant <= 1 ? OP_IMPY : variant == 2 ? OP_IDIV : OP_UDIV;
      const bool is_signed = opcode != OP_UDIV;
      for (int32_t c : constants) {
        // Zero is tested as a multiplier only, since the real operation it is compared with does
        // not exist for division.
        if (c == 0 && opcode != OP_IMPY) continue;
        Sequence s = build(opcode, size, c, variant == 1);
        // A failure prints the whole instruction sequence next to the operator, size and constant.
        SCOPED_TRACE(std::string(Op_Name(opcode)) + " size " + std::to_string(size) + " by " + std::to_string(c) +
                     "\n" + joined(s));
        for (int64_t x : operands(size, is_signed)) {
          std::string error;
          uint64_t got = run(s, (uint64_t)x, &error);
          // Checked before the value, because an unknown instruction makes the run return a
          // meaningless 0.
          ASSERT_EQ(error, "");
          uint64_t want;
          if (size == 4) {
            // The product is taken unsigned, where wrapping is defined. INT_MIN / -1 overflows in
            // C++, so its expected value is written out instead of computed.
            uint32_t ux = (uint32_t)x, uc = (uint32_t)c;
            if (opcode == OP_IMPY) want = ux * uc;
            else if (opcode == OP_UDIV) want = ux / uc;
            else if ((int32_t)x == INT_MIN && c == -1) want = (uint32_t)INT_MIN;
            else want = (uint32_t)((int32_t)x / c);
            // Only the low word counts for 4-byte operations, as the high half may hold garbage.
            ASSERT_EQ((uint32_t)got, (uint32_t)want) << "x = " << x;
          } else {
            // The constant is sign-extended to 64 bits even for unsigned division, so -5 stands
            // for the divisor 2^64 - 5.
            uint64_t ux = (uint64_t)x, uc = (uint64_t)(int64_t)c;
            if (opcode == OP_IMPY) want = ux * uc;
            else if (opcode == OP_UDIV) want = ux / uc;
            else if (x == INT64_MIN && c == -1) want = (uint64_t)INT64_MIN;
            else want = (uint64_t)(x / (int64_t)c);
            ASSERT_EQ(got, want) << "x = " << x;
          }
        }
      }
    }
  }
}

// Every multiplier of the table's range, table sequence or not, in both
// sizes: the table is program data, so a wrong step shows here.
TEST(MulDivByConstant, EveryTableRangeMultiplier) {
  int from_table = 0;
  for (int32_t c = -512; c <= 512; ++c) {
    const int cost = Mpy_Cost(c);
    // Counts multipliers with a cost of 1 to 3. The check after the loop makes sure that short
    // sequences are common, which the product checks alone would not show.
    if (cost >= 1 && cost <= 3) ++from_table;
    for (int size : {4, 8}) {
      // Direct expansion is forced, so the shift-and-add steps are tested even where a multiply
      // instruction would be chosen.
      Sequence s = build(OP_IMPY, size, c, true);
      SCOPED_TRACE("size " + std::to_string(size) + " by " + std::to_string(c) + "\n" + joined(s));
      // Few operands are enough here, since a wrong shift or sign in a sequence changes the
      // product of almost any value. They cover both signs, all ones and a lone top bit.
      for (int64_t x : {(int64_t)3, (int64_t)-1, (int64_t)INT_MIN, (int64_t)0x12345679, (int64_t)-0x7654321}) {
        std::string error;
        uint64_t got = run(s, (uint64_t)x, &error);
        ASSERT_EQ(error, "");
        if (size == 4) ASSERT_EQ((uint32_t)got, (uint32_t)x * (uint32_t)c);
        else ASSERT_EQ(got, (uint64_t)x * (uint64_t)(int64_t)c);
      }
    }
  }
  // Most small multipliers take three steps or fewer.
  EXPECT_GT(from_table, 100);
}

// The cost of a multiplier beyond the table, against the rule counted one
// bit at a time: 1 for bit 0, a run state of bit 0 and bit 1, then for k =
// 1..32 (bits above 31 repeat the sign) 2 more where bit k differs from the
// state, which becomes bit k + 1; 2 gives 1, above 25 gives -1.
TEST(MulDivByConstant, ShiftAddCostAlongTheBits) {
  auto bit = [](int64_t n, int k) { return (int)((n >> k) & 1); };
  auto rule = [&](int32_t c) {
    // Widened to 64 bits so that bits 32 and 33, which the loop reads, exist as copies of the
    // sign.
    const int64_t n = c;
    // Traced for 1019, binary 1111111011: cost 1 and state 1 at the start; bit 2 is 0, which adds
    // 2; bit 10 is 0, which adds 2 more and ends the run. The total is 5.
    int cost = bit(n, 0), run = bit(n, 0) & bit(n, 1);
    for (int k = 1; k <= 32; ++k)
      if (bit(n, k) != run) cost += 2, run = bit(n, k + 1);
    return cost == 2 ? 1 : cost > 25 ? -1 : cost;
  };
  std::vector<int32_t> cs = {INT_MIN, INT_MAX, -513, 513, 1019, 0x55555555, (int32_t)0xAAAAAAAAu, 0x7ffffffe,
                             (int32_t)0x80000001u, -100000, 12345, 65535, 0x00ff00ff, (int32_t)0xff00ff00u};
  std::mt19937 rng(61);
  for (int i = 0; i < 20000; ++i) cs.push_back((int32_t)rng());
  // Adds sparse patterns, one bit combined with a pair of neighbouring bits, in every position.
  // Random numbers hardly ever have such long runs of equal bits.
  for (int s = 0; s < 32; ++s)
    for (int t = 0; t < 32; ++t) cs.push_back((int32_t)((1u << s) | (3u << t)));
  for (int32_t c : cs) {
    // The range from -512 to 512 is covered by the table test, and its costs need not follow this
    // rule.
    if (c >= -512 && c <= 512) continue;
    // INT_MIN is not skipped, as it is negative. The rule gives 2 for its single change at bit 31,
    // which becomes 1.
    if (c > 0 && (c & (c - 1)) == 0) continue;  // powers of two cost 1
    ASSERT_EQ(Mpy_Cost(c), rule(c)) << c;
  }
}

// Comparisons as 0/1 values: the condition field's bit moved into place.
TEST(ComparisonValues, EveryConditionOverRandomOperands) {
  std::mt19937_64 rng(99);
  const int ops[] = {OP_ILT, OP_IGT, OP_ILE, OP_IGE, OP_IEQ, OP_INE, OP_ULT, OP_UGT, OP_ULE, OP_UGE};
  for (int size : {4, 8}) {
    for (int op : ops) {
      start_cg_routine();
      Init_CG_Expand_PU();
      // The result is always 4 bytes wide, whatever the size of the operands.
      TN *x = New_TN(size, false, false), *y = New_TN(size, false, false), *res = New_TN(4, false, false);
      CGINS *cg = New_CGINS(op, nullptr, res, 4, false, 2, x, y);
      Take_Output();
      Expand_Operator(cg);
      CGINS *list = Take_Output();
      Hand_Binder binder({"r3", "r4", "r5", "r6", "r7", "r8", "r9", "r10"});
      int xr = Reg_Row(binder.reg_for(x)).number, yr = Reg_Row(binder.reg_for(y)).number;
      int rr = Reg_Row(binder.reg_for(res)).number;
      binder.bind(list);
      std::vector<std::string> lines = asm_lines(list);
      // Relies on the opcode numbering: the unsigned comparisons come from OP_ULT upward and the
      // other six lie below it.
      const bool is_unsigned = op >= OP_ULT;
      for (int i = 0; i < 200; ++i) {
        // Random 64-bit values are almost never equal or adjacent, so every fifth pair is made
        // equal and every seventh differs by one. Where both apply, the difference of one wins.
        int64_t a = (int64_t)rng(), b = i % 5 == 0 ? a : (int64_t)rng();
        if (i % 7 == 0) b = a + 1;
        if (size == 4) {
          // Narrow operands are extended as their comparison expects, so the wanted result can be
          // computed on 64-bit values for both sizes.
          a = is_unsigned ? (int64_t)(uint32_t)a : (int64_t)(int32_t)a;
          b = is_unsigned ? (int64_t)(uint32_t)b : (int64_t)(int32_t)b;
        }
        Evaluator e;
        e.r[xr] = (uint64_t)a;
        e.r[yr] = (uint64_t)b;
        for (const std::string &l : lines) ASSERT_TRUE(e.run(l)) << e.error;
        bool want;
        uint64_t ua = (uint64_t)a, ub = (uint64_t)b;
        switch (op) {
          case OP_ILT: want = a < b; break;
          case OP_IGT: want = a > b; break;
          case OP_ILE: want = a <= b; break;
          case OP_IGE: want = a >= b; break;
          case OP_IEQ: want = a == b; break;
          case OP_INE: want = a != b; break;
          case OP_ULT: want = ua < ub; break;
          case OP_UGT: want = ua > ub; break;
          case OP_ULE: want = ua <= ub; break;
          default: want = ua >= ub; break;
        }
        // The whole 64-bit register is compared, so stray bits above the 0 or 1 also fail.
        ASSERT_EQ(e.r[rr], want ? 1u : 0u) << Op_Name(op) << " size " << size << " " << a << ", " << b;
      }
    }
  }
}

// Masks and bit fields: each operator's sequence over random words,
// against the operation on the low 32 bits (a field of `a` bits whose
// lowest bit is `b`).
TEST(BitOperators, MasksAndFieldsOverRandomWords) {
  struct Case {
    int op;
    // For the field operators these are the width and the lowest bit; for the others y is the
    // constant operand and z is unused.
    int32_t y, z;
    // The plain C++ form of the operation. For the signed field 5,3 and x = 0xf8, the shift left
    // by 24 brings the field to the top and the shift right by 27 copies its sign, giving -1.
    uint32_t (*want)(uint32_t x, int32_t y, int32_t z);
  } cases[] = {
      {OP_BAND, 0xff00, 0, [](uint32_t x, int32_t y, int32_t) { return x & (uint32_t)y; }},
      {OP_BAND, (int32_t)0xffff0000u, 0, [](uint32_t x, int32_t y, int32_t) { return x & (uint32_t)y; }},
      {OP_BAND, 0x12340000, 0, [](uint32_t x, int32_t y, int32_t) { return x & (uint32_t)y; }},
      {OP_BAND, 0x00ff00ff, 0, [](uint32_t x, int32_t y, int32_t) { return x & (uint32_t)y; }},
      {OP_BAND, 0x1234, 0, [](uint32_t x, int32_t y, int32_t) { return x & (uint32_t)y; }},
      {OP_BOR, 0x12345678, 0, [](uint32_t x, int32_t y, int32_t) { return x | (uint32_t)y; }},
      {OP_BXOR, 0x7f00ff00, 0, [](uint32_t x, int32_t y, int32_t) { return x ^ (uint32_t)y; }},
      {OP_EXTU, 5, 3, [](uint32_t x, int32_t a, int32_t b) { return (x >> b) & ((1u << a) - 1); }},
      {OP_EXTS, 5, 3,
       [](uint32_t x, int32_t a, int32_t b) { return (uint32_t)((int32_t)(x << (32 - a - b)) >> (32 - a)); }},
      {OP_EXTS, 8, 24, [](uint32_t x, int32_t a, int32_t b) { return (uint32_t)((int32_t)(x << (32 - a - b)) >> (32 - a)); }},
      {OP_CLR, 4, 8, [](uint32_t x, int32_t a, int32_t c) { return x & ~(((1u << a) - 1) << c); }},
      {OP_MAK, 6, 10, [](uint32_t x, int32_t a, int32_t b) { return (x & ((1u << a) - 1)) << b; }},
      {OP_REVISUB, 100, 0, [](uint32_t x, int32_t y, int32_t) { return (uint32_t)y - x; }},
  };
  std::mt19937_64 rng(5);
  for (const Case &c : cases) {
    start_cg_routine();
    Init_CG_Expand_PU();
    TN *x = New_TN(4, false, false), *res = New_TN(4, false, false);
    // The four field operators take width and position as two literals, while the rest take a
    // single constant.
    CGINS *cg = c.op == OP_EXTU || c.op == OP_EXTS || c.op == OP_CLR || c.op == OP_MAK
                    ? New_CGINS(c.op, nullptr, res, 4, false, 3, x, Gen_Lit_TN(c.y, 4), Gen_Lit_TN(c.z, 4))
                    : New_CGINS(c.op, nullptr, res, 4, false, 2, x, Gen_Lit_TN(c.y, 4));
    Take_Output();
    Expand_Operator(cg);
    CGINS *list = Take_Output();
    Hand_Binder binder({"r3", "r4", "r5", "r6", "r7", "r8"});
    int xr = Reg_Row(binder.reg_for(x)).number, rr = Reg_Row(binder.reg_for(res)).number;
    binder.bind(list);
    std::vector<std::string> lines = asm_lines(list);
    for (int i = 0; i < 200; ++i) {
      uint32_t xv = (uint32_t)rng();
      Evaluator e;
      // The operand is sign-extended into the register, so a sequence that lets the high half leak
      // into the low word gives a wrong result.
      e.r[xr] = (uint64_t)(int64_t)(int32_t)xv;
      for (const std::string &l : lines) ASSERT_TRUE(e.run(l)) << e.error;
      // The comparison covers the low 32 bits, since the operators are 32 bits wide.
      ASSERT_EQ((uint32_t)e.r[rr], c.want(xv, c.y, c.z)) << Op_Name(c.op) << " " << c.y << "," << c.z << "\n"
                                                         << lines.size();
    }
  }
}

TEST(MulDivByConstant, ShapesOfTheSequences) {
  struct Case {
    int opcode, size;
    int32_t c;
    // Multiplication by 7 is 8x - x: shift left by 3, then subfc takes its first source from its
    // second. By 3 it is x + x, then x again.
    const char *text;
  } cases[] = {
      {OP_IMPY, 4, 7, "sldi\t%r4,%r3,3\nsubfc\t%r4,%r3,%r4\n"},
      {OP_IMPY, 4, 3, "addc\t%r4,%r3,%r3\naddc\t%r4,%r3,%r4\n"},
      {OP_IMPY, 4, 512, "sldi\t%r4,%r3,9\n"},
      {OP_IMPY, 4, 0, "addi\t%r4,0,0\n"},
      {OP_IDIV, 4, 8, "srawi\t%r5,%r3,3\naddze\t%r4,%r5\n"},
      {OP_IDIV, 4, -8, "srawi\t%r5,%r3,3\naddze\t%r6,%r5\nsubfic\t%r4,%r6,0\n"},
      {OP_UDIV, 4, 8, "srwi\t%r4,%r3,3\n"},
  };
  // Equal values do not show a sequence that has grown longer, so these cases pin the exact
  // instructions, registers included.
  for (const Case &c : cases) {
    Sequence s = build(c.opcode, c.size, c.c);
    EXPECT_EQ(joined(s), c.text) << Op_Name(c.opcode) << " by " << c.c;
  }
  // 1019 lies beyond a single run: five instructions.
  EXPECT_EQ(Mpy_Cost(1019), 5);
  // Ties the cost to the code: the estimate of 5 above must equal the number of instructions
  // really produced.
  EXPECT_EQ(build(OP_IMPY, 4, 1019, true).lines.size(), 5u);
  // Alternating bits cost 1 for bit 0 and 2 for each of the 15 further ones, 31 in all. That is
  // above 25, so the answer is -1.
  EXPECT_EQ(Mpy_Cost(0x55555555), -1);
  // Signed division by 3 (32 bits): M = 0x55555556, no shift, the sign bit added.
  Magic m = Signed_Magic(3, 4);
  // Three times this number is 2^32 + 2, so the high word of the product is x / 3 rounded down.
  // For 7 that is 2; for -7 it is -3, and adding the sign bit gives -2.
  EXPECT_EQ(m.multiplier, 0x55555556);
  EXPECT_EQ(m.shift, 0);
  // A division by 0 keeps a real divide.
  std::string zero = joined(build(OP_IDIV, 4, 0));
  // Only the presence of divw is checked, not the whole text, because a zero divisor has no
  // multiplier to replace it.
  EXPECT_NE(zero.find("divw\t"), std::string::npos) << zero;
}

}  // namespace
