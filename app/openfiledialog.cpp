#include "openfiledialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Each entry shows its first part and lists the files of its last: "*.*" would miss names
// without a dot here.
QStringList openFilters()
{
    return {
        OpenFileDialog::tr("Text (*.txt)") + QLatin1String(" (*.txt)"),
        OpenFileDialog::tr("TAB file (*.tab)") + QLatin1String(" (*.tab)"),
        OpenFileDialog::tr("Other (*.*)") + QLatin1String(" (*)"),
    };
}

// The dialog reports the entry it shows, without the pattern that follows.
QString openFilterShownAs(const QString &shown)
{
    const QStringList filters = openFilters();
    for (const QString &filter : filters) {
        if (filter.startsWith(shown + QLatin1String(" (")))
            return filter;
    }
    return filters.first();
}

// The entry whose pattern lists the file: by its extension, else the one for every file.
QString filterListing(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    const QStringList filters = openFilters();
    for (const QString &filter : filters) {
        if (filter.endsWith(QLatin1String("(*.") + suffix + QLatin1Char(')'), Qt::CaseInsensitive))
            return filter;
    }
    return filters.last();
}

} // namespace

OpenFileDialog::OpenFileDialog(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_lastFilter(openFilters().first())
{ }

QFileDialog *OpenFileDialog::dialog()
{
    if (m_dialog)
        return m_dialog;
    m_dialog = new QFileDialog(m_parent);
    m_dialog->setObjectName(objectName());
    m_dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    m_dialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_dialog->setFileMode(QFileDialog::AnyFile); // a typed name of a missing file is accepted
    m_dialog->setNameFilters(openFilters());
    m_dialog->setSizeGripEnabled(true);
    return m_dialog;
}

std::optional<QString> OpenFileDialog::choose()
{
    QFileDialog *open = dialog();
    open->selectNameFilter(m_lastFilter);
    if (!m_lastPath.isEmpty())
        open->selectFile(m_lastPath);
    const int result = open->exec();
    // A completion list still open when a typed name is confirmed would outlive the dialog and
    // keep the keyboard.
    for (QCompleter *completer : open->findChildren<QCompleter *>())
        completer->popup()->hide();
    if (result != QDialog::Accepted)
        return std::nullopt;
    m_lastPath = open->selectedFiles().value(0);
    m_lastFilter = openFilterShownAs(open->selectedNameFilter());
    return m_lastPath;
}

void OpenFileDialog::remember(const QString &path)
{
    m_lastPath = path;
    m_lastFilter = filterListing(path);
}
