#pragma once

#include <QString>
#include <QStringList>

// The process-wide language state and the registry of loaded translators.
// Every language may have several translators (one per catalogue prefix:
// "app_", "qt_", "web_"…); any text can be translated into any loaded
// language, not only the current one, so that site generation writes each page
// language with its own catalogues. Changed on the main thread; read from any
// thread, also while the language changes (a build in a worker goes on with
// the catalogues it was asking).

// The language whose translators are installed in the application (empty
// until setCurrentLanguage).
QString currentLanguage();

// The language translateForLanguage uses when asked for one with no
// translators ("en" at first).
QString fallbackLanguage();
void setFallbackLanguage(const QString &code);

// The interface languages offered to the user, in order.
QStringList supportedLanguages();
void setSupportedLanguages(const QStringList &codes);

// Uninstalls the installed translators and installs those of code (most
// recently loaded first) above the English ones, so that a text code's
// catalogues lack shows its English, never its key. Returns true.
bool setCurrentLanguage(const QString &code);

// Translation into the current language through the installed translators.
QString translateText(const char *context, const char *sourceText);

// Translation into the given language, whatever is installed: its own
// translators (the last loaded asked first), else those of the fallback
// language, and in the end English; a text translated nowhere comes back as it
// is (read as Latin-1).
QString translateForLanguage(const char *context, const char *sourceText, const QString &language);

// Language codes of the catalogues prefix*.qm in folder, sorted by file name
// without regard to case: "app_pt.BR.qm" gives "pt".
QStringList availableLanguages(const QString &folder, const QString &prefix);
// The languages of prefix*.qm over several folders, each code once.
QStringList availableLanguages(const QStringList &folders, const QString &prefix);

// Loads prefixPath + code + ".qm" for each language (the supported languages
// when the list is empty) and registers each catalogue that loads. Missing or
// unreadable catalogues are skipped. False only without an application object.
bool loadTranslations(const QString &prefixPath, const QStringList &languages = QStringList());

// Forgets every translator (uninstalling and deleting it) and loads every
// prefix path for the supported languages. Nothing is installed: call
// setCurrentLanguage afterwards. Returns true.
bool reloadTranslations(const QStringList &prefixPaths);
