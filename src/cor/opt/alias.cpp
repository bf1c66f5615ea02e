#include "cor/opt/alias.h"

#include <cstdio>
#include <initializer_list>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/memmgt.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/be_types.h"
#include "com/ir/bitvec.h"
#include "com/ir/opcodes.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"

namespace {

constexpr int DEBUG_GROUP = -6;
constexpr uint32_t DEBUG_NO_DEREF = 134;
constexpr uint32_t DUMP_ALIAS = 8;

struct Mode {
  int level, restrict_level, relax, callmod, order;
  bool deref;
};

// Per routine; the vectors live in the routine's memory with the XTNs
// that point at them.
struct Alias_State {
  Mode mode;
  BV *all_any_loads, *all_rad_args, *asm_vec, *complete;
  int32_t load_count, complete_count;
  bool alias_vecs_set, call_vecs_set;
};
Alias_State as;

void *local_alloc(size_t bytes) { return mem_alloc_local(bytes); }

BV *new_vec(int32_t bits) { return BV_Alloc_With(bits > 0 ? bits : 1, local_alloc); }

bool defvol_given() {
  return ctrl_list_contains(CTRL_defvol, "ptr") || ctrl_list_contains(CTRL_defvol, "stat") ||
         ctrl_list_contains(CTRL_defvol, "glob");
}

Mode Choose_Alias_Mode() {
  Mode m{};
  m.level = ctrl_num(CTRL_alias);
  if (m.level > 5) m.level = 4;
  m.restrict_level = m.level <= 1 ? 0 : ctrl_num(CTRL_restrict);
  m.relax = ctrl_num(CTRL_relaxalias);
  m.callmod = ctrl_num(CTRL_callmod) > 2 ? 2 : ctrl_num(CTRL_callmod);
  const bool p = m.callmod == 1 || m.level != 0;
  const bool q = defvol_given() && (ctrl_num(CTRL_sched) || ctrl_num(CTRL_mopt) || ctrl_num(CTRL_fcm));
  const bool r = ctrl_num(CTRL_mopt) > 1;
  m.deref = r && m.level > 2 && !Query_Trace_Flag(DEBUG_GROUP, DEBUG_NO_DEREF);
  if (!p && !q && !r)
    m.order = 0;
  else if (!p)
    m.order = 1;
  else
    m.order = m.callmod == 2 ? 2 : 3;
  return m;
}

bool is_asm(const INS *ins) { return ins && (ins->opcode == OP_MACHINE || ins->opcode == OP_VMACHINE); }

bool is_memory(const TN *tn) { return tn && (tn->flags & (TN_LOAD | TN_STORE)); }

bool plain_load(const TN *tn) { return (tn->flags & TN_LOAD) && !(tn->flags & TN_RADICAL); }

XTN *xtn_of(const TN *tn) { return tn && (tn->flags & TN_XTN) ? tn->xtn : nullptr; }

template <typename F>
void for_each_tn(F f) {
  const int32_t n = PU().next_tn_number;
  for (int32_t i = 2; i < n; ++i)
    if (TN *tn = TN_By_Number(i)) f(tn);
}

template <typename F>
void for_each_ins(F f) {
  for (BB *b = PU().first_bb; b; b = b->next)
    for (INSCH *l = b->first; l; l = l->next)
      if (l->ins) f(l->ins);
}

// The memory TNs asm statements define.
void Mark_Asm_Memory_TNs(int32_t bits) {
  as.asm_vec = nullptr;
  for_each_ins([&](INS *ins) {
    if (!is_asm(ins) || !is_memory(ins->result)) return;
    if (!as.asm_vec) as.asm_vec = new_vec(bits);
    if (ins->result->number < bits) BV_Set(ins->result->number, as.asm_vec);
  });
}

void quick_gather_full_vecs(int32_t bits) {
  as.all_any_loads = new_vec(bits);
  as.all_rad_args = new_vec(bits);
  for_each_tn([&](TN *tn) {
    XTN *x = xtn_of(tn);
    if (plain_load(tn)) BV_Set(tn->number, as.all_any_loads);
    if (tn->flags & TN_ARG) {
      if (tn->flags & TN_RADICAL) BV_Set(tn->number, as.all_rad_args);
      if (x) x->flags |= XTN_VDNE | XTN_TDNE;
    }
    if (tn->flags & TN_RADICAL) {
      tn->flags |= TN_IS_FIXED_LOC;
      if (x) x->flags |= XTN_VDNE | XTN_TDNE;
    }
  });
  // Finish_Load_Classes.
  as.load_count = BV_Count(as.all_any_loads);
  as.complete = new_vec(bits);
  BV_Or(as.complete, as.all_any_loads);
  BV_Or(as.complete, as.all_rad_args);
  if (as.asm_vec) BV_Or(as.complete, as.asm_vec);
  as.complete_count = BV_Count(as.complete);
}

BV *or_none(BV *v) { return v && !BV_Is_Empty(v) ? v : nullptr; }

void quick_set_alias_vecs_noaliasing() {
  for_each_tn([&](TN *tn) {
    XTN *x = xtn_of(tn);
    if (!x) return;
    if ((plain_load(tn) || (tn->flags & TN_STORE)) && !(x->flags & XTN_VDNE)) {
      x->flags |= XTN_VDNE | XTN_TDNE;
      x->aliases = nullptr;
    } else if (tn->flags & TN_ARG) {
      x->flags |= XTN_VDNE;
    }
  });
  as.alias_vecs_set = true;
}

// Every load and store may alias every load.  With a single load the
// vector is kept as well: a store whose own object is not that load may
// still write it.
void quick_set_full_alias_vecs() {
  BV *all = or_none(as.all_any_loads);
  for_each_tn([&](TN *tn) {
    XTN *x = xtn_of(tn);
    if (!x || (x->flags & XTN_VDNE) || !(plain_load(tn) || (tn->flags & TN_STORE))) return;
    if (tn->definer && is_asm(tn->definer)) return;
    x->flags |= XTN_VDNE | XTN_TDNE;
    x->aliases = all;
  });
  as.alias_vecs_set = true;
}

void quick_set_full_asm_vecs() {
  if (!as.asm_vec) return;
  BV *all = or_none(as.complete);
  for_each_ins([&](INS *ins) {
    if (!is_asm(ins) || !is_memory(ins->result)) return;
    XTN *x = xtn_of(ins->result);
    if (!x || (x->flags & XTN_VDNE)) return;
    x->flags |= XTN_VDNE | XTN_TDNE;
    x->aliases = all;
  });
}

void set_call_vecs(BV *v) {
  for_each_ins([&](INS *ins) {
    const bool call = ins->opcode == OP_INITCALL || (is_asm(ins) && ins->result && (ins->result->flags & TN_CALL));
    if (!call) return;
    XTN *x = xtn_of(ins->result);
    if (!x) return;
    x->refs = x->aliases = v;
    x->flags |= XTN_VDNE;
  });
  as.call_vecs_set = true;
}

void print_vec(FILE *out, const BV *v) {
  if (!v) {
    std::fputs("0", out);
    return;
  }
  const char *sep = "";
  for (int32_t i = BV_Next_Set_From(v, 0); i >= 0; i = BV_Next_Set_From(v, i + 1)) {
    std::fprintf(out, "%s%d", sep, (int)i);
    sep = ",";
  }
}

void dump_tn(FILE *out, const TN *tn) {
  static const struct {
    uint32_t bit;
    const char *name;
  } names[] = {{TN_LIT, "literal:"},     {TN_HAS_VALUE, "lit_value:"}, {TN_DUMMY, "dummy:"},
               {TN_LOAD, "load:"},       {TN_STORE, "store:"},         {TN_VOLATILE, "volatile:"},
               {TN_INVARIANT, "invariant:"}, {TN_IS_FIXED_LOC, "fixed_loc:"}, {TN_ARG, "arg:"},
               {TN_CALL, "call:"},       {TN_RADICAL, "radical:"},     {TN_PARM, "parm_reg:"},
               {TN_XTN, "has_xtn:"},     {TN_FLOAT, "float:"},         {TN_DESTROYED, "destroyed:"}};
  std::fprintf(out, "%sTN%d=[", "", (int)tn->number);
  for (const auto &n : names)
    if (tn->flags & n.bit) std::fputs(n.name, out);
  std::fprintf(out, "sz=%d:", (int)tn->size);
  if (tn->definer) std::fprintf(out, "INS=%s:", Op_Name(tn->definer->opcode));
  std::fputs("]\n", out);
  const XTN *x = xtn_of(tn);
  if (!x) return;
  std::fprintf(out, "%sXTN=[", "  ");
  if (x->flags & XTN_VDNE) std::fputs("vdne:", out);
  if (x->flags & XTN_TDNE) std::fputs("tdne:", out);
  if (x->flags & XTN_PTRREF) std::fputs("ptrref:", out);
  if (x->flags & XTN_VOL) std::fputs("vol:", out);
  if (tn->flags & TN_CALL) {
    std::fprintf(out, "]%s", "\n");
    if (x->refs == x->aliases) {
      std::fprintf(out, "%sREF/MODvec=", "    ");
      print_vec(out, x->aliases);
    } else {
      std::fprintf(out, "%sREFvec=", "    ");
      print_vec(out, x->refs);
      std::fprintf(out, "%sMODvec=", " ");
      print_vec(out, x->aliases);
    }
    std::fputs("\n", out);
    return;
  }
  if (!x->aliases) {
    std::fputs("ALIASvec=0:]\n", out);
    return;
  }
  std::fputs("ALIASvec=", out);
  print_vec(out, x->aliases);
  std::fputs(":]\n", out);
}

void Dump_Alias_Results() {
  FILE *out = trace_file ? trace_file : stdout;
  std::fprintf(out, "\n-tr%d dump, TN's, XTN's, and alias vectors after Alias Analysis\n", (int)DUMP_ALIAS);
  std::fprintf(out, "PU_Current PU=%s\n", Cur_PU_Name() ? Cur_PU_Name() : "");
  std::fprintf(out, "control_alias  = %d\n", as.mode.level);
  std::fprintf(out, "control_callmod= %d\n", as.mode.callmod);
  std::fprintf(out, "control_defvol = %d\n", 0);
  std::fprintf(out, "alias_processing_order= %d\n", as.mode.order);
  std::fputs("all_any_loads_vec= ", out);
  print_vec(out, as.all_any_loads);
  std::fputs("\ncomplete_vec     = ", out);
  print_vec(out, as.complete);
  std::fputs("\n", out);
  for_each_tn([&](TN *tn) {
    if (is_memory(tn) || (tn->flags & TN_CALL)) dump_tn(out, tn);
  });
}

}  // namespace

int Alias_Processing_Order() { return as.mode.order; }

void Alias_Analysis() {
  as = Alias_State{};
  const int32_t bits = PU().next_tn_number + 1;
  Mark_Asm_Memory_TNs(bits);
  as.mode = Choose_Alias_Mode();
  quick_gather_full_vecs(bits);
  if (as.mode.level == 5) {
    quick_set_alias_vecs_noaliasing();
    set_call_vecs(nullptr);
  } else {
    // Every processing order gets the answer of an access the region
    // analysis could not resolve: it may alias every load.
    quick_set_full_alias_vecs();
    set_call_vecs(or_none(as.complete));
    quick_set_full_asm_vecs();
  }
  if (Query_Trace_Flag(TRACE_BB_DUMP, DUMP_ALIAS)) Dump_Alias_Results();
}

bool Types_May_Alias(const TY *t1, const TY *t2) {
  if (!t1 || !t2) return true;
  if ((t1->attr & TYA_MAY_ALIAS) || (t2->attr & TYA_MAY_ALIAS)) return true;
  auto code = [](const TY *t) {
    for (int guard = 0; t && guard < 64; ++guard) {
      int k = TY_FETYPE(t);
      if (k == FETYPE_PTRMEM && (t->attr & TYA_PAIR) && t->pair && t->pair->next && t->pair->next->base) {
        t = t->pair->next->base;
        continue;
      }
      if (k == FETYPE_REFERENCE && TY_pointee(t)) {
        t = TY_pointee(t);
        continue;
      }
      return k == FETYPE_ANON_UNION ? (int)FETYPE_UNION : k;
    }
    return (int)FETYPE_UNK;
  };
  const int k1 = code(t1), k2 = code(t2);
  if (k1 == k2) return true;
  auto any = [&](std::initializer_list<int> set) {
    for (int k : set)
      if (k1 == k || k2 == k) return true;
    return false;
  };
  if (any({FETYPE_I1, FETYPE_CHAR, FETYPE_U1})) return true;
  if (any({FETYPE_VOID, FETYPE_WCHAR_T, FETYPE_V_SC, FETYPE_V_UC, FETYPE_V_BC, FETYPE_VR_SC, FETYPE_VR_UC,
           FETYPE_VR_BC}))
    return true;
  // Signed and unsigned variants of one width alias, and a vector aliases
  // its elements, so a vector also aliases the vectors of the other
  // signedness (and the bool and pixel vectors of its element width).
  auto element_class = [](int k) {
    switch (k) {
      case FETYPE_I2: case FETYPE_U2: case FETYPE_V_SS: case FETYPE_V_US: case FETYPE_V_BS: case FETYPE_V_P:
      case FETYPE_VR_SS: case FETYPE_VR_US: case FETYPE_VR_BS:
        return (int)FETYPE_I2;
      case FETYPE_I4: case FETYPE_U4: case FETYPE_V_SI: case FETYPE_V_UI: case FETYPE_V_BI: case FETYPE_VR_SI:
      case FETYPE_VR_UI: case FETYPE_VR_BI:
        return (int)FETYPE_I4;
      case FETYPE_IL: case FETYPE_UL:
        return (int)FETYPE_IL;
      case FETYPE_I8: case FETYPE_U8: case FETYPE_ILL: case FETYPE_ULL: case FETYPE_V_SLL: case FETYPE_V_ULL:
      case FETYPE_VR_SLL: case FETYPE_VR_ULL:
        return (int)FETYPE_ILL;
      case FETYPE_R4: case FETYPE_V_F: case FETYPE_VR_F:
        return (int)FETYPE_R4;
      case FETYPE_R8: case FETYPE_V_D:
        return (int)FETYPE_R8;
      default:
        return -1;
    }
  };
  const int c1 = element_class(k1);
  if (c1 >= 0 && c1 == element_class(k2)) return true;
  // A float vector is taken to meet a double as well.
  if (any({FETYPE_V_F, FETYPE_VR_F}) && any({FETYPE_R8})) return true;
  return false;
}
