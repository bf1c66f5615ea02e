// Lists of values with a length and an iteration cursor (LIST), arrays of
// lists (ARY_LIST) and sparse arrays that remember which entries were
// written (SA).  Links come from blocks owned by the routine and are
// recycled through one free list; no list may outlive the routine.
#pragma once

#include <cstdint>

#include "com/ir/bitvec.h"

// A list value: a number or a pointer.
typedef intptr_t LIST_VAL;

struct LIST_LINK {
  LIST_VAL value;
  LIST_LINK *next;
};

struct LIST {
  LIST_LINK *cursor;  // link the iteration visits next; 0 none, End when done
  LIST_LINK *first;
  int32_t length;
  LIST_LINK *last;  // the last link when the list is not empty: appending is O(1)
};

// The shared end marker every list ends at.
LIST_LINK *List_End();
// The lists of a block's successors and predecessors hold one entry per
// case of a switch, so a list is bounded only by its 32-bit length (memory
// runs out long before): a 16-bit bound stopped valid switches of many cases.
constexpr int32_t LIST_MAX_LENGTH = INT32_MAX;

void list_init(LIST *list);
LIST_LINK *list_malloc();
void list_release_blocks();
LIST_LINK *list_push(LIST *list, LIST_VAL value);
void list_append(LIST *list, LIST_VAL value);
int list_add_unique(LIST *list, LIST_VAL value);
int list_insert_sorted_unique(LIST_VAL value, LIST *list);
int list_remove(LIST *list, LIST_VAL value);
int list_remove_before_cursor(LIST *list);
int list_member(const LIST *list, LIST_VAL value);
void list_clear(LIST *list);
void list_print(const LIST *list, const char *format, ...);
// Iteration: starts at the first link; answers false at the end.
void list_start(LIST *list);
bool list_next(LIST *list, LIST_VAL *value);

struct ARY_LIST {
  int32_t count;
  LIST *lists;
};
void ARY_Init_List(int32_t count, ARY_LIST *ary);
void ARY_Change_Size(int32_t n, ARY_LIST *ary);
void ARY_Free_List(ARY_LIST *ary);
int ARY_Is_Member(int32_t i, const ARY_LIST *ary, LIST_VAL value);
void ARY_Print_Lists(const ARY_LIST *ary, const char *format, ...);

struct SA {
  LIST_VAL *values;
  BV present;
  int32_t count;
  LIST_VAL dflt;
};
void SA_Init(LIST_VAL dflt, int32_t count, SA *sa);
void SA_Free(SA *sa);
void SA_Grow(SA *sa, int32_t n);
void SA_Reset(SA *sa);
void SA_Replace_Value(SA *sa, LIST_VAL key, LIST_VAL value);
inline void SA_Set(SA *sa, int32_t i, LIST_VAL value) {
  sa->values[i] = value;
  BV_Set(i, &sa->present);
}
void *SA_malloc(size_t bytes);
void *SA_mrealloc(size_t bytes, void *p);
void SA_mfree(void *p);
