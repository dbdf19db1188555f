/* A crash at every point of a save: this library, linked into a test
 * program or preloaded into a program of the suite (LD_PRELOAD), counts the
 * calls that change files and kills its process (SIGKILL, as a user's
 * "kill -9" or a power-off of the program would end it) right before the
 * k-th one. A save run for k = 1, 2, … until it ends by itself has then been
 * cut at every one of its steps.
 *
 * Counted: opening with O_CREAT or O_TRUNC (open, openat, creat, fopen for
 * writing, mkstemp and its kin), write, pwrite, writev, pwritev, ftruncate,
 * truncate, fallocate, fsync, fdatasync, copy_file_range, sendfile, rename,
 * renameat, renameat2, link, linkat, symlink, unlink, unlinkat, remove,
 * mkdir, mkdirat, rmdir, mkdtemp. Only files below one folder count when a
 * folder is given (a descriptor by the file it names, a path as given and
 * as resolved), else every regular file: the terminal and the test's own
 * output never count.
 *
 * Armed by the program itself (zv_absturz_scharf) or, when preloaded, by the
 * environment at start: ZV_ABSTURZ_NACH=k, ZV_ABSTURZ_ORDNER=folder.
 * Without either it passes every call on unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#define EXPORT __attribute__((visibility("default")))

static atomic_long zaehler;
static atomic_long grenze; /* 0: not armed */
static char ordner[PATH_MAX], ordnerEcht[PATH_MAX];
static size_t ordnerLaenge, ordnerEchtLaenge;

static void *echt(const char *name) {
  void *f = dlsym(RTLD_NEXT, name);
  if (!f) {
    static const char text[] = "absturz: Funktion der C-Bibliothek fehlt\n";
    (void)!syscall(SYS_write, 2, text, sizeof text - 1);
    _exit(127);
  }
  return f;
}

#define ECHT(typ, name) \
  static __typeof__(typ) echt_##name; \
  if (!echt_##name) echt_##name = (typ)echt(#name)

static int unter(const char *pfad, const char *wurzel, size_t n) {
  return n > 0 && strncmp(pfad, wurzel, n) == 0 && (pfad[n] == '\0' || pfad[n] == '/');
}

static int imOrdner(const char *voll) {
  return unter(voll, ordner, ordnerLaenge) || unter(voll, ordnerEcht, ordnerEchtLaenge);
}

/* Whether a path (relative to dirfd, or to the working folder) lies in
 * the folder. */
static int pfadZaehlt(int dirfd, const char *pfad) {
  if (!pfad) return 0;
  if (ordnerLaenge == 0) return 1;
  char voll[2 * PATH_MAX];
  if (pfad[0] == '/') {
    if (imOrdner(pfad)) return 1;
    snprintf(voll, sizeof voll, "%s", pfad);
  } else {
    char basis[PATH_MAX];
    if (dirfd == AT_FDCWD) {
      if (!getcwd(basis, sizeof basis)) return 0;
    } else {
      char link[64];
      snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
      const ssize_t n = readlink(link, basis, sizeof basis - 1);
      if (n <= 0) return 0;
      basis[n] = '\0';
    }
    snprintf(voll, sizeof voll, "%s/%s", basis, pfad);
    if (imOrdner(voll)) return 1;
  }
  /* A path through a symbolic link: by the folder it resolves to. */
  char *slash = strrchr(voll, '/');
  if (!slash) return 0;
  *slash = '\0';
  char echtPfad[PATH_MAX];
  if (!realpath(voll[0] ? voll : "/", echtPfad)) return 0;
  return imOrdner(echtPfad);
}

static int fdZaehlt(int fd) {
  if (fd < 0) return 0;
  if (ordnerLaenge == 0) {
    struct stat st;
    return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  }
  char link[64], ziel[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, ziel, sizeof ziel - 1);
  if (n <= 0) return 0;
  ziel[n] = '\0';
  return imOrdner(ziel);
}

/* One file change is about to happen. */
static void zaehle(int betrifft) {
  const long g = atomic_load(&grenze);
  if (g <= 0 || !betrifft) return;
  if (atomic_fetch_add(&zaehler, 1) + 1 >= g) {
    kill(getpid(), SIGKILL);
    for (;;) pause();
  }
}

EXPORT void zv_absturz_scharf(long k, const char *folder) {
  atomic_store(&zaehler, 0);
  ordnerLaenge = ordnerEchtLaenge = 0;
  ordner[0] = ordnerEcht[0] = '\0';
  if (folder && *folder) {
    snprintf(ordner, sizeof ordner, "%s", folder);
    ordnerLaenge = strlen(ordner);
    while (ordnerLaenge > 1 && ordner[ordnerLaenge - 1] == '/') ordner[--ordnerLaenge] = '\0';
    if (realpath(ordner, ordnerEcht)) ordnerEchtLaenge = strlen(ordnerEcht);
  }
  atomic_store(&grenze, k);
}

EXPORT long zv_absturz_zaehler(void) { return atomic_load(&zaehler); }

__attribute__((constructor)) static void ausDerUmgebung(void) {
  const char *k = getenv("ZV_ABSTURZ_NACH");
  if (k && *k) zv_absturz_scharf(atol(k), getenv("ZV_ABSTURZ_ORDNER"));
}

/* --- opening */

static int schreibtBeimOeffnen(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0; }

#define MODUS(flags)                  \
  mode_t modus = 0;                   \
  if ((flags) & (O_CREAT | O_TMPFILE)) { \
    va_list ap;                       \
    va_start(ap, flags);              \
    modus = (mode_t)va_arg(ap, int);  \
    va_end(ap);                       \
  }

EXPORT int open(const char *pfad, int flags, ...) {
  ECHT(int (*)(const char *, int, ...), open);
  MODUS(flags);
  if (schreibtBeimOeffnen(flags)) zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_open(pfad, flags, modus);
}

EXPORT int open64(const char *pfad, int flags, ...) {
  ECHT(int (*)(const char *, int, ...), open64);
  MODUS(flags);
  if (schreibtBeimOeffnen(flags)) zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_open64(pfad, flags, modus);
}

EXPORT int openat(int dirfd, const char *pfad, int flags, ...) {
  ECHT(int (*)(int, const char *, int, ...), openat);
  MODUS(flags);
  if (schreibtBeimOeffnen(flags)) zaehle(pfadZaehlt(dirfd, pfad));
  return echt_openat(dirfd, pfad, flags, modus);
}

EXPORT int openat64(int dirfd, const char *pfad, int flags, ...) {
  ECHT(int (*)(int, const char *, int, ...), openat64);
  MODUS(flags);
  if (schreibtBeimOeffnen(flags)) zaehle(pfadZaehlt(dirfd, pfad));
  return echt_openat64(dirfd, pfad, flags, modus);
}

/* What _FORTIFY_SOURCE makes of open(). */
EXPORT int __open_2(const char *pfad, int flags) {
  ECHT(int (*)(const char *, int), __open_2);
  if (schreibtBeimOeffnen(flags)) zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt___open_2(pfad, flags);
}

EXPORT int __open64_2(const char *pfad, int flags) {
  ECHT(int (*)(const char *, int), __open64_2);
  if (schreibtBeimOeffnen(flags)) zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt___open64_2(pfad, flags);
}

EXPORT int __openat_2(int dirfd, const char *pfad, int flags) {
  ECHT(int (*)(int, const char *, int), __openat_2);
  if (schreibtBeimOeffnen(flags)) zaehle(pfadZaehlt(dirfd, pfad));
  return echt___openat_2(dirfd, pfad, flags);
}

EXPORT int __openat64_2(int dirfd, const char *pfad, int flags) {
  ECHT(int (*)(int, const char *, int), __openat64_2);
  if (schreibtBeimOeffnen(flags)) zaehle(pfadZaehlt(dirfd, pfad));
  return echt___openat64_2(dirfd, pfad, flags);
}

EXPORT int creat(const char *pfad, mode_t modus) {
  ECHT(int (*)(const char *, mode_t), creat);
  zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_creat(pfad, modus);
}

EXPORT int creat64(const char *pfad, mode_t modus) {
  ECHT(int (*)(const char *, mode_t), creat64);
  zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_creat64(pfad, modus);
}

static int schreibModus(const char *m) { return m && (strchr(m, 'w') || strchr(m, 'a') || strchr(m, '+')); }

EXPORT FILE *fopen(const char *pfad, const char *m) {
  ECHT(FILE * (*)(const char *, const char *), fopen);
  if (schreibModus(m)) zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_fopen(pfad, m);
}

EXPORT FILE *fopen64(const char *pfad, const char *m) {
  ECHT(FILE * (*)(const char *, const char *), fopen64);
  if (schreibModus(m)) zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_fopen64(pfad, m);
}

/* Temporary files and folders: the name is made up inside, so the folder
 * is that of the template. */
EXPORT int mkstemp(char *vorlage) {
  ECHT(int (*)(char *), mkstemp);
  zaehle(pfadZaehlt(AT_FDCWD, vorlage));
  return echt_mkstemp(vorlage);
}

EXPORT int mkstemp64(char *vorlage) {
  ECHT(int (*)(char *), mkstemp64);
  zaehle(pfadZaehlt(AT_FDCWD, vorlage));
  return echt_mkstemp64(vorlage);
}

EXPORT int mkostemp(char *vorlage, int flags) {
  ECHT(int (*)(char *, int), mkostemp);
  zaehle(pfadZaehlt(AT_FDCWD, vorlage));
  return echt_mkostemp(vorlage, flags);
}

EXPORT int mkostemp64(char *vorlage, int flags) {
  ECHT(int (*)(char *, int), mkostemp64);
  zaehle(pfadZaehlt(AT_FDCWD, vorlage));
  return echt_mkostemp64(vorlage, flags);
}

EXPORT int mkstemps(char *vorlage, int endung) {
  ECHT(int (*)(char *, int), mkstemps);
  zaehle(pfadZaehlt(AT_FDCWD, vorlage));
  return echt_mkstemps(vorlage, endung);
}

EXPORT int mkostemps(char *vorlage, int endung, int flags) {
  ECHT(int (*)(char *, int, int), mkostemps);
  zaehle(pfadZaehlt(AT_FDCWD, vorlage));
  return echt_mkostemps(vorlage, endung, flags);
}

EXPORT char *mkdtemp(char *vorlage) {
  ECHT(char *(*)(char *), mkdtemp);
  zaehle(pfadZaehlt(AT_FDCWD, vorlage));
  return echt_mkdtemp(vorlage);
}

/* --- writing through a descriptor */

EXPORT ssize_t write(int fd, const void *daten, size_t n) {
  ECHT(ssize_t (*)(int, const void *, size_t), write);
  zaehle(fdZaehlt(fd));
  return echt_write(fd, daten, n);
}

EXPORT ssize_t pwrite(int fd, const void *daten, size_t n, off_t wo) {
  ECHT(ssize_t (*)(int, const void *, size_t, off_t), pwrite);
  zaehle(fdZaehlt(fd));
  return echt_pwrite(fd, daten, n, wo);
}

EXPORT ssize_t pwrite64(int fd, const void *daten, size_t n, off64_t wo) {
  ECHT(ssize_t (*)(int, const void *, size_t, off64_t), pwrite64);
  zaehle(fdZaehlt(fd));
  return echt_pwrite64(fd, daten, n, wo);
}

EXPORT ssize_t writev(int fd, const struct iovec *v, int n) {
  ECHT(ssize_t (*)(int, const struct iovec *, int), writev);
  zaehle(fdZaehlt(fd));
  return echt_writev(fd, v, n);
}

EXPORT ssize_t pwritev(int fd, const struct iovec *v, int n, off_t wo) {
  ECHT(ssize_t (*)(int, const struct iovec *, int, off_t), pwritev);
  zaehle(fdZaehlt(fd));
  return echt_pwritev(fd, v, n, wo);
}

EXPORT ssize_t pwritev64(int fd, const struct iovec *v, int n, off64_t wo) {
  ECHT(ssize_t (*)(int, const struct iovec *, int, off64_t), pwritev64);
  zaehle(fdZaehlt(fd));
  return echt_pwritev64(fd, v, n, wo);
}

EXPORT int ftruncate(int fd, off_t laenge) {
  ECHT(int (*)(int, off_t), ftruncate);
  zaehle(fdZaehlt(fd));
  return echt_ftruncate(fd, laenge);
}

EXPORT int ftruncate64(int fd, off64_t laenge) {
  ECHT(int (*)(int, off64_t), ftruncate64);
  zaehle(fdZaehlt(fd));
  return echt_ftruncate64(fd, laenge);
}

EXPORT int truncate(const char *pfad, off_t laenge) {
  ECHT(int (*)(const char *, off_t), truncate);
  zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_truncate(pfad, laenge);
}

EXPORT int truncate64(const char *pfad, off64_t laenge) {
  ECHT(int (*)(const char *, off64_t), truncate64);
  zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_truncate64(pfad, laenge);
}

EXPORT int fallocate(int fd, int modus, off_t wo, off_t laenge) {
  ECHT(int (*)(int, int, off_t, off_t), fallocate);
  zaehle(fdZaehlt(fd));
  return echt_fallocate(fd, modus, wo, laenge);
}

EXPORT int fallocate64(int fd, int modus, off64_t wo, off64_t laenge) {
  ECHT(int (*)(int, int, off64_t, off64_t), fallocate64);
  zaehle(fdZaehlt(fd));
  return echt_fallocate64(fd, modus, wo, laenge);
}

EXPORT int fsync(int fd) {
  ECHT(int (*)(int), fsync);
  zaehle(fdZaehlt(fd));
  return echt_fsync(fd);
}

EXPORT int fdatasync(int fd) {
  ECHT(int (*)(int), fdatasync);
  zaehle(fdZaehlt(fd));
  return echt_fdatasync(fd);
}

EXPORT ssize_t copy_file_range(int ein, off64_t *einWo, int aus, off64_t *ausWo, size_t n, unsigned int flags) {
  ECHT(ssize_t (*)(int, off64_t *, int, off64_t *, size_t, unsigned int), copy_file_range);
  zaehle(fdZaehlt(aus));
  return echt_copy_file_range(ein, einWo, aus, ausWo, n, flags);
}

EXPORT ssize_t sendfile(int aus, int ein, off_t *wo, size_t n) {
  ECHT(ssize_t (*)(int, int, off_t *, size_t), sendfile);
  zaehle(fdZaehlt(aus));
  return echt_sendfile(aus, ein, wo, n);
}

EXPORT ssize_t sendfile64(int aus, int ein, off64_t *wo, size_t n) {
  ECHT(ssize_t (*)(int, int, off64_t *, size_t), sendfile64);
  zaehle(fdZaehlt(aus));
  return echt_sendfile64(aus, ein, wo, n);
}

/* --- names */

EXPORT int rename(const char *alt, const char *neu) {
  ECHT(int (*)(const char *, const char *), rename);
  zaehle(pfadZaehlt(AT_FDCWD, alt) || pfadZaehlt(AT_FDCWD, neu));
  return echt_rename(alt, neu);
}

EXPORT int renameat(int altFd, const char *alt, int neuFd, const char *neu) {
  ECHT(int (*)(int, const char *, int, const char *), renameat);
  zaehle(pfadZaehlt(altFd, alt) || pfadZaehlt(neuFd, neu));
  return echt_renameat(altFd, alt, neuFd, neu);
}

EXPORT int renameat2(int altFd, const char *alt, int neuFd, const char *neu, unsigned int flags) {
  ECHT(int (*)(int, const char *, int, const char *, unsigned int), renameat2);
  zaehle(pfadZaehlt(altFd, alt) || pfadZaehlt(neuFd, neu));
  return echt_renameat2(altFd, alt, neuFd, neu, flags);
}

EXPORT int link(const char *alt, const char *neu) {
  ECHT(int (*)(const char *, const char *), link);
  zaehle(pfadZaehlt(AT_FDCWD, neu));
  return echt_link(alt, neu);
}

EXPORT int linkat(int altFd, const char *alt, int neuFd, const char *neu, int flags) {
  ECHT(int (*)(int, const char *, int, const char *, int), linkat);
  zaehle(pfadZaehlt(neuFd, neu));
  return echt_linkat(altFd, alt, neuFd, neu, flags);
}

EXPORT int symlink(const char *ziel, const char *neu) {
  ECHT(int (*)(const char *, const char *), symlink);
  zaehle(pfadZaehlt(AT_FDCWD, neu));
  return echt_symlink(ziel, neu);
}

EXPORT int symlinkat(const char *ziel, int neuFd, const char *neu) {
  ECHT(int (*)(const char *, int, const char *), symlinkat);
  zaehle(pfadZaehlt(neuFd, neu));
  return echt_symlinkat(ziel, neuFd, neu);
}

EXPORT int unlink(const char *pfad) {
  ECHT(int (*)(const char *), unlink);
  zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_unlink(pfad);
}

EXPORT int unlinkat(int dirfd, const char *pfad, int flags) {
  ECHT(int (*)(int, const char *, int), unlinkat);
  zaehle(pfadZaehlt(dirfd, pfad));
  return echt_unlinkat(dirfd, pfad, flags);
}

EXPORT int remove(const char *pfad) {
  ECHT(int (*)(const char *), remove);
  zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_remove(pfad);
}

EXPORT int rmdir(const char *pfad) {
  ECHT(int (*)(const char *), rmdir);
  zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_rmdir(pfad);
}

EXPORT int mkdir(const char *pfad, mode_t modus) {
  ECHT(int (*)(const char *, mode_t), mkdir);
  zaehle(pfadZaehlt(AT_FDCWD, pfad));
  return echt_mkdir(pfad, modus);
}

EXPORT int mkdirat(int dirfd, const char *pfad, mode_t modus) {
  ECHT(int (*)(int, const char *, mode_t), mkdirat);
  zaehle(pfadZaehlt(dirfd, pfad));
  return echt_mkdirat(dirfd, pfad, modus);
}
