#include "cfe/translate/tran_debug.h"

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "cfe/decl/entity_flags.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_types.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/types.h"
#include "com/driver/controls.h"
#include "com/driver/string_pool.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/ir/be_types.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"
#include "cor/dwarf/dwarf_hooks.h"

namespace {

int32_t routine_scope_counter;

// The debug-only TYs of typedef names, by front-end type.  Their numbers
// come from a range of their own: the back end's TY numbering stays as it
// is without -g.
std::unordered_map<const il_type*, TY*> declared;
// The typedefs alias templates' uses make, one per template, scope and
// type.
std::map<std::tuple<const char*, const void*, const TY*>, TY*> alias_uses;
int32_t debug_ty_counter = 0x40000000;

TY* debug_copy(const TY* of) {
  TY* d = tran_debug_new_ty();
  const int32_t id = d->id;
  *d = *of;
  d->id = id;
  d->next = nullptr;
  d->betype |= TYB_DEBUG_NEEDED | TYB_DEBUG_PENDING;
  return d;
}

TY* declared_type(il_type* t, int depth);

// A routine type whose return or parameter types name typedefs: a copy
// with those names.
TY* declared_routine_type(il_type* t, TY* real, int depth) {
  if (!real || real->kind != KIND_FUNCTION || !real->ext) return real;
  const il_routine_type_supplement* sup = t->routine.routine_supplement;
  TY* ret = t->routine.return_type ? declared_type(t->routine.return_type, depth + 1) : TY_ret(real);
  bool differs = ret != TY_ret(real);
  std::vector<TY*> params;
  const il_param_type* q = sup ? sup->first_param : nullptr;
  for (PARAM* p = TY_params(real); p; p = p->next) {
    TY* ty = p->ty;
    if (PARAM_kind(p) == PARAMINFO && !(p->flags & PARAMF_ELLIPSIS) && q) {
      ty = declared_type(q->type, depth + 1);
      q = q->next;
    }
    differs = differs || ty != p->ty;
    params.push_back(ty);
  }
  if (!differs) return real;
  TY* d = debug_copy(real);
  d->ext = static_cast<TY_Ext*>(mem_alloc_file(sizeof(TY_Ext)));
  *d->ext = *real->ext;
  d->ext->ty1 = ret;
  d->unq = nullptr;
  PARAM* head = nullptr;
  PARAM* tail = nullptr;
  size_t i = 0;
  for (PARAM* p = TY_params(real); p; p = p->next, ++i) {
    PARAM* c = static_cast<PARAM*>(mem_alloc_file(sizeof(PARAM)));
    *c = *p;
    c->next = nullptr;
    c->ty = params[i];
    if (tail) tail->next = c;
    else head = c;
    tail = c;
  }
  d->ext->params = head;
  return d;
}

// A complex type, which the lowering made a structure of two values: the
// base type the debuggers show as a complex number.
TY* complex_base_type(const il_type* lowered, const TY* real) {
  const il_field* values = lowered->class_part.first_field;
  const il_type* array = values ? skip_typerefs(values->type) : nullptr;
  const il_type* part = array && array->kind == tk_array ? skip_typerefs(array->array.element_type) : nullptr;
  if (!real || !part || part->kind != tk_float) return nullptr;
  TY* c = tran_debug_new_ty();
  c->kind = KIND_SCALAR;
  c->size = real->size;
  c->align = real->align;
  // Named by its code: "complex" (two floats), "double complex" (two
  // doubles, or two long doubles of the same size).
  Set_TY_FETYPE(c, real->size <= 8 ? FETYPE_C8 : FETYPE_C16);
  c->betype |= TYB_DEBUG_NEEDED | TYB_DEBUG_PENDING;
  return c;
}

// char16_t and char32_t, held as unsigned integers, and std::nullptr_t,
// held as a void *: the debug-only types that name them, one of each.
TY* fundamental_types[3];

TY* fundamental_type(const il_type* t) {
  int which;
  if (t->kind == tk_nullptr) which = 2;
  else if (t->kind == tk_integer && !(t->integer.enum_flags & ief_is_enum) && (t->integer.char_flags & icf_char16_t)) which = 0;
  else if (t->kind == tk_integer && !(t->integer.enum_flags & ief_is_enum) && (t->integer.char_flags & icf_char32_t)) which = 1;
  else return nullptr;
  if (TY* made = fundamental_types[which]) return made;
  TY* f = tran_debug_new_ty();
  f->kind = KIND_SCALAR;
  f->size = f->align = which == 0 ? 2 : 4;
  f->betype = static_cast<uint16_t>((which == 0 ? BETYPE_U2 : BETYPE_U4) | TYB_DEBUG_NEEDED | TYB_DEBUG_PENDING);
  Set_TY_FETYPE(f, which == 0 ? FETYPE_U2 : FETYPE_U4);
  f->attr2 |= which == 2 ? TYA2_NULLPTR : TYA2_UTF_CHAR;
  f->name = f->username = which == 0 ? "char16_t" : which == 1 ? "char32_t" : "decltype(nullptr)";
  return fundamental_types[which] = f;
}

TY* declared_type(il_type* t, int depth) {
  TY* real = Tran_Type_Cached(t);
  if (!t || depth > 200) return real;
  if (TY* f = fundamental_type(t)) return f;
  auto found = declared.find(t);
  if (found != declared.end()) return found->second;
  TY* result = real;
  switch (t->kind) {
    case tk_typeref: {
      // A template's type parameter is described by the type it stands
      // for, not by the typedef its argument was written with.
      if (t->typeref.extra_flag & tef_bound_type_param) {
        if (TY* f = fundamental_type(skip_typerefs(t))) result = f;
        break;
      }
      il_type* ref = t->typeref.referenced_type;
      if (ref && ref->kind == tk_struct && (ref->type_flags_3 & ctf3_lowered_complex)) {
        if (TY* c = complex_base_type(ref, real)) result = c;
        break;
      }
      TY* target = ref ? declared_type(ref, depth + 1) : nullptr;
      // An alias template's use is a typedef named by the template ("V" for
      // V<int>), as the reference compiler describes it.
      const char* alias = t->header.name ? nullptr : t->typeref.alias_template_name;
      if (alias) {
        if (auto a = alias_uses.find({alias, t->header.parent_scope, target}); a != alias_uses.end()) {
          result = a->second;
          break;
        }
      }
      if (t->header.name || alias) {
        TY* d = debug_copy(real);
        d->attr = static_cast<uint16_t>((d->attr | TYA_TYPEDEF) & ~TYA_ALIGN_COPY);
        d->flags &= static_cast<uint16_t>(~(TYF_CONST | TYF_VOLATILE | TYF_UNALIGNED));
        d->unq = nullptr;
        d->tdef = target;
        d->name = d->username = strpool_save(alias ? alias : t->header.name);
        d->pos = static_cast<int32_t>(t->header.position.seq);
        d->parent = nullptr;
        d->decl_scope = nullptr;
        d->flags &= static_cast<uint16_t>(~TYF_NESTED);
        result = tran_debug_typedef_scope(t, d);
        if (alias) alias_uses.emplace(std::make_tuple(alias, t->header.parent_scope, target), result);
      } else if (target && ref && target != Tran_Type_Cached(ref)) {
        // Qualifiers over a type that names a typedef.
        TY* q = debug_copy(target);
        q->attr = static_cast<uint16_t>(q->attr & ~TYA_TYPEDEF);
        q->flags |= real->flags & (TYF_CONST | TYF_VOLATILE);
        q->unq = target;
        result = q;
      }
      break;
    }
    case tk_pointer: {
      TY* pointee = declared_type(t->pointer.pointee, depth + 1);
      if (real->kind == KIND_POINTER && real->ext && pointee != real->ext->ty1) {
        TY* p = debug_copy(real);
        p->ext = static_cast<TY_Ext*>(mem_alloc_file(sizeof(TY_Ext)));
        *p->ext = *real->ext;
        p->ext->ty1 = pointee;
        p->unq = nullptr;
        result = p;
      }
      break;
    }
    case tk_array: {
      TY* elem = declared_type(t->array.element_type, depth + 1);
      TY* root = real->unq && real->kind == KIND_ARRAY ? real->unq : real;
      if (root->kind == KIND_ARRAY && root->ext && root->ext->array && elem != root->ext->array->elem) {
        TY* a = debug_copy(root);
        a->ext = static_cast<TY_Ext*>(mem_alloc_file(sizeof(TY_Ext)));
        *a->ext = *root->ext;
        a->ext->array = static_cast<Array_Rec*>(mem_alloc_file(sizeof(Array_Rec)));
        *a->ext->array = *root->ext->array;
        a->ext->array->elem = elem;
        a->unq = nullptr;
        a->flags &= static_cast<uint16_t>(~(TYF_CONST | TYF_VOLATILE));
        result = a;
      }
      break;
    }
    case tk_routine:
      result = declared_routine_type(t, real, depth);
      break;
    default:
      break;
  }
  // Making the copy may have translated the typedef's class, whose member
  // listing made the typedef's copy first: keep that one, which the class
  // lists, so the uses name the class's member.
  return declared.emplace(t, result).first->second;
}

Scope_Rec* new_scope(Scope_Rec* outer) {
  Scope_Rec* s = static_cast<Scope_Rec*>(mem_alloc_pu(sizeof(Scope_Rec)));
  *s = Scope_Rec{};
  s->outer = outer;
  s->number = ++routine_scope_counter;
  PU_IR& p = PU();
  s->next_in_routine = p.debug_scopes;
  p.debug_scopes = s;
  return s;
}

}  // namespace

bool tran_debug_on() { return ctrl_num(CTRL_g) != 0; }

bool tran_scopes_on() { return tran_debug_on() || ctrl_num(CTRL_debuglocals) > 0; }

TY* tran_debug_declared_type(il_type* t) {
  if (!tran_debug_on()) return Tran_Type_Cached(t);
  return declared_type(t, 0);
}

TY* tran_debug_fundamental_type(const il_type* t) {
  return t && tran_debug_on() ? fundamental_type(t) : nullptr;
}

void tran_debug_forget_types() {
  for (TY*& f : fundamental_types) f = nullptr;
  declared.clear();
  alias_uses.clear();
}

TY* tran_debug_new_ty() {
  TY* t = static_cast<TY*>(mem_alloc_file(sizeof(TY)));
  t->id = ++debug_ty_counter;
  t->global = 1;
  return t;
}

TY* tran_debug_pointer_to_const(TY* base) {
  TY* c = debug_copy(base);
  c->flags |= TYF_CONST;
  c->unq = base;
  TY* real = Make_Ptr_TY(base);
  TY* p = debug_copy(real);
  p->ext = static_cast<TY_Ext*>(mem_alloc_file(sizeof(TY_Ext)));
  *p->ext = *real->ext;
  p->ext->ty1 = c;
  p->unq = nullptr;
  return p;
}

TY* tran_debug_return_type(il_routine* r) {
  il_type* rt = r && r->type ? skip_typerefs(r->type) : nullptr;
  if (!rt || rt->kind != tk_routine || !rt->routine.return_type) return nullptr;
  return tran_debug_declared_type(rt->routine.return_type);
}

TY* tran_debug_type(TY* ty) {
  if (ty && tran_debug_on()) ty->betype |= TYB_DEBUG_NEEDED;
  return ty;
}

void tran_debug_symbol(ST* st) {
  if (!st || !tran_debug_on()) return;
  st->flags_b |= B_DEBUG;
  if (st->ty) {
    st->ty->betype |= TYB_DEBUG_NEEDED;
    Debug_Type_Walk(st->ty, 1);
  }
}

void tran_debug_routine_scope() {
  if (!tran_scopes_on()) {
    Cur_Node_Scope = nullptr;
    return;
  }
  routine_scope_counter = 0;
  Cur_Node_Scope = new_scope(nullptr);
}

Scope_Rec* tran_debug_open_scope() {
  Scope_Rec* previous = Cur_Node_Scope;
  if (tran_scopes_on() && previous) Cur_Node_Scope = new_scope(previous);
  return previous;
}

void tran_debug_close_scope(Scope_Rec* previous) { Cur_Node_Scope = previous; }

int32_t tran_debug_scope_number() { return Cur_Node_Scope ? Cur_Node_Scope->number : 0; }

void tran_debug_local_type(il_type* t) {
  if (!tran_debug_on() || !Cur_Node_Scope || !t) return;
  const bool wanted = t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union ||
                      (t->kind == tk_integer && (t->integer.enum_flags & ief_is_enum)) ||
                      (t->kind == tk_typeref && t->header.name);
  if (!wanted) return;
  TY* ty = declared_type(t, 0);
  if (!ty || (ty->flags & TYF_NO_DEBUG)) return;
  Debug_Type_Walk(tran_debug_type(ty), 1);
  Scope_Type* link = static_cast<Scope_Type*>(mem_alloc_pu(sizeof(Scope_Type)));
  *link = Scope_Type{ty, nullptr};
  Scope_Type** tail = &Cur_Node_Scope->types;
  while (*tail) tail = &(*tail)->next;
  *tail = link;
}

namespace {

// Whether a class is declared outside every function body (in the file, a
// namespace or such a class).
bool declared_outside_functions(const il_type* t) {
  for (int depth = 0; t && depth < 1000; ++depth) {
    const il_scope* s = t->header.parent_scope;
    if (!s || s->kind == sck_file || s->kind == sck_namespace || s->kind == sck_namespace_extension ||
        s->kind == sck_namespace_reactivation)
      return true;
    if (s->kind != sck_class_struct_union) return false;
    t = static_cast<const il_type*>(s->associated_entity);
  }
  return false;
}

}  // namespace

void tran_debug_unreferenced_class(il_type* t) {
  if (!tran_debug_on() || !t) return;
  t = skip_typerefs(t);
  if ((t->kind != tk_class && t->kind != tk_struct && t->kind != tk_union) || (t->type_flags & tf_incomplete) ||
      !declared_outside_functions(t))
    return;
  TY* ty = tran_debug_type(Tran_Type_Cached(t));
  if (!ty || (ty->flags & TYF_NO_DEBUG)) return;
  Debug_Type_Walk(ty, 1);
  // Nothing refers to it: the writer is asked for it.
  if (DwarfHooks.QueueOutermostTypeDIE) DwarfHooks.QueueOutermostTypeDIE(ty);
}
