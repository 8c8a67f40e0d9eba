/*
 * Puts script values, blog declarations and private copies into files below the site's private
 * folder, and derives the ids and stamps that pages publish. The writers end in writeText, which
 * gives the PHP notice and hands the text with its digest to StampedFileForm. Functions that take
 * a stream first resolve its project, then the generation or libraries they need; without them the
 * writers return false and the others return the plain id or stamp. The protected ids and stamps
 * depend on the site's private identifier, so a new identifier changes them all.
 */
#include "generation/sitefiles/ServerScriptValues.h"

#include "core/locale/Translators.h"
#include "core/web/PhpText.h"
#include "generation/sitefiles/StampedFileForm.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

void sayServerScriptsAreUsed(ProjectGeneration &generation)
{
    generation.warnOnce(QStringLiteral("site-uses-server-scripts"),
                        translateText("ProjectGeneration",
                                      "This site uses server scripts (PHP): its forms, shop orders or blog "
                                      "comments work only on a host that runs PHP"));
}

bool writeText(ProjectGeneration &generation, const QString &name, const QString &text)
{
    // Said before the write, so a build in which the file has not changed still gives the notice.
    sayServerScriptsAreUsed(generation);
    // The stamp comes from the content alone: equal text gives the same 32 hex digits (half of the
    // SHA-256) in every build.
    const QString stamp = QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
    return StampedFileForm::write(generation, name, stamp, [&text]() { return text; });
}

const WebProject *projectOf(const GenerationStream *stream)
{
    // The cast gives null for a stream whose project is of another kind, so callers test one
    // pointer for both cases.
    return stream ? dynamic_cast<const WebProject *>(stream->project()) : nullptr;
}

} // namespace

namespace ServerScriptValues {

QString fileName(const WebProject &project, const QString &scriptName)
{
    QString base = scriptName;
    // "order.php" and "order" both lead to "order.values.php"; the test is case-sensitive.
    if (base.endsWith(QLatin1String(".php")))
        base.chop(4);
    const WebLibraries *libraries = project.webLibraries();
    return libraries ? libraries->privateFolderName() + QLatin1Char('/') + base + QStringLiteral(".values.php")
                     : QString();
}

bool write(ProjectGeneration &generation, const WebProject &project, const QString &scriptName,
           const QList<QPair<QString, QString>> &values)
{
    const QString name = fileName(project, scriptName);
    return !name.isEmpty() && writeText(generation, name, phpValuesFileText(values));
}

bool write(const GenerationStream *stream, const QString &scriptName, const QList<QPair<QString, QString>> &values)
{
    const WebProject *project = projectOf(stream);
    ProjectGeneration *generation = stream ? stream->generation() : nullptr;
    return project && generation && write(*generation, *project, scriptName, values);
}

QString publishedBlogId(const WebProject &project, const QString &blogId, bool protectedPage)
{
    const WebLibraries *libraries = project.webLibraries();
    // An empty id stays empty, so it never turns into a lone hyphen and digest.
    if (!protectedPage || !libraries || blogId.isEmpty())
        return blogId;
    // The leading text keeps this digest apart from the shop's, which uses the same key.
    const QByteArray digest = QMessageAuthenticationCode::hash(
        QByteArrayLiteral("protected blog\n") + blogId.toUtf8(), libraries->privateIdentifier().toUtf8(),
        QCryptographicHash::Sha256);
    return blogId + QLatin1Char('-') + QString::fromLatin1(digest.toHex().left(32));
}

QString publishedBlogId(const GenerationStream *stream, const QString &blogId)
{
    const WebProject *project = projectOf(stream);
    return project ? publishedBlogId(*project, blogId, stream->isPasswordProtected()) : blogId;
}

QString publishedShopStamp(const GenerationStream *stream, const QString &shopId, const QString &stamp)
{
    const WebProject *project = projectOf(stream);
    const WebLibraries *libraries = project ? project->webLibraries() : nullptr;
    // Libraries can only be set when the stream gave a project, so the stream is not null once the
    // first test has passed.
    if (!libraries || !stream->isPasswordProtected())
        return stamp;
    // The line break parts id and stamp, so "a" with "bc" and "ab" with "c" give different
    // digests.
    const QByteArray digest = QMessageAuthenticationCode::hash(
        QByteArrayLiteral("protected shop\n") + shopId.toUtf8() + '\n' + stamp.toUtf8(),
        libraries->privateIdentifier().toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(32));
}

QString blogMarkerName(const QString &blogId)
{
    // Hashing gives a valid file name of fixed length whatever characters the id holds.
    const QByteArray digest = QCryptographicHash::hash(blogId.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("pv_blog_") + QString::fromLatin1(digest) + QStringLiteral(".txt");
}

QString blogFileName(const WebProject &project, const QString &blogId)
{
    const WebLibraries *libraries = project.webLibraries();
    return libraries ? libraries->privateFolderName() + QLatin1Char('/') + blogMarkerName(blogId) : QString();
}

bool declareBlog(const GenerationStream *stream, const QString &blogId)
{
    const WebProject *project = projectOf(stream);
    ProjectGeneration *generation = stream ? stream->generation() : nullptr;
    if (!project || !generation)
        return false;
    const bool protectedPage = stream->isPasswordProtected();
    const QString published = publishedBlogId(*project, blogId, protectedPage);
    // The flag is turned round to get the other kind's id. For "news" on a public page the file
    // holds "news" and then "from news-" with the digest; on a protected page the two change
    // places.
    const QString former = publishedBlogId(*project, blogId, !protectedPage);
    const QString name = blogFileName(*project, published);
    return !name.isEmpty()
           && writeText(*generation, name, published + QStringLiteral("\nfrom ") + former + QLatin1Char('\n'));
}

QString privateCopyName(const QString &privateFolder, const QString &relativeName)
{
    return privateFolder + QLatin1Char('/') + relativeName + QStringLiteral(".php");
}

bool writePrivateCopy(const GenerationStream *stream, const QString &relativeName, const QString &text)
{
    const WebProject *project = projectOf(stream);
    ProjectGeneration *generation = stream ? stream->generation() : nullptr;
    const WebLibraries *libraries = project ? project->webLibraries() : nullptr;
    // The project needs no test of its own, as without one the libraries are null too.
    if (!generation || !libraries || relativeName.isEmpty())
        return false;
    return writeText(*generation, privateCopyName(libraries->privateFolderName(), relativeName),
                     QString::fromLatin1(privateCopyGuard) + text);
}

} // namespace ServerScriptValues
