// The known-value clean-up on hand-built blocks of bound instructions: each
// case is a block written as assembly lines (registers fixed) and the block
// the pass leaves.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "com/ir/cfg_graph.h"
#include "cor/cg/cg_text.h"
#include "cor/cg/cgins.h"
#include "cor/cg/known_values.h"
#include "pwr/cor/md/md.h"
#include "pwr/cor/mop_codes.h"

namespace {

using namespace be_ir_test;

// The first letter picks the register class, and the register is fixed here, so no allocator runs
// before the pass.
TN *reg(const std::string &name) {
  TN *t = New_TN(8, name[0] == 'f', false);
  t->flags |= TN_PARM;
  t->reg = (int16_t)Reg_By_Name(name.c_str());
  return t;
}

// Anything that does not start with r or f is read as a decimal number. A symbol would make stoi
// throw, which is why the parser handles the target of bl itself.
TN *operand(const std::string &text) {
  if (text[0] == 'r' || text[0] == 'f') return reg(text);
  return Gen_Lit_TN(std::stoi(text), 4);
}

struct Op {
  const char *mnemonic;
  // Several spellings print differently afterwards: li goes in as MOP_li and comes out as addi
  // with a base of 0, so the expected texts use the printed form.
  int mop;
  bool result;  // the first operand is the result
};
const Op ops[] = {
    {"li", MOP_li, true},       {"lis", MOP_liu, true},   {"addi", MOP_addi, true}, {"addis", MOP_addis, true},
    {"addic", MOP_ai, true},    {"ori", MOP_oril, true},  {"lwzx", MOP_lx, true},   {"ldx", MOP_ldx, true},
    {"stwx", MOP_stx, false},   {"stw", MOP_st, false},   {"add", MOP_add, true},   {"bl", MOP_bl, false},
};

// "addi r9,r9,12" and the like.
CGINS *parse(const std::string &line) {
  // The stream splits at white space, so the operands must be joined by commas without spaces;
  // anything after a space would be dropped.
  std::istringstream in(line);
  std::string mnemonic, rest;
  in >> mnemonic >> rest;
  std::vector<std::string> parts;
  std::stringstream fields(rest);
  for (std::string p; std::getline(fields, p, ',');) parts.push_back(p);
  for (const Op &op : ops) {
    if (mnemonic != op.mnemonic) continue;
    TN *result = op.result ? reg(parts[0]) : nullptr;
    std::vector<TN *> args;
    // Without a result, as for stores, the first operand is a source too and the loop starts at 0.
    for (size_t i = op.result ? 1 : 0; i < parts.size(); ++i)
      args.push_back(op.mop == MOP_bl ? Gen_Sym_Lit_TN("callee", false) : operand(parts[i]));
    CGINS *c = New_CGINS_Ops(op.mop, nullptr, result, 8, false, (int)args.size(), args.data());
    // An instruction without a result still carries a result operand, which is marked as a dummy
    // so that it does not count as a definition.
    if (!result) c->ins->result->flags |= TN_DUMMY;
    for (size_t i = 0; i < args.size(); ++i)
      if (!(args[i]->flags & TN_LIT)) c->regs[i] = (uint16_t)args[i]->reg;
    // Source registers sit in slots from 0 up, in operand order, and the result in slot 5.
    // Literals leave their slot alone.
    if (result) c->regs[5] = (uint16_t)result->reg;
    return c;
  }
  // An unlisted mnemonic marks the test as failed instead of being skipped quietly.
  ADD_FAILURE() << "no mnemonic " << mnemonic;
  return nullptr;
}

// Runs the pass over one block made from the lines in order, then prints what is left in that
// block.
std::vector<std::string> run(const std::vector<std::string> &lines) {
  Graph g(1);
  BB *bb = g.bb[0];
  for (const std::string &l : lines) Insert_CGINS(parse(l), bb, nullptr, false);
  REMOVE_USELESS_ORU(bb);
  std::vector<std::string> out;
  // The walk stops at the block's last instruction instead of relying on a null link after it.
  for (CGINS *c = BB_First_CGINS(bb); c; c = c == BB_Last_CGINS(bb) ? nullptr : c->next)
    out.push_back(CGINS_Text(c, TEXT_ASM));
  return out;
}

TEST(KnownValues, RewritesFromValuesKnownInTheBlock) {
  // The register lookups made while parsing need the machine description, so it is set up before
  // any case runs.
  Init_Machine_Description();
  struct Case {
    const char *what;
    // Input stores and loads list value, base, displacement, so "stw r5,r3,0" prints as a store to
    // 0(%r3). Indexed forms list base before index.
    std::vector<std::string> in, out;
  } cases[] = {
      {"ori of 0 into its own register goes", {"ori r5,r5,0", "stw r5,r3,0"}, {"stw\t%r5,0(%r3)"}},
      {"a clear and an add become one load", {"lis r9,0", "addi r9,r9,12", "stw r9,r3,0"},
       {"addi\t%r9,0,12", "stw\t%r9,0(%r3)"}},
      {"a clear that another register reads stays",
       {"lis r9,0", "addi r10,r9,12", "stw r9,r3,0", "stw r10,r3,4"},
       {"addis\t%r9,0,0", "addi\t%r10,%r9,12", "stw\t%r9,0(%r3)", "stw\t%r10,4(%r3)"}},
      {"a small known index becomes a displacement", {"li r4,40", "lwzx r3,r5,r4", "stw r3,r6,0"},
       {"addi\t%r4,0,40", "lwz\t%r3,40(%r5)", "stw\t%r3,0(%r6)"}},
      {"and a store's", {"li r4,8", "stwx r6,r5,r4"}, {"addi\t%r4,0,8", "stw\t%r6,8(%r5)"}},
      {"an index that is no multiple of 4 stays", {"li r4,42", "lwzx r3,r5,r4"}, {"addi\t%r4,0,42", "lwzx\t%r3,%r5,%r4"}},
      {"an index too large stays", {"lis r4,0", "ori r4,r4,40000", "lwzx r3,r5,r4"},
       {"addis\t%r4,0,0", "ori\t%r4,%r4,40000", "lwzx\t%r3,%r5,%r4"}},
      {"a call forgets the values", {"li r14,40", "bl callee", "lwzx r3,r5,r14"},
       {"addi\t%r14,0,40", "bl\tcallee", "lwzx\t%r3,%r5,%r14"}},
      {"a known sum through addi", {"li r4,8", "addi r4,r4,32", "ldx r3,r5,r4"},
       {"addi\t%r4,0,8", "addi\t%r4,%r4,32", "ld\t%r3,40(%r5)"}},
      // addic reads r0 itself, never as zero.
      {"addic from an unknown r0", {"addic r4,r0,40", "lwzx r3,r5,r4"}, {"addic\t%r4,%r0,40", "lwzx\t%r3,%r5,%r4"}},
      // The registers are 64 bits wide: two high halves of -32768 sum to
      // -2^32, which no displacement is.
      {"sums past 32 bits", {"lis r9,-32768", "addis r9,r9,-32768", "lwzx r3,r5,r9"},
       {"addis\t%r9,0,-32768", "addis\t%r9,%r9,-32768", "lwzx\t%r3,%r5,%r9"}},
      {"a load overwritten before any read goes", {"li r4,5", "li r4,6", "stw r4,r3,0"},
       {"addi\t%r4,0,6", "stw\t%r4,0(%r3)"}},
      {"a load read in between stays", {"li r4,5", "add r6,r4,r4", "li r4,6", "stw r6,r3,0"},
       {"addi\t%r4,0,5", "add\t%r6,%r4,%r4", "addi\t%r4,0,6", "stw\t%r6,0(%r3)"}},
      {"the block's last loads stay: its successors may read them", {"li r4,5"}, {"addi\t%r4,0,5"}},
  };
  // In the known-sum case r4 is 8 + 32 = 40, so the ldx becomes a load at 40(%r5). The two
  // instructions that set r4 stay, as a successor block may read it.
  for (const Case &c : cases) EXPECT_EQ(run(c.in), c.out) << c.what;
}

}  // namespace
