// Type DIEs: base types, qualifiers, pointers and references, arrays,
// VMX vectors, enumerations, pointers to members, typedefs, routine types
// and aggregates with their bases and members; references to type DIEs
// and the queue that writes a referenced type once, where it belongs.
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/dwarf/dwarf_records.h"
#include "cor/dwarf/dwarf_state.h"

int Dw_Queue_Mode;

namespace {

std::unordered_set<const TY *> done;
std::unordered_set<const TY *> queued;
std::vector<TY *> queue;
int nameless_counter;
int32_t block_counter;
// The const variants made for the debugger alone, one per type and unit.
std::unordered_map<const TY *, TY *> const_variants;

bool is_done(const TY *t) { return done.count(t) != 0; }
void mark_done(const TY *t) { done.insert(t); }

bool qualified_cv(const TY *t) { return t->unq && (t->flags & (TYF_CONST | TYF_VOLATILE)); }

// The TY a reference names: qualified variants other than const and
// volatile refer to their unqualified root.
TY *referenced(TY *ty) {
  for (int guard = 0; ty && guard < 1000; ++guard) {
    if (ty->kind == KIND_ARRAY && ty->unq) {
      ty = Unq_TY_Root(ty);
      continue;
    }
    if (ty->unq && !qualified_cv(ty) && !TY_is_typedef(ty)) {
      ty = Unq_TY_Root(ty);
      continue;
    }
    break;
  }
  return ty;
}

// The class member entry of the typedef being written as a class's
// nested typedef (its access), or null.
const FLD *nested_typedef;

// The typedefs some written or queued entry refers to.  A class outside
// the routines is written once the unit's routines are (its DIE is queued
// until then) and lists only these of its nested typedefs, as the
// reference compiler's objects do; one declared in a routine is written
// there and lists them all.
std::unordered_set<const TY *> used_typedefs;
bool listing_used_typedefs;

void queue_type(TY *ty) {
  ty = referenced(ty);
  if (!ty || is_done(ty) || queued.count(ty)) return;
  queued.insert(ty);
  queue.push_back(ty);
}

void type_label(const TY *ty) { DbgLabel(ty->id, "..Lt.i", 0); }

// The DW_ATE code of a scalar.
int encoding_of(const TY *ty) {
  const int fe = TY_FETYPE(ty);
  switch (fe) {
    case FETYPE_I1: return 6;
    case FETYPE_I2: case FETYPE_I4: case FETYPE_I8: case FETYPE_IL: case FETYPE_ILL: return 5;
    case FETYPE_L1: case FETYPE_U1: return 8;
    case FETYPE_L2: case FETYPE_L4: case FETYPE_U2: case FETYPE_U4: case FETYPE_UL: case FETYPE_VOID:
    case FETYPE_U8: case FETYPE_ULL:
      return 7;
    case FETYPE_R4: case FETYPE_R8: case FETYPE_R16: case FETYPE_DL: case FETYPE_HPFLOAT: return 4;
    case FETYPE_C8: case FETYPE_C16: case FETYPE_C32: return 3;
    case FETYPE_CHAR: return Dw.plain_char_signed ? 6 : 8;
    case FETYPE_BOOL: return 2;
    default: break;
  }
  switch (TY_BETYPE(ty)) {
    case BETYPE_I1: return 6;
    case BETYPE_I2: case BETYPE_I4: case BETYPE_I8: return 5;
    case BETYPE_U1: return 8;
    case BETYPE_U2: case BETYPE_U4: case BETYPE_U8: return 7;
    case BETYPE_R4: case BETYPE_R8: case BETYPE_R16: return 4;
    default: return 0;
  }
}

const char *base_name(int fe) {
  switch (fe) {
    case FETYPE_L1: return "logical*1";
    case FETYPE_L2: return "logical*2";
    case FETYPE_L4: return "logical*4";
    case FETYPE_I1: return "signed char";
    case FETYPE_I2: return "short";
    case FETYPE_I4: return "int";
    case FETYPE_I8: case FETYPE_ILL: return "long long";
    case FETYPE_R4: return "float";
    case FETYPE_R8: return "double";
    case FETYPE_R16: return "real*16";
    case FETYPE_C8: return "complex";
    case FETYPE_C16: return "double complex";
    case FETYPE_C32: return "complex*32";
    case FETYPE_CH: return "character";
    case FETYPE_CHAR: return "char";
    case FETYPE_U1: return "unsigned char";
    case FETYPE_U2: return "unsigned short";
    case FETYPE_U4: return "unsigned int";
    case FETYPE_IL: return "long";
    case FETYPE_UL: return "unsigned long";
    case FETYPE_DL: return "long double";
    case FETYPE_VOID: return "void";
    case FETYPE_U8: case FETYPE_ULL: return "unsigned long long";
    case FETYPE_BOOL: return "bool";
    case FETYPE_WCHAR_T: return "wchar_t";
    case FETYPE_POLY8: return "poly8_t";
    case FETYPE_POLY16: return "poly16_t";
    case FETYPE_HPFLOAT: return "__fp16";
    case FETYPE_V_SC: return "vector signed char";
    case FETYPE_V_UC: return "vector unsigned char";
    case FETYPE_V_BC: return "vector bool char";
    case FETYPE_V_SS: return "vector signed short";
    case FETYPE_V_US: return "vector unsigned short";
    case FETYPE_V_BS: return "vector bool short";
    case FETYPE_V_SI: return "vector signed int";
    case FETYPE_V_UI: return "vector unsigned int";
    case FETYPE_V_BI: return "vector bool int";
    case FETYPE_V_F: return "vector float";
    case FETYPE_V_SLL: return "vector signed long long";
    case FETYPE_V_ULL: return "vector unsigned long long";
    case FETYPE_V_D: return "vector double";
    case FETYPE_V_P: return "vector pixel";
    case FETYPE_V_Q: return "vector qword";
    case FETYPE_V_HPF: return "vector __fp16";
    case FETYPE_VR_SC: return "__vecreg signed char";
    case FETYPE_VR_UC: return "__vecreg unsigned char";
    case FETYPE_VR_BC: return "__vecreg bool char";
    case FETYPE_VR_SS: return "__vecreg signed short";
    case FETYPE_VR_US: return "__vecreg unsigned short";
    case FETYPE_VR_BS: return "__vecreg bool short";
    case FETYPE_VR_SI: return "__vecreg signed int";
    case FETYPE_VR_UI: return "__vecreg unsigned int";
    case FETYPE_VR_BI: return "__vecreg bool int";
    case FETYPE_VR_F: return "__vecreg float";
    case FETYPE_VR_SLL: return "__vecreg signed long long";
    case FETYPE_VR_ULL: return "__vecreg unsigned long long";
    case FETYPE_LAST: return "__vecreg double";
    default: return nullptr;
  }
}

// A name that the program can show: not one of the back end's own.
const char *usable_name(const TY *ty) {
  const char *n = ty->username ? ty->username : ty->name;
  if (!n || !*n) return nullptr;
  if (std::strncmp(n, "FETYPE_", 7) == 0 || std::strncmp(n, "BETYPE_", 7) == 0) return nullptr;
  return n;
}

bool unnamed(const TY *ty) {
  const char *n = usable_name(ty);
  return !n || n[0] == '%' || std::strstr(n, "%NAME") != nullptr;
}

int32_t const_of(const ND *n, bool *ok) {
  TCON c{};
  *ok = n && Is_Const_Node(n, &c);
  return *ok ? Targ_To_Host(c) : 0;
}

void write_base_type(TY *ty) {
  static const Dw_Variant v{DW_TAG_base_type,
                            false,
                            {{DW_AT_name, FORM_STRING}, {DW_AT_byte_size, DW_FORM_udata}, {DW_AT_encoding, DW_FORM_data1}}};
  mark_done(ty);
  DebugSectionSwitch(".debug_info", "");
  type_label(ty);
  Begin_DIE(v, nullptr);
  DbgStrAttribute(TypeNameText(ty, false).c_str());
  DbgULEB((uint32_t)ty->size, "DW_AT_byte_size");
  DbgData((ty->attr2 & TYA2_UTF_CHAR) ? 0x10 : encoding_of(ty), ".byte", "DW_AT_encoding");
  FlushDebugOutput();
}

// std::nullptr_t, as the debuggers know it.
void write_nullptr_type(TY *ty) {
  static const Dw_Variant v{DW_TAG_unspecified_type, false, {{DW_AT_name, FORM_STRING}}};
  mark_done(ty);
  DebugSectionSwitch(".debug_info", "");
  type_label(ty);
  Begin_DIE(v, nullptr);
  DbgStrAttribute("decltype(nullptr)");
  FlushDebugOutput();
}

// The DIE of a TY that refers to another by DW_AT_type only.
void write_ref_only(TY *ty, int tag, TY *target) {
  const Dw_Variant v{tag, false, {{DW_AT_type, FORM_TYPE_REF}}};
  mark_done(ty);
  DebugSectionSwitch(".debug_info", "");
  type_label(ty);
  Begin_DIE(v, nullptr);
  EmitTypeRef(target);
  FlushDebugOutput();
}

void write_qualifiers(TY *ty) {
  TY *root = Unq_TY_Root(ty);
  const bool c = TY_is_const(ty), vol = TY_is_volatile(ty);
  static const Dw_Variant cv{DW_TAG_const_type, false, {{DW_AT_type, FORM_TYPE_REF}}};
  static const Dw_Variant vv{DW_TAG_volatile_type, false, {{DW_AT_type, FORM_TYPE_REF}}};
  mark_done(ty);
  DebugSectionSwitch(".debug_info", "");
  type_label(ty);
  if (c) {
    Begin_DIE(cv, nullptr);
    if (vol) Dw_Info_Ref("..Ld.i", Dn.siblings.back(), 0);
    else EmitTypeRef(root);
  }
  if (vol) {
    Begin_DIE(vv, nullptr);
    EmitTypeRef(root);
  }
  FlushDebugOutput();
}

void write_pointer(TY *ty) {
  const bool reference = TY_FETYPE(ty) == FETYPE_REFERENCE;
  write_ref_only(ty,
                 !reference                               ? DW_TAG_pointer_type
                 : (ty->attr2 & TYA2_RVALUE_REFERENCE) ? DW_TAG_rvalue_reference_type
                                                          : DW_TAG_reference_type,
                 TY_pointee(ty) ? TY_pointee(ty) : FETYPE_TY(FETYPE_VOID));
}

// A pointer to a data member or to a member function: its class and the
// member's type; without both it reads as a plain word.
void write_ptr_to_member(TY *ty) {
  const TY_Pair *pair = ty->ext && ty->ext->members ? ty->ext->members->pair : nullptr;
  TY *cls = pair ? pair->base : nullptr;
  TY *member = pair && pair->next ? pair->next->base : nullptr;
  if (!cls || !member) {
    static const Dw_Variant bv{DW_TAG_base_type,
                               false,
                               {{DW_AT_name, FORM_STRING}, {DW_AT_byte_size, DW_FORM_udata}, {DW_AT_encoding, DW_FORM_data1}}};
    mark_done(ty);
    DebugSectionSwitch(".debug_info", "");
    type_label(ty);
    Begin_DIE(bv, nullptr);
    DbgStrAttribute("void");
    DbgULEB(4, "DW_AT_byte_size");
    DbgData(7, ".byte", "DW_AT_encoding");
    FlushDebugOutput();
    return;
  }
  const bool named = !unnamed(ty) && !TY_is_typedef(ty);
  Dw_Variant v{DW_TAG_ptr_to_member_type, false, {{DW_AT_decl_file, DW_FORM_udata}, {DW_AT_decl_line, DW_FORM_udata}}};
  if (named) v.attrs.push_back({DW_AT_name, FORM_STRING});
  v.attrs.push_back({DW_AT_containing_type, FORM_TYPE_REF});
  v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  mark_done(ty);
  DebugSectionSwitch(".debug_info", "");
  type_label(ty);
  Begin_DIE(v, nullptr);
  DbgDeclPosition(ty->pos);
  if (named) DbgStrAttribute(usable_name(ty));
  EmitTypeRef(Unq_TY_Root(cls) ? Unq_TY_Root(cls) : cls);
  EmitTypeRef(member);
  FlushDebugOutput();
}

void bound(ND *n, const char *what) {
  bool ok = false;
  const int32_t value = const_of(n, &ok);
  if (ok || !n || n->opcode != TK_ID || !n->st) {
    DbgData(ok ? value : 0, ".uaword", what);
    return;
  }
  const int32_t b = ++block_counter;
  DbgBlockLength4(b, "..Lx.b", "..Lx.e");
  DbgLabel(b, "..Lx.b", 0);
  EmitLocationExpr(n->st);
  DbgLabel(b, "..Lx.e", 0);
}

bool bound_is_const(ND *n) {
  bool ok = false;
  const_of(n, &ok);
  return ok || !n || n->opcode != TK_ID || !n->st;
}

void write_array(TY *ty) {
  static const Dw_Variant v{DW_TAG_array_type,
                            true,
                            {{DW_AT_sibling, DW_FORM_ref4}, {DW_AT_ordering, DW_FORM_data1}, {DW_AT_type, FORM_TYPE_REF}}};
  mark_done(ty);
  // The innermost element of nested array TYs; each level's dimensions.
  std::vector<Array_Rec *> levels;
  TY *elem = ty;
  for (int guard = 0; elem && elem->kind == KIND_ARRAY && guard < 1000; ++guard) {
    Array_Rec *r = TY_array(elem);
    if (!r) break;
    levels.push_back(r);
    elem = r->elem;
  }
  if (!elem) elem = FETYPE_TY(FETYPE_VOID);
  DebugSectionSwitch(".debug_info", "");
  type_label(ty);
  Begin_DIE(v, nullptr);
  DbgData(0, ".byte", "DW_ORD_row_major");
  EmitTypeRef(elem);
  for (Array_Rec *r : levels)
    for (int i = 0; i < r->ndims; ++i) {
      const Array_Dim &d = r->dims[i];
      const Dw_Variant sv{DW_TAG_subrange_type,
                          false,
                          {{DW_AT_lower_bound, bound_is_const(d.lower) ? DW_FORM_data4 : DW_FORM_block4},
                           {DW_AT_upper_bound, bound_is_const(d.upper) ? DW_FORM_data4 : DW_FORM_block4}}};
      Begin_Plain_DIE(sv, nullptr);
      bound(d.lower, "DW_AT_lower_bound");
      bound(d.upper, "DW_AT_upper_bound");
    }
  Dn.first_child = true;
  FlushDebugOutput();
  EndChildren();
}

// The element TY and upper bound of a vector code.
TY *vector_element(int fe, int *upper, TY *self) {
  switch (fe) {
    case FETYPE_V_SC: case FETYPE_VR_SC: *upper = 15; return FETYPE_TY(FETYPE_I1);
    case FETYPE_V_UC: case FETYPE_V_BC: case FETYPE_VR_UC: case FETYPE_VR_BC: *upper = 15; return FETYPE_TY(FETYPE_U1);
    case FETYPE_V_SS: case FETYPE_VR_SS: *upper = 7; return FETYPE_TY(FETYPE_I2);
    case FETYPE_V_US: case FETYPE_V_BS: case FETYPE_V_P: case FETYPE_VR_US: case FETYPE_VR_BS:
      *upper = 7;
      return FETYPE_TY(FETYPE_U2);
    case FETYPE_V_SI: case FETYPE_VR_SI: *upper = 3; return FETYPE_TY(FETYPE_I4);
    case FETYPE_V_UI: case FETYPE_V_BI: case FETYPE_VR_UI: case FETYPE_VR_BI: *upper = 3; return FETYPE_TY(FETYPE_U4);
    case FETYPE_V_F: case FETYPE_VR_F: *upper = 3; return FETYPE_TY(FETYPE_R4);
    case FETYPE_V_HPF: *upper = 7; return FETYPE_TY(FETYPE_HPFLOAT);
    case FETYPE_V_SLL: case FETYPE_VR_SLL: *upper = 1; return FETYPE_TY(FETYPE_ILL);
    case FETYPE_V_ULL: case FETYPE_VR_ULL: *upper = 1; return FETYPE_TY(FETYPE_ULL);
    case FETYPE_LAST: *upper = 1; return FETYPE_TY(FETYPE_R8);
    default: *upper = 0; return self;
  }
}

void write_vector(TY *ty) {
  static const Dw_Variant v{
      DW_TAG_array_type, true, {{DW_AT_sibling, DW_FORM_ref4}, {DW_AT_GNU_vector, DW_FORM_flag}, {DW_AT_type, FORM_TYPE_REF}}};
  static const Dw_Variant sv{DW_TAG_subrange_type, false, {{DW_AT_type, FORM_TYPE_REF}, {DW_AT_upper_bound, DW_FORM_data1}}};
  int upper = 0;
  TY *elem = vector_element(TY_FETYPE(ty), &upper, ty);
  if (!elem) elem = ty;
  mark_done(ty);
  DebugSectionSwitch(".debug_info", "");
  type_label(ty);
  Begin_DIE(v, nullptr);
  DbgData(1, ".byte", "DW_AT_GNU_vector");
  EmitTypeRef(elem);
  Begin_Plain_DIE(sv, nullptr);
  EmitTypeRef(FETYPE_TY(FETYPE_U4) ? FETYPE_TY(FETYPE_U4) : BETYPE_TY(BETYPE_U4));
  DbgData(upper, ".byte", "DW_AT_upper_bound");
  Dn.first_child = true;
  FlushDebugOutput();
  EndChildren();
}

// The header of an enumeration or aggregate DIE: sibling, position, the
// name when it has one, and its size or the declaration flag.
// The caller writes the values of the extra attributes, which follow.
void named_type_header(TY *ty, int tag, bool named, const char *name = nullptr,
                       const std::vector<Dw_Attr> &extra = {}) {
  const bool declaration = ty->flags & TYF_INCOMPLETE;
  Dw_Variant v{tag, true, {{DW_AT_sibling, DW_FORM_ref4}, {DW_AT_decl_file, DW_FORM_udata},
                           {DW_AT_decl_line, DW_FORM_udata}}};
  if (named) v.attrs.push_back({DW_AT_name, FORM_STRING});
  v.attrs.push_back(declaration ? Dw_Attr{DW_AT_declaration, DW_FORM_flag} : Dw_Attr{DW_AT_byte_size, DW_FORM_udata});
  v.attrs.insert(v.attrs.end(), extra.begin(), extra.end());
  mark_done(ty);
  DebugSectionSwitch(".debug_info", "");
  type_label(ty);
  Begin_DIE(v, nullptr);
  DbgDeclPosition(ty->pos);
  if (named) DbgStrAttribute(name ? name : usable_name(ty));
  if (declaration) DbgData(1, ".byte", "DW_AT_declaration");
  else DbgULEB((uint32_t)ty->size, "DW_AT_byte_size");
}

// The unsigned counterpart of an integer FETYPE.
int unsigned_fetype(int fe) {
  switch (fe) {
    case FETYPE_CHAR: case FETYPE_I1: return FETYPE_U1;
    case FETYPE_I2: return FETYPE_U2;
    case FETYPE_I4: return FETYPE_U4;
    case FETYPE_IL: return FETYPE_UL;
    case FETYPE_ILL: return FETYPE_ULL;
    default: return fe;
  }
}

void write_enum(TY *ty) {
  static const Dw_Variant ev{DW_TAG_enumerator, false, {{DW_AT_name, FORM_STRING}, {DW_AT_const_value, DW_FORM_data4}}};
  // The underlying type and, for "enum class", the flag that makes the
  // debugger qualify the enumerators by the enumeration's name (as g++).
  const bool scoped = ty->attr2 & TYA2_SCOPED_ENUM;
  std::vector<Dw_Attr> extra{{DW_AT_type, FORM_TYPE_REF}};
  if (scoped) extra.push_back({DW_AT_enum_class, DW_FORM_flag});
  named_type_header(ty, DW_TAG_enumeration_type, !unnamed(ty), nullptr, extra);
  const int fe = TY_FETYPE(ty);
  EmitTypeRef(FETYPE_TY((ty->attr2 & TYA2_UNSIGNED_BASE) ? unsigned_fetype(fe) : fe));
  if (scoped) DbgData(1, ".byte", "DW_AT_enum_class");
  for (Enum_Rec *e = ty->ext ? ty->ext->first_enum : nullptr; e; e = e->next) {
    Begin_Plain_DIE(ev, nullptr);
    DbgStrAttribute(e->name ? e->name : "");
    DbgData((int32_t)e->value[0], ".uaword", "DW_AT_const_value");
  }
  Dn.first_child = true;
  FlushDebugOutput();
  EndChildren();
}

void write_function(TY *ty) {
  TY *ret = TY_ret(ty);
  const bool has_type = ret && TY_FETYPE(ret) != FETYPE_VOID && TY_BETYPE(ret) != BETYPE_BAD;
  Dw_Variant v{DW_TAG_subroutine_type, true, {{DW_AT_sibling, DW_FORM_ref4}}};
  if (has_type) v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  mark_done(ty);
  DebugSectionSwitch(".debug_info", "");
  type_label(ty);
  Begin_DIE(v, nullptr);
  if (has_type) EmitTypeRef(ret);
  Dw_Formal_Type_DIEs(ty);
  Dn.first_child = true;
  FlushDebugOutput();
  EndChildren();
}

// The member's DW_AT_accessibility byte from its access code.
int access_byte(uint32_t flags) {
  const uint32_t a = (flags >> FLDF_ACCESS_SHIFT) & 3;
  return a == 0 ? 1 : a == 1 ? 2 : 3;
}

void plus_uconst_block(int32_t offset, const char *comment) {
  const int32_t b = ++block_counter;
  DbgBlockLength1(b);
  DbgLabel(b, "..Lx.b", 0);
  DbgData(0x23, ".byte", "DW_OP_plus_uconst");
  DbgULEB((uint32_t)offset, comment);
  DbgLabel(b, "..Lx.e", 0);
}

bool artificial_member(const FLD *f) { return (f->flags2 & 0x8) != 0; }

const char *member_name(const FLD *f) {
  const char *n = f->username ? f->username : f->name;
  return n ? n : "";
}

bool hidden_member(const FLD *f) {
  const char *n = member_name(f);
  return std::strcmp(n, "DUMMY%FLD") == 0 || std::strstr(n, "%") != nullptr;
}

void write_data_member(TY *cls, FLD *f) {
  const bool cxx = Dw_Cplusplus();
  const bool bitfield = FLD_kind(f) == FLD_BITFIELD;
  const bool artificial = artificial_member(f);
  Dw_Variant v{DW_TAG_member, false, {{DW_AT_decl_file, DW_FORM_udata}, {DW_AT_decl_line, DW_FORM_udata},
                                      {DW_AT_name, FORM_STRING}, {DW_AT_type, FORM_TYPE_REF}}};
  if (cxx) v.attrs.push_back({DW_AT_accessibility, DW_FORM_data1});
  if (bitfield) {
    v.attrs.push_back({DW_AT_byte_size, DW_FORM_udata});
    v.attrs.push_back({DW_AT_bit_offset, DW_FORM_udata});
    v.attrs.push_back({DW_AT_bit_size, DW_FORM_udata});
  }
  v.attrs.push_back({DW_AT_data_member_location, DW_FORM_block1});
  if (artificial) v.attrs.push_back({DW_AT_artificial, DW_FORM_flag});
  (void)cls;
  DebugSectionSwitch(".debug_info", "");
  DbgLabel(f->id, "..Li.i", 0);
  Begin_DIE(v, nullptr);
  DbgDeclPosition(f->pos);
  DbgStrAttribute(member_name(f));
  TY *type = f->debug_ty ? f->debug_ty : f->decl_ty ? f->decl_ty : f->ty;
  EmitTypeRef(type ? type : FETYPE_TY(FETYPE_I4));
  if (cxx) DbgData(access_byte(f->flags), ".byte", "DW_AT_accessibility");
  if (bitfield) {
    const int csize = (int)((f->flags & FLDF_CSIZE_MASK) >> FLDF_CSIZE_SHIFT);
    const int width = FLD_bit_width(f);
    // The field's position counts from the container's low-order bit.
    const int position = FLD_bit_ofst(f);
    DbgULEB((uint32_t)csize, "DW_AT_byte_size");
    DbgULEB((uint32_t)(csize * 8 - position - width), "DW_AT_bit_offset");
    DbgULEB((uint32_t)width, "DW_AT_bit_size");
  }
  plus_uconst_block(f->ofst, "field offset");
  if (artificial) DbgData(1, ".byte", "DW_AT_artificial");
  FlushDebugOutput();
}

void write_base_class(FLD *f) {
  const bool cxx = Dw_Cplusplus();
  const bool is_virtual = (f->flags2 & 0x2) != 0;
  Dw_Variant v{DW_TAG_inheritance, false, {{DW_AT_type, FORM_TYPE_REF}}};
  if (cxx) {
    v.attrs.push_back({DW_AT_accessibility, DW_FORM_data1});
    v.attrs.push_back({DW_AT_virtuality, DW_FORM_data1});
  }
  v.attrs.push_back({DW_AT_data_member_location, DW_FORM_block1});
  DebugSectionSwitch(".debug_info", "");
  Begin_DIE(v, nullptr);
  EmitTypeRef(f->ty);
  if (cxx) {
    DbgData(access_byte(f->flags), ".byte", "DW_AT_accessibility");
    DbgData(is_virtual ? 1 : 0, ".byte", "DW_AT_virtuality");
  }
  if (is_virtual) {
    const int32_t b = ++block_counter;
    DbgBlockLength1(b);
    DbgLabel(b, "..Lx.b", 0);
    DbgData(0x12, ".byte", "DW_OP_dup");
    DbgData(0x06, ".byte", "DW_OP_deref");
    DbgData(0x11, ".byte", "DW_OP_consts");
    DbgSLEB(-f->ofst, "vbase offset");
    DbgData(0x1c, ".byte", "DW_OP_minus");
    DbgData(0x06, ".byte", "DW_OP_deref");
    DbgData(0x22, ".byte", "DW_OP_plus");
    DbgLabel(b, "..Lx.e", 0);
  } else {
    plus_uconst_block(f->ofst, "field offset");
  }
  FlushDebugOutput();
}

int aggregate_tag(const TY *ty) {
  switch (TY_FETYPE(ty)) {
    case FETYPE_EQU: case FETYPE_UNION: case FETYPE_UNION_TMPL: case FETYPE_ANON_UNION: return DW_TAG_union_type;
    case FETYPE_CLASS: case FETYPE_TMPL_INSTANCE: case FETYPE_CLASS_TMPL: case FETYPE_INTERFACE: return DW_TAG_class_type;
    default: return (ty->attr2 & TYA2_UNION) ? DW_TAG_union_type : DW_TAG_structure_type;
  }
}

// Members declared on one line are told apart by their columns.
bool declared_before(const FLD *a, const FLD *b) {
  return a->pos != b->pos ? a->pos < b->pos : a->column < b->column;
}

void write_aggregate(TY *ty) {
  const bool declaration = ty->flags & TYF_INCOMPLETE;
  // A class template instance is named with its arguments, which are its
  // first children.
  const PARAM *args = TY_Template_Args(ty);
  const std::string name = args ? TypeNameText(ty, false) : std::string();
  named_type_header(ty, aggregate_tag(ty), TY_FETYPE(ty) != FETYPE_ANON_UNION && !unnamed(ty),
                    args ? name.c_str() : nullptr);
  FlushDebugOutput();
  Dn.first_child = true;
  if (args && !declaration) Dw_Template_Arg_DIEs(args);
  std::vector<TY *> later;
  if (!declaration) {
    for (FLD *f = ty->ext && ty->ext->members ? ty->ext->members->first_base : nullptr; f && FLD_kind(f) == FLD_BASE;
         f = f->next) {
      if (!f->ty) continue;
      write_base_class(f);
    }
    // The virtual-table pointer the class holds itself, first: it sits
    // at the class's start.
    for (FLD *f = ty->ext && ty->ext->members ? ty->ext->members->debug_members : nullptr; f; f = f->next)
      if (FLD_kind(f) == FLD_FIELD && (f->flags2 & FLD2_DESCRIBED_ARTIFICIAL) && ctrl_num(CTRL_debugvtbl))
        write_data_member(ty, f);
    // The static data members among the fields, in the order the class
    // declares them (the debugger lists the data members so).
    std::vector<FLD *> statics;
    for (FLD *f = ty->ext && ty->ext->members ? ty->ext->members->debug_members : nullptr; f; f = f->next)
      if (FLD_kind(f) == FLD_DATAMEM && !(f->flags2 & FLD2_WRITTEN) && !hidden_member(f)) statics.push_back(f);
    size_t next_static = 0;
    for (FLD *f = TY_first_fld(ty); f; f = f->next) {
      switch (FLD_kind(f)) {
        case FLD_FIELD:
        case FLD_BITFIELD:
          if (hidden_member(f)) break;
          if (artificial_member(f) && !ctrl_num(CTRL_debugvtbl)) break;
          for (; next_static < statics.size() && declared_before(statics[next_static], f); ++next_static)
            Dw_Static_Member_DIE(statics[next_static]);
          write_data_member(ty, f);
          break;
        case FLD_NESTEDCLASS:
        case FLD_NESTEDENUM:
          if (f->ty) later.push_back(f->ty);
          break;
        default:
          break;
      }
    }
    // C++: nested types, member functions and static data members.
    for (FLD *f = ty->ext && ty->ext->members ? ty->ext->members->debug_members : nullptr; f; f = f->next) {
      switch (FLD_kind(f)) {
        case FLD_NESTEDCLASS:
        case FLD_NESTEDENUM:
        case FLD_NESTEDTPDEF:
          if (FLD_kind(f) == FLD_NESTEDTPDEF && listing_used_typedefs && !used_typedefs.count(f->ty)) break;
          if (f->ty && !is_done(f->ty)) {
            nested_typedef = FLD_kind(f) == FLD_NESTEDTPDEF ? f : nullptr;
            EmitTypeDIE(f->ty);
            nested_typedef = nullptr;
          }
          break;
        case FLD_MEMFUNC:
          if (!(f->flags2 & FLD2_WRITTEN)) Dw_Member_Function_DIE(f);
          break;
        case FLD_DATAMEM:
          if (!(f->flags2 & FLD2_WRITTEN) && !hidden_member(f)) Dw_Static_Member_DIE(f);
          break;
        default:
          break;
      }
    }
  }
  EndChildren();
  for (TY *t : later) queue_type(t);
}

}  // namespace

bool Dw_Type_Needed(const TY *ty) {
  return ty && (ty->betype & TYB_DEBUG_NEEDED) && (ty->betype & TYB_DEBUG_PENDING);
}

namespace {

// A named type's name with its enclosing classes and namespaces
// ("lib::Outer::Inner").
std::string qualified_type_name(TY *ty, const std::string &own) {
  std::string s = own;
  TY *t = qualified_cv(ty) ? ty->unq : ty;
  for (int guard = 0; t && t->parent && guard < 1000; ++guard) {
    t = t->parent;
    s = TypeNameText(t, false) + "::" + s;
  }
  return t ? Dw_Qualified_Name(t->decl_scope, s.c_str()) : s;
}

}  // namespace

namespace {

// Names are spelt as the reference compiler spells them in names of
// template instances: a declarator around the innermost type, qualifiers
// after a fundamental type and after a pointer's mark, before a class
// ("char const* const", "const S&", "int const [2][3]", "int (*)[3]",
// "int (* (*)(int))(char)", "int (&)(char)").
std::string cv_words(unsigned cv) {
  std::string s = (cv & 1) ? "const" : "";
  if (cv & 2) s += s.empty() ? "volatile" : " volatile";
  return s;
}

unsigned cv_of(const TY *ty) { return (TY_is_const(ty) ? 1u : 0u) | (TY_is_volatile(ty) ? 2u : 0u); }

// A pointer to member's mark ("S::*").
bool member_mark(const std::string &d) {
  const size_t member = d.find("::*");
  return member != std::string::npos && d.find_first_of("([") > member;
}

// A pointer's or reference's mark, or a pointer to member's.
bool opens_declarator(const std::string &d) {
  return !d.empty() && (d[0] == '*' || d[0] == '&' || member_mark(d));
}

// The innermost type's own name, without qualifiers; *fundamental tells
// whether qualifiers follow it.
std::string leaf_text(TY *ty, bool qualified, bool *fundamental) {
  *fundamental = false;
  if (ty->attr2 & TYA2_NULLPTR) return qualified ? "std::nullptr_t" : "decltype(nullptr)";
  if ((ty->attr2 & TYA2_UTF_CHAR) && usable_name(ty)) {
    *fundamental = true;
    return usable_name(ty);
  }
  if (const char *n = usable_name(ty)) {
    if (n[0] == '%') {
      while (*n == '%') ++n;
      return n;
    }
    std::string own;
    if (const PARAM *args = TY_Template_Args(ty)) own = Dw_Template_Name(n, args);
    else if (ty->kind != KIND_SCALAR || (ty->betype & TYB_ENUM)) own = n;
    if (!own.empty()) return qualified ? qualified_type_name(ty, own) : own;
  }
  *fundamental = true;
  if (const char *b = base_name(TY_FETYPE(ty))) return b;
  if (ty->kind == KIND_SCALAR) {
    static const char *const by_betype[] = {"void", "signed char", "short", "int", "long long", "unsigned char",
                                            "unsigned short", "unsigned int", "unsigned long long", "float",
                                            "double", "long double", "vector"};
    const int b = TY_BETYPE(ty);
    if (b >= 0 && b < 13) return by_betype[b];
  }
  *fundamental = false;
  const std::string made = "~_nameless" + std::to_string(++nameless_counter);
  ty->name = Copy_Str_Global(made.c_str());
  return made;
}

// ty's text around the declarator decl; cv are qualifiers an enclosing
// array or typedef gave it.  bare: decl is a function's parameter list
// alone ("int(char)").  member: ty is a member function's type, whose
// first parameter is the object's.
std::string declarator_text(TY *ty, bool qualified, std::string decl, bool bare, unsigned cv, int depth,
                            bool member = false) {
  if (!ty) ty = FETYPE_TY(FETYPE_VOID);
  cv |= cv_of(ty);
  if (depth < 200 && qualified) {
    // As template instances are named: a typedef by the type it names.
    TY *root = qualified_cv(ty) ? ty->unq : ty;
    if (root && TY_is_typedef(root) && root->tdef && root->tdef != root)
      return declarator_text(root->tdef, qualified, decl, bare, cv, depth + 1);
  }
  if (depth < 200 && ty->kind == KIND_POINTER) {
    const bool reference = TY_FETYPE(ty) == FETYPE_REFERENCE;
    std::string mark = reference ? ((ty->attr2 & TYA2_RVALUE_REFERENCE) ? "&&" : "&") : "*";
    if (cv) mark += " " + cv_words(cv);
    if (!decl.empty() && decl[0] == '(') mark += " ";
    return declarator_text(TY_pointee(ty), qualified, mark + decl, false, 0, depth + 1);
  }
  const int fe = TY_FETYPE(ty);
  const TY_Pair *pair = (fe == FETYPE_PTRMEM || fe == FETYPE_PTRMEMFUNC) && ty->ext && ty->ext->members
                            ? ty->ext->members->pair : nullptr;
  if (depth < 200 && pair && pair->base && pair->next && pair->next->base) {
    // "int S::*", "int (S::*)(char)": a member function's type without
    // its object parameter.
    TY *cls = Unq_TY_Root(pair->base) ? Unq_TY_Root(pair->base) : pair->base;
    std::string mark = declarator_text(cls, qualified, "", false, 0, depth + 1) + "::*";
    if (cv) mark += " " + cv_words(cv);
    if (!decl.empty() && decl[0] == '(') mark += " ";
    return declarator_text(pair->next->base, qualified, mark + decl, false, 0, depth + 1, true);
  }
  if (depth < 200 && ty->kind == KIND_ARRAY) {
    // Qualifiers of an array are its elements'.
    std::string d = opens_declarator(decl) ? "(" + decl + ")" : decl;
    if (Array_Rec *r = TY_array(ty)) {
      for (int i = 0; i < r->ndims; ++i) {
        bool ok = false;
        const int32_t u = const_of(r->dims[i].upper, &ok);
        d += "[" + std::to_string(ok ? (long)u + 1 : 0L) + "]";
      }
    }
    return declarator_text(TY_elem(ty), qualified, d, false, cv, depth + 1);
  }
  if (depth < 200 && ty->kind == KIND_FUNCTION) {
    std::string params = "(";
    bool first = true;
    bool object = member;
    for (PARAM *q = TY_params(ty); q; q = q->next) {
      if (PARAM_kind(q) != PARAMINFO) continue;
      if (object && !(q->flags & PARAMF_ELLIPSIS)) {
        object = false;
        continue;
      }
      if (!first) params += ", ";
      params += (q->flags & PARAMF_ELLIPSIS) ? std::string("...")
                                             : declarator_text(q->debug_ty ? q->debug_ty : q->ty, qualified, "",
                                                               false, 0, depth + 1);
      first = false;
    }
    params += ")";
    const bool alone = decl.empty();
    std::string d = (opens_declarator(decl) ? "(" + decl + ")" : decl) + params;
    return declarator_text(TY_ret(ty), qualified, d, alone, 0, depth + 1);
  }
  bool fundamental = false;
  std::string s = leaf_text(ty, qualified, &fundamental);
  if (cv) s = fundamental ? s + " " + cv_words(cv) : cv_words(cv) + " " + s;
  if (decl.empty()) return s;
  return s + (bare || (opens_declarator(decl) && !member_mark(decl)) ? "" : " ") + decl;
}

}  // namespace

std::string TypeNameText(TY *ty, bool qualified) {
  if (!ty) return "void";
  return declarator_text(ty, qualified, "", false, 0, 0);
}

void EmitTypeRef(TY *ty) {
  if (!ty) ty = FETYPE_TY(FETYPE_VOID);
  ty = referenced(ty);
  if (TY_is_typedef(ty)) used_typedefs.insert(ty);
  if (!is_done(ty)) queue_type(ty);
  DbgRef("DW_AT_type", 0, 0, "..Lt.i", ty->id, Dw.global_type_refs);
}

void QueueOutermostTypeDIE(TY *ty) { queue_type(ty); }

namespace {

TY *emit_type_die(TY *ty) {
  const int fe = TY_FETYPE(ty);
  if (fe >= FETYPE_CLASS_TMPL && fe <= FETYPE_UNION_TMPL) {
    mark_done(ty);
    return ty;
  }
  if (ty->unq && !TY_is_typedef(ty)) {
    if (qualified_cv(ty) && ty->kind != KIND_ARRAY) {
      write_qualifiers(ty);
      EmitTypeDIE(Unq_TY_Root(ty));
      return ty;
    }
    EmitTypeDIE(referenced(ty));
    return ty;
  }
  if (TY_is_typedef(ty)) {
    static const Dw_Variant v{DW_TAG_typedef,
                              false,
                              {{DW_AT_decl_file, DW_FORM_udata}, {DW_AT_decl_line, DW_FORM_udata},
                               {DW_AT_name, FORM_STRING}, {DW_AT_type, FORM_TYPE_REF}}};
    // A class's protected or private typedef says so: the debuggers take
    // an entry without the attribute for public.
    static const Dw_Variant with_access{DW_TAG_typedef,
                                        false,
                                        {{DW_AT_decl_file, DW_FORM_udata}, {DW_AT_decl_line, DW_FORM_udata},
                                         {DW_AT_name, FORM_STRING}, {DW_AT_type, FORM_TYPE_REF},
                                         {DW_AT_accessibility, DW_FORM_data1}}};
    const int access = nested_typedef && nested_typedef->ty == ty && Dw_Cplusplus() ? access_byte(nested_typedef->flags) : 1;
    mark_done(ty);
    DebugSectionSwitch(".debug_info", "");
    type_label(ty);
    Begin_DIE(access != 1 ? with_access : v, nullptr);
    DbgDeclPosition(ty->pos);
    DbgStrAttribute(usable_name(ty) ? usable_name(ty) : "");
    EmitTypeRef(ty->tdef);
    if (access != 1) DbgData(access, ".byte", "DW_AT_accessibility");
    FlushDebugOutput();
    return ty;
  }
  switch (ty->kind) {
    case KIND_SCALAR:
      if (ty->betype & TYB_ENUM) write_enum(ty);
      else if (ty->attr2 & TYA2_NULLPTR) write_nullptr_type(ty);
      else if (fe == FETYPE_PTRMEM) write_ptr_to_member(ty);
      else if (FETYPE_Is_Vector(fe)) write_vector(ty);
      else write_base_type(ty);
      break;
    case KIND_ARRAY: write_array(ty); break;
    case KIND_STRUCT:
      if (fe == FETYPE_PTRMEMFUNC) write_ptr_to_member(ty);
      else write_aggregate(ty);
      break;
    case KIND_POINTER: write_pointer(ty); break;
    case KIND_FUNCTION: write_function(ty); break;
    case KIND_NAMESPACE:
      // Written around its members (Dw_Open_Namespaces).
      mark_done(ty);
      break;
    default:
      // Template parameters and namespaces have no type DIE of this kind:
      // they are described as what they stand for.
      write_base_type(ty);
      break;
  }
  return ty;
}

}  // namespace

TY *EmitTypeDIE(TY *ty) {
  if (!ty || is_done(ty)) return ty;
  if ((ty->flags & TYF_NESTED) && ty->parent && (TY_is_typedef(ty) || !ty->unq)) {
    // A nested type goes inside its class: write the outermost class not
    // yet written, which writes its nested types as members.
    TY *outer = ty->parent;
    for (int guard = 0; outer->parent && !is_done(outer->parent) && guard < 10000; ++guard) outer = outer->parent;
    if (!is_done(outer)) EmitTypeDIE(outer);
    if (is_done(ty)) return ty;
  }
  if (TY *ns = (TY_is_typedef(ty) || !ty->unq) ? Dw_Namespace_Of(ty) : nullptr) {
    const int opened = Dw_Open_Namespaces(ns);
    emit_type_die(ty);
    Dw_Close_Namespaces(opened);
    return ty;
  }
  return emit_type_die(ty);
}

void Dw_Formal_Type_DIEs(TY *fty) {
  static const Dw_Variant pv{DW_TAG_formal_parameter, false, {{DW_AT_type, FORM_TYPE_REF}}};
  static const Dw_Variant av{DW_TAG_formal_parameter, false, {{DW_AT_type, FORM_TYPE_REF}, {DW_AT_artificial, DW_FORM_flag}}};
  static const Dw_Variant uv{DW_TAG_unspecified_parameters, false, {}};
  for (PARAM *p = fty && fty->kind == KIND_FUNCTION ? TY_params(fty) : nullptr; p; p = p->next) {
    if (p->flags & PARAMF_ELLIPSIS) {
      Begin_Plain_DIE(uv, nullptr);
      continue;
    }
    if (PARAM_kind(p) != PARAMINFO || !p->ty || (p->flags & 0x60) == 0x40) continue;
    const bool artificial = p->flags & PARAMF_t;
    Begin_Plain_DIE(artificial ? av : pv, nullptr);
    EmitTypeRef(p->debug_ty ? p->debug_ty : p->ty);
    if (artificial) DbgData(1, ".byte", "DW_AT_artificial");
  }
}

namespace {

// The types a type's DIE refers to as the writer writes it: a typedef's
// target, a pointer's pointee, a routine's return and parameter types, and
// a class's template arguments, bases, members and nested classes (not its
// nested typedefs: only the used ones are written), and the outermost
// class a nested type is written inside.
void add_referenced_types(TY *ty, std::vector<TY *> &out) {
  auto add = [&](TY *t) {
    if (t) out.push_back(t);
  };
  if ((ty->flags & TYF_NESTED) && ty->parent && (TY_is_typedef(ty) || !ty->unq)) {
    TY *outer = ty->parent;
    for (int guard = 0; outer->parent && guard < 10000; ++guard) outer = outer->parent;
    add(outer);
  }
  if (TY_is_typedef(ty)) {
    add(ty->tdef);
    return;
  }
  if (ty->unq) {
    add(Unq_TY_Root(ty));
    return;
  }
  switch (ty->kind) {
    case KIND_POINTER: add(TY_pointee(ty)); return;
    case KIND_ARRAY: add(TY_elem(ty)); return;
    case KIND_FUNCTION:
      add(TY_ret(ty));
      for (PARAM *p = TY_params(ty); p; p = p->next)
        if (PARAM_kind(p) == PARAMINFO) add(p->debug_ty ? p->debug_ty : p->ty);
      return;
    case KIND_SCALAR:
    case KIND_STRUCT:
      break;
    default:
      return;
  }
  const Member_Rec *m = ty->ext ? ty->ext->members : nullptr;
  if (TY_FETYPE(ty) == FETYPE_PTRMEM || TY_FETYPE(ty) == FETYPE_PTRMEMFUNC) {
    for (const TY_Pair *p = m ? m->pair : nullptr; p; p = p->next) add(p->base);
    return;
  }
  if (ty->kind != KIND_STRUCT) return;
  for (const PARAM *p = TY_Template_Args(ty); p; p = p->next) add(p->ty);
  for (FLD *f = m ? m->first_base : nullptr; f && FLD_kind(f) == FLD_BASE; f = f->next) add(f->ty);
  for (FLD *f = TY_first_fld(ty); f; f = f->next) add(f->debug_ty ? f->debug_ty : f->decl_ty ? f->decl_ty : f->ty);
  for (FLD *f = m ? m->debug_members : nullptr; f; f = f->next) {
    switch (FLD_kind(f)) {
      case FLD_FIELD: case FLD_NESTEDCLASS: case FLD_NESTEDENUM: case FLD_MEMFUNC: add(f->ty); break;
      case FLD_DATAMEM: add(f->decl_ty ? f->decl_ty : f->ty); break;
      default: break;
    }
  }
}

// Notes the typedefs the queued types refer to, directly or through the
// types they bring in, before any of them is written.
void note_queued_typedef_uses() {
  std::unordered_set<const TY *> seen;
  std::vector<TY *> work(queue.begin(), queue.end());
  while (!work.empty()) {
    TY *t = referenced(work.back());
    work.pop_back();
    if (!t || !seen.insert(t).second) continue;
    if (TY_is_typedef(t)) used_typedefs.insert(t);
    else if (is_done(t)) continue;
    add_referenced_types(t, work);
  }
}

}  // namespace

void EmitQueuedTypeDIEs() {
  // Outside the routines every entry that refers to a type is written or
  // queued by now: the classes list the nested typedefs that are used.
  listing_used_typedefs = Dw_Queue_Mode != 0;
  if (listing_used_typedefs) note_queued_typedef_uses();
  // Writing a type may queue the types it refers to: drain until empty.
  while (!queue.empty()) {
    std::vector<TY *> pending;
    pending.swap(queue);
    for (TY *t : pending) {
      queued.erase(t);
      EmitTypeDIE(t);
    }
  }
  listing_used_typedefs = false;
}

void Reset_Type_Queues() {
  done.clear();
  queued.clear();
  queue.clear();
  used_typedefs.clear();
  listing_used_typedefs = false;
  nameless_counter = 0;
  const_variants.clear();
}

TY *Dw_Const_Variant(TY *ty) {
  if (ty->flags & TYF_CONST) return ty;
  TY *&c = const_variants[ty];
  if (!c) {
    c = Qualify_Like(ty, ty);
    c->flags |= TYF_CONST;
  }
  return c;
}

// A type of the file's scope waits in the queue until the routines are
// written (their entries may use its class's nested typedefs); one of a
// routine's scope is written in place.
void write_or_queue(TY *ty) {
  if (Dw_Queue_Mode != 0) queue_type(ty);
  else EmitTypeDIE(ty);
}

void EmitNeededTypeDIE(TY *ty) {
  if (!ty || is_done(ty)) return;
  if (ty->flags & TYF_NESTED) return;
  const int fe = TY_FETYPE(ty);
  if (fe >= FETYPE_CLASS_TMPL && fe <= FETYPE_UNION_TMPL) return;
  write_or_queue(ty);
}

void EmitNeededMemberTypeDIE(TY *ty) {
  if (!ty || is_done(ty) || queued.count(ty) || (ty->flags & TYF_NESTED)) return;
  write_or_queue(ty);
}

int32_t Dw_Next_Block() { return ++block_counter; }
