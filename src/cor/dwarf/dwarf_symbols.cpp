// Symbol DIEs: routines with their code range and frame base, variables,
// formal parameters and the "..." marker, user labels; the public-name and
// address-range entries that go with them.
#include "cor/dwarf/dwarf_symbols.h"

#include <cstring>

#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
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
bool constant_value(const ST *st, TCON *out, int *size) {
  if (!(st->flags_b & B_HAS_CONST_VAL) || !st->const_val) return false;
  if (!Is_Const_Node(st->const_val, out) || !BETYPE_Is_Integer(out->betype)) return false;
  const int s = st->ty ? st->ty->size : 4;
  if (s != 1 && s != 2 && s != 4 && s != 8) return false;
  *size = s;
  return true;
}

void write_constant(const TCON &c, int size) {
  DbgULEB((uint32_t)size, "DW_AT_const_value");
  if (size == 1) DbgData((int32_t)(c.value[0] & 0xff), ".byte", nullptr);
  else if (size == 2) DbgData((int32_t)(c.value[0] & 0xffff), ".uahalf", nullptr);
  else if (size == 4) DbgData((int32_t)c.value[0], ".uaword", nullptr);
  else DbgQuad(BETYPE_Is_64(c.betype) ? c.value[1] : 0, c.value[0]);
}

void write_routine(ST *st, const char *name) {
  TY *ret = st->ty;
  const bool has_type = !is_void(ret);
  const bool cxx = Dw_Cplusplus();
  Dw_Variant v{DW_TAG_subprogram, true, {{DW_AT_sibling, DW_FORM_ref4}, {DW_AT_frame_base, DW_FORM_block1},
                                         {DW_AT_high_pc, DW_FORM_addr}, {DW_AT_low_pc, DW_FORM_addr}}};
  if (cxx) v.attrs.push_back({DW_AT_MIPS_linkage_name, FORM_STRING});
  v.attrs.push_back({DW_AT_name, FORM_STRING});
  if (has_type) v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  v.attrs.push_back({DW_AT_decl_file, DW_FORM_udata});
  v.attrs.push_back({DW_AT_decl_line, DW_FORM_udata});
  v.attrs.push_back({DW_AT_external, DW_FORM_flag});
  DebugSectionSwitch(".debug_info", "");
  const int32_t die = Begin_DIE(v, nullptr);
  DbgData(1, ".byte", "DW_AT_frame_base");
  DbgData(0x50 + Frame_Register_Dwarf(), ".byte", "DW_OP_reg");
  DbgWordLabelNum(st->serial, "..Ly.e");
  DbgWordLabelNum(st->serial, "..Ly.b");
  if (cxx) DbgStrAttribute(st->name ? st->name : "");
  DbgStrAttribute(name);
  if (has_type) EmitTypeRef(ret);
  DbgDeclPosition(st->line);
  DbgData(external(st) ? 1 : 0, ".byte", "DW_AT_external");
  FlushDebugOutput();
  Dw_Address_Range(st->serial);
  Dw_Public_Name(die, name);
}

void write_variable(ST *st, const char *name) {
  const bool formal = is_formal(st);
  // Only a formal is described as artificial: the flag of a variable
  // marks other things (a zero-initialised definition).
  const bool artificial =
      formal && ((st->flags_a & A_ARTIFICIAL) || (Dw_Cplusplus() && name && std::strcmp(name, "this") == 0));
  const bool named = name && *name;
  TY *type = st->debug ? static_cast<TY *>(st->debug) : st->ty;
  const bool has_type = !is_void(type);
  bool location = HasReliableLocation(st);
  if (ST_sclass(st) == SCLASS_EXTERN && !Dw.extern_locations) location = false;
  TCON value{};
  int value_size = 0;
  const bool constant = !location && constant_value(st, &value, &value_size);
  Dw_Variant v{formal ? DW_TAG_formal_parameter : DW_TAG_variable, false, {}};
  if (named) v.attrs.push_back({DW_AT_name, FORM_STRING});
  if (formal && artificial) {
    v.attrs.push_back({DW_AT_artificial, DW_FORM_flag});
  } else if (!artificial || formal) {
    v.attrs.push_back({DW_AT_decl_file, DW_FORM_udata});
    v.attrs.push_back({DW_AT_decl_line, DW_FORM_udata});
  }
  if (location) v.attrs.push_back({DW_AT_location, DW_FORM_block4});
  if (has_type) v.attrs.push_back({DW_AT_type, FORM_TYPE_REF});
  if (constant) v.attrs.push_back({DW_AT_const_value, DW_FORM_block1});
  if (!formal) v.attrs.push_back({DW_AT_external, DW_FORM_flag});
  DebugSectionSwitch(".debug_info", "");
  const int32_t die = Begin_DIE(v, nullptr);
  if (named) DbgStrAttribute(name);
  if (formal && artificial) DbgData(1, ".byte", "DW_AT_artificial");
  else if (!artificial || formal) DbgDeclPosition(st->line);
  if (location) EmitLocationExpr(st);
  if (has_type) EmitTypeRef(type);
  if (constant) write_constant(value, value_size);
  if (!formal) DbgData(external(st) ? 1 : 0, ".byte", "DW_AT_external");
  FlushDebugOutput();
  const uint32_t sc = ST_sclass(st);
  if (!formal && (sc == SCLASS_COMMON || sc == SCLASS_EXTERN || sc == SCLASS_STATIC || sc == SCLASS_DEFINED))
    Dw_Public_Name(die, name);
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

void Dw_Formal_DIEs(ST *routine) {
  if (!routine) return;
  for (PARAM *p = routine->params; p; p = p->next) {
    // The routine's parameter records name its formals.
    if (!p->entity || (p->flags & PARAMF_ELLIPSIS)) continue;
    ST *f = static_cast<ST *>(p->entity);
    if (ST_class(f) != CLASS_VAR || (f->flags_a & A_ARTIFICIAL) || !(f->flags_b & B_DEBUG)) continue;
    EmitSymbolDIE(f, f->username ? f->username : f->name);
  }
  bool variadic = false;
  for (PARAM *p = routine->fty ? TY_params(routine->fty) : nullptr; p; p = p->next)
    if (p->flags & PARAMF_ELLIPSIS) variadic = true;
  if (variadic) {
    static const Dw_Variant uv{DW_TAG_unspecified_parameters, false, {}};
    DebugSectionSwitch(".debug_info", "");
    Begin_Plain_DIE(uv, nullptr);
    FlushDebugOutput();
  }
}

void Dw_Label_DIE(ST *label) {
  const char *name = label->username;
  if (!name || !*name) return;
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
