// The chord sheet pass: for any sheet and options, one read gives what the plain reading of the
// rules gives, notes included, any split into reads gives the same, and between reads the pass
// never holds more than its bound.
#include "readsplit.h"
#include "sheet.h"
#include "sheetreference.h"
#include "transposeinput.h"

#include <optional>
#include <string>
#include <vector>

using namespace lirenza;

namespace {

// Each note as one line, so that two lists compare as text.
std::string described(const std::vector<SheetNote> &notes)
{
    std::string text;
    for (const SheetNote &note : notes)
        text += std::to_string(static_cast<int>(note.Type)) + " " + std::to_string(note.Line) + " "
            + note.Text + "\n";
    return text;
}

// Feeds text in reads of the given lengths like feedInReads, and collects the notes too.
std::string withNotes(SheetTransposer &pass, std::string_view text,
                      const std::vector<std::size_t> &lengths, std::string &notes)
{
    std::string out;
    for (const std::size_t length : lengths) {
        const std::string_view read = text.substr(0, length);
        text.remove_prefix(read.size());
        pass.feed(read, out);
        notes += described(pass.takeNotes());
    }
    pass.feed(text, out);
    pass.finish(out);
    notes += described(pass.takeNotes());
    return out;
}

// The value of a trailer of two bytes that ends text, lead and then 0x80 plus 0 to most, taken
// off the text.
std::optional<int> takeTrailer(std::string_view &text, std::uint8_t lead, int most)
{
    if (text.size() < 2 || static_cast<std::uint8_t>(text[text.size() - 2]) != lead)
        return std::nullopt;
    const int value = static_cast<std::uint8_t>(text.back()) - 0x80;
    if (value < 0 || value > most)
        return std::nullopt;
    text.remove_suffix(2);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    SheetOptions options;
    options.Transpose = fuzz::takeOptions(input);
    // Bit 0 key spelling, bit 1 notes, bit 2 a key to move to: bits 3 to 6 its root, bit 7 minor.
    const std::uint8_t sheetFlags = input.takeByte();
    options.KeySpelling = (sheetFlags & 1) != 0;
    options.Warn = (sheetFlags & 2) != 0;
    options.ToKey = (sheetFlags & 4) != 0;
    options.Key.Position = (sheetFlags >> 3 & 15) % 12 + 1;
    options.Key.Minor = (sheetFlags & 0x80) != 0;
    const std::uint8_t lengthCode = input.takeByte();
    const std::vector<std::size_t> lengths = fuzz::takeReadLengths(input);
    // A capo to rewrite for is the input's last two bytes, 0xC0 and 0x80 plus the fret, which
    // no text ends with: inputs without them have no capo.
    std::string_view rest = input.rest();
    if (const auto fret = takeTrailer(rest, 0xC0, 11)) {
        options.Capo = true;
        options.CapoFret = *fret;
    }
    // The notations are the two bytes before, or the last two without a capo: 0xC1 and 0x80
    // plus 5 times the input notation plus the output notation. Without them, English.
    if (const auto notations = takeTrailer(rest, 0xC1, 24)) {
        options.From = static_cast<Notation>(*notations / 5);
        options.To = static_cast<Notation>(*notations % 5);
    }
    const std::string text = fuzz::repeatedText(lengthCode, rest);

    const std::string whole = TransposeSheet(text, options);
    std::vector<SheetNote> referenceNotes;
    FUZZ_CHECK(whole == reference::transposeSheet(text, options, &referenceNotes));
    const std::string notes = described(referenceNotes);

    // A file's header, up to 1 MiB, may be held until its capo is known: with a capo to
    // rewrite for, or a key, which the capo in force at the first chord decides.
    const std::size_t heldLimit = options.Capo || options.ToKey
        ? SheetTransposer::HeldBytesLimit + 1024 * 1024
        : SheetTransposer::HeldBytesLimit;
    const auto bounded = [heldLimit](const SheetTransposer &pass) {
        FUZZ_CHECK(pass.heldBytes() <= heldLimit);
    };
    SheetTransposer pass(options);
    FUZZ_CHECK(fuzz::feedInReads(pass, text, lengths, bounded) == whole);
    FUZZ_CHECK(pass.heldBytes() == 0);
    FUZZ_CHECK(described(pass.takeNotes()) == notes);

    // After finish the same pass starts the next file afresh, its spelling undecided.
    std::string passNotes;
    FUZZ_CHECK(withNotes(pass, text, {}, passNotes) == whole);
    FUZZ_CHECK(passNotes == notes);

    // Notes taken after every read are the notes of the whole.
    std::string readNotes;
    FUZZ_CHECK(withNotes(pass, text, lengths, readNotes) == whole);
    FUZZ_CHECK(readNotes == notes);
    return 0;
}
