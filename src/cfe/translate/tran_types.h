// Front-end types into back-end TYs: each il_type gets one TY for the
// file (scalars by their FETYPE, bit-field containers, shared array TYs,
// routine TYs with their parameter records, pointers to members, qualified
// and over-aligned copies, structs laid out as the front end laid them out),
// and the tree that copies one array into another.
#pragma once

#include <cstdint>

struct FLD;
struct ND;
struct PARAM;
struct TCON;
struct TY;
struct il_constant;
struct il_field;
struct il_type;
struct il_variable;

// Once per file, after the symbol table's start.
void Init_Tran_Types();

TY* tran_type(il_type* t);
TY* Tran_Type_Cached(il_type* t);
// The scalar TY of an integer kind (ik_char .. ik_vectorfloat).
TY* Int_Kind_TY(int ik);
TY* Scalar_TY_For(int betype, int fetype, bool force);
int betype_of(uint64_t size, bool is_signed);
void convert_integer_value_to_tcon(const il_type* t, uint64_t value, TCON* out);
PARAM* Routine_Param_Records(il_type* routine_type);
TY* Ptr_To_Member_TY(il_type* t, int32_t pos);
FLD* Dummy_Field();
// The bytes a class object owns as a base subobject, as a TY of no members
// for copies that must leave a derived class's members in its tail padding
// alone; nullptr when they are the whole object.
TY* Owned_Part_TY(il_type* t);
TY* Find_Shared_Array_TY(TY* array_ty);
void Print_Array_Pool_Stats();
ND* Array_Copy_Tree(ND* dst, ND* src);

// The FLD the type translation made for a field (translating its class
// first when needed).
FLD* Field_FLD(il_field* f);

bool Init_Is_Constant(const il_constant* c);
void Simplify_Var_Init(il_variable* v);

// Flag word A bits 18, 17, 16 of an ST.
struct ST;
ST* Set_ST_Flag_A18(ST* st);
ST* Set_ST_Flag_A17(ST* st);
ST* Set_ST_Flag_A16(ST* st);
void Set_Global_Prefix(const char* text);
int32_t Next_Global_Number();
const char* Global_Prefix();

// Forgets the file's type state (end of file, tests).
void reset_tran_types();
