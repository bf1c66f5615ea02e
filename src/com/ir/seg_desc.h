// Storage segments of a routine's frame and of the data sections, as the
// machine description describes them and the frame layout uses them.
#pragma once

#include <cstdint>

struct ST;

// Segments 1..14 (segment 1 locals, 3 formals, 4 outgoing arguments,
// 5 temporaries, 7 data, 8..14 further data segments); index 0 is unused.
constexpr int SEG_COUNT = 15;
enum : int {
  SEG_LOCAL_VAR = 1,
  SEG_FORMAL = 3,
  SEG_ACTUAL_ARG = 4,
  SEG_TEMP_VAR = 5,
  SEG_DATA = 7,
  SEG_CONST_LATER = 8,
  SEG_RODATA1 = 9,
  SEG_RODATA = 10,
};

// Descriptor flag bits.
enum : uint32_t {
  SEGF_BIASED = 0x1,      // offsets count 4 bytes off alignment when the base has A_BIAS4
  SEGF_UP = 0x8,          // grows upward; otherwise downward
  SEGF_NEGATED = 0x10,    // sizes are kept negated
  SEGF_ARGS_BELOW = 0x20, // the outgoing argument area lies between start and the homes
  SEGF_HAS_ALT = 0x100,   // has an alternate descriptor used with a frame pointer
};

// The pseudo-symbols a segment can be based on.
enum Seg_Base_Sym : int8_t {
  SB_NONE, SB_STACK, SB_FRAME, SB_BASE_FRAME, SB_FORMAL, SB_FRAME_LEN, SB_DFRD,
  SB_CLDATA, SB_SDATA, SB_SDATA2, SB_BSS, SB_CLRDATA, SB_STRINGDATA, SB_CONSTDATA,
  SB_LITERALDATA, SB_COUNT
};

// Running-size slots that descriptors share (two descriptors with one slot
// grow one area).
constexpr int SEG_SIZE_SLOTS = 16;

// A row of the machine description.
struct Seg_Row {
  Seg_Base_Sym base_sym;
  int32_t start_value;
  int8_t size_slot;
  int32_t start;
  int32_t counter;
  int8_t counter_slot;
  uint32_t flags;
  int32_t init_size;
};

// A routine's descriptor, resolved against its symbols and size slots.
struct Seg_Descriptor {
  ST *base;
  Seg_Base_Sym base_sym;
  int32_t start_value;
  int32_t *size;
  int32_t start;
  int32_t counter;
  int32_t *counter_ptr;
  uint32_t flags;
  int32_t init_size;
};

// The machine description installs its rows (primary and alternate, index
// 0 unused) and the target facts the layout reads.
struct Target_Frame_Facts {
  int object_model;         // 1, 2, 3 or 5
  int32_t imm16_max;        // largest signed 16-bit displacement (32767)
  int32_t alt_formal_start; // start of the alternate descriptor of segment 3 (48)
  bool regs_64_for_32;      // 32-bit values are kept in 64-bit registers
};
void Set_Target_Segments(const Seg_Row primary[SEG_COUNT], const Seg_Row alternate[SEG_COUNT],
                         const Target_Frame_Facts &facts);
const Target_Frame_Facts &Target_Facts();
const Seg_Row *Target_Seg_Rows(bool alternate);
