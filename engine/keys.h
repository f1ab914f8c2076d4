// How a file's chords are spelled: by the options, or by the key that its first chord names
// (--key-spelling), and the interval that --to-key moves the file by.
#pragma once

#include "chord.h"
#include "roottable.h"
#include "sheet.h"

#include <string>
#include <string_view>

namespace lirenza::sheet {

class Spelling
{
public:
    explicit Spelling(const SheetOptions &options);

    // Starts a file, whose spelling is decided anew where it waits for a first chord.
    void startFile();

    // The table that writes chord's notes; the file's first chord decides it where it waits.
    const RootTable &tableFor(std::string_view chord, const ChordShape &shape)
    {
        if (m_table == nullptr)
            decide(chord, shape);
        return *m_table;
    }

    // Whether the file's key does not fit --to-key, so that it is copied as it is.
    bool keptAsItIs() const { return m_table == &m_keep; }
    // The key that the file's first chord named, as it is written.
    const std::string &songKey() const { return m_songKey; }

private:
    void decide(std::string_view chord, const ChordShape &shape);
    void useTablesFor(const TransposeOptions &options);

    SheetOptions m_options;
    RootTable m_sharps;
    RootTable m_flats;
    RootTable m_keep;
    // What m_sharps and m_flats move by: a file moved to a key has its own interval.
    TransposeOptions m_tablesFor;
    // None until the first chord where the spelling or the interval waits for it.
    const RootTable *m_table = nullptr;
    std::string m_songKey;
};

// A root written with "♯" or "♭" as the name that TransposeRoot reads.
std::string plainRoot(std::string_view root);

} // namespace lirenza::sheet
