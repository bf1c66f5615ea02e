/*
 * Builds a list of 30 pseudo-random values by pushing at the head, reverses it, merge sorts it and
 * prints each stage. Nodes are relinked and not copied, so main must continue with each returned
 * head and frees every node once at the end.
 */
#include <stdio.h>
#include <stdlib.h>
struct node { int value; struct node *next; };
static struct node *push(struct node *head, int v) {
  struct node *n = malloc(sizeof *n);
  n->value = v;
  n->next = head;
  return n;
}
static struct node *reverse(struct node *h) {
  struct node *prev = 0;
  while (h) { struct node *next = h->next; h->next = prev; prev = h; h = next; }
  return prev;
}
static struct node *merge(struct node *a, struct node *b) {
  struct node head, *t = &head;
  while (a && b) {
    /* Taking a on equal values keeps the sort stable. */
    if (a->value <= b->value) { t->next = a; a = a->next; }
    else { t->next = b; b = b->next; }
    t = t->next;
  }
  t->next = a ? a : b;
  return head.next;
}
static struct node *sort(struct node *h) {
  struct node *slow, *fast, *mid;
  if (!h || !h->next) return h;
  /* Starting fast one node ahead splits two nodes into one and one; both halves must shrink for
     the recursion to end. */
  slow = h; fast = h->next;
  while (fast && fast->next) { slow = slow->next; fast = fast->next->next; }
  mid = slow->next;
  slow->next = 0;
  return merge(sort(h), sort(mid));
}
static void print(const struct node *h) {
  for (; h; h = h->next) printf("%d ", h->value);
  printf("\n");
}
int main(void) {
  struct node *list = 0;
  int i;
  unsigned seed = 12345;
  for (i = 0; i < 30; ++i) {
    seed = seed * 1103515245u + 12345u;
    list = push(list, (int)(seed >> 16) % 1000);
  }
  print(list);
  list = reverse(list);
  print(list);
  list = sort(list);
  print(list);
  while (list) { struct node *n = list->next; free(list); list = n; }
  return 0;
}
