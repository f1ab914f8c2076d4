// What the sheet tests share: the options lirenza-transpose --sheet gives for its arguments,
// and outputs, options and notes described for a failure's message.
#pragma once

#include "notationreference.h"
#include "sheet.h"
#include "sheetreference.h"
#include "testtext.h"

#include <QtTest>

#include <algorithm>
#include <string>
#include <vector>

namespace lirenza::test {

inline QByteArray shown(const std::string &text, std::size_t from = 0)
{
    constexpr std::size_t Shown = 160;
    const QByteArray part =
        bytes(std::string_view(text).substr(from, Shown)).toPercentEncoding(" #/[]");
    return '"' + part + (text.size() - from > Shown ? "\"..." : "\"");
}

inline QByteArray describe(const SheetOptions &options)
{
    const auto &transpose = options.Transpose;
    return (options.ToKey
                ? "to " + QByteArray::number(options.Key.Position) + (options.Key.Minor ? "m" : "")
                : (transpose.Up ? "up " : "down ") + QByteArray::number(transpose.Semitones))
        + (options.KeySpelling       ? " by key"
               : transpose.UseSharps ? " sharps"
                                     : " flats")
        + (transpose.UseB ? " B" : " H") + (options.Warn ? " with notes" : "")
        + (options.Capo ? " for capo " + QByteArray::number(options.CapoFret) : "") + " from "
        + bytes(NotationNames[static_cast<std::size_t>(options.From)]) + " to "
        + bytes(NotationNames[static_cast<std::size_t>(options.To)]);
}

// Empty when equal, else where and how actual and expected part.
inline QByteArray difference(const std::string &input, const SheetOptions &options,
                             const std::string &actual, const std::string &expected)
{
    if (actual == expected)
        return {};
    const auto at = static_cast<std::size_t>(
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first
        - actual.begin());
    const std::size_t from = at > 20 ? at - 20 : 0;
    return "sheet " + shown(input) + ", " + describe(options) + ": output differs from byte "
        + QByteArray::number(at) + ", got " + shown(actual, from) + ", expected "
        + shown(expected, from);
}

// Notes as "LINE: TOKEN" for lines left with chords, "key X" for a key that did not fit and
// "LINE: capo" for a capo mention left as it is, one a line.
inline QByteArray describeNotes(const std::vector<SheetNote> &notes)
{
    QByteArray described;
    for (const SheetNote &note : notes) {
        const QByteArray line = QByteArray::number(static_cast<qulonglong>(note.Line));
        switch (note.Type) {
        case SheetNote::Kind::ChordsLeft:
            described += line + ": " + bytes(note.Text) + "\n";
            break;
        case SheetNote::Kind::KeyMismatch:
            described += "key " + bytes(note.Text) + "\n";
            break;
        case SheetNote::Kind::CapoLeft:
            described += line + ": capo" + bytes(note.Text) + "\n";
            break;
        }
    }
    return described;
}

inline Notation notationNamed(const QByteArray &name)
{
    for (std::size_t i = 0; i < NotationNames.size(); ++i) {
        if (bytes(NotationNames[i]) == name)
            return static_cast<Notation>(i);
    }
    qFatal("no notation %s", name.constData());
}

// The options that lirenza-transpose --sheet gives for its arguments, one word a piece: -n N,
// -d, --sharps, --flats, --h, --key-spelling, --to-key KEY, --capo F, --decapo, --warn,
// --from-notation NAME, --to-notation NAME. A key is read as the plain reading reads it.
inline SheetOptions commandOptions(const QByteArray &arguments)
{
    SheetOptions options;
    bool count = false;
    bool spelling = false;
    bool to = false;
    QByteArray key;
    const QList<QByteArray> words = arguments.split(' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QByteArray &word = words[i];
        if (word == "-n") {
            options.Transpose.Semitones = words[++i].toInt();
            count = true;
        } else if (word == "-d") {
            options.Transpose.Up = false;
        } else if (word == "--sharps") {
            options.Transpose.UseSharps = true;
            spelling = true;
        } else if (word == "--h") {
            options.Transpose.UseB = false;
        } else if (word == "--from-notation") {
            options.From = notationNamed(words[++i]);
        } else if (word == "--to-notation") {
            options.To = notationNamed(words[++i]);
            to = true;
        } else if (word == "--flats") {
            options.Transpose.UseSharps = false;
            spelling = true;
        } else if (word == "--key-spelling") {
            options.KeySpelling = true;
        } else if (word == "--to-key") {
            options.ToKey = true;
            key = words[++i];
            count = true;
        } else if (word == "--capo") {
            options.Capo = true;
            options.CapoFret = words[++i].toInt();
        } else if (word == "--decapo") {
            options.Capo = true;
            options.CapoFret = 0;
        } else if (word == "--warn") {
            options.Warn = true;
        }
    }
    if (!to)
        options.To = options.From;
    if (options.ToKey) {
        const auto parsed = reference::readKey(text(key), options.From);
        if (!parsed)
            qFatal("no key %s", key.constData());
        options.Key = *parsed;
    }
    if (options.Capo && !count)
        options.Transpose.Semitones = 0;
    if (options.ToKey && !spelling) {
        // Spelled as the key of the shapes is: KEY below the capo.
        const int shapes = (options.Key.Position - 1 - options.CapoFret + 12) % 12 + 1;
        options.Transpose.UseSharps =
            options.Capo ? !IsFlatKey(shapes, options.Key.Minor) : !options.Key.Flats;
    }
    return options;
}

// The row's sheet with the row's arguments gives the expected text and notes: through the plain
// reading of the rules, and through the pass whole and a byte at a time.
inline void checkCommand(const QByteArray &input, const QByteArray &arguments,
                         const QByteArray &expected, const QByteArray &notes)
{
    const SheetOptions options = commandOptions(arguments);
    std::vector<SheetNote> referenceNotes;
    QCOMPARE(bytes(reference::transposeSheet(text(input), options, &referenceNotes)), expected);
    QCOMPARE(describeNotes(referenceNotes), notes);

    for (const qsizetype piece : {input.size() + 1, qsizetype {1}}) {
        SheetTransposer pass(options);
        std::string out;
        for (qsizetype at = 0; at < input.size(); at += piece)
            pass.feed(text(input.mid(at, piece)), out);
        pass.finish(out);
        QCOMPARE(bytes(out), expected);
        QCOMPARE(describeNotes(pass.takeNotes()), notes);
    }
}

} // namespace lirenza::test
