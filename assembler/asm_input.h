// Input of the assembler: the assembly loop, the line reader that turns
// source text into normalised statements (comments removed, blanks folded,
// continuations joined, include files and line markers followed), reading
// of source files and pipes, the include search and the dependency file.
#ifndef ASSEMBLER_ASM_INPUT_H
#define ASSEMBLER_ASM_INPUT_H

#include <cstddef>
#include <cstdint>

namespace daro {

struct AsmName;

enum InputFrameKind { kFrameInclude = 0, kFrameMacro = 1 };

// An entry of the input stack: an include file or a macro expansion.
// Frames are reference-counted because saved snapshots of the stack (repeat
// loops) hold them too: a frame counts the holders and the frames directly
// above it, so holding the top of a chain keeps the whole chain.
struct InputFrame {
  int kind;
  InputFrame* outer;
  InputFrame* bottom;  // the outermost frame of the chain
  int refs;
  int depth;           // include frames below and including this one
  int macro_depth;     // macro frames below and including this one
  // Where reading resumes when the frame ends; for a macro expansion the
  // call site, which messages name.
  int saved_line;
  AsmName* saved_file;
  const char* saved_cursor;
  // Kind-specific data and its release (macro expansions).
  void* data;
  void (*release)(InputFrame* frame);
};

// Nesting limits. Beyond them input is taken to run away (a file that
// includes itself, a macro that calls itself without end) and the run ends.
constexpr int kIncludeDepthLimit = 200;
constexpr int kMacroNestingLimit = 100000;

// Reader state.
extern InputFrame* g_input_top;
extern const char* g_line_cursor;    // next character of the current text
extern AsmName* g_current_file;
extern int g_current_line;
extern bool g_end_of_input;          // set by .end and by the end of the ring

// The statement buffer and the one statement cursor that every lexing
// routine, operand parser and directive handler advances.
extern char* g_statement;
extern char* g_cursor;

inline void SkipBlank() {
  if (*g_cursor == ' ') ++g_cursor;
}
// Sets the cursor to an empty text (after an early return of a handler).
void CoreDropStatement();

void CoreAssemble(AsmName* input);
int CoreReadFileLine(bool substitute);
int CoreReadRingLine(bool substitute);
int CoreReadPipeLine(bool substitute);

// Reads a whole file ("--" is standard input), once per (name, key).
const char* CoreReadSourceFile(const char* name, int key, size_t* size);
void CoreIncludeFile(const char* name, size_t len);
AsmName* CoreFindIncludeFile(const char* name, size_t len);
void CoreAddIncludeDir(const char* dir);
void CoreOpenInputPipe(const char* name);
// Whether a file (by device and inode) has been read as source, include or
// binary include in this run.
bool CoreWasRead(uint64_t dev, uint64_t ino);

// Input frames.
InputFrame* CorePushInputFrame(int kind);
// Takes or gives back a hold on a chain (its top frame); a frame no longer
// held is released, and with it its hold on the frame below.
void CoreHoldSources(InputFrame* chain);
void CoreReleaseSources(InputFrame* chain);
// Makes the current input stack a chain that a holder kept.
void CoreSetSources(InputFrame* chain);
// Leaves the innermost include file (restoring the includer's position).
void CorePopInclude();

// Statement-buffer appends; each returns the new end and grows the buffer
// first when needed.
char* CoreGrowStatementBuffer(char* pos, size_t need);
char* CoreAppendChar(char* out, char c);
char* CoreAppendBytes(char* out, const char* bytes, size_t n);
char* CoreAppendText(char* out, const char* text);
char* CoreCopyChar(char* out);

// Dependency list and file.
void DepListAdd(const char* name);
void DepListFree();
void CoreWriteDependencyFile();
bool CoreHasBlank(const char* text);
// Full path of a file name (the name itself when it cannot be resolved);
// pool memory.
char* HostFullPathAlloc(const char* name);
char* HostDirectoryOf(const char* name);

void InputReset();

}  // namespace daro

#endif
