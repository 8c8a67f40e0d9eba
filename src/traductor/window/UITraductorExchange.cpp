// CSV exchange files of the current language pair.
#include "traductor/window/UITraductor.h"

#include "traductor/model/MessageModel.h"
#include "traductor/model/MessageModelProxy.h"

#include "core/locale/Translators.h"
#include "core/modal/ModalSeam.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Moves the translations of the current language pair out to CSV files and back in. An export
// walks the source messages, pairs each reference text with its target translation in one map, and
// writes that map; an import reads such a map and gives its values to every message with the same
// reference text. Both work set by set, selecting each through cbMasks before reading the shared
// models, and both save pending edits before the first switch. An import then releases the
// catalogues, and asks for the new texts to be applied only if all went well.
static const char csvExchangeFilter[] = "Text CSV (*.csv *.cvs);;All Files (*)";

// For "en" and "fr" this gives localization_en_fr.cvs, or web_localization_en_fr.cvs for the web.
// The folder is joined without a separator, so it must end with the slash that exchangeFolderOf()
// adds.
QString UITraductor::proposedExchangeFile(bool web) const
{
    QString name = QStringLiteral("localization_") + m_sourceLocale + QLatin1Char('_') + m_targetLocale
                   + QStringLiteral(".cvs");
    if (web)
        name.prepend(QLatin1String("web_"));
    return m_session.CSV_ImportExport_folder + name;
}

// The root folder already ends with a slash and must not get a second one.
static QString exchangeFolderOf(const QString &file)
{
    QString folder = QFileInfo(file).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Only marks a text for the log; it is exported all the same. "12" and "Save " are reported, the
// second for its trailing space, while "3.5" is not, as it is no whole number.
static bool isSuspiciousExchangeText(const QString &s)
{
    const QString t = s.trimmed();
    bool number = false;
    t.toLongLong(&number);
    return number || t.contains(QLatin1String("qrichtext")) || t != s || t.isEmpty();
}

static void logExchangeItem(QStringList &log, const QString &context, const QString &source,
                            const QString &translation)
{
    log << QStringLiteral("--------------------------") << QStringLiteral("Context: '%1'").arg(context)
        << QStringLiteral("Source Text: '%1'").arg(source) << QStringLiteral("Translation: '%1'").arg(translation);
}

// The map is keyed by the reference translation, not by the source text, so that
// applyExchangeEntries() can look messages up the same way. The map, the log and the counters add
// up over successive calls.
void UITraductor::collectExchangeEntries(int maskIndex, ExchangeMap &map, QStringList &log, int &words,
                                         int &characters, int &cs, bool includeFinished)
{
    cbMasks->setCurrentIndex(maskIndex);
    for (MessageIterator it(m_sourceModel); it.current(); it.next()) {
        const MessageNode *m = it.current();
        if (m->entry().type() == CatalogEntry::Obsolete || isExcludedSourceText(m->sourceText()))
            continue;
        const QString s = m->translation();
        const bool suspicious = isSuspiciousExchangeText(s);
        // Logged before the empty check below, so a blank reference is reported although it gets
        // no row.
        if (suspicious)
            logExchangeItem(log, m->context()->name(), m->sourceText(), s);
        if (s.trimmed().isEmpty())
            continue;
        // A message without a counterpart is still exported, with an empty value to fill in.
        const MessageNode *t = targetCounterpart(m);
        if (t && t->entry().type() == CatalogEntry::Finished && !includeFinished)
            continue;
        const QString r = t ? t->translation() : QString();
        // An ampersand marks a keyboard mnemonic: "&Save" translated without one is logged, since
        // the shortcut would be lost.
        if (t && (suspicious || (s.contains(QLatin1Char('&')) && !r.contains(QLatin1Char('&')))))
            logExchangeItem(log, t->context()->name(), t->sourceText(), r);
        // Messages with the same reference text share one row, and the first translation that is
        // not empty wins: after "" and then "Annuler", a later "Abandonner" changes nothing.
        auto entry = map.find(s);
        if (entry == map.end())
            entry = map.insert(s, QString());
        if (entry->isEmpty()) {
            *entry = r;
            MessageModel::countWords(m->sourceText(), words, characters, cs);
        }
    }
}

bool UITraductor::applyExchangeEntries(int maskIndex, const ExchangeMap &map)
{
    cbMasks->setCurrentIndex(maskIndex);
    for (MessageIterator it(m_sourceModel); it.current(); it.next()) {
        const MessageNode *m = it.current();
        if (m->entry().type() == CatalogEntry::Obsolete)
            continue;
        // The match is exact, spaces included. A key absent from the file leaves the message
        // alone, while a present key with an empty value clears the translation and marks it
        // unfinished.
        const auto value = map.constFind(m->translation());
        if (value == map.constEnd())
            continue;
        MessageNode *t = targetCounterpart(m);
        if (!t) {
            qDebug() << "Create item" << m->sourceText() << m->comment();
            t = ensureTargetCounterpart(m);
        }
        t->setTranslation(*value);
        t->setFinished(!value->isEmpty());
    }
    m_targetModel->setModified(true);
    m_targetModel->refresh();
    syncFinishedMarks();
    m_proxy->invalidate();
    // Saved here, set by set, because the caller selects the next set right after.
    return saveTranslation();
}

bool UITraductor::writeCsvExchange(const QString &path, const ExchangeMap &map)
{
    QString error;
    if (writeCsvExchangeFile(path, map, &error))
        return true;
    qWarning("%s", qPrintable(error));
    // The two failures are told apart by the English start of the error text, so that wording has
    // to stay in step with writeCsvExchangeFile().
    message(error.startsWith(QLatin1String("Cannot open")) ? tr("Can't open file for writing, cancel.")
                                                           : tr("Can't write in file, cancel."),
            QString(), tr("CSV Export..."));
    return false;
}

bool UITraductor::readCsvExchange(bool web, ExchangeMap &map)
{
    const QString file = ModalSeam::openFileName(this, tr("Choose a file for importing the translations"),
                                                 proposedExchangeFile(web), QLatin1String(csvExchangeFilter),
                                                 QStringLiteral("UITraductor"));
    if (file.isEmpty())
        return false;
    // Remembered before the file is opened, so the next dialog starts there even if reading fails.
    m_session.CSV_ImportExport_folder = exchangeFolderOf(file);
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        message(tr("Can't open file for reading, cancel."), QString(), tr("CSV Import..."));
        return false;
    }
    QString error;
    if (!parseCsvExchange(input.readAll(), map, &error)) {
        message(tr("The file is not a valid CSV file, cancel."), error, tr("CSV Import..."));
        return false;
    }
    return true;
}

void UITraductor::exportExchange(bool web)
{
    const QString file = ModalSeam::saveFileName(this, tr("Choose a file for exporting the translations"),
                                                 proposedExchangeFile(web), QLatin1String(csvExchangeFilter),
                                                 QStringLiteral("UITraductor"));
    if (file.isEmpty())
        return;
    m_session.CSV_ImportExport_folder = exchangeFolderOf(file);
    const bool includeFinished =
        StylizedMessageBox::showInfo(this, QString(), tr("Export finished translations ?"),
                                     tr("If you click on \"no\" only untranslated items will be export."),
                                     QString(), QDialogButtonBox::Yes | QDialogButtonBox::No,
                                     QDialogButtonBox::No)
        == QDialogButtonBox::Yes;
    saveTranslation();
    ExchangeMap map;
    QStringList log;
    int words = 0, characters = 0, cs = 0;
    if (web) {
        // The web exchange is tied to index 3, the fourth entry of cbMasks; reordering that box
        // would change which set is exchanged here and in importExchange().
        collectExchangeEntries(3, map, log, words, characters, cs, includeFinished);
    } else {
        for (int i = 0; i < cbMasks->count(); ++i)
            collectExchangeEntries(i, map, log, words, characters, cs, includeFinished);
    }
    if (!writeCsvExchange(file, map))
        return;
    if (!log.isEmpty())
        qDebug().noquote() << log.join(QLatin1Char('\n'));
    message(tr("Sucessfully export the translations.") + QStringLiteral("\n\n%1 exported words.").arg(words),
            QString(), tr("CSV Export..."));
}

void UITraductor::importExchange(bool web)
{
    ExchangeMap map;
    if (!readCsvExchange(web, map))
        return;
    if (!saveTranslation()) {
        message(tr("Failed to import the translations."), QString(), tr("CSV Import..."));
        return;
    }
    bool ok = true;
    if (web) {
        ok = applyExchangeEntries(3, map) && releaseMask(3);
        if (ok)
            emit applyTranslationRequested(currentLanguage());
    } else {
        // The call stands before "&& ok" so that a failure in one set does not keep the others
        // from being applied.
        for (int i = 0; i < cbMasks->count(); ++i)
            ok = applyExchangeEntries(i, map) && ok;
        // One failed set withholds the release of all of them.
        if (ok && releaseAllMasks())
            emit applyTranslationRequested(cbTSTarget->currentData().toString());
        else
            ok = false;
    }
    message(ok ? tr("Sucessfully import the translations.") : tr("Failed to import the translations."), QString(),
            tr("CSV Import..."));
}

void UITraductor::on_pbAppExport_clicked() { exportExchange(false); }
void UITraductor::on_pbWebExport_clicked() { exportExchange(true); }
void UITraductor::on_pbAppImport_clicked() { importExchange(false); }
void UITraductor::on_pbWebImport_clicked() { importExchange(true); }
