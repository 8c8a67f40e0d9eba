#pragma once

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"

#include <QDateTime>
#include <QString>

// One visitor's comment as the site's blog script sends it.
class BlogComment : public XmlMapping
{
public:
    BlogComment() = default;
    BlogComment(const BlogComment &) = default;
    BlogComment &operator=(const BlogComment &) = default;

    void map(XmlMappingContext &ctx) override;

    QString articleId;
    QString siteKey;
    quint64 commentId = 0;
    // Whether the reply named the comment's number (a comment without one
    // cannot be deleted).
    bool hasCommentId = false;
    QString comment;
    QDateTime created;
    QString author;
};

// A whole reply of the blog script (root "is_blogslike").
class BlogCommentsReply : public XmlMapping
{
public:
    BlogCommentsReply() = default;

    QString rootTag() const override { return QStringLiteral("is_blogslike"); }
    void map(XmlMappingContext &ctx) override;

    XmlRecordList<BlogComment> comments;
    bool resultOperation = false;
    // Whether the reply held "result_operation" at all: a reply without it
    // is a failure.
    bool hasResult = false;
    QString error;
    // How many comments the listing's blog (or site) holds in all; -1 when
    // the script does not say (it sends them all at once).
    int total = -1;
};
