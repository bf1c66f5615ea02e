/* Over touch(0) to touch(5), g rises once, from 2 to 12. */
int g;
void touch(int i) {
  if (i == 3) g += 10;
}
