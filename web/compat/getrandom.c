// emcc 3.1.6's C library has getentropy (the browser's crypto.getRandomValues) but not
// getrandom; this is getrandom over it, 256 bytes at a time as getentropy allows.
#include <errno.h>
#include <stddef.h>
#include <sys/types.h>
#include <unistd.h>

ssize_t getrandom(void* buffer, size_t length, unsigned flags) {
    (void)flags;
    unsigned char* at = buffer;
    size_t left = length;
    while (left > 0) {
        size_t chunk = left < 256 ? left : 256;
        if (getentropy(at, chunk) != 0) return -1;
        at += chunk;
        left -= chunk;
    }
    return (ssize_t)length;
}
