// Back-end types (TY) with their extension records, structure members (FLD)
// and parameter records (PARAM): constructors, shared array and routine
// types, and the small type predicates.
#pragma once

#include <cstdint>

#include "com/ir/betype.h"

struct ND;
struct ST;
struct TY;
struct FLD;
struct PARAM;

// Kinds.
enum : uint16_t {
  KIND_SCALAR = 1, KIND_ARRAY = 2, KIND_STRUCT = 3, KIND_POINTER = 4,
  KIND_FUNCTION = 5, KIND_TMPL_PARAM = 6, KIND_NAMESPACE = 7,
};

// TY_flags.
enum : uint16_t {
  TYF_UNALIGNED = 0x1, TYF_VOLATILE = 0x2, TYF_CONST = 0x4, TYF_NO_DEBUG = 0x8,
  TYF_INCOMPLETE = 0x10, TYF_NESTED = 0x20, TYF_X = 0x40,
  TYF_FETYPE_SHIFT = 7, TYF_FETYPE_MASK = 0x7f80,
};
// TY_betype word.
enum : uint16_t {
  TYB_BETYPE_MASK = 0xff, TYB_PREDEF = 0x100, TYB_STAR = 0x200, TYB_ENUM = 0x400,
  TYB_WALK1 = 0x800, TYB_WALK2 = 0x1000, TYB_d = 0x2000, TYB_DEBUG_PENDING = 0x4000,
  TYB_DEBUG_NEEDED = 0x8000,
};
// TY_attr.
enum : uint16_t {
  TYA_D64 = 0x1, TYA_IN_MEMORY = 0x2, TYA_ALTCC = 0x4, TYA_MAY_ALIAS = 0x8, TYA_RESTRICT = 0x10,
  TYA_QUAL5 = 0x20, TYA_ALIGN_COPY = 0x80, TYA_WALK = 0x100, TYA_TYPEDEF = 0x200,
  TYA_PTRMEM_CLASS = 0x400, TYA_PAIR = 0x800, TYA_DEBUG_WRITTEN = 0x1000,
  TYA_SCOPE_LISTED = 0x4000,
};
// TY_attr2.
enum : uint16_t {
  TYA2_MEMBERS_PENDING = 0x1, TYA2_IN_TRANSLATION = 0x2, TYA2_ROUTINE = 0x8,
  TYA2_PTRMEM_PAIR = 0x40, TYA2_UNION = 0x2000,
  TYA2_RVALUE_REFERENCE = 0x400,  // a reference TY (FETYPE_REFERENCE) that is "&&"
  TYA2_SCOPED_ENUM = 0x800,       // an enumeration TY of an "enum class"
  TYA2_UNSIGNED_BASE = 0x200,     // an enumeration TY whose underlying type (debug information) is unsigned
  // Debug-only fundamental types the back end holds as others: char16_t
  // and char32_t (UTF characters), std::nullptr_t (an unspecified type).
  TYA2_UTF_CHAR = 0x1000, TYA2_NULLPTR = 0x4000,
  TYA2_CARRIED = 0x4 | 0x10 | 0x20 | 0x80 | 0x100,
};

struct Enum_Rec {
  const char *name;
  const char *text;
  uint32_t value[2];
  Enum_Rec *next;
};

// Member record of STRUCT, PTRMEM and PTRMEMFUNC types.
struct TY_Pair {
  TY *base;
  TY_Pair *next;
};
struct Member_Rec {
  FLD *first;
  FLD *first_base;
  FLD *first_nested_tdef;
  TY_Pair *pair;  // PTRMEM, PTRMEMFUNC: {class TY, member TY}
  // The members only the debug information describes (C++ classes, made
  // with -g): base classes first (first_base is the first of them), then
  // nested types, member functions and static data members.
  FLD *debug_members;
};

struct Array_Dim {
  ND *lower, *upper, *stride;
};
struct Array_Rec {
  TY *elem;
  int32_t ndims;
  ND *size;
  Array_Dim *dims;
};

// The namespace record of a NAMESPACE TY (debug information only): a flag
// word, the list of its members (a link's bit 0 says the entity is a TY,
// else an ST), the list of its nested namespaces' TYs, the types waiting
// for its next DIE, the namespace an alias stands for and the count of
// its DIEs.
struct NS_Link {
  void *entity;
  uint32_t flags;
  int32_t pos;
  NS_Link *next;
};
struct NS_List {
  NS_Link *head, *tail;
  int32_t count;
};
enum : uint32_t {
  NSL_TY = 0x1, NSL_WRITTEN = 0x100,  // NS_Link flags
  NSR_USED = 0x1, NSR_LABELLED = 0x2, NSR_DONE = 0x4, NSR_WALKED = 0x40, NSR_ANONYMOUS = 0x80,
};
struct Namespace_Rec {
  uint32_t flags;
  NS_List *children;
  NS_List *nested;
  NS_List *pending;
  TY *alias_of;
  int32_t openings;
};

// The kind's extension record.
struct TY_Ext {
  Enum_Rec *first_enum;  // SCALAR enumeration
  Member_Rec *members;   // STRUCT, PTRMEM, PTRMEMFUNC
  Array_Rec *array;      // ARRAY
  TY *ty1;               // POINTER: pointee; FUNCTION: return TY; STRUCT: class template
  PARAM *params;         // FUNCTION: first PARAM; STRUCT: first template argument
  Namespace_Rec *ns;     // NAMESPACE: its namespace record
};

struct TY {
  int32_t size;
  int32_t id;
  uint16_t kind;
  int32_t scope;
  int32_t align;
  uint16_t flags;
  uint16_t betype;
  uint16_t attr;
  uint16_t attr2;
  int32_t tp;
  int32_t global;
  TY *ptr;
  const char *name;
  const char *username;
  TY_Ext *ext;
  TY *next;
  TY *unq;
  TY *parent;
  int32_t pos;
  TY *decl_scope;
  TY *tdef;
  TY_Pair *pair;
  ST *routine;
};

inline int TY_BETYPE(const TY *t) { return t->betype & TYB_BETYPE_MASK; }
inline int TY_FETYPE(const TY *t) { return (t->flags & TYF_FETYPE_MASK) >> TYF_FETYPE_SHIFT; }
inline void Set_TY_FETYPE(TY *t, int fe) {
  t->flags = (uint16_t)((t->flags & ~TYF_FETYPE_MASK) | ((fe << TYF_FETYPE_SHIFT) & TYF_FETYPE_MASK));
}
inline bool TY_is_const(const TY *t) { return t->flags & TYF_CONST; }
inline bool TY_is_volatile(const TY *t) { return t->flags & TYF_VOLATILE; }
inline bool TY_is_unaligned(const TY *t) { return t->flags & TYF_UNALIGNED; }
inline bool TY_is_typedef(const TY *t) { return t->attr & TYA_TYPEDEF; }
bool TY_is_qualified(const TY *t);

// Extension readers.
TY *TY_pointee(const TY *t);       // POINTER
TY *TY_ret(const TY *t);           // FUNCTION
PARAM *TY_params(const TY *t);     // FUNCTION
Array_Rec *TY_array(const TY *t);  // ARRAY
TY *TY_elem(const TY *t);          // ARRAY element
FLD *TY_first_fld(const TY *t);    // STRUCT

// A member's type as reached through an object of some qualifiers: one
// per set of qualifiers that asked for it, so each access gets its own.
struct FLD_Qual_TY {
  uint32_t quals;  // the object's TYF_CONST | TYF_VOLATILE | TYF_UNALIGNED, and TYA_MAY_ALIAS << 8
  TY *ty;
  FLD_Qual_TY *next;
};

// FLD, the structure member.
struct FLD {
  int32_t id;
  FLD *next;
  uint32_t flags;
  uint32_t flags2;
  int32_t ofst;
  TY *ty;          // MEMFUNC and DATAMEM: see st
  ST *st;          // MEMFUNC and DATAMEM: the member's ST
  const char *name;
  TY *qual_ty;     // MEMFUNC: the class whose table holds a virtual function's slot
  const char *username;
  TY *decl_ty;
  int32_t pos;
  int32_t column;  // with pos: the declaration's order among members on one line
  TY *debug_ty;    // the declared type the debug information names (a typedef), or null
  FLD_Qual_TY *qual_tys;  // FIELD and BITFIELD: its qualified types made so far
};
enum : uint32_t {
  FLD_KIND_MASK = 0xf,
  FLD_FIELD = 0, FLD_BITFIELD = 1, FLD_BASE = 2, FLD_MEMFUNC = 3, FLD_DATAMEM = 4,
  FLD_NESTEDCLASS = 5, FLD_NESTEDTPDEF = 6, FLD_NESTEDENUM = 7, FLD_LINENUM = 8, FLD_VTBL = 9,
  FLDF_WIDE_CONTAINER = 0x10, FLDF_SIGNED = 0x80,
  FLDF_WIDTH_SHIFT = 8, FLDF_WIDTH_MASK = 0x7f00,
  FLDF_PLAIN = 0x8000, FLDF_PV = 0x10000,
  FLDF_BITOFS_SHIFT = 17, FLDF_BITOFS_MASK = 0xfe0000,
  FLDF_ACCESS_SHIFT = 24, FLDF_CSIZE_SHIFT = 26, FLDF_CSIZE_MASK = 0x7c000000,
  FLDF_G = 0x80000000u,
};
inline uint32_t FLD_kind(const FLD *f) { return f->flags & FLD_KIND_MASK; }
inline int FLD_bit_width(const FLD *f) { return (int)((f->flags & FLDF_WIDTH_MASK) >> FLDF_WIDTH_SHIFT); }
inline int FLD_bit_ofst(const FLD *f) { return (int)((f->flags & FLDF_BITOFS_MASK) >> FLDF_BITOFS_SHIFT); }

// PARAM, the parameter record.
struct PARAM {
  int32_t id;
  PARAM *next;
  void *entity;   // PARAMINFO: formal ST; TMPLINFO: TY; TMPLPARAM: constant ST or TY
  ST *st2;        // PARAMINFO: second ST
  int32_t lo, hi; // TMPLINFO: index range
  const char *name;
  TY *ty;
  uint32_t flags;
  TY *debug_ty;  // PARAMINFO: the type the debugger is shown, when not ty
};
enum : uint32_t {
  PARAM_KIND_MASK = 0x7, PARAMINFO = 1, TMPLINFO = 2, PARENT = 4,
  PARAMF_REF = 0x8, PARAMF_t = 0x10, PARAMF_ARTIFICIAL = 0x20, PARAMF_s = 0x40,
  PARAMF_l = 0x80, PARAMF_v = 0x100, PARAMF_ELLIPSIS = 0x1000, PARAMF_IFI = 0x10000,
  PARAMF_TYPEPARAM = 0x40000,
};
inline uint32_t PARAM_kind(const PARAM *p) { return p->flags & PARAM_KIND_MASK; }

// The canonical scalar TY of a BETYPE (1..12), made by Init_Stab.
TY *BETYPE_TY(int betype);
// The TY slot of a FETYPE code, filled by the type translator.
TY *FETYPE_TY(int fetype);
void Set_FETYPE_TY(int fetype, TY *ty);
// The default logical TY (the I4 TY).
TY *Logical_TY();
void Make_Scalar_TYs();
// Forgets the unit's types (their memory went with the file pool).
void Reset_Type_Tables();

// The scope value stamped on new TYs (-1 until a scope is entered).
extern int32_t Cur_TY_Scope;
// Set when some TY is volatile.
extern bool Volatile_Types_Seen;

// Constructors.
TY *New_TY(int global, int32_t pos);
TY *New_TY_Of_Kind(int32_t pos, int fetype, int kind);
void Alloc_TY_Ext(TY *ty);
bool Needs_TY_Ext(const TY *ty);
TY *Make_Func_TY(TY *ret);
TY *Make_Ptr_TY(TY *ty);
TY *Make_Array_TY(TY *elem, int32_t n, int32_t minalign);
TY *Make_Array_TY_Incl(TY *elem, int32_t n);
TY *Find_Derived_TY(TY *elem, int32_t n);
Array_Rec *New_Array_Rec(int32_t n, const Array_Dim *dims);
TY *Copy_TY(TY *ty);
TY *Qualified_Copy(TY *ty);
TY *Qualify_Like(TY *ty, const TY *other);
TY *Unique_Volatile_TY(TY *ty);
TY *Unq_TY_Root(TY *ty);
TY *Align_Root(TY *ty);
TY *Strip_TY(TY *ty);
bool Has_Const(const TY *ty);
bool Has_Volatile(const TY *ty);
// Whether the type, a typedef it names or a type it qualifies is "may_alias"
// (stripping the qualifiers and typedefs loses the mark).
bool Has_May_Alias(const TY *ty);
bool Contains_Volatile(const TY *ty);
bool Is_Char_Array(const TY *ty);
bool First_Field_Char_Array(const TY *ty);
bool Contains_R8(const TY *ty);
Enum_Rec *New_Enumerator_Rec(const char *name, const char *text, int64_t value);
TY *First_TY();  // the creation chain

// FLD and PARAM.
FLD *New_FLD();
FLD *New_FLD_Simple(const char *name, TY *ty, int32_t ofst, FLD *next);
FLD *Add_TY_Field(FLD *after, TY *struct_ty, TY *member_ty, uint32_t kind, const char *name,
                  int32_t ofst);
bool FLD_Is_Aligned(const FLD *fld);
PARAM *New_Param_Rec(uint32_t kind, TY *ty, const char *name);
PARAM *Param_From_ST(ST *st);
PARAM *Ellipsis_Param();
PARAM *Append_Param_From_ST(ST *st, PARAM *list);
PARAM *Add_Tmpl_Param(TY *ty);
PARAM *First_Param_Info(const ST *st);

// Routine types.
TY *Make_Func_TY_Params(TY *ret, PARAM *params);
TY *Func_TY_For(PARAM *params, TY *ret, int key);
void Build_Func_TYs();
bool Same_Func_Sig(const PARAM *params, const TY *ret, const TY *func_ty);
bool Same_Params(const PARAM *a, const PARAM *b);
// The debug-output switch read by the signature comparison (mask 6159).
extern bool Debug_Output_On;

struct Arg_Desc {
  TY *ty;
  uint32_t flags;  // 0x20: matched to an ellipsis or a "v" parameter
  int32_t more[5];
};
Arg_Desc *Param_TY_Array_From_List(const PARAM *params, int nargs);
// The descriptors of a call's arguments (kids after the callee), checked
// against the callee's parameter records.
Arg_Desc *Param_TY_Array(const ND *call);

// Names for dumps.
const char *Kind_Name(int kind);
const char *FLD_Kind_Name(uint32_t kind);

int32_t TY_Serial_Count();
