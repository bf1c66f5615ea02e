// Virtual functions: overriding (found by name and parameter types in every
// base, covariant returns, "override" and "final"), virtual-table slots,
// pure virtual functions and abstract classes.
#pragma once

#include <cstdint>
#include <vector>

struct il_routine;
struct il_type;
struct source_position;

// il_routine::routine_flags[17] (the low bits hold the special-member
// marks of implicit_members.h).
enum : uint8_t {
  rf17_final = 0x10,
  rf17_overrides = 0x20,      // overrides a base class function
  rf17_override_written = 0x40,
  rf17_friend_with_defaults = 0x08,  // first declared as a friend with default arguments
};

// Virt-specifiers after a member function declarator.
enum : uint8_t {
  vs_override = 0x01,
  vs_final = 0x02,
};
// Reads the contextual "override" and "final" after a member function's
// declarator (C++11; a message before it).
uint8_t scan_virt_specifiers();
// At "=" followed by the literal 0 (a pure specifier): consumes both and
// answers true; otherwise consumes nothing.
bool scan_pure_specifier();

// A member function F declared in class C: the functions of the bases that
// it overrides are recorded, the return types checked, F made virtual when
// it overrides something or "virtual" was written.
void check_virtual_override(il_routine* f, il_type* cls, bool virtual_written, uint8_t virt_specifiers,
                            bool pure, const source_position* pos);
// At class completion, before the layout: slots, the abstract flag.
void finish_class_virtuals(il_type* cls);

bool class_is_abstract(const il_type* cls);
// An abstract class type used where an object is needed: the message (323
// object, 324 return, 605 parameter, 606 array, 390 cast) with the pure
// virtual functions as supplementary lines. Answers whether it was.
bool check_abstract_class_type(const il_type* type, int message, const source_position* pos);

// The number of virtual-table slots of a class, and its primary virtual
// table: entry i is the final overrider of slot i (a destructor fills two).
int virtual_slot_count(const il_type* cls);
std::vector<il_routine*> primary_virtual_table(const il_type* cls);
// The final overrider in class cls of a virtual function of one of its bases.
il_routine* final_overrider(const il_type* cls, il_routine* f);
