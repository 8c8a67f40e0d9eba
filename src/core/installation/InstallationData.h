#pragma once

#include <QString>

// Where the program finds the data that comes with its installation: "datas/…"
// (catalogues, site templates, runtime files, products, skins) lives in the
// folder "datas" beside the executable. The environment variable
// PAVOLINE_DATA_ROOT or setDataRoot() point it elsewhere (tests, development).
namespace InstallationData {

// The folder of the executable, ending with "/".
QString programFolder();

// The installation-data root, ending with "/" (the folder that "datas/" names).
QString dataRoot();
void setDataRoot(const QString &folder);

// Resolves a program-relative path: "datas/languages/app_en.qm" becomes
// dataRoot() + "languages/app_en.qm"; any other relative path is taken from
// the program folder; absolute paths are returned unchanged.
QString path(const QString &relative);

} // namespace InstallationData
