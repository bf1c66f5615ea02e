/*
 * Checks the control table from lookup to final effect: finding a control by name, deciding
 * whether a list selects an item, printing values, choosing a value for the current routine, and
 * deriving global settings. List tests build the item nodes directly, while the later ones go
 * through parse_ctrl_assignments. Some results appear as soon as an assignment is parsed; others,
 * such as the progress bits, are read after finish_ctrl_settings. Messages are recorded by the
 * fixture, so tests can examine them.
 */
#include "com/driver/controls.h"

#include <cstring>

#include "cfe/driver/fe_options.h"
#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/ctrl_test_support.h"

namespace {

using ControlsTableTest = ControlsTest;

TEST_F(ControlsTableTest, DefaultsAndLookup) {
  // Lookup returns the control's number, and 0 means not found, which is why real numbers start at
  // 1.
  EXPECT_EQ(find_ctrl("alias"), CTRL_alias);
  EXPECT_EQ(CTRL_alias, 1);
  EXPECT_EQ(find_ctrl("_sympfx"), 225);
  EXPECT_EQ(find_ctrl("xopt"), CTRL_xopt);
  EXPECT_EQ(find_ctrl("xopt"), CTRL_xopt);  // the remembered hit
  EXPECT_EQ(find_ctrl("XOPT"), 0);          // names are case-sensitive
  EXPECT_EQ(find_ctrl("nosuch"), 0);
  EXPECT_EQ(ctrl_num(CTRL_astimeout), 300);
  EXPECT_EQ(ctrl_num(CTRL_fillstack), 65536);
  EXPECT_EQ(ctrl_num(CTRL_msc_ver), 1500);
  EXPECT_EQ(value_of(CTRL_c), "cp+msvc_ext+bool+wchar_t+rtti+exceptions+array_nd+tmplname");
  EXPECT_EQ(value_of(CTRL_char), "signed");
  EXPECT_EQ(value_of(CTRL_wchart), "ushort");
  // A list that was never set is null. That differs from a control given bare, which has a list
  // but prints as empty.
  EXPECT_EQ(ctrl_items(CTRL_untested), nullptr);
  EXPECT_EQ(ctrl_row_scope(ctrl_table[CTRL_g]), SCOPE_COMPILATION);
  EXPECT_EQ(ctrl_row_scope(ctrl_table[CTRL_xopt]), SCOPE_ROUTINE);
  EXPECT_EQ(ctrl_row_scope(ctrl_table[CTRL_main]), SCOPE_NONE);
  EXPECT_TRUE(ctrl_table[CTRL_retpts].flags & CF_HOOK);
  EXPECT_TRUE(ctrl_table[CTRL_unrollssa].flags & CF_NUMLIST);
  EXPECT_FALSE(ctrl_was_set(CTRL_xopt));
  // Every row is reachable by its own name.
  for (int id = 1; id <= NUM_CTRLS; ++id) EXPECT_EQ(find_ctrl(ctrl_table[id].name), id);
}

// Sets a list control from a "+"-joined text with "-name" for excluded
// items and "(" ")" for groups.
void set_list(int id, const char* joined) {
  ctrl_list_node* head = nullptr;
  // Points at the link to fill next, so the first node needs no special case.
  ctrl_list_node** tail = &head;
  std::string text = joined;
  size_t start = 0;
  while (start <= text.size()) {
    // Items are cut at single spaces. The last one has no space after it, so the search gives npos
    // and the loop leaves by the break.
    size_t end = text.find(' ', start);
    std::string item = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const char* vt = nullptr;
    // The minus moves from the name into the value text: "-rtti" becomes item "rtti" with value
    // "-", and "-(" becomes an excluding group.
    if (!item.empty() && item[0] == '-') {
      vt = "-";
      item.erase(0, 1);
    }
    *tail = new_ctrl_node(item == "%all" ? ctrl_all_text : save_ctrl_text(item), vt);
    tail = &(*tail)->next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // Writes the row directly, with no parsing involved, so a test can set up shapes such as an
  // unclosed group.
  ctrl_table[id].cur.list = head;
}

TEST_F(ControlsTableTest, ListSelectionLastMatchDecides) {
  struct Case {
    // Items are weighed left to right and the last one that matches decides. In "-( rtti ) rtti"
    // the group says 0 and the plain item then says 1, while in "-rtti %all" the closing %all
    // brings rtti back.
    const char* items;  // space-separated
    const char* name;
    int expected;
  } cases[] = {
      {"exceptions -exceptions", "exceptions", 0},
      {"-exceptions exceptions", "exceptions", 1},
      {"%all -rtti", "rtti", 0},
      {"%all -rtti", "bool", 1},
      {"-rtti %all", "rtti", 1},
      {"cp ( rtti bool )", "rtti", 1},
      {"cp -( rtti bool )", "rtti", 0},
      {"rtti -( bool )", "rtti", 1},     // a group that does not match leaves the result
      {"-( rtti ) rtti", "rtti", 1},
      {"( rtti", "rtti", 1},             // an unclosed group runs to the end
      {"cp", "cpp", 0},
  };
  for (const Case& c : cases) {
    set_list(CTRL_c, c.items);
    EXPECT_EQ(ctrl_list_contains(CTRL_c, c.name), c.expected) << c.items << " / " << c.name;
  }
}

TEST_F(ControlsTableTest, ListValueHandsBackTheDecidingValueText) {
  ctrl_list_node* a = new_ctrl_node("foo", "1");
  a->next = new_ctrl_node("bar", "x");
  ctrl_table[CTRL_inline].cur.list = a;
  const char* vt = nullptr;
  EXPECT_EQ(ctrl_list_value(CTRL_inline, "bar", &vt), 1);
  EXPECT_STREQ(vt, "x");
  EXPECT_EQ(ctrl_list_value(CTRL_inline, "baz", &vt), 0);
  // The previous call left "x" here, so a miss must clear the pointer and not just leave it alone.
  EXPECT_EQ(vt, nullptr);
  EXPECT_EQ(value_of(CTRL_inline), "foo:1+bar:x");
}

TEST_F(ControlsTableTest, ListMatches) {
  set_list(CTRL_c, "cp");
  // Each pair is a name and the answer it gives when the list selects it. With only "cp" in the
  // list, the first two pairs decide nothing and the third gives 1.
  EXPECT_EQ(ctrl_list_matches(CTRL_c, {{"exceptions", 1}, {"cfront", 0}, {"cp", 1}, {"arm", 1}}), 1);
  set_list(CTRL_c, "cfront");
  EXPECT_EQ(ctrl_list_matches(CTRL_c, {{"exceptions", 1}, {"cfront", 0}, {"cp", 1}, {"arm", 1}}), 0);
  set_list(CTRL_c, "-cfront");
  // An excluded item decides too, but with the answer reversed: the pair says 0 for cfront, so
  // "-cfront" gives 1.
  EXPECT_EQ(ctrl_list_matches(CTRL_c, {{"cfront", 0}}), 1);
  set_list(CTRL_c, "knr");
  EXPECT_EQ(ctrl_list_matches(CTRL_c, {{"cp", 1}}), 0);  // nothing decides
}

TEST_F(ControlsTableTest, AllowedNames) {
  EXPECT_EQ(ctrl_allowed_value_matches(CTRL_char, "unsigned"), 1);
  // Allowed values must match in full; a prefix is not enough.
  EXPECT_EQ(ctrl_allowed_value_matches(CTRL_char, "unsign"), 0);
  EXPECT_EQ(ctrl_allowed_value_matches(CTRL_inline, "anything"), 0);  // no allowed list
}

TEST_F(ControlsTableTest, Rendering) {
  struct Case {
    const char* items;
    const char* shown;
  } cases[] = {
      {"cp rtti -exceptions", "cp+rtti-exceptions"},
      {"cp -( a b ) c", "cp-(a+b)+c"},
      {"( a ) b", "(a)+b"},
      {"%all", "%all"},
  };
  for (const Case& c : cases) {
    set_list(CTRL_c, c.items);
    EXPECT_EQ(value_of(CTRL_c), c.shown);
  }
  EXPECT_EQ(value_of(CTRL_xopt), "0");
  set_list(CTRL_c, "cp");
  EXPECT_EQ(append_c_control_text("opts"), "opts\nCONTROL c = cp");
}

// Routine marks for the per-routine values: the fake symbol entry is the
// routine's name, "hot..." or "cold..." marking it.
const char* fake_st_name(const ST* st) { return reinterpret_cast<const char*>(st); }
bool fake_st_hot(const ST* st) { return std::strncmp(fake_st_name(st), "hot", 3) == 0; }
bool fake_st_cold(const ST* st) { return std::strncmp(fake_st_name(st), "cold", 4) == 0; }

class PerRoutineValueTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The readers go in after the base set-up and before the context exists; the tear-down undoes
    // this in reverse order, so the context is gone before its readers are.
    ControlsTest::SetUp();
    install_pu_st_readers({fake_st_name, fake_st_hot, fake_st_cold});
    ASSERT_TRUE(create_pu_context());
  }
  void TearDown() override {
    release_pu_context();
    install_pu_st_readers({});
    ControlsTest::TearDown();
  }
  // The "symbol" is really a C string behind a cast. It works only because the fake readers treat
  // it as text, so nothing may read it as a real ST.
  void enter(const char* routine) { Cur_PU->pu_st = reinterpret_cast<ST*>(const_cast<char*>(routine)); }
};

TEST_F(PerRoutineValueTest, HotNormalCold) {
  // The three places stand for hot, normal and cold routines, in that order.
  parse_ctrl_assignments("unrollssa=[16,10,0]", 0);
  enter("hot_f");
  EXPECT_EQ(ctrl_value_for_pu(CTRL_unrollssa, 7, 7, 7, 8, 8, 8), 16);
  enter("f");
  EXPECT_EQ(ctrl_value_for_pu(CTRL_unrollssa, 7, 7, 7, 8, 8, 8), 10);
  enter("cold_f");
  EXPECT_EQ(ctrl_value_for_pu(CTRL_unrollssa, 7, 7, 7, 8, 8, 8), 0);
  parse_ctrl_assignments("unrollssa=[,5,]", 0);
  // The routine is still cold_f, whose place is empty, so the third fallback, 3, is used. The hot
  // place is empty too and gives the first fallback, 1. The three 8s must not show up in either
  // case.
  EXPECT_EQ(ctrl_value_for_pu(CTRL_unrollssa, 1, 2, 3, 8, 8, 8), 3);  // empty: the unset value
  enter("hot_f");
  EXPECT_EQ(ctrl_value_for_pu(CTRL_unrollssa, 1, 2, 3, 8, 8, 8), 1);
}

TEST_F(PerRoutineValueTest, UnsetAndBare) {
  enter("f");
  EXPECT_EQ(untested_value_for_pu(), 0);
  parse_ctrl_assignments("untested", 0);
  EXPECT_EQ(value_of(CTRL_untested), "");
  EXPECT_NE(ctrl_items(CTRL_untested), nullptr);
  // A bare control counts as 1 even though it prints as empty, while no setting and an explicit 0
  // both give 0.
  EXPECT_EQ(untested_value_for_pu(), 1);
  parse_ctrl_assignments("untested=0", 0);
  EXPECT_EQ(untested_value_for_pu(), 0);
}

TEST_F(ControlsTableTest, ProgressNames) {
  struct Case {
    const char* assignment;
    // Names may be shortened. "mem" fits two names with different bits, so it sets nothing and
    // warns; "r" also fits two, but they agree on 0x200 and no warning is due. A plain number such
    // as 96 is taken as the bits themselves.
    uint32_t bits;
    bool warned;
  } cases[] = {
      {"progress=mem", 0, true},  // memmap and memory differ
      {"progress=MEMMAP", 0x4000, false},
      {"progress=r", 0x200, false},  // realtime and rtime agree
      {"progress=files+func", 0x3, false},
      {"progress=nosuch", 0, true},
      {"progress=96", 96, false},
      {"progress=%all", 0x7fffffff, false},
  };
  for (const Case& c : cases) {
    // Each row needs a fresh table and an empty report list, or an earlier warning would count
    // against it.
    SetUp();
    parse_ctrl_assignments(c.assignment, 0);
    finish_ctrl_settings();
    EXPECT_EQ(progress_bits, c.bits) << c.assignment;
    bool warned = false;
    for (const recorded_report& r : reports())
      if (r.kind == 'W' && r.number == 1808) warned = true;
    EXPECT_EQ(warned, c.warned) << c.assignment;
  }
  // The item is lower-cased where it is kept.
  SetUp();
  parse_ctrl_assignments("progress=MEMMAP", 0);
  finish_ctrl_settings();
  EXPECT_EQ(value_of(CTRL_progress), "memmap");
}

TEST_F(ControlsTableTest, DerivedSettings) {
  parse_ctrl_assignments("alnref=2,diag=0,mathwarn=on", 0);
  // Finishing the settings changes this global, here to 4 through diag=0, so the test puts the old
  // value back at the end.
  int saved_min = min_print_severity;
  finish_ctrl_settings();
  // Exactly one report means that diag and mathwarn were accepted silently; it also guards the
  // index below.
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].text, "Unimplemented alignment control: alnref=2");
  EXPECT_EQ(min_print_severity, 4);
  EXPECT_TRUE(math_warnings_global);
  EXPECT_TRUE(cmd_line_values.saved);
  min_print_severity = saved_min;
}

TEST_F(ControlsTableTest, OnChangeActions) {
  parse_ctrl_assignments("defvol", 0);  // bare ptr+glob
  EXPECT_EQ(defvol_kinds, 5u);
  EXPECT_TRUE(volatile_defaults_on);
  EXPECT_TRUE(cg_retpts);  // default 1
  parse_ctrl_assignments("retpts=0", 0);
  EXPECT_FALSE(cg_retpts);
  parse_ctrl_assignments("retpts", 0);  // bare 0
  // A bare retpts means 0, so it leaves the feature off. Only an explicit 1 turns it on again.
  EXPECT_FALSE(cg_retpts);
  parse_ctrl_assignments("retpts=1", 0);
  EXPECT_TRUE(cg_retpts);
  // Empties the front-end list, so the count of 1 below comes from these two assignments alone:
  // both ask for precompiled headers, but "--pch" is passed only once.
  reset_fe_argument_reading();
  EXPECT_FALSE(pch_option_requested);
  parse_ctrl_assignments("pch=x.pch", 0);
  parse_ctrl_assignments("hdrstop=h.h", 0);
  EXPECT_TRUE(pch_option_requested);
  ASSERT_EQ(fe_argument_count(), 1);  // handed over once
  EXPECT_STREQ(fe_argument(1), "--pch");
  reset_fe_argument_reading();
}

}  // namespace
