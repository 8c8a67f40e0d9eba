// Pictures of the text component's windows for a person to look at: a text
// being edited on the canvas with its toolbar, the two sheets, a blog label
// and the comments dialog. Skipped unless PAVOLINE_SHOTS_DIR names a folder.
#include "components/blog/BlogTreeItem.h"
#include "components/blog/UIBlogCommentsManager.h"
#include "components/text/InspectorText_blog.h"
#include "components/text/InspectorText_general.h"
#include "components/text/RichTextWidget.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlModuleText.h"
#include "components/text/WindowsTextEdit.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"

#include "CanvasFixture.h"
#include "ScriptedAnswerer.h"

#include <QHBoxLayout>
#include <QScreen>
#include <QTextCursor>
#include <QTreeWidget>
#include <QtTest>

// Nothing is compared here. One slot walks through the windows in turn, brings each into a telling
// state and saves a picture of it as a PNG in the folder. The order matters in the editing part,
// where the toolbar needs the module's editor and is photographed before edit mode ends.
class TestTextShots : public QObject
{
    Q_OBJECT
private slots:
    void shots();
};

void TestTextShots::shots()
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SHOTS_DIR");
    // An unset variable and an empty one both read as an empty string, so both skip the test.
    if (folder.isEmpty())
        QSKIP("PAVOLINE_SHOTS_DIR is not set");

    CanvasFixture canvas(700, 420);
    WysiwygComponent *item = canvas.addBox(40, 30, 320, 140, QStringLiteral("TmsrlDataText"));
    auto *module = qobject_cast<TmsrlModuleText *>(item->module());
    auto *data = dynamic_cast<TmsrlDataText *>(item->componentData());
    data->background().setColor(QColor(255, 250, 225));
    data->background().setBorderSize(1);
    // The text is stored under the language the module currently shows; under another code it
    // would not be the one in the picture.
    data->languageData(module->getCurrentLangCode(), true)
        ->setText(QStringLiteral("<tmsrl_text_02><a=left f=DejaVu%20Sans s=14 c=#203060 b=1>Welcome to our site&#10;"
                                 "<a=left f=DejaVu%20Sans s=10 c=#000000 b=0>Read the <lnk=http://example.org/|>news<b=0> and leave a "
                                 "comment."));
    // The data was changed directly, not through a sheet, so the module is told by hand before the
    // picture is taken.
    module->onDataChanged(QString());
    module->renderBackground(data);
    WysiwygComponent *blog = canvas.addBox(400, 60, 220, 90, QStringLiteral("TmsrlDataText"));
    auto *blogData = dynamic_cast<TmsrlDataText *>(blog->componentData());
    blogData->setBlogEnabled(true);
    blogData->languageData(module->getCurrentLangCode(), true)
        ->setText(QStringLiteral("<tmsrl_text_02><f=DejaVu%20Serif s=12 i=1 c=#004000>A text published as a blog"));
    blog->module()->onDataChanged(QString());
    // Runs the event loop for a moment so that pending layout and painting are done before the
    // grab.
    QTest::qWait(50);
    canvas.view()->viewport()->grab().save(folder + QStringLiteral("/text_canvas.png"));

    item->setEditMode(true);
    QTextCursor cursor = module->editor()->textCursor();
    // Selects "our": in "Welcome to our site" the word starts at position 11 and ends before 14.
    // The first call places the anchor and the second moves only the cursor. textCursor() returns
    // a copy, so the selection shows only once it is set back on the editor.
    cursor.setPosition(11);
    cursor.setPosition(14, QTextCursor::KeepAnchor);
    module->editor()->setTextCursor(cursor);
    QTest::qWait(50);
    QWidget *window = canvas.view()->window();
    QWidget side;
    auto *layout = new QHBoxLayout(&side);
    // The toolbar works on the module's editor but lives in a window of its own, so it gets a
    // separate picture. The side widget owns it, and being declared on the stack it lasts until
    // the end of the slot.
    auto *toolbar = new RichTextWidget(&side, module->editor());
    layout->addWidget(toolbar);
    side.resize(240, 340);
    side.show();
    QTest::qWait(50);
    window->grab().save(folder + QStringLiteral("/text_editing.png"));
    side.grab().save(folder + QStringLiteral("/text_toolbar.png"));
    item->setEditMode(false);

    // Neither sheet is given a component, so the pictures show the controls as they are before any
    // selection.
    InspectorText_general general;
    general.resize(211, 489);
    general.show();
    QTest::qWait(30);
    general.grab().save(folder + QStringLiteral("/text_general_sheet.png"));
    InspectorText_blog blogSheet;
    blogSheet.resize(206, 449);
    blogSheet.show();
    QTest::qWait(30);
    blogSheet.grab().save(folder + QStringLiteral("/text_blog_sheet.png"));

    ScriptedAnswerer answers;
    UIBlogCommentsManager dialog(nullptr, QStringLiteral("nobody"), QString(), QStringLiteral("news"), QString(), 1);
    // The tree is filled by hand instead of from a site. Items made with new belong to the tree or
    // to their parent item once added, so nothing is deleted here.
    auto *article = new BlogArticleItem(QStringLiteral("news"), true);
    dialog.tree()->addTopLevelItem(article);
    // This comment carries the current time, so its date differs from run to run; the other two
    // have fixed dates.
    article->addChild(new BlogCommentItem(4, true, QStringLiteral("Ann"), QStringLiteral("Nice page!"),
                                          QDateTime::currentDateTime()));
    // The text contains tags, so the picture shows how the dialog displays markup in a comment.
    article->addChild(new BlogCommentItem(17, true, QStringLiteral("Bob"), QStringLiteral("<b>spam</b> link"),
                                          QDateTime(QDate(2025, 3, 4), QTime(10, 11, 12))));
    auto *other = new BlogArticleItem(QStringLiteral("events"), false);
    dialog.tree()->addTopLevelItem(other);
    other->addChild(new BlogCommentItem(23, true, QStringLiteral("Cy"), QStringLiteral("See you there"),
                                        QDateTime(QDate(2025, 1, 2), QTime(8, 0, 0))));
    // An item can be expanded only once it is in a tree, so this comes after the articles were
    // added.
    article->setExpanded(true);
    other->setExpanded(true);
    // Ticks the second comment and makes it the current one, so the picture shows a marked row
    // along with whatever the dialog displays for the current item.
    article->child(1)->setCheckState(0, Qt::Checked);
    dialog.tree()->setCurrentItem(article->child(1));
    dialog.show();
    QTest::qWait(50);
    dialog.grab().save(folder + QStringLiteral("/blog_comments.png"));
}

QTEST_MAIN(TestTextShots)
#include "test_textshots.moc"
