#include "chordwriter.h"

#include <algorithm>

namespace lirenza::sheet {
namespace {

// The characters of UTF-8 text: its bytes less the continuation bytes.
std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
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
    out.put(name.chars[0]);
    if (name.size == 2) {
        if (inKind)
            out.append(name.chars[1] == '#' ? SharpSign : FlatSign);
        else
            out.put(name.chars[1]);
    }
}

void ChordWriter::chord(std::string_view chord, const ChordShape &shape, Output &out)
{
    const RootTable &table = m_spelling.tableFor(chord, shape);
    if (shape.rootSize != 0)
        note(chord.substr(0, shape.rootSize), table, shape.inKind(), out);
    out.append(chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize));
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
        chord(part, shape, out);
        out.put(')');
        from = end;
    }
}

void ChordWriter::chordLine(std::string_view content, const LineTokens &line, Output &out)
{
    std::size_t copied = 0;       // content before this is written
    std::size_t readChars = 0;    // the characters of content before copied
    std::size_t writtenChars = 0; // the characters written for it
    for (std::size_t i = 0; i < line.tokens.size(); ++i) {
        const Token &token = line.tokens[i];
        const std::string_view gap = content.substr(copied, token.start - copied);
        const std::size_t before = out.size();
        readChars += characters(gap);
        if (i == 0 || i > line.remark || gap.find_first_of("\t\r") != std::string_view::npos)
            out.append(gap);
        else
            out.fill(readChars > writtenChars ? readChars - writtenChars : 1, ' ');
        const std::string_view text = content.substr(token.start, token.end - token.start);
        readChars += characters(text);
        copied = token.end;
        if (i >= line.remark || token.kind == TokenKind::Mark || token.kind == TokenKind::Word)
            out.append(text);
        else if (token.kind == TokenKind::Chord)
            chord(text, token.shape, out);
        else
            chordsInParentheses(text, out);
        writtenChars += characters(out.since(before));
    }
    out.append(content.substr(copied));
}

void ChordWriter::keyLine(std::string_view content, const KeyDirective &key, Output &out)
{
    out.append(content.substr(0, key.chordStart));
    chord(content.substr(key.chordStart, key.chordSize), key.shape, out);
    out.append(content.substr(key.chordStart + key.chordSize));
}

} // namespace lirenza::sheet
