// The file loader's byte handling: the cut at the first NUL, line breaks normalised to CR LF
// once and for all, and decoding that keeps every character of valid UTF-8 and every byte of
// anything else.
#include "fuzzing.h"
#include "plaintext.h"
#include "textfile.h"

#include <QString>
#include <string>

using namespace lirenza;

namespace {

// Strict UTF-8 (RFC 3629): shortest forms only, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1Fu, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0Fu, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07u, smallest = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3Fu);
        }
        if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Every CR stands right before an LF and every LF right after a CR.
template<typename Char>
bool onlyCrLfBreaks(std::basic_string_view<Char> text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

// CR LF counts once, any other CR or LF once each.
std::size_t lineBreakCount(std::string_view bytes)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n')
            ++count;
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
    }
    return count;
}

std::string withoutBreaks(std::string_view bytes)
{
    std::string kept;
    for (const char c : bytes) {
        if (c != '\r' && c != '\n')
            kept += c;
    }
    return kept;
}

void checkCut(std::string_view bytes)
{
    const std::string_view cut = cutAtNul(bytes);
    FUZZ_CHECK(cut.data() == bytes.data());
    FUZZ_CHECK(cut.find('\0') == std::string_view::npos);
    FUZZ_CHECK(cut.size() == bytes.size() || bytes[cut.size()] == '\0');
}

void checkNormalised(std::string_view bytes)
{
    const std::string normalised = normaliseLineBreaks(bytes);
    FUZZ_CHECK(onlyCrLfBreaks(std::string_view(normalised)));
    FUZZ_CHECK(normaliseLineBreaks(normalised) == normalised);
    FUZZ_CHECK(lineBreakCount(normalised) == lineBreakCount(bytes));
    FUZZ_CHECK(withoutBreaks(normalised) == withoutBreaks(bytes));
}

void checkDecoded(std::string_view bytes)
{
    const QString text = decodeText(bytes);
    if (isValidUtf8(bytes)) {
        const QByteArray back = text.toUtf8();
        FUZZ_CHECK(std::string_view(back.constData(), static_cast<std::size_t>(back.size()))
                   == bytes);
        return;
    }
    // One character per byte, the ASCII and Latin-1 ranges as they are.
    FUZZ_CHECK(static_cast<std::size_t>(text.size()) == bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const char16_t c = text[static_cast<qsizetype>(i)].unicode();
        FUZZ_CHECK(c != u'\uFFFD');
        FUZZ_CHECK((byte >= 0x80 && byte < 0xA0) || c == byte);
    }
}

void checkEditorText(std::string_view bytes)
{
    const QString text = editorTextFromFile(bytes);
    FUZZ_CHECK(!text.contains(QChar(u'\0')));
    const QStringView view(text);
    FUZZ_CHECK(
        onlyCrLfBreaks(std::u16string_view(view.utf16(), static_cast<std::size_t>(view.size()))));
    // Through the editor's document and back, a text without separators of its own is kept.
    if (!text.contains(QChar::ParagraphSeparator) && !text.contains(QChar::LineSeparator))
        FUZZ_CHECK(textFromDocument(documentText(text)) == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkCut(bytes);
    checkNormalised(bytes);
    checkDecoded(bytes);
    checkEditorText(bytes);
    return 0;
}
