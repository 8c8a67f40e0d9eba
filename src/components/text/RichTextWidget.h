#pragma once

#include "components/buttonstyle/TextAreaStyle.h"

#include <QColor>
#include <QTextCharFormat>
#include <QWidget>

#include <functional>

class ColorControlPicker;
class HyperLink;
class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QGroupBox;
class QTextEdit;
class QToolButton;

// The formatting toolbar of a text being edited in place: family, size, bold,
// italic, underline, alignment, colour and links, applied directly to the
// editor's document. It follows the cursor to show the format under it and
// gives the keyboard focus back to the editor after each action.
//
// The family, size and colour chosen last are shared by every toolbar of the
// run, so the next edited text types in them.
class RichTextWidget : public QWidget
{
    Q_OBJECT
public:
    // Edits link in place and returns true when the user accepted. The link
    // dialog lives on a floor above; the program installs it at start-up,
    // tests install their own answer.
    using LinkChooser = std::function<bool(QWidget *parent, HyperLink &link, int typeMask,
                                           const QString &title)>;
    static void setLinkChooser(LinkChooser chooser);
    static bool hasLinkChooser();

    RichTextWidget(QWidget *parent, QTextEdit *edit);

    TextAreaStyle &linkStyle() { return m_linkStyle; }

    static QString defaultFamily;
    static double defaultPointSize;
    static QColor lastColor;
    // Back to the values of a new run (tests start from them).
    static void resetSharedValues();

    QAction *boldAction() const { return m_bold; }
    QAction *italicAction() const { return m_italic; }
    QAction *underlineAction() const { return m_underline; }
    QAction *alignLeftAction() const { return m_alignLeft; }
    QAction *alignCenterAction() const { return m_alignCenter; }
    QAction *alignRightAction() const { return m_alignRight; }
    QAction *alignJustifyAction() const { return m_alignJustify; }
    QAction *createLinkAction() const { return m_createLink; }
    QAction *modifyLinkAction() const { return m_modifyLink; }
    QAction *removeLinkAction() const { return m_removeLink; }
    QComboBox *sizeCombo() const { return m_comboSize; }
    QFontComboBox *fontCombo() const { return m_comboFont; }
    ColorControlPicker *colorButton() const { return m_color; }

    bool findLinkExtent(int *start, int *end);

public slots:
    void setTextColor(const QColor &color);

protected slots:
    void textAlign(QAction *action);
    void currentCharFormatChanged(const QTextCharFormat &format);
    void cursorPositionChanged();
    void selectionChanged();
    void textBold();
    void textUnderline();
    void textItalic();
    void textFamily(const QFont &font);
    void textFamily(const QString &family);
    void textSize(const QString &text);
    void createHyperlink();
    void modifyHyperlink();
    void removeHyperlink();
    void lostFocus();
    void lostFocus2();
    void patchDefaultFont();

private:
    void buildForm();
    void editHyperlink(bool create);
    void updateRemoveLinkAction(const QString &target);
    void updateLinkActions();
    void checkAlignmentAction(Qt::Alignment alignment);
    void syncFormatControls(const QTextCharFormat &format);
    QString anchorAtCursor() const;

    QTextEdit *m_edit;
    TextAreaStyle m_linkStyle;
    QAction *m_bold = nullptr;
    QAction *m_underline = nullptr;
    QAction *m_italic = nullptr;
    QAction *m_alignLeft = nullptr;
    QAction *m_alignCenter = nullptr;
    QAction *m_alignRight = nullptr;
    QAction *m_alignJustify = nullptr;
    QAction *m_createLink = nullptr;
    QAction *m_modifyLink = nullptr;
    QAction *m_removeLink = nullptr;
    QFontComboBox *m_comboFont = nullptr;
    QComboBox *m_comboSize = nullptr;
    ColorControlPicker *m_color = nullptr;
    QToolButton *m_buttons[10] = {};
};
