#include "com/ir/local_const_pool.h"

#include <gtest/gtest.h>

#include <string>

#include "com/be_ir_test_env.h"
#include "com/ir/const_tree.h"
#include "com/ir/tcon.h"
#include "com/ir/tn.h"

namespace {

using namespace be_ir_test;

TEST(LocalConstPool, NextPowerOfTwo) {
  const struct { uint32_t n; int k; } cases[] = {{1, 0}, {2, 1}, {8, 3}, {9, 4}, {20, 5}, {0x80000000u, 31}};
  for (const auto &c : cases) EXPECT_EQ(NextPwr2(c.n), c.k) << c.n;
}

// The routine's pooled constants in one block after it, in the order they
// were placed, each at its own alignment; the block aligned to cover its
// whole size (8 + 4 bytes: 2^4). A routine without any writes nothing, and
// the list is empty afterwards.
TEST(LocalConstPool, OneBlockPerRoutine) {
  start_routine();
  Ctrl_Setting pool(CTRL_constpool, 1);
  IR_Building_Stage = true;
  ND *d = Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, 2.5));
  ND *i = Make_Int_Const_Node(7, BETYPE_I4);
  Gen_Read_Only_Constant(d->st);
  Gen_Read_Only_Constant(i->st);
  const std::string dl = d->st->base->name, il = i->st->base->name;
  const std::string out = capture_data([] { Emit_Local_Const_Block(); });
  const std::string pool_name = std::string("..Lchpool.") + (Cur_PU_Name() ? Cur_PU_Name() : "");
  const std::string head = "\t.rodata\n# " + std::string(Cur_PU_Name() ? Cur_PU_Name() : "") +
                           " local const block of 12 bytes\n\t.align\t4\n" + pool_name + ":\t\t#common hi base\n\t.size\t" +
                           pool_name + ",12\n\t.type\t" + pool_name + ",@object\n";
  EXPECT_EQ(out.substr(0, head.size()), head);
  const size_t at_d = out.find("\t.align\t3\n" + dl + ": \n\t.size\t" + dl + ",8\t\n");
  const size_t at_i = out.find("\t.align\t2\n" + il + ": \n\t.size\t" + il + ",4\t\n");
  EXPECT_NE(at_d, std::string::npos);
  EXPECT_NE(at_i, std::string::npos);
  EXPECT_LT(at_d, at_i);
  EXPECT_NE(out.find(".long\t0x7"), std::string::npos);
  EXPECT_EQ(Const_Pool_Symbols(), nullptr);
  EXPECT_EQ(capture_data([] { Emit_Local_Const_Block(); }), "");
  IR_Building_Stage = false;
}

}  // namespace
