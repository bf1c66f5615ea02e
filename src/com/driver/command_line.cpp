// The compiler proper's command line.
#include "com/driver/command_line.h"

#include <cstring>
#include <deque>
#include <string>
#include <unistd.h>

#include "cfe/driver/ctrl_fe_bridge.h"
#include "cfe/driver/fe_options.h"
#include "cfe/driver/host_envir.h"
#include "cfe/driver/host_files.h"
#include "com/driver/controls.h"
#include "com/driver/ctrl_assign.h"
#include "com/driver/errors.h"
#include "com/driver/host_layer.h"
#include "com/ir/tcon_limits.h"
#include "com/driver/trace.h"
#include "com/driver/version.h"
#include "pwr/com/configur.h"

const char* output_name = nullptr;
bool output_is_pipe = false;
bool use_integrated_assembler = false;
bool compile_to_object = false;
const char* data_stream_name = nullptr;
const char* xref_name = nullptr;
FILE* xref_stream = nullptr;
const char* dependency_file_name = nullptr;
const char* dependency_target = nullptr;
const char* preprocessed_output_name = nullptr;
std::vector<const char*> driver_S_strings;
int extra_source_count = 1;
bool cc_mode = false;
// Set by the exact option "-Xc-=rtti" and cleared at the end of the walk if the control list
// contains rtti after all.
bool rtti_explicitly_removed = false;
bool asm_comments = false;
int saved_argc = 0;
char** saved_argv = nullptr;
const char* program_name = nullptr;
int eh_options = 15;

namespace {

constexpr int EH_OPTIONS_PARAM = 30;
constexpr int DEBUG_INVERT_STACK_REALLOC = 188;
constexpr int MSG_CANT_OPEN_FILE = 1032;
constexpr int MSG_STD_FOR_OTHER_LANGUAGE = 2259;

// Texts made here live for the run.
std::deque<std::string> saved_texts;
// A deque keeps its elements in place when it grows at the end, so pointers returned earlier stay
// valid; a vector could move short texts and leave them dangling.
const char* keep(std::string text) {
  saved_texts.push_back(std::move(text));
  return saved_texts.back().c_str();
}

char stdout_buffer[65536];
char stderr_buffer[8192];

[[noreturn]] void fatal_command_line_error(const char* format, const char* arg) {
  Cmd_Line_Error(format, arg);
  exit_with_code(1);
}

[[noreturn]] void unknown_flag(const char* arg) { fatal_command_line_error("Unknown flag: %s", arg); }

// "-MO" and "-pipe" need a name after them.
const char* required_next(int& i, int argc, char** argv) {
  if (i + 1 >= argc) fatal_command_line_error("Missing argument after %s", argv[i]);
  return argv[++i];
}

// The next argument, consumed even when missing (then null).
const char* next_arg(int& i, int argc, char** argv) {
  ++i;
  return i < argc ? argv[i] : nullptr;
}

bool ends_with(const char* name, const char* suffix) {
  size_t n = std::strlen(name), s = std::strlen(suffix);
  return n >= s && std::strcmp(name + n - s, suffix) == 0;
}

void apply_control_text(const char* text, unsigned mode) { parse_ctrl_assignments(text, mode); }

void print_version_line() {
  std::fflush(stderr);
  std::fprintf(stderr, "Vexa compiler: %s version %s\n", "C/C++ Compiler", "4.112 Vexa 470.1.00 Jan 13 2015");
  std::fflush(stderr);
}

void take_output_name(const char* name) {
  output_name = name;
  // An -s at the end of the line arrives as null; output_name then stays unset and a default name
  // can be made later.
  if (!name) return;
  if (output_is_pipe) fatal_command_line_error("%s", "Incompatible arguments -s and -pipe; use one or the other");
  size_t n = std::strlen(name);
  // The lengths ask for at least one character before the suffix: "a.o" (3) selects the integrated
  // assembler, a bare ".o" (2) does not.
  if ((n > 2 && ends_with(name, ".o")) || (n > 4 && ends_with(name, ".obj"))) {
    if (ctrl_num(CTRL_externalas))
      fatal_command_line_error("%s", "Incompatible arguments output .o file and Xexternalas; use .s file");
    use_integrated_assembler = true;
  }
}

// Handles one argument, sending it to the front end, the control table or a variable here. An
// option with a separate value moves i onto that value, so the caller's increment passes both.
void walk_argument(int& i, int argc, char** argv, const char*& source) {
  const char* arg = argv[i];
  if (!arg[0]) return;
  if (arg[0] != '-') {
    if (!source) {
      source = arg;
    } else {
      add_fe_argument(arg);
      ++extra_source_count;
    }
    return;
  }
  // For a lone "-" this points just past the terminator, but the switch then sees the zero byte
  // and takes the default case without reading rest.
  const char* rest = arg + 2;
  switch (arg[1]) {
    case '-': case 'A': case 'B': case 'C': case 'E': case 'F': case 'H': case 'P': case 'T':
      add_fe_argument(arg);
      return;
    case 'D': case 'I': case 'J': case 'U': case 'Y':
      add_fe_argument(arg);
      // "-DX" goes on as one argument, "-D X" as two; a "-D" that ends the line goes on alone.
      if (!*rest && i + 1 < argc) add_fe_argument(argv[++i]);
      return;
    case 'Z':
      // Drops the "-Z" and hands over the remainder untouched, which lets a flag this switch
      // handles itself reach the front end: "-Z-w" passes "-w".
      add_fe_argument(rest);
      return;
    case 'M':
      if (std::strcmp(arg, "-MO") == 0) {
        dependency_target = quote_if_spaces(required_next(i, argc, argv));
      } else if (std::strcmp(arg, "-M2") == 0 || std::strcmp(arg, "-M3") == 0 || std::strcmp(arg, "-M4") == 0 ||
                 std::strcmp(arg, "-M5") == 0 || std::strcmp(arg, "-M9") == 0) {
        dependency_file_name = next_arg(i, argc, argv);
        add_fe_argument(arg);
      } else {
        add_fe_argument(arg);
      }
      return;
    case 'X':
      // The letter after -X selects the mode while the text stays the same: "-Xreg=1", "-XXreg=1"
      // and "-XYreg=1" each pass "reg=1", with 0, CM_LOCK and CM_LOW.
      if (rest[0] == 'X') {
        apply_control_text(rest + 1, CM_LOCK);
      } else if (rest[0] == 'Y') {
        apply_control_text(rest + 1, CM_LOW);
      } else {
        if (std::strcmp(rest, "c-=rtti") == 0) rtti_explicitly_removed = true;
        apply_control_text(rest, 0);
      }
      return;
    case 'O':
      apply_control_text(arg + 1, 0);
      return;
    case 'K':
      if (*rest) unknown_flag(arg);
      apply_control_text("c=knr", 0);
      return;
    case 'u':
      if (*rest) unknown_flag(arg);
      apply_control_text("implicit0", 0);
      return;
    case 'w':
      if (*rest) unknown_flag(arg);
      apply_control_text("diag=0", 0);
      return;
    case 'p':
      if (!*rest) {
        apply_control_text("prof", 0);
      } else if (std::strcmp(arg, "-pg") == 0) {
        apply_control_text("prof=2", 0);
      } else if (rest[0] == 'p') {
        preprocessed_output_name = next_arg(i, argc, argv);
      } else if (std::strcmp(arg, "-pipe") == 0) {
        // A repeated -pipe passes this test and its name replaces the earlier one; a name from -s
        // does not.
        if (output_name && !output_is_pipe)
          fatal_command_line_error("%s", "Incompatible arguments -s and -pipe; use one or the other");
        output_name = required_next(i, argc, argv);
        output_is_pipe = true;
      } else {
        unknown_flag(arg);
      }
      return;
    case 's':
      if (*rest) unknown_flag(arg);
      take_output_name(next_arg(i, argc, argv));
      return;
    case 'S':
      if (*rest) {
        driver_S_strings.push_back(rest);
      } else if (i + 1 < argc) {
        driver_S_strings.push_back(argv[++i]);
      } else {
        SET_ERROR_SITE("command_line", __LINE__);
        Internal_Error("Incomplete -S arg");
      }
      return;
    case 'd':
      if (*rest) unknown_flag(arg);
      data_stream_name = next_arg(i, argc, argv);
      return;
    case 'x':
      if (*rest) unknown_flag(arg);
      xref_name = next_arg(i, argc, argv);
      return;
    case 'f':
    case 'l':
      if (*rest) unknown_flag(arg);
      // The value is stepped over and dropped; left in place it would be taken for a source name.
      next_arg(i, argc, argv);
      return;
    case 'a':
      if (!*rest) unknown_flag(arg);
      return;
    case 'c':
      if (std::strcmp(arg, "-cc") == 0) cc_mode = true;
      else if (!*rest) compile_to_object = true;
      return;
    case 'g':
      if (*rest) Cmd_Line_Error("Obsolete flag %s", arg);
      return;
    case 't':
      process_t_option(arg);
      return;
    case 'V':
      if (*rest) unknown_flag(arg);
      print_version_line();
      return;
    default:
      unknown_flag(arg);
  }
}

}  // namespace

// Restores the initial values for another run in the same process. saved_texts is left alone, so
// pointers from keep remain valid.
void reset_command_line_state() {
  output_name = nullptr;
  output_is_pipe = false;
  use_integrated_assembler = false;
  compile_to_object = false;
  data_stream_name = nullptr;
  xref_name = nullptr;
  xref_stream = nullptr;
  dependency_file_name = nullptr;
  dependency_target = nullptr;
  preprocessed_output_name = nullptr;
  driver_S_strings.clear();
  extra_source_count = 1;
  cc_mode = false;
  rtti_explicitly_removed = false;
  asm_comments = false;
  saved_argc = 0;
  saved_argv = nullptr;
  program_name = nullptr;
  eh_options = 15;
}

const char* quote_if_spaces(const char* text) {
  std::string copy = text;
  if (copy.find(' ') != std::string::npos) copy = "\"" + copy + "\"";
  return keep(copy);
}

// Caps the current values from above: a reg of 5 becomes 2, a reg of 1 stays. It has to follow the
// walk, since later assignments could exceed the limits again.
void clamp_driver_controls() {
  if (ctrl_table[CTRL_reg].cur.num > 2) ctrl_table[CTRL_reg].cur.num = 2;
  if (ctrl_table[CTRL_callmod].cur.num > 1) ctrl_table[CTRL_callmod].cur.num = 1;
  if (ctrl_table[CTRL_alias].cur.num > 3) ctrl_table[CTRL_alias].cur.num = 3;
}

const char* walk_command_line(int argc, char** argv) {
  saved_argc = argc;
  saved_argv = argv;
  program_name = keep(argc > 0 && argv[0] ? argv[0] : "");

  init_ctrl_table(program_name);

  // "-g" takes effect before every "-X", wherever it stands.
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::strcmp(argv[i], "-g") == 0) {
      apply_control_text("g", CM_IMPLIED);
      break;
    }

  const char* source = nullptr;
  for (int i = 1; i < argc; ++i) walk_argument(i, argc, argv, source);

  // A later option may have put rtti back after "-Xc-=rtti", so the finished list decides, not the
  // order seen during the walk.
  if (ctrl_list_contains(CTRL_c, "rtti")) rtti_explicitly_removed = false;
  return source;
}

void set_default_output_names(const char* source) {
  // The made names are kept here, not in the heap: a later run in the same
  // process forgets the names of the one before and makes its own.
  static std::string made[3];
  // Fills a name that is still null and leaves one given on the command line alone. The suffix
  // result is copied into the static string and its heap block freed at once, so name points at
  // the static copy.
  auto make = [&](const char*& name, std::string& store, const char* suffix) {
    if (name) return;
    char* copy = Set_Suffix2(source, suffix);
    store = copy;
    host_heap_free(copy);
    name = store.c_str();
  };
  // The data stream has no default name: it is a private scratch file in
  // the temporary directory (open_asm_data_stream).
  make(xref_name, made[1], "X");
  // "-c" without an output name: the object beside the working directory's
  // name of the source, through the integrated assembler.
  if (!output_name && compile_to_object) {
    // Starts null so that make fills it; take_output_name then sets output_name and, from the .o
    // ending, the integrated assembler.
    const char* object = nullptr;
    make(object, made[2], "o");
    take_output_name(object);
  }
  // Has no effect once -s, -pipe or the block above has set a name, which lets the two calls share
  // made[2].
  make(output_name, made[2], "s");
}

void process_command_line(int argc, char** argv) {
  // Line by line to a terminal; through the whole buffer to a file or pipe
  // (preprocessed output is many short lines).
  std::setvbuf(stdout, stdout_buffer, isatty(fileno(stdout)) ? _IOLBF : _IOFBF, sizeof stdout_buffer);
  // setvbuf must come before other operations on a stream, so both calls precede the walk, which
  // can already print the -V line or an error.
  std::setvbuf(stderr, stderr_buffer, _IOLBF, sizeof stderr_buffer);
  trace_file = stdout;
  finish_command_line(walk_command_line(argc, argv));
}

// Takes the source found by the walk, or null. The steps depend on their order: controls are
// limited first, default names exist before the listing is opened, and the c89 adjustment precedes
// the mapping to front-end options.
void finish_command_line(const char* source) {
  clamp_driver_controls();
  // "--version" and "--dump_configuration" need no source: the front-end
  // options print them and end the run normally.
  if (!source && !fe_arguments_need_no_source()) fatal_command_line_error("%s", "No source specified.");
  if (source) {
    source_file_name = source;
    primary_source_name = source;
    set_default_output_names(source);
  }

  // Without a source no default is made, so xref_name is still null here unless -x gave one.
  if (ctrl_num(CTRL_xref) && xref_name) {
    // Never over an input: the source under another name, or a header,
    // which is known only once the unit is read (the file is written when
    // the front end ends).
    file_status status{};
    xref_stream = open_deferred_listing(&status, xref_name);
    if (!xref_stream) Report_Msg(MSG_CANT_OPEN_FILE, xref_name);
  }

  const compiler_param& eh_param = compiler_params[EH_OPTIONS_PARAM];
  if (eh_param.given) {
    std::printf("EH_Options changed from %1d to %1d\n", eh_options, eh_param.value);
    eh_options = eh_param.value;
  }

  if (source) add_fe_argument(source);
  asm_comments = Query_Trace_Flag(TRACE_DEBUG_MASK, 256) || Query_Trace_Flag(21, 4);

  init_tcon_limits();
  Configure_Target_Options();
  finish_ctrl_settings();

  // Removes c99 for the exact standard name "c89", before the controls are mapped to front-end
  // options.
  if (ctrl_std.c_std && std::strcmp(ctrl_std.c_std, "c89") == 0) apply_control_text("c-=c99", 0);

  map_ctrls_to_fe_options();

  bool is_cpp = source_language_code == 4 || source_language_code == 5;
  bool is_c = source_language_code == 2 || source_language_code == 3;
  // A standard set for the other language draws a warning, not a stop: c_std with a C++ source
  // passes "C", the language it belongs to. Without a source there is no file to name, so nothing
  // is printed.
  if (is_cpp && ctrl_std.c_std && source)
    Cmd_Line_Warning_N(MSG_STD_FOR_OTHER_LANGUAGE, ctrl_std.c_std, "C", source);
  else if (is_c && ctrl_std.cpp_std && source)
    Cmd_Line_Warning_N(MSG_STD_FOR_OTHER_LANGUAGE, ctrl_std.cpp_std, "C++", source);

  if (Query_Trace_Flag(TRACE_DEBUG, DEBUG_INVERT_STACK_REALLOC)) stack_realloc_enabled = !stack_realloc_enabled;
  Configure_Target();
}
