/* Graphs: breadth-first search and Dijkstra with a binary heap on a grid graph. */
#include <stdio.h>
#include <stdlib.h>
/* Builds a 96 by 96 grid with cell costs from 1 to 16 and searches it in two ways. The
   breadth-first search treats cells costing more than 8 as walls and returns the greatest depth
   reached; Dijkstra enters every cell at its cost. Both share dist, so each refills it first. */
#define W 96
#define H 96
#define NV (W * H)
static int dist[NV], queue[NV], cost[NV], heap[NV * 4], hn;
static int hkey(int i) { return heap[i] >> 16; }
/* An entry packs the distance above the low 16 bits and the vertex in them: distance 3 at vertex 5
   is 196613. Vertices stay below 9216, and distances must stay below 32768. */
static void push(int d, int v) {
  int i = hn++;
  heap[i] = (d << 16) | v;
  while (i && hkey((i - 1) / 2) > hkey(i)) { int p = (i - 1) / 2, t = heap[p]; heap[p] = heap[i]; heap[i] = t; i = p; }
}
static int pop(void) {
  int top = heap[0], i = 0;
  heap[0] = heap[--hn];
  for (;;) {
    int l = 2 * i + 1, m = i;
    if (l < hn && hkey(l) < hkey(m)) m = l;
    if (l + 1 < hn && hkey(l + 1) < hkey(m)) m = l + 1;
    if (m == i) return top;
    int t = heap[m]; heap[m] = heap[i]; heap[i] = t; i = m;
  }
}
static const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
static int bfs(int s) {
  for (int i = 0; i < NV; i++) dist[i] = -1;
  int qh = 0, qt = 0, far = 0;
  dist[s] = 0; queue[qt++] = s;
  while (qh < qt) {
    int v = queue[qh++], x = v % W, y = v / W;
    for (int k = 0; k < 4; k++) {
      int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || ny < 0 || nx >= W || ny >= H || cost[ny * W + nx] > 8) continue;
      int u = ny * W + nx;
      /* A negative distance marks an unseen cell, so each cell is queued once and the queue cannot
         outgrow NV. */
      if (dist[u] < 0) { dist[u] = dist[v] + 1; if (dist[u] > far) far = dist[u]; queue[qt++] = u; }
    }
  }
  return far;
}
static int dijkstra(int s, int t) {
  for (int i = 0; i < NV; i++) dist[i] = 1 << 14;
  hn = 0; dist[s] = 0; push(0, s);
  while (hn) {
    int e = pop(), d = e >> 16, v = e & 0xffff;
    if (v == t) return d;
    /* Improved vertices are pushed again instead of being moved in the heap, so outdated entries
       are dropped here. */
    if (d > dist[v]) continue;
    int x = v % W, y = v / W;
    for (int k = 0; k < 4; k++) {
      int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
      int u = ny * W + nx, nd = d + cost[u];
      if (nd < dist[u]) { dist[u] = nd; push(nd, u); }
    }
  }
  return -1;
}
int main(int argc, char **argv) {
  int reps = argc > 1 ? atoi(argv[1]) : 1;
  unsigned seed = 3;
  for (int i = 0; i < NV; i++) { seed = seed * 69069u + 1; cost[i] = 1 + (seed >> 28); }
  cost[0] = 1;
  long t = 0;
  for (int r = 0; r < reps; r++) t += bfs(r % 5) * 1000 + dijkstra(0, NV - 1 - r % 7);
  printf("graph %ld\n", t);
  return 0;
}
