#include "model/sitedata/MarketPrintFormFile.h"

MarketPrintFormFile::MarketPrintFormFile(const QString &format)
    : m_format(format)
{
    setFileName(format == QLatin1String("php") ? QStringLiteral("tmsrl_market_print_form.php")
                                                : QStringLiteral("tmsrl_market_print_form.html"));
}

MarketPrintFormFile::~MarketPrintFormFile() = default;

bool MarketPrintFormFile::build(const PublicationRequest &, const QString &)
{
    // TODO(shop): the print form comes with the shop component
    return false;
}
