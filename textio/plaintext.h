// The program's text: lines separated by CR LF, no line break after the last line. Here are
// the rules by which it meets files, the editor's document and the engine, in both directions.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lirenza {

// The separators that end a line of the editor's document, and of any text that goes into it:
// the paragraph separator (U+2029) and the line separator (U+2028). Each is written as CR LF,
// as every CR, LF and CR LF is.
constexpr bool isSeparatorBreak(char16_t c)
{
    return c == u'\u2029' || c == u'\u2028';
}

// A CR followed by an LF is one line break; every other CR and every other LF is one of its
// own; each becomes CR LF.
std::string normaliseLineBreaks(std::string_view bytes);

// The text as the editor's document takes it: each line break, counted as above, becomes one
// paragraph separator (U+2029).
QString documentText(const QString &text);

// The text of the editor's raw document: each paragraph separator (U+2029) and each line
// separator (U+2028) becomes CR LF.
QString textFromDocument(const QString &raw);

// The engine reads and writes UTF-8.
std::string engineBytes(const QString &text);
QString textFromEngine(std::string_view bytes);

} // namespace lirenza
