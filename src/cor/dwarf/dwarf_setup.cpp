// The debug hooks: their set-up from the debug switches, the debug level
// that gates them, and the unit-level and routine-level hook routines that
// no other module of the writer owns.
#include <cstring>

#include "com/driver/command_line.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_pragmas.h"
#include "com/driver/not_built.h"
#include "com/driver/trace.h"
#include "com/ir/be_types.h"
#include "com/ir/debug/debug_info.h"
#include "com/ir/src_pos.h"
#include "com/ir/symtab.h"
#include "cor/dwarf/dwarf_hooks.h"
#include "cor/dwarf/dwarf_records.h"
#include "cor/dwarf/dwarf_scopes.h"
#include "cor/dwarf/dwarf_state.h"
#include "cor/dwarf/dwarf_symbols.h"
#include "cor/output/asm_output.h"

// Installs the table of debug hooks through which debug output is driven, and holds the table, the
// settings and the routine state that the hooks share. SetupDwarfHooks comes first: it reads the
// switches once and fills the table with working routines or with empty ones. The working routines
// test the debug level on each call. Describing a routine or labelling its entry makes it current,
// and line entries and user labels are dropped while no routine is current.
Dwarf_Hooks DwarfHooks;
Dwarf_Settings Dw;
Dw_Routine Dr;

namespace {

constexpr int DEBUG_GROUP = -6;

bool flag(uint32_t n) { return Query_Trace_Flag(DEBUG_GROUP, n) != 0; }

bool unit_made;

void BeginCompUnitDebug() {
  if (!Dwarf_Unit_Level()) return;
  // The symbol table's debug records start afresh with the unit.
  Reset_Debug_Info();
  Free_Scope_Type_Lists();
  Init_Scope_Type_Lists();
  Reset_Abbrevs();
  Dn.code_labels.clear();
  Dw_Unit = 1;
  Reset_Line_State();
  Reset_Type_Queues();
  Reset_Scope_State();
  // False keeps the label numbering running on from one unit to the next; Reset_Dwarf_Writer
  // passes true to start it again.
  Reset_Location_Lists(false);
  Dr = Dw_Routine{};
  unit_made = true;
}

void EndCompUnitDebug() {
  if (!Dwarf_Unit_Level()) return;
  Free_Scope_Type_Lists();
  Reset_Line_State();
  Reset_Type_Queues();
  unit_made = false;
}

void BeginTextDebug() {
  if (!Dwarf_Active()) return;
  Init_Debug_Name_Formats();
  print_asm("\t%s\n%s:\n", ".text", "..text.b");
  Number_Source_Files();
  OpenDebugUnit(nullptr);
  if (Dwarf_Unit_Level()) {
    Dw_Queue_Mode = 2;
    Emit_File_Types(nullptr);
    // Back to the mode used inside routines, since the file's own types have been written by now.
    Dw_Queue_Mode = 0;
  }
}

void EndTextDebug() {
  if (!Dwarf_Unit_Level()) return;
  CloseDebugUnit(true);
}

void EmitLineLabel(ST *routine, int32_t position) {
  if (!Dwarf_Active() || !Dw_Described(routine)) return;
  // The entry row is the definition's line (the ST has its first
  // declaration's).
  if (position == routine->line) position = Dw_Routine_Line(routine);
  // The routine's DIE names this same label as its DW_AT_low_pc, so both must be built from the
  // serial: serial 12 gives "..Ly.b12".
  print_asm("%s%d:\n", "..Ly.b", routine->serial);
  Dr.current = routine;
  Dr.instruction_rows = false;
  EmitSourceLineEntry(position, 1);
  // Takes the adjusted position, the one the entry row was given, because later instruction
  // positions are compared with it.
  Dw_Entry_Position(routine, position);
}

void EmitGlobalSymbolDebug(ST *st, const char *name) {
  if (!Dwarf_Active() || !Dw_Described(st)) return;
  // Must be read before EmitSymbolDIE, which sets this very bit; afterwards the test would fail
  // for a new routine too. A repeated call for a described routine therefore leaves Dr as it is.
  const bool first_routine_event = ST_class(st) == CLASS_FUNC && !(st->flags_b & 0x80000);
  EmitSymbolDIE(st, name);
  if (first_routine_event) {
    Dr.current = st;
    // Has to be set before the template parameter DIEs, which are the routine's first children.
    Dn.first_child = true;
    Dr.last_routine = st;
    Dw_Template_Param_DIEs(st);
  }
}

void AddLineEntry(int32_t position) {
  if (!Dwarf_Active() || !Dr.current) return;
  EmitSourceLineEntry(position, 3);
}

void EmitLabelDIE(ST *label) {
  if (!Dwarf_Active() || !Dr.current || !label) return;
  Dw_Label_DIE(label);
}

void EmitScopeImportsOnce(TY *) {}
void EmitPendingTypeDIEs() {}

}  // namespace

bool Dwarf_Active() { return (cg_debug_info_word & 7) != 0 && !Dw.hooks_off; }
// A debug word of 4 passes Dwarf_Active but not this test, so symbols are written without the
// unit-level work; 6 passes both.
bool Dwarf_Unit_Level() { return (cg_debug_info_word & 2) != 0 && !Dw.hooks_off; }
bool Dwarf_Writing() { return Dwarf_Active() && Dr.current != nullptr; }

// Accepts null, which counts as not described; A_NO_DEBUG wins over B_DEBUG.
bool Dw_Described(const ST *st) {
  return st && !(st->flags_a & A_NO_DEBUG) && (st->flags_b & B_DEBUG);
}

void NullDebugHook() {}

void SetupDwarfHooks() {
  Dw = Dwarf_Settings{};
  Dw.hooks_off = flag(150);
  Dw.strings_inline = flag(128);
  Dw.user_global_type_refs = flag(152);
  Dw.linkonce_units = flag(191);
  // Units of their own refer to types wherever these are written.
  Dw.global_type_refs = Dw.user_global_type_refs || Dw.linkonce_units;
  Dw.types_at_once = flag(157);
  Dw.no_pubnames = flag(160);
  Dw.writer_lines = ctrl_num(CTRL_dbgcompresslines) == 0 || flag(167);
  Dw.no_aranges = flag(190);
  Dw.no_loclists = flag(78);
  Dw.no_base_entries = flag(100);
  Dw.flat_scopes = flag(195);
  Dw.no_seq_restarts = flag(254);
  Dw.loc_diagnostics = flag(243);
  Dw.no_tmpl_param_dies = flag(155);
  Dw.no_position_scope = flag(178);
  Dw.extern_locations = flag(171);
  Dw.plain_char_signed = ctrl_list_contains(CTRL_char, "signed") != 0;
  // Relies on writer_lines set above. A special opcode can advance the line by line_base up to
  // line_base + line_range - 1: -10 to 234 here, or -5 to 8 otherwise.
  Dw.line_base = Dw.writer_lines ? -10 : -5;
  Dw.line_range = Dw.writer_lines ? 245 : 14;
  Dbg_Out = Debug_Output_Switches{};
  Dbg_Out.compact = !flag(182) && !Dw.linkonce_units;
  Dbg_Out.both_forms = flag(183);
  Dbg_Out.comments = asm_comments;
  Dbg_Out.integrated_assembler = ctrl_num(CTRL_externalas) == 0;
  Dw_Queue_Mode = 0;
  Debug_Output_On = cg_debug_info_word != 0;

  if (Dw.hooks_off) {
    // Entries without arguments share one empty routine; the others need an empty lambda of their
    // own signature. Callers can thus call these entries without testing them.
    void (*null)() = NullDebugHook;
    DwarfHooks.BeginCompUnitDebug = null;
    DwarfHooks.EndCompUnitDebug = null;
    DwarfHooks.BeginTextDebug = null;
    DwarfHooks.EndTextDebug = null;
    DwarfHooks.BeginPUDebug = [](ST *) {};
    DwarfHooks.EmitLineLabel = [](ST *, int32_t) {};
    DwarfHooks.EmitGlobalSymbolDebug = [](ST *, const char *) {};
    DwarfHooks.AddLineEntry = [](int32_t) {};
    DwarfHooks.CloseScope = null;
    DwarfHooks.EmitSourceLineEntry = [](int32_t, int) {};
    DwarfHooks.EmitLexicalBlockDIE = [](Scope_Rec *, int32_t) {};
    DwarfHooks.EndChildrenChain = null;
    DwarfHooks.EmitLabelDIE = [](ST *) {};
    DwarfHooks.IgnoreDebugEvent = null;
    DwarfHooks.EmitScopeImportsOnce = [](TY *) {};
    DwarfHooks.EmitPendingTypeDIEs = null;
    DwarfHooks.QueueOutermostTypeDIE = [](TY *) {};
    DwarfHooks.ScopeChangeDebug = [](const CGINS *) {};
    // Without this return the working routines below would replace the empty ones.
    return;
  }
  DwarfHooks.BeginCompUnitDebug = BeginCompUnitDebug;
  DwarfHooks.EndCompUnitDebug = EndCompUnitDebug;
  DwarfHooks.BeginTextDebug = BeginTextDebug;
  DwarfHooks.EndTextDebug = EndTextDebug;
  DwarfHooks.BeginPUDebug = BeginPUDebug;
  DwarfHooks.EmitLineLabel = EmitLineLabel;
  DwarfHooks.EmitGlobalSymbolDebug = EmitGlobalSymbolDebug;
  DwarfHooks.AddLineEntry = AddLineEntry;
  DwarfHooks.CloseScope = CloseScope;
  DwarfHooks.EmitSourceLineEntry = EmitSourceLineEntry;
  DwarfHooks.EmitLexicalBlockDIE = EmitLexicalBlockDIE;
  DwarfHooks.EndChildrenChain = EndChildrenChain;
  DwarfHooks.EmitLabelDIE = EmitLabelDIE;
  DwarfHooks.IgnoreDebugEvent = NullDebugHook;
  DwarfHooks.EmitScopeImportsOnce = EmitScopeImportsOnce;
  DwarfHooks.EmitPendingTypeDIEs = EmitPendingTypeDIEs;
  DwarfHooks.QueueOutermostTypeDIE = QueueOutermostTypeDIE;
  DwarfHooks.ScopeChangeDebug = ScopeChangeDebug;
}

// Clears the settings and the table as well, so SetupDwarfHooks must run again before the hooks
// are used.
void Reset_Dwarf_Writer() {
  Reset_Debug_Records();
  Reset_Units();
  Reset_Line_State();
  Reset_Type_Queues();
  Reset_Scope_State();
  Reset_Abstract_Instances();
  Reset_Location_Lists(true);
  Dr = Dw_Routine{};
  Dw = Dwarf_Settings{};
  DwarfHooks = Dwarf_Hooks{};
  unit_made = false;
}
