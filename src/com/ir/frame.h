// Local storage layout: homes of locals, temporaries and static data in
// the storage segments, the frame pass that runs before the IR builder,
// deferred placement of locals, re-packing of the local segment once the
// references are known, and the reserved area for temporaries.
#pragma once

#include <cstdint>

#include "com/ir/seg_desc.h"

struct ND;
struct ST;
struct TY;

// The routine's descriptor of a segment (1..14), or null when none.
Seg_Descriptor *Seg_Desc(int segment);
Seg_Descriptor *Alt_Seg_Desc(int segment);
// Copies the machine description's rows into the routine's descriptors and
// sets every running size to its start.
void Load_Seg_Descriptors();
void Swap_Alt_Seg_Descriptors();
// The unit's data-section sizes back to zero (a new unit).
void Clear_Data_Sizes();

void Set_Realign_Allowed(bool on);
void Set_No_Reserved_Stack(bool on);
// Re-packing of locals for the unit (cleared when an array is sized from
// its initialiser).
extern bool Stack_Realloc;

int32_t Data_Alignment(int segment, const TY *ty, int32_t offset, bool up);
int32_t Align_In_Segment(int32_t offset, const TY *ty, int segment, bool up, int32_t *neg_align);
int32_t Allocate_As_Stack_Var(ST *st, int32_t extra);
void Commit_Allocate_As_Stack_Var(ST *st);
void Temp_Home(TY *align_ty, ST *st);

ND *Gen_Radical_Var(TY *ty);
ND *Gen_Temp_Var(TY *align_ty, TY *ty);
ND *Gen_Stack_Temp(TY *ty, bool addr_taken);
ND *Gen_Temp_For_TY(TY *ty);
ND *Gen_Radical_For(TY *ty, ST *var);
ND *Gen_Radical_Var_Marked(TY *ty);
ND *Gen_Switch_Table_ST(int32_t n);
extern const char *Radical_Prefix;  // "" or "1"

void Place_Static_Var(ST *st);
void Place_In_Data(ST *st);
ND *New_Data_Label_ST(TY *ty);

// The outgoing argument area as the frame lays it out: a leaf keeps what
// it has (none), any other routine the largest call's need, at least 64
// bytes, in doublewords.
int32_t Outgoing_Arg_Area_Size();
void Local_Var_Offset_Adj();
bool SSP_Decision();
int32_t Reserved_Stack_Size();
void Layout_Temps(int32_t amount);
int32_t Min_Non_Arg_Ofst();

// One local of the frame walks.
struct Stack_Item {
  ST *st;
  int32_t ofst;
  int32_t ofst_before_deferral;
  int32_t size;
  int32_t char_array_max, char_array_bytes;
  int32_t array_max, array_bytes;
  uint32_t flags;
};
enum : uint32_t {
  ITEM_REFERENCED = 0x1, ITEM_LOAD = 0x2, ITEM_STORE = 0x4, ITEM_EXPR = 0x8,
  ITEM_ADDR_TAKEN = 0x20, ITEM_REMOVED = 0x40, ITEM_DEFERRED = 0x80,
};
int Count_Frame_Items(bool deferred);
bool Fill_Frame_Items(Stack_Item *items, int n, int32_t arg_base, bool deferred);
int Repack_Locals(Stack_Item *items, int n);
int Drop_Unreferenced(int n, Stack_Item *items);
void Commit_Deferred_Locals();

int32_t Seg_Frame_Len(bool locals_only);
int32_t Rounded_Frame_Len(bool locals_only);
void Clear_Frame_Sizes();
bool Same_Frame_Layout();
bool Is_Frame_Analysable(bool same_layout);
