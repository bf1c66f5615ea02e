#include "assembler/asm_main.h"

#include <csetjmp>
#include <cstring>

#include "assembler/Ppc/obj_elf.h"
#include "assembler/asm_cond.h"
#include "assembler/asm_directives.h"
#include "assembler/asm_hooks.h"
#include "assembler/asm_input.h"
#include "assembler/asm_msg.h"
#include "assembler/asm_nametab.h"
#include "assembler/asm_options.h"
#include "assembler/asm_outfile.h"
#include "assembler/asm_patch.h"
#include "assembler/asm_pool.h"
#include "assembler/asm_section.h"
#include "assembler/asm_symdir.h"

namespace daro {

AsmExtensionHooks g_asm_hooks;

void AsmResetState() {
  bool from_compiler = g_asm_options.input_from_compiler;
  g_asm_error_context = nullptr;
  AsmMsgReset();
  InputReset();
  AsmFreeAll();
  AsmSetGranularity();
  NametabReset();
  SectionReset();
  CondReset();
  SymdirReset();
  DirectivesReset();
  ObjElfReset();
  AsmSetDefaults();
  g_asm_options.input_from_compiler = from_compiler;
  if (g_asm_hooks.reset) g_asm_hooks.reset();
}

void AsmExitWithStatus() {
  CoreCloseOutput();
  if (AsmErrorCount()) CoreDeleteOutput();
  HostExitThread(AsmHighestSeverity());
}

int AsmMain(int argc, char** argv) {
  AsmResetState();
  HostSelectLanguage();
  AsmErrorContext exit_ctx;
  g_asm_exit_context = &exit_ctx;
  if (setjmp(exit_ctx.buf) != 0) {
    g_asm_exit_context = nullptr;
    g_asm_error_context = nullptr;
    return g_asm_exit_code;
  }
  // An error unwind that reaches this context ends the run with 3.
  AsmErrorContext top;
  g_asm_error_context = &top;
  if (setjmp(top.buf) != 0) AsmExitWithStatus();

  if (argc <= 1) AsmUsageAndExit();
  AsmParseCommandLine(argc, argv);
  AsmOptions& o = g_asm_options;
  if (!o.input_file) AsmFatal("No input file specified");
  if (!o.output_file) {
    if (std::strcmp(o.input_file, "--") == 0 || o.pipe_input) o.output_file = "a.out";
    else AsmDefaultOutputName();
  }
  // The object must not overwrite its own source.
  CoreCheckOutputNotInput();
  CoreAssemble(NametabInternString(o.input_file));
  AsmSetReadingPhase(false);
  if (!AsmErrorCount() && g_asm_hooks.dbg_line_finish) g_asm_hooks.dbg_line_finish();
  if (!AsmErrorCount()) PatchResolveAll();
  if (!AsmErrorCount()) ObjElfWriteObject();
  // Closing may still fail (a full disk); that is an error of the object.
  CoreCloseOutput();
  if (AsmErrorCount()) CoreDeleteOutput();
  if (o.dependency_file) {
    // Like the object, the dependency file is left only by a run without
    // errors: make must not take a failed assembly for an up-to-date one.
    if (!AsmErrorCount()) CoreWriteDependencyFile();
    DepListFree();
  }
  AsmExitWithStatus();
}

int AsmCallGuarded(void (*fn)(void*), void* arg) {
  AsmErrorContext* saved_exit = g_asm_exit_context;
  AsmErrorContext* saved_error = g_asm_error_context;
  AsmErrorContext exit_ctx;
  AsmErrorContext error_ctx;
  g_asm_exit_context = &exit_ctx;
  if (setjmp(exit_ctx.buf) != 0) {
    g_asm_exit_context = saved_exit;
    g_asm_error_context = saved_error;
    return g_asm_exit_code;
  }
  g_asm_error_context = &error_ctx;
  if (setjmp(error_ctx.buf) != 0) {
    g_asm_exit_context = saved_exit;
    g_asm_error_context = saved_error;
    return 3;
  }
  fn(arg);
  g_asm_exit_context = saved_exit;
  g_asm_error_context = saved_error;
  return 0;
}

bool AsmTryCall(void (*fn)(void*), void* arg) {
  AsmErrorContext* saved = g_asm_error_context;
  AsmErrorContext ctx;
  g_asm_error_context = &ctx;
  if (setjmp(ctx.buf) != 0) {
    g_asm_error_context = saved;
    return false;
  }
  fn(arg);
  g_asm_error_context = saved;
  return true;
}

}  // namespace daro
