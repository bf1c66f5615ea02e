/* Pointers: to pointers, to arrays, into structs, arithmetic and
   comparison, const and void pointers, and a singly linked list built in
   a static pool. */
#include "kout.h"

struct node { int value; struct node *next; };
struct node pool[16];
int used;

/* Takes the next slot of the static pool and puts it in front of head. Slots are not given back
   and used is not checked, so the pool's 16 nodes are the limit for a whole run. */
struct node *push(struct node *head, int v) {
  struct node *n = &pool[used++];
  n->value = v;
  n->next = head;
  return n;
}

/* Turns each link round in place. The next node is saved first, because the store into h->next
   would lose the rest of the list; an empty list gives null. */
struct node *reverse(struct node *h) {
  struct node *prev = 0;
  while (h) {
    struct node *nx = h->next;
    h->next = prev;
    prev = h;
    h = nx;
  }
  return prev;
}

void swap(int **a, int **b) {
  int *t = *a;
  *a = *b;
  *b = t;
}

int sum_row(int (*row)[4]) { return (*row)[0] + (*row)[1] + (*row)[2] + (*row)[3]; }

void fill_bytes(void *p, int n, int v) {
  unsigned char *b = p;
  while (n--) *b++ = (unsigned char)v++;
}

int main(void) {
  int a = 1, b = 2, *pa = &a, *pb = &b, **ppa = &pa;
  int m[3][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
  int (*rowp)[4] = m;
  struct node *h = 0, *it;
  unsigned char bytes[8];
  const int *cp = &m[1][1];
  int i;
  swap(&pa, &pb);
  /* The pointers were exchanged, not the ints: pa now leads to b, giving 2 * 10 + 1 = 21. */
  out_kv("swap", *pa * 10 + *pb);
  **ppa = 42;
  out_kv("pp", b);
  for (i = 0; i < 3; ++i) out_kv("row", sum_row(rowp + i));
  out_kv("cp", cp[2] + cp[-1] + *(cp + 4));
  out_kv("cmp", (&m[2][0] > &m[1][3]) + (&m[0][0] + 4 == &m[1][0]) * 2);
  out_kv("diff", &m[2][3] - &m[0][1]);
  for (i = 0; i < 6; ++i) h = push(h, i * i);
  h = reverse(h);
  for (it = h; it; it = it->next) out_kv("node", it->value);
  /* The cast keeps the low eight bits, so the bytes run 250 to 255, then 0 and 1. */
  fill_bytes(bytes, 8, 250);
  for (i = 0; i < 8; ++i) out_kv("byte", bytes[i]);
  {
    unsigned word;
    unsigned char *wp = (unsigned char *)&word;
    wp[0] = 0x11; wp[1] = 0x22; wp[2] = 0x33; wp[3] = 0x44;
    out_x(word); /* big-endian */
    putchar('\n');
  }
  return *pa;
}
