/*
 * Drives the optimiser over one routine: it turns the controls into switches and a mode, then runs
 * the local, propagation, region and global passes that the mode and the work space allow. The
 * run's state sits in R and the switches other passes read in OPT_Switches. The flowgraph OFG and
 * the regions RG are built, used and freed stage by stage, because passes change the blocks under
 * them. A stage that finds the flowgraph unusable frees it, and the run either goes on without
 * that stage or falls back to a reduced sequence.
 */
#include "cor/opt/optimizer.h"

#include <cstdio>
#include <ctime>

#include "com/driver/context.h"
#include "com/driver/controls.h"
#include "com/driver/errors.h"
#include "com/driver/not_built.h"
#include "com/driver/opt_gate.h"
#include "com/driver/trace.h"
#include "com/ir/acir.h"
#include "com/ir/cflow.h"
#include "com/ir/pu_ir.h"
#include "com/ir/tn.h"
#include "cor/cg/spill_code.h"
#include "cor/opt/const_prop.h"
#include "cor/opt/copy_prop.h"
#include "cor/opt/flow_free.h"
#include "cor/opt/flow_sensitive.h"
#include "cor/opt/local_opt.h"
#include "cor/opt/mgo.h"
#include "cor/opt/opt_flowgraph.h"
#include "cor/opt/regions.h"
#include "cor/output/pu_backend.h"

Opt_Switch_Set OPT_Switches;
// Ceiling on TN numbers, recomputed ahead of passes that make TNs and also fed into the work space
// estimates of the closing propagations.
int32_t Max_TNcnt;

namespace {

constexpr int DEBUG_GROUP = -6;
// Without this flag Optimizer returns at once and leaves the routine untouched.
constexpr uint32_t DEBUG_RUN_OPT = 165;
constexpr uint32_t DEBUG_EH_RELAXED = 216;

// State of one run; read_controls resets it as a whole, so nothing carries over from the previous
// routine.
struct Run {
  int32_t constp, copyp, mopt, fcm, ivrep, flow, postopt, cih, domain, memlimit;
  bool progress;            // trace group -4 bit 1, when the OPT trace is off
  bool opt_trace;           // -tt10,1
  bool space_trace;         // -tt10,256
  // Bytes, as OPT_Work_Space answers them; the value may be negative.
  int64_t available;
  int32_t bb_count, tn_count;
  // Counts local optimisation passes, including the one reported within the flow-free analysis, to
  // pick the ordinal in the trace lines.
  int local_count;
  // The local flags are also true when the pass is off, so the off flag has to be tested first.
  bool constp_off, constp_local, copyp_off, copyp_local;
  // first_constp_ran and first_flow_ran choose the wording of later completion messages and steer
  // no pass.
  bool first_constp_ran, first_flow_ran;
};
Run R;

const char *pu_name() {
  const char *n = Cur_PU_Name();
  return n && *n ? n : "*UNKNOWN*";
}

std::FILE *tf() { return trace_file ? trace_file : stdout; }

// One step's completion, in the form of the trace that is on.
void step(const char *what) {
  // The text must bring its own newline, unlike that of step_with_tns, which adds one.
  if (R.opt_trace) std::fprintf(tf(), "OPT: %s", what);
  else if (R.progress) std::fprintf(tf(), "    %s", what);
}
void step_with_tns(const char *what) {
  if (R.opt_trace) std::fprintf(tf(), "OPT: %s, PU_CurrentTN is %ld\n", what, (long)Next_TN_Number());
  else if (R.progress) std::fprintf(tf(), "    %s\n", what);
}

// "Caution: " lines go to standard output under progress "failures", and
// only when neither trace is on.
void caution(const char *format, long a, long b) {
  if (R.opt_trace || R.progress) return;
  if (!Print_Phase_Time(PROGRESS_FAILURES)) return;
  std::printf("Caution: ");
  std::printf(format, a, b);
}

void shortage(const char *pass, int64_t need) {
  // The suggested limit is enough: for 600000000 bytes it says 606, and OPT_Work_Space(606) gives
  // 601 * 1048576 = 630194176. The 6 covers the 5 megabytes held back and the rounding down.
  const long mb = (long)(need / 1000000 + 6);
  if (R.opt_trace) std::fprintf(tf(), "OPT: %s not done, recompile with -Xmemlimit=%ld (Mbytes)\n", pass, mb);
  else if (R.progress) std::fprintf(tf(), "    %s not done, recompile with -Xmemlimit=%ld (Mbytes)\n", pass, mb);
  else if (Print_Phase_Time(PROGRESS_FAILURES))
    std::printf("Caution: %s not done, recompile with -Xmemlimit=%ld (Mbytes)\n", pass, mb);
}

// The name comes in two halves that are printed back to back, so the second one carries the blank
// before "is": "Global Copy Propa" and "gation ".
bool space_met(const char *name_a, const char *name_b, int64_t need) {
  if (R.space_trace)
    std::printf("%sWork space needed for %s%sis %ld bytes\n", R.opt_trace ? "OPT: " : "    ", name_a, name_b,
                (long)need);
  // A negative figure (memlimit 1..4) compares as unsigned: every pass runs.
  return (uint64_t)R.available >= (uint64_t)need;
}

void unable(const char *what, const char *reason) {
  if (R.opt_trace) std::fprintf(tf(), "OPT: %s\n       %s\n", what, reason);
  else if (R.progress) std::fprintf(tf(), "    %s\n      %s\n", what, reason);
}

const char *ordinal(int n) {
  switch (n) {
    case 3: return "3rd";
    case 4: return "4th";
    case 5: return "5th";
    default: return "2nd";
  }
}

// Needed after any pass that adds or drops blocks or makes TNs: Check_Flowgraph is given
// R.bb_count, which has to agree with the count Opt_Alloc_Flowgraph finds.
void refresh() {
  R.bb_count = Renumber_BBs(false) - 1;
  R.tn_count = Next_TN_Number() - 1;
}

void local_optimize(const char *ordinal_text) {
  if (OPT_Switches.No_Local_Opt) return;
  Local_Optimize_PU();
  char line[64];
  std::snprintf(line, sizeof line, "%s Local Optimization Completed\n", ordinal_text);
  step(line);
}

void reg_copies_and_local() {
  // The copies are lowered even when local optimisation is switched off; just the pass after it
  // depends on the switch.
  Lower_Special_Copies();
  step("Replacement of Reg Copies Completed\n");
  if (!OPT_Switches.No_Local_Opt) {
    ++R.local_count;
    local_optimize(ordinal(R.local_count));
  }
}

void fatal_tns() { Fatal_Error("Program too big: ran out of temporary names"); }

// Steps 19-21: the flowgraph, or the reason it cannot be used.
bool build_flowgraph(bool again) {
  Opt_Alloc_Flowgraph();
  // Must follow the allocation, which provides the edge lists it fills, and R.bb_count must be
  // current, since it bounds the walk through the block table.
  const int32_t bad = Check_Flowgraph(R.bb_count);
  if (OFG.exitless || bad > 0) {
    char reason[96];
    // The bad block is reported first because the check stops there, possibly before a return
    // block could clear exitless.
    if (bad > 0) std::snprintf(reason, sizeof reason, "(current PU has a bad BB%ld in the flowgraph)", (long)bad);
    else std::snprintf(reason, sizeof reason, "(current PU has an 'exit-less' flowgraph)");
    const char *what = bad > 0 ? (again ? "Still Unable to Do Global Optimizations" : "Unable to Do Global Optimizations")
                               : (again ? "Still Unable to Do Main Global Optimizations"
                                        : "Unable to Do Main Global Optimizations");
    unable(what, reason);
    Opt_Free_Flowgraph();
    return false;
  }
  // Tested last, as it walks the successor lists that a complete check has filled. A block that
  // the entry cannot reach refuses the whole routine.
  if (!Flowgraph_Is_Connected()) {
    unable("Unable to Do Global Optimizations", "(current PU has a disconnected flowgraph)");
    Opt_Free_Flowgraph();
    return false;
  }
  return true;
}

void header_traces() {
  if (R.opt_trace) {
    std::fprintf(tf(), "OPT: OPT Phase Entered from Main Core Driver with following controls:\n");
    std::fprintf(tf(), "     -Xconstp%d, -Xcopyp%d, -Xdomain%d, -Xfcm%d, -Xflow%d, -Xmopt%d, -Xcih%d, -Xivrep%d\n",
                 R.constp, R.copyp, R.domain, R.fcm, R.flow, R.mopt, R.cih, R.ivrep);
    std::fprintf(tf(), "     Current PU \"%s\" has %ld BBs and %ld TNs\n", pu_name(), (long)R.bb_count,
                 (long)R.tn_count);
  } else if (R.progress) {
    std::fprintf(tf(), "Begin OPT Phase for PU \"%s\" having %ld BBs and %ld TNs\n", pu_name(), (long)R.bb_count,
                 (long)R.tn_count);
    std::fprintf(tf(), "OPT controls are -Xconstp%d, -Xcopyp%d, -Xdomain%d, -Xfcm%d, -Xflow%d, -Xmopt%d, -Xcih%d, -Xivrep%d\n",
                 R.constp, R.copyp, R.domain, R.fcm, R.flow, R.mopt, R.cih, R.ivrep);
  }
  if (R.space_trace)
    std::printf("%sWork space %sfor OPT Phase is %ld bytes\n", R.opt_trace ? "OPT: " : "    ",
                R.memlimit == 0 ? "assumed to be available " : "available ", (long)R.available);
  if (!R.opt_trace) return;
  // Rows of one group must stay together: the loop prints a heading whenever the group changes, so
  // a scattered row would repeat it.
  struct { int group; uint32_t bit; const char *text; } const actions[] = {
      {10, 1, " -tt10,1     ... trace the execution of OPT routines\n"},
      {10, 2, " -tt10,2     ... disable main global optimizations and 2nd backward motion of region invariants\n"},
      {10, 4, " -tt10,4     ... move unsafe instructions from unsafe BBs\n"},
      {10, 8, " -tt10,8    ... do aggressive MRI\n"},
      {10, 16, " -tt10,16     ... enable LSP (limited software pipelining)\n"},
      {10, 32, " -tt10,32    ... limit LSP to only header BBs of regions\n"},
      {10, 64, " -tt10,64    ... do LSP in an 'interleaved' way\n"},
      {10, 128, " -tt10,128   ... enable strength reduction/reassociation of candidates based on derived induction variables\n"},
      {10, 256, " -tt10,256   ... trace memory usage\n"},
      {26, 64, " -tt26,64   ... disable elimination of useless code motions\n"},
      {26, 128, " -tt26,128  ... disable elimination of UCM in innermost rgns\n"},
      {26, 512, " -tt26,512  ... enable usage of separate MOD and REF vectors\n"},
      {26, 1024, " -tt26,1024 ... force -Xdomain to 1 if zero and if global optimizations can be done over the entire flowgraph\n"},
      {26, 2048, " -tt26,2048 ... experimental flag\n"},
      {26, 4096, " -tt26,4096 ... experimental flag\n"},
      {26, 8192, " -tt26,8192  ... replace REG COPYs with COPYs before Global Copy and Constant Propagations\n"},
  };
  int shown_group = 0;
  for (const auto &a : actions) {
    if (!Query_Trace_Flag(a.group, a.bit)) continue;
    if (shown_group != a.group) {
      std::fprintf(tf(), "OPT: Actions Requested by '-tt%d,xxx' Traces:\n", a.group);
      shown_group = a.group;
    }
    std::fputs(a.text, tf());
  }
}

// Steps 3-13: controls, their rules, the switches and the mode.
void read_controls() {
  R = Run{};
  R.constp = ctrl_num(CTRL_constp);
  R.copyp = ctrl_num(CTRL_copyp);
  R.mopt = ctrl_num(CTRL_mopt);
  R.fcm = ctrl_num(CTRL_fcm);
  R.ivrep = ctrl_num(CTRL_ivrep);
  R.flow = ctrl_num(CTRL_flow);
  R.postopt = ctrl_num(CTRL_postopt);
  R.cih = ctrl_num(CTRL_cih);
  // With exceptions on, the propagations, store motion and loop work are all off and mopt is at
  // most 1. Under the relaxed flag the other controls stay and mopt is cut to 2, which the rule
  // for mopt below 3 then uses to drop cih and ivrep.
  if (ctrl_list_contains(CTRL_c, "exceptions")) {
    if (!Query_Trace_Flag(DEBUG_GROUP, DEBUG_EH_RELAXED)) {
      R.fcm = R.flow = R.ivrep = R.constp = R.copyp = R.cih = 0;
      if (R.mopt > 1) R.mopt = 1;
    } else if (R.mopt > 2) {
      R.mopt = 2;
    }
  }
  // Both trace flags have to be set before the rules below, because caution stays silent when
  // either of them is on.
  R.opt_trace = Query_Trace_Flag(10, 1) != 0;
  R.progress = !R.opt_trace && Query_Trace_Flag(-4, 1) != 0;
  // Runs after the exceptions rule, so it sees the lowered mopt: mopt 1 with fcm 2 ends as fcm 0.
  if (R.mopt <= 1 && R.fcm > 0) {
    caution("-Xmopt=%d and -Xfcm=%d specified, forcing -Xfcm to 0\n", R.mopt, R.fcm);
    R.fcm = 0;
  }
  if (R.mopt < 3) {
    if (R.cih > 0) {
      caution("-Xmopt=%d and -Xcih=%d specified (-Xmopt must be at least 3 to use -Xcih), forcing -Xcih to 0\n", R.mopt,
              R.cih);
      R.cih = 0;
    }
    if (R.ivrep > 0) {
      caution("-Xmopt=%d and -Xivrep=%d specified (-Xmopt must be at least 3 to use -Xivrep), forcing -Xivrep to 0\n",
              R.mopt, R.ivrep);
      R.ivrep = 0;
    }
  }
  R.space_trace = Query_Trace_Flag(10, 256) != 0;
  R.domain = ctrl_num(CTRL_domain);
  R.memlimit = ctrl_num(CTRL_memlimit);
  R.available = OPT_Work_Space(R.memlimit);
}

// Runs between read_controls and set_switches, since it turns off controls the switches are
// derived from. Examples of the ceiling: 10000 TNs give (80000 + 3200) / 5 = 16640, 22000 give
// 110750 / 4 = 27687, and 30000 give 32500.
void size_limits() {
  const int32_t t = Next_TN_Number();
  if (t < 20000) {
    Max_TNcnt = (t * 8 + 3200) / 5;
  } else {
    // Remembered before the controls are cleared, so that the caution appears only when there was
    // something to turn off.
    const bool any = R.constp > 0 || R.copyp > 0 || R.flow > 0;
    R.constp = R.copyp = R.flow = 0;
    if (t < 25000) {
      Max_TNcnt = (t * 5 + 750) / 4;
      if (R.opt_trace)
        std::fprintf(tf(), "OPT: current program unit \"%s\" is too large for constant and copy propagation optimizations, turning them 'off'\n", pu_name());
      else if (R.progress)
        std::fprintf(tf(), "     Current program unit \"%s\" is too large for constant and copy propagation optimizations, turning them 'off'\n", pu_name());
      else if (any && Print_Phase_Time(PROGRESS_FAILURES))
        std::printf("Caution: current program unit \"%s\" is too large for constant and copy propagation optimizations, turning them 'off'\n", pu_name());
    } else {
      Max_TNcnt = t + 2500;
      // With every other control at 0, mopt 1 makes set_switches choose mode 1, which ends after
      // the local passes; mopt 0 stays 0 and gives mode 0.
      if (R.mopt > 1) R.mopt = 1;
      R.fcm = R.cih = R.ivrep = 0;
      if (R.opt_trace || R.progress)
        std::fprintf(tf(), "%s program unit \"%s\" is too large for O2 or higher level optimizations, will do only O1 optimizations\n",
                     R.opt_trace ? "OPT: current" : "    Current", pu_name());
    }
  }
  if (Max_TNcnt < t) fatal_tns();
}

void set_switches() {
  Opt_Switch_Set &S = OPT_Switches;
  S = Opt_Switch_Set{};
  S.No_IVR = R.ivrep == 0;
  S.No_CIH = R.cih == 0;
  S.Move_Unsafe_INS = Query_Trace_Flag(10, 4) != 0;
  S.Keep_Useless_Motions = Query_Trace_Flag(26, 64) != 0;
  // Takes effect only together with callmod 2; the trace flag alone does nothing.
  S.Separate_MOD_REF = Query_Trace_Flag(26, 512) && ctrl_num(CTRL_callmod) == 2;
  S.No_Store_Motion = R.fcm > 0 ? 0 : 1;
  S.No_Fcm_Level2 = R.fcm == 2 || R.fcm == 3 ? 0 : 1;
  S.No_Local_Opt = R.mopt == 0;
  // Below mopt 3 the main global optimisation is off whatever the flags say; from 3 on, -tt10,2
  // can still disable it, and the second motion of invariants with it.
  S.No_MGO = R.mopt < 3 ? 1 : Query_Trace_Flag(10, 2) != 0;
  S.Opt_Level3 = R.mopt >= 3;
  S.Opt_Domain = R.domain;
  S.No_IV_Strength_Reduction = !(R.mopt == 4 && S.Opt_Domain == 1 && Query_Trace_Flag(10, 128));
  // At mopt 4 this overrides the flag read above, so useless motions are kept even without
  // -tt26,64.
  if (R.mopt == 4) S.Keep_Useless_Motions = 1;
  S.Aggressive_MRI = !S.No_MGO && Query_Trace_Flag(10, 8);
  S.LSP_On = !S.No_MGO && Query_Trace_Flag(10, 16) && S.Opt_Domain == 1;
  S.Early_Reg_Copies = Query_Trace_Flag(26, 8192) != 0;
  // Set to 1 by Optimizer when the run takes the reduced sequence.
  S.Reduced_OPT = 0;
  S.Opt_Trace = R.opt_trace;
  // A nonzero postopt switches both propagations off here, whatever levels were asked for.
  R.constp_off = R.constp == 0 || R.postopt != 0;
  R.constp_local = R.constp_off || R.constp == 1;
  R.copyp_off = R.copyp == 0 || R.postopt != 0;
  R.copyp_local = R.copyp_off || R.copyp == 1;
  // The sum separates the cheap cases from the full one. With constp 1, copyp 1 and the rest 0 it
  // is 2: mopt 1 gives mode 2, local propagation only, while mopt 2 gives mode 3. With flow 1
  // alone the mode is 3 even at mopt 0. A sum of 3 or more leaves mode 3.
  const int s = R.constp + R.copyp + R.flow + R.fcm;
  int mode = 3;
  if (s == 0) mode = R.mopt == 0 ? 0 : R.mopt == 1 ? 1 : 3;
  else if (s == 1) mode = (R.constp == 1 || R.copyp == 1) && R.mopt < 2 ? 2 : 3;
  else if (s == 2) mode = R.constp == 1 && R.copyp == 1 && R.mopt <= 1 ? 2 : 3;
  S.Opt_Mode = mode;
}

// The region-based flowgraph; false (after its notice) when a region has
// no exit, which sends the run to the reduced sequence.
bool region_analysis() {
  // On failure the regions and the flowgraph are released and the counts renewed here, so the
  // caller can go straight to the reduced sequence.
  if (Build_Regions(0) != 0) {
    step("Control Flow Analysis Completed\n");
    unable("Unable to Do Main Global Optimizations", "(current PU has an 'exit-less' region)");
    Free_Regions();
    Opt_Free_Flowgraph();
    refresh();
    return false;
  }
  Add_PHs_And_PEs(0);
  step("Control Flow Analysis Completed\n");
  // Entry 0 is no loop, as the loops over regions start at 1; a table of size 1 thus offers no
  // outermost loop to work on, and the domain becomes the whole flowgraph.
  if (OPT_Switches.Opt_Domain == 0 && RG.rgns.size() == 1) {
    step("Current PU has no region, Opt_Domain reset to FLGR\n");
    OPT_Switches.Opt_Domain = 1;
  }
  if (R.opt_trace)
    std::printf("OPT: Final Flowgraph has %d rgns and %ld BBs, %d of which are holding blocks, PHs and PEs\n",
                (int)RG.rgns.size(), (long)RG.cur_bbcnt, (int)RG.added);
  return true;
}

// Raises Max_TNcnt for a pass that makes TNs: (PU_CurrentTN * num + add) / den.
void reset_max_tns(int32_t num, int32_t add, int32_t den, const char *pass) {
  // The product is formed in 64 bits, so a large TN number cannot overflow before the division.
  // For copy propagation with next TN 5000: (5000 * 7 + 700) / 5 = 7140.
  Max_TNcnt = (int32_t)(((int64_t)Next_TN_Number() * num + add) / den);
  if (Max_TNcnt < Next_TN_Number()) fatal_tns();
  if (R.opt_trace) std::printf("OPT: Max_TNcnt reset to %ld for %s\n", (long)Max_TNcnt, pass);
}

// The flowgraph the closing propagations run on; false (after the
// notice) when it cannot be used.
bool closing_flowgraph() {
  // Unlike build_flowgraph it does not demand connectivity, but it does build the depth-first
  // list. On success the flowgraph stays built and the caller has to free it.
  Opt_Alloc_Flowgraph();
  const int32_t bad = Check_Flowgraph(R.bb_count);
  if (!OFG.exitless && bad <= 0) {
    Build_DFS_List();
    return true;
  }
  char reason[96];
  if (bad > 0) std::snprintf(reason, sizeof reason, "the flowgraph has a 'bad' BB%ld\n", (long)bad);
  else std::snprintf(reason, sizeof reason, "the flowgraph has no exit BB\n");
  if (R.opt_trace) std::fprintf(tf(), "OPT: Unable to do Copy and Constant Propagation because %s", reason);
  else if (R.progress) std::fprintf(tf(), "    Unable to do Copy and Constant Propagation because %s", reason);
  Opt_Free_Flowgraph();
  return false;
}

// Step 31; answers whether it left the flowgraph built, and clears *ok
// when the flowgraph check failed.
bool global_copy_prop(bool *ok) {
  // Earlier passes may have changed the blocks and TNs, and both the estimate and the flowgraph
  // check below rely on these counts.
  refresh();
  reset_max_tns(7, 700, 5, "GCPP");
  // Estimated with the raised ceiling instead of the present TN count, so the TNs the pass may add
  // are covered.
  const int64_t need = Copy_Prop_Work_Space(R.bb_count + 1, Max_TNcnt);
  if (!space_met("Global Copy Propa", "gation ", need)) {
    shortage("Global Copy Propagation", need);
    return false;
  }
  // A refused flowgraph clears *ok, which makes full_sequence skip the constant propagation too.
  // The shortage return above leaves *ok alone, so that pass still gets its chance.
  if (!closing_flowgraph()) {
    *ok = false;
    return false;
  }
  Glob_Copy_Prop(OPT_Switches.Early_Reg_Copies, R.copyp_local ? 1 : 0);
  step(R.copyp_local ? "Local Copy Propagation Completed\n" : "Global Copy Propagation Completed\n");
  return true;
}

// Step 33; answers whether a conditional branch became a jump.
int second_const_prop(bool *flowgraph) {
  refresh();
  reset_max_tns(13, 1300, 10, "GCNP");
  const int64_t need = Const_Prop_Work_Space(R.bb_count, Max_TNcnt);
  if (!space_met("2nd Global Constant Propa", "gation ", need)) {
    shortage("2nd Global Constant Propagation", need);
    return 0;
  }
  // A flowgraph the check refuses gets no pass here either.
  if (!*flowgraph) {
    // Builds a flowgraph only when copy propagation left none; *flowgraph then tells full_sequence
    // that there is one to free.
    if (!closing_flowgraph()) return 0;
    *flowgraph = true;
  }
  const int changed = Glob_Const_Prop(0, 0, R.constp_local ? 1 : 0);
  if (R.constp_local) step("2nd Local Constant Propagation/Folding Completed\n");
  else step(R.first_constp_ran ? "2nd Global Constant Propagation/Folding Completed\n"
                               : "Global Constant Propagation/Folding Completed\n");
  return changed;
}

// The second motion of region invariants (over the whole flowgraph only),
// on regions found again in the code the main global optimisation left,
// and the strength reduction of induction variables.
void second_motion() {
  Opt_Alloc_Flowgraph();
  const int32_t bad = Check_Flowgraph(R.bb_count);
  // The order of the tests matters: connectivity needs complete edge lists, and regions are built
  // only on a flowgraph that passed the other tests. Any failure drops the second motion without a
  // message.
  if (OFG.exitless || bad > 0 || !Flowgraph_Is_Connected() || Build_Regions(0) != 0) {
    Free_Regions();
    Opt_Free_Flowgraph();
    refresh();
    return;
  }
  Add_PHs_And_PEs(0);
  const bool whole = OPT_Switches.Opt_Domain == 1;
  int hoisted = 0;
  // 0 is no pipelining, 1 the plain form, 2 header blocks only, 3 the interleaved form. When
  // -tt10,32 and -tt10,64 are both given, the first one wins.
  const int pipeline = !OPT_Switches.LSP_On || !whole ? 0
                       : Query_Trace_Flag(10, 32)  ? 2
                       : Query_Trace_Flag(10, 64)  ? 3
                                                   : 1;
  // With load hoisting off a null pointer is passed, so hoisted stays 0 and no completion line for
  // it appears.
  Do_Flow_Free_Analysis(whole, true, !OPT_Switches.No_IVR, OPT_Switches.No_CIH ? nullptr : &hoisted, pipeline);
  Free_Flow_Free_Sets();
  Free_Regions();
  Opt_Free_Flowgraph();
  refresh();
  // The hoisting counts as done only when a load moved.
  if (hoisted > 0) step_with_tns("Hoisting of Loads Across Loop Iterations Completed");
  if (!OPT_Switches.No_IVR) step_with_tns("Replacement of Loop Induction Variables Completed");
  if (whole) step("2nd Backward Motion of Region Invariants Completed\n");
}

// RGNS: the blocks of each outermost loop and its pre-header (the
// header's only outside predecessor, leading only there), by OFG number;
// the OCRs' header and last block numbers for the traces.
struct OCR_Domain {
  // One mark per block number 0..n + 1; handed to Main_Global_Opt as the domain it works in.
  std::vector<char> blocks;
  std::vector<std::pair<int32_t, int32_t>> ocrs;
};

// Under -tt26,128 the main global optimisation keeps every motion whose
// deletion lies in an innermost loop: marks those blocks (by OFG number)
// from the regions built on OFG; empty when the flag is off.
bool keeps_inner_motions() { return !OPT_Switches.Keep_Useless_Motions && Query_Trace_Flag(26, 128); }

// Needs both OFG and RG built, with the regions taken from this same flowgraph, since the marks
// are indexed by OFG number.
void mark_innermost_blocks(std::vector<char> &keep) {
  keep.assign((size_t)OFG.n + 2, 0);
  for (size_t r = 1; r < RG.rgns.size(); ++r) {
    if (!(RG.rgns[r].flags & RGN_INNERMOST)) continue;
    for (int32_t b = 1; b <= OFG.n; ++b)
      if (Block_In_Region(b, (int32_t)r)) keep[(size_t)b] = 1;
  }
}

// The result is also empty when a region has no exit; the caller then passes null, as if the flag
// were off.
std::vector<char> innermost_blocks() {
  std::vector<char> keep;
  if (!keeps_inner_motions()) return keep;
  if (Build_Regions(0) == 0) {
    Add_PHs_And_PEs(0);
    mark_innermost_blocks(keep);
  }
  // The regions can go because the marks refer to OFG numbers, which stay valid until the
  // flowgraph is freed.
  Free_Regions();
  return keep;
}

bool ocr_domain(OCR_Domain &D, std::vector<char> &keep) {
  if (Build_Regions(0) != 0) {
    Free_Regions();
    return false;
  }
  Add_PHs_And_PEs(0);
  if (keeps_inner_motions()) mark_innermost_blocks(keep);
  D.blocks.assign((size_t)OFG.n + 2, 0);
  for (size_t r = 1; r < RG.rgns.size(); ++r) {
    const RGN &g = RG.rgns[r];
    if (!(g.flags & RGN_OCR)) continue;
    // Blocks are visited in rising order, so this ends as the highest number in the loop.
    int32_t last = 0;
    for (int32_t b = 1; b <= OFG.n; ++b)
      if (Block_In_Region(b, (int32_t)r)) {
        D.blocks[(size_t)b] = 1;
        last = b;
      }
    // The region tables number blocks in their own way; old_bbnum leads back to the OFG number,
    // which the predecessor lists and the marks use.
    const int32_t h = RG.old_bbnum[(size_t)g.hdrbbnum];
    int32_t outside = -1, count = 0;
    if (h >= 1 && h <= OFG.n)
      for (int32_t p : OFG.preds[(size_t)h])
        if (!Block_In_Region(p, (int32_t)r)) outside = p, ++count;
    // For a header 5 with predecessors 4 and 9, where 9 lies in the loop and 4 leads only to 5,
    // block 4 is marked as well. With two outside predecessors, or with the dummy entry as the
    // only one, nothing is added.
    if (count == 1 && outside >= 1 && OFG.succs[(size_t)outside].size() == 1) D.blocks[(size_t)outside] = 1;
    D.ocrs.push_back({h, last});
  }
  Free_Regions();
  return true;
}

void mgo_by_ocr() {
  OCR_Domain D;
  std::vector<char> keep;
  if (!ocr_domain(D, keep)) return;
  if (R.opt_trace)
    std::printf("OPT: Opt_Domain is 'RGNS', FSA and MGO will be done independently for each OCR (Outermost Cyclic Region) found in the flowgraph\n");
  // Without an outermost loop there is no block in the domain, so the systems are not solved at
  // all.
  if (D.ocrs.empty()) return;
  // The systems are solved once over the whole flowgraph; the motions
  // are kept inside the outermost loops.
  const bool any = Flow_Sensitive_Analysis(Bits{});
  const int k = (int)D.ocrs.size();
  char line[160];
  // Writes one trace line per loop and does no analysis; the solution found above serves all of
  // them.
  for (int o = 1; o <= k; ++o) {
    std::snprintf(line, sizeof line, "Flow-sensitive Data Flow Analysis of OCR%d/%d Completed\n", o, k);
    step(line);
  }
  if (!OPT_Switches.No_MGO) {
    // When the analysis reports nothing the optimisation is skipped, yet the completion lines
    // below still appear.
    if (any) Main_Global_Opt(OPT_Switches.Keep_Useless_Motions, &D.blocks, keep.empty() ? nullptr : &keep);
    for (int o = 1; o <= k; ++o) {
      const auto [h, last] = D.ocrs[(size_t)o - 1];
      if (R.opt_trace)
        std::fprintf(tf(), "OPT: Main Global Optimizations of OCR%d/%d(BB%ld/%ld thru BB%ld/%ld) Completed\n", o, k,
                     (long)h, (long)h, (long)last, (long)last);
      else if (R.progress)
        std::fprintf(tf(), "    Main Global Optimizations of OCR%d/%d Completed\n", o, k);
    }
  }
  Free_FSA();
}

// The flow-sensitive systems over the whole flowgraph, rebuilt after the
// motion of region invariants made its pre-headers, and the main global
// optimisation on them.
void flow_sensitive_and_mgo() {
  // The pre-headers made by the first motion are new blocks, so the counts must be renewed before
  // the flowgraph is set up and checked.
  refresh();
  Opt_Alloc_Flowgraph();
  const int32_t bad = Check_Flowgraph(R.bb_count);
  if (!OFG.exitless && bad <= 0 && Flowgraph_Is_Connected()) {
    // Opt_Alloc_Flowgraph emptied the list along with the rest of OFG, so it is made anew for this
    // flowgraph.
    Build_DFS_List();
    if (OPT_Switches.Opt_Domain == 0) {
      mgo_by_ocr();
    } else {
      // Taken before the analysis, while OFG is built; it builds and frees regions of its own.
      const std::vector<char> keep = innermost_blocks();
      const bool any = Flow_Sensitive_Analysis(Bits{});
      step("Flow-sensitive Data Flow Analysis Completed\n");
      if (!OPT_Switches.No_MGO) {
        if (any) Main_Global_Opt(OPT_Switches.Keep_Useless_Motions, nullptr, keep.empty() ? nullptr : &keep);
        step("Main Global Optimizations Completed\n");
      }
      Free_FSA();
    }
  } else {
    Opt_Free_Flowgraph();
    refresh();
    return;
  }
  Opt_Free_Flowgraph();
  refresh();
  // Comes after the flowgraph is freed because second_motion sets up its own, on the code the main
  // global optimisation left.
  if (!OPT_Switches.No_MGO) second_motion();
}

// Step 29: the flow-free analysis with the first motion of region
// invariants, then the flow-sensitive systems and the main global
// optimisation.
void flow_free_and_motion() {
  const Opt_Switch_Set &S = OPT_Switches;
  const int regions = Do_Flow_Free_Analysis(true, false, false);
  // Counts the local pass that is reported as part of this analysis: the total is 3 when a local
  // pass already followed the first constant propagation, else 2.
  ++R.local_count;
  step("1st Backward Motion of Region Invariants Completed\n");
  if (!S.No_Store_Motion) step("Global Forward and Backward Store Motion Completed\n");
  step(R.local_count == 3 ? "3rd Local Optimization Completed\n" : "2nd Local Optimization Completed\n");
  step("Flow-free Data Flow Analysis Completed\n");
  Free_Flow_Free_Sets();
  Free_Regions();
  Opt_Free_Flowgraph();
  // When the analysis answers 0, the flow-sensitive systems, the main global optimisation and the
  // second motion are all skipped.
  if (regions > 0) flow_sensitive_and_mgo();
}

// Steps 19-37 (mode 3); answers false when the flowgraph sent the run to
// the reduced sequence.
bool full_sequence() {
  if (!build_flowgraph(false)) return false;
  if (!R.constp_off) {
    const int64_t need = Const_Prop_Work_Space(R.bb_count, R.tn_count);
    if (space_met("Global Constant Propa", "gation ", need)) {
      Build_DFS_List();
      const int changed = Glob_Const_Prop(1, 1, R.constp_local ? 1 : 0);
      step_with_tns(R.constp_local ? "1st Local Constant Propagation/Folding Completed"
                                   : "1st Global Constant Propagation/Folding Completed");
      OFG.dfs.clear();
      R.tn_count = Next_TN_Number() - 1;
      R.first_constp_ran = true;
      // Resolved branches make the edge lists out of date, so the flowgraph is dropped and
      // rebuilt. Compressing the blocks depends on flow being 1, but renewing the counts does not.
      if (changed) {
        Opt_Free_Flowgraph();
        if (R.flow == 1) {
          Compress_BBs();
          refresh();
          step("1st Control Flow Optimization Completed\n");
          R.first_flow_ran = true;
        } else {
          refresh();
        }
        // A rebuilt flowgraph may fail where the first one passed, for example when the folded
        // branch was the only way to a return; the run then takes the reduced sequence.
        if (!build_flowgraph(true)) return false;
      }
      if (!OPT_Switches.No_Local_Opt) {
        ++R.local_count;
        local_optimize("2nd");
      }
    } else {
      shortage("Global Constant Propagation", need);
    }
  }
  // Reached in mode 3 when propagation or flow was asked for without mopt. Setting constp_off
  // keeps the closing constant propagation from running, while copy propagation still may.
  if (R.mopt == 0) {
    Opt_Free_Flowgraph();
    R.constp_off = true;
  } else {
    // Three bytes per pair of block and TN: 100 blocks and 2000 TNs need 600000.
    const int64_t need = MGO_Work_Space(R.bb_count, R.tn_count);
    const bool met = space_met("Main Global Optimizations ", "", need);
    // Lack of space stops the region passes only when the domain is the whole flowgraph; the
    // closing passes follow either way.
    if (OPT_Switches.Opt_Domain == 1 && !met) {
      shortage("Main Global Optimizations", need);
      Opt_Free_Flowgraph();
    } else {
      if (OPT_Switches.Opt_Domain == 0 && met && R.opt_trace)
        std::fprintf(tf(), Query_Trace_Flag(26, 1024)
                               ? "OPT: Main global optimizations can be done for the entire program unit, forcing -Xdomain=1\n"
                               : "OPT: Main global optimizations can be done for the entire program unit, use -Xdomain=1\n");
      // Has to come after the message above, which tests the domain before it is forced to 1.
      if (OPT_Switches.Opt_Domain == 0 && met && Query_Trace_Flag(26, 1024)) OPT_Switches.Opt_Domain = 1;
      if (!region_analysis()) return false;
      // Head-room for the TNs the region passes make.
      Max_TNcnt = (R.tn_count * 5 + 750) / 4;
      if (Max_TNcnt < Next_TN_Number()) fatal_tns();
      if (R.opt_trace) std::printf("OPT: Max_TNcnt reset to %ld for MGO\n", (long)Max_TNcnt);
      flow_free_and_motion();
    }
  }
  // Closing passes.
  if (OPT_Switches.Early_Reg_Copies) reg_copies_and_local();
  bool flowgraph = false, propagation_ok = true;
  if (!R.copyp_off) flowgraph = global_copy_prop(&propagation_ok);
  if (!OPT_Switches.Early_Reg_Copies) reg_copies_and_local();
  int changed = 0;
  if (!R.constp_off && propagation_ok) changed = second_const_prop(&flowgraph);
  // Either propagation may have left the flowgraph built. It must go before Compress_BBs changes
  // the blocks it describes.
  if (flowgraph) {
    Opt_Free_Flowgraph();
    OFG.dfs.clear();
  }
  bool flow_ran = false;
  if (changed && R.flow == 1) {
    Compress_BBs();
    refresh();
    step(R.first_flow_ran ? "2nd Control Flow Optimization Completed\n" : "1st Control Flow Optimizations Completed\n");
    flow_ran = true;
  }
  // A last local pass cleans up after propagation or compression. In the usual order without
  // compression it is not needed, as reg_copies_and_local ran after copy propagation.
  if ((OPT_Switches.Early_Reg_Copies || flow_ran) && !OPT_Switches.No_Local_Opt) {
    ++R.local_count;
    local_optimize(ordinal(R.local_count));
  }
  return true;
}

}  // namespace

void Optimizer() {
  if (!Query_Trace_Flag(DEBUG_GROUP, DEBUG_RUN_OPT)) return;
  if (!Opt_Step_Allowed("Optimizer")) {
    local_opt_switch = 0;
    return;
  }
  const std::clock_t start = std::clock();
  // These three steps depend on their order: the controls are read and adjusted, the size limits
  // may lower them further, and the switches and the mode are derived from what remains.
  read_controls();
  size_limits();
  set_switches();
  refresh();
  header_traces();
  // Step 14 on.
  refresh();
  if (!OPT_Switches.No_Local_Opt) {
    R.local_count = 1;
    local_optimize("1st");
  }
  const int mode = OPT_Switches.Opt_Mode;
  // Stays true for modes 0 to 2, which all end in the reduced sequence; only a completed full
  // sequence clears it.
  bool reduced = true;
  if (mode <= 1) {
    step(R.mopt == 0 ? "Skipping any further Local and Global Optimizations\n"
                     : "Skipping any further Global Optimizations\n");
  } else if (mode == 2) {
    refresh();
    if (R.constp == 1) {
      const int64_t need = Const_Prop_Work_Space(R.bb_count, R.tn_count);
      if (space_met("Local Constant Propa", "gation ", need)) {
        // The last argument asks for the local form, and no flowgraph is set up for it here.
        Glob_Const_Prop(1, 1, 1);
        step("Local Constant Propagation/Folding Completed\n");
      } else {
        shortage("Local Constant Propagation", need);
      }
    }
    if (R.copyp == 1) {
      const int64_t need = Copy_Prop_Work_Space(R.bb_count, R.tn_count);
      if (space_met("Local Copy Propa", "gation ", need)) {
        Glob_Copy_Prop(0, 1);
        step("Local Copy Propagation Completed\n");
      } else {
        shortage("Local Copy Propagation", need);
      }
    }
  } else {
    refresh();
    // The full sequence may have changed the routine before it gave up; the reduced steps then
    // continue from the code as it stands.
    reduced = !full_sequence();
  }
  if (reduced) {
    OPT_Switches.Reduced_OPT = 1;
    reg_copies_and_local();
  }
  // Leaves the blocks consecutively numbered whichever path was taken.
  Renumber_BBs(false);
  if (Query_Trace_Flag(-4, 2)) {
    // std::clock measures processor time, so the figure is not elapsed time.
    const double secs = (double)(std::clock() - start) / CLOCKS_PER_SEC;
    std::fprintf(tf(), "OPT times for Current PU:\n%s\n", "===================================================================");
    std::fprintf(tf(), "\nRunning OPT resource usage Summary:\t%.3f s\n%s\n", secs,
                 "===================================================================");
  }
  if (R.opt_trace || R.progress) std::fprintf(tf(), "OPT Phase Completed\n");
}
