#include "lines.h"

#include "notation.h"
#include "rules.h"

#include <cstdint>
#include <limits>

// Cutting a token of chords in parentheses into its parts.
namespace lirenza::sheet {
namespace {

// Calls found(end) for each end after from where token[from, end) is a chord followed by a ")"
// that ends the token or stands before "(": the parts of chords in parentheses that start at
// from - 1. One walk of the chord automaton serves every end; it stops at the next root letter,
// so that the walks of a token together read it about once.
template<typename Found>
void chordsBeforeCuts(std::string_view token, std::size_t from, Found found)
{
    if (from >= token.size())
        return;
    std::size_t at = from;
    State state;
    if (isRootLetter(token[from])) {
        const std::size_t accidental = accidentalAt(token, from + 1);
        state = accidental == 0 ? Root : RootSharp;
        at = from + 1 + accidental;
    } else if (token[from] == '/') {
        state = BassAlone;
        at = from + 1;
    } else {
        return;
    }
    for (; at < token.size() && state != Reject; ++at) {
        if (token[at] == ')' && (at + 1 == token.size() || token[at + 1] == '(')
            && (AcceptingStates >> state & 1) != 0)
            found(at + 1);
        state = ChordTransitions[state][static_cast<unsigned char>(token[at])];
    }
}

// The best cut of the rest of a token found so far: its parts, 0 for none, and the end of its
// first part. Plain data, so that a table of them need not be cleared: Cut {} is none.
struct Cut
{
    std::uint32_t parts;
    std::uint32_t end;

    void take(Cut other)
    {
        if (other.parts != 0
            && (parts == 0 || other.parts < parts || (other.parts == parts && other.end < end)))
            *this = other;
    }
};

// The best two cuts with different ends: a part that may not stand in parentheses (a time
// signature) rules out one end, and the other is then the best.
struct Cuts
{
    Cut best;
    Cut next;

    void take(Cut cut)
    {
        if (cut.parts == 0 || cut.end == best.end || cut.end == next.end)
            return;
        Cut better = best;
        better.take(cut);
        if (better.end == cut.end && better.parts == cut.parts) {
            next = best;
            best = cut;
        } else {
            next.take(cut);
        }
    }
    void take(const Cuts &cuts)
    {
        take(cuts.best);
        take(cuts.next);
    }
};

// The cut of chords in parentheses in a notation other than English, where a part's suffix may
// hold what starts another part (German "(b9)", numbers "(1)"). A walk of the automaton from a
// place in a state finds the same cuts whichever part it started in, so what it finds is kept
// for every place and state: the token costs its length times the states at most.
class NamedCuts
{
public:
    // What the walks found is kept in memo from token to token, each entry stamped with the
    // token it is for: a long token would otherwise cost its length times the states in
    // clearing alone.
    struct Memo
    {
        Cuts found;
        std::uint32_t token;
    };
    NamedCuts(std::string_view token, Notation notation, std::vector<Memo> &memo,
              std::uint32_t stamp)
        : m_token(token)
        , m_notation(notation)
        , m_fewest(token.size() + 1)
        , m_memo(memo)
        , m_stamp(stamp)
    {
        if (m_memo.size() < token.size() * StateCount)
            m_memo.resize(token.size() * StateCount);
    }

    bool cut(std::vector<std::size_t> &ends)
    {
        for (std::size_t start = m_token.size(); start-- > 0;)
            if (m_token[start] == '(' && (start == 0 || m_token[start - 1] == ')'))
                m_fewest[start] = part(start + 1);
        if (m_fewest[0].parts == 0)
            return false;
        for (std::size_t at = 0; at != m_token.size(); at = m_fewest[at].end)
            ends.push_back(m_fewest[at].end);
        return true;
    }

private:
    // The best cut whose first part's chord starts at from.
    Cut part(std::size_t from)
    {
        Cuts found {};
        const NoteReadings roots = readNotes(m_token, from, m_notation);
        for (std::size_t i = 0; i < roots.count; ++i)
            found.take(walk(from + roots.notes[i].size, RootSharp));
        if (m_token[from] == '/')
            found.take(bassBefore(from + 1));
        return found.best.end == timeSignatureEnd(from) ? found.next : found.best;
    }

    // The end of a part that is a time signature starting at from, or 0.
    std::size_t timeSignatureEnd(std::size_t from) const
    {
        if (m_notation != Notation::Nashville)
            return 0;
        // The longest time signature is "12/8".
        const std::size_t close = m_token.substr(0, from + 5).find(')', from);
        return close != std::string_view::npos
                && isTimeSignature(m_token.substr(from, close - from))
            ? close + 1
            : 0;
    }

    // A cut whose part ends after e: the part, then the best cut of the rest.
    Cut endingAt(std::size_t e) const
    {
        if (e == m_token.size())
            return {1, static_cast<std::uint32_t>(e)};
        if (m_token[e] != '(' || m_fewest[e].parts == 0)
            return {};
        return {m_fewest[e].parts + 1, static_cast<std::uint32_t>(e)};
    }

    // A bass note at at that closes the part.
    Cuts bassBefore(std::size_t at) const
    {
        Cuts best {};
        const NoteReadings basses = readNotes(m_token, at, m_notation);
        for (std::size_t i = 0; i < basses.count; ++i) {
            const std::size_t close = at + basses.notes[i].size;
            if (close < m_token.size() && m_token[close] == ')')
                best.take(endingAt(close + 1));
        }
        return best;
    }

    // What ends the part at at in state, before the byte at at is read.
    Cuts endsHere(std::size_t at, State state) const
    {
        Cuts best {};
        if (m_token[at] == ')' && (AcceptingStates >> state & 1) != 0 && state < Bass)
            best.take(endingAt(at + 1));
        if (m_token[at] == '/' && ChordTransitions[state]['/'] == Slash)
            best.take(bassBefore(at + 1));
        return best;
    }

    Cuts walk(std::size_t at, State state)
    {
        m_path.clear();
        while (at < m_token.size() && state != Reject && !walked(at, state)) {
            m_path.push_back({at, state});
            // A "/" before a degree can only be the bass, which endsHere takes.
            state = m_token[at] == '/' && m_notation == Notation::Nashville
                    && isDegreeAfter(m_token, at)
                ? Reject
                : ChordTransitions[state][static_cast<unsigned char>(m_token[at])];
            ++at;
        }
        Cuts after =
            at < m_token.size() && state != Reject ? m_memo[index(at, state)].found : Cuts {};
        for (auto step = m_path.rbegin(); step != m_path.rend(); ++step) {
            after.take(endsHere(step->first, step->second));
            m_memo[index(step->first, step->second)] = {after, m_stamp};
        }
        return after;
    }

    static std::size_t index(std::size_t at, State state) { return at * StateCount + state; }
    bool walked(std::size_t at, State state) const
    {
        return m_memo[index(at, state)].token == m_stamp;
    }

    std::string_view m_token;
    Notation m_notation;
    std::vector<Cut> m_fewest; // at each "(" that may start a part: the best cut from there
    std::vector<Memo> &m_memo;
    std::uint32_t m_stamp;
    std::vector<std::pair<std::size_t, State>> m_path;
};

bool cutNamedChords(std::string_view token, std::vector<std::size_t> &ends, Notation notation)
{
    thread_local std::vector<NamedCuts::Memo> memo;
    thread_local std::uint32_t stamp = 0;
    if (++stamp == 0) {
        // After 2^32 tokens a stamp comes round again: start afresh.
        memo.assign(memo.size(), {});
        stamp = 1;
    }
    return NamedCuts(token, notation, memo, stamp).cut(ends);
}

} // namespace

bool cutChordsInParentheses(std::string_view token, std::vector<std::size_t> &ends,
                            Notation notation)
{
    ends.clear();
    if (!inParentheses(token))
        return false;
    ChordShape shape;
    if (readChord(token.substr(1, token.size() - 2), notation, shape)) {
        ends.push_back(token.size());
        return true;
    }
    if (notation != Notation::English)
        return cutNamedChords(token, ends, notation);
    // fewest[at]: the fewest parts that the token from at is cut into, 0 where it cannot be.
    constexpr std::size_t None = 0;
    std::vector<std::size_t> fewest(token.size() + 1, None);
    std::vector<std::size_t> next(token.size() + 1, 0);
    for (std::size_t start = token.size(); start-- > 0;) {
        if (token[start] != '(' || (start > 0 && token[start - 1] != ')'))
            continue;
        chordsBeforeCuts(token, start + 1, [&](std::size_t end) {
            const std::size_t parts = end == token.size() ? 1
                : fewest[end] == None                     ? None
                                                          : fewest[end] + 1;
            if (parts != None && (fewest[start] == None || parts < fewest[start])) {
                fewest[start] = parts;
                next[start] = end;
            }
        });
    }
    if (fewest[0] == None)
        return false;
    for (std::size_t at = 0; at != token.size(); at = next[at])
        ends.push_back(next[at]);
    return true;
}

} // namespace lirenza::sheet
