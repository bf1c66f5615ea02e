#include "cfe/translate/translate.h"
#include "cfe/translate/exception_regions.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cfe/class/implicit_members.h"
#include "cfe/decl/entity_flags.h"
#include "cfe/decl/function_decls.h"
#include "cfe/diag/diag_issue.h"
#include "cfe/diag/line_map.h"
#include "cfe/driver/fe_settings.h"
#include "cfe/driver/mem_manage.h"
#include "cfe/il/il_code.h"
#include "cfe/il/il_constants.h"
#include "cfe/il/il_decls.h"
#include "cfe/il/il_types.h"
#include "cfe/lower/static_init.h"
#include "cfe/mangle/mangling.h"
#include "cfe/translate/addr_taken.h"
#include "cfe/translate/call_order.h"
#include "cfe/translate/ctor_sections.h"
#include "cfe/lower/ctor_dtor_calls.h"
#include "cfe/translate/need_marking.h"
#include "cfe/translate/static_data.h"
#include "cfe/translate/global_regs.h"
#include "cfe/translate/tran_asm.h"
#include "cfe/translate/tran_debug.h"
#include "cfe/translate/tran_entry.h"
#include "cfe/translate/tran_expr.h"
#include "cfe/translate/tran_links.h"
#include "cfe/translate/tran_pragma.h"
#include "cfe/translate/tran_routine_st.h"
#include "cfe/translate/tran_state.h"
#include "cfe/translate/tran_stmt.h"
#include "cfe/translate/tran_thunks.h"
#include "cfe/translate/tran_types.h"
#include "cfe/translate/tran_vla.h"
#include "cfe/types/const_eval.h"
#include "cfe/types/target_int.h"
#include "com/driver/context.h"
#include "com/driver/errors.h"
#include "com/driver/opt_gate.h"
#include "com/driver/not_built.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_pragmas.h"
#include "com/driver/ctrl_sets.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/const_tree.h"
#include "com/ir/print/tree_print.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "com/ir/frame.h"
#include "com/ir/pu_ir.h"
#include "com/ir/src_pos.h"
#include "com/irb/irb_entry.h"
#include "com/xform/inline.h"
#include "com/ir/debug/debug_info.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/output/code_sections.h"
#include "cor/output/file_pipeline.h"
#include "cor/output/pu_backend.h"

namespace {

bool errors_counted() { return error_count > 0 || be_error_count > 0; }

bool needed(const il_entity_header& h) { return (h.flags1 & ehf1_needed) != 0; }

// The first time in the run: the data stream and the linker commands.
void tran_file_init() {
  static bool started = false;
  if (started) return;
  started = true;
  current_phase_name = "init-cfe";
  tran.language_code = fe_settings.language_dialect == dialect_cpp   ? 4
                       : fe_settings.language_dialect == dialect_knr_c ? 2
                                                                       : 3;
  open_asm_data_stream();
  write_linker_commands();
}

// The back end's line-range table from the front end's line map: each
// stretch of line sequence numbers read from one file, with the line the
// stretch starts at and the system-header mark.
void build_line_range_table() {
  std::vector<Line_Range> rows;
  for (line_map_entry* e = line_map_list; e; e = e->next) {
    if (!e->source_file || e->last_seq < e->first_seq) continue;
    Line_Range r{};
    r.file_name = source_file_record_name(e->source_file);
    r.first_line = static_cast<int32_t>(e->first_line);
    r.first_global = static_cast<int32_t>(e->first_seq);
    r.last_global = e->last_seq > 0x7fffffffu ? 0x7fffffff : static_cast<int32_t>(e->last_seq);
    r.entry_word = (e->source_file->file_flags & sff_system_header) ? 1u : 0u;
    rows.push_back(r);
  }
  Set_Line_Range_Table(rows.data(), static_cast<int>(rows.size()));
}

void per_file_setup() {
  build_line_range_table();
  tran_debug_forget_types();
  Init_Stab();
  tran.routine_counter = 0;
  current_phase_name = "Wendocfe";
  Init_Trees();
  Init_Tran_Types();
  tran.trace_mask = Query_Trace_Flag(2, 0xffffffffu);
  // The parse applied every control pragma of the file; translation starts
  // again from the command line's values and applies each pragma at its
  // place, so a pragma never reaches back to the routines above it.
  restore_ctrl_val_set(cmd_line_values);
  reset_control_pragma_cursor();
}

void tran_file_types(il_scope* file, const std::vector<il_type*>& constructed) {
  for (il_type* t = file->types; t; t = t->next)
    if (!tran_type_cache(t) && needed(t->header)) tran_type(t);
  // The classes constant expressions constructed (a constexpr variable's,
  // a static_assert's temporary) are described though no code makes one.
  for (il_type* t : constructed) tran_debug_unreferenced_class(t);
}

void tran_file_variables(il_scope* file) {
  for (il_variable* v = file->variables; v; v = v->next) {
    if (!needed(v->header) && !variable_is_needed(v)) {
      tran_value_only_constant(v);
      continue;
    }
    if (v->sclass == sc_static && !(v->variable_flags[6] & vf6_defined)) continue;
    tran.zero_init_switch = !v->init_kind && !v->text;
    tran_variable(v, TV_FILE_POOL | TV_FILE_LEVEL);
    tran.zero_init_switch = false;
  }
  define_forward_unnamed_statics();
}

bool wants_function_st(const il_routine* r) {
  if (routine_named_only(r)) return false;
  // Without debug information the lowering leaves these unnamed.
  if (implicit_member_never_called(r) && routine_needs_mangled_name(r) && !r->header.external_name) return false;
  // Nor a closure's default constructor, declared only to be deleted.
  if (declared_only_to_be_deleted(r)) return false;
  if (r->sclass == sc_static && (!routine_body_scope(r) || !routine_is_needed(r))) return false;
  // The compiler's own declarations (a few hundred builtins in every unit)
  // get their entries from a use: a call or an address taken translates
  // the routine then. One the unit redeclared with attributes keeps the
  // entry made here.
  if ((r->routine_flags[12] & rf12_predeclared) && !routine_body_scope(r) && !r->header.attributes &&
      !(r->routine_flags[13] & rf13_weak) && !(r->routine_flags[0] & rf0_address_taken))
    return false;
  return r->sclass != sc_extern || (r->header.flags1 & ehf1_referenced) ||
         ((r->routine_flags[0] & rf0_address_taken) && !(r->routine_flags[0] & rf0_pure_virtual));
}

void tran_file_routine_sts(il_scope* file) {
  for (il_routine* r = file->routines; r; r = r->next) {
    tran.routine = r;
    if (r->routine_flags[1] & rf1_inline) tran.has_inline = true;
    if (wants_function_st(r)) {
      ST* st = tran_routine_entity(r, routine_body_scope(r) ? 0 : 1);
      if (r->routine_flags[1] & rf1_inline) st->flags_a |= 0x4000;
    }
  }
  tran.routine = nullptr;
}

// Unused labels become no-ops; nested blocks are merged into their parent.
void remove_unused_labels(ND* t) {
  std::vector<ND*> work{t};
  while (!work.empty()) {
    ND* n = work.back();
    work.pop_back();
    if (n->opcode == TK_LABEL) {
      if (n->st && !(n->st->flags_a & A_JUMP_TARGET)) *n = *Static_Noop();
      continue;
    }
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
}

void collect_flat(ND* n, std::vector<const ND*>* out) {
  for (uint32_t i = 0; i < n->nkids; ++i) {
    ND* k = Kid(n, i);
    if (k->opcode == TO_BLOCK || k->opcode == TO_COMMA) {
      if (k->opcode == n->opcode || k->opcode == TO_BLOCK) {
        collect_flat(k, out);
        continue;
      }
    }
    if (k->opcode == TO_NOOP) continue;
    if (k->opcode == TO_JUST_EXPR && k->nkids == 1 && Is_Const_Expr_Tree(Kid(k, 0))) continue;
    out->push_back(k);
  }
}

// `flat`: n is a block that a flattened list was regrouped into (a list
// keeps at most 65535 kids, the leading ones nested), flat already.
// Flattening such a block again gathered the whole nested chain once per
// level: quadratic in a routine of a few hundred thousand statements.
void flatten_blocks(ND* n, bool under_exec, bool flat) {
  const int opcode = n->opcode;
  bool rebuilt = flat;
  if (!flat && (opcode == TO_BLOCK || opcode == TO_COMMA)) {
    std::vector<const ND*> kids;
    collect_flat(n, &kids);
    if (kids.size() == 1 && !under_exec) {
      *n = *kids[0];
    } else if (!kids.empty()) {
      *n = *Make_Node_N(opcode, static_cast<uint32_t>(kids.size()), kids.data(), n->line);
      rebuilt = true;
    } else if (!under_exec) {
      *n = *Static_Noop();
    }
  }
  // After collect_flat a rebuilt list holds no block but its regrouped head.
  for (uint32_t i = n->nkids; i-- > 0;) {
    ND* k = Kid(n, i);
    flatten_blocks(k, opcode == TO_EXEC_STMT, rebuilt && k->opcode == TO_BLOCK);
  }
}

// A local passed by reference keeps that form only while nothing else
// takes its address; the address-taken marks are found again from the
// body, and the by-reference uses of a local that needs its address take
// it explicitly.
void recheck_by_reference_locals(ND* body) {
  for (ST* local = PU().local_head; local; local = local->next) {
    if (ST_sclass(local) != SCLASS_LOCAL || !(local->flags_c & C_ADDR_TAKEN)) continue;
    local->flags_b |= B_BYREF_ADDR;
    local->flags_c &= ~C_ADDR_TAKEN;
  }
  tran.byref_addr_taken = mark_addr_taken(body);
  if (tran.byref_addr_taken) rewrite_by_reference(body);
}

// Where an address may escape, from every routine body of the unit (the
// call translator passes a local by reference only to a parameter whose
// address stays put).
void run_escape_analysis(il_scope* file) {
  if (ctrl_num(CTRL_xopt) <= 3 || Query_Trace_Flag(TRACE_DEBUG, 17) || !Opt_Step_Allowed("xopt\t( tran_file:8795 )"))
    return;
  for (il_routine* r = file->routines; r; r = r->next)
    if (il_scope* body = routine_body_scope(r)) escape_analysis(body->body);
  tran.escape_analysis_ran = true;
}

// A file-scope asm text as it is written: a text in braces loses the
// opening brace, the closing one with the blanks before it, and then a
// leading newline that more text follows.
std::string file_scope_asm_text(const il_asm_entry* a) {
  const il_constant* c = a->text;
  if (!c || c->kind != ck_string || !c->string.text) return {};
  return unbraced_asm_text(std::string(c->string.text, strnlen(c->string.text, static_cast<size_t>(c->string.length))));
}

// The unit's file-scope asm, in source order, after everything else of the
// file and in the text section, as the source's start would have it.
void write_file_scope_asm(il_scope* file) {
  bool first = true;
  for (const il_asm_entry* a = file->asm_entries; a; a = a->next) {
    if (tran.units.size() > 1) {
      Error_At_Current_Pos("'asm' statements outside functions not allowed in JOIN mode");
      return;
    }
    if (first) std::fprintf(Asm_Data_Stream(), "\t.text\n");
    first = false;
    std::fprintf(Asm_Data_Stream(), "%s\n", file_scope_asm_text(a).c_str());
  }
}

// Whether the routine's IL is read again once its tree is made. In C it is
// not: callers read only its entry and symbol, which live with the file
// scope, except where the escape analysis has calls look at the callee's
// parameters, and a unit joined with others is not taken apart.
bool body_il_read_later() {
  if (tran.language_code == 4 || tran.language_code == 5) return true;
  return tran.escape_analysis_ran || tran.units.size() != 1;
}

ND* routine_body_tree(il_scope* body) {
  ND* tree = tran_stmt(body->body, false);
  return tree ? tree : Static_Noop();
}

void Tran_PU(il_routine* r, ND* extra, ST* st) {
  mark_routine(r, trm_translated);
  if (Cur_PU) Cur_PU->pu_st = st;
  if (Cur_PU) Cur_PU->fenv_access = r->fenv_access;
  if (Cur_PU) Cur_PU->fp_contract_off = r->fp_contract_off;
  if (Cur_PU) Cur_PU->no_stack_protector = (r->routine_flags[15] & rf15_safebuffers) != 0;
  tran.routine = r;
  tran.routine_st = st;
  tran.routine_name = st->name;
  tran.body_scope = routine_body_scope(r);
  tran.routine_counter = tran.routine_counter ? tran.routine_counter + 1 : 2;
  tran.return_kind = st->ty && TY_BETYPE(st->ty) != BETYPE_BAD ? 1 : 2;
  tran.non_bool_return = false;
  tran.local_passed_by_ref = false;
  if (Print_Phase_Time(PROGRESS_PHASES)) std::printf("PU(FE): %s\n", st->name);
  // Routines are translated out of source order (callees first, statics
  // at their first use or the end of the file), so the controls are set
  // back to the values the pragmas gave them at the routine's definition.
  il_statement* start = tran.body_scope ? tran.body_scope->body : nullptr;
  const int32_t start_line = start ? static_cast<int32_t>(start->position) : 0;
  position_controls_at(start_line);
  enter_routine_controls();
  // The routine's register level: the frame set-up records it for the
  // back end, and the call translator asks for it (locals passed by
  // reference need register candidates). The context is emptied after
  // each routine, so it is set before the set-up reads it.
  if (Cur_PU) Cur_PU->ra_level = ctrl_num(CTRL_reg);
  Init_PU_Frame_Syms();
  Irb_Init_PU(true);
  tran_debug_routine_scope();
  if (tran_debug_on() && st->ty) Debug_Type_Walk(tran_debug_type(st->ty), 1);
  // A routine translated after later ones meets the pragmas of its own
  // body again as its statements are translated.
  back_up_control_pragmas(start_line);
  ND* pragmas = control_pragmas_pending() ? apply_pending_control_pragmas(true, start_line) : nullptr;
  // The routine's own section attribute wins over a code_seg pragma.
  const char* code_section = routine_section(r);
  set_routine_code_section(st, code_section ? code_section : section_name_in_force(SECTION_CODE_SEG, start_line));
  set_routine_code_alignment(st, r->code_alignment);
  Cur_Src_Line = start_line;
  ND* entry_code = nullptr;
  Tran_EH_Routine_Start(r);
  reset_vla_translation();
  reset_saved_values();
  ND* entry = tran_routine_entry(st, tran.body_scope, &entry_code);
  if (ND* sizes = vla_parameter_sizes(tran.body_scope))
    entry_code = entry_code ? Make_Node_2(TO_BLOCK, entry_code, sizes, start_line) : sizes;
  ND* body = Tran_EH_Exception_Spec(r, routine_body_tree(tran.body_scope));
  if (ND* landing = Tran_EH_Routine_End()) body = Make_Node_2(TO_BLOCK, body, landing, start_line);
  if (entry_code) body = Make_Node_2(TO_BLOCK, entry_code, body, start_line);
  if (extra) body = Make_Node_2(TO_BLOCK, body, extra, start_line);
  const bool addr_taken_ran = tran.local_passed_by_ref;
  if (addr_taken_ran) recheck_by_reference_locals(body);
  ND* header = Make_Node_1(TO_FUNC_HEADER, entry, start_line);
  ND* exec = Make_Node_1(TO_EXEC_STMT, body, start_line);
  ND* tree = pragmas ? Make_Node_3(TO_TREETOP, pragmas, header, exec, Cur_Src_Line)
                     : Make_Node_2(TO_TREETOP, header, exec, Cur_Src_Line);
  if (Query_Trace_Flag(-1, 2)) XPRINT(tree, "code: before pre_irb: %s", st->name);
  if (errors_counted()) {
    leave_routine_controls();
    return;
  }
  remove_unused_labels(tree);
  Flatten_Blocks(tree);
  Pre_Irb_Routine_Inline_Kind = ((r->routine_flags[1] & rf1_inline) ? uint32_t{INLINE_QUALIFIED} : 0u) |
                                ((r->routine_flags[13] & rf13_always_inline) ? uint32_t{INLINE_MUST} : 0u) |
                                ((r->routine_flags[14] & rf14_hot) ? uint32_t{INLINE_HOT} : 0u) |
                                ((r->routine_flags[14] & rf14_cold) ? uint32_t{INLINE_COLD} : 0u) |
                                (routine_is_interposable(r) ? uint32_t{INLINE_NEVER} : 0u);
  Pre_Irb_Transformations(tree, st, addr_taken_ran);
  if (errors_counted()) {
    leave_routine_controls();
    return;
  }
  Local_Var_Offset_Adj();  // locals go above the outgoing argument area
  current_phase_name = "mark_addr_taken";
  mark_addr_taken(tree);
  home_by_reference_locals(tree);
  // A big routine's IL is as large as its tree: it goes before the back
  // end takes the memory its pages give back.
  if (!body_il_read_later()) release_region_but_scope(r->region);
  current_phase_name = "Irb";
  if ((ST_sclass(st) == SCLASS_STATIC || (st->flags_b & 0x10)) &&
      (!(st->flags_a & 0x40000) || (st->flags_a & 0x80)) && !Query_Trace_Flag(TRACE_DEBUG, 187)) {
    defer_pu_to_end_of_file(tree, start_line);
  } else {
    note_callees_of(tree);
    Irb_Routine(tree, nullptr);
  }
  leave_routine_controls();
  current_phase_name = "Tran";
  tran.routine = nullptr;
  tran.body_scope = nullptr;
  Cur_Node_Scope = nullptr;
  Dealloc_Local_Mem();
  ++tran.routines_translated;
}

// The address of a C inline definition that provides no external
// definition is the external routine's, the same in every unit: its local
// copy is dropped and the routine is only declared.
void inline_definitions_used_by_address(il_scope* file) {
  for (il_routine* r = file->routines; r; r = r->next)
    if (routine_marked(r, trm_inline_definition_only) && routine_marked(r, trm_address_used)) {
      r->sclass = sc_extern;
      r->region = 0;
    }
}

}  // namespace

void Flatten_Blocks(ND* tree) { flatten_blocks(tree, false, false); }

void tran_file(il_scope* file, int) {
  // Taken whatever happens: they belong to this file's IL.
  const std::vector<il_type*> constructed = take_constexpr_constructed_classes();
  if (fe_settings.no_code_generation || !file) return;
  if (errors_counted()) return;
  tran.units.push_back(file);
  tran_file_init();
  per_file_setup();
  if (DwarfHooks.BeginCompUnitDebug) DwarfHooks.BeginCompUnitDebug();
  run_escape_analysis(file);
  current_phase_name = "Tran";
  reset_ctor_sections();
  collect_attribute_routines(file);
  int init_count = 0;
  il_routine* const* init_routines = unit_init_routines(&init_count);
  for (int i = 0; i < init_count; ++i) add_static_init_routine(init_routines[i]);
  // The weak pragmas first: the marking reads no facts from the bodies of
  // the routines they name.
  file_unit_pragmas(file);
  mark_unit_needs(file);
  inline_definitions_used_by_address(file);
  // Every write of a C unit's statics is now known: reads of one never
  // written may take its initial value.
  variable_writes_known = tran.language_code != 4;
  tran_debug_unit_start(file);
  tran_file_types(file, constructed);
  tran_global_register_variables(file);
  tran_file_variables(file);
  tran_file_routine_sts(file);
  mark_list_routines_address_taken();
  mark_kept_routines_address_taken();
  // Callees first when calls may be inlined: the tree transformations keep
  // each routine's body for the callers that follow it.
  std::vector<il_routine*> order;
  Inline_Routines_In_File = inline_routines_defined(tran.units);
  Reset_Inline_Saves();
  if (call_order_wanted(tran.units)) {
    int ranked = 0;
    order = order_routines_by_calls(tran.units, &ranked);
  } else {
    for (il_routine* r = file->routines; r; r = r->next) order.push_back(r);
  }
  for (il_routine* r : order) {
    if (!routine_body_scope(r) || routine_marked(r, trm_translated) || !routine_is_needed(r)) continue;
    if (same_body_variant_source(r)) continue;
    ST* st = routine_info(r).st;
    if (!st) continue;
    if (write_thunk_text(r)) continue;
    Tran_PU(r, nullptr, st);
    if (errors_counted()) return;
  }
  // Those that the routines' local statics reach.
  define_forward_unnamed_statics();
  write_file_scope_asm(file);
  emit_ctor_dtor_lists();
  write_weak_pragmas();
  SetCalledBitsPUs();
  emit_saved_irb_pus();
  current_phase_name = "Final-mtob";
  End_File_Cleanup();
  if (DwarfHooks.EndCompUnitDebug) DwarfHooks.EndCompUnitDebug();
}

void prepare_routines_for_translation(il_scope* file) {
  // Bodies are found through their routines' regions when translated.
  // A C inline definition that provides no external definition: another
  // unit defines the routine, so this one must not. Calls use a local copy
  // (translated when one is made); see inline_definitions_used_by_address.
  for (il_routine* r = file ? file->routines : nullptr; r; r = r->next)
    if ((r->routine_flags[2] & rf2_defined) && is_inline_definition_only(r)) {
      r->sclass = sc_static;
      mark_routine(r, trm_inline_definition_only);
    }
}

void link_template_prototypes() {
  // No class template instances exist before the templates do.
}

const char* integer_constant_target_text(const il_constant* c) {
  return format_integer_constant(c);
}
