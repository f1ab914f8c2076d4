/*
 * Transposes text that comes in pieces, where a cut may fall between a root letter and its
 * accidental. feed settles the letter held from the last piece by the first character of the new
 * one, then walks that piece; finish writes a letter still held as a natural.
 */
#include "chordstream.h"

#include <algorithm>

namespace lirenza::cli {
namespace {

std::size_t letterIndex(char letter)
{
    return static_cast<std::size_t>(std::find(NoteLetters.begin(), NoteLetters.end(), letter)
                                    - NoteLetters.begin());
}

std::size_t accidentalCode(char c)
{
    return c == '#' ? 1 : c == 'b' ? 2 : 0;
}

void appendName(const RootTable::Name &name, std::string &out)
{
    out.append(name.chars.data(), name.size);
}

} // namespace

ChordStream::ChordStream(const TransposeOptions &options)
    : m_table(options)
{ }

void ChordStream::feed(std::string_view piece, std::string &out)
{
    // Nothing has followed a held letter yet, so it stays held; front() below needs a character.
    if (piece.empty())
        return;
    if (m_heldLetter != 0) {
        // The walk drops the accidental itself when it reaches it in this piece.
        appendName(m_table.result(letterIndex(m_heldLetter), accidentalCode(piece.front())), out);
        m_heldLetter = 0;
    }
    const std::size_t consumed = TransposeAppend(piece, m_table, out, false);
    if (consumed < piece.size())
        m_heldLetter = piece.back();
}

void ChordStream::finish(std::string &out)
{
    if (m_heldLetter != 0)
        appendName(m_table.result(letterIndex(m_heldLetter), 0), out);
    m_heldLetter = 0;
}

} // namespace lirenza::cli
