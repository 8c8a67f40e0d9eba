#pragma once

#include "model/sitedata/SiteDataFile.h"

// The shop's print form: "php" gives "tmsrl_market_print_form.php", any other
// format "tmsrl_market_print_form.html".
class MarketPrintFormFile : public SiteDataFile
{
public:
    explicit MarketPrintFormFile(const QString &format);
    ~MarketPrintFormFile() override;

    QString format() const { return m_format; }

    bool build(const PublicationRequest &request, const QString &path) override;

private:
    QString m_format;
};
