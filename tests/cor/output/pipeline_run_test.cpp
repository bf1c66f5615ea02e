// The back half of the chain on a hand-built routine: the IR builder, the
// pipeline per routine (simple register allocation) and the code generator
// write assembly text; daroduvuza assembles it, GNU ld links it with the
// end-to-end start file, and qemu-ppc64 runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "com/be_ir_test_env.h"
#include "com/ir/acir.h"
#include "com/ir/const_tree.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_driver.h"
#include "cor/cg/emit.h"
#include "cor/output/asm_output.h"
#include "cor/output/pu_backend.h"
#include "pwr/com/configur.h"
#include "pwr/cor/md/md.h"

namespace {

using namespace be_ir_test;

bool have(const char *tool) {
  std::string cmd = std::string("command -v ") + tool + " > /dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

struct PipelineRun : testing::Test {
  void SetUp() override {
    if (!have("qemu-ppc64") || !have("powerpc64-linux-gnu-ld")) GTEST_SKIP() << "qemu-ppc64 or GNU ld missing";
    set_up_vmx_target();
    start_routine(0);
    Irb_Init_PU(false);
  }
  ND *k(int v) { return Make_Int_Const_Node(v, BETYPE_I4); }
  ND *global(const char *name) {
    ST *s = New_ST(0, 1);
    s->name = name;
    s->ty = BETYPE_TY(BETYPE_I4);
    Set_ST_class(s, CLASS_VAR);
    Set_ST_sclass(s, SCLASS_EXTERN);
    s->base = s;
    s->ofst = 0;
    return Make_ID_Node(s);
  }
  // Compiles "int main(void) { stmts }" through the pipeline, links it and
  // answers its exit status under qemu (-1 when it did not build).
  int run_main(std::vector<ND *> stmts) {
    ST *pu = New_Func_ST(0);
    pu->name = "main";
    pu->ty = BETYPE_TY(BETYPE_I4);
    Cur_PU->pu_st = pu;
    ND *root = Make_Node_N(TO_BLOCK, (uint32_t)stmts.size(), (const ND *const *)stmts.data(), 1);
    // A folder of its own: several builds of the project may run this test at once.
    std::string tmpl = ::testing::TempDir() + "pipeline_run.XXXXXX";
    if (!mkdtemp(tmpl.data())) return -1;
    std::string dir = tmpl;
    reset_asm_output();
    open_asm_output_as(asm_channel_kind::file, (dir + "/main.s").c_str());
    Emit_CG_File_Header();
    Irb_Build_Blocks(root, nullptr);
    // The translator marks the entry block with the routine.
    BB *first = PU().first_bb;
    first->flags |= BBF_ENTRY;
    Entry_Rec entry{pu, 1, 1};
    first->entry = &entry;
    finish_pu_translation(0);
    asm_output_exit_handler();
    reset_asm_output();
    Cur_PU->pu_st = nullptr;
    // The sources beside this file; the binaries one level above the
    // tests' working directory.
    std::string e2e = KORVO_TESTS_DIR "/e2e";
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return -1;
    std::string build = "set -e; A=" + std::string(cwd) + "/../daroduvuza; cd " + dir + "; $A -o main.o main.s; $A -o crt0.o " +
                        e2e + "/crt0.s; $A -o exit.o " + e2e + "/selftest/exit_only.s; " + std::string(cwd) +
                        "/../fixrelocs main.o crt0.o exit.o; powerpc64-linux-gnu-ld -static -Ttext=0x10000000 "
                        "--no-opd-optimize -o prog crt0.o main.o exit.o";
    if (std::system(build.c_str()) != 0) {
      ADD_FAILURE() << "building failed; see " << dir << "/main.s";
      return -1;
    }
    int status = std::system(("qemu-ppc64 " + dir + "/prog").c_str());
    if (std::system(("rm -rf " + dir).c_str()) != 0) ADD_FAILURE() << "could not remove " << dir;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(PipelineRun, MainReturningAConstant) {
  EXPECT_EQ(run_main({Make_Node_1(TO_RETURN, Make_Node_2(OP_IADD, k(40), k(2), 1), 1)}), 42);
}

TEST_F(PipelineRun, LoopOverAGlobalAcrossBlocks) {
  // while (counter < 42) counter = counter * 1 + 1; return counter - 2;
  ND *c = global("counter");
  ND *body = Make_Node_2(TO_LET, Copy_Node(c), Make_Node_2(OP_IADD, Copy_Node(c), k(1), 1), 1);
  ND *loop = Make_Node_2(TO_WHILE, Make_Node_2(OP_ILT, Copy_Node(c), k(42), 1), body, 1);
  ND *ret = Make_Node_1(TO_RETURN, Make_Node_2(OP_ISUB, Copy_Node(c), k(2), 1), 1);
  EXPECT_EQ(run_main({loop, ret}), 40);
}

}  // namespace
