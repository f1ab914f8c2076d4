// The guide texts come in the language of the window's translation, whatever mix of locale
// variables picks it: a program started in each environment reads them as Lirenza does.
#include "programrun.h"

#include <QLocale>
#include <QResource>
#include <QTest>

namespace {

// The locale is passed in, so the resource system picks the variant for it and not for this
// process's default locale. The line keeps its break; a text without one gives an empty result, as
// indexOf returns -1 and left(0) takes nothing.
QByteArray firstLine(const QString &path, const QLocale &locale)
{
    const QResource resource(path, locale);
    const QByteArray text = resource.uncompressedData();
    return text.left(text.indexOf('\n') + 1);
}

} // namespace

class TextLanguageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guideTextsFollowTheTranslation_data();
    void guideTextsFollowTheTranslation();
};

// Each row gives the values of the four variables and whether German must come out; otherwise the
// texts are English.
void TextLanguageTest::guideTextsFollowTheTranslation_data()
{
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("german");

    // An empty value means that the variable is not set at all.
    const QString none;
    const QString de = QStringLiteral("de_DE.UTF-8");
    const QString en = QStringLiteral("en_US.UTF-8");
    const QString c = QStringLiteral("C");
    QTest::newRow("LANG=de_DE") << none << none << de << none << true;
    QTest::newRow("LANG=de_AT") << none << none << "de_AT.UTF-8" << none << true;
    QTest::newRow("LANG=de_CH") << none << none << "de_CH.UTF-8" << none << true;
    QTest::newRow("LANG=en_US") << none << none << en << none << false;
    QTest::newRow("LANG=fr_FR") << none << none << "fr_FR.UTF-8" << none << false;
    QTest::newRow("nothing set") << none << none << none << none << false;
    // LANGUAGE counts only where the locale is a real one: under C, C.UTF-8, POSIX or no locale at
    // all, "de" is ignored.
    QTest::newRow("LANG=C, LANGUAGE=de") << none << none << c << "de" << false;
    QTest::newRow("LANG=C.UTF-8, LANGUAGE=de") << none << none << "C.UTF-8"
                                               << "de" << false;
    QTest::newRow("LANG=POSIX, LANGUAGE=de") << none << none << "POSIX"
                                             << "de" << false;
    QTest::newRow("only LANGUAGE=de") << none << none << none << "de" << false;
    // LANGUAGE is a list in order of preference and goes before LANG: "fr:de" reaches German
    // because there is no French translation to stop at.
    QTest::newRow("LANG=en_US, LANGUAGE=de:en") << none << none << en << "de:en" << true;
    QTest::newRow("LANG=en_US, LANGUAGE=fr:de") << none << none << en << "fr:de" << true;
    QTest::newRow("LANG=de_DE, LANGUAGE=en") << none << none << de << "en" << false;
    // LC_ALL goes before LC_MESSAGES, and LC_MESSAGES before LANG.
    QTest::newRow("LC_MESSAGES=C, LANG=de_DE") << none << c << de << none << false;
    QTest::newRow("LC_MESSAGES=de_DE, LANG=C") << none << de << c << none << true;
    QTest::newRow("LC_MESSAGES=de_DE, LANG=en_US") << none << de << en << none << true;
    QTest::newRow("LC_ALL=C, LANG=de_DE") << c << none << de << none << false;
    QTest::newRow("LC_ALL=de_CH, LANG=C") << "de_CH.UTF-8" << none << c << none << true;
    QTest::newRow("LC_ALL=en_US, LC_MESSAGES=de_DE") << en << de << none << none << false;
}

void TextLanguageTest::guideTextsFollowTheTranslation()
{
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(QString, language);
    QFETCH(bool, german);

    // The rest of the environment is kept for the probe, but the four variables are removed first,
    // so that the settings of whoever runs the test don't leak into a row.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const std::pair<const char *, QString> variables[] = {
        {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}, {"LANGUAGE", language}};
    for (const auto &[name, value] : variables) {
        environment.remove(QString::fromLatin1(name));
        if (!value.isEmpty())
            environment.insert(QString::fromLatin1(name), value);
    }
    const ProgramRun run = runProgram(QStringLiteral(LANGUAGE_PROBE), {}, {}, environment);
    QCOMPARE(run.exitCode, 0);
    const QList<QByteArray> lines = run.out.split('\n');
    // The probe's three lines each end in a line feed, so the split gives a fourth, empty piece.
    QCOMPARE(lines.size(), 4);

    QCOMPARE(lines[0], german ? QByteArray("de") : QByteArray("-"));
    QCOMPARE(QString::fromUtf8(lines[1]),
             german ? QStringLiteral("&Umsetzen") : QStringLiteral("&Transpose"));
    const QByteArray expected =
        firstLine(QStringLiteral(":/texts/help1.txt"),
                  german ? QLocale(QLocale::German) : QLocale(QLocale::English));
    // Makes sure that the expected text is itself in the right language; a lookup that fell back
    // to the other one could otherwise agree with an equally wrong probe.
    QVERIFY(expected.startsWith(german ? "Lirenza ist" : "Lirenza is"));
    // The split took off the line feed that firstLine keeps.
    QCOMPARE(lines[2] + '\n', expected);
}

QTEST_GUILESS_MAIN(TextLanguageTest)
#include "textlanguage_test.moc"
