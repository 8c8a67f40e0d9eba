#include "core/locale/Translators.h"

#include "core/locale/CatalogueGeneration.h"
#include "core/locale/NumberTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMultiMap>
#include <QMutex>
#include <QTranslator>

#include <atomic>
#include <cstdlib>
#include <limits>

#include <memory>
#include <utility>

namespace {

// Counts the installations of catalogues (read by catalogueGeneration()).
std::atomic<quint64> installedGeneration{0};

using Translator = std::shared_ptr<QTranslator>;

// A build in a worker translates while the user may change the interface
// language: the state is read and changed under its lock, and a translator is
// held by whoever is asking it, so a reload never takes one away in the
// middle of a translation. The lock is never held while Qt's translators are
// installed or removed (Qt tells the change to every window at once, and a
// window translating then asks here again), nor while a translator answers.
struct LanguageState
{
    QMutex lock;
    // Per language, QMultiMap::values gives the most recently inserted first.
    QMultiMap<QString, Translator> registry;
    QString current;
    QString fallback = QStringLiteral("en");
    QStringList supported;
    // What is installed in the application now, to take it out again.
    QList<Translator> installed;
};

LanguageState &state()
{
    static LanguageState s;
    return s;
}

void uninstall(const QList<Translator> &translators)
{
    for (const Translator &t : translators)
        QCoreApplication::removeTranslator(t.get());
}

QString askTranslators(const QList<Translator> &translators, const char *context, const char *sourceText,
                       int n = -1)
{
    for (const Translator &t : translators) {
        const QString r = t->translate(context, sourceText, nullptr, n);
        if (!r.isEmpty())
            return r;
    }
    return QString();
}

} // namespace

QString currentLanguage()
{
    LanguageState &st = state();
    QMutexLocker locker(&st.lock);
    return st.current;
}

QString fallbackLanguage()
{
    LanguageState &st = state();
    QMutexLocker locker(&st.lock);
    return st.fallback;
}

void setFallbackLanguage(const QString &code)
{
    LanguageState &st = state();
    QMutexLocker locker(&st.lock);
    st.fallback = code;
}

QStringList supportedLanguages()
{
    LanguageState &st = state();
    QMutexLocker locker(&st.lock);
    return st.supported;
}

void setSupportedLanguages(const QStringList &codes)
{
    LanguageState &st = state();
    QMutexLocker locker(&st.lock);
    st.supported = codes;
}

bool setCurrentLanguage(const QString &code)
{
    LanguageState &st = state();
    // Installing puts a translator in front of the others. English goes in
    // first, beneath the language's own catalogues, so that a text a
    // catalogue lacks (one released before an update added texts, or a
    // translation under way) shows its English rather than its key. Within a
    // language the oldest goes first: the most recently loaded is asked first.
    const QString english = QStringLiteral("en");
    QStringList layers{english};
    if (code != english)
        layers << code;
    QList<Translator> previous;
    QList<Translator> wanted;
    {
        QMutexLocker locker(&st.lock);
        previous = std::exchange(st.installed, {});
        st.current = code;
        for (const QString &layer : std::as_const(layers)) {
            const QList<Translator> translators = st.registry.values(layer);
            wanted.append(QList<Translator>(translators.crbegin(), translators.crend()));
        }
    }
    uninstall(previous);
    QList<Translator> installed;
    for (const Translator &t : std::as_const(wanted)) {
        if (QCoreApplication::installTranslator(t.get()))
            installed.append(t);
    }
    QMutexLocker locker(&st.lock);
    st.installed = installed;
    ++installedGeneration;
    return true;
}

quint64 catalogueGeneration()
{
    return installedGeneration.load();
}

QString translateText(const char *context, const char *sourceText)
{
    return QCoreApplication::translate(context, sourceText);
}

namespace {

QString translated(const char *context, const char *sourceText, const QString &language, int n)
{
    LanguageState &st = state();
    QList<Translator> own;
    QList<Translator> english;
    {
        QMutexLocker locker(&st.lock);
        const QString key = st.registry.contains(language) ? language : st.fallback;
        own = st.registry.values(key);
        if (language != QLatin1String("en"))
            english = st.registry.values(QStringLiteral("en"));
    }
    QString r = askTranslators(own, context, sourceText, n);
    if (r.isEmpty())
        r = askTranslators(english, context, sourceText, n);
    return r.isEmpty() ? QString::fromLatin1(sourceText) : r;
}

} // namespace

QString translateForLanguage(const char *context, const char *sourceText, const QString &language)
{
    return translated(context, sourceText, language, -1);
}

QStringList availableLanguages(const QString &folder, const QString &prefix)
{
    const QDir dir(folder, prefix + QStringLiteral("*.qm"));
    QStringList codes;
    for (const QString &entry : dir.entryList()) {
        const QString rest = entry.mid(prefix.size());
        codes.append(rest.left(rest.indexOf(QLatin1Char('.'))));
    }
    return codes;
}

QStringList availableLanguages(const QStringList &folders, const QString &prefix)
{
    QStringList codes;
    for (const QString &folder : folders)
        for (const QString &code : availableLanguages(folder, prefix))
            if (!codes.contains(code))
                codes.append(code);
    codes.sort(Qt::CaseInsensitive);
    return codes;
}

bool loadTranslations(const QString &prefixPath, const QStringList &languages)
{
    if (!QCoreApplication::instance())
        return false;
    LanguageState &st = state();
    const QStringList codes = languages.isEmpty() ? supportedLanguages() : languages;
    for (const QString &code : codes) {
        const QString fileName = prefixPath + code + QStringLiteral(".qm");
        if (!QFile::exists(fileName))
            continue;
        // The catalogues a catalogue depends on (Qt's "qt_fr" is only a list
        // of "qtbase_fr" and others) are beside it.
        const QString directory =
            prefixPath.startsWith(QLatin1Char(':')) ? QString() : QFileInfo(fileName).absolutePath();
        auto translator = std::make_shared<QTranslator>();
        translator->setObjectName(fileName);
        // No search delimiters and no suffix: exactly this file.
        if (!translator->load(fileName, directory, QStringLiteral(""), QStringLiteral("")))
            continue;
        QMutexLocker locker(&st.lock);
        st.registry.insert(code, std::move(translator));
    }
    return true;
}

bool reloadTranslations(const QStringList &prefixPaths)
{
    LanguageState &st = state();
    QList<Translator> installed;
    {
        QMutexLocker locker(&st.lock);
        installed = std::exchange(st.installed, {});
        // A loaded translator maps its catalogue; it goes with the last
        // translation still asking it.
        st.registry.clear();
    }
    uninstall(installed);
    for (const QString &prefixPath : prefixPaths)
        loadTranslations(prefixPath);
    return true;
}

QString translateForLanguage(const char *context, const char *sourceText, const QString &language, int n)
{
    // Asked with the count, a catalogue answers the form its language's
    // plural rule picks for it (rules speak of sizes: a negative count takes
    // the form of its size, which Qt's rules would not give it); the count is
    // then written in the language's own format, whichever of Qt's two
    // markers the translator used.
    const int size = n == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(n);
    QString text = translated(context, sourceText, language, size);
    const QString number = numberLocale(language).toString(n);
    text.replace(QLatin1String("%Ln"), number);
    text.replace(QLatin1String("%n"), number);
    return text;
}

QLocale numberLocale(const QString &language)
{
    const QString code = language.isEmpty() ? fallbackLanguage() : language;
    qsizetype letters = 0;
    while (letters < code.size() && code.at(letters).isLetter())
        ++letters;
    // Asked for a language it has no data for, Qt answers with another
    // locale: its marks would be another language's.
    const QLocale locale(code);
    return locale.language() == QLocale::codeToLanguage(QStringView(code).left(letters)) ? locale : QLocale::c();
}
