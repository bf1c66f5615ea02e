// The driver of the tree-level rewrites that run on a routine's tree between
// the translator and the IR builder, in their fixed order.  A control or
// trace flag that asks for a rewrite not built yet ends the run clearly
// instead of skipping it.
#include "com/driver/pages_vector.h"
#include "com/irb/irb_entry.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/const_tree.h"
#include "com/ir/fold.h"
#include "com/ir/inline_asm.h"
#include "com/ir/frame.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/irb/irb.h"
#include "com/irb/lib_calls.h"
#include "com/irb/scalar_cleanup.h"
#include "com/ir/tree.h"
#include "com/irb/va_expand.h"
#include "com/xform/inline.h"
#include "com/xform/tail_recursion.h"
#include "com/xform/cond_rewrites.h"
#include "com/xform/loop_unroll.h"
#include "pwr/com/irb/arg_layout.h"
#include "pwr/cor/intrinsic.h"

namespace {

// The GNU builtins that work on the machine state itself (non-local jumps,
// call forwarding, unwinding): neither an intrinsic nor a library routine
// under another name, so a call of one could never be linked or work.
bool is_machine_level_builtin(const char* name) {
  static constexpr const char* names[] = {
      "__builtin_setjmp", "__builtin_longjmp", "__builtin_apply", "__builtin_apply_args", "__builtin_return",
      "__builtin_unwind_init", "__builtin_eh_return", "__builtin_eh_return_data_regno", "__builtin_dwarf_cfa",
      "__builtin_dwarf_fp_regnum", "__builtin_frob_return_addr", "__builtin_extract_return_addr",
      "__builtin_init_dwarf_reg_size_table", "__builtin_aggregate_incoming_address"};
  for (const char* n : names)
    if (std::strcmp(name, n) == 0) return true;
  return false;
}

// Calls the -Xinline list or always_inline asks to inline, found by the walk.
int inline_requests = 0;

// The tree walk before the IR builder, kids before their node: va_arg
// intrinsics become address arithmetic, library calls operators or
// constants, floating multiply-adds fused, complements of and/or joined,
// address-of and dereference pairs dropped, ifs that choose a value
// selects, known tests at the head of while loops constants;
// alloca calls are left for their own walk.
void rewrite_tree(ND* root) {
  struct Visit {
    ND* node;
    ND* parent;
    bool kids_done;
  };
  // As deep as the tree (a long sum is a spine of nested operations).
  mem_pages_vector<Visit> work{{root, nullptr, false}};
  while (!work.empty()) {
    Visit v = work.back();
    work.pop_back();
    ND* n = v.node;
    if (!v.kids_done) {
      if (n->opcode == TO_INLINE_CALL) ++inline_requests;
      // A call of an always_inline routine is a request too, at every level.
      if (n->opcode == TO_CALL && n->nkids && Kid(n, 0)->opcode == TK_ID && Kid(n, 0)->st &&
          (Kid(n, 0)->st->flags_b & 0x10)) {
        n->opcode = TO_INLINE_CALL;
        ++inline_requests;
      }
      // An intrinsic becomes OP_MACHINE before its operands are walked.
      if (n->opcode == TO_CALL && n->nkids) Expand_Builtin_Call(n);
      if (n->opcode == TO_WHILE) Simplify_Leading_Test(n);
      if (n->opcode == TO_LOGIF && Rewrite_If_Chain(n)) {
        work.push_back({n, v.parent, false});
        continue;
      }
      work.push_back({n, v.parent, true});
      for (uint32_t i = n->nkids; i-- > 0;) work.push_back({Kid(n, i), n, false});
      continue;
    }
    switch (n->opcode) {
      case TO_CALL: {
        if (Is_Alloca_Call(n)) break;  // expanded once the argument area is known
        const ST* callee = Direct_Callee_ST(n);
        if (callee && callee->name && std::strcmp(callee->name, "__va_funcx") == 0) Expand_Va_Func(n, v.parent);
        else Rewrite_Library_Call(n);
        if (n->opcode == TO_CALL && callee && callee->name && ST_sclass(callee) == SCLASS_EXTERN &&
            is_machine_level_builtin(callee->name))
          subsystem_not_available(callee->name);
        break;
      }
      case OP_FADDDDD: case OP_FADDSSS: case OP_FSUBDDD: case OP_FSUBSSS: case OP_FNEGATEDD: case OP_FNEGATESS:
        Form_Fused_Multiply_Add(n);
        break;
      case TO_ADDR:
        // &*p is p.
        if (n->nkids == 1 && !(n->flags & ND_PIC) && Kid(n, 0)->opcode == TO_DEREF && Kid(n, 0)->nkids == 1)
          *n = *Kid(Kid(n, 0), 0);
        break;
      case TO_DEREF:
        // *&x is x.
        if (n->nkids == 1 && Kid(n, 0)->opcode == TO_ADDR && Kid(n, 0)->nkids == 1 && !(Kid(n, 0)->flags & ND_PIC))
          *n = *Kid(Kid(n, 0), 0);
        break;
      case TO_LOGIF:
        If_To_Select(n);
        break;
      case OP_BNOT: {
        // ~(a & b) and ~(a | b) are one instruction each.
        const ND* k = n->nkids == 1 ? Kid(n, 0) : nullptr;
        if (k && k->nkids == 2 && (k->opcode == OP_BAND || k->opcode == OP_BOR)) {
          ND both = *k;
          both.opcode = k->opcode == OP_BAND ? OP_BNAND : OP_BNOR;
          *n = both;
        }
        break;
      }
      default:
        break;
    }
  }
}

// The outgoing argument area of the routine: the largest any call needs.
// Locals are laid out above it before the IR builder runs.  alloca calls
// are counted; they need no argument area.
int size_argument_area(ND* root) {
  PU_IR& p = PU();
  p.leaf = true;
  p.alloca_max = 0;
  p.alloca_var = false;
  int allocas = 0;
  int32_t area = 0;
  std::vector<ND*> work{root};
  while (!work.empty()) {
    ND* n = work.back();
    work.pop_back();
    if (n->opcode == TO_DECLARATION) continue;
    if (Is_Alloca_Call(n)) {
      ++allocas;
      const ND* size = Kid(n, 1)->opcode == TO_VAL ? Kid(Kid(n, 1), 0) : Kid(n, 1);
      TCON c;
      if (Is_Const_Node(size, &c)) p.alloca_max = std::max(p.alloca_max, Targ_To_Host(c));
      else p.alloca_var = true;
    } else if ((n->opcode == TO_CALL || n->opcode == TO_VIRTCALL) && n->nkids) {
      const ND* callee = Kid(n, 0);
      const char* name = callee->opcode == TK_ID && callee->st ? callee->st->name : nullptr;
      if (!Is_Asm_Pseudo_Name(name)) {
        p.leaf = false;
        area = std::max(area, Call_Arg_Area(n));
      }
    }
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  if (ctrl_num(CTRL_hooktrace) > 0 && p.leaf) {
    p.leaf = false;
    area = 64;
  }
  p.actual_arg_size = area;
  return allocas;
}

// alloca moves sp, so the routine keeps a frame pointer for its homes; the
// block starts above the linkage area and the outgoing argument area as
// the frame will lay it out.
void expand_allocas(ND* root) {
  PU_IR& p = PU();
  const int32_t extra = (ARG_AREA_BASE + Outgoing_Arg_Area_Size() + 15) / 16 * 16;
  Expand_Alloca_Calls(root, extra);
  p.alloca_used = true;
  p.uses_fp = true;
}

}  // namespace

// Set by the translator for each file: routines with the inline qualifier
// have bodies in it.
bool Inline_Routines_In_File = false;

// The variable analyses before and after inlining: the base-and-offset
// analysis (-Xpva) or the scalar constant propagation; after either, small
// local aggregates are broken into their scalar parts (unless -tc51).
// Answers what the breaking up answered, and sets `scanned` when it looked
// at the uses.
static int variable_analyses(ND* root, const char* gate_label, bool* scanned, bool after_inlining) {
  if (scanned) *scanned = false;
  if (Query_Trace_Flag(-6, 16)) return 0;
  if (ctrl_num(CTRL_pva) >= 1) {
    Crc_Analysis(root);
  } else {
    if (ctrl_num(CTRL_xopt) < 4 || !Opt_Step_Allowed(gate_label)) return 0;
    Propagate_Scalar_Constants(root);
  }
  if (Query_Trace_Flag(-6, 51)) return 0;
  return Convert_Structs_To_Radicals(root, scanned, after_inlining);
}

static bool calls_itself(const ND* root, const ST* routine) {
  std::vector<const ND*> work{root};
  while (!work.empty()) {
    const ND* n = work.back();
    work.pop_back();
    if ((n->opcode == TO_CALL || n->opcode == TO_INLINE_CALL) && Direct_Callee_ST(n) == routine) return true;
    if (n->opcode == TK_ID || n->opcode == TK_LABEL || n->opcode == TO_FLD || n->opcode == TO_TY) continue;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return false;
}

void Pre_Irb_Transformations(ND* root, ST* routine, bool may_save) {
  const char* saved_phase = current_phase_name;
  current_phase_name = "Pre Irb Transformations";
  if (Query_Trace_Flag(-1, 4)) XPRINT(root, "TREE BEFORE Pre-Irb_Transformations");
  bool scanned = false;
  const int reopened = variable_analyses(root, "xopt\t( Pre_Irb_Transformations:5513 )", &scanned, false);
  if ((may_save && !scanned) || reopened) Recompute_Address_Taken(root);
  if (ctrl_num(CTRL_xopt) >= 4 && Opt_Step_Allowed("xopt\t( Pre_Irb_Transformations:5549 )") &&
      !Query_Trace_Flag(-6, 19))
    Forward_Substitute_Constants(root);
  inline_requests = 0;
  rewrite_tree(root);
  Unroll_Loops(root);
  // Inlining is wanted for a file with inline routines under inlinesize,
  // and for every routine under autoinlinesize.
  // Calls named in -Xinline are inlined whatever the sizes; a request
  // that cannot be met leaves a plain call.
  const bool inlining = ctrl_num(CTRL_autoinlinesize) > 0 || (Inline_Routines_In_File && ctrl_num(CTRL_inlinesize) > 0);
  // -tc10: a routine that calls itself is kept for its callers as it is
  // now (tail recursion turned into a loop first), and nothing is inlined
  // into it.
  bool saved = false;
  if (inlining || inline_requests > 0) {
    if (Query_Trace_Flag(-6, 10) && calls_itself(root, routine)) {
      if (ctrl_num(CTRL_mopt) && ctrl_num(CTRL_flow) > 0 && !Query_Trace_Flag(-6, 48))
        Tail_Recursion_To_Loop(root, routine);
      Save_For_Inlining(routine, root);
      saved = true;
    } else {
      Inline_Into_Caller(routine, root, true);
    }
  }
  if (inline_requests > 0) Restore_Plain_Calls(root);
  if (ctrl_num(CTRL_xopt) >= 2 && Opt_Step_Allowed("xopt\t( Pre_Irb_Transformations:5643 )"))
    Recompute_Address_Taken_Clearing(root);
  if (variable_analyses(root, "xopt\t( Pre_Irb_Transformations:5662 )", nullptr, true)) Recompute_Address_Taken(root);
  if (ctrl_num(CTRL_mopt) > 2) Split_Self_Assignments(root);
  if (ctrl_num(CTRL_flow) > 0 && !Query_Trace_Flag(-6, 48)) Tail_Recursion_To_Loop(root, routine);
  // A removed copy leaves a constant or a foldable pair behind.
  // The secondary inlining pass after it takes the always_inline calls the
  // re-folded tree still holds.
  if (ctrl_num(CTRL_mopt) && Query_Trace_Flag(-6, 66) && Remove_Single_Use_Copies(root) > 0) {
    Refold_Tree(root, 1);
    if (inlining && !saved) Inline_Into_Caller(routine, root, false);
  }
  // The callers compiled after this routine may inline it.
  if (!saved && (inlining || Inline_Requested(routine) || (Pre_Irb_Routine_Inline_Kind & INLINE_MUST)))
    Save_For_Inlining(routine, root);
  if (size_argument_area(root) > 0) expand_allocas(root);
  if (ctrl_num(CTRL_mopt) && Query_Trace_Flag(-6, 102)) recover_cfops(root);
  if (Query_Trace_Flag(-1, 4)) XPRINT(root, "TREE AFTER Pre-Irb_Transformations");
  current_phase_name = saved_phase;
}
