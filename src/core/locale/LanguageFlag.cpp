#include "core/locale/LanguageFlag.h"

#include <QFile>
#include <QFont>
#include <QPainter>

namespace {

QImage standInFlag(const QString &countryCode)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.6f));
    p.setPen(Qt::black);
    const QRect box(QPoint(0, 0), QPoint(31, 31));
    p.drawEllipse(box);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(22);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, countryCode);
    return image;
}

} // namespace

QList<QLocale::Territory> countriesOfLanguage(QLocale::Language language)
{
    QList<QLocale::Territory> countries;
    const QList<QLocale> locales =
        QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale &l : locales) {
        if (l.territory() != QLocale::AnyTerritory && !countries.contains(l.territory()))
            countries.append(l.territory());
    }
    return countries;
}

QImage languageFlagImage(const QLocale &locale)
{
    QString lastCode;
    bool any = false;
    for (QLocale::Territory country : countriesOfLanguage(locale.language())) {
        const QString name = QLocale(locale.language(), country).name();
        const qsizetype bar = name.indexOf(QLatin1Char('_'));
        const QString cc = bar < 0 ? QString() : name.mid(bar + 1).toLower();
        const QString resource = QStringLiteral(":/country_flags/") + cc + QStringLiteral(".png");
        if (QFile::exists(resource))
            return QImage(resource);
        lastCode = cc;
        any = true;
    }
    // Every stand-in would be drawn in turn; only the last one is returned.
    return any ? standInFlag(lastCode) : QImage();
}
