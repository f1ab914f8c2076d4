#include "chordwriter.h"

#include "notation.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace lirenza::sheet {
namespace {

std::size_t continuationBytes(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    return count;
}

bool isDiminished(std::string_view suffix)
{
    return suffix.starts_with("dim") || suffix.starts_with("\u00B0") || suffix.starts_with('o');
}

// A minor suffix without the mark that makes it minor: "-", "min", "mi" or "m".
std::string_view withoutMinorMark(std::string_view suffix)
{
    if (suffix.starts_with('-'))
        return suffix.substr(1);
    if (suffix.size() < 2 || suffix[1] != 'i')
        return suffix.substr(1);
    return suffix.substr(suffix.size() >= 3 && suffix[2] == 'n' ? 3 : 2);
}

// All eight bytes of the name are written, and the output takes as many as the name has.
inline void putName(const NoteText &text, Output &out)
{
    char *const room = out.room(text.chars.size());
    std::memcpy(room, text.chars.data(), text.chars.size());
    out.commit(room + text.size);
}

// Padded: text stands where 16 bytes may be read at any of its places.
template<bool Padded>
void appendText(std::string_view text, Output &out)
{
    if constexpr (Padded)
        out.appendPadded(text);
    else
        out.append(text);
}

// The "#" or "b" of a root as the tables read it, or 0.
unsigned char accidentalOf(std::string_view root)
{
    if (root.size() < 2)
        return 0;
    return root.size() == 2           ? static_cast<unsigned char>(root[1])
        : root.substr(1) == SharpSign ? '#'
                                      : 'b';
}

// The position, 1 (C) to 12, of an English root letter with what follows it, by the letter and
// the column that RootTable::AccidentalColumn gives the next byte; 0 for no root letter.
constexpr std::array<std::uint8_t, 256 * 3> EnglishRootPositions = [] {
    std::array<std::uint8_t, 256 * 3> positions {};
    for (std::size_t c = 0; c < 256; ++c) {
        if (const int pitch = detail::EnglishPositions[c]; pitch != 0) {
            positions[c * 3] = static_cast<std::uint8_t>(pitch);
            positions[c * 3 + 1] = detail::moved(pitch, '#', 1);
            positions[c * 3 + 2] = detail::moved(pitch, 'b', 1);
        }
    }
    return positions;
}();

// A name with its accidental written as "♯" or "♭": rare, kept out of the common way.
[[gnu::noinline]] void putSigned(const RootTable::Name &name, Output &out)
{
    out.put(name.chars[0]);
    out.append(name.chars[1] == '#' ? SharpSign : FlatSign);
}

// A root or bass as the table writes it; with "♯" or "♭" where inKind. Inline: a chord line
// writes one or two for each chord.
[[gnu::always_inline]] inline void putNote(std::string_view note, const RootTable &table,
                                           bool inKind, Output &out)
{
    const RootTable::Name &name = table.of(static_cast<unsigned char>(note[0]), accidentalOf(note));
    if (inKind && name.size == 2) [[unlikely]] {
        putSigned(name, out);
        return;
    }
    // Both bytes are written, and the output takes as many as the name has.
    char *const to = out.room(2);
    to[0] = name.chars[0];
    to[1] = name.chars[1];
    out.commit(to + name.size);
}

} // namespace

// English chords without "♯" or "♭" written in German or Latin: by the names of the move, as
// English is written by its root tables.
template<bool Padded>
void ChordWriter::lettersFromEnglish(std::string_view chord, const ChordShape &shape, Notation to,
                                     const Spelling::Move &move, Output &out)
{
    if (move.amount != m_namesMove.amount || move.sharps != m_namesMove.sharps || to != m_namesTo) {
        const auto &names = detail::NameTables[static_cast<std::size_t>(to)][move.sharps ? 1 : 0];
        for (std::size_t position = 0; position < 12; ++position)
            m_movedNames[position] = names[(position + static_cast<std::size_t>(move.amount)) % 12];
        m_namesMove = move;
        m_namesTo = to;
    }
    const auto put = [&](std::string_view note) {
        const std::size_t at = std::size_t {static_cast<unsigned char>(note[0])} * 3
            + RootTable::AccidentalColumn[accidentalOf(note)];
        putName(m_movedNames[EnglishRootPositions[at] - 1u], out);
    };
    if (shape.rootSize != 0)
        put(chord.substr(0, shape.rootSize));
    appendText<Padded>(chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize), out);
    if (shape.bassSize != 0) {
        out.put('/');
        put(chord.substr(shape.suffixEnd + 1, shape.bassSize));
    }
}

// Most chords: letters without "♯", "♭" or capitals, read as positions and written by the
// table of their notation.
template<bool Padded>
void ChordWriter::letters(std::string_view chord, const ChordShape &shape, const WrittenNote &root,
                          const WrittenNote &bass, Notation to, const Spelling::Move &move,
                          Output &out)
{
    const auto &names = detail::NameTables[static_cast<std::size_t>(to)][move.sharps ? 1 : 0];
    int offset = move.amount;
    if (isNumbers(to)) {
        const WrittenNote &first = shape.rootSize != 0 ? root : bass;
        if (!m_spelling.hasWrittenKey())
            m_spelling.writtenKey((first.pitch - 1 + move.amount) % 12 + 1);
        offset -= m_spelling.writtenKey(0) - 1;
    }
    const auto put = [&](const WrittenNote &note, bool lower) {
        const auto index = static_cast<std::size_t>((note.pitch - 1 + offset + 12) % 12);
        NoteText text = names[index];
        if (to == Notation::English && index == 11 && !m_useB)
            text.chars[0] = 'H';
        if (lower)
            for (std::size_t i = 0; i < text.size; ++i)
                text.chars[i] = detail::lowerCase(text.chars[i]);
        putName(text, out);
    };
    std::string_view suffix = chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize);
    if (shape.rootSize != 0) {
        // Only a German root in lower case is minor by its case.
        bool lower = root.lower && to == Notation::German;
        bool addMinor = false;
        if (root.lower || to == Notation::Roman) {
            const bool minorBySuffix = isMinorSuffix(suffix);
            if (to == Notation::Roman) {
                lower = minorBySuffix || root.lower || isDiminished(suffix);
                if (minorBySuffix)
                    suffix = withoutMinorMark(suffix);
            } else {
                addMinor = to != Notation::German && !minorBySuffix;
            }
        }
        put(root, lower);
        if (addMinor)
            out.put('m');
    }
    appendText<Padded>(suffix, out);
    if (shape.bassSize != 0) {
        out.put('/');
        put(bass, bass.lower && to == Notation::German);
    }
}

// Notes move by their positions; numbers count from the key in force, read from it as written
// and written from it as moved.
template<bool Padded>
void ChordWriter::named(std::string_view chord, const ChordShape &shape, Notation from, Notation to,
                        Output &out)
{
    const Spelling::Move move = m_spelling.moveFor(chord, shape);
    const bool numbersIn = isNumbers(from);
    // A file whose key does not fit --to-key is copied as it is, and so are numbers written as
    // numbers of the same kind: they count from a key that moves with them.
    if (move.kept || (from == to && numbersIn)) [[unlikely]] {
        out.append(chord);
        return;
    }
    if (from == Notation::English && (to == Notation::German || to == Notation::Latin)
        && !shape.inKind()) [[likely]] {
        lettersFromEnglish<Padded>(chord, shape, to, move, out);
        return;
    }
    if (!numbersIn) {
        WrittenNote root = shape.root;
        WrittenNote bass = shape.bass;
        if (from == Notation::English) {
            if (shape.rootSize != 0)
                root = detail::englishNote(chord.substr(0, shape.rootSize));
            if (shape.bassSize != 0)
                bass = detail::englishNote(chord.substr(shape.suffixEnd + 1, shape.bassSize));
        }
        if (!root.signs && !bass.signs && !root.upper && !bass.upper) [[likely]] {
            letters<Padded>(chord, shape, root, bass, to, move, out);
            return;
        }
    }
    spelledOut<Padded>(chord, shape, from, to, move, out);
}

// Any chord: numbers, signs, capitals and all. Kept apart, so that the common way stays small.
template<bool Padded>
[[gnu::noinline]] void ChordWriter::spelledOut(std::string_view chord, const ChordShape &shape,
                                               Notation from, Notation to,
                                               const Spelling::Move &move, Output &out)
{
    const bool numbersIn = isNumbers(from);
    const ReadChord read = readParts(chord, shape, from);
    const bool minorByCaseAlone = read.minorByCase && !read.minorBySuffix;
    NoteStyle style;
    style.useB = m_useB;
    style.sharps = move.sharps;
    style.signs =
        (to == Notation::English || to == Notation::Latin) && (read.root.signs || read.bass.signs);
    const auto moved = [&](const WrittenNote &note) {
        return (m_spelling.positionOf(note) - 1 + move.amount) % 12 + 1;
    };
    const int key = isNumbers(to) && !numbersIn
        ? m_spelling.writtenKey(moved(shape.rootSize != 0 ? read.root : read.bass))
        : 0;
    const auto name = [&](const WrittenNote &note, bool lower, bool upper) {
        NoteText text;
        if (numbersIn && isNumbers(to)) {
            text = degreeName(to, note.degree, note.accidental, lower);
        } else if (isNumbers(to)) {
            text = noteName(to, (moved(note) - key + 12) % 12, {.lower = lower});
        } else {
            style.lower = lower;
            style.upper = upper;
            text = noteName(to, moved(note), style);
        }
        putName(text, out);
    };
    std::string_view suffix = read.suffix;
    if (shape.rootSize != 0) {
        const bool lower = to == Notation::German
            ? (from == Notation::German && read.root.lower) || minorByCaseAlone
            : to == Notation::Roman && (read.minor || isDiminished(suffix));
        name(read.root, lower, from == Notation::Latin && read.root.upper);
        if (minorByCaseAlone && to != Notation::German && to != Notation::Roman)
            out.put('m');
        if (to == Notation::Roman && read.minorBySuffix)
            suffix = withoutMinorMark(suffix);
    }
    appendText<Padded>(suffix, out);
    if (shape.bassSize != 0) {
        out.put('/');
        const bool lower = to == Notation::German && from == Notation::German && read.bass.lower;
        name(read.bass, lower, from == Notation::Latin && read.bass.upper);
    }
}

void ChordWriter::chord(std::string_view chord, const ChordShape &shape, Output &out)
{
    write<false>(chord, shape, out);
}

template<bool Padded>
void ChordWriter::write(std::string_view chord, const ChordShape &shape, Output &out)
{
    if (english())
        writeEnglish<Padded>(chord, shape, out);
    else
        named<Padded>(chord, shape, m_from, m_to, out);
}

template<bool Padded>
void ChordWriter::writeEnglish(std::string_view chord, const ChordShape &shape, Output &out)
{
    const RootTable &table = m_spelling.tableFor(chord, shape);
    if (shape.rootSize != 0)
        putNote(chord.substr(0, shape.rootSize), table, shape.inKind(), out);
    const std::string_view suffix = chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize);
    appendText<Padded>(suffix, out);
    if (shape.bassSize != 0) {
        out.put('/');
        putNote(chord.substr(shape.suffixEnd + 1, shape.bassSize), table, shape.inKind(), out);
    }
}

void ChordWriter::chordsInParentheses(std::string_view token, Output &out)
{
    cutChordsInParentheses(token, m_partEnds, m_from);
    std::size_t from = 0;
    for (const std::size_t end : m_partEnds) {
        const std::string_view part = token.substr(from + 1, end - from - 2);
        ChordShape shape;
        readChord(part, m_from, shape);
        out.put('(');
        write<true>(part, shape, out);
        out.put(')');
        from = end;
    }
}

void ChordWriter::chordLine(const LineTokens &line, Output &out)
{
    // Tokens and gaps lie within the line's copy: views of it need no check.
    const char *const text = line.text.data();
    const auto part = [text](std::size_t from, std::size_t to) {
        return std::string_view(text + from, to - from);
    };
    const std::size_t lineStart = out.size();
    std::size_t copied = 0;              // content before this is written
    std::size_t writtenContinuation = 0; // UTF-8 continuation bytes written, which take no column
    const std::size_t remark = line.remark;
    const std::size_t count = line.tokens.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Token &token = line.tokens[i];
        if (i == 0 || i > remark || !token.spaced) {
            out.appendPadded(part(copied, token.start));
        } else {
            const std::size_t column = out.size() - lineStart - writtenContinuation;
            out.fill(token.column > column ? token.column - column : 1, ' ');
        }
        const std::string_view word = part(token.start, token.end);
        copied = token.end;
        if (i >= remark || token.kind == TokenKind::Mark || token.kind == TokenKind::Word) {
            out.appendPadded(word);
            writtenContinuation += token.continuation;
            continue;
        }
        // Names are written in ASCII but for "♯" and "♭", which only a chord written with them
        // has; in English the root tables write no other bytes.
        if (token.kind == TokenKind::Chord
            && (english() ? !token.shape.inKind() : token.continuation == 0)) {
            // Its notes are written as plain letters: what takes no column is in the suffix.
            write<true>(word, token.shape, out);
            writtenContinuation += token.continuation;
            continue;
        }
        const std::size_t before = out.size();
        if (token.kind == TokenKind::Chord)
            write<true>(word, token.shape, out);
        else
            chordsInParentheses(word, out);
        writtenContinuation += continuationBytes(out.since(before));
    }
    out.appendPadded(part(copied, line.size));
}

void ChordWriter::keyLine(std::string_view content, const KeyDirective &key, Output &out)
{
    out.append(content.substr(0, key.chordStart));
    const std::string_view chord = content.substr(key.chordStart, key.chordSize);
    const Notation from = keyNotation(m_from);
    const Notation to = keyNotation(m_to);
    if (from == Notation::English && to == Notation::English)
        writeEnglish<false>(chord, key.shape, out);
    else
        named<false>(chord, key.shape, from, to, out);
    out.append(content.substr(key.chordStart + key.chordSize));
}

} // namespace lirenza::sheet
