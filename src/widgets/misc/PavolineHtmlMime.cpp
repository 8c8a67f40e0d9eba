/*
 * Copies the HTML of clipboard data into a private format and pastes it back from there. addTo()
 * is the writing side; paste() is the reading side, built on isIn() and htmlOf().
 */
#include "widgets/misc/PavolineHtmlMime.h"

#include "core/modal/ModalSeam.h"
#include "core/web/HtmlNesting.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QTextEdit>

namespace PavolineHtmlMime {

bool addTo(QMimeData *data)
{
    if (!data || !data->hasHtml())
        return false;
    // Encoded as UTF-8 here and decoded the same way in htmlOf(); the two must change together.
    data->setData(QLatin1String(mimeType), data->html().toUtf8());
    return true;
}

bool isIn(const QMimeData *data)
{
    return data && data->formats().contains(QLatin1String(mimeType), Qt::CaseSensitive);
}

QString htmlOf(const QMimeData *data)
{
    return isIn(data) ? QString::fromUtf8(data->data(QLatin1String(mimeType))) : QString();
}

bool paste(QTextEdit *edit, const QMimeData *data)
{
    if (!edit || !isIn(data))
        return false;
    const QString html = htmlOf(data);
    if (!HtmlNesting::withinBound(html)) {
        ModalSeam::message(edit, ModalQuestion::Warning, QString(),
                           QCoreApplication::translate("PavolineHtmlMime",
                                                       "The copied text is not pasted: its elements are nested "
                                                       "deeper than %1 levels.")
                               .arg(HtmlNesting::maximumDepth),
                           ModalQuestion::Ok, ModalQuestion::Ok, QStringLiteral("PavolineHtmlMime"));
        // True although nothing was inserted: the format was present and has been dealt with, so a
        // caller that falls back to another format on false does not do so here.
        return true;
    }
    // The cursor is a copy, but inserting through it edits the document itself and replaces any
    // selection.
    edit->textCursor().insertHtml(html);
    edit->ensureCursorVisible();
    return true;
}

} // namespace PavolineHtmlMime
