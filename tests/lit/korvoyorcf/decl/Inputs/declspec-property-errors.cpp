// Mixes well-formed property declarations with malformed ones, then reads, writes and initialises
// properties in ways their accessors or lack of storage do not permit.
struct B { int gb() const { return 1; } };
struct S : B {
  int g() const;
  void p(int);
  int data;
  __declspec(property(get = g, put = p)) int ok;
  // The getter is a member of B, so finding it takes a lookup through the base class.
  __declspec(property(get = gb)) int from_base;
  __declspec(property(put = p)) int put_only;
  __declspec(property(get = g)) int get_only;
  __declspec(property(get = nothere)) int no_get;
  __declspec(property(put = data)) int put_is_field;
  __declspec(property(get = g, get = g)) int twice;
  __declspec(property(set = p)) int set_word;
  __declspec(property(get g)) int no_assign;
  __declspec(property(get =)) int no_name;
  __declspec(property(get = g put = p)) int no_comma;
  __declspec(property(get = g)) int bits : 3;
  __declspec(property(get = g)) int init = 4;
  __declspec(property(get = g)) static int st;
};
int use(S& s) {
  int a = s.put_only;
  s.get_only = 2;
  int b = s.no_get;
  s.put_is_field = 1;
  int arr[s.ok];
  return a + b + s.from_base + sizeof arr;
}
struct T {
  int g() const;
  __declspec(property(get = g)) int prop;
  T() : prop(3) {}
};
// A property has no storage, so there is no data member here to point to.
int (T::*member_pointer) = &T::prop;
