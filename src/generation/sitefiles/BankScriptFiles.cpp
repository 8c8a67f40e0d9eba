/*
 * Publishes the files attached to the shop's bank script as guarded PHP copies in the private
 * folder, and rewrites the script to name those copies. attachedNames() picks the usable links,
 * and both write() and withPublishedNames() take the target from publishedName(), so the script
 * and the copies agree on the path.
 */
#include "generation/sitefiles/BankScriptFiles.h"

#include "generation/sitefiles/StampedFileForm.h"
#include "model/generation/ProjectGeneration.h"
#include "model/link/HyperLink.h"
#include "model/sync/SynchroElement.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/market/MarketSettings.h"
#include "model/site/OpenSite.h"

#include <QCryptographicHash>
#include <QFile>

namespace BankScriptFiles {

QStringList attachedNames(const QList<HyperLink> &links)
{
    QStringList names;
    for (const HyperLink &link : links) {
        const QString name = link.url();
        // The ".." test compares whole path segments: "a/../b" is refused, while "a..b" passes on
        // to the name check. A name attached twice is kept once, at its first place.
        if (!link.isFileLink() || name.isEmpty() || name.split(QLatin1Char('/')).contains(QStringLiteral(".."))
            || !SynchroElement::isAcceptableName(name) || names.contains(name))
            continue;
        names << name;
    }
    return names;
}

QString publishedName(const QString &privateFolder, const QString &name)
{
    return privateFolder + QStringLiteral("/bank_files/") + name + QStringLiteral(".php");
}

QString withPublishedNames(const QString &script, const QStringList &names, const QString &privateFolder)
{
    QString text = script;
    const QString prefix = OpenSite::dataFilesFolderName() + QLatin1Char('/');
    for (const QString &name : names)
        text.replace(prefix + name, publishedName(privateFolder, name));
    return text;
}

bool write(ProjectGeneration &generation, WebProject &project)
{
    const MarketSettings *settings = MarketSettings::instance(&project);
    // A shop without the custom payment has nothing to publish, which counts as success.
    const WebLibraries *libraries = project.webLibraries();
    if (!settings || !libraries || !settings->listTypePayment.contains(QStringLiteral("custom")))
        return true;
    const QList<HyperLink> links(std::begin(settings->bankScriptAttachedFiles),
                                 std::end(settings->bankScriptAttachedFiles));
    bool ok = true;
    for (const QString &name : attachedNames(links)) {
        const QString published = publishedName(libraries->privateFolderName(), name);
        QFile source(project.filesFolder() + name);
        // An unreadable file is reported under its published name and the loop goes on, so the
        // other attachments are still written.
        if (!source.open(QIODevice::ReadOnly)) {
            generation.reportFailed(published, true);
            generation.consoleNotWritten(published);
            ok = false;
            continue;
        }
        // The stamp covers the guard line as well as the file, so a change to either one changes
        // it.
        const QByteArray bytes = QByteArrayLiteral(guard) + source.readAll();
        const QString stamp = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        // The write stands left of && so that it still runs after an earlier failure.
        ok = StampedFileForm::writeUtf8(generation, published, stamp, [&bytes]() { return bytes; }) && ok;
    }
    return ok;
}

} // namespace BankScriptFiles
