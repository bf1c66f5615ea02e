// Copy removal in an expanded block, the two shapes beyond reading the
// source in place of the copy:
// - the source is written again before the copy's last reader (`v[i++]`):
//   that write moves below the reader and the copy goes;
// - a value computed in the block is copied into a TN that leaves the block
//   in a register and is read nowhere else: the computation writes that TN
//   (trace "(2)").
// (The optimiser's access walks, 330, are off: merge's accesses would
// become walks and leave no copy to remove.)
// RUN: %korvoyorcf -Xc=mixed+gnu_ext+c99 -O2 -Xopt_disable=330 -tt17,2 -s %t.s %s > %t.trace
// RUN: FileCheck --input-file=%t.s %s
// RUN: FileCheck --check-prefix=TRACE --input-file=%t.trace %s

int tmp[100];
void merge(int *v, int lo, int mid, int hi) {
  int i = lo, j = mid, k = lo;
  while (i < mid && j < hi) tmp[k++] = v[i] <= v[j] ? v[i++] : v[j++];
}
// The two arms read v[i] and v[j] through the old index and step it after.
// CHECK-LABEL: .merge:
// CHECK:       bgt
// CHECK-NEXT:  extsw [[A:%r[0-9]+]],[[I:%r[0-9]+]]
// CHECK-NOT:   {{^[[:space:]]or }}
// CHECK:       addi [[I]],[[I]],4
// CHECK:       lwax {{%r[0-9]+}},%r3,[[A]]
// CHECK-NEXT:  b ..L
// CHECK-NEXT:  {{^}}..L{{.*}}:
// CHECK-NEXT:  extsw [[B:%r[0-9]+]],[[J:%r[0-9]+]]
// CHECK-NOT:   {{^[[:space:]]or }}
// CHECK:       addi [[J]],[[J]],4
// CHECK:       .size .merge

#define W 96
#define H 96
static int dist[W * H], queue[W * H], cost[W * H];
static const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
int bfs(int s) {
  for (int i = 0; i < W * H; i++) dist[i] = -1;
  int qh = 0, qt = 0, far = 0;
  dist[s] = 0; queue[qt++] = s;
  while (qh < qt) {
    int v = queue[qh++], x = v % W, y = v / W;
    for (int k = 0; k < 4; k++) {
      int nx = x + dx[k], ny = y + dy[k];
      if (nx < 0 || ny < 0 || nx >= W || ny >= H || cost[ny * W + nx] > 8) continue;
      int u = ny * W + nx;
      if (dist[u] < 0) { dist[u] = dist[v] + 1; if (dist[u] > far) far = dist[u]; queue[qt++] = u; }
    }
  }
  return far;
}
// TRACE: <cgr> ... renamed TN{{[0-9]+}} to TN{{[0-9]+}} (2).
