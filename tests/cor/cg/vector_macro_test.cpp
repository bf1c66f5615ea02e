// The vector predicates and abs written as machine macros, run on a small
// simulator of the instructions they use and compared with what each
// intrinsic means (its quantifier, relation and element type, read from its
// name) over vectors that tell the polarities, operand orders and element
// signedness apart.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cg_test_support.h"
#include "cor/cg/frame_code.h"
#include "cor/cg/machine_macro.h"
#include "pwr/cor/mop_codes.h"

namespace {

using namespace cg_test;
using Bytes = std::array<uint8_t, 16>;

// Elements of a vector, big-endian, as integers of k bytes.
uint32_t element(const Bytes &v, int k, int i) {
  // The value is not sign-extended: bytes ff fe read with k = 2 give 0xfffe.
  uint32_t x = 0;
  for (int j = 0; j < k; ++j) x = x << 8 | v[i * k + j];
  return x;
}
// Only the low k bytes of x are stored and the rest are dropped, so -1 written with k = 1 becomes
// the single byte ff.
void set_element(Bytes &v, int k, int i, uint32_t x) {
  for (int j = k - 1; j >= 0; --j, x >>= 8) v[i * k + j] = (uint8_t)x;
}
int32_t signed_element(const Bytes &v, int k, int i) {
  const uint32_t x = element(v, k, i);
  // The element's sign bit is moved up to bit 31 and the right shift copies it back down: byte
  // 0x80 becomes 0x80000000, then -128. For words the shift is 0.
  const int shift = 32 - 8 * k;
  return (int32_t)(x << shift) >> shift;
}
float float_element(const Bytes &v, int i) {
  const uint32_t x = element(v, 4, i);
  float f;
  // The bits are copied, not converted as a number, so signed zeros and NaNs can be told apart by
  // their words.
  std::memcpy(&f, &x, 4);
  return f;
}

// The few instructions the macros write.
struct Machine {
  // Registers are keyed by their spelling in the text, such as "%v20". Reading one that was never
  // written creates it as zero.
  std::map<std::string, Bytes> vr;
  std::map<std::string, uint64_t> gpr;
  uint32_t cr = 0x12345678;  // other fields must not matter

  static std::vector<std::string> split(const std::string &s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string part; std::getline(in, part, ',');) out.push_back(part);
    return out;
  }

  void run(const std::string &text) {
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      // Each line must be a tab, the operation, then optionally a tab and the comma-separated
      // operands. An operation without operands gets an empty list.
      const size_t tab = line.find('\t');
      // A failed assertion returns from this function, so the lines after a malformed one are not
      // run.
      ASSERT_NE(tab, std::string::npos) << line;
      std::string rest = line.substr(tab + 1);
      const size_t tab2 = rest.find('\t');
      const std::string op = rest.substr(0, tab2);
      step(op, tab2 == std::string::npos ? std::vector<std::string>{} : split(rest.substr(tab2 + 1)), line);
    }
  }

  // Operations whose second operand is missing or is not a vector must return before the shared
  // code below, which reads o[1] as a vector register name. mfcr, for instance, has only o[0].
  void step(const std::string &op, const std::vector<std::string> &o, const std::string &line) {
    if (op == "mfcr") { gpr[o[0]] = cr; return; }
    if (op == "rlwinm") {
      const uint32_t x = (uint32_t)gpr[o[1]];
      const int sh = std::stoi(o[2]), mb = std::stoi(o[3]), me = std::stoi(o[4]);
      // A rotation of 0 is handled apart because x >> 32 is undefined for a 32-bit value.
      const uint32_t rot = sh ? (x << sh | x >> (32 - sh)) : x;
      uint32_t mask = 0;
      // Mask bits count from the most significant, so mb = me = 31 leaves just the value 1. A
      // rotation by 25 with that mask turns the condition register bit 0x80 into the answer 1.
      for (int b = mb; b <= me; ++b) mask |= 0x80000000u >> b;
      gpr[o[0]] = rot & mask;
      return;
    }
    if (op == "xori") { gpr[o[0]] = gpr[o[1]] ^ (uint64_t)std::stoul(o[2]); return; }
    if (op.rfind("vspltis", 0) == 0) {
      // Character 7 of the name is the element size letter, as in vspltisb, vspltish and vspltisw.
      const int k = op[7] == 'b' ? 1 : op[7] == 'h' ? 2 : 4;
      Bytes v{};
      // The immediate is signed, so -1 sets each bit of the element.
      for (int i = 0; i < 16 / k; ++i) set_element(v, k, i, (uint32_t)std::stoi(o[1]));
      vr[o[0]] = v;
      return;
    }
    if (op.rfind("vcmp", 0) == 0) { compare(op, o); return; }
    const Bytes a = vr[o[1]], b = o.size() > 2 ? vr[o[2]] : Bytes{};
    Bytes d{};
    if (op == "vslw") {
      // The count uses the low five bits of the element: all ones shifted by all ones is a shift
      // by 31 and leaves 0x80000000, the sign bit of a float.
      for (int i = 0; i < 4; ++i) set_element(d, 4, i, element(a, 4, i) << (element(b, 4, i) & 31));
    } else if (op == "vandc") {
      for (int i = 0; i < 16; ++i) d[i] = a[i] & ~b[i];
    } else if (op.rfind("vsub", 0) == 0 || op.rfind("vmaxs", 0) == 0) {
      // The second letter separates vmaxs from vsub. This has to be known before saturation is
      // decided, because vmaxsb also has an 's' at position 4.
      const bool max = op[1] == 'm';
      const char size = op[5];  // vsububm, vsubsbs, vmaxsb ...
      const int k = size == 'b' ? 1 : size == 'h' ? 2 : 4;
      const bool saturate = !max && op[4] == 's';
      const int64_t lo = -(int64_t(1) << (8 * k - 1)), hi = (int64_t(1) << (8 * k - 1)) - 1;
      for (int i = 0; i < 16 / k; ++i) {
        // Working in 64 bits keeps the exact difference: 0 minus the most negative word is
        // 2147483648, which 32 signed bits cannot hold.
        const int64_t x = signed_element(a, k, i), y = signed_element(b, k, i);
        int64_t r = max ? (x > y ? x : y) : x - y;
        if (saturate) r = r < lo ? lo : r > hi ? hi : r;
        // Without saturation the store wraps: for bytes, 0 - (-128) is 128, kept as 0x80, which
        // reads back as -128. With saturation r was already cut to 127.
        set_element(d, k, i, (uint32_t)r);
      }
    } else {
      // An unknown operation fails the test but does not stop the run; its destination is then set
      // to zeros.
      ADD_FAILURE() << "not simulated: " << line;
    }
    // The sources were copied before this store, so a destination may also be one of the operands.
    vr[o[0]] = d;
  }

  // The record-form compares: the element results, and CR6 = all true,
  // 0, all false, 0.
  void compare(const std::string &op, const std::vector<std::string> &o) {
    const Bytes a = vr[o[1]], b = vr[o[2]];
    std::string kind = op.substr(4);
    // The closing dot marks the form that sets CR6, the only form modelled. It is removed so that
    // what remains is relation plus type, as in "gtsb" or "eqfp".
    ASSERT_EQ(kind.back(), '.') << op;
    kind.pop_back();
    const bool fp = kind.size() > 2 && kind.substr(kind.size() - 2) == "fp";
    // Float compares carry no size letter and work on words.
    const char size = fp ? 'w' : kind.back();
    const int k = size == 'b' ? 1 : size == 'h' ? 2 : 4;
    Bytes d{};
    bool all = true, none = true;
    for (int i = 0; i < 16 / k; ++i) {
      bool t;
      uint32_t word;
      if (fp) {
        const float x = float_element(a, i), y = float_element(b, i);
        if (kind == "bfp") {
          // This is the bounds compare, where a set bit means out of bounds: x = 5 with y = 4
          // gives 0x80000000. A NaN fails both comparisons and sets both bits.
          word = (!(x <= y) ? 0x80000000u : 0) | (!(x >= -y) ? 0x40000000u : 0);
          t = word != 0;
        } else {
          t = kind == "eqfp" ? x == y : kind == "gefp" ? x >= y : x > y;
          word = t ? 0xffffffffu : 0;
        }
      } else {
        // Dropping the size letter leaves "equ", "gts" or the unsigned "gtu", which the last
        // branch handles.
        const std::string rel = kind.substr(0, kind.size() - 1);
        if (rel == "equ") t = element(a, k, i) == element(b, k, i);
        else if (rel == "gts") t = signed_element(a, k, i) > signed_element(b, k, i);
        else t = element(a, k, i) > element(b, k, i);
        word = t ? 0xffffffffu : 0;
      }
      // Words take their own mask because 1u << 32 would be undefined.
      set_element(d, k, i, word & (k == 4 ? 0xffffffffu : (1u << 8 * k) - 1));
      // The bounds compare never reports all true; its only summary is the none bit, which says
      // that each element is within bounds.
      all = all && (kind != "bfp" && t);
      none = none && !t;
    }
    vr[o[0]] = d;
    // CR6 is the field 0xf0 of the register. It is cleared first so that an earlier result cannot
    // remain, and a mixed outcome leaves it 0.
    cr = (cr & ~0xf0u) | (all ? 0x80u : 0) | (none ? 0x20u : 0);
  }
};

// Elements that are not listed stay zero, and the list must not exceed 16 / k entries or the
// writes would run past the array.
Bytes bytes_of(std::initializer_list<int64_t> elements, int k) {
  Bytes v{};
  int i = 0;
  for (int64_t e : elements) set_element(v, k, i++, (uint32_t)e);
  return v;
}
Bytes floats_of(std::initializer_list<float> elements) {
  Bytes v{};
  int i = 0;
  for (float f : elements) {
    uint32_t x;
    std::memcpy(&x, &f, 4);
    set_element(v, 4, i++, x);
  }
  return v;
}

// What vec_<q>_<rel> answers for a and b of element code e.
bool meaning(const std::string &q, const std::string &rel, const std::string &e, const Bytes &a, const Bytes &b) {
  // A code is either "FP" or a sign letter followed by a size letter, so "SH" means signed
  // halfwords.
  const bool fp = e == "FP";
  const int k = fp ? 4 : e[1] == 'B' ? 1 : e[1] == 'H' ? 2 : 4;
  bool all = true, any = false;
  for (int i = 0; i < 16 / k; ++i) {
    bool t;
    // The negated relations are not the opposite ones once a NaN is involved: with x a NaN, LE is
    // false but NGT is true.
    if (fp) {
      const float x = float_element(a, i), y = float_element(b, i);
      if (rel == "EQ") t = x == y;
      else if (rel == "NE") t = !(x == y);
      else if (rel == "GT") t = x > y;
      else if (rel == "GE") t = x >= y;
      else if (rel == "LT") t = x < y;
      else if (rel == "LE") t = x <= y;
      else if (rel == "NGT") t = !(x > y);
      else if (rel == "NGE") t = !(x >= y);
      else if (rel == "NLT") t = !(x < y);
      else if (rel == "NLE") t = !(x <= y);
      else if (rel == "IN") t = x <= y && x >= -y;
      else if (rel == "OUT") t = !(x <= y && x >= -y);
      else if (rel == "NAN") t = std::isnan(x);
      else t = !std::isnan(x);  // NUMERIC
    } else {
      const bool sgn = e[0] == 'S';
      // 64 bits hold both readings of a word: 0xffffffff is -1 when signed and 4294967295 when
      // unsigned.
      const int64_t x = sgn ? (int64_t)signed_element(a, k, i) : (int64_t)element(a, k, i);
      const int64_t y = sgn ? (int64_t)signed_element(b, k, i) : (int64_t)element(b, k, i);
      t = rel == "EQ" ? x == y : rel == "NE" ? x != y : rel == "GT" ? x > y : rel == "GE" ? x >= y
        : rel == "LT" ? x < y : x <= y;
    }
    all = all && t;
    any = any || t;
  }
  return q == "ALL" ? all : any;
}

TEST(VectorMacros, PredicatesAnswerAsTheirNamesSay) {
  start_cg_routine();
  // These registers must match the keys used on the simulator below, where the macro text spells
  // them with a leading percent sign.
  TN *va = CG_Reg_TN("v20", 16), *vb = CG_Reg_TN("v21", 16), *r = CG_Reg_TN("r14", 8);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Pairs per element size: equal, one element apart, every element apart
  // both ways, and values whose order differs signed and unsigned.
  std::map<int, std::vector<Bytes>> vectors = {
      {1, {bytes_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -128}, 1),
           bytes_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 127}, 1),
           bytes_of({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 126}, 1),
           bytes_of({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 1)}},
      {2, {bytes_of({-1, 2, 3, 4, 5, 6, 7, -32768}, 2), bytes_of({-2, 1, 2, 3, 4, 5, 6, 32767}, 2),
           bytes_of({-1, 2, 3, 4, 5, 6, 7, 32767}, 2)}},
      {4, {bytes_of({-1, 5, 7, 9}, 4), bytes_of({-2, 4, 6, 8}, 4), bytes_of({-1, 5, 7, 10}, 4),
           bytes_of({0x7fffffff, 0, 0, 0}, 4)}},
  };
  // A NaN in one element or in all of them separates LE from NGT, and the zeros of both signs must
  // compare equal.
  const std::vector<Bytes> floats = {
      floats_of({1, 2, 3, 4}), floats_of({0.5f, 1, 3, 5}), floats_of({-1, -2, -3, -4}),
      floats_of({nan, 2, 3, 4}), floats_of({nan, nan, nan, nan}), floats_of({-0.0f, 0, 2, -4}),
      floats_of({0.0f, -0.0f, 2, 4})};
  int checked = 0;
  // The loop relies on the predicate opcodes being consecutive between these two.
  for (int op = MAC_VEC_ALL_EQ_UB_PRED; op <= MAC_VEC_ANY_NUMERIC_FP_PRED; ++op) {
    const std::string name = MD_Op_Name(op);  // MAC_VEC_<Q>_<REL>_<E>_PRED
    std::vector<std::string> part;
    std::stringstream in(name);
    for (std::string p; std::getline(in, p, '_');) part.push_back(p);
    ASSERT_EQ(part.size(), 6u) << name;
    const std::string q = part[2], rel = part[3], e = part[4];
    // NAN and NUMERIC look at one vector, so they are built with a single operand.
    const bool one = rel == "NAN" || rel == "NUMERIC";
    CGINS *c = New_Fixed_CGINS(op, r, one ? 1 : 2, va, one ? nullptr : vb);
    const std::string text = Machine_Macro_Text(c);
    // An ANY predicate is expected to be one larger than an ALL one, 4 against 3; the comparison
    // adds as 0 or 1.
    EXPECT_EQ(Machine_Macro_Size(c), 3 + (q == "ANY")) << name << "\n" << text;
    const std::vector<Bytes> &set = e == "FP" ? floats : vectors[e[1] == 'B' ? 1 : e[1] == 'H' ? 2 : 4];
    // Ordered pairs are tried, each vector with itself included, so swapped operands give a wrong
    // answer for GT or LT.
    for (const Bytes &a : set)
      for (const Bytes &b : set) {
        Machine m;
        m.vr["%v20"] = a;
        m.vr["%v21"] = b;
        // The result register starts with a stray value, so a macro that leaves it unwritten or
        // keeps old bits fails. The answer must be exactly 0 or 1.
        m.gpr["%r14"] = 0x5555;
        m.run(text);
        EXPECT_EQ(m.gpr["%r14"], (uint64_t)meaning(q, rel, e, a, one ? a : b)) << name << "\n" << text;
        ++checked;
      }
  }
  // This guards against the loops passing because they hardly ran.
  EXPECT_GT(checked, 1000);
}

TEST(VectorMacros, AbsOfEveryElementSize) {
  start_cg_routine();
  TN *va = CG_Reg_TN("v20", 16), *vd = CG_Reg_TN("v22", 16);
  struct Case {
    int op, k;
    bool saturate;
  } cases[] = {{MAC_VEC_ABS_B, 1, false}, {MAC_VEC_ABS_H, 2, false}, {MAC_VEC_ABS_W, 4, false},
               {MAC_VEC_ABSS_B, 1, true}, {MAC_VEC_ABSS_H, 2, true}, {MAC_VEC_ABSS_W, 4, true}};
  for (const Case &c : cases) {
    // For bytes lo is -128 and hi is 127.
    const int64_t lo = -(int64_t(1) << (8 * c.k - 1)), hi = -lo - 1;
    Bytes a{};
    // The extremes come first because words use only the first four values and halfwords the first
    // eight.
    const int64_t values[] = {lo, lo + 1, -1, 0, 1, hi, -5, 5, 100 % (hi + 1), -100 % (hi + 1), 2, -2, 3, -3, 7, -7};
    for (int i = 0; i < 16 / c.k; ++i) set_element(a, c.k, i, (uint32_t)values[i]);
    Machine m;
    m.vr["%v20"] = a;
    m.run(Machine_Macro_Text(New_Fixed_CGINS(c.op, vd, 1, va)));
    for (int i = 0; i < 16 / c.k; ++i) {
      const int64_t x = values[i];
      // Modulo abs keeps the most negative element; saturating abs gives
      // the largest.
      const int64_t want = x >= 0 ? x : x == lo ? (c.saturate ? hi : lo) : -x;
      EXPECT_EQ(signed_element(m.vr["%v22"], c.k, i), want) << MD_Op_Name(c.op) << " element " << i;
    }
  }
  // Floats lose their sign bits only (-0, -inf and a NaN's sign too).
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Machine m;
  m.vr["%v20"] = floats_of({-0.0f, -1.5f, -std::numeric_limits<float>::infinity(), -nan});
  m.run(Machine_Macro_Text(New_Fixed_CGINS(MAC_VEC_ABS_FP, vd, 1, va)));
  // The bits are compared here, as -0.0f == 0.0f would hold even if the sign had stayed.
  EXPECT_EQ(element(m.vr["%v22"], 4, 0), 0u);
  EXPECT_EQ(float_element(m.vr["%v22"], 1), 1.5f);
  EXPECT_EQ(element(m.vr["%v22"], 4, 2), 0x7f800000u);
  // A NaN never equals itself, so its word is compared with the sign bit masked off.
  EXPECT_EQ(element(m.vr["%v22"], 4, 3), element(floats_of({nan}), 4, 0) & 0x7fffffffu);
}

}  // namespace
