// C++ entities for the debug information: the TYs of namespaces that the
// entities declared in them name, the members of classes that only the debug
// information describes (base classes, nested types, member functions and
// static data members), the enclosing scopes of types, and the template
// arguments of function template instances.
//
// The lowering joins the members of namespaces and classes to the file
// scope's lists; each entity still names the scope it was declared in, and
// that is where the debug information puts it.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cfe/class/base_classes.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/namespaces.h"
#include "cfe/diag/line_map.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_entries.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/lower/lower_code.h"
#include "cfe/lower/virtual_tables.h"
#include "cfe/names/identifiers.h"
#include "cfe/names/symbols.h"
#include "cfe/names/using_directives.h"
#include "cfe/template/class_templates.h"
#include "cfe/template/function_templates.h"
#include "cfe/translate/closure_debug_names.h"
#include "cfe/translate/tran_debug.h"
#include "cfe/translate/tran_debug_template_values.h"
#include "cfe/translate/need_marking.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_types.h"
#include "cfe/types/class_layout.h"
#include "cfe/types/types.h"
#include "com/driver/memmgt.h"
#include "com/driver/not_built.h"
#include "com/driver/string_pool.h"
#include "com/ir/be_types.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/symtab.h"
#include "com/ir/tree.h"

namespace {

// The il entities a class declares, found in the file scope's lists.
struct Class_Members {
  std::vector<il_routine*> routines;
  std::vector<il_variable*> variables;
  std::vector<il_type*> types;
};

std::unordered_map<const il_namespace*, TY*> namespace_tys;
std::unordered_map<const il_type*, Class_Members> class_members;
std::unordered_set<const TY*> completed;
std::unordered_map<const il_routine*, FLD*> routine_flds;
std::unordered_map<const il_variable*, FLD*> variable_flds;
// The namespace aliases, using-directives and using-declarations of
// blocks, by block scope.
std::unordered_map<const il_scope*, std::vector<namespace_import>> block_imports;
// The variables and routines the blocks' using-declarations name.
std::unordered_set<const void*> using_targets;
bool collected;

bool wanted() { return tran_debug_on() && tran.language_code >= 4; }

bool is_namespace_scope(const il_scope* s) {
  return s && (s->kind == sck_namespace || s->kind == sck_namespace_extension ||
               s->kind == sck_namespace_reactivation) &&
         s->associated_entity;
}

il_type* class_of_scope(const il_scope* s) {
  return s && s->kind == sck_class_struct_union ? static_cast<il_type*>(s->associated_entity) : nullptr;
}

TY* namespace_ty(il_namespace* ns, int depth) {
  if (!ns || depth > 1000) return nullptr;
  auto found = namespace_tys.find(ns);
  if (found != namespace_tys.end()) return found->second;
  TY* t = tran_debug_new_ty();
  t->kind = KIND_NAMESPACE;
  Set_TY_FETYPE(t, FETYPE_NAMESPACE);
  t->name = ns->header.name ? strpool_save(ns->header.name) : nullptr;
  t->username = t->name;
  t->pos = static_cast<int32_t>(ns->header.position.seq);
  t->betype |= TYB_DEBUG_NEEDED;
  t->ext = static_cast<TY_Ext*>(mem_alloc_file(sizeof(TY_Ext)));
  t->ext->ns = static_cast<Namespace_Rec*>(mem_alloc_file(sizeof(Namespace_Rec)));
  if (!t->name) t->ext->ns->flags |= NSR_ANONYMOUS;
  namespace_tys.emplace(ns, t);
  il_scope* outer = ns->header.parent_scope;
  if (is_namespace_scope(outer)) {
    t->decl_scope = namespace_ty(static_cast<il_namespace*>(outer->associated_entity), depth + 1);
  }
  if (ns->is_alias && ns->aliased) t->ext->ns->alias_of = namespace_ty(ns->aliased, depth + 1);
  return t;
}

// The namespace TY an entity declared directly in a namespace belongs to.
TY* enclosing_namespace(const il_entity_header& h) {
  const il_scope* s = h.parent_scope;
  return is_namespace_scope(s) ? namespace_ty(static_cast<il_namespace*>(s->associated_entity), 0) : nullptr;
}

uint32_t access_code(const il_entity_header& h) {
  const access_specifier a = entity_access(&h);
  return static_cast<uint32_t>(a == as_public ? 0 : a == as_protected ? 1 : 2) << FLDF_ACCESS_SHIFT;
}

// A const integral static member initialized in its class ("static const
// int n = 7;"): its value, which the debugger shows though the unit may
// define no object. Values of more than 32 bits are left out.
bool integral_constant_member(const il_variable* v, int32_t* value) {
  if (v->init_kind != 1 || !v->init_value || !is_integral_type(v->type)) return false;
  if (!(get_type_qualifiers(v->type, 0) & tq_const)) return false;
  const auto* k = static_cast<const il_constant*>(v->init_value);
  if (k->kind != ck_integer) return false;
  const uint64_t bits = k->integer_value.bits;
  const bool is_signed = is_signed_integer_type(v->type);
  const int64_t wide = static_cast<int64_t>(bits);
  if (is_signed ? (wide < INT32_MIN || wide > INT32_MAX) : bits > static_cast<uint64_t>(INT32_MAX)) return false;
  *value = static_cast<int32_t>(wide);
  return true;
}

FLD* new_member(uint32_t kind, const il_entity_header& h) {
  FLD* f = New_FLD();
  f->flags = kind | access_code(h);
  f->name = f->username = h.name ? strpool_save(h.name) : "";
  f->pos = static_cast<int32_t>(h.position.seq);
  f->column = h.position.column;
  return f;
}

void link_routine(il_routine* r, ST* st) {
  auto found = routine_flds.find(r);
  if (found == routine_flds.end() || !st) return;
  FLD* f = found->second;
  f->st = st;
  ST_Debug* d = ST_Debug_Make(st);
  d->member = f;
  d->class_ty = f->qual_ty;
}

void link_variable(il_variable* v, ST* st) {
  auto found = variable_flds.find(v);
  if (found == variable_flds.end() || !st) return;
  FLD* f = found->second;
  f->st = st;
  ST_Debug* d = ST_Debug_Make(st);
  d->member = f;
  d->class_ty = f->qual_ty;
}

const il_routine_type_supplement* routine_supplement(const il_routine* r) {
  const il_type* rt = r->type ? skip_typerefs(r->type) : nullptr;
  return rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
}

// The member functions of a class that its description lists: an implicit
// member, and a constructor or destructor variant the lowering made, only
// when this object defines it (the members a class merely could have, an
// empty class's copy assignment, are not the user's, and the debugger would
// list the class as having members).  One exception: the debugger makes
// "&object" for a call of a member function with the class's pointer type
// from the description, and without one with the target's 8-byte width,
// which it cannot convert to the 4-byte "this" ("Invalid cast").  When
// every listed function's "this" is qualified (only const functions), the
// implicit copy assignment stays: its "this" names the plain pointer.
// Whether the constructor is a copy constructor the user declared.
bool declared_copy_constructor(const il_routine* r, const il_type* cls) {
  if (r->special_kind != sfk_constructor || (r->routine_flags[12] & rf12_implicitly_declared) ||
      is_generated_routine(r) || r->template_args)
    return false;
  const il_type* declared = construction_declared_type(r);
  const il_type* rt = skip_typerefs(declared ? declared : r->type);
  const il_routine_type_supplement* sup = rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
  const il_param_type* p = sup ? sup->first_param : nullptr;
  if (p && routine_type_has_this(rt)) p = p->next;
  if (!p || !is_lvalue_reference_type(p->type) || skip_typerefs(pointed_to_type(p->type)) != cls) return false;
  for (const il_param_type* q = p->next; q; q = q->next)
    if (!(q->param_flags[0] & ptf_has_default_arg)) return false;
  return true;
}

std::vector<il_routine*> described_routines(const il_type* cls, const std::vector<il_routine*>& all) {
  std::vector<il_routine*> out;
  bool copy_constructor_declared = false;
  bool qualified_this = false;
  bool plain_this = false;
  il_routine* assignment = nullptr;
  for (il_routine* r : all) {
    const il_routine_type_supplement* sup = routine_supplement(r);
    const bool takes_this = sup && sup->this_class;
    if (((r->routine_flags[12] & rf12_implicitly_declared) || is_generated_routine(r)) &&
        !(routine_body_scope(r) && routine_is_needed(r))) {
      if (takes_this && r->special_kind == sfk_operator && r->header.name &&
          std::strcmp(r->header.name, "operator=") == 0 && !assignment)
        assignment = r;
      continue;
    }
    if (takes_this) ((sup->member_qualifiers & tq_all) ? qualified_this : plain_this) = true;
    out.push_back(r);
  }
  for (il_routine* r : all) copy_constructor_declared = copy_constructor_declared || declared_copy_constructor(r, cls);
  if (qualified_this && !plain_this && assignment) out.push_back(assignment);
  // A class with a virtual-table pointer and no copy constructor of the
  // user's lists its constructors first, as the reference compiler does.
  if ((class_is_polymorphic(cls) || class_has_virtual_bases(cls)) && !copy_constructor_declared)
    std::stable_partition(out.begin(), out.end(), [](const il_routine* r) {
      return r->special_kind == sfk_constructor && !r->template_args;
    });
  // The instances of member function templates follow the declared
  // members, the latest made first, as the reference compiler lists them.
  auto instance = [](const il_routine* r) { return r->template_args != nullptr; };
  auto first_instance = std::stable_partition(out.begin(), out.end(), [&](il_routine* r) { return !instance(r); });
  std::reverse(first_instance, out.end());
  return out;
}

PARAM* template_arguments(const il_template_arg* args, const template_header* h);

// The type of a template type argument as the instance's name spells it:
// the type itself (an argument written as a typedef names the same
// instance as its type), and a complex type as the complex base type the
// debuggers know, not the structure the lowering made of it
// ("Pair<_Complex_double>").
TY* template_argument_type(il_type* t) {
  il_type* last = t;
  for (int guard = 0; last && last->kind == tk_typeref && guard < 1000; ++guard) {
    il_type* ref = last->typeref.referenced_type;
    if (ref && ref->kind == tk_struct && (ref->type_flags_3 & ctf3_lowered_complex)) return tran_debug_declared_type(last);
    last = ref;
  }
  if (TY* f = tran_debug_fundamental_type(last)) return f;
  // One named through a pointer, reference or array is described by
  // its declared type, which names it.
  const il_type* inner = last;
  for (int guard = 0; inner && guard < 1000; ++guard) {
    inner = skip_typerefs(inner);
    if (inner->kind == tk_pointer) inner = inner->pointer.pointee;
    else if (inner->kind == tk_array) inner = inner->array.element_type;
    else break;
  }
  if (inner && tran_debug_fundamental_type(skip_typerefs(inner)))
    return tran_debug_declared_type(t);
  return tran_debug_type(Tran_Type_Cached(t));
}

// Whether the type names the typedef n (through pointers, arrays and
// routine types; not inside classes).
bool names_typedef(const il_type* x, const il_type* n, int depth) {
  if (!x || depth > 64) return false;
  if (x == n) return true;
  switch (x->kind) {
    case tk_typeref: return names_typedef(x->typeref.referenced_type, n, depth + 1);
    case tk_pointer: return names_typedef(x->pointer.pointee, n, depth + 1);
    case tk_array: return names_typedef(x->array.element_type, n, depth + 1);
    case tk_ptr_to_member: return names_typedef(x->ptr_to_member.member_type, n, depth + 1);
    case tk_routine: {
      if (names_typedef(x->routine.return_type, n, depth + 1)) return true;
      const il_routine_type_supplement* sup = x->routine.routine_supplement;
      for (const il_param_type* p = sup ? sup->first_param : nullptr; p; p = p->next)
        if (names_typedef(p->type, n, depth + 1)) return true;
      return false;
    }
    default: return false;
  }
}

// The class's member types, the nested typedefs in the order the class's
// data members, then its listed functions, first use them (the reference
// compiler describes a typedef when a member first needs it); the others
// after them as declared.
std::vector<il_type*> typedefs_in_use_order(const il_type* t, const Class_Members& m,
                                            const std::vector<il_routine*>& routines) {
  std::vector<std::pair<uint64_t, const il_type*>> data;
  for (const il_field* f = t->class_part.first_field; f; f = f->next) data.emplace_back(f->header.position.seq, f->type);
  for (const il_variable* v : m.variables) {
    const fe_symbol* sym = v->header.symbol;
    data.emplace_back(sym && sym->position.seq ? sym->position.seq : v->header.position.seq, v->type);
  }
  std::stable_sort(data.begin(), data.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const il_type*> uses;
  for (const auto& d : data) uses.push_back(d.second);
  // A function's return type is described before its parameters.
  for (const il_routine* r : routines) {
    const il_type* rt = skip_typerefs(r->type);
    if (!rt || rt->kind != tk_routine) continue;
    uses.push_back(rt->routine.return_type);
    const il_routine_type_supplement* sup = rt->routine.routine_supplement;
    for (const il_param_type* p = sup ? sup->first_param : nullptr; p; p = p->next) uses.push_back(p->type);
  }
  auto rank = [&](const il_type* n) {
    if (n->kind != tk_typeref) return uses.size();
    for (std::size_t i = 0; i < uses.size(); ++i)
      if (names_typedef(uses[i], n, 0)) return i;
    return uses.size();
  };
  // The typedefs sorted among themselves, in the places typedefs held.
  std::vector<std::pair<std::size_t, il_type*>> typedefs;
  for (il_type* n : m.types)
    if (n->kind == tk_typeref) typedefs.emplace_back(rank(n), n);
  std::stable_sort(typedefs.begin(), typedefs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<il_type*> types = m.types;
  std::size_t next = 0;
  for (il_type*& n : types)
    if (n->kind == tk_typeref) n = typedefs[next++].second;
  return types;
}

// The members of class TY c that only the debug information describes.
void complete_class(il_type* t, TY* c) {
  if (!completed.insert(c).second || !c->ext || !c->ext->members) return;
  FLD* head = nullptr;
  FLD* tail = nullptr;
  FLD* first_base = nullptr;
  auto append = [&](FLD* f) {
    if (tail) tail->next = f;
    else head = f;
    tail = f;
  };
  const il_class_type_supplement* cs = t->class_part.class_supplement;
  // The direct bases as the class declares them: the list holds a virtual
  // base where its first path reached it, which for one also named
  // directly later ("struct C : B, virtual A" with B's own virtual A) is
  // before the base that brought it.
  std::vector<il_base_class*> direct;
  for (il_base_class* b = cs ? cs->base_classes : nullptr; b; b = b->next)
    if ((b->base_flags & bcf_direct) && b->base) direct.push_back(b);
  std::stable_sort(direct.begin(), direct.end(), [](const il_base_class* x, const il_base_class* y) {
    return compare_positions(x->position, y->position) < 0;
  });
  for (il_base_class* b : direct) {
    FLD* f = New_FLD();
    const uint8_t access = direct_base_access(b);
    f->flags = FLD_BASE | static_cast<uint32_t>(access == as_public ? 0 : access == as_protected ? 1 : 2)
                              << FLDF_ACCESS_SHIFT;
    f->ty = f->decl_ty = Tran_Type_Cached(b->base);
    f->name = f->username = f->ty && f->ty->name ? f->ty->name : "";
    f->pos = static_cast<int32_t>(b->position.seq);
    if (b->base_flags & bcf_virtual) {
      f->flags2 |= FLD2_VIRTUAL_BASE;
      // Where the class's table holds the base's offset (-12, -16, ...):
      // the debugger reads it through the object's virtual pointer.
      f->ofst = static_cast<int32_t>(virtual_base_table_offset(t, b->base));
    } else {
      f->ofst = static_cast<int32_t>(b->base_offset);
    }
    if (!first_base) first_base = f;
    append(f);
  }
  // The class's own virtual-table pointer (one it does not share with a
  // primary base): an artificial member at its offset, which the debuggers
  // recognise by its name ("_vptr" and a '$'), leave out of the class's
  // listing and read the object's dynamic class through.
  il_class_type_supplement* own = t->class_part.class_supplement;
  if (own && (class_is_polymorphic(t) || class_has_virtual_bases(t)) && !primary_base_of(own) &&
      !vptr_base_of(own)) {
    FLD* f = New_FLD();
    f->flags = FLD_FIELD;
    f->flags2 |= FLD2_ARTIFICIAL | FLD2_DESCRIBED_ARTIFICIAL;
    f->name = f->username = "_vptr$";
    f->pos = static_cast<int32_t>(t->header.position.seq);
    f->ofst = static_cast<int32_t>(own->vptr_offset);
    // A pointer to the table's entries: pointer-sized integers (ptrdiff).
    TY* entry = tran_debug_pointer_to_const(FETYPE_TY(FETYPE_I4));
    Debug_Type_Walk(tran_debug_type(entry), 1);
    f->ty = f->decl_ty = entry;
    append(f);
  }
  auto found = class_members.find(t);
  if (found != class_members.end()) {
    const Class_Members& m = found->second;
    const std::vector<il_routine*> routines = described_routines(t, m.routines);
    for (il_type* n : typedefs_in_use_order(t, m, routines)) {
      const char* alias = n->kind == tk_typeref && !n->header.name ? n->typeref.alias_template_name : nullptr;
      if (!n->header.name && !alias) continue;
      TY* nty = Tran_Type_Cached(n);
      if (!nty) continue;
      const bool is_enum = n->kind == tk_integer && (n->integer.enum_flags & ief_is_enum);
      const bool is_typedef = n->kind == tk_typeref;
      if (n->kind != tk_class && n->kind != tk_struct && n->kind != tk_union && !is_enum && !is_typedef) continue;
      FLD* f = new_member(is_typedef ? FLD_NESTEDTPDEF : is_enum ? FLD_NESTEDENUM : FLD_NESTEDCLASS, n->header);
      f->ty = f->decl_ty = is_typedef ? tran_debug_declared_type(n) : nty;
      if (alias) f->name = f->username = strpool_save(alias);
      append(f);
    }
    for (il_routine* r : routines) {
      FLD* f = new_member(FLD_MEMFUNC, r->header);
      // The allocation operators as the debuggers spell them: "operator
      // new", "operator delete []" (the front end's names run together).
      if (const char* n = r->header.name; n && std::strncmp(n, "operator", 8) == 0 &&
                                          (std::strncmp(n + 8, "new", 3) == 0 || std::strncmp(n + 8, "delete", 6) == 0)) {
        std::string shown = std::string("operator ") + (n + 8);
        if (shown.back() == ']') shown.insert(shown.size() - 2, " ");
        f->name = f->username = strpool_save(shown.c_str());
      }
      // The front end names a destructor by its class; the debugger looks
      // for "~Class".
      if (r->special_kind == sfk_destructor && r->header.name)
        f->name = f->username = strpool_save(("~" + std::string(r->header.name)).c_str());
      if (r->special_kind == sfk_conversion) {
        f->flags2 |= FLD2_CONVERSION;
        // Named by its type as the declaration spells it ("operator B::I"),
        // not by the identifier equivalent types share.
        il_type* rt = skip_typerefs(r->type);
        if (rt && rt->kind == tk_routine && rt->routine.return_type)
          f->name = f->username = strpool_save(conversion_function_spelling(rt->routine.return_type).c_str());
      }
      if (r->routine_flags[0] & rf0_virtual) {
        f->flags |= FLDF_VIRTUAL;
        if (r->routine_flags[0] & rf0_pure_virtual) f->flags |= FLDF_PURE_VIRTUAL;
        // A destructor's two slots are not one function the debugger
        // could call through the table (g++ gives no slot either).
        f->ofst = r->special_kind == sfk_destructor ? -1 : r->virtual_index;
      }
      // Implicit members and the constructor and destructor variants the
      // lowering makes are not the user's declarations.
      // A closure's functions too, its call operator included (as the
      // reference compiler marks them: the debugger lists none of them).
      if ((r->routine_flags[2] & rf2_compiler_generated) || is_generated_routine(r) ||
          (t->type_flags_3 & ctf3_lambda_closure))
        f->flags2 |= FLD2_ARTIFICIAL;
      const il_type* rt = r->type ? skip_typerefs(r->type) : nullptr;
      const il_routine_type_supplement* sup = rt && rt->kind == tk_routine ? rt->routine.routine_supplement : nullptr;
      if (!sup || !sup->this_class) f->flags2 |= FLD2_STATIC_MEMBER;
      // A constructor or destructor of a class with virtual bases is
      // described with its declared parameters, not the VTT and in-charge
      // flag the lowering added.
      il_type* declared = construction_declared_type(r);
      f->ty = declared ? tran_debug_declared_type(declared) : rt ? tran_debug_declared_type(r->type) : nullptr;
      f->qual_ty = c;
      routine_flds.emplace(r, f);
      link_routine(r, routine_info(r).st);
      append(f);
    }
    for (il_variable* v : m.variables) {
      // A member variable template's instances are not listed in the class
      // (the reference compiler's objects describe each as a variable).
      if (v->template_args) continue;
      FLD* f = new_member(FLD_DATAMEM, v->header);
      f->decl_ty = tran_debug_declared_type(v->type);
      int32_t value = 0;
      if (integral_constant_member(v, &value)) {
        f->flags2 |= FLD2_CONST_VALUE;
        f->ofst = value;
      }
      f->qual_ty = c;
      variable_flds.emplace(v, f);
      link_variable(v, variable_info(v).st);
      append(f);
    }
  }
  c->ext->members->debug_members = head;
  c->ext->members->first_base = first_base;
  c->attr2 &= static_cast<uint16_t>(~TYA2_MEMBERS_PENDING);
  for (TY* u = c->unq; u; u = u->unq) u->attr2 &= static_cast<uint16_t>(~TYA2_MEMBERS_PENDING);
  if (c->betype & TYB_DEBUG_PENDING) {
    // Walked while its members were pending: walk what they need now.
    c->betype &= static_cast<uint16_t>(~TYB_DEBUG_PENDING);
    Debug_Type_Walk(c, 1);
  }
}

}  // namespace

std::string tran_debug_qualified_name(const il_entity_header& h) {
  std::string s = h.name ? h.name : "";
  const il_scope* sc = h.parent_scope;
  for (int guard = 0; sc && guard < 1000; ++guard) {
    const char* outer = nullptr;
    const il_entity_header* oh = nullptr;
    if (il_type* c = class_of_scope(sc)) {
      oh = &c->header;
      outer = c->header.name;
    } else if (is_namespace_scope(sc)) {
      oh = &static_cast<const il_namespace*>(sc->associated_entity)->header;
      outer = oh->name ? oh->name : "(anonymous namespace)";
    } else {
      break;
    }
    s = std::string(outer ? outer : "") + "::" + s;
    sc = oh->parent_scope;
  }
  return s;
}

namespace {

// The template arguments of a template instance, as template-parameter
// records named by the parameters of the template's header h.
PARAM* template_arguments(const il_template_arg* args, const template_header* h) {
  PARAM* head = nullptr;
  PARAM* tail = nullptr;
  int i = -1;
  bool pack_started = false;
  for (const il_template_arg* a = args; a; a = a->next) {
    // A pack's marker starts its parameter; its elements follow, each
    // named by the pack.
    bool element = (a->flags & taf_in_pack) != 0;
    if (!element) {
      ++i;
      pack_started = false;
    }
    const template_param_info* p = h && i < h->count ? &h->params[i] : nullptr;
    const char* name = p && p->name ? strpool_save(p->name->name) : "";
    if (a->arg_kind == tak_skipped) {
      // A pack without elements still names the instance ("Pack<>").
      if (!element && (!a->next || !(a->next->flags & taf_in_pack))) {
        PARAM* q = New_Param_Rec(0, nullptr, name);
        q->flags |= PARAMF_PACK_ELEMENT | PARAMF_PACK_START | PARAMF_EMPTY_PACK;
        if (tail) tail->next = q;
        else head = q;
        tail = q;
      }
      continue;
    }
    PARAM* q = nullptr;
    if (a->arg_kind == tak_type && a->value) {
      // The type itself, as the instance's name spells it (an argument
      // written as a typedef names the same instance as its type).
      q = New_Param_Rec(0, template_argument_type(static_cast<il_type*>(a->value)), name);
      q->flags |= PARAMF_TYPEPARAM;
    } else if (a->arg_kind == tak_nontype && a->value) {
      const il_constant* k = static_cast<const il_constant*>(a->value);
      il_type* kt = k->type ? skip_typerefs(k->type) : nullptr;
      q = New_Param_Rec(0, nullptr, name);
      // (A member pointer lowered to its integer would lose its spelling.)
      if (k->kind == ck_integer && kt && kt->kind != tk_pointer && kt->kind != tk_nullptr &&
          kt->kind != tk_ptr_to_member) {
        // Its type as the instance's name spells it, not a typedef it was
        // declared with ("typename U::type V" is an int).
        q->ty = template_argument_type(k->type);
        q->flags |= PARAMF_TMPL_VALUE;
        q->lo = static_cast<int32_t>(k->integer_value.bits & 0xffffffffu);
        q->hi = static_cast<int32_t>(k->integer_value.bits >> 32);
      } else if (tran_debug_template_value(k, p ? p->type : nullptr, q)) {
        // (A reference parameter is described by the object it binds: its
        // type, and its location.)
        q->ty = template_argument_type(is_reference_type(kt) ? kt->pointer.pointee : k->type);
      } else {
        subsystem_not_available("debug information of non-integer template arguments (-g)");
      }
    } else if (a->arg_kind == tak_template && a->value) {
      // Named as the debuggers spell it: "ns::Box".
      q = New_Param_Rec(0, nullptr, name);
      q->flags |= PARAMF_TMPL_TEMPLATE;
      q->entity = const_cast<char*>(strpool_save(tran_debug_qualified_name(static_cast<const il_template*>(a->value)->header).c_str()));
    } else {
      subsystem_not_available("debug information of this kind of template argument (-g)");
    }
    if (a->flags & taf_from_default) q->flags |= PARAMF_DEFAULT_ARG;
    if (element) {
      q->flags |= PARAMF_PACK_ELEMENT | (pack_started ? 0u : uint32_t{PARAMF_PACK_START});
      pack_started = true;
    }
    if (tail) tail->next = q;
    else head = q;
    tail = q;
  }
  return head;
}

}  // namespace

namespace {

// The unit's namespace aliases and using-directives.
void collect_namespace_imports() {
  for (const namespace_import& i : unit_namespace_imports()) {
    il_namespace* target = i.nominated ? skip_namespace_aliases(i.nominated) : nullptr;
    if (!target || (i.alias && !i.alias->header.name)) continue;
    TY* scope = is_namespace_scope(i.scope)
                    ? namespace_ty(static_cast<il_namespace*>(i.scope->associated_entity), 0)
                    : nullptr;
    Add_Namespace_Import({i.alias ? strpool_save(i.alias->header.name) : nullptr, namespace_ty(target, 0), scope,
                          static_cast<int32_t>(i.position.seq)});
  }
}

}  // namespace

void tran_debug_unit_start(il_scope* file) {
  namespace_tys.clear();
  block_imports.clear();
  using_targets.clear();
  class_members.clear();
  completed.clear();
  routine_flds.clear();
  variable_flds.clear();
  collected = false;
  if (!wanted() || !file) return;
  collected = true;
  for (il_routine* r = file->routines; r; r = r->next)
    if (il_type* c = class_of_scope(r->header.parent_scope)) class_members[c].routines.push_back(r);
  for (il_variable* v = file->variables; v; v = v->next)
    if (il_type* c = class_of_scope(v->header.parent_scope)) class_members[c].variables.push_back(v);
  for (il_type* t = file->types; t; t = t->next)
    if (il_type* c = class_of_scope(t->header.parent_scope)) class_members[c].types.push_back(t);
  collect_namespace_imports();
  for (const namespace_import& i : unit_block_namespace_imports()) {
    block_imports[i.scope].push_back(i);
    if (i.entity_kind == uek_variable || i.entity_kind == uek_routine) using_targets.insert(i.entity);
  }
}

bool tran_debug_block_has_imports(const il_scope* block) {
  return collected && block_imports.count(block) != 0;
}

void tran_debug_block_imports(const il_scope* block) {
  Scope_Rec* scope = Cur_Node_Scope;
  if (!collected || !scope) return;
  auto found = block_imports.find(block);
  if (found == block_imports.end()) return;
  Scope_Import** tail = &scope->imports;
  while (*tail) tail = &(*tail)->next;
  for (const namespace_import& i : found->second) {
    Scope_Import made{nullptr, nullptr, static_cast<int32_t>(i.position.seq), nullptr, nullptr, nullptr};
    if (i.entity_kind == uek_variable) {
      made.st = variable_info(static_cast<il_variable*>(i.entity)).st;
    } else if (i.entity_kind == uek_routine) {
      made.st = routine_info(static_cast<il_routine*>(i.entity)).st;
    } else if (i.entity_kind == uek_type) {
      il_type* t = static_cast<il_type*>(i.entity);
      made.type = tran_debug_declared_type(t);
      if (made.type && !(made.type->flags & TYF_NO_DEBUG)) Debug_Type_Walk(tran_debug_type(made.type), 1);
      else made.type = nullptr;
    } else {
      il_namespace* target = i.nominated ? skip_namespace_aliases(i.nominated) : nullptr;
      if (!target || (i.alias && !i.alias->header.name)) continue;
      made.alias = i.alias ? strpool_save(i.alias->header.name) : nullptr;
      made.target = namespace_ty(target, 0);
    }
    // A variable or routine this unit never made an ST for is left out.
    if (i.entity_kind != uek_none && !made.st && !made.type) continue;
    // Its types are needed by the declaration written when nothing else
    // describes it.
    if (made.st && made.st->ty) Debug_Type_Walk(tran_debug_type(made.st->ty), 1);
    auto* link = static_cast<Scope_Import*>(mem_alloc_pu(sizeof(Scope_Import)));
    *link = made;
    *tail = link;
    tail = &link->next;
  }
}

void tran_debug_type_scope(il_type* t, TY* ty) {
  if (!collected || !t || !ty) return;
  const bool is_class = t->kind == tk_class || t->kind == tk_struct || t->kind == tk_union;
  const bool is_enum = t->kind == tk_integer && (t->integer.enum_flags & ief_is_enum);
  if (!is_class && !is_enum) return;
  const bool closure = is_class && (t->type_flags_3 & ctf3_lambda_closure) && !t->header.name;
  if (closure) {
    // A closure's entry stays unnamed (a name after '%' is hidden), but a
    // name that spells it ("run<main()::<lambda(long)> >") shows its text,
    // which holds its scopes: it is placed in none (they would qualify
    // it again).
    const std::string shown = "%" + closure_debug_name(t);
    ty->name = ty->username = strpool_save(shown.c_str());
  }
  if (is_class) {
    const il_class_type_supplement* cs = t->class_part.class_supplement;
    if (cs && cs->template_args && !TY_Template_Args(ty)) {
      const il_template* tmpl = cs->template_ref;
      const class_template_record* rec = tmpl ? class_template_of(tmpl->header.symbol) : nullptr;
      Set_TY_Template_Args(ty, template_arguments(cs->template_args, rec ? rec->header : nullptr));
    }
  }
  if (closure) {
  } else if (il_type* outer = class_of_scope(t->header.parent_scope)) {
    if (TY* p = Tran_Type_Cached(outer); p && p != ty) {
      ty->parent = p;
      ty->flags |= TYF_NESTED;
    }
  } else if (TY* ns = enclosing_namespace(t->header)) {
    ty->decl_scope = ns;
  }
  if (is_class) complete_class(t, ty);
}

namespace {

// A typedef of class c made after its members were listed: it goes after
// the bases and nested types already listed.
void add_listed_typedef(TY* c, const il_type* typeref, TY* d) {
  Member_Rec* m = c->ext && c->ext->members ? c->ext->members : nullptr;
  if (!m) return;
  for (FLD* f = m->debug_members; f; f = f->next)
    if (f->ty == d) return;
  FLD* n = new_member(FLD_NESTEDTPDEF, typeref->header);
  n->name = n->username = strpool_save(typeref->typeref.alias_template_name);
  n->ty = n->decl_ty = d;
  FLD** at = &m->debug_members;
  for (FLD** p = at; *p; p = &(*p)->next) {
    const uint32_t k = FLD_kind(*p);
    if (k == FLD_BASE || k == FLD_NESTEDCLASS || k == FLD_NESTEDENUM || k == FLD_NESTEDTPDEF ||
        (k == FLD_FIELD && ((*p)->flags2 & FLD2_DESCRIBED_ARTIFICIAL)))
      at = &(*p)->next;
  }
  n->next = *at;
  *at = n;
}

}  // namespace

TY* tran_debug_typedef_scope(const il_type* typeref, TY* d) {
  if (!collected || !typeref || !d) return d;
  if (il_type* outer = class_of_scope(typeref->header.parent_scope)) {
    // A member alias template's use is listed among its class's typedefs,
    // also when the class's members were listed before.
    const bool alias = !typeref->header.name && typeref->typeref.alias_template_name;
    if (alias) {
      std::vector<il_type*>& types = class_members[outer].types;
      if (std::find(types.begin(), types.end(), typeref) == types.end()) types.push_back(const_cast<il_type*>(typeref));
    }
    if (TY* p = Tran_Type_Cached(outer)) {
      if (alias && completed.count(p)) add_listed_typedef(p, typeref, d);
      d->parent = p;
      d->flags |= TYF_NESTED;
    }
  } else if (TY* ns = enclosing_namespace(typeref->header)) {
    d->decl_scope = ns;
  }
  return d;
}

void tran_debug_routine_st(il_routine* r, ST* st) {
  if (!collected || !r || !st) return;
  link_routine(r, st);
  if (using_targets.count(r)) ST_Debug_Make(st)->used_by_name = true;
  if (TY* ns = enclosing_namespace(r->header)) {
    ST_Debug_Make(st)->decl_scope = ns;
  }
  if (r->template_args) {
    const il_template* tmpl = r->template_ref;
    const function_template_record* rec = tmpl ? function_template_of(tmpl->header.symbol) : nullptr;
    ST_Debug_Make(st)->tmpl_args = template_arguments(r->template_args, rec ? rec->header : nullptr);
  }
}

void tran_debug_variable_st(il_variable* v, ST* st) {
  if (!collected || !v || !st) return;
  link_variable(v, st);
  if (using_targets.count(v)) ST_Debug_Make(st)->used_by_name = true;
  if (v->sclass == sc_auto || v->sclass == sc_register) return;
  if (v->template_args && v->header.name) {
    // A variable template's instance is described as the reference
    // compiler does: by the template's name, with its mangled name, which
    // the debugger reads the instance's full name from ("Limits::count<int>").
    ST_Debug* d = ST_Debug_Make(st);
    d->display = strpool_save(v->header.name);
    d->variable_instance = true;
  }
  if (TY* ns = enclosing_namespace(v->header)) {
    ST_Debug_Make(st)->decl_scope = ns;
    // The ST's name is the mangled one.
    if (v->header.name) ST_Debug_Make(st)->display = strpool_save(v->header.name);
  }
}
