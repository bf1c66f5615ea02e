// Sizes and alignments of types: every complete type carries its size in
// bytes and its alignment. Classes, structures and unions are sized by the
// class layout, which stores into the same two fields.
#pragma once

#include <cstdint>

struct il_type;

// Computes and stores the size and alignment of a type once (a size that
// is still 0, as for void, routines, incomplete classes and unknown-bound
// arrays, is computed again on the next call). A typeref mirrors the type
// it refers to.
void set_type_size_and_alignment(il_type* t);

// Computes an array type's size and alignment. Answers 0 when the array
// is larger than the maximum object size: error 96 unless quiet, and the
// type has become the error type.
int set_array_type_size(il_type* t, int quiet);
// Drops what set_array_type_size keeps of the last array it sized (at the
// start of a translation unit).
void forget_sized_array_chain();

// The size of a pointer to the type and, through alignment, its alignment
// (memory models of microsoft_16 choose near or far pointers).
uint64_t pointer_size_and_alignment_for(const il_type* pointee, uint32_t* alignment);
