// Static initialisers written as assembly data: the front-end constant is
// walked together with the object's type; scalars go through the target
// constant writers, addresses become ".long" lines with symbol names,
// strings ".ascii" lines, bit-fields pass a bit buffer, and every gap is a
// ".space". The target is big-endian.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct ST;
struct il_constant;
struct il_type;
struct il_variable;

// The elements of an array's aggregate constant as (index, constant) in
// index order, designators and repeats applied (a later element at the
// same place replaces the earlier one); *end is one past the highest index.
using array_slots = std::vector<std::pair<uint64_t, il_constant*>>;
array_slots array_elements(il_constant* c, uint64_t* end);

void emit_initializer(il_constant* c, il_type* t, ST* object);
// Clears the extra-byte counter, writes, adds the extra bytes (beyond the
// type's size: an unsized trailing array) to *total when given and
// answers them.
int32_t Emit_Initializer_Counted(ST* object, il_type* t, il_constant* c, int32_t* total);

// The bit buffer.
void Bitbuf_Reset(int64_t base_bit);
void Bitbuf_Set(int64_t bit_position, int bit);
int32_t Bitbuf_Flush(bool round_up);

void Record_Forward_Static_Name(il_variable* v, const char* name);
const char* Find_Forward_Static_Name(il_variable* v);
// An unnamed static (a compound literal at file scope) whose address was
// written before the object itself, by the name given it then; null when
// none is left. Each is answered once.
il_variable* Next_Forward_Unnamed_Static();

// Vector constants: the four big-endian words (answers the element class,
// 0 when the constant is not such a vector) and the 16 (or 8) bytes.
int Vector_Constant_Words(const il_constant* c, uint32_t words[4], int* size);
int Vector_Constant_Bytes(const il_constant* c, unsigned char* bytes);

// Forgets the unit's names and counters (end of file, tests).
void reset_static_init();

// An aggregate initialiser of a member or element given after an earlier
// one for the same object: one list in which the later overrides only what
// it names (the later one alone when either is no aggregate).
il_constant* join_partial_inits(il_constant* earlier, il_constant* later, il_type* type);
