#include "assembler/asm_macro.h"

#include <cstdio>
#include <cstring>

#include "assembler/asm_cond.h"
#include "assembler/asm_conditional.h"
#include "assembler/asm_hooks.h"
#include "assembler/asm_input.h"
#include "assembler/asm_main.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_options.h"
#include "assembler/asm_pool.h"

namespace daro {

namespace {

MacroArgs* g_current_args;
uint32_t g_expansions;

// The body being captured (pool memory, grown as needed).
char* g_capture;
size_t g_capture_len;
size_t g_capture_cap;

[[noreturn]] void Internal(int line) { AsmInternalCheck("asm_macro.cpp", line); }

void CaptureAppend(const char* text, size_t n) {
  if (g_capture_len + n + 1 > g_capture_cap) {
    size_t cap = g_capture_cap ? g_capture_cap : 1024;
    while (cap < g_capture_len + n + 1) cap *= 2;
    auto* bigger = static_cast<char*>(AsmNew(cap));
    if (g_capture_len) std::memcpy(bigger, g_capture, g_capture_len);
    if (g_capture) AsmFree(g_capture);
    g_capture = bigger;
    g_capture_cap = cap;
  }
  std::memcpy(g_capture + g_capture_len, text, n);
  g_capture_len += n;
  g_capture[g_capture_len] = 0;
}

// Whether a statement text starts with a directive name that is not
// followed by an identifier character.
bool StartsWithDirective(const char* p, const char* lower, const char* upper) {
  size_t n = std::strlen(lower);
  if (std::strncmp(p, lower, n) != 0 && !(upper && std::strncmp(p, upper, n) == 0)) return false;
  return !IsIdChar(p[n]);
}

// +1 for a statement that opens a definition, -1 for one that closes it.
int NestingChange(const char* p) {
  while (*p == ' ') ++p;
  if (StartsWithDirective(p, ".macro", ".MACRO")) return 1;
  if (StartsWithDirective(p, ".endm", ".ENDM")) return -1;
  // After a label only the lower-case spellings count.
  const char* q = p;
  while (*q && *q != ' ' && *q != ':') ++q;
  if (*q != ':' || q == p) return 0;
  ++q;
  while (*q == ' ') ++q;
  if (StartsWithDirective(q, ".macro", nullptr)) return 1;
  if (StartsWithDirective(q, ".endm", nullptr)) return -1;
  return 0;
}

// The frame data of one expansion.
struct ExpansionData {
  MacroArgs* args;
  MacroArgs* outer_args;
  NameScope* saved_scope;
  AsmBlock* blocks;     // the block stack at the call (held)
  AsmLoop* loops;       // the loop stack at the call
};

void ReleaseExpansion(InputFrame* frame) {
  auto* d = static_cast<ExpansionData*>(frame->data);
  if (!d) return;
  MacroFreeArgs(d->args);
  CoreReleaseBlocks(d->blocks);
  AsmFree(d);
  frame->data = nullptr;
}

// Leaves the innermost expansion: include files opened inside it first,
// then the expansion's frame, which restores the call site.
void EndExpansion(bool early) {
  while (g_input_top && g_input_top->kind == kFrameInclude) CorePopInclude();
  InputFrame* f = g_input_top;
  if (!f || f->kind != kFrameMacro || !f->data) Internal(__LINE__);
  auto* d = static_cast<ExpansionData*>(f->data);
  if (early) {
    // Conditional blocks and loops opened inside the body and still open
    // end with it; otherwise they would swallow the statements after the
    // call.
    while (g_loop_top != d->loops && g_loop_top) CorePopLoop();
    CoreRestoreBlocks(d->blocks);
  }
  g_current_args = d->outer_args;
  g_current_scope = d->saved_scope;
  CorePopInclude();
}

void EndmDirective(const char*, NameEntry*, uint32_t) {
  if (!g_current_args) {
    if (CoreActive()) AsmError("Not legal outside macro expansion");
    return;
  }
  EndExpansion(false);
}

void ExitmDirective(const char*, NameEntry*, uint32_t) {
  // A .exitm in lines that are skipped does not end the expansion.
  if (!CoreActive()) return;
  if (!g_current_args) AsmError("Not legal outside macro expansion");
  EndExpansion(true);
}

MacroRecord* g_defining;   // the macro whose header is being read

// The name and the parameter list of a definition.
void ReadHeader(void* arg) {
  if (!IsIdStart(*g_cursor)) AsmError("Illegal name specified");
  NameEntry* entry = MacroNew(NametabLexNameFolded());
  g_defining = static_cast<MacroRecord*>(entry->data);
  g_defining->file = g_current_file;
  g_defining->line = g_current_line;
  uint32_t index = 1;
  while (*g_cursor) {
    if (*g_cursor == ',') {
      // A comma where a parameter should begin skips an argument number.
      ++index;
      ++g_cursor;
      SkipBlank();
      continue;
    }
    if (!IsIdStart(*g_cursor)) AsmError("Illegal name specified");
    AsmName* name = NametabLexName();
    AsmName* def = NametabIntern(0, "");
    if (*g_cursor == '=') {
      const char* s = ++g_cursor;
      while (*g_cursor && *g_cursor != ' ' && *g_cursor != ',') ++g_cursor;
      def = NametabIntern(size_t(g_cursor - s), s);
      SkipBlank();
    }
    MacroAddParam(name, def, index, g_defining);
    ++index;
    if (*g_cursor == ',') {
      ++g_cursor;
      SkipBlank();
    }
  }
  *static_cast<NameEntry**>(arg) = entry;
}

void MacroDirective(const char*, NameEntry*, uint32_t) {
  int line = g_current_line;
  if (!CoreActive()) {
    // The body is passed over without a definition.
    CoreDropStatement();
    MacroSkipBody(line, false);
    return;
  }
  NameEntry* entry = nullptr;
  g_defining = nullptr;
  bool ok = AsmTryCall(ReadHeader, &entry);
  // The body is passed over also when the header was wrong, so that its
  // lines are not assembled on their own.
  CoreDropStatement();
  MacroSkipBody(line, ok);
  if (!ok) return;
  g_defining->body = AsmStrDup(g_capture, g_capture_len);
  entry->kind = kNameMacro;
  entry->data = g_defining;
  g_defining = nullptr;
}

}  // namespace

MacroArgs* MacroCurrentArgs() { return g_current_args; }
void MacroSetCurrentArgs(MacroArgs* args) { g_current_args = args; }

NameEntry* MacroNew(AsmName* name) {
  NameEntry* e = NametabLookupName(name);
  if (e->kind != kNameUndefined) AsmError("Attempt to redefine %s as a macro", name->text);
  e->data = AsmNewZero(sizeof(MacroRecord));
  return e;
}

void MacroAddParam(AsmName* name, AsmName* default_text, uint32_t index, MacroRecord* macro) {
  MacroParam** tail = &macro->params;
  for (MacroParam* p = macro->params; p; p = p->next) {
    if (p->name == name) AsmError("Parameter name %s repeated", name->text);
    tail = &p->next;
  }
  auto* p = static_cast<MacroParam*>(AsmNewZero(sizeof(MacroParam)));
  p->name = name;
  p->default_text = default_text;
  p->index = index;
  *tail = p;
}

void MacroSkipBody(int start_line, bool keep) {
  AsmName* start_file = g_current_file;
  g_capture_len = 0;
  if (g_capture) g_capture[0] = 0;
  int depth = 1;
  for (;;) {
    if (*g_line_cursor == 0 && !g_input_top) {
      const char* text = nullptr;
      if (g_asm_options.input_from_compiler && g_asm_hooks.ring_read_line) text = g_asm_hooks.ring_read_line();
      if (!text) {
        if (g_asm_options.input_from_compiler) g_end_of_input = true;
        g_statement[0] = 0;
        g_current_line = start_line;
        g_current_file = start_file;
        AsmError("Unexpected end of file search for end of macro definition");
      }
      g_line_cursor = text;
      continue;
    }
    const char* start = g_line_cursor;
    CoreReadFileLine(false);
    if (keep) CaptureAppend(start, size_t(g_line_cursor - start));
    depth += NestingChange(g_statement);
    if (depth == 0) break;
  }
  g_statement[0] = 0;
}

void MacroSetArg(MacroArgs* args, uint32_t index, const char* text, size_t len) {
  if (index >= args->count) {
    uint32_t count = index + 4;
    auto** slots = static_cast<char**>(AsmNewZero(sizeof(char*) * count));
    auto* lengths = static_cast<size_t*>(AsmNewZero(sizeof(size_t) * count));
    if (args->count) {
      std::memcpy(slots, args->slots, sizeof(char*) * args->count);
      std::memcpy(lengths, args->lengths, sizeof(size_t) * args->count);
      AsmFree(args->slots);
      AsmFree(args->lengths);
    }
    args->slots = slots;
    args->lengths = lengths;
    args->count = count;
  }
  if (args->slots[index]) AsmFree(args->slots[index]);
  args->slots[index] = AsmStrDup(text, len);
  args->lengths[index] = len;
}

void MacroFreeArgs(MacroArgs* args) {
  if (!args) return;
  for (uint32_t i = 0; i < args->count; ++i)
    if (args->slots[i]) AsmFree(args->slots[i]);
  if (args->count) {
    AsmFree(args->slots);
    AsmFree(args->lengths);
  }
  AsmFree(args);
}

void MacroExpand(NameEntry* entry) {
  if (g_input_top && g_input_top->macro_depth >= kMacroNestingLimit)
    AsmFatal("Macro calls nested too deeply (more than %d levels)", kMacroNestingLimit);
  auto* macro = static_cast<MacroRecord*>(entry->data);
  NameScope* scope = NametabNewScopeOf(kScopeMacroParams, 32, g_current_scope);
  auto* args = static_cast<MacroArgs*>(AsmNewZero(sizeof(MacroArgs)));
  args->expansion = ++g_expansions;
  args->outer = g_current_args;
  MacroSetArg(args, 0, "", 0);
  for (MacroParam* p = macro->params; p; p = p->next) {
    NameEntry* e = NametabNewEntry(p->name, scope);
    e->kind = kNameMacroParam;
    e->data_len = p->index;
    MacroSetArg(args, p->index, p->default_text->text, p->default_text->len);
  }
  // The arguments, named or by position.
  bool named = false, positional = false;
  uint32_t position = 1;
  while (*g_cursor) {
    NameEntry* param = nullptr;
    if (IsIdStart(*g_cursor)) {
      char* p = g_cursor + 1;
      while (IsIdChar(*p)) ++p;
      char* q = p;
      if (*q == ' ') ++q;
      if (*q == '=') {
        NameEntry* e = NametabScopeFind(scope, NametabIntern(size_t(p - g_cursor), g_cursor));
        if (e && e->kind == kNameMacroParam) {
          param = e;
          g_cursor = q + 1;
          SkipBlank();
        }
      }
    }
    if (param) {
      if (positional) AsmError("If any parameters are named then all must be");
      named = true;
      char* s = g_cursor;
      while (*g_cursor && *g_cursor != ',') ++g_cursor;
      char* e = g_cursor;
      while (e > s && e[-1] == ' ') --e;
      MacroSetArg(args, param->data_len, s, size_t(e - s));
    } else if (*g_cursor != ',') {
      if (named) AsmError("If any parameters are named then all must be");
      positional = true;
      char* s = g_cursor;
      char* e;
      if (*g_cursor == '"') {
        ++g_cursor;
        while (*g_cursor && *g_cursor != '"') ++g_cursor;
        if (!*g_cursor) AsmError("No matching quote");
        e = ++g_cursor;
      } else {
        while (*g_cursor && *g_cursor != ',') ++g_cursor;
        e = g_cursor;
        while (e > s && e[-1] == ' ') --e;
      }
      MacroSetArg(args, position, s, size_t(e - s));
    }
    SkipBlank();
    if (*g_cursor == ',') {
      ++g_cursor;
      SkipBlank();
    }
    ++position;
  }

  auto* data = static_cast<ExpansionData*>(AsmNewZero(sizeof(ExpansionData)));
  data->args = args;
  data->outer_args = g_current_args;
  data->saved_scope = g_current_scope;
  data->blocks = g_block_top;
  CoreHoldBlocks(data->blocks);
  data->loops = g_loop_top;
  InputFrame* frame = CorePushInputFrame(kFrameMacro);
  frame->data = data;
  frame->release = ReleaseExpansion;
  g_line_cursor = macro->body;
  g_current_file = macro->file;
  g_current_line = macro->line;
  g_current_args = args;
  g_current_scope = scope;
}

bool CoreSubstituteArg(char** out) {
  const char* p = g_line_cursor + 1;
  if (IsIdStart(*p)) {
    const char* s = p;
    while (IsIdChar(*p) && *p != '.') ++p;
    NameEntry* e = NametabFindInScopes(NametabIntern(size_t(p - s), s));
    if (e && e->kind == kNameMacroParam) {
      MacroArgs* a = g_current_args;
      uint32_t i = e->data_len;
      if (a && i < a->count && a->slots[i]) *out = CoreAppendBytes(*out, a->slots[i], a->lengths[i]);
      g_line_cursor = p;
      return true;
    }
    if (e && e->kind == kNameText) {
      if (e->data_len) *out = CoreAppendBytes(*out, static_cast<const char*>(e->data), e->data_len);
      g_line_cursor = p;
      return true;
    }
    return false;
  }
  MacroArgs* a = g_current_args;
  if (!a) return false;
  if (*p >= '0' && *p <= '9') {
    uint64_t n = 0;
    while (*p >= '0' && *p <= '9') {
      if (n < 0x100000000ull) n = n * 10 + uint64_t(*p - '0');
      ++p;
    }
    if (n < a->count && a->slots[n]) *out = CoreAppendBytes(*out, a->slots[n], a->lengths[n]);
    g_line_cursor = p;
    return true;
  }
  if (*p == '@') {
    char number[16];
    int len = std::snprintf(number, sizeof number, "%u", a->expansion);
    *out = CoreAppendBytes(*out, number, size_t(len));
    g_line_cursor = p + 1;
    return true;
  }
  return false;
}

void MacroRegisterDirectives() {
  NametabDefineOp(".macro", MacroDirective, kOpWhileSkipping);
  NametabDefineOp(".endm", EndmDirective, kOpWhileSkipping);
  NametabDefineOp(".exitm", ExitmDirective, kOpWhileSkipping);
  NametabDefineOp(".mexit", ExitmDirective, kOpWhileSkipping);
}

void MacroReset() {
  g_current_args = nullptr;
  g_expansions = 0;
  g_capture = nullptr;
  g_capture_len = g_capture_cap = 0;
  g_defining = nullptr;
}

}  // namespace daro
