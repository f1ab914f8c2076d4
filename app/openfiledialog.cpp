#include "openfiledialog.h"

#include <QAbstractItemView>
#include <QCompleter>

namespace {

// Each entry shows its first part and lists the files of its last: "*.*" would miss names
// without a dot here.
const QStringList OpenFilters {
    QStringLiteral("Text (*.txt) (*.txt)"),
    QStringLiteral("TAB file (*.tab) (*.tab)"),
    QStringLiteral("Other (*.*) (*)"),
};

// The dialog reports the entry it shows, without the pattern that follows.
QString openFilterShownAs(const QString &shown)
{
    for (const QString &filter : OpenFilters) {
        if (filter.startsWith(shown + QLatin1String(" (")))
            return filter;
    }
    return OpenFilters.first();
}

} // namespace

OpenFileDialog::OpenFileDialog(QWidget *parent)
    : QFileDialog(parent)
    , m_lastFilter(OpenFilters.first())
{
    setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::AnyFile); // a typed name of a missing file is accepted
    setNameFilters(OpenFilters);
    setSizeGripEnabled(true);
}

std::optional<QString> OpenFileDialog::choose()
{
    selectNameFilter(m_lastFilter);
    if (!m_lastPath.isEmpty())
        selectFile(m_lastPath);
    const int result = exec();
    // A completion list still open when a typed name is confirmed would outlive the dialog and
    // keep the keyboard.
    for (QCompleter *completer : findChildren<QCompleter *>())
        completer->popup()->hide();
    if (result != QDialog::Accepted)
        return std::nullopt;
    m_lastPath = selectedFiles().value(0);
    m_lastFilter = openFilterShownAs(selectedNameFilter());
    return m_lastPath;
}
