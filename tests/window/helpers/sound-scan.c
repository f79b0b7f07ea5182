/* Answers questions about the sound the game played, as SDL's disk audio
 * driver writes it: 16-bit signed mono samples, in the machine's byte order.
 *
 *   orbitraid-sound-scan length FILE            the samples in the file
 *   orbitraid-sound-scan first-sound FILE FROM  the first non-zero sample at
 *                                                or after FROM; fails if none
 *   orbitraid-sound-scan last-sound FILE FROM   the last non-zero sample at or
 *                                                after FROM; fails if none
 *   orbitraid-sound-scan peak FILE FROM TO      the largest magnitude in
 *                                                [FROM, TO), of full scale
 *
 * A file still being written is read as far as it goes. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int16_t *samples;
static long count;

static void load(const char *path) {
    FILE *file = fopen(path, "rb");
    if (file == NULL) {
        perror(path);
        exit(2);
    }
    long capacity = 1 << 20;
    samples = malloc((size_t)capacity * sizeof *samples);
    if (samples == NULL) exit(2);
    size_t got;
    while ((got = fread(samples + count, sizeof *samples, (size_t)(capacity - count), file)) > 0) {
        count += (long)got;
        if (count == capacity) {
            capacity *= 2;
            samples = realloc(samples, (size_t)capacity * sizeof *samples);
            if (samples == NULL) exit(2);
        }
    }
    fclose(file);
}

static long bounded(const char *text) {
    long value = strtol(text, NULL, 10);
    return value < 0 ? 0 : value > count ? count : value;
}

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s length|first-sound|last-sound|peak FILE [FROM [TO]]\n", argv[0]);
        return 2;
    }
    load(argv[2]);
    const char *question = argv[1];
    if (strcmp(question, "length") == 0) {
        printf("%ld\n", count);
        return 0;
    }
    const long from = argc > 3 ? bounded(argv[3]) : 0;
    const long to = argc > 4 ? bounded(argv[4]) : count;
    if (strcmp(question, "first-sound") == 0) {
        for (long i = from; i < count; ++i) {
            if (samples[i] != 0) {
                printf("%ld\n", i);
                return 0;
            }
        }
        return 1;
    }
    if (strcmp(question, "last-sound") == 0) {
        for (long i = count - 1; i >= from; --i) {
            if (samples[i] != 0) {
                printf("%ld\n", i);
                return 0;
            }
        }
        return 1;
    }
    if (strcmp(question, "peak") == 0) {
        int peak = 0;
        for (long i = from; i < to; ++i) {
            const int magnitude = abs(samples[i]);
            if (magnitude > peak) peak = magnitude;
        }
        printf("%.4f\n", peak / 32767.0);
        return 0;
    }
    fprintf(stderr, "%s: no question '%s'\n", argv[0], question);
    return 2;
}
