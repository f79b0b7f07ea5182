/* Writes a PNG of any declared size, one row at a time, so that a test or a
 * benchmark can make pictures far larger than it could hold in memory.
 *   zeros: 8-bit grey, every sample 0. It deflates about 1000 : 1, so a
 *          picture of 8192 x 8192 pixels is a file of some 70 KB.
 *   noise: 16-bit RGBA, Adam7 interlaced, samples from a fixed-seed generator.
 *          It hardly deflates at all and is the costliest kind to decode.
 *   texts: as zeros, with compressed text chunks (zTXt, iTXt) before the
 *          picture in place of the padding, each of a few kilobytes that a
 *          reader inflating it gets nearly 8 MB of text from; libpng keeps up
 *          to 999 of them. The smallest file that asks for the most memory.
 * With FILE_BYTES, private chunks that a reader skips pad the file to that
 * size (if it is not already larger); for texts, the text chunks do.
 * usage: orbitraid-png-maker OUT WIDTH HEIGHT zeros|noise|texts [FILE_BYTES] */
#include <png.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

/* xorshift32: the same bytes on every run. */
static uint32_t NextRandom(uint32_t* state) {
    uint32_t x = *state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return *state = x;
}

/* A chunk's length, type and checksum around its data. */
#define CHUNK_FRAME 12
/* libpng refuses to read a chunk of more than about 8 MB. */
#define LARGEST_PADDING (4u << 20)

/* Private ancillary chunks ("paDd") of zeros, until the file, with the
 * 12 bytes of its end chunk still to come, is `fileBytes` long. */
static void Pad(png_structp png, FILE* file, long fileBytes) {
    static const png_byte type[5] = "paDd";
    static png_byte zeros[65536];
    fflush(file);
    long left = fileBytes - ftell(file) - CHUNK_FRAME;
    while (left > CHUNK_FRAME) {
        const png_uint_32 length = (png_uint_32)(left - CHUNK_FRAME < LARGEST_PADDING ? left - CHUNK_FRAME
                                                                                       : LARGEST_PADDING);
        png_write_chunk_start(png, type, length);
        for (png_uint_32 written = 0; written < length;) {
            const png_uint_32 piece = length - written < sizeof zeros ? length - written : sizeof zeros;
            png_write_chunk_data(png, zeros, piece);
            written += piece;
        }
        png_write_chunk_end(png);
        left -= (long)length + CHUNK_FRAME;
    }
}

/* Just under libpng's default limit of 8,000,000 bytes for what one chunk
 * inflates to, and the number of text chunks it keeps by default. */
#define TEXT_INFLATED_BYTES 7900000u
#define MOST_TEXT_CHUNKS 999

/* The zlib stream of TEXT_INFLATED_BYTES spaces, made once for every chunk. */
static unsigned char* InflatingText(uLongf* size) {
    unsigned char* text = malloc(TEXT_INFLATED_BYTES);
    *size = compressBound(TEXT_INFLATED_BYTES);
    unsigned char* packed = malloc(*size);
    if (text == NULL || packed == NULL) exit(1);
    memset(text, ' ', TEXT_INFLATED_BYTES);
    if (compress2(packed, size, text, TEXT_INFLATED_BYTES, 9) != Z_OK) exit(1);
    free(text);
    return packed;
}

/* zTXt and compressed iTXt chunks in turn, until the file is about
 * `fileBytes` long or holds as many as libpng keeps. Each is a keyword, its
 * header bytes and the same zlib stream. */
static void WriteTextChunks(png_structp png, FILE* file, long fileBytes) {
    static const png_byte zTXt[5] = "zTXt", iTXt[5] = "iTXt";
    /* keyword, NUL, method (zTXt); keyword, NUL, flag, method, NUL, NUL (iTXt) */
    static const png_byte zHeader[] = "Comment\0\0";
    static const png_byte iHeader[] = "Comment\0\1\0\0\0";
    const size_t zHeaderBytes = sizeof zHeader - 1, iHeaderBytes = sizeof iHeader - 1;
    uLongf packedBytes = 0;
    unsigned char* packed = InflatingText(&packedBytes);
    fflush(file);
    for (int count = 0; count < MOST_TEXT_CHUNKS && ftell(file) + (long)packedBytes + 64 < fileBytes; ++count) {
        const int international = count % 2;
        const size_t headerBytes = international ? iHeaderBytes : zHeaderBytes;
        png_write_chunk_start(png, international ? iTXt : zTXt, (png_uint_32)(headerBytes + packedBytes));
        png_write_chunk_data(png, international ? iHeader : zHeader, headerBytes);
        png_write_chunk_data(png, packed, packedBytes);
        png_write_chunk_end(png);
        fflush(file);
    }
    free(packed);
}

static int Write(FILE* file, png_uint_32 width, png_uint_32 height, int noise, int texts, long fileBytes) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    const size_t rowBytes = noise ? (size_t)width * 8 : (size_t)width;
    png_bytep row = calloc(rowBytes, 1);
    if (png == NULL || info == NULL || row == NULL) return 1;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        free(row);
        return 1;
    }
    png_init_io(png, file);
    png_set_user_limits(png, 0x7fffffffL, 0x7fffffffL);
    png_set_compression_level(png, noise ? 1 : 9);
    png_set_IHDR(png, info, width, height, noise ? 16 : 8, noise ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_GRAY,
                 noise ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (texts) WriteTextChunks(png, file, fileBytes);
    /* libpng takes each full row once per interlace pass and picks the
     * pass's pixels out of it. */
    const int passes = noise ? png_set_interlace_handling(png) : 1;
    uint32_t state = 2463534242u;
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (noise) {
                for (size_t i = 0; i < rowBytes; ++i) row[i] = (png_byte)NextRandom(&state);
            }
            png_write_row(png, row);
        }
    }
    if (fileBytes > 0 && !texts) Pad(png, file, fileBytes);
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    free(row);
    return 0;
}

int main(int argc, char** argv) {
    const char* kind = argc >= 5 ? argv[4] : "";
    if (argc < 5 || argc > 6 || (strcmp(kind, "zeros") != 0 && strcmp(kind, "noise") != 0 && strcmp(kind, "texts") != 0)) {
        fprintf(stderr, "usage: %s OUT WIDTH HEIGHT zeros|noise|texts [FILE_BYTES]\n", argv[0]);
        return 2;
    }
    const unsigned long width = strtoul(argv[2], NULL, 10);
    const unsigned long height = strtoul(argv[3], NULL, 10);
    const long fileBytes = argc == 6 ? strtol(argv[5], NULL, 10) : 0;
    FILE* file = fopen(argv[1], "wb");
    if (file == NULL) {
        perror(argv[1]);
        return 1;
    }
    const int failed = Write(file, (png_uint_32)width, (png_uint_32)height, strcmp(kind, "noise") == 0,
                             strcmp(kind, "texts") == 0, fileBytes);
    if (fclose(file) != 0 || failed) {
        fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
