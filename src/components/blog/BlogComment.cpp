/*
 * Maps the blog script's reply and its comments to and from XML, and notes while reading which
 * values were present.
 */
#include "components/blog/BlogComment.h"

void BlogComment::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("id_article"), articleId);
    mapString(ctx, QStringLiteral("key_site"), siteKey);
    const bool found = mapUInt64(ctx, QStringLiteral("id_comment"), commentId);
    // The flag follows only a reading; when writing, what was read before stays.
    if (ctx.isReading())
        hasCommentId = found;
    mapString(ctx, QStringLiteral("comment"), comment);
    mapDateTime(ctx, QStringLiteral("created"), created);
    mapString(ctx, QStringLiteral("author"), author);
}

void BlogCommentsReply::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("comments"), comments);
    const bool found = mapBool(ctx, QStringLiteral("result_operation"), resultOperation);
    if (ctx.isReading())
        hasResult = found;
    mapString(ctx, QStringLiteral("error"), error);
    // A missing total must become -1 here, so that a reply object used before does not keep an old
    // count.
    if (ctx.isReading() && !mapInt(ctx, QStringLiteral("total"), total))
        total = -1;
}
