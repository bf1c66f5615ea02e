// Virtual functions in C form, in the common C++ ABI's layout: a class's
// virtual table is an array of ptrdiff-sized entries (offset to top, the
// type information, then one function address per slot; a destructor
// fills two: complete object, then deleting), the object's virtual pointer
// holds the address of the first function entry, constructors and
// destructors point it at their class's table, and a virtual call loads
// the function from the table.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct il_base_class;
struct il_constant;

struct il_expr_node;
struct il_routine;
struct il_scope;
struct il_statement;
struct il_type;
struct il_variable;

// Before the members of classes join the file scope: records the tables
// (final overriders by slot) and the key functions of the unit's classes.
void record_virtual_tables(il_scope* file);
// Names the functions the tables hold (as declared: before member
// functions get their "this" parameter).
void name_virtual_table_entries();
// Stops by name when the class's tables have a form the lowering does not
// build (virtual bases, more than one table part).
void check_virtual_table_layout(const il_type* cls);
// The statements that point the virtual pointer of the object at self
// (a pointer to the class) at the class's table; none for a class without
// one.
il_statement* store_virtual_pointer(il_variable* self, il_type* cls);
// The same pointers as static data holds them: each (offset in a complete
// object of the class, the address point of its table part), appended;
// false when they come from a VTT (virtual bases).
bool virtual_pointer_values(il_type* cls, std::vector<std::pair<uint64_t, il_constant*>>* out);
// Classes with virtual bases: their constructors and destructors take the
// table of tables (VTT) of the complete class after "this", and set the
// virtual pointers from it; the complete-object variants pass the
// class's own.
il_type* vtt_parameter_type();
il_expr_node* complete_vtt_address(const il_type* cls);
// The sub-VTT the base's (base-object) constructor and destructor take,
// from the VTT of cls; null when the base has no virtual bases.
il_expr_node* sub_vtt_argument(il_variable* vtt, const il_type* cls, const il_base_class* base);
il_statement* store_virtual_pointers_from_vtt(il_variable* self, il_type* cls, il_variable* vtt);
// A pointer to the base subobject of the object p points to (a from):
// its fixed offset, or through a virtual base the offset the object's
// table holds.
il_expr_node* base_subobject_pointer(il_variable* p, const il_type* from, const il_type* to);
// Where the class's table holds the offset of its virtual base: a byte
// offset from the address point (-12, -16, ...).
int64_t virtual_base_table_offset(const il_type* cls, const il_type* base);
// Whether the way from the class to its base passes a virtual base.
bool class_has_virtual_base_through(const il_type* from, const il_type* to);
// Rewrites a call of virtual function f (operands: callee, object address,
// arguments) into a call through the object's table.
void lower_virtual_call(il_expr_node* call, il_routine* f);
// The call of the deleting destructor (through the table) of the object
// the variable points to.
// deleting false: the complete object destructor's entry instead.
il_expr_node* virtual_deleting_destructor_call(il_variable* pointer, il_routine* destructor, bool deleting = true);
// A virtual destructor defined in this unit gets its deleting variant.
void make_deleting_destructor(il_routine* destructor);
// At the end of the unit: defines the tables this unit owns (those of
// classes whose key function it defines, and local copies of those
// without a key function that it uses).
void define_virtual_tables(il_scope* file);

void reset_virtual_tables();

// The entry at index (-2 offset to top, -1 type information) of the table
// the object of the class at the pointer's address points to.
il_expr_node* object_table_entry(il_expr_node* object_pointer, const il_type* cls, int64_t index);

// Tables and type information objects are arrays of ptrdiff entries:
// offsets, and addresses retyped.
il_type* table_entry_type();
il_constant* table_integer_entry(int64_t value);
il_constant* table_address_entry(il_variable* v, uint64_t offset);
// An external array of count entries in the file scope, declared (the
// caller defines it).
il_variable* declare_table_array(const char* name, uint64_t count);
// Whether another unit defines the class's table (its key function is
// defined elsewhere).
bool class_table_is_elsewhere(const il_type* cls);
