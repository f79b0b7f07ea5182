/* Preloaded into a program by the real-window cost benchmark: notes the time
 * of every SDL_GL_SwapWindow call, that is of every frame the program hands
 * to the window system, and writes the times to the file named by
 * ORBITRAID_SWAP_LOG, one a line, in microseconds of the real-time clock (the
 * clock a shell's EPOCHREALTIME reads). The lines are buffered and written out
 * at the latest when the program ends. The program is not changed otherwise:
 * the swap itself is SDL's own. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef void (*SwapFunction)(void *window);

static FILE *swapLog;
static SwapFunction sdlSwap;

__attribute__((constructor)) static void OpenSwapLog(void) {
    const char *path = getenv("ORBITRAID_SWAP_LOG");
    if (path != NULL) swapLog = fopen(path, "w");
    if (path != NULL && swapLog == NULL) perror(path);
    /* ISO C has no cast from dlsym's object pointer to a function pointer. */
    void *found = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    memcpy(&sdlSwap, &found, sizeof sdlSwap);
}

__attribute__((destructor)) static void CloseSwapLog(void) {
    if (swapLog != NULL) fclose(swapLog);
}

void SDL_GL_SwapWindow(void *window) {
    if (swapLog != NULL) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        fprintf(swapLog, "%lld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000);
    }
    sdlSwap(window);
}
