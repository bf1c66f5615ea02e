/* Side effects inside operands whose value or object is empty: stores of
   empty structures, va_end of a computed list, constants cast to void in
   commas. Each must still run its increments and calls once. */
#include <stdarg.h>
#include <stdio.h>

struct empty {};
char bytes[8];
char *cursor = bytes;
struct empty none, *none_ptr = &none;
int calls;

struct empty *next_empty(void) { ++calls; return &none; }

static void empty_stores(void) {
  *((struct empty *)(cursor++)) = (struct empty){};
  *((struct empty *)(cursor++)) = none;
  *next_empty() = *none_ptr;
  struct empty copy = *next_empty();
  (void)copy;
  int k = (*((struct empty *)(cursor++)) = (struct empty){}, 7);
  printf("empty: %d %d %d\n", (int)(cursor - bytes), calls, k);
}

static int sum_and_end(int n, ...) {
  va_list list, *one = &list, **two = &one;
  va_start(list, n);
  int s = 0;
  for (int i = 0; i < n; i++) s += va_arg(list, int);
  va_end(**two++);
  return s * 10 + (two == &one + 1);
}

static int end_as_value(int n, ...) {
  va_list lists[2], *p = lists;
  va_start(lists[0], n);
  int first = va_arg(lists[0], int);
  int ended = (va_end(*p++), 5);
  return first * 100 + ended * 10 + (int)(p - lists);
}

static int counter;
static int bump(void) { return ++counter; }

static int void_constants(void) {
  int x = ((void)(int *)0, 2);
  ((void)((int *)((void *)0)), ((void)0));
  (void)(int *)(void *)0, (void)0, bump();
  if (x) { x = 3, ((void)0), bump(); }
  return x * 10 + counter;
}

int main(void) {
  empty_stores();
  printf("va_end: %d %d\n", sum_and_end(3, 4, 5, 6), end_as_value(1, 9));
  printf("void: %d\n", void_constants());
  return 0;
}
