// A value the local allocator must keep across a block in which every
// register is taken, before the value ends, by a range fixed in that
// register (the global allocator's values through a long run of address
// stores into an array initializer): it takes the register wanted last and
// goes to memory when that range begins. This stopped with "Internal
// Error: lra.414" at -O2 and -O3 (a generated program, reduced). The
// program prints what the reference build prints.
// REQUIRES: qemu-ppc64, qemu-ppc, powerpc-linux-gnu-gcc
// RUN: rm -rf %t && mkdir -p %t
// RUN: env KORVO_E2E_EXTRA_INCLUDE=%S/../../../e2e/csmith %S/../../../e2e/run-ref.sh %s > %t/ref
// RUN: for o in "-O2" "-O3" "-O1" "-O0"; do \
// RUN:   sh -c "KORVO_E2E_CFLAGS='$o' KORVO_E2E_EXTRA_INCLUDE=%S/../../../e2e/csmith KORVO_BIN=$(dirname %korvoyorcf) %S/../../../e2e/run-c.sh %s" > %t/ours && \
// RUN:   diff %t/ref %t/ours && echo "$o: same"; done > %t/runs
// RUN: FileCheck --check-prefix=RAN %s < %t/runs

// RAN: -O2: same
// RAN-NEXT: -O3: same
// RAN-NEXT: -O1: same
// RAN-NEXT: -O0: same
#include "csmith.h"
// Being volatile, g_3[0] has to be loaded where func_1 names it, even though its value is plain
// from here. The load feeds g_243, an int16_t, which keeps only the low half of 0xDC4B4E12, that
// is 0x4E12.
static volatile int32_t g_3[2] = {0xDC4B4E12L,0xDC4B4E12L};
// Constants above 0x7FFFFFFF turn negative in int32_t: 0xFF839E07 is held as -8151545. func_1
// takes addresses of these elements but reads none of their values, so the table serves as a
// static object for local pointer tables to point into.
static int32_t g_6[5][3][8] = {{{0xFF839E07L,7L,5L,(-1L),0x5E0710DDL,(-7L),5L,(-8L)},{0x8100C430L,0xB91EE4CFL,(-1L),0x5E0710DDL,0x440271DBL,0x8100C430L,(-7L),(-7L)},{(-8L),(-1L),(-7L),(-7L),(-1L),(-8L),0xFF839E07L,5L}},{{(-1L),5L,5L,0xE2A8D3A1L,7L,(-1L),0xFF26AF90L,(-2L)},{(-1L),(-1L),0xFF839E07L,0xE2A8D3A1L,(-7L),5L,0xC7C44D99L,5L},{0x8100C430L,(-7L),0xAE974CA7L,(-7L),0x8100C430L,0xB91EE4CFL,7L,(-7L)}},{{7L,5L,(-1L),0x5E0710DDL,(-7L),5L,(-8L),(-7L)},{0xAE974CA7L,0xFF839E07L,(-1L),(-1L),(-1L),7L,7L,(-1L)},{(-7L),0xAE974CA7L,0xAE974CA7L,(-7L),0xE2A8D3A1L,(-2L),0xC7C44D99L,(-8L)}},{{(-1L),(-1L),0xFF839E07L,0xAE974CA7L,(-2L),(-1L),0xFF26AF90L,0x5E0710DDL},{0x5E0710DDL,(-1L),5L,7L,0xFF839E07L,(-2L),0xFF839E07L,7L},{(-7L),0xAE974CA7L,(-7L),0x8100C430L,0xB91EE4CFL,7L,(-7L),0xFF839E07L}},{{0xE2A8D3A1L,0xFF839E07L,(-1L),(-1L),0xAE974CA7L,5L,0xB91EE4CFL,(-1L)},{0xE2A8D3A1L,5L,5L,(-1L),0xB91EE4CFL,0xB91EE4CFL,(-1L),5L},{(-7L),(-7L),(-1L),(-8L),0xFF839E07L,5L,0x440271DBL,0xC7C44D99L}}};
static int64_t g_10 = 0x3933B839BF5BF816LL;
static int32_t g_23[4][3] = {{0xAB19F88DL,0xAB19F88DL,0xAB19F88DL},{0L,0L,0L},{0xAB19F88DL,0xAB19F88DL,0xAB19F88DL},{0L,0L,0L}};
// main prints two of these words. [1][5][0] starts at 0 and is stored to through g_77; [0][4][0]
// is written nowhere and must still be 0xDCD7820E, or 3705111054, at the end.
static uint32_t g_25[2][9][1] = {{{0xDCD7820EL},{4294967287UL},{0UL},{4294967287UL},{0xDCD7820EL},{4294967287UL},{0UL},{4294967287UL},{0xDCD7820EL}},{{4294967287UL},{0UL},{4294967287UL},{0xDCD7820EL},{4294967287UL},{0UL},{4294967287UL},{0xDCD7820EL},{4294967287UL}}};
// All ten slots hold the same address, so a store through any slot reaches g_25[1][5][0]. func_1
// goes through slot 4.
static uint32_t *g_77[10] = {&g_25[1][5][0],&g_25[1][5][0],&g_25[1][5][0],&g_25[1][5][0],&g_25[1][5][0],&g_25[1][5][0],&g_25[1][5][0],&g_25[1][5][0],&g_25[1][5][0],&g_25[1][5][0]};
static uint8_t g_80 = 0x16L;
static int32_t *g_102 = &g_23[1][1];
static int8_t g_138 = (-1L);
static int32_t *g_185x = &g_23[0][0];
static int32_t **g_185 = &g_185x;
static int32_t ***g_184 = &g_185;
static int64_t g_186 = (-10L);
static uint32_t g_210 = 4294967290UL;
static int32_t g_238 = (-1L);
static int16_t g_243 = 0x78A6L;
static uint64_t g_294 = 0x2017BEFE16E36453LL;
static volatile int32_t g_367 = 0L;/* VOLATILE GLOBAL g_367 */
// As int32_t this is -0x1C5F14CE. The value decides whether func_1 loops: one increment gives
// -0x1C5F14CD, which is still above the bound -0x1CBF14CB tested there. A start value below that
// bound would send control back to lbl_745.
static int32_t g_390 = 0xE3A0EB32L;
// Four dereferences starting from &g_438 go through g_185 and g_185x and end at g_23[0][0].
static int32_t ***g_438 = &g_185;
static int32_t *g_464 = &g_238;
static int32_t **g_463 = &g_464;
static int16_t g_467 = 3L;
static int64_t *g_491 = &g_10;
static int64_t **g_490 = &g_491;
static int64_t ***g_489 = &g_490;
// Four dereferences from here end at g_10, by way of g_489, g_490 and g_491.
static int64_t ****g_640 = &g_489;
// Works through its side effects on the globals that main prints. Control runs straight down: the
// if is taken, the update in its innermost block runs once, and the backward goto is not followed.
// There is no return statement, which C permits as long as the caller does not use the result.
static int8_t  func_1(void)
{ /* block id: 0 */
    int64_t l_2[2] = {1, 2};
    // Left operand of the & that decides the if. Against 0x8E60A467 it gives 0x8A202061, which is
    // not zero, so the branch is taken; clearing the shared bits would skip every update in it.
    int32_t l_362 = 0xAB212BE9L;
    int32_t l_363 = 6L;
    int32_t l_365 = 0xF35EB71DL;
    // Only element [2][0][2], 0x8E60A467, is read by value, and that read goes through g_102 once
    // the if condition has pointed it here.
    int32_t l_366[6][7][6] = {{{0x8715677BL,0x8E60A467L,0x215E4BD2L,0x8E60A467L,0x8715677BL,4L},{0x8715677BL,(-1L),0x8E60A467L,3L,0x5AAB2A08L,0x5AAB2A08L},{(-1L),0x4DEE00CDL,0x4DEE00CDL,(-1L),0x215E4BD2L,0x5AAB2A08L},{0x5C92E5A9L,0x5AAB2A08L,0x8E60A467L,4L,3L,4L},{0x215E4BD2L,7L,0x215E4BD2L,(-6L),3L,0x8715677BL},{0x8E60A467L,0x5AAB2A08L,0x5C92E5A9L,0x215E4BD2L,0x215E4BD2L,0x5C92E5A9L},{0x4DEE00CDL,0x4DEE00CDL,(-1L),0x215E4BD2L,0x5AAB2A08L,(-6L)}},{{0x8E60A467L,(-1L),0x8715677BL,(-6L),0x8715677BL,(-1L)},{0x215E4BD2L,0x8E60A467L,0x8715677BL,4L,0x4DEE00CDL,(-6L)},{0x5C92E5A9L,4L,(-1L),(-1L),4L,0x5C92E5A9L},{(-1L),4L,0x5C92E5A9L,3L,0x4DEE00CDL,0x8715677BL},{0x8715677BL,0x8E60A467L,0x215E4BD2L,0x8E60A467L,0x8715677BL,4L},{0x8715677BL,(-1L),0x8E60A467L,3L,0x5AAB2A08L,0x5AAB2A08L},{(-1L),0x4DEE00CDL,0x4DEE00CDL,(-1L),0x215E4BD2L,0x5AAB2A08L}},{{0x5C92E5A9L,0x5AAB2A08L,0x8E60A467L,4L,3L,4L},{0x215E4BD2L,7L,0x215E4BD2L,(-6L),3L,0x8715677BL},{0x8E60A467L,0x5AAB2A08L,0x5C92E5A9L,0x215E4BD2L,0x215E4BD2L,0x5C92E5A9L},{0x4DEE00CDL,0x4DEE00CDL,(-1L),0x215E4BD2L,0x5AAB2A08L,(-6L)},{0x8E60A467L,(-1L),0x8715677BL,(-6L),0x8715677BL,(-1L)},{0x215E4BD2L,0x8E60A467L,0x8715677BL,4L,0x4DEE00CDL,(-6L)},{0x5C92E5A9L,4L,(-1L),(-1L),4L,0x5C92E5A9L}},{{(-1L),4L,0x5C92E5A9L,3L,0x4DEE00CDL,0x8715677BL},{0x8715677BL,0x8E60A467L,0x215E4BD2L,0x8E60A467L,0x8715677BL,4L},{0x8715677BL,(-1L),0x8E60A467L,3L,0x5AAB2A08L,0x5AAB2A08L},{(-1L),0x4DEE00CDL,0x4DEE00CDL,(-1L),0x215E4BD2L,0x5AAB2A08L},{0x5C92E5A9L,0x5AAB2A08L,0x8E60A467L,4L,0x5AAB2A08L,(-1L)},{4L,3L,4L,0x8E60A467L,0x5AAB2A08L,0x5C92E5A9L},{7L,0x8715677BL,0x215E4BD2L,4L,4L,0x215E4BD2L}},{{(-6L),(-6L),0x4DEE00CDL,4L,0x8715677BL,0x8E60A467L},{7L,0x4DEE00CDL,0x5C92E5A9L,0x8E60A467L,0x5C92E5A9L,0x4DEE00CDL},{4L,7L,0x5C92E5A9L,(-1L),(-6L),0x8E60A467L},{0x215E4BD2L,(-1L),0x4DEE00CDL,0x4DEE00CDL,(-1L),0x215E4BD2L},{0x4DEE00CDL,(-1L),0x215E4BD2L,0x5AAB2A08L,(-6L),0x5C92E5A9L},{0x5C92E5A9L,7L,4L,7L,0x5C92E5A9L,(-1L)},{0x5C92E5A9L,0x4DEE00CDL,7L,0x5AAB2A08L,0x8715677BL,0x8715677BL}},{{0x4DEE00CDL,(-6L),(-6L),0x4DEE00CDL,4L,0x8715677BL},{0x215E4BD2L,0x8715677BL,7L,(-1L),0x5AAB2A08L,(-1L)},{4L,3L,4L,0x8E60A467L,0x5AAB2A08L,0x5C92E5A9L},{7L,0x8715677BL,0x215E4BD2L,4L,4L,0x215E4BD2L},{(-6L),(-6L),0x4DEE00CDL,4L,0x8715677BL,0x8E60A467L},{7L,0x4DEE00CDL,0x5C92E5A9L,0x8E60A467L,0x5C92E5A9L,0x4DEE00CDL},{4L,7L,0x5C92E5A9L,(-1L),(-6L),0x8E60A467L}}};
    int32_t *l_456 = &g_6[0][2][3];
    // Points at the global g_102 itself, so an assignment to *l_457 changes where g_102 points.
    // After the if condition it points into this frame, an address that is good only until func_1
    // returns; main prints nothing through it.
    int32_t **l_457 = &g_102;
    int32_t **l_465 = (void*)0;
    int16_t *l_466 = &g_467;
    int32_t **l_687 = (void*)0;
    int32_t * const *l_688 = &l_456;
// Target of the goto in the innermost block. A jump here would build the tables of the next block
// again but leave the locals declared above as they are. The label stands before a compound
// statement because C99 does not allow a declaration directly after a label.
lbl_745:
    { /* block id: 3 */
        int32_t l_189[1][9] = {{0x7EF71F42L,0x7EF71F42L,0x7EF71F42L,0x7EF71F42L,0x7EF71F42L,0x7EF71F42L,0x7EF71F42L,0x7EF71F42L,0x7EF71F42L}};
        int32_t l_354 = 0xCD40608DL;
        int32_t l_357[1][7][7] = {{{0x36D3D670L,(-3L),0x36D3D670L,(-10L),(-3L),0x13886E89L,0x13886E89L},{(-3L),0xBEA3A06BL,0x4998A925L,0xBEA3A06BL,(-3L),0x4998A925L,0x6F6385F0L},{0x6F6385F0L,0x13886E89L,(-10L),0x6F6385F0L,(-10L),0x13886E89L,0x6F6385F0L},{0x36D3D670L,0x6F6385F0L,0x13886E89L,(-10L),0x6F6385F0L,(-10L),0x13886E89L},{0x6F6385F0L,0x6F6385F0L,0x4998A925L,(-3L),0xBEA3A06BL,0x4998A925L,0xBEA3A06BL},{(-3L),0x13886E89L,0x13886E89L,(-3L),(-10L),0x36D3D670L,(-3L)},{0x36D3D670L,0xBEA3A06BL,(-10L),(-10L),0xBEA3A06BL,0x36D3D670L,0x13886E89L}}};
        int32_t l_359 = (-1L);
        // 240 pointers, some null, some to globals and some to the locals just above. Addresses of
        // automatic objects are not constants, so the table has to be filled in at run time, on
        // each entry to the block.
        int32_t *l_361[6][10][4] = {{{&l_189[0][6],&l_357[0][4][1],&l_359,(void*)0},{&g_23[1][1],&g_6[0][1][7],(void*)0,&l_354},{&g_23[3][0],&l_189[0][6],&l_359,(void*)0},{&g_23[1][1],&l_189[0][8],&l_359,&g_6[3][1][4]},{&g_23[1][1],&l_189[0][3],&g_6[4][1][2],&g_6[1][0][2]},{(void*)0,&l_359,&g_23[1][1],&g_23[0][1]},{&l_189[0][5],&g_6[1][0][2],&l_357[0][4][1],&l_189[0][3]},{&g_23[1][1],(void*)0,&l_359,&l_189[0][8]},{&l_189[0][8],(void*)0,&l_354,&g_23[0][0]},{&g_6[1][0][2],(void*)0,&g_23[1][1],&l_189[0][5]}},{{&g_23[1][0],&l_357[0][0][1],&l_357[0][6][4],&g_6[3][0][6]},{&l_189[0][1],&l_357[0][4][1],(void*)0,&g_6[1][0][2]},{(void*)0,&g_23[1][1],&g_6[1][0][2],(void*)0},{(void*)0,&l_357[0][0][4],&l_357[0][0][1],&g_23[0][0]},{&g_23[1][1],&l_359,&l_189[0][6],(void*)0},{&g_6[4][1][0],&g_23[1][0],&g_6[1][0][2],&g_23[1][1]},{(void*)0,(void*)0,&g_6[3][0][6],&g_23[1][1]},{&g_6[1][0][2],(void*)0,(void*)0,&l_354},{&g_6[1][0][2],&l_354,&l_354,&g_6[1][0][2]},{(void*)0,&g_6[1][0][2],&l_357[0][0][4],&g_23[0][1]}},{{&l_357[0][6][4],&l_189[0][7],&l_357[0][0][1],&l_359},{&g_23[1][1],&g_6[1][0][2],&g_23[1][1],&l_359},{&l_354,&l_189[0][7],&l_189[0][6],&g_23[0][1]},{&l_359,&g_6[1][0][2],&g_23[1][1],&g_6[1][0][2]},{&g_23[1][0],&l_354,&l_359,&l_354},{&g_23[0][1],(void*)0,&g_6[1][0][2],&g_23[1][1]},{&l_189[0][3],(void*)0,&l_354,&g_23[1][1]},{&l_357[0][0][1],&g_23[1][0],&l_357[0][4][1],(void*)0},{&l_189[0][1],&l_359,&l_189[0][8],&g_23[0][0]},{&l_354,&l_357[0][0][4],(void*)0,(void*)0}},{{(void*)0,&g_23[1][1],&l_354,&g_6[1][0][2]},{&l_357[0][0][4],&l_357[0][4][1],&l_189[0][6],&g_6[3][0][6]},{(void*)0,&l_357[0][0][1],&l_354,&l_189[0][5]},{&g_6[0][1][2],(void*)0,&l_189[0][0],&g_23[0][0]},{&l_354,(void*)0,&g_23[3][0],&l_189[0][8]},{&g_6[1][0][2],(void*)0,(void*)0,&l_189[0][3]},{&g_6[4][1][0],&g_6[1][0][2],&l_357[0][6][4],&g_23[0][1]},{&l_357[0][0][4],&l_359,&l_354,&g_6[1][0][2]},{&g_23[1][1],&l_189[0][3],&g_23[1][1],&g_6[3][1][4]},{&l_189[0][5],&l_189[0][8],(void*)0,&l_359}},{{&l_189[0][5],&g_6[1][0][2],&l_189[0][7],(void*)0},{&l_357[0][0][1],(void*)0,(void*)0,&l_189[0][8]},{&g_23[0][1],&l_189[0][8],&l_189[0][8],&l_359},{&l_189[0][8],&g_6[4][1][0],&g_23[1][1],&g_23[1][1]},{&g_23[0][0],&g_23[1][1],&g_23[1][1],&l_189[0][8]},{(void*)0,&l_357[0][4][1],&l_189[0][8],&g_23[1][1]},{&l_189[0][5],&l_357[0][6][4],&g_6[4][1][2],&g_23[1][1]},{(void*)0,&g_23[1][1],&g_23[1][0],&g_6[3][2][7]},{&l_357[0][6][4],&l_189[0][7],&l_357[0][6][4],(void*)0},{(void*)0,&g_23[0][0],(void*)0,&l_359}},{{&g_6[2][2][3],&g_6[4][1][0],&g_6[3][0][6],&g_23[0][0]},{&l_189[0][3],&l_189[0][3],&g_6[4][1][0],(void*)0},{(void*)0,(void*)0,(void*)0,(void*)0},{&l_354,(void*)0,(void*)0,&l_357[0][0][1]},{(void*)0,&l_357[0][0][1],&l_189[0][6],&l_357[0][6][4]},{&g_6[3][2][7],&l_359,(void*)0,&g_6[1][0][2]},{&l_357[0][6][4],&l_359,&g_23[1][1],&l_354},{&l_357[0][5][0],&l_359,(void*)0,&g_6[3][2][4]},{&l_189[0][8],&g_6[4][1][2],&l_357[0][0][4],(void*)0},{&l_359,&g_6[1][0][2],&g_23[1][1],&g_23[1][1]}}};
    }
    // The comma operators throw away most of the arithmetic, and what decides is l_362 & **l_457.
    // The comma before **l_457 makes the assignments come first, so it reads l_366[2][0][2] and
    // not g_23[1][1]. Along the way g_243 becomes 0x4E12 and g_467 becomes 3 ^ 0x6453 = 0x6450,
    // since only the low 16 bits of g_294 fit.
    if ((l_362 & ((safe_rshift_func_int8_t_s_u(((((l_456 = &l_363) == ((*l_457) = &l_366[2][0][2])) <= ((g_210 , ((*l_466) ^= ((g_238 != (safe_rshift_func_int16_t_s_s(g_210, (((g_243 = (+g_3[0])) <= (safe_mul_func_int8_t_s_s((((g_80 , g_463) == l_465) , g_390), l_2[1]))) , g_186)))) , g_294))) ^ 8UL)) < 0xFEF24524L), 3)) , (**l_457))))
    { /* block id: 230 */
        int32_t l_501 = 0x3C3F42D8L;
        int32_t l_504[6] = {1L,1L,0x5FB8E5D7L,1L,1L,0x5FB8E5D7L};
        int8_t *l_505 = &g_138;
        // Two dereferences from here reach g_25[1][5][0], the word main prints fifth.
        uint32_t **l_524 = &g_77[4];
        int32_t ****l_527 = &g_438;
        { /* block id: 231 */
            {
            }
        }
        { /* block id: 260 */
        }
        { /* block id: 268 */
            int32_t *l_581[2][4][4] = {{{&l_501,&l_365,&l_501,&l_504[4]},{&l_501,&l_504[4],&l_504[4],&l_501},{&g_23[1][2],&l_504[4],&g_6[1][0][2],&l_504[4]},{&l_504[4],&l_365,&g_6[1][0][2],&g_6[1][0][2]}},{{&g_23[1][2],&g_23[1][2],&l_504[4],&g_6[1][0][2]},{&l_501,&l_365,&l_501,&l_504[4]},{&l_501,&l_504[4],&l_504[4],&l_501},{&g_23[1][2],&l_504[4],&g_6[1][0][2],&l_504[4]}}};
            { /* block id: 270 */
            }
            { /* block id: 288 */
            }
            { /* block id: 306 */
                // The whole amount added to g_238, because the comma operator drops the product
                // computed before it.
                int32_t l_678 = (-7L);
                // g_138 takes 0x9E, which is -98 in int8_t, so 7 >= -98 gives 1. g_367 shifted
                // left is 0, and 1 == 0 stores 0 in g_25[1][5][0]. That 0 is also the left side of
                // the &&, so nothing to its right runs: g_467 is not overwritten and l_687 stays
                // null. g_238 then goes from -1 to -8.
                g_238 += ((safe_mul_func_uint32_t_u_u((****l_527), (safe_mul_func_uint8_t_u_u((safe_mul_func_int16_t_s_s(((((**l_524) = ((0x07L >= ((*l_505) = 0x9EL)) == (safe_lshift_func_uint8_t_u_u(g_367, 2)))) && (safe_add_func_uint32_t_u_u(l_678, (safe_div_func_int32_t_s_s((safe_mul_func_int16_t_s_s(((*l_466) = (safe_lshift_func_uint16_t_u_u((**l_457), 15))), (l_678 >= ((((((l_687 = &l_581[0][2][1]) != l_688) , 0x4E986F8E9F378778LL) == g_138) == 0x5048D5886B7EAB73LL) > (****g_640))))), (****l_527)))))) , 1L), 0L)), 248UL)))) , l_678);
                    // Adds a backward edge to the flow graph that is not followed in this run, as
                    // -0x1C5F14CD is not less than -0x1CBF14CB. The increment happens either way
                    // and shows in the output. A second pass would take another 7 from g_238 and
                    // turn g_467 back into 3.
                    if (++g_390 < -0x1CBF14CB) goto lbl_745;
            }
        }
    }
    { /* block id: 345 */
        { /* block id: 348 */
            { /* block id: 352 */
            }
            { /* block id: 356 */
            }
            { /* block id: 363 */
            }
            { /* block id: 373 */
                {
                }
            }
            { /* block id: 380 */
            }
        }
    }
    { /* block id: 397 */
        { /* block id: 401 */
            { /* block id: 414 */
            }
        }
    }
}
static int64_t * func_12(int64_t * p_13, int64_t  p_14, uint64_t  p_15, uint64_t  p_16)
{ /* block id: 104 */
    { /* block id: 107 */
        { /* block id: 110 */
        }
    }
    { /* block id: 115 */
        { /* block id: 132 */
        }
        { /* block id: 141 */
        }
    }
}
static int8_t  func_20(const int32_t  p_21)
{ /* block id: 5 */
    { /* block id: 8 */
        { /* block id: 33 */
            { /* block id: 64 */
            }
        }
    }
    { /* block id: 69 */
        { /* block id: 72 */
            { /* block id: 75 */
            }
        }
        { /* block id: 81 */
        }
    }
    { /* block id: 99 */
    }
}
static const int64_t  func_36(int64_t  p_37, int8_t  p_38, uint64_t  p_39, uint16_t  p_40)
{ /* block id: 11 */
    { /* block id: 15 */
        {
            {
            }
        }
        { /* block id: 28 */
        }
    }
}
int main (int argc, char* argv[])
{
    // Must come before the printf, which shows what this call left in the globals.
    func_1();
    // Prints -8 25680 -98 -475993293 0 3705111054. The first four were changed by func_1, the
    // fifth was stored again with its old value 0, and the last was left alone. The casts make
    // each argument match its %d or %u whatever the width of the global.
    printf("%d %d %d %d %u %u\n", (int)g_238, (int)g_467, (int)g_138, (int)g_390, (unsigned)g_25[1][5][0], (unsigned)g_25[0][4][0]);
    {
    }
    {
        {
        }
        {
            {
            }
        }
    }
    {
        {
        }
    }
    {
        {
            {
            }
        }
    }
}
