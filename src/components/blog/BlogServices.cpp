/*
 * Holds the two callbacks through which the blog dialogs reach the main window's site and the
 * credentials dialog. Both start empty, and callers get an empty site or a refusal until the
 * setters have run.
 */
#include "components/blog/BlogServices.h"

#include <QDebug>

namespace {

BlogServices::SiteSource &blogSiteSource()
{
    // Created on first use, so a setter may be called even during static initialization.
    static BlogServices::SiteSource source;
    return source;
}

BlogServices::Authenticator &blogAuthenticator()
{
    static BlogServices::Authenticator authenticator;
    return authenticator;
}

} // namespace

namespace BlogServices {

void setSiteSource(SiteSource source)
{
    blogSiteSource() = std::move(source);
}

CurrentSite siteOf(const QWidget *asker)
{
    return blogSiteSource() ? blogSiteSource()(asker) : CurrentSite();
}

void setAuthenticator(Authenticator authenticator)
{
    blogAuthenticator() = std::move(authenticator);
}

bool installed()
{
    return blogSiteSource() && blogAuthenticator();
}

bool authenticate(QWidget *parent, const QUrl &url, const QString &login)
{
    if (!blogAuthenticator()) {
        qDebug() << "BlogServices: no credentials dialog installed";
        return false;
    }
    return blogAuthenticator()(parent, url, login);
}

} // namespace BlogServices
