#include "keys.h"

#include "rules.h"

namespace lirenza::sheet {
namespace {

// The position of a root, 1 (C) to 12.
int rootPosition(std::string_view root)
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
    m_readKey = m_options.ToKey ? m_options.Key.Position : 1;
    m_writtenKey = 0;
    chooseTable();
}

void Spelling::chooseTable()
{
    const int capo = m_options.Capo ? m_capo - m_options.CapoFret : 0;
    m_amount = ((m_interval + capo) % 12 + 12) % 12;
    if (m_kept) {
        m_table = &m_keep;
        return;
    }
    const int amount = m_amount;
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
    const Notation notation = keyNotation(m_options.From);
    if (!m_decided)
        decide(chord, shape, notation);
    else if (m_options.KeySpelling && !m_options.ToKey)
        spellByKey(chord, shape, notation);
    if (m_options.From == Notation::English && m_options.To == Notation::English)
        return;
    const ReadChord read = readParts(chord, shape, notation);
    m_readKey = read.root.pitch;
    m_writtenKey = m_kept ? m_readKey : (m_readKey - 1 + amount()) % 12 + 1;
}

// The key a chord names, read as it is written: its root (a bass alone: its note) and whether it
// is minor.
Spelling::NamedKey Spelling::keyOf(std::string_view chord, const ChordShape &shape,
                                   Notation notation) const
{
    const bool bassAlone = shape.rootSize == 0;
    const std::string_view written =
        bassAlone ? chord.substr(1, shape.bassSize) : chord.substr(0, shape.rootSize);
    if (notation == Notation::English) {
        const bool minor = !bassAlone
            && isMinorSuffix(chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize));
        return {std::string(written), rootPosition(written), minor};
    }
    const ReadChord read = readParts(chord, shape, notation);
    const WrittenNote &note = bassAlone ? read.bass : read.root;
    const int position = isNumbers(notation) ? (m_readKey - 1 + note.pitch) % 12 + 1 : note.pitch;
    return {std::string(written), position, read.minor};
}

void Spelling::spellByKey(std::string_view chord, const ChordShape &shape, Notation notation)
{
    const NamedKey key = keyOf(chord, shape, notation);
    const int moved = (key.position - 1 + amount()) % 12 + 1;
    m_sharps = !isFlatKey(keyNamedBy(moved, key.minor));
    chooseTable();
}

// The first chord that moves: the key the song sounds in, with the capo in force there, gives the
// interval to --to-key; with key spelling, its key gives the spelling. Numbers with no key line
// above them are read from --to-key's key, and so stay where they are.
void Spelling::decide(std::string_view chord, const ChordShape &shape, Notation notation)
{
    m_decided = true;
    const NamedKey key = keyOf(chord, shape, notation);
    if (m_options.ToKey && isNumbers(notation)) {
        m_interval = 0;
        chooseTable();
        return;
    }
    if (m_options.ToKey) {
        if (key.minor != m_options.Key.Minor) {
            m_songKey = key.written + (key.minor ? "m" : "");
            m_kept = true;
        } else {
            const int sounding = (key.position - 1 + m_capo) % 12 + 1;
            m_interval = (m_options.Key.Position - sounding + 12) % 12;
        }
        chooseTable();
        return;
    }
    spellByKey(chord, shape, notation);
}

} // namespace lirenza::sheet

namespace lirenza {

bool ParseSheetKey(std::string_view text, SheetKey &key, Notation notation)
{
    if (notation != Notation::German && notation != Notation::Latin)
        notation = Notation::English;
    const sheet::NoteReadings roots = sheet::readNotes(text, 0, notation);
    for (std::size_t i = 0; i < roots.count; ++i) {
        const sheet::WrittenNote &root = roots.notes[i];
        const std::string_view rest = text.substr(root.size);
        if (!rest.empty() && rest != "m")
            continue;
        key.Position = root.pitch;
        key.Minor = rest == "m" || root.lower;
        // A key written with "#" or "b" (German "is", "es") is spelled with it; any other as key
        // spelling spells it, a minor one by its relative major.
        key.Flats = root.accidental != 0 && !root.signs ? root.accidental == 'b'
                                                        : IsFlatKey(key.Position, key.Minor);
        return true;
    }
    return false;
}

bool IsFlatKey(int position, bool minor)
{
    return sheet::isFlatKey(sheet::keyNamedBy(position, minor));
}

} // namespace lirenza
