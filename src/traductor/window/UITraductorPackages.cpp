// Translation packages on the export page: one zip archive per language,
// rebuilt each time the page is shown, dragged out of the list as files.
#include "traductor/window/UITraductor.h"

#include "traductor/catalog/CatalogFileNames.h"
#include "traductor/exchange/TranslationPackage.h"
#include "traductor/model/MessageModel.h"

#include "core/locale/LanguageNames.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

// Unsaved edits are offered for saving first, because the archives are built from the files on
// disk and not from the model. The list is then filled from what the folder holds, so an archive
// lying there for a language the chooser does not offer is listed too.
void UITraductor::rebuildPackages()
{
    // The question comes up only for a modified model, the save only after a yes, and the warning
    // only when that save fails. Whatever the outcome, the rebuild goes on.
    if (m_targetModel->isModified()
        && askYesNo(tr("Translation have been modified, save it ?"),
                    tr("If you click on \"no\" the zipped file will not content uptodate translations."),
                    QDialogButtonBox::Yes)
        && !saveTranslation())
        message(tr("Can't save current translation."), tr("The zipped file will not content uptodate translations."));

    lwExport->clear();
    const QDir target(m_targetPath);
    for (int i = 0; i < cbTSTarget->count(); ++i) {
        const QString code = cbTSTarget->itemData(i).toString();
        if (code.isEmpty())
            continue;
        QStringList files;
        for (int m = 0; m < cbMasks->count(); ++m) {
            // The file name itself serves as the filter: a mask with no readable catalogue for
            // this language adds nothing to the archive.
            const QFileInfoList matches =
                target.entryInfoList({catalogFileName(maskOf(m), code)}, QDir::Files | QDir::Readable);
            if (matches.size() == 1)
                files << matches.first().absoluteFilePath();
        }
        // Joined as plain text, so m_targetPath has to end with a separator for the archive to
        // land in the folder listed below.
        const QString zipPath = m_targetPath + catalogFileName(QLatin1String(translationPackagePattern), code);
        const TranslationPackageResult result = buildTranslationPackage(zipPath, files);
        if (!result.error.isEmpty())
            StylizedMessageBox::showMessage(nullptr, QString(), result.error, QString(), QString(),
                                            QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    }
    const QFileInfoList packages = target.entryInfoList({QLatin1String(translationPackagePattern)},
                                                        QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &package : packages) {
        const QString code = languageCodeOfFile(QLatin1String(translationPackagePattern), package.fileName());
        auto *item = new QListWidgetItem(languageDisplayName(code) + QStringLiteral(" (%1)").arg(package.fileName()),
                                         lwExport);
        // eventFilter() reads this path back to make the URL of the dragged file.
        item->setData(Qt::UserRole, package.absoluteFilePath());
    }
    pbDelete->setEnabled(lwExport->count() > 0);
}

bool UITraductor::eventFilter(QObject *watched, QEvent *event)
{
    // The mouse events of a list arrive at its viewport, not at the list itself.
    if (watched == lwExport->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *press = static_cast<QMouseEvent *>(event);
            dragStartPosition = QPoint(0, 0);
            if (press->button() == Qt::LeftButton && !lwExport->selectedItems().isEmpty())
                dragStartPosition = press->position().toPoint();
        } else if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            // With a start distance of 10, a move from (20, 30) to (26, 35) counts 6 + 5 = 11 and
            // starts a drag; a move to (25, 35) counts 10 and does not.
            if (move->buttons() == Qt::LeftButton && !lwExport->selectedItems().isEmpty()
                && (move->position().toPoint() - dragStartPosition).manhattanLength()
                       > QApplication::startDragDistance()) {
                QList<QUrl> urls;
                for (const QListWidgetItem *item : lwExport->selectedItems())
                    urls << QUrl::fromLocalFile(item->data(Qt::UserRole).toString());
                auto *data = new QMimeData;
                data->setUrls(urls);
                auto *drag = new QDrag(this);
                // The drag takes ownership of the data. The copy action leaves the archives where
                // they are.
                drag->setMimeData(data);
                drag->exec(Qt::CopyAction);
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
