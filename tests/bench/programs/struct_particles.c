/* Struct-heavy code: records passed and returned by value, arrays of structures, a linked free list. */
#include <stdio.h>
#include <stdlib.h>
/* Moves particles held in a linked list, unlinks some by a position test and puts them back after
   the pass with their horizontal velocity reversed. Nodes come from a static pool and only change
   lists, so nothing is allocated. */
typedef struct { int x, y; } Vec2;
typedef struct { Vec2 pos, vel; int alive; unsigned char tag[8]; } Particle;
typedef struct Node { struct Node *next; Particle p; } Node;
#define NP 2000
static Node pool[NP];
static Vec2 add(Vec2 a, Vec2 b) { Vec2 r = {a.x + b.x, a.y + b.y}; return r; }
/* Reflects a position at the borders: -3 becomes 3 and 1004 becomes 996. */
static Vec2 clampv(Vec2 v) { if (v.x < 0) v.x = -v.x; if (v.y < 0) v.y = -v.y; if (v.x > 1000) v.x = 2000 - v.x; if (v.y > 1000) v.y = 2000 - v.y; return v; }
static Particle step(Particle p) {
  p.pos = clampv(add(p.pos, p.vel));
  if (p.pos.x == 0 || p.pos.x == 1000) p.vel.x = -p.vel.x;
  if (p.pos.y == 0 || p.pos.y == 1000) p.vel.y = -p.vel.y;
  p.tag[p.pos.x & 7]++;
  return p;
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  Node *live = 0, *free_list = 0;
  for (int i = 0; i < NP; i++) {
    Particle p = {{i % 1000, (i * 7) % 1000}, {i % 13 - 6, i % 7 - 3}, 1, {0}};
    pool[i].p = p;
    pool[i].next = live;
    live = &pool[i];
  }
  unsigned h = 0;
  for (int r = 0; r < reps * 20; r++) {
    Node **pp = &live;
    while (*pp) {
      Node *n = *pp;
      n->p = step(n->p);
      /* pp points at the link that leads to n, so unlinking needs no previous node. It must not
         advance afterwards, because that link already leads to the next particle. */
      if (((unsigned)n->p.pos.x * 31u + (unsigned)r) % 997 == 0) { *pp = n->next; n->next = free_list; free_list = n; continue; }
      pp = &n->next;
    }
    while (free_list) { Node *n = free_list; free_list = n->next; n->p.vel.x = -n->p.vel.x; n->next = live; live = n; }
  }
  for (Node *n = live; n; n = n->next) h = h * 31 + (unsigned)(n->p.pos.x * 1000 + n->p.pos.y) + n->p.tag[3];
  printf("particles %u\n", h);
  return 0;
}
