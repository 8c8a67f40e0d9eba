#include "core/locale/Translators.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMultiMap>
#include <QPointer>
#include <QTranslator>

namespace {

struct LanguageState
{
    // Per language, QMultiMap::values gives the most recently inserted first.
    QMultiMap<QString, QPointer<QTranslator>> registry;
    QString current;
    QString fallback = QStringLiteral("en");
    QStringList supported;
    // What is installed in the application now, to take it out again.
    QList<QPointer<QTranslator>> installed;
};

LanguageState &state()
{
    static LanguageState s;
    return s;
}

QString askTranslators(const QString &key, const char *context, const char *sourceText)
{
    const QList<QPointer<QTranslator>> translators = state().registry.values(key);
    for (const QPointer<QTranslator> &t : translators) {
        if (!t)
            continue;
        const QString r = t->translate(context, sourceText, nullptr, -1);
        if (!r.isEmpty())
            return r;
    }
    return QString();
}

} // namespace

QString currentLanguage()
{
    return state().current;
}

QString fallbackLanguage()
{
    return state().fallback;
}

void setFallbackLanguage(const QString &code)
{
    state().fallback = code;
}

QStringList supportedLanguages()
{
    return state().supported;
}

void setSupportedLanguages(const QStringList &codes)
{
    state().supported = codes;
}

bool setCurrentLanguage(const QString &code)
{
    LanguageState &st = state();
    for (const QPointer<QTranslator> &t : std::as_const(st.installed)) {
        if (t)
            QCoreApplication::removeTranslator(t);
    }
    st.installed.clear();
    st.current = code;
    // Installing puts a translator in front of the others. English goes in
    // first, beneath the language's own catalogues, so that a text a
    // catalogue lacks (one released before an update added texts, or a
    // translation under way) shows its English rather than its key. Within a
    // language the oldest goes first: the most recently loaded is asked first.
    const QString english = QStringLiteral("en");
    QStringList layers{english};
    if (code != english)
        layers << code;
    for (const QString &layer : std::as_const(layers)) {
        const QList<QPointer<QTranslator>> translators = st.registry.values(layer);
        for (auto it = translators.crbegin(); it != translators.crend(); ++it) {
            if (*it && QCoreApplication::installTranslator(*it))
                st.installed.append(*it);
        }
    }
    return true;
}

QString translateText(const char *context, const char *sourceText)
{
    return QCoreApplication::translate(context, sourceText);
}

QString translateForLanguage(const char *context, const char *sourceText, const QString &language)
{
    const LanguageState &st = state();
    const QString key = st.registry.contains(language) ? language : st.fallback;
    const QString r = askTranslators(key, context, sourceText);
    if (!r.isEmpty())
        return r;
    if (language == QLatin1String("en"))
        return QString::fromLatin1(sourceText);
    return translateForLanguage(context, sourceText, QStringLiteral("en"));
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
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return false;
    LanguageState &st = state();
    const QStringList codes = languages.isEmpty() ? st.supported : languages;
    const QString directory = prefixPath.startsWith(QLatin1Char(':')) ? QString() : QStringLiteral(".");
    for (const QString &code : codes) {
        const QString fileName = prefixPath + code + QStringLiteral(".qm");
        if (!QFile::exists(fileName))
            continue;
        auto *translator = new QTranslator(app);
        translator->setObjectName(fileName);
        // No search delimiters and no suffix: exactly this file.
        if (translator->load(fileName, directory, QStringLiteral(""), QStringLiteral("")))
            st.registry.insert(code, translator);
        else
            delete translator;
    }
    return true;
}

bool reloadTranslations(const QStringList &prefixPaths)
{
    LanguageState &st = state();
    for (const QPointer<QTranslator> &t : std::as_const(st.registry)) {
        if (!t)
            continue;
        QCoreApplication::removeTranslator(t);
        // A loaded translator maps its catalogue; let it go with the registry.
        delete t.data();
    }
    st.registry.clear();
    st.installed.clear();
    for (const QString &prefixPath : prefixPaths)
        loadTranslations(prefixPath);
    return true;
}
