// The theme editor's favourite harmonies from elsewhere (a file copied from
// another installation, edited by hand or damaged), read as the editor reads
// them when it opens.
#include "FuzzTarget.h"

#include "model/sitedata/ColorHarmony.h"

#include <QFile>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::writeInput(HarmonyBundle::fileName(), data, size);
    if (path.isEmpty())
        return 0;
    HarmonyBundle favourites;
    favourites.load(path);
    return 0;
}

// Favourites as the editor writes them.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
    HarmonyBundle favourites;
    const ColorHarmony::Rule rules[] = {ColorHarmony::Analogous, ColorHarmony::Triad, ColorHarmony::Shades};
    for (int i = 0; i < 3; ++i) {
        ColorHarmony harmony;
        harmony.name = QStringLiteral("Harbour %1").arg(i + 1);
        harmony.mainColor = QColor::fromHsv(40 * i, 180, 200);
        harmony.palette.setColors({harmony.mainColor, harmony.mainColor.darker(), QColor(Qt::white)});
        harmony.rule = rules[i];
        favourites.addHarmony(harmony);
    }
    return favourites.save(QFile::decodeName(folder) + QStringLiteral("/seed-") + HarmonyBundle::fileName());
}
