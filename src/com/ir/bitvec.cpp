/*
 * Sets of bits packed into 32-bit words, bit 0 being the most significant bit of word 0. Storage
 * has two forms that must not be mixed: a caller's BV with separately allocated words (BV_Init,
 * BV_Resize, BV_Release), or one block holding header and words (BV_Create, BV_Reinit,
 * BV_Resize_Block, BV_Free). Bits of the last word past the length may hold anything, so readers
 * have to mask them. Forward scans keep their place in cursor and cached, which BV_Set and
 * BV_Clear keep in step.
 */
#include "com/ir/bitvec.h"

#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/trace.h"

namespace {

void site(int line) { SET_ERROR_SITE("bitvec", line); }

BV_Stats stats;

// Rounds up: 32 bits take 1 word and 33 take 2. For n of 0 the division truncates toward zero, so
// an empty vector still has one word.
int32_t words_for(int32_t n) { return (n - 1) / 32 + 1; }

// Head mask of k: the k + 1 most significant bits.
uint32_t head_mask(int k) { return k >= 31 ? 0xffffffffu : ~(0xffffffffu >> (k + 1)); }
// Tail mask of k: bits k .. 31 counted from the most significant bit.
uint32_t tail_mask(int k) { return 0xffffffffu >> k; }

uint32_t word_at(const BV *bv, int32_t w) {
  uint32_t x = bv->words[w];
  if (w == bv->nwords - 1) x &= BV_Last_Mask(bv);
  return x;
}

void fill_words(uint32_t *w, int32_t n, uint32_t fill) {
  for (int32_t i = 0; i < n; ++i) w[i] = fill;
}

}  // namespace

uint32_t BV_Last_Mask(const BV *bv) { return bv->bits <= 0 ? 0 : head_mask((bv->bits - 1) % 32); }

const BV_Stats &BV_Statistics() { return stats; }

void *BV_malloc(size_t bytes) {
  void *p = mem_heap_alloc(bytes ? bytes : 4);
  if (!p) {
    site(__LINE__);
    Fatal_Error("BV_malloc: out of memory");
  }
  return p;
}

void BV_mfree(void *p) { mem_heap_free(p); }

void BV_Init_With(int32_t n, BV *bv, uint32_t fill, BV_Allocator allocator) {
  bv->bits = n;
  bv->nwords = bv->capacity = words_for(n);
  // Cursor 0 does not start a full scan, since BV_Next_Set would go on from word 1; that needs
  // cursor -1 with cached 0.
  bv->cursor = 0;
  bv->cached = 0;
  bv->words = (uint32_t *)allocator(sizeof(uint32_t) * (size_t)bv->nwords);
  fill_words(bv->words, bv->nwords, fill);
  ++stats.made;
}

void BV_Init(int32_t n, BV *bv, uint32_t fill) { BV_Init_With(n, bv, fill, BV_malloc); }

void BV_Release(BV *bv) {
  if (bv->words) BV_mfree(bv->words);
  bv->words = nullptr;
  bv->bits = -1;
  bv->nwords = 0;
}

namespace {
BV *make_block(int32_t n, uint32_t fill, BV_Allocator allocator) {
  int32_t nw = words_for(n);
  char *mem = (char *)allocator(sizeof(BV) + sizeof(uint32_t) * (size_t)nw);
  BV *bv = (BV *)mem;
  // The words lie just past the header in the same allocation, so one free returns both, and
  // BV_Release, which frees words by itself, must not be used on a block.
  bv->words = (uint32_t *)(mem + sizeof(BV));
  bv->bits = n;
  bv->nwords = bv->capacity = nw;
  bv->cursor = 0;
  bv->cached = 0;
  fill_words(bv->words, nw, fill);
  ++stats.made;
  return bv;
}
}  // namespace

BV *BV_Create(int32_t n, uint32_t fill) { return make_block(n, fill, BV_malloc); }
BV *BV_Alloc_With(int32_t n, BV_Allocator allocator) { return make_block(n, 0, allocator); }
void BV_Free(BV *bv) { BV_mfree(bv); }

// May free bv and answer another block, so callers must go on with the returned pointer. The old
// contents are lost either way.
BV *BV_Reinit(BV *bv, uint32_t fill, int32_t n) {
  if (bv && bv->capacity >= words_for(n)) {
    bv->cursor = 0;
    bv->cached = 0;
    bv->bits = n;
    bv->nwords = words_for(n);
    fill_words(bv->words, bv->nwords, fill);
    ++stats.reinit_reused;
    return bv;
  }
  if (bv) BV_Free(bv);
  ++stats.reinit_new;
  return BV_Create(n, fill);
}

void BV_Resize(int32_t n, BV *bv, uint32_t fill_new) {
  int32_t nw = words_for(n);
  if (n > bv->bits && bv->bits > 0) {
    // The unused tail of the old last word is about to become live, so it takes the fill first.
    // Growing from 40 to 50 bits stays within two words, and this step alone sets bits 40 to 49.
    uint32_t m = BV_Last_Mask(bv);
    uint32_t &last = bv->words[bv->nwords - 1];
    last = (last & m) | (fill_new & ~m);
  }
  if (nw != bv->nwords && n > bv->bits) {
    uint32_t *old = bv->words;
    int32_t old_nw = bv->nwords;
    // Fills the whole new array before the old words are copied over its front, so just the added
    // words keep fill_new.
    BV_Init(n, bv, fill_new);
    if (old) {
      std::memcpy(bv->words, old, sizeof(uint32_t) * (size_t)old_nw);
      BV_mfree(old);
    }
    bv->cursor = 0;
    bv->cached = 0;
    return;
  }
  bv->bits = n;
  bv->nwords = nw;
}

BV *BV_Resize_Block(int32_t n, BV *bv) {
  int32_t nw = words_for(n);
  if (nw > bv->capacity) {
    BV *c = BV_Create(n, 0);
    int32_t keep = bv->nwords;
    std::memcpy(c->words, bv->words, sizeof(uint32_t) * (size_t)keep);
    if (bv->bits > 0 && n > bv->bits) c->words[keep - 1] &= BV_Last_Mask(bv);
    BV_Free(bv);
    return c;
  }
  if (n > bv->bits && bv->bits > 0) {
    bv->words[bv->nwords - 1] &= BV_Last_Mask(bv);
    // The block may once have been longer, so words taken back into use can hold stale bits.
    for (int32_t i = bv->nwords; i < nw; ++i) bv->words[i] = 0;
  }
  bv->bits = n;
  bv->nwords = nw;
  return bv;
}

void BV_Set(int32_t i, BV *bv) {
  bv->words[i >> 5] |= BV_Mask(i);
  // A bit ahead of the cursor in its own word must also enter cached, or a running BV_Iter_Next
  // would miss it. With the cursor at 34, setting 40 updates cached; setting 33 or 70 does not.
  if (bv->cursor >= 0 && (bv->cursor >> 5) == (i >> 5) && bv->cursor < i) bv->cached |= BV_Mask(i);
}

void BV_Clear(int32_t i, BV *bv) {
  bv->words[i >> 5] &= ~BV_Mask(i);
  if (bv->cursor >= 0 && (bv->cursor >> 5) == (i >> 5) && bv->cursor < i) bv->cached &= ~BV_Mask(i);
}

int32_t BV_Next_Set(BV *bv) {
  // Goes to the start of the next word: cursor 5 gives 32 and -1 gives 0. The rest of the current
  // word is left to cached, which BV_Iter_Next drains first.
  int32_t start = ((bv->cursor + 32) / 32) * 32;
  if (bv->cursor < -1) start = 0;
  if (start >= bv->bits) return -1;
  for (int32_t w = start >> 5; w < bv->nwords; ++w) {
    uint32_t x = word_at(bv, w);
    if (x) {
      int d = std::countl_zero(x);
      bv->cached = x & ~(0x80000000u >> d);
      bv->cursor = w * 32 + d;
      return bv->cursor;
    }
  }
  bv->cursor = bv->bits;
  return -1;
}

int32_t BV_Iter_Next(BV *bv) {
  if (bv->cached) {
    int d = std::countl_zero(bv->cached);
    bv->cached &= ~(0x80000000u >> d);
    bv->cursor = (bv->cursor & ~31) + d;
    return bv->cursor;
  }
  return BV_Next_Set(bv);
}

int32_t BV_Prev_Set(BV *bv, bool restart) {
  if (restart) bv->cursor = bv->bits - 1;
  if (bv->cursor < 0) return -1;
  int32_t w = bv->cursor >> 5;
  uint32_t x = bv->words[w] & head_mask(bv->cursor & 31);
  while (!x) {
    if (--w < 0) {
      bv->cursor = -1;
      return -1;
    }
    x = bv->words[w];
  }
  int32_t ans = w * 32 + 31 - std::countr_zero(x);
  // Here the cursor is the next position to examine, one below the answer, and cached is not
  // maintained, so backward and forward scans of one vector cannot be interleaved.
  bv->cursor = ans - 1;
  return ans;
}

int32_t BV_Next_Set_From(const BV *bv, int32_t p) {
  if (p < 0 || p >= bv->bits) return -1;
  int32_t w = p >> 5;
  uint32_t x = word_at(bv, w) & tail_mask(p & 31);
  for (;;) {
    if (x) return w * 32 + std::countl_zero(x);
    if (++w >= bv->nwords) return -1;
    x = word_at(bv, w);
  }
}

int32_t BV_Count(const BV *bv) {
  int32_t c = 0;
  for (int32_t w = 0; w < bv->nwords; ++w) c += std::popcount(word_at(bv, w));
  return c;
}

bool BV_Is_Empty(const BV *bv) {
  for (int32_t w = 0; w < bv->nwords; ++w)
    if (word_at(bv, w)) return false;
  return true;
}

bool BV_Is_Full(BV *bv) {
  // Sets the unused tail bits so that the last word can be compared whole. This writes to the
  // vector, though its members stay the same.
  if (bv->bits % 32) bv->words[bv->nwords - 1] |= ~BV_Last_Mask(bv);
  for (int32_t w = 0; w < bv->nwords; ++w)
    if (bv->words[w] != 0xffffffffu) return false;
  return true;
}

// The length of b decides: a needs at least as many words, and its bits past the end of b are
// ignored.
bool BV_Equal(const BV *a, const BV *b) {
  for (int32_t w = 0; w + 1 < b->nwords; ++w)
    if (a->words[w] != b->words[w]) return false;
  uint32_t m = BV_Last_Mask(b);
  return (a->words[b->nwords - 1] & m) == (b->words[b->nwords - 1] & m);
}

bool BV_Intersects(const BV *a, const BV *b) {
  for (int32_t w = 0; w < b->nwords; ++w) {
    uint32_t x = a->words[w] & b->words[w];
    if (w == b->nwords - 1) x &= BV_Last_Mask(b);
    if (x) return true;
  }
  return false;
}

int32_t BV_First_Common(const BV *a, const BV *b) {
  for (int32_t w = 0; w < b->nwords; ++w) {
    uint32_t x = a->words[w] & b->words[w];
    if (w == b->nwords - 1) x &= BV_Last_Mask(b);
    if (x) return w * 32 + std::countl_zero(x);
  }
  return -1;
}

void BV_Assign_Extend(const BV *src, BV *dst) {
  if (dst->bits < src->bits) {
    site(__LINE__);
    Internal_Error("BV_Assign_Extend: bitvector 1 shorter than bitvector 2: %d < %d", dst->bits, src->bits);
  }
  std::memcpy(dst->words, src->words, sizeof(uint32_t) * (size_t)src->nwords);
  if (src->bits < dst->bits) {
    for (int32_t w = src->nwords; w < dst->nwords; ++w) dst->words[w] = 0;
    // Stray tail bits copied from src would count as members of the longer dst.
    if (src->bits % 32) dst->words[src->nwords - 1] &= BV_Last_Mask(src);
  }
}

// dst needs at least as many words as src. A shorter src has its own tail cleared in place, where
// BV_Or masks a copy and also accepts a longer src.
void BV_Union_Into(BV *dst, BV *src) {
  if (src->bits < dst->bits) src->words[src->nwords - 1] &= BV_Last_Mask(src);
  for (int32_t w = 0; w < src->nwords; ++w) dst->words[w] |= src->words[w];
}

void BV_Or(BV *dst, const BV *src) {
  int32_t n = dst->nwords < src->nwords ? dst->nwords : src->nwords;
  dst->words[dst->nwords - 1] &= BV_Last_Mask(dst);
  for (int32_t w = 0; w < n; ++w) {
    uint32_t x = src->words[w];
    if (w == src->nwords - 1) x &= BV_Last_Mask(src);
    dst->words[w] |= x;
  }
}

void BV_Print(const BV *bv, const char *format, ...) {
  std::FILE *f = trace_file ? trace_file : stdout;
  va_list ap;
  va_start(ap, format);
  std::vfprintf(f, format, ap);
  va_end(ap);
  if (!bv) {
    std::fputs(" NULL bitvector passed\n", f);
    return;
  }
  const bool detail = Query_Trace_Flag(-6, 144) != 0;
  int32_t count = BV_Count(bv);
  if (detail) {
    std::fprintf(f, " (%d bits in bitvector)", bv->bits);
    std::fprintf(f, " <%d bit%s set>", count, count == 1 ? "" : "s");
    std::fputs("\n", f);
  }
  // When more than half are set, the absent bits are listed instead: 98 of 100 set prints ~{ and
  // the two missing numbers.
  const bool complement = count > bv->bits / 2;
  std::fputs(complement ? " ~{" : " {", f);
  const char *sep = "";
  for (int32_t w = 0; w < bv->nwords; ++w) {
    uint32_t x = word_at(bv, w);
    if (complement) x = ~x & (w == bv->nwords - 1 ? BV_Last_Mask(bv) : 0xffffffffu);
    if (x == 0xffffffffu) {
      std::fprintf(f, "%s%ld..%ld", sep, (long)w * 32, (long)w * 32 + 31);
      sep = ",";
      continue;
    }
    for (int b = 0; b < 32; ++b)
      if (x & (0x80000000u >> b)) {
        std::fprintf(f, "%s%ld", sep, (long)w * 32 + b);
        sep = ",";
      }
  }
  std::fputs("}\n", f);
  if (detail) {
    for (int32_t w = 0; w < bv->nwords; ++w)
      std::fprintf(f, "%s%ld:%08x", w ? "  " : "", (long)w, word_at(bv, w));
    std::fputs("\n", f);
  }
}

void BV_Array_Create_With(int count, BV_ARRAY *array, int base, int32_t n, uint32_t fill,
                          BV_Allocator allocator) {
  array->count = (int16_t)count;
  array->base = (int16_t)base;
  array->elems = (BV *)allocator(sizeof(BV) * (size_t)(count > 0 ? count : 1));
  for (int i = 0; i < count; ++i) BV_Init_With(n, &array->elems[i], fill, allocator);
}

void BV_Array_Create(int count, BV_ARRAY *array, int base, int32_t n, uint32_t fill) {
  BV_Array_Create_With(count, array, base, n, fill, BV_malloc);
}

void BV_Array_Resize(BV_ARRAY *array, int32_t n) {
  for (int i = 0; i < array->count; ++i) BV_Resize(n, &array->elems[i], 0);
}

void BV_Array_Free(BV_ARRAY *array) {
  // Each element owns its words, which must be freed while the header array still exists. Both go
  // back through BV_mfree, so they must have come from BV_malloc.
  for (int i = 0; i < array->count; ++i) BV_Release(&array->elems[i]);
  BV_mfree(array->elems);
  array->elems = nullptr;
  array->count = 0;
}
