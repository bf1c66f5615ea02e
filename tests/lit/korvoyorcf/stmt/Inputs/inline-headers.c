/* Headers of the target C library that define inline functions (the other headers are in
   decl/Inputs/library-headers.c), in one unit. */
#include <aliases.h>
#include <byteswap.h>
#include <endian.h>
#include <fts.h>
#include <ftw.h>
#include <ifaddrs.h>
#include <lastlog.h>
#include <link.h>
#include <monetary.h>
#include <mqueue.h>
#include <netdb.h>
#include <nss.h>
#include <proc_service.h>
#include <resolv.h>
#include <semaphore.h>
#include <stdlib.h>
#include <sys/acct.h>
#include <sys/bitypes.h>
#include <sys/epoll.h>
#include <sys/fsuid.h>
#include <sys/gmon.h>
#include <sys/mtio.h>
#include <sys/param.h>
#include <sys/pci.h>
#include <sys/procfs.h>
#include <sys/profil.h>
#include <sys/quota.h>
#include <sys/random.h>
#include <sys/rseq.h>
#include <sys/sem.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/socketvar.h>
#include <sys/soundcard.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <sys/xattr.h>
#include <thread_db.h>
#include <utmp.h>

/* The inline functions are called, so that their bodies are needed. */
unsigned use_inline_functions(unsigned x)
{
  return __bswap_32(x) + __bswap_16((unsigned short)x) + (unsigned)__bswap_64(x);
}
