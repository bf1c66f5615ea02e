/*
 * Checks the start-up machinery of the front end: the callback slots, the lists of variables saved
 * in a precompiled header, and the order of the initialization steps. Variable lists are
 * registered first, then written to a file and read back in registration order. The callback
 * slots, variable lists and step observer are process-wide state, so tests that fill the lists
 * clear them before and after.
 */
#include "cfe/driver/fe_init.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/driver/trans_unit.h"

namespace {

TEST(CallbackRegistryTest, FixedSlotsAndRangeChecks) {
  auto hash = callback_as<uint32_t (*)(const char*)>(CB_STRING_HASH_33);
  ASSERT_NE(hash, nullptr);
  EXPECT_EQ(hash(""), 0u);
  EXPECT_EQ(hash("a"), 97u);
  // By hand: 'a' is 97 and 'b' is 98, so "ab" gives 97 * 33 + 98 = 3299.
  EXPECT_EQ(hash("ab"), 97u * 33 + 98);
  auto identity = callback_as<void* (*)(void*)>(CB_IDENTITY);
  int x;
  EXPECT_EQ(identity(&x), &x);
  // Slot numbers may come from a file: out of range answers nothing.
  EXPECT_EQ(callback_at(CB_NONE), nullptr);
  EXPECT_EQ(callback_at(-1), nullptr);
  EXPECT_EQ(callback_at(CALLBACK_SLOTS), nullptr);
  EXPECT_EQ(callback_at(5), nullptr);
}

void some_callback() {}
void other_callback() {}

TEST(CallbackRegistryTest, ModulesFillTheirSlotsOnce) {
  register_callback(6, some_callback);
  EXPECT_EQ(callback_at(6), some_callback);
  register_callback(6, some_callback);  // the same routine again is harmless
  // Putting a different routine into a filled slot ends the process, so two modules cannot quietly
  // share a number.
  EXPECT_DEATH(register_callback(6, other_callback), "");
  EXPECT_DEATH(register_callback(CALLBACK_SLOTS, other_callback), "");
}

struct indirect_data {
  unsigned char bytes[16];
};

TEST(PchVariablesTest, RowsAreWrittenAndReadInOrder) {
  clear_pch_variable_lists();
  int a = 0x01020304;
  int skipped = 77;
  indirect_data target{};
  for (int i = 0; i < 16; ++i) target.bytes[i] = static_cast<unsigned char>(i + 1);
  indirect_data* pointer = &target;
  short b = 5;
  // A null address ends the list. A row of size 0 transfers nothing, and a last field of 1 makes
  // the row stand for the bytes its pointer variable points to.
  const pch_variable_row first[] = {{&a, sizeof a, 0}, {&skipped, 0, 0}, {&pointer, 16, 1}, {nullptr, 0, 0}};
  const pch_variable_row second[] = {{&b, sizeof b, 0}, {nullptr, 0, 0}};
  // Registration returns the number of lists held so far.
  EXPECT_EQ(register_pch_variables(first), 1);
  EXPECT_EQ(register_pch_variables(second), 2);

  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(write_pch_module_variables(f));
  // With a 4-byte int and a 2-byte short that is 4 + 16 + 2 = 22 bytes.
  EXPECT_EQ(std::ftell(f), static_cast<long>(sizeof a + 16 + sizeof b));  // the pointed-to bytes, not the pointer

  // The variables are wiped so that the values checked below can have come from the file alone.
  // The pointer itself is left as it is, because reading fills the bytes behind it.
  a = 0;
  skipped = 0;
  std::memset(target.bytes, 0, 16);
  b = 0;
  std::rewind(f);
  ASSERT_TRUE(read_pch_module_variables(f));
  EXPECT_EQ(a, 0x01020304);
  // Still 0 and not the 77 it held when the file was written, because its row has size 0.
  EXPECT_EQ(skipped, 0);
  EXPECT_EQ(target.bytes[15], 16);
  EXPECT_EQ(b, 5);

  // A file that ends early is refused.
  FILE* short_file = std::tmpfile();
  // Two bytes cannot fill the first row, which needs sizeof a.
  std::fputs("xy", short_file);
  std::rewind(short_file);
  EXPECT_FALSE(read_pch_module_variables(short_file));
  std::fclose(short_file);
  std::fclose(f);
  clear_pch_variable_lists();
  EXPECT_EQ(pch_variable_list_count(), 0);
}

TEST(PchVariablesTest, AtMost73Lists) {
  clear_pch_variable_lists();
  static const pch_variable_row empty[] = {{nullptr, 0, 0}};
  for (int i = 0; i < PCH_VARIABLE_LISTS; ++i) register_pch_variables(empty);
  // The table is full at this point, so one more list ends the process, even an empty one.
  EXPECT_DEATH(register_pch_variables(empty), "");
  clear_pch_variable_lists();
}

// The observer is a plain function pointer and cannot capture anything, so the steps are gathered
// in a global that the test empties first.
std::vector<std::string> steps_seen;
void record_step(const char* list, const char* step) { steps_seen.push_back(std::string(list) + ": " + step); }

TEST(FrontEndListsTest, ListsRunTheirStepsInOrder) {
  steps_seen.clear();
  set_fe_list_observer(record_step);
  init_front_end_early();
  init_front_end_modules();
  reset_front_end_modules();
  set_fe_list_observer(nullptr);
  const std::vector<std::string> expected = {
      "early: memory regions",
      "early: host environment",
      "early: option defaults",
      "early: target description",
      "early: diagnostics",
      "early: precompiled headers",
      "early: translation units",
      "one-time: positions",
      "one-time: multibyte locale",
      "one-time: target description",
      "one-time: host environment",
      "one-time: declarations",
      "one-time: diagnostics",
      "one-time: operand layer",
      "one-time: IL display",
      "one-time: IL entries",
      "one-time: IL module",
      "one-time: IL dump",
      "one-time: line map",
      "one-time: types and layout",
      "one-time: lexer",
      "one-time: operator names",
      "one-time: memory regions",
      "one-time: directives",
      "one-time: pragmas",
      "one-time: symbol table",
      "one-time: translation units",
      "reset: compilation date",
      "reset: diagnostics",
      "reset: memory regions",
      "reset: line map",
      "reset: host environment",
      "reset: IL display",
      "reset: IL entries",
      "reset: IL walkers",
      "reset: lexer",
      "reset: types and layout",
      "reset: operand layer",
      "reset: directives",
      "reset: target description",
      "reset: target integers",
      "reset: preprocessing output",
  };
  EXPECT_EQ(steps_seen, expected);
  // The one-time list registered the unit manager's own state.
  EXPECT_NE(tu_variables, nullptr);
  // The reset took the date in ctime's form and started the compilation.
  EXPECT_EQ(compilation_active, 1);
  size_t len = std::strlen(compilation_date_text);
  // The ctime form has 24 characters and a closing newline.
  ASSERT_EQ(len, 25u);
  EXPECT_EQ(compilation_date_text[len - 1], '\n');
  clear_tu_manager();
}

}  // namespace
