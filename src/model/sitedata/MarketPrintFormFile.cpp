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
    // The site build writes the print form itself: it needs the
    // installation's templates and the shop settings, above this floor.
    return false;
}
