/*
 * Converts line breaks and encodings between files, the editor's document and the engine. Text on
 * its way in goes through one template, which varies only in the string type and the break
 * written; the way back from the document replaces separators only.
 */
#include "plaintext.h"

namespace lirenza {
namespace {

template<typename String, typename Char, typename Break>
String replaceLineBreaks(std::basic_string_view<Char> text, const Break &lineBreak)
{
    String out;
    // Leaves room for some growth, as LF to CR LF adds a character: 3200 characters reserve 3302.
    // More breaks than that only cost a reallocation.
    out.reserve(static_cast<decltype(out.size())>(text.size() + text.size() / 32 + 2));
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c == Char('\r') || c == Char('\n')) {
            out += lineBreak;
            // Skips the LF of a pair, so CR LF CR gives two breaks. The bounds test comes first,
            // for a CR at the very end.
            if (c == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string_view utf16(const QString &text)
{
    // The result points into the string's own data and must not outlive it.
    const QStringView view(text);
    return {view.utf16(), static_cast<std::size_t>(view.size())};
}

} // namespace

std::string normaliseLineBreaks(std::string_view bytes)
{
    return replaceLineBreaks<std::string>(bytes, std::string_view("\r\n"));
}

QString documentText(const QString &text)
{
    return replaceLineBreaks<QString>(utf16(text), QChar(QChar::ParagraphSeparator));
}

QString textFromDocument(const QString &raw)
{
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    for (const QChar c : raw) {
        if (isSeparatorBreak(c.unicode()))
            text += QLatin1StringView("\r\n");
        else
            text += c;
    }
    return text;
}

std::string engineBytes(const QString &text)
{
    return text.toStdString();
}

QString textFromEngine(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace lirenza
