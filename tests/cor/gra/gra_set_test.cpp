// The allocator's sets against a plain reference, in both of their forms
// and across the changes of form: a set of a few members over a large
// range must stay small, a full one must turn to plain words, and every
// operation must answer the same whatever form either side is in.
#include "cor/gra/gra_set.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Ref = std::vector<bool>;

std::vector<size_t> members(const GSet &s) {
  std::vector<size_t> m;
  s.each([&](size_t i) { m.push_back(i); });
  return m;
}

std::vector<size_t> members(const Ref &r) {
  std::vector<size_t> m;
  for (size_t i = 0; i < r.size(); ++i)
    if (r[i]) m.push_back(i);
  return m;
}

void expect_same(const GSet &s, const Ref &r, const char *where) {
  ASSERT_EQ(members(s), members(r)) << where;
  for (size_t i = 0; i < r.size() + 70; ++i) ASSERT_EQ(s.test(i), i < r.size() && r[i]) << where << " bit " << i;
  ASSERT_EQ(s.any(), !members(r).empty()) << where;
}

// A set of `bits` with members drawn at the given density.
void fill(GSet &s, Ref &r, size_t bits, double density, std::mt19937 &rng) {
  s.init(bits);
  r.assign(bits, false);
  std::uniform_real_distribution<double> u(0, 1);
  for (size_t i = 0; i < bits; ++i)
    if (u(rng) < density) {
      s.set(i);
      r[i] = true;
    }
}

TEST(GSet, FewMembersOverALargeRangeStaySmallAndAFullSetTurnsPlain) {
  GSet s;
  s.init(200000);  // the blocks of a switch of many cases
  EXPECT_FALSE(s.is_dense());
  for (size_t i : {5u, 70000u, 199999u}) s.set(i);
  EXPECT_FALSE(s.is_dense());
  EXPECT_EQ(members(s), (std::vector<size_t>{5, 70000, 199999}));
  for (size_t i = 0; i < 200000; i += 64) s.set(i);  // a member in every word
  EXPECT_TRUE(s.is_dense());
  GSet few;
  few.init(200000);
  few.set(70000);
  s.intersect(few);  // nearly empty again
  EXPECT_FALSE(s.is_dense());
  EXPECT_EQ(members(s), (std::vector<size_t>{70000}));
  s.reset(70000);
  EXPECT_FALSE(s.any());
  // Out of range: never a member, and setting it changes nothing.
  s.set(200000);
  EXPECT_FALSE(s.test(200000));
  EXPECT_FALSE(s.any());
  GSet small;
  small.init(300);  // a few words are always plain
  EXPECT_TRUE(small.is_dense());
  EXPECT_FALSE(GSet().made());
  EXPECT_TRUE(small.made());
}

TEST(GSet, OperationsMatchAReferenceInEveryPairOfForms) {
  std::mt19937 rng(37);
  // Ranges of plain words only, and large ones at densities on both sides
  // of the change of form; the second operand sometimes has a smaller range.
  const size_t ranges[] = {100, 512, 5000};
  const double densities[] = {0.0005, 0.01, 0.3};
  int forms[2] = {0, 0};  // operands seen as pairs, as plain words
  for (size_t bits : ranges)
    for (double da : densities)
      for (double db : densities)
        for (size_t obits : {bits, bits / 2 + 1}) {
          GSet a, b;
          Ref ra, rb;
          fill(a, ra, bits, da, rng);
          fill(b, rb, obits, db, rng);
          expect_same(a, ra, "fill");
          ++forms[a.is_dense()];
          ++forms[b.is_dense()];
          const size_t shared = std::min(bits, obits);

          bool overlap = false;
          for (size_t i = 0; i < shared; ++i) overlap |= ra[i] && rb[i];
          EXPECT_EQ(a.intersects(b), overlap);
          EXPECT_EQ(b.intersects(a), overlap);

          GSet u = a;
          Ref ru = ra;
          bool added = false;
          for (size_t i = 0; i < shared; ++i)
            if (rb[i] && !ru[i]) ru[i] = added = true;
          EXPECT_EQ(u.unite(b), added);
          expect_same(u, ru, "unite");
          EXPECT_FALSE(u.unite(b));  // nothing more to add

          GSet n = a;
          Ref rn = ra;
          for (size_t i = 0; i < bits; ++i) rn[i] = rn[i] && i < obits && rb[i];
          n.intersect(b);
          expect_same(n, rn, "intersect");

          GSet d = a;
          Ref rd = ra;
          for (size_t i = 0; i < shared; ++i) rd[i] = rd[i] && !rb[i];
          d.subtract(b);
          expect_same(d, rd, "subtract");

          // Equality looks at the members and the range, not the form.
          EXPECT_TRUE(u == u);
          EXPECT_EQ(n == a, members(rn) == members(ra));
          GSet copy;
          copy.init(bits);
          for (size_t i : members(rd)) copy.set(i);
          EXPECT_TRUE(copy == d);
          EXPECT_EQ(bits == obits && members(ra) == members(rb), a == b);
        }
  EXPECT_GT(forms[0], 0);
  EXPECT_GT(forms[1], 0);
}

TEST(GSet, SetAndResetInAnyOrderKeepTheMembers) {
  std::mt19937 rng(5);
  GSet s;
  Ref r(20000, false);
  s.init(20000);
  std::uniform_int_distribution<size_t> pick(0, 19999);
  for (int step = 0; step < 6000; ++step) {
    const size_t i = pick(rng);
    // Mostly sets early on (the set turns plain), mostly resets later
    // (members go again; a plain set stays plain until an intersection).
    if ((step < 4000) == (rng() % 4 != 0)) {
      s.set(i);
      r[i] = true;
    } else {
      s.reset(i);
      r[i] = false;
    }
  }
  expect_same(s, r, "set/reset");
}

}  // namespace
