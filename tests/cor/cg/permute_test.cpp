// Permute classification, and the single instruction that replaces a
// constant permute checked against the permute itself on byte vectors.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "cg_test_support.h"
#include "cor/cg/permute.h"
#include "pwr/cor/mop_codes.h"

namespace {

using namespace cg_test;
using Vec = std::array<uint8_t, 16>;

// Two lowercase digits come out for each value, which must lie in 0 to 255 to stay inside the
// digit table; 10 gives "0a".
std::string hex(std::initializer_list<int> bytes) {
  static const char *digits = "0123456789abcdef";
  std::string s;
  for (int b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}
// Byte numbers wrap at 32, the span of both vectors, so seq(20, 16) runs 14 to 1f and then 00 to
// 03. With wrap 16 the sequence stays inside the first vector.
std::string seq(int from, int count, int wrap = 32) {
  std::string s;
  for (int i = 0; i < count; ++i) s += hex({(from + i) % wrap});
  return s;
}
std::string repeat(const std::string &part, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += part;
  return s;
}

TEST(Permute, ClassifiesControls) {
  // The same text can change kind with the width: bytes 4 to 15 then 0 to 3 are a shift at width 8
  // but a rotation at 16. A splat's number counts elements, so bytes 6, 7 are halfword 3, while
  // the pair 1, 2 straddles two halfwords and is no splat.
  struct Case {
    std::string text;
    int width, kind, number;
  } cases[] = {
      {seq(0, 16), 16, PERM_SHIFT, 0},
      {seq(0, 16), 8, PERM_SHIFT, 0},
      {seq(4, 16), 16, PERM_SHIFT, 4},
      {seq(20, 12) + seq(0, 4), 16, PERM_SHIFT, 20},
      {seq(4, 12) + seq(0, 4), 8, PERM_SHIFT, 4},
      {seq(4, 12) + seq(0, 4), 16, PERM_ROTATE, 4},
      {repeat(hex({3}), 16), 16, PERM_SPLAT_B, 3},
      {repeat(hex({6, 7}), 8), 16, PERM_SPLAT_H, 3},
      {repeat(hex({8, 9, 10, 11}), 4), 16, PERM_SPLAT_W, 2},
      {repeat("0a", 16), 16, PERM_SPLAT_B, 10},
      {repeat("0A", 16), 16, PERM_SPLAT_B, 10},
      {repeat(hex({1, 2}), 8), 16, PERM_NONE, 0},
      {"00100111021203130414051506160717", 16, PERM_MERGE_HB, 0},
      {"020306070a0b0e0f121316171a1b1e1f", 16, PERM_PACK_W, 0},
      {"0010011102120313", 16, PERM_MERGE_HB, 0},
      {seq(0, 16) + "00", 16, PERM_NONE, 0},
  };
  for (const Case &c : cases) {
    int n = -1;
    EXPECT_EQ(Classify_Permute(c.text.c_str(), c.width, &n), c.kind) << c.text << " width " << c.width;
    // The number is compared only for kinds that sort before PERM_MERGE_HB, so this check depends
    // on the order of the constants.
    if (c.kind != PERM_NONE && c.kind < PERM_MERGE_HB) {
      EXPECT_EQ(n, c.number) << c.text;
    }
  }
  EXPECT_EQ(Permute_Pattern(PERM_SPLAT_H, 16, 16, ""), repeat("0001", 8));
  EXPECT_EQ(Permute_Pattern(PERM_SHIFT, 16, 16, ""), seq(0, 16));
  EXPECT_EQ(Permute_Pattern(PERM_MERGE_LW, 16, 16, ""), "08090a0b18191a1b0c0d0e0f1c1d1e1f");
  // A kind without a pattern of its own hands back the last argument unchanged.
  EXPECT_EQ(Permute_Pattern(13, 16, 16, "kept"), "kept");
}

Vec vperm(const Vec &x, const Vec &y, const std::string &control) {
  Vec d{};
  for (int i = 0; i < 16; ++i) {
    // Only the low five bits select a byte, from x followed by y: 0x14 is 20 and reads y[4].
    int b = std::stoi(control.substr((size_t)(2 * i), 2), nullptr, 16) & 31;
    d[(size_t)i] = b < 16 ? x[(size_t)b] : y[(size_t)(b - 16)];
  }
  return d;
}

// The instruction's effect on the two vectors.
Vec run(const CGINS *cg, TN *xt, const Vec &x, const Vec &y) {
  // Operands are told apart by pointer, and whatever is not xt reads as y, so the two source TNs
  // must be distinct objects.
  auto vec = [&](TN *t) { return t == xt ? x : y; };
  const INS *ins = cg->ins;
  Vec a = vec(ins->ops[0]), d{};
  auto imm = [&](int i) { return ins->ops[i]->value; };
  switch (ins->opcode) {
    case MOP_vsldoi: {
      Vec b = vec(ins->ops[1]);
      for (int i = 0; i < 16; ++i) {
        // The result is a 16-byte window on a followed by b: with an immediate of 4, byte 11 is
        // a[15] and byte 12 is b[0].
        int k = i + imm(2);
        d[(size_t)i] = k < 16 ? a[(size_t)k] : b[(size_t)(k - 16)];
      }
      return d;
    }
    case MOP_vspltb: case MOP_vsplth: case MOP_vspltw: {
      int size = ins->opcode == MOP_vspltb ? 1 : ins->opcode == MOP_vsplth ? 2 : 4;
      // For vsplth with immediate 3, size is 2 and bytes 6 and 7 of a repeat.
      for (int i = 0; i < 16; ++i) d[(size_t)i] = a[(size_t)(imm(1) * size + i % size)];
      return d;
    }
  }
  // Operand 1 is read as a vector only here, after the splats have returned, because theirs is an
  // immediate.
  Vec b = vec(ins->ops[1]);
  auto merge = [&](int size, bool high) {
    for (int i = 0; i < 16; ++i) {
      int pair = i / (2 * size), within = i % size;
      bool from_a = (i / size) % 2 == 0;
      // For vmrglh and i = 6, size is 2, pair 1 and within 0, so src is 10 and the byte comes from
      // b.
      int src = (high ? 0 : 8) + pair * size + within;
      d[(size_t)i] = from_a ? a[(size_t)src] : b[(size_t)src];
    }
  };
  switch (ins->opcode) {
    case MOP_vmrghb: merge(1, true); break;
    case MOP_vmrglb: merge(1, false); break;
    case MOP_vmrghh: merge(2, true); break;
    case MOP_vmrglh: merge(2, false); break;
    case MOP_vmrghw: merge(4, true); break;
    case MOP_vmrglw: merge(4, false); break;
    case MOP_vpkuhum: case MOP_vpkuwum: {
      int size = ins->opcode == MOP_vpkuhum ? 2 : 4, keep = size / 2;
      for (int i = 0; i < 16; ++i) {
        int element = i / keep, within = i % keep;
        // The low-order half of each element is kept: for vpkuwum, i = 2 reads a[6], and i = 8
        // gives src 18, which is b[2].
        int src = element * size + size - keep + within;
        d[(size_t)i] = src < 16 ? a[(size_t)src] : b[(size_t)(src - 16)];
      }
      break;
    }
  }
  return d;
}

TEST(Permute, TheReplacingInstructionEqualsThePermute) {
  start_cg_routine();
  std::mt19937 rng(7);
  std::vector<std::string> controls;
  // Starts above 16 begin in y and wrap round to x, so they need the operands in the other order.
  // Start 0, a plain copy of x, is left out.
  for (int s = 1; s < 32; ++s) controls.push_back(seq(s, 16));
  for (int r = 1; r < 16; ++r) controls.push_back(seq(r, 16, 16));  // rotations of the first vector
  for (int b = 0; b < 32; ++b) controls.push_back(repeat(hex({b}), 16));
  for (int h = 0; h < 16; ++h) controls.push_back(repeat(hex({2 * h, 2 * h + 1}), 8));
  for (int w = 0; w < 8; ++w) controls.push_back(repeat(hex({4 * w, 4 * w + 1, 4 * w + 2, 4 * w + 3}), 4));
  // The merge and pack kinds must stay consecutive for this loop to reach them.
  for (int k = PERM_MERGE_HB; k <= PERM_PACK_W; ++k) controls.push_back(Permute_Pattern(k, 16, 16, ""));
  TN *x = New_TN(16, false, true), *y = New_TN(16, false, true), *d = New_TN(16, false, true);
  for (const std::string &c : controls) {
    CGINS *cg = Permute_Instruction(d, x, y, c.c_str());
    // The assertion ends the test here, since run would dereference a null result.
    ASSERT_NE(cg, nullptr) << c;
    for (int trial = 0; trial < 8; ++trial) {
      Vec xv, yv;
      for (auto &b : xv) b = (uint8_t)rng();
      for (auto &b : yv) b = (uint8_t)rng();
      EXPECT_EQ(run(cg, x, xv, yv), vperm(xv, yv, c)) << c << " as " << CGINS_Text(cg, TEXT_LISTING);
    }
  }
  // A rotation of the first vector reads it twice.
  CGINS *rot = Permute_Instruction(d, x, y, (seq(4, 12) + seq(0, 4)).c_str());
  EXPECT_EQ(rot->ins->ops[0], x);
  EXPECT_EQ(rot->ins->ops[1], x);
}

}  // namespace
