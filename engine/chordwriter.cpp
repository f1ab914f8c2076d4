#include "chordwriter.h"

namespace lirenza::sheet {
namespace {

std::size_t continuationBytes(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    return count;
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

} // namespace

void ChordWriter::note(std::string_view note, const RootTable &table, bool inKind, Output &out)
{
    const RootTable::Name &name = table.of(static_cast<unsigned char>(note[0]), accidentalOf(note));
    if (inKind && name.size == 2) [[unlikely]] {
        out.put(name.chars[0]);
        out.append(name.chars[1] == '#' ? SharpSign : FlatSign);
        return;
    }
    // Both bytes are written, and the output takes as many as the name has.
    char *const to = out.room(2);
    to[0] = name.chars[0];
    to[1] = name.chars[1];
    out.commit(to + name.size);
}

void ChordWriter::chord(std::string_view chord, const ChordShape &shape, Output &out)
{
    write<false>(chord, shape, out);
}

template<bool Padded>
void ChordWriter::write(std::string_view chord, const ChordShape &shape, Output &out)
{
    const RootTable &table = m_spelling.tableFor(chord, shape);
    if (shape.rootSize != 0)
        note(chord.substr(0, shape.rootSize), table, shape.inKind(), out);
    const std::string_view suffix = chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize);
    if constexpr (Padded)
        out.appendPadded(suffix);
    else
        out.append(suffix);
    if (shape.bassSize != 0) {
        out.put('/');
        note(chord.substr(shape.suffixEnd + 1, shape.bassSize), table, shape.inKind(), out);
    }
}

void ChordWriter::chordsInParentheses(std::string_view token, Output &out)
{
    cutChordsInParentheses(token, m_partEnds);
    std::size_t from = 0;
    for (const std::size_t end : m_partEnds) {
        const std::string_view part = token.substr(from + 1, end - from - 2);
        ChordShape shape;
        parseChord(part, shape);
        out.put('(');
        write<true>(part, shape, out);
        out.put(')');
        from = end;
    }
}

void ChordWriter::chordLine(const LineTokens &line, Output &out)
{
    const std::string_view content = line.content();
    const std::size_t lineStart = out.size();
    std::size_t copied = 0;              // content before this is written
    std::size_t writtenContinuation = 0; // UTF-8 continuation bytes written, which take no column
    for (std::size_t i = 0; i < line.tokens.size(); ++i) {
        const Token &token = line.tokens[i];
        const std::string_view gap = content.substr(copied, token.start - copied);
        if (i == 0 || i > line.remark || !token.spaced) {
            out.appendPadded(gap);
        } else {
            const std::size_t column = out.size() - lineStart - writtenContinuation;
            out.fill(token.column > column ? token.column - column : 1, ' ');
        }
        const std::string_view text = content.substr(token.start, token.end - token.start);
        copied = token.end;
        if (i >= line.remark || token.kind == TokenKind::Mark || token.kind == TokenKind::Word) {
            out.appendPadded(text);
            writtenContinuation += token.continuation;
            continue;
        }
        if (token.kind == TokenKind::Chord && !token.shape.inKind()) {
            // Its notes are written as plain letters: what takes no column is in the suffix.
            write<true>(text, token.shape, out);
            writtenContinuation += token.continuation;
            continue;
        }
        const std::size_t before = out.size();
        if (token.kind == TokenKind::Chord)
            write<true>(text, token.shape, out);
        else
            chordsInParentheses(text, out);
        writtenContinuation += continuationBytes(out.since(before));
    }
    out.appendPadded(content.substr(copied));
}

void ChordWriter::keyLine(std::string_view content, const KeyDirective &key, Output &out)
{
    out.append(content.substr(0, key.chordStart));
    chord(content.substr(key.chordStart, key.chordSize), key.shape, out);
    out.append(content.substr(key.chordStart + key.chordSize));
}

} // namespace lirenza::sheet
