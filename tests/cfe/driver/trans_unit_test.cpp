/*
 * Exercises saving and restoring of global variables as the compiler moves between translation
 * units. A test registers globals with their sizes, allocates units, writes the live variables,
 * then switches or pushes and pops units and checks what each global holds. Values of the current
 * unit live in the globals themselves, while those of other units wait in their storage.
 * Registration comes before the first unit is allocated, and the registration list, the unit chain
 * and the globals are shared by all tests, so the fixture resets them around each one.
 */
#include "cfe/driver/trans_unit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cfe/driver/mem_manage.h"

namespace {

// The sizes 1 and 244 are not multiples of eight, so they exercise both the rounding of offsets
// and the copying of odd lengths.
unsigned char small_var;
unsigned char big_var[244];
int counter_var;
const char* prefix_var;

class TransUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_mem_manage_early();
    clear_tu_manager();
    reset_tu_chain();
    small_var = 0;
    std::memset(big_var, 0, sizeof big_var);
    counter_var = 0;
    prefix_var = nullptr;
  }
  void TearDown() override {
    clear_tu_manager();
    reset_tu_chain();
  }
  // Makes a unit current without restoring anything, as a new unit starts.
  static translation_unit* start_unit() {
    // The live globals keep their values here: assigning current_tu directly loads nothing from
    // the new unit's storage. If a unit was current, the switch to null first saves its values.
    // The first unit started also becomes the primary one.
    translation_unit* unit = alloc_translation_unit();
    if (current_tu) switch_current_tu(nullptr);
    current_tu = unit;
    if (!primary_tu) primary_tu = unit;
    return unit;
  }
};

TEST_F(TransUnitTest, StorageOffsetsAreRoundedToEight) {
  register_tu_variable(1, &small_var, TU_SLOT_NONE);
  register_tu_variable(244, big_var, TU_SLOT_NONE);
  register_tu_variable(sizeof counter_var, &counter_var, TU_SLOT_NONE);
  ASSERT_NE(tu_variables, nullptr);
  EXPECT_EQ(tu_variables->offset, 0u);
  EXPECT_EQ(tu_variables->next->offset, 8u);
  // 244 rounds up to 248, the next multiple of eight, and the single byte before it takes 8, so
  // the third variable starts at 256 and the total is 264.
  EXPECT_EQ(tu_variables->next->next->offset, 8u + 248u);
  EXPECT_EQ(tu_storage_size, 8u + 248u + 8u);
}

TEST_F(TransUnitTest, SwitchingSavesAndRestoresEveryRegisteredByte) {
  register_tu_variable(1, &small_var, TU_SLOT_NONE);
  register_tu_variable(244, big_var, TU_SLOT_NONE);
  register_tu_variable(sizeof counter_var, &counter_var, TU_SLOT_NONE);
  translation_unit* first = start_unit();
  small_var = 0xA5;
  // Multiples of 7 taken modulo 256 do not repeat within 244 bytes, so a shifted or shortened copy
  // would fail the comparison.
  for (int i = 0; i < 244; ++i) big_var[i] = static_cast<unsigned char>(i * 7);
  counter_var = -12345;
  unsigned char first_big[244];
  std::memcpy(first_big, big_var, sizeof big_var);

  translation_unit* second = alloc_translation_unit();
  switch_current_tu(second);
  EXPECT_EQ(current_tu, second);
  EXPECT_EQ(small_var, 0);  // a fresh unit's storage is zero
  EXPECT_EQ(counter_var, 0);
  small_var = 1;
  counter_var = 99;
  std::memset(big_var, 0xEE, sizeof big_var);

  switch_current_tu(first);
  EXPECT_EQ(small_var, 0xA5);
  EXPECT_EQ(counter_var, -12345);
  EXPECT_EQ(std::memcmp(big_var, first_big, sizeof big_var), 0);
  switch_current_tu(second);
  EXPECT_EQ(small_var, 1);
  EXPECT_EQ(counter_var, 99);
  // The last byte shows that the copy reaches the end of the array.
  EXPECT_EQ(big_var[243], 0xEE);
}

TEST_F(TransUnitTest, SwitchToTheCurrentUnitCopiesNothing) {
  register_tu_variable(sizeof counter_var, &counter_var, TU_SLOT_NONE);
  translation_unit* unit = start_unit();
  counter_var = 7;
  switch_current_tu(unit);
  EXPECT_EQ(counter_var, 7);
  int saved;
  // The only registered variable sits at offset 0, so a save would have left 7 here.
  std::memcpy(&saved, unit->storage, sizeof saved);
  EXPECT_EQ(saved, 0) << "nothing was saved into the unit's storage";
}

// The depth counts pushed units other than the primary, whether or not a switch was needed, so it
// runs 0, 1, 2 and back to 1, 0 as they are popped.
TEST_F(TransUnitTest, StackCountsForeignUnitsAndRestoresOnPop) {
  register_tu_variable(sizeof counter_var, &counter_var, TU_SLOT_NONE);
  translation_unit* primary = start_unit();
  counter_var = 1;
  translation_unit* other = alloc_translation_unit();

  push_tu_stack(primary);  // current and primary: no switch, not counted
  EXPECT_EQ(foreign_tu_depth, 0);
  EXPECT_EQ(counter_var, 1);

  push_tu_stack(other);
  EXPECT_EQ(current_tu, other);
  EXPECT_EQ(foreign_tu_depth, 1);
  counter_var = 2;
  push_tu_stack(other);  // already current: no switch, but counted
  EXPECT_EQ(foreign_tu_depth, 2);
  EXPECT_EQ(counter_var, 2);
  pop_tu_stack();
  EXPECT_EQ(foreign_tu_depth, 1);
  EXPECT_EQ(counter_var, 2);
  pop_tu_stack();
  EXPECT_EQ(foreign_tu_depth, 0);
  EXPECT_EQ(current_tu, primary);
  EXPECT_EQ(counter_var, 1);
  pop_tu_stack();
  EXPECT_EQ(current_tu, primary);  // an empty stack switches to nothing
}

TEST_F(TransUnitTest, SlotsFollowTheVariablesHome) {
  register_tu_variable(sizeof counter_var, &counter_var, TU_SLOT_NONE);
  register_tu_variable(sizeof prefix_var, &prefix_var, TU_SLOT_NAME_PREFIX);
  translation_unit* first = start_unit();
  // A slot holds the address where the unit's value currently lives: the global while the unit is
  // current, its place in the unit's storage otherwise.
  EXPECT_EQ(first->slots[TU_SLOT_NAME_PREFIX], &prefix_var);
  prefix_var = "_1_a_c";
  translation_unit* second = alloc_translation_unit();
  switch_current_tu(second);
  ASSERT_NE(first->slots[TU_SLOT_NAME_PREFIX], &prefix_var);
  // The slot now addresses a saved copy of the pointer, not the text, hence the extra dereference.
  EXPECT_STREQ(*static_cast<const char**>(first->slots[TU_SLOT_NAME_PREFIX]), "_1_a_c");
  EXPECT_EQ(second->slots[TU_SLOT_NAME_PREFIX], &prefix_var);
  switch_current_tu(first);
  EXPECT_EQ(first->slots[TU_SLOT_NAME_PREFIX], &prefix_var);
  EXPECT_STREQ(prefix_var, "_1_a_c");
  // After a precompiled header replaced the live values the slots point
  // at the globals again.
  first->slots[TU_SLOT_NAME_PREFIX] = nullptr;
  refresh_tu_variable_slots();
  EXPECT_EQ(first->slots[TU_SLOT_NAME_PREFIX], &prefix_var);
}

std::string switch_log;
void log_save(translation_unit*) { switch_log += "S"; }
void log_restore(translation_unit*) { switch_log += "R"; }

TEST_F(TransUnitTest, SwitchActionsRunAfterTheGlobals) {
  register_tu_variable(sizeof counter_var, &counter_var, TU_SLOT_NONE);
  add_tu_switch_actions({log_save, log_restore});
  switch_log.clear();
  translation_unit* first = start_unit();
  translation_unit* second = alloc_translation_unit();
  switch_current_tu(second);
  switch_current_tu(second);
  switch_current_tu(first);
  // Starting the first unit logs nothing because no unit was current. Each real switch adds S then
  // R, and the repeated switch to the second unit adds nothing.
  EXPECT_EQ(switch_log, "SRSR");
}

TEST_F(TransUnitTest, ManagerRegistersItsOwnState) {
  init_tu_manager();
  int count = 0;
  for (tu_variable_entry* v = tu_variables; v; v = v->next) ++count;
  // The count relies on the fixture having emptied the list, since earlier registrations would be
  // counted too.
  EXPECT_EQ(count, 3);
  translation_unit* first = start_unit();
  tu_is_main_unit = 1;
  tu_source_name = "a.c";
  translation_unit* second = alloc_translation_unit();
  switch_current_tu(second);
  tu_is_main_unit = 0;
  tu_source_name = "b.c";
  switch_current_tu(first);
  EXPECT_EQ(tu_is_main_unit, 1);
  EXPECT_STREQ(tu_source_name, "a.c");
  reset_tu_chain();
  EXPECT_EQ(current_tu, nullptr);
  EXPECT_EQ(primary_tu, nullptr);
  EXPECT_EQ(foreign_tu_depth, 0);
}

}  // namespace
