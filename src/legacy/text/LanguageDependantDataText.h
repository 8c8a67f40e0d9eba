#pragma once

#include "model/language/LanguageDependantData.h"

// The text of one language of a text component of the previous page format:
// HTML. Its point sizes are normalised whenever the record is read or written
// (see LegacyFontSizes), so that the text the conversion lays out never holds
// a size Qt's CSS parser cannot read.
class LanguageDependantDataText : public LanguageDependantData
{
    XML_MAPPING_CLASS(LanguageDependantDataText)
public:
    LanguageDependantDataText() = default;
    LanguageDependantDataText(const LanguageDependantDataText &) = default;
    LanguageDependantDataText &operator=(const LanguageDependantDataText &) = default;

    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    // Every "font-size:<n>pt;" with n written in two significant digits
    // (whole numbers from 100 up).
    static QString normalizePointSizes(const QString &text);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    bool isEmpty() const override { return false; }
    int differsFrom(const LanguageDependantData *) const override { return -1; }
    void visit(ProjectVisitor *) override {}

private:
    QString m_text;
};
