#pragma once

#include "components/buttonstyle/ButtonPictureCache.h"
#include "components/text/RichTextWidget.h"
#include "components/text/WindowsTextEdit.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"

#include <QPointer>
#include <QRect>
#include <QTextDocument>

class TmsrlDataText;
class WysiwygView;

// The canvas side of a text component. Outside editing it paints a laid-out
// copy of its text; a double click puts a real text editor over the text box
// (a child of the view's viewport, made when the text is first edited) with
// the formatting toolbar in the inspector, and leaving the editor stores the
// text as one undoable change.
// Under a text published as a blog it draws the messages label.
class TmsrlModuleText : public TmsrlModuleGeneric
{
    Q_OBJECT
public:
    TmsrlModuleText();
    ~TmsrlModuleText() override;

    TmsrlDataText *textData() const;

    void reload(bool fromCache) override;
    void onDataChanged(const QString &previous) override;
    void onGeometryChanged(const QSize &previousSize) override;
    void handleShortcut(const QKeySequence &keys) override;
    void paint(QPainter *painter) override;
    void sheetActivated(QWidget *sheet) override;
    bool canRotate() const override { return true; }
    bool canEditInPlace() const override { return true; }
    void setEditMode(bool on) override;
    QList<WysiwygCanvasButton *> createCanvasButtons() override;
    void updateBackground() override;
    void redrawForRestoredSize() override;
    QStringList sheetNames() const override;
    QStringList editModeSheetNames() const override;
    QString title() const override;

    QRect textRect() const;
    WysiwygView *view() const;
    // Writes the edited document into target (the working copy, or the data
    // itself after a resize) as the markup of the document reloaded from its
    // own markup; a change of the working copy becomes one undo step.
    void storeText(TmsrlDataText *target);
    QRect editorGeometry() const;

    // Outside editing, the document holds the beginning of the text that
    // fills the box; editing and storing load all of it.
    QTextDocument *document() const { return m_document; }
    WindowsTextEdit *editor() const { return m_editor; }
    RichTextWidget *toolbar() const { return m_toolbar; }

public slots:
    void action_edit_text_component();

protected slots:
    void scrollBarChanged(int value);
    void onTextChanged();

private:
    void loadText();
    void makeEditor();
    void loadWholeText();
    // Loads the whole of markup into the document (the loading flag set by
    // the caller) and remembers the form it was loaded from.
    void loadWholeMarkup(const QString &markup);
    // Reloading the document from markup would give the document back as it
    // is: it holds, unchanged, the whole of a markup of the same form.
    bool reloadsToItself(const QString &markup) const;
    // Has a worker make the text's stored form for the box as it is now,
    // when it can be made from the stored text alone; false when the
    // document must be stored (storeText()).
    bool relayOutInBackground();
    // A new document, wrapped as the editor wraps it on an editable item.
    void makeDocument();
    void placeEditor();
    void updatePageSize();
    void applyLinkStyleSheet();
    void updateToolTip();
    void updateMinimumSize();

    QPointer<QTextDocument> m_document;
    QPointer<WindowsTextEdit> m_editor;
    QPointer<RichTextWidget> m_toolbar;
    QRect m_editRect;
    bool m_loading = false;
    bool m_partial = false; // the document holds only the text's beginning
    ButtonPictureCache m_blogButtonPicture;
    // The Qt HTML and style sheet the document was last loaded whole from;
    // the HTML is emptied by any change of the document since.
    QString m_loadedHtml;
    QString m_loadedStyleSheet;
};
