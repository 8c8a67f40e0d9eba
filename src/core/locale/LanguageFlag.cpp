/*
 * Picks or draws a picture for a language. languageFlagImage() first makes sure the language has a
 * country, then looks for the flag of its main territory among the program's resources, and draws
 * the language code on a disc when that flag is missing. Both the territory and the countries come
 * from Qt's locale data.
 */
#include "core/locale/LanguageFlag.h"

#include <QFile>
#include <QFont>
#include <QPainter>

namespace {

QImage standInFlag(const QString &code)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; the corners outside the disc would show them.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.6f));
    p.setPen(Qt::black);
    // A QRect made from two corner points includes both, so this one is 32 pixels wide and high,
    // the whole image.
    const QRect box(QPoint(0, 0), QPoint(31, 31));
    p.drawEllipse(box);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(22);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, code);
    return image;
}

} // namespace

QList<QLocale::Territory> countriesOfLanguage(QLocale::Language language)
{
    QList<QLocale::Territory> countries;
    const QList<QLocale> locales =
        QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory);
    // A language written in several scripts can list one territory more than once, hence the check
    // before adding.
    for (const QLocale &l : locales) {
        if (l.territory() != QLocale::AnyTerritory && !countries.contains(l.territory()))
            countries.append(l.territory());
    }
    return countries;
}

QString languageMainTerritoryCode(QLocale::Language language)
{
    // QLocale(language) takes the language's likely territory: France for
    // French, the United States for English.
    const QLocale likely(language);
    // For a language it has no data on, Qt answers with another locale, whose territory would lead
    // to a foreign flag.
    if (likely.language() != language || likely.territory() == QLocale::AnyTerritory)
        return QString();
    return QLocale::territoryToCode(likely.territory()).toLower();
}

QString languageFlagLabel(const QLocale &locale)
{
    return QLocale::languageToCode(locale.language()).toLower();
}

QImage languageFlagImage(const QLocale &locale)
{
    if (countriesOfLanguage(locale.language()).isEmpty())
        return QImage();
    // The flag of the language's main territory, never that of another
    // country where it is spoken; without one, the language's own code.
    const QString territory = languageMainTerritoryCode(locale.language());
    const QString resource = QStringLiteral(":/country_flags/") + territory + QStringLiteral(".png");
    // An empty territory would make the path end in "/.png", so it goes straight to the drawn
    // image.
    if (!territory.isEmpty() && QFile::exists(resource))
        return QImage(resource);
    return standInFlag(languageFlagLabel(locale));
}
