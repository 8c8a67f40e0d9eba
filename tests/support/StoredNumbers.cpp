/*
 * Writes objects to text while noting their number fields, then reads or replaces those numbers in
 * the text itself, so that values the object would not hold can still be stored. written() yields
 * the text and the fields, whose offsets are valid for that text only; valueAt() and substituted()
 * find an attribute from such an offset. writePageOfExtremes() joins these steps for a whole page
 * and overwrites the page's saved file with the result.
 */
#include "StoredNumbers.h"

#include "EveryKindCanvas.h"
#include "EveryKindComponents.h"

#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "core/xml/XmlMapping.h"
#include "project/core/WebPageData.h"

#include <QFile>

namespace StoredNumbers {

// The scope has to be open before writeTo(), as the fields are noted while the text grows.
Subject written(XmlMapping &object, const QString &label, const QString &tag)
{
    Subject subject;
    subject.label = label;
    subject.className = object.className();
    subject.tag = tag;
    XmlMappingContext ctx;
    ctx.openString(&subject.text, false);
    const XmlNumberFields::Scope scope(&subject.fields, &subject.text);
    object.writeTo(ctx, tag);
    return subject;
}

QString valueAt(const QString &text, const NumberField &field)
{
    // The leading space keeps a short name from matching the end of a longer one: " x=" is not
    // found in " max=".
    const QString key = QLatin1Char(' ') + field.attribute + QStringLiteral("=\"");
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), field.offset);
    const qsizetype at = text.indexOf(key, field.offset);
    // An attribute found only on a later line belongs to another element, so the result is a null
    // string.
    if (at < 0 || (lineEnd >= 0 && at > lineEnd))
        return QString();
    const qsizetype from = at + key.size();
    return text.mid(from, text.indexOf(QLatin1Char('"'), from) - from);
}

// The attribute must exist at or after the field's offset, as no search result is checked here.
// Escaping keeps a quote in the value from ending the attribute early. Replacing "12" by "12345"
// moves all later text by 3 characters.
QString substituted(const QString &text, const NumberField &field, const QString &value)
{
    const QString key = QLatin1Char(' ') + field.attribute + QStringLiteral("=\"");
    const qsizetype from = text.indexOf(key, field.offset) + key.size();
    const qsizetype to = text.indexOf(QLatin1Char('"'), from);
    QString out = text;
    out.replace(from, to - from, value.toHtmlEscaped());
    return out;
}

ExtremePage writePageOfExtremes(WebProject &project, const QString &id, const QString &stored,
                                qsizetype textLength)
{
    ExtremePage result;
    Subject page;
    QString path;
    {
        WebPageData made(&project, id);
        made.multilanguageSupport().setEnabled(true);
        EveryKindComponents::addTo(&made, int(EveryKindComponents::kinds().size()),
                                   QLatin1String(EveryKindCanvas::photo), QLatin1String(EveryKindCanvas::secondPage),
                                   {QStringLiteral("en"), QStringLiteral("fr")});
        if (textLength > 0) {
            QString words;
            // The longest word, "harbour999 ", has 11 characters, so the loop passes the wanted
            // length by at most 10, within the spare 16.
            words.reserve(textLength + 16);
            for (int n = 0; words.size() < textLength; ++n)
                words += QStringLiteral("harbour%1 ").arg(n % 1000);
            words.truncate(textLength);
            for (TmsrlDataGeneric *component : made.components()) {
                if (auto *text = dynamic_cast<TmsrlDataText *>(component))
                    text->languageData(QStringLiteral("en"), true)->setText(words);
            }
        }
        if (!made.save())
            return result;
        path = made.filePath();
        page = written(made, QStringLiteral("page"), made.rootTag());
    }
    // From the last field up, so that the offsets before it stay true.
    QString text = page.text;
    bool isNumber = false;
    const double value = stored.toDouble(&isNumber);
    // A null text skips the loop; an empty but non-null one is substituted like any other.
    for (qsizetype i = stored.isNull() ? -1 : page.fields.size() - 1; i >= 0; --i) {
        const NumberField &field = page.fields.at(i);
        text = substituted(text, field, stored);
        result.outOfRange += !isNumber || value < field.min || value > field.max;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return result;
    if (file.write(XmlMappingContext::xmlHeader().toUtf8() + '\n' + text.toUtf8()) < 0)
        return result;
    // Set only after the write, so every earlier return leaves the path empty.
    result.path = path;
    return result;
}

} // namespace StoredNumbers
