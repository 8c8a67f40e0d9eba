// Replies of servers: the blog script's list of comments and the maker's
// version file, read as the blog moderation and the update check read them.
#include "FuzzTarget.h"

#include "app/update/AppVersionManager.h"
#include "components/blog/BlogComment.h"
#include "components/blog/UIBlogCommentsManager.h"
#include "core/installation/VersionInfo.h"

#include <QDateTime>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    BlogCommentsReply reply;
    QString message;
    UIBlogCommentsManager::parseReply(body, reply, message);
    VersionInfo latest;
    AppVersionManager::latestVersion(body, latest);
    return 0;
}

// A reply with comments in the form the blog's reader reads, and a version
// file as the update check's tests serve it.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
    BlogCommentsReply reply;
    reply.resultOperation = true;
    reply.hasResult = true;
    reply.total = 2;
    for (int i = 1; i <= 2; ++i) {
        BlogComment comment;
        comment.articleId = QStringLiteral("article%1").arg(i);
        comment.siteKey = QStringLiteral("site-key");
        comment.commentId = quint64(i);
        comment.hasCommentId = true;
        comment.comment = QStringLiteral("A comment, with <b>mark-up</b> & an accent: é");
        comment.created = QDateTime(QDate(2026, 12, i), QTime(10, 30));
        comment.author = QStringLiteral("Visitor %1").arg(i);
        reply.comments.records.append(comment);
    }
    const QString path = QFile::decodeName(folder) + QStringLiteral("/seed-blog-reply.xml");
    return reply.saveFile(path)
           && FuzzSupport::writeSeed(folder, QStringLiteral("seed-version.xml"),
                                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tamsorel_version><version_list>"
                                     "<OBJECT><edition val=\"premium_edition\"/><auto_notification val=\"true\"/>"
                                     "<os val=\"\"/><number val=\"3.5.0\"/></OBJECT>"
                                     "</version_list></tamsorel_version>\n");
}
