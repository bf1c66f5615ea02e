// Routines built by the IR builder, expanded, bound to registers by hand,
// given their prologue and epilogue and written as assembly text; the
// text is checked and given to both assemblers.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "cg_test_support.h"
#include "com/driver/context.h"
#include "com/ir/const_tree.h"
#include "com/ir/opcodes.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree_type.h"
#include "com/irb/irb.h"
#include "cor/cg/cg_driver.h"
#include "cor/cg/emit.h"
#include "cor/cg/expand.h"
#include "cor/cg/frame_code.h"
#include "cor/cg/spill_code.h"
#include "cor/output/asm_output.h"
#include "cor/ra/ra.h"

namespace {

using namespace cg_test;

std::string temp_path(const char *suffix) {
  char dir[] = "/tmp/cgtestXXXXXX";
  if (!mkdtemp(dir)) return "";
  return std::string(dir) + "/t" + suffix;
}

std::string read_file(const std::string &path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs a command; answers its exit status and output.
int run_command(const std::string &cmd, std::string *out) {
  std::FILE *p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) *out += buf;
  return pclose(p);
}

// GNU as lacks the platform's TOC-base relocation of descriptors: those
// words are written as 0 for it.
// The platform's own forms that GNU as lacks: the ".rodata" directive is
// written as a section directive, ".$asserteq" lines become comments.
std::string for_gnu(std::string text) {
  const std::string platform = ".TOC.@tocbase32";
  for (size_t at; (at = text.find(platform)) != std::string::npos;) text.replace(at, platform.size(), "0");
  const std::string rodata = "\t.rodata\n";
  for (size_t at = 0; (at = text.find(rodata, at)) != std::string::npos; at += 20)
    text.replace(at, rodata.size(), "\t.section\t.rodata\n");
  // The exception tables' self-checks (".$asserteq") are the platform
  // assembler's own: GNU as gets them as comments.
  for (size_t at = 0; (at = text.find(".$asserteq", at)) != std::string::npos;) text.replace(at, 10, "#");
  return text;
}

void expect_both_assemblers_accept(const std::string &text) {
  std::string s = temp_path(".s");
  {
    std::ofstream(s) << text;
  }
  std::string out;
  EXPECT_EQ(run_command("../daroduvuza -o " + s + ".o " + s, &out), 0) << out << text;
  std::string g = s + ".gnu.s";
  {
    std::ofstream(g) << for_gnu(text);
  }
  out.clear();
  EXPECT_EQ(run_command("powerpc64-linux-gnu-as -a64 -many -o " + g + ".o " + g, &out), 0) << out << text;
}

TY *ty(int bt) { return BETYPE_TY(bt); }

struct Codegen : ::testing::Test {
  ST *routine = nullptr;
  void SetUp() override {
    start_cg_routine();
    Irb_Init_PU(false);
    CG_Frame = CG_Frame_Info{};
  }
  ND *global(const char *name, TY *t) {
    ST *s = New_ST(0, 1);
    s->name = name;
    s->ty = t;
    Set_ST_class(s, CLASS_VAR);
    Set_ST_sclass(s, SCLASS_EXTERN);
    s->base = s;
    s->ofst = 0;
    return Make_ID_Node(s);
  }
  ND *func(const char *name, TY *ret, std::vector<TY *> params) {
    ST *s = New_Func_ST(0);
    s->name = name;
    s->ty = ret;
    PARAM *list = nullptr, *last = nullptr;
    for (TY *p : params) {
      PARAM *r = New_Param_Rec(PARAMINFO, p, "p");
      if (last) last->next = r;
      else list = r;
      last = r;
    }
    Set_ST_fty(s, Make_Func_TY_Params(ret, list));
    return Make_ID_Node(s);
  }
  ND *let(ND *d, ND *v) { return Make_Node_2(TO_LET, d, v, 1); }
  ND *k(int64_t v, int bt = BETYPE_I4) { return Make_Int_Const_Node(v, bt); }
  ND *op2(int op, ND *a, ND *b) { return Make_Node_2(op, a, b, 1); }

  // Builds the routine "name", expands it, binds registers by hand, makes
  // its frame code and writes the file's assembly text.
  bool wrap_registers = false;
  std::string compile(const char *name, std::vector<ND *> stmts) {
    routine = New_Func_ST(0);
    routine->name = name;
    routine->ty = ty(BETYPE_I4);
    Cur_PU->pu_st = routine;
    ND *root = Make_Node_N(TO_BLOCK, (uint32_t)stmts.size(), (const ND *const *)stmts.data(), 1);
    Irb_Build_Blocks(root, nullptr);
    BB *first = PU().first_bb;
    first->flags |= BBF_ENTRY;
    Entry_Rec *e = cg_test::entry_record(routine);
    first->entry = e;
    // Literal words are written while the routine is expanded.
    std::string path = temp_path(".s");
    open_asm_output_as(asm_channel_kind::file, path.c_str());
    Emit_CG_File_Header();
    // The pipeline lowers the optimiser's register copies before code generation.
    Lower_Special_Copies();
    Init_CG_Expand_PU();
    Hand_Binder binder({"r4",  "r5",  "r6",  "r7",  "r8",  "r9",  "r10", "r11", "r12", "r14", "r15", "r16", "r17",
                        "r18", "r19", "r20", "r21", "r22", "r23", "r24", "r25", "r26", "r27", "r28", "r29", "r30"});
    binder.wrap = wrap_registers;
    bool calls = false;
    for (BB *b = PU().first_bb; b; b = b->next) {
      CG_Expand(b);
      binder.bind(b->cg_first);
      for (CGINS *c = b->cg_first; c; c = c->next) calls |= (c->part_flags & CGP_CALL_SITE) != 0;
    }
    Save_Needed needed{};
    for (int r = 1; r <= MD_REG_COUNT; ++r)
      if (binder.used.has(r) && (Reg_Row(r).usage & RU_PRESERVED)) needed.regs.add(r);
    // The linkage area (48 bytes) and, with calls, the parameter area.
    CG_Frame.frame_size = CG_Frame.base_frame_size = calls ? 112 : 48;
    CG_Frame.lr_needed = calls;
    CG_Frame.leaf = !calls;
    Gen_Save_Restore_Code(needed, nullptr);
    Emit_PU_Code();
    asm_output_exit_handler();
    reset_asm_output();
    Finish_CG_Expand_PU();
    Cur_PU->pu_st = nullptr;
    return read_file(path);
  }
};

TEST_F(Codegen, ArithmeticLoadsAndStoresAssemble) {
  ND *g = global("g", ty(BETYPE_I4)), *h = global("h", ty(BETYPE_I4));
  ND *u = global("u", ty(BETYPE_U4)), *b = global("b", ty(BETYPE_I1)), *d = global("d", ty(BETYPE_I8));
  std::string text = compile(
      "f", {let(h, op2(OP_IADD, op2(OP_IMPY, Copy_Node(g), k(7)), op2(OP_IDIV, Copy_Node(g), k(3)))),
            let(u, op2(OP_UDIV, Copy_Node(u), k(10))),
            let(Copy_Node(g), Make_Convert_Node(ty(BETYPE_I4), Copy_Node(b))),
            let(d, op2(OP_ASHR, Copy_Node(d), k(3, BETYPE_I8)))});
  // The routine's directives, descriptor and label, and the relocation
  // forms of globals.
  EXPECT_NE(text.find("\t.globl\t.f\n\t.section\t\".opd\",\"aw\"\nf:\n\t.long\t.f,.TOC.@tocbase32\n\t.size\tf,8\n"
                      "\t.text\n\t.globl\tf\n\t.type\t.f,@function\n.f:\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(",0,g@ha\n"), std::string::npos) << text;
  EXPECT_NE(text.find(",g@l(%r"), std::string::npos) << text;
  EXPECT_NE(text.find("\tmulhw\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\tmulhwu\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\tlbz\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\textsb\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\tsradi\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\tbclr\t20,0\n\t.size\t.f,.-.f\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("%r?"), std::string::npos) << text;
  expect_both_assemblers_accept(text);
}

TEST_F(Codegen, ComparisonsAndBranchesAssemble) {
  ND *g = global("g", ty(BETYPE_I4)), *h = global("h", ty(BETYPE_I4));
  ND *cond = Make_Node_2(TO_LOGIF, op2(OP_ILT, Copy_Node(g), k(5)), let(Copy_Node(h), k(70000)), 1);
  ND *loop = Make_Node_2(TO_WHILE, op2(OP_IGT, Copy_Node(h), k(0)),
                         let(Copy_Node(h), op2(OP_ISUB, Copy_Node(h), Copy_Node(g))), 1);
  std::string text = compile("branches", {let(h, op2(OP_IEQ, Copy_Node(g), Copy_Node(h))), cond, loop});
  EXPECT_NE(text.find("\tcntlzw\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\tcmpwi\t0,%r"), std::string::npos) << text;
  EXPECT_NE(text.find("# bc "), std::string::npos) << text;
  EXPECT_NE(text.find("..L."), std::string::npos) << text;
  EXPECT_EQ(text.find("%r?"), std::string::npos) << text;
  expect_both_assemblers_accept(text);
}

TEST_F(Codegen, ConditionalBranchesTestTheRightBits) {
  // The true arm follows the test: the branch skips it on the inverse.
  struct Case {
    int op;
    int bt;
    const char *compare, *branch;
    int32_t value = 5;
  } cases[] = {
      {OP_ILT, BETYPE_I4, "\tcmpwi\t0,", "\tbge\t0, ..L."}, {OP_IGT, BETYPE_I4, "\tcmpwi\t0,", "\tble\t0, ..L."},
      {OP_ILE, BETYPE_I4, "\tcmpwi\t0,", "\tbgt\t0, ..L."}, {OP_IGE, BETYPE_I4, "\tcmpwi\t0,", "\tblt\t0, ..L."},
      {OP_IEQ, BETYPE_I4, "\tcmpwi\t0,", "\tbne\t0, ..L."}, {OP_INE, BETYPE_I4, "\tcmpwi\t0,", "\tbeq\t0, ..L."},
      {OP_ULT, BETYPE_U4, "\tcmplwi\t0,", "\tbge\t0, ..L."}, {OP_UGT, BETYPE_U4, "\tcmplwi\t0,", "\tble\t0, ..L."},
      // A doubleword constant takes the immediate field when it fits.
      {OP_ILT, BETYPE_I8, "\tcmpdi\t0,%r", "\tbge\t0, ..L."}, {OP_ILT, BETYPE_I8, "\tcmpd\t0,", "\tbge\t0, ..L.", 70000},
      {OP_ULT, BETYPE_U8, "\tcmpldi\t0,%r", "\tbge\t0, ..L."},
      // Bit 5 isolated (rotate-and-mask bounds 26) and tested against 0.
      {OP_BIT0, BETYPE_I4, ",0,26,26\n\tcmpwi\t0,", "\tbne\t0, ..L."},
      {OP_BIT1, BETYPE_I4, ",0,26,26\n\tcmpwi\t0,", "\tbeq\t0, ..L."},
  };
  for (const Case &c : cases) {
    SetUp();
    ND *g = global("g", ty(c.bt)), *h = global("h", ty(BETYPE_I4));
    ND *stmt = Make_Node_2(TO_LOGIF, op2(c.op, Copy_Node(g), k(c.value, c.op == OP_BIT0 || c.op == OP_BIT1 ? BETYPE_I4 : c.bt)),
                           let(h, k(1)), 1);
    std::string text = compile("cond", {stmt});
    EXPECT_NE(text.find(c.compare), std::string::npos) << Op_Name(c.op) << "\n" << text;
    EXPECT_NE(text.find(c.branch), std::string::npos) << Op_Name(c.op) << "\n" << text;
    expect_both_assemblers_accept(text);
  }
}

TEST_F(Codegen, TableJumpsGoThroughTheCountRegisterAndATableOfLabels) {
  ND *g = global("g", ty(BETYPE_I4)), *h = global("h", ty(BETYPE_I4));
  ST *l[3] = {New_Label_ST(), New_Label_ST(), New_Label_ST()};
  ND *kids[5] = {Make_Label_Node(l[0]), Make_Label_Node(l[1]), Make_Label_Node(l[2]), Copy_Node(g), k(0)};
  std::string text = compile("sw", {Make_Node_N(TO_TABLE_JUMP, 5, kids, 1), Make_Label_Node(l[0]), let(h, k(1)),
                                    Make_Label_Node(l[1]), let(Copy_Node(h), k(2)), Make_Label_Node(l[2]),
                                    let(Copy_Node(h), k(3))});
  EXPECT_NE(text.find("\tmtctr\t%r"), std::string::npos) << text;
  EXPECT_NE(text.find("\tbcctr\t20,0\n"), std::string::npos) << text;
  size_t table = text.find("\t.rodata\n\t.align\t4\n\t.align\t0\n\t.align\t4\n.CSW_");
  ASSERT_NE(table, std::string::npos) << text;
  // Every entry names a label the routine defines.
  size_t entries = 0;
  for (size_t at = text.find("\t.long\t..L.", table); at != std::string::npos; at = text.find("\t.long\t..L.", at + 1)) {
    std::string label = text.substr(at + 7, text.find('\n', at) - at - 7);
    EXPECT_NE(text.find("\n" + label + ":\n"), std::string::npos) << label << "\n" << text;
    ++entries;
  }
  EXPECT_EQ(entries, 3u) << text;
  expect_both_assemblers_accept(text);
}

TEST_F(Codegen, FloatingArgumentsAndResultsTravelInFloatingRegisters) {
  ND *dg = global("dg", ty(BETYPE_R8));
  ND *callee = func("scale", ty(BETYPE_R8), {ty(BETYPE_R8), ty(BETYPE_I4)});
  ND *args[3] = {callee, Make_Node_1(TO_VAL, Copy_Node(dg), 1), k(2)};
  std::string text = compile("fcall", {let(dg, Make_Node_N(TO_CALL, 3, args, 1))});
  EXPECT_NE(text.find("\tfmr\t%f1,%f"), std::string::npos) << text;
  EXPECT_NE(text.find("\tbl\t.scale\n\tnop\n\tfmr\t%f"), std::string::npos) << text;
  EXPECT_NE(text.find(",%f1\n"), std::string::npos) << text;
  expect_both_assemblers_accept(text);
}

TEST_F(Codegen, CallsThroughAPointerUseTheDescriptor) {
  ND *callee = func("target", ty(BETYPE_I4), {ty(BETYPE_I4)});
  ND *fp = global("fp", Make_Ptr_TY(ST_fty(callee->st)));
  ND *args[2] = {Make_Node_1(TO_DEREF, Copy_Node(fp), 1), k(3)};
  std::string text = compile("indirect", {Make_Node_N(TO_CALL, 2, args, 1)});
  // The TOC pointer is saved, the entry and the callee's TOC are read from
  // the descriptor, and the TOC pointer is restored after the call.
  EXPECT_NE(text.find("\tstd\t%rtoc,40(%sp)\n\tlwz\t%r0,0(%r"), std::string::npos) << text;
  EXPECT_NE(text.find("\tmtctr\t%r0\n\tlwz\t%rtoc,4(%r"), std::string::npos) << text;
  EXPECT_NE(text.find("\tbcctrl\t20,0\n\tld\t%rtoc,40(%sp)\n"), std::string::npos) << text;
  expect_both_assemblers_accept(text);
}

TEST_F(Codegen, SystemCallsLoadTheirNumberAndTrap) {
  ND *sys = func("__system_call_17", ty(BETYPE_I4), {ty(BETYPE_I4)});
  ND *other = func("__system_call_x", ty(BETYPE_I4), {});
  ND *args[2] = {sys, k(1)};
  ND *args2[1] = {other};
  std::string text = compile("sys", {Make_Node_N(TO_CALL, 2, args, 1), Make_Node_N(TO_CALL, 1, args2, 1)});
  EXPECT_NE(text.find("\taddi\t%r11,0,17\n\tsc\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("\tbl\t.__system_call_17"), std::string::npos) << text;
  EXPECT_NE(text.find("\tbl\t.__system_call_x\n\tnop\n"), std::string::npos) << text;
  expect_both_assemblers_accept(text);
}

TEST_F(Codegen, TheDriverHandsEachExpandedBlockToLocalAllocation) {
  // The driver itself, with the full allocators: the global step, then
  // each block expanded and given registers, the frame and the emission.
  ND *g = global("g", ty(BETYPE_I4));
  ND *stmts[1] = {let(g, k(1))};
  routine = New_Func_ST(0);
  routine->name = "store";
  routine->ty = ty(BETYPE_I4);
  Cur_PU->pu_st = routine;
  Irb_Build_Blocks(Make_Node_N(TO_BLOCK, 1, stmts, 1), nullptr);
  PU().first_bb->flags |= BBF_ENTRY;
  Entry_Rec *e = cg_test::entry_record(routine);
  PU().first_bb->entry = e;
  std::string path = temp_path(".s");
  open_asm_output_as(asm_channel_kind::file, path.c_str());
  Emit_CG_File_Header();
  Lower_Special_Copies();
  PU().reg = 1;
  GRA();
  ASSERT_FALSE(simple_mode);
  Code_Generation();
  asm_output_exit_handler();
  reset_asm_output();
  Cur_PU->pu_st = nullptr;
  std::string text = read_file(path);
  // The constant and the address take volatile registers: a leaf saves none.
  EXPECT_NE(text.find("\taddi\t%r3,0,1\n"), std::string::npos) << text;
  EXPECT_NE(text.find(",g@l(%r"), std::string::npos) << text;
  EXPECT_EQ(text.find("\tstd\t%r31"), std::string::npos) << text;
  expect_both_assemblers_accept(text);
}

TEST_F(Codegen, BranchesBeyondTheConditionalReachJumpOverAnUnconditionalBranch) {
  // A loop whose body is far longer than 32 KB: its closing branch cannot
  // reach the top in the conditional form.
  ND *g = global("g", ty(BETYPE_I4)), *h = global("h", ty(BETYPE_I4));
  std::vector<ND *> body;
  for (int i = 0; i < 2000; ++i) body.push_back(let(Copy_Node(h), op2(OP_ISUB, Copy_Node(h), Copy_Node(g))));
  ND *block = Make_Node_N(TO_BLOCK, (uint32_t)body.size(), (const ND *const *)body.data(), 1);
  ND *loop = Make_Node_2(TO_WHILE, op2(OP_IGT, Copy_Node(h), k(0)), block, 1);
  wrap_registers = true;
  std::string text = compile("far", {let(h, k(1)), loop});
  EXPECT_NE(text.find(", ..LB."), std::string::npos) << text.substr(0, 2000);
  EXPECT_NE(text.find("\n..LB."), std::string::npos);
  expect_both_assemblers_accept(text);
}

TEST_F(Codegen, FloatingArithmeticConversionsAndBranchesAssemble) {
  ND *dg = global("dg", ty(BETYPE_R8)), *fg = global("fg", ty(BETYPE_R4)), *g = global("g", ty(BETYPE_I4));
  ND *ul = global("ul", ty(BETYPE_U8));
  ND *half = Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, 2.5));
  ND *one = Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, 1.0));
  ND *cond = Make_Node_2(TO_LOGIF, op2(OP_FLTDD, Copy_Node(dg), one), let(Copy_Node(g), k(1)), 1);
  auto op1 = [](int op, ND *a) { return Make_Node_1(op, a, 1); };
  std::string text = compile(
      "flt", {let(dg, op2(OP_FADDDDD, op2(OP_FMPYDDD, Copy_Node(dg), half), op1(OP_FLOATDS, Copy_Node(g)))),
              let(Copy_Node(g), op1(OP_TRUNCSD, Copy_Node(dg))),
              let(fg, op1(OP_FDTOS, Copy_Node(dg))), cond,
              let(Copy_Node(g), op2(OP_FGEDD, Copy_Node(dg), Make_Const_Node(Host_To_Targ_Float(BETYPE_R8, 3.0)))),
              let(ul, op1(OP_TRUNCUDD, Copy_Node(dg))), let(Copy_Node(dg), op1(OP_FLOATDUD, Copy_Node(ul)))});
  // 2.5 as a literal word, loaded through its address.
  EXPECT_NE(text.find("\t.rodata\n\t.align\t2\n..Lfi"), std::string::npos) << text;
  EXPECT_NE(text.find("..Lfi0.flt:\t.long 1074003968,0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tlfd\t%f"), std::string::npos) << text;
  EXPECT_NE(text.find("\tfcfid\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\tfctiwz\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\tfrsp\t"), std::string::npos) << text;
  EXPECT_NE(text.find("\tfcmpu\t0,%f"), std::string::npos) << text;
  // dg < 1.0: the assignment falls through; the branch past it is taken
  // on "lt" clear, unordered operands included.
  EXPECT_NE(text.find("\tbge\t0, ..L."), std::string::npos) << text;
  // g = dg >= 3.0: equal folded into greater, so that unordered gives 0
  // (the branch past the assignment of 1 is taken on the folded bit clear).
  EXPECT_NE(text.find("\tcror\t2,1,2\n\tbne\t0, ..L."), std::string::npos) << text;
  // To unsigned 64 bits: 2^63 as a literal word, the two subtractions and
  // the floating select before the conversion.
  EXPECT_NE(text.find(":\t.long 1138753536,0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tfsel\t%f"), std::string::npos) << text;
  EXPECT_NE(text.find("\tfctidz\t"), std::string::npos) << text;
  // From unsigned 64 bits: 2^32 times the high word plus the low word.
  EXPECT_NE(text.find(":\t.long 1106247680,0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tfmadd\t%f"), std::string::npos) << text;
  // A leaf converts through the red zone.
  EXPECT_NE(text.find(",-16(%sp)\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("%r?"), std::string::npos) << text;
  expect_both_assemblers_accept(text);
}

TEST_F(Codegen, CallsSaveTheLinkRegisterAndAssemble) {
  ND *g = global("g", ty(BETYPE_I4));
  ND *callee = func("callee", ty(BETYPE_I4), {ty(BETYPE_I4), ty(BETYPE_I4)});
  ND *args[3] = {callee, Copy_Node(g), k(2)};
  std::string text = compile("caller", {let(g, Make_Node_N(TO_CALL, 3, args, 1))});
  // The link register goes to the caller's linkage area (F + 16).
  EXPECT_NE(text.find("\tstdu\t%sp,-112(%sp)\n\tmflr\t%r0\n\tstd\t%r0,128(%sp)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tbl\t.callee\n\tnop\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\tor\t%r3,%r"), std::string::npos) << text;
  EXPECT_NE(text.find("\tld\t%r0,128(%sp)\n\tmtlr\t%r0\n\taddi\t%sp,%sp,112\n\tbclr\t20,0\n"), std::string::npos) << text;
  expect_both_assemblers_accept(text);
}

}  // namespace
