/*
 * Answers questions about opcode numbers: their printable name, whether they are expressions or
 * floating-point operations, which opcode results from swapping operands or joining two
 * extensions, and which result type is fixed. The name, extension and result-type answers are
 * generated by including .def lists under a locally defined macro, while the others are written
 * out as ranges and cases. The numbering is therefore part of the logic, and renumbering an opcode
 * means checking the ranges and literal case numbers here. The one piece of setup is the machine
 * operation namer, which has to be registered before machine names can be printed.
 */
#include "com/ir/opcodes.h"

#include <cstdio>

#include "com/ir/betype.h"

namespace {

// Entries are placed by position, not by number, so opcodes.def must list the opcodes in rising
// order from 1 without gaps. A skipped number would shift the names of the opcodes after it.
const char *const opcode_names[OP_LAST + 1] = {
    nullptr,
#define OPCODE(num, name) #name,
#include "com/ir/opcodes.def"
#undef OPCODE
};

const char *(*machine_op_namer)(int) = nullptr;

}  // namespace

void Set_Machine_Op_Namer(const char *(*namer)(int)) { machine_op_namer = namer; }

const char *Op_Name(int opcode) {
  if (opcode > 0 && opcode <= OP_LAST) return opcode_names[opcode];
  // Without a registered namer, or when it returns null, a machine opcode falls through to the
  // numbered placeholder.
  if (opcode >= FIRST_MACHINE_OP && machine_op_namer) {
    const char *n = machine_op_namer(opcode);
    if (n) return n;
  }
  // Rotating buffers keep a few such names alive at once, as the
  // messages that print two opcodes need.
  static char bufs[4][24];
  // The counter picks a buffer by its low two bits, so a fifth placeholder overwrites the first.
  // Callers that keep the text longer must copy it.
  static int next;
  char *b = bufs[next++ & 3];
  std::snprintf(b, sizeof bufs[0], "<opcode %d>", opcode);
  return b;
}

bool Is_Fenv_Opcode(int op) {
  // Both tests are ranges over enum order, so an opcode inserted between the end points joins the
  // set without any edit here.
  return (op >= OP_FLTSS && op <= OP_FMOVQQ_NE0) || (op >= OP_FLOATSQ && op <= OP_FLOATQQ);
}

// Works by exclusion: the listed leaves and statements answer false and the rest answer true,
// including 0 and machine opcodes. A new statement opcode must be added here, or it will count as
// an expression.
bool Is_Expr_Opcode(int op) {
  if (op >= 1 && op <= 27) return false;
  switch (op) {
    case 40: case 41:
    case 49: case 50: case 51: case 52: case 53:
    case 57: case 58: case 59:
    case 64: case 65: case 66:
    case 93:
    case 104:
    case 447: case 478: case 484: case 485: case 487:
    case 489: case 490: case 491: case 492: case 493:
    case 501: case 533: case 534: case 535:
      return false;
    default:
      break;
  }
  if (op >= 68 && op <= 91) return false;
  if (op >= 95 && op <= 102) return false;
  return true;
}

// Symmetric operations return themselves. Compares return the mirrored test, not the negated one,
// as a<b equals b>a. Where the operand types differ, the last two letters swap as well: OP_FLTSD
// becomes OP_FGTDS, and OP_FADDSSD becomes OP_FADDSDS.
int Commute_Op(int op) {
  switch (op) {
    case OP_IADD: case OP_IMPY: case OP_UADD: case OP_UMPY:
    case OP_IEQ: case OP_INE:
    case OP_FEQSS: case OP_FNESS: case OP_FEQDD: case OP_FNEDD:
    case OP_FADDSSS: case OP_FADDSDD: case OP_FADDDSS: case OP_FADDDDD:
    case OP_FMPYSSS: case OP_FMPYSDD: case OP_FMPYDSS: case OP_FMPYDDD:
    case OP_BAND: case OP_BOR: case OP_BXOR: case OP_LOADADDR:
      return op;
    case OP_ILT: return OP_IGT;
    case OP_IGT: return OP_ILT;
    case OP_ILE: return OP_IGE;
    case OP_IGE: return OP_ILE;
    case OP_ULT: return OP_UGT;
    case OP_UGT: return OP_ULT;
    case OP_ULE: return OP_UGE;
    case OP_UGE: return OP_ULE;
    case OP_FLTSS: return OP_FGTSS;
    case OP_FGTSS: return OP_FLTSS;
    case OP_FLESS: return OP_FGESS;
    case OP_FGESS: return OP_FLESS;
    case OP_FLTDD: return OP_FGTDD;
    case OP_FGTDD: return OP_FLTDD;
    case OP_FLEDD: return OP_FGEDD;
    case OP_FGEDD: return OP_FLEDD;
    case OP_FLTSD: return OP_FGTDS;
    case OP_FGTDS: return OP_FLTSD;
    case OP_FGTSD: return OP_FLTDS;
    case OP_FLTDS: return OP_FGTSD;
    case OP_FLESD: return OP_FGEDS;
    case OP_FGEDS: return OP_FLESD;
    case OP_FGESD: return OP_FLEDS;
    case OP_FLEDS: return OP_FGESD;
    case OP_FEQSD: return OP_FEQDS;
    case OP_FEQDS: return OP_FEQSD;
    case OP_FNESD: return OP_FNEDS;
    case OP_FNEDS: return OP_FNESD;
    case OP_FADDSSD: return OP_FADDSDS;
    case OP_FADDSDS: return OP_FADDSSD;
    case OP_FADDDSD: return OP_FADDDDS;
    case OP_FADDDDS: return OP_FADDDSD;
    case OP_FMPYSSD: return OP_FMPYSDS;
    case OP_FMPYSDS: return OP_FMPYSSD;
    case OP_FMPYDSD: return OP_FMPYDDS;
    case OP_FMPYDDS: return OP_FMPYDSD;
    default:
      return 0;
  }
}

int Ext_Compose(int inner, int outer) {
  // The pair is packed into one switch value, inner in the high 16 bits and outer in the low 16,
  // matching the case labels made from the .def list. A pair listed twice there fails to compile.
  switch ((inner << 16) | outer) {
#define EXT_COMPOSE(i, o, r) \
  case (i << 16) | o:       \
    return r;
#include "com/ir/ext_compose.def"
#undef EXT_COMPOSE
    default:
      return 0;
  }
}

namespace {
constexpr int LOGICAL_TY = 3;  // the I4 BETYPE serves as the logical type

// The constructor fills the table at compile time. Opcodes the list does not mention keep 0,
// meaning no fixed type, and int8_t limits type numbers to 127.
struct Fixed_Result_Table {
  int8_t betype[OP_LAST + 1] = {};
  constexpr Fixed_Result_Table() {
#define FIXED_RESULT(op, ty) betype[op] = ty;
#include "com/ir/fixed_result.def"
#undef FIXED_RESULT
  }
};
constexpr Fixed_Result_Table fixed_results;
}  // namespace

int Fixed_Result_BETYPE(int opcode) {
  if (opcode <= 0 || opcode > OP_LAST) return 0;
  return fixed_results.betype[opcode];
}
