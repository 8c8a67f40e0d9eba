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
    // 1: the order script finds the site's private folder by itself and says
    // when the shop has no notification address; a form written before is
    // written and published again.
    int contentVersion() const override { return 1; }

    bool build(const PublicationRequest &request, const QString &path) override;

private:
    QString m_format;
};
