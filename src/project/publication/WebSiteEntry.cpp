/*
 * Closes a site's address with a slash, so that a file name can follow directly; an empty address
 * gives "/".
 */
#include "project/publication/WebSiteEntry.h"

QString WebSiteEntry::addressWithSlash() const
{
    return m_address.endsWith(QLatin1Char('/')) ? m_address : m_address + QLatin1Char('/');
}
