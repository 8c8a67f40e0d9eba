/*
 * Answers page queries from the stored id alone, with fixed replies for the rest and no site
 * behind it, so code that calls site() must accept null.
 */
#pragma once

#include "model/site/SitePage.h"

// A page that only has an id, for placing a shop on a page in tests.
class MarketTestPage : public SitePage
{
public:
    explicit MarketTestPage(const QString &id) : m_id(id) {}
    QString id() const override { return m_id; }
    OpenSite *site() const override { return nullptr; }
    bool isTemplate() const override { return m_id.endsWith(QStringLiteral(".wtml")); }
    bool isMultilanguage() const override { return false; }
    bool isPasswordProtected() const override { return false; }
    bool isUnderConstruction(const GenerationStream *) const override { return false; }
    // The suffix is added to the whole id, so "shop.wtml" publishes as "shop.wtml.html".
    QString publishedHtmlFileName(const QString &) const override { return m_id + QStringLiteral(".html"); }
    QString publishedFlashFileName(const QString &) const override { return m_id + QStringLiteral(".swf"); }
    void visit(ProjectVisitor *) override {}

private:
    QString m_id;
};
