/* Preloaded into a program by the real-window cost benchmark: notes the time
 * of every SDL_GL_SwapWindow call, that is of every frame the program hands
 * to the window system, and how many texture binds and draw calls (glBegin,
 * glDrawArrays, glDrawElements) the program made since the frame before. It
 * writes them to the file named by ORBITRAID_SWAP_LOG, one frame a line:
 * "TIME BINDS DRAWS", the time in microseconds of the real-time clock (the
 * clock a shell's EPOCHREALTIME reads). The lines are buffered and written out
 * at the latest when the program ends. The program is not changed otherwise:
 * each call goes on to the library's own. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

typedef void (*SwapFunction)(void *window);
typedef void (*BindFunction)(GLenum target, GLuint texture);
typedef void (*BeginFunction)(GLenum mode);
typedef void (*DrawArraysFunction)(GLenum mode, GLint first, GLsizei count);
typedef void (*DrawElementsFunction)(GLenum mode, GLsizei count, GLenum type, const void *indices);

static FILE *swapLog;
static SwapFunction sdlSwap;
static BindFunction glBind;
static BeginFunction glBeginNext;
static DrawArraysFunction glDrawArraysNext;
static DrawElementsFunction glDrawElementsNext;
static long long binds;
static long long draws;

/* ISO C has no cast from dlsym's object pointer to a function pointer. */
static void FindNext(const char *name, void *function, size_t size) {
    void *found = dlsym(RTLD_NEXT, name);
    memcpy(function, &found, size);
}

__attribute__((constructor)) static void OpenSwapLog(void) {
    const char *path = getenv("ORBITRAID_SWAP_LOG");
    if (path != NULL) swapLog = fopen(path, "w");
    if (path != NULL && swapLog == NULL) perror(path);
    FindNext("SDL_GL_SwapWindow", &sdlSwap, sizeof sdlSwap);
    FindNext("glBindTexture", &glBind, sizeof glBind);
    FindNext("glBegin", &glBeginNext, sizeof glBeginNext);
    FindNext("glDrawArrays", &glDrawArraysNext, sizeof glDrawArraysNext);
    FindNext("glDrawElements", &glDrawElementsNext, sizeof glDrawElementsNext);
}

__attribute__((destructor)) static void CloseSwapLog(void) {
    if (swapLog != NULL) fclose(swapLog);
}

void SDL_GL_SwapWindow(void *window) {
    if (swapLog != NULL) {
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        fprintf(swapLog, "%lld %lld %lld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000, binds, draws);
    }
    binds = 0;
    draws = 0;
    sdlSwap(window);
}

void glBindTexture(GLenum target, GLuint texture) {
    ++binds;
    glBind(target, texture);
}

void glBegin(GLenum mode) {
    ++draws;
    glBeginNext(mode);
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    ++draws;
    glDrawArraysNext(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void *indices) {
    ++draws;
    glDrawElementsNext(mode, count, type, indices);
}
