#include "assembler/asm_stmt.h"

#include <cstring>

#include "assembler/asm_cond.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_hooks.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_options.h"
#include "assembler/asm_section.h"
#include "assembler/asm_symdir.h"

namespace daro {

NameEntry* g_last_defined_label;

namespace {

void SelectNamed(const char* text, bool readonly_when_new) {
  AsmName* name = NametabInternString(text);
  if (CoreSelectSection(name) && readonly_when_new) g_current_section->flags |= SECT_READONLY;
}

// The operation for a name that is not in the table: a suffix operation
// written with its suffix (".dc.b") is found by the part before a '.'.
NameEntry* FindSuffixOp(AsmName* name, char* name_start) {
  for (uint32_t i = name->len; i-- > 1;) {
    if (name->text[i] != '.') continue;
    NameEntry* op = NametabFindOp(NametabIntern(i, name->text));
    if (op && op->kind == kNameOperation && (op->op_flags & kOpSuffix)) {
      g_cursor = name_start + i;
      return op;
    }
  }
  return nullptr;
}

void DefinePending(AsmName* label) {
  if (label) CoreDefineLabel(label);
}

}  // namespace

uint32_t CoreOpAlignment(const NameEntry* op) {
  uint32_t f = op->op_flags;
  if (f & kOpAlign2) return 2;
  if (f & kOpAlign4) return 4;
  if (f & kOpAlign8) return 8;
  if (f & kOpAlign16) return 16;
  return 1;
}

void CoreProcessStatement() {
  g_last_defined_label = nullptr;
  ExpResetPool();
  g_cursor = g_statement;
  SkipBlank();
  AsmName* label = nullptr;
  bool active = CoreActive();
  char c = *g_cursor;

  if (IsIdStart(c)) {
    char* start = g_cursor;
    char* p = start + 1;
    while (IsIdChar(*p)) ++p;
    while (*p == ' ') ++p;
    if (*p == ':') {
      label = NametabLexName();
      if (*g_cursor != ':') AsmInternalCheck("asm_stmt.cpp", __LINE__);
      ++g_cursor;
      SkipBlank();
      if (!IsIdStart(*g_cursor)) {
        if (active) DefinePending(label);
        goto end_check;
      }
    } else if (*p == '=' ) {
      if (!active) return;
      AsmName* name = NametabLexName();
      if (*g_cursor != '=') AsmInternalCheck("asm_stmt.cpp", __LINE__);
      ++g_cursor;
      SkipBlank();
      CoreAssignSymbol(NametabLookupName(name));
      return;
    } else if (start[0] == '.' && start[1] == 'y' && g_asm_hooks.compressed_dwarf) {
      if (!active) return;
      g_cursor = start + 2;
      g_asm_hooks.compressed_dwarf();
      return;
    }
  } else if (IsDigit(c)) {
    if (!active) return;
    char* start = g_cursor;
    while (IsDigit(*g_cursor)) ++g_cursor;
    if (*g_cursor != ':') AsmError("Syntax Error");
    label = CoreLocalLabelName(start, unsigned(g_cursor - start));
    ++g_cursor;
    SkipBlank();
    if (!IsIdStart(*g_cursor)) {
      DefinePending(label);
      goto end_check;
    }
  } else {
    AsmError("Syntax Error");
  }

  {
    // The operation.
    char* name_start = g_cursor;
    AsmName* opname = NametabLexNameFolded();
    NameEntry* op = NametabFindOp(opname);
    if (!op) {
      if (NameEntry* sop = FindSuffixOp(opname, name_start)) op = sop;
    }
    if (op && op->kind == kNameOperation) {
      if ((op->op_flags & kOpMicrocoded) && g_asm_options.warn_microcoded)
        AsmWarning("use of micro-coded instruction.");
      // Suffix.
      const char* suffix = nullptr;
      if ((op->op_flags & kOpSuffix) && *g_cursor == '.') {
        char* s = g_cursor + 1;
        char* e = s;
        while (*e && *e != ' ') ++e;
        if (*e == ' ') {
          *e = 0;
          g_cursor = e + 1;
        } else {
          g_cursor = e;
        }
        suffix = s;
        SkipBlank();
      } else {
        SkipBlank();
      }
      if (!active && !(op->op_flags & kOpWhileSkipping)) return;
      // Alignment before the operation.
      uint32_t boundary = CoreOpAlignment(op);
      if (boundary > 1) {
        CoreRaiseAlignment(g_current_section, boundary);
        uint32_t pad = (boundary - g_current_section->size) & (boundary - 1);
        if (pad) {
          while (pad--) CoreEmitByte(0);
          CoreUpdateLabel();
        }
      }
      if (op->op_flags & kOpLabelArg) {
        NameEntry* le = label ? NametabLookupName(label) : nullptr;
        op->handler(suffix, le, 0);
      } else {
        if (active) DefinePending(label);
        op->handler(suffix, nullptr, (op->op_flags & kOpExtra) ? op->op_extra : 0);
      }
    } else {
      NameEntry* macro = op ? nullptr : NametabFindInScopes(opname);
      if (macro && macro->kind == kNameMacro && g_asm_hooks.macro_expand) {
        // A call in a block that is not assembled is not expanded: a macro
        // that calls itself under a condition would otherwise never end.
        if (!active) return;
        DefinePending(label);
        g_asm_hooks.macro_expand(macro);
      } else {
        if (!active) return;
        DefinePending(label);
        AsmError("Unrecognised opcode \"%s\"", opname->text);
      }
    }
  }

end_check:
  SkipBlank();
  if (*g_cursor) AsmError("Unexpected text at end of line");
}

NameEntry* CoreDefineLabel(AsmName* name) {
  NameEntry* e = NametabLookupName(name);
  if (e->kind == kNameRegister) {
    // A label named like a register: a new global entry hides the register.
    e = NametabNewEntry(name, &g_global_scope);
  }
  if (e->kind != kNameUndefined && e->kind != kNameExternal)
    AsmError("Label %s multiply defined", name->text);
  if (e->kind == kNameExternal && e->section && e->section != g_current_section)
    AsmWarning("Symbol %s previously assumed to be in section %s", name->text,
               SectionName(e->section));
  e->kind = kNameLabel;
  e->offset = g_current_section->size;
  e->section = g_current_section;
  g_last_defined_label = e;
  return e;
}

NameEntry* CoreDefineLabelAlt(AsmName* name) {
  NameEntry* e = NametabLookupName(name);
  if (e->kind != kNameUndefined && e->kind != kNameExternal)
    AsmError("Label %s multiply defined", name->text);
  if (e->kind == kNameExternal && e->section && e->section != g_current_section)
    AsmWarning("Symbol %s previously assumed to be in section %s", name->text,
               SectionName(e->section));
  e->kind = kNameLabel;
  e->offset = g_current_section->size;
  e->section = g_current_section;
  return e;
}

void CoreUpdateLabel() {
  if (g_last_defined_label) {
    g_last_defined_label->section = g_current_section;
    g_last_defined_label->offset = g_current_section->size;
  }
  if (g_asm_options.debug_level && g_asm_hooks.dbg_line_update) g_asm_hooks.dbg_line_update();
}

void CoreSelectText(const char*, NameEntry*, uint32_t) { SelectNamed(".text", false); }
void CoreSelectData(const char*, NameEntry*, uint32_t) { SelectNamed(".data", false); }
void CoreSelectRodata(const char*, NameEntry*, uint32_t) { SelectNamed(".rodata", true); }

void CorePrevious(const char*, NameEntry*, uint32_t) {
  if (!g_previous_section) AsmError("No previous section for \".previous\" directive");
  g_current_section = g_previous_section;
  g_previous_section = nullptr;
}

void CoreSectionDirective(const char* suffix, NameEntry* label, uint32_t extra) {
  g_previous_section = g_current_section;
  SectParseSection(suffix, label, extra);
}

void CoreIgnoreLine(const char*, NameEntry*, uint32_t) { CoreDropStatement(); }

}  // namespace daro
