#pragma once

// What a server script of the site keeps from visitors (a form's recipients,
// the shop's promotion codes, the blogs that take comments) is written into
// the site's private folder, never into the script: a host that does not run
// PHP sends a script as text to whoever asks for it, and the private folder
// has a name no visitor can guess (and is refused by ".htaccess" where the
// server reads it). The script reads its file through pv_script_values of
// the private settings file. Each write also tells the build log, once per
// build, that the site needs a host that runs PHP.

#include <QList>
#include <QPair>
#include <QString>

class GenerationStream;
class ProjectGeneration;
class WebProject;

namespace ServerScriptValues {

// "<private folder>/<script name without .php>.values.php".
QString fileName(const WebProject &project, const QString &scriptName);
// Writes the values file of the script when its text changed since the
// last build; false when the write failed.
bool write(ProjectGeneration &generation, const WebProject &project, const QString &scriptName,
           const QList<QPair<QString, QString>> &values);
// The same from a page being built; false also when the stream's site is
// not a project.
bool write(const GenerationStream *stream, const QString &scriptName, const QList<QPair<QString, QString>> &values);

// The id a blog is published under: its own on a public page; on a
// password-protected page, followed by a digest keyed with the site's
// private identifier, so that only the opened page tells it (the blog
// script names no blog to a visitor, and the user's id may be a word).
QString publishedBlogId(const WebProject &project, const QString &blogId, bool protectedPage);
// The same for the page being built.
QString publishedBlogId(const GenerationStream *stream, const QString &blogId);

// The stamp a shop's definition gives its products (critical_id_modif),
// which every line of an order must name: its own on a public page; on a
// password-protected page, a digest of it keyed with the site's private
// identifier, so that only the opened page can name it and the order
// script tells the protected shop's products to no one else.
QString publishedShopStamp(const GenerationStream *stream, const QString &shopId, const QString &stamp);

// The file that tells the blog script that a blog of that id exists: the
// pages, sealed ones included, need not declare it in clear.
QString blogFileName(const WebProject &project, const QString &blogId);
// Its name in the private folder: "pv_blog_" and the SHA-256 of the id.
QString blogMarkerName(const QString &blogId);
// Declares the blog of that (the user's) id under its published id, naming
// the id it has on a page of the other kind: the blog script moves the
// comments of that id, once no page declares it, to this one, so that a
// page protected or unprotected keeps its blog's comments.
bool declareBlog(const GenerationStream *stream, const QString &blogId);

// A data file a server script reads that must not be served (a protected
// shop's definition, which the order script prices from): the same relative
// name under the private folder, with ".php" added and the text behind a
// first line that ends the request, so that a server that serves what it
// does not run (PHP's own server, nginx without the rules of ".htaccess")
// runs it and answers nothing, whoever knows the folder's name. The script
// that reads it skips that line.
constexpr const char privateCopyGuard[] = "<?php exit; ?>\n";
QString privateCopyName(const QString &privateFolder, const QString &relativeName);
bool writePrivateCopy(const GenerationStream *stream, const QString &relativeName, const QString &text);

} // namespace ServerScriptValues
