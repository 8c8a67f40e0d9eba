#include "core/platform/PlatformFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

QString windowsVersionName()
{
    // The named versions (WV_95 … WV_VISTA) only exist on those Windows systems.
    return QStringLiteral("win");
}

QString standardFolder(int kind)
{
    QString folder;
    switch (kind) {
    case 0:
        folder = QDir::cleanPath(
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).trimmed());
        break;
    case 1:
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        break;
    case 2:
        folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        break;
    default:
        return QString();
    }
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    return folder;
}

QString dialogStartFolder(const QString &preferred)
{
    QStringList candidates;
    // A relative path would resolve against the program's folder.
    if (!preferred.isEmpty() && QFileInfo(preferred).isAbsolute()) {
        const QFileInfo info(preferred);
        candidates << (info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    }
    candidates << standardFolder(0) << QDir::homePath();
    for (const QString &candidate : std::as_const(candidates)) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isAbsolute() && QFileInfo(candidate).isDir())
            return candidate.endsWith(QLatin1Char('/')) ? candidate : candidate + QLatin1Char('/');
    }
    return QDir::homePath() + QLatin1Char('/');
}

QString defaultBrowserPath()
{
    return QString();
}

QString browserExecutableFromCommand(const QString &command)
{
    static const QRegularExpression executable(
        QStringLiteral("([\\w|:|~|/|\\s|-]+.exe)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString text = command;
    text.replace('\\', '/');
    const QRegularExpressionMatch match = executable.match(text);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString windowsProductId()
{
    return QString::fromLatin1(QSysInfo::machineUniqueId());
}

QString firstNetworkCardAddress()
{
    static const QString zero = QStringLiteral("00:00:00:00:00:00");
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &card : interfaces) {
        if (card.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = card.hardwareAddress();
        if (!address.isEmpty() && address != zero)
            return address;
    }
    return QString();
}

QString composeMachineIdentifier(const QString &productId, const QString &address)
{
    if (!productId.isEmpty())
        return QStringLiteral("%1-%2").arg(productId, address);
    return address;
}

QString machineIdentifier()
{
    return composeMachineIdentifier(windowsProductId(), firstNetworkCardAddress());
}

unsigned int qt4StringHash(const QString &text)
{
    quint32 h = 0;
    for (const QChar c : text) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000u) >> 23;
        h &= 0x0fffffffu;
    }
    return h;
}

QString hashedMachineIdentifier()
{
    return QString::number(qt4StringHash(machineIdentifier()));
}

void sleepMilliseconds(int milliseconds)
{
    if (milliseconds > 0)
        QThread::msleep(static_cast<unsigned long>(milliseconds));
}

int waitProcessingEvents(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, qMax(milliseconds, 0));
        QThread::msleep(10);
    } while (clock.elapsed() < milliseconds);
    return int(clock.elapsed());
}

std::unique_ptr<QSettings> userSettingsStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(),
                                       QCoreApplication::applicationName());
}
