#include "legacy/media/LegacyMediaAddress.h"

#include "core/xml/XmlMapping.h"
#include "model/link/HyperLink.h"
#include "model/site/OpenSite.h"

QString legacyMediaAddress(const HyperLink &link)
{
    QString address;
    if (link.isWebLink())
        address = link.url();
    else if (link.isFileLink())
        address = OpenSite::dataFilesFolderName() + QLatin1Char('/') + link.url();
    // Escapes & < > " ' (and line breaks as references): safe inside either quote.
    return XmlMapping::escapeXml(address);
}
