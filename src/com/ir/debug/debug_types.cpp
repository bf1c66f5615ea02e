// The debug type walk, the per-scope type lists and the hand-over of
// types and variables to the DWARF writer.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/print/ty_print.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "cor/dwarf/dwarf_hooks.h"

bool Debug_All_Types;
bool Debug_Scope_List_Mode;

namespace {

void site(int line) { SET_ERROR_SITE("debug_types", line); }

// E asks for a type to be described and D records that the walk has reached it. A type without E
// is not entered, so callers set E before they walk.
constexpr uint16_t E = TYB_DEBUG_NEEDED, D = TYB_DEBUG_PENDING, d_mark = TYB_d;
constexpr int CHUNK = 2044;
constexpr int SLOT_STEP = 512;

// Slot = scope + 1; each slot a chain of chunks.
std::vector<std::vector<std::vector<TY *>>> slots;
// True while a scope's list is being handed to the writer; the walk then treats a type that is on
// no list as an internal error.
bool emitting;
// Names of the common blocks already described, so a block that several routines declare is
// written once.
std::set<std::string> common_names;
bool saved_locals_queued;

bool nested(const TY *t) { return t->flags & TYF_NESTED; }
bool members_pending(const TY *t) { return t->attr2 & TYA2_MEMBERS_PENDING; }

// Passing flag 0 makes a recursive walk stop at types already marked D, which is what ends cycles.
void walk(TY *t) { Debug_Type_Walk(t, 0); }

// The TY of the FETYPE slot that stands for a vector code's element.
int vector_element_slot(int fe) {
  switch (fe) {
    case 63: case 79: return 19;
    case 64: case 65: case 80: case 81: return 31;
    case 66: case 82: return 20;
    case 67: case 68: case 76: case 83: case 84: return 32;
    case 69: case 85: return 21;
    case 70: case 71: case 86: case 87: return 33;
    case 72: case 88: return 23;
    case 73: case 89: return 57;
    case 74: case 90: return 58;
    case 78: return 62;
    case 91: return 24;
    default: return 0;
  }
}

bool is_enum(const TY *t) { return t->kind == KIND_SCALAR && (t->betype & TYB_ENUM); }

TY *outermost_parent(TY *t) {
  TY *p = t;
  // The guard ends the climb if the parent links ever form a circle.
  for (int guard = 0; p->parent && guard < 10000; ++guard) p = p->parent;
  return p;
}

void walk_struct(TY *ty) {
  const int fe = TY_FETYPE(ty);
  // For such a pair the two component types are walked and the member list is not looked at.
  if (fe == 48 || (ty->attr2 & TYA2_PTRMEM_PAIR)) {
    const TY_Pair *p = ty->ext && ty->ext->members ? ty->ext->members->pair : nullptr;
    if (p && p->next) walk(p->next->base);
    if (p) walk(p->base);
    return;
  }
  Walk_Needed_Bases(ty);
  for (FLD *f = TY_first_fld(ty); f; f = f->next) {
    // Members with flag 0x8 are passed over, except those that also carry 0x20 while control
    // debugvtbl is on.
    if ((f->flags2 & 0x8) && (!(f->flags2 & 0x20) || ctrl_num(CTRL_debugvtbl) == 0)) continue;
    const uint32_t k = FLD_kind(f);
    TY *target = nullptr;
    switch (k) {
      case FLD_BITFIELD: case FLD_DATAMEM: target = f->decl_ty; break;
      case FLD_FIELD: case FLD_BASE: case FLD_NESTEDCLASS: case FLD_NESTEDTPDEF: case FLD_NESTEDENUM:
      case FLD_VTBL:
        target = f->ty;
        break;
      case FLD_MEMFUNC:
        if (f->st) {
          // A member function is reached through its symbol: its type is walked, then the types of
          // its PARAMINFO parameters. It has no target type, hence the continue.
          f->st->flags_b |= B_DEBUG;
          walk(f->st->ty);
          for (PARAM *p = ST_params(f->st); p; p = p->next)
            if (PARAM_kind(p) == PARAMINFO) walk(p->ty);
        }
        continue;
      default:
        continue;
    }
    // A needed member makes its type needed. Without E the walk below would turn back at once.
    if (target && (f->flags2 & 0x100)) target->betype |= E;
    walk(target);
  }
  if (fe >= 49 && fe <= 52 && ty->ext) {
    walk(ty->ext->ty1);
    for (PARAM *p = ty->ext->params; p; p = p->next) walk(p->ty);
  }
}

void walk_by_kind(TY *ty) {
  switch (ty->kind) {
    case KIND_SCALAR: {
      const int fe = TY_FETYPE(ty);
      if (fe == 47) {
        const TY_Pair *p = ty->ext && ty->ext->members ? ty->ext->members->pair : nullptr;
        if (p) walk(p->base);
        if (p && p->next) walk(p->next->base);
      } else if (FETYPE_Is_Vector(fe)) {
        if (TY *elem = FETYPE_TY(vector_element_slot(fe))) {
          elem->betype |= E;
          // Slot 33 is marked directly instead of walked, which is enough for the FETYPE loop of
          // Emit_Scope_Types. When the element is slot 33 itself, the walk below finds D and ends
          // at once.
          if (TY *s33 = FETYPE_TY(33)) s33->betype |= D | E;
          walk(elem);
        }
      } else if (fe) {
        walk(FETYPE_TY(fe));
      }
      break;
    }
    case KIND_ARRAY: walk(TY_elem(ty)); break;
    case KIND_STRUCT: walk_struct(ty); break;
    case KIND_POINTER: walk(TY_pointee(ty)); break;
    case KIND_FUNCTION:
      walk(TY_ret(ty));
      // A parameter's debug_ty, when present, is described in place of its ty; parameters with a
      // bit of 0x60 set are left out.
      for (PARAM *p = TY_params(ty); p; p = p->next)
        if (PARAM_kind(p) == PARAMINFO && !(p->flags & 0x60)) walk(p->debug_ty ? p->debug_ty : p->ty);
      break;
    case KIND_NAMESPACE:
      if (ty->ext && ty->ext->ns) {
        ty->ext->ns->flags |= NSR_WALKED;
        walk(ty->ext->ns->alias_of);
      }
      walk(ty->decl_scope);
      break;
    default:
      break;
  }
}

// A qualified type is listed through its unqualified root, so its variants share one list entry.
TY *slot_root(TY *ty) { return TY_is_qualified(ty) ? Unq_TY_Root(ty) : ty; }

// Files a walked type for its scope once list mode is on. Types with a declaring scope are kept
// out, as Debug_Type_Walk ties those to their scope through Add_Pending_Member.
void list_if_wanted(TY *ty) {
  if (!Debug_Scope_List_Mode) return;
  TY *t = slot_root(ty);
  if ((t->flags & TYF_NO_DEBUG) || nested(t) || (t->attr2 & TYA2_ROUTINE) || (t->attr & TYA_SCOPE_LISTED) ||
      t->decl_scope || t->kind == KIND_NAMESPACE)
    return;
  Add_To_Scope_Type_List(t);
}

const char *st_name(const ST *st) { return st->name ? st->name : ""; }

}  // namespace

// Qualified types are followed down the whole unq chain, but a typedef only one step to its tdef.
bool Is_In_Translation(const TY *ty) {
  if (!ty) return false;
  if (ty->attr2 & TYA2_IN_TRANSLATION) return true;
  if (TY_is_qualified(ty))
    for (const TY *u = ty->unq; u; u = u->unq)
      if (u->attr2 & TYA2_IN_TRANSLATION) return true;
  return TY_is_typedef(ty) && ty->tdef && (ty->tdef->attr2 & TYA2_IN_TRANSLATION);
}

// Peels one layer per turn, be it a qualifier, typedef, pointer or array. A const pointer to an
// array of a template parameter thus answers true after the layers are gone. Function types are
// not entered.
bool Involves_Template(const TY *ty) {
  for (int guard = 0; ty && guard < 10000; ++guard) {
    const int fe = TY_FETYPE(ty);
    if ((fe >= 50 && fe <= 52) || ty->kind == KIND_TMPL_PARAM) return true;
    if (ty->unq) ty = ty->unq;
    else if (TY_is_typedef(ty) && ty->tdef) ty = ty->tdef;
    else if (ty->kind == KIND_POINTER) ty = TY_pointee(ty);
    else if (ty->kind == KIND_ARRAY) ty = TY_elem(ty);
    else return false;
  }
  return false;
}

// TYB_WALK1 marks a type under visit, so a type that leads back to itself counts as "no" there
// instead of recursing forever. TYB_WALK2 remembers a "no" for later calls; a "yes" is worked out
// again each time.
bool Has_Template_Param(TY *ty) {
  if (!ty) return false;
  if (ty->betype & TYB_WALK2) return false;   // known clean
  if (ty->betype & TYB_WALK1) return false;   // being visited
  if (ty->kind == KIND_TMPL_PARAM) return true;
  ty->betype |= TYB_WALK1;
  bool found = false;
  if (ty->kind == KIND_STRUCT && ty->ext)
    for (PARAM *p = ty->ext->params; p && !found; p = p->next)
      found = (!(p->flags & PARAMF_TYPEPARAM) && !p->entity && p->name) || Has_Template_Param(p->ty);
  else if (ty->kind == KIND_POINTER) found = Has_Template_Param(TY_pointee(ty));
  else if (ty->kind == KIND_ARRAY) found = Has_Template_Param(TY_elem(ty));
  ty->betype &= ~TYB_WALK1;
  if (!found) ty->betype |= TYB_WALK2;
  return found;
}

// A base counts as needed if it has E or if one of its members has flag 0x100. Other bases are
// left unmarked, so they do not enter the debug information through this derived class.
void Walk_Needed_Bases(TY *ty) {
  if (!ty || ty->kind != KIND_STRUCT || !ty->ext || !ty->ext->members) return;
  for (FLD *f = ty->ext->members->first_base; f && FLD_kind(f) == FLD_BASE; f = f->next) {
    TY *base = f->ty;
    if (!base) continue;
    bool wanted = base->betype & E;
    for (const FLD *m = TY_first_fld(base); m && !wanted; m = m->next) wanted = m->flags2 & 0x100;
    if (!wanted) continue;
    walk(base);
    // When walk_struct meets this base among the members, the flag makes it set E on the base.
    // That covers a base wanted only for a member, which the walk above leaves at once.
    f->flags2 |= 0x100;
  }
}

// Marks a type and what it is built from, in numbered steps whose order matters: the marks and
// early exits come before anything that reads the type's parts. Answers the flag word of the type
// it ended on, or 0 for a null type.
uint32_t Debug_Type_Walk(TY *ty, int flag) {
  for (int guard = 0; ty && guard < 100000; ++guard) {
    // 1-2.
    if (flag == 0 && (ty->betype & D)) return ty->betype;
    if (Debug_All_Types) ty->betype |= E;
    if (!(ty->betype & E)) return ty->betype;
    // Set before the parts are walked, so a struct holding a pointer to itself ends there: struct,
    // pointer, then the struct again, now with D.
    ty->betype |= D;
    // The members are not there to walk yet. D stays set, so walking this type again later takes a
    // nonzero flag.
    if (members_pending(ty)) return ty->betype;
    // 3.
    if (TY_is_typedef(ty)) walk(ty->tdef);
    if (Is_In_Translation(ty)) return ty->betype;
    if ((ty->attr & TYA_PAIR) && ty->pair) {
      walk(ty->pair->base);
      if (ty->pair->next && ty->pair->next->base) {
        // The second component is taken by looping instead of recursing. The later steps then run
        // for that component and not for the pair's own type, so the pair is not listed here.
        ty = ty->pair->next->base;
        flag = 0;
        continue;
      }
    }
    // 4.
    if (!Stab_Debug_Switches.switch174) {
      // With switch174 off the enclosing types are walked in full; with both switches on they only
      // get the "d" mark.
      for (TY *p = ty->parent; p; p = p->parent) walk(p);
    } else if (Stab_Debug_Switches.switch175) {
      for (TY *p = ty->parent; p; p = p->parent) p->betype |= d_mark;
    }
    // 5.
    if (TY_is_qualified(ty)) {
      for (TY *u = ty->unq; u; u = u->unq) {
        if (members_pending(u)) {
          // One unqualified form with members pending ends the walk for the qualified type too,
          // before it is tied to a scope or listed.
          u->betype |= D;
          return ty->betype;
        }
        walk(u);
        // The unqualified form is already tied to its scope, so the qualified one is filed under
        // the same scope and takes it over.
        if ((u->attr & TYA_WALK) && !(ty->attr & TYA_WALK) && !nested(ty) && u->decl_scope) {
          Add_Pending_Member(u->decl_scope, ty, nullptr);
          ty->decl_scope = u->decl_scope;
        }
      }
    }
    // 6.
    if (ty->decl_scope && !(ty->attr & TYA_WALK) && !(ty->flags & TYF_X)) {
      if (nested(ty)) {
        // A nested type is tied to its scope by itself only if its outermost parent is complete,
        // involves no template and is not tied already. TYA_WALK then keeps this from happening
        // twice.
        TY *outer = outermost_parent(ty);
        if (outer != ty && !(outer->attr & TYA_WALK) && !(outer->flags & TYF_X) && !Involves_Template(outer) &&
            !members_pending(outer)) {
          Add_Pending_Member(ty->decl_scope, ty, nullptr);
          ty->attr |= TYA_WALK;
        }
      } else if (!Involves_Template(ty)) {
        Walk_Needed_Bases(ty);
        Add_Pending_Member(ty->decl_scope, ty, nullptr);
      }
      // The declaring scope is walked whether or not the type was tied to it just now.
      walk(ty->decl_scope);
    }
    // 7.
    if ((ty->attr & TYA_PTRMEM_CLASS) && !TY_is_typedef(ty)) walk(ty->tdef);
    // 8.
    walk_by_kind(ty);
    // 9.
    if (emitting && Debug_Scope_List_Mode && !(ty->attr & TYA_SCOPE_LISTED)) {
      // The list being written was taken out of its slot beforehand, so a type added now would
      // miss it.
      site(__LINE__);
      Internal_Error("New TY%d became needed while this loop?", (int)ty->id);
    }
    list_if_wanted(ty);
    return ty->betype;
  }
  return 0;
}

void Init_Scope_Type_Lists() {
  slots.clear();
  slots.resize(SLOT_STEP);
}

void Free_Scope_Type_Lists() {
  slots.clear();
  slots.shrink_to_fit();
  // With list mode off, the next Emit_Scope_Types scans the whole TY table again.
  Debug_Scope_List_Mode = false;
  common_names.clear();
  saved_locals_queued = false;
}

void Debug_Routine_Start() { saved_locals_queued = false; }

// Needed bases are added first, so within one scope a base class comes before the classes derived
// from it. TYA_SCOPE_LISTED keeps a type from being listed twice.
void Add_To_Scope_Type_List(TY *ty) {
  if (ty->attr & TYA_SCOPE_LISTED) return;
  if (ty->kind == KIND_STRUCT && ty->ext && ty->ext->members)
    for (FLD *f = ty->ext->members->first_base; f && FLD_kind(f) == FLD_BASE; f = f->next)
      if (f->ty && (f->ty->betype & E) && !(f->ty->attr & TYA_SCOPE_LISTED)) Add_To_Scope_Type_List(f->ty);
  // Scope -1 uses slot 0 and scope 0 slot 1; scopes below -1 share slot 0.
  const int32_t slot = (ty->scope < -1 ? -1 : ty->scope) + 1;
  // Grows to whole steps: slot 600 gives (600 / 512 + 1) * 512 = 1024 slots.
  if ((size_t)slot >= slots.size()) slots.resize(((size_t)slot / SLOT_STEP + 1) * SLOT_STEP);
  auto &chain = slots[(size_t)slot];
  if (chain.empty() || chain.back().size() == CHUNK) chain.emplace_back();
  chain.back().push_back(ty);
  ty->attr |= TYA_SCOPE_LISTED;
}

int Scope_Type_List_Slots() { return (int)slots.size(); }

int Scope_Type_List_Count(int scope) {
  // A scope below -1 wraps to a huge slot number and answers 0 through the range test.
  size_t slot = (size_t)(scope + 1);
  if (slot >= slots.size()) return 0;
  int n = 0;
  for (const auto &c : slots[slot]) n += (int)c.size();
  return n;
}

int Scope_Type_List_Chunks(int scope) {
  size_t slot = (size_t)(scope + 1);
  return slot < slots.size() ? (int)slots[slot].size() : 0;
}

void Print_Scope_List(int scope) {
  std::FILE *f = trace_file ? trace_file : stdout;
  std::fprintf(f, "NTDL stats for scope%02d: ", scope);
  size_t slot = (size_t)(scope + 1);
  long count = 0, collisions = 0;
  if (slot < slots.size())
    for (const auto &c : slots[slot])
      for (TY *t : c) {
        ++count;
        if (t->scope == scope) Dump_TY(t);
        else ++collisions;
      }
  std::fprintf(f, "  Slot%02ld, count=%02ld, collisions=%02ld\n", (long)slot, count, collisions);
}

// Works in two ways. Until list mode is on, it scans the whole TY table for marked types of the
// scope and then switches the mode on; after that it writes what the walks have put into the
// scope's slot.
void Emit_Scope_Types(void *, int scope) {
  if (scope == 0)
    for (int fe = 13; fe <= FETYPE_LAST; ++fe) {
      TY *t = FETYPE_TY(fe);
      if (t && (t->betype & D) && (t->betype & E) && !(t->flags & TYF_NO_DEBUG)) EmitNeededTypeDIE(t);
    }
  if (Debug_Scope_List_Mode) {
    size_t slot = (size_t)(scope + 1);
    if (slot >= slots.size()) return;
    std::vector<std::vector<TY *>> chain;
    // Taking the chain out empties the slot, so its types are handed over once and the loop does
    // not run over a vector that is changing.
    chain.swap(slots[slot]);
    emitting = true;
    for (const auto &c : chain)
      for (TY *t : c) {
        if (t->flags & TYF_NO_DEBUG) continue;
        if (TY_is_typedef(t)) EmitNeededMemberTypeDIE(t);
        else if (t->kind == KIND_NAMESPACE || t->kind == KIND_STRUCT || is_enum(t)) EmitNeededTypeDIE(t);
      }
    emitting = false;
    return;
  }
  for (TY *t = First_TY(); t; t = t->next) {
    if (t->scope != scope || !(t->betype & D) || !(t->betype & E) || (t->flags & TYF_NO_DEBUG)) continue;
    // Namespaces, nested types and types declared in a namespace are not handed over by this scan.
    if (t->kind == KIND_NAMESPACE || nested(t) || (t->decl_scope && t->decl_scope->kind == KIND_NAMESPACE)) continue;
    if (TY_is_typedef(t) || t->kind == KIND_STRUCT || is_enum(t)) EmitNeededTypeDIE(t);
  }
  Debug_Scope_List_Mode = true;
}

void Emit_File_Types(void *v) { Emit_Scope_Types(v, 0); }

void Emit_Current_Scope_Types() { Emit_Scope_Types(nullptr, Cur_TY_Scope < 0 ? 0 : Cur_TY_Scope); }

// Types go out before the variables that refer to them. The tests that follow leave only
// file-level variables marked for debug output and not yet written.
void Emit_Global_Vars_Debug(void *v) {
  Emit_Scope_Types(v, 0);
  int state;
  for (ST *st = First_ST(&state); st; st = Next_ST(st, &state)) {
    if (ST_class(st) != CLASS_VAR || !(st->flags_c & C_GLOBAL) || Is_Frame_Or_Data_Base(st)) continue;
    const uint32_t sc = ST_sclass(st);
    if (sc == SCLASS_EXTERN && !Stab_Debug_Switches.no_debug_lines && !(st->flags_a & A_VAGUE_LINKAGE)) continue;
    if ((st->flags_b & 0x80000000u) && !((st->flags_b & 0x2000000) && st->scope == 0)) continue;
    // Saved variables of inner scopes are left to the queue in Emit_Local_Vars_Debug.
    if (sc == SCLASS_SAVED && st->scope != 0) continue;
    const char *name = st_name(st);
    if (sc == SCLASS_SAVED && (st->flags_c & C_USE_USERNAME) && st->username) name = st->username;
    else if (st->username) name = st->username;
    if ((st->flags_b & B_DEBUG) && !(st->flags_b & (0x80000 | 0x20000000))) EmitSymbolDIE(st, name);
  }
}

void Emit_Common_Blocks() {
  for (ST *st = PU().local_head; st; st = st->next) {
    if (ST_sclass(st) != SCLASS_COMMON || !st->name) continue;
    if (!common_names.insert(st->name).second) continue;
    EmitSymbolDIE(st, st->name);
  }
}

// Takes three sources in turn: common blocks, the routine's own symbols, and queued static locals
// that live in the file-level table.
void Emit_Local_Vars_Debug(int scope) {
  Emit_Common_Blocks();
  for (ST *st = PU().local_head; st; st = st->next) {
    if (ST_class(st) != CLASS_VAR || st->scope != scope) continue;
    const uint32_t sc = ST_sclass(st);
    if (sc != SCLASS_LOCAL && sc != SCLASS_SAVED) continue;
    if (!(st->flags_b & B_DEBUG) || (st->flags_c & 0x8000)) continue;
    if (ST_seg(st) == 5 && !(st->flags_b & B_DEBUG_USERNAME)) continue;
    const char *name = st_name(st);
    // A dot followed by a digit marks a generated name: for "LS.3.count" the username is used
    // instead, if there is one.
    const char *dot = st->name ? std::strchr(st->name, '.') : nullptr;
    // A static local is named as written (its symbol is "LS.n.name" or,
    // in C++, mangled).
    bool use_user = (st->flags_b & B_DEBUG_USERNAME) || sc == SCLASS_SAVED ||
                    (dot && dot[1] >= '0' && dot[1] <= '9') || (st->name && std::strcmp(st->name, "__0this") == 0);
    if (use_user && st->username) name = st->username;
    EmitSymbolDIE(st, name);
  }
  // The file-level table is searched once per routine, not once per scope; Debug_Routine_Start
  // allows the next search. Is_Queued_Local keeps symbols queued for earlier routines from being
  // added again.
  if (!saved_locals_queued) {
    saved_locals_queued = true;
    int state;
    for (ST *st = First_ST(&state); st; st = Next_ST(st, &state))
      if (ST_sclass(st) == SCLASS_SAVED && (st->flags_c & C_GLOBAL) && !(st->flags_a & A_ARTIFICIAL) &&
          !Is_Queued_Local(st) && !(st->flags_a & 0x100000))
        Queue_Debug_Local(st);
  }
  For_Each_Queued_Local([scope](ST *st) {
    // The queue holds static locals of all scopes, so each call picks out its own.
    if (st->scope != scope) return;
    if (!(ST_sclass(st) == SCLASS_SAVED || (st->flags_b & 0x80000000u))) return;
    if (!(st->flags_b & B_DEBUG) || (st->flags_a & A_ARTIFICIAL) || (st->flags_b & B_DEBUG_USERNAME)) return;
    // Static locals are named as written, whatever their symbol.
    const bool user = (st->flags_c & C_USE_USERNAME) || (st->flags_b & 0x80000000u) || ST_sclass(st) == SCLASS_SAVED;
    EmitSymbolDIE(st, user && st->username ? st->username : st_name(st));
  });
}

void Emit_Register_Vars_Debug(int scope) {
  // Both flag bits are required; one alone does not qualify the symbol.
  for (ST *st = PU().local_head; st; st = st->next)
    if ((st->flags_b & 0x200) && (st->flags_b & 0x200000) && st->scope == scope)
      EmitSymbolDIE(st, st->username ? st->username : st_name(st));
}

void Emit_Saved_Scope_Items(int scope, ST_Chain *saved) {
  for (ST_Chain *c = saved; c; c = c->next) {
    ST *st = c->st;
    if (!st || !(st->flags_b & 0x20000000) || st->scope != scope || (st->flags_b & 0x80000) || !(st->flags_b & B_DEBUG))
      continue;
    EmitSymbolDIE(st, st_name(st));
    // Records that the symbol is written, so a second call and Emit_Global_Vars_Debug both pass it
    // over.
    st->flags_b |= 0x80000;
  }
}
