#include "FuzzTarget.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir *scratch()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pavoline-fuzz-XXXXXX"));
    return &dir;
}

} // namespace

void FuzzSupport::makeApplication(int *argc, char ***argv)
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever the readers keep goes under the run's own folder, never the
    // user's.
    const QString home = scratch()->path() + QStringLiteral("/home");
    QDir().mkpath(home);
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
    // The application keeps argc and argv: its own, living as long as it.
    static int count = 1;
    static char name[] = "pavoline-fuzz";
    static char *names[] = { name, nullptr };
    // Never taken down: after main() returns, Qt's own globals may already be
    // gone when a static application would be destroyed (a target that shows
    // windows crashed there), and the process ends anyway.
    static QApplication *const app = new QApplication(count, names);
    Q_UNUSED(app);
    Q_UNUSED(argc);
    Q_UNUSED(argv);
}

const char *FuzzSupport::scratchFolder()
{
    static const QByteArray path = QFile::encodeName(scratch()->path());
    return path.constData();
}

QString FuzzSupport::writeInput(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = QDir::isAbsolutePath(name) ? name : QFile::decodeName(scratchFolder()) + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return QString();
    return path;
}

bool FuzzSupport::writeSeed(const char *folder, const QString &name, const QByteArray &bytes)
{
    QFile file(QFile::decodeName(folder) + QLatin1Char('/') + name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
