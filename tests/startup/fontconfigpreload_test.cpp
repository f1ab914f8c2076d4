// Reading fontconfig on a second thread: once wait() returns, the configuration has been read,
// and read once, whoever asks fontconfig for anything next.
#include "fontconfigpreload.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace {

// fontconfig's own report, on standard output, of each configuration file it loads.
class LoadReport
{
public:
    LoadReport()
    {
        qputenv("FC_DEBUG", "1024");
        QVERIFY(m_file.open());
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
    ~LoadReport() { restore(); }

    // How often the first file named was loaded; 0 when none was.
    int loadsOfTheMainFile()
    {
        restore();
        QFile report(m_file.fileName());
        if (!report.open(QIODevice::ReadOnly))
            return -1;
        // "Loading config file from FILE", or without "from" in older fontconfig; each load
        // ends with a second line that adds " done".
        const QByteArray marker = "Loading config file ";
        QByteArray mainFile;
        int loads = 0;
        for (const QByteArray &line : report.readAll().split('\n')) {
            const QByteArray text = line.trimmed();
            if (!text.startsWith(marker) || text.endsWith(" done"))
                continue;
            QByteArray file = text.mid(marker.size());
            if (file.startsWith("from "))
                file = file.mid(5);
            if (mainFile.isEmpty())
                mainFile = file;
            loads += file == mainFile ? 1 : 0;
        }
        return loads;
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class FontconfigPreloadTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first fontconfig use of this process: must run first.
    void hasReadTheConfigurationOnceWhenWaitReturns();
    void joinsOnceWhetherWaitedForOrNot();
};

void FontconfigPreloadTest::hasReadTheConfigurationOnceWhenWaitReturns()
{
    LoadReport report;
    {
        lirenza::FontconfigPreload preload;
        preload.wait();
        // What Qt asks first: had the preload not finished, this would read a second one.
        FcConfig *config = FcConfigGetCurrent();
        QVERIFY(config);
        const FcFontSet *fonts = FcConfigGetFonts(config, FcSetSystem);
        QVERIFY(fonts && fonts->nfont > 0);
    }
    QCOMPARE(report.loadsOfTheMainFile(), 1);
}

void FontconfigPreloadTest::joinsOnceWhetherWaitedForOrNot()
{
    {
        lirenza::FontconfigPreload preload; // an early return before wait()
    }
    lirenza::FontconfigPreload preload;
    preload.wait();
    preload.wait();
}

QTEST_APPLESS_MAIN(FontconfigPreloadTest)
#include "fontconfigpreload_test.moc"
