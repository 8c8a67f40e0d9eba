// pavoline-models: makes the model sites of the installation at build time,
// with the program's own pages, components, project writer and canvas, so
// that a model is always a site this program writes and reads.
//   pavoline-models MODELS_FOLDER
// MODELS_FOLDER is the installation's model-sites folder; it already holds
// the empty model. Each model is made whole in a folder of its own beside
// the others and then takes its place; the lists the new-site chooser shows
// (one per interface language) are written last.
#include "models/ModelSite.h"
#include "models/ModelSites.h"

#include "core/files/FileSystemUtil.h"
#include "project/virtualdir/VirtualDir.h"
#include "resources/preview/PhotoAlbumPreviewLoader.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

const QString emptyKey = QStringLiteral("empty");

// Makes the model in a fresh folder beside its place, then swaps it in.
bool makeModel(const QString &models, const ModelSiteMaker &maker, QString *error)
{
    const QString fresh = models + QStringLiteral(".") + maker.key + QStringLiteral(".new/");
    const QString old = models + QStringLiteral(".") + maker.key + QStringLiteral(".old");
    const QString place = models + maker.key;
    FileSystemUtil::removeFolder(fresh, true);
    FileSystemUtil::removeFolder(old, true);
    if (!maker.make(fresh, error))
        return false;
    QDir dir(models);
    if (QFileInfo::exists(place) && !dir.rename(maker.key, old.mid(models.size()))) {
        *error = QStringLiteral("cannot move the previous model aside: ") + place;
        return false;
    }
    if (!dir.rename(fresh.mid(models.size()).chopped(1), maker.key)) {
        *error = QStringLiteral("cannot put the model in its place: ") + place;
        return false;
    }
    FileSystemUtil::removeFolder(old, true);
    return true;
}

// The empty model is installation data, but its picture in the chooser is
// drawn here, by the canvas, like the others'.
bool drawEmptyModelSnapshot(const QString &models, QString *error)
{
    WebProject project;
    if (!project.open(models + emptyKey + QLatin1Char('/'), false, error))
        return false;
    const QStringList pages = project.pageIds(WebProject::Pages | WebProject::Templates);
    const bool drawn = drawPageSnapshots(project, pages, QString(), error);
    project.closeProject(0);
    return drawn;
}

// The list of models the chooser shows for one interface language.
bool writeModelList(const QString &models, const QString &language, const QList<ModelSiteMaker> &makers)
{
    const bool french = language == QLatin1String("fr");
    QList<std::pair<QString, QString>> names{
        {emptyKey, french ? QStringLiteral("Site vide") : QStringLiteral("Empty site")}};
    for (const ModelSiteMaker &maker : makers)
        names.append({maker.key, french ? maker.frenchName : maker.englishName});
    VirtualDir root;
    root.openRoot(QStringLiteral("projects_") + language, models, {}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const auto &[key, name] : names) {
        if (VirtualDir *node = root.findFile(key))
            node->setName(name);
        else
            root.addFile(name, key, false, 0);
    }
    return root.save();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: pavoline-models MODELS_FOLDER\n");
        return 2;
    }
    const QString models = QDir(arguments.at(1)).absolutePath() + QLatin1Char('/');
    if (!QDir().mkpath(models)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(models));
        return 1;
    }
    // Albums show their pictures on the canvas the snapshots are drawn from.
    PhotoAlbumPreviewLoader::install();
    const QList<ModelSiteMaker> makers = modelSiteMakers();
    for (const ModelSiteMaker &maker : makers) {
        QString error;
        if (!makeModel(models, maker, &error)) {
            std::fprintf(stderr, "model %s: %s\n", qPrintable(maker.key), qPrintable(error));
            return 1;
        }
    }
    QString error;
    if (!drawEmptyModelSnapshot(models, &error)) {
        std::fprintf(stderr, "empty model: %s\n", qPrintable(error));
        return 1;
    }
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        if (!writeModelList(models, language, makers)) {
            std::fprintf(stderr, "cannot write the list of models (%s) in %s\n", qPrintable(language), qPrintable(models));
            return 1;
        }
    }
    return 0;
}
