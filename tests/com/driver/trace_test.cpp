/*
 * Feeds command line options to the trace parser and reads back the flags, selection lists,
 * compiler parameters and print filters they leave behind. process_t_option changes program-wide
 * state and later options act on what earlier ones set, so loops over cases reset that state
 * between rows. Routines and blocks are reached through tables of reader functions, which the
 * tests fill with small fakes. The fixture empties those tables and drops the routine context
 * afterwards, so that no later query calls into a fake.
 */
#include "com/driver/trace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "com/driver/context.h"
#include "com/driver/controls.h"

namespace {

class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_trace_state();
    init_ctrl_table("korvoyorcf");
  }
  void TearDown() override {
    install_trace_ir_readers({});
    install_pu_st_readers({});
    release_pu_context();
  }
  // Applies the options and answers what they printed on stderr.
  static std::string apply(std::initializer_list<const char*> options) {
    ::testing::internal::CaptureStderr();
    // Capture spans the whole list, so the messages of several options come back joined in one
    // string.
    for (const char* o : options) process_t_option(o);
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(TraceTest, PhaseMasks) {
  apply({"-tt5,0x10"});
  // The answer is the phase's mask cut down to the asked bits, 0x10 & 0x30 = 0x10, and not just 1.
  EXPECT_EQ(Query_Trace_Flag(5, 0x30), 0x10u);
  reset_trace_state();
  apply({"-tt5,0x10+0x20"});
  EXPECT_EQ(Query_Trace_Flag(5, 0x30), 0x30u);
  reset_trace_state();
  // The first number picks the phase and the others make up its mask: 1, 2 and octal 010, which is
  // 8, give 11.
  apply({"-tt5=1,2,010"});  // decimal, decimal, octal
  EXPECT_EQ(Query_Trace_Flag(5, ~0u), 11u);
  EXPECT_EQ(Query_Trace_Flag(6, ~0u), 0u);
}

TEST_F(TraceTest, DebugFlagsAndChaining) {
  // The options of a row act on one state in turn. Several can also be chained behind one dash:
  // "-tl5tc3" sets debug flag 3, while its 5 belongs to another group and leaves debug flag 5
  // clear.
  struct Case {
    std::vector<const char*> options;
    std::vector<int> set;
    std::vector<int> clear;
  } cases[] = {
      {{"-tc7,9"}, {7, 9}, {8}},
      {{"-tc7", "-tc0-7"}, {}, {7}},  // 0 minus 7 clears flag 7
      {{"-tc7,9", "-tC9"}, {7}, {9}},
      {{"-tl5tc3"}, {3}, {5}},
      {{"-tgtc3"}, {3}, {}},
      {{"-tc0x10"}, {16}, {}},
  };
  for (const Case& c : cases) {
    reset_trace_state();
    for (const char* o : c.options) apply({o});
    for (int n : c.set) EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG, n), 1u) << c.options[0] << " flag " << n;
    for (int n : c.clear) EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG, n), 0u) << c.options[0] << " flag " << n;
  }
  apply({"-td256", "-ti1"});
  // Mask groups answer with the common bits, here 256 and below 3 & 1 = 1 for the info group. The
  // dump groups take a number instead and answer 1 or 0.
  EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG_MASK, 256), 256u);
  EXPECT_EQ(Query_Trace_Flag(TRACE_INFO, 3), 1u);
  apply({"-ts4", "-tr7"});
  EXPECT_EQ(Query_Trace_Flag(TRACE_SYM_DUMP, 4), 1u);
  EXPECT_EQ(Query_Trace_Flag(TRACE_BB_DUMP, 7), 1u);
  EXPECT_EQ(Query_Trace_Flag(TRACE_BB_DUMP, 4), 0u);
}

TEST_F(TraceTest, ToggleAndClear) {
  set_trace_flag(3, 0x5);
  // 0x5 with the bits of 0x3 flipped is 0x6; clearing 0x4 then leaves 0x2.
  toggle_trace_flag(3, 0x3);
  EXPECT_EQ(trace_phase_mask(3), 0x6u);
  clear_trace_flag(3, 0x4);
  EXPECT_EQ(trace_phase_mask(3), 0x2u);
  // In the debug group 12 is the number of a flag and not a pair of mask bits.
  toggle_trace_flag(TRACE_DEBUG, 12);
  EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG, 12), 1u);
  toggle_trace_flag(TRACE_DEBUG, 12);
  EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG, 12), 0u);
}

TEST_F(TraceTest, CompilerParameters) {
  apply({"-tm3=5"});
  EXPECT_EQ(compiler_params[3].value, 5);
  EXPECT_TRUE(compiler_params[3].given);
  // The compound form works on the value already stored: 5 + 16 = 21.
  apply({"-tm3+=0x10"});
  EXPECT_EQ(compiler_params[3].value, 21);
  // The minus is a sign here, not an operator. -1 has every bit set, so or-ing in 8 changes
  // nothing.
  apply({"-tm3=-1|8"});
  EXPECT_EQ(compiler_params[3].value, -1);
  // Operators apply from left to right without precedence: 12 without the bits of 4 is 8, and 8 &
  // 6 is 0. Taking 4 & 6 first would give 8.
  apply({"-tm4,12~4&6"});
  EXPECT_EQ(compiler_params[4].value, (12 & ~4) & 6);
  // Step by step: 1, then 1 | 6 = 7, then 7 - 2 = 5, then 5 without bit 1 = 4.
  apply({"-tm5=1", "-tm5|=6", "-tm5-=2", "-tm5~=1"});
  EXPECT_EQ(compiler_params[5].value, 4);
  EXPECT_FALSE(compiler_params[6].given);
  // 64 is the first number out of range; the last parameter, 63, must not be touched in its place.
  std::string err = apply({"-tm64=1"});
  EXPECT_NE(err.find("Command line error: Too large value of compiler parameter:64"), std::string::npos) << err;
  EXPECT_FALSE(compiler_params[63].given);
  err = apply({"-tm7*1"});
  EXPECT_NE(err.find("-tm7*1"), std::string::npos) << err;  // unrecognized flag, the whole argument
  EXPECT_FALSE(compiler_params[7].given);
  // A character that is no operator ends the value.
  apply({"-tm8=3xtc4"});
  EXPECT_EQ(compiler_params[8].value, 3);
  EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG, 4), 0u);
}

TEST_F(TraceTest, NumberErrors) {
  std::string err = apply({"-tcx"});
  EXPECT_NE(err.find("Command line error: Expected a number in -t* flag instead of 'x'"), std::string::npos);
  EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG, 0), 1u);  // the list applies the 0
  err = apply({"-tq"});
  EXPECT_NE(err.find("-tq"), std::string::npos) << err;
  err = apply({"-tt5x1"});
  EXPECT_NE(err.find("-tt5x1"), std::string::npos) << err;
  EXPECT_EQ(Query_Trace_Flag(5, ~0u), 0u);
}

TEST_F(TraceTest, OutOfRangeGroupsAndFlags) {
  std::string err = apply({});
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG, 300), 0u);
  EXPECT_EQ(Query_Trace_Flag(36, 1), 0u);
  EXPECT_EQ(Query_Trace_Flag(-9, 1), 0u);
  // The TN list can be added to but not queried as a flag group, so this asks for an illegal kind,
  // reported as -8.
  EXPECT_EQ(Query_Trace_Flag(TRACE_TN_LIST, 1), 0u);
  set_trace_flag(TRACE_SYM_DUMP, 36);
  err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Illegal trace pass (300)"), std::string::npos) << err;
  EXPECT_NE(err.find("Illegal trace pass (36)"), std::string::npos) << err;
  EXPECT_NE(err.find("Illegal trace kind (-9)"), std::string::npos) << err;
  EXPECT_NE(err.find("Illegal trace kind (-8)"), std::string::npos) << err;
}

TEST_F(TraceTest, ListsHoldAtMost150) {
  // Numbers start at 1000 so that the 5 tried below cannot be on the list already; the last one
  // stored is 1149.
  for (int i = 0; i < TRACE_LIST_CAPACITY; ++i) set_trace_flag(TRACE_TN_LIST, i + 1000);
  ::testing::internal::CaptureStderr();
  set_trace_flag(TRACE_TN_LIST, 5);
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Too many BBs specified for tracing -- extras ignored"), std::string::npos) << err;
  EXPECT_TRUE(Trace_TN_List_Given());
  EXPECT_TRUE(Trace_TN_Selected(1000));
  EXPECT_TRUE(Trace_TN_Selected(1149));
  EXPECT_FALSE(Trace_TN_Selected(5));
  reset_trace_state();
  EXPECT_FALSE(Trace_TN_List_Given());
  // Without a list nothing is narrowed, so the TN refused above now counts as selected.
  EXPECT_TRUE(Trace_TN_Selected(5));
}

// The ST pointers in these tests are C strings under a cast, so this reader only casts back and
// nothing may read them as a real ST.
const char* fake_st_name(const ST* st) { return reinterpret_cast<const char*>(st); }

TEST_F(TraceTest, RoutineListNarrowsAllButDebugGroups) {
  apply({"-tfa", "-tfb", "-tt4,1", "-tc9", "-td2"});
  install_pu_st_readers({fake_st_name, nullptr, nullptr});
  ASSERT_TRUE(create_pu_context());
  EXPECT_EQ(Query_Trace_Flag(4, 1), 1u);  // no routine yet: not narrowed
  const char* names[] = {"a", "b", "c"};
  for (const char* name : names) {
    // Switching the routine changes the answer at once, with no option parsed again: the list is
    // consulted at query time.
    Cur_PU->pu_st = reinterpret_cast<ST*>(const_cast<char*>(name));
    bool listed = std::strcmp(name, "c") != 0;
    EXPECT_EQ(Query_Trace_Flag(4, 1), listed ? 1u : 0u) << name;
    EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG, 9), 1u) << name;
    EXPECT_EQ(Query_Trace_Flag(TRACE_DEBUG_MASK, 2), 2u) << name;
  }
}

// Passed around as a BB through casts. Only the fake readers may look inside, since the layout has
// nothing to do with a real BB.
struct fake_bb {
  int number;
  const fake_bb* next;
};
int fake_bb_number(const BB* bb) { return reinterpret_cast<const fake_bb*>(bb)->number; }

TEST_F(TraceTest, BlockListNarrowsOnlyWhenABlockIsGiven) {
  apply({"-tb3,5", "-tt2,1"});
  trace_ir_readers readers{};
  readers.bb_creation_number = fake_bb_number;
  install_trace_ir_readers(readers);
  fake_bb b3{3, nullptr}, b4{4, nullptr};
  EXPECT_EQ(Query_Trace_Flag(2, 1), 1u);
  EXPECT_EQ(Query_Trace_Flag(2, 1, reinterpret_cast<const BB*>(&b3)), 1u);
  EXPECT_EQ(Query_Trace_Flag(2, 1, reinterpret_cast<const BB*>(&b4)), 0u);
}

// The reader table holds plain function pointers, which cannot carry test data, so the block chain
// and the record of dumps are kept here. A test must set the head and clear the record before it
// dumps.
const fake_bb* dump_list_head;
std::string dumped;
const BB* first_fake_bb() { return reinterpret_cast<const BB*>(dump_list_head); }
const BB* next_fake_bb(const BB* bb) {
  return reinterpret_cast<const BB*>(reinterpret_cast<const fake_bb*>(bb)->next);
}
void dump_fake_bb(const BB* bb) {
  dumped += "BB" + std::to_string(fake_bb_number(bb));
  std::fputs("BB", trace_file);
}

TEST_F(TraceTest, DumpAfterPhase) {
  fake_bb b2{2, nullptr}, b1{1, &b2};
  dump_list_head = &b1;
  dumped.clear();
  trace_ir_readers readers{};
  readers.bb_creation_number = fake_bb_number;
  readers.first_bb = first_fake_bb;
  readers.next_bb = next_fake_bb;
  readers.dump_bb = dump_fake_bb;
  install_trace_ir_readers(readers);
  apply({"-tr6", "-tb2"});
  // The dump writes to trace_file, so it has to be stdout for the capture to see it.
  trace_file = stdout;
  ::testing::internal::CaptureStdout();
  Trace_Dump_After_Phase(6, "GRA");
  // Only phase 6 was asked for, so this call must add nothing to the output.
  Trace_Dump_After_Phase(7, "LRA");
  std::string out = ::testing::internal::GetCapturedStdout();
  // Both blocks are walked but only block 2 is on the list, so BB appears once between heading and
  // closing newline.
  EXPECT_EQ(out, "\n-tr6 dump, BB's after GRA\nBB\n");
  EXPECT_EQ(dumped, "BB2");
}

TEST_F(TraceTest, DebugPrintFilters) {
  struct Case {
    const char* option;
    const char* file;
    int line, level;
    bool selected;
  } cases[] = {
      {"-tp2tree", "src/com/tree.c", 5, 2, true},
      {"-tp2tree", "src/com/tree.c", 5, 1, false},
      {"-tp2tree", "src/com/treeprint.c", 4000, 9, true},
      {"-tp2tree", "src/com/treeprint.c", 40000, 9, false},
      {"-tp2tree", "src/com/gra.c", 5, 2, false},
      {"-tp0gra.c100-200", "x/gra.c", 100, 0, true},
      {"-tp0gra.c100-200", "x/gra.c", 201, 0, false},
      {"-tp0gra.c100-200", "x/gra.c", 99, 0, false},
      {"-tp0gra.c150", "gra.c", 150, 0, true},
      {"-tp0gra.c150", "gra.c", 151, 0, false},
      {"-tp0x-", "x.c", -1, 0, true},
      {"-tp0x-", "x.c", 32767, 0, true},
      {"-tp0x-20", "x.c", -1, 0, true},
      {"-tp0x-20", "x.c", 21, 0, false},
      {"-tp0tran", "a\\b\\tran1.c", 7, 0, true},
      {"-tp1,tree,", "tree.c", 1, 1, true},
  };
  for (const Case& c : cases) {
    reset_trace_state();
    apply({c.option});
    EXPECT_TRUE(tp_filters_active) << c.option;
    EXPECT_EQ(tp_position_selected(c.file, c.line, c.level), c.selected) << c.option << " " << c.file;
  }
  // Digits end the file name: in tran1.c the 1 starts a line range and the .c behind it makes the
  // option invalid. Such a file is selected by the start of its name, as "-tp0tran" does above.
  const char* invalid[] = {"-tp0tran1.c", "-tp-1x", "-tp", "-tp5", "-tp0x1-2y", "-tp0x-y"};
  for (const char* option : invalid) {
    reset_trace_state();
    std::string err = apply({option});
    // option + 3 skips "-tp", because the message quotes only what follows it.
    EXPECT_NE(err.find(std::string("invalid -tp option: ") + (option + 3)), std::string::npos) << option;
    EXPECT_FALSE(tp_filters_active) << option;
  }
}

}  // namespace
