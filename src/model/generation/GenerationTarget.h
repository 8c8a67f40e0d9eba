#pragma once

// What the model-side build state needs to know of a publication request:
// where it writes, for which site and account. The request itself holds the
// project's account records, which the model cannot see; the build floor reads
// them and hands this over.

#include <QString>

class OpenSite;

struct GenerationTarget
{
    OpenSite *project = nullptr;
    // Ends with "/".
    QString outputFolder;
    bool preview = false;
    // The publication account's login ("$tmsrl.FTP_LOGIN").
    QString login;
    // The site's internet address; its checksum names the build.
    QString internetAddress;

    // The site's renderings and whether published data files are packed;
    // read from the project when a phase starts.
    bool flashRendering = false;
    bool htmlRendering = true;
    bool compressData = false;

    // How the Flash rendering draws text outlines: the program's text
    // vectorisation preferences as they were when the build was asked, so
    // that a change made while it runs never reaches it half applied.
    struct TextOutlines
    {
        // 0 none, 1 pixel, 2 sub-pixel.
        int gridFitType = 2;
        int thickness = -110;
        int sharpness = -80;
    };
    TextOutlines textOutlines;
};
