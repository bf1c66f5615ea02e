// The driver of the SSA optimiser and its rounds.
#include "cor/ssa/ssa_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/host_layer.h"
#include "com/driver/not_built.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/opcodes.h"
#include "com/ir/profile_store.h"
#include "com/ir/pu_ir.h"
#include "com/ir/symtab.h"
#include "com/ir/tn.h"
#include "cor/ssa/ssa_address.h"
#include "cor/ssa/ssa_addmul.h"
#include "cor/ssa/ssa_bbopt.h"
#include "cor/ssa/ssa_build.h"
#include "cor/ssa/ssa_builtins.h"
#include "cor/ssa/ssa_check.h"
#include "cor/ssa/ssa_copies.h"
#include "cor/ssa/ssa_dump.h"
#include "cor/ssa/ssa_edit.h"
#include "cor/ssa/ssa_extends.h"
#include "cor/ssa/ssa_fold.h"
#include "cor/ssa/ssa_gate.h"
#include "cor/ssa/ssa_graph.h"
#include "cor/ssa/ssa_memory.h"
#include "cor/ssa/ssa_symbols.h"
#include "cor/ssa/ssa_uninitialized.h"
#include "cor/ssa/ssa_licm.h"
#include "cor/ssa/ssa_memopt.h"
#include "cor/ssa/ssa_phis.h"
#include "cor/ssa/ssa_alias.h"
#include "cor/ssa/ssa_alias_vectors.h"
#include "cor/ssa/ssa_strength.h"
#include "cor/ssa/ssa_late.h"
#include "cor/ssa/ssa_loops.h"
#include "cor/ssa/ssa_debug_steps.h"
#include "cor/ssa/ssa_instrument.h"
#include "cor/ssa/ssa_intrinsics.h"
#include "cor/ssa/ssa_vector_opts.h"
#include "cor/ssa/ssa_vectorise.h"

namespace {

// Number of the trace flag whose word is read into ctxt.trace_word; it is the 33 of the -tt33
// texts printed below.
constexpr int TRACE_SSA = 33;
constexpr int T_SAFETY_COPY = 170;

// Does not return, so callers need no recovery path. With `what` as "x" at level 5 the text reads
// "the SSA optimiser's x (-Xpostopt=5)".
[[noreturn]] void stop(const std::string &what) {
  std::string text = "the SSA optimiser's " + what + " (-Xpostopt=" + std::to_string(ctxt.level) + ")";
  subsystem_not_available(text.c_str());
}

// Stops at the first step the routine's settings ask for that is not
// there; before anything changes.
void check_missing_steps() {
  // Three things must hold together: level 5 or above, transformation 398 wanted, and at least one
  // of the debug flags 221 and 222.
  if (ctxt.level > 4 && transformation_wanted(398) &&
      (Query_Trace_Flag(TRACE_DEBUG, 221) || Query_Trace_Flag(TRACE_DEBUG, 222)))
    stop("vector constant synthesis (-tc221, -tc222)");
}

// The -Xcheck instrumentation placed once the rounds are over (also in a
// routine the optimiser leaves alone).
void late_instrumentation() {
  // The four tests are independent, so several kinds can be placed in one routine. The "profile"
  // kind is missing here because VEXA_Optimise inserts it before the nodes are built.
  if (ctrl_list_contains(CTRL_check, "align")) insert_alignment_checks(0);
  if (ctrl_list_contains(CTRL_check, "alignsp")) insert_alignment_checks(1);
  if (ctrl_list_contains(CTRL_check, "timing")) insert_profile_instrumentation(1);
  if (ctrl_list_contains(CTRL_check, "counts")) insert_profile_instrumentation(2);
}

// Fills ctxt from the controls first and the gate from ctxt afterwards. The order matters: the
// gate copies the level, the routine name and bits of the trace word, and trace_on() reads that
// word too.
void common_setup() {
  const char *name = Cur_PU_Name();
  ctxt.routine = name && *name ? name : "*UNKNOWN*";
  ctxt.level = ctrl_num(CTRL_postopt);
  ctxt.userange = ctrl_value_for_pu(CTRL_userange, 0, 0, 0, 1, 1, 1) != 0;
  ctxt.untested = untested_value_for_pu() != 0;
  // `untested` turns the new alias handling on as well, so it has to be read before this line.
  ctxt.new_alias = ctrl_value_for_pu(CTRL_newalias, 0, 0, 0, 1, 1, 1) != 0 || ctxt.untested;
  ctxt.trace_word = Query_Trace_Flag(TRACE_SSA, 0xffffffffu);
  // Tracing edits, analysis or bit 0x40 implies tracing steps. This has to come before trace_on()
  // is asked for gate.trace_steps, or those traces would run without the step lines.
  if (ctxt.trace_word & (SSA_TRACE_EDITS | SSA_TRACE_ANALYSIS | 0x40)) ctxt.trace_word |= SSA_TRACE_STEPS;
  ctxt.verify = (ctxt.trace_word & SSA_TRACE_VERIFY) != 0;
  // Assigning a fresh state drops the round numbers and settings the previous routine left in the
  // gate.
  gate = Gate_State{};
  gate.level = ctxt.level;
  // A control value of 0 means no limit and is stored as the largest int, so later comparisons
  // with the limit need no special case.
  gate.limit = ctrl_num(CTRL_max_opts) == 0 ? 0x7fffffff : ctrl_num(CTRL_max_opts);
  gate.popass = ctrl_list_contains(CTRL_max_opts_pass, ctxt.routine) != 0;
  gate.trace_steps = trace_on();
  gate.trace_opt_lines = (ctxt.trace_word & SSA_TRACE_OPT_LINES) != 0;
  gate.hide_sites = Query_Trace_Flag(TRACE_DEBUG, 202) != 0;
  gate.routine = ctxt.routine;
  gate.entry_block = 1;
  set_random_seed();
  build_disable_set();
  if (trace_on()) {
    std::printf("%s: -tt33=%ld\n", ctxt.routine, (long)ctxt.trace_word);
    std::fflush(stdout);
  }
}

// -Xtracehotpus, -Xtracehotbbs: the SSA trace only of routines the
// profile gives a block counted at least that often.
void trace_only_hot_routines() {
  // The larger of the two controls counts: with 100 and 500 a block must reach 500. If neither is
  // positive the trace stays as it was set.
  const int32_t threshold = std::max(ctrl_num(CTRL_tracehotpus), ctrl_num(CTRL_tracehotbbs));
  if (threshold <= 0 || !ctxt.trace_word) return;
  const ST *pu = Cur_PU ? Cur_PU->pu_st : nullptr;
  const PGO_Record *r = pu && pu->name ? PGO_Find_Routine_Named(pu->name) : nullptr;
  // One block at or above the threshold is enough to keep the trace. Blocks whose index is
  // negative or beyond the recorded counts are passed over; a routine without a profile record
  // falls through and loses its trace.
  if (r)
    for (BB *bb = PU().first_bb; bb; bb = bb->next)
      if (bb->pgo_index >= 0 && (size_t)bb->pgo_index < r->counts.size() &&
          r->counts[(size_t)bb->pgo_index] >= (uint32_t)threshold)
        return;
  // Clearing the word is not enough, because common_setup copied bits of it into ctxt.verify and
  // the gate. Graph verification therefore stops too for a routine that is not hot.
  ctxt.trace_word = 0;
  ctxt.verify = false;
  gate.trace_steps = false;
  gate.trace_opt_lines = false;
}

// `after` names the step that has just run, so that a failing verification can be tied to it. Does
// nothing unless the verify trace bit was set.
void check(const char *after) {
  if (ctxt.verify) verify_ssa(after);
}

// A multiply of a TN by a literal into the same TN gets its own result
// TN and a copy back, so that the multiply never overwrites its operand.
void safety_copies_after_multiplies() {
  for (size_t i = ctxt.blocks.size() - 1; i >= 1; --i) {
    BB_Info &b = ctxt.blocks[i];
    for (size_t j = 0; j < b.nodes.size(); ++j) {
      CNode *n = b.nodes[j];
      if ((n->opcode != OP_IMPY && n->opcode != OP_UMPY) || n->kids.size() != 2) continue;
      CNode *x = n->kids[0], *lit = n->kids[1];
      // Matches only with the literal as second operand and the first operand in the result's own
      // TN, as in TN5 = TN5 * 12.
      if (!x || !lit || x->tn != n->tn || lit->kind != NODE_LIT || !(lit->tn->flags & TN_LIT)) continue;
      if (!tn_followed(n->tn)) continue;
      optimisation_done(n, T_SAFETY_COPY, __LINE__);
      // TN5 = TN5 * 12 becomes TN9 = TN5 * 12 followed by TN5 = TN9. The new node takes over the
      // operands and registers its uses while n still describes the multiply; n is turned into the
      // copy last, so users of n keep their node.
      INS *mul = copy_of_computation(n, gen_tn_like(n->tn));
      mul->result->definer = mul;
      CNode *m = insert_before(n, mul);
      m->kids = n->kids;
      attach_uses(m);
      rewrite_as_copy(n, m);
      // The new multiply now sits at index j and n at j + 1; the extra step goes past n to the
      // node that follows it.
      ++j;
    }
  }
}

// A value the register allocator must keep in a vector register: made by
// a vector operation, or a 16-byte register value. (Wider values have no
// vector register class; memory locations are no register values.)
void mark_vector_tns() {
  // The flag is set on the TN, not on the node, so other nodes with the same TN see it. The walk
  // covers the instruction nodes of the blocks and not their phi lists.
  for (size_t i = 1; i < ctxt.blocks.size(); ++i)
    for (CNode *n : ctxt.blocks[i].nodes)
      if (n->tn && !(n->tn->flags & (TN_LIT | TN_STORE | TN_DUMMY)) &&
          (Op_Result_Is_Vector(n->opcode) || n->tn->size == 16))
        n->tn->flags |= TN_VECTOR;
}

}  // namespace

// Graphs of more nodes give their heap pages back when the optimiser ends.
constexpr int32_t LARGE_GRAPH_NODES = 100000;

// Runs one routine through set-up, graph construction, repeated rounds of passes, single late
// steps and the release of the graph. Two early exits leave the routine without the rounds but
// still place the late instrumentation. The passes communicate through ctxt and gate: they report
// changes in ctxt.optimisation_happens and can ask for further rounds through gate.restart_round.
void VEXA_Optimise() {
  const int64_t start = cycles_since_start();
  // The context is destroyed and constructed again in place, which returns its fields to their
  // initial state at the same address. The early exits below skip the release at the end, so what
  // they leave behind is cleared here for the next routine. common_setup must come after this, or
  // its settings would be wiped.
  ctxt.pool.clear();
  ctxt.~SSA_Context();
  new (&ctxt) SSA_Context();
  reset_memory_bases();
  reset_alias_state();
  common_setup();
  if (trace_on()) std::printf("add_extra_bbs\n");
  add_extra_bbs();
  if (trace_on()) std::printf("fix_alias_vecs\n");
  if (ctrl_num(CTRL_fixaliasvecs) && !ctxt.new_alias) fix_alias_vecs();
  build_bb_info();
  check_missing_steps();
  if (ctxt.trace_word & SSA_TRACE_COVERAGE) {
    info_dump();
    clear_opt_counters();
  }
  // Placed before build_nodes, unlike the kinds in late_instrumentation, which go in after the
  // graph is done with.
  if (ctrl_list_contains(CTRL_check, "profile")) insert_profile_instrumentation(3);
  if (Query_Trace_Flag(TRACE_DEBUG, 236)) convert_opcode_calls();
  if (const char *why = ssa_unsupported_reason()) {
    if (trace_on()) std::printf("%s: not optimised: %s\n", ctxt.routine, why);
    late_instrumentation();
    return;
  }
  build_nodes();
  // Asked a second time because the nodes now exist and may give a reason the block graph alone
  // did not.
  if (const char *why = ssa_unsupported_reason()) {
    if (trace_on()) std::printf("%s: not optimised: %s\n", ctxt.routine, why);
    late_instrumentation();
    return;
  }
  if (trace_on()) {
    std::printf("%s: %ld inschs  %ld tns\n", ctxt.routine, (long)ctxt.live_insns, (long)ctxt.tn_count);
    std::fflush(stdout);
  }
  if (ctxt.trace_word & SSA_TRACE_ANALYSIS) {
    std::printf("PU %s BB_Info analysis before initial global def discovery\n", ctxt.routine);
    dump_all_blocks();
  }
  check("construction");
  warn_uninitialized_refs();
  mark_vector_tns();
  // Comes after the construction dump and check, so those still appear for a cold routine; the
  // steps from here on are silent for it.
  trace_only_hot_routines();
  if (!Query_Trace_Flag(TRACE_DEBUG, 240)) {
    convert_literal_loadhi_to_ildlit();
    check("convert_literal_loadhi_to_ildlit");
  }
  remove_extends();
  check("remove_extends");
  if (ctxt.trace_word & SSA_BREAK_SUBTRACTS) {
    swap_subtract_operands();
    check("swap_subtract_operands");
  }

  // Level 1 gets one round, level 2 gets 6, and from level 3 on it is twice the level: 6, 8, 10.
  // Size then lowers it: level 5 with 12000 TNs drops from 10 to 6, and with 50000 TNs to 3. Level
  // 1 stays at 1 whatever the size.
  int limit = ctxt.level == 1 ? 1 : ctxt.level < 3 ? 6 : 2 * ctxt.level;
  if (ctxt.tn_count > 40000) limit = std::min(limit, 3);
  else if (ctxt.tn_count > 10000) limit = std::min(limit, 6);
  bool hit_max_passes = false;
  if (ctxt.trace_word & SSA_TRACE_ANALYSIS) dump_routine();
  // A round that changes something leads to another until the limit is passed. A quiet round ends
  // the loop unless a step has set restart_round.
  for (gate.round = 1;;) {
    gate.restart_round = 0;
    // Steps may leave the block graph out of date within a round; it is brought up to date here
    // before the next round relies on it.
    if (ctxt.graph_changed) rebuild_bb_graph();
    if (trace_on())
      std::printf("\n\n\n\n\n%s PASS %d/%d - %ld live instructions  %ld live bbs\n\n", ctxt.routine, gate.round, limit,
                  (long)ctxt.live_insns, (long)ctxt.rpo.size());
    // Cleared at the start so that its value at the end speaks for this round alone.
    ctxt.optimisation_happens = false;
    remove_extends();
    check("remove_extends");
    remove_copies();
    check("remove_copies");
    strength_reduction();
    check("strength_reduction");
    constant_fold();
    check("constant_fold");
    vectorisation();
    check("vectorisation");
    remove_copies();
    check("remove_copies");
    complete_vectorisation();
    check("complete_vectorisation");
    vector_optimisations();
    check("vector_optimisations");
    builtin_functions();
    check("builtin_functions");
    address_optimisations();
    if (Query_Trace_Flag(TRACE_DEBUG, 224)) {
      prepare_update_forms();
      check("prepare_update_forms");
    }
    check("address_optimisations");
    remove_extends();
    check("remove_extends");
    remove_copies();
    check("remove_copies");
    remove_common_phi_nodes();
    check("remove_common_phi_nodes");
    remove_common_subexpressions();
    remove_common_symbols();
    check("remove_common_subexpressions");
    loop_invariant_code_motion();
    check("loop_invariant_code_motion");
    remove_copies();
    check("remove_copies");
    memory_optimisations();
    check("memory_optimisations");
    remove_copies();
    check("remove_copies");
    add_mul_tree_simplify();
    check("add_mul_tree_simplify");
    remove_copies();
    check("remove_copies");
    strength_reduction();
    check("strength_reduction");
    basic_block_optimisations();
    hoist_iterated_results();
    check("basic_block_optimisations");
    // The vector counts slot 0, which the block loops here pass over, so the step runs for up to
    // 198 numbered blocks.
    if (ctxt.blocks.size() < 200) remove_unreferenced_bbs();
    delete_redundant_instructions();
    check("delete_redundant_instructions");
    if (trace_on()) std::printf("ctxt.optimisation_happens=%d\n", ctxt.optimisation_happens ? 1 : 0);
    // The number is raised before the test: with a limit of 6, the sixth round makes it 7 and the
    // loop ends. hit_max_passes is set only for limits above 10, when the last round still changed
    // something and the step counter had not gone past gate.limit.
    if (++gate.round > limit) {
      hit_max_passes = limit > 10 && ctxt.optimisation_happens && opt_step_counter <= gate.limit;
      break;
    }
    if (ctxt.optimisation_happens) continue;
    // Reached after a quiet round within the limit. The next round carries exactly the requested
    // number, so a request for 3 after round 5 repeats from round 3. A step must not ask again in
    // each quiet round, or the loop would not end.
    if (gate.restart_round) {
      gate.round = gate.restart_round;
      continue;
    }
    break;
  }

  // The alias vectors are rebuilt from the graph for the phases after it.
  if (ctxt.new_alias) rebuild_ostrel_alias_vectors();
  divisor_magic_before_loops();
  check("divisor_magic_before_loops");
  late_bdnz_generation();
  check("late_bdnz_generation");
  exit_tests_on_other_iterators();
  check("exit_tests_on_other_iterators");
  delete_redundant_instructions();
  check("delete_redundant_instructions");
  constant_logifs_to_gotos();
  check("constant_logifs_to_gotos");
  reorder_blocks();
  check("reorder_blocks");
  if (!ctxt.new_alias) shorten_alias_vectors();
  // Placed after the rounds: no remove_copies call follows in this function, so that step cannot
  // take the new copies out again.
  safety_copies_after_multiplies();
  check("safety copies");
  // Hands the loop depth found by the optimiser back to the ACIR blocks, for use after the graph
  // is gone, and clears flag bit 0x80000 on them.
  for (size_t i = 1; i < ctxt.blocks.size(); ++i) {
    BB *bb = ctxt.blocks[i].acir_bb;
    bb->flags &= ~0x80000u;
    bb->nest = (uint16_t)ctxt.loops.depth_of((int)i);
  }
  swap_branch_targets();
  check("swap_branch_targets");
  if (Query_Trace_Flag(TRACE_DEBUG, 244)) live_range_report();
  // Outside the graph: nothing after this edits the routine.
  late_instrumentation();
  if (trace_on()) std::printf("done\n");
  // The dumps from here on walk the graph, so the instrumentation just placed outside it does not
  // show in them.
  if (ctxt.trace_word & SSA_TRACE_FINAL_DUMP) {
    std::printf("-tt33,32 dump\n");
    dump_routine();
  }
  if (ctxt.trace_word & SSA_TRACE_C_CODE) {
    std::printf("// -tt33,512 dump\n");
    dump_c_code();
  }
  if (ctxt.trace_word & SSA_TRACE_DOT) {
    std::printf("// -tt33,32768 dump - basic block graph in \"dot\" language\n//please view it by using dot.exe, part of "
                "Graphviz.\n");
    dump_dot();
  }
  // The clock is read again for the difference, so the third figure can differ slightly from the
  // second minus the first.
  if (ctxt.trace_word & SSA_TRACE_CLOCKS)
    std::printf("%llx %llx:   %lld,0,0,0,\"%s\",clocks\n", (unsigned long long)start,
                (unsigned long long)cycles_since_start(), (long long)(cycles_since_start() - start), ctxt.routine);
  if (ctxt.trace_word & SSA_TRACE_COVERAGE) coverage_dump(hit_max_passes);
  std::fflush(stdout);
  // Read now because next_number goes with the context destroyed below.
  const bool large = ctxt.next_number > LARGE_GRAPH_NODES;
  ctxt.pool.clear();
  ctxt.~SSA_Context();
  new (&ctxt) SSA_Context();
  // The code generator allocates little from the heap: the pages a large
  // graph held would stay with the run, on top of the code generator's own.
  if (large) host_heap_trim();
}
