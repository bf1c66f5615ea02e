#include "assembler/asm_msg.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "assembler/asm_hooks.h"
#include "assembler/asm_input.h"
#include "assembler/asm_main.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_options.h"

namespace daro {

AsmErrorContext* g_asm_error_context;
AsmErrorContext* g_asm_exit_context;
int g_asm_exit_code;

namespace {

struct MessageRow {
  const char* english;
  const char* japanese;
};

const MessageRow kMessages[] = {
#define ASM_MESSAGE(english, japanese) {english, japanese},
#include "assembler/asm_messages.def"
#undef ASM_MESSAGE
};

int g_errors;
int g_warnings;
int g_highest;
bool g_reading_phase;
int g_language;
FILE* g_capture;
FILE* g_log;

}  // namespace

FILE* AsmMessageStream() {
  if (g_capture) return g_capture;
  return g_asm_options.message_stream ? g_asm_options.message_stream : stderr;
}

void AsmUseStdout() { g_asm_options.message_stream = stdout; }
void AsmSetMessageCapture(FILE* stream) { g_capture = stream; }
int AsmErrorCount() { return g_errors; }
int AsmWarningCount() { return g_warnings; }
int AsmHighestSeverity() { return g_highest; }
void AsmSetReadingPhase(bool on) { g_reading_phase = on; }

void AsmMsgReset() {
  g_errors = 0;
  g_warnings = 0;
  g_highest = 0;
  g_reading_phase = true;
}

void AsmPrintPosition() {
  FILE* out = AsmMessageStream();
  const char* file = nullptr;
  int line = 0;
  if (g_asm_hooks.src_pos_from_debug && g_asm_hooks.src_pos_from_debug(&file, &line)) {
    std::fprintf(out, "%s(%d", file, line);
  } else if (g_current_file) {
    std::fprintf(out, "%s(%d", g_current_file->text, g_current_line);
  } else {
    std::fputs("(COMMAND LINE", out);
  }
}

void AsmPrintMessage(int severity, const char* fmt, va_list args) {
  if (severity > g_highest) g_highest = severity;
  FILE* out = AsmMessageStream();
  AsmPrintPosition();
  std::fprintf(out, ") : %s: ", severity == kAsmWarning ? "warning" : "error");
  std::vfprintf(out, HostTranslateMessage(fmt), args);
  if (g_reading_phase && g_statement && g_statement[0]) std::fprintf(out, ", \"%s\"", g_statement);
  std::fputc('\n', out);
  // Name the macro calls that led here, innermost first. Of a deep nest
  // only the innermost and the outermost calls are named.
  constexpr int kShown = 10;
  int calls = g_input_top ? g_input_top->macro_depth : 0;
  for (InputFrame* f = g_input_top; f; f = f->outer) {
    if (f->kind != kFrameMacro) continue;
    int level = f->macro_depth;   // the outermost call is level 1
    if (level <= calls - kShown && level > kShown) {
      if (level == calls - kShown)
        std::fprintf(out, "  ... %d more macro calls ...\n", calls - 2 * kShown);
      continue;
    }
    std::fprintf(out, HostTranslateMessage("  in macro called from...\n%s(%d):\n"),
                 f->saved_file ? f->saved_file->text : "", f->saved_line);
  }
  std::fflush(out);
}

void AsmPrintf(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::vfprintf(AsmMessageStream(), HostTranslateMessage(fmt), args);
  va_end(args);
}

void AsmWarning(const char* fmt, ...) {
  if (!g_asm_options.warnings_enabled) return;
  va_list args;
  va_start(args, fmt);
  AsmPrintMessage(kAsmWarning, fmt, args);
  va_end(args);
  ++g_warnings;
}

void AsmError(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  AsmPrintMessage(kAsmErrorSeverity, fmt, args);
  va_end(args);
  ++g_errors;
  if (g_asm_error_context) longjmp(g_asm_error_context->buf, 1);
  AsmExitWithStatus();
}

void AsmFatal(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  AsmPrintMessage(kAsmErrorSeverity, fmt, args);
  va_end(args);
  ++g_errors;
  AsmExitWithStatus();
}

void AsmInternalError(int line, const char* file, const char* fmt, ...) {
  (void)line;
  (void)file;
  va_list args;
  va_start(args, fmt);
  AsmPrintMessage(kAsmErrorSeverity, fmt, args);
  va_end(args);
  ++g_errors;
  AsmExitWithStatus();
}

void AsmInternalCheck(const char* file, int line) {
  AsmInternalError(line, file, "Assembler Internal Error at File %s Line %d", file, line);
}

void HostExitThread(int code) {
  g_asm_exit_code = code;
  if (g_asm_exit_context) longjmp(g_asm_exit_context->buf, 1);
  std::fflush(nullptr);
  std::exit(code);
}

bool HostIsJapaneseSystem() {
  // The system default language: the locale variables, most specific first.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return std::strncmp(v, "ja", 2) == 0;
  }
  return false;
}

int HostSelectLanguage() {
  const char* v = std::getenv("VEXA_LANG");
  if (v && strcasecmp(v, "JAPANESE") == 0) g_language = 1;
  else if (v && strcasecmp(v, "ENGLISH") == 0) g_language = 0;
  else g_language = HostIsJapaneseSystem() ? 1 : 0;
  return g_language;
}

void HostSetLanguage(int language) { g_language = language; }

const char* HostTranslateMessage(const char* english) {
  if (g_language == 0) return english;
  for (const MessageRow& row : kMessages) {
    if (std::strcmp(row.english, english) == 0) return row.japanese ? row.japanese : english;
  }
  HostLogUntranslated(english);
  return english;
}

void HostOpenMessageLog(const char* file_name) { g_log = std::fopen(file_name, "a"); }

void HostLogUntranslated(const char* text) {
  if (g_log) std::fprintf(g_log, "\"%s\",0,\n", text);
}

}  // namespace daro
