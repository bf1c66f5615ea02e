// Assembler expressions: the node tree, the per-statement node pool, the
// persistent copies that outlive a statement, and the parser that reads an
// expression at the statement cursor.
#ifndef ASSEMBLER_ASM_EXPR_H
#define ASSEMBLER_ASM_EXPR_H

#include <cstdint>

namespace daro {

struct NameEntry;
struct AsmSection;

// Value types of a constant.
enum AsmValueType : uint32_t {
  kVal32 = 0,
  kVal64 = 1,
  kVal128 = 2,
  kValDouble = 3,
};

// A constant. Integers are kept sign-extended to 128 bits in lo/hi whatever
// their type, so a 32-bit value reads back as (int32_t)lo; a floating value
// is in d.
struct AsmValue {
  uint32_t type;
  union {
    struct {
      uint64_t lo;
      uint64_t hi;
    };
    double d;
  };
};

__int128 ValueInt128(const AsmValue& v);
// Stores an integer of a type, wrapping it to the type's width.
void ValueSetInt(AsmValue& v, uint32_t type, __int128 x);
void ValueSetDouble(AsmValue& v, double d);

enum AsmExprKind : uint32_t {
  EXP_CONST = 0,
  EXP_REGISTER = 1,
  EXP_SYMBOL = 2,
  EXP_SECTION_OFFSET = 3,
  EXP_WRAPPED = 4,
  EXP_HIGH_ADJUSTED = 5,
  EXP_LOW = 6,
  EXP_GP_RELATIVE = 7,
  EXP_NOT = 8,
  EXP_LOGICAL_NOT = 9,
  EXP_NEGATE = 10,
  EXP_ADD = 11,
  EXP_SUB = 12,
  EXP_MUL = 13,
  EXP_DIV = 14,
  EXP_REM = 15,
  EXP_AND = 16,
  EXP_OR = 17,
  EXP_XOR = 18,
  EXP_EQ = 19,
  EXP_NE = 20,
  EXP_LT = 21,
  EXP_LE = 22,
  EXP_GT = 23,
  EXP_GE = 24,
  EXP_SHL = 25,
  EXP_SHR = 26,
  kExpKindCount = 27,
};

// One node; the fields after the kind are those of its kind group.
struct AsmExpr {
  uint32_t kind;
  uint32_t reg;                // EXP_REGISTER
  union {
    AsmValue value;            // EXP_CONST
    NameEntry* entry;          // EXP_SYMBOL
    struct {                   // EXP_SECTION_OFFSET
      AsmSection* section;
      uint32_t offset;
    };
    struct {                   // operand of kinds 4-10, left and right of 11-26
      AsmExpr* left;
      AsmExpr* right;
    };
  };
};

inline bool ExpIsConst(const AsmExpr* e) { return e && e->kind == EXP_CONST; }
inline bool ExpIsInteger(const AsmExpr* e) { return ExpIsConst(e) && e->value.type != kValDouble; }

constexpr int kExpPoolSize = 2048;
// Operands nested deeper than this (parentheses and unary operators, which
// need no node of their own) make an expression "too complex" as well; the
// parser recurses once per level.
constexpr int kExpMaxNesting = 2048;

// Parsing at the statement cursor.
AsmExpr* ExpParseComparison();
AsmExpr* ExpParse();
int32_t ExpGetConstInt();
// A constant integer that must lie in lo..hi as a number ("Value out of
// range" otherwise, rather than its low bits): counts, sizes, and settings
// narrower than 32 bits.
int64_t ExpGetConstInRange(int64_t lo, int64_t hi);
uint32_t ExpGetRegister();

// Node construction (pool nodes).
AsmExpr* ExpNewNode(uint32_t kind);
AsmExpr* ExpNewUnary(uint32_t kind, AsmExpr* operand);
AsmExpr* ExpNewBinary(uint32_t kind, AsmExpr* left, AsmExpr* right);
AsmExpr* ExpNewBinaryEval(uint32_t kind, AsmExpr* left, AsmExpr* right);
AsmExpr* ExpNegate(AsmExpr* operand);
AsmExpr* ExpNewSymbolRef(NameEntry* entry);
AsmExpr* ExpNewSectionOffset(AsmSection* section, uint32_t offset);
AsmExpr* ExpNewInt32(int32_t value);
AsmExpr* ExpNewInt64(uint32_t low, uint32_t high);
AsmExpr* ExpNewInt128(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3);
AsmExpr* ExpNewInt128Value(__int128 value);   // narrowed like ExpNewInt128
AsmExpr* ExpNewDouble(double value);
AsmExpr* ExpNewValue(const AsmValue& value);
AsmExpr* ExpLocationCounter();
void ExpResetPool();
bool ExpIsPoolNode(const AsmExpr* e);
// A copy of a tree that outlives the statement; nodes outside the pool are
// already persistent and shared.
AsmExpr* ExpPersist(AsmExpr* e);

// A weak or global name equated to a label (`w = z`, through chains of
// such names): references keep naming it, so that relocations name the
// alias (which another object may override) and not the label.
bool ExpIsVisibleLabelAlias(const NameEntry* entry);
// Resolves a symbol node by its entry's kind (registers, sections,
// constants and equated expressions fold; labels, undefined names and
// visible label aliases stay).
AsmExpr* ExpResolveSymbol(AsmExpr* e);

// A printable form of an expression for messages and tests.
void ExpFormat(const AsmExpr* e, char* buf, unsigned size);

}  // namespace daro

#endif
