/*
 * Connects a form's data to its item on the canvas. A newly added form is filled with sample
 * contents in reload, and each later change arrives in onDataChanged, which updates the item's
 * minimum size and compares the form with its previous XML to decide whether the mail script must
 * be renewed. Painting only reads the data and uses the same frame margin as the minimum size, so
 * the two calculations have to be changed together. Button pictures are kept in a cache between
 * paints.
 */
#include "components/form/TmsrlModuleForm.h"

#include "components/form/TmsrlDataForm.h"
#include "project/core/WebProject.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/NewItemTexts.h"
#include "model/color/ColorPalette.h"

#include <QPainter>

// Null when the component data is missing or is not a form, so callers test the result.
TmsrlDataForm *TmsrlModuleForm::form() const
{
    return dynamic_cast<TmsrlDataForm *>(componentData());
}

// A corner of 5 with a border of 1 gives 6, while a form with neither still gets 5.
int TmsrlModuleForm::frameMargin(const TmsrlDataForm &form)
{
    return std::max(5, form.background().cornerSize() + form.background().borderSize());
}

// Leaves room for what paint draws: the fields with 4 pixels after each, and a button row 25 high.
// With a frame margin of 6, m is 10, so the width is 230 with a reset button and 120 without. The
// 4 extra pixels in m cover the gap of 5 that paint puts above the buttons and leave 3 pixels
// spare in height, so at this size the buttons are still drawn.
QSize TmsrlModuleForm::minimumSizeOf(const TmsrlDataForm &form)
{
    const int m = frameMargin(form) + 4;
    int fields = 0;
    const int count = form.fieldCount();
    for (int i = 0; i < count; ++i)
        fields += form.formItems.at(i).height + 4;
    return QSize(2 * m + (form.hasResetField ? 210 : 100), fields + 25 + 2 * m);
}

QSize TmsrlModuleForm::minimumSize() const
{
    const TmsrlDataForm *f = form();
    return f ? minimumSizeOf(*f) : QSize(1, 1);
}

// The fields are appended and never cleared first, so this expects a form without fields. Texts
// are set for every language in the list, while look, subject and field types are shared by all of
// them.
void TmsrlModuleForm::fillSample(TmsrlDataForm &form, const QStringList &languages, const OpenSite *site)
{
    form.setSize(QSize(390, 300));
    form.fieldBgColor = TmsrlColor(QColor(255, 255, 255, 125));
    form.fieldBorderColor = TmsrlColor(QColor(0, 0, 0, 125));
    form.fieldTextStyle.setFamily(QStringLiteral("Arial"));
    form.fieldTextStyle.setSize(12);
    form.fieldTextStyle.setColor(TmsrlColor(QColor(0x33, 0x33, 0x33)));
    ButtonProperties &buttons = form.formButtonProps;
    buttons.textStyle().setSize(12);
    const QColor white(0xff, 0xff, 0xff);
    buttons.state(ButtonProperties::NormalState).background().color() = TmsrlColor(QColor(0x88, 0x8e, 0xa1));
    buttons.state(ButtonProperties::NormalState).glowColor() = TmsrlColor(QColor(0x57, 0x5f, 0x7d));
    buttons.state(ButtonProperties::NormalState).fontColor() = TmsrlColor(white);
    buttons.state(ButtonProperties::OverState).background().color() = TmsrlColor(QColor(0xeb, 0x80, 0x15));
    buttons.state(ButtonProperties::OverState).glowColor() = TmsrlColor(QColor(0xff, 0xbc, 0x4f));
    buttons.state(ButtonProperties::OverState).fontColor() = TmsrlColor(white);

    BackgroundProperties &bg = form.background();
    bg.setCornerSize(5);
    bg.setBorderSize(1);
    bg.borderColor() = TmsrlColor(QColor(0x74, 0x7c, 0xa1));
    QvGradient &gradient = bg.gradient();
    gradient.has_gradient = true;
    gradient.pt1 = QPointF(0, 25);
    gradient.pt2 = QPointF(0, 100);
    gradient.col1 = TmsrlColor(QColor(0xeb, 0xeb, 0xee));
    gradient.col2 = TmsrlColor(QColor(0xbe, 0xc1, 0xcc));

    for (const QString &language : languages) {
        const QString field = NewItemTexts::text("Sample field %1", language, site);
        const QString choice = NewItemTexts::text("Sample list val %1", language, site);
        QStringList labels;
        QStringList values;
        for (int i = 1; i <= 5; ++i) {
            labels << field.arg(i);
            // Only the fourth entry gets choices, joined by "," as the stored values expect; it
            // belongs to the fourth type in the list below. The other entries stay empty but are
            // still added, so that entry i keeps matching field i.
            values << (i == 4 ? choice.arg(1) + QLatin1Char(',') + choice.arg(2) : QString());
        }
        TmsrlLanguageDataForm *texts = form.languageData(language);
        texts->setLabels(labels);
        texts->setValues(values);
    }

    // One subject for every language of the page (they share one mail
    // script): the site's own, in the language it writes its messages in.
    form.formEmailTitle = NewItemTexts::text("Sample mail title", QString(), site);
    // There are six fields but only five labels: the last field has no entry, and its label is
    // read as an empty text.
    form.nbFormFields = 6;
    for (const int type : {1, 1, 1, 2, 0, 3}) {
        FormFieldProperties field;
        field.type = type;
        if (type == FormFieldProperties::TextArea) {
            field.height = 100;
            field.maxChar = 10000;
        }
        form.formItems.append(field);
    }
    // Comes last because the script holds the subject, fields and labels set above.
    form.refreshPostScript();
}

void TmsrlModuleForm::reload(bool newlyAdded)
{
    // The sample must be in place before the minimum size is taken, since that size depends on the
    // number and height of the fields.
    if (newlyAdded) {
        if (TmsrlDataForm *f = form())
            fillSample(*f, languageCodes(), site());
    }
    // A drag must respect the minimum from the start, not only after a change.
    if (item())
        item()->setMinimumSize(minimumSize());
    TmsrlModuleGeneric::reload(newlyAdded);
}

void TmsrlModuleForm::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    TmsrlDataForm *current = form();
    if (!current)
        return;
    // Done before the early returns below, so the minimum also follows changes that arrive during
    // a resize or without a previous state.
    if (item())
        item()->setMinimumSize(minimumSizeOf(*current));
    // Without a previous state there is nothing to compare with, and during a resize the
    // comparison is skipped.
    if (previous.isEmpty() || (item() && item()->isResizing()))
        return;
    // The previous state arrives as XML text and is loaded into a temporary form, so that both
    // states can be compared field by field. If it cannot be read, the script stays as it is.
    TmsrlDataForm before;
    if (!before.fromXml(previous, QStringLiteral("dump")))
        return;
    // Subject and recipients are compared here, the fields and their labels by sameFieldLayout. A
    // change that touches neither, such as a new colour, leaves the script alone.
    const bool mailChanged = before.formEmailTitle != current->formEmailTitle
                             || before.formEmail != current->formEmail;
    if (mailChanged || !current->sameFieldLayout(before, languageCodes())) {
        current->refreshPostScript();
        // The sheets' next change is made on the working copy: it must carry
        // the renewed script, or that change would bring back the old stamp
        // and the new script would never be published.
        if (auto *copy = dynamic_cast<TmsrlDataForm *>(workingCopy()))
            copy->postScript.copyFrom(&current->postScript);
    }
}

QStringList TmsrlModuleForm::sheetNames() const
{
    return { QStringLiteral("InspectorForm_general"), QStringLiteral("InspectorForm_text_design"),
             QStringLiteral("InspectorForm_but_design"), QStringLiteral("InspectorBackground"),
             QStringLiteral("InspectorGeometry") };
}

QString TmsrlModuleForm::title() const
{
    return tr("Form properties");
}

// Draws from top to bottom with a running cursor: background, one row per field, then the buttons.
// It stops at the first row that would pass the lower edge, and then the buttons are left out too.
void TmsrlModuleForm::paint(QPainter *painter)
{
    const TmsrlDataForm *f = form();
    if (!f)
        return;
    // Painting must not add language entries to the data.
    const TmsrlLanguageDataForm *texts = f->findLanguageData(getCurrentLangCode());
    paintBackground(painter);
    // A language without texts gives empty lists; the rows are still drawn, only without words.
    const QStringList labels = texts ? texts->labels() : QStringList();
    const QStringList defaults = texts ? texts->defaultValues() : QStringList();

    // The item's own geometry comes first; the stored one serves only when there is no item.
    const QSize size = item() ? item()->geometry().size : f->geometry().size;
    const int g = frameMargin(*f);
    const int x = g;
    const int w = size.width() - 2 * g;
    const int h = size.height() - 2 * g;
    int cursor = g;

    QFont font = painter->font();
    const TextStyle &style = f->fieldTextStyle;
    font.setWeight(style.bold() ? QFont::Bold : QFont::Normal);
    font.setItalic(style.italic());
    font.setUnderline(style.underline());
    font.setFamily(TextStyle::parseFontName(style.family()));
    // A pixel size must be greater than zero, so a size below 1 is raised to 1.
    font.setPixelSize(std::max(1, int(style.size())));
    const ColorPalette palette = sitePalette();
    const QColor textColor = style.color().toQColor(palette);
    const QColor cellColor = f->fieldBgColor.toQColor(palette);
    const QColor borderColor = f->fieldBorderColor.toQColor(palette);

    const int count = f->fieldCount();
    for (int i = 0; i < count; ++i) {
        const FormFieldProperties &field = f->formItems.at(i);
        const int fh = field.height;
        if (cursor + fh - 1 > size.height())
            return;
        const QRect row(x, cursor, w, fh);
        const bool split = field.type == FormFieldProperties::EditText || field.type == FormFieldProperties::List;
        // The label takes half the row, rounded down, and the value cell gets the rest, so no
        // pixel is lost: a width of 379 gives 189 and 190.
        const int labelWidth = split ? (w * 50) / 100 : w;
        const QRect labelCell(x, cursor, labelWidth, fh);
        const QRect valueCell(x + labelWidth, cursor, w - labelWidth, fh);
        painter->fillRect(labelCell, cellColor.isValid() ? cellColor : QColor(Qt::transparent));

        painter->setPen(textColor);
        painter->setFont(font);
        const Qt::Alignment align = field.type == FormFieldProperties::Label
                                        ? Qt::AlignCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter;
        // Stays null for field types without a white input area, and the default text is then not
        // drawn.
        QRect input;
        if (field.type == FormFieldProperties::EditText)
            input = valueCell;
        else if (field.type == FormFieldProperties::TextArea)
            input = row;
        if (!input.isNull()) {
            input.adjust(2, 2, -2, -2);
            painter->fillRect(input, Qt::white);
            painter->drawText(input, int(align), TmsrlLanguageDataForm::entry(defaults, i));
        }
        painter->setRenderHint(QPainter::Antialiasing, true);
        // Drawn after the input because in a text area both cover the whole row, and the white
        // fill would hide the label.
        painter->drawText(labelCell.adjusted(5, 0, -5, 0), int(align), TmsrlLanguageDataForm::entry(labels, i));
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(borderColor.isValid() ? borderColor : QColor(Qt::transparent));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(row);
        cursor += fh + 4;
    }

    // The buttons, when every field was drawn and they fit inside the frame.
    const int top = cursor + 5;
    // The pair is 210 wide: two buttons of 100 and a gap of 10. A form 390 wide with a margin of 6
    // has w = 378, so reset starts at 6 + 84 = 90 and submit at 200. Without reset, submit is
    // centred alone at 6 + 139 = 145.
    const int resetLeft = x + int((w - 210) * 0.5);
    const int submitLeft = f->hasResetField ? resetLeft + 110 : x + int((w - 100) * 0.5);
    const int leftmost = f->hasResetField ? resetLeft : submitLeft;
    // At least one free pixel is required on the left, so with a reset button w must be 212 or
    // more: 211 gives an offset of 0 after rounding down.
    if (leftmost <= x || top + 25 > g + h)
        return;
    const QString language = getEffectiveLangCode();
    const ButtonProperties &buttonStyle = f->formButtonProps;
    ButtonPictureCache::Key key;
    key.look = ButtonPictureCache::lookOf(buttonStyle, palette);
    key.state = ButtonProperties::NormalState;
    key.size = QSize(100, 25);
    key.rotation = f->geometry().rot;
    // The shadow is left out while the item is being resized. The flag is part of the key, as the
    // picture differs with it.
    key.withShadow = buttonStyle.hasShadow() && !(item() && item()->isResizing());
    // Both buttons share one key and differ only in the label, which is set just before the
    // lookup. The inner function makes the picture from that same key, so the image matches what
    // it is looked up by.
    const auto button = [&](const QString &label) -> const ButtonPictureCache::Picture & {
        key.label = label;
        return m_buttonPictures.picture(key, [&] {
            ButtonPictureCache::Picture made;
            made.image = buttonStyle.stateImage(key.state, key.size, key.label, QImage(), QImage(), palette);
            if (key.withShadow && !made.image.isNull())
                made.shadowPlace = makeShadow(QRect(QPoint(0, 0), key.size), made.image, made.shadow);
            return made;
        });
    };
    // Shadows first, under both buttons.
    const ButtonPictureCache::Picture submit = button(TmsrlDataForm::submitLabel(language));
    // Both pictures are held as copies, so the first does not depend on what the second lookup
    // does to the cache. Without a reset field the picture is empty, and the null checks below
    // skip it.
    const ButtonPictureCache::Picture reset =
        f->hasResetField ? button(TmsrlDataForm::resetLabel(language)) : ButtonPictureCache::Picture();
    for (const auto &[picture, left] : {std::pair{&submit, submitLeft}, std::pair{&reset, resetLeft}}) {
        if (!picture->shadow.isNull())
            painter->drawImage(picture->shadowPlace.translated(left, top), picture->shadow);
    }
    if (!reset.image.isNull())
        painter->drawImage(QRect(QPoint(resetLeft, top), key.size), reset.image);
    if (!submit.image.isNull())
        painter->drawImage(QRect(QPoint(submitLeft, top), key.size), submit.image);
}

#include "moc_TmsrlModuleForm.cpp"
