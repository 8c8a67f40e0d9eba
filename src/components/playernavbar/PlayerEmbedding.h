#pragma once

#include <QRect>
#include <QString>

class GenerationStream;
class PlayerNavbarSettings;

// The HTML-version block through which the site's own player plays one video
// or sound file: a placeholder element one pixel larger than the component
// and the script that hands the player its variables. Every value that comes
// from the user's data passes escapeJsString, so a file name or a colour text
// can never end its string or the script element.
struct PlayerEmbedding
{
    QString kind;            // "video" or "sound": pv_single_obj
    QRect rect;              // the component's rectangle
    QString unid;
    QString url;             // the media file's address for this page
    QString options;         // playOptions()
    int volume = 100;
    const PlayerNavbarSettings *navbar = nullptr;
    bool withLibrary = false; // the video player also loads its resource movie

    QString html(const GenerationStream *stream) const;

    // "auto_startup=1," and "loop_play=1," for the switches that are on.
    static QString playOptions(bool autoplay, bool loop);
    // name + "?t=" + the version of that support file in the site (empty
    // when the site does not list it).
    static QString versionedName(const GenerationStream *stream, const QString &name);
};
