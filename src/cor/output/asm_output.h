// The assembly output channel. Every producer of assembly text (the
// emitter, the translator's static data, the debug information, the
// coverage records) writes through print_asm into one channel: an assembly
// file, a named pipe (FIFO) that a separate assembler reads, or the
// integrated assembler.
#pragma once

#include <cstddef>

#include <cstdio>
#include <string>

#define KORVO_ASM_PRINTF(f, a) __attribute__((format(printf, f, a)))

enum class asm_channel_kind { file, pipe, integrated_assembler };

// Opens the channel that the command line selected: the integrated
// assembler for an object output name, the pipe for "-pipe", else the
// assembly file. Registers asm_output_exit_handler with the exit handlers.
void open_asm_output();
// Opens a channel of the given kind and name.
void open_asm_output_as(asm_channel_kind kind, const char* name);
bool asm_output_is_open();

void print_asm(const char* format, ...) KORVO_ASM_PRINTF(1, 2);
// print_asm("%s", text) without the formatting.
void print_asm_text(const char* text, std::size_t length);
// Writes the text with a backslash before every backslash and double
// quote. Answers 0, or -1 when the copy cannot be allocated.
int write_asm_escaped_string(const char* text);
// The file stream's error indicator; 0 for the pipe and the assembler.
int asm_output_error();

// The data stream: the temporary file into which the translator writes
// static data during the file; it is copied into the channel at the end.
extern std::FILE* asm_data_stream;
void print_data_stream(const char* format, ...) KORVO_ASM_PRINTF(1, 2);

// Finishes the channel: drains the integrated assembler and collects its
// result, or flushes and closes the pipe or the file. Safe to run again.
void asm_output_exit_handler();

// The file header of the assembly text, once per run: the source name, the
// options text (cor/asm_options.h) and the ".ident" banner.
void emit_asm_file_header();
// The code generator's own part of the file header (file-level set-up and
// coverage header), installed by the code generator when it starts.
void set_cg_file_header_writer(void (*writer)());
// The primary source name after its last '/' or '\'.
const char* asm_source_base_name();

// Weak symbols waiting to be written, with an alias or null.
void add_weak_symbol(const char* name, const char* alias);
// A symbol that stands for another ("name = target"), of that binding.
enum class symbol_binding { weak, global, local };
void add_alias_symbol(const char* name, const char* target, symbol_binding binding);
// Writes the waiting weak and alias symbols (at the end of the file).
void emit_weak_symbols();

// Where the FIFO of a pipe name lives: a name without '/' is placed in the
// user's private directory (created with mode 0700), a path is taken as
// given. Answers an empty text when the private directory cannot be made
// safely.
std::string asm_pipe_path(const char* name);
// How long opening the pipe waits for its reader (milliseconds).
extern long asm_pipe_connect_timeout_ms;

// Back to the closed state without writing anything (tests).
void reset_asm_output();
