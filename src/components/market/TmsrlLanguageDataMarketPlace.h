#pragma once

#include "core/xml/XmlRecordList.h"
#include "model/component/TmsrlLanguageDataGeneric.h"

#include <QStringList>

class ProjectVisitor;
class TmsrlDataMarketPlace;

// The texts of one product in one language: title, subtitle, description and
// the title and value names of its three options. Joined to the product by
// position only.
class MarketPlaceItemTexts : public XmlMapping
{
public:
    MarketPlaceItemTexts() = default;
    MarketPlaceItemTexts(const MarketPlaceItemTexts &) = default;
    MarketPlaceItemTexts &operator=(const MarketPlaceItemTexts &) = default;

    QString title;
    QString sub_title;
    QString description;
    // Set only on the copies the search-word pass hands out.
    int index = -1;
    QString options_0_title;
    QString options_1_title;
    QString options_2_title;
    QStringList options_0;
    QStringList options_1;
    QStringList options_2;

    QString &optionTitle(int slot);
    QString optionTitle(int slot) const;
    QStringList &optionValues(int slot);
    QStringList optionValues(int slot) const;

    // Value names are stored joined by ";" with empty parts dropped: a ";"
    // inside a name becomes "," and an empty name its "Option r" placeholder
    // before writing, so that the values keep their positions, which the
    // custom prices refer to.
    static QString storableValueName(const QString &name, int row);
    static QStringList storableValueNames(const QStringList &names);

    void map(XmlMappingContext &ctx) override;
    void visit(const QString &languageCode, ProjectVisitor *visitor) const;
};

// A shop's per-language entry: one texts record per product, in product order.
// A list shorter than the products is legal; readers take empty records.
class TmsrlLanguageDataMarketPlace : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(TmsrlLanguageDataMarketPlace)
public:
    TmsrlLanguageDataMarketPlace() = default;

    XmlRecordList<MarketPlaceItemTexts> items;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    void visit(ProjectVisitor *visitor) override;

    MarketPlaceItemTexts itemTextsAt(int index) const;
    QList<MarketPlaceItemTexts> itemTexts() const { return items.records; }

    static QString cartText(const QString &languageCode);
    static QString unavailableText(const QString &languageCode);
};
