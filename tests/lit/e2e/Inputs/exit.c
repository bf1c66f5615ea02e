/* Ends the program through one system call that carries the status. */
long __ksyscall(long n, long a, long b, long c);
void exit(int status) { __ksyscall(234, status, 0, 0); }
