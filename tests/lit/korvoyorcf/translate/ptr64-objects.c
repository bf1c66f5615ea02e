// A __ptr64 pointer is 8 bytes while addresses are 4: sizes fold in the
// front end, but an object of the type stops (its value went into the first
// 4 bytes and arrays of them were laid out 4 bytes apart).
// RUN: %korvoyorcf -Xc=mixed+msvc_ext+c99 -s %t.s %s
// RUN: FileCheck --check-prefix=SIZES %s < %t.s
// RUN: not %korvoyorcf -Xc=mixed+msvc_ext+c99 -DOBJECT -s %t.obj.s %s 2>&1 | FileCheck --check-prefix=STOP %s
// RUN: not %korvoyorcf -Xc=mixed+msvc_ext+c99 -DPARAM -s %t.par.s %s 2>&1 | FileCheck --check-prefix=STOP %s
// SIZES: .long 0x8
// SIZES: .long 0x4
// STOP: __ptr64 pointer objects (8 bytes) on a target with 4-byte addresses is not available yet
int n64 = sizeof(int* __ptr64);
int n32 = sizeof(int* __ptr32);
int* __ptr32 plain;
#ifdef OBJECT
int* __ptr64 arr[2];
#endif
#ifdef PARAM
int get(int* __ptr64 q) { return *q; }
#endif
