// Symbol DIEs: routines with their code range and frame base, variables,
// formal parameters and the "..." marker, user labels; the public-name and
// address-range entries that go with them.  C++: namespace DIEs around
// their members, the member-function and static-member declarations of a
// class with the definitions that refer to them, template parameters.
#include "cor/dwarf/dwarf_symbols.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "com/driver/errors.h"
#include "com/ir/debug/debug_info.h"

#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/xform/inline.h"
#include "com/xform/inline_sfi.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/dwarf/dwarf_records.h"
#include "cor/dwarf/dwarf_state.h"
#include "cor/output/asm_output.h"

namespace {

constexpr uint32_t B_DESCRIBED = 0x80000;

bool is_void(const TY *ty) {
  return !ty || TY_FETYPE(ty) == FETYPE_VOID || (ty->kind == KIND_SCALAR && TY_BETYPE(ty) == BETYPE_BAD && !TY_FETYPE(ty));
}

bool external(const ST *st) {
  const uint32_t sc = ST_sclass(st);
  return sc == SCLASS_COMMON || sc == SCLASS_EXTERN || sc == SCLASS_DEFINED;
}

bool static_storage(const ST *st) {
  const uint32_t sc = ST_sclass(st);
  return sc == SCLASS_COMMON || sc == SCLASS_EXTERN || sc == SCLASS_STATIC || sc == SCLASS_DEFINED ||
         sc == SCLASS_SAVED;
}

bool is_formal(const ST *st) { return ST_sclass(st) == SCLASS_FORMAL; }

// The constant value of a variable without a home: its size and bytes.
// An integer, or a float or double (its bytes in the target's order, so
// the debuggers read it as they would the variable's storage).
bool constant_value(const ST *st, TCON *out, int *size) {
  if (!(st->flags_b & B_HAS_CONST_VAL) || !ST_const_val(st)) return false;
  if (!Is_Const_Node(ST_const_val(st), out)) return false;
  const int s = st->ty ? st->ty->size : 4;
  if (BETYPE_Is_Float(out->betype)) {
    if (out->betype != BETYPE_R4 && out->betype != BETYPE_R8) return false;
    // The value in the variable's own format (a double constant of a
    // float variable is narrowed as the variable would hold it).
    const int want = s == 4 ? BETYPE_R4 : s == 8 ? BETYPE_R8 : 0;
    if (!want) return false;
    if (out->betype != want) *out = Targ_Conv(want, *out);
  } else if (!BETYPE_Is_Integer(out->betype)) {
    return false;
  }
  if (s != 1 && s != 2 && s != 4 && s != 8) return false;
  *size = s;
  return true;
}

void write_constant(const TCON &c, int size) {
  DbgULEB((uint32_t)size, "DW_AT_const_value");
  const bool wide = BETYPE_Is_64(c.betype) || c.betype == BETYPE_R8;
  if (size == 1) DbgData((int32_t)(c.value[0] & 0xff), ".byte", nullptr);
  else if (size == 2) DbgData((int32_t)(c.value[0] & 0xffff), ".uahalf", nullptr);
  else if (size == 4) DbgData((int32_t)c.value[0], ".uaword", nullptr);
  else DbgQuad(wide ? c.value[1] : 0, c.value[0]);
}

const char *member_name_of(const FLD *f) { return f->username ? f->username : f->name ? f->name : ""; }

// A type as the reference compiler spells it in a conversion function
// template's name: qualifiers after what they qualify ("short const&").
std::string trailing_cv_name(TY *ty) {
  if (!ty) return TypeNameText(ty, true);
  if (ty->kind == KIND_POINTER && TY_pointee(ty) && TY_pointee(ty)->kind != KIND_FUNCTION) {
    const bool reference = TY_FETYPE(ty) == FETYPE_REFERENCE;
    std::string s = trailing_cv_name(TY_pointee(ty));
    s += reference ? ((ty->attr2 & TYA2_RVALUE_REFERENCE) ? "&&" : "&") : "*";
    if (TY_is_const(ty)) s += " const";
    if (TY_is_volatile(ty)) s += " volatile";
    return s;
  }
  const bool c = TY_is_const(ty), v = TY_is_volatile(ty);
  if ((!c && !v) || !Unq_TY_Root(ty) || Unq_TY_Root(ty) == ty) return TypeNameText(ty, true);
  return TypeNameText(Unq_TY_Root(ty), true) + (c ? " const" : "") + (v ? " volatile" : "");
}

// A member function template instance is named with its arguments, as a
// function template instance is ("as<long>").
std::string member_function_name(const FLD *f) {
  const ST_Debug *facts = f->st && Dw_Cplusplus() ? ST_Debug_Of(f->st) : nullptr;
  if (facts && facts->tmpl_args) {
    // A conversion function template's instance converts to its own
    // result type ("operator double<double>"), not to the parameter
    // its template was written with.
    TY *fty = f->ty && f->ty->kind == KIND_FUNCTION ? f->ty : nullptr;
    if ((f->flags2 & FLD2_CONVERSION) && fty && TY_ret(fty))
      return Dw_Template_Name(("operator " + trailing_cv_name(TY_ret(fty))).c_str(), facts->tmpl_args);
    return Dw_Template_Name(member_name_of(f), facts->tmpl_args);
  }
  return member_name_of(f);
}

// The member declarations that definitions refer to, with their classes.
std::vector<std::pair<FLD *, TY *>> referenced_members;

// A definition's DW_AT_specification: the member's declaration in its
// class, whose DIE is then wanted.
void specification_ref(FLD *member, TY *cls) {
  DbgRef("DW_AT_specification", 0, 0, "..Li.i", member->id, Dw.global_type_refs);
  if (member->flags2 & FLD2_WRITTEN) return;
  referenced_members.push_back({member, cls});
  TY *outer = cls;
  for (int guard = 0; outer && outer->parent && guard < 10000; ++guard) outer = outer->parent;
  if (outer) QueueOutermostTypeDIE(outer);
  if (cls) QueueOutermostTypeDIE(cls);
}

// The C++ facts of an ST, or null.
const ST_Debug *cxx_facts(const ST *st) { return Dw_Cplusplus() ? ST_Debug_Of(st) : nullptr; }

FLD *member_of(const ST_Debug *d, uint32_t kind) {
  return d && d->member && FLD_kind(d->member) == kind ? d->member : nullptr;
}

// "ns::Outer::Inner" for a class's members.
std::string qualified_class(TY *cls, const std::string &member) {
  std::string s = member;
  TY *t = cls;
  for (int guard = 0; t && guard < 1000; ++guard) {
    s = TypeNameText(t, false) + "::" + s;
    if (!t->parent) break;
    t = t->parent;
  }
  return t ? Dw_Qualified_Name(t->decl_scope, s.c_str()) : s;
}

}  // namespace

int32_t Dw_Routine_Line(const ST *routine) {
  const ST_Debug *facts = routine ? ST_Debug_Of(routine) : nullptr;
  return facts && facts->definition_pos ? facts->definition_pos : routine ? routine->line : 0;
}

std::string Dw_Qualified_Name(TY *ns, const char *name) {
  std::string s = name ? name : "";
  for (int guard = 0; ns && ns->kind == KIND_NAMESPACE && guard < 1000; ns = ns->decl_scope, ++guard) {
    const bool anonymous = !ns->name || (ns->ext && ns->ext->ns && (ns->ext->ns->flags & NSR_ANONYMOUS));
    s = std::string(anonymous ? "(anonymous namespace)" : ns->name) + "::" + s;
  }
  return s;
}

// A template instance's name with its arguments: "twice<int>".
std::string Dw_Template_Name(const char *name, const PARAM *args) {
  std::string s = name ? name : "";
  // "operator< <num>": run together it would read as operator<<.
  if (!s.empty() && s.back() == '<') s += " ";
  s += "<";
  bool first = true;
  // A function template instance's name leaves out the trailing arguments
  // its parameters' defaults gave ("f<int>" for f<int, void>), as the
  // reference compiler names them.
  const PARAM *end = args;
  for (const PARAM *p = args; p; p = p->next)
    if (!(p->flags & (PARAMF_DEFAULT_ARG | PARAMF_EMPTY_PACK))) end = p->next;
  // The values as the debuggers spell them: true, 'a', (Color)1.
  for (const PARAM *p = args; p != end; p = p->next) {
    if (p->flags & PARAMF_EMPTY_PACK) continue;
    if (!first) s += ", ";
    first = false;
    if (p->flags & PARAMF_TMPL_SPELLED) {
      // A null member function pointer is spelled as a cast of 0 to its type.
      s += p->entity ? static_cast<const char *>(p->entity) : "((" + TypeNameText(p->ty, true) + ")0)";
    } else if (p->flags & PARAMF_TMPL_VALUE) {
      const int64_t v = (int64_t)(((uint64_t)(uint32_t)p->hi << 32) | (uint32_t)p->lo);
      const int fe = p->ty ? TY_FETYPE(p->ty) : 0;
      if (fe == FETYPE_BOOL) s += v ? "true" : "false";
      else if (fe == FETYPE_CHAR && v >= 32 && v < 127 && v != '\'' && v != '\\') s += "'" + std::string(1, (char)v) + "'";
      else if (p->ty && (p->ty->betype & TYB_ENUM)) s += "(" + TypeNameText(p->ty, true) + ")" + std::to_string(v);
      else s += std::to_string(v);
    } else if (p->flags & PARAMF_TMPL_TEMPLATE) {
      s += static_cast<const char *>(p->entity);
    } else {
      s += TypeNameText(p->ty, true);
    }
  }
  if (!s.empty() && s.back() == '>') s += " ";
  return s + ">";
}

namespace {

void write_routine(ST *st, const char *name) {
  TY *ret = ST_debug(st) ? static_cast<TY *>(ST_debug(st)) : st->ty;
  const bool cxx = Dw_Cplusplus();
  const ST_Debug *facts = cxx_facts(st);
  FLD *member = member_of(facts, FLD_MEMFUNC);
  const bool has_type = !is_void(ret) && !member;
  std::string shown = name ? name : "";
  if (facts && facts->tmpl_args && !member) shown = Dw_Template_Name(name, facts->tmpl_args);
  Dr.namespaces_open = facts && facts->decl_scope ? Dw_Open_Namespaces(facts->decl_scope) : 0;
  Dw_Variant v{DW_TAG_subprogram, true, {{DW_AT_sibling, DW_FORM_ref4}}};
  if (member) v.attrs.push_back({DW_AT_specification, FORM_TYPE_REF});
  v.attrs.push_back({DW_AT_frame_base, DW_FORM_block1});
  v.attrs.push_back({DW_AT_high_pc, DW_FORM_addr});
  v.attrs.push_back({DW_AT_low_pc, DW_FORM_addr});
  if (cxx) v.attrs.push_back({DW_AT_MIPS_linkage_name, FORM_STRING});
  if (!member) {
    v.attrs.push_back({DW_AT_name, FORM_STRING});
    if (has_type) v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  }
  // A member function's definition has its own position (the debugger
  // lists and names it there, not at its declaration in the class).
  v.attrs.push_back({DW_AT_decl_file, DW_FORM_udata});
  v.attrs.push_back({DW_AT_decl_line, DW_FORM_udata});
  v.attrs.push_back({DW_AT_external, DW_FORM_flag});
  DebugSectionSwitch(".debug_info", "");
  Dw_Using_Target_Label(st);
  const int32_t die = Begin_DIE(v, nullptr);
  if (member) specification_ref(member, facts->class_ty);
  DbgData(1, ".byte", "DW_AT_frame_base");
  DbgData(0x50 + Frame_Register_Dwarf(), ".byte", "DW_OP_reg");
  DbgWordLabelNum(st->serial, "..Ly.e");
  DbgWordLabelNum(st->serial, "..Ly.b");
  if (cxx) DbgStrAttribute(st->name ? st->name : "");
  if (!member) {
    DbgStrAttribute(shown.c_str());
    if (has_type) EmitTypeRef(ret);
  }
  DbgDeclPosition(Dw_Routine_Line(st));
  DbgData(external(st) ? 1 : 0, ".byte", "DW_AT_external");
  FlushDebugOutput();
  Dw_Address_Range(st->serial);
  if (member && facts->class_ty) Dw_Public_Name(die, qualified_class(facts->class_ty, member_function_name(member).c_str()).c_str());
  else Dw_Public_Name(die, Dw_Qualified_Name(facts ? facts->decl_scope : nullptr, shown.c_str()).c_str());
}

bool is_unnamed(const ST *st) {
  const ST_Debug *d = ST_Debug_Of(st);
  return d && d->unnamed;
}

// Where a variable's value is: in optimised code a variable kept in
// registers has a location list, or, for a formal that stayed in its
// arrival register, that register (a formal copied into a local has the
// copy's); otherwise its home, when it is reliable.
struct Value_Place {
  int list = -1;
  int arrival = 0;
  bool located = false;
};
Value_Place value_place(const ST *st, bool formal) {
  const ST *kept = formal && ST_formal_kind(st) == FORMAL_CFORM && ST_cform(st) ? ST_cform(st) : st;
  Value_Place p;
  if (Loc_Tracked(kept)) {
    p.list = HasLocationList(kept);
    if (p.list < 0) p.arrival = Loc_Arrival_Register(kept);
    p.located = p.list >= 0 || p.arrival > 0;
  } else {
    p.located = HasReliableLocation(st);
  }
  return p;
}

// The abstract instances' labels ("..La.i"), for each unit: of the kept
// routines and of their formals' and locals' stand-ins.
std::map<std::pair<int32_t, const ST *>, int32_t> abstract_labels;
int32_t abstract_label_count;
std::set<std::pair<int32_t, const ST *>> abstract_written;
std::vector<const ST *> abstract_due;

int32_t abstract_label(const ST *st) {
  const auto key = std::make_pair(Dw_Unit, st);
  auto it = abstract_labels.find(key);
  if (it != abstract_labels.end()) return it->second;
  abstract_labels.emplace(key, ++abstract_label_count);
  return abstract_label_count;
}

// Whether the abstract instance describes a stand-in: a named formal or
// local of the routine's own (a copy from a call inlined into it belongs
// to that routine's instance).
bool abstract_member(const ST *s) {
  return s && ST_class(s) == CLASS_VAR && !ST_origin(s) && (s->flags_b & B_DEBUG) && !(s->flags_a & A_NO_DEBUG) &&
         !((s->flags_a & A_ARTIFICIAL) && !is_unnamed(s)) && (ST_sclass(s) == SCLASS_FORMAL || ST_sclass(s) == SCLASS_LOCAL);
}

// A formal or local of an inlined body: its abstract origin and where the
// caller's copy lives.
void write_inlined_variable(ST *st) {
  const ST *origin = ST_origin(st);
  if (!abstract_member(origin)) return;
  const Value_Place place = value_place(st, false);
  Dw_Variant v{ST_sclass(origin) == SCLASS_FORMAL ? DW_TAG_formal_parameter : DW_TAG_variable,
               false,
               {{DW_AT_abstract_origin, FORM_TYPE_REF}}};
  if (place.located) v.attrs.push_back({DW_AT_location, place.list >= 0 ? DW_FORM_data4 : DW_FORM_block4});
  DebugSectionSwitch(".debug_info", "");
  Begin_DIE(v, nullptr);
  DbgRef("DW_AT_abstract_origin", 0, 0, "..La.i", abstract_label(origin), Dw.global_type_refs);
  if (place.located) {
    const bool at_address = (st->flags_c & C_OBJECT_AT_ADDRESS) != 0;
    if (place.list >= 0) LocListRef(place.list, at_address);
    else if (place.arrival > 0) EmitRegisterLocationExpr(place.arrival, at_address);
    else EmitLocationExpr(st);
  }
  FlushDebugOutput();
}

void write_variable(ST *st, const char *name) {
  if (ST_origin(st)) {
    write_inlined_variable(st);
    return;
  }
  const bool formal = is_formal(st);
  const ST_Debug *facts = formal ? nullptr : cxx_facts(st);
  if (facts && facts->display) name = facts->display;
  FLD *member = member_of(facts, FLD_DATAMEM);
  const int namespaces = facts && facts->decl_scope && !member ? Dw_Open_Namespaces(facts->decl_scope) : 0;
  // Only a formal is described as artificial: the flag of a variable
  // marks other things (a zero-initialised definition).
  const bool unnamed = is_unnamed(st);
  const bool artificial = formal && !unnamed &&
                          ((st->flags_a & A_ARTIFICIAL) ||
                           (Dw_Cplusplus() && name && (std::strcmp(name, "this") == 0 || std::strcmp(name, "__closure") == 0)));
  const bool named = name && *name && !member && !unnamed;
  // A variable template's instance: the debugger takes its name from the
  // mangled one.
  const bool linkage = named && facts && facts->variable_instance && st->name && std::strcmp(st->name, name) != 0;
  TY *type = ST_debug(st) ? static_cast<TY *>(ST_debug(st)) : st->ty;
  const bool has_type = !is_void(type) && !member;
  const Value_Place place = value_place(st, formal);
  const int list = place.list, arrival = place.arrival;
  bool location = place.located;
  if (ST_sclass(st) == SCLASS_EXTERN && !Dw.extern_locations) location = false;
  if (const ST_Debug *d = formal ? nullptr : ST_Debug_Of(st); d && d->value_only) location = false;
  TCON value{};
  int value_size = 0;
  const bool constant = !location && constant_value(st, &value, &value_size);
  Dw_Variant v{formal ? DW_TAG_formal_parameter : DW_TAG_variable, false, {}};
  if (member) v.attrs.push_back({DW_AT_specification, FORM_TYPE_REF});
  if (named) v.attrs.push_back({DW_AT_name, FORM_STRING});
  if (linkage) v.attrs.push_back({DW_AT_MIPS_linkage_name, FORM_STRING});
  // An unnamed handler parameter has no declaration of its own, as g++
  // describes it.
  const bool declared = !(formal && artificial) && (formal || !unnamed);
  if (formal && artificial) {
    v.attrs.push_back({DW_AT_artificial, DW_FORM_flag});
  } else if (declared) {
    v.attrs.push_back({DW_AT_decl_file, DW_FORM_udata});
    v.attrs.push_back({DW_AT_decl_line, DW_FORM_udata});
  }
  if (location) v.attrs.push_back({DW_AT_location, list >= 0 ? DW_FORM_data4 : DW_FORM_block4});
  if (has_type) v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  if (constant) v.attrs.push_back({DW_AT_const_value, DW_FORM_block1});
  if (!formal) v.attrs.push_back({DW_AT_external, DW_FORM_flag});
  DebugSectionSwitch(".debug_info", "");
  if (!formal) Dw_Using_Target_Label(st);
  const int32_t die = Begin_DIE(v, nullptr);
  if (member) specification_ref(member, facts->class_ty);
  if (named) DbgStrAttribute(name);
  if (linkage) DbgStrAttribute(st->name);
  if (formal && artificial) DbgData(1, ".byte", "DW_AT_artificial");
  else if (declared) DbgDeclPosition(st->line);
  if (location) {
    const bool at_address = (st->flags_c & C_OBJECT_AT_ADDRESS) != 0;
    if (list >= 0) LocListRef(list, at_address);
    else if (arrival > 0) EmitRegisterLocationExpr(arrival, at_address);
    else EmitLocationExpr(st);
  }
  if (has_type) EmitTypeRef(type);
  if (constant) write_constant(value, value_size);
  if (!formal) DbgData(external(st) ? 1 : 0, ".byte", "DW_AT_external");
  FlushDebugOutput();
  const uint32_t sc = ST_sclass(st);
  if (!formal && (sc == SCLASS_COMMON || sc == SCLASS_EXTERN || sc == SCLASS_STATIC || sc == SCLASS_DEFINED)) {
    if (member && facts->class_ty)
      Dw_Public_Name(die, qualified_class(facts->class_ty, member_name_of(member)).c_str());
    else
      Dw_Public_Name(die, Dw_Qualified_Name(facts ? facts->decl_scope : nullptr, name).c_str());
  }
  Dw_Close_Namespaces(namespaces);
}

}  // namespace

void EmitSymbolDIE(ST *st, const char *name) {
  if (!st || !Dwarf_Active() || (st->flags_a & A_NO_DEBUG)) return;
  if (st->flags_b & B_DESCRIBED) return;
  st->flags_b |= B_DESCRIBED;
  const char *display = name ? name : st->username ? st->username : st->name;
  if (ST_class(st) == CLASS_FUNC && !is_formal(st)) {
    write_routine(st, display ? display : "");
    return;
  }
  // A variable of static storage is described where it is defined.
  (void)static_storage;
  write_variable(st, display);
}

namespace {

// A closure's call operator: each capture is also a variable of the body
// named after the captured variable ("this" for the object's address),
// where the closure object's member is, so that the debugger shows it by
// that name, as the reference compiler describes them.  A copy is const
// unless the lambda is mutable; a reference stays a reference.
void capture_dies(ST *closure) {
  TY *pointer = ST_debug(closure) ? static_cast<TY *>(ST_debug(closure)) : closure->ty;
  TY *object = pointer && pointer->kind == KIND_POINTER ? TY_pointee(pointer) : nullptr;
  TY *cls = object ? Strip_TY(object) : nullptr;
  if (!cls || cls->kind != KIND_STRUCT) return;
  const bool constant = TY_is_const(object);
  // The closure object's address: where the formal lives.
  const Value_Place place = value_place(closure, true);
  const int list = place.list, arrival = place.arrival;
  const bool located = place.located;
  for (FLD *f = TY_first_fld(cls); f; f = f->next) {
    const char *member = f->name;
    if (FLD_kind(f) != FLD_FIELD || !member || std::strncmp(member, "__", 2) != 0 || !member[2]) continue;
    TY *type = f->debug_ty ? f->debug_ty : f->decl_ty ? f->decl_ty : f->ty;
    if (!type) continue;
    if (constant && TY_FETYPE(Strip_TY(type)) != FETYPE_REFERENCE) type = Dw_Const_Variant(type);
    Dw_Variant v{DW_TAG_variable, false, {{DW_AT_name, FORM_STRING}, {DW_AT_type, FORM_TYPE_REF},
                                          {DW_AT_artificial, DW_FORM_flag}}};
    if (located) v.attrs.push_back({DW_AT_location, list >= 0 ? DW_FORM_data4 : DW_FORM_block4});
    DebugSectionSwitch(".debug_info", "");
    Begin_DIE(v, nullptr);
    DbgStrAttribute(member + 2);
    EmitTypeRef(type);
    DbgData(1, ".byte", "DW_AT_artificial");
    if (list >= 0) LocListMemberRef(list, f->ofst);
    else if (arrival > 0) EmitRegisterLocationExpr(arrival, true, f->ofst);
    else if (located && !EmitPointeeMemberExpr(closure, f->ofst)) Internal_Error("closure without a home");
    FlushDebugOutput();
  }
}

}  // namespace

void Dw_Formal_DIEs(ST *routine) {
  if (!routine) return;
  ST *closure = nullptr;
  for (PARAM *p = ST_params(routine); p; p = p->next) {
    // The routine's parameter records name its formals.
    if (!p->entity || (p->flags & PARAMF_ELLIPSIS)) continue;
    ST *f = static_cast<ST *>(p->entity);
    if (ST_class(f) != CLASS_VAR || ((f->flags_a & A_ARTIFICIAL) && !is_unnamed(f)) || !(f->flags_b & B_DEBUG))
      continue;
    const char *name = f->username ? f->username : f->name;
    EmitSymbolDIE(f, name);
    if (Dw_Cplusplus() && name && std::strcmp(name, "__closure") == 0) closure = f;
  }
  bool variadic = false;
  for (PARAM *p = ST_fty(routine) ? TY_params(ST_fty(routine)) : nullptr; p; p = p->next)
    if (p->flags & PARAMF_ELLIPSIS) variadic = true;
  if (variadic) {
    static const Dw_Variant uv{DW_TAG_unspecified_parameters, false, {}};
    DebugSectionSwitch(".debug_info", "");
    Begin_Plain_DIE(uv, nullptr);
    FlushDebugOutput();
  }
  if (closure) capture_dies(closure);
}

void Dw_Label_DIE(ST *label) {
  const char *name = label->username;
  if (!name || !*name || std::strcmp(name, "<noname>") == 0) return;
  static const Dw_Variant v{DW_TAG_label, false, {{DW_AT_low_pc, DW_FORM_addr}, {DW_AT_name, FORM_STRING}}};
  DebugSectionSwitch(".debug_info", "");
  const int32_t die = Begin_DIE(v, nullptr);
  DbgWordLabelNum(die, "..Lp.l");
  DbgStrAttribute(name);
  FlushDebugOutput();
  print_asm("%s%d:\n", "..Lp.l", die);
}

void EmitEnclosingScopeDIEs(void *) {}
void MarkEnclosingScopesUsed(void *) {}

namespace {

Namespace_Rec *ns_record(const TY *t) {
  return t && t->kind == KIND_NAMESPACE && t->ext ? t->ext->ns : nullptr;
}

void write_namespace(TY *t) {
  Namespace_Rec *r = ns_record(t);
  DebugSectionSwitch(".debug_info", "");
  if (!(r->flags & NSR_LABELLED)) {
    static const Dw_Variant v{DW_TAG_namespace,
                              true,
                              {{DW_AT_sibling, DW_FORM_ref4}, {DW_AT_decl_file, DW_FORM_udata},
                               {DW_AT_decl_line, DW_FORM_udata}, {DW_AT_name, FORM_STRING}}};
    // An anonymous namespace keeps its conventional name, and its enclosing
    // scope imports it (as the language does), so that the debuggers find
    // its members by their plain names.
    static const Dw_Variant import{DW_TAG_imported_module,
                                   false,
                                   {{DW_AT_decl_file, DW_FORM_udata}, {DW_AT_decl_line, DW_FORM_udata},
                                    {DW_AT_import, FORM_TYPE_REF}}};
    const bool anonymous = (r->flags & NSR_ANONYMOUS) || !t->name;
    if (anonymous) {
      Begin_DIE(import, nullptr);
      DbgDeclPosition(t->pos);
      DbgRef("DW_AT_import", 0, 0, "..Lt.i", t->id, Dw.global_type_refs);
    }
    DbgLabel(t->id, "..Lt.i", 0);
    Begin_DIE(v, nullptr);
    DbgDeclPosition(t->pos);
    DbgStrAttribute(anonymous ? "(anonymous namespace)" : t->name);
    r->flags |= NSR_LABELLED | NSR_USED;
  } else {
    // A later opening: an extension of the one before.
    static const Dw_Variant v{DW_TAG_namespace, true, {{DW_AT_sibling, DW_FORM_ref4}, {DW_AT_extension, FORM_TYPE_REF}}};
    const int32_t previous = r->openings;
    ++r->openings;
    DbgLabel(t->id, "..Lt.i", r->openings);
    Begin_DIE(v, nullptr);
    DbgRef("DW_AT_extension", previous, 0, "..Lt.i", t->id, Dw.global_type_refs);
  }
  FlushDebugOutput();
  Dn.first_child = true;
}

int access_value(const FLD *f) {
  const uint32_t a = (f->flags >> FLDF_ACCESS_SHIFT) & 3;
  return a == 0 ? 1 : a == 1 ? 2 : 3;
}

}  // namespace

int Dw_Open_Namespaces(TY *ns) {
  std::vector<TY *> chain;
  for (TY *t = ns; ns_record(t) && chain.size() < 1000; t = t->decl_scope) chain.push_back(t);
  std::reverse(chain.begin(), chain.end());
  for (TY *t : chain) write_namespace(t);
  return (int)chain.size();
}

void Dw_Close_Namespaces(int count) {
  for (int i = 0; i < count; ++i) EndChildren();
}

namespace {

// The namespaces that imports in routines name: each gets a DIE before the
// unit closes (one cannot be opened inside a routine's DIE).
std::vector<TY *> routine_import_targets;

bool importable(const TY *target) { return ns_record(target) && !ns_record(target)->alias_of; }

void write_import(const char *alias_name, TY *target, int32_t pos) {
  static const Dw_Variant alias{DW_TAG_imported_declaration,
                                false,
                                {{DW_AT_decl_file, DW_FORM_udata}, {DW_AT_decl_line, DW_FORM_udata},
                                 {DW_AT_name, FORM_STRING}, {DW_AT_import, FORM_TYPE_REF}}};
  static const Dw_Variant directive{DW_TAG_imported_module,
                                    false,
                                    {{DW_AT_decl_file, DW_FORM_udata}, {DW_AT_decl_line, DW_FORM_udata},
                                     {DW_AT_import, FORM_TYPE_REF}}};
  DebugSectionSwitch(".debug_info", "");
  Begin_DIE(alias_name ? alias : directive, nullptr);
  DbgDeclPosition(pos);
  if (alias_name) DbgStrAttribute(alias_name);
  DbgRef("DW_AT_import", 0, 0, "..Lt.i", target->id, Dw.global_type_refs);
  FlushDebugOutput();
}

// The namespace gets a DIE though nothing declared in it was written.
void label_namespace(TY *target) {
  if (!(ns_record(target)->flags & NSR_LABELLED)) Dw_Close_Namespaces(Dw_Open_Namespaces(target));
}

// The variables and routines using-declarations named, and those whose
// DIE carries the label the declarations name.
std::vector<ST *> using_targets;
std::vector<const ST *> labelled_targets;

bool labelled(const ST *st) {
  return std::find(labelled_targets.begin(), labelled_targets.end(), st) != labelled_targets.end();
}

// A using-declaration: DW_TAG_imported_declaration naming the variable's
// or routine's DIE, or the type's.
void write_using_declaration(const Scope_Import &i) {
  static const Dw_Variant v{DW_TAG_imported_declaration,
                            false,
                            {{DW_AT_decl_file, DW_FORM_udata}, {DW_AT_decl_line, DW_FORM_udata},
                             {DW_AT_import, FORM_TYPE_REF}}};
  DebugSectionSwitch(".debug_info", "");
  Begin_DIE(v, nullptr);
  DbgDeclPosition(i.pos);
  if (i.st) {
    DbgRef("DW_AT_import", 0, 0, "..Lu.i", i.st->serial, Dw.global_type_refs);
    if (std::find(using_targets.begin(), using_targets.end(), i.st) == using_targets.end())
      using_targets.push_back(i.st);
  } else {
    EmitTypeRef(i.type);
  }
  FlushDebugOutput();
}

// A variable or routine described nowhere else (or before its DIE could be
// labelled): its declaration, in its namespaces.
void write_target_declaration(ST *st) {
  const bool routine = ST_class(st) == CLASS_FUNC;
  const ST_Debug *facts = cxx_facts(st);
  const char *name = facts && facts->display ? facts->display : st->username ? st->username : st->name;
  TY *type = ST_debug(st) ? static_cast<TY *>(ST_debug(st)) : st->ty;
  if (routine && type && type->kind == KIND_FUNCTION) type = TY_ret(type);
  const bool has_type = !is_void(type);
  const bool linkage = Dw_Cplusplus() && st->name && name && std::strcmp(st->name, name) != 0;
  Dw_Variant v{routine ? DW_TAG_subprogram : DW_TAG_variable, false, {{DW_AT_name, FORM_STRING}}};
  if (linkage) v.attrs.push_back({DW_AT_MIPS_linkage_name, FORM_STRING});
  if (has_type) v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  v.attrs.push_back({DW_AT_external, DW_FORM_flag});
  v.attrs.push_back({DW_AT_declaration, DW_FORM_flag});
  const int namespaces = facts && facts->decl_scope ? Dw_Open_Namespaces(facts->decl_scope) : 0;
  DebugSectionSwitch(".debug_info", "");
  DbgLabel(st->serial, "..Lu.i", 0);
  labelled_targets.push_back(st);
  Begin_DIE(v, nullptr);
  DbgStrAttribute(name ? name : "");
  if (linkage) DbgStrAttribute(st->name);
  if (has_type) EmitTypeRef(type);
  DbgData(1, ".byte", "DW_AT_external");
  DbgData(1, ".byte", "DW_AT_declaration");
  FlushDebugOutput();
  Dw_Close_Namespaces(namespaces);
}

}  // namespace

void Dw_Using_Target_Label(const ST *st) {
  const ST_Debug *facts = cxx_facts(st);
  if (!facts || !facts->used_by_name || st->serial <= 0 || labelled(st)) return;
  DbgLabel(st->serial, "..Lu.i", 0);
  labelled_targets.push_back(st);
}

void Dw_Using_Target_DIEs() {
  for (ST *st : using_targets)
    if (!labelled(st)) write_target_declaration(st);
  using_targets.clear();
}

void Dw_Scope_Import_DIE(const Scope_Import &i) {
  if ((i.st && i.st->serial > 0) || i.type) {
    write_using_declaration(i);
    return;
  }
  if (!importable(i.target)) return;
  routine_import_targets.push_back(i.target);
  write_import(i.alias, i.target, i.pos);
}

void Dw_Namespace_Import_DIEs() {
  for (TY *target : routine_import_targets) label_namespace(target);
  routine_import_targets.clear();
  for (const Namespace_Import &i : Namespace_Imports()) {
    if (!importable(i.target)) continue;
    label_namespace(i.target);
    const int opened = Dw_Open_Namespaces(i.scope);
    write_import(i.alias, i.target, i.pos);
    Dw_Close_Namespaces(opened);
  }
}

TY *Dw_Namespace_Of(const TY *ty) {
  if (!ty || (ty->flags & TYF_NESTED) || !ns_record(ty->decl_scope)) return nullptr;
  return ty->decl_scope;
}

void Dw_Member_Function_DIE(FLD *f) {
  TY *fty = f->ty && f->ty->kind == KIND_FUNCTION ? f->ty : nullptr;
  TY *ret = fty ? TY_ret(fty) : nullptr;
  const bool has_type = !is_void(ret);
  const bool is_virtual = f->flags & FLDF_VIRTUAL;
  const bool artificial = f->flags2 & FLD2_ARTIFICIAL;
  Dw_Variant v{DW_TAG_subprogram, true, {{DW_AT_sibling, DW_FORM_ref4}, {DW_AT_decl_file, DW_FORM_udata},
                                         {DW_AT_decl_line, DW_FORM_udata}, {DW_AT_name, FORM_STRING}}};
  if (f->st && f->st->name) v.attrs.push_back({DW_AT_MIPS_linkage_name, FORM_STRING});
  if (has_type) v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  v.attrs.push_back({DW_AT_accessibility, DW_FORM_data1});
  // A virtual function's slot in its class's table (counted from where the
  // virtual pointer points) and that class: the debugger calls through the
  // table with these, and without them shows the function as not virtual.
  const bool slot = is_virtual && f->ofst >= 0 && f->qual_ty;
  if (is_virtual) v.attrs.push_back({DW_AT_virtuality, DW_FORM_data1});
  if (slot) {
    v.attrs.push_back({DW_AT_vtable_elem_location, DW_FORM_block1});
    v.attrs.push_back({DW_AT_containing_type, FORM_TYPE_REF});
  }
  if (artificial) v.attrs.push_back({DW_AT_artificial, DW_FORM_flag});
  v.attrs.push_back({DW_AT_declaration, DW_FORM_flag});
  v.attrs.push_back({DW_AT_external, DW_FORM_flag});
  DebugSectionSwitch(".debug_info", "");
  DbgLabel(f->id, "..Li.i", 0);
  Begin_DIE(v, nullptr);
  DbgDeclPosition(f->pos);
  DbgStrAttribute(member_function_name(f).c_str());
  if (f->st && f->st->name) DbgStrAttribute(f->st->name);
  if (has_type) EmitTypeRef(ret);
  DbgData(access_value(f), ".byte", "DW_AT_accessibility");
  // DW_VIRTUALITY_virtual or _pure_virtual.
  if (is_virtual) DbgData((f->flags & FLDF_PURE_VIRTUAL) ? 2 : 1, ".byte", "DW_AT_virtuality");
  if (slot) {
    const int32_t b = Dw_Next_Block();
    DbgBlockLength1(b);
    DbgLabel(b, "..Lx.b", 0);
    DbgData(0x10, ".byte", "DW_OP_constu");
    DbgULEB(static_cast<uint32_t>(f->ofst), "table slot");
    DbgLabel(b, "..Lx.e", 0);
    EmitTypeRef(f->qual_ty);
  }
  if (artificial) DbgData(1, ".byte", "DW_AT_artificial");
  DbgData(1, ".byte", "DW_AT_declaration");
  DbgData(1, ".byte", "DW_AT_external");
  Dn.first_child = true;
  Dw_Formal_Type_DIEs(fty);
  FlushDebugOutput();
  EndChildren();
  f->flags2 |= FLD2_WRITTEN;
}

void Dw_Static_Member_DIE(FLD *f) {
  Dw_Variant v{DW_TAG_member,
               false,
               {{DW_AT_decl_file, DW_FORM_udata}, {DW_AT_decl_line, DW_FORM_udata},
                {DW_AT_name, FORM_STRING}, {DW_AT_type, FORM_TYPE_REF},
                {DW_AT_accessibility, DW_FORM_data1}, {DW_AT_external, DW_FORM_flag},
                {DW_AT_declaration, DW_FORM_flag}}};
  const bool constant = f->flags2 & FLD2_CONST_VALUE;
  if (constant) v.attrs.push_back({DW_AT_const_value, DW_FORM_sdata});
  DebugSectionSwitch(".debug_info", "");
  DbgLabel(f->id, "..Li.i", 0);
  Begin_DIE(v, nullptr);
  DbgDeclPosition(f->pos);
  DbgStrAttribute(member_name_of(f));
  EmitTypeRef(f->decl_ty ? f->decl_ty : f->ty);
  DbgData(access_value(f), ".byte", "DW_AT_accessibility");
  DbgData(1, ".byte", "DW_AT_external");
  DbgData(1, ".byte", "DW_AT_declaration");
  if (constant) DbgSLEB(f->ofst, "DW_AT_const_value");
  FlushDebugOutput();
  f->flags2 |= FLD2_WRITTEN;
}

void Dw_Queue_Referenced_Classes() {
  // A class written before its member got a DIE (a declaration only) is
  // not written again: that would leave the definition's reference
  // dangling, so say so.
  std::vector<std::pair<FLD *, TY *>> refs;
  refs.swap(referenced_members);
  for (auto &[member, cls] : refs)
    if (!(member->flags2 & FLD2_WRITTEN) && cls) QueueOutermostTypeDIE(cls);
  EmitQueuedTypeDIEs();
  for (auto &[member, cls] : refs)
    if (!(member->flags2 & FLD2_WRITTEN)) {
      SET_ERROR_SITE("dwarf_symbols", __LINE__);
      Internal_Error("the class of member %s got no DIE", member_name_of(member));
    }
}

void Dw_Template_Param_DIEs(ST *routine) {
  const ST_Debug *facts = routine ? cxx_facts(routine) : nullptr;
  if (facts) Dw_Template_Arg_DIEs(facts->tmpl_args);
}

namespace {

// The end of a parameter pack's children. The pack has no DW_AT_sibling:
// its elements and the parameters after it are written without sibling
// labels, so a label for its next sibling would land on a later DIE.
void end_pack() {
  DebugSectionSwitch(".debug_info", "");
  DbgData(0, ".byte", "end of children chain");
  FlushDebugOutput();
}

void write_template_value(const PARAM *p) {
  const int size = p->ty && p->ty->size == 8 ? 8 : p->ty && p->ty->size == 2 ? 2 : p->ty && p->ty->size == 1 ? 1 : 4;
  TCON c{};
  c.betype = size == 8 ? BETYPE_I8 : BETYPE_I4;
  c.value[0] = (uint32_t)p->lo;
  c.value[1] = (uint32_t)p->hi;
  write_constant(c, size);
}

// The location expression of an address argument: the symbol's address
// (plus the subobject's offset) as a value, or for a reference the object
// there; a member function pointer is the pair {the function's address,
// the this adjustment}, one piece each.
void write_template_address(const PARAM *p) {
  enum : int { DW_OP_addr = 0x03, DW_OP_constu = 0x10, DW_OP_lit0 = 0x30, DW_OP_piece = 0x93, DW_OP_stack_value = 0x9f };
  const int32_t b = Dw_Next_Block();
  DbgBlockLength4(b, "..Lx.b", "..Lx.e");
  DbgLabel(b, "..Lx.b", 0);
  const bool pair = p->flags & PARAMF_TMPL_MEMBER_FUNCTION;
  const int32_t offset = pair ? 0 : p->lo;
  DbgData(DW_OP_addr, ".byte", "DW_OP_addr");
  DbgRef(nullptr, 0, offset, p->st2->name, 0, true, offset != 0);
  if (!(p->flags & PARAMF_TMPL_REFERENCE)) DbgData(DW_OP_stack_value, ".byte", "DW_OP_stack_value");
  if (pair) {
    DbgData(DW_OP_piece, ".byte", "DW_OP_piece");
    DbgULEB(4, nullptr);
    if (p->lo >= 0 && p->lo < 32) {
      DbgData(DW_OP_lit0 + p->lo, ".byte", "DW_OP_lit");
    } else {
      DbgData(DW_OP_constu, ".byte", "DW_OP_constu");
      DbgULEB((uint32_t)p->lo, nullptr);
    }
    DbgData(DW_OP_stack_value, ".byte", "DW_OP_stack_value");
    DbgData(DW_OP_piece, ".byte", "DW_OP_piece");
    DbgULEB(4, nullptr);
  }
  DbgLabel(b, "..Lx.e", 0);
}

// A value parameter's DIE: named unless a pack's element or an unnamed
// parameter; its value a location expression for an address this object
// names, none for one it cannot name (an inline function no unit may
// write), else a constant.
void write_value_param(const PARAM *p, bool named) {
  const bool address = p->flags & PARAMF_TMPL_ADDRESS;
  Dw_Variant v{DW_TAG_template_value_param, false, {}};
  if (named) v.attrs.push_back({DW_AT_name, FORM_STRING});
  v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  if (address && p->st2) v.attrs.push_back({DW_AT_location, DW_FORM_block4});
  else if (!address) v.attrs.push_back({DW_AT_const_value, DW_FORM_block1});
  Begin_Plain_DIE(v, nullptr);
  if (named) DbgStrAttribute(p->name);
  EmitTypeRef(p->ty);
  if (address && p->st2) write_template_address(p);
  else if (!address) write_template_value(p);
}

}  // namespace

void Dw_Template_Arg_DIEs(const PARAM *args) {
  if (!args || Dw.no_tmpl_param_dies) return;
  static const Dw_Variant tv{DW_TAG_template_type_param, false, {{DW_AT_name, FORM_STRING}, {DW_AT_type, FORM_TYPE_REF}}};
  static const Dw_Variant mv{DW_TAG_GNU_template_template_param,
                             false,
                             {{DW_AT_name, FORM_STRING}, {DW_AT_GNU_template_name, FORM_STRING}}};
  // A parameter pack's elements are the children of one DIE named by the
  // pack, unnamed themselves (as g++ writes them).  A parameter the
  // template leaves unnamed ("template <int> struct U") has no name.
  static const Dw_Variant pv{DW_TAG_GNU_template_parameter_pack, true, {{DW_AT_name, FORM_STRING}}};
  static const Dw_Variant upv{DW_TAG_GNU_template_parameter_pack, true, {}};
  static const Dw_Variant etv{DW_TAG_template_type_param, false, {{DW_AT_type, FORM_TYPE_REF}}};
  DebugSectionSwitch(".debug_info", "");
  bool in_pack = false;
  for (const PARAM *p = args; p; p = p->next) {
    const bool element = p->flags & PARAMF_PACK_ELEMENT;
    if (in_pack && (!element || (p->flags & PARAMF_PACK_START))) {
      FlushDebugOutput();
      end_pack();
      DebugSectionSwitch(".debug_info", "");
      in_pack = false;
    }
    if (element && !in_pack) {
      FlushDebugOutput();
      DebugSectionSwitch(".debug_info", "");
      const bool named = p->name && *p->name;
      Begin_Plain_DIE(named ? pv : upv, nullptr);
      if (named) DbgStrAttribute(p->name);
      FlushDebugOutput();
      DebugSectionSwitch(".debug_info", "");
      in_pack = true;
    }
    if (p->flags & PARAMF_EMPTY_PACK) continue;
    if (element && !(p->flags & PARAMF_TMPL_TEMPLATE)) {
      if (p->flags & PARAMF_TMPL_VALUE) {
        write_value_param(p, false);
      } else {
        Begin_Plain_DIE(etv, nullptr);
        EmitTypeRef(p->ty);
      }
      continue;
    }
    if (p->flags & PARAMF_TMPL_VALUE) {
      write_value_param(p, !element && p->name && *p->name);
    } else if (p->flags & PARAMF_TMPL_TEMPLATE) {
      Begin_Plain_DIE(mv, nullptr);
      DbgStrAttribute(element ? "" : p->name ? p->name : "");
      DbgStrAttribute(static_cast<const char *>(p->entity));
    } else {
      const bool named = p->name && *p->name;
      Begin_Plain_DIE(named ? tv : etv, nullptr);
      if (named) DbgStrAttribute(p->name);
      EmitTypeRef(p->ty);
    }
  }
  FlushDebugOutput();
  if (in_pack) end_pack();
}

void Dw_Abstract_Origin_Ref(const ST *routine) {
  const auto key = std::make_pair(Dw_Unit, routine);
  if (!abstract_written.count(key) && std::find(abstract_due.begin(), abstract_due.end(), routine) == abstract_due.end())
    abstract_due.push_back(routine);
  DbgRef("DW_AT_abstract_origin", 0, 0, "..La.i", abstract_label(routine), Dw.global_type_refs);
}

void Dw_Inlined_Formal_DIEs(const ST *routine, int32_t scope) {
  const SFI_Context *sfi = Saved_For_Inlining(routine);
  if (!sfi) return;
  for (const ST *f : sfi->formals)
    for (ST *st = PU().local_head; st; st = st->next)
      if (ST_origin(st) == f && st->scope == scope) EmitSymbolDIE(st, nullptr);
}

namespace {

// The abstract DIE of a formal or local: what every inlined copy shares.
void abstract_variable_die(const ST *s) {
  const bool formal = ST_sclass(s) == SCLASS_FORMAL;
  const char *name = s->username ? s->username : s->name;
  const bool named = name && *name && !is_unnamed(s);
  TY *type = ST_debug(s) ? static_cast<TY *>(ST_debug(s)) : s->ty;
  Dw_Variant v{formal ? DW_TAG_formal_parameter : DW_TAG_variable, false, {}};
  if (named) v.attrs.push_back({DW_AT_name, FORM_STRING});
  v.attrs.push_back({DW_AT_decl_file, DW_FORM_udata});
  v.attrs.push_back({DW_AT_decl_line, DW_FORM_udata});
  if (!is_void(type)) v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  DebugSectionSwitch(".debug_info", "");
  DbgLabel(abstract_label(s), "..La.i", 0);
  Begin_DIE(v, nullptr);
  if (named) DbgStrAttribute(name);
  DbgDeclPosition(s->line);
  if (!is_void(type)) EmitTypeRef(type);
  FlushDebugOutput();
}

void abstract_instance_die(const ST *routine) {
  const SFI_Context *sfi = Saved_For_Inlining(routine);
  ST *r = const_cast<ST *>(routine);
  TY *ret = ST_debug(r) ? static_cast<TY *>(ST_debug(r)) : r->ty;
  const ST_Debug *facts = cxx_facts(r);
  FLD *member = member_of(facts, FLD_MEMFUNC);
  const char *name = facts && facts->display ? facts->display : r->username ? r->username : r->name;
  std::string shown = name ? name : "";
  if (facts && facts->tmpl_args && !member) shown = Dw_Template_Name(shown.c_str(), facts->tmpl_args);
  const bool has_type = !is_void(ret) && !member;
  const int namespaces = facts && facts->decl_scope && !member ? Dw_Open_Namespaces(facts->decl_scope) : 0;
  Dw_Variant v{DW_TAG_subprogram, true, {{DW_AT_sibling, DW_FORM_ref4}}};
  if (member) {
    v.attrs.push_back({DW_AT_specification, FORM_TYPE_REF});
  } else {
    v.attrs.push_back({DW_AT_name, FORM_STRING});
    if (has_type) v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
    v.attrs.push_back({DW_AT_decl_file, DW_FORM_udata});
    v.attrs.push_back({DW_AT_decl_line, DW_FORM_udata});
    v.attrs.push_back({DW_AT_external, DW_FORM_flag});
  }
  v.attrs.push_back({DW_AT_inline, DW_FORM_data1});
  DebugSectionSwitch(".debug_info", "");
  DbgLabel(abstract_label(routine), "..La.i", 0);
  Begin_DIE(v, nullptr);
  if (member) {
    specification_ref(member, facts->class_ty);
  } else {
    DbgStrAttribute(shown.c_str());
    if (has_type) EmitTypeRef(ret);
    DbgDeclPosition(Dw_Routine_Line(r));
    DbgData(external(r) ? 1 : 0, ".byte", "DW_AT_external");
  }
  // DW_INL_declared_inlined or DW_INL_inlined.
  DbgData(sfi && (sfi->kind & (INLINE_QUALIFIED | INLINE_MUST)) ? 3 : 1, ".byte", "DW_AT_inline");
  FlushDebugOutput();
  Dn.first_child = true;
  if (sfi) {
    for (const ST *f : sfi->formals)
      if (abstract_member(f)) abstract_variable_die(f);
    for (const ST *l : sfi->symbols)
      if (ST_sclass(l) == SCLASS_LOCAL && abstract_member(l)) abstract_variable_die(l);
  }
  EndChildren();
  Dw_Close_Namespaces(namespaces);
}

}  // namespace

void Dw_Abstract_Instance_DIEs() {
  // Writing one may not add others (their references come from routines'
  // bodies only), but the list is taken first all the same.
  std::vector<const ST *> due;
  due.swap(abstract_due);
  for (const ST *r : due)
    if (abstract_written.insert(std::make_pair(Dw_Unit, r)).second) abstract_instance_die(r);
}

void Reset_Abstract_Instances() {
  abstract_labels.clear();
  abstract_written.clear();
  abstract_due.clear();
}
