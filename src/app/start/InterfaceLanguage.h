#pragma once

#include <QString>
#include <QStringList>

// Choice of the interface language at start-up and the loading of the
// program's catalogues ("app_", "qt_", "qt_help_", "quorvel_", and the
// generated sites' "web_") from the languages folder.
namespace InterfaceLanguage {

struct Choice
{
    QString language;       // the chosen code
    QStringList supported;  // the offered languages, the chosen one first
};

// The language among the catalogues available: the stored one, else the
// system's; a non-empty first line of the one-shot file (at most 10 bytes,
// blanks and line end trimmed) overrides it, and the file is removed whenever
// it could be opened; a language without catalogue becomes "en".
Choice choose(const QStringList &available, const QString &stored, const QString &system,
              const QString &initialLanguageFile);

// The folder of the catalogues, resolved in the installation.
QString languagesFolder();

// The interface languages with a catalogue, installed or released by the
// translation editor in the user's data folder.
QStringList interfaceLanguages();

// Forgets every translator and loads the catalogues of every supported
// language with the prefixes in that order, each from the installation then
// from the released catalogues (asked first), then every "web_" catalogue,
// and makes the language current. Qt's own catalogues for the "qt_" and
// "qt_help_" prefixes come with Qt and are asked after the program's.
void loadCatalogues(const QString &language, const QStringList &prefixes);

// The start-up sequence: chooses the language from the application settings,
// stores it, orders the supported languages, fills the named links and loads
// the catalogues. Returns the chosen language.
QString initialize();

// What a second start says before it ends, in the language the running
// program speaks: the catalogues of the stored (else the system's) language
// are loaded for it, and nothing is stored nor the one-shot file used, since
// the program that owns them is the one already running.
QString alreadyRunningMessage();

} // namespace InterfaceLanguage
