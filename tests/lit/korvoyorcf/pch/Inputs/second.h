#ifndef SECOND_H
#define SECOND_H
enum colour { red, green = 4, blue };
extern int table[blue + 1];
#define SCALE(v) ((v) * 3)
#endif
