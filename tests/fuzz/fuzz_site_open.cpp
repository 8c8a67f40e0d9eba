// A whole site opened as the user opens it (WebProject::open on its folder),
// whose project file comes from elsewhere: the site's other files are those
// the program made.
#include "FuzzTarget.h"
#include "FuzzSite.h"

#include "project/core/WebProject.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The project file of the made site.
QString projectFileName()
{
    static const QString name = [] {
        WebProject project;
        return project.open(FuzzSupport::madeSite(), false) ? project.fileName() : QString();
    }();
    return name;
}

void copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(path, target);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    projectFileName();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = projectFileName();
    if (name.isEmpty())
        return 0;
    QTemporaryDir site(QFile::decodeName(FuzzSupport::scratchFolder()) + QStringLiteral("/site-XXXXXX"));
    copyFolder(FuzzSupport::madeSite(), site.path());
    if (FuzzSupport::writeInput(site.path() + QLatin1Char('/') + name, data, size).isEmpty())
        return 0;
    WebProject project;
    QString error;
    if (project.open(site.path(), false, &error))
        project.updateReferences(false);
    return 0;
}

// The project file the program wrote.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
    const QString name = projectFileName();
    QFile file(FuzzSupport::madeSite() + QLatin1Char('/') + name);
    return !name.isEmpty() && file.open(QIODevice::ReadOnly)
           && FuzzSupport::writeSeed(folder, QStringLiteral("seed-project.xml"), file.readAll());
}
