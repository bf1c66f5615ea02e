// What the back end describes in the debug information and in which
// order: the type walk that marks every TY a described object needs, the
// per-scope lists that hold the marked TYs until their scope is written,
// the walks that hand variables to the DWARF writer, the debug name
// tables and the queues of symbols waiting for their scope.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct FLD;
struct PARAM;
struct ST;
struct ST_Chain;
struct TY;

// Module switches.
extern bool Debug_All_Types;       // every type goes to debug output (control g of 3 or more)
extern bool Debug_Scope_List_Mode; // on after the first type walk of a unit

// The type walk: marks "E" (needed), "D" (walked) and "d" in TY_betype;
// answers the TY's flag word.  flag 0: an already walked TY ends the walk.
uint32_t Debug_Type_Walk(TY *ty, int flag);
bool Has_Template_Param(TY *ty);
bool Involves_Template(const TY *ty);
bool Is_In_Translation(const TY *ty);
void Walk_Needed_Bases(TY *ty);

// Per-scope TY lists: slots of chunks of 2044 TYs, one slot per scope + 1.
void Init_Scope_Type_Lists();
void Free_Scope_Type_Lists();
void Add_To_Scope_Type_List(TY *ty);
void Print_Scope_List(int scope);
int Scope_Type_List_Slots();
int Scope_Type_List_Count(int scope);
int Scope_Type_List_Chunks(int scope);

// Hand the marked TYs and the variables to the DWARF writer.
void Emit_Scope_Types(void *v, int scope);
void Emit_File_Types(void *v);
void Emit_Current_Scope_Types();
void Emit_Global_Vars_Debug(void *v);
void Emit_Local_Vars_Debug(int scope);
// A routine's debug information begins: the static locals translated
// since the previous routine are looked for again.
void Debug_Routine_Start();
void Emit_Common_Blocks();
void Emit_Register_Vars_Debug(int scope);
// Saved variables of a routine kept for inlining, in the scope.
void Emit_Saved_Scope_Items(int scope, ST_Chain *saved);

// Debug name tables: the number of a text (a null text is its own entry)
// in the current table; the second (local) table while pushed.
int Intern_Debug_Name(const char *text);
void Push_Name_Table();
// Every text of the current table with its number, bucket by bucket and,
// within a bucket, newest first.
void For_Each_Debug_Name(const std::function<void(const char *, int)> &fn);
void Pop_Name_Table();
// Forgets the unit's names, queues and pending members.
void Reset_Debug_Info();
// The label formats of global and local static names and their prefix.
void Init_Debug_Name_Formats();
const char *Debug_Name_Format(bool local);
int Debug_Name_Prefix_Length();

// Queues of symbols for debug output (chunks of 253).
void Queue_Debug_Global(ST *st);
void For_Each_Queued_Global(const std::function<void(ST *)> &fn);
void Queue_Debug_Local(ST *st);
bool Is_Queued_Local(const ST *st);
void For_Each_Queued_Local(const std::function<void(ST *)> &fn);
void Clear_Queued_Locals();
void Queue_Debug_Var(ST *st);
void For_Each_Queued_Var(const std::function<void(ST *)> &fn);
ST *Next_Debug_Formal();
void For_Each_Debug_Formal(const std::function<void(ST *)> &fn);

// Links handed to the DWARF writer: {value, flags, unused, next}.
struct Debug_Link {
  void *value;
  uint32_t flags;  // bit 0 text (or class member), 1 ST, 2 TY, 3 from the caller's flag
  void *unused;
  Debug_Link *next;
};
struct Debug_Link_List {
  Debug_Link *head, *tail;
  int32_t count;
};
void Add_Pending_Member(TY *class_ty, TY *member_ty, ST *st);
// The unit's namespace aliases and using-directives at namespace level, in
// declaration order: the alias's name (null for a directive), the
// namespace it names, the namespace that declares it (null: the file).
struct Namespace_Import {
  const char *alias;
  TY *target;
  TY *scope;
  int32_t pos;
};
void Add_Namespace_Import(const Namespace_Import &import);
const std::vector<Namespace_Import> &Namespace_Imports();
const Debug_Link_List *Pending_Members_Of(const TY *ty);
void Add_Debug_Link(Debug_Link_List *list, ST *st, const char *text, TY *ty, int flag);

// Debug-information marks of structure members (FLD flags and flags2) and
// of template-parameter records.
enum : uint32_t {
  FLDF_VIRTUAL = 0x100, FLDF_PURE_VIRTUAL = 0x200,  // MEMFUNC (flags)
  FLD2_VIRTUAL_BASE = 0x2, FLD2_ARTIFICIAL = 0x8, FLD2_NEEDED = 0x100,
  FLD2_DESCRIBED_ARTIFICIAL = 0x20,  // a compiler-made member described under control debugvtbl (the vptr)
  FLD2_STATIC_MEMBER = 0x1000,  // a member function without a "this"
  FLD2_WRITTEN = 0x2000,        // its DIE is written ("..Li.i" defined)
  FLD2_CONST_VALUE = 0x4000,    // DATAMEM: a constant whose value ofst holds
  FLD2_CONVERSION = 0x8000,     // MEMFUNC: a conversion function (named by the type it converts to)
  PARAMF_TMPL_VALUE = 0x100000,  // a value argument: lo and hi hold it
  PARAMF_TMPL_TEMPLATE = 0x200000,  // a template argument: entity holds its qualified name
  PARAMF_PACK_ELEMENT = 0x400000,   // an element of a parameter pack: name is the pack's
  PARAMF_PACK_START = 0x800000,     // the first element of its pack
  PARAMF_EMPTY_PACK = 0x1000000,    // stands for a pack without elements (no type or value)
  PARAMF_DEFAULT_ARG = 0x2000000,   // a function template instance's argument its parameter's default gave
  PARAMF_TMPL_SPELLED = 0x4000000,  // a value: entity holds its spelling in the instance's name (null: a null
                                    // member function pointer, spelled with its type)
  PARAMF_TMPL_ADDRESS = 0x8000000,  // a value: the address of st2 (null: not in this object) plus lo
  PARAMF_TMPL_REFERENCE = 0x10000000,  // an address bound to a reference: the object, not a pointer value
  PARAMF_TMPL_MEMBER_FUNCTION = 0x20000000,  // a member function pointer: {hi or st2's address, lo}
};

// What the debug information knows of a file-level ST beyond its record:
// the namespace it is declared in, the class member it defines (a member
// function or a static data member) and, for a template instance, one
// template-parameter record per argument.  Kept for the unit.
struct ST_Debug {
  const char *display;  // the name a user writes, when the ST's is mangled
  TY *decl_scope;
  FLD *member;
  TY *class_ty;
  PARAM *tmpl_args;
  bool used_by_name;  // a using-declaration names it: its DIE is labelled
  int32_t definition_pos;  // a routine's definition, when an earlier declaration gave the ST its line
  bool value_only;  // a constant the program only reads by value: no storage, described by its value
  bool unnamed;  // a parameter or handler parameter the user did not name: described without a name, not artificial
  bool variable_instance;  // a variable template's instance: display is the template's name
};
// The ST's record, or null (ST_Debug_Of); made when missing (ST_Debug_Make).
ST_Debug *ST_Debug_Of(const ST *st);
ST_Debug *ST_Debug_Make(const ST *st);
// Drops the records of the routine's own symbols, when their pool goes.
void Forget_Local_ST_Debug();
// The template arguments of a class template instance (template-parameter
// records, as ST_Debug's tmpl_args), or null.
PARAM *TY_Template_Args(const TY *ty);
void Set_TY_Template_Args(const TY *ty, PARAM *args);
