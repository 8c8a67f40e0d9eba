/*
 * Finds display names for languages and countries by trying sources in turn until one answers.
 * Catalogues are asked first in most functions, with keys built from the code, and a lookup that
 * finds nothing returns the key itself; unlessKey() turns that into an empty text, which is the
 * signal to try the next source. languageOwnName() uses the locale library alone, and
 * shopCountryName() ends with the built-in tables.
 */
#include "core/locale/LanguageNames.h"

#include "core/locale/CountryMessages.h"
#include "core/locale/CountryNames.h"
#include "core/locale/Translators.h"

#include <QLocale>

namespace {

const char countryContext[] = "CountryMessages";

// A catalogue answer equal to its key means "not translated".
QString unlessKey(const QString &r, const QByteArray &key)
{
    return r == QLatin1String(key) ? QString() : r;
}

} // namespace

QString languageDisplayName(const QString &code, const QString &displayLanguage)
{
    if (code.isEmpty())
        return QString();
    const QString language = displayLanguage.isEmpty() ? currentLanguage() : displayLanguage;
    // The bytes are kept in a variable because translateForLanguage() takes a bare pointer into
    // them. For "fr" the key is "fr_language".
    const QByteArray key = (code + QStringLiteral("_language")).toLocal8Bit();
    QString r = unlessKey(translateForLanguage(countryContext, key.constData(), language), key);
    if (r.isEmpty()) {
        // An unknown code gives the "C" locale, whose language has no real name.
        const QLocale::Language l = QLocale(code).language();
        if (l != QLocale::C && l != QLocale::AnyLanguage)
            r = QLocale::languageToString(l);
    }
    return r.isEmpty() ? code : r;
}

QString languageOwnName(const QString &code)
{
    const QLocale locale(code);
    const QLocale::Language language = locale.language();
    if (code.isEmpty() || language == QLocale::C || language == QLocale::AnyLanguage)
        return code;
    // The locale data names English and Spanish with their country's
    // variety ("American English", "español de España").
    QString name = language == QLocale::English   ? QStringLiteral("English")
                   : language == QLocale::Spanish ? QStringLiteral("español")
                                                  : locale.nativeLanguageName();
    if (name.isEmpty())
        name = QLocale::languageToString(language);
    // Many languages write their own name in lower case: "français" becomes "Français". Only the
    // first letter changes.
    return name.left(1).toUpper() + name.mid(1);
}

QString countryDisplayName(const QString &code, const QString &displayLanguage)
{
    if (code.isEmpty())
        return QString();
    const QByteArray key = (code + QStringLiteral("_country")).toLocal8Bit();
    // With no display language, tr() asks the translators installed in the application, whereas
    // translateForLanguage() asks the loaded catalogues of the named language.
    QString r = displayLanguage.isEmpty()
                    ? CountryMessages::tr(key.constData())
                    : translateForLanguage(countryContext, key.constData(), displayLanguage);
    r = unlessKey(r, key);
    if (r.isEmpty())
        r = unlessKey(translateForLanguage(countryContext, key.constData(), QStringLiteral("en")), key);
    return r.isEmpty() ? code : r;
}

QString ownTranslation(const char *context, const char *key, const QString &language)
{
    const QString r = unlessKey(translateForLanguage(context, key, language), QByteArray(key));
    // English must leave here: compared with itself below, each of its texts would count as a
    // fallback and be dropped.
    if (r.isEmpty() || language == QLatin1String("en"))
        return r;
    // Equality with the English text is the only sign of a fallback, so a translation spelled
    // exactly as in English also gives an empty result. Callers need another source for that case,
    // as shopCountryName() has.
    return r == translateForLanguage(context, key, QStringLiteral("en")) ? QString() : r;
}

QString shopCountryName(const QString &code, const QString &language)
{
    const QByteArray key = (code + QStringLiteral("_country")).toLocal8Bit();
    const QString r = ownTranslation(countryContext, key.constData(), language);
    return r.isEmpty() ? countryName(code, language) : r;
}

QString languageOfLocaleName(const QString &localeName)
{
    const QString name = localeName.toLower();
    // "pt_BR" is lowered to "pt_br", the bar is at 2 and "pt" is returned. A plain "pt" has no bar
    // and gives "en".
    const qsizetype bar = name.indexOf(QLatin1Char('_'));
    if (bar < 0)
        return QStringLiteral("en");
    return name.left(bar);
}

QString systemLanguage()
{
    return languageOfLocaleName(QLocale::system().name());
}
