#include "cor/output/file_pipeline.h"

#include "cor/cg/cg_driver.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "cfe/driver/host_files.h"
#include "com/driver/command_line.h"
#include "com/driver/context.h"
#include "com/driver/ctrl_pragmas.h"
#include "com/driver/errors.h"
#include "com/driver/trace.h"
#include "com/ir/symtab.h"
#include "com/ir/tcon.h"
#include "com/ir/tree.h"
#include "com/irb/irb.h"
#include "com/xform/inline.h"
#include "cor/cg/cg_driver.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/output/asm_output.h"

namespace {

struct saved_pu {
  PU_Context* context;
  ND* tree;
  std::shared_ptr<Irb_PU_State> irb_state;
  int32_t controls_position;
};

std::vector<saved_pu> saved_pus;
std::unordered_set<const ST*> called_pus;
bool call_graph_complete = false;
std::string data_stream_file;  // the scratch file's name, for messages

bool is_direct_callee(const ND* call, const ST** out) {
  if ((call->opcode != TO_CALL && call->opcode != TO_INLINE_CALL) || call->nkids == 0) return false;
  const ND* callee = Kid(call, 0);
  if (callee->opcode == TK_ID && callee->st && ST_class(callee->st) == CLASS_FUNC) {
    *out = callee->st;
    return true;
  }
  return false;
}

// Marks the callees of the tree; answers whether any mark is new.
bool mark_callees(const ND* tree) {
  if (!tree) return false;
  bool changed = false;
  std::vector<const ND*> work{tree};
  while (!work.empty()) {
    const ND* n = work.back();
    work.pop_back();
    const ST* callee = nullptr;
    if (is_direct_callee(n, &callee) && called_pus.insert(callee).second) changed = true;
    for (uint32_t i = 0; i < n->nkids; ++i) work.push_back(Kid(n, i));
  }
  return changed;
}

bool pu_needs_emission(const ST* st) {
  if (!call_graph_complete || !st) return true;
  if (called_pus.count(st) != 0 || (st->flags_c & C_ADDR_TAKEN) != 0) return true;
  if (ST_sclass(st) == SCLASS_STATIC && !Query_Trace_Flag(TRACE_DEBUG, 54)) return false;
  // A routine of external linkage whose calls were inlined may still be
  // called from other units.
  const bool inline_candidate = (st->flags_b & 0x10) != 0 || (st->flags_a & 0x4000) != 0;
  return !inline_candidate || Inline_Call_Site_Found(st);
}

}  // namespace

void open_asm_data_stream() {
  if (asm_data_stream) return;
  // A private scratch file, never a name in the working directory: two
  // compilations of same-named units started from one folder must not
  // share it, and no file of the user's may be emptied or removed.
  std::FILE* f = open_scratch_file(data_stream_name, &data_stream_file);
  if (!f) Report_Msg(1030, data_stream_file.c_str());
  asm_data_stream = f;
  Set_Asm_Data_Stream(f);
}

bool asm_data_stream_is_open() { return asm_data_stream != nullptr; }

void defer_pu_to_end_of_file(ND* tree, int32_t controls_position) {
  saved_pus.push_back({Cur_PU, tree, Irb_Keep_PU_State(), controls_position});
  Keep_Local_Pools = true;  // its STs live in the local pool until it is emitted
  create_pu_context();
}

void note_pu_called(const ST* st) { called_pus.insert(st); }

void note_callees_of(const ND* tree) { mark_callees(tree); }

void SetCalledBitsPUs() {
  if (Query_Trace_Flag(3, 1)) std::fprintf(trace_file, "SetCalledBitsPUs ()\n");
  bool changed = true;
  while (changed) {
    changed = false;
    for (const saved_pu& s : saved_pus) {
      const ST* st = s.context ? s.context->pu_st : nullptr;
      if (st && !pu_needs_emission(st)) continue;
      if (mark_callees(s.tree)) changed = true;
    }
  }
  if (Query_Trace_Flag(3, 1)) std::fprintf(trace_file, "gbCallGraphComplete = TRUE\n");
  call_graph_complete = true;
}

void emit_saved_irb_pus() {
  PU_Context* fresh = Cur_PU;
  std::vector<saved_pu> list;
  list.swap(saved_pus);
  for (const saved_pu& s : list) {
    set_cur_pu_context(s.context);
    const ST* st = s.context->pu_st;
    if (pu_needs_emission(st)) {
      if (Query_Trace_Flag(3, 1))
        std::fprintf(trace_file, "## emit %s size=%d\n", st && st->name ? st->name : "?", 0);
      Irb_Resume_PU_State(*s.irb_state);
      position_controls_at(s.controls_position);
      enter_routine_controls();
      Irb_Routine(s.tree, nullptr);
      leave_routine_controls();
    } else {
      if (Query_Trace_Flag(3, 1))
        std::fprintf(trace_file, "## skipped %s (IrbSavedPUs) gbCallGraphComplete=%d size=%d\n",
                     st && st->name ? st->name : "?", call_graph_complete ? 1 : 0, 0);
      Dealloc_Local_Mem();
    }
    release_pu_context();
  }
  Keep_Local_Pools = false;
  if (fresh) set_cur_pu_context(fresh);
  else create_pu_context();
}

void End_File_Cleanup() {
  if (Query_Trace_Flag(3, 1)) std::fprintf(trace_file, "gbCallGraphComplete = TRUE (End_File_Cleanup)\n");
  call_graph_complete = true;
  restore_cmd_line_controls();
  if (!asm_output_is_open()) {
    open_asm_output();
    emit_asm_file_header();
    if (DwarfHooks.BeginTextDebug) DwarfHooks.BeginTextDebug();
  }
  emit_weak_symbols();
  Emit_CG_File_Trailer();
  if (asm_data_stream) {
    std::FILE* f = asm_data_stream;
    // Static data lost on a full disk must fail the run, not vanish.
    if (std::fflush(f) != 0 || std::ferror(f)) Fatal_Error("Error writing file %s", data_stream_file.c_str());
    std::rewind(f);
    char buffer[65536];
    std::string line;
    size_t n;
    // Whole lines go to the channel: the assembler reads line by line. A
    // line ends at a NUL it holds, as printed with "%s"; copied as text
    // rather than formatted (a large array is a line per element).
    auto put_line = [&] {
      print_asm_text(line.c_str(), strnlen(line.c_str(), line.size()));
      line.clear();
    };
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
      const char* p = buffer;
      const char* end = buffer + n;
      while (const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) {
        line.append(p, static_cast<size_t>(nl + 1 - p));
        put_line();
        p = nl + 1;
      }
      line.append(p, static_cast<size_t>(end - p));
    }
    if (std::ferror(f)) Fatal_Error("Missing file %s", data_stream_file.c_str());
    if (!line.empty()) print_asm("%s\n", line.c_str());
    std::fclose(f);
    asm_data_stream = nullptr;
    Set_Asm_Data_Stream(nullptr);
  }
  // The unit's debug information closes the assembly text.
  if (DwarfHooks.EndTextDebug) DwarfHooks.EndTextDebug();
  if (asm_output_error()) {
    note_failed_run();
    Report_Msg(1034, output_name ? output_name : "?");
  }
}

void reset_file_pipeline() {
  saved_pus.clear();
  called_pus.clear();
  call_graph_complete = false;
}
