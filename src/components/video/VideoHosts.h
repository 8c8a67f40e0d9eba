#pragma once

#include <QString>

// The online video services whose watch-page addresses the video component
// turns into player addresses, in the order they are tried. Each prefix is
// the plain HTTP scheme, the service's host and a path: matching is exact
// text. The same table, read backwards, turns a player address of a pasted
// embed code into its watch page in the site's browser script.
namespace VideoHosts {

inline constexpr const char *youTubeHost = "www.youtube.com";
inline constexpr const char *dailymotionHost = "www.dailymotion.com";
inline constexpr const char *mySpaceHost = "vids.myspace.com";

struct Service
{
    const char *host;
    const char *watchPath;
    const char *playerPath;
};

inline constexpr Service services[] = {
    {youTubeHost, "/watch?v=", "/v/"},
    {dailymotionHost, "/video/", "/swf/"},
    {mySpaceHost, "/index.cfm?fuseaction=vids.individual&videoid=", "/services/media/embed.aspx/m="},
};

inline QString watchPrefix(const Service &service)
{
    return QStringLiteral("http://") + QLatin1String(service.host) + QLatin1String(service.watchPath);
}

inline QString playerPrefix(const Service &service)
{
    return QStringLiteral("http://") + QLatin1String(service.host) + QLatin1String(service.playerPath);
}

} // namespace VideoHosts
