#pragma once

#include <QString>
#include <QStringList>

// The manual's pages that the dialogs' help buttons open, by page name (see
// HelpService::showTopic). Every name here is a page of the shipped manual
// (data/manual/), which a test checks against the compiled manual.
namespace HelpTopics {

// The application preferences.
inline QString preferences() { return QStringLiteral("tamsorel_settings"); }
// The tabs of the web space properties (the publishing account): a host of the
// program's catalogue, FTP settings of the user's own, several sites in one
// web space, the database and the mail settings.
inline QString predefinedHost() { return QStringLiteral("generalauto"); }
inline QString ownHostSettings() { return QStringLiteral("general_manuelle"); }
inline QString multisite() { return QStringLiteral("multisite"); }
inline QString database() { return QStringLiteral("database"); }
inline QString mail() { return QStringLiteral("mail"); }
// The hosting-provider chooser.
inline QString hostChooser() { return predefinedHost(); }
// The shop's settings.
inline QString shopSettings() { return QStringLiteral("ebusiness"); }

inline QStringList all()
{
    return {preferences(), predefinedHost(), ownHostSettings(), multisite(), database(), mail(),
            hostChooser(), shopSettings()};
}

} // namespace HelpTopics
