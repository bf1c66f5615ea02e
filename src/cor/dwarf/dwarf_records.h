// The emission layer of the DWARF writer: every byte of debug information
// is appended as a command record to one buffer and rendered by a flush,
// either as ordinary directives or as the compact ".y" lines that only the
// integrated assembler reads.
#pragma once

#include <cstdint>
#include <string>

// Command ids.
enum : int {
  DBG_SECTION = 0, DBG_ULEB = 2, DBG_SLEB = 3, DBG_WORD = 4, DBG_HALF = 5, DBG_QUAD = 6,
  DBG_DIRECTIVE_INT = 7, DBG_BYTE = 8, DBG_STRING = 9, DBG_LABEL = 10, DBG_LINE_START_LABEL = 11,
  DBG_LABEL_DIFF = 12, DBG_INFO_OFFSET = 13, DBG_LABEL_DIFF_2PART = 14, DBG_BLOCK_LENGTH1 = 15,
  DBG_BLOCK_LENGTH4 = 16, DBG_OFFSET_FROM = 17, DBG_WORD_LABEL_NUM = 18, DBG_CODE_LENGTH = 19,
  DBG_INFO_REF = 20, DBG_WORD_LABEL = 21, DBG_WORD_LABEL_ABS = 22, DBG_LINE_DELTA = 23,
};

// One buffered command.
struct DebugRecord {
  int id;
  std::string text_a, text_b;
  bool has_a, has_b;
  int32_t num_a, num_b, num_c;
  std::string comment;
};

// The output switches of this layer.
struct Debug_Output_Switches {
  bool compact = true;        // the compact form (off with -tc182, -tc191)
  bool both_forms = false;    // -tc183: each flush in both forms
  bool comments = false;      // record comments as assembly comments
  bool integrated_assembler = true;  // control externalas is 0
};
extern Debug_Output_Switches Dbg_Out;
// The unit number that short ".debug_info" references may leave out (1).
extern int32_t Dbg_Ref_Unit;
// While a linkonce unit is open: its key, which section switches append
// to the unit's linkonce section names (".gnu.linkonce.wi." and so on).
extern std::string Dbg_Unit_Key;
// The directive of the section of the linkonce unit's routine, where its
// code labels go.
extern std::string Dbg_Unit_Code;

// Record makers.
void NewDebugRecord(int id, const char *text_a, const char *text_b, int32_t num_a, int32_t num_b, int32_t num_c,
                    const char *comment);
void DebugSectionSwitch(const char *name, const char *suffix);
void DbgULEB(uint32_t value, const char *comment);
void DbgSLEB(int32_t value, const char *comment);
void DbgWordSymbol(const char *text_a, const char *text_b, int32_t num_a, const char *comment);
void DbgDirectiveInt(const char *directive, int32_t value, const char *comment);
void DbgData(int32_t value, const char *directive, const char *comment);
void DbgQuad(uint32_t high, uint32_t low);
void DbgString(const char *text);
void DbgLabel(int32_t number, const char *prefix, int32_t second);
void DbgLineStartLabel();
void DbgLabelDiff(const char *comment, int32_t num_a, int32_t num_b, const char *text_a, const char *text_b);
void DbgInfoOffset(const char *comment, int32_t unit, int32_t die, const char *text_a, const char *text_b);
void DbgBlockLength1(int32_t number);
void DbgRef(const char *comment, int32_t num_b, int32_t addend, const char *text_a, int32_t num_a, bool absolute,
            bool has_addend = false);
void DbgWordLabel(const char *text_a);
void DbgLineDelta(int32_t increment, int32_t label);
void DbgBlockLength4(int32_t num_a, const char *text_a, const char *text_b);
void DbgOffsetFrom(int32_t num_a, const char *base, const char *prefix);
void DbgWordLabelNum(int32_t num_a, const char *text_a);
void DbgCodeLength(int32_t st_number);

// Renders and empties the buffer.
void FlushDebugOutput();
// Renders the whole buffer once in the compact or the directive form.
void FlushDebugRecords(bool compact);
// Sets the buffer aside (for a piece of another section written in the
// middle of a DIE) and puts it back.
#include <vector>
std::vector<DebugRecord> Dbg_Take_Buffer();
void Dbg_Put_Back_Buffer(std::vector<DebugRecord> records);
// While a linkonce unit is open its line program, address ranges and
// public names are held back (they share the main sections, whose sets
// are still open); they are written after the main unit's.
void Dbg_Hold_Unit_Tables(bool on);
void Dbg_Write_Held_Tables();
// Whether the buffer holds records.
bool DebugBufferEmpty();
// The text of a string as the assembler reads it between double quotes.
std::string Dbg_Escaped(const char *text);
// Back to the state of a new run (tests).
void Reset_Debug_Records();
