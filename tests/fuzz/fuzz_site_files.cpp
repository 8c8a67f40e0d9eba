// The files of a site folder and of a profile as a site from elsewhere brings
// them (an older version, a hand edit, a damaged disk): the same bytes read as
// a page (the current form and the previous version's, which the page reader
// converts), the project, the program's settings, a profile and the shop
// settings.
#include "FuzzTarget.h"

#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/market/MarketSettings.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"

#include <QFile>
#include <QString>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = QFile::decodeName(FuzzSupport::scratchFolder()) + QStringLiteral("/input.xml");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    WebProject project;
    project.loadFile(path);
    {
        WebPageData page(&project, QStringLiteral("input.wpml"));
        page.load(path);
    }
    ApplicationSettings settings;
    settings.loadFile(path);
    UserSettings profile;
    profile.loadFile(path);
    MarketSettings shop;
    shop.readSiteFile(path);
    return 0;
}
