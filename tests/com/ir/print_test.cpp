// The trace printers: trees, TNs, instructions, blocks, types and frames,
// in the exact text every back-end trace shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "com/be_ir_test_env.h"
#include "com/driver/context.h"
#include "com/ir/acir.h"
#include "com/ir/bitvec.h"
#include "com/ir/cflow.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/print/frame_print.h"
#include "com/ir/print/ins_print.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/print/ty_print.h"

namespace {

using namespace be_ir_test;

// What `fn` writes to the trace file.
template <typename F>
std::string traced(F fn) {
  // open_memstream allocates the buffer and sets both variables, which can be relied on only after
  // a flush or close. Hence fclose comes before the string is built, and the buffer is then
  // released with free.
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  // The previous trace file is put back after the call, so later output does not go to the closed
  // stream.
  std::FILE *saved = trace_file;
  trace_file = f;
  fn();
  std::fclose(f);
  trace_file = saved;
  std::string s(buf, len);
  std::free(buf);
  return s;
}

// Same capture for printers that take a stream argument; trace_file is left alone.
template <typename F>
std::string to_stream(F fn) {
  char *buf = nullptr;
  size_t len = 0;
  std::FILE *f = open_memstream(&buf, &len);
  fn(f);
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  return s;
}

// Makes an ID node for a fresh variable symbol. The symbol keeps the name pointer itself, so the
// text must outlive the node.
ND *var(const char *name, int betype = BETYPE_I4) {
  ST *st = New_ST(0, 0);
  st->name = name;
  Set_ST_class(st, CLASS_VAR);
  st->ty = BETYPE_TY(betype);
  return Make_ID_Node(st);
}
ND *i4(int32_t v) { return Make_Int_Const_Node(v, BETYPE_I4); }

// The comment printer takes a plain function with no context argument, so the lines gather in a
// global that a test clears before use.
std::string collected;
// Lines arrive without a newline; adding one here lets the tests tell where each line ended.
void collect(const char *line) {
  collected += line;
  collected += '\n';
}

TEST(TreePrinters, DumpWithoutAddressesAndCompactLines) {
  start_routine();
  ND *a = var("a"), *b = var("b");
  a->line = b->line = 7;
  ND *sum = Make_Node_2(OP_IADD, a, b, 7);
  ND *ret = Make_Node_1(TO_RETURN, sum, 7);
  // A small expression is one C-like line; a statement opens its kids.
  std::string s = to_stream([&](std::FILE *f) { EXPECT_EQ(Dump_Tree(f, ret, 65536, 0, 0), 1); });
  EXPECT_EQ(s, "      : return a+b L7\n");
  set_trace_flag(1, 256);  // the verbose form
  // Init_Trees runs after the flag is set and before the dump that expects the verbose form.
  Init_Trees();
  // The result matches the number of lines written: 1 for the return above, 3 for a sum with two
  // leaves. The indent argument of 2 moves the colon from column 6 to column 8.
  s = to_stream([&](std::FILE *f) { EXPECT_EQ(Dump_Tree(f, sum, 65536, 2, 0), 3); });
  // Serial numbers are handed out at run time, so the expected text is built from the symbols.
  const std::string sa = "ST" + std::to_string(a->st->serial) + ":0 a";
  const std::string sb = "ST" + std::to_string(b->st->serial) + ":0 b";
  EXPECT_EQ(s,
            "        : OP_IADD   S0 L7\n"
            "        :   TK_ID  " + sa + "  Scope: 0 L7\n"
            "        :   TK_ID  " + sb + "  Scope: 0 L7\n");
}

TEST(TreePrinters, OneLineForms) {
  start_routine();
  ND *a = var("a"), *b = var("b");
  ND *sum = Make_Node_2(OP_IADD, a, b, 1);
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_Expr_C(f, sum, 0); }), "a+b");
  ND *call = Make_Node_2(TO_CALL, a, i4(5), 1);
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_Expr_C(f, call, 0); }), "a(I4:5)");
  // A last argument of 1 leaves the type prefix off constants, so I4:5 becomes 5.
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_Expr_C(f, call, 1); }), "a(5)");
  const std::string sa = "ST" + std::to_string(a->st->serial) + ":0 a";
  const std::string sb = "ST" + std::to_string(b->st->serial) + ":0 b";
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_Tree_Parens(f, sum); }), " <OP_IADD  " + sa + " " + sb + ">");
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_Tree_Stream(f, a, 0); }), "< " + sa + ">");
  // The 0x10000 flag selects the C-like form inside the angle brackets, where 0 gave the symbol
  // form above.
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_Tree_Stream(f, sum, 0x10000); }), "<a+b>");
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_Tree_Stream(f, nullptr, 0); }), "<NULL TREE>");
  // XPRINT writes to standard output, not to the trace file, so it needs gtest's capture. For a
  // null tree it prints a marker followed by the formatted message.
  testing::internal::CaptureStdout();
  XPRINT(nullptr, "nothing %d", 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "XPRINT: NULL_TREE nothing 3\n");
}

TEST(TreePrinters, AssemblyCommentLines) {
  start_routine();
  ND *a = var("a"), *b = var("b");
  collected.clear();
  Print_Tree_Asm_Comment_To(Make_Node_2(OP_IADD, a, b, 1), collect);
  Print_Tree_Asm_Comment_To(a, collect);
  // The sum is the operand of a multiplication, so the printer must add parentheses to keep the
  // grouping.
  Print_Tree_Asm_Comment_To(Make_Node_2(OP_IMPY, Make_Node_2(OP_IADD, a, b, 1), i4(3), 1), collect);
  // This operation has no C-like operator and falls back to its opcode name in angle brackets.
  Print_Tree_Asm_Comment_To(Make_Node_2(OP_DOZ, a, b, 1), collect);
  EXPECT_EQ(collected,
            " #Tree: a+b\n"
            " #Tree: <a>\n"
            " #Tree: (a+b)*I4:3\n"
            " #Tree: <OP_DOZ a b>\n");
  // A long expression goes on over lines that start with the prefix and
  // four blanks; no line is wider than 2048 characters.
  ST *st = New_ST(0, 0);
  // Seven uses of a 600-character name joined by six plus signs make 4206 characters. That is more
  // than two lines of 2048 can hold, which is why three lines are expected. The string must stay
  // alive until printing is done, since the symbol points into it.
  std::string name(600, 'v');
  st->name = name.c_str();
  st->ty = BETYPE_TY(BETYPE_I4);
  ND *t = Make_ID_Node(st);
  for (int i = 0; i < 6; ++i) t = Make_Node_2(OP_IADD, t, Make_ID_Node(st), 1);
  collected.clear();
  Print_Tree_Asm_Comment_To(t, collect);
  size_t lines = 0, start = 0;
  // Walks the collected text newline by newline; start moves past each newline found, and the line
  // count goes up with it.
  for (size_t nl; (nl = collected.find('\n', start)) != std::string::npos; start = nl + 1, ++lines) {
    std::string line = collected.substr(start, nl - start);
    EXPECT_LE(line.size(), 2048u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (lines == 0) EXPECT_EQ(line.rfind(" #Tree: ", 0), 0u);
    else EXPECT_EQ(line.rfind(" #Tree:     ", 0), 0u);
  }
  EXPECT_EQ(lines, 3u);
}

TEST(TnPrinters, TextsOfTnsAndOperands) {
  start_routine();
  TN *t4 = New_TN(4, false, false);
  TN *t8 = New_TN(8, false, false);
  TN *lit = Gen_Lit_TN(-1, 4);
  TN *sym = Gen_Sym_Lit_TN("main", false);
  const std::string n4 = std::to_string(t4->number), n8 = std::to_string(t8->number);
  EXPECT_EQ(std::string(Sprint_TN(lit)), "-1");
  EXPECT_EQ(std::string(Sprint_TN(sym)), "\"main\"");
  EXPECT_EQ(std::string(Sprint_TN(nullptr)), "(nil)");
  // The size in parentheses appears for the 8-byte TN but not for the 4-byte one below, and empty
  // brackets mean that no marks are set.
  EXPECT_EQ(std::string(Sprint_TN(t8)), "TN" + n8 + "(8)[]");
  t4->flags |= TN_LOAD | TN_FLOAT;
  EXPECT_EQ(std::string(Sprint_TN(t4)), "TN" + n4 + "[Lf]");
  {
    // This flag suppresses the bracketed marks. It is cleared again at once, because the later
    // checks expect them.
    set_trace_flag(-6, 144);
    EXPECT_EQ(std::string(Sprint_TN(t4)), "TN" + n4);
    clear_trace_flag(-6, 144);
  }
  // Sixteen rotating buffers: the 17th text is written over the first.
  const char *first = Sprint_TN(t4);
  // The call that produced first used one buffer and these fifteen use the rest, so its text is
  // still intact. The next call returns the same address, which is why the pointers are compared
  // and not the strings.
  for (int i = 0; i < 15; ++i) Sprint_TN(t8);
  EXPECT_EQ(std::string(first), "TN" + n4 + "[Lf]");
  EXPECT_EQ(Sprint_TN(lit), first);
  // The operand form differs from Sprint_TN: a leading blank, the size padded to two digits, and
  // no marks.
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_TN_Operand(t8, f); }), " TN" + n8 + "(08)");
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_TN_Operand(sym, f); }), "\"main\"");
}

TEST(TnPrinters, InstructionLinesAndAliasLists) {
  start_routine();
  TN *a = New_TN(4, false, false), *b = New_TN(4, false, false);
  TN *r = New_TN(4, false, false);
  INS *ins = Gen_INS(2);
  ins->opcode = OP_IADD;
  ins->result = r;
  ins->ops[0] = a;
  ins->ops[1] = Gen_Lit_TN(7, 4);
  (void)b;
  // A zeroed link that holds just the instruction is enough for the prefix printer.
  INSCH link{};
  link.ins = ins;
  std::string text = to_stream([&](std::FILE *f) { Print_INS_Prefix(f, &link); });
  const std::string rn = " TN" + std::to_string(r->number) + "[]";
  // The result text is padded to 16 characters so that the :- marks line up; a text such as \"
  // TN12[]\" is 7 characters long and gets 9 blanks.
  EXPECT_EQ(text, " " + rn + std::string(16 - rn.size(), ' ') + ":- OP_IADD ( TN" + std::to_string(a->number) + ",7 )");
  EXPECT_EQ(to_stream([&](std::FILE *f) { Print_INS_Prefix(f, nullptr); }), " NULL Instruction Pointer");
  // An alias vector with seven other TNs shows five and ",...".
  TN *m = New_TN(4, false, false);
  TN *ld = New_TN(4, false, false);
  ld->flags |= TN_LOAD;
  XTN *x = Attach_XTN(ld, m);
  x->aliases = BV_Create(64, 0);
  BV_Set(m->number, x->aliases);
  // Bits 10 to 16 are the seven other TNs. The main TN's own bit is set as well, but it is shown
  // after m= and not repeated in the list.
  for (int i = 10; i < 17; ++i) BV_Set(i, x->aliases);
  EXPECT_EQ(traced([&] { Print_XTN_Aliases(ld); }),
            " [m=" + std::to_string(m->number) + ",10,11,12,13,14,...]");
  BV_Free(x->aliases);
  // The pointer is cleared because the printer looks at it again below; without a vector it shows
  // the main TN alone.
  x->aliases = nullptr;
  EXPECT_EQ(traced([&] { Print_XTN_Aliases(ld); }), " [m=" + std::to_string(m->number) + "]");
}

TEST(BlockPrinters, HeadersAndTheWholeRoutine) {
  start_routine();
  // Block state is reset first, so that the three new blocks are numbered from 1 as the expected
  // texts need.
  Irb = IRB_State{};
  BB *b0 = New_BB(), *b1 = New_BB(), *b2 = New_BB();
  b0->flags |= BBF_ENTRY;
  TN *l = New_TN(4, false, false);
  b0->kind = BB_LOGIF;
  b0->left = l;
  b0->right = Gen_Lit_TN(0, 4);
  // A condition of 1 prints as == in the branch line.
  b0->cond = 1;
  b0->target = b1;
  b0->false_target = b2;
  // This mark shows up twice in the header: as 00001000 in the second flag word and as the
  // predicted direction in the text. The block b1, with neither flag word set, prints zeros.
  b0->branch_flags |= BB_PREDICT_FALSE;
  // The two frequencies are printed along with their sum, 3 + 9 = 12.
  b0->freq[0] = 3;
  b0->freq[1] = 9;
  b1->kind = BB_GOTO;
  b1->target = b2;
  b2->kind = BB_RETURN;
  Count_BBs();
  std::string h = traced([&] { Print_BB_Header(b0); });
  // The detail key comes once per run, before the first header.
  std::string key = "detail dump key (disable with -tc144)\n";
  size_t at = h.find("---------------------------------------\n");
  ASSERT_NE(at, std::string::npos);
  // Another test in the same process may already have used up the key, so the text may start
  // either with it or with the dashed rule. The exact comparison then begins at the rule.
  EXPECT_TRUE(at == 0 || h.substr(0, key.size()) == key);
  EXPECT_EQ(h.substr(at),
            "---------------------------------------\n"
            "BB:1  /1   (nest_lev  0)  0x00000001/00001000,\t----- LOGIF        0..0     (    0..0    )\n"
            "(freq:3,9 tot=12), Predict FALSE-branch-taken,   --> (TN" + std::to_string(l->number) +
                "[]  == 0) ? BB:2  else  BB:3\n");
  EXPECT_EQ(traced([&] { Print_BB_Header(b1); }),
            "---------------------------------------\n"
            "BB:2  /2   (nest_lev  0)  0x00000000/00000000,\t----- GOTO         0..0     (    0..0    )\n"
            "(freq:0,0 tot=0),   --> BB:3\n");
  // Dump_All_BBs stops at the first block without a kind.
  b1->kind = BB_XX;
  // The block count goes to standard output and the blocks go to the trace file, so both are
  // captured. The count reads 4 although three blocks were made.
  testing::internal::CaptureStdout();
  std::string all = traced([] { Dump_All_BBs(); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "PU_BBCount =  4\n");
  EXPECT_NE(all.find("BB:1  /1"), std::string::npos);
  EXPECT_EQ(all.find("BB:2  /2"), std::string::npos);
  // b2 still has a kind, but it comes after the block that stops the dump.
  EXPECT_EQ(all.find("BB:3  /3"), std::string::npos);
  EXPECT_NE(all.find("THERE ARE NO DEAD BASIC BLOCKS\n"), std::string::npos);
  EXPECT_EQ(traced([] { Print_Dump_Header("CFG", 25); }), "\n *** tr25 dump, CFG *** \n\n");
}

TEST(TypePrinters, NamesAndDumps) {
  start_unit();
  EXPECT_STREQ(Type_Code_Name(92), "TYPE_92");
  EXPECT_STREQ(Type_Code_Name(3), "BETYPE_I4");
  // The returned pointer refers to one of four rotating buffers. Kinds 0, 8, 9 and 10 fill them,
  // and kind 11 overwrites the text that k0 points to.
  const char *k0 = Kind_Name(0);
  EXPECT_STREQ(k0, "KIND_0");
  Kind_Name(8);
  Kind_Name(9);
  Kind_Name(10);
  Kind_Name(11);
  EXPECT_STREQ(k0, "KIND_11") << "a fifth unknown kind reuses the first buffer";
  TY *i4ty = BETYPE_TY(BETYPE_I4);
  TY *ptr = Make_Ptr_TY(i4ty);
  std::string s = traced([&] { Dump_TY(ptr); });
  // Address, then the serial, pool and marks.
  ASSERT_EQ(s.substr(0, 2), "0x");
  char want[64];
  std::snprintf(want, sizeof want, " %5ld: %c ", (long)ptr->id, ptr->global ? 'G' : 'L');
  // The address varies from run to run, so just its 0x is checked, and the comparison resumes at
  // column 11 with the serial and the pool letter.
  EXPECT_EQ(s.substr(11, std::strlen(want)), want) << s;
  EXPECT_NE(s.find(" sz=4   :4 SCP"), std::string::npos) << s;
  EXPECT_NE(s.find("  ->  TY" + std::to_string(i4ty->id) + "\n"), std::string::npos) << s;
  std::string scalar = traced([&] { Dump_TY(i4ty); });
  EXPECT_NE(scalar.find(" SCALAR BETYPE_I4  \n"), std::string::npos) << scalar;
}

TEST(FramePrinters, EmptyFrameAndLayoutRows) {
  start_routine();
  // With no routine symbol attached, the dump prints a message and stops. Attaching one below
  // gives a heading and the empty-frame text.
  EXPECT_EQ(traced([] { Dump_Local_Stack(); }), "Request to Dump Local Stack Frame, but no Current PU.\n");
  ST *pu = New_Func_ST(0);
  pu->name = "f";
  Cur_PU->pu_st = pu;
  std::string s = traced([] { Dump_Local_Stack(); });
  EXPECT_NE(s.find("Stack-Frame for: f\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Empty Stack Frame for f ()\n"), std::string::npos) << s;
  // Two locals drawn over one 16-byte row; the legend is printed once.
  ST *a = New_ST(0, 0), *b = New_ST(0, 0);
  a->name = "a";
  b->name = "bb";
  a->ty = BETYPE_TY(BETYPE_I4);
  b->ty = BETYPE_TY(BETYPE_I8);
  // The items are filled in by hand, so the printer is tested without running the layout.
  Stack_Item items[2] = {};
  items[0].st = a;
  items[0].ofst = 0;
  items[0].size = 4;
  items[0].flags = ITEM_ADDR_TAKEN;
  items[1].st = b;
  items[1].ofst = 8;
  items[1].size = 8;
  // The same call is made twice because the legend is printed once per process. The first check
  // therefore needs that no earlier code in the run has printed this legend.
  std::string first = traced([&] { Print_Stack_Frame(true, items, 2, 16); });
  std::string second = traced([&] { Print_Stack_Frame(true, items, 2, 16); });
  EXPECT_NE(first.find("Mapping Key When References Have Been Analyzed:"), std::string::npos);
  EXPECT_EQ(second.find("Mapping Key"), std::string::npos);
  // The range is inclusive: offset 8 with size 8 ends at 15.
  EXPECT_NE(second.find("Stack_Item[  1] : bb\n    offset = 8 (8..15), KIND_SCALAR\n    size = 8, Flags: NotAddr\n"),
            std::string::npos)
      << second;
  // The row has four cells of 4 bytes: a fills the first, bytes 4..7 are the padding before bb,
  // and bb covers the last two.
  EXPECT_NE(second.find("  0x00000000      0 |aaaa|    |....|....| a, <pad>, bb; Flags: Addr; Flags: NotAddr\n"
                        "        ============+====+====+====+====+============\n"),
            std::string::npos)
      << second;
  // Detaches the symbol made here from the shared routine record.
  Cur_PU->pu_st = nullptr;
}

}  // namespace
