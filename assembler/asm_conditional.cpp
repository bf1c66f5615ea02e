#include "assembler/asm_conditional.h"

#include <climits>
#include <cstring>

#include "assembler/asm_cond.h"
#include "assembler/asm_expr.h"
#include "assembler/asm_input.h"
#include "assembler/asm_macro.h"
#include "assembler/asm_main.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_options.h"
#include "assembler/asm_pool.h"
#include "assembler/cia_ring.h"

namespace daro {

AsmLoop* g_loop_top;

namespace {

[[noreturn]] void Internal(int line) { AsmInternalCheck("asm_conditional.cpp", line); }

// ---------------------------------------------------------------------------
// Conditions.

// While lines are skipped an opening directive only tracks the nesting.
bool SkipWhileInactive(int kind) {
  if (CoreActive()) return false;
  CorePushBlock(kind, false);
  CoreDropStatement();
  return true;
}

// Values are compared as signed 32-bit numbers (".iflt 0xFFFFFFFF" holds);
// a value wider than 32 bits is refused rather than cut to its low bits.
void IfConstant(bool (*test)(int32_t)) {
  if (SkipWhileInactive(kBlockIf)) return;
  const int32_t v = ExpGetConstInt();
  CorePushBlock(kBlockIf, test(v));
}

#define IF_HANDLER(name, expr)                                \
  void name(const char*, NameEntry*, uint32_t) {              \
    IfConstant([](int32_t v) { return expr; });               \
  }
IF_HANDLER(IfNe, v != 0)
IF_HANDLER(IfEq, v == 0)
IF_HANDLER(IfGt, v > 0)
IF_HANDLER(IfGe, v >= 0)
IF_HANDLER(IfLt, v < 0)
IF_HANDLER(IfLe, v <= 0)
#undef IF_HANDLER

bool NameDefined() {
  if (!IsIdStart(*g_cursor)) AsmError("Illegal name specified");
  AsmName* name = NametabLexName();
  NameEntry* e = NametabFindInScopes(name);
  return e && e->kind != kNameUndefined;
}

void IfDef(const char*, NameEntry*, uint32_t) {
  if (SkipWhileInactive(kBlockIf)) return;
  CorePushBlock(kBlockIf, NameDefined());
}

void IfNotDef(const char*, NameEntry*, uint32_t) {
  if (SkipWhileInactive(kBlockIf)) return;
  CorePushBlock(kBlockIf, !NameDefined());
}

// The two strings of .ifc and its relatives: each in single quotes, or the
// first up to the comma and the second to the end of the line.
bool StringsEqual() {
  const char *a, *b;
  size_t alen, blen;
  if (*g_cursor == '\'') {
    a = ++g_cursor;
    while (*g_cursor && *g_cursor != '\'') ++g_cursor;
    if (!*g_cursor) AsmError("First string not terminated");
    alen = size_t(g_cursor - a);
    ++g_cursor;
    SkipBlank();
  } else {
    a = g_cursor;
    while (*g_cursor && *g_cursor != ',') ++g_cursor;
    if (!*g_cursor) AsmError("Second string missing");
    alen = size_t(g_cursor - a);
  }
  if (*g_cursor != ',') AsmError("Missing / misplaced comma");
  ++g_cursor;
  SkipBlank();
  if (*g_cursor == '\'') {
    b = ++g_cursor;
    while (*g_cursor && *g_cursor != '\'') ++g_cursor;
    if (!*g_cursor) AsmError("Second string not terminated");
    blen = size_t(g_cursor - b);
    ++g_cursor;
  } else {
    b = g_cursor;
    blen = std::strlen(b);
    g_cursor += blen;
  }
  return alen == blen && std::memcmp(a, b, alen) == 0;
}

void IfC(const char*, NameEntry*, uint32_t) {
  if (SkipWhileInactive(kBlockIf)) return;
  CorePushBlock(kBlockIf, StringsEqual());
}

void IfNc(const char*, NameEntry*, uint32_t) {
  if (SkipWhileInactive(kBlockIf)) return;
  CorePushBlock(kBlockIf, !StringsEqual());
}

void Else(const char* directive) {
  AsmBlock* top = g_block_top;
  if (top->kind == kBlockIf) {
    bool was_active = top->active;
    top->kind = kBlockElse;
    top->active = top->link->active && !was_active;
  } else if (top->kind == kBlockElse) {
    top->active = false;
  } else {
    CoreBlockMismatch(directive);
  }
}

void ElseDirective(const char*, NameEntry*, uint32_t) { Else(".else"); }
void ElsecDirective(const char*, NameEntry*, uint32_t) { Else(".elsec"); }

void EndIf(const char* directive) {
  int kind = g_block_top->kind;
  if (kind != kBlockIf && kind != kBlockElse) CoreBlockMismatch(directive);
  CorePopBlock();
}

void EndifDirective(const char*, NameEntry*, uint32_t) { EndIf(".endif"); }
void EndcDirective(const char*, NameEntry*, uint32_t) { EndIf(".endc"); }

// ---------------------------------------------------------------------------
// Loops.

// The next value of an .irp or .irpc loop into its parameter; false when
// the list is used up.
bool TakeValue(AsmLoop* loop) {
  if (!loop->cursor) {
    if (loop->list) AsmFree(loop->list);
    loop->list = nullptr;
    return false;
  }
  const char* p = loop->cursor;
  const char* start;
  size_t len;
  if (loop->kind == kLoopIrp) {
    while (*p == ' ') ++p;
    start = p;
    while (*p && *p != ',') ++p;
    const char* end = p;
    while (end > start && end[-1] == ' ') --end;
    len = size_t(end - start);
    loop->cursor = *p == ',' ? p + 1 : nullptr;
  } else {
    start = p;
    len = *p ? 1 : 0;
    loop->cursor = (*p && p[1]) ? p + 1 : nullptr;
  }
  NameEntry* param = loop->param;
  if (param->data) AsmFree(param->data);
  param->kind = kNameText;
  param->data = AsmStrDup(start, len);
  param->data_len = uint32_t(len);
  return true;
}

void ReptDirective(const char*, NameEntry*, uint32_t) {
  if (SkipWhileInactive(kBlockSkippedLoop)) return;
  int64_t count = ExpGetConstInRange(INT32_MIN, INT32_MAX);
  if (count < 1) {
    CorePushBlock(kBlockSkippedLoop, false);
    return;
  }
  CorePushLoop(kLoopRept);
  g_loop_top->count = count;
}

void IrpCommon(int kind) {
  if (SkipWhileInactive(kBlockSkippedLoop)) return;
  if (!IsIdStart(*g_cursor)) AsmError("Illegal name specified");
  AsmName* name = NametabLexName();
  NameEntry* existing = NametabFindInScopes(name);
  if (existing && existing->kind != kNameUndefined && existing->kind != kNameText)
    AsmError("Symbol %s is already defined", name->text);
  if (*g_cursor) {
    if (*g_cursor != ',') AsmError("Expected comma after name");
    ++g_cursor;
    SkipBlank();
  }
  size_t len = std::strlen(g_cursor);
  char* list = AsmStrDup(g_cursor, len);
  g_cursor += len;
  // The parameter lives in a scope of its own for the loop: the name means
  // the loop's values only inside it, and an enclosing loop of the same
  // name gets its own back afterwards.
  NameScope* scope = NametabNewScopeOf(kScopeMacroParams, 1, g_current_scope);
  NameEntry* param = NametabNewEntry(name, scope);
  param->kind = kNameText;
  g_current_scope = scope;
  CorePushLoop(kind);
  g_loop_top->param = param;
  g_loop_top->list = list;
  g_loop_top->cursor = list;
  TakeValue(g_loop_top);
}

void IrpDirective(const char*, NameEntry*, uint32_t) { IrpCommon(kLoopIrp); }
void IrpcDirective(const char*, NameEntry*, uint32_t) { IrpCommon(kLoopIrpc); }

void EndrDirective(const char*, NameEntry*, uint32_t) {
  if (!CoreActive()) {
    if (g_block_top->kind != kBlockSkippedLoop) CoreBlockMismatch(".endr");
    CorePopBlock();
    return;
  }
  AsmLoop* loop = g_loop_top;
  if (!loop) AsmError("Unexpected %s", ".endr");
  bool again;
  if (loop->kind == kLoopRept) again = --loop->count > 0;
  else again = TakeValue(loop);
  if (again) CoreRestartLoop();
  else CorePopLoop();
}

}  // namespace

void CoreBlockMismatch(const char* directive) {
  AsmBlock* top = g_block_top;
  if (top->kind == kBlockBottom) AsmError("Unexpected %s", directive);
  AsmError("Expecting %s to match directive at %s(%d) but found %s",
           top->kind == kBlockSkippedLoop ? ".endr" : ".else or .endif",
           top->file ? top->file->text : "", top->line, directive);
}

namespace {

void OpenLoopAtEnd(void*) {
  AsmLoop* loop = g_loop_top;
  AsmError("Expecting %s to match loop starting at %s(%d) but found %s", ".endr",
           loop->file ? loop->file->text : "", loop->line, "end of file");
}

void OpenBlockAtEnd(void*) { CoreBlockMismatch("end of file"); }

}  // namespace

void CoreCheckClosedAtEnd() {
  if (g_loop_top) AsmTryCall(OpenLoopAtEnd, nullptr);
  if (g_block_top && g_block_top->kind != kBlockBottom) AsmTryCall(OpenBlockAtEnd, nullptr);
}

void CoreRestoreBlocks(AsmBlock* snapshot) { CoreSetBlocks(snapshot); }

void CoreRestoreSources(InputFrame* snapshot) { CoreSetSources(snapshot); }

void CorePushLoop(int kind) {
  // The body is read again from its text at every pass; text of the
  // compiler's line ring is kept from here on: the text being read, or the
  // ring text that include files and macro expansions return to (a body
  // may run on past their end).
  if (g_asm_options.input_from_compiler)
    CiaRetainText(g_input_top ? &g_input_top->bottom->saved_cursor : &g_line_cursor);
  auto* loop = static_cast<AsmLoop*>(AsmNewZero(sizeof(AsmLoop)));
  loop->kind = kind;
  loop->link = g_loop_top;
  loop->sources = g_input_top;
  CoreHoldSources(loop->sources);
  loop->macro = MacroCurrentArgs();
  loop->scopes = g_current_scope;
  loop->blocks = g_block_top;
  CoreHoldBlocks(loop->blocks);
  loop->resume = g_line_cursor;
  loop->file = g_current_file;
  loop->line = g_current_line;
  g_loop_top = loop;
}

void CoreRestartLoop() {
  AsmLoop* loop = g_loop_top;
  if (!loop) Internal(__LINE__);
  CoreRestoreSources(loop->sources);
  g_current_scope = loop->scopes;
  MacroSetCurrentArgs(loop->macro);
  CoreRestoreBlocks(loop->blocks);
  g_line_cursor = loop->resume;
  g_current_file = loop->file;
  g_current_line = loop->line;
}

void CorePopLoop() {
  AsmLoop* loop = g_loop_top;
  if (!loop) Internal(__LINE__);
  g_loop_top = loop->link;
  if (NameEntry* param = loop->param) {
    if (param->data) AsmFree(param->data);
    param->data = nullptr;
    param->data_len = 0;
    // The parameter's scope leaves the chain, unless a macro expansion that
    // the loop began in has ended since and taken it along.
    if (g_current_scope == loop->scopes) g_current_scope = loop->scopes->outer;
  }
  CoreReleaseSources(loop->sources);
  CoreReleaseBlocks(loop->blocks);
  if (loop->list) AsmFree(loop->list);
  AsmFree(loop);
}

void CondRegisterDirectives() {
  struct Row {
    const char* name;
    AsmOpHandler handler;
  };
  static const Row kRows[] = {
      {".if", IfNe},         {".ifne", IfNe},       {".ifeq", IfEq},           {".ifgt", IfGt},
      {".ifge", IfGe},       {".iflt", IfLt},       {".ifle", IfLe},           {".ifdef", IfDef},
      {".ifndef", IfNotDef}, {".ifnotdef", IfNotDef}, {".ifc", IfC},           {".ifeqs", IfC},
      {".ifnc", IfNc},       {".ifnes", IfNc},      {".else", ElseDirective},  {".elsec", ElsecDirective},
      {".endif", EndifDirective}, {".endc", EndcDirective}, {".rept", ReptDirective},
      {".rep", ReptDirective}, {".irp", IrpDirective}, {".irep", IrpDirective},
      {".irpc", IrpcDirective}, {".irepc", IrpcDirective}, {".endr", EndrDirective},
  };
  for (const Row& r : kRows) NametabDefineOp(r.name, r.handler, kOpWhileSkipping);
}

void CondLoopsReset() {
  g_loop_top = nullptr;
}

}  // namespace daro
