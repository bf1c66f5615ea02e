// What the back end hands to the DWARF 2 debug-information writer: the
// entries of types and symbols it must describe, and the hooks it calls
// while source text is written.
#pragma once

struct ST;
struct TY;

struct Dwarf_Hooks {
  // The next line's text (its first non-blank character), its length and
  // the kind 4, once per line of multi-line text written to the output.
  void (*emit_source_line_entry)(const char *text, int length, int kind);
  void (*emit_owner_die_once)(void *owner, void *same_owner);
};
// Empty while debug output is off.
extern Dwarf_Hooks DwarfHooks;

// The TY's entry when it is needed and not yet written.
void EmitNeededTypeDIE(TY *ty);
// The same for typedef TYs, after their targets.
void EmitNeededMemberTypeDIE(TY *ty);
// The entry of a variable, parameter or routine under the name.
void EmitSymbolDIE(ST *st, const char *name);
void EmitEnclosingScopeDIEs(void *scope_record);
void MarkEnclosingScopesUsed(void *scope_record);
