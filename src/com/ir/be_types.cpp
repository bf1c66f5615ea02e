/*
 * Makes the type records (TY) of a compilation unit with their extension, field and parameter
 * records, and answers questions about them. New_TY makes each TY and puts those of the file pool
 * on one chain, which later searches walk. Types are shared by lookup: a pointer type is cached in
 * its pointee, arrays are found by element and count, and function types through a signature hash
 * followed by a full comparison. Qualified variants are copies that share the extension and lead
 * back through unq or tdef. Reset_Type_Tables empties the tables that Make_Scalar_TYs fills, so it
 * has to come first.
 */
#include "com/ir/be_types.h"
#include "com/ir/ty_members.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "com/ir/const_tree.h"
#include "com/driver/memmgt.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

// New_TY stamps this into each type it makes.
int32_t Cur_TY_Scope = -1;
// Set when Qualified_Copy or Unique_Volatile_TY makes a volatile type; Reset_Type_Tables clears
// it.
bool Volatile_Types_Seen;
bool Debug_Output_On;

namespace {

// Slot 0 stays null, because Make_Scalar_TYs starts at 1.
TY *scalar_tys[BETYPE_COUNT];
TY *fetype_tys[FETYPE_LAST + 1];
TY *chain_head, *chain_tail;
// Reset_Type_Tables does not restart these, so ids keep rising across resets.
int32_t ty_counter, fld_counter, param_counter;

constexpr int DERIVED_BUCKETS = 17;
constexpr int FUNC_BUCKETS = 197;
// The key is the element count in derived_table and the caller's key in func_table.
struct TY_Bucket {
  TY *ty;
  int key;
  TY_Bucket *next;
};
TY_Bucket *derived_table[DERIVED_BUCKETS];
TY_Bucket *func_table[FUNC_BUCKETS];
// How many bytes a signature hash may take in before it stops; finite only while Build_Func_TYs
// runs.
int64_t sig_limit = INT64_MAX;

// Copy_TY ORs bits into fields that New_TY does not set, so both pools are expected to give zeroed
// memory.
void *ty_alloc(bool global, size_t n) { return global ? mem_alloc_file(n) : mem_alloc_local(n); }

// The array types made here live in the file pool, so their bounds are copied there as well.
ND *file_const(int32_t v) { return Copy_Tree_File(Make_Int_Const_Node(v, BETYPE_I4)); }

// Here hi is the last index and count the number of elements: ten 4-byte elements have bounds 0
// and 9 and size 40. The size is a 32-bit product, so it has to fit.
TY *make_array(TY *elem, int32_t lo, int32_t hi, int32_t count, int32_t minalign) {
  TY *t = New_TY(1, 0);
  t->kind = KIND_ARRAY;
  // Alloc_TY_Ext decides by the kind, which must therefore be set before this call.
  Alloc_TY_Ext(t);
  Array_Dim d{file_const(lo), file_const(hi), file_const(elem->size)};
  t->ext->array = New_Array_Rec(1, &d);
  t->ext->array->elem = elem;
  t->size = count * elem->size;
  t->align = elem->align > minalign ? elem->align : minalign;
  return t;
}

}  // namespace

TY *First_TY() { return chain_head; }
int32_t TY_Serial_Count() { return ty_counter; }

bool TY_is_qualified(const TY *t) {
  return (t->flags & (TYF_UNALIGNED | TYF_VOLATILE | TYF_CONST)) ||
         (t->attr & (TYA_MAY_ALIAS | TYA_RESTRICT | TYA_QUAL5 | TYA_ALIGN_COPY));
}

// Shares the slot ext->ty1 with TY_ret. Neither checks the kind, so the caller must know which one
// it has.
TY *TY_pointee(const TY *t) { return t && t->ext ? t->ext->ty1 : nullptr; }
TY *TY_ret(const TY *t) { return t && t->ext ? t->ext->ty1 : nullptr; }
PARAM *TY_params(const TY *t) { return t && t->ext ? t->ext->params : nullptr; }
Array_Rec *TY_array(const TY *t) { return t && t->ext ? t->ext->array : nullptr; }
TY *TY_elem(const TY *t) {
  Array_Rec *a = TY_array(t);
  return a ? a->elem : nullptr;
}
FLD *TY_first_fld(const TY *t) {
  return t && t->ext && t->ext->members ? t->ext->members->first : nullptr;
}

// A member placed no later than its alignment asks (packed ones earlier)
// leaves only padding before it.
bool TY_has_unlisted_bytes(const TY *ty) {
  auto round_up = [](int32_t n, int32_t a) { return a > 1 ? (n + a - 1) / a * a : n; };
  int32_t end = 0;
  for (const FLD *f = TY_first_fld(ty); f; f = f->next) {
    // A 1-byte member at 0 followed by a 4-aligned one at 8 is a gap: the second could have
    // started at 4.
    if (f->ofst > round_up(end, f->ty->align)) return true;
    // Takes the maximum because members may overlap, as in a union, and a later one may end
    // earlier.
    end = std::max(end, f->ofst + f->ty->size);
  }
  // The same test for the tail: with the last member ending at 5 and alignment 4, a size of 8 is
  // padding but 12 is not.
  return ty->size > round_up(end, ty->align);
}

TY *BETYPE_TY(int betype) {
  return betype > 0 && betype < BETYPE_COUNT ? scalar_tys[betype] : nullptr;
}

TY *FETYPE_TY(int fetype) { return fetype >= 0 && fetype <= FETYPE_LAST ? fetype_tys[fetype] : nullptr; }

void Set_FETYPE_TY(int fetype, TY *ty) {
  if (fetype >= 0 && fetype <= FETYPE_LAST) fetype_tys[fetype] = ty;
}

TY *Logical_TY() { return scalar_tys[BETYPE_I4]; }

// Only the references are dropped here; the records themselves belong to their pools.
void Reset_Type_Tables() {
  Volatile_Types_Seen = false;
  for (TY *&t : scalar_tys) t = nullptr;
  for (TY *&t : fetype_tys) t = nullptr;
  chain_head = chain_tail = nullptr;
  for (TY_Bucket *&b : derived_table) b = nullptr;
  for (TY_Bucket *&b : func_table) b = nullptr;
}

void Make_Scalar_TYs() {
  for (int b = 1; b < BETYPE_COUNT; ++b) {
    TY *t = New_TY(1, 0);
    t->kind = KIND_SCALAR;
    t->betype = (uint16_t)(b | TYB_PREDEF);
    t->size = BETYPE_Bytes(b);
    t->align = BETYPE_Align_Bytes(b);
    t->name = BETYPE_Name(b);
    scalar_tys[b] = t;
  }
}

TY *New_TY(int global, int32_t pos) {
  TY *t = (TY *)ty_alloc(global, sizeof(TY));
  t->scope = Cur_TY_Scope;
  t->id = ++ty_counter;
  t->global = global ? 1 : 0;
  t->pos = pos;
  // Routine-pool TYs are not put on the unit's chain: the chain outlives
  // the routine's memory.
  if (global) {
    if (chain_tail) chain_tail->next = t;
    else chain_head = t;
    chain_tail = t;
  }
  return t;
}

// The range test relies on array, struct, pointer and function having consecutive kind values.
bool Needs_TY_Ext(const TY *ty) {
  if (ty->kind >= KIND_ARRAY && ty->kind <= KIND_FUNCTION) return true;
  return ty->kind == KIND_SCALAR && (TY_FETYPE(ty) == FETYPE_PTRMEM || (ty->betype & TYB_ENUM));
}

// Does nothing when the type has an extension, so it may be called again at will. Kind and
// front-end type must be set before, since they decide which records are made, and the records
// come from the same pool as the type.
void Alloc_TY_Ext(TY *ty) {
  if (ty->ext || !Needs_TY_Ext(ty)) return;
  bool g = ty->global;
  ty->ext = (TY_Ext *)ty_alloc(g, sizeof(TY_Ext));
  int fe = TY_FETYPE(ty);
  if (ty->kind == KIND_STRUCT || fe == FETYPE_PTRMEM || fe == FETYPE_PTRMEMFUNC)
    ty->ext->members = (Member_Rec *)ty_alloc(g, sizeof(Member_Rec));
  if (fe == FETYPE_PTRMEM || fe == FETYPE_PTRMEMFUNC) {
    TY_Pair *pair = (TY_Pair *)ty_alloc(g, sizeof(TY_Pair));
    pair->next = (TY_Pair *)ty_alloc(g, sizeof(TY_Pair));
    ty->ext->members->pair = pair;
  }
}

TY *New_TY_Of_Kind(int32_t pos, int fetype, int kind) {
  TY *t = New_TY(1, pos);
  Set_TY_FETYPE(t, fetype);
  t->kind = (uint16_t)kind;
  Alloc_TY_Ext(t);
  if (fetype == FETYPE_UNION || fetype == FETYPE_ANON_UNION || fetype == FETYPE_UNION_TMPL)
    t->attr2 |= TYA2_UNION;
  return t;
}

// Makes a new record at each call; Func_TY_For is the way to a shared one.
TY *Make_Func_TY(TY *ret) {
  TY *t = New_TY(1, 0);
  t->kind = KIND_FUNCTION;
  t->size = 4;
  t->align = 4;
  Alloc_TY_Ext(t);
  t->ext->ty1 = ret;
  return t;
}

// A pointee has at most one pointer type made here, kept in ty->ptr, so repeated calls return the
// same record.
TY *Make_Ptr_TY(TY *ty) {
  if (ty->ptr) return ty->ptr;
  TY *t = New_TY(1, 0);
  t->kind = KIND_POINTER;
  t->size = 4;
  t->align = 4;
  Set_TY_FETYPE(t, FETYPE_POINTER);
  Alloc_TY_Ext(t);
  t->ext->ty1 = ty;
  t->attr2 |= ty->attr2 & TYA2_ROUTINE;
  t->routine = ty->routine;
  ty->ptr = t;
  return t;
}

Array_Rec *New_Array_Rec(int32_t n, const Array_Dim *dims) {
  Array_Rec *a = (Array_Rec *)mem_alloc_file(sizeof(Array_Rec));
  a->ndims = n;
  a->dims = (Array_Dim *)mem_alloc_file(sizeof(Array_Dim) * (size_t)(n > 0 ? n : 1));
  for (int32_t i = 0; i < n; ++i) a->dims[i] = dims[i];
  return a;
}

TY *Make_Array_TY(TY *elem, int32_t n, int32_t minalign) {
  return make_array(elem, 0, n - 1, n, minalign);
}

// Here n is the last index, not the count: 3 gives four elements.
TY *Make_Array_TY_Incl(TY *elem, int32_t n) { return make_array(elem, 0, n, n + 1, 0); }

// Returns the same array type for the same element type and count. Elements are compared by
// address, so two equal but separate element types get separate arrays.
TY *Find_Derived_TY(TY *elem, int32_t n) {
  int b = (int)((((uintptr_t)elem + (uintptr_t)(intptr_t)n) & 0x7fffffff) % DERIVED_BUCKETS);
  for (TY_Bucket *e = derived_table[b]; e; e = e->next) {
    Array_Rec *a = TY_array(e->ty);
    if (a && a->elem == elem && e->key == n) return e->ty;
  }
  TY *t = Make_Array_TY(elem, n, 0);
  TY_Bucket *e = (TY_Bucket *)mem_alloc_file(sizeof(TY_Bucket));
  e->ty = t;
  e->key = n;
  e->next = derived_table[b];
  derived_table[b] = e;
  return t;
}

// A shallow copy: the extension is shared, so a change to the members shows in both types. Const
// and restrict are not carried over, which is what Qualified_Copy adds, and ptr is not either, so
// the copy gets a pointer type of its own.
TY *Copy_TY(TY *ty) {
  TY *c = New_TY(ty->global, ty->pos);
  c->size = ty->size;
  c->kind = ty->kind;
  c->align = ty->align;
  if (ty->kind == KIND_SCALAR) c->betype = (uint16_t)(c->betype | TY_BETYPE(ty));
  Set_TY_FETYPE(c, TY_FETYPE(ty));
  c->flags |= ty->flags & (TYF_UNALIGNED | TYF_VOLATILE);
  c->betype |= ty->betype & (TYB_ENUM | TYB_DEBUG_NEEDED);
  c->attr2 |= ty->attr2 & (TYA2_UNION | TYA2_ROUTINE | TYA2_PTRMEM_PAIR | 0x100);
  c->name = ty->name;
  c->username = ty->username;
  c->attr |= ty->attr & (TYA_D64 | TYA_MAY_ALIAS);
  if (ty->kind == KIND_FUNCTION) c->attr |= ty->attr & TYA_ALTCC;
  c->ext = ty->ext;
  c->tp = ty->tp;
  c->routine = ty->routine;
  // The copy of a typedef names the original as its definition, so that Strip_TY can go through
  // it.
  if (TY_is_typedef(ty)) {
    c->attr |= TYA_TYPEDEF;
    c->tdef = ty;
  }
  if (TY_is_qualified(c)) c->unq = ty;
  return c;
}

TY *Qualified_Copy(TY *ty) {
  TY *c = Copy_TY(ty);
  c->flags |= ty->flags & (TYF_CONST | TYF_VOLATILE);
  c->attr |= ty->attr & TYA_RESTRICT;
  // Tested again after Copy_TY because const or restrict may be the first qualifier the copy has.
  if (TY_is_qualified(c)) c->unq = ty;
  if (c->flags & TYF_VOLATILE) Volatile_Types_Seen = true;
  return c;
}

TY *Unq_TY_Root(TY *ty) {
  while (ty && ty->unq) ty = ty->unq;
  return ty;
}

// Unlike Unq_TY_Root, stops at the first type that is not an alignment copy, so other qualifiers
// are kept.
TY *Align_Root(TY *ty) {
  while (ty && ty->unq && (ty->attr & TYA_ALIGN_COPY)) ty = ty->unq;
  return ty;
}

// Loops because a typedef may name a qualified type and a qualified type may be built on a
// typedef: from a const copy of a typedef it goes to the typedef, then to its definition, and on
// from there. The type must not be null.
TY *Strip_TY(TY *ty) {
  for (;;) {
    if (ty->unq && TY_is_qualified(ty)) ty = Unq_TY_Root(ty);
    else if (TY_is_typedef(ty) && ty->tdef) ty = ty->tdef;
    else return ty;
  }
}

TY *Qualify_Like(TY *ty, const TY *other) {
  TY *c = Copy_TY(ty);
  // Set even when the result has no qualifier, and to the root rather than to ty itself.
  c->unq = Unq_TY_Root(ty);
  c->flags |= other->flags & (TYF_CONST | TYF_VOLATILE | TYF_UNALIGNED);
  // The may-alias bit is replaced by that of the other type, whereas the flags above are added to
  // those the copy already has.
  c->attr = (uint16_t)((c->attr & ~TYA_MAY_ALIAS) | (other->attr & TYA_MAY_ALIAS));
  return c;
}

// Reuses a volatile type from the unit's chain when one matches, also in const and front-end type.
// The search is linear in the number of types.
TY *Unique_Volatile_TY(TY *ty) {
  if (TY_is_volatile(ty)) return ty;
  for (TY *t = chain_head; t; t = t->next)
    if (TY_is_volatile(t) && Similar_Types(t, ty, 24) && TY_is_const(t) == TY_is_const(ty) &&
        TY_FETYPE(t) == TY_FETYPE(ty))
      return t;
  TY *c = Copy_TY(ty);
  c->flags |= TYF_VOLATILE;
  // Copy_TY ran before the volatile flag was set, so it may have left unq null.
  c->unq = ty;
  Volatile_Types_Seen = true;
  return c;
}

namespace {
// Looks for the flag on the type, on array elements, behind typedefs and along unq. In an array of
// const char the flag sits on the element, so the array's own flags would not show it. The guard
// ends the walk along unq after 1000 steps even if the chain loops.
bool has_qual(const TY *ty, uint16_t bit) {
  for (int guard = 0; ty && guard < 1000; ++guard) {
    if (ty->flags & bit) return true;
    if (ty->kind == KIND_ARRAY && TY_elem(ty)) {
      if (has_qual(TY_elem(ty), bit)) return true;
    }
    if (TY_is_typedef(ty) && ty->tdef && has_qual(ty->tdef, bit)) return true;
    ty = ty->unq;
  }
  return false;
}
}  // namespace

bool Has_Const(const TY *ty) { return has_qual(ty, TYF_CONST); }
bool Has_Volatile(const TY *ty) { return has_qual(ty, TYF_VOLATILE); }

bool Has_May_Alias(const TY *ty) {
  for (int guard = 0; ty && guard < 1000; ++guard) {
    if (ty->attr & TYA_MAY_ALIAS) return true;
    if (ty->kind == KIND_ARRAY && TY_elem(ty) && Has_May_Alias(TY_elem(ty))) return true;
    if (TY_is_typedef(ty) && ty->tdef && Has_May_Alias(ty->tdef)) return true;
    ty = ty->unq;
  }
  return false;
}

// Goes into struct members, which Has_Volatile does not do. Pointers are not followed, so a struct
// that points to itself causes no endless recursion.
bool Contains_Volatile(const TY *ty) {
  if (!ty) return false;
  if (TY_is_volatile(ty)) return true;
  if (ty->kind == KIND_ARRAY) return Contains_Volatile(TY_elem(ty));
  if (ty->kind == KIND_STRUCT)
    for (FLD *f = TY_first_fld(ty); f; f = f->next)
      if (FLD_kind(f) == FLD_FIELD && Contains_Volatile(f->ty)) return true;
  return false;
}

// Strips all dimensions, so a two-dimensional char array counts as well.
bool Is_Char_Array(const TY *ty) {
  if (!ty || ty->kind != KIND_ARRAY) return false;
  while (ty && ty->kind == KIND_ARRAY) ty = TY_elem(ty);
  return ty && ty->kind == KIND_SCALAR && (TY_BETYPE(ty) == BETYPE_I1 || TY_BETYPE(ty) == BETYPE_U1);
}

// The first member of kind FLD_FIELD decides; members of other kinds before it are passed over.
bool First_Field_Char_Array(const TY *ty) {
  if (!ty || ty->kind != KIND_STRUCT) return false;
  for (FLD *f = TY_first_fld(ty); f; f = f->next)
    if (FLD_kind(f) == FLD_FIELD) return Is_Char_Array(f->ty);
  return false;
}

bool Contains_R8(const TY *ty) {
  if (!ty) return false;
  if (ty->kind == KIND_SCALAR) return TY_BETYPE(ty) == BETYPE_R8;
  if (ty->kind == KIND_ARRAY) return Contains_R8(TY_elem(ty));
  if (ty->kind == KIND_STRUCT)
    for (FLD *f = TY_first_fld(ty); f; f = f->next)
      if (FLD_kind(f) == FLD_FIELD && Contains_R8(f->ty)) return true;
  return false;
}

Enum_Rec *New_Enumerator_Rec(const char *name, const char *text, int64_t value) {
  Enum_Rec *e = (Enum_Rec *)mem_alloc_file(sizeof(Enum_Rec));
  e->name = name;
  e->text = text;
  // The low word comes first: 2^32 + 5 is stored as 5 and 1, and -1 as two words of all ones.
  e->value[0] = (uint32_t)value;
  e->value[1] = (uint32_t)((uint64_t)value >> 32);
  return e;
}

// ---- FLD and PARAM --------------------------------------------------------------

FLD *New_FLD() {
  FLD *f = (FLD *)mem_alloc_file(sizeof(FLD));
  f->id = ++fld_counter;
  f->flags = FLDF_G;
  return f;
}

FLD *New_FLD_Simple(const char *name, TY *ty, int32_t ofst, FLD *next) {
  FLD *f = New_FLD();
  f->name = name;
  f->ty = ty;
  f->ofst = ofst;
  f->next = next;
  return f;
}

FLD *Add_TY_Field(FLD *after, TY *struct_ty, TY *member_ty, uint32_t kind, const char *name,
                  int32_t ofst) {
  // The struct may not have its extension yet; its kind must already be set, or there would be no
  // member record to use.
  Alloc_TY_Ext(struct_ty);
  Member_Rec *m = struct_ty->ext->members;
  FLD *f = New_FLD();
  f->flags |= kind & FLD_KIND_MASK;
  f->name = name;
  f->username = name;
  f->ty = member_ty;
  f->ofst = ofst;
  // Passing the last field as `after` saves the walk to the end. If it has a successor the new
  // field still goes to the end of the list, not behind `after`.
  if (after && !after->next) {
    after->next = f;
  } else if (!m->first) {
    m->first = f;
  } else {
    FLD *p = m->first;
    while (p->next) p = p->next;
    p->next = f;
  }
  if (member_ty) {
    // The first struct that takes the type as a member stays its parent.
    if (!member_ty->parent) member_ty->parent = struct_ty;
    // A struct inherits the debug marks of its members.
    struct_ty->betype |= member_ty->betype & (TYB_DEBUG_PENDING | TYB_DEBUG_NEEDED);
  }
  return f;
}

// Whether the bit-field can be treated as a whole 8, 16, 32 or 64-bit unit: 16 bits at bit offset
// 32 can, at offset 24 they cannot.
bool FLD_Is_Aligned(const FLD *fld) {
  int w = FLD_bit_width(fld);
  if (w == 64) return FLD_bit_ofst(fld) == 0 && !(fld->flags & FLDF_WIDE_CONTAINER);
  if (w != 8 && w != 16 && w != 32) return false;
  return FLD_bit_ofst(fld) % w == 0;
}

PARAM *New_Param_Rec(uint32_t kind, TY *ty, const char *name) {
  PARAM *p = (PARAM *)mem_alloc_file(sizeof(PARAM));
  p->id = ++param_counter;
  p->flags = kind & PARAM_KIND_MASK;
  p->ty = ty;
  p->name = name;
  return p;
}

PARAM *Param_From_ST(ST *st) {
  PARAM *p = New_Param_Rec(PARAMINFO, st->ty,
                           (st->flags_b & B_USERNAME_PARAM) ? st->username : st->name);
  // Ties the record to one symbol; Make_Func_TY_Params clears this in the copies it puts into
  // shared types.
  p->entity = st;
  if (st->flags_a & A_ARTIFICIAL) p->flags |= PARAMF_ARTIFICIAL;
  return p;
}

// Takes the I4 type from the scalar table, so Make_Scalar_TYs must have run for it to have a type.
PARAM *Ellipsis_Param() {
  PARAM *p = New_Param_Rec(PARAMINFO, BETYPE_TY(BETYPE_I4), "...");
  p->flags |= PARAMF_v | PARAMF_ELLIPSIS | PARAMF_IFI;
  if (Debug_Output_On && BETYPE_TY(BETYPE_I4))
    BETYPE_TY(BETYPE_I4)->betype |= TYB_DEBUG_PENDING | TYB_DEBUG_NEEDED;
  return p;
}

// The caller must keep the returned head, which is the new record when the list was empty.
PARAM *Append_Param_From_ST(ST *st, PARAM *list) {
  PARAM *p = Param_From_ST(st);
  if (!list) return p;
  PARAM *q = list;
  while (q->next) q = q->next;
  q->next = p;
  return list;
}

// Appends a blank record of kind 0 for the caller to fill in. The type must be of a kind that gets
// an extension.
PARAM *Add_Tmpl_Param(TY *ty) {
  Alloc_TY_Ext(ty);
  PARAM *p = New_Param_Rec(0, nullptr, nullptr);
  if (!ty->ext->params) {
    ty->ext->params = p;
  } else {
    PARAM *q = ty->ext->params;
    while (q->next) q = q->next;
    q->next = p;
  }
  return p;
}

PARAM *First_Param_Info(const ST *st) {
  for (PARAM *p = ST_params(st); p; p = p->next)
    if (PARAM_kind(p) == PARAMINFO) return p;
  return nullptr;
}

// ---- routine types ------------------------------------------------------------

namespace {

// Hashes the shape of a signature by adding bytes to four cells in turn. It only picks the bucket;
// Same_Func_Sig decides whether two signatures are the same.
struct Sig_Hash {
  uint8_t buf[4] = {0, 0, 0, 0};
  int64_t p = 0;
  int depth = 0;
  bool stopped = false;

  void add(uint32_t v) {
    // The sixth byte (p = 5) goes to cell 1 and wraps modulo 256.
    buf[p % 4] = (uint8_t)(buf[p % 4] + v);
    ++p;
  }

  void visit(const TY *ty) {
    if (!ty) return;
    // Bounds the work on long or deeply nested types: too many bytes or more than 100 nested
    // pointers end the visit.
    if (p > sig_limit || depth > 100) {
      stopped = true;
      depth = 0;
      return;
    }
    add((uint32_t)TY_FETYPE(ty) & 0xff);
    switch (ty->kind) {
      case KIND_ARRAY: {
        const TY *e = TY_elem(ty);
        int32_t es = e ? e->size : 0;
        // Adds the element count, 40 / 4 = 10 for instance; an element size of 0 is replaced by 1
        // to avoid dividing by zero.
        add((uint32_t)(ty->size / (es ? es : 1)));
        visit(e);
        break;
      }
      // A struct adds its name but not its members, so types that refer to themselves through a
      // member are not followed.
      case KIND_STRUCT:
        if (ty->name)
          for (const char *c = ty->name; *c; ++c) add((uint8_t)*c);
        break;
      case KIND_POINTER:
        ++depth;
        visit(TY_pointee(ty));
        // After a stop depth has already been set to 0, so it must not be counted down again.
        if (!stopped && depth > 0) --depth;
        break;
      case KIND_FUNCTION:
        visit(TY_ret(ty));
        for (const PARAM *pr = TY_params(ty); pr && !stopped; pr = pr->next) visit(pr->ty);
        break;
      default:
        break;
    }
  }

  // Clears only the stop mark; position and cells carry on, so the return type and the parameters
  // build up one hash.
  void top(const TY *ty) {
    stopped = false;
    visit(ty);
  }

  int bucket() const {
    uint32_t h = (uint32_t)buf[0] | (uint32_t)buf[1] << 8 | (uint32_t)buf[2] << 16 |
                 (uint32_t)buf[3] << 24;
    return (int)((h & 0x7fffffff) % FUNC_BUCKETS);
  }
};

int sig_mask() { return Debug_Output_On ? 6159 : 15; }

}  // namespace

// Compares the return types first and then the parameters pair by pair. Template parameters are
// compared by kind and flags only.
bool Same_Func_Sig(const PARAM *params, const TY *ret, const TY *func_ty) {
  int mask = sig_mask();
  if (!Similar_Types(ret, TY_ret(func_ty), mask)) return false;
  const PARAM *b = TY_params(func_ty);
  const PARAM *a = params;
  constexpr uint32_t bits = PARAMF_REF | PARAMF_t | PARAMF_s | PARAMF_v | PARAMF_ELLIPSIS;
  for (; a && b; a = a->next, b = b->next) {
    if (PARAM_kind(a) != PARAM_kind(b)) return false;
    if ((a->flags & bits) != (b->flags & bits)) return false;
    if (PARAM_kind(a) != TMPLINFO && !Similar_Types(a->ty, b->ty, mask)) return false;
  }
  // Both lists must end together; a longer one means a different signature.
  return !a && !b;
}

// Looser than Same_Func_Sig: of the flags only PARAMF_REF has to agree, and the type of an
// ellipsis is not compared.
bool Same_Params(const PARAM *a, const PARAM *b) {
  for (; a && b; a = a->next, b = b->next) {
    if ((a->flags & PARAMF_REF) != (b->flags & PARAMF_REF)) return false;
    if (!(a->flags & PARAMF_ELLIPSIS) && !Similar_Types(a->ty, b->ty, 15)) return false;
  }
  return !a && !b;
}

// Copies the parameter records, since the type may be shared by several functions while the
// originals belong to one list. The links to symbols are cleared for the same reason.
TY *Make_Func_TY_Params(TY *ret, PARAM *params) {
  TY *t = Make_Func_TY(ret);
  PARAM *head = nullptr, *tail = nullptr;
  for (PARAM *p = params; p; p = p->next) {
    PARAM *c = (PARAM *)mem_alloc_file(sizeof(PARAM));
    *c = *p;
    c->id = ++param_counter;
    c->next = nullptr;
    if (PARAM_kind(c) == PARAMINFO) {
      c->entity = nullptr;
      c->st2 = nullptr;
    }
    if (tail) tail->next = c;
    else head = c;
    tail = c;
  }
  t->ext->params = head;
  return t;
}

// Finds the shared function type for a signature or makes it. Template parameters are left out of
// the hash but still compared. Equal signatures with different keys get separate types.
TY *Func_TY_For(PARAM *params, TY *ret, int key) {
  Sig_Hash h;
  h.top(ret);
  for (PARAM *p = params; p; p = p->next)
    if (PARAM_kind(p) != TMPLINFO) h.top(p->ty);
  int b = h.bucket();
  for (TY_Bucket *e = func_table[b]; e; e = e->next)
    if (e->key == key && Same_Func_Sig(params, ret, e->ty)) return e->ty;
  TY *t = Make_Func_TY_Params(ret, params);
  TY_Bucket *e = (TY_Bucket *)mem_alloc_file(sizeof(TY_Bucket));
  e->ty = t;
  e->key = key;
  e->next = func_table[b];
  func_table[b] = e;
  return t;
}

// Gives each function symbol its shared function type, made from its parameters and st->ty as
// return type. The hash limit is twice the number of types plus the characters of struct names:
// 100 types and 400 characters give 1000.
void Build_Func_TYs() {
  int64_t n = 0;
  for (TY *t = chain_head; t; t = t->next) {
    ++n;
    if (t->kind == KIND_STRUCT && t->name) n += (int64_t)std::strlen(t->name);
  }
  sig_limit = 2 * n;
  int state;
  for (ST *st = First_ST(&state); st; st = Next_ST(st, &state)) {
    if (ST_class(st) != CLASS_FUNC) continue;
    int key = 0;
    int looked = 0;
    // Only the first two parameters are searched for the one marked PARAMF_t. Its pointee is the
    // class whose member function list is then searched for this symbol.
    for (PARAM *p = ST_params(st); p && looked < 2; p = p->next, ++looked) {
      if (!(p->flags & PARAMF_t)) continue;
      TY *cls = p->ty ? TY_pointee(p->ty) : nullptr;
      for (FLD *f = cls ? TY_first_fld(cls) : nullptr; f; f = f->next) {
        if (FLD_kind(f) != FLD_MEMFUNC) continue;
        // A member with a symbol must match by symbol; one without is matched by name.
        if (f->st == st || (!f->st && f->name && st->name && std::strcmp(f->name, st->name) == 0)) {
          // Bit 1 of flags2 becomes the key, so member functions that differ in it do not share a
          // type.
          key = (f->flags2 >> 1) & 1;
          break;
        }
      }
      break;
    }
    Set_ST_fty(st, Func_TY_For(ST_params(st), st->ty, key));
  }
  // Lifts the limit again, so that later calls of Func_TY_For hash whole signatures.
  sig_limit = INT64_MAX;
}

// Describes the arguments by the declared parameters. With one plain parameter followed by an
// ellipsis and four arguments, the first gets its type and the other three get flag 0x20: p stays
// on the ellipsis, and a list that runs out has the same effect.
Arg_Desc *Param_TY_Array_From_List(const PARAM *params, int nargs) {
  Arg_Desc *d = (Arg_Desc *)mem_alloc_phase(sizeof(Arg_Desc) * (size_t)(nargs > 0 ? nargs : 1));
  const PARAM *p = params;
  bool marked = false;
  for (int i = 0; i < nargs; ++i) {
    if (p && !(p->flags & PARAMF_ELLIPSIS)) {
      d[i].ty = p->ty;
      if (p->flags & PARAMF_v) {
        d[i].flags |= 0x20;
        marked = true;
      }
      p = p->next;
    } else {
      d[i].flags |= 0x20;
      marked = true;
    }
  }
  // One marked argument is enough to mark the last one too, even when it has a declared type.
  if (marked && nargs > 0) d[nargs - 1].flags |= 0x20;
  return d;
}

// Takes the types from the actual arguments, kids 1 onwards; the declared parameters only decide
// the flag. When the callee's type gives no parameter list, all arguments are marked.
Arg_Desc *Param_TY_Array(const ND *call) {
  const uint32_t nargs = call->nkids > 0 ? call->nkids - 1 : 0;
  Arg_Desc *d = (Arg_Desc *)mem_alloc_phase(sizeof(Arg_Desc) * (nargs > 0 ? nargs : 1));
  TY *callee = nargs || call->nkids ? Tree_TY(&call->kids[0]) : nullptr;
  // A call through a pointer needs the function type behind it.
  if (callee && callee->kind == KIND_POINTER) callee = TY_pointee(callee);
  const PARAM *p = callee && callee->kind == KIND_FUNCTION ? TY_params(callee) : nullptr;
  bool marked = false;
  for (uint32_t i = 0; i < nargs; ++i) {
    d[i].ty = Tree_TY(&call->kids[i + 1]);
    if (!p || (p->flags & (PARAMF_ELLIPSIS | PARAMF_v))) {
      d[i].flags |= 0x20;
      marked = true;
    }
    // An ellipsis is not stepped over, so it covers all the remaining arguments.
    if (p && !(p->flags & PARAMF_ELLIPSIS)) p = p->next;
  }
  if (marked && nargs > 0) d[nargs - 1].flags |= 0x20;
  return d;
}

const char *Kind_Name(int kind) {
  static const char *const names[] = {nullptr,         "KIND_SCALAR",   "KIND_ARRAY",
                                      "KIND_STRUCT",   "KIND_POINTER",  "KIND_FUNCTION",
                                      "KIND_TMPL_PARAM", "KIND_NAMESPACE"};
  if (kind >= 1 && kind <= 7) return names[kind];
  static char bufs[4][24];
  static unsigned next;
  // Four buffers are used in turn, so up to four unknown kinds can be named in one print call; the
  // fifth overwrites the first.
  char *b = bufs[next++ & 3];
  std::snprintf(b, sizeof bufs[0], "KIND_%1d", kind);
  return b;
}

// The table is indexed by the kind, so its order must follow the values of the FLD kinds.
const char *FLD_Kind_Name(uint32_t kind) {
  static const char *const names[] = {"FIELD",      "BITFIELD",    "BASE",       "MEMFUNC",
                                      "DATAMEM",    "NESTEDCLASS", "NESTEDTPDEF", "NESTEDENUM",
                                      "LINENUM",    "VTBL"};
  return kind < 10 ? names[kind] : "?";
}
