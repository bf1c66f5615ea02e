/* Static vectors: short brace lists zero-filled, float bits kept (-0.0f),
   vectors inside structures and arrays at 16-byte alignment, GNU vector
   types. */
typedef int v4si __attribute__((vector_size(16)));
vector signed int vi = {1, -2, 3};
vector unsigned char vc = {1, 2, 255};
vector float vf = {1.5f, -0.0f, 3.0f, 4.0f};
vector signed short vs = {1, 2, 3, 4, 5, 6, 7, -8};
vector bool int vb = {1, 0, 1, 0};
vector pixel vp = {1, 2, 3, 4, 5, 6, 7, 8};
v4si g4 = {7};
struct { char c; vector int v; short s; } sv = {'x', {9, 8, 7, 6}, 5};
vector int arr[2] = {{1, 2, 3, 4}, {5}};
const vector int cv = {4, 3, 2, 1};
