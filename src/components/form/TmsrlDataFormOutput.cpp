// The form's part of a generated page: its record in the page data and its
// HTML version with the calls of the site's form script.

#include "components/form/TmsrlDataForm.h"

#include "components/form/FormMailScript.h"
#include "generation/sitefiles/ServerScriptValues.h"

#include "core/general/ColorText.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "model/color/ColorPalette.h"
#include "model/generation/GenerationStream.h"
#include "model/link/HyperLink.h"
#include "model/generation/PublishedLanguage.h"

namespace {

// A CSS length needs its unit, so 25 becomes "25px".
QString formPx(int value)
{
    return QString::number(value) + QStringLiteral("px");
}

// The script, and the recipients it reads from the site's private folder
// (and the labels, on a protected page).
void buildPostScript(GenerationStream *stream, TmsrlDataForm &form)
{
    // The script is built first, then its values are stored under the script's own file name, the
    // same name both writers give the page as the target of the post.
    form.postScript.build(stream, &form);
    QList<QPair<QString, QString>> values = formMailScriptValues(form);
    // The labels follow the published language of the component, the same choice the writers make
    // for the field texts, so script and page agree on the wording.
    if (stream->isPasswordProtected())
        values += formMailScriptLabels(form, PublishedLanguage::ofComponent(form, stream));
    // With no values to store, no values file is requested for this script.
    if (!values.isEmpty())
        ServerScriptValues::write(stream, form.postScript.fileName(), values);
}

} // namespace

// Writes the form's record in the page data: header, background, styles, button texts, then one
// numbered entry for each field in use. The script is built before the isEnabled() test, so a
// disabled stream still gets its script and header call, but none of the form's own values.
void TmsrlDataForm::writeDataXml(GenerationStream *stream, int z)
{
    buildPostScript(stream, *this);
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompFormData"));
    if (!stream->isEnabled())
        return;
    writeDataXmlBackground(stream);
    stream->writeString(QStringLiteral("form_field_text_style"), fieldTextStyle.toDescription());
    // Written from a copy: the build may run in the publisher's thread and
    // must leave the page's data as it is.
    TextStyle editStyle = fieldEditTextStyle;
    // The fixed traits are applied again because the members are public and may have been changed
    // since the last mapping or copy.
    normaliseEditStyle(editStyle);
    editStyle.setAlign(-1);
    stream->writeString(QStringLiteral("form_field_edit_text_style"), editStyle.toDescription());
    stream->writeColor(QStringLiteral("form_field_bg_color"), fieldBgColor);
    stream->writeColor(QStringLiteral("form_field_border_color"), fieldBorderColor);
    stream->writeBool(QStringLiteral("form_email_is_empty"), formEmail.isEmpty());
    stream->writeBool(QStringLiteral("form_is_special_fai"), false);
    // The button texts come from the stream's message language, while the field texts below come
    // from the component's published language. The two are asked for separately and need not be
    // the same.
    stream->writeString(QStringLiteral("form_button_submit_label"), submitLabel(stream->messageLanguage()));
    stream->writeString(QStringLiteral("form_button_reset_label"), resetLabel(stream->messageLanguage()));
    stream->writeBool(QStringLiteral("has_reset_field"), hasResetField);
    stream->writeString(QStringLiteral("post_url"), postScript.fileName());
    formButtonProps.toDataXml(stream, QStringLiteral("form_button_props"), false);

    // A language without an entry gives null, and the three lists then stay empty. The fields are
    // still written, so texts are fetched through entry() with an index the lists may not reach.
    const TmsrlLanguageDataForm *texts = findLanguageData(PublishedLanguage::ofComponent(*this, stream));
    const QStringList labels = texts ? texts->labels() : QStringList();
    const QStringList defaults = texts ? texts->defaultValues() : QStringList();
    const QStringList values = texts ? texts->values() : QStringList();
    // fieldCount() is the smaller of the stored count and the number of records, which keeps at(i)
    // in range. With a count of 5 and 3 records, 3 fields are written.
    const int count = fieldCount();
    for (int i = 0; i < count; ++i) {
        formItems.at(i).writeDataXml(stream, QStringLiteral("field_") + QString::number(i),
                                     TmsrlLanguageDataForm::entry(labels, i),
                                     TmsrlLanguageDataForm::entry(values, i),
                                     TmsrlLanguageDataForm::entry(defaults, i));
    }
    writeDataXmlFooter(stream);
}

// Writes the form as absolutely positioned HTML and, alongside it, a script description of the
// painted cells. One pass over the fields fills both html and cells from the same running y, so a
// change to the row geometry has to reach both. The buttons follow below the last row, and the
// load script receives the finished cells at the end.
void TmsrlDataForm::writeHtml(GenerationStream *stream, int z)
{
    buildPostScript(stream, *this);
    if (!stream->isEnabled())
        return;
    writeHtmlHeader(stream, z, false);

    const TmsrlLanguageDataForm *texts = findLanguageData(PublishedLanguage::ofComponent(*this, stream));
    const QStringList labels = texts ? texts->labels() : QStringList();
    const QStringList defaults = texts ? texts->defaultValues() : QStringList();
    const QStringList values = texts ? texts->values() : QStringList();
    const int count = fieldCount();
    const QString formId = htmlId() + QStringLiteral("-form");

    const int w = geometry().size.width();
    const int h = geometry().size.height();
    // The margin keeps the fields clear of rounded corners and border, with a minimum of 5. A
    // corner of 8 and a border of 2 give 10.
    const int m = std::max(5, background().cornerSize() + background().borderSize());
    const int s = background().hasShadow() ? 6 : 0;
    // A form 390 wide with a margin of 5 gives 390 - 1 - 10 = 379. The shadow does not narrow the
    // fields; it only shifts them through x0.
    const int fieldWidth = w - 1 - 2 * m;
    const int x0 = m + s;

    HyperLink action;
    // The third argument is written without quotes, so the page script receives a real boolean:
    // true only when a mail address is set.
    action.setSiteScript(QStringLiteral("javascript:PV_form_action('%1','%2',%3)")
                              .arg(formId, postScript.fileName(),
                                   hasEmail() ? QStringLiteral("true") : QStringLiteral("false")));
    // The site's theme colours, handed to every colour written.
    const ColorPalette &palette = stream->palette();
    // This opens an object literal that stays unfinished during the loop: each field adds one
    // cell, and the closing "]}" follows after it.
    QString cells = QStringLiteral("{x:%1,w:%2,%3,%4,cells:[")
                        .arg(QString::number(m + s), QString::number(fieldWidth),
                             jsColorMember(QStringLiteral("bg"), fieldBgColor.toQColor(palette)),
                             jsColorMember(QStringLiteral("border"), fieldBorderColor.toQColor(palette)));
    const QColor inputColor = fieldEditTextStyle.color().toQColor(palette);
    // Black and invalid colours add no style at all. rgb() leaves transparency out, so a
    // translucent black counts as black too.
    const QString colour = inputColor.isValid() && inputColor.rgb() != QColor(Qt::black).rgb()
                               ? QStringLiteral("color:#") + colorToString(inputColor) + QLatin1Char(';')
                               : QString();

    // The label style sits on the form element, from which the label boxes inherit it.
    QString html = QStringLiteral("<form id=\"") + formId + QStringLiteral("\" ACTION=\"")
                   + action.htmlUrl(stream, stream->project()) + QStringLiteral("\" style=\"")
                   + fieldTextStyle.toCss(palette) + QStringLiteral("\">");
    // The box grows by the shadow on both sides, so that its hidden overflow does not cut the
    // shadow off: 390 becomes 402 with a shadow of 6.
    html += QStringLiteral("<div style=\"position:absolute;overflow:hidden;left:0px;top:0px;width:%1;height:%2;\" >")
                .arg(formPx(w + 2 * s), formPx(h + 2 * s));
    // The opening tags must reach the stream before the background is written to it, or the
    // background would land outside the form's box.
    stream->appendHtml(html);
    writeCanvasBackground(stream, rect(), false, HyperLink());

    // What was already appended is dropped here; otherwise the opening tags would be written a
    // second time with the fields.
    html.clear();
    int y = m + s;
    for (int i = 0; i < count; ++i) {
        const FormFieldProperties &field = formItems.at(i);
        const int fh = field.height;
        const QString label = htmlEntities(TmsrlLanguageDataForm::entry(labels, i));
        const QString defaultValue = htmlEntities(TmsrlLanguageDataForm::entry(defaults, i).trimmed());
        const QString choices = htmlEntities(TmsrlLanguageDataForm::entry(values, i));
        // The mandatory flag reaches the HTML only through this suffix: the third field, when
        // mandatory, is named "field2_mandatory".
        const QString name = QStringLiteral("field") + QString::number(i)
                             + (field.isMandatory ? QStringLiteral("_mandatory") : QString());
        const bool split = field.type == FormFieldProperties::EditText || field.type == FormFieldProperties::List;
        // Inputs and lists share the row with their label. Integer division leaves the odd pixel
        // to the label: of 379, 189 is taken off and a is 190. The other types use the full width.
        const int a = split ? fieldWidth - (fieldWidth * 50) / 100 : fieldWidth;
        if (i > 0)
            cells += QLatin1Char(',');
        // All texts go in through a single arg() call, so a "%1" typed into a label is not taken
        // for a placeholder. The line height equals the box height, which centres a one-line label
        // vertically.
        const QString labelBox =
            QStringLiteral("<div style=\"position:absolute;overflow:hidden;padding-left:4px;left:%1;top:%2;"
                           "width:%3;height:%4;line-height:%4;\" >%5</div>")
                .arg(formPx(x0), formPx(y), formPx(a), formPx(fh + 1), label);
        int cellWidth = 0;
        switch (field.type) {
        case FormFieldProperties::Label:
            html += QStringLiteral("<div style=\"position:absolute;overflow:hidden;left:%1;top:%2;width:%3;"
                                   "height:%4;line-height:%4;text-align:center;\" >%5</div>")
                        .arg(formPx(x0), formPx(y), formPx(fieldWidth), formPx(fh + 1), label);
            cellWidth = fieldWidth;
            break;
        case FormFieldProperties::EditText:
            html += labelBox
                    + QStringLiteral("<div style=\"position:absolute;overflow:hidden;left:%1;top:%2;height:%3;\" >"
                                     "<input name=\"%4\" maxlength=\"%5\" style=\"%6width:%7;\" type=text "
                                     "value=\"%8\"></div>")
                          .arg(formPx(x0 + a), formPx(y), formPx(fh), name, QString::number(field.maxChar),
                               colour, formPx(a - 10), defaultValue);
            // The cell ends 3 pixels before the input, which starts at x0 + a: 187 wide where a is
            // 190.
            cellWidth = a - 3;
            break;
        case FormFieldProperties::List: {
            html += labelBox
                    + QStringLiteral("<div style=\"position:absolute;overflow:hidden;left:%1;top:%2;padding:2px;\" >"
                                     "<select name=\"%3\" >")
                          .arg(formPx(x0 + a), formPx(y), name);
            // Without a default value the list opens on an entry with an empty value, instead of
            // the browser preselecting the first real choice.
            if (defaultValue.isEmpty())
                html += QStringLiteral("<option value='' >...</option>");
            // Empty parts are kept, so "a,,b" gives three options, and an empty text still gives
            // one empty option.
            for (const QString &choice : choices.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
                html += QStringLiteral("<option value=\"%1\"%2>%1</option>")
                            .arg(choice, choice == defaultValue ? QStringLiteral(" selected") : QString());
            }
            html += QStringLiteral("</select></div>");
            cellWidth = a - 3;
            break;
        }
        // The braces are needed: caption is initialised inside this case, and C++ does not allow
        // the jump to default to pass over that.
        case FormFieldProperties::TextArea: {
            // The area fills its whole row, its caption painted inside it as
            // the editor shows it: the caption names it and shows until the
            // visitor types.
            const QString caption = label.trimmed().isEmpty()
                                        ? QString()
                                        : QStringLiteral(" aria-label=\"%1\" placeholder=\"%1\"").arg(label);
            html += QStringLiteral("<div style=\"position:absolute;overflow:hidden;left:%1;top:%2;width:%3;"
                                   "height:%4;text-align:center;padding:2px;\" ><textarea rows=1 cols=1 "
                                   "name=\"%5\"%10 onFocus=\"this.focused=true;\"onBlur=\"this.focused=false;\" "
                                   "style='width:%6;height:%7;%8'>%9</textarea></div>")
                        .arg(formPx(x0), formPx(y), formPx(fieldWidth), formPx(fh + 1), name,
                             formPx(fieldWidth - 12), formPx(fh - 12), colour, defaultValue, caption);
            cellWidth = fieldWidth;
            break;
        }
        // A type not handled above draws nothing and gets a cell of width 0, yet it still takes up
        // its row, so the cells keep matching the field numbers.
        default:
            break;
        }
        // A cell is one pixel taller than its field and the next row starts 4 further down, which
        // leaves a gap of 3. With a height of 25, a row at 5 gives h 26 and the next row starts at
        // 34.
        cells += QStringLiteral("{y:%1,w:%2,h:%3}").arg(y).arg(cellWidth).arg(fh + 1);
        y += fh + 4;
    }
    cells += QStringLiteral("]}");

    const int shadowShift = formButtonProps.hasShadow() ? 6 : 0;
    // The buttons are centred as a block: two of 100 with a gap of 10 make 210, a single one 100.
    // In a field width of 379 with x0 at 5, the pair starts at 5 + 84 = 89. A button shadow moves
    // the box 6 left and up, in step with top below.
    int left = x0 + (fieldWidth - (hasResetField ? 210 : 100)) / 2 - shadowShift;
    const int top = y + 5 - shadowShift;
    const QRect buttonRect(0, 0, 100, 25);
    // arg() returns a new string, so this template stays unfilled and serves both buttons.
    const QString buttonBox =
        QStringLiteral("<div style=\"position:absolute;cursor:pointer;left:%1;top:%2;width:100px;height:25px;\" >");
    stream->appendHtml(html);
    const QString reset = resetLabel(stream->messageLanguage());
    const QString submit = submitLabel(stream->messageLanguage());
    if (hasResetField) {
        stream->appendHtml(buttonBox.arg(formPx(left), formPx(top)));
        HyperLink link;
        link.setSiteScript(QStringLiteral("javascript:PV_form_reset('%1')").arg(formId));
        formButtonProps.toHtml(stream, QStringLiteral("button1-") + unid(), buttonRect, 0, reset, link, QString(),
                               false);
        stream->appendHtml(QStringLiteral("</div>"));
        // The submit button moves one button width and the gap to the right. Without a reset
        // button it keeps the centred position.
        left += 110;
    }
    stream->appendHtml(buttonBox.arg(formPx(left), formPx(top)));
    HyperLink link;
    link.setSiteScript(QStringLiteral("javascript:PV_form_submit('%1')").arg(formId));
    formButtonProps.toHtml(stream, QStringLiteral("button2-") + unid(), buttonRect, 0, submit, link, QString(),
                           false);
    // This closes the submit button's box, the clipping box opened before the background, and the
    // form, in that order.
    stream->appendHtml(QStringLiteral("</div></div></form>"));

    // The form is declared under the plain HTML id, whereas the action, reset and submit calls
    // receive formId with its "-form" ending.
    stream->loadScript() += QStringLiteral("PV_addFormDeclaration(\"") + htmlId() + QStringLiteral("\")\n");
    // The cells are complete only now, after the loop. They join the canvas arguments in one call
    // that runs from the page's load script.
    stream->loadScript() += QStringLiteral("PV_form_bg(") + canvasArguments(stream, rect()) + QLatin1Char(',')
                            + cells + QStringLiteral(")\n");
    writeHtmlFooter(stream);
}
