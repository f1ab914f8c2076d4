// How far each chord of a file moves and how its notes are spelled: by the count or the interval
// to --to-key, by the capo in force and the capo asked for, and by the options or the key of the
// file (--key-spelling, restarted at each key line).
#pragma once

#include "chord.h"
#include "notation.h"
#include "roottable.h"
#include "sheet.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace lirenza::sheet {

class Spelling
{
public:
    explicit Spelling(const SheetOptions &options);

    // Starts a file, whose interval and spelling are decided anew where they wait for a chord.
    void startFile();

    // The capo in force from here on, 0 to 11.
    void setCapo(int fret)
    {
        m_capo = fret;
        chooseTable();
    }

    // The table that writes chord's notes; the file's first chord decides what waits for it.
    const RootTable &tableFor(std::string_view chord, const ChordShape &shape)
    {
        if (!m_decided)
            decide(chord, shape, m_options.From);
        return *m_table;
    }

    // The file's first chord that moves, met before it is written, read in notation.
    void firstChord(std::string_view chord, const ChordShape &shape, Notation notation)
    {
        if (!m_decided)
            decide(chord, shape, notation);
    }

    // With key spelling, a key line's chord starts a new spelling: by the key it names moved.
    // The key it names is the key in force for numbers from here on.
    void keyLine(std::string_view chord, const ChordShape &shape);

    // How a chord in another notation than English moves: amount semitones up, spelled with
    // sharps or flats; kept: copied as it stands.
    struct Move
    {
        int amount = 0;
        bool sharps = true;
        bool kept = false;
    };
    Move moveFor(std::string_view chord, const ChordShape &shape)
    {
        if (!m_decided)
            decide(chord, shape, m_options.From);
        return {m_kept ? 0 : amount(), m_sharps, m_kept};
    }

    // The position, 1 (C) to 12, of a note as it is read: numbers count from the key in force as
    // it is written.
    int positionOf(const WrittenNote &note) const
    {
        return isNumbers(m_options.From) ? (m_readKey - 1 + note.pitch) % 12 + 1 : note.pitch;
    }
    // The key in force as it is moved, which numbers are written from; the first chord that moves
    // names it, moved, where no key line did.
    bool hasWrittenKey() const { return m_writtenKey != 0; }
    int writtenKey(int firstMoved)
    {
        if (m_writtenKey == 0)
            m_writtenKey = firstMoved;
        return m_writtenKey;
    }

    // Whether the file's key does not fit --to-key, so that its chords are copied as they are.
    bool keptAsItIs() const { return m_kept; }
    // The key that the file's first chord named, as it is written.
    const std::string &songKey() const { return m_songKey; }

private:
    struct NamedKey
    {
        std::string written;
        int position;
        bool minor;
    };
    NamedKey keyOf(std::string_view chord, const ChordShape &shape, Notation notation) const;
    void decide(std::string_view chord, const ChordShape &shape, Notation notation);
    void spellByKey(std::string_view chord, const ChordShape &shape, Notation notation);
    // Semitones up, 0 to 11, that a chord moves by where the current capo is in force.
    int amount() const { return m_amount; }
    // m_table for what is decided now.
    void chooseTable();

    SheetOptions m_options;
    // Up to 12 amounts spelled with sharps, then 12 with flats, built when first used.
    std::array<std::unique_ptr<RootTable>, 24> m_tables;
    RootTable m_keep;
    const RootTable *m_table = nullptr;
    bool m_decided = false;
    bool m_kept = false;
    bool m_sharps = true;
    int m_interval = 0; // from the count, or from the key the song sounds in to --to-key's
    int m_capo = 0;
    int m_amount = 0; // by the interval and the capo, as chooseTable last found it
    std::string m_songKey;
    int m_readKey = 1;    // the key in force as written, which numbers are read from
    int m_writtenKey = 0; // the key in force as moved, which numbers are written from; 0: none yet
};

// A root written with "♯" or "♭" as the name that TransposeRoot reads.
std::string plainRoot(std::string_view root);

} // namespace lirenza::sheet
