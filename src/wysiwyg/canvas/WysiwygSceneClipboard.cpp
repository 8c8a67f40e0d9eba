// Copy, paste and duplicate on the base canvas, which has no site or page:
// it copies and pastes with an empty context.

#include "wysiwyg/canvas/WysiwygScene.h"

#include "core/general/GeometryFunctions.h"
#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cmath>

void WysiwygScene::action_copySelection()
{
    WysiwygClipboard::copyComponentsToClipboard(selectedComponents(), QString(), QString(), QString());
}

void WysiwygScene::action_pasteSelection()
{
    pasteComponents(triggeringActionText(), QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard),
                    QString(), QString(), QString());
}

void WysiwygScene::action_duplicate()
{
    const QString text = triggeringActionText();
    action_copySelection();
    pasteComponents(text, QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard), QString(),
                    QString(), QString());
}

void WysiwygScene::pasteComponents(const QString &text, const QMimeData *mimeData, const QString &key,
                                   const QString &pathResources, const QString &keyPage)
{
    std::vector<std::unique_ptr<WysiwygComponentData>> components =
        WysiwygClipboard::componentsFromMimeData(mimeData, key, pathResources, keyPage);
    if (components.empty())
        return;
    action_unselectAllComponents();
    m_undoStack.beginMacro(text + QStringLiteral("(%1)").arg(components.size()));
    const QRectF page = pageRect();
    QList<WysiwygComponent *> added;
    // Each pasted component stacks above the one before: the top is found
    // once, not by walking the page again for each.
    int z = maxZ();
    for (std::unique_ptr<WysiwygComponentData> &data : components) {
        WysiwygGeometry &g = data->geometry();
        z += 4;
        g.z = z;
        if (g.pos.y() > page.bottom()) {
            const double y = page.bottom() - g.size.height();
            g.pos.setY(y < 0 ? 0 : int(std::trunc(y)));
        }
        if (WysiwygComponent *item = addComponentFromData(data.get(), QString(), nullptr, false))
            added.append(item);
    }
    m_undoStack.endMacro();
    m_selectionBlocked = true;
    for (WysiwygComponent *item : std::as_const(added))
        item->setSelected(true);
    m_selectionBlocked = false;
    selectionChange(true);
}
