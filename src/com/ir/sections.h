// Section names of the storage segments and the placement of byte-string
// constants in read-only data.
#pragma once

struct ST;

const char *Seg_Section_Name(int segment, const ST *st);
void Allocate_Const_Data(ST *st);
int Default_Word_Align();
// The source-language code of the unit (2 for C++), set by the translator.
extern int Source_Language_Code;
