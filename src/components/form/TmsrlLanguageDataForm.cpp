/*
 * Keeps a form's texts for one language and passes them on to whatever walks through the project.
 * Storage runs through map, which handles reading and writing with the same calls and packs each
 * list into a single text. A visitor reaches the texts through visit, which looks up the owning
 * form and, depending on the visitor's kind, supplies glyphs for fonts or words for the search
 * index.
 */
#include "components/form/TmsrlLanguageDataForm.h"

#include "components/form/TmsrlDataForm.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/text/TextStyle.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataForm);

namespace {

// Bold and italic are passed by address, so the font name parser can change them while it reduces
// the family to a plain name. The collector therefore gets the flags as they stand after parsing,
// with the family in lower case. Line feeds are removed because they need no glyph.
void addFormGlyphs(GlyphCollector *collector, const QString &text, const TextStyle &style)
{
    bool bold = style.bold();
    bool italic = style.italic();
    const QString family = TextStyle::parseFontName(style.family(), &bold, &italic).toLower();
    QString glyphs = text;
    glyphs.remove(QLatin1Char('\n'));
    collector->add(family, bold, italic, glyphs);
}

} // namespace

QStringList TmsrlLanguageDataForm::cleaned(const QStringList &list)
{
    QStringList out;
    out.reserve(list.size());
    // Each entry is taken by value, so the caller's list stays as it was.
    for (QString entry : list) {
        entry.remove(QLatin1Char('\n'));
        entry.replace(QLatin1Char(';'), QLatin1Char(','));
        out.append(entry);
    }
    return out;
}

// The list "Name", "", "Mail" is written as "Name;;Mail" and comes back as three entries. An empty
// list is written as an empty text, which splits into one empty entry, not into none.
void TmsrlLanguageDataForm::mapJoinedList(XmlMappingContext &ctx, const QString &name, QStringList &list)
{
    if (ctx.isWriting()) {
        QString joined = list.join(QLatin1Char(';'));
        mapString(ctx, name, joined);
        return;
    }
    QString joined;
    mapString(ctx, name, joined);
    list = joined.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

void TmsrlLanguageDataForm::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    mapJoinedList(ctx, QStringLiteral("labels"), m_labels);
    mapJoinedList(ctx, QStringLiteral("default_vals"), m_defaultValues);
    mapJoinedList(ctx, QStringLiteral("vals"), m_values);
}

void TmsrlLanguageDataForm::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    const auto *form = dynamic_cast<const TmsrlDataForm *>(visitor->component());
    // The field and button styles belong to the form, so without a form as the visited component
    // there is nothing to collect.
    if (!form)
        return;
    const QString language = effectiveLangCode(visitor->project());
    if (visitor->kind() == ProjectVisitor::CollectFonts && visitor->glyphs()) {
        if (!form->useTextVector())
            return;
        for (const QString &label : m_labels)
            addFormGlyphs(visitor->glyphs(), label, form->fieldTextStyle);
        const TextStyle &buttonStyle = form->buttonTextStyle();
        addFormGlyphs(visitor->glyphs(), TmsrlDataForm::submitLabel(language), buttonStyle);
        addFormGlyphs(visitor->glyphs(), TmsrlDataForm::resetLabel(language), buttonStyle);
    } else if (visitor->kind() == ProjectVisitor::CollectSearchIndex && visitor->searchWords()) {
        for (const QString &label : m_labels) {
            SearchWords::addText(visitor->searchWords(), lang(), TmsrlDataForm::submitLabel(language),
                                 QString(), 3);
            SearchWords::addText(visitor->searchWords(), lang(), TmsrlDataForm::resetLabel(language),
                                 QString(), 3);
            SearchWords::addText(visitor->searchWords(), lang(), label, QString(), 3);
        }
    }
}
