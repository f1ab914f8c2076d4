// make_chord_sheet BYTES FILE: writes a chord sheet of exactly BYTES bytes to FILE.
#include "chordsheet.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char **argv)
{
    std::size_t size = 0;
    // With a wrong argument count the empty text is parsed instead, so argv[1] is not touched when
    // it may be null.
    const char *sizeText = argc == 3 ? argv[1] : "";
    const char *sizeEnd = sizeText + std::strlen(sizeText);
    const auto [end, error] = std::from_chars(sizeText, sizeEnd, size);
    // The end check refuses trailing characters, as in "10k"; a number too large for size_t sets
    // the error.
    if (argc != 3 || error != std::errc() || end != sizeEnd) {
        std::fputs("usage: make_chord_sheet BYTES FILE\n", stderr);
        return 2;
    }
    const std::string sheet = lirenza::bench::makeChordSheet(size);
    std::FILE *file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    const bool written = std::fwrite(sheet.data(), 1, sheet.size(), file) == sheet.size();
    // fclose comes first so that it runs even after a short write, and it reports failures in
    // flushing buffered data.
    if (std::fclose(file) != 0 || !written) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
