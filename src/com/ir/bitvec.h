// Bit vectors (BV): sets of the optimisers and register allocators, most
// significant bit first within each 32-bit word, with an iteration cursor
// kept inside the vector; and arrays of vectors of one size.
#pragma once

#include <cstddef>
#include <cstdint>

struct BV {
  uint32_t *words;
  int32_t bits;      // -1 after release
  int32_t nwords;    // (bits - 1) / 32 + 1
  int32_t capacity;  // words allocated
  int32_t cursor;    // the last bit returned; -1 before an iteration
  uint32_t cached;   // the rest of the cursor's word not yet returned
};

typedef void *(*BV_Allocator)(size_t bytes);

// In-place vectors (the header is owned by the caller).
void BV_Init(int32_t n, BV *bv, uint32_t fill);
void BV_Init_With(int32_t n, BV *bv, uint32_t fill, BV_Allocator allocator);
void BV_Release(BV *bv);
void BV_Resize(int32_t n, BV *bv, uint32_t fill_new);
// Block vectors (header and words in one allocation).
BV *BV_Create(int32_t n, uint32_t fill);
BV *BV_Alloc_With(int32_t n, BV_Allocator allocator);
void BV_Free(BV *bv);
BV *BV_Reinit(BV *bv, uint32_t fill, int32_t n);
BV *BV_Resize_Block(int32_t n, BV *bv);
void *BV_malloc(size_t bytes);
void BV_mfree(void *p);

inline uint32_t BV_Mask(int32_t i) { return 0x80000000u >> (i & 31); }
inline bool BV_Test(int32_t i, const BV *bv) { return bv->words[i >> 5] & BV_Mask(i); }
void BV_Set(int32_t i, BV *bv);
void BV_Clear(int32_t i, BV *bv);

// Iteration: set cursor -1 and cached 0 (BV_Iter_Start), call BV_Next_Set
// once, then BV_Iter_Next until -1.
inline void BV_Iter_Start(BV *bv) {
  bv->cursor = -1;
  bv->cached = 0;
}
int32_t BV_Next_Set(BV *bv);
int32_t BV_Iter_Next(BV *bv);
int32_t BV_Prev_Set(BV *bv, bool restart);
int32_t BV_Next_Set_From(const BV *bv, int32_t position);

int32_t BV_Count(const BV *bv);
bool BV_Is_Empty(const BV *bv);
bool BV_Is_Full(BV *bv);
bool BV_Equal(const BV *a, const BV *b);
bool BV_Intersects(const BV *a, const BV *b);
int32_t BV_First_Common(const BV *a, const BV *b);
void BV_Assign_Extend(const BV *src, BV *dst);
void BV_Union_Into(BV *dst, BV *src);
void BV_Or(BV *dst, const BV *src);
void BV_Print(const BV *bv, const char *format, ...);

// The valid-bit mask of a vector's last word.
uint32_t BV_Last_Mask(const BV *bv);

struct BV_ARRAY {
  int16_t count;
  int16_t base;
  BV *elems;  // element i (base .. base + count - 1) is elems[i - base]
};
void BV_Array_Create(int count, BV_ARRAY *array, int base, int32_t n, uint32_t fill);
void BV_Array_Create_With(int count, BV_ARRAY *array, int base, int32_t n, uint32_t fill,
                          BV_Allocator allocator);
void BV_Array_Resize(BV_ARRAY *array, int32_t n);
void BV_Array_Free(BV_ARRAY *array);
inline BV *BV_Array_Elem(BV_ARRAY *a, int i) { return &a->elems[i - a->base]; }

struct BV_Stats {
  int64_t made, reinit_reused, reinit_new;
};
const BV_Stats &BV_Statistics();
