/*
 * Holds three stores: one stack of scopes shared by its users, integer stacks owned by the caller,
 * and the current routine's constant pool. The scope stack starts in a fixed array and moves to
 * the heap when that is full. The pool lives in the PU_IR state, so its functions act on whichever
 * routine is current; constants are known by their offset in it, and equal ones can share an
 * offset.
 */
#include "com/ir/scope_stack.h"

#include <cstring>

#include "com/ir/acir.h"
#include "com/driver/memmgt.h"
#include "com/ir/pu_ir.h"
#include "com/driver/trace.h"
#include "com/ir/tree.h"

Scope_Rec *Cur_Debug_Scope;
bool Show_Lineno_Positions;

namespace {

struct Scope_Entry {
  Scope_Rec *scope;
  int32_t value;
};

Scope_Entry fixed_entries[10];
Scope_Entry *entries = fixed_entries;
int32_t top = -1;
int32_t capacity = 10;

// Returns the index of the new entry, 0 for the first. Without a value the slot keeps what it held
// before, so pair Push_Scope with Pop_Scope, not with Pop_Scope_Value.
int push(Scope_Rec *scope, const int32_t *value) {
  if (top + 1 >= capacity) {
    int32_t cap = capacity + 10;
    Scope_Entry *n;
    // The fixed array is not heap memory and cannot be reallocated, so the first growth, from 10
    // to 20 entries, copies it.
    if (entries == fixed_entries) {
      n = (Scope_Entry *)mem_heap_alloc(sizeof(Scope_Entry) * (size_t)cap);
      std::memcpy(n, fixed_entries, sizeof fixed_entries);
    } else {
      n = (Scope_Entry *)mem_heap_realloc(entries, sizeof(Scope_Entry) * (size_t)cap);
    }
    entries = n;
    capacity = cap;
  }
  ++top;
  entries[top].scope = scope;
  if (value) entries[top].value = *value;
  return top;
}

}  // namespace

int Push_Scope() { return push(Irb.cur_scope, nullptr); }
int Push_Scope_Value(int32_t value) { return push(Cur_Debug_Scope, &value); }
Scope_Rec *Top_Scope() { return top >= 0 ? entries[top].scope : nullptr; }

Scope_Rec *Pop_Scope() {
  if (top < 0) return nullptr;
  return entries[top--].scope;
}

int32_t Pop_Scope_Value(Scope_Rec **scope_out) {
  if (top < 0) {
    if (scope_out) *scope_out = nullptr;
    return -1;
  }
  if (scope_out) *scope_out = entries[top].scope;
  return entries[top--].value;
}

int Scope_Depth() { return top + 1; }

int Scope_On_Stack(const Scope_Rec *scope) {
  for (int32_t i = top; i >= 0; --i)
    if (entries[i].scope == scope) return 1;
  return 0;
}

int Scope_Number_On_Stack(int32_t number) {
  for (int32_t i = top; i >= 0; --i)
    if (entries[i].scope && entries[i].scope->number == number) return 1;
  return 0;
}

// Keeps a grown array for reuse.
void Reset_Scope_Stack() { top = -1; }

void Init_Value_Stack(Value_Stack *s) {
  s->top = -1;
  // The pointer is tested before it is ever set here, so a new stack must come in zeroed; an
  // existing buffer is kept.
  if (!s->values) {
    s->capacity = 400;
    s->values = (int32_t *)mem_alloc_file(sizeof(int32_t) * 400);
  }
  Show_Lineno_Positions = Query_Trace_Flag(1, 128) != 0;
}

int32_t Int_Stack_Push(Value_Stack *s, int32_t value) {
  if (s->top + 1 >= s->capacity) {
    int32_t cap = s->capacity ? s->capacity * 2 : 400;
    int32_t *n = (int32_t *)mem_alloc_local(sizeof(int32_t) * (size_t)cap);
    if (s->top >= 0) std::memcpy(n, s->values, sizeof(int32_t) * (size_t)(s->top + 1));
    s->values = n;
    s->capacity = cap;
  }
  s->values[++s->top] = value;
  return s->top;
}

// An empty stack gives 0, the same as a stored 0; check top where the difference matters.
int32_t Int_Stack_Pop(Value_Stack *s) { return s->top >= 0 ? s->values[s->top--] : 0; }
int32_t Int_Stack_Top(const Value_Stack *s) { return s->top >= 0 ? s->values[s->top] : 0; }
void Int_Stack_Set_Top(Value_Stack *s, int32_t value) {
  if (s->top >= 0) s->values[s->top] = value;
}

void Swap_Stack_Tops(Value_Stack *a, Value_Stack *b) {
  // Both pops come before the pushes. An empty stack supplies 0 and ends up one entry deeper.
  int32_t x = Int_Stack_Pop(a);
  int32_t y = Int_Stack_Pop(b);
  Int_Stack_Push(a, y);
  Int_Stack_Push(b, x);
}

void Reset_Const_Pool() {
  PU_IR &p = PU();
  p.cpool_size = p.cpool_capacity = p.cpool_align = 0;
  p.cpool_data = nullptr;
  p.cpool_used = false;
}

int32_t Add_To_Const_Pool(int32_t a, const void *bytes, int32_t n) {
  PU_IR &p = PU();
  if (a > p.cpool_align) p.cpool_align = a;
  // Stepping by n, which equals the alignment here, visits aligned offsets only. Bytes are
  // compared however they were placed, so two adjacent 4-byte constants can serve as one 8-byte
  // constant.
  if (n == a && (n == 4 || n == 8 || n == 16) && p.cpool_data) {
    for (int32_t o = 0; o + n <= p.cpool_size; o += n)
      if (std::memcmp(p.cpool_data + o, bytes, (size_t)n) == 0) return o;
  }
  int32_t al = a > 0 ? a : 1;
  // Rounds up to the alignment: size 12 with alignment 8 gives (12 + 7) / 8 * 8 = 16.
  int32_t ofst = (p.cpool_size + al - 1) / al * al;
  while (p.cpool_capacity < ofst + n) {
    int32_t cap = p.cpool_capacity + 1024;
    unsigned char *d = (unsigned char *)mem_alloc_local((size_t)cap);
    if (p.cpool_data && p.cpool_size) std::memcpy(d, p.cpool_data, (size_t)p.cpool_size);
    // Growth moves the pool, so fetch Const_Pool_Data again after adding.
    p.cpool_data = d;
    p.cpool_capacity = cap;
  }
  std::memcpy(p.cpool_data + ofst, bytes, (size_t)n);
  p.cpool_size = ofst + n;
  return ofst;
}

int32_t Const_Pool_Size() { return PU().cpool_size; }
int32_t Const_Pool_Align() { return PU().cpool_align; }
bool Const_Pool_Used() { return PU().cpool_used; }
void Set_Const_Pool_Used() { PU().cpool_used = true; }
const unsigned char *Const_Pool_Data() { return PU().cpool_data; }
