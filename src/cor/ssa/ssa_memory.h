// What the memory nodes of the SSA graph touch: the access record of a
// load, store or call (kind, size, address kids, the address split into a
// symbol base, a pointer base, index terms and an offset, the objects it
// may reach, its type), and the per-routine table of named base records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CNode;
struct TY;

enum Access_Kind : int { ACCESS_LOAD = 0, ACCESS_STORE = 1, ACCESS_CALL = 2 };
// The letters "SGFLCU".
enum Base_Kind : int { BASE_STACK = 0, BASE_GLOBAL, BASE_FORMAL, BASE_POINTER, BASE_CALL, BASE_UNKNOWN };

// Base record flags.
enum : uint32_t {
  MB_ADDRESS_USES = 0x1 | 0x2 | 0x4 | 0x200 | 0x400 | 0x800,
  MB_ADDRESS_TAKEN = 0x200,
  MB_LOCAL_STATIC = 0x8,
  MB_DEFERRED = 0x10,
  MB_FRAME = 0x20,
  MB_INT_LITERAL = 0x80,
  MB_CONST_DATA = 0x100,
};

// A named object (or integer literal) that accesses are based on.
struct ST;

struct Mem_Base {
  std::string name;  // ".LIT." for an integer literal
  uint32_t hash = 0;
  uint32_t flags = 0;
  int32_t serial = 0;
  const Mem_Base *base = nullptr;  // for "name+offset": the record of name
  int32_t offset = 0;              // the offset, or an integer literal's value
  int32_t align = 1;
  Mem_Base *next = nullptr;        // in its hash bucket
};

// One object an access may reach: a base record, or a node (a pointer
// parameter, a loaded pointer, a value the graph does not follow).
struct Mem_Object {
  const Mem_Base *rec = nullptr;
  const CNode *node = nullptr;
  bool operator==(const Mem_Object &o) const { return rec == o.rec && node == o.node; }
};

// Access flags (the top byte of the record's flags word).
enum : uint32_t {
  MA_VOLATILE = 0x01,
  MA_POINTER = 0x08,
  MA_BYTE_FIELD = 0x20,  // a structure copy: bytes of any type
  MA_RESTRICT = 0x40,    // through a restrict-qualified parameter of the routine
  MA_ANY_TYPE = 0x80,    // a vector intrinsic's access: it may meet an access of any type
};

// Which bytes an access touches around its address. The vector unit's
// loads and stores drop the low bits of the address: lvx and stvx touch
// the aligned 16 bytes holding it, stvehx and stvewx the aligned element,
// lvlx the bytes from the address to the end of its 16, lvrx those from
// the start of its 16 up to the address. An access whose address is known
// aligned is exact.
enum Reach_Kind : int { REACH_EXACT = 0, REACH_GRANULE, REACH_LEFT, REACH_RIGHT };

struct Mem_Access {
  std::vector<Mem_Object> bases;
  const CNode *pointer_base = nullptr;
  const CNode *index[2] = {nullptr, nullptr};
  const Mem_Base *symbol = nullptr;
  int32_t offset = 0;
  bool decomposed = false;        // the address split into the parts above
  int32_t overlap_offset = 0, overlap_value = 0;
  int32_t size = 0;               // 0 for a call
  int32_t align = 1;
  TY *type = nullptr;
  // The union an access reaches through one of its members: such an
  // access may meet an access of any type the union holds (type punning
  // through a union, as the reference compiler allows it).
  TY *through_union = nullptr;
  int kind = ACCESS_LOAD;
  int base_kind = BASE_UNKNOWN;
  uint32_t flags = 0;
  int value_kid = -1, addr_kid = -1, addr2_kid = -1;
  int reach = REACH_EXACT;
  const CNode *address[2] = {nullptr, nullptr};  // the address kids' nodes
  int32_t mem_tn = 0;
  // The access path of the source: bytes [path_lo, path_hi) of an object
  // of type `path_root` (a structure), reached member by member; no root
  // when the source is not such a path.
  const TY *path_root = nullptr;
  int64_t path_lo = 0, path_hi = 0;
  // The named variable the source's lvalue selects from (itself, an
  // element or a member), when the address agrees with it: a frame
  // variable reached from the frame or stack pointer with its constant
  // offset inside [object_lo, object_hi), or a static object reached from
  // its own symbol. Whatever the index terms add, the access stays inside
  // that variable.
  const ST *object = nullptr;
  int64_t object_lo = 0, object_hi = 0;
};

// Fills the record when the node is a load, store or call (or another
// instruction that may touch memory, described as a call).
bool describe_memory_access(const CNode *n, Mem_Access &m);
// The bytes [*lo, *lo + *len) relative to the access's offset that it may
// touch (its size from 0 for an exact access).
void reach_interval(const Mem_Access &m, int32_t *lo, int32_t *len);
// The address's remainder modulo `granule` (a power of two up to 16) when
// the address kids' low bits are known.
bool address_low_bits(const Mem_Access &m, int32_t granule, int32_t *low);
// Whether an instruction node may read or write memory.
bool node_touches_memory(const CNode *n);
// Whether an integer word load leaves its value sign-extended in its
// register (lwa, for a signed source type); other word loads zero-extend.
bool word_load_sign_extends(const CNode *n);
// Whether a word load is of an unsigned integer (lwz, its value zero-
// extended in its register).
bool word_load_of_unsigned(const CNode *n);

// The named record of a symbol text (".EMPTY." for an empty one), made on
// first use; "name+n" and "((name)+n)" keep the record of name and n.
const Mem_Base *new_lit_string(const char *text);
// The named record of a text made so far, or null (nothing is made).
const Mem_Base *find_lit_string(const char *text);
// The integer-literal record of a value.
const Mem_Base *New_Lit(int32_t value);
// The record of the symbol part of an address text, its offset in *offset;
// null when the text is not of the forms above.
const Mem_Base *parse_symbol_address(const char *text, int32_t *offset);
// The special bases ".ABS.", ".CALL.", ".IMPOSSIBLE.", ".STACK.".
const Mem_Base *abs_base();
const Mem_Base *call_base();
const Mem_Base *impossible_base();
const Mem_Base *stack_base();
// Drops the table of base records: it belongs to one routine.
void reset_memory_bases();

uint32_t memory_name_hash(const char *text);
uint32_t memory_value_hash(uint32_t v);

// The letter of a base kind.
char base_kind_letter(int kind);
std::string mem_object_name(const Mem_Object &o);
