#include "components/text/TmsrlModuleText.h"

#include "components/buttonstyle/ButtonProperties.h"
#include "components/text/RichTextWidget.h"
#include "components/text/TextCompDocument.h"
#include "components/text/TextRelayout.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlLanguageDataText.h"
#include "components/text/WindowsTextEdit.h"
#include "core/general/ColorText.h"
#include "model/color/ColorPalette.h"
#include "core/locale/Translators.h"
#include "wysiwyg/canvas/WysiwygCanvasButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>

namespace {

const QString richTextSheetName = QStringLiteral("InspectorRichText");

} // namespace

TmsrlModuleText::TmsrlModuleText() = default;

TmsrlModuleText::~TmsrlModuleText()
{
    // The editor belongs to the viewport and may be in the middle of an
    // event: it goes later, and takes the document it shows with it.
    if (m_editor) {
        if (m_document)
            m_document->setParent(m_editor);
        m_editor->deleteLater();
    }
    if (m_toolbar)
        m_toolbar->deleteLater();
}

TmsrlDataText *TmsrlModuleText::textData() const
{
    return dynamic_cast<TmsrlDataText *>(componentData());
}

QStringList TmsrlModuleText::sheetNames() const
{
    return {QStringLiteral("InspectorText_general"), QStringLiteral("InspectorText_blog"),
            QStringLiteral("InspectorBackground"), QStringLiteral("InspectorGeometry")};
}

QStringList TmsrlModuleText::editModeSheetNames() const
{
    return {richTextSheetName};
}

QString TmsrlModuleText::title() const
{
    return tr("Text properties");
}

QRect TmsrlModuleText::textRect() const
{
    const TmsrlDataText *data = textData();
    return data ? data->textRect() : QRect();
}

WysiwygView *TmsrlModuleText::view() const
{
    WysiwygScene *scene = item() ? item()->wysiwygScene() : nullptr;
    if (!scene)
        return nullptr;
    for (QGraphicsView *candidate : scene->views()) {
        if (auto *view = qobject_cast<WysiwygView *>(candidate))
            return view;
    }
    return nullptr;
}

QList<WysiwygCanvasButton *> TmsrlModuleText::createCanvasButtons()
{
    QGraphicsScene *scene = item() ? item()->scene() : nullptr;
    auto *remove = new WysiwygCanvasButton(this, "action_remove", scene);
    remove->setIcon(QIcon(QStringLiteral(":/inspectors/icone_delete.png")));
    auto *edit = new WysiwygCanvasButton(this, "action_edit_text_component", scene);
    edit->setIcon(QIcon(QStringLiteral(":/inspectors/icone_edit_text.png")));
    auto *inspector = new WysiwygCanvasButton(this, "action_show_inspector", scene);
    inspector->setIcon(QIcon(QStringLiteral(":/inspectors/icone_edit_properties.png")));
    return {remove, edit, inspector};
}

void TmsrlModuleText::reload(bool fromCache)
{
    TmsrlModuleGeneric::reload(fromCache);
    // The document outlives a reload while an editor shows it.
    if (!m_editor)
        makeDocument();
    updateMinimumSize();
    loadText();
    updateToolTip();
}

void TmsrlModuleText::makeDocument()
{
    delete m_document;
    m_loadedHtml.clear();
    m_document = new TextCompDocument(this);
    if (item() && item()->isEditable()) {
        // Wrapped as the editor wraps it, so that the text reads the same
        // in the editor and on the page.
        QTextOption option = m_document->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_document->setDefaultTextOption(option);
    }
    // An edit (typing, a format, an undo in the editor) makes the document
    // something else than what it was loaded from.
    connect(m_document, &QTextDocument::contentsChanged, this, [this] {
        if (!m_loading)
            m_loadedHtml.clear();
    });
}

void TmsrlModuleText::loadWholeMarkup(const QString &markup)
{
    if (!m_document)
        return;
    m_loadedHtml = TextCompDocument::qtHtml(markup);
    m_loadedStyleSheet = m_document->defaultStyleSheet();
    m_document->setHtml(m_loadedHtml);
}

bool TmsrlModuleText::reloadsToItself(const QString &markup) const
{
    // The same HTML read with the same style sheet makes the same document,
    // which lays out the same at the same width.
    return m_document && !m_loadedHtml.isEmpty() && !m_document->isModified()
           && m_loadedStyleSheet == m_document->defaultStyleSheet()
           && TextCompDocument::qtHtml(markup) == m_loadedHtml;
}

// A page may hold thousands of texts and the user edits one at a time: the
// editor is made when a text is first edited, over the document the
// component paints.
void TmsrlModuleText::makeEditor()
{
    if (m_editor || !m_document)
        return;
    WysiwygView *canvas = view();
    m_editor = new WindowsTextEdit(canvas ? canvas->viewport() : nullptr);
    m_editor->hide();
    connect(m_editor->verticalScrollBar(), &QScrollBar::valueChanged, this, &TmsrlModuleText::scrollBarChanged);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setLineWidth(0);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_loading = true;
    m_editor->setDocument(m_document);
    m_loading = false;
    connect(m_editor, &QTextEdit::textChanged, this, &TmsrlModuleText::onTextChanged);
}

void TmsrlModuleText::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    loadText();
    if (!(item() && item()->isResizing())) {
        if (m_document)
            m_document->setModified(false);
        updateToolTip();
    }
    updateMinimumSize();
}

// A move keeps the text as it is laid out: reading it again into the
// document (a large text's whole markup) would cost a drag as much as a
// new text. A new size lays it out again.
void TmsrlModuleText::onGeometryChanged(const QSize &previousSize)
{
    const TmsrlDataText *data = textData();
    if (!data || data->geometry().size != previousSize) {
        onDataChanged(QString());
        return;
    }
    TmsrlModuleGeneric::onDataChanged(QString());
    if (m_editor)
        m_editor->setGeometry(editorGeometry());
}

void TmsrlModuleText::updateMinimumSize()
{
    const TmsrlDataText *data = textData();
    if (!item() || !data)
        return;
    const int side = qRound(10.0 + 2.0 * data->background().borderSize());
    item()->setMinimumSize(QSize(side, side));
}

void TmsrlModuleText::applyLinkStyleSheet()
{
    const TmsrlDataText *data = textData();
    if (!m_document || !data)
        return;
    const QString colour = colorToString(data->areaStyle().normalLinkColor.toQColor(sitePalette())).left(6);
    m_document->setDefaultStyleSheet(
        QStringLiteral("a {color:#") + colour + QLatin1Char(';')
        + (data->areaStyle().normalLinkUnderlined ? QString() : QStringLiteral("text-decoration:none;"))
        + QStringLiteral(" }"));
}

void TmsrlModuleText::loadText()
{
    TmsrlDataText *data = textData();
    if (!m_document || !data)
        return;
    TmsrlLanguageDataText *entry = data->languageData(getCurrentLangCode(), true);
    // Set, load, clear: loading is not an edit of the page.
    m_loading = true;
    applyLinkStyleSheet();
    // The width first, so that the text is laid out once, at the box's
    // width, as it is read.
    updatePageSize();
    const QString markup = entry ? entry->text() : QString();
    // Outside editing only what the box shows is laid out: the whole of a
    // long text would cost seconds each time it is shown.
    if (item() && item()->isInEditMode()) {
        loadWholeMarkup(markup);
        m_partial = false;
    } else {
        m_loadedHtml.clear();
        m_partial = !TextCompDocument::setMarkupToHeight(m_document, markup, textRect().height());
    }
    m_document->setModified(false);
    m_loading = false;
    placeEditor();
}

void TmsrlModuleText::loadWholeText()
{
    TmsrlDataText *data = textData();
    if (!m_partial || !m_document || !data)
        return;
    const TmsrlLanguageDataText *entry = data->languageData(getCurrentLangCode(), true);
    m_loading = true;
    updatePageSize();
    loadWholeMarkup(entry ? entry->text() : QString());
    m_document->setModified(false);
    m_loading = false;
    m_partial = false;
}

void TmsrlModuleText::placeEditor()
{
    if (m_editor) {
        m_editor->setGeometry(editorGeometry());
        // Placing the cursor lays out the text it is in: the hidden editor's
        // cursor is placed when editing starts.
        if (item() && item()->isInEditMode()) {
            QTextCursor cursor = m_editor->textCursor();
            cursor.movePosition(QTextCursor::Start);
            m_editor->setTextCursor(cursor);
        }
    }
    updatePageSize();
}

void TmsrlModuleText::updatePageSize()
{
    if (!m_document)
        return;
    // Each new page size lays the whole text out again (a long text's
    // seconds): it is set only when the box's width changed.
    const QSizeF page(textRect().width(), -1);
    if (m_document->pageSize() != page)
        m_document->setPageSize(page);
}

QRect TmsrlModuleText::editorGeometry() const
{
    const TmsrlDataText *data = textData();
    WysiwygView *canvas = view();
    if (!m_editor || !data || !item() || !canvas)
        return QRect();
    const QRectF shape = item()->shape().boundingRect();
    const QPointF centre = data->geometry().pos + QPointF(shape.width() / 2.0, shape.height() / 2.0);
    const QRect box = textRect();
    const QPointF topLeft(qRound(centre.x() - box.width() / 2.0), qRound(centre.y() - box.height() / 2.0));
    return QRect(canvas->mapFromScene(topLeft), box.size());
}

void TmsrlModuleText::updateToolTip()
{
    if (!item())
        return;
    const bool empty = m_document && m_document->isEmpty();
    if (empty && item()->isEditable() && !item()->isInEditMode())
        item()->setToolTip(tr("Double Click here to edit text"));
    else
        item()->setToolTip(QString());
}

void TmsrlModuleText::paint(QPainter *painter)
{
    TmsrlDataText *data = textData();
    if (!data || !item())
        return;
    const QSize size = data->geometry().size;
    const bool editing = item()->isInEditMode();
    if (!m_document || m_document->isEmpty()) {
        if (item()->isEditable() && !editing) {
            paintBackground(painter);
            paintComponentIcon(painter, QRect(QPoint(0, 0), size), QString());
        }
    } else if (!editing) {
        paintBackground(painter);
        const QRect box = textRect();
        painter->save();
        painter->translate(box.topLeft());
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(QPointF(0, 0), box.size());
        painter->setClipRect(context.clip);
        m_document->documentLayout()->draw(painter, context);
        painter->restore();
    }

    if (!data->blogEnabled())
        return;
    const QString label = QStringLiteral("(?) ")
                          + translateForLanguage("WebCommonMessages", "label_message(s)",
                                                 getEffectiveLangCode());
    const QSize buttonSize(std::min(size.width(), 130), 16);
    ButtonProperties button;
    button.textStyle().setRawSize(11);
    button.setHasShadow(data->blogButtonShadow());
    button.setHas3dEffect(data->blog3dEffect());
    button.state(ButtonProperties::NormalState).background().color() = data->blogButtonBackground();
    button.state(ButtonProperties::NormalState).glowColor() = data->blogButtonGloss();
    button.state(ButtonProperties::NormalState).fontColor() = data->blogButtonText();
    const ColorPalette palette = sitePalette();
    ButtonPictureCache::Key key;
    key.look = ButtonPictureCache::lookOf(button, palette);
    key.state = ButtonProperties::NormalState;
    key.size = buttonSize;
    key.label = label;
    key.rotation = data->geometry().rot;
    key.withShadow = data->blogButtonShadow() && !item()->isResizing();
    const ButtonPictureCache::Picture &picture = m_blogButtonPicture.picture(key, [&] {
        ButtonPictureCache::Picture made;
        made.image = button.stateImage(key.state, key.size, key.label, QImage(), QImage(), palette);
        if (key.withShadow)
            made.shadowPlace = makeShadow(QRect(QPoint(0, 0), key.size), made.image, made.shadow);
        return made;
    });
    const QRect where(QPoint(size.width() - buttonSize.width(), size.height() + 1), buttonSize);
    if (!picture.shadow.isNull())
        painter->drawImage(picture.shadowPlace.translated(where.topLeft()).topLeft(), picture.shadow);
    painter->drawImage(where.topLeft(), picture.image);
}

void TmsrlModuleText::setEditMode(bool on)
{
    TmsrlDataText *data = textData();
    WysiwygView *canvas = view();
    if (on && data && item() && item()->isEditable())
        makeEditor();
    if (!data || !item() || !m_editor)
        return;
    WysiwygInspector *inspector = canvas ? canvas->inspector() : nullptr;
    if (on) {
        QColor base = data->background().gradient().col1.toQColor(sitePalette());
        if (!base.isValid() || base.alphaF() <= 0.05)
            base = QColor(255, 255, 255, 10);
        QPalette palette = m_editor->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, QPalette::Base, QBrush(base, Qt::SolidPattern));
        m_editor->setPalette(palette);
        m_editor->setAutoFillBackground(true);

        m_loading = true;
        delete m_toolbar;
        m_toolbar = new RichTextWidget(canvas, m_editor);
        m_toolbar->linkStyle() = data->areaStyle();
        m_loading = false;
        if (m_document)
            m_document->setModified(false);

        if (WysiwygInspectorSheet *sheet = inspector ? inspector->sheet(richTextSheetName) : nullptr) {
            delete sheet->layout();
            auto *layout = new QHBoxLayout(sheet);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(m_toolbar, 0);
            inspector->showSheet(sheet);
        }

        loadWholeText();
        m_editRect = QRect(data->geometry().pos, item()->geometry().size);
        placeEditor();
        m_editor->show();
        QTextCursor cursor = m_editor->textCursor();
        cursor.movePosition(QTextCursor::Start);
        m_editor->setTextCursor(cursor);
        updatePageSize();
        m_editor->setFocus();
        updateToolTip();
        return;
    }

    if (inspector) {
        WysiwygInspectorSheet *current = inspector->currentSheet();
        if (current && current == inspector->sheet(richTextSheetName))
            inspector->fadeOut(false);
    }
    delete m_toolbar;
    m_editor->hide();
    if (m_document && m_document->isModified())
        storeText(dynamic_cast<TmsrlDataText *>(workingCopy()));
    if (QGraphicsScene *scene = item()->scene())
        scene->invalidate(QRectF(m_editRect), QGraphicsScene::AllLayers);
    item()->refreshGeometry();
    updatePageSize();
    updateToolTip();
}

void TmsrlModuleText::storeText(TmsrlDataText *target)
{
    TmsrlDataText *data = textData();
    if (!m_document || !target || !data)
        return;
    // The text is written from the document: all of it, not what the box
    // showed.
    loadWholeText();
    // The working copy was taken when the component was shown: a move or a
    // resize since then is not in it, nor is the component's key. Only the
    // text changes here, so the step starts from the component as it is.
    if (target != data)
        target->fromXml(data->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
    TmsrlLanguageDataText *entry = target->languageData(getCurrentLangCode(), true);
    if (!entry)
        return;
    const QString tag = QStringLiteral("dump");
    const bool inPlace = target == data;
    const QString before = inPlace ? QString() : data->toXml(tag);
    const QString previousText = entry->text();
    updatePageSize();
    // The text stored is the markup of the document reloaded from its own
    // markup. A document that would come back as it is (one read whole from
    // a markup of the same form and not changed since, as after a resize)
    // has that markup already: the whole text is laid out once, not twice.
    QString markup = TextCompDocument::toMarkup(m_document);
    if (!reloadsToItself(markup)) {
        m_loading = true;
        loadWholeMarkup(markup);
        m_loading = false;
        updatePageSize();
        markup = TextCompDocument::toMarkup(m_document);
    }
    entry->setText(markup);
    m_document->setModified(false);
    if (inPlace) {
        // Only this text changed, so the component's dump changed exactly
        // when the text's stored form did: compared without writing the
        // whole component out twice.
        if (previousText == markup
            || TmsrlLanguageDataText::scaleMarkupSizes(previousText, true)
                   == TmsrlLanguageDataText::scaleMarkupSizes(markup, true))
            return;
        // The data was changed in place (a new layout after a resize, which
        // is an undo step of its own): an undo command here would hold the
        // same state twice.
        if (WysiwygView *canvas = view())
            canvas->setModified(true);
        return;
    }
    const QString after = target->toXml(tag);
    if (after == before)
        return;
    if (WysiwygScene *scene = item() ? item()->wysiwygScene() : nullptr)
        scene->pushPropertiesChanged({item()}, {after});
}

void TmsrlModuleText::updateBackground()
{
    TmsrlModuleGeneric::updateBackground();
    if (!relayOutInBackground())
        storeText(textData());
}

bool TmsrlModuleText::relayOutInBackground()
{
    // While the text is edited, or its document holds edits not stored yet,
    // what is stored comes from the document. Otherwise the document shows
    // the stored text, and the text's new stored form is made from that text
    // alone: by a worker, which lays out all of it, while the box shows the
    // part that fits.
    TmsrlDataText *data = textData();
    if (!m_document || !data || !item() || item()->isInEditMode() || m_document->isModified())
        return false;
    TmsrlLanguageDataText *entry = data->languageData(getCurrentLangCode(), true);
    if (!entry)
        return false;
    updatePageSize();
    const TextLayoutSetup setup = TextLayoutSetup::of(*m_document);
    const std::shared_ptr<PendingText> pending = entry->pendingText();
    if (pending && pending->setup() == setup)
        return true; // being made for this very box already
    // A text still being made for an earlier size is taken from the worker
    // that makes it, not waited for here.
    entry->setPendingText(pending ? PendingText::start(pending, setup) : PendingText::start(entry->text(), setup));
    return true;
}

void TmsrlModuleText::redrawForRestoredSize()
{
    // The restored text was laid out for this size when it was recorded.
    TmsrlModuleGeneric::updateBackground();
    updatePageSize();
}

void TmsrlModuleText::sheetActivated(QWidget *sheet)
{
    if (!sheet || !item())
        return;
    if (QString::fromLatin1(sheet->metaObject()->className()) != richTextSheetName
        && item()->isInEditMode()) {
        item()->setEditMode(false);
        if (WysiwygScene *scene = item()->wysiwygScene())
            scene->selectionChange(true);
    }
}

void TmsrlModuleText::handleShortcut(const QKeySequence &keys)
{
    if (!m_editor)
        return;
    auto matches = [&keys](const QKeySequence &candidate) {
        return keys.matches(candidate) != QKeySequence::NoMatch;
    };
    if (matches(QKeySequence(QKeySequence::SelectAll))) {
        m_editor->selectAll();
    } else if (matches(QKeySequence(QStringLiteral("SHIFT+CTRL+A")))) {
        QTextCursor cursor = m_editor->textCursor();
        cursor.movePosition(QTextCursor::Start);
        m_editor->setTextCursor(cursor);
    } else if (matches(QKeySequence(QKeySequence::Cut))) {
        m_editor->cut();
    } else if (matches(QKeySequence(QKeySequence::Copy))) {
        m_editor->copy();
    } else if (matches(QKeySequence(QKeySequence::Paste))) {
        m_editor->paste();
    }
}

void TmsrlModuleText::action_edit_text_component()
{
    if (!item())
        return;
    if (!item()->isInEditMode())
        item()->setEditMode(true);
    if (WysiwygScene *scene = item()->wysiwygScene())
        scene->selectionChange(true);
}

void TmsrlModuleText::scrollBarChanged(int)
{
    if (item())
        item()->refreshGeometry();
}

void TmsrlModuleText::onTextChanged()
{
    if (m_loading)
        return;
    if (WysiwygView *canvas = view())
        canvas->setModified(true);
}

#include "moc_TmsrlModuleText.cpp"
