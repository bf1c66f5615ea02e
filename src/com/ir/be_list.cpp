/*
 * Keeps singly linked lists whose links are carved from large heap blocks, and provides arrays of
 * such lists and sparse arrays tracked by a bit vector. A new link comes from free_list, or from a
 * fresh block of list_malloc when that is empty; removed links go back to free_list. The blocks
 * hang on PU().list_blocks and list_release_blocks frees them together, after which no earlier
 * list may be touched. A list ends at the address of one shared end_marker, while the free list
 * ends at null. Removal moves a cursor off the link it frees, so a list may be changed during its
 * own iteration.
 */
#include "com/ir/be_list.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/ir/pu_ir.h"
#include "com/driver/trace.h"

// A block of links: a header {own address, next block} and the links.
struct List_Block {
  // The pointer list_release_blocks hands to mem_heap_free.
  List_Block *self;
  List_Block *next;
  LIST_LINK links[2043];
};

namespace {

void site(int line) { SET_ERROR_SITE("be_list", line); }

// Shared by all lists, so it must not be written; loops recognise it by its address, not by its
// value.
LIST_LINK end_marker{0x0fffffff, nullptr};
LIST_LINK *free_list;
constexpr LIST_VAL FREE_VALUE = 0x0fffffff;

// The link already ends a list, so appending needs no more; callers that insert elsewhere
// overwrite next.
LIST_LINK *new_link(LIST_VAL value) {
  LIST_LINK *l = free_list;
  if (l) free_list = l->next;
  else l = list_malloc();
  l->value = value;
  l->next = &end_marker;
  return l;
}

// Called before a link is taken, so the length check comes before the list changes. Each call must
// be followed by linking exactly one link.
void grow(LIST *list) {
  if (list->length >= LIST_MAX_LENGTH) {
    site(__LINE__);
    Internal_Error("Out of List len");
  }
  ++list->length;
}

// Overwrites next, so a caller must have read the successor before.
void release_link(LIST_LINK *l) {
  l->value = FREE_VALUE;
  l->next = free_list;
  free_list = l;
}

bool cursor_idle(const LIST *list) { return list->cursor == nullptr || list->cursor == &end_marker; }

// Appends `l` after the last link; an idle cursor of a non-empty list moves
// to the new link so that a finished iteration sees it.
void link_at_end(LIST *list, LIST_LINK *l) {
  if (list->first == &end_marker) {
    list->first = list->last = l;
    return;
  }
  list->last->next = l;
  list->last = l;
  if (cursor_idle(list)) list->cursor = l;
}

void unlink_after(LIST *list, LIST_LINK *prev, LIST_LINK *l) {
  // A null prev means that l is the first link.
  if (prev) prev->next = l->next;
  else list->first = l->next;
  // When the only link goes, last becomes null again, as list_init left it.
  if (list->last == l) list->last = prev;
  // This must come before release_link, which redirects l->next into the free list.
  if (list->cursor == l) list->cursor = l->next;
  --list->length;
  release_link(l);
}

}  // namespace

LIST_LINK *List_End() { return &end_marker; }

void list_init(LIST *list) {
  list->cursor = nullptr;
  list->first = &end_marker;
  list->length = 0;
  list->last = nullptr;
}

// Makes a block of 2043 links, puts 2042 on the free list and returns the remaining one, ready to
// end a list.
LIST_LINK *list_malloc() {
  List_Block *b = (List_Block *)mem_heap_alloc(sizeof(List_Block));
  if (!b) {
    site(__LINE__);
    Fatal_Error("list_malloc: out of memory");
  }
  b->self = b;
  b->next = PU().list_blocks;
  PU().list_blocks = b;
  constexpr int N = 2043;
  for (int i = 0; i < N - 1; ++i) {
    b->links[i].value = FREE_VALUE;
    b->links[i].next = i + 1 < N - 1 ? &b->links[i + 1] : nullptr;
  }
  // Whatever the free list still held is kept behind the new links.
  b->links[N - 2].next = free_list;
  free_list = &b->links[0];
  LIST_LINK *last = &b->links[N - 1];
  last->next = &end_marker;
  return last;
}

void list_release_blocks() {
  List_Block *b = PU().list_blocks;
  while (b) {
    List_Block *n = b->next;
    mem_heap_free(b->self);
    b = n;
  }
  PU().list_blocks = nullptr;
  // The free links lived in the blocks just freed, so the list of them must go too.
  free_list = nullptr;
}

// The cursor is left alone, so an iteration under way does not visit the new link.
LIST_LINK *list_push(LIST *list, LIST_VAL value) {
  grow(list);
  LIST_LINK *l = new_link(value);
  l->next = list->first;
  if (list->first == &end_marker) list->last = l;
  list->first = l;
  return l;
}

void list_append(LIST *list, LIST_VAL value) {
  grow(list);
  link_at_end(list, new_link(value));
}

int list_member(const LIST *list, LIST_VAL value) {
  for (LIST_LINK *l = list->first; l != &end_marker; l = l->next)
    if (l->value == value) return 1;
  return 0;
}

// Scans the whole list first, so filling a list of n distinct values this way takes time in n
// squared.
int list_add_unique(LIST *list, LIST_VAL value) {
  if (list_member(list, value)) return 0;
  list_append(list, value);
  return 1;
}

// The list must already be in ascending order. Inserting 5 into 3, 7 stops at 7 with prev on 3 and
// links between them.
int list_insert_sorted_unique(LIST_VAL value, LIST *list) {
  LIST_LINK *prev = nullptr;
  LIST_LINK *l = list->first;
  while (l != &end_marker && l->value < value) {
    prev = l;
    l = l->next;
  }
  if (l != &end_marker && l->value == value) return 0;
  // The end case goes through list_append, which also updates last. An insertion before an
  // existing link leaves last as it is.
  if (l == &end_marker) {
    list_append(list, value);
    return 1;
  }
  grow(list);
  LIST_LINK *n = new_link(value);
  n->next = l;
  if (prev) prev->next = n;
  else list->first = n;
  return 1;
}

// Removes the first occurrence only; duplicates further on stay.
int list_remove(LIST *list, LIST_VAL value) {
  LIST_LINK *prev = nullptr;
  for (LIST_LINK *l = list->first; l != &end_marker; prev = l, l = l->next)
    if (l->value == value) {
      unlink_after(list, prev, l);
      return 1;
    }
  return 0;
}

// Since list_next has already stepped on, the link before the cursor is the one it returned last:
// this removes the current element of an iteration. It works for the final element too, whose next
// is the end marker the cursor then holds. A cursor still on the first link gives 0.
int list_remove_before_cursor(LIST *list) {
  if (!list->cursor || list->first == &end_marker) return 0;
  LIST_LINK *prev = nullptr;
  for (LIST_LINK *l = list->first; l != &end_marker; prev = l, l = l->next)
    if (l->next == list->cursor) {
      unlink_after(list, prev, l);
      return 1;
    }
  return 0;
}

void list_clear(LIST *list) {
  if (list->first != &end_marker) {
    LIST_LINK *last = list->first;
    for (;;) {
      last->value = FREE_VALUE;
      if (last->next == &end_marker) break;
      last = last->next;
    }
    // The whole chain is spliced onto the free list at once, which needs its last link; the loop
    // above finds it while marking the values.
    last->next = free_list;
    free_list = list->first;
  }
  list_init(list);
}

void list_start(LIST *list) { list->cursor = list->first; }

bool list_next(LIST *list, LIST_VAL *value) {
  if (!list->cursor || list->cursor == &end_marker) return false;
  *value = list->cursor->value;
  // The cursor moves on before the caller uses the value, so the caller may remove that link.
  list->cursor = list->cursor->next;
  return true;
}

void list_print(const LIST *list, const char *format, ...) {
  std::FILE *f = trace_file ? trace_file : stdout;
  va_list ap;
  va_start(ap, format);
  std::vfprintf(f, format, ap);
  va_end(ap);
  std::fputs("\n", f);
  for (LIST_LINK *l = list->first; l != &end_marker; l = l->next) std::fprintf(f, " %ld", (long)l->value);
  std::fputs("\n", f);
}

void ARY_Init_List(int32_t count, ARY_LIST *ary) {
  ary->lists = (LIST *)mem_heap_alloc(sizeof(LIST) * (size_t)(count > 0 ? count : 1));
  if (!ary->lists) {
    site(__LINE__);
    Fatal_Error("ARY_Init_List: out of memory");
  }
  ary->count = count;
  for (int32_t i = 0; i < count; ++i) list_init(&ary->lists[i]);
}

void ARY_Change_Size(int32_t n, ARY_LIST *ary) {
  if (ary->count >= n) return;
  LIST *lists = (LIST *)mem_heap_alloc(sizeof(LIST) * (size_t)n);
  if (!lists) {
    site(__LINE__);
    Fatal_Error("ARY_Change_Size: out of memory");
  }
  // Copying the heads is enough: links point to each other or to the end marker, not back to the
  // LIST.
  for (int32_t i = 0; i < ary->count; ++i) lists[i] = ary->lists[i];
  for (int32_t i = ary->count; i < n; ++i) list_init(&lists[i]);
  mem_heap_free(ary->lists);
  ary->lists = lists;
  ary->count = n;
}

// Must run before list_release_blocks, since clearing a list writes to its links.
void ARY_Free_List(ARY_LIST *ary) {
  for (int32_t i = ary->count; i-- > 0;) list_clear(&ary->lists[i]);
  mem_heap_free(ary->lists);
  ary->lists = nullptr;
  ary->count = 0;
}

int ARY_Is_Member(int32_t i, const ARY_LIST *ary, LIST_VAL value) { return list_member(&ary->lists[i], value); }

void ARY_Print_Lists(const ARY_LIST *ary, const char *format, ...) {
  std::FILE *f = trace_file ? trace_file : stdout;
  va_list ap;
  va_start(ap, format);
  std::vfprintf(f, format, ap);
  va_end(ap);
  std::fputs("\n", f);
  for (int32_t i = 0; i < ary->count; ++i) {
    const LIST &l = ary->lists[i];
    if (l.first == &end_marker) continue;
    std::fprintf(f, "%3d: ", i);
    for (LIST_LINK *p = l.first; p != &end_marker; p = p->next) std::fprintf(f, " %ld", (long)p->value);
    std::fputs("\n", f);
  }
}

void *SA_malloc(size_t bytes) {
  // A request for no bytes still asks for one value, so that a null result can be taken as
  // failure.
  void *p = mem_heap_alloc(bytes ? bytes : sizeof(LIST_VAL));
  if (!p) {
    site(__LINE__);
    Fatal_Error("SA_malloc: out of memory");
  }
  return p;
}

void *SA_mrealloc(size_t bytes, void *p) {
  void *q = mem_heap_realloc(p, bytes ? bytes : sizeof(LIST_VAL));
  if (!q) {
    site(__LINE__);
    Fatal_Error("SA_mrealloc: out of memory");
  }
  return q;
}

void SA_mfree(void *p) { mem_heap_free(p); }

void SA_Init(LIST_VAL dflt, int32_t count, SA *sa) {
  sa->dflt = dflt;
  sa->count = count;
  sa->values = (LIST_VAL *)SA_malloc(sizeof(LIST_VAL) * (size_t)count);
  for (int32_t i = 0; i < count; ++i) sa->values[i] = dflt;
  BV_Init(count, &sa->present, 0);
}

void SA_Free(SA *sa) {
  if (sa->values) SA_mfree(sa->values);
  sa->values = nullptr;
  sa->count = 0;
  BV_Release(&sa->present);
}

void SA_Grow(SA *sa, int32_t n) {
  if (sa->count >= n) return;
  BV_Resize(n, &sa->present, 0);
  sa->values = (LIST_VAL *)SA_mrealloc(sizeof(LIST_VAL) * (size_t)n, sa->values);
  // Uses the old count to fill only the new tail, so count is updated last.
  for (int32_t i = sa->count; i < n; ++i) sa->values[i] = sa->dflt;
  sa->count = n;
}

namespace {
// Whether to scan the whole array instead of the written entries.
bool scan_all(SA *sa) { return sa->count < 4 * BV_Count(&sa->present); }
}  // namespace

// Of 1000 entries with 300 written, 1000 < 1200 and the whole array is refilled; with 200 written
// only those are visited. The second way relies on writes having gone through SA_Set, which marks
// the entry.
void SA_Reset(SA *sa) {
  if (scan_all(sa)) {
    for (int32_t i = 0; i < sa->count; ++i) sa->values[i] = sa->dflt;
  } else {
    BV_Iter_Start(&sa->present);
    for (int32_t i = BV_Next_Set(&sa->present); i >= 0; i = BV_Iter_Next(&sa->present))
      sa->values[i] = sa->dflt;
  }
  // The bits are cleared only now because the loop above reads them.
  for (int32_t w = 0; w < sa->present.nwords; ++w) sa->present.words[w] = 0;
  sa->present.cursor = 0;
  sa->present.cached = 0;
}

// Unwritten entries hold dflt, so for any other key visiting the written entries finds every
// match.
void SA_Replace_Value(SA *sa, LIST_VAL key, LIST_VAL value) {
  if (scan_all(sa)) {
    for (int32_t i = 0; i < sa->count; ++i)
      if (sa->values[i] == key) sa->values[i] = value;
    return;
  }
  BV_Iter_Start(&sa->present);
  for (int32_t i = BV_Next_Set(&sa->present); i >= 0; i = BV_Iter_Next(&sa->present))
    if (sa->values[i] == key) sa->values[i] = value;
}
