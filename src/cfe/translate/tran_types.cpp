/*
 * Builds the back end's type descriptions, TYs, from IL types. tran_type is the way in: it answers
 * from the cache, or dispatches on the kind to a builder that calls tran_type again for pointees,
 * elements and members, then caches the result. Classes and pointers to members are cached before
 * their parts are translated, so that a type which refers to itself comes to an end. The state in
 * S (scalar TYs, the array pool, counters) must be set up by Init_Tran_Types before integer types
 * are translated. Array copies, variable initializers and the numbering of global names are
 * handled here as well.
 */
#include "cfe/translate/tran_types.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "cfe/class/implicit_members.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/driver/nesting.h"
#include "cfe/driver/pointer_map.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_scope_lists.h"
#include "cfe/il/il_shared_types.h"
#include "cfe/il/il_types.h"
#include "cfe/il/packed_elements.h"
#include "cfe/translate/tran_bitfield.h"
#include "cfe/lower/lower_code.h"
#include "cfe/translate/tran_debug.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_state.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/target_desc.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/driver/string_pool.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/ty_members.h"
#include "com/ir/const_tree.h"
#include "com/ir/frame.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/ir/tree_type.h"

namespace {

void site(int line) { SET_ERROR_SITE("tran_types", line); }

constexpr int ARRAY_POOL_BUCKETS = 4001;

// `elem` is the element TY of `ty`, which never changes. A bucket holds
// the levels of a many-dimensional array: a lookup reads only the entries
// of its element (chained by element, newest first) and counts the walk the
// chain would have made from the bucket's entry numbers (`seq`, 0 for the
// bucket's first), instead of walking chains of the order of N / 4001.
struct array_pool_entry {
  TY* ty;
  array_pool_entry* next;
  TY* elem;
  array_pool_entry* older_same_elem;
  uint32_t bucket;
  long seq;
};

// All of the translation's state, replaced as a whole by Init_Tran_Types and reset_tran_types.
// Pool entries are allocated with mem_alloc_file and are not freed when the tables that point to
// them are dropped.
struct type_state {
  TY* int_kind_ty[integer_kind_count] = {};
  TY* bool_ty = nullptr;
  TY* wchar_ty = nullptr;
  std::vector<array_pool_entry*> pool;
  std::vector<long> pool_lengths;  // entries per bucket
  pointer_map<array_pool_entry*> pool_by_elem;  // the newest entry of each element
  long pool_count = 0, pool_hits = 0, pool_walks = 0, pool_max_depth = 0;
  FLD* dummy_field = nullptr;
  std::unordered_map<const il_type*, TY*> owned_parts;
  // Only the pointer is kept, so the text given to Set_Global_Prefix must live as long as the
  // prefix is in use.
  const char* global_prefix = nullptr;
  int32_t prefix_counter = 0;
  int32_t plain_counter = 0;
};

// Never destroyed: its tables are freed with the process, not entry by
// entry at exit.
type_state& S = *new type_state;

// The BETYPE of an integer kind as the target sizes it.
int int_kind_betype(int ik) {
  return betype_of(targ_integer_kind_size(static_cast<an_integer_kind>(ik)),
                   integer_kind_is_signed[ik] != 0);
}

// A copy of `ty` with another alignment whose unqualified link leads back.
TY* align_copy(TY* ty, uint32_t alignment, bool mark) {
  TY* c = Copy_TY(ty);
  c->align = static_cast<int32_t>(alignment);
  c->unq = ty;
  if (mark) c->attr |= TYA_ALIGN_COPY;
  return c;
}

// chosen is shared by the types of its kind, so another alignment goes on a copy; written into
// chosen itself it would change every int or double. An alignment of 0 means that the type asks
// for none.
TY* with_type_alignment(TY* chosen, const il_type* t) {
  if (t->alignment && static_cast<uint32_t>(chosen->align) != t->alignment)
    return align_copy(chosen, t->alignment, false);
  return chosen;
}

TY* tran_integer(il_type* t) {
  const il_integer_part& ip = t->integer;
  if (ip.enum_flags & ief_is_enum) {
    // Each enumeration gets a TY of its own, with the type code of its integer kind and the
    // TYB_ENUM bit; size and alignment fall back to that kind's when the IL type has 0.
    int b = int_kind_betype(ip.int_kind);
    TY* canon = BETYPE_TY(b);
    TY* e = New_TY(1, static_cast<int32_t>(t->header.position.seq));
    e->kind = KIND_SCALAR;
    e->betype = static_cast<uint16_t>(b | TYB_ENUM);
    if (ip.enum_flags & ief_scoped_enum) e->attr2 |= TYA2_SCOPED_ENUM;
    // GNU C++ names an unsigned underlying type when no enumerator is
    // negative; the values are laid out and promoted as the signed kind.
    if (ip.extra_flags & ief2_unsigned_compatible) e->attr2 |= TYA2_UNSIGNED_BASE;
    e->size = static_cast<int32_t>(t->size ? t->size : canon->size);
    e->align = static_cast<int32_t>(t->alignment ? t->alignment : canon->align);
    Set_TY_FETYPE(e, TY_FETYPE(Int_Kind_TY(ip.int_kind)));
    e->name = t->header.name ? strpool_save(t->header.name) : nullptr;
    e->username = e->name;
    Alloc_TY_Ext(e);
    if (t->size > 8) {
      site(__LINE__);
      Msg_At_Pos_Va(static_cast<int32_t>(t->header.position.seq), 1685);
    }
    Enum_Rec* last = nullptr;
    for (il_constant* c = enumerator_list(t); c; c = c->next) {
      if (c->kind != ck_integer) continue;
      const char* name = c->header.name ? strpool_save(c->header.name) : "";
      Enum_Rec* r = New_Enumerator_Rec(name, name, static_cast<int64_t>(c->integer_value.bits));
      if (last) last->next = r;
      else {
        if (!e->ext) Alloc_TY_Ext(e);
        if (e->ext) e->ext->first_enum = r;
      }
      last = r;
    }
    return e;
  }
  TY* chosen;
  // bool and wchar_t have TYs of their own, made on first use and kept in S, so that they stay
  // distinct from the integer types of the same size.
  if (ip.char_flags & icf_bool) {
    if (!S.bool_ty) S.bool_ty = Scalar_TY_For(betype_of(t->size, false), FETYPE_BOOL, false);
    chosen = S.bool_ty;
  } else if (ip.char_flags & icf_wchar_t) {
    if (!S.wchar_ty)
      S.wchar_ty = Scalar_TY_For(betype_of(t->size, integer_kind_is_signed[ip.int_kind] != 0),
                                 FETYPE_WCHAR_T, false);
    chosen = S.wchar_ty;
  } else {
    chosen = Int_Kind_TY(ip.int_kind);
  }
  return with_type_alignment(chosen, t);
}

TY* tran_float(il_type* t) {
  int fe = t->floating.fkind == fk_float ? FETYPE_R4 : t->floating.fkind == fk_double ? FETYPE_R8 : FETYPE_DL;
  return with_type_alignment(FETYPE_TY(fe), t);
}

TY* tran_pointer(il_type* t) {
  TY* pointee = tran_type(t->pointer.pointee);
  TY* p;
  if (t->pointer.pointer_flags & pf_reference) {
    // A reference is a pointer TY of 4 bytes, made afresh here and set apart by its FETYPE; an
    // rvalue reference also carries TYA2_RVALUE_REFERENCE.
    p = New_TY(1, 0);
    p->kind = KIND_POINTER;
    p->size = 4;
    p->align = 4;
    Set_TY_FETYPE(p, FETYPE_REFERENCE);
    if (t->pointer.pointer_flags & pf_rvalue) p->attr2 |= TYA2_RVALUE_REFERENCE;
    Alloc_TY_Ext(p);
    p->ext->ty1 = pointee;
  } else {
    // An 8-byte pointer object on a target with 4-byte addresses: its value
    // (the extended address) has no form in the trees.
    p = Make_Ptr_TY(pointee);
    if (t->size != static_cast<uint64_t>(p->size))
      subsystem_not_available("__ptr64 pointer objects (8 bytes) on a target with 4-byte addresses");
  }
  p->pos = pointee->pos;
  return p;
}

// Convention 3 always counts; 0 and 1 count only while CTRL_stdcall is 1 or more, and any other
// value does not. A type without a supplement answers false.
bool altcc_convention(const il_type* routine_type) {
  const il_routine_type_supplement* s = routine_type->routine.routine_supplement;
  if (!s) return false;
  int cc = s->calling_convention;
  return cc == 3 || ((cc == 0 || cc == 1) && ctrl_num(CTRL_stdcall) >= 1);
}

TY* tran_routine_type(il_type* t) {
  TY* ret = tran_type(t->routine.return_type);
  TY* f = New_TY(1, static_cast<int32_t>(t->header.position.seq));
  f->kind = KIND_FUNCTION;
  f->size = 0;
  f->align = 0;
  Alloc_TY_Ext(f);
  f->ext->ty1 = ret;
  f->ext->params = Routine_Param_Records(t);
  if (altcc_convention(t)) f->attr |= TYA_ALTCC;
  return f;
}

// Multiplies together properties that two shared arrays have in common. Factors of 0 are replaced
// by 1 because one zero would wipe out the product; an array of size 0 still starts from 0 and is
// placed by its element's id alone.
uint32_t array_bucket(const TY* a) {
  Array_Rec* r = TY_array(a);
  uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(a->size)) *
               static_cast<uint32_t>(TY_FETYPE(r->elem) ? TY_FETYPE(r->elem) : 1) *
               static_cast<uint32_t>(a->align ? a->align : 1);
  for (int i = 0; i < r->ndims; ++i) {
    TCON hi{}, st{};
    Is_Const_Node(r->dims[i].upper, &hi);
    Is_Const_Node(r->dims[i].stride, &st);
    h = h * static_cast<uint32_t>(Targ_To_Host(hi) ? Targ_To_Host(hi) : 1) *
        static_cast<uint32_t>(Targ_To_Host(st) ? Targ_To_Host(st) : 1);
  }
  if (r->elem->size) h *= static_cast<uint32_t>(a->size / r->elem->size ? a->size / r->elem->size : 1);
  // Only arrays of one element type are shared: levels of a many-dimensional
  // array, alike in all else, would otherwise fill one bucket.
  h = h * 31 + static_cast<uint32_t>(r->elem->id);
  return static_cast<uint32_t>(h % ARRAY_POOL_BUCKETS);
}

// Answers -1 for a missing or non-constant node, so two bounds that are both non-constant compare
// as equal in Find_Shared_Array_TY.
int32_t const_value(const ND* n) {
  TCON c{};
  if (!n || !Is_Const_Node(n, &c)) return -1;
  return Targ_To_Host(c);
}

TY* tran_array(il_type* t) {
  TY* elem = tran_type(t->array.element_type);
  // Arrays with a variable length or af_written_as_zero are built with one element; their size is
  // still the IL type's, set below.
  const bool unknown_bound = (t->array.array_flags & (af_variable_length | af_written_as_zero)) != 0;
  uint64_t n = unknown_bound ? 1 : t->array.element_count;
  if (t->array.array_flags & af_variable_length) n = 1;
  TY* a = Make_Array_TY(elem, static_cast<int32_t>(n), 0);
  a->pos = static_cast<int32_t>(t->header.position.seq);
  a->size = static_cast<int32_t>(t->size);
  if (t->array.array_flags & af_variable_length) a->flags |= TYF_X;
  a->align = elem->align;
  // Find_Shared_Array_TY answers null when it has just added a to the pool, and a is then used
  // itself. A pooled array is taken only if its alignment is the one t asks for, or t asks for
  // none.
  if (!Query_Trace_Flag(TRACE_DEBUG, 135) && !TY_is_qualified(elem) && !unknown_bound) {
    TY* shared = Find_Shared_Array_TY(a);
    if (shared && static_cast<uint32_t>(shared->align) == (t->alignment ? t->alignment : shared->align))
      a = shared;
  }
  // The qualifiers of the element are repeated on the array, on a copy, so that unq leads to the
  // plain array.
  if (TY_is_const(elem) || TY_is_volatile(elem)) {
    TY* q = Copy_TY(a);
    q->flags |= elem->flags & (TYF_CONST | TYF_VOLATILE | TYF_UNALIGNED);
    q->attr |= elem->attr & TYA_RESTRICT;
    q->unq = a;
    a = q;
  }
  if (t->alignment && static_cast<uint32_t>(a->align) < t->alignment) {
    // If the pool answers a itself, other types may already use it, so the higher alignment goes
    // on a copy. The alignment is only raised here; a lower request leaves the present one in
    // place.
    if (a->unq || Find_Shared_Array_TY(a) == a) a = align_copy(a, t->alignment, false);
    else a->align = static_cast<int32_t>(t->alignment);
  }
  return a;
}

const char* field_name(const il_field* f) {
  if (f->header.name && !(f->flag_byte & ffb_unnamed)) return strpool_save(f->header.name);
  if (f->field_flags[1] & ff1_anonymous_holder) return "";
  // A name with % cannot clash with a member of the source, where % is no identifier character.
  return "NO%NAME";
}

// The type a bit-field declared with a signed integer type is described
// by when the field itself is unsigned (plain "int" and "char" bit-fields
// under the data model): the unsigned integer of the same kind, keeping the
// declared qualifiers; none for a field that reads as its type does.
TY* plain_bit_field_debug_type(const il_field* f) {
  const il_type* t = skip_typerefs(f->type);
  if ((f->flag_byte & ffb_signed_bit_field) || t->kind != tk_integer || (t->integer.enum_flags & ief_is_enum))
    return nullptr;
  const integer_kind k = static_cast<integer_kind>(t->integer.int_kind);
  if (!integer_kind_is_signed[k]) return nullptr;
  il_type* u = get_opposite_signedness_integer_type(k);
  if (const uint8_t q = get_type_qualifiers(f->type, 0)) u = make_qualified_type(u, q);
  return tran_debug_declared_type(u);
}

// Finds the container a bit-field is read from and its place in it. p is the field's bit offset in
// the class; ofst is the start of the unit of the declared type's size that holds p, and bit the
// distance from there. With size 4, p = 37 and width 3, ofst is 4 and bit 5, and the final step
// stores 32 - 5 - 3 = 24.
void lay_out_bit_field(FLD* fld, const il_field* f, const il_type* cls) {
  const uint64_t p = f->byte_offset * 8 + f->bit_offset;
  const int w = static_cast<int>(f->bit_field_width);
  const bool is_signed = (f->flag_byte & ffb_signed_bit_field) != 0;
  fld->flags = (fld->flags & ~FLD_KIND_MASK) | FLD_BITFIELD;
  if (is_signed) fld->flags |= FLDF_SIGNED;
  int s = static_cast<int>(skip_typerefs(f->type)->size);
  int b = 0;
  switch (s) {
    case 1: case 2: case 4: case 8:
      b = betype_of(static_cast<uint64_t>(s), is_signed);
      break;
    default:
      site(__LINE__);
      Internal_Error("Unexpected size %1d of bit_field type", s);
  }
  fld->ty = BETYPE_TY(b);
  uint64_t ofst = s == 1 ? p / 8 : s == 2 ? (p / 16) * 2 : s == 4 ? (p / 32) * 4 : (p / 64) * 8;
  int bit = static_cast<int>(p - ofst * 8);
  const il_class_type_supplement* cs = cls->class_part.class_supplement;
  const bool reversed = cs && (cs->layout_flags & 0x08 /* clf_reversed_bit_fields */);
  if (reversed) bit = s * 8 - bit - w;
  // Widens the container until the field fits. Size 1 with bit 6 and width 5 needs 11 bits, so s
  // becomes 2. An 8-byte unit is first moved instead: bit 60 with width 10 becomes byte 7, bit 4,
  // which fits in 64 bits. Only if that fails does s become 16, with FLDF_WIDE_CONTAINER set.
  while (w != 0 && bit + w > s * 8) {
    if (s > 4) {
      ofst += static_cast<uint64_t>(bit / 8);
      bit %= 8;
      if (bit + w <= s * 8) break;
    }
    if (s > 8) {
      site(__LINE__);
      Internal_Error("Container already too large");
    }
    if (s > 4) fld->flags |= FLDF_WIDE_CONTAINER;
    s *= 2;
  }
  // An int field of width 8 at p = 40 has ofst 4 and bit 8; it becomes a 1-byte member at offset 5
  // with bit 0.
  if ((w == 8 || w == 16 || w == 32) && bit % w == 0) {
    // Read as a plain member of its own unit: the container becomes that
    // unit, at the unit's byte (not the first byte of the declared type).
    const int unit = w == 8 ? (is_signed ? BETYPE_I1 : BETYPE_U1)
                     : w == 16 ? (is_signed ? BETYPE_I2 : BETYPE_U2)
                               : (is_signed ? BETYPE_I4 : BETYPE_U4);
    fld->ty = BETYPE_TY(unit);
    ofst += static_cast<uint64_t>(bit / 8);
    bit = 0;
    s = w / 8;
  }
  // From here bit counts from the other end of the container. It must be computed after the
  // container is final, as s enters into it.
  bit = s * 8 - bit - w;
  fld->ofst = static_cast<int32_t>(ofst);
  fld->flags = (fld->flags & ~(FLDF_WIDTH_MASK | FLDF_BITOFS_MASK | FLDF_CSIZE_MASK)) |
               ((static_cast<uint32_t>(w) << FLDF_WIDTH_SHIFT) & FLDF_WIDTH_MASK) |
               ((static_cast<uint32_t>(bit) << FLDF_BITOFS_SHIFT) & FLDF_BITOFS_MASK) |
               ((static_cast<uint32_t>(s) << FLDF_CSIZE_SHIFT) & FLDF_CSIZE_MASK);
}

bool class_has_attribute(const il_type* t, int kind) {
  for (const il_attribute* a = t->header.attributes; a; a = a->next)
    if (a->attribute_kind == kind) return true;
  return false;
}

// Every member of the class a scalar or a pointer (bit-fields excepted), or
// a class or array made only of such: the members travel one by one. A
// class with data outside its member list (base class parts, a table
// pointer) would lose it on the way.
bool all_members_plain(const TY* s) {
  if (TY_has_unlisted_bytes(s)) return false;
  for (const FLD* f = TY_first_fld(s); f; f = f->next) {
    if (FLD_kind(f) != FLD_FIELD || !f->ty) return false;
    const TY* m = f->ty;
    while (m->kind == KIND_ARRAY) m = TY_elem(m);
    if (m->kind == KIND_STRUCT ? !all_members_plain(m) : m->kind != KIND_SCALAR && m->kind != KIND_POINTER)
      return false;
  }
  return true;
}

// A 16-byte class whose only member is, through arrays of one element, a
// vector.
bool is_vector_wrapper(const TY* s) {
  if (s->size != 16) return false;
  const FLD* f = TY_first_fld(s);
  if (!f || f->next || !f->ty) return false;
  const TY* m = f->ty;
  while (m->kind == KIND_ARRAY && m->size == (TY_elem(m) ? TY_elem(m)->size : -1)) m = TY_elem(m);
  return Is_Vector_TY(m);
}

TY* tran_class(il_type* t) {
  const int fe_kind = t->kind;
  const int32_t pos = static_cast<int32_t>(t->header.position.seq);
  int fe;
  const il_class_type_supplement* cs = t->class_part.class_supplement;
  const bool anonymous = (t->type_flags_3 & ctf3_anonymous) != 0;
  if (fe_kind == tk_union) fe = anonymous ? FETYPE_ANON_UNION : FETYPE_UNION;
  else if (fe_kind == tk_struct) fe = FETYPE_STRUCT;
  else fe = FETYPE_CLASS;
  // A closure is described as the reference compiler describes it: a
  // structure whose members, the captures, are named "__" and the
  // captured variable's name ("__this" already for the object's address).
  const bool closure = (t->type_flags_3 & ctf3_lambda_closure) != 0;
  if (closure) fe = FETYPE_STRUCT;
  TY* s = New_TY_Of_Kind(pos, fe, KIND_STRUCT);
  // Cached at once: the members may refer back to the class.
  set_tran_type_cache(t, s);
  // Set while the members are being translated, since the cache already hands out s in this state;
  // cleared at the end.
  s->attr2 |= TYA2_IN_TRANSLATION;
  s->size = static_cast<int32_t>(t->size);
  s->align = static_cast<int32_t>(t->alignment ? t->alignment : 1);
  s->name = t->header.name ? strpool_save(t->header.name) : nullptr;
  s->username = s->name;
  if (t->type_flags & tf_incomplete) s->flags |= TYF_INCOMPLETE;
  if (cs && cs->base_classes) s->attr2 |= TYA2_MEMBERS_PENDING;
  FLD* last = nullptr;
  bool has_bit_fields = false;
  if (!t->class_part.first_field) {
    // A class without fields still gets one entry, the shared Dummy_Field, so its member list is
    // not empty.
    Member_Rec* m = s->ext->members;
    m->first = Dummy_Field();
  }
  for (il_field* f = t->class_part.first_field; f; f = f->next) {
    FLD* fld = New_FLD();
    fld->name = field_name(f);
    if (closure && f->header.name && std::strcmp(f->header.name, "__this") != 0)
      fld->name = strpool_save((std::string("__") + f->header.name).c_str());
    fld->username = fld->name;
    fld->pos = static_cast<int32_t>(f->header.position.seq);
    fld->column = f->header.position.column;
    fld->flags |= static_cast<uint32_t>(entity_access(&f->header) == as_public ? 0
                                        : entity_access(&f->header) == as_protected ? 1 : 2)
                  << FLDF_ACCESS_SHIFT;
    TY* fty = tran_type(f->type);
    // For a bit-field ty is replaced by the container's type further down, while decl_ty keeps the
    // declared one.
    fld->ty = fld->decl_ty = fty;
    if (TY* d = tran_debug_declared_type(f->type); d != fty) fld->debug_ty = d;
    if (fty->kind == KIND_STRUCT && TY_FETYPE(fty) == FETYPE_ANON_UNION) {
      fty->parent = s;
      fty->flags |= TYF_NESTED;
    }
    if (f->field_flags[1] & ff1_bit_field) {
      lay_out_bit_field(fld, f, t);
      has_bit_fields = true;
      // A plain int bit-field is unsigned here: described as signed, the
      // debugger would show 15 stored in "int b : 4" as -1.
      if (TY* d = plain_bit_field_debug_type(f)) fld->debug_ty = d;
    } else {
      fld->ofst = static_cast<int32_t>((f->byte_offset * 8 + f->bit_offset) / 8);
    }
    if (last) last->next = fld;
    else s->ext->members->first = fld;
    last = fld;
    set_tran_field_fld(f, fld);
  }
  if (has_bit_fields) make_volatile_container_fields(s);
  // The d64_abi attribute, and vecreturn on a vector wrapper, give the class
  // the D64 form: passed and returned member by member.
  if ((class_has_attribute(t, 84) && all_members_plain(s)) || (class_has_attribute(t, 87) && is_vector_wrapper(s)))
    s->attr |= TYA_D64;
  // A class that is not trivial for calls is returned where the caller
  // says, as it is passed by address (whatever -Xretstruct says).
  if (is_class_type(t) && class_passed_in_memory(t)) s->attr |= TYA_IN_MEMORY;
  s->attr2 &= static_cast<uint16_t>(~TYA2_IN_TRANSLATION);
  return s;
}

TY* tran_typeref(il_type* t) {
  il_type* ref = t->typeref.referenced_type;
  TY* base = tran_type(ref);
  TY* r = base;
  const uint8_t q = t->typeref.qualifiers;
  uint16_t want = 0;
  if (q & tq_const) want |= TYF_CONST;
  if (q & tq_volatile) want |= TYF_VOLATILE;
  if (q & tq_unaligned) want |= TYF_UNALIGNED;
  const bool restrict_q = (q & tq_restrict) && !(base->attr & TYA_RESTRICT);
  const bool may_alias = (t->type_flags_2 & tf2_may_alias) && !(base->attr & TYA_MAY_ALIAS);
  // A copy is made only when the typeref adds something: const applied to an already const type
  // keeps base itself. Copies link to the unqualified root rather than to base, so chains of
  // qualified types do not grow.
  if ((want & ~base->flags) || restrict_q || may_alias) {
    r = Copy_TY(base);
    r->unq = Unq_TY_Root(base);
    r->flags |= base->flags & (TYF_CONST | TYF_VOLATILE | TYF_UNALIGNED);
    r->flags |= want;
    r->attr |= base->attr & (TYA_RESTRICT | TYA_MAY_ALIAS);
    if (q & tq_restrict) r->attr |= TYA_RESTRICT;
    if (may_alias) r->attr |= TYA_MAY_ALIAS;
    if (r->flags & TYF_VOLATILE) Volatile_Types_Seen = true;
  }
  if (t->alignment) {
    // An alignment above the type's own always takes effect; a lower one only with
    // tf_own_alignment. For an int of alignment 4, 8 is taken in any case and 2 only with the
    // flag.
    const bool lowers = (t->type_flags & tf_own_alignment) != 0;
    if (static_cast<uint32_t>(r->align) < t->alignment ||
        (static_cast<uint32_t>(r->align) > t->alignment && lowers)) {
      TY* c = Copy_TY(r);
      c->flags |= r->flags & (TYF_CONST | TYF_VOLATILE | TYF_UNALIGNED);
      c->align = static_cast<int32_t>(t->alignment);
      c->attr |= TYA_ALIGN_COPY;
      c->unq = Unq_TY_Root(r);
      r = c;
    }
  }
  return r;
}

TY* tran_vector(il_type* t) {
  int vk = t->vector.vkind;
  // Relies on the vector kinds up to vk_float and the FETYPE codes from FETYPE_V_SC running in the
  // same order; a kind inserted in one list must be inserted in the other.
  if (vk <= vk_float) return FETYPE_TY(FETYPE_V_SC + vk);
  if (vk == vk_pixel) return FETYPE_TY(FETYPE_V_P);
  site(__LINE__);
  Internal_Error("unknown vector kind: %d", vk);
}

TY* tran_vecreg(il_type* t) {
  switch (t->vector.vkind) {
    case vregk_signed_char: return FETYPE_TY(79);
    case vregk_unsigned_char: return FETYPE_TY(80);
    case vregk_signed_short: return FETYPE_TY(82);
    case vregk_unsigned_short: return FETYPE_TY(83);
    case vregk_signed_long: return FETYPE_TY(85);
    case vregk_unsigned_long: return FETYPE_TY(86);
    case vregk_float: return FETYPE_TY(88);
    default:
      site(__LINE__);
      Internal_Error("unknown vecreg kind: %d", t->vector.vkind);
  }
}

TY* tran_template_param(il_type* t) {
  TY* p = New_TY(1, static_cast<int32_t>(t->header.position.seq));
  p->kind = KIND_TMPL_PARAM;
  p->size = static_cast<int32_t>(t->size);
  p->align = static_cast<int32_t>(t->alignment);
  p->name = t->header.name ? strpool_save(t->header.name) : nullptr;
  p->username = p->name;
  return p;
}

}  // namespace

int betype_of(uint64_t size, bool is_signed) {
  switch (size) {
    case 1: return is_signed ? BETYPE_I1 : BETYPE_U1;
    case 2: return is_signed ? BETYPE_I2 : BETYPE_U2;
    case 4: return is_signed ? BETYPE_I4 : BETYPE_U4;
    case 8: return is_signed ? BETYPE_I8 : BETYPE_U8;
    default:
      site(__LINE__);
      Internal_Error("BAD SIZE IN betype_of %d", static_cast<int>(size));
  }
}

// Picks the TY for a pair of codes. The type code's standard TY goes to the first fetype that asks
// for it; a later one with the same type code gets the TY already registered for it or a new one.
// With 4-byte int and long, FETYPE_I4 holds the standard TY of BETYPE_I4 and FETYPE_IL one of its
// own. force passes over the first choice.
TY* Scalar_TY_For(int betype, int fetype, bool force) {
  TY* canon = BETYPE_TY(betype);
  TY* r;
  if (!force && (TY_FETYPE(canon) == 0 || TY_FETYPE(canon) == fetype)) {
    r = canon;
  } else if (FETYPE_TY(fetype) && TY_BETYPE(FETYPE_TY(fetype)) == betype) {
    r = FETYPE_TY(fetype);
  } else {
    r = New_TY(1, 0);
    r->kind = KIND_SCALAR;
    r->betype = static_cast<uint16_t>(betype);
    r->size = canon->size;
    r->align = canon->align;
    r->name = Type_Code_Name(fetype);
  }
  Set_TY_FETYPE(r, fetype);
  if (!FETYPE_TY(fetype)) Set_FETYPE_TY(fetype, r);
  r->betype |= TYB_PREDEF;
  return r;
}

// The order of the calls decides which type owns a standard TY: FETYPE_I1 is set up before
// FETYPE_CHAR and int before long, so the later ones are kept distinct even at equal size.
void Init_Tran_Types() {
  S = type_state{};
  S.pool.assign(ARRAY_POOL_BUCKETS, nullptr);
  S.pool_lengths.assign(ARRAY_POOL_BUCKETS, 0);
  const bool int2 = TARG_SIZEOF_INT == 2;
  Scalar_TY_For(BETYPE_I1, FETYPE_I1, false);
  Scalar_TY_For(BETYPE_U1, FETYPE_U1, false);
  Scalar_TY_For(targ_has_signed_chars() ? BETYPE_I1 : BETYPE_U1, FETYPE_CHAR, false);
  Scalar_TY_For(BETYPE_I2, FETYPE_I2, false);
  Scalar_TY_For(BETYPE_U2, FETYPE_U2, false);
  Scalar_TY_For(int2 ? BETYPE_I2 : BETYPE_I4, FETYPE_I4, false);
  Scalar_TY_For(int2 ? BETYPE_U2 : BETYPE_U4, FETYPE_U4, false);
  Scalar_TY_For(betype_of(TARG_SIZEOF_LONG, true), FETYPE_IL, false);
  Scalar_TY_For(betype_of(TARG_SIZEOF_LONG, false), FETYPE_UL, false);
  Scalar_TY_For(betype_of(TARG_SIZEOF_LONG_LONG, true), FETYPE_ILL, false);
  Scalar_TY_For(betype_of(TARG_SIZEOF_LONG_LONG, false), FETYPE_ULL, false);
  Scalar_TY_For(BETYPE_U4, FETYPE_VOID, false);
  Scalar_TY_For(BETYPE_R4, FETYPE_R4, false);
  Scalar_TY_For(BETYPE_R8, FETYPE_R8, false);
  Scalar_TY_For(TARG_SIZEOF_LONG_DOUBLE == 16 ? BETYPE_R16 : BETYPE_R8, FETYPE_DL, false);
  for (int fe = FETYPE_V_SC; fe <= FETYPE_V_F; ++fe) Scalar_TY_For(BETYPE_V16, fe, false);
  for (int fe = FETYPE_V_P; fe <= FETYPE_VR_ULL; ++fe) Scalar_TY_For(BETYPE_V16, fe, false);
  // Indexed by integer kind, so its order must follow that enumeration. The loop reads FETYPE_TY
  // and can run only after the calls above have registered those TYs.
  const int table[integer_kind_count] = {FETYPE_CHAR, FETYPE_I1, FETYPE_U1, FETYPE_I2, FETYPE_U2,
                                         FETYPE_I4,   FETYPE_U4, FETYPE_IL, FETYPE_UL, FETYPE_ILL,
                                         FETYPE_ULL,  FETYPE_V_F};
  for (int ik = 0; ik < integer_kind_count; ++ik) S.int_kind_ty[ik] = FETYPE_TY(table[ik]);
  for (int b = 1; b < BETYPE_COUNT; ++b) BETYPE_TY(b)->betype |= TYB_PREDEF;
}

// Answers null for a kind out of range, and for every kind until Init_Tran_Types has run.
TY* Int_Kind_TY(int ik) { return ik >= 0 && ik < integer_kind_count ? S.int_kind_ty[ik] : nullptr; }

TY* tran_type(il_type* t) {
  if (!t) {
    site(__LINE__);
    Internal_Error("Can not tran type of this kind %1d", -1);
  }
  if (TY* cached = tran_type_cache(t)) return cached;
  // Comes after the cache test, so only types that are really being built count toward the nesting
  // limit.
  check_nesting_depth("type");
  TY* r = nullptr;
  switch (t->kind) {
    case tk_error:
    case tk_template_param: r = tran_template_param(t); break;
    case tk_void: r = FETYPE_TY(FETYPE_VOID); break;
    case tk_integer: r = tran_integer(t); break;
    case tk_float: r = tran_float(t); break;
    case tk_pointer: r = tran_pointer(t); break;
    case tk_routine: r = tran_routine_type(t); break;
    case tk_array: r = tran_array(t); break;
    case tk_class:
    case tk_struct:
    case tk_union: r = tran_class(t); break;
    case tk_typeref: r = tran_typeref(t); break;
    case tk_ptr_to_member: r = Ptr_To_Member_TY(t, static_cast<int32_t>(t->header.position.seq)); break;
    // std::nullptr_t is held as a null void *.
    case tk_nullptr: r = Make_Ptr_TY(FETYPE_TY(FETYPE_VOID)); break;
    case tk_vector: r = tran_vector(t); break;
    case tk_vecreg: r = tran_vecreg(t); break;
    // Complex values reach the back end only after the IL lowering that
    // splits them into their parts.
    case tk_complex:
    case tk_imaginary: subsystem_not_available("complex types");
    default:
      site(__LINE__);
      Internal_Error("Can not tran type of this kind %1d", t->kind);
  }
  // The attribute goes on a copy because r may be a TY shared by other types, such as the standard
  // int.
  if ((t->type_flags_2 & tf2_may_alias) && !(r->attr & TYA_MAY_ALIAS)) {
    r = Qualified_Copy(r);
    r->attr |= TYA_MAY_ALIAS;
  }
  set_tran_type_cache(t, r);
  if (tran_debug_on()) tran_debug_type_scope(t, r);
  return tran_debug_type(r);
}

TY* Tran_Type_Cached(il_type* t) {
  if (TY* c = tran_type_cache(t)) return c;
  return tran_type(t);
}

// Sizes up to 4 keep only the low 32 bits of value; 8-byte values are passed as low word, then
// high word.
void convert_integer_value_to_tcon(const il_type* t, uint64_t value, TCON* out) {
  const il_type* s = skip_typerefs(t);
  const bool is_signed = is_signed_integer_type(s) != 0;
  const int b = betype_of(s->size, is_signed);
  if (s->size <= 4) {
    *out = Make_TCON(b, static_cast<uint32_t>(value));
  } else if (s->size == 8) {
    *out = Make_TCON_64(b, static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32));
  } else {
    site(__LINE__);
    Internal_Error("bad type in convert_integer_value_to_tcon %d sz=%d", static_cast<int>(s->size * 8), b);
  }
}

// Builds the list in declared order, one record per parameter. A routine type without a supplement
// gives null, as does one with no parameters and no ellipsis.
PARAM* Routine_Param_Records(il_type* routine_type) {
  const il_routine_type_supplement* s = routine_type->routine.routine_supplement;
  if (!s) return nullptr;
  PARAM* head = nullptr;
  PARAM* tail = nullptr;
  bool first = true;
  for (il_param_type* p = s->first_param; p; p = p->next) {
    PARAM* r = New_Param_Rec(PARAMINFO, tran_type(p->type), nullptr);
    // A class passed by the address of the caller's copy is shown as the
    // class, as the formal is.
    if (param_type_passed_by_address(p) && tran_debug_on())
      r->debug_ty = tran_debug_declared_type(skip_typerefs(p->type)->pointer.pointee);
    // The type of a pointer to member function lists only the explicit
    // parameters: its first is "this" only when it points to the class.
    const bool is_this = first && s->this_class && is_pointer_type(p->type) &&
                         classes_are_same(skip_typerefs(pointed_to_type(p->type)), s->this_class);
    if (is_this) {
      r->flags |= PARAMF_t;
      r->name = "this";
    }
    first = false;
    if (tail) tail->next = r;
    else head = r;
    tail = r;
  }
  if (s->routine_type_flags & rtf_has_ellipsis) {
    PARAM* e = Ellipsis_Param();
    if (tail) tail->next = e;
    else head = e;
  }
  return head;
}

namespace {

// The debugger reads the function type of a pointer to member function as
// a member function's, "this" first: a type written without it (in a
// declarator, "int (P::*)(int)") gets one, of type "P *const".
TY* with_this_parameter(TY* fn, il_type* cls) {
  if (!fn || fn->kind != KIND_FUNCTION || !fn->ext) return fn;
  if (fn->ext->params && (fn->ext->params->flags & PARAMF_t)) return fn;
  // fn comes from the type cache and may be used elsewhere, so "this" is put in front in a copy.
  // The copy shares the return type and the remaining parameter records with fn; a change to one
  // of those records shows in both.
  TY* copy = New_TY(1, fn->pos);
  copy->kind = KIND_FUNCTION;
  Alloc_TY_Ext(copy);
  copy->ext->ty1 = fn->ext->ty1;
  PARAM* self = New_Param_Rec(PARAMINFO, tran_type(make_qualified_type(make_pointer_type(cls), tq_const)), "this");
  self->flags |= PARAMF_t;
  self->next = fn->ext->params;
  copy->ext->params = self;
  return copy;
}

}  // namespace

TY* Ptr_To_Member_TY(il_type* t, int32_t pos) {
  il_type* member = t->ptr_to_member.member_type;
  const bool to_function = member && skip_typerefs(member)->kind == tk_routine;
  TY* r;
  int fe;
  if (to_function) {
    // A pointer to member function is an 8-byte structure: a pointer at offset 0 and a 4-byte
    // integer at offset 4. The pointer is declared to a function returning void; the real function
    // type is recorded in the pair below.
    fe = FETYPE_PTRMEMFUNC;
    r = New_TY_Of_Kind(pos, fe, KIND_STRUCT);
    r->size = 8;
    r->align = 4;
    TY* fn = New_TY(1, pos);
    fn->kind = KIND_FUNCTION;
    Alloc_TY_Ext(fn);
    fn->ext->ty1 = FETYPE_TY(FETYPE_VOID);
    FLD* f = Add_TY_Field(nullptr, r, Make_Ptr_TY(fn), FLD_FIELD, "PMEM%FUNC%f", 0);
    Add_TY_Field(f, r, BETYPE_TY(BETYPE_I4), FLD_FIELD, "PMEM%FUNC%d", 4);
  } else {
    fe = FETYPE_PTRMEM;
    // Copied, so that the FETYPE set next does not land on the standard integer TY.
    r = Copy_TY(TARG_SIZEOF_PTR_TO_DATA_MEMBER == 4 ? BETYPE_TY(BETYPE_I4) : BETYPE_TY(BETYPE_I2));
    Set_TY_FETYPE(r, fe);
    Alloc_TY_Ext(r);
  }
  Set_TY_FETYPE(r, fe);
  r->attr2 |= TYA2_PTRMEM_PAIR;
  if (r->ext && r->ext->members && r->ext->members->pair) {
    // The first record of the pair holds the class, the next one the member's type. A base that is
    // already set is kept.
    TY_Pair* pair = r->ext->members->pair;
    // Cached first: the class may hold pointers to its own members.
    set_tran_type_cache(t, r);
    if (!pair->base && t->ptr_to_member.member_class) pair->base = tran_type(t->ptr_to_member.member_class);
    if (pair->next && !pair->next->base && member) {
      TY* m = tran_type(member);
      if (to_function && tran_debug_on() && t->ptr_to_member.member_class) m = with_this_parameter(m, t->ptr_to_member.member_class);
      pair->next->base = m;
    }
  }
  return r;
}

// A class of size 16 that owns 13 of its bytes gives a structure of 13 bytes with the class's
// alignment. Null means that t is no class or owns all its bytes. One TY is kept per class in S,
// found through any typedef or qualifier.
TY* Owned_Part_TY(il_type* t) {
  il_type* c = skip_typerefs(t);
  if (!c || !is_class_type(c)) return nullptr;
  const uint64_t owned = class_owned_size(c);
  if (owned >= c->size) return nullptr;
  TY*& part = S.owned_parts[c];
  if (!part) {
    // No members: the copy moves the bytes as a block.
    part = New_TY_Of_Kind(static_cast<int32_t>(c->header.position.seq), FETYPE_STRUCT, KIND_STRUCT);
    part->size = static_cast<int32_t>(owned);
    part->align = static_cast<int32_t>(c->alignment ? c->alignment : 1);
    part->ext->members->first = Dummy_Field();
  }
  return part;
}

// One FLD serves all classes without members, so it must never be given a next or an offset of its
// own: the change would appear in each of them. Its type is an array of size 0, so it takes up no
// room.
FLD* Dummy_Field() {
  if (S.dummy_field) return S.dummy_field;
  TY* empty = Make_Array_TY(BETYPE_TY(BETYPE_I1), 1, 0);
  empty->size = 0;
  empty->align = 1;
  FLD* f = New_FLD();
  f->name = f->username = "DUMMY%FLD";
  f->ty = f->decl_ty = empty;
  f->ofst = 0;
  S.dummy_field = f;
  return f;
}

// Looks for an equal array and, if there is none, adds a and returns null. The bucket is worked
// out from a as it stands at this call and kept in the entry. Beyond element, size and alignment,
// only the first dimension is compared.
TY* Find_Shared_Array_TY(TY* a) {
  if (S.pool.empty()) S.pool.assign(ARRAY_POOL_BUCKETS, nullptr);
  if (S.pool_lengths.empty()) S.pool_lengths.assign(ARRAY_POOL_BUCKETS, 0);
  const uint32_t b = array_bucket(a);
  Array_Rec* ra = TY_array(a);
  const long length = S.pool_lengths[b];
  // The chain holds the newest first: the first match is the newest one.
  array_pool_entry*& newest = S.pool_by_elem[ra->elem];
  for (array_pool_entry* e = newest; e; e = e->older_same_elem) {
    if (e->bucket != b) continue;
    Array_Rec* re = TY_array(e->ty);
    if (e->ty->size == a->size && e->ty->align == a->align &&
        const_value(re->dims[0].upper) == const_value(ra->dims[0].upper) &&
        const_value(re->dims[0].stride) == const_value(ra->dims[0].stride)) {
      // With 5 entries in the bucket, a match with seq 3 counts as a walk of 2, since the newest
      // entry, seq 4, would have been passed first.
      S.pool_walks += length - e->seq;
      ++S.pool_hits;
      return e->ty;
    }
  }
  S.pool_walks += length;
  if (length + 1 > S.pool_max_depth) S.pool_max_depth = length + 1;
  array_pool_entry* e = static_cast<array_pool_entry*>(mem_alloc_file(sizeof(array_pool_entry)));
  e->ty = a;
  e->elem = ra->elem;
  e->bucket = b;
  e->seq = length;
  e->next = S.pool[b];
  S.pool[b] = e;
  ++S.pool_lengths[b];
  // newest refers to the slot in S.pool_by_elem, so assigning it makes e the first entry the next
  // lookup sees.
  e->older_same_elem = newest;
  newest = e;
  ++S.pool_count;
  return nullptr;
}

void Print_Array_Pool_Stats() {
  long used = 0;
  for (array_pool_entry* e : S.pool)
    if (e) ++used;
  const long empty = ARRAY_POOL_BUCKETS - used;
  std::printf("Array hash pool summary:\n  Size=%d, Empty=%ld, Used=%ld, Usage=%3.2f%%\n",
              ARRAY_POOL_BUCKETS, empty, used, used * 100.0 / ARRAY_POOL_BUCKETS);
  std::printf("  Count=%ld, Hit=%ld, Walk=%ld, MaxDepth=%ld\n", S.pool_count, S.pool_hits, S.pool_walks,
              S.pool_max_depth);
}

// Copies an array element by element, going down until the element is no array, where a plain
// assignment is made. dst and src are repeated in every element access, so they must have no side
// effects.
ND* Array_Copy_Tree(ND* dst, ND* src) {
  TY* t = Tree_TY(dst);
  if (t && (t->attr2 & 0x4)) t = Tree_TY(src);
  if (!t || t->kind != KIND_ARRAY) return Make_Node_2(TO_LET, dst, src, Cur_Src_Line);
  Array_Rec* r = TY_array(t);
  TCON u{};
  // The upper bound is the last index: 2 means three elements, which are written out one after the
  // other, while 3 or more and any non-constant bound go to the loop. A bound of -1 gives no
  // elements and an empty statement.
  if (Is_Const_Node(r->dims[0].upper, &u) && Targ_To_Host(u) + 1 < 4) {
    const int32_t n = Targ_To_Host(u) + 1;
    std::vector<const ND*> kids;
    for (int32_t i = 0; i < n; ++i) {
      ND* idx = Make_Int_Const_Node(i, BETYPE_I4);
      ND* d = Make_Node_2(TO_ARRAYELT, dst, idx, Cur_Src_Line);
      ND* s = Make_Node_2(TO_ARRAYELT, src, idx, Cur_Src_Line);
      kids.push_back(Array_Copy_Tree(d, s));
    }
    if (kids.empty()) return Copy_Node(Static_Noop());
    return Make_Node_N(TO_BLOCK, static_cast<uint32_t>(kids.size()), kids.data(), Cur_Src_Line);
  }
  // The loop runs i from 0 while i <= upper. Each array level that loops takes a temporary of its
  // own, so a 3 by 10 array becomes three loops with separate counters.
  ND* i = Gen_Radical_Var(BETYPE_TY(BETYPE_I4));
  ND* init = Make_Node_2(TO_LET, Copy_Node(i), Make_Int_Const_Node(0, BETYPE_I4), Cur_Src_Line);
  ND* test = Make_Node_2(OP_ILE, Copy_Node(i), Copy_Tree(r->dims[0].upper), Cur_Src_Line);
  ND* elem = Array_Copy_Tree(Make_Node_2(TO_ARRAYELT, dst, Copy_Node(i), Cur_Src_Line),
                             Make_Node_2(TO_ARRAYELT, src, Copy_Node(i), Cur_Src_Line));
  ND* step = Make_Node_2(TO_LET, Copy_Node(i),
                         Make_Node_2(OP_IADD, Copy_Node(i), Make_Int_Const_Node(1, BETYPE_I4), Cur_Src_Line),
                         Cur_Src_Line);
  ND* loop = Make_Node_2(TO_WHILE, test, Make_Node_2(TO_BLOCK, elem, step, Cur_Src_Line), Cur_Src_Line);
  return Make_Node_2(TO_BLOCK, init, loop, Cur_Src_Line);
}

// Field records are made by tran_class, so a field asked for early has its class translated first.
// Null is possible when no owning class is known.
FLD* Field_FLD(il_field* f) {
  if (FLD* fld = tran_field_fld(f)) return fld;
  if (f->header.parent_scope && f->header.parent_scope->associated_entity)
    tran_type(static_cast<il_type*>(f->header.parent_scope->associated_entity));
  return tran_field_fld(f);
}

bool Init_Is_Constant(const il_constant* c) {
  if (!c) return true;
  switch (c->kind) {
    case ck_dynamic_init: return false;
    case ck_aggregate:
      // (A packed run's plain numbers are constants.)
      for (const il_constant* e = c->aggregate.first_record; e; e = e->next)
        if (!Init_Is_Constant(e)) return false;
      return true;
    case ck_init_repeat: return Init_Is_Constant(c->init_repeat.repeated);
    default: return true;
  }
}

// Turns an initializer that proves constant into init_kind 1 with the constant as init_value,
// whichever record it was kept in.
void Simplify_Var_Init(il_variable* v) {
  if (v->init_kind == 4) {
    // A block-scope static keeps its initializer in a record of its
    // routine's scope: its constant is the variable's.
    void** slot = nullptr;
    const uint8_t kind = get_variable_init_info(tran.body_scope, v, &slot);
    il_constant* c = nullptr;
    if (slot && *slot && kind == 1) c = static_cast<il_constant*>(*slot);
    if (slot && *slot && kind == 2 && static_cast<il_dynamic_init*>(*slot)->init_kind == dik_constant)
      c = static_cast<il_constant*>(static_cast<il_dynamic_init*>(*slot)->value);
    // A block-scope static whose value is not constant is reported as unsupported, while a
    // variable of kind 2 is left as it is in that case.
    if (!c || !Init_Is_Constant(c)) subsystem_not_available("run-time initialization of local static variables");
    v->init_kind = 1;
    v->init_value = c;
    return;
  }
  if (v->init_kind != 2 || !v->init_value) return;
  il_dynamic_init* d = static_cast<il_dynamic_init*>(v->init_value);
  if (d->init_kind != dik_constant) return;
  il_constant* c = static_cast<il_constant*>(d->value);
  if (!c || !Init_Is_Constant(c)) return;
  v->init_kind = 1;
  v->init_value = c;
}

ST* Set_ST_Flag_A18(ST* st) {
  st->flags_a |= 1u << 18;
  return st;
}
ST* Set_ST_Flag_A17(ST* st) {
  st->flags_a |= 1u << 17;
  return st;
}
ST* Set_ST_Flag_A16(ST* st) {
  st->flags_a |= 1u << 16;
  return st;
}

// Numbers start again at 0 with each call, so setting the same text twice would repeat them. The
// plain counter goes on where it stopped when null removes the prefix.
void Set_Global_Prefix(const char* text) {
  S.global_prefix = text;
  S.prefix_counter = 0;
}
int32_t Next_Global_Number() { return S.global_prefix ? S.prefix_counter++ : S.plain_counter++; }
const char* Global_Prefix() { return S.global_prefix ? S.global_prefix : "__G__"; }

// Leaves the scalar tables empty; Init_Tran_Types has to run before integer types are translated
// again. The array pool refills itself on its first use.
void reset_tran_types() { S = type_state{}; }
