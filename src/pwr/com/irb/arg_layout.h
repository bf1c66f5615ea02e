// The calling convention of the 64-bit PowerPC core with 32-bit pointers:
// where each argument of a call (actual side) or of a routine (formal side)
// lives, and how a routine's result comes back.
#pragma once

#include <cstdint>


struct ND;
struct ST;
struct TN;
struct TY;

// Argument record flags.
enum : uint32_t {
  ARG_IN_REG = 0x2,       // passed in a register
  ARG_GPR_PAIR = 0x4,     // a 16-byte value in two GPRs
  ARG_LAID_OUT = 0x10,
  ARG_ELLIPSIS = 0x20,    // passed through the ellipsis (input)
};

// One register piece of a D64 structure: a float or vector member in its
// own register, or a doubleword of the structure's memory image that holds
// other members, in a GPR (doublewords past the eighth are in the argument
// area only and have no piece).
struct D64_Piece {
  char file;              // 'r', 'f' or 'v'
  TN *tn;                 // the parameter register TN of the side
  int32_t offset;         // from the structure's start (a doubleword may start before it)
  int32_t size;           // 4 or 8 for a float, 16 for a vector, 8 for a doubleword
};

struct Arg_Rec {
  TY *ty;                 // null closes the array
  uint32_t flags;
  TN *tn;                 // parameter register TN (the first of a pair)
  TN *tn2;                // second GPR of a pair
  int32_t offset;         // absolute offset in the argument area
  TN *tn2h;
  ND *pack_list;          // D64 structures
  D64_Piece *pieces;      // a D64 structure's pieces: the doublewords first, then the FPR and VR pieces
  int32_t npieces;
};

// The argument area starts 48 bytes from its base, after the linkage area;
// the eight GPR doublewords end at 112.
constexpr int32_t ARG_AREA_BASE = 48;
constexpr int32_t ARG_GPR_END = ARG_AREA_BASE + 64;

// Lays out the records; answers the size of the argument area (at least 64).
int32_t Arg_Offsets(Arg_Rec *args, bool is_formal);
// A fresh two-record array for a lone argument of the TY.
Arg_Rec *Arg_Offsets_For_TY(TY *ty, bool is_formal, bool *in_register);

// The scalar TY a single-scalar structure reduces to, or null.
TY *Is_Single_Scalar_Struct(TY *ty);
bool Scalar_Passable_TY(TY *ty);
TY *Reg_TY_For_Arg(TY *ty);

// The value of a register piece of a D64 structure read from object: a
// float, a vector or a doubleword of its memory image.
ND *D64_Piece_Tree(const D64_Piece &p, TY *ty, ND *object, int32_t line);

// A lone D64 structure laid out on the side, when every piece of it
// travels in a register (as a result does), else null.
Arg_Rec *Pack_If_In_Registers(bool is_formal, TY *ty);

// Return styles: 1 registers, 2 two registers, 3 memory.
int Return_Style_For_TY(TY *ty);
int Func_Return_Style(ST *routine);
int How_To_Return_ND(ND *callee);
TY *Returns_Single_Scalar_Struct(ND *call);
int Reg_Size_For_Result(TY *ty);

// Flag word B of a routine: the translator lets it return a single-scalar
// structure in registers.
constexpr uint32_t B_REG_RETURN = 0x4;

// The parameter-register TN of GPR slot i (0..7) of a side.
TN *GPR_Param_TN(int i, bool is_formal);
