/* The exit status is main's result. */
int main(void) { return 42; }
