// The scope stack of the translator, the inliner and the debug writer;
// growable stacks of integer values for the IR builder; and the routine's
// constant pool, which collects 4-, 8- and 16-byte constants into one
// block, sharing equal ones.
#pragma once

#include <cstddef>
#include <cstdint>

struct Scope_Rec;

int Push_Scope();
int Push_Scope_Value(int32_t value);
Scope_Rec *Top_Scope();
Scope_Rec *Pop_Scope();
int32_t Pop_Scope_Value(Scope_Rec **scope_out);
int Scope_Depth();
int Scope_On_Stack(const Scope_Rec *scope);
int Scope_Number_On_Stack(int32_t number);
void Reset_Scope_Stack();
// The scope the debug writer keeps for its open scopes.
extern Scope_Rec *Cur_Debug_Scope;

struct Value_Stack {
  int32_t top;
  int32_t capacity;
  int32_t *values;
};
void Init_Value_Stack(Value_Stack *stack);
int32_t Int_Stack_Push(Value_Stack *stack, int32_t value);
int32_t Int_Stack_Pop(Value_Stack *stack);
int32_t Int_Stack_Top(const Value_Stack *stack);
void Int_Stack_Set_Top(Value_Stack *stack, int32_t value);
void Swap_Stack_Tops(Value_Stack *a, Value_Stack *b);
// Instruction dumps show OP_LINENO positions (trace flag 128 of group 1).
extern bool Show_Lineno_Positions;

void Reset_Const_Pool();
int32_t Add_To_Const_Pool(int32_t alignment, const void *bytes, int32_t size);
int32_t Const_Pool_Size();
int32_t Const_Pool_Align();
bool Const_Pool_Used();
void Set_Const_Pool_Used();
const unsigned char *Const_Pool_Data();
