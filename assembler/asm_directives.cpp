#include "assembler/asm_directives.h"

#include <cstdio>
#include <cstring>

#include "assembler/asm_data.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_options.h"
#include "assembler/asm_pool.h"
#include "assembler/asm_section.h"
#include "assembler/asm_stmt.h"
#include "assembler/asm_symdir.h"

namespace daro {

AsmName* g_source_file_name;

namespace {

#define ASM_HANDLER(name) void name(const char* suffix, NameEntry* label, uint32_t extra);
ASM_HANDLER(GnuAbortDirective)
ASM_HANDLER(GnuEndDirective)
ASM_HANDLER(GnuErrDirective)
ASM_HANDLER(GnuFailDirective)
ASM_HANDLER(GnuFileDirective)
ASM_HANDLER(GnuIncludeDirective)
ASM_HANDLER(GnuLinkonceDirective)
ASM_HANDLER(GnuPrintDirective)
ASM_HANDLER(GnuPurgemDirective)
#undef ASM_HANDLER

enum DirectiveGroup { GNU, VEXA, EXTRA, SECT, CORE };

struct DirectiveRow {
  DirectiveGroup group;
  const char* name;
  AsmOpHandler handler;
  uint32_t flags;
};

const DirectiveRow kDirectives[] = {
#define ASM_DIRECTIVE(group, name, handler, flags) {group, name, handler, flags},
#include "assembler/asm_directives.def"
#undef ASM_DIRECTIVE
};

void RegisterGroup(DirectiveGroup group) {
  for (const DirectiveRow& row : kDirectives)
    if (row.group == group) NametabDefineOp(row.name, row.handler, row.flags);
}

void PipeRefusal(const char*, NameEntry*, uint32_t) {
  AsmFatal("Line %d contains a directive that is unsupported in pipe mode", g_current_line);
}

// A quoted file-name operand; a backslash skips the character after it and
// the name is taken as written.
void QuotedName(const char** start, size_t* len) {
  if (*g_cursor != '"') AsmError("Include file name must be a quoted string");
  const char* s = ++g_cursor;
  while (*g_cursor && *g_cursor != '"') {
    if (*g_cursor == '\\' && g_cursor[1]) ++g_cursor;
    ++g_cursor;
  }
  if (*g_cursor != '"') AsmError("Missing closing quote");
  *start = s;
  *len = size_t(g_cursor - s);
  ++g_cursor;
  SkipBlank();
}

void GnuAbortDirective(const char*, NameEntry*, uint32_t) { AsmFatal("ABORT directive"); }
void GnuEndDirective(const char*, NameEntry*, uint32_t) {
  // The compiler's text never ends here: from an asm statement, .end would
  // drop the rest of the routine and every routine after it.
  if (g_asm_options.input_from_compiler) AsmError(".end in compiler output would drop the code after it");
  g_end_of_input = true;
}
void GnuErrDirective(const char*, NameEntry*, uint32_t) { AsmError(".err directive"); }
void GnuLinkonceDirective(const char*, NameEntry*, uint32_t) { AsmError(".linkonce not supported"); }

void GnuFailDirective(const char*, NameEntry*, uint32_t) {
  int32_t n = ExpGetConstInt();
  if (n >= 500) AsmWarning(".fail %d", n);
  else AsmError(".fail %d", n);
}

void GnuFileDirective(const char*, NameEntry*, uint32_t) {
  // The name may be of any length; it is decoded into pool memory.
  bool quoted = *g_cursor == '"';
  if (quoted) ++g_cursor;
  size_t room = std::strlen(g_cursor) + 1;
  auto* name = static_cast<char*>(AsmNew(room));
  size_t n = 0;
  while (*g_cursor && !(quoted && *g_cursor == '"')) {
    if (*g_cursor == '\\' && g_cursor[1]) {
      ++g_cursor;
      name[n++] = char(GnuStringEscape());
    } else {
      name[n++] = *g_cursor++;
    }
  }
  if (quoted && *g_cursor == '"') ++g_cursor;
  name[n] = 0;
  g_source_file_name = NametabIntern(n, name);
  AsmFree(name);
  SkipBlank();
}

void GnuIncludeDirective(const char*, NameEntry*, uint32_t) {
  const char* name;
  size_t len;
  QuotedName(&name, &len);
  CoreIncludeFile(name, len);
}

void GnuPrintDirective(const char*, NameEntry*, uint32_t) {
  if (*g_cursor != '"') AsmError("Expecting quoted string");
  const char* s = ++g_cursor;
  while (*g_cursor && *g_cursor != '"') ++g_cursor;
  if (*g_cursor != '"') AsmError("Unterminated string");
  std::fwrite(s, 1, size_t(g_cursor - s), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  ++g_cursor;
  SkipBlank();
}

void GnuPurgemDirective(const char*, NameEntry*, uint32_t) {
  if (!IsIdStart(*g_cursor)) AsmError("Illegal name specified");
  AsmName* name = NametabLexName();
  NameEntry* e = NametabFindInScopes(name);
  if (!e || e->kind != kNameMacro) AsmError("%s is not a macro", name->text);
  e->kind = kNameUndefined;
}

}  // namespace

void GnuRegisterDirectives() {
  RegisterGroup(GNU);
  if (g_asm_options.vexa_extensions) {
    RegisterGroup(VEXA);
    CoreCreateRsCounter();
  }
}

void GnuRegisterExtraDirectives() { RegisterGroup(EXTRA); }
void SectRegisterDirectives() { RegisterGroup(SECT); }

void CoreRegisterDirectives() {
  SectRegisterDirectives();
  RegisterGroup(CORE);
}

void AsmRegisterPipeRefusals() {
  static const char* const kRefused[] = {".endm", ".endr", ".exitm", ".include", ".irep", ".irepc",
                                         ".irp", ".irpc", ".macro", ".rep", ".rept"};
  for (const char* name : kRefused) NametabDefineOp(name, PipeRefusal, 0);
}

void DirectivesReset() { g_source_file_name = nullptr; }

}  // namespace daro
