// Transposes a stream piece by piece with the result of one TransposeText call on the whole.
#pragma once

#include "transposer.h"

#include <string>
#include <string_view>

namespace lirenza::cli {

class ChordStream
{
public:
    explicit ChordStream(const TransposeOptions &options);

    // Appends the transposed form of the next piece to out. A root letter at the end of the
    // piece is held back until the next piece tells whether an accidental follows it.
    void feed(std::string_view piece, std::string &out);

    // Ends the stream: writes a held-back root letter and makes the stream ready for new input.
    void finish(std::string &out);

private:
    RootTable m_table;
    char m_heldLetter = 0;
};

} // namespace lirenza::cli
