#include "widgets/styled/ScaledIcon.h"

#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QSize>
#include <QString>

namespace {

// The file holding the picture at `path` drawn `side` pixels wide.
QString drawnAt(const QString &path, int side)
{
    QString drawn = path;
    const qsizetype dot = drawn.lastIndexOf(QLatin1Char('.'));
    drawn.insert(dot < 0 ? drawn.size() : dot, QLatin1Char('_') + QString::number(side));
    return drawn;
}

// The vector drawing of the picture at `path`, when one lies beside it and Qt
// can draw it (without Qt's SVG icon engine the icon made from it is null).
QIcon vectorDrawingOf(const QString &path)
{
    QString vector = path;
    const qsizetype dot = vector.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || vector.mid(dot).compare(QLatin1String(".svg"), Qt::CaseInsensitive) == 0)
        return {};
    vector.replace(dot, vector.size() - dot, QStringLiteral(".svg"));
    if (!QFile::exists(vector))
        return {};
    return QIcon(vector);
}

} // namespace

QIcon iconAtEveryScale(const QString &path)
{
    if (const QIcon vector = vectorDrawingOf(path); !vector.isNull())
        return vector;
    QIcon icon;
    const QSize size = QImageReader(path).size();
    if (!size.isValid())
        return QIcon(path);
    icon.addFile(path, size);
    for (int percent : {150, 200}) {
        const QSize larger = size * percent / 100;
        const QString drawn = drawnAt(path, larger.width());
        if (QFile::exists(drawn))
            icon.addFile(drawn, larger);
    }
    return icon;
}

void setScaledPixmap(QLabel *label, const QString &path)
{
    const QSize size = QImageReader(path).size();
    if (!size.isValid()) {
        label->setPixmap(QPixmap(path));
        return;
    }
    label->setPixmap(iconAtEveryScale(path).pixmap(size, label->devicePixelRatio()));
}
