// Copy, paste and duplicate on the base canvas, which has no site or page:
// it copies and pastes with an empty context.

#include "wysiwyg/canvas/WysiwygScene.h"

#include "core/general/GeometryFunctions.h"
#include "core/modal/ModalSeam.h"
#include "model/component/ComponentsMimeType.h"
#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/clipboard/WysiwygClipboard.h"
#include "wysiwyg/undo/WysiwygAddCommand.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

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
    const QList<WysiwygComponent *> selected = selectedComponents();
    action_copySelection();
    addPastedComponents(text, WysiwygClipboard::duplicatesOf(selected, QString(), QString(), QString()));
}

void WysiwygScene::pasteComponents(const QString &text, const QMimeData *mimeData, const QString &key,
                                   const QString &pathResources, const QString &keyPage)
{
    WysiwygClipboard::Refusal refusal = WysiwygClipboard::Refusal::None;
    std::vector<std::unique_ptr<WysiwygComponentData>> components =
        WysiwygClipboard::componentsFromMimeData(mimeData, key, pathResources, keyPage, &refusal);
    if (refusal == WysiwygClipboard::Refusal::TooLarge) {
        const qsizetype mib = 1024 * 1024;
        ModalSeam::message(m_view, ModalQuestion::Warning, tr("Paste"),
                           tr("The components on the clipboard were not pasted: their data (%1 MiB) is more "
                              "than the %2 MiB Pavoline reads from the clipboard.")
                               .arg((mimeData->data(componentsMimeType()).size() + mib - 1) / mib)
                               .arg(WysiwygClipboard::maximumPayloadSize / mib),
                           ModalQuestion::Ok, ModalQuestion::Ok, QStringLiteral("WysiwygScene"));
        return;
    }
    addPastedComponents(text, std::move(components));
}

void WysiwygScene::addPastedComponents(const QString &text,
                                       std::vector<std::unique_ptr<WysiwygComponentData>> components)
{
    if (components.empty())
        return;
    action_unselectAllComponents();
    m_undoStack.beginMacro(text + QStringLiteral("(%1)").arg(components.size()));
    const QRectF page = pageRect();
    QList<WysiwygComponent *> added;
    // Each pasted component stacks above the one before: the top is found
    // once, not by walking the page again for each.
    int z = maxZ();
    m_selectionBlocked = true;
    for (std::unique_ptr<WysiwygComponentData> &data : components) {
        WysiwygGeometry &g = data->geometry();
        z += 4;
        g.z = z;
        if (g.pos.y() > page.bottom()) {
            const double y = page.bottom() - g.size.height();
            g.pos.setY(y < 0 ? 0 : int(std::trunc(y)));
        }
        auto *command = new WysiwygAddCommand(this, QString(), std::move(data), true, false);
        m_undoStack.push(command);
        if (WysiwygComponent *item = componentItem(command->key()))
            added.append(item);
    }
    m_undoStack.endMacro();
    if (!added.isEmpty())
        emit sceneModified();
    for (WysiwygComponent *item : std::as_const(added))
        item->setSelected(true);
    m_selectionBlocked = false;
    selectionChange(true);
}
