// Atomic operations as reservation loops (lwarx/stwcx., ldarx/stdcx.),
// atomic loads and stores, fences, bit operations, and the vector
// predicates and abs (their scratch is v0, never handed out). Operand 0 is the address; the value
// operands follow, then (all but the release) the memory order. The loops
// work in r11 and r0 (never handed out by the register binder) and write
// the result register only after the loop, so it may share a register with
// an operand.
#include "cor/cg/machine_macro.h"

#include <string>

#include "com/ir/acir.h"
#include "com/ir/inline_asm.h"
#include "com/ir/opcodes.h"
#include "com/ir/tn.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/emit.h"
#include "cor/output/asm_output.h"
#include "pwr/cor/mop_codes.h"

namespace {

enum Kind {
  FETCH_OLD, FETCH_NEW, EXCHANGE, COMPARE_SWAP_VALUE, COMPARE_SWAP_BOOL, RELEASE,
  LOAD, PUT, COMPARE_EXCHANGE, FENCE, SIGNAL_FENCE, TEST_AND_SET, MASKED_OLD, MASKED_NEW,
  CTZ, FFS, POPCOUNT, PARITY, BSWAP, VEC_PREDICATE, VEC_ABS,
  MASKED_CAS_VALUE, MASKED_CAS_BOOL, MASKED_COMPARE_EXCHANGE,
  // The platform's library atomics without a barrier, and the builtins of
  // the reservation instructions and of the floating-point status.
  INCREMENT, RESERVE_AGAIN, TEST_AND_DECREMENT, LOCK_LINE, STORE_CONDITIONAL, STORE_CONDITIONAL_BUILTIN,
  SET_FLM,
};

struct Macro {
  int opcode;
  Kind kind;
  const char *op;  // the operation of the read-modify-write forms
  int bytes;       // the object's size
  // Vector predicates: the compare's operands ('a' a,b; 'b' b,a; 's' a,a),
  // whether every element must answer (else any), and the answer asked of
  // an element (true: the compare holds). Vector abs: 's' saturating.
  char operands = 0;
  bool all = false;
  bool sense = false;
};

constexpr Macro macros[] = {
    {MOP_MIRELATOMICADD32, FETCH_OLD, "add", 4},    {MOP_MIRELATOMICSUB32, FETCH_OLD, "subf", 4},
    {MOP_MIRELATOMICAND32, FETCH_OLD, "and", 4},    {MOP_MIRELATOMICOR32, FETCH_OLD, "or", 4},
    {MOP_MIRELATOMICXOR32, FETCH_OLD, "xor", 4},    {MOP_MIRELATOMICNAND32, FETCH_OLD, "nand", 4},
    {MOP_MIRELATOMICADDR32, FETCH_NEW, "add", 4},   {MOP_MIRELATOMICSUBR32, FETCH_NEW, "subf", 4},
    {MOP_MIRELATOMICANDR32, FETCH_NEW, "and", 4},   {MOP_MIRELATOMICORR32, FETCH_NEW, "or", 4},
    {MOP_MIRELATOMICXORR32, FETCH_NEW, "xor", 4},   {MOP_MIRELATOMICNANDR32, FETCH_NEW, "nand", 4},
    {MOP_MIRELATOMICADD64, FETCH_OLD, "add", 8},    {MOP_MIRELATOMICSUB64, FETCH_OLD, "subf", 8},
    {MOP_MIRELATOMICAND64, FETCH_OLD, "and", 8},    {MOP_MIRELATOMICOR64, FETCH_OLD, "or", 8},
    {MOP_MIRELATOMICXOR64, FETCH_OLD, "xor", 8},    {MOP_MIRELATOMICNAND64, FETCH_OLD, "nand", 8},
    {MOP_MIRELATOMICADDR64, FETCH_NEW, "add", 8},   {MOP_MIRELATOMICSUBR64, FETCH_NEW, "subf", 8},
    {MOP_MIRELATOMICANDR64, FETCH_NEW, "and", 8},   {MOP_MIRELATOMICORR64, FETCH_NEW, "or", 8},
    {MOP_MIRELATOMICXORR64, FETCH_NEW, "xor", 8},   {MOP_MIRELATOMICNANDR64, FETCH_NEW, "nand", 8},
    {MOP_MIRELATOMICSTORE32, EXCHANGE, "", 4},      {MOP_MIRELATOMICSTORE64, EXCHANGE, "", 8},
    {MOP_MIRELATOMICCOMPAREANDSWAP32, COMPARE_SWAP_VALUE, "", 4},
    {MOP_MIRELATOMICCOMPAREANDSWAP64, COMPARE_SWAP_VALUE, "", 8},
    {MOP_MIRELATOMICCOMPAREANDSWAPB32, COMPARE_SWAP_BOOL, "", 4},
    {MOP_MIRELATOMICCOMPAREANDSWAPB64, COMPARE_SWAP_BOOL, "", 8},
    {MOP_MIRELATOMICINCR32, INCREMENT, "1", 4},      {MOP_MIRELATOMICINCR64, INCREMENT, "1", 8},
    {MOP_MIRELATOMICDECR32, INCREMENT, "-1", 4},     {MOP_MIRELATOMICDECR64, INCREMENT, "-1", 8},
    {MOP_MIRELATOMICNOP32, RESERVE_AGAIN, "", 4},    {MOP_MIRELATOMICNOP64, RESERVE_AGAIN, "", 8},
    {MOP_MIRELATOMICTESTANDDECR32, TEST_AND_DECREMENT, "", 4},
    {MOP_MIRELATOMICTESTANDDECR64, TEST_AND_DECREMENT, "", 8},
    {MOP_MIRELATOMICLOCKLINE32, LOCK_LINE, "", 4},   {MOP_MIRELATOMICLOCKLINE64, LOCK_LINE, "", 8},
    {MOP_MIRELATOMICSTORECONDITIONAL32, STORE_CONDITIONAL, "", 4},
    {MOP_MIRELATOMICSTORECONDITIONAL64, STORE_CONDITIONAL, "", 8},
    {MOP_stwcx_builtin, STORE_CONDITIONAL_BUILTIN, "__builtin_stwcx", 4},
    {MOP_stdcx_builtin, STORE_CONDITIONAL_BUILTIN, "__builtin_stdcx", 8},
    {MOP_setflm, SET_FLM, "", 8},
    {MOP_lock_release, RELEASE, "", 4},             {MOP_lock_released, RELEASE, "", 8},
    {MOP_ATOMICLOAD8, LOAD, "lbz", 1},              {MOP_ATOMICLOAD16, LOAD, "lha", 2},
    {MOP_ATOMICLOAD32, LOAD, "lwa", 4},             {MOP_ATOMICLOAD64, LOAD, "ld", 8},
    {MOP_ATOMICPUT8, PUT, "stb", 1},                {MOP_ATOMICPUT16, PUT, "sth", 2},
    {MOP_ATOMICPUT32, PUT, "stw", 4},               {MOP_ATOMICPUT64, PUT, "std", 8},
    {MOP_ATOMICCOMPAREEXCHANGE32, COMPARE_EXCHANGE, "", 4},
    {MOP_ATOMICCOMPAREEXCHANGE64, COMPARE_EXCHANGE, "", 8},
    {MOP_ATOMICFENCE, FENCE, "", 4},                {MOP_ATOMICSIGNALFENCE, SIGNAL_FENCE, "", 4},
    {MOP_ATOMICTESTANDSET, TEST_AND_SET, "", 1},
    {MOP_ATOMICMASKEDADD8, MASKED_OLD, "add", 1},
    {MOP_ATOMICMASKEDADDR8, MASKED_NEW, "add", 1},
    {MOP_ATOMICMASKEDSUB8, MASKED_OLD, "subf", 1},
    {MOP_ATOMICMASKEDSUBR8, MASKED_NEW, "subf", 1},
    {MOP_ATOMICMASKEDAND8, MASKED_OLD, "and", 1},
    {MOP_ATOMICMASKEDANDR8, MASKED_NEW, "and", 1},
    {MOP_ATOMICMASKEDOR8, MASKED_OLD, "or", 1},
    {MOP_ATOMICMASKEDORR8, MASKED_NEW, "or", 1},
    {MOP_ATOMICMASKEDXOR8, MASKED_OLD, "xor", 1},
    {MOP_ATOMICMASKEDXORR8, MASKED_NEW, "xor", 1},
    {MOP_ATOMICMASKEDNAND8, MASKED_OLD, "nand", 1},
    {MOP_ATOMICMASKEDNANDR8, MASKED_NEW, "nand", 1},
    {MOP_ATOMICMASKEDEXCHANGE8, MASKED_OLD, "", 1},
    {MOP_ATOMICMASKEDADD16, MASKED_OLD, "add", 2},
    {MOP_ATOMICMASKEDADDR16, MASKED_NEW, "add", 2},
    {MOP_ATOMICMASKEDSUB16, MASKED_OLD, "subf", 2},
    {MOP_ATOMICMASKEDSUBR16, MASKED_NEW, "subf", 2},
    {MOP_ATOMICMASKEDAND16, MASKED_OLD, "and", 2},
    {MOP_ATOMICMASKEDANDR16, MASKED_NEW, "and", 2},
    {MOP_ATOMICMASKEDOR16, MASKED_OLD, "or", 2},
    {MOP_ATOMICMASKEDORR16, MASKED_NEW, "or", 2},
    {MOP_ATOMICMASKEDXOR16, MASKED_OLD, "xor", 2},
    {MOP_ATOMICMASKEDXORR16, MASKED_NEW, "xor", 2},
    {MOP_ATOMICMASKEDNAND16, MASKED_OLD, "nand", 2},
    {MOP_ATOMICMASKEDNANDR16, MASKED_NEW, "nand", 2},
    {MOP_ATOMICMASKEDEXCHANGE16, MASKED_OLD, "", 2},
    {MOP_ATOMICMASKEDCAS8, MASKED_CAS_VALUE, "", 1},
    {MOP_ATOMICMASKEDCAS16, MASKED_CAS_VALUE, "", 2},
    {MOP_ATOMICMASKEDCASB8, MASKED_CAS_BOOL, "", 1},
    {MOP_ATOMICMASKEDCASB16, MASKED_CAS_BOOL, "", 2},
    {MOP_ATOMICMASKEDCOMPAREEXCHANGE8, MASKED_COMPARE_EXCHANGE, "", 1},
    {MOP_ATOMICMASKEDCOMPAREEXCHANGE16, MASKED_COMPARE_EXCHANGE, "", 2},
    {MOP_CTZ32, CTZ, "cntlzw", 4},                  {MOP_CTZ64, CTZ, "cntlzd", 8},
    {MOP_FFS32, FFS, "cntlzw", 4},                  {MOP_FFS64, FFS, "cntlzd", 8},
    {MOP_POPCOUNT32, POPCOUNT, "", 4},              {MOP_POPCOUNT64, POPCOUNT, "", 8},
    {MOP_PARITY32, PARITY, "", 4},                  {MOP_PARITY64, PARITY, "", 8},
    {MOP_BSWAP16, BSWAP, "", 2},                    {MOP_BSWAP32, BSWAP, "", 4},
    {MOP_BSWAP64, BSWAP, "", 8},
    {MAC_VEC_ABS_B, VEC_ABS, "b", 16, 'm'},           {MAC_VEC_ABS_H, VEC_ABS, "h", 16, 'm'},
    {MAC_VEC_ABS_W, VEC_ABS, "w", 16, 'm'},           {MAC_VEC_ABS_FP, VEC_ABS, "fp", 16, 'm'},
    {MAC_VEC_ABSS_B, VEC_ABS, "b", 16, 's'},          {MAC_VEC_ABSS_H, VEC_ABS, "h", 16, 's'},
    {MAC_VEC_ABSS_W, VEC_ABS, "w", 16, 's'},
    {MAC_VEC_ALL_EQ_UB_PRED, VEC_PREDICATE, "vcmpequb.", 4, 'a', true, true},
    {MAC_VEC_ALL_NE_UB_PRED, VEC_PREDICATE, "vcmpequb.", 4, 'a', true, false},
    {MAC_VEC_ALL_EQ_UH_PRED, VEC_PREDICATE, "vcmpequh.", 4, 'a', true, true},
    {MAC_VEC_ALL_NE_UH_PRED, VEC_PREDICATE, "vcmpequh.", 4, 'a', true, false},
    {MAC_VEC_ALL_EQ_UW_PRED, VEC_PREDICATE, "vcmpequw.", 4, 'a', true, true},
    {MAC_VEC_ALL_GT_UB_PRED, VEC_PREDICATE, "vcmpgtub.", 4, 'a', true, true},
    {MAC_VEC_ALL_GT_UH_PRED, VEC_PREDICATE, "vcmpgtuh.", 4, 'a', true, true},
    {MAC_VEC_ALL_GT_UW_PRED, VEC_PREDICATE, "vcmpgtuw.", 4, 'a', true, true},
    {MAC_VEC_ALL_GT_SB_PRED, VEC_PREDICATE, "vcmpgtsb.", 4, 'a', true, true},
    {MAC_VEC_ALL_GT_SH_PRED, VEC_PREDICATE, "vcmpgtsh.", 4, 'a', true, true},
    {MAC_VEC_ALL_GT_SW_PRED, VEC_PREDICATE, "vcmpgtsw.", 4, 'a', true, true},
    {MAC_VEC_ANY_EQ_UB_PRED, VEC_PREDICATE, "vcmpequb.", 4, 'a', false, true},
    {MAC_VEC_ANY_NE_UB_PRED, VEC_PREDICATE, "vcmpequb.", 4, 'a', false, false},
    {MAC_VEC_ANY_EQ_UH_PRED, VEC_PREDICATE, "vcmpequh.", 4, 'a', false, true},
    {MAC_VEC_ANY_NE_UH_PRED, VEC_PREDICATE, "vcmpequh.", 4, 'a', false, false},
    {MAC_VEC_ANY_EQ_UW_PRED, VEC_PREDICATE, "vcmpequw.", 4, 'a', false, true},
    {MAC_VEC_ANY_GT_UB_PRED, VEC_PREDICATE, "vcmpgtub.", 4, 'a', false, true},
    {MAC_VEC_ANY_GT_UH_PRED, VEC_PREDICATE, "vcmpgtuh.", 4, 'a', false, true},
    {MAC_VEC_ANY_GT_UW_PRED, VEC_PREDICATE, "vcmpgtuw.", 4, 'a', false, true},
    {MAC_VEC_ANY_GT_SB_PRED, VEC_PREDICATE, "vcmpgtsb.", 4, 'a', false, true},
    {MAC_VEC_ANY_GT_SH_PRED, VEC_PREDICATE, "vcmpgtsh.", 4, 'a', false, true},
    {MAC_VEC_ANY_GT_SW_PRED, VEC_PREDICATE, "vcmpgtsw.", 4, 'a', false, true},
    {MAC_VEC_ANY_NE_UW_PRED, VEC_PREDICATE, "vcmpequw.", 4, 'a', false, false},
    {MAC_VEC_ANY_LE_UB_PRED, VEC_PREDICATE, "vcmpgtub.", 4, 'a', false, false},
    {MAC_VEC_ANY_LE_UH_PRED, VEC_PREDICATE, "vcmpgtuh.", 4, 'a', false, false},
    {MAC_VEC_ANY_LE_UW_PRED, VEC_PREDICATE, "vcmpgtuw.", 4, 'a', false, false},
    {MAC_VEC_ANY_LE_SB_PRED, VEC_PREDICATE, "vcmpgtsb.", 4, 'a', false, false},
    {MAC_VEC_ANY_LE_SH_PRED, VEC_PREDICATE, "vcmpgtsh.", 4, 'a', false, false},
    {MAC_VEC_ANY_LE_SW_PRED, VEC_PREDICATE, "vcmpgtsw.", 4, 'a', false, false},
    {MAC_VEC_ALL_NE_UW_PRED, VEC_PREDICATE, "vcmpequw.", 4, 'a', true, false},
    {MAC_VEC_ALL_LE_UB_PRED, VEC_PREDICATE, "vcmpgtub.", 4, 'a', true, false},
    {MAC_VEC_ALL_LE_UH_PRED, VEC_PREDICATE, "vcmpgtuh.", 4, 'a', true, false},
    {MAC_VEC_ALL_LE_UW_PRED, VEC_PREDICATE, "vcmpgtuw.", 4, 'a', true, false},
    {MAC_VEC_ALL_LE_SB_PRED, VEC_PREDICATE, "vcmpgtsb.", 4, 'a', true, false},
    {MAC_VEC_ALL_LE_SH_PRED, VEC_PREDICATE, "vcmpgtsh.", 4, 'a', true, false},
    {MAC_VEC_ALL_LE_SW_PRED, VEC_PREDICATE, "vcmpgtsw.", 4, 'a', true, false},
    {MAC_VEC_ALL_EQ_FP_PRED, VEC_PREDICATE, "vcmpeqfp.", 4, 'a', true, true},
    {MAC_VEC_ANY_EQ_FP_PRED, VEC_PREDICATE, "vcmpeqfp.", 4, 'a', false, true},
    {MAC_VEC_ANY_GE_FP_PRED, VEC_PREDICATE, "vcmpgefp.", 4, 'a', false, true},
    {MAC_VEC_ANY_GT_FP_PRED, VEC_PREDICATE, "vcmpgtfp.", 4, 'a', false, true},
    {MAC_VEC_ANY_OUT_FP_PRED, VEC_PREDICATE, "vcmpbfp.", 4, 'a', false, true},
    {MAC_VEC_ALL_NE_FP_PRED, VEC_PREDICATE, "vcmpeqfp.", 4, 'a', true, false},
    {MAC_VEC_ANY_NE_FP_PRED, VEC_PREDICATE, "vcmpeqfp.", 4, 'a', false, false},
    {MAC_VEC_ALL_GE_FP_PRED, VEC_PREDICATE, "vcmpgefp.", 4, 'a', true, true},
    {MAC_VEC_ALL_GT_FP_PRED, VEC_PREDICATE, "vcmpgtfp.", 4, 'a', true, true},
    {MAC_VEC_ALL_LE_FP_PRED, VEC_PREDICATE, "vcmpgefp.", 4, 'b', true, true},
    {MAC_VEC_ALL_LT_UB_PRED, VEC_PREDICATE, "vcmpgtub.", 4, 'b', true, true},
    {MAC_VEC_ALL_LT_UH_PRED, VEC_PREDICATE, "vcmpgtuh.", 4, 'b', true, true},
    {MAC_VEC_ALL_LT_UW_PRED, VEC_PREDICATE, "vcmpgtuw.", 4, 'b', true, true},
    {MAC_VEC_ALL_LT_SB_PRED, VEC_PREDICATE, "vcmpgtsb.", 4, 'b', true, true},
    {MAC_VEC_ALL_LT_SH_PRED, VEC_PREDICATE, "vcmpgtsh.", 4, 'b', true, true},
    {MAC_VEC_ALL_LT_SW_PRED, VEC_PREDICATE, "vcmpgtsw.", 4, 'b', true, true},
    {MAC_VEC_ALL_LT_FP_PRED, VEC_PREDICATE, "vcmpgtfp.", 4, 'b', true, true},
    {MAC_VEC_ANY_LE_FP_PRED, VEC_PREDICATE, "vcmpgefp.", 4, 'b', false, true},
    {MAC_VEC_ANY_LT_UB_PRED, VEC_PREDICATE, "vcmpgtub.", 4, 'b', false, true},
    {MAC_VEC_ANY_LT_UH_PRED, VEC_PREDICATE, "vcmpgtuh.", 4, 'b', false, true},
    {MAC_VEC_ANY_LT_UW_PRED, VEC_PREDICATE, "vcmpgtuw.", 4, 'b', false, true},
    {MAC_VEC_ANY_LT_SB_PRED, VEC_PREDICATE, "vcmpgtsb.", 4, 'b', false, true},
    {MAC_VEC_ANY_LT_SH_PRED, VEC_PREDICATE, "vcmpgtsh.", 4, 'b', false, true},
    {MAC_VEC_ANY_LT_SW_PRED, VEC_PREDICATE, "vcmpgtsw.", 4, 'b', false, true},
    {MAC_VEC_ANY_LT_FP_PRED, VEC_PREDICATE, "vcmpgtfp.", 4, 'b', false, true},
    {MAC_VEC_ANY_NGE_FP_PRED, VEC_PREDICATE, "vcmpgefp.", 4, 'a', false, false},
    {MAC_VEC_ANY_NGT_FP_PRED, VEC_PREDICATE, "vcmpgtfp.", 4, 'a', false, false},
    {MAC_VEC_ALL_NGE_FP_PRED, VEC_PREDICATE, "vcmpgefp.", 4, 'a', true, false},
    {MAC_VEC_ALL_NGT_FP_PRED, VEC_PREDICATE, "vcmpgtfp.", 4, 'a', true, false},
    {MAC_VEC_ALL_IN_FP_PRED, VEC_PREDICATE, "vcmpbfp.", 4, 'a', true, false},
    {MAC_VEC_ALL_NLE_FP_PRED, VEC_PREDICATE, "vcmpgefp.", 4, 'b', true, false},
    {MAC_VEC_ALL_GE_UB_PRED, VEC_PREDICATE, "vcmpgtub.", 4, 'b', true, false},
    {MAC_VEC_ALL_GE_UH_PRED, VEC_PREDICATE, "vcmpgtuh.", 4, 'b', true, false},
    {MAC_VEC_ALL_GE_UW_PRED, VEC_PREDICATE, "vcmpgtuw.", 4, 'b', true, false},
    {MAC_VEC_ALL_GE_SB_PRED, VEC_PREDICATE, "vcmpgtsb.", 4, 'b', true, false},
    {MAC_VEC_ALL_GE_SH_PRED, VEC_PREDICATE, "vcmpgtsh.", 4, 'b', true, false},
    {MAC_VEC_ALL_GE_SW_PRED, VEC_PREDICATE, "vcmpgtsw.", 4, 'b', true, false},
    {MAC_VEC_ALL_NLT_FP_PRED, VEC_PREDICATE, "vcmpgtfp.", 4, 'b', true, false},
    {MAC_VEC_ANY_NLE_FP_PRED, VEC_PREDICATE, "vcmpgefp.", 4, 'b', false, false},
    {MAC_VEC_ANY_GE_UB_PRED, VEC_PREDICATE, "vcmpgtub.", 4, 'b', false, false},
    {MAC_VEC_ANY_GE_UH_PRED, VEC_PREDICATE, "vcmpgtuh.", 4, 'b', false, false},
    {MAC_VEC_ANY_GE_UW_PRED, VEC_PREDICATE, "vcmpgtuw.", 4, 'b', false, false},
    {MAC_VEC_ANY_GE_SB_PRED, VEC_PREDICATE, "vcmpgtsb.", 4, 'b', false, false},
    {MAC_VEC_ANY_GE_SH_PRED, VEC_PREDICATE, "vcmpgtsh.", 4, 'b', false, false},
    {MAC_VEC_ANY_GE_SW_PRED, VEC_PREDICATE, "vcmpgtsw.", 4, 'b', false, false},
    {MAC_VEC_ANY_NLT_FP_PRED, VEC_PREDICATE, "vcmpgtfp.", 4, 'b', false, false},
    {MAC_VEC_ALL_NAN_FP_PRED, VEC_PREDICATE, "vcmpeqfp.", 4, 's', true, false},
    {MAC_VEC_ANY_NAN_FP_PRED, VEC_PREDICATE, "vcmpeqfp.", 4, 's', false, false},
    {MAC_VEC_ALL_NUMERIC_FP_PRED, VEC_PREDICATE, "vcmpeqfp.", 4, 's', true, true},
    {MAC_VEC_ANY_NUMERIC_FP_PRED, VEC_PREDICATE, "vcmpeqfp.", 4, 's', false, true},
};

// Every instruction written or measured asks: indexed by opcode.
constexpr int lowest_macro = [] {
  int low = macros[0].opcode;
  for (const Macro &m : macros) low = m.opcode < low ? m.opcode : low;
  return low;
}();
constexpr int highest_macro = [] {
  int high = macros[0].opcode;
  for (const Macro &m : macros) high = m.opcode > high ? m.opcode : high;
  return high;
}();

constexpr int macro_count = static_cast<int>(sizeof macros / sizeof macros[0]);
struct Macro_Index {
  // Row number + 1 for each opcode of the range, 0 for none.
  unsigned char row[highest_macro - lowest_macro + 1] = {};
  constexpr Macro_Index() {
    for (int i = 0; i < macro_count; ++i) row[macros[i].opcode - lowest_macro] = static_cast<unsigned char>(i + 1);
  }
};
static_assert(macro_count < 255, "the macro index holds row numbers in a byte");
constexpr Macro_Index macro_index;

const Macro *macro_of(int opcode) {
  if (opcode < lowest_macro || opcode > highest_macro) return nullptr;
  const int row = macro_index.row[opcode - lowest_macro];
  return row ? &macros[row - 1] : nullptr;
}

// The C memory orders.
enum Order { RELAXED, CONSUME, ACQUIRE, RELEASE_ORDER, ACQ_REL, SEQ_CST };

// The memory order operand (the last): a literal from the source, else
// (an order known only at run time, or out of range) the strongest.
int order_of(const CGINS *cg) {
  const TN *t = cg->ins->count > 0 ? cg->ins->ops[cg->ins->count - 1] : nullptr;
  if (t && (t->flags & TN_LIT) && (t->flags & TN_HAS_VALUE) && t->value >= RELAXED && t->value <= SEQ_CST)
    return t->value;
  return SEQ_CST;
}

// The barrier before an access: a full one for sequential consistency, a
// light one for release.
const char *barrier_before(int order) {
  return order == SEQ_CST ? "sync" : order == RELEASE_ORDER || order == ACQ_REL ? "lwsync" : nullptr;
}
// After a conditional branch that depends on the loaded value, isync keeps
// later accesses from starting before the load (acquire).
bool isync_after(int order) { return order != RELAXED && order != RELEASE_ORDER; }

// The bit operations read their operand x and write the result r; they
// work in r0 and r11 and use r itself as a scratch once x has been read
// (r may be x's register). None sets a condition register or the carry.

// The low word of x reversed byte by byte into d (its high word cleared).
template <typename T>
void swap_word(T &t, const std::string &d, const std::string &x) {
  t.ins("rlwinm\t" + d + "," + x + ",8,0,31");
  t.ins("rlwimi\t" + d + "," + x + ",24,0,7");
  t.ins("rlwimi\t" + d + "," + x + ",24,16,23");
}

// The lines of a macro and how many instructions they are.
struct Text {
  std::string text;
  int count = 0;
  void ins(const std::string &line, const char *label = "") {
    text += std::string(label) + "\t" + line + "\n";
    ++count;
  }
  void label(const char *label) { text += std::string(label) + "\n"; }
};

void build(const Macro &m, const CGINS *cg, Text &t) {
  const bool dw = m.bytes == 8;
  const char *larx = dw ? "ldarx" : "lwarx";
  const char *stcx = dw ? "stdcx." : "stwcx.";
  const std::string cmp = dw ? "cmpd\t%cr0," : "cmpw\t";
  const std::string a = Operand_Text(0, TEXT_ASM, cg);
  const std::string v = cg->ins->count > 1 ? Operand_Text(1, TEXT_ASM, cg) : "";
  const std::string r = cg->ins->result ? Result_Operand_Text(cg, TEXT_ASM) : "";
  const int order = m.kind == RELEASE ? SEQ_CST : order_of(cg);
  const char *before = barrier_before(order);
  const bool after = isync_after(order);
  // A word result is sign-extended as every 4-byte integer in a register.
  auto result_from_r11 = [&] { t.ins(dw ? "or\t" + r + ",%r11,%r11" : "extsw\t" + r + ",%r11"); };
  switch (m.kind) {
    case FETCH_OLD: case FETCH_NEW: {
      const bool sub = m.op[0] == 's';
      const char *dest = m.kind == FETCH_OLD ? "%r0" : "%r11";
      // subf subtracts its first operand from its second.
      const std::string operands = sub ? v + ",%r11" : "%r11," + v;
      if (before) t.ins(before);
      t.ins(std::string(larx) + "\t%r11,0," + a, "0:");
      t.ins(std::string(m.op) + "\t" + dest + "," + operands);
      t.ins(std::string(stcx) + "\t" + dest + ",0," + a);
      t.ins("bne\t0b");
      if (after) t.ins("isync");
      result_from_r11();
      return;
    }
    case EXCHANGE:
      if (before) t.ins(before);
      t.ins(std::string(larx) + "\t%r11,0," + a, "0:");
      t.ins(std::string(stcx) + "\t" + v + ",0," + a);
      t.ins("bne\t0b");
      if (after) t.ins("isync");
      result_from_r11();
      return;
    case COMPARE_SWAP_VALUE: case COMPARE_SWAP_BOOL: {
      const std::string n = Operand_Text(2, TEXT_ASM, cg);
      if (before) t.ins(before);
      t.ins(std::string(larx) + "\t%r11,0," + a, "0:");
      t.ins(cmp + "%r11," + v);
      t.ins("bne\t1f");
      t.ins(std::string(stcx) + "\t" + n + ",0," + a);
      t.ins("bne\t0b");
      if (after) t.ins("isync");
      t.label("1:");
      // After the loop the EQ bit of cr0 says whether the store was made.
      if (m.kind == COMPARE_SWAP_VALUE) {
        result_from_r11();
      } else {
        t.ins("mfcr\t%r0");
        t.ins("rlwinm\t" + r + ",%r0,3,31,31");
      }
      return;
    }
    case COMPARE_EXCHANGE: {
      // Operand 1 points to the expected value: it is read once, and a
      // failed comparison writes the value found back through it.
      const std::string n = Operand_Text(2, TEXT_ASM, cg);
      if (before) t.ins(before);
      t.ins(std::string(dw ? "ld" : "lwz") + "\t%r0,0(" + v + ")");
      t.ins(std::string(larx) + "\t%r11,0," + a, "0:");
      t.ins(cmp + "%r11,%r0");
      t.ins("bne\t1f");
      t.ins(std::string(stcx) + "\t" + n + ",0," + a);
      t.ins("bne\t0b");
      // Both ways out follow a branch on the loaded value.
      if (after) t.ins("isync", "1:");
      else t.label("1:");
      t.ins("beq\t2f");
      t.ins(std::string(dw ? "std" : "stw") + "\t%r11,0(" + v + ")");
      t.ins("mfcr\t%r0", "2:");
      t.ins("rlwinm\t" + r + ",%r0,3,31,31");
      return;
    }
    case INCREMENT:
      // The old value comes back (no barrier: the library's forms order
      // nothing).
      t.ins(std::string(larx) + "\t%r11,0," + a, "0:");
      t.ins(std::string("addi\t%r0,%r11,") + m.op);
      t.ins(std::string(stcx) + "\t%r0,0," + a);
      t.ins("bne-\t0b");
      result_from_r11();
      return;
    case RESERVE_AGAIN:
      t.ins(std::string(larx) + "\t%r11,0," + a, "0:");
      t.ins(std::string(stcx) + "\t%r11,0," + a);
      t.ins("bne-\t0b");
      result_from_r11();
      return;
    case TEST_AND_DECREMENT:
      // A zero stays: the reservation is given up without a store.
      t.ins(std::string(larx) + "\t%r11,0," + a, "0:");
      t.ins(std::string(dw ? "cmpdi" : "cmpwi") + "\t%cr0,%r11,0");
      t.ins("beq-\t1f");
      t.ins("addi\t%r0,%r11,-1");
      t.ins(std::string(stcx) + "\t%r0,0," + a);
      t.ins("bne-\t0b");
      t.label("1:");
      result_from_r11();
      return;
    case LOCK_LINE:
      // The value, with the reservation left held for a later
      // store-conditional.
      t.ins(std::string(larx) + "\t%r11,0," + a);
      result_from_r11();
      return;
    case STORE_CONDITIONAL:
      // 0 when the store was made, 1 when the reservation was lost.
      t.ins(std::string(stcx) + "\t" + v + ",0," + a);
      t.ins("mfocrf\t%r0,0x80");
      t.ins("rlwinm\t%r0,%r0,3,31,31");
      t.ins("xori\t" + r + ",%r0,1");
      return;
    case STORE_CONDITIONAL_BUILTIN: {
      // Operands: the value, the base and the offset; 1 when the store was
      // made.
      const std::string base = v, offset = Operand_Text(2, TEXT_ASM, cg);
      const std::string value = Operand_Text(0, TEXT_ASM, cg);
      t.text += "\t# " + std::string(m.op) + "( " + value + ", " + base + ", " + offset + " );\n";
      t.ins(std::string(stcx) + "\t" + value + "," + offset + "," + base);
      t.ins("mfocrf\t" + r + ",0x80");
      t.ins("rlwinm\t" + r + "," + r + ",3,31,31");
      return;
    }
    case SET_FLM:
      // The old status comes back. When the result shares the operand's
      // register, the new status waits in the red zone below the stack
      // pointer while the old one is read.
      if (r != a) {
        t.ins("mffs\t" + r);
        t.ins("mtfsf\t255," + a);
      } else {
        t.ins("stfd\t" + a + ",-16(%r1)");
        t.ins("mffs\t" + r);
        t.ins("stfd\t" + r + ",-8(%r1)");
        t.ins("lfd\t" + r + ",-16(%r1)");
        t.ins("mtfsf\t255," + r);
        t.ins("lfd\t" + r + ",-8(%r1)");
      }
      return;
    case RELEASE:
      // Stores before the release are seen before the zero.
      t.ins("sync");
      t.ins("li\t%r0,0");
      t.ins(std::string(dw ? "std" : "stw") + "\t%r0,0(" + a + ")");
      return;
    case LOAD: {
      if (order == SEQ_CST) t.ins("sync");
      // The result is written by the load itself: the address is read first.
      t.ins(std::string(m.op) + "\t" + r + ",0(" + a + ")");
      if (after) {
        t.ins(cmp + r + "," + r);
        t.ins("bne\t1f");
        t.ins("isync", "1:");
      }
      return;
    }
    case PUT:
      if (before) t.ins(before);
      t.ins(std::string(m.op) + "\t" + v + ",0(" + a + ")");
      return;
    case TEST_AND_SET: {
      // Operands: the byte's word, its lowest bit there, its shift. The
      // bit is set in the word; the result tells whether the byte was
      // nonzero before.
      const std::string bit = v, shift = Operand_Text(2, TEXT_ASM, cg);
      if (before) t.ins(before);
      t.ins("lwarx\t%r11,0," + a, "0:");
      t.ins("or\t%r0,%r11," + bit);
      t.ins("stwcx.\t%r0,0," + a);
      t.ins("bne\t0b");
      if (after) t.ins("isync");
      t.ins("srw\t%r0,%r11," + shift);
      t.ins("rlwinm\t%r0,%r0,0,24,31");
      // cntlzw gives 32 (bit 5) only for a zero byte.
      t.ins("cntlzw\t%r0,%r0");
      t.ins("rlwinm\t%r0,%r0,27,31,31");
      t.ins("xori\t" + r + ",%r0,1");
      return;
    }
    case MASKED_OLD: case MASKED_NEW: {
      // A byte or halfword within its word. Operands: the word, the value
      // shifted into the field, the field's mask, the field's shift. The
      // operation works on the whole word; only the field is replaced:
      // new = old ^ ((result ^ old) & mask). No operation: an exchange.
      const std::string mask = Operand_Text(2, TEXT_ASM, cg), shift = Operand_Text(3, TEXT_ASM, cg);
      const bool sub = m.op[0] == 's';
      if (before) t.ins(before);
      t.ins("lwarx\t%r11,0," + a, "0:");
      if (!m.op[0]) t.ins("or\t%r0," + v + "," + v);
      else t.ins(std::string(m.op) + "\t%r0," + (sub ? v + ",%r11" : "%r11," + v));
      t.ins("xor\t%r0,%r0,%r11");
      t.ins("and\t%r0,%r0," + mask);
      t.ins("xor\t%r0,%r0,%r11");
      t.ins("stwcx.\t%r0,0," + a);
      t.ins("bne\t0b");
      if (after) t.ins("isync");
      t.ins("srw\t" + r + "," + (m.kind == MASKED_OLD ? "%r11," : "%r0,") + shift);
      // The byte forms give an unsigned char, the halfword forms a short.
      t.ins(m.bytes == 1 ? "rlwinm\t" + r + "," + r + ",0,24,31" : "extsh\t" + r + "," + r);
      return;
    }
    case MASKED_CAS_VALUE: case MASKED_CAS_BOOL: case MASKED_COMPARE_EXCHANGE: {
      // A byte or halfword compared and swapped within its word. Operands:
      // the word, the expected value in its field (compare-exchange: the
      // pointer to the expected value), the new value in its field, the
      // field's shift. Only the field is compared; the rest of the word is
      // stored back as found. The compare-exchange reads the expected value
      // into r0 inside the loop: r0 and r11 are the only registers the
      // binders keep out of the operands' way.
      const bool exchange = m.kind == MASKED_COMPARE_EXCHANGE;
      const std::string n = Operand_Text(2, TEXT_ASM, cg), shift = Operand_Text(3, TEXT_ASM, cg);
      const std::string ones = m.bytes == 1 ? "255" : "65535";
      if (before) t.ins(before);
      t.ins("lwarx\t%r11,0," + a, "0:");
      if (exchange) {
        // The field of expected ^ word is zero when they agree; r0 is then
        // zero, ready for the field's mask.
        t.ins(std::string(m.bytes == 1 ? "lbz" : "lhz") + "\t%r0,0(" + v + ")");
        t.ins("slw\t%r0,%r0," + shift);
        t.ins("xor\t%r0,%r0,%r11");
        t.ins("srw\t%r0,%r0," + shift);
        t.ins("andi.\t%r0,%r0," + ones);
        t.ins("bne\t1f");
        t.ins("ori\t%r0,%r0," + ones);
        t.ins("slw\t%r0,%r0," + shift);
        // The word without its field, then the new field.
        t.ins("andc\t%r0,%r11,%r0");
      } else {
        if (m.bytes == 1) {
          t.ins("li\t%r0,255");
        } else {
          t.ins("li\t%r0,0");
          t.ins("ori\t%r0,%r0,65535");
        }
        t.ins("slw\t%r0,%r0," + shift);
        t.ins("and\t%r0,%r11,%r0");
        t.ins("cmpw\t%r0," + v);
        t.ins("bne\t1f");
        // The word without its field, then the new field.
        t.ins("xor\t%r0,%r11,%r0");
      }
      t.ins("or\t%r0,%r0," + n);
      t.ins("stwcx.\t%r0,0," + a);
      t.ins("bne\t0b");
      // Both ways out follow a branch on the loaded value; cr0's EQ bit
      // says whether the store was made.
      if (after) t.ins("isync", "1:");
      else t.label("1:");
      if (m.kind == MASKED_CAS_VALUE) {
        t.ins("srw\t" + r + ",%r11," + shift);
        t.ins(m.bytes == 1 ? "rlwinm\t" + r + "," + r + ",0,24,31" : "extsh\t" + r + "," + r);
        return;
      }
      if (exchange) {
        // A failed comparison writes the value found back.
        t.ins("beq\t2f");
        t.ins("srw\t%r0,%r11," + shift);
        t.ins(std::string(m.bytes == 1 ? "stb" : "sth") + "\t%r0,0(" + v + ")");
        t.ins("mfcr\t%r0", "2:");
      } else {
        t.ins("mfcr\t%r0");
      }
      t.ins("rlwinm\t" + r + ",%r0,3,31,31");
      return;
    }
    case FENCE:
      if (order == SEQ_CST) t.ins("sync");
      else if (order != RELAXED) t.ins("lwsync");
      return;
    case SIGNAL_FENCE:
      // Only the compiler is fenced: instructions are not moved across it.
      return;
    case CTZ: case FFS: {
      // x & -x keeps the lowest one bit; its leading zeros place it.
      const std::string x = a;
      const int width = m.bytes * 8;
      t.ins("neg\t%r0," + x);
      t.ins("and\t%r0,%r0," + x);
      if (m.kind == CTZ) {
        // width-1 - n for n < width (x == 0 is undefined).
        t.ins(std::string(m.op) + "\t%r0,%r0");
        t.ins("xori\t" + r + ",%r0," + std::to_string(width - 1));
      } else {
        // width - n: 0 when x is 0.
        t.ins(std::string(m.op) + "\t%r11,%r0");
        t.ins("addi\t%r11,%r11,-" + std::to_string(width));
        t.ins("neg\t" + r + ",%r11");
      }
      return;
    }
    case POPCOUNT: case PARITY: {
      // Bits counted in pairs, nibbles and bytes, then the bytes summed
      // into the lowest one.
      const bool wide = m.bytes == 8;
      auto mask = [&](const char *half) {
        t.ins("lis\t" + r + "," + half);
        t.ins("ori\t" + r + "," + r + "," + half);
        if (wide) t.ins("rldimi\t" + r + "," + r + ",32,0");
      };
      t.ins(wide ? "or\t%r11," + a + "," + a : "rldicl\t%r11," + a + ",0,32");
      mask("0x5555");
      t.ins("srdi\t%r0,%r11,1");
      t.ins("and\t%r0,%r0," + r);
      t.ins("subf\t%r11,%r0,%r11");
      mask("0x3333");
      t.ins("srdi\t%r0,%r11,2");
      t.ins("and\t%r0,%r0," + r);
      t.ins("and\t%r11,%r11," + r);
      t.ins("add\t%r11,%r11,%r0");
      t.ins("srdi\t%r0,%r11,4");
      t.ins("add\t%r11,%r11,%r0");
      mask("0x0f0f");
      t.ins("and\t%r11,%r11," + r);
      for (int shift = 8; shift < m.bytes * 8; shift *= 2) {
        t.ins("srdi\t%r0,%r11," + std::to_string(shift));
        t.ins("add\t%r11,%r11,%r0");
      }
      t.ins("rlwinm\t" + r + ",%r11,0," + (m.kind == PARITY ? "31" : wide ? "25" : "26") + ",31");
      return;
    }
    case BSWAP:
      if (m.bytes == 2) {
        t.ins("rlwinm\t%r0," + a + ",24,24,31");
        t.ins("rlwimi\t%r0," + a + ",8,16,23");
        t.ins("or\t" + r + ",%r0,%r0");
      } else if (m.bytes == 4) {
        swap_word(t, "%r0", a);
        t.ins("or\t" + r + ",%r0,%r0");
      } else {
        // The swapped low word becomes the high word.
        swap_word(t, "%r0", a);
        t.ins("srdi\t%r11," + a + ",32");
        swap_word(t, r, "%r11");
        t.ins("rldimi\t" + r + ",%r0,32,0");
      }
      return;
    case VEC_PREDICATE: {
      // The record-form compare sets CR6: bit 0 (CR bit 24) when it holds
      // for every element, bit 2 (CR bit 26) when for none. The compare's
      // own result goes to v0, which the register binder never hands out.
      const std::string b = m.operands == 's' ? a : v;
      const std::string x = m.operands == 'b' ? b : a, y = m.operands == 'b' ? a : b;
      t.ins(std::string(m.op) + "\t%v0," + x + "," + y);
      t.ins("mfcr\t%r0");
      // all true: bit 0; all false: bit 2; any true: not all false; any
      // false: not all true.
      const bool bit0 = m.all == m.sense;
      t.ins("rlwinm\t" + r + ",%r0," + (bit0 ? "25" : "27") + ",31,31");
      if (!m.all) t.ins("xori\t" + r + "," + r + ",1");
      return;
    }
    case VEC_ABS: {
      // max(x, 0 - x), the subtraction saturating for the saturating
      // forms (the most negative element then gives the largest); floats
      // lose their sign bits. v0 is the scratch.
      const std::string e = m.op;
      if (e == "fp") {
        t.ins("vspltisw\t%v0,-1");
        t.ins("vslw\t%v0,%v0,%v0");
        t.ins("vandc\t" + r + "," + a + ",%v0");
        return;
      }
      t.ins("vspltis" + e + "\t%v0,0");
      t.ins("vsub" + (m.operands == 's' ? "s" + e + "s" : "u" + e + "m") + "\t%v0,%v0," + a);
      t.ins("vmaxs" + e + "\t" + r + "," + a + ",%v0");
      return;
    }
  }
}

}  // namespace

bool Is_Machine_Macro(int opcode) { return macro_of(opcode) != nullptr; }

int Machine_Macro_Size(const CGINS *cg) {
  const Macro *m = macro_of(cg->ins->opcode);
  if (!m) return 0;
  Text t;
  build(*m, cg, t);
  return t.count;
}

std::string Machine_Macro_Text(const CGINS *cg) {
  Text t;
  if (const Macro *m = macro_of(cg->ins->opcode)) build(*m, cg, t);
  return t.text;
}

void Emit_Machine_Macro(const CGINS *cg) {
  Text t;
  build(*macro_of(cg->ins->opcode), cg, t);
  print_asm("\t# %s\n%s", Op_Name(cg->ins->opcode), t.text.c_str());
  CG_Instruction_Count += t.count;
}

const char *Asm_Function_Call_Text(const CGINS *call) {
  if (!call || !call->ins || call->ins->opcode != MOP_bl || call->ins->count < 1) return nullptr;
  const TN *callee = call->ins->ops[0];
  if (!callee || !(callee->flags & TN_LIT) || (callee->flags & TN_HAS_VALUE)) return nullptr;
  return Asm_Function_Text(callee->sym);
}

void Emit_Asm_Function(const char *text, const CGINS *) {
  // The holes were filled when the text was recorded: each names the
  // register its argument arrives in, where the call put it.
  print_asm("%s\n", text);
  CG_Instruction_Count += Count_Asm_Statements(text);
}
