#include "FuzzSite.h"

#include "FuzzTarget.h"

#include "project/core/WebProject.h"

#include <QDir>
#include <QFile>
#include <QImage>

QString FuzzSupport::madeSite()
{
    static const QString folder = [] {
        const QString path = QFile::decodeName(scratchFolder()) + QStringLiteral("/made-site");
        QDir().mkpath(path);
        WebProject project;
        if (!project.open(path, true))
            return QString();
        QDir().mkpath(project.filesFolder());
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        picture.save(project.filesFolder() + QStringLiteral("picture.png"));
        // The virtual folders and the file registry, as the site loader
        // makes them, then every file written.
        project.updateReferences(false);
        project.save();
        return path;
    }();
    return folder;
}
