#include "inc/box.h"
#include "inc/box.cpp"
#include "uses.inc"
