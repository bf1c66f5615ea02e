// Debug name tables, the label formats of static names, the queues of
// symbols waiting for debug output and the link lists of the writer.
#include <cstring>
#include <unordered_map>
#include <vector>

#include "com/driver/memmgt.h"
#include "com/ir/be_types.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"

namespace {

constexpr int NAME_BUCKETS = 4001;

struct Name_Entry {
  const char *name;
  int number;
  Name_Entry *next;
};

// The null text has an entry outside the buckets because it cannot be hashed or compared. Clearing
// drops only the pointers; the entries themselves are in file memory.
struct Name_Table {
  std::vector<Name_Entry *> buckets = std::vector<Name_Entry *>(NAME_BUCKETS, nullptr);
  Name_Entry *null_entry = nullptr;
  void clear() {
    buckets.assign(NAME_BUCKETS, nullptr);
    null_entry = nullptr;
  }
};

// Table 0 serves the unit and table 1 the stretch between Push_Name_Table and Pop_Name_Table. Both
// draw their numbers from name_counter.
Name_Table tables[2];
int current_table;
int name_counter = 1;
int saved_counter = 1;

const char *global_format = "GS.%1d.%s";
const char *local_format = "LS.%1d.%s";
int prefix_length;

Name_Entry *new_entry(const char *text) {
  Name_Entry *e = (Name_Entry *)mem_alloc_file(sizeof(Name_Entry));
  e->name = text ? Copy_Str_Global(text) : nullptr;
  e->number = name_counter++;
  return e;
}

// Symbols in chunks of 253.
struct ST_Queue {
  std::vector<std::vector<ST *>> chunks;
  void add(ST *st) {
    // A full chunk is left alone and a new one begun, so the 254th symbol opens the second chunk.
    if (chunks.empty() || chunks.back().size() == 253) chunks.emplace_back();
    chunks.back().push_back(st);
  }
  template <typename F>
  void each(F fn) const {
    for (const auto &c : chunks)
      for (ST *s : c) fn(s);
  }
  bool has(const ST *st) const {
    for (const auto &c : chunks)
      for (ST *s : c)
        if (s == st) return true;
    return false;
  }
};

ST_Queue queued_globals, queued_locals, queued_vars;
ST_Chain *formal_cursor;
bool formal_walk_started;

std::unordered_map<const TY *, Debug_Link_List> pending_members;
std::unordered_map<const ST *, ST_Debug> st_debug;
// The keys of st_debug that are a routine's own symbols: their records go
// with the routine's pool, and a later routine's symbol made at the same
// address must not find them (a named formal was described as unnamed).
std::vector<const ST *> local_debug_keys;
std::unordered_map<const TY *, PARAM *> ty_template_args;
std::vector<Namespace_Import> namespace_imports;

// Leaves next unset, so the walks over a list rely on mem_alloc_file handing out zeroed memory.
Debug_Link *new_link(void *value, uint32_t flags) {
  Debug_Link *l = (Debug_Link *)mem_alloc_file(sizeof(Debug_Link));
  l->value = value;
  l->flags = flags;
  return l;
}

void append(Debug_Link_List *list, Debug_Link *l) {
  if (list->tail) list->tail->next = l;
  else list->head = l;
  list->tail = l;
  ++list->count;
}

}  // namespace

// Equal texts get equal numbers within a table: after a reset the first text gets 1, a different
// one 2, and the first again 1. The text is copied, so the caller may reuse its buffer.
int Intern_Debug_Name(const char *text) {
  Name_Table &t = tables[current_table];
  if (!text) {
    if (!t.null_entry) t.null_entry = new_entry(nullptr);
    return t.null_entry->number;
  }
  uint32_t h = Hash_String(text) % NAME_BUCKETS;
  for (Name_Entry *e = t.buckets[h]; e; e = e->next)
    if (std::strcmp(e->name, text) == 0) return e->number;
  Name_Entry *e = new_entry(text);
  e->next = t.buckets[h];
  t.buckets[h] = e;
  return e->number;
}

void For_Each_Debug_Name(const std::function<void(const char *, int)> &fn) {
  const Name_Table &t = tables[current_table];
  for (const Name_Entry *b : t.buckets)
    for (const Name_Entry *e = b; e; e = e->next) fn(e->name, e->number);
}

void Push_Name_Table() {
  // Numbers in the local table continue from the unit's. If the counter stands at 8, local names
  // get 8, 9 and so on, and the pop sets it back to 8 for the next unit-level name. There is one
  // saved counter, so pushes do not nest.
  saved_counter = name_counter;
  current_table = 1;
  tables[1].clear();
}

void Pop_Name_Table() {
  current_table = 0;
  name_counter = saved_counter;
}

void Reset_Debug_Info() {
  tables[0].clear();
  tables[1].clear();
  current_table = 0;
  name_counter = saved_counter = 1;
  queued_globals.chunks.clear();
  queued_vars.chunks.clear();
  Clear_Queued_Locals();
  pending_members.clear();
  st_debug.clear();
  local_debug_keys.clear();
  ty_template_args.clear();
  namespace_imports.clear();
}

void Add_Namespace_Import(const Namespace_Import &import) { namespace_imports.push_back(import); }
const std::vector<Namespace_Import> &Namespace_Imports() { return namespace_imports; }

void Init_Debug_Name_Formats() {
  const char *dot = std::strchr(global_format, '.');
  // The length includes the dot: "GS." gives 3, which also fits "LS.". Until this has run the
  // length reads 0.
  prefix_length = dot ? (int)(dot - global_format) + 1 : 0;
}

const char *Debug_Name_Format(bool local) { return local ? local_format : global_format; }

int Debug_Name_Prefix_Length() { return prefix_length; }

void Queue_Debug_Global(ST *st) { queued_globals.add(st); }

void For_Each_Queued_Global(const std::function<void(ST *)> &fn) { queued_globals.each(fn); }

void Queue_Debug_Local(ST *st) { queued_locals.add(st); }

bool Is_Queued_Local(const ST *st) { return queued_locals.has(st); }

void For_Each_Queued_Local(const std::function<void(ST *)> &fn) { queued_locals.each(fn); }

// Also rewinds the walk of Next_Debug_Formal, which otherwise stays at its end and keeps answering
// null.
void Clear_Queued_Locals() {
  queued_locals.chunks.clear();
  formal_cursor = nullptr;
  formal_walk_started = false;
}

void Queue_Debug_Var(ST *st) {
  queued_vars.add(st);
  st->flags_c |= C_DEBUG_QUEUED;
}

void For_Each_Queued_Var(const std::function<void(ST *)> &fn) { queued_vars.each(fn); }

// Hands out one formal per call, starting at the head of the routine's list on the first call
// after Clear_Queued_Locals.
ST *Next_Debug_Formal() {
  if (!formal_walk_started) {
    formal_walk_started = true;
    formal_cursor = PU().debug_formals;
  } else if (formal_cursor) {
    formal_cursor = formal_cursor->next;
  }
  return formal_cursor ? formal_cursor->st : nullptr;
}

void For_Each_Debug_Formal(const std::function<void(ST *)> &fn) {
  for (ST_Chain *c = PU().debug_formals; c; c = c->next) fn(c->st);
}

// Files an entry under member_ty. A class is linked once however often it is given, while a symbol
// is linked at each call; when both are passed, the class wins and st is ignored.
void Add_Pending_Member(TY *class_ty, TY *member_ty, ST *st) {
  if (!member_ty) return;
  Debug_Link_List &list = pending_members[member_ty];
  if (class_ty) {
    for (const Debug_Link *l = list.head; l; l = l->next)
      if ((l->flags & 1) && l->value == class_ty) return;
    class_ty->attr |= TYA_WALK;
    // The walk can come back here and add other keys to the map. The reference to this list stays
    // valid, because unordered_map does not move its elements when it grows.
    Debug_Type_Walk(member_ty, 0);
    append(&list, new_link(class_ty, 1));
    return;
  }
  if (st) {
    st->flags_b |= 0x400000;
    append(&list, new_link(st, 2));
  }
}

const Debug_Link_List *Pending_Members_Of(const TY *ty) {
  auto it = pending_members.find(ty);
  return it == pending_members.end() ? nullptr : &it->second;
}

// Takes the first of text, st and ty that is given. The caller's flag matters for a text only:
// with it set, the link's flags are 1 | 8 = 9.
void Add_Debug_Link(Debug_Link_List *list, ST *st, const char *text, TY *ty, int flag) {
  Debug_Link *l;
  if (text) {
    l = new_link((void *)text, 1u | (flag ? 8u : 0u));
  } else if (st) {
    l = new_link(st, 2);
    st->flags_b |= 0x1000000;
  } else {
    l = new_link(ty, 4);
    if (ty) ty->tp |= 0x80;
  }
  append(list, l);
}

ST_Debug *ST_Debug_Of(const ST *st) {
  auto it = st_debug.find(st);
  return it == st_debug.end() ? nullptr : &it->second;
}

ST_Debug *ST_Debug_Make(const ST *st) {
  auto made = st_debug.try_emplace(st);
  // Noted only when the record is new, so a local symbol has one key however often its record is
  // asked for.
  if (made.second && st->home == ST_HOME_LOCAL) local_debug_keys.push_back(st);
  return &made.first->second;
}

void Forget_Local_ST_Debug() {
  // Erasing uses the pointer as a key and does not read the symbol behind it.
  for (const ST *st : local_debug_keys) st_debug.erase(st);
  local_debug_keys.clear();
}

PARAM *TY_Template_Args(const TY *ty) {
  auto it = ty_template_args.find(ty);
  return it == ty_template_args.end() ? nullptr : it->second;
}

void Set_TY_Template_Args(const TY *ty, PARAM *args) { ty_template_args[ty] = args; }

