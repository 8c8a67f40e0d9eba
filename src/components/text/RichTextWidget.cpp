/*
 * Formats the text of a QTextEdit from a small panel of buttons and combos, and keeps that panel
 * in step with the text. User actions run slots that change the edit and then give it back the
 * focus; the edit's own signals run the other way and refresh the controls through
 * syncFormatControls(), with signals blocked so that showing a format does not apply it. The last
 * chosen family, size and colour are static and so shared by all panels. Links are edited through
 * a chooser function installed from outside, which must be set before a link can be created or
 * modified.
 */
#include "components/text/RichTextWidget.h"

#include "core/locale/Translators.h"
#include "model/link/HyperLink.h"
#include "project/settings/ApplicationSettings.h"
#include "model/color/ColorPalette.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/colors/WidgetPalette.h"
#include "widgets/styled/WidgetUtils.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>

// These three outlive a panel: textFamily(), textSize() and setTextColor() write them, and the
// next panel built starts from them. A size of -1 means none has been chosen yet.
QString RichTextWidget::defaultFamily = QStringLiteral("Verdana");
double RichTextWidget::defaultPointSize = -1;
QColor RichTextWidget::lastColor = QColor(0, 0, 0, 255);

namespace {

// A static inside the function is built on first use. RichTextLinkDialog.cpp installs its chooser
// during static initialisation, when a plain global here might not have been constructed yet.
RichTextWidget::LinkChooser &richTextLinkChooser()
{
    static RichTextWidget::LinkChooser chooser;
    return chooser;
}

const char *const richTextCompactStyle = "*{font-size:11px;font-weight:normal}";

} // namespace

// Replaces the chooser for all panels at once. An empty function uninstalls it, after which
// hasLinkChooser() is false and editHyperlink() only logs a warning.
void RichTextWidget::setLinkChooser(LinkChooser chooser)
{
    richTextLinkChooser() = std::move(chooser);
}

bool RichTextWidget::hasLinkChooser()
{
    return bool(richTextLinkChooser());
}

// Puts back the starting values of the shared statics; the installed chooser stays, and panels
// already open are not updated.
void RichTextWidget::resetSharedValues()
{
    defaultFamily = QStringLiteral("Verdana");
    defaultPointSize = -1;
    lastColor = QColor(0, 0, 0, 255);
}

// Creates the controls at fixed positions but gives them no behaviour; the constructor attaches
// actions to the buttons afterwards by their index in m_buttons. The groups stack by height: 76
// puts the second at 76, and its 102 puts the third at 178.
void RichTextWidget::buildForm()
{
    setObjectName(QStringLiteral("richtext_widgetClass"));
    resize(206, 321);
    auto group = [this](const char *name, const QString &title, int y, int height) {
        // "&" in a title would mark a shortcut letter, not show itself.
        auto *box = new QGroupBox(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        box->setObjectName(QLatin1String(name));
        box->setFlat(true);
        box->setGeometry(0, y, 225, height);
        return box;
    };
    auto button = [](QWidget *parent, const char *name, int x, int y) {
        auto *b = new QToolButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, 26, 26);
        return b;
    };
    QGroupBox *alignment = group("groupBox", QCoreApplication::translate("richtext_widgetClass", "Alignment & color"), 0, 76);
    // The indices follow the order on screen, so justify is 2 and right is 3; the constructor's
    // alignment actions rely on this.
    m_buttons[0] = button(alignment, "bt_align_left", 10, 30);
    m_buttons[1] = button(alignment, "bt_align_center", 37, 30);
    m_buttons[2] = button(alignment, "bt_align_justify", 65, 30);
    m_buttons[3] = button(alignment, "bt_align_right", 95, 30);
    m_color = new ColorControlPicker(alignment, QColor(), false, "bt_color");
    m_color->setObjectName(QStringLiteral("bt_color"));
    m_color->setGeometry(140, 30, 26, 26);

    QGroupBox *police = group("groupBox_2", QCoreApplication::translate("richtext_widgetClass", "Police & layout"), 76, 102);
    m_comboFont = new QFontComboBox(police);
    m_comboFont->setObjectName(QStringLiteral("comboFont"));
    m_comboFont->setGeometry(7, 28, 186, 22);
    m_comboFont->setMaximumWidth(186);
    m_comboFont->setEditable(true);
    m_comboFont->setFontFilters(QFontComboBox::AllFonts);
    m_comboFont->setStyleSheet(followSystemFont(QLatin1String(richTextCompactStyle)));
    // Set before the constructor connects currentFontChanged; afterwards, this call would run
    // textFamily() and overwrite the shared default family.
    m_comboFont->setCurrentFont(QFont(QStringLiteral("Lucida Grande")));
    m_buttons[4] = button(police, "bt_bold", 10, 56);
    m_buttons[5] = button(police, "bt_italic", 37, 56);
    m_buttons[6] = button(police, "bt_underline", 64, 56);
    m_comboSize = new QComboBox(police);
    m_comboSize->setObjectName(QStringLiteral("comboSize"));
    m_comboSize->setGeometry(140, 56, 55, 22);
    m_comboSize->setMaximumSize(55, 22);
    m_comboSize->setEditable(false);
    m_comboSize->setStyleSheet(followSystemFont(QLatin1String(richTextCompactStyle)));

    QGroupBox *links = group("groupBox_3", QCoreApplication::translate("richtext_widgetClass", "Hyperlink"), 178, 76);
    m_buttons[7] = button(links, "bt_create_link", 10, 28);
    m_buttons[8] = button(links, "bt_modify_link", 37, 28);
    m_buttons[9] = button(links, "bt_remove_link", 64, 28);
}

// The edit must not be null, as it is used straight away. The order matters: controls first, then
// the default font, then actions and connections, and only at the end the starting format, whose
// signals reach handlers that use all of these.
RichTextWidget::RichTextWidget(QWidget *parent, QTextEdit *edit)
    : QWidget(parent)
    , m_edit(edit)
{
    // Only the unset mark is replaced, so a size chosen in an earlier panel carries over.
    if (defaultPointSize == -1)
        defaultPointSize = 8;
    buildForm();
    const QString linkIcons = ApplicationSettings::skinImagesFolder() + QStringLiteral("richtext/");
    // Has to come before the current format is read below, so that the format picks up the patched
    // family and size.
    patchDefaultFont();

    QTextCharFormat format = m_edit->currentCharFormat();
    if (lastColor.isValid())
        format.setForeground(QBrush(lastColor, Qt::SolidPattern));
    const QString suffix = currentLanguage() == QLatin1String("fr") ? QStringLiteral("_fr.png")
                                                                     : QStringLiteral("_en.png");

    // Makes one checkable action and lets the button mirror its icon, state and click. The texts
    // arrive as variables, so QT_TRANSLATE_NOOP at the call marks them for the translation tools.
    // The slot hangs on triggered, which setChecked() does not emit, so updating the state from
    // the text does not reformat it.
    auto styleAction = [this, &suffix](const char *icon, const char *text, const QKeySequence &keys,
                                       void (RichTextWidget::*slot)(), QToolButton *button) {
        auto *action = new QAction(QIcon(QStringLiteral(":/text/") + QLatin1String(icon) + suffix),
                                   tr(text), this);
        action->setShortcut(keys);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, slot);
        button->setDefaultAction(action);
        return action;
    };
    m_bold = styleAction("bold", QT_TRANSLATE_NOOP("RichTextWidget", "&Bold"), QKeySequence(Qt::CTRL | Qt::Key_B), &RichTextWidget::textBold, m_buttons[4]);
    QFont boldFont;
    boldFont.setWeight(QFont::Bold);
    m_bold->setFont(boldFont);
    m_italic = styleAction("italic", QT_TRANSLATE_NOOP("RichTextWidget", "&Italic"), QKeySequence(Qt::CTRL | Qt::Key_I), &RichTextWidget::textItalic, m_buttons[5]);
    QFont italicFont;
    italicFont.setItalic(true);
    m_italic->setFont(italicFont);
    m_underline = styleAction("underline", QT_TRANSLATE_NOOP("RichTextWidget", "&Underline"), QKeySequence(Qt::CTRL | Qt::Key_U), &RichTextWidget::textUnderline, m_buttons[6]);
    QFont underlineFont;
    underlineFont.setUnderline(true);
    m_underline->setFont(underlineFont);

    // The group is exclusive by default: checking one alignment unchecks the others, and one
    // signal reports whichever was picked.
    auto *alignments = new QActionGroup(this);
    connect(alignments, &QActionGroup::triggered, this, &RichTextWidget::textAlign);
    auto alignAction = [this, alignments](const char *icon, const char *text, const QKeySequence &keys,
                                          QToolButton *button) {
        auto *action = new QAction(QIcon(QLatin1String(icon)), tr(text), alignments);
        action->setShortcut(keys);
        action->setCheckable(true);
        button->setDefaultAction(action);
        return action;
    };
    m_alignLeft = alignAction(":/images/standard_icon_textleft.png", QT_TRANSLATE_NOOP("RichTextWidget", "&Left"), QKeySequence(Qt::CTRL | Qt::Key_L), m_buttons[0]);
    m_alignCenter = alignAction(":/images/standard_icon_textcenter.png", QT_TRANSLATE_NOOP("RichTextWidget", "C&enter"), QKeySequence(Qt::CTRL | Qt::Key_E), m_buttons[1]);
    m_alignRight = alignAction(":/images/standard_icon_textright.png", QT_TRANSLATE_NOOP("RichTextWidget", "&Right"), QKeySequence(Qt::CTRL | Qt::Key_R), m_buttons[3]);
    m_alignJustify = alignAction(":/images/standard_icon_textjustify.png", QT_TRANSLATE_NOOP("RichTextWidget", "&Justify"), QKeySequence(Qt::CTRL | Qt::Key_J), m_buttons[2]);

    setWidgetFont(m_comboFont, 11, false);
    // textFamily() has two overloads, so the QFont one is named explicitly.
    connect(m_comboFont, &QFontComboBox::currentFontChanged, this,
            qOverload<const QFont &>(&RichTextWidget::textFamily));

    // Offers each size from 6 to 28 points, then a few large ones.
    QList<int> points;
    for (int p = 6; p <= 28; ++p)
        points << p;
    points << 36 << 48 << 60 << 72 << 84 << 96;
    // The label is the size in pixels, four thirds of the points and rounded, while the data keeps
    // the points: 6 points shows as 8, and 8 points as 11. The data is a double so that findData()
    // can match it against fontPointSize().
    for (int p : points)
        m_comboSize->addItem(QStringLiteral("%1").arg(qRound(p * 4.0 / 3.0)), double(p));
    // textActivated fires only on a choice by the user, so setting the index from code does not
    // resize the text.
    connect(m_comboSize, &QComboBox::textActivated, this, &RichTextWidget::textSize);
    // A size missing from the list gives index -1, which leaves the combo blank.
    m_comboSize->setCurrentIndex(m_comboSize->findData(format.fontPointSize()));

    m_color->setHasAlphaChoice(false);
    connect(m_color, qOverload<const QColor &>(&ColorControlPicker::colorChanged), this,
            &RichTextWidget::setTextColor);
    // From here on, changes in the edit reach the handlers, including changes made further down in
    // this constructor.
    connect(m_edit, &QTextEdit::currentCharFormatChanged, this, &RichTextWidget::currentCharFormatChanged);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, &RichTextWidget::cursorPositionChanged);
    connect(m_edit, &QTextEdit::selectionChanged, this, &RichTextWidget::selectionChanged);

    auto linkAction = [this, &linkIcons](const char *icon, const char *text, const char *tooltip,
                                         void (RichTextWidget::*slot)(), QToolButton *button) {
        auto *action = new QAction(QIcon(linkIcons + QLatin1String(icon)), tr(text), this);
        action->setToolTip(tr(tooltip));
        connect(action, &QAction::triggered, this, slot);
        button->setDefaultAction(action);
        return action;
    };
    m_createLink = linkAction("create_link.png", QT_TRANSLATE_NOOP("RichTextWidget", "Create hyperlink"), QT_TRANSLATE_NOOP("RichTextWidget", "tooltip:Create new link"),
                              &RichTextWidget::createHyperlink, m_buttons[7]);
    m_createLink->setEnabled(false);
    m_modifyLink = linkAction("modify_link.png", QT_TRANSLATE_NOOP("RichTextWidget", "Modify hyperlink"), QT_TRANSLATE_NOOP("RichTextWidget", "tooltip:Modify a link"),
                              &RichTextWidget::modifyHyperlink, m_buttons[8]);
    m_modifyLink->setEnabled(false);
    m_removeLink = linkAction("delete_link.png", QT_TRANSLATE_NOOP("RichTextWidget", "Remove hyperlink"), QT_TRANSLATE_NOOP("RichTextWidget", "tooltip:Remove selected link"),
                              &RichTextWidget::removeHyperlink, m_buttons[9]);

    // Can emit currentCharFormatChanged at once, and its handler touches the remove-link action,
    // the style actions and the colour picker, so this must follow their creation.
    m_edit->setCurrentCharFormat(format);
    updateRemoveLinkAction(m_edit->currentCharFormat().anchorHref());
    syncFormatControls(format);
    m_color->setColor(m_edit->textColor());
    checkAlignmentAction(m_edit->alignment());
    for (QGroupBox *box : findChildren<QGroupBox *>())
        setWidgetFont(box, 11, true);
    lostFocus();
}

// Waits for the event loop, so the click or popup being handled can finish before the focus moves.
// As the timer is tied to this widget, it is dropped if the panel is deleted first.
void RichTextWidget::lostFocus()
{
    QTimer::singleShot(10, this, &RichTextWidget::lostFocus2);
}

// The window is activated first because a widget receives keys only while its window is the active
// one.
void RichTextWidget::lostFocus2()
{
    m_edit->activateWindow();
    m_edit->setFocus(Qt::OtherFocusReason);
}

// The action has already toggled when this runs, so isChecked() is the state wanted. The edit
// applies it to the selection, or to text typed next when there is none.
void RichTextWidget::textBold()
{
    m_edit->setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    lostFocus();
}

void RichTextWidget::textUnderline()
{
    m_edit->setFontUnderline(m_underline->isChecked());
    lostFocus();
}

void RichTextWidget::textItalic()
{
    m_edit->setFontItalic(m_italic->isChecked());
    lostFocus();
}

// Only the family name is passed on; weight, style and size of the combo's font are ignored.
void RichTextWidget::textFamily(const QFont &font)
{
    textFamily(font.family());
}

void RichTextWidget::textFamily(const QString &family)
{
    defaultFamily = family;
    m_edit->setFontFamily(family);
    lostFocus();
}

// The text of the entry is ignored because it is a rounded pixel value; the exact point size comes
// from the item data.
void RichTextWidget::textSize(const QString &)
{
    const double size = m_comboSize->currentData().toDouble();
    defaultPointSize = size;
    m_edit->setFontPointSize(size);
    lostFocus();
}

void RichTextWidget::textAlign(QAction *action)
{
    if (action == m_alignLeft)
        m_edit->setAlignment(Qt::AlignLeft);
    else if (action == m_alignCenter)
        m_edit->setAlignment(Qt::AlignHCenter);
    else if (action == m_alignRight)
        m_edit->setAlignment(Qt::AlignRight);
    else if (action == m_alignJustify)
        m_edit->setAlignment(Qt::AlignJustify);
    lostFocus();
}

void RichTextWidget::setTextColor(const QColor &color)
{
    lastColor = color;
    const QTextCursor remembered = m_edit->textCursor();
    if (remembered.hasSelection()) {
        // Character by character: linked characters keep the link colour, all
        // others take the new one, right up to each edge of every link.
        QTextCharFormat colour;
        colour.setForeground(QBrush(color, Qt::SolidPattern));
        const int start = remembered.selectionStart();
        const int end = remembered.selectionEnd();
        QTextCursor cursor(m_edit->document());
        // Start of the current stretch of unlinked characters, or -1 while none is open.
        int runStart = -1;
        // Colours the open stretch up to runEnd, which is excluded, and closes it; does nothing if
        // none is open. Only the foreground is merged, so font and underline stay as they were.
        auto flush = [&](int runEnd) {
            if (runStart < 0)
                return;
            cursor.setPosition(runStart);
            cursor.setPosition(runEnd, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(colour);
            runStart = -1;
        };
        // With a selection from 2 to 8 and a link on characters 4 and 5, the stretch opened at 2
        // is flushed at 4, the next opens at 6, and the flush after the loop colours 6 to 8.
        for (int p = start; p < end; ++p) {
            // A cursor reports the format of the character before it, hence p + 1 to look at
            // character p. At the start of a non-empty paragraph Qt reports the character after it
            // instead.
            cursor.setPosition(p + 1);
            const bool linked = cursor.charFormat().isAnchor()
                                || !cursor.charFormat().anchorHref().isEmpty();
            if (linked)
                flush(p);
            else if (runStart < 0)
                runStart = p;
        }
        // Closes a stretch that runs up to the end of the selection, which the loop leaves open.
        flush(end);
        m_edit->setTextCursor(remembered);
    }
    m_color->setColor(color);
}

QString RichTextWidget::anchorAtCursor() const
{
    return m_edit->textCursor().charFormat().anchorHref();
}

// Finds the whole link around the cursor by walking outwards while the target stays the same. In
// "abcdef" with "cde" linked and the cursor at 4, the start walks back to 2 and the end forward to
// 5. Neighbouring links with an equal target count as one. On false the outputs are untouched;
// either pointer may be null.
bool RichTextWidget::findLinkExtent(int *start, int *end)
{
    QTextCursor cursor = m_edit->textCursor();
    const QString href = cursor.charFormat().anchorHref();
    if (href.isEmpty())
        return false;
    // At the very end of the text the search begins one position earlier, and the forward walk
    // below takes the last character in again.
    if (cursor.atEnd()) {
        cursor.movePosition(QTextCursor::PreviousCharacter);
        if (cursor.atStart())
            return false;
    }
    const int p = cursor.position();
    int s = p;
    int e = p;
    QTextCursor probe(m_edit->document());
    while (true) {
        probe.setPosition(s);
        if (probe.atStart() || probe.charFormat().anchorHref() != href)
            break;
        --s;
    }
    while (true) {
        // characterCount() includes the final paragraph mark, so the last valid cursor position is
        // one less than the count.
        if (e + 1 > m_edit->document()->characterCount() - 1)
            break;
        probe.setPosition(e + 1);
        if (probe.charFormat().anchorHref() != href)
            break;
        ++e;
        if (probe.atEnd())
            break;
    }
    if (s == e)
        return false;
    if (start)
        *start = s;
    if (end)
        *end = e;
    return true;
}

// Shared by creating and modifying. Creating starts from a fresh page link and uses the selection
// as it is; modifying starts from the target at the cursor and widens the selection to the whole
// link. Without a chooser, or if the user cancels, the text stays unchanged.
void RichTextWidget::editHyperlink(bool create)
{
    HyperLink link;
    const QString href = anchorAtCursor();
    if (create)
        link.setType(HyperLink::PageLink);
    else
        link.fromLinkString(href);
    const QString title = create ? tr("Create hyperlink") : tr("Modify hyperlink");
    const LinkChooser &chooser = richTextLinkChooser();
    if (!chooser) {
        qWarning("RichTextWidget: no link dialog installed");
        return;
    }
    if (!chooser(this, link, 127, title))
        return;
    // Widened only after the chooser has accepted, so cancelling leaves the user's selection
    // alone. The merge below then covers the entire link even if the cursor merely stood inside
    // it.
    if (!create) {
        int start = 0;
        int end = 0;
        if (findLinkExtent(&start, &end)) {
            QTextCursor cursor = m_edit->textCursor();
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            m_edit->setTextCursor(cursor);
        }
    }
    const QTextCursor remembered = m_edit->textCursor();
    if (remembered.hasSelection()) {
        QTextCharFormat format;
        // The link's look is written into the characters themselves, taken from the panel's link
        // style.
        format.setForeground(QBrush(m_linkStyle.normalLinkColor.toQColor(WidgetPalette::of(this)), Qt::SolidPattern));
        format.setUnderlineStyle(m_linkStyle.normalLinkUnderlined ? QTextCharFormat::SingleUnderline
                                                                  : QTextCharFormat::NoUnderline);
        // The target and the anchor flag go together: setTextColor() accepts either as the sign of
        // a link, while findLinkExtent() compares targets only.
        format.setAnchorHref(link.toLinkString(nullptr));
        format.setAnchor(true);
        QTextCursor cursor = remembered;
        cursor.mergeCharFormat(format);
    }
    m_edit->setTextCursor(remembered);
    updateLinkActions();
}

void RichTextWidget::createHyperlink()
{
    editHyperlink(true);
}

void RichTextWidget::modifyHyperlink()
{
    editHyperlink(false);
}

// Selects the whole link when one is found, then merges a format that turns the link off. A merge
// changes only properties the patch contains, so the target, flag and underline are set to their
// off values instead of being left out. Font and size are absent from the patch and survive.
void RichTextWidget::removeHyperlink()
{
    int start = 0;
    int end = 0;
    if (findLinkExtent(&start, &end)) {
        QTextCursor cursor = m_edit->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        m_edit->setTextCursor(cursor);
    }
    QTextCharFormat format;
    format.setAnchorHref(QString());
    format.setAnchor(false);
    format.setUnderlineStyle(QTextCharFormat::NoUnderline);
    m_edit->mergeCurrentCharFormat(format);
    updateLinkActions();
    lostFocus();
}

// Shows a format in the controls without changing the text. Formats that are not character formats
// are ignored.
void RichTextWidget::currentCharFormatChanged(const QTextCharFormat &format)
{
    if (!format.isCharFormat())
        return;
    updateRemoveLinkAction(format.anchorHref());
    syncFormatControls(format);
    m_color->setColor(format.foreground().color());
    lostFocus();
}

// Alignment belongs to the paragraph and not to the character format, so it is checked here, as
// the cursor may have entered another paragraph.
void RichTextWidget::cursorPositionChanged()
{
    currentCharFormatChanged(m_edit->textCursor().charFormat());
    checkAlignmentAction(m_edit->alignment());
    updateLinkActions();
    lostFocus();
}

void RichTextWidget::selectionChanged()
{
    updateLinkActions();
}

void RichTextWidget::updateRemoveLinkAction(const QString &target)
{
    HyperLink link;
    link.fromLinkString(target);
    m_removeLink->setEnabled(link.isDefined());
}

// Creating needs selected text to attach to, whereas modifying needs a defined link at the cursor,
// with or without a selection.
void RichTextWidget::updateLinkActions()
{
    m_createLink->setEnabled(m_edit->textCursor().hasSelection());
    HyperLink link;
    link.fromLinkString(anchorAtCursor());
    m_modifyLink->setEnabled(link.isDefined());
}

// Checking an action does not emit triggered, so textAlign() is not called back.
void RichTextWidget::checkAlignmentAction(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        m_alignLeft->setChecked(true);
    else if (alignment & Qt::AlignHCenter)
        m_alignCenter->setChecked(true);
    else if (alignment & Qt::AlignRight)
        m_alignRight->setChecked(true);
    else if (alignment & Qt::AlignJustify)
        m_alignJustify->setChecked(true);
}

// Brings the font, size and style controls in line with a format. Each is changed under a signal
// blocker, which ends with its own braces.
void RichTextWidget::syncFormatControls(const QTextCharFormat &format)
{
    {
        // Without the blocker, setting the font would run textFamily(), writing the family back
        // into the text and into the shared default.
        const QSignalBlocker blocker(m_comboFont);
        const QStringList families = format.fontFamilies().toStringList();
        if (!families.isEmpty()) {
            m_comboFont->setCurrentFont(QFont(families.first()));
            // A font this machine lacks is resolved to a stand-in; the sheet
            // shows the font the text holds and publishes, not the stand-in.
            if (m_comboFont->currentText() != families.first())
                m_comboFont->setEditText(families.first());
        }
    }
    {
        const QSignalBlocker blocker(m_comboSize);
        // A size that is not in the list leaves the previous entry showing.
        const int index = m_comboSize->findData(format.fontPointSize());
        if (index >= 0)
            m_comboSize->setCurrentIndex(index);
    }
    const QFont font = format.font();
    {
        const QSignalBlocker blocker(m_bold);
        // Weights above normal count as bold, so a medium or demi-bold font checks the button too.
        m_bold->setChecked(font.weight() > QFont::Normal);
    }
    {
        const QSignalBlocker blocker(m_italic);
        m_italic->setChecked(font.style() != QFont::StyleNormal);
    }
    {
        const QSignalBlocker blocker(m_underline);
        m_underline->setChecked(font.underline());
    }
}

// Aligns the first paragraph's default character format with the font in use there, or with the
// shared defaults when the text is empty.
void RichTextWidget::patchDefaultFont()
{
    QString family = defaultFamily;
    int size = int(std::trunc(defaultPointSize));
    QTextCursor cursor(m_edit->document());
    // Position 1 describes the first character. An empty document has a characterCount() of 1,
    // which gives position 0; that is also its end, so the defaults stand.
    cursor.setPosition(std::min(1, m_edit->document()->characterCount() - 1));
    if (!cursor.atEnd()) {
        const QTextCharFormat there = cursor.charFormat();
        const QStringList families = there.fontFamilies().toStringList();
        if (!families.isEmpty())
            family = families.first();
        size = int(std::trunc(there.fontPointSize()));
    }
    const QTextCharFormat blockFormat = cursor.blockCharFormat();
    QTextCharFormat patch;
    bool differs = false;
    const QStringList current = blockFormat.fontFamilies().toStringList();
    if (current.value(0) != family) {
        patch.setFontFamilies({family});
        differs = true;
    }
    // Sizes are compared as whole points, so 8.25 against 8 is no difference.
    if (int(std::trunc(blockFormat.fontPointSize())) != size) {
        patch.setFontPointSize(size);
        differs = true;
    }
    // Leaves the document unmodified when the font already matches.
    if (!differs)
        return;
    cursor.mergeBlockCharFormat(patch);
    // An empty text types in the block's format from its first character on.
    if (m_edit->document()->isEmpty() && !m_edit->textCursor().hasSelection())
        m_edit->mergeCurrentCharFormat(patch);
}

#include "moc_RichTextWidget.cpp"
