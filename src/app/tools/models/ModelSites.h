#pragma once

// The model sites the installation ships besides the empty one, each made by
// its maker into a site folder, and the pictures they are drawn with (drawn
// here, so that the models carry no picture anyone else holds rights to).

#include <QColor>
#include <QList>
#include <QString>

#include <functional>

class QPainter;
class QRect;

struct ModelSiteMaker
{
    // The model's folder name: the key the new-site chooser gives.
    QString key;
    // Its name in the chooser, for an English and a French interface.
    QString englishName;
    QString frenchName;
    // Fills the folder; false with a message.
    std::function<bool(const QString &folder, QString *error)> make;
};

// Every shipped model but the empty one, in the order the chooser lists them.
QList<ModelSiteMaker> modelSiteMakers();

bool makePhotographerModel(const QString &folder, QString *error);
bool makeAssociationModel(const QString &folder, QString *error);
bool makeShopModel(const QString &folder, QString *error);

// A landscape: sky, sun, two ranges of hills and water; 'seed' varies it.
void drawLandscape(QPainter &painter, const QRect &area, const QColor &sky, const QColor &land, int seed);
