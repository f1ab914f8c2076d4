#include "keys.h"

#include "rules.h"

namespace lirenza::sheet {
namespace {

TransposeOptions spelledWith(TransposeOptions options, bool sharps)
{
    options.UseSharps = sharps;
    return options;
}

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
    , m_sharps(spelledWith(options.Transpose, true))
    , m_flats(spelledWith(options.Transpose, false))
    , m_keep(RootTable::KeepRoots {})
    , m_tablesFor(options.Transpose)
{
    startFile();
}

void Spelling::startFile()
{
    useTablesFor(m_options.Transpose);
    m_table = m_options.KeySpelling || m_options.ToKey ? nullptr
        : m_options.Transpose.UseSharps                ? &m_sharps
                                                       : &m_flats;
    m_songKey.clear();
}

void Spelling::useTablesFor(const TransposeOptions &options)
{
    if (options.Up == m_tablesFor.Up && options.Semitones == m_tablesFor.Semitones)
        return;
    m_sharps = RootTable(spelledWith(options, true));
    m_flats = RootTable(spelledWith(options, false));
    m_tablesFor = options;
}

void Spelling::decide(std::string_view chord, const ChordShape &shape)
{
    const bool bassAlone = shape.rootSize == 0;
    const std::string_view written =
        bassAlone ? chord.substr(1, shape.bassSize) : chord.substr(0, shape.rootSize);
    const bool minor =
        !bassAlone && isMinorSuffix(chord.substr(shape.rootSize, shape.suffixEnd - shape.rootSize));
    if (m_options.ToKey) {
        if (minor != m_options.Key.Minor) {
            m_songKey = std::string(written) + (minor ? "m" : "");
            m_table = &m_keep;
            return;
        }
        TransposeOptions toKey = m_options.Transpose;
        toKey.Up = true;
        toKey.Semitones = (m_options.Key.Position - positionOf(written) + 12) % 12;
        useTablesFor(toKey);
        m_table = m_options.Transpose.UseSharps ? &m_sharps : &m_flats;
        return;
    }
    const int key = keyNamedBy(TransposedPosition(plainRoot(written), m_options.Transpose), minor);
    m_table = isFlatKey(key) ? &m_flats : &m_sharps;
}

} // namespace lirenza::sheet

namespace lirenza {

bool ParseSheetKey(std::string_view text, SheetKey &key)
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
