#pragma once

#include <QString>
#include <QStringList>

// The online video services whose watch-page addresses the video component
// turns into player addresses, in the order they are tried. Each prefix is
// the plain HTTP scheme, the service's host and a path: matching is exact
// text. The same table, read backwards, turns a player address of a pasted
// embed code into its watch page in the site's browser script.
//
// The addresses the services give today are https ones, also without "www."
// and in a short form ("https://youtu.be/<id>"); these become the service's
// https embedding frame where it has one.
namespace VideoHosts {

inline constexpr const char *youTubeHost = "www.youtube.com";
inline constexpr const char *dailymotionHost = "www.dailymotion.com";
inline constexpr const char *mySpaceHost = "vids.myspace.com";

struct Service
{
    const char *host;
    const char *watchPath;
    const char *playerPath;
    // Other hosts of the same watch path ("youtube.com", "m.youtube.com").
    const char *otherHosts[2];
    // The short form's prefix after "https://" ("youtu.be/"), or null.
    const char *shortPrefix;
    // The https embedding frame's address before the id, or null.
    const char *embedPrefix;
};

inline constexpr Service services[] = {
    {youTubeHost, "/watch?v=", "/v/", {"youtube.com", "m.youtube.com"}, "youtu.be/",
     "https://www.youtube.com/embed/"},
    {dailymotionHost, "/video/", "/swf/", {"dailymotion.com", nullptr}, "dai.ly/",
     "https://www.dailymotion.com/embed/video/"},
    {mySpaceHost, "/index.cfm?fuseaction=vids.individual&videoid=", "/services/media/embed.aspx/m=",
     {nullptr, nullptr}, nullptr, nullptr},
};

inline QString watchPrefix(const Service &service)
{
    return QStringLiteral("http://") + QLatin1String(service.host) + QLatin1String(service.watchPath);
}

// The https watch-page prefixes of a service, its short form included.
inline QStringList secureWatchPrefixes(const Service &service)
{
    const QString path = QLatin1String(service.watchPath);
    QStringList prefixes{QStringLiteral("https://") + QLatin1String(service.host) + path};
    for (const char *host : service.otherHosts) {
        if (host) {
            prefixes << QStringLiteral("https://") + QLatin1String(host) + path
                     << QStringLiteral("http://") + QLatin1String(host) + path;
        }
    }
    if (service.shortPrefix) {
        prefixes << QStringLiteral("https://") + QLatin1String(service.shortPrefix)
                 << QStringLiteral("http://") + QLatin1String(service.shortPrefix);
    }
    return prefixes;
}

inline QString playerPrefix(const Service &service)
{
    return QStringLiteral("http://") + QLatin1String(service.host) + QLatin1String(service.playerPath);
}

} // namespace VideoHosts
