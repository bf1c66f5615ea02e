// Dumps of back-end types, members and parameter records to the trace
// file.
#pragma once

struct FLD;
struct PARAM;
struct TY;

void Dump_TY(const TY *ty);
void Dump_TYs();
void Dump_TY_Chain(const TY *ty);
void Dump_FLD(const FLD *fld);
void Dump_PARAM(const PARAM *param);
void Dump_Namespace(const TY *ty);
