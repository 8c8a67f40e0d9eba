#include "project/settings/ApplicationSettings.h"

QString ApplicationSettings::dataFilesFolderName()
{
    return QStringLiteral("tamsorel_files");
}
