#pragma once

// The files the seller attaches to the shop's bank script (its "custom"
// payment) are for the server only: the script includes them, often with
// a merchant's key inside. They are published into the site's private
// folder, never under "tamsorel_files/", each as "<name>.php" behind a
// first line that ends any request not made by the order script (so that
// a server that serves what it does not run, PHP's own or nginx without the
// rules of ".htaccess", answers nothing, whoever knows the folder's name).
// The bank script keeps naming them "tamsorel_files/<name>", as its help
// tells the seller to; the build writes the private names in its place.

#include <QList>
#include <QString>
#include <QStringList>

class HyperLink;
class ProjectGeneration;
class WebProject;

namespace BankScriptFiles {

// The first line of each published copy: only the order script, which
// defines that function, goes past it.
constexpr const char guard[] = "<?php function_exists('pv_market_server_code') or exit; ?>\n";

// The user's file names the links attach (files only, each a name the
// publication accepts).
QStringList attachedNames(const QList<HyperLink> &links);
// "<private folder>/bank_files/<name>.php".
QString publishedName(const QString &privateFolder, const QString &name);
// The script with each "tamsorel_files/<name>" of an attached file turned
// into its published name.
QString withPublishedNames(const QString &script, const QStringList &names, const QString &privateFolder);
// Writes the copies of the shop's bank script files, for a shop that offers
// the custom payment; false when one could not be read or written (told in
// the build log).
bool write(ProjectGeneration &generation, WebProject &project);

} // namespace BankScriptFiles
