// Every folding rule keeps the value: generated integer trees are built
// twice, once plainly and once through the folding builders, and both are
// evaluated by the reference evaluator over random variable values.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "com/be_ir_test_env.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/print/tree_print.h"
#include "fold_eval.h"

namespace {

using namespace be_ir_test;

// A leaf puts the same node pointer in both members, so the plain and the folded tree name the
// same ST objects and one set of variable values serves both.
struct Pair {
  ND *plain, *folded;
};

// vars is filled for I4, U4, I8 and U8 only. leaf indexes it by the requested type, so gen must be
// called with one of these four: an empty list would make pick divide by zero. Trees come from the
// order in which rng is drawn, and C++ leaves the evaluation order of call arguments open, so a
// seed names the same trees only within one build.
struct Generator {
  std::mt19937 rng;
  std::vector<ND *> vars[BETYPE_COUNT];

  explicit Generator(uint32_t seed) : rng(seed) {
    const char *names[] = {"x", "y", "z", "u", "v", "p", "q", "w", "s"};
    const int types[] = {BETYPE_I4, BETYPE_I4, BETYPE_I4, BETYPE_U4, BETYPE_U4, BETYPE_I8, BETYPE_I8, BETYPE_U8,
                         BETYPE_U8};
    for (int i = 0; i < 9; ++i) {
      ST *st = New_ST(0, 0);
      st->name = names[i];
      Set_ST_class(st, CLASS_VAR);
      st->ty = BETYPE_TY(types[i]);
      vars[types[i]].push_back(Make_ID_Node(st));
    }
  }

  // Yields 0 to n - 1; n must be positive.
  int pick(int n) { return (int)(rng() % (uint32_t)n); }

  // A quarter of the draws are random 64-bit patterns, the rest come from the table of edge
  // values. The result may be wider than betype; Int_Const passes it on together with the type.
  int64_t interesting(int betype) {
    static const int64_t small[] = {0, 1, -1, 2, 3, 4, 5, 7, 8, 15, 16, 31, 32, 40, 63, 64, 127, 128, 255, 256,
                                    65535, 65536, -2, -3, -4, -8, -128, -32768, 0x7fffffff, -0x7fffffff - 1,
                                    0x80000000LL, 0xffffffffLL, 0x100000000LL};
    if (pick(4) == 0) return (int64_t)((uint64_t)rng() << 32 | rng());
    int64_t v = small[pick((int)(sizeof small / sizeof small[0]))];
    (void)betype;
    return v;
  }

  // Two leaves in three are variables, so that constants do not fold most trees away completely.
  Pair leaf(int betype) {
    if (pick(3) > 0) {
      ND *v = vars[betype][pick((int)vars[betype].size())];
      return {v, v};
    }
    ND *c = Int_Const(interesting(betype), betype);
    return {c, c};
  }

  static ND *Int_Const(int64_t v, int betype) { return Make_Const_Node(Host_To_Targ(v, betype)); }

  static bool is_signed(int betype) { return betype == BETYPE_I4 || betype == BETYPE_I8; }
  // Only the four generator types may be passed: the default branch is meant for U8 and would
  // answer I8 for anything else.
  static int same_width_other(int betype) {
    switch (betype) {
      case BETYPE_I4: return BETYPE_U4;
      case BETYPE_U4: return BETYPE_I4;
      case BETYPE_I8: return BETYPE_U8;
      default: return BETYPE_I8;
    }
  }

  // The folded half is built from kids that are already folded, so a rule also meets the results
  // of other rules further down; the plain half never goes through Fold_Node_*.
  Pair un(int op, Pair a) { return {Make_Node_1(op, a.plain, 1), Fold_Node_1(op, a.folded, 1)}; }
  Pair bin(int op, Pair a, Pair b) {
    return {Make_Node_2(op, a.plain, b.plain, 1), Fold_Node_2(op, a.folded, b.folded, 1)};
  }
  Pair tri(int op, Pair a, Pair b, Pair c) {
    return {Make_Node_3(op, a.plain, b.plain, c.plain, 1), Fold_Node_3(op, a.folded, b.folded, c.folded, 1)};
  }

  // A 0/1 condition or any I4 value.
  Pair condition(int depth) {
    // Half of the comparisons are on I4, a quarter on U4 and a quarter on I8. Equality and
    // inequality use the same opcodes in both tables; only the ordered comparisons depend on the
    // sign.
    int t = pick(4) < 2 ? BETYPE_I4 : (pick(2) ? BETYPE_U4 : BETYPE_I8);
    static const int signed_cmp[] = {OP_ILT, OP_IGT, OP_ILE, OP_IGE, OP_IEQ, OP_INE};
    static const int unsigned_cmp[] = {OP_ULT, OP_UGT, OP_ULE, OP_UGE, OP_IEQ, OP_INE};
    // With no depth left the value 4 selects the default branch, a comparison whose operands get
    // depth - 1 and are therefore leaves. This ends the recursion. Otherwise 3 and 4 both mean a
    // comparison, two cases in five.
    switch (depth <= 0 ? 4 : pick(5)) {
      case 0: return bin(TO_CFAND, condition(depth - 1), condition(depth - 1));
      case 1: return bin(TO_CFOR, condition(depth - 1), condition(depth - 1));
      case 2: return un(TO_CFNOT, condition(depth - 1));
      default: {
        const int *ops = is_signed(t) ? signed_cmp : unsigned_cmp;
        return bin(ops[pick(6)], gen(t, depth - 1), gen(t, depth - 1));
      }
    }
  }

  // Returns a pair whose value has type betype. Each recursive step lowers depth, either here or
  // inside condition, and depth 0 gives a leaf.
  Pair gen(int betype, int depth) {
    if (depth <= 0 || pick(5) == 0) return leaf(betype);
    const bool s = is_signed(betype);
    const bool wide = BETYPE_Is_64(betype);
    switch (pick(14)) {
      case 0: return bin(s ? OP_IADD : OP_UADD, gen(betype, depth - 1), gen(betype, depth - 1));
      case 1: return bin(s ? OP_ISUB : OP_USUB, gen(betype, depth - 1), gen(betype, depth - 1));
      case 2: return bin(s ? OP_IMPY : OP_UMPY, gen(betype, depth - 1), gen(betype, depth - 1));
      case 3: {
        static const int ops[] = {OP_BAND, OP_BOR, OP_BXOR, OP_BANDN, OP_BORN};
        return bin(ops[pick(5)], gen(betype, depth - 1), gen(betype, depth - 1));
      }
      // Negation is generated for signed types only, and there for half of the draws; unsigned
      // types always get the complement.
      case 4: return s && pick(2) ? un(OP_INEGATE, gen(betype, depth - 1)) : un(OP_BNOT, gen(betype, depth - 1));
      case 5: {
        static const int ops[] = {OP_LSHL, OP_ASHL, OP_LSHR, OP_ASHR};
        static const int64_t counts[] = {0, 1, 2, 3, 4, 8, 16, 20, 31, 32, 33, 40, 63, 64, -1};
        // The count is I4 whatever type is shifted. Three in four are constants from the table,
        // which reaches past both widths and below zero; the others are arbitrary I4 trees.
        Pair count = pick(4) ? Pair{Int_Const(counts[pick(15)], BETYPE_I4), nullptr} : gen(BETYPE_I4, depth - 1);
        if (!count.folded) count.folded = count.plain;
        return bin(ops[pick(4)], gen(betype, depth - 1), count);
      }
      case 6: {
        // None of these is zero in its low 32 bits, so a 4-byte divisor cut from them is not zero
        // either. Divisors are constants only, which keeps division by zero out of the trees.
        static const int64_t divisors[] = {1, -1, 2, 4, 16, 3, 7, 256, 0x80000000LL, -0x7fffffff - 1};
        Pair d = {Int_Const(divisors[pick(10)], betype), nullptr};
        d.folded = d.plain;
        int op = s ? (pick(2) ? OP_IDIV : OP_IMOD) : (pick(2) ? OP_UDIV : OP_UMOD);
        return bin(op, gen(betype, depth - 1), d);
      }
      case 7: return tri(TO_SELECT, condition(depth - 1), gen(betype, depth - 1), gen(betype, depth - 1));
      case 8: {
        // Reinterpretations between the two types of one width.
        int other = same_width_other(betype);
        // The opcode follows the result type while the operand has the other sign, for example
        // TO_TAS_LOG over an I4 tree when U4 is wanted.
        int op = wide ? (s ? TO_TAS_I8 : TO_TAS_L8) : (s ? TO_TAS_INT : TO_TAS_LOG);
        return un(op, gen(other, depth - 1));
      }
      case 9: {
        // An 8-byte result is extended from the 4-byte type of the same sign; a 4-byte result is
        // cut from an 8-byte tree of either sign.
        if (wide) return un(s ? OP_SEXT48 : OP_ZEXT48, gen(s ? BETYPE_I4 : BETYPE_U4, depth - 1));
        int src = pick(2) ? BETYPE_I8 : BETYPE_U8;
        return un(s ? TO_TAS_INT : TO_TAS_LOG, gen(src, depth - 1));
      }
      case 10: {
        // Narrowing and extending again.
        if (wide) return gen(betype, depth - 1);
        // Each row holds the extension and then the narrowing of the same width. The narrowing
        // p[1] goes inside and p[0] brings the value back to 4 bytes.
        static const int signed_pairs[][2] = {{OP_SEXT14, TO_TAS_I1}, {OP_SEXT24, TO_TAS_I2}};
        static const int unsigned_pairs[][2] = {{OP_ZEXT14, TO_TAS_L1}, {OP_ZEXT24, TO_TAS_L2}};
        const int *p = s ? signed_pairs[pick(2)] : unsigned_pairs[pick(2)];
        return un(p[0], un(p[1], gen(betype, depth - 1)));
      }
      case 11:
        // condition lowers the depth itself, so passing it unchanged still ends. Its value is I4,
        // hence the fallback for the other types.
        if (betype == BETYPE_I4) return condition(depth);
        return gen(betype, depth - 1);
      case 12: {
        // An operation on a narrow value; its result is narrow too.
        if (wide) return gen(betype, depth - 1);
        int narrow = s ? BETYPE_I2 : BETYPE_U2;
        int conv = s ? TO_TAS_I2 : TO_TAS_L2;
        static const int ops[] = {OP_IADD, OP_ISUB, OP_IMPY, OP_BAND, OP_BXOR};
        // The signed opcodes are used for unsigned operands as well; the sign of the result comes
        // from the extension wrapped around n.
        Pair n = bin(ops[pick(5)], un(conv, gen(betype, depth - 1)), un(conv, gen(betype, depth - 1)));
        (void)narrow;
        return un(s ? OP_SEXT24 : OP_ZEXT24, n);
      }
      default:
        return leaf(betype);
    }
  }
};

std::string dump(const ND *t) {
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  F_XPRINT_0(f, nullptr, t);
  // The stream must be closed before buf and len are read, because open_memstream settles them
  // only on a flush or close. The buffer then belongs to the caller, so it is freed after the
  // copy.
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  return s;
}

void check_trees(uint32_t seed, int count, int depth) {
  start_routine();
  Generator g(seed);
  // Values have their own random stream, so changing how many are drawn leaves the generated trees
  // as they were.
  std::mt19937_64 values(seed * 7 + 1);
  const int types[] = {BETYPE_I4, BETYPE_U4, BETYPE_I8, BETYPE_U8};
  // Counts trees whose folded form differs from the plain one. With 800 trees, more than 200 must
  // differ, or the run would prove little.
  int folded_differently = 0;
  const int64_t overflows_before = Fold_Depth_Overflows;
  for (int n = 0; n < count; ++n) {
    const int t = types[g.pick(4)];
    Pair p = g.gen(t, depth);
    if (!Trees_Equal(p.plain, p.folded)) ++folded_differently;
    // Even k uses full 64-bit draws. Odd k keeps the low byte as a signed number, so 0xff becomes
    // -1 and the values lie between -128 and 127.
    for (int k = 0; k < 6; ++k) {
      fold_eval::Env env;
      for (int b = 0; b < BETYPE_COUNT; ++b)
        for (ND *v : g.vars[b]) {
          uint64_t r = values();
          // Small values now and then, so that comparisons and masks meet.
          if (k % 2) r = (uint64_t)(int64_t)(int8_t)r;
          env.vars[v->st] = r;
        }
      // Copied before the first evaluation, so that whatever eval records in env, such as error,
      // cannot reach the second tree.
      fold_eval::Env env2 = env;
      uint64_t want = fold_eval::eval(p.plain, env);
      uint64_t got = fold_eval::eval(p.folded, env2);
      // Errors are checked first, since a value from a failed evaluation means nothing. A failed
      // ASSERT leaves only check_trees; the caller goes on with its next seed.
      ASSERT_EQ(env.error, "") << dump(p.plain);
      ASSERT_EQ(env2.error, "") << dump(p.folded);
      ASSERT_EQ(want, got) << "seed " << seed << " tree " << n << "\nunfolded:\n"
                           << dump(p.plain) << "folded:\n"
                           << dump(p.folded);
    }
  }
  // The generator must reach the rules at all, and no rule may undo
  // another until the nesting limit stops them.
  EXPECT_GT(folded_differently, count / 4);
  EXPECT_EQ(Fold_Depth_Overflows, overflows_before) << "seed " << seed;
}

TEST(FoldingPreservesValues, RandomIntegerTreesAtDefaultControls) {
  for (uint32_t seed = 1; seed <= 6; ++seed) check_trees(seed, 800, 4);
}

TEST(FoldingPreservesValues, RandomIntegerTreesWithTheOptionalRules) {
  Ctrl_Setting xopt(CTRL_xopt, 4);
  for (uint32_t seed = 11; seed <= 16; ++seed) check_trees(seed, 800, 4);
  // xopt is still in scope here, so the last three seeds run with both settings.
  Ctrl_Setting mopt(CTRL_mopt, 3);
  for (uint32_t seed = 21; seed <= 23; ++seed) check_trees(seed, 800, 4);
}

}  // namespace
