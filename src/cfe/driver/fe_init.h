// Front-end start-up: the four fixed lists through which every front-end
// module is set up (early, one-time, reset, per unit), the opening of a
// unit's primary source, the preprocessing output, the registration of
// module state for precompiled headers and the registry of callbacks that
// records refer to by slot number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// 1 from the reset list until the hand-over to the back end.
extern int compilation_active;
// ctime's text of the moment of the last reset.
constexpr size_t COMPILATION_DATE_TEXT_SIZE = 128;
extern char compilation_date_text[COMPILATION_DATE_TEXT_SIZE];
// The preprocessing output stream, when one is open.
extern FILE* preprocessing_output;

// The four lists.
void init_front_end_early();     // before the command line is read
void init_front_end_modules();   // once, after the command line
void reset_front_end_modules();  // before each unit named on the command line
void init_front_end_for_tu();    // for every unit

// Tells the observer each step of a list as it runs (tests; null: none).
void set_fe_list_observer(void (*observer)(const char* list, const char* step));

// Clears the current token position and the current error position.
void clear_current_positions();

void open_primary_source();
void open_primary_source_for_pch();
void open_preprocessing_output();

// A module's state variables for precompiled headers. A list ends with a
// row whose address is null; a row of size 0 is skipped; an indirect row's
// variable holds a pointer and the bytes saved are the size bytes it
// points to.
struct pch_variable_row {
  void* address;
  uint32_t size;
  uint8_t indirect;
};
constexpr int PCH_VARIABLE_LISTS = 73;
// Appends the list; answers the new count. Only while precompiled headers
// are enabled, at most 73 lists.
int register_pch_variables(const pch_variable_row* list);
int pch_variable_list_count();
void clear_pch_variable_lists();
// Every registered row's bytes in registration order. Reading answers
// false on a short read (the caller reports the invalid file).
bool write_pch_module_variables(FILE* stream);
bool read_pch_module_variables(FILE* stream);

// The callback registry. Records keep a slot number instead of a routine
// address so that they survive a precompiled header. Slot 0 is empty.
constexpr int CALLBACK_SLOTS = 48;
enum callback_slot : int {
  CB_NONE = 0,
  CB_STRING_HASH_33 = 3,
  CB_IDENTITY = 47,
};
using fe_callback = void (*)();
// A module fills its slots from its one-time set-up; a slot is filled once.
void register_callback(int slot, fe_callback routine);
// The routine of a slot, or null for an empty slot or one out of range.
fe_callback callback_at(int slot);
template <typename Fn>
Fn callback_as(int slot) {
  return reinterpret_cast<Fn>(callback_at(slot));
}

// Answers its argument.
void* identity_callback(void* value);
