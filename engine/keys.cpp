#include "keys.h"

#include "rules.h"

namespace lirenza::sheet {
namespace {

// The position of a root, 1 (C) to 12.
int positionOf(std::string_view root)
{
    return TransposedPosition(plainRoot(root), {true, 0});
}

} // namespace

std::string plainRoot(std::string_view root)
{
    std::string name(1, root[0]);
    if (root.size() == 2)
        name += root[1];
    else if (root.size() > 2)
        name += root.substr(1) == SharpSign ? '#' : 'b';
    return name;
}

Spelling::Spelling(const SheetOptions &options)
    : m_options(options)
    , m_keep(RootTable::KeepRoots {})
{
    startFile();
}

void Spelling::startFile()
{
    const TransposeOptions &transpose = m_options.Transpose;
    m_decided = !m_options.KeySpelling && !m_options.ToKey;
    m_kept = false;
    m_sharps = transpose.UseSharps;
    m_interval = (transpose.Up ? transpose.Semitones : -transpose.Semitones) % 12;
    m_capo = 0;
    m_songKey.clear();
    chooseTable();
}

int Spelling::amount() const
{
    const int capo = m_options.Capo ? m_capo - m_options.CapoFret : 0;
    return ((m_interval + capo) % 12 + 12) % 12;
}

void Spelling::chooseTable()
{
    if (m_kept) {
        m_table = &m_keep;
        return;
    }
    const int amount = this->amount();
    std::unique_ptr<RootTable> &table =
        m_tables[static_cast<std::size_t>(amount + (m_sharps ? 0 : 12))];
    if (!table) {
        TransposeOptions options = m_options.Transpose;
        options.Up = true;
        options.Semitones = amount;
        options.UseSharps = m_sharps;
        table = std::make_unique<RootTable>(options);
    }
    m_table = table.get();
}

void Spelling::keyLine(std::string_view chord, const ChordShape &shape)
{
    if (!m_decided)
        decide(chord, shape);
    else if (m_options.KeySpelling && !m_options.ToKey)
        spellByKey(chord, shape);
}

// The key a chord names, read as it is written: its root (a bass alone: its note) and whether it
// is minor.
namespace {

struct NamedKey
{
    std::string_view written;
    int position;
    bool minor;
};

NamedKey keyOf(std::string_view chord, const ChordShape &shape)
{
    const bool bassAlone = shape.rootSize == 0;
    const std::string_view written =
        bassAlone ? chord.substr(1, shape.bassSize) : chord.substr(0, shape.rootSize);
    const bool minor =
        !bassAlone && isMinorSuffix(chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize));
    return {written, positionOf(written), minor};
}

} // namespace

void Spelling::spellByKey(std::string_view chord, const ChordShape &shape)
{
    const NamedKey key = keyOf(chord, shape);
    const int moved = (key.position - 1 + amount()) % 12 + 1;
    m_sharps = !isFlatKey(keyNamedBy(moved, key.minor));
    chooseTable();
}

// The first chord that moves: the key the song sounds in, with the capo in force there, gives the
// interval to --to-key; with key spelling, its key gives the spelling.
void Spelling::decide(std::string_view chord, const ChordShape &shape)
{
    m_decided = true;
    const NamedKey key = keyOf(chord, shape);
    if (m_options.ToKey) {
        if (key.minor != m_options.Key.Minor) {
            m_songKey = std::string(key.written) + (key.minor ? "m" : "");
            m_kept = true;
        } else {
            const int sounding = (key.position - 1 + m_capo) % 12 + 1;
            m_interval = (m_options.Key.Position - sounding + 12) % 12;
        }
        chooseTable();
        return;
    }
    spellByKey(chord, shape);
}

} // namespace lirenza::sheet

namespace lirenza {

bool ParseSheetKey(std::string_view text, SheetKey &key, Notation)
{
    if (text.empty() || !sheet::isRootLetter(text[0]))
        return false;
    const std::size_t rootSize = 1 + sheet::accidentalAt(text, 1);
    const std::string_view rest = text.substr(rootSize);
    if (!rest.empty() && rest != "m")
        return false;
    const std::string root = sheet::plainRoot(text.substr(0, rootSize));
    key.Position = TransposedPosition(root, {true, 0});
    key.Minor = rest == "m";
    // A natural key is spelled as key spelling spells it, a minor one by its relative major.
    key.Flats = root.size() == 2 ? root[1] == 'b' : IsFlatKey(key.Position, key.Minor);
    return true;
}

bool IsFlatKey(int position, bool minor)
{
    return sheet::isFlatKey(sheet::keyNamedBy(position, minor));
}

} // namespace lirenza
